// The start panel's rules, and the scheme files: written, read into a panel, refused, and
// listed from the MOD folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scheme_file.h"
#include "content/setup_panel.h"
#include "support/fakes.h"

namespace zb {
namespace {

using test::readFile;
using test::Rig;

// Names and checks are parallel lists, where row i of one belongs to row i of the other, so both
// get the same length. They are filled directly, without the start button being updated; a test
// that looks at the button has to trigger that itself.
void giveTypes(Engine& e, int n)
{
    e.setup.wumkinTypes.items.assign(n, "type");
    e.setup.wumkinTypes.checked.assign(n, false);
}

// Eight types, the 1st and 3rd checked: the example of the file format.
std::string exampleScheme(Rig& rig)
{
    // Sets up the panel through its own setters, saves it and returns the path, so that the byte
    // test and the loading tests share one known file.
    Engine& e = rig.e();
    giveTypes(e, 8);
    SetWumkinTypeChecked(e, 0, true);
    SetWumkinTypeChecked(e, 2, true);
    SetUpDownValue(e.setup.wumkinLevels, 12);
    SetUpDownValue(e.setup.diff, 7);
    // Health 3 also sets mana to 7 through their coupling, which is where the fourth number of the
    // file comes from.
    SetHealthValue(e, 3);
    e.setup.diffInc = true;
    SetRegenChecked(e, true);
    SetUpDownValue(e.setup.regen, 40);
    const std::string path = rig.dir.filePath("example.zfs");
    // The answer has to be queued before the save, which takes its path from the file dialog.
    rig.dialogs.fileAnswers.push_back(path);
    SaveScheme(e);
    return path;
}

TEST(SetupPanel, StartButtonFollowsTheCheckedTypes)
{
    Rig rig;
    Engine& e = rig.e();
    UpdateStartButton(e);
    EXPECT_FALSE(e.play.startEnabled) << "an empty list";
    giveTypes(e, 3);
    UpdateStartButton(e);
    EXPECT_FALSE(e.play.startEnabled);
    // Checking a row updates the button by itself, so no separate update call follows from here
    // on.
    SetWumkinTypeChecked(e, 2, true);
    EXPECT_TRUE(e.play.startEnabled);
    // Row 0 is checked before row 2 is unchecked, so one type stays checked throughout and the
    // button must not go off.
    SetWumkinTypeChecked(e, 0, true);
    SetWumkinTypeChecked(e, 2, false);
    EXPECT_TRUE(e.play.startEnabled);
    SetWumkinTypeChecked(e, 0, false);
    EXPECT_FALSE(e.play.startEnabled) << "unchecking the last checked type";
    EXPECT_FALSE(SetWumkinTypeChecked(e, 3, true)) << "a row the list does not have";
}

TEST(SetupPanel, HealthAndManaAlwaysAddUpToTen)
{
    Rig rig;
    Engine& e = rig.e();
    // Setting one value to v sets the other to 10 - v: health 3 gives mana 7, then mana 2 gives
    // health 8.
    EXPECT_TRUE(SetHealthValue(e, 3));
    EXPECT_EQ(e.setup.magic.value, 7);
    EXPECT_TRUE(SetMagicValue(e, 2));
    EXPECT_EQ(e.setup.health.value, 8);
    EXPECT_TRUE(SetHealthValue(e, 9));
    EXPECT_EQ(e.setup.magic.value, 1);
    // A health of 10 would leave mana 0. A refused value changes neither side, so the 9 and 1 set
    // before still stand below.
    EXPECT_FALSE(SetHealthValue(e, 10)) << "outside 1 to 9";
    EXPECT_FALSE(SetMagicValue(e, 0));
    EXPECT_EQ(e.setup.health.value, 9);
    EXPECT_EQ(e.setup.magic.value, 1);
    // Both marks have to be down again once the sets are over, refused ones included.
    EXPECT_FALSE(e.setup.healthChanging);
    EXPECT_FALSE(e.setup.manaChanging);
}

TEST(SetupPanel, RegenControlsFollowTheBoxFromItsFirstChange)
{
    Rig rig;
    Engine& e = rig.e();
    // The starting state does not match the unchecked box: label off, up-down on. Only a real
    // change of the box brings the two in line.
    EXPECT_FALSE(e.setup.regenLabelEnabled) << "at start the label is disabled";
    EXPECT_TRUE(e.setup.regen.enabled) << "and its up-down enabled";
    // The box is already unchecked, so this call leaves the up-down enabled; the same call further
    // down, after the box was checked, disables it.
    SetRegenChecked(e, false);
    EXPECT_TRUE(e.setup.regen.enabled) << "no change, no click";
    SetRegenChecked(e, true);
    EXPECT_TRUE(e.setup.regenLabelEnabled);
    EXPECT_TRUE(e.setup.regen.enabled);
    SetRegenChecked(e, false);
    EXPECT_FALSE(e.setup.regenLabelEnabled);
    EXPECT_FALSE(e.setup.regen.enabled);
}

TEST(SetupPanel, GameTypeOptionsSwitchFramesAndUpdateTheStartButton)
{
    Rig rig;
    Engine& e = rig.e();
    giveTypes(e, 2);
    e.setup.wumkinTypes.checked[1] = true; // set without the list's event
    ChooseCustomGame(e);
    EXPECT_FALSE(e.setup.schemeGame);
    // The check was set behind the button's back, so the button can only be on because choosing
    // the game type worked it out again.
    EXPECT_TRUE(e.play.startEnabled);
    e.setup.wumkinTypes.checked[1] = false;
    ChooseSchemeGame(e);
    EXPECT_TRUE(e.setup.schemeGame);
    EXPECT_FALSE(e.play.startEnabled);
}

TEST(SchemeFile, IsWrittenByteForByte)
{
    Rig rig;
    const std::string path = exampleScheme(rig);
    // One item a line, ended by CR LF; a number has a blank before and after it. In order: enemy
    // count 12, difficulty 7, health 3, mana 7, the enemy-count and difficulty increments as 0 and
    // 1, the number of types 8, a flag for each type, the auto-regen state 1 and its value 40.
    EXPECT_EQ(readFile(path), " 12 \r\n 7 \r\n 3 \r\n 7 \r\n 0 \r\n 1 \r\n 8 \r\n"
                              "#TRUE#\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n"
                              "#FALSE#\r\n#FALSE#\r\n 1 \r\n 40 \r\n");
    EXPECT_EQ(rig.dialogs.fileFilters.back(), "Zimbrool Scheme File|*.zfs");
    EXPECT_EQ(rig.dialogs.fileFolders.back(), std::string(ZIMBROOL_FIXTURES))
        << "saved from the program's own folder";
}

TEST(SchemeFile, NegativeNumbersTakeAMinusSign)
{
    Rig rig;
    Engine& e = rig.e();
    e.setup.wumkinLevels.value = -3; // only reachable by code; the format still holds
    // The minus takes the place of the leading blank. The six characters are "-3", a blank, CR, LF
    // and the leading blank of the next number.
    EXPECT_EQ(SchemeText(e).substr(0, 6), "-3 \r\n ");
}

TEST(SchemeFile, RoundTripsIntoAFreshPanel)
{
    Rig rig;
    const std::string path = exampleScheme(rig);
    // A second rig, so that no value can be left over from the panel that wrote the file.
    Rig other;
    Engine& e = other.e();
    giveTypes(e, 8);
    LoadScheme(e, path);
    EXPECT_EQ(e.setup.wumkinLevels.value, 12);
    EXPECT_EQ(e.setup.diff.value, 7);
    EXPECT_EQ(e.setup.health.value, 3);
    EXPECT_EQ(e.setup.magic.value, 7);
    EXPECT_FALSE(e.setup.wumkinInc);
    EXPECT_TRUE(e.setup.diffInc);
    EXPECT_EQ(e.setup.wumkinTypes.checked,
              (std::vector<bool>{true, false, true, false, false, false, false, false}));
    EXPECT_TRUE(e.setup.regenChecked);
    EXPECT_TRUE(e.setup.regenLabelEnabled) << "loading regen 1 into an unchecked box enables both";
    EXPECT_EQ(e.setup.regen.value, 40);
    // Writing the loaded panel again gives the same bytes, which covers each item of the format at
    // once.
    EXPECT_EQ(SchemeText(e), readFile(path));
}

TEST(SchemeFile, IntoFewerTypesChangesNothingAndSaysWhy)
{
    Rig rig;
    const std::string path = exampleScheme(rig);
    Rig other;
    Engine& e = other.e();
    // The file speaks of eight types and this panel has five.
    giveTypes(e, 5);
    LoadScheme(e, path);
    EXPECT_EQ(e.setup.wumkinTypes.checked, std::vector<bool>(5, false));
    EXPECT_EQ(e.setup.diff.value, 5) << "nothing of the scheme is applied";
    ASSERT_EQ(other.dialogs.messages.size(), 1u);
    EXPECT_NE(other.dialogs.messages[0].text.find(path + ":7: read \"8\" where the number of "
                                                         "enemy types, at most the MOD's (a whole "
                                                         "number from 0 to 5) was expected"),
              std::string::npos)
        << other.dialogs.messages[0].text;
}

TEST(SchemeFile, IntoMoreTypesLeavesTheRestAsTheyWere)
{
    Rig rig;
    const std::string path = exampleScheme(rig);
    Rig other;
    Engine& e = other.e();
    giveTypes(e, 10);
    // Row 1 lies within the scheme's eight rows and is cleared by the scheme; row 9 lies beyond
    // them and keeps its check.
    e.setup.wumkinTypes.checked[1] = true;
    e.setup.wumkinTypes.checked[9] = true;
    LoadScheme(e, path);
    EXPECT_EQ(e.setup.wumkinTypes.checked, (std::vector<bool>{true, false, true, false, false,
                                                              false, false, false, false, true}));
    // The regen value comes after the flags, so 40 shows that eight flags were read, as the file
    // says, and not the panel's ten.
    EXPECT_EQ(e.setup.regen.value, 40);
}

// A scheme is applied whole or not at all; what stops it is told with its line.
TEST(SchemeFile, BadContentChangesNothingAndIsToldAtItsLine)
{
    // A null text means that no file is written at all, which is not the same as an empty file.
    struct Case {
        const char* name;
        const char* text;
        const char* told; // after the file's path; empty: it loads
    };
    const Case cases[] = {
        {"missing file", nullptr, ": expected an existing, readable file"},
        {"empty file", "", ":1: expected the enemy count"},
        {"ends early", " 9 \r\n 11 \r\n", ":3: expected health x 100"},
        {"difficulty above 25", " 9 \r\n 26 \r\n 2 \r\n",
         ":2: read \"26\" where the difficulty (a whole number from 1 to 25) was expected"},
        {"enemy count 0", " 0 \r\n 7 \r\n", ":1: read \"0\" where the enemy count"},
        {"health 10", " 9 \r\n 7 \r\n 10 \r\n", ":3: read \"10\" where health x 100"},
        {"a state of 2", " 9 \r\n 7 \r\n 2 \r\n 8 \r\n 2 \r\n",
         ":5: read \"2\" where the enemy-count increment as 0 or 1"},
        {"a flag that is no flag", " 9 \r\n 7 \r\n 2 \r\n 8 \r\n 0 \r\n 0 \r\n 1 \r\nyes\r\n",
         ":8: read \"yes\" where the check of enemy type row 0 as #TRUE# or #FALSE#"},
        {"regen 101 after its state",
         " 9 \r\n 7 \r\n 2 \r\n 8 \r\n 0 \r\n 0 \r\n 0 \r\n"
         " 1 \r\n 101 \r\n",
         ":9: read \"101\" where the auto-regen value"},
        {"a word for a number", " nine \r\n", ":1: read \"nine\" where the enemy count"},
        {"number beyond 16 bits", " 40000 \r\n", ":1: read \"40000\""},
        {"binary rubbish", "\x01\xff\"\r\n,,,\n", ":1: "},
        {"anything after the items is not read",
         " 9 \r\n 7 \r\n 2 \r\n 8 \r\n 0 \r\n 0 \r\n 0 \r\n"
         " 0 \r\n 6 \r\ngarbage\r\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Engine& e = rig.e();
        giveTypes(e, 3);
        const std::string path = rig.dir.filePath("bad.zfs");
        if (c.text)
            test::writeFile(path, c.text);
        LoadScheme(e, path);
        // Holds for loaded and refused files alike: the coupling of the two must survive either
        // way.
        EXPECT_EQ(e.setup.health.value + e.setup.magic.value, 10);
        // The one case that loads: 9 and 6 are the first and last items of its file, and the text
        // after them raises no message.
        if (!*c.told) {
            EXPECT_EQ(e.setup.wumkinLevels.value, 9);
            EXPECT_EQ(e.setup.regen.value, 6);
            EXPECT_TRUE(rig.dialogs.messages.empty());
            continue;
        }
        // These are the panel's starting values. The bad files mostly begin with 9, 7 and 2, so a
        // scheme applied in part would show here.
        EXPECT_EQ(e.setup.wumkinLevels.value, 5);
        EXPECT_EQ(e.setup.diff.value, 5);
        EXPECT_EQ(e.setup.health.value, 5);
        EXPECT_FALSE(e.setup.regenChecked);
        EXPECT_EQ(e.setup.regen.value, 5);
        ASSERT_EQ(rig.dialogs.messages.size(), 1u);
        EXPECT_EQ(rig.dialogs.messages[0].title, "Load Scheme");
        // The message has to hold the path directly followed by the line and reason, so a right
        // reason at a wrong line fails too.
        EXPECT_NE(rig.dialogs.messages[0].text.find(path + c.told), std::string::npos)
            << rig.dialogs.messages[0].text;
    }
}

TEST(SchemeFile, HandEditedHealthAndManaAreCoupledAsTheyAreSet)
{
    Rig rig;
    Engine& e = rig.e();
    giveTypes(e, 0);
    const std::string path = rig.dir.filePath("odd.zfs");
    // A file the panel could not have written, since 3 and 4 do not add up to 10. Setting health 3
    // first makes mana 7; setting mana 4 then makes health 6. The type count of 0 fits a list
    // without rows.
    test::writeFile(path, " 5 \r\n 5 \r\n 3 \r\n 4 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n");
    LoadScheme(e, path);
    EXPECT_EQ(e.setup.health.value, 6) << "mana 4 set last pulls health to 6";
    EXPECT_EQ(e.setup.magic.value, 4);
}

TEST(SchemeFile, AnUnwritableFileIsReportedAndNothingElseIsLost)
{
    Rig rig;
    Engine& e = rig.e();
    giveTypes(e, 2);
    SetWumkinTypeChecked(e, 1, true);
    // The parent folder does not exist, so the file cannot be created.
    const std::string path = rig.dir.filePath("no-such-folder/s.zfs");
    rig.dialogs.fileAnswers.push_back(path);
    SaveScheme(e);
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_NE(rig.dialogs.messages[0].text.find(path), std::string::npos);
    EXPECT_EQ(rig.dialogs.messages[0].title, "Save Scheme");
    EXPECT_TRUE(rig.dialogs.messages[0].error);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(e.setup.wumkinTypes.checked[1]);
    EXPECT_TRUE(rig.windows.calls.empty()) << "the program goes on";

    // An empty answer stands for a cancelled dialog. The count below stays at the one message of
    // the failed save.
    rig.dialogs.fileAnswers.push_back(std::nullopt);
    SaveScheme(e);
    EXPECT_EQ(rig.dialogs.messages.size(), 1u) << "a cancelled dialog does nothing";
}

TEST(SchemeFile, ANameWithoutExtensionGetsZfs)
{
    Rig rig;
    const std::string path = rig.dir.filePath("plain");
    rig.dialogs.fileAnswers.push_back(path);
    SaveScheme(rig.e());
    // The extension is added to the name chosen in the dialog, so the file is found under the
    // longer name.
    EXPECT_TRUE(std::filesystem::exists(path + ".zfs"));
}

TEST(SchemeList, ListsTheZfsFilesOfTheModFolderAndLoadsOnEveryClick)
{
    Rig rig;
    Engine& e = rig.e();
    giveTypes(e, 2);
    const std::string folder = rig.dir.filePath("Mod");
    test::writeFile(folder + "/b.zfs",
                    " 7 \r\n 3 \r\n 5 \r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n");
    test::writeFile(folder + "/A.ZFS",
                    " 4 \r\n 3 \r\n 5 \r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n");
    test::writeFile(folder + "/notes.txt", "x");
    std::filesystem::create_directories(folder + "/dir.zfs");
    // The list takes both spellings of the extension and leaves out the text file and the folder
    // named like a scheme. A.ZFS comes first although it was written second, and the backslash at
    // the end of the folder is accepted.
    PointSchemeList(e, folder + "\\");
    ASSERT_EQ(e.setup.schemeFiles, (std::vector<std::string>{"A.ZFS", "b.zfs"}));

    // Row 1 is b.zfs with count 7; the count of 4 in A.ZFS would show that the wrong row was
    // loaded.
    e.setup.schemeSelected = 1;
    FilSchemeClick(e);
    EXPECT_EQ(e.setup.wumkinLevels.value, 7);
    EXPECT_EQ(e.setup.diff.value, 3);
    EXPECT_EQ(e.setup.schemeSelected, -1) << "the selection is cleared";

    // Changed by hand, as otherwise a second load that did nothing would look the same as one that
    // worked.
    e.setup.wumkinLevels.value = 1;
    e.setup.schemeSelected = 1;
    FilSchemeClick(e);
    EXPECT_EQ(e.setup.wumkinLevels.value, 7) << "the same file loads again";

    // The check is set directly and leaves the button as it was. The click before cleared the
    // selection, so this one loads no file and only works out the button.
    e.setup.wumkinTypes.checked[0] = true;
    FilSchemeClick(e); // nothing selected: only the start button
    EXPECT_TRUE(e.play.startEnabled);
}

TEST(SchemeList, LoadButtonOpensInTheModFolderAndUpdatesTheStartButton)
{
    Rig rig;
    Engine& e = rig.e();
    giveTypes(e, 1);
    const std::string path = rig.dir.filePath("one.zfs");
    test::writeFile(path,
                    " 5 \r\n 5 \r\n 5 \r\n 5 \r\n 0 \r\n 0 \r\n 1 \r\n#TRUE#\r\n 0 \r\n 5 \r\n");
    // The first answer cancels the dialog: no scheme is loaded, no type gets checked and the
    // button stays off.
    rig.dialogs.fileAnswers.push_back(std::nullopt);
    CmdLoadSchemeClick(e);
    EXPECT_FALSE(e.play.startEnabled);
    rig.dialogs.fileAnswers.push_back(path);
    CmdLoadSchemeClick(e);
    // The scheme checks the single type, and the button follows without a separate update call.
    EXPECT_TRUE(e.play.startEnabled);
    EXPECT_EQ(rig.dialogs.fileFilters.back(), "Zimbrool Scheme File|*.zfs");
}

} // namespace
} // namespace zb
