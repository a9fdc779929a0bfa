// The high-score table in the settings store.
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "play/scores.h"
#include "support/fakes.h"

namespace zb::test {
namespace {

// Each test gets its own rig, and with it its own store and engine. The rig has to be declared
// before e, since members are initialised in that order and e refers into it. The MOD name holds a
// blank and a hyphen because it becomes part of the section names.
struct Scores : ::testing::Test {
    Rig rig;
    Engine& e = rig.e();
    void SetUp() override { e.game.modName = "My Mod-2"; }
};

TEST_F(Scores, EmptyStoreGivesZeroRowsNamedNone)
{
    // A row left over from before: loading has to overwrite its score, name and new mark even
    // though the store holds nothing.
    e.highScores[3] = ScoreEntry{77, "x", true};
    LoadScores(e);
    for (int i = 0; i < kStoredScores; ++i) {
        EXPECT_EQ(e.highScores[i].score, 0);
        EXPECT_EQ(e.highScores[i].player, "None");
        EXPECT_FALSE(e.highScores[i].isNew);
    }
    ASSERT_EQ(e.play.players.size(), 10u);
    // A display line is rank, score and name parted by tabs, with the rank one above the row's
    // index.
    EXPECT_EQ(e.play.players[0], "1\t0\tNone");
    EXPECT_EQ(e.play.players[9], "10\t0\tNone");
}

TEST_F(Scores, RoundTripThroughANewStore)
{
    // The names hold characters that a settings file may use for its own syntax. The empty name
    // has to come back empty and not as the "None" of a missing row.
    const std::string names[] = {"Ann, Bob", "say \"hi\"", "back\\slash", "a=b",        "100%",
                                 "Zoë Ærø",  "",           "None",        "semi;colon", "[group]"};
    for (int i = 0; i < kStoredScores; ++i)
        e.highScores[i] = ScoreEntry{1000 - i * 7 - (i == 9 ? 2000 : 0), names[i], false};
    SaveScores(e);

    // The section is the MOD name, "-Score" and the row counted from 0.
    EXPECT_EQ(rig.settings.read("My Mod-2-Score0", "Final", "?"), "1000");
    EXPECT_EQ(rig.settings.read("My Mod-2-Score9", "Player", "?"), "[group]");

    // Blanked first, so that what is compared below can only come from the store.
    for (auto& s : e.highScores)
        s = ScoreEntry{};
    LoadScores(e);
    for (int i = 0; i < kStoredScores; ++i) {
        EXPECT_EQ(e.highScores[i].player, names[i]);
        EXPECT_EQ(e.highScores[i].score, 1000 - i * 7 - (i == 9 ? 2000 : 0));
    }
    EXPECT_EQ(e.play.players[1], "2\t993\tsay \"hi\"");
    EXPECT_EQ(e.play.players[9], "10\t-1063\t[group]");
}

TEST_F(Scores, UnreadableFinalReadsAsZero)
{
    // A whole number with an optional sign counts if it fits 32 bits. One past either limit gives
    // 0 and is not held at the limit.
    struct Case {
        const char* stored;
        int32_t score;
    } cases[] = {{"123", 123},
                 {"-45", -45},
                 {"+7", 7},
                 {"abc", 0},
                 {"12.5", 0},
                 {" 12", 0},
                 {"2147483647", 2147483647},
                 {"2147483648", 0},
                 {"-2147483649", 0},
                 {"", 0},
                 {"1e3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rig.settings.write("My Mod-2-Score4", "Final", c.stored);
        LoadScores(e);
        EXPECT_EQ(e.highScores[4].score, c.score);
    }
}

TEST_F(Scores, AReplayLinkIsOptionalAndOnlyANameTheProgramGives)
{
    e.sv.userFolder = rig.dir.path();
    e.highScores[0] = ScoreEntry{500, "Ann", false};
    SaveScores(e);
    // Getting the default back shows that the key is absent, not merely empty.
    EXPECT_EQ(rig.settings.read("My Mod-2-Score0", "Replay", "<none>"), "<none>")
        << "a table without replays writes no link";
    LoadScores(e);
    EXPECT_EQ(ScoreReplayPath(e, 0), "");

    e.highScores[2].replay = "score-20261215204943-2.zrp";
    SaveScores(e);
    // Cleared in memory so that the link has to be read from the store.
    e.highScores[2].replay.clear();
    LoadScores(e);
    EXPECT_EQ(ScoreReplayPath(e, 2), e.sv.userFolder + "/replays/score-20261215204943-2.zrp");
    // Row 1 exists but has no link; the other two lie just outside the table.
    for (int row : {-1, 1, kStoredScores})
        EXPECT_EQ(ScoreReplayPath(e, row), "") << row;

    // A hand-edited link that could reach another file links nothing.
    for (const char* stored : {"../score-1.zrp", "score-1/../../x.zrp", "last.zrp", "score-.zrp",
                               "score-1.zrp.txt", "/score-1.zrp", "score-1 .zrp"}) {
        SCOPED_TRACE(stored);
        // This overwrites the valid link saved above, so an empty replay afterwards means the
        // stored text was refused on loading.
        rig.settings.write("My Mod-2-Score2", "Replay", stored);
        LoadScores(e);
        EXPECT_EQ(e.highScores[2].replay, "");
        EXPECT_EQ(ScoreReplayPath(e, 2), "");
    }
}

TEST_F(Scores, EachModHasItsOwnTable)
{
    e.highScores[0] = ScoreEntry{500, "Ann", false};
    SaveScores(e);
    // No table is stored under this name, so loading gives zeros instead of keeping the first
    // MOD's 500 in memory.
    e.game.modName = "Other";
    LoadScores(e);
    EXPECT_EQ(e.highScores[0].score, 0);
    e.game.modName = "My Mod-2";
    LoadScores(e);
    EXPECT_EQ(e.highScores[0].score, 500);
}

} // namespace
} // namespace zb::test
