// The end of a level or a game: ranking in the high-score table with the rows' replays, the
// end panel, and the score panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "arena.h"
#include "content/iface.h"
#include "play/level_end.h"
#include "play/replay.h"
#include "play/scores.h"

namespace zb {
namespace {

using test::Arena;

// A running game with an empty field, a MOD name for the score table and a stored table.
struct Ending : Arena {
    // The table is filled to all kStoredScores rows: rows past the given list get score 0 and the
    // name "None", so Ending({70, 60}) has P0 with 70, P1 with 60 and zeros below. The MOD name is
    // set before SaveScores because the settings sections are named after it, as in "T-Score9".
    // Saving here makes the stored table match the one in memory before a test starts.
    explicit Ending(std::vector<int> stored = {})
    {
        Engine& g = e();
        g.game.modName = "T";
        for (int i = 0; i < kStoredScores; ++i)
            g.highScores[i] =
                ScoreEntry{i < int(stored.size()) ? stored[i] : 0,
                           i < int(stored.size()) ? "P" + std::to_string(i) : "None", false};
        SaveScores(g);
        g.play.pauseEnabled = g.play.stopEnabled = true;
    }
    std::vector<int> scores()
    {
        std::vector<int> out;
        for (int i = 0; i < kStoredScores; ++i)
            out.push_back(e().highScores[i].score);
        return out;
    }
};

// Each case builds a new Ending, since EndLevel changes the table and the stored settings.
TEST(EndLevel, RanksTheResultBelowEqualScores)
{
    struct Case {
        const char* name;
        double score;
        int rank; // -1: not in the table
    };
    const std::vector<int> stored = {90, 80, 70, 60, 50, 50, 40, 30, 20, 10};
    // The score is rounded down before it is compared: 10.9 becomes 10, which only equals the last
    // row and stays out, while 11 beats it and takes index 9. A score of 50 goes below both stored
    // fifties at indexes 4 and 5, so it lands at 6 and pushes 40 down.
    const Case cases[] = {
        {"equal to the tenth does not enter", 10.9, -1},
        {"one higher replaces the tenth", 11, 9},
        {"ties rank below", 50, 6},
        {"best", 1000, 0},
        {"negative", -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ending a(stored);
        Engine& e = a.e();
        e.game.running = false; // as stopped: no last-frame decay
        e.game.score = c.score;
        // The name has to be queued before the call, because EndLevel asks for it while it runs.
        a.dialogs.inputAnswers.push_back(std::string("Zed"));
        EndLevel(e, false);
        if (c.rank < 0) {
            EXPECT_EQ(a.scores(), stored);
            EXPECT_EQ(e.play.endingText, "You Have Been Defeated!");
            EXPECT_EQ(e.music.currentKind, MusicKind::Lose);
        } else {
            EXPECT_EQ(e.highScores[c.rank].score, static_cast<int>(std::floor(c.score)));
            EXPECT_EQ(e.highScores[c.rank].player, "Zed");
            EXPECT_EQ(e.play.endingText, "New High Score!");
            EXPECT_EQ(e.music.currentKind, MusicKind::Win)
                << "a new high score plays the victory jingle";
            ASSERT_FALSE(a.dialogs.messages.empty());
            EXPECT_EQ(a.dialogs.messages.back().title, "New High Score");
        }
        // Checked for ranked and unranked results alike, so the stored table must agree with
        // memory either way. For the best score the old ninth row, 20, has moved down to index 9.
        EXPECT_EQ(a.settings.read("T-Score9", "Final", "?"), std::to_string(e.highScores[9].score));
    }
}

// A row's replay link has to move with its score. A score of 65 enters at index 3, so rows 0 to 2
// keep their links, row 3 gets the new file and row 4 takes the link that was in row 3.
TEST(EndLevel, RowsKeepTheirReplaysAsTheyMoveAndTheRowPushedOffLosesItsFile)
{
    struct Case {
        const char* name;
        double score;
        int rank; // -1: not in the table
        bool recorded;
    };
    const Case cases[] = {
        {"ranks fourth", 65, 3, true},
        {"does not rank", 5, -1, true},
        {"ranks unrecorded", 1000, 0, false},
    };
    const std::string stamp = "score-20261215204943";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ending a({90, 80, 70, 60, 50, 50, 40, 30, 20, 10});
        Engine& e = a.e();
        e.sv.userFolder = a.dir.path();
        const std::string folder = ReplayFolder(e);
        auto link = [](int row) { return "score-" + std::to_string(row) + ".zrp"; };
        for (int i = 0; i < kStoredScores; ++i) {
            // Every row gets its own link and a real file behind it, so a link that moved wrongly
            // or a file deleted by mistake shows up in the checks below.
            e.highScores[i].replay = link(i);
            test::writeFile(folder + "/" + link(i), "a game");
        }
        // The constructor saved the rows before they had links, so they are saved again with them.
        SaveScores(e);
        // A game of the same second was kept before: its file is never overwritten.
        test::writeFile(folder + "/" + stamp + ".zrp", "the game before");
        e.recording.active = c.recorded;
        // The new file's name is built from this time with its separators dropped, which gives the
        // stamp above. As that name is already taken, the replay is expected under the same name
        // with "-2" added.
        e.recording.replay.header.recordedAt = "2026-12-15T20:49:43Z";
        e.game.running = false;
        e.game.score = c.score;
        a.dialogs.inputAnswers.push_back(std::string("Zed"));
        EndLevel(e, false);

        const std::string added = c.recorded ? stamp + "-2.zrp" : "";
        // The ranked file stays empty both when the game was recorded but did not rank and when it
        // ranked without a recording.
        EXPECT_EQ(e.recording.rankedFile, c.rank < 0 ? "" : added);
        for (int i = 0; i < kStoredScores; ++i) {
            // Above the new rank a row keeps its link, at the rank it has the added file (empty if
            // unrecorded), and below it has the link of the row before.
            const std::string want = c.rank < 0 || i < c.rank ? link(i)
                                     : i == c.rank            ? added
                                                              : link(i - 1);
            EXPECT_EQ(e.highScores[i].replay, want) << "row " << i;
        }
        // Any ranked result pushes the last row off and its file goes too, even if the new game
        // has no replay itself. The file of row 8 must survive, because that row has only moved to
        // index 9.
        EXPECT_EQ(std::filesystem::exists(folder + "/" + link(9)), c.rank < 0);
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + link(8)));
    }
}

TEST(EndLevel, ClearingTheScoresRemovesTheRowsReplays)
{
    Ending a({70, 60});
    Engine& e = a.e();
    e.sv.userFolder = a.dir.path();
    const std::string file = ReplayFolder(e) + "/score-1.zrp";
    test::writeFile(file, "a game");
    e.highScores[1].replay = "score-1.zrp";
    SaveScores(e);
    // No confirm answer is queued and the clear still goes through: the test dialog agrees unless
    // told otherwise.
    ClearScores(e);
    EXPECT_EQ(e.highScores[1].replay, "");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The "?" is the fallback for a missing value, so getting "" shows that an empty link was
    // written over the old one.
    EXPECT_EQ(a.settings.read("T-Score1", "Replay", "?"), "");
}

TEST(EndLevel, TheEndPanelSaysWhetherTheGameWasWonAndWhetherItRanks)
{
    struct Case {
        bool won;
        double score;
        const char* shown;
    };
    // Winning and ranking are independent. Against a last row of 10, a score of 0 stays out and
    // 1000 enters, and a game that is both won and ranked shows the two texts joined.
    const Case cases[] = {
        {false, 0, "You Have Been Defeated!"},
        {true, 0, "You Are Victorious!"},
        {false, 1000, "New High Score!"},
        {true, 1000, "You Are Victorious! New High Score!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Ending a({90, 80, 70, 60, 50, 50, 40, 30, 20, 10});
        Engine& e = a.e();
        e.game.running = false;
        e.game.score = c.score;
        EndLevel(e, c.won);
        EXPECT_EQ(e.play.endingText, c.shown);
    }
}

TEST(EndLevel, TheEndPanelTakesTheKeysWhenTheGameEnds)
{
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "victory without a next level" : "defeat");
        Ending a;
        Engine& e = a.e();
        e.game.running = false;
        // Calls made while the arena was set up are dropped, so the last one recorded comes from
        // EndLevel.
        a.windows.calls.clear();
        EndLevel(e, won);
        ASSERT_FALSE(a.windows.calls.empty());
        EXPECT_EQ(a.windows.calls.back(), "focusEndPanel")
            << "nothing takes the keys back afterwards";
        EXPECT_TRUE(e.play.endingVisible);
    }
}

// Rounding goes down, not towards zero: -4.5 becomes -5. That is below 5 but above -10, so it
// takes index 1.
TEST(EndLevel, NegativeResultEntersOnlyATableOfLowerScores)
{
    Ending a({5, -10, -10, -10, -10, -10, -10, -10, -10, -10});
    Engine& e = a.e();
    e.game.running = false;
    e.game.score = -4.5;
    EndLevel(e, false);
    EXPECT_EQ(e.highScores[1].score, -5);
    EXPECT_EQ(e.highScores[1].player, "Anonymous") << "the preset answer";
}

TEST(EndLevel, AnEmptyOrCancelledNameIsAnonymous)
{
    // The first answer is a confirmed but empty text, the second has no value and stands for a
    // cancelled dialog. Both must give the same name.
    for (std::optional<std::string> answer :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        Ending a;
        Engine& e = a.e();
        e.game.running = false;
        e.game.score = 3;
        a.dialogs.inputAnswers.push_back(answer);
        EndLevel(e, false);
        EXPECT_EQ(e.highScores[0].player, "Anonymous");
    }
}

// The running flag is left alone here, unlike in the ranking tests, so EndLevel plays one last
// frame first. The decay of 1 takes the score from 50 to 49, which stays below a table of
// hundreds.
TEST(EndLevel, WonGameOutsideTheTableIsVictoriousAfterOneMoreDecay)
{
    Ending a({100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    Engine& e = a.e();
    e.game.score = 50;
    e.game.scoreDecayPerFrame = 1;
    e.timPlay.enabled = true;
    EndLevel(e, true);
    EXPECT_EQ(e.play.endingText, "You Are Victorious!");
    EXPECT_EQ(e.music.currentKind, MusicKind::Win);
    EXPECT_DOUBLE_EQ(e.game.score, 49) << "the last frame ran the whole tick";
    EXPECT_FALSE(e.game.running);
    EXPECT_FALSE(e.timPlay.enabled);
    // The final-frame mark must be cleared again once that frame has run.
    EXPECT_FALSE(e.finalFrame);
    EXPECT_FALSE(e.play.pauseEnabled || e.play.stopEnabled);
    EXPECT_TRUE(e.play.endingVisible && e.play.viewVisible && e.play.newVisible);
}

// The score of 5000 would rank first and the game is won, yet cheating overrides both: the losing
// music plays and no row changes.
TEST(EndLevel, ACheaterIsNotRankedAndTheTableStaysUnchanged)
{
    const std::vector<int> stored = {9, 8, 7};
    Ending a(stored);
    Engine& e = a.e();
    e.cheats.cheated = true;
    e.game.score = 5000;
    EndLevel(e, true);
    EXPECT_EQ(e.play.endingText, "CHEATER!!!");
    EXPECT_EQ(e.music.currentKind, MusicKind::Lose);
    // Exactly one message means that no high-score message follows the disqualification.
    ASSERT_EQ(a.dialogs.messages.size(), 1u);
    EXPECT_EQ(a.dialogs.messages[0].text,
              "YOU CHEATER!!! You have been disqualified from the Hall of Fame.");
    EXPECT_EQ(a.scores(), (std::vector<int>{9, 8, 7, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.settings.read("T-Score0", "Player", "?"), "P0");
}

// A win that leads to a next level takes another path through EndLevel: no end panel, and the game
// keeps running. Whatever belongs to the player must survive, while the enemies are spawned anew
// from the raised setup.
TEST(EndLevel, ALevelAdvanceCarriesTheGameOver)
{
    Arena a;
    Engine& e = a.e();
    e.game.modPath = std::string(ZIMBROOL_MODS) + "/Zorbleflux\\";
    ReadIFaceFile(e);
    e.setup.diffInc = true;
    e.setup.wumkinInc = true;
    e.setup.diff.value = 25; // at its maximum: stays
    e.setup.wumkinLevels.value = 3;
    // With a single type checked, the health of the first spawned enemy can be worked out in
    // advance.
    e.setup.wumkinTypes.checked = {true, false, false};
    e.game.level = 4;
    e.game.score = 321.5;
    e.game.difficulty = 25;
    // The wizard's values and the object positions below are all different, so a reset or a mix-up
    // between them would be noticed.
    e.wizard.x = 7;
    e.wizard.health = 42;
    e.wizard.mana = 13;
    e.wizard.armor = 2.5;
    a.spell(1, 30, 30);
    a.enemyShot(1, 40, 40);
    a.coin(50, 50);
    e.spellsAvailable = 2;
    e.lstWeapons.items = {"a", "b"};
    e.lstWeapons.selected = 1;
    // The game music has to count as already playing, or the check at the end that no media
    // command was sent would not test its continuing.
    e.music.currentKind = MusicKind::Game;

    EndLevel(e, true);

    EXPECT_TRUE(e.game.running);
    EXPECT_TRUE(e.timPlay.enabled);
    EXPECT_EQ(e.game.level, 5);
    EXPECT_EQ(e.game.difficulty, 25);
    EXPECT_EQ(e.setup.diff.value, 25);
    EXPECT_EQ(e.setup.wumkinLevels.value, 4);
    EXPECT_EQ(e.enemyMax, 3) << "the raised count, freshly spawned";
    EXPECT_EQ(e.enemies[0].health, 100) << "20 / 5 x 25";
    // The half point survives, so the score is carried over without the rounding used for the
    // table.
    EXPECT_DOUBLE_EQ(e.game.score, 321.5);
    EXPECT_EQ(e.wizard.x, 7);
    EXPECT_EQ(e.wizard.health, 42);
    EXPECT_DOUBLE_EQ(e.wizard.armor, 2.5);
    EXPECT_EQ(e.spells.count, 1);
    EXPECT_EQ(e.spells[0].x, 30);
    EXPECT_EQ(e.enemyShots.count, 1);
    EXPECT_EQ(e.enemyShots[0].y, 40);
    EXPECT_EQ(e.coins.count, 1);
    EXPECT_EQ(e.coins[0].x, 50);
    EXPECT_EQ(e.spellsAvailable, 2);
    EXPECT_EQ(e.lstWeapons.items.size(), 2u);
    EXPECT_EQ(e.lstWeapons.selected, 1) << "the spell selected before";
    EXPECT_EQ(e.regenCounter, 0);
    EXPECT_FALSE(e.play.endingVisible);
    EXPECT_TRUE(a.media.commands.empty()) << "the game music plays on";
}

TEST(ScorePanel, ClearAsksFirstAndPlayerInfoNamesTheLine)
{
    Ending a({70, 60});
    Engine& e = a.e();
    LoadScores(e);
    // Only this first question is answered with no. The later ClearScores finds no queued answer
    // and is therefore confirmed.
    a.dialogs.confirmAnswers.push_back(false);
    ClearScores(e);
    EXPECT_EQ(e.highScores[0].score, 70) << "cancelled";

    // The selection counts from 0 and the message from 1, so index 1 is shown as rank 2.
    // PlayerInfo then resets the selection to -1, which is why calling it again adds no message.
    e.play.playerSelected = 1;
    PlayerInfo(e);
    EXPECT_EQ(a.dialogs.messages.back().text, "Player P1 has achieved a rank of 2 with 60 points.");
    EXPECT_EQ(a.dialogs.messages.back().title, "Player Info");
    EXPECT_EQ(e.play.playerSelected, -1);
    const size_t shown = a.dialogs.messages.size();
    PlayerInfo(e);
    EXPECT_EQ(a.dialogs.messages.size(), shown) << "nothing selected";

    ClearScores(e);
    EXPECT_EQ(a.dialogs.messages.back().text, "Are you sure you want to clear the high scores?");
    EXPECT_EQ(a.dialogs.messages.back().title, "Are you sure?");
    EXPECT_EQ(a.scores(), std::vector<int>(10, 0));
    EXPECT_EQ(a.settings.read("T-Score0", "Player", "?"), "None");
}

TEST(Panels, EndPanelButtonsAndMenus)
{
    Ending a;
    Engine& e = a.e();
    // Everything starts in the opposite state to the one expected, so each check proves that the
    // click made the change.
    e.play.endingVisible = e.play.viewVisible = e.play.newVisible = true;
    e.play.scoresMenuEnabled = e.play.reloadMenuEnabled = e.play.disCheatMenuEnabled = false;
    StartNewGameClick(e);
    EXPECT_TRUE(e.play.startVisible);
    EXPECT_FALSE(e.play.endingVisible || e.play.viewVisible || e.play.newVisible);
    EXPECT_TRUE(e.play.scoresMenuEnabled && e.play.reloadMenuEnabled && e.play.disCheatMenuEnabled);
    EXPECT_EQ(e.music.currentKind, MusicKind::Menu);

    // Opened from the menu, the score panel replaces the start panel, and its OK button brings
    // that back.
    ScoresMenuClick(e);
    EXPECT_TRUE(e.play.statsVisible);
    EXPECT_FALSE(e.play.startVisible);
    ScoreOkClick(e);
    EXPECT_TRUE(e.play.startVisible);
    EXPECT_FALSE(e.play.statsVisible);

    // The same score panel is now reached from the end panel. The start panel is still showing
    // from the step before, so it has to be hidden along with the end panel, and the losing music
    // must give way to the menu music.
    e.play.endingVisible = true;
    e.play.scoresMenuEnabled = false;
    e.music.currentKind = MusicKind::Lose;
    ViewScoresClick(e);
    EXPECT_TRUE(e.play.statsVisible);
    EXPECT_FALSE(e.play.endingVisible || e.play.startVisible || e.field.picForeVisible);
    EXPECT_TRUE(e.play.scoresMenuEnabled);
    EXPECT_EQ(e.music.currentKind, MusicKind::Menu);
}

} // namespace
} // namespace zb
