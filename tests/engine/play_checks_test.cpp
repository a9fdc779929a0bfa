// The checks of play on copies of the fixture MOD: each rule told at the value that breaks it,
// and the values just inside the rule left alone.
#include <gtest/gtest.h>

#include <functional>

#include "shell/check.h"
#include "shell/template_pictures.h"
#include "support/check_run.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// Replaces the first match only, and a match may be the start of a longer value. Later edits of a
// case search the text the earlier ones left. A replacement without a line break keeps the line
// numbers that the cases expect.
void edit(TinyMod& mod, const std::string& file, const std::string& from, const std::string& to)
{
    std::string text = readFile(mod.path(file));
    const size_t at = text.find(from);
    // A fixture that no longer holds the text fails here by name. The assertion leaves only this
    // function, so the rest of the case still runs.
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    writeFile(mod.path(file), text.replace(at, from.size(), to));
}

// The blob's sprite pair as w x h pictures of one colour each.
void blobPair(TinyMod& mod, int w, int h, uint32_t base, uint32_t mask)
{
    // The pixel list must hold exactly one colour for each pixel, 48 for an 8 x 6 picture.
    const size_t n = static_cast<size_t>(w * h);
    writeFile(mod.path("base/baseblob.bmp"), BmpBytes(w, h, std::vector<uint32_t>(n, base)));
    writeFile(mod.path("mask/maskblob.bmp"), BmpBytes(w, h, std::vector<uint32_t>(n, mask)));
}

// A scheme of the fixture's three types with these ticks.
std::string scheme(const std::vector<const char*>& ticks)
{
    std::string text =
        " 5 \r\n 5 \r\n 5 \r\n 5 \r\n 0 \r\n 0 \r\n " + std::to_string(ticks.size()) + " \r\n";
    for (const char* t : ticks)
        text += std::string(t) + "\r\n";
    return text + " 0 \r\n 5 \r\n";
}

struct Case {
    const char* name;
    // Changes the case's own copy of the MOD before the check runs.
    std::function<void(TinyMod&)> plant;
    std::string at;   // "/data/enemy.txt:6:" after the MOD's folder
    std::string says; // part of the warning there; empty: nothing is told there
};

// Plants each fault in a new copy, runs the whole check and looks only at the place the case
// names. Other warnings in the output don't matter, so a case with an empty text proves silence at
// its own line, not a MOD free of warnings.
void expectTold(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig and copy for each case keep one planted fault from being told in the next.
        Rig rig;
        TinyMod mod(rig);
        c.plant(mod);
        const Checked result = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
        const size_t line = result.output.find(mod.folder + c.at + " warning: ");
        if (c.says.empty()) {
            EXPECT_EQ(line, std::string::npos) << result.output;
            continue;
        }
        // A missing warning ends the whole table, because the assertion returns from this
        // function; a warning with the wrong words below lets the next cases run.
        ASSERT_NE(line, std::string::npos) << c.at << "\nin:\n" << result.output;
        // Cut to the one line, so that the words of a later warning can't satisfy the case. On a
        // last line without a line break the length is huge and substr stops at the end of the
        // text.
        const std::string told = result.output.substr(line, result.output.find('\n', line) - line);
        EXPECT_NE(told.find(c.says), std::string::npos) << told << "\nnot:\n" << c.says;
    }
}

// The fixture: a field of 697 x 393, a wizard of 32 x 20, the smallest enemy 6 high (the blob),
// the spark 8 high at speed 8 with range 400, costing 10 of a regeneration of 0.5; no scheme,
// so the start panel's 500 health and mana at difficulty 5.

// A shot meets what it flies past only while its step is shorter than both heights together,
// and only within its range.
TEST(PlayChecks, WhatAShotCannotHitIsToldAtItsSpeedOrRange)
{
    // The spell's limit comes from the blob and the spark: 6 + 8 = 14, so a step of 14 can jump
    // over and 13 can't. For the enemy shot it is the wizard and the shot: 20 + 5 = 25, so 24 is
    // silent. At 393, the height of the field, the message changes to a shot that is never seen.
    const std::string wiz = "data/wizweapon.txt", enemyShots = "data/enmweapon.txt";
    // The range counts in whole steps of 8. A range of 360 is used up after 45 steps, 360 pixels,
    // and falls short. A range of 361 needs a 46th step, which carries the shot 368 pixels, past
    // the 367 that the warning asks for, so nothing is told although 361 is below 367.
    expectTold({
        {"a spell stepping over the smallest enemy",
         [&](TinyMod& m) { edit(m, wiz, "Speed,8", "Speed,14"); }, "/data/wizweapon.txt:13:",
         "the speed of spell row 0 is 14: its shots jump 14 pixels a frame, as far as the "
         "smallest enemy (enemy type row 0 \"Blob\", 6 high) and the shot (8 high) together, so "
         "they pass through enemies without a hit; a speed of at most 13 never misses"},
        {"a spell one pixel slower", [&](TinyMod& m) { edit(m, wiz, "Speed,8", "Speed,13"); },
         "/data/wizweapon.txt:13:", ""},
        {"a range that stops short of the top",
         [&](TinyMod& m) { edit(m, wiz, "Range,400", "Range,360"); }, "/data/wizweapon.txt:14:",
         "its shots vanish 12 pixels below the top of the field, so an enemy in the top 12 pixels "
         "is out of its reach; a range of 367 or more reaches the top"},
        {"a range whose last step reaches the top",
         [&](TinyMod& m) { edit(m, wiz, "Range,400", "Range,361"); },
         "/data/wizweapon.txt:14:", ""},
        {"an enemy shot stepping over the wizard",
         [&](TinyMod& m) { edit(m, enemyShots, "Speed,3", "Speed,25"); }, "/data/enmweapon.txt:8:",
         "as far as the wizard (20 high) and the shot (5 high) together, so they can pass "
         "through the wizard without a hit"},
        {"an enemy shot crossing the field",
         [&](TinyMod& m) { edit(m, enemyShots, "Speed,3", "Speed,393"); }, "/data/enmweapon.txt:8:",
         "its shots cross the whole field in one frame and are never seen (usually 2 to 8)"},
        {"an enemy shot one pixel slower",
         [&](TinyMod& m) { edit(m, enemyShots, "Speed,3", "Speed,24"); },
         "/data/enmweapon.txt:8:", ""},
    });
}

// A pair is drawn where its mask is black; base colours where the mask is white mix with what
// lies behind.
TEST(PlayChecks, PicturesThePlayerCannotSeeAreToldAtTheirName)
{
    // The place is the Picture line of row 0. The planted fault is in the bitmaps, but the warning
    // belongs to the line that names them.
    const std::string at = "/data/enemy.txt:9:";
    // The pairs of cases mark the limits: 1 pixel is a speck while 9 are not, and a height of 374
    // is one more than the 373 left when the wizard's 20 are taken from the field's 393.
    expectTold({
        {"a speck", [](TinyMod& m) { blobPair(m, 1, 1, 0xC03030, 0x000000); }, at,
         "the picture of enemy type row 0 is a picture that draws 1 pixel: it is a speck"},
        {"three by three", [](TinyMod& m) { blobPair(m, 3, 3, 0xC03030, 0x000000); }, at, ""},
        {"a mask that covers nothing", [](TinyMod& m) { blobPair(m, 8, 6, 0xC03030, 0xFFFFFF); },
         at, "is a mask all white: it covers nothing"},
        {"a mask that covers everything", [](TinyMod& m) { blobPair(m, 8, 6, 0x000000, 0x000000); },
         at, "is a mask all black: it covers the whole 8 x 6 rectangle"},
        {"a mask of another shape",
         [](TinyMod& m) {
             // Writes both bitmaps, so it must come before the mask below, which replaces its
             // all-black one.
             blobPair(m, 8, 6, 0xC03030, 0x000000);
             // Starts all white and turns the left four of eight columns black. Over six rows that
             // covers 24 of the 48 coloured pixels and leaves the other 24 white, the numbers in
             // the warning.
             std::vector<uint32_t> half(48, 0xFFFFFF);
             for (size_t i = 0; i < half.size(); ++i)
                 if (i % 8 < 4)
                     half[i] = 0x000000;
             writeFile(m.path("mask/maskblob.bmp"), BmpBytes(8, 6, half));
         },
         at,
         "is a mask that leaves 24 of 48 coloured pixels white: the mask's shape does not "
         "match its picture"},
        {"taller than the field above the wizard",
         [](TinyMod& m) { blobPair(m, 8, 374, 0xC03030, 0x000000); }, at,
         "is a picture of 8 x 374: it is larger than the field above the wizard's row (697 x "
         "373)"},
    });
}

// The best spell the wizard can cast must kill each enemy within three minutes: the spark
// casts every 20 frames (10 mana at 0.5 a frame) for 5 a hit, so 2250 health is the most.
TEST(PlayChecks, WhatCannotBeKilledOrSurvivedIsToldAtItsValue)
{
    // Health 2250 takes 450 hits of 5, and at one cast every 20 frames that is 9000 frames, which
    // fill three minutes at 50 frames a second. One point more needs a 451st hit and goes over the
    // limit.
    const std::string enemies = "data/enemy.txt", wiz = "data/wizweapon.txt";
    // The weapon cases use the wizard's 500 health in the same way: a power of 500 ends the game
    // at one strike, while 499 leaves one point and is not told.
    expectTold({
        {"an enemy just too strong",
         [&](TinyMod& m) { edit(m, enemies, "Health,10", "Health,2251"); }, "/data/enemy.txt:6:",
         "the health of enemy type row 0 is 2251: at difficulty 5 (the start panel's set-up) it "
         "has 2251 health, and the best spell the wizard can cast, spell row 0 \"Spark\", needs "
         "about 3 minutes to kill one: the level is never won; a health of at most 2250 dies "
         "within 3 minutes"},
        {"an enemy just killed in time",
         [&](TinyMod& m) { edit(m, enemies, "Health,10", "Health,2250"); },
         "/data/enemy.txt:6:", ""},
        {"a still enemy created where no spell reaches",
         [&](TinyMod& m) {
             // Speed 0 keeps the created enemy where the shot struck, so it can be killed only if
             // a spell passes there.
             edit(m, enemies, "Speed,2", "Speed,0");
             // The one change that the next case lacks. With steps of 10 the spark no longer meets
             // the enemy, with its own 8 it still does.
             edit(m, wiz, "Speed,8", "Speed,10");
             edit(m, wiz, "Speed,-6", "Speed,6");
         },
         "/data/enemy.txt:7:",
         "the speed of enemy type row 0 is 0: enemy weapon row 1 \"Egg\" creates it where its "
         "shot strikes the wizard, below where spells fly, and it never moves"},
        {"a still enemy the spark still meets",
         [&](TinyMod& m) {
             // The same two edits as in the case above, without the faster spark, so that the
             // spark's speed alone decides between a warning and silence.
             edit(m, enemies, "Speed,2", "Speed,0");
             edit(m, wiz, "Speed,-6", "Speed,6");
         },
         "/data/enemy.txt:7:", ""},
        {"a weapon that takes all the health",
         [&](TinyMod& m) { edit(m, "data/enmweapon.txt", "Power,10", "Power,500"); },
         "/data/enmweapon.txt:6:", "all the wizard has in any set-up (500)"},
        {"a weapon one point weaker",
         [&](TinyMod& m) { edit(m, "data/enmweapon.txt", "Power,10", "Power,499"); },
         "/data/enmweapon.txt:6:", ""},
        {"no type fires",
         [&](TinyMod& m) {
             // Each edit changes one match, so the two firing values need one each. The first
             // leaves "Fire,0" behind, which the search for "Fire,10" can't hit.
             edit(m, enemies, "Fire,5", "Fire,0");
             edit(m, enemies, "Fire,10", "Fire,0");
         },
         "/data/enemy.txt:10:", "no enemy type ever fires"},
    });
}

TEST(PlayChecks, WhatCannotBeAffordedOrRewardedIsToldAtItsValue)
{
    // The bound for a spell's cost is the most mana any set-up gives, 900, and not the 500 of the
    // start panel. A cost of exactly 900 can still be paid, so it is silent and 901 is told.
    const std::string wiz = "data/wizweapon.txt", money = "data/money.txt";
    // For the rewards, the fixture's weights add up to 100, so a total of 30 leaves the last three
    // out of every roll. Raising the spells available from 2 to 3 makes all three known at the
    // start and leaves the new-spell reward nothing to give.
    expectTold({
        {"a spell dearer than any set-up's mana",
         [&](TinyMod& m) { edit(m, wiz, "Mana,10", "Mana,901"); }, "/data/wizweapon.txt:7:",
         "the mana cost of spell row 0 is 901: no set-up gives that much mana (900 at most): it "
         "can never be cast (usually 5 to 200)"},
        {"a spell of all the mana", [&](TinyMod& m) { edit(m, wiz, "Mana,10", "Mana,900"); },
         "/data/wizweapon.txt:7:", ""},
        {"a free shield",
         [](TinyMod& m) { edit(m, "data/wizard.txt", "Shield cost,1.5", "Shield cost,0"); },
         "/data/wizard.txt:5:", "the shield is free to hold: the wizard can keep it up all game"},
        {"a total weight that cuts off three rewards",
         [&](TinyMod& m) { edit(m, money, "Total,100", "Total,30"); }, "/data/money.txt:7:",
         "the weights add up to 100, but a roll never passes 30, so the regeneration pickup, the "
         "armor pickup and the mana pickup are never drawn; make it 100"},
        {"an armour reward that ends all harm",
         [&](TinyMod& m) { edit(m, money, "Amount,0.5", "Amount,-1"); }, "/data/money.txt:21:",
         "one pickup takes the armour from 1 to 0 or below: hits then do nothing or heal the "
         "wizard, who cannot die"},
        {"a new spell when all are known",
         [&](TinyMod& m) { edit(m, wiz, "Available,2", "Available,3"); }, "/data/money.txt:9:",
         "every spell is known from the start (3 of 3), so this reward never gives anything"},
        {"coins that hang", [&](TinyMod& m) { edit(m, money, "Fall,3", "Fall,0"); },
         "/data/money.txt:4:", "coins hang where the enemy died"},
    });
}

// Deaths that make enemies whose deaths lead back: through children and death shots alike.
TEST(PlayChecks, LoopsOfDeathsAreToldAtEveryLink)
{
    // A loop is told once for each link, at the line that makes the link, so the same planted
    // fault is checked at two places in two cases.
    const std::string enemies = "data/enemy.txt";
    expectTold({
        {"a mother and child of each other, at the mother",
         [&](TinyMod& m) {
             // The match is in row 2, the Mimic, which now leaves children of type 0. Blob's own
             // child type is already 2, so the two point at each other. The warning is expected on
             // Blob's line, which the edit doesn't touch.
             edit(m, enemies, "Special,Mommy", "Special,mommy\nChild type,0\nChild count,1");
         },
         "/data/enemy.txt:16:",
         "the child type of enemy type row 0 is 2: its deaths leave children of enemy type row 2 "
         "\"Mimic\", whose deaths lead back to enemy type row 0 \"Blob\": every death makes new "
         "enemies and the level can never be won"},
        {"the same loop, at the child",
         [&](TinyMod& m) {
             edit(m, enemies, "Special,Mommy", "Special,mommy\nChild type,0\nChild count,1");
         },
         "/data/enemy.txt:43:", "its deaths leave children of enemy type row 0 \"Blob\""},
        {"a death shot that creates its own type",
         [](TinyMod& m) { edit(m, "data/enmweapon.txt", "Created,0", "Created,1"); },
         "/data/enemy.txt:30:",
         "the death-shot weapon of enemy type row 1 is 1: its death shot creates its own type"},
        {"no child count, no loop",
         [&](TinyMod& m) {
             // The child types still point at each other, but a count of 0 leaves no children, so
             // there is no link back and Blob's line stays silent.
             edit(m, enemies, "Special,Mommy", "Special,mommy\nChild type,0\nChild count,0");
         },
         "/data/enemy.txt:16:", ""},
    });
}

TEST(PlayChecks, WhatCannotStartIsToldAtTheSchemeOrTheName)
{
    expectTold({
        {"a scheme that ticks no type",
         [](TinyMod& m) {
             // The list has the right length, three entries, so only the absence of a tick can be
             // told.
             writeFile(m.path("None.zfs"), scheme({"#FALSE#", "#FALSE#", "#FALSE#"}));
         },
         "/None.zfs:7:",
         "the scheme ticks none of the enemy types it lists (3): START stays grey and the scheme "
         "cannot "
         "start a game"},
        {"a scheme that lists two of three types",
         [](TinyMod& m) {
             // One type is ticked, so the scheme could start a game and only the short list is
             // left to tell.
             writeFile(m.path("Two.zfs"), scheme({"#TRUE#", "#FALSE#"}));
         },
         "/Two.zfs:7:", "the scheme lists 2 of the MOD's 3 enemy types"},
        {"a scheme of every type",
         [](TinyMod& m) {
             // One tick out of three is enough: the rule asks for a full list, not for every type
             // to be in play.
             writeFile(m.path("All.zfs"), scheme({"#FALSE#", "#TRUE#", "#FALSE#"}));
         },
         "/All.zfs:7:", ""},
        {"a type of no name",
         [](TinyMod& m) { edit(m, "data/enemy.txt", "Name,Blob", "Name,\"\""); },
         "/data/enemy.txt:5:", "the name of enemy type row 0 is empty: the start panel lists"},
    });
}

} // namespace
} // namespace zb::test
