#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTemporaryDir>

#include "platform/qt/qt_services.h"

namespace zb {
namespace {

TEST(KeyCodes, QtKeysBecomeWindowsCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},       {Qt::Key_Z, Qt::NoModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},       {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_F1, Qt::NoModifier, 112},     {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Left, Qt::NoModifier, 37},    {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},   {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Space, Qt::NoModifier, 32},   {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Control, Qt::ControlModifier, 17}, {Qt::Key_Alt, Qt::AltModifier, 18},
        {Qt::Key_Pause, Qt::NoModifier, 19},   {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Return, Qt::NoModifier, 13},  {Qt::Key_Enter, Qt::KeypadModifier, 13},
        // Shifted digits are their key; keypad digits have their own codes.
        {Qt::Key_Exclam, Qt::ShiftModifier, 49}, {Qt::Key_ParenRight, Qt::ShiftModifier, 48},
        {Qt::Key_5, Qt::KeypadModifier, 101},  {Qt::Key_0, Qt::KeypadModifier, 96},
        {Qt::Key_Plus, Qt::KeypadModifier, 107}, {Qt::Key_Comma, Qt::NoModifier, 188},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent ev(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(windowsKeyCode(ev), c.code) << "Qt key " << std::hex << c.key;
    }
}

TEST(SettingsFile, TrickyTextsSurviveAReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Zimbrool.ini");
    const std::pair<std::string, std::string> values[] = {
        {"Player", "Smith, John"},
        {"Quote", "say \"hi\" 'there'"},
        {"Back", "C:\\games\\mods\\x.bmp"},
        {"Equals", "a=b=c"},
        {"Percent", "100% and %20"},
        {"Accents", "Zoë Ångström ß 日本"},
        {"Semi", "a;b # not a comment"},
        {"Spaces", "  padded  "},
        {"Empty", ""},
    };
    const std::string section = "My MOD/v2 - \xc3\xa9t\xc3\xa9-Score0";
    {
        QtSettingsStore store(file);
        for (const auto& [key, value] : values)
            store.write(section, key, value);
    }
    QtSettingsStore again(file);
    for (const auto& [key, value] : values)
        EXPECT_EQ(again.read(section, key, "missing"), value) << key;
    EXPECT_EQ(again.read(section, "Absent", "fallback"), "fallback");
    EXPECT_EQ(again.read("Other", "Player", "None"), "None") << "sections stay apart";
}

} // namespace
} // namespace zb
