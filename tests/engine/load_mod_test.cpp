// LoadMod: the order of the readers and what the main window shows right after a load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "content/items.h"
#include "content/mod_files.h"
#include "content/setup_panel.h"
#include "platform/settings.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "shell/load_mod.h"
#include "shell/menus.h"
#include "shell/reload.h"
#include "shell/setup_changes.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// Loads a small mod from a real folder through LoadMod and checks the engine state, the window
// calls, the browser calls and the stored settings that result. Tests reach the second and later
// loads by different roads: straight after another load, out of a running game, from the end
// panel, or after files or settings were changed. The mod is built on the rig and `e` refers into
// it, so `rig` has to stay the first member. What must outlast a run is often read through
// reopened settings instead of the engine's memory.
struct LoadModTest : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
};

TEST_F(LoadModTest, ShowsTheModReadyForAGame)
{
    // Both cheats are switched on beforehand so that the checks below prove the load clears them,
    // not that they merely started off.
    e.cheats.cheated = true;
    e.cheats.unlimitedHealth = true;
    LoadMod(e);
    EXPECT_EQ(rig.random.seeded, 1);
    EXPECT_EQ(e.game.modPath, mod.folder + "\\");
    EXPECT_EQ(e.play.caption, "Tiny");
    EXPECT_EQ(e.play.modName, "Tiny");
    EXPECT_EQ(e.play.iconPath, mod.path("icon.bmp"));
    EXPECT_EQ(e.play.startCaption, "START &GO, GO");
    EXPECT_FALSE(e.cheats.cheated);
    EXPECT_FALSE(e.cheats.unlimitedHealth);
    // The meters were filled before wizard.txt set armor and regeneration.
    EXPECT_EQ(e.healthMeter.text, "Armor: 0x [500 / 500]");
    EXPECT_EQ(e.manaMeter.text, "Increase: 0x [500 / 500]");
    EXPECT_EQ(e.spellsAvailable, 2);
    EXPECT_EQ(e.lstWeapons.items.size(), 2u);
    EXPECT_EQ(e.lstWeapons.selected, 0);
    EXPECT_EQ(e.setup.wumkinTypes.items.size(), 3u);
    EXPECT_EQ(e.enemyWeaponTypeCount, 2);
    EXPECT_EQ(e.money.totalWeight, 100);
    EXPECT_EQ(e.timPlay.interval, 20);
    EXPECT_EQ(e.play.players.size(), 10u);
    // No game track has been played yet: the first game steps from -1 to track 0.
    EXPECT_EQ(e.music.currentGameTrack, -1);
    EXPECT_TRUE(e.play.startVisible);
    EXPECT_FALSE(e.play.startEnabled);
    EXPECT_FALSE(e.game.running);
    EXPECT_EQ(rig.windows.calls, (std::vector<std::string>{"showPlayWindow"}));
    // The menu music plays and loops.
    EXPECT_EQ(e.music.currentKind, MusicKind::Menu);
    EXPECT_TRUE(e.music.repeatTrack);
    EXPECT_EQ(rig.media.commands.back(), "Play");
    // The last two media commands are compared from the end, so whatever the load sent to the
    // player before them does not matter here.
    EXPECT_EQ(rig.media.commands[rig.media.commands.size() - 2],
              "Open " + mod.path("music/menu.mid"));
}

TEST_F(LoadModTest, AnotherModLeavesNothingOfTheGameBehind)
{
    LoadMod(e);
    SetWumkinTypeChecked(e, 0, true);
    StartGame(e);
    FrameTick(e);
    ASSERT_TRUE(e.game.running);

    rig.dialogs.confirmAnswers = {false};
    LoadModMenu(e);
    EXPECT_EQ(rig.dialogs.messages.back().text, kLeaveGameQuestion);
    EXPECT_TRUE(e.game.running) << "cancelled: the game goes on";
    EXPECT_TRUE(e.timPlay.enabled);

    LoadModMenu(e);
    EXPECT_FALSE(e.game.running);
    EXPECT_FALSE(e.timPlay.enabled);
    EXPECT_EQ(rig.windows.calls.back(), "hidePlayWindow");
    EXPECT_EQ(rig.settings.read("Tiny-Score0", "Final", "none"), "none")
        << "a game left this way is not ranked";

    LoadMod(e);
    EXPECT_FALSE(e.play.pauseEnabled);
    EXPECT_EQ(e.play.pauseCaption, "Pause Game");
    EXPECT_FALSE(e.play.stopEnabled);
    EXPECT_EQ(e.play.levelText, "0");
    EXPECT_EQ(e.play.scoreText, "0");
    EXPECT_TRUE(e.play.scoresMenuEnabled && e.play.reloadMenuEnabled && e.play.disCheatMenuEnabled);

    // From the end panel of a finished game.
    SetWumkinTypeChecked(e, 0, true);
    StartGame(e);
    StopGame(e);
    ASSERT_TRUE(e.play.endingVisible && e.play.newVisible && e.play.viewVisible);
    ASSERT_FALSE(e.play.reloadMenuEnabled);
    LoadModMenu(e);
    LoadMod(e);
    EXPECT_FALSE(e.play.endingVisible || e.play.newVisible || e.play.viewVisible);
    EXPECT_TRUE(e.play.startVisible);
    EXPECT_TRUE(e.play.reloadMenuEnabled);
}

TEST_F(LoadModTest, FirstRunPageOpensOncePerVersion)
{
    LoadMod(e);
    ASSERT_EQ(rig.launcher.browser, (std::vector<std::string>{mod.path("first_run.htm")}));
    EXPECT_EQ(rig.settings.read("Tiny-Misc", "FirstRun", ""), "1.0");
    LoadMod(e); // "Reload Program"
    EXPECT_EQ(rig.launcher.browser.size(), 1u);
    rig.settings.write("Tiny-Misc", "FirstRun", "0.9");
    LoadMod(e);
    EXPECT_EQ(rig.launcher.browser.size(), 2u);
}

TEST_F(LoadModTest, AFirstRunPageThatWasNotShownOpensAgainNextTime)
{
    rig.launcher.opens = false;
    LoadMod(e);
    EXPECT_EQ(rig.launcher.browser.size(), 1u);
    EXPECT_EQ(rig.settings.read("Tiny-Misc", "FirstRun", "<none>"), "<none>");
    rig.launcher.opens = true;
    LoadMod(e);
    EXPECT_EQ(rig.launcher.browser.size(), 2u);
    EXPECT_EQ(rig.settings.read("Tiny-Misc", "FirstRun", ""), "1.0");
}

TEST_F(LoadModTest, ReloadStartsAgainFromTheFiles)
{
    LoadMod(e);
    e.spellsAvailable = 3;
    e.wizard.armor = 4;
    e.cheats.gatling = true;
    e.highScores[0] = ScoreEntry{999, "Unsaved", false};
    rig.settings.write("Tiny-Score0", "Final", "40");
    LoadMod(e);
    EXPECT_EQ(e.spellsAvailable, 2);
    EXPECT_EQ(e.lstWeapons.items.size(), 2u);
    EXPECT_FALSE(e.cheats.gatling);
    EXPECT_DOUBLE_EQ(e.wizard.armor, 1);
    EXPECT_EQ(e.highScores[0].score, 40);
    EXPECT_EQ(e.play.players[0], "1\t40\tNone");
}

// Removes one data file at a time and looks at which values were already set when the load threw.
// That pins the order of the readers: anything read before the missing file is in place, anything
// after it is untouched.
TEST_F(LoadModTest, ReadersRunInTheirFixedOrder)
{
    // With enemy.txt missing, nothing after it is read: the wizard's meters stay unset.
    std::filesystem::remove(mod.path("data/enemy.txt"));
    EXPECT_THROW(LoadMod(e), ReadError);
    EXPECT_EQ(e.play.startCaption, "START &GO, GO"); // iface.txt was read first
    EXPECT_EQ(e.healthMeter.text, "0 / 0");

    // With money.txt missing, the spells and game values are in, the options are not yet.
    std::filesystem::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny/data/enemy.txt",
                          mod.path("data/enemy.txt"));
    // enemy.txt had to be put back first, or this load would stop there again and never reach
    // money.txt.
    std::filesystem::remove(mod.path("data/money.txt"));
    // A complete load sets 20 here, so a surviving 55 shows that the load stopped before the
    // options were applied.
    e.timPlay.interval = 55;
    EXPECT_THROW(LoadMod(e), ReadError);
    EXPECT_EQ(e.spellTypeCount, 3);
    EXPECT_DOUBLE_EQ(e.game.scoreDecayPerFrame, 0.25);
    EXPECT_EQ(e.timPlay.interval, 55);
    // Neither failed load showed the play window or opened the first-run page. Both belong after
    // the last reader, so that a broken mod is never presented as ready.
    EXPECT_TRUE(rig.windows.calls.empty());
    EXPECT_TRUE(rig.launcher.browser.empty());
}

TEST_F(LoadModTest, MissingFolderIsTheUnzipMessage)
{
    // Only the entry's path is changed. The message is built from that path with ".zip" added.
    e.mods[0].folder = mod.path("NotUnpacked");
    try {
        LoadMod(e);
        // Reached only if the load returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no UnzipError";
    } catch (const UnzipError& err) {
        EXPECT_EQ(std::string(err.what()), "Please unzip the file " + mod.path("NotUnpacked") +
                                               ".zip into the Zimbrool Directory.");
    }
}

TEST_F(LoadModTest, WizardIsPlacedOnTheFieldAfterALoad)
{
    LoadMod(e);
    EXPECT_EQ(e.wizard.x, 332);
    // The height counts up from the lower edge of the field, so it follows kFieldHeight if that
    // changes.
    EXPECT_EQ(e.wizard.y, kFieldHeight - 20);
}

} // namespace
} // namespace zb::test

namespace zb::test {
namespace {

// One side that does not fit is enough for both to take the screen's size: the width becomes 15000
// although the window was narrower than that. The resizing flag must be down again when the load
// returns.
TEST_F(LoadModTest, WindowTallerThanTheScreenTakesTheScreensSize)
{
    e.play.layout.screenWidth = 15000; // wider than the window
    e.play.layout.screenHeight = 9000; // but lower
    LoadMod(e);
    EXPECT_EQ(e.play.layout.clientWidth, 15000);
    EXPECT_EQ(e.play.layout.clientHeight, 9000);
    EXPECT_FALSE(e.resizing);
}

// The custom set-up as the player left it: what the panel shows and what is stored.
struct SetupSeen {
    bool schemeGame;
    int32_t count, diff, health, magic, regen;
    bool regenChecked, diffInc;
    std::vector<bool> types;
    bool operator==(const SetupSeen&) const = default;
};

// Takes copies, so a snapshot keeps its values while the panel changes. The values are matched to
// the fields by position: five neighbouring integers could be swapped here without any complaint
// from the compiler, so keep both lists in the same order.
SetupSeen seen(const Engine& e)
{
    const SetupPanel& s = e.setup;
    return {s.schemeGame,  s.wumkinLevels.value, s.diff.value, s.health.value,       s.magic.value,
            s.regen.value, s.regenChecked,       s.diffInc,    s.wumkinTypes.checked};
}

// The set-up is kept as it was when the game started. Difficulty is 9 at the start, rises to 14
// during play and is 9 again for the next game. It is then set to 2 without starting, and the next
// load still brings back 9.
TEST_F(LoadModTest, TheLastSetUpComesBackAfterRunModAndStartNewGame)
{
    LoadMod(e);
    const SetupSeen fresh = seen(e);
    // The test checks type 1, so the list needs at least two entries.
    ASSERT_GE(e.setup.wumkinTypes.checked.size(), 2u);
    ChooseCustomGame(e);
    SetWumkinTypeChecked(e, 1, true);
    SetUpDownValue(e.setup.wumkinLevels, 7);
    SetUpDownValue(e.setup.diff, 9);
    SetHealthValue(e, 3);
    SetRegenChecked(e, true);
    SetUpDownValue(e.setup.regen, 20);
    e.setup.diffInc = true;
    const SetupSeen chosen = seen(e);
    // If the choices equalled the defaults, a load that restored nothing would pass the
    // comparisons below.
    ASSERT_NE(chosen, fresh);
    CmdStartClick(e);
    ASSERT_TRUE(e.game.running);

    // The increments of a long game raise the panel's values.
    SetUpDownValue(e.setup.diff, 14);
    StopGame(e);
    StartNewGameClick(e);
    EXPECT_EQ(seen(e), chosen);
    EXPECT_TRUE(e.play.startEnabled);

    // These edits are never followed by a start, so they must not replace the stored set-up.
    SetUpDownValue(e.setup.diff, 2);
    SetWumkinTypeChecked(e, 1, false);
    LoadMod(e); // "Run MOD" again, or the next run of the program
    EXPECT_EQ(seen(e), chosen);
    EXPECT_TRUE(e.play.startEnabled);
}

// Every way from a game's end back to the start panel puts the chosen set-up back, so the next
// change the player makes there stores the chosen values, never the ones the game raised.
TEST_F(LoadModTest, EveryPathBackToTheStartPanelPutsTheChosenSetUpBack)
{
    const std::pair<const char*, std::function<void(Engine&)>> paths[] = {
        {"Start New Game", StartNewGameClick},
        {"View High Scores, OK",
         [](Engine& en) {
             ViewScoresClick(en);
             ScoreOkClick(en);
         }},
        {"the High Scores menu, OK",
         [](Engine& en) {
             ScoresMenuClick(en);
             ScoreOkClick(en);
         }},
    };
    for (const auto& [name, back] : paths) {
        SCOPED_TRACE(name);
        LoadMod(e);
        ChangeSetup(e, ChooseCustomGame);
        ChangeSetup(e, [](Engine& en) { SetUpDownValue(en.setup.wumkinLevels, 5); });
        const SetupSeen chosen = seen(e);
        CmdStartClick(e);
        ASSERT_TRUE(e.game.running);
        SetUpDownValue(e.setup.wumkinLevels, 7); // two levels won with the increments
        StopGame(e);
        back(e);
        ASSERT_TRUE(e.play.startVisible);
        EXPECT_EQ(seen(e), chosen);
        ChangeSetup(e, ChooseCustomGame);
        EXPECT_EQ(rig.settings.read("Tiny-Setup", "EnemyCount", "-"), "5");
    }
}

// The scheme the player loaded from the list last is the one the list shows chosen at the next
// start; one gone from the folder leaves the list as it was.
TEST_F(LoadModTest, TheSchemeChosenLastIsChosenAgainAtTheNextStart)
{
    test::writeFile(mod.path("A.zfs"),
                    " 4 \r\n 3 \r\n 5 \r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n");
    test::writeFile(mod.path("B.zfs"),
                    " 7 \r\n 3 \r\n 5 \r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 5 \r\n");
    LoadMod(e);
    ChangeSetup(e, ChooseSchemeGame);
    ASSERT_EQ(e.setup.schemeFiles, (std::vector<std::string>{"A.zfs", "B.zfs"}));
    ChangeSetup(e, [](Engine& en) {
        en.setup.schemeSelected = 1;
        FilSchemeClick(en);
    });
    ASSERT_EQ(e.setup.wumkinLevels.value, 7);
    LoadMod(e); // the next run of the program
    EXPECT_TRUE(e.setup.schemeGame);
    EXPECT_EQ(e.setup.schemeSelected, 1);
    EXPECT_EQ(e.setup.wumkinLevels.value, 7);

    std::filesystem::remove(mod.path("B.zfs"));
    LoadMod(e);
    EXPECT_EQ(e.setup.schemeSelected, -1);
}

// The player's change is remembered as it is made; what code sets on the panel (a scheme the
// checker reads, the stored set-up restored) is not.
TEST_F(LoadModTest, APlayersSetUpChangeIsRememberedAndOneByCodeIsNot)
{
    LoadMod(e);
    const auto stored = [&](const char* key) { return rig.settings.read("Tiny-Setup", key, "-"); };
    SetUpDownValue(e.setup.diff, 9);
    EXPECT_EQ(stored("Difficulty"), "-");
    ChangeSetup(e, ChooseCustomGame);
    EXPECT_EQ(stored("Game"), "Custom");
    EXPECT_EQ(stored("Difficulty"), "9") << "the whole panel as it stands";
    ChangeSetup(e, [](Engine& en) { SetHealthValue(en, 3); });
    EXPECT_EQ(stored("Health"), "3");
    const SetupSeen remembered = seen(e);
    LoadMod(e);
    EXPECT_EQ(seen(e), remembered);
}

TEST_F(LoadModTest, WithNothingOrNonsenseStoredTheSetUpIsTheUsualOne)
{
    LoadMod(e);
    const SetupSeen fresh = seen(e);
    LoadMod(e);
    EXPECT_EQ(seen(e), fresh) << "nothing stored: as before";
    EXPECT_FALSE(e.play.startEnabled);

    for (auto [key, value] : {std::pair{"Difficulty", "99"},
                              {"EnemyCount", "seven"},
                              {"Health", ""},
                              {"Regen", "yes"},
                              {"Types", "x"}}) {
        rig.settings.write("Tiny-Setup", "Game", "Custom");
        rig.settings.write("Tiny-Setup", key, value);
    }
    LoadMod(e);
    SetupSeen custom = fresh;
    custom.schemeGame = false;
    EXPECT_EQ(seen(e), custom) << "only the mode was readable";
}

} // namespace
} // namespace zb::test

namespace zb::test {
namespace {

// Saves of wizard.txt and wizweapon.txt that the reload refuses, and one made during a game,
// which waits for its end: every level starts from what the load read, never from the files.
TEST(GameStart, ALevelStartsFromWhatTheLoadReadWhateverTheFilesBecame)
{
    namespace fs = std::filesystem;
    // One way of disturbing the files. `refused` also decides when it happens: before the game
    // starts if true, during the game if false.
    struct Case {
        const char* name;
        std::function<void(TinyMod&)> save;
        bool refused; // the reload says "Not reloaded"
    };
    const std::vector<Case> cases = {
        {"wizard.txt names a missing picture",
         [](TinyMod& m) { fs::remove(m.path("base/wiz.bmp")); }, true},
        {"wizweapon.txt names a missing picture",
         [](TinyMod& m) { fs::remove(m.path("base/basespark.bmp")); }, true},
        {"wizard.txt is a named pipe",
         [](TinyMod& m) {
             // The file has to go first, since mkfifo fails on a name that exists. Opening a pipe
             // for reading waits until someone writes to it, so a reload that simply opened this
             // one would hang instead of refusing.
             fs::remove(m.path("data/wizard.txt"));
             ASSERT_EQ(mkfifo(m.path("data/wizard.txt").c_str(), 0600), 0);
         },
         true},
        {"the MOD is deleted", [](TinyMod& m) { fs::remove_all(m.folder); }, true},
        {"a spell renamed during a game",
         [](TinyMod& m) {
             std::string text = readFile(m.path("data/wizweapon.txt"));
             // Changes the first "Spark" in the text. If the name were not there, replace would
             // throw and the case would fail loudly.
             writeFile(m.path("data/wizweapon.txt"), text.replace(text.find("Spark"), 5, "Zap"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig and mod for each case, because the saves destroy files that the next case
        // needs.
        Rig rig;
        TinyMod mod(rig);
        Engine& e = rig.e();
        LoadMod(e);
        SetWumkinTypeChecked(e, 0, true);
        e.setup.wumkinInc = true; // a won level leads on to the next
        // Copied before the files are touched. These are the values that the level must start
        // from.
        const WizardStats loaded = e.wizard;
        const std::vector<std::string> spells = e.lstWeapons.items;
        if (c.refused) {
            c.save(mod);
            // rfind with position 0 can match only at the start, so this checks the prefix and
            // leaves the reason after it open.
            EXPECT_EQ(ReloadMod(e, "wizard.txt").rfind("Not reloaded: ", 0), 0u);
            CmdStartClick(e);
        } else {
            CmdStartClick(e);
            c.save(mod);
            EXPECT_FALSE(CanReloadMod(e));
            e.spellsAvailable = 3; // the game went on; a won level keeps what it gained
            EndLevel(e, true);
        }
        EXPECT_TRUE(e.game.running);
        EXPECT_TRUE(rig.dialogs.messages.empty());
        EXPECT_EQ(e.wizard.speed, loaded.speed);
        EXPECT_DOUBLE_EQ(e.wizard.manaRegen, loaded.manaRegen);
        EXPECT_EQ(e.wizard.x, loaded.x);
        ASSERT_FALSE(e.lstWeapons.items.empty());
        // In the renamed case this is still the name from the load, not "Zap".
        EXPECT_EQ(e.lstWeapons.items[0], spells[0]);
        // The load makes 2 spells available. The game case raised that to 3 before the level was
        // won, so its list is one longer.
        EXPECT_EQ(e.lstWeapons.items.size(), c.refused ? spells.size() : 3u);
    }
}

} // namespace
} // namespace zb::test
