// The names a player knows keys by, from their Windows key codes.
#include "present/key_names.h"

#include <array>
#include <utility>

namespace zb {

namespace {

// The keys whose code is not their own character.
constexpr std::array<std::pair<int16_t, const char*>, 40> kNamed{{
    {8, "Backspace"},     {9, "Tab"},          {12, "Clear"},      {13, "Enter"},
    {16, "Shift"},        {17, "Ctrl"},        {18, "Alt"},        {19, "Pause"},
    {20, "Caps Lock"},    {27, "Esc"},         {32, "Space"},      {33, "Page Up"},
    {34, "Page Down"},    {35, "End"},         {36, "Home"},       {37, "Left arrow"},
    {38, "Up arrow"},     {39, "Right arrow"}, {40, "Down arrow"}, {44, "Print Screen"},
    {45, "Insert"},       {46, "Delete"},      {106, "Num *"},     {107, "Num +"},
    {109, "Num -"},       {110, "Num ."},      {111, "Num /"},     {144, "Num Lock"},
    {145, "Scroll Lock"}, {186, ";"},          {187, "="},         {188, ","},
    {189, "-"},           {190, "."},          {191, "/"},         {192, "`"},
    {219, "["},           {220, "\\"},         {221, "]"},         {222, "'"},
}};

} // namespace

// Works from ranges to exceptions: letters and digits, number pad digits and function keys are
// computed, and what is left is looked up in kNamed. The ranges and the table don't overlap, so
// the order of the tests does not change a result.
std::string KeyName(int16_t code)
{
    // These codes equal their ASCII characters, so the cast gives the name: 65 reads "A".
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    // 96 gives "Num 0" and 105 "Num 9".
    if (code >= 96 && code <= 105)
        return "Num " + std::to_string(code - 96);
    // 112 gives "F1" and 135 "F24".
    if (code >= 112 && code <= 135)
        return "F" + std::to_string(code - 111);
    for (const auto& [named, name] : kNamed)
        if (named == code)
            return name;
    // Negative codes end here too: -1 reads "Key -1".
    return "Key " + std::to_string(code);
}

} // namespace zb
