// The grammar of stored settings values, and the stores that read through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/settings.h"
#include "shell/load_mod.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// With the full 64-bit range as bounds, a number is refused only for its form or because it does
// not fit the type.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// What a hand-edited settings file may hold, as a flag and as a number.
TEST(StoredValues, ReadByOneGrammar)
{
    // Each text is read both ways, and an empty optional means refused. No text here is both: "1"
    // and "0" are numbers but not flags. Letter case is free in a flag, while blanks, a second
    // sign, a fraction or an exponent spoil a value.
    struct Case {
        const char* text;
        std::optional<bool> flag;
        std::optional<int64_t> number;
    } cases[] = {
        {"True", true, {}},
        {"False", false, {}},
        {"true", true, {}},
        {"FALSE", false, {}},
        {"tRuE", true, {}},
        {"yes", {}, {}},
        {"#TRUE#", {}, {}},
        {" True", {}, {}},
        {"True ", {}, {}},
        {"Truer", {}, {}},
        {"", {}, {}},
        {"1", {}, 1},
        {"0", {}, 0},
        {"42", {}, 42},
        {"-7", {}, -7},
        {"+7", {}, 7},
        {"007", {}, 7},
        {"-0", {}, 0},
        {"+", {}, {}},
        {"-", {}, {}},
        {"+-3", {}, {}},
        {"-+3", {}, {}},
        {"--3", {}, {}},
        {"++3", {}, {}},
        {"12.5", {}, {}},
        {"12.0", {}, {}},
        {"1e3", {}, {}},
        {" 12", {}, {}},
        {"12 ", {}, {}},
        {"0x10", {}, {}},
        {"1, 2", {}, {}},
        {"\"3\"", {}, {}},
        {"9223372036854775807", {}, kMax},
        {"-9223372036854775808", {}, kMin},
        {"9223372036854775808", {}, {}},
        {"-9223372036854775809", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(storedFlag(c.text), c.flag);
        EXPECT_EQ(storedNumber(c.text, kMin, kMax), c.number);
    }
}

TEST(StoredValues, ANumberOutsideItsRangeIsNone)
{
    // Both bounds belong to the range: 10 and 200 pass in 10..200, while 9 and 201 give none and
    // are not moved to the nearest bound. Where lo is above hi, nothing fits.
    struct Case {
        const char* text;
        int64_t lo, hi;
        std::optional<int64_t> number;
    } cases
        [] =
            {
                {"10", 10, 200, 10},  {"200", 10, 200, 200}, {"9", 10, 200, {}},
                {"201", 10, 200, {}}, {"-1", 0, 0, {}},      {"+0", 0, 0, 0},
                {"0", 0, -1, {}}, // an empty range, as a catalogue without MODs gives
            };
    for (const Case& c : cases)
        EXPECT_EQ(storedNumber(c.text, c.lo, c.hi), c.number)
            << c.text << " in " << c.lo << ".." << c.hi;
}

// The texts are those every earlier settings file holds, so such a file reads the same.
TEST(StoredValues, WhatIsWrittenReadsBack)
{
    EXPECT_EQ(storedFlagText(true), "True");
    EXPECT_EQ(storedFlagText(false), "False");
    for (bool on : {true, false})
        EXPECT_EQ(storedFlag(storedFlagText(on)), on);
    // The limits of both integer widths, the values around zero and one wide positive number; kMin
    // is the delicate one, as its magnitude has no positive counterpart in 64 bits.
    for (int64_t n : {kMin, int64_t{INT32_MIN}, int64_t{-1}, int64_t{0}, int64_t{7},
                      int64_t{0xFFFFFF}, int64_t{INT32_MAX}, kMax}) {
        EXPECT_EQ(storedNumber(storedNumberText(n), kMin, kMax), n);
        // A range of just the number itself fails if either bound is treated as exclusive.
        EXPECT_EQ(storedNumber(storedNumberText(n), n, n), n);
    }
    EXPECT_EQ(storedNumberText(-1063), "-1063");
}

// The options, the set-up and the scores take the same hand edits and refuse the same ones.
TEST(StoredValues, EveryStoreOfAModReadsHandEditsAlike)
{
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    // The first load runs without edits and settles the defaults, from which the usual enemy count
    // is taken; the second load below reads the edits.
    LoadMod(e);
    const int32_t usualCount = e.setup.wumkinLevels.value;
    // Signs and odd letter case are to be accepted, in "+30", "tRUE", "+9", "TRUE" and "+70". To
    // be refused are the fractions "65.0" and "60.0", the blank in " 7", and "1" where a flag
    // belongs.
    const struct {
        const char* section;
        const char* key;
        const char* text;
    } edits[] = {
        {"Tiny-Options", "Speed", "+30"},    {"Tiny-Options", "Flicker", "tRUE"},
        {"Tiny-Options", "KeyFire", "65.0"}, {"Tiny-Setup", "Game", "Custom"},
        {"Tiny-Setup", "Difficulty", "+9"},  {"Tiny-Setup", "DiffInc", "TRUE"},
        {"Tiny-Setup", "EnemyCount", " 7"},  {"Tiny-Setup", "Regen", "1"},
        {"Tiny-Score0", "Final", "+70"},     {"Tiny-Score1", "Final", "60.0"},
    };
    for (const auto& edit : edits)
        rig.settings.write(edit.section, edit.key, edit.text);
    LoadMod(e);

    EXPECT_EQ(e.timPlay.interval, 30);
    EXPECT_TRUE(e.game.flicker);
    // Reading only the leading digits would have given 65.
    EXPECT_EQ(e.keys.keyFire, 32) << "a fraction keeps the default";
    EXPECT_FALSE(e.setup.schemeGame);
    EXPECT_EQ(e.setup.diff.value, 9);
    EXPECT_TRUE(e.setup.diffInc);
    // Compared with the value of the first load, so the test holds whatever the default is, as
    // long as it is not 7.
    EXPECT_EQ(e.setup.wumkinLevels.value, usualCount) << "blanks make no number";
    EXPECT_FALSE(e.setup.regenChecked) << "a flag is no number";
    EXPECT_EQ(e.highScores[0].score, 70);
    // A score has no earlier value to keep, so a refused text reads as 0, whereas a refused option
    // keeps its default.
    EXPECT_EQ(e.highScores[1].score, 0);
}

} // namespace
} // namespace zb::test
