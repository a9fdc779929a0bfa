// The MOD checker on the bundled MODs, the fixture catalogue and broken copies of a MOD; the
// same problems as the report of a load that stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/text_source.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/guard.h"
#include "shell/load_mod.h"
#include "shell/template_pictures.h"
#include "support/check_run.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// Replaces the first `from` in a file of the MOD.
void edit(TinyMod& mod, const std::string& file, const std::string& from, const std::string& to)
{
    // The whole file is read and written back, so edits to one file add up when a test makes
    // several.
    std::string text = readFile(mod.path(file));
    const size_t at = text.find(from);
    // A fatal assertion leaves this function but not the calling test. It reports a fixture that
    // no longer holds the text, and it keeps replace() from being called with npos, which would
    // throw.
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    writeFile(mod.path(file), text.replace(at, from.size(), to));
}

// What the checker says of the fixture MOD in folder: its keyword rows test that keywords
// match exactly, and its last spell tests a hit limit of 0, so it has three warnings.
std::string tinyOutput(const std::string& folder)
{
    // The text is compared whole, so the order of the warnings, the line numbers and the closing
    // count all matter. A line added to the fixture's enemy.txt or wizweapon.txt above these rows
    // changes the numbers here.
    return folder +
           "/data/enemy.txt:42: warning: \"Mommy\" is not a special word the engine knows "
           "(mommy, deathshoot, polyimmune or none): the special of enemy type row 2 reads as "
           "none [item 2]\n" +
           folder +
           "/data/wizweapon.txt:35: warning: the hits per frame of spell row 2 is 0: its shots "
           "touch enemies but never hurt them (usually 1 to 5) [item 2]\n" +
           folder +
           "/data/wizweapon.txt:42: warning: \"Storm\" is not a special word the engine knows "
           "(storm, shockwave, morph or none): the special of spell row 2 reads as none [item "
           "2]\n1 MOD checked: no errors, 3 warnings\n";
}

// This test looks at the Problem records themselves, not at printed lines: file, row and field
// must be enough to find the cell that is wrong.
TEST(CheckMod, EachProblemOfADataFileLandsOnItsRowAndField)
{
    Rig rig;
    TinyMod mod(rig);
    edit(mod, "data/enemy.txt", "Health,20", "Health,0");
    // Putting a minus sign before the value makes it negative without the test having to know the
    // number.
    edit(mod, "data/wizard.txt", "Speed,", "Speed,-");
    const ProblemLog log = CheckMod(rig.e());
    // A set makes the comparison independent of the order of the reports, and just the file name
    // is kept because the MOD's folder differs from run to run. Two problems on the same cell
    // would count as one here.
    std::set<std::tuple<std::string, int, std::string>> cells;
    for (const Problem& p : log.problems)
        cells.insert({fs::path(p.file).filename().string(), p.row, p.field});
    // Row numbers start at 0, and -1 marks a value that belongs to no row, such as the wizard's
    // speed. The three entries not marked as edits come from the fixture's own deliberate
    // oddities.
    const std::set<std::tuple<std::string, int, std::string>> expected = {
        {"enemy.txt", 1, "health"},  // the edit
        {"enemy.txt", 2, "special"}, // "Mommy"
        {"wizard.txt", -1, "speed"}, // the edit
        {"wizweapon.txt", 2, "hits per frame"},
        {"wizweapon.txt", 2, "special"}, // "Storm"
    };
    EXPECT_EQ(cells, expected);
}

TEST(CheckMod, ChecksAnUnsavedTextHeldInMemoryWithTheSameReaders)
{
    Rig rig;
    TinyMod mod(rig);
    HeldTexts held;
    // The engine keeps a plain pointer to this local object, so held must live until CheckMod has
    // returned.
    rig.e().sv.texts = &held;
    std::string text = readFile(mod.path("data/enemy.txt"));
    // 9 is the length of "Health,20"; the replacement may be longer or shorter because the text is
    // still in memory.
    text.replace(text.find("Health,20"), 9, "Health,-4");
    held.hold(mod.path("data/enemy.txt"), text);
    const ProblemLog log = CheckMod(rig.e());
    const auto onHealth = std::find_if(log.problems.begin(), log.problems.end(),
                                       [](const Problem& p) { return p.field == "health"; });
    // Stops the test before the iterator is dereferenced if no problem was reported on a health
    // field.
    ASSERT_NE(onHealth, log.problems.end());
    EXPECT_NE(onHealth->message.find("the health of enemy type row 1 is -4"), std::string::npos);
    // The file on disk still says 20, so the -4 in the message can have come from the held text
    // alone.
    EXPECT_NE(readFile(mod.path("data/enemy.txt")).find("Health,20"), std::string::npos);
}

TEST(CheckMods, CleanModsPrintOnlyTheSummary)
{
    // An empty name asks for all the MODs of the index, while a name, as in the second run, picks
    // one.
    const Checked bundled = RunCheck(ZIMBROOL_MODS, "");
    EXPECT_EQ(bundled.status, kCheckClean);
    EXPECT_EQ(bundled.output, "2 MODs checked: no errors\n");

    const Checked fixture = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", "Tiny");
    EXPECT_EQ(fixture.status, kCheckClean); // warnings only
    EXPECT_EQ(fixture.output, tinyOutput(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny"));
}

// The usual mistakes of a MOD's author, each in a copy of the fixture: where the checker
// reports them, and the report of "Run MOD" when the load stops (empty: the MOD loads).
TEST(CheckMods, TypicalMistakesAreReportedAtTheirLine)
{
    struct Case {
        const char* name;
        const char* from; // in enemy.txt
        const char* to;
        const char* removed; // a file of the MOD, or ""
        // A line that starts with '/' gets the MOD's folder put before it. The others are searched
        // for as they stand, as in the quote case, where the error falls at the end of the file
        // and its line number is left open.
        std::vector<std::string> checked;
        // Also decides the expected status: a case with a text here must end in errors, one
        // without must check clean, even if it has warnings.
        std::string shown;
    } cases[] = {
        {"typo in a number",
         "Health,10",
         "Health,1O",
         "",
         {"/data/enemy.txt:6: warning: \"1O\" is not a number: the health of enemy type row 0 "
          "reads 0 [item 2]"},
         ""},
        {"missing comma",
         "Health,10",
         "Health 10",
         "",
         {"/data/enemy.txt:6: warning: \"Health 10\" stands alone at the end of its line: the "
          "health of enemy type row 0 is read from the next line and every later item one "
          "place off (a missing or an extra comma?) [item 1]",
          "/data/enemy.txt:10: error: picture \"Fire\": base/baseFire does not exist [item 1]"},
         "/data/enemy.txt:6: \"Health 10\" stands alone at the end of its line: the health of "
         "enemy type row 0 is read from the next line and every later item one place off (a "
         "missing or an extra comma?); at line 10: picture \"Fire\": base/baseFire does not "
         "exist"},
        {"extra comma",
         "Health,10",
         "Health,,10",
         "",
         {"/data/enemy.txt:6: warning: nothing where the health of enemy type row 0 belongs: "
          "it reads 0 [item 2]",
          "/data/enemy.txt:6: warning: \"10\" stands alone at the end of its line: the speed "
          "of enemy type row 0 is read from the next line",
          "/data/enemy.txt:9: error: picture \"Picture\": base/basePicture does not exist"},
         "/data/enemy.txt:6: \"10\" stands alone at the end of its line"},
        {"unterminated quote",
         "Name,Blob",
         "Name,\"Blob",
         "",
         {"/data/enemy.txt:5: warning: a quote opens here and never closes [item 2]",
          ": error: expected the label of the health of enemy type row 0 (the file ends "
          "before it)"},
         "/data/enemy.txt:5: a quote opens here and never closes; at line "},
        {"missing picture",
         "",
         "",
         "mask/maskbomb.bmp",
         {"/data/enemy.txt:23: error: picture \"bomb.bmp\": mask/maskbomb.bmp does not exist "
          "[item 2]"},
         "/data/enemy.txt:23: picture \"bomb.bmp\": mask/maskbomb.bmp does not exist"},
        {"picture in a sub-folder written with \\",
         "Picture,bomb.bmp",
         "Picture,pics\\bomb.bmp",
         "",
         {"/data/enemy.txt:23: error: picture \"pics\\bomb.bmp\": base/basepics/bomb.bmp does "
          "not exist [item 2]"},
         "/data/enemy.txt:23: picture \"pics\\bomb.bmp\": base/basepics/bomb.bmp does not "
         "exist"},
        // Names are matched ignoring case, as on the system the MODs are made on.
        {"picture named with another case", "Picture,bomb.bmp", "Picture,BOMB.Bmp", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        TinyMod mod(rig);
        // Tests for a non-empty string: the case that just removes a file has nothing to edit, and
        // searching for "" would match at the start of the file.
        if (*c.from)
            edit(mod, "data/enemy.txt", c.from, c.to);
        if (*c.removed)
            fs::remove(mod.path(c.removed));

        // The second argument may be a MOD's name or its folder. Here it is the folder of the
        // edited copy, so the fixture itself stays untouched.
        const Checked result = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
        EXPECT_EQ(result.status, c.shown.empty() ? kCheckClean : kCheckErrors);
        for (const std::string& line : c.checked)
            EXPECT_NE(result.output.find(line[0] == '/' ? mod.folder + line : line),
                      std::string::npos)
                << line << "\nin:\n"
                << result.output;
        // With no lines to look for, the loop above checks nothing. The output must then be
        // exactly that of the unedited fixture, which proves that the other case of the file name
        // added no warning.
        if (c.checked.empty()) {
            EXPECT_EQ(result.output, tinyOutput(mod.folder));
        }

        Engine& e = rig.e();
        // A load that has to stop leaves LoadMod through the guard, which turns it into the
        // message box examined below.
        RunGuarded(e, [&] { LoadMod(e); });
        if (c.shown.empty()) {
            EXPECT_TRUE(rig.dialogs.messages.empty());
            // -1 is the fake's value as long as the program has not been told to end.
            EXPECT_EQ(rig.windows.exitCode, -1);
        } else {
            ASSERT_EQ(rig.dialogs.messages.size(), 1u);
            // rfind with position 0 can match at the very start and nowhere else, so a result of 0
            // means "starts with". The rest of the message is left open, since some cases give
            // just the beginning of the report.
            EXPECT_EQ(rig.dialogs.messages[0].text.rfind(
                          "The MOD cannot be loaded.\n\n" + mod.folder + c.shown, 0),
                      0u)
                << rig.dialogs.messages[0].text;
        }
    }
}

// Writes a picture of the given size (black).
void writePicture(const std::string& path, int width, int height)
{
    // BmpBytes gets one 32-bit value per pixel, so a 4 x 5 picture needs 20 of them.
    writeFile(path, BmpBytes(width, height, std::vector<uint32_t>(size_t(width * height), 0)));
}

// plant changes a MOD that the caller has already copied, and reported leaves out the folder
// because each copy has its own. That lets the same entry serve a test of one mistake and a test
// of all of them on a single copy.
struct Planted {
    const char* name;
    std::function<void(TinyMod&)> plant;
    std::vector<std::string> reported; // after the MOD's folder
};

// One mistake per warning the checker gives; each in a file or line of its own, so they can
// be planted together too.
std::vector<Planted> plantedWarnings()
{
    // Since all the plants may meet in one MOD, no edit may add or remove a line: every line
    // number below counts on the layout of the fixture. Nor may one edit destroy the text another
    // one searches for. The unknown special word plants nothing, because the fixture already holds
    // it.
    return {
        {"a mask of another size than its base",
         [](TinyMod& m) { writePicture(m.path("mask/maskgoo.bmp"), 4, 5); },
         {"/data/enmweapon.txt:7: warning: picture \"goo.bmp\": mask/maskgoo.bmp is 4x5 but "
          "its base base/basegoo.bmp is 3x5 [item 2]"}},
        {"an index beyond the rows",
         [](TinyMod& m) {
             // The three edits try different sides of the range: 5 is far above the weapons 0 to
             // 1, 3 is just one past the types 0 to 2, and -1 lies below 0.
             edit(m, "data/enemy.txt", "Weapon,1", "Weapon,5");
             edit(m, "data/enemy.txt", "Child type,2", "Child type,3");
             edit(m, "data/enmweapon.txt", "Created,0", "Created,-1");
         },
         {"/data/enemy.txt:16: warning: the child type of enemy type row 0 is 3 but enemy.txt "
          "has types 0 to 2 [item 2]",
          "/data/enemy.txt:22: warning: the weapon type of enemy type row 1 is 5 but "
          "enmweapon.txt has weapons 0 to 1 [item 2]",
          "/data/enmweapon.txt:16: warning: the created type of enemy weapon row 1 is -1 but "
          "enemy.txt has types 0 to 2 [item 2]"}},
        {"an element on one side only",
         [](TinyMod& m) { edit(m, "data/wizweapon.txt", "Element,ice", "Element,Ice"); },
         {"/data/wizweapon.txt:41: warning: element \"Ice\" is on no enemy type: this spell "
          "does half damage to every enemy type with an element (the element of spell row 2; a "
          "letter's case differs?) [item 2]",
          "/data/enemy.txt:39: warning: element \"ice\" is on no spell: every spell with an "
          "element does half damage to this enemy type (the element of enemy type row 2; a "
          "letter's case differs?) [item 2]"}},
        {"a special word the engine does not know",
         [](TinyMod&) {},
         {"/data/enemy.txt:42: warning: \"Mommy\" is not a special word"}},
        {"a missing music file",
         [](TinyMod& m) { fs::remove(m.path("music/b.mid")); },
         {"/data/music.txt:10: warning: music \"b.mid\": music/b.mid does not exist [item 2]"}},
        {"a music file that cannot be played",
         [](TinyMod& m) { writeFile(m.path("music/win.mid"), "not music"); },
         {"/data/music.txt:4: warning: music \"win.mid\": music/win.mid is not a MIDI file or "
          "other music the player can play [item 2]"}},
        {"a missing help page",
         [](TinyMod& m) { fs::remove(m.path("help/index.htm")); },
         {"/iface.txt:4: warning: the help page help/index.htm does not exist: Help shows "
          "nothing [item 2]"}},
        {"names that climb out of the MOD's folder, in data files",
         [](TinyMod& m) {
             // The path climbs out and comes back into a folder named Tiny. The complaint is about
             // leaving the folder, not about a missing file, and it must come for forward slashes
             // here as well as for the backslashes in the two edits that follow.
             edit(m, "data/game.txt", "Large base,boomL.bmp",
                  "Large base,../../Tiny/base/boomL.bmp");
             edit(m, "data/music.txt", "Menu,menu.mid", "Menu,..\\..\\Tiny\\music\\menu.mid");
             edit(m, "data/sounds.txt", "Cast,pop.wav", "Cast,..\\..\\Tiny\\music\\pop.wav");
         },
         {"/data/game.txt:6: warning: \"../../Tiny/base/boomL.bmp\" leaves the MOD's folder: the "
          "MOD will not travel as one folder [item 2]",
          "/data/music.txt:3: warning: \"..\\..\\Tiny\\music\\menu.mid\" leaves the MOD's folder",
          "/data/sounds.txt:5: warning: \"..\\..\\Tiny\\music\\pop.wav\" leaves the MOD's "
          "folder"}},
        {"a number item that is not a number",
         [](TinyMod& m) { edit(m, "data/game.txt", "Decay,0.25", "Decay,0.2.5"); },
         {"/data/game.txt:4: warning: \"0.2.5\" is not a number: the score decay per frame reads 0 "
          "[item 2]"}},
    };
}

// Each mistake gets its own copy, so a warning that is found can't be a side effect of another
// plant.
TEST(CheckMods, EachWarningAtTheItemThatCausesIt)
{
    for (const Planted& p : plantedWarnings()) {
        SCOPED_TRACE(p.name);
        Rig rig;
        TinyMod mod(rig);
        p.plant(mod);
        const Checked result = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
        // Warnings alone never turn the status into an error, however many there are.
        EXPECT_EQ(result.status, kCheckClean);
        for (const std::string& line : p.reported)
            EXPECT_NE(result.output.find(mod.folder + line), std::string::npos) << line << "\nin:\n"
                                                                                << result.output;
        // A warning changes nothing in a normal load.
        Engine& e = rig.e();
        // The same copy must load without a box: what the checker calls a warning may not stop a
        // player from running the MOD.
        RunGuarded(e, [&] { LoadMod(e); });
        EXPECT_TRUE(rig.dialogs.messages.empty());
    }
}

// Every planted mistake in one run: an error stops only its own file.
TEST(CheckMods, ListsEveryMistakeOfAModInOneRun)
{
    Rig rig;
    TinyMod mod(rig);
    std::vector<std::string> expected;
    // All the plants go into the same copy, and their expected lines are collected on the way.
    for (const Planted& p : plantedWarnings()) {
        p.plant(mod);
        expected.insert(expected.end(), p.reported.begin(), p.reported.end());
    }
    // Two further mistakes join the planted warnings: a picture that is missing and a comma that
    // is lost.
    fs::remove(mod.path("base/basespark.bmp"));
    edit(mod, "data/money.txt", "Fall,3", "Fall 3");
    expected.push_back("/data/wizweapon.txt:12: error: picture \"spark.bmp\": base/basespark.bmp "
                       "does not exist [item 2]");
    expected.push_back("/data/money.txt:4: warning: \"Fall 3\" stands alone at the end of its "
                       "line");

    const Checked result = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
    EXPECT_EQ(result.status, kCheckErrors);
    for (const std::string& line : expected)
        EXPECT_NE(result.output.find(mod.folder + line), std::string::npos) << line << "\nin:\n"
                                                                            << result.output;
    // Each problem once.
    std::istringstream lines(result.output);
    // insert() returns false in second when the line is already there, so a repeated line fails
    // the test. Whole lines are compared; two different problems at the same place are allowed.
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(seen.insert(line).second) << line;
    // The missing picture is one of the two errors. The planted mistakes bring none, since each of
    // them alone leaves the check clean.
    EXPECT_NE(result.output.find("1 MOD checked: 2 errors, "), std::string::npos) << result.output;
}

TEST(CheckMods, AFolderThatIndexTxtNamesWronglyIsReportedAtItsLine)
{
    Rig rig;
    TinyMod mod(rig);
    writeFile(rig.dir.filePath("index.txt"),
              "My MODs\r\n\r\n1\r\n\r\nTiny\r\nTyni\r\nTiny\\icon.bmp\r\n");
    // The MOD is asked for by name, so the checker has to go through index.txt to find its folder.
    const Checked result = RunCheck(rig.dir.path(), "Tiny");
    EXPECT_EQ(result.status, kCheckErrors);
    // The report must open the output. The comparison ends before the file's name, which is not
    // part of this check.
    EXPECT_EQ(result.output.rfind(rig.dir.filePath("index.txt") +
                                      ":6: error: the folder of MOD \"Tiny\" does not exist: "
                                      "Please unzip the file ",
                                  0),
              0u)
        << result.output;
}

// What the grammar accepts but spoils play or the file's reading, each at the line of its cause;
// an error there is also what "Run MOD" reports.
TEST(CheckMods, WhatSpoilsPlayIsToldAtTheLineOfItsCause)
{
    // Unlike the table of typical mistakes, each case here has one expected line and may be a
    // warning or an error.
    struct Case {
        const char* name;
        std::function<void(TinyMod&)> plant;
        std::string reported; // after the MOD's folder
    };
    const std::vector<Case> cases = {
        {"a negative health",
         [](TinyMod& m) { edit(m, "data/enemy.txt", "Health,10", "Health,-10"); },
         "/data/enemy.txt:6: warning: the health of enemy type row 0 is -10: it dies at the first "
         "hit (usually 10 to 100) [item 2]"},
        {"a child of its own type",
         [](TinyMod& m) { edit(m, "data/enemy.txt", "Child type,2", "Child type,0"); },
         "/data/enemy.txt:16: warning: the child type of enemy type row 0 is 0: it is its own "
         "type: every death makes new ones and the level can never be won"},
        {"rows beyond the count",
         [](TinyMod& m) { edit(m, "data/enmweapon.txt", "Count,2", "Count,1"); },
         "/data/enmweapon.txt:10: warning: text after the last of the 1 rows that the number of "
         "enemy weapons (line 3) gives: the game does not read it"},
        {"a count beyond the rows",
         [](TinyMod& m) { edit(m, "data/enmweapon.txt", "Count,2", "Count,3"); },
         "/data/enmweapon.txt:3: error: the number of enemy weapons is 3 but the file holds only "
         "2: make it 2 or add the missing rows [item 2]"},
        {"a comma in a number",
         [](TinyMod& m) { edit(m, "data/game.txt", "Decay,0.25", "Decay,0,25"); },
         "/data/game.txt:4: warning: \"25\" is read as the separator line that follows"},
        {"a file in UTF-16",
         [](TinyMod& m) {
             const std::string text = readFile(m.path("data/wizard.txt"));
             // These two bytes are the byte order mark of little-endian UTF-16.
             std::string wide = "\xFF\xFE";
             for (char c : text)
                 wide += std::string{c, '\0'};
             writeFile(m.path("data/wizard.txt"), wide);
         },
         "/data/wizard.txt:1: error: the file is saved as UTF-16 (Unicode): save it as UTF-8"},
        {"a line in another code page",
         [](TinyMod& m) { edit(m, "data/enemy.txt", "Name,Blob", "Name,\xc1\xe4\xee\xeb"); },
         "/data/enemy.txt:5: warning: this line is not UTF-8 and reads as accented letters in "
         "Windows-1252"},
        {"a sound that is not one", [](TinyMod& m) { writeFile(m.path("music/pop.wav"), "RIFF"); },
         "/data/sounds.txt:5: warning: sound \"pop.wav\" is not a WAV or OGG sound: it stays "
         "silent [item 2]"},
        {"a music file shorter than a header",
         [](TinyMod& m) { writeFile(m.path("music/win.mid"), "RIFF"); },
         "/data/music.txt:4: warning: music \"win.mid\": music/win.mid is not a MIDI file"},
        {"a BMP cut short",
         [](TinyMod& m) {
             // With the usual 14 + 40 = 54 bytes of BMP headers, 60 bytes leave 6 for the pixels:
             // the file still looks like a picture but cannot be decoded.
             writeFile(m.path("base/baseblob.bmp"),
                       readFile(m.path("base/baseblob.bmp")).substr(0, 60));
         },
         "/data/enemy.txt:9: error: picture \"blob.bmp\": base/baseblob.bmp cannot be decoded as "
         "a picture [item 2]"},
        {"a missing background", [](TinyMod& m) { fs::remove(m.path("background.bmp")); },
         "/background.bmp: warning: the background picture is missing or cannot be decoded"},
        {"a folder that climbs out of the MOD's folder",
         [](TinyMod& m) { edit(m, "iface.txt", "Help Folder,help", "Help Folder,..\\Tiny\\help"); },
         "/iface.txt:4: warning: \"..\\Tiny\\help\" leaves the MOD's folder: the MOD will not "
         "travel as one folder [item 2]"},
        {"a scheme value out of range",
         [](TinyMod& m) { writeFile(m.path("Odd.zfs"), " 5 \r\n 40 \r\n"); },
         "/Odd.zfs:2: error: read \"40\" where the difficulty (a whole number from 1 to 25) was "
         "expected [item 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        TinyMod mod(rig);
        c.plant(mod);
        const Checked result = RunCheck(std::string(ZIMBROOL_FIXTURES) + "/mods", mod.folder);
        // The status is not compared, because the table mixes warnings with errors; the fixture's
        // own three warnings may stand in the output too.
        EXPECT_NE(result.output.find(mod.folder + c.reported), std::string::npos)
            << c.reported << "\nin:\n"
            << result.output;
    }
}

// "Run MOD" on a MOD that cannot be loaded: a box with the checker's report, then the selector
// again, and the program goes on; once mended, the MOD runs.
TEST(CheckMods, AModThatCannotLoadReturnsToTheSelectorWithItsReport)
{
    // The cases stop at different stages: at a picture named in a data file, in iface.txt, and at
    // the folder itself, whose message has an opening of its own.
    struct Case {
        const char* name;
        std::function<void(TinyMod&)> plant;
        // Each text needs exactly one @: the test replaces the first it finds, and without any the
        // replace would throw.
        std::string shown; // the box's text starts with it (@: the MOD's folder)
    };
    const std::vector<Case> cases = {
        {"a missing picture", [](TinyMod& m) { fs::remove(m.path("mask/maskbomb.bmp")); },
         "The MOD cannot be loaded.\n\n@/data/enemy.txt:23: error: picture \"bomb.bmp\": "
         "mask/maskbomb.bmp does not exist [item 2]\n\n\"zimbrool --check\" lists every problem"},
        {"iface.txt cut short",
         [](TinyMod& m) { edit(m, "iface.txt", "Set mana,Aether x 100:", ""); },
         "The MOD cannot be loaded.\n\n@/iface.txt:18: error: expected the set-up mana caption"},
        {"no folder at all", [](TinyMod& m) { fs::rename(m.folder, m.folder + "-gone"); },
         "Please unzip the file @.zip into the Zimbrool Directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        TinyMod mod(rig);
        c.plant(mod);
        Engine& e = rig.e();
        // SelectorRun is what "Run MOD" calls. The guard around it keeps an error that escapes
        // from ending the whole test program.
        RunGuarded(e, [&] { SelectorRun(e); });
        ASSERT_EQ(rig.dialogs.messages.size(), 1u);
        std::string shown = c.shown;
        shown.replace(shown.find('@'), 1, mod.folder);
        EXPECT_EQ(rig.dialogs.messages[0].text.rfind(shown, 0), 0u) << rig.dialogs.messages[0].text;
        EXPECT_EQ(rig.windows.exitCode, -1);
        // The full list in order: the selector is hidden for the load, then the play window is
        // hidden and the selector comes back. A showPlayWindow anywhere in between would fail the
        // comparison.
        EXPECT_EQ(rig.windows.calls,
                  (std::vector<std::string>{"hideSelector", "hidePlayWindow", "showSelector"}));
    }

    // Mended, it runs.
    Rig rig;
    TinyMod mod(rig);
    // Renamed rather than deleted, so that the same MOD can be mended between the two runs.
    fs::rename(mod.path("mask/maskbomb.bmp"), mod.path("mask/keep.bmp"));
    Engine& e = rig.e();
    // No RunGuarded here: SelectorRun has to deal with the failed load itself and return, or the
    // test would not get to the second run.
    SelectorRun(e);
    fs::rename(mod.path("mask/keep.bmp"), mod.path("mask/maskbomb.bmp"));
    SelectorRun(e);
    // The one box is from the first run, so the second run added none.
    EXPECT_EQ(rig.dialogs.messages.size(), 1u);
    // The last call is compared alone, since the list still holds those of the failed run.
    EXPECT_EQ(rig.windows.calls.back(), "showPlayWindow");
    EXPECT_EQ(e.play.caption, "Tiny");
}

// Being unable to check has a status of its own, so a caller can tell it from a MOD that was
// checked and found to have errors.
TEST(CheckMods, CannotRunWithoutTheModOrItsIndex)
{
    const Checked unknown = RunCheck(ZIMBROOL_MODS, "No Such MOD");
    EXPECT_EQ(unknown.status, kCheckCannotRun);
    // The text is compared whole: with no MOD found there is no summary line either.
    EXPECT_EQ(unknown.output, "zimbrool: no MOD named or in the folder \"No Such MOD\"\n");

    Rig rig; // an empty program folder: no index.txt
    // The empty name asks for all the MODs, which can't be listed without index.txt. No TinyMod is
    // made here, so the folder stays empty.
    const Checked noIndex = RunCheck(rig.dir.path(), "");
    EXPECT_EQ(noIndex.status, kCheckCannotRun);
    EXPECT_NE(noIndex.output.find("index.txt: error: expected an existing, readable file"),
              std::string::npos)
        << noIndex.output;
}

} // namespace
} // namespace zb::test
