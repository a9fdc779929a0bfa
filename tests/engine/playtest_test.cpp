// The play-test: MODs planted with a fault raise its flag, the report is the same bytes
// whatever the threads, every bot game verifies as a replay, and the numbers behind the
// flags (Wilson's interval, the comparison of two reports) hold.
#include <gtest/gtest.h>

#include <atomic>

#include "core/engine.h"
#include "play/replay.h"
#include "play/replay_player.h"
#include "shell/load_mod.h"
#include "shell/playtest/command.h"
#include "shell/playtest/report.h"
#include "shell/replay_file.h"
#include "support/fakes.h"
#include "support/tiny_mod.h"

namespace zb {
namespace {

using test::Rig;
using test::TinyMod;

// One enemy type that never does anything special.
std::string enemyRow(const std::string& name, int health, int fire, const std::string& special)
{
    // The row ends with its Special line and a line break, so a caller can append further fields,
    // such as a child type and count, and they still belong to this row. The weapon is always row
    // 0 and the picture always the blob, so a weapon file with one row is enough.
    return "Row\nName," + name + "\nHealth," + std::to_string(health) +
           "\nSpeed,2\nWeapon,0\nPicture,blob.bmp\nFire," + std::to_string(fire) +
           "\nTurn,50\nElement,\nKill,100\nMoney,30\nSpecial," + special + "\n";
}

std::string enemyFile(const std::string& rows, int count)
{
    // The count is written as given and must agree with the number of rows the caller joined.
    return "Enemy types\n\nCount," + std::to_string(count) + "\n" + rows;
}

// A scheme of one enemy type: the count, the difficulty and the health (x 100).
std::string scheme(int enemies, int diff, int health)
{
    // The seventh value says that one type is listed, and the tick after it puts that type in
    // play. A MOD with more types would need a longer list. With a health of 1 the wizard has 100,
    // with 5 he has 500.
    return std::to_string(enemies) + "\n" + std::to_string(diff) + "\n" + std::to_string(health) +
           "\n5\n0\n0\n1\n#TRUE#\n0\n1\n";
}

// A copy of Tiny, listed in the catalogue of a program folder of its own.
struct Planted {
    // The rig must stand before the copy: members are built in the order they are declared, and
    // the copy is made from the rig. They are destroyed the other way round.
    Rig rig;
    TinyMod tiny{rig};

    Planted()
    {
        test::writeFile(rig.dir.filePath("index.txt"),
                        "Play-test catalogue\n\n1\n\nTiny\nTiny\nTiny\\icon.bmp\n");
    }

    // The play-test of the copy, as the command line's arguments after the MOD ask for it.
    PlaytestOutcome outcome(std::vector<std::string> args, int jobs = 2)
    {
        // The MOD goes first and the number of threads last, around the case's own arguments. The
        // list is a copy, so a caller can use its arguments again for another run.
        args.insert(args.begin(), tiny.folder);
        args.insert(args.end(), {"-j", std::to_string(jobs)});
        const ParsedPlaytest parsed = ParsePlaytestArguments(args);
        EXPECT_TRUE(parsed.request) << parsed.error;
        const PlaytestSetUp setUp = PlanPlaytest(*parsed.request, rig.pictures, rig.dir.path(), "");
        EXPECT_EQ(setUp.error, "");
        // Nothing sets it, so the run goes on to its own end.
        const std::atomic<bool> stop{false};
        // The run gets a function that makes picture loaders, not the rig's own, which is used for
        // the planning above. The progress callback does nothing.
        return RunPlaytest(
            *parsed.request, setUp, [] { return std::make_unique<QtPictureLoader>(); }, stop,
            [](int64_t, int64_t) {});
    }
    // Gives up the printed lines that outcome() also returns. A caller that needs them, as the
    // comparison test does, calls outcome() itself.
    Json run(const std::vector<std::string>& args, int* status = nullptr, int jobs = 2)
    {
        PlaytestOutcome out = outcome(args, jobs);
        if (status)
            *status = out.status;
        return *out.report;
    }
};

// Keeps the report's order and its duplicates, so a kind raised in two cases is in the list twice.
std::vector<std::string> kindsOf(const Json& report)
{
    std::vector<std::string> kinds;
    for (const Json& f : report["flags"])
        kinds.push_back(f["kind"]);
    return kinds;
}

// Each case replaces the enemy and weapon files of a fresh copy with one built for a single fault,
// and runs few enough games to stay quick. The arguments fix the player and the level, so that the
// fault shows: a strong player for the games that should be easy or endless, a weak one for the
// wall.
TEST(Playtest, APlantedFaultRaisesItsFlag)
{
    struct Case {
        const char* kind;
        std::string enemies, weapons;
        std::vector<std::pair<std::string, std::string>> schemes;
        std::vector<std::string> args;
    };
    // The percent sign marks the place of the power, and it must stay the only one, since the
    // first one found is replaced.
    const std::string goo = "Enemy weapons\n\nCount,1\nRow\nName,Goo\nPower,%\nPicture,goo.bmp\n"
                            "Speed,3\nSpecial,\n";
    const auto weapon = [&](int power) {
        std::string w = goo;
        return w.replace(w.find('%'), 1, std::to_string(power));
    };
    const Case cases[] = {
        // A mother whose children are mothers: the field never empties.
        {"never-ends",
         enemyFile(enemyRow("Mother", 10, 0, "mommy") + "Child type,0\nChild count,2\n", 1),
         weapon(10),
         {},
         {"--enemies", "1", "--games", "10", "--player", "expert", "--levels", "1", "--cap", "20"}},
        // Health 1 and no fire: won without a hit.
        {"trivial",
         enemyFile(enemyRow("Pushover", 1, 0, ""), 1),
         weapon(10),
         {},
         {"--enemies", "2", "--games", "20", "--player", "expert", "--levels", "1"}},
        // One strike of the weapon ends any game.
        {"wall",
         enemyFile(enemyRow("Sniper", 30, 60, ""), 1),
         weapon(100000),
         {},
         {"--enemies", "4", "--games", "20", "--player", "novice", "--levels", "1"}},
        // Hard given more health and fewer enemies than Normal.
        {"inverted",
         enemyFile(enemyRow("Grunt", 20, 10, ""), 1),
         weapon(80),
         {{"Normal.zfs", scheme(8, 5, 1)}, {"Hard.zfs", scheme(1, 5, 5)}},
         {"--games", "30", "--player", "steady", "--levels", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Planted mod;
        mod.tiny.writeData("enemy.txt", c.enemies);
        mod.tiny.writeData("enmweapon.txt", c.weapons);
        // Only the inverted case has schemes. Normal gets 8 enemies and 100 health, Hard gets 1
        // enemy and 500 health at the same difficulty 5, so Hard should be won more often. The
        // other cases state their set-up with --enemies.
        for (const auto& [file, text] : c.schemes)
            test::writeFile(mod.tiny.path(file), text);
        int status = -1;
        const Json report = mod.run(c.args, &status);
        const std::vector<std::string> kinds = kindsOf(report);
        // The planted flag only has to be among those raised, because one fault may bring others
        // with it. The whole list is printed when it is absent.
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.kind), kinds.end())
            << report["flags"].dump(1);
        EXPECT_EQ(status, kPlaytestFlagged);
    }
}

TEST(Playtest, TheSameSeedGivesTheSameReportWhateverTheThreadsAndTheOtherCases)
{
    Planted mod;
    // The tests below change entries by position: 5 holds the players and 7 the seed. Moving an
    // argument here means changing those numbers.
    const std::vector<std::string> args{"--games", "6",        "--levels",
                                        "2",       "--player", "novice,expert",
                                        "--seed",  "42",       "--increments"};
    // The report of a single thread is the reference. Comparing the dumped text also catches a
    // changed order of cases or keys' values, not only changed totals.
    const std::string one = mod.run(args, nullptr, 1).dump();
    EXPECT_EQ(mod.run(args, nullptr, 4).dump(), one);
    std::vector<std::string> other = args;
    other.back() = "--increments";
    other[7] = "43";
    // Another seed has to change the report; if it didn't, the equality above would hold for a
    // report that ignores its games.
    EXPECT_NE(mod.run(other, nullptr, 4).dump(), one);
    const Json report = Json::parse(one);
    // Guards against two equal reports in which no game was played.
    EXPECT_GT(report["frames"].get<int64_t>(), 0);
    ASSERT_EQ(report["cases"].size(), 2u);
    std::vector<std::string> alone = args;
    alone[5] = "expert";
    // The expert is case 1 next to the novice and case 0 alone, and both must be the same text. A
    // case's games may therefore depend on the seed and the case itself, but not on its position
    // or on what ran before it.
    EXPECT_EQ(mod.run(alone, nullptr, 2)["cases"][0].dump(), report["cases"][1].dump());
    for (const Json& c : report["cases"])
        EXPECT_TRUE(c["levels"][0].contains("win_rate"));
}

TEST(Playtest, EveryBotGameIsAReplayThatVerifies)
{
    Planted mod;
    // The plan is built by hand and skips the command line, because the test needs play() and its
    // replay. Three levels and 3000 frames keep the games short.
    PlaytestPlan plan;
    plan.mod = ModInFolder(mod.tiny.folder);
    plan.programFolder = mod.rig.e().sv.programFolder;
    plan.levels = 3;
    plan.capFrames = 3000;
    PlaytestTable table(mod.rig.pictures, plan);
    Engine& e = mod.rig.e();
    LoadOnlyMod(e, plan.mod);
    // Set to the defaults before the set-up is taken, so that the recorded game and its replay
    // start from the same cheats.
    e.cheats = CheatFlags{};
    for (const BotSkill& skill : kBotSkills) {
        SCOPED_TRACE(skill.name);
        // Set again for each skill, since the previous round's replay ran on this same engine. The
        // list must be as long as the MOD's types, and it must be filled before SetupOf() reads
        // the engine on the way to the case.
        e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
        e.setup.wumkinInc = e.setup.diffInc = true;
        const PlaytestCase c{"Custom", SetupOf(e), skill};
        Replay replay;
        // Plays the bot's game and fills the replay from it; the run's frame count is compared
        // with the replay's below.
        const GameRun run = table.play(c, 99, &replay);
        // A run without levels would leave an empty replay, which could verify without proving
        // anything.
        ASSERT_FALSE(run.levels.empty());
        const std::string path = mod.rig.dir.filePath(std::string(skill.name) + ".zrp");
        ASSERT_TRUE(WriteReplayFile(path, replay));
        // The file is read in two parts, the outline first and the body as the player goes, so
        // this also covers the way through the written file and not just the replay in memory.
        const ReplayOutline outline = ScanReplayFile(path);
        ReplayFileBody body(path);
        ReplayPlayer player(e, outline, body);
        player.start();
        // step() does the work; the loop ends when the game is over or the player stops.
        while (player.step()) {
        }
        // The message reads the desync's text only when the check fails, which is when there is
        // one.
        EXPECT_FALSE(player.desync()) << player.desync()->what;
        // A replay that stopped early without a mismatch would pass the line above, so the length
        // has to agree as well.
        EXPECT_EQ(player.frame(), run.frames);
    }
}

// Coins carry over into the next level: each is credited to the level it was dropped in, so no
// level catches or loses more coins than it dropped.
TEST(Playtest, ACoinIsCreditedToTheLevelItWasDroppedIn)
{
    // Uses the MODs of the project, not the small fixture, for games that go on through several
    // levels with coins in them.
    Rig rig(ZIMBROOL_MODS);
    PlaytestPlan plan;
    plan.mod = ModInFolder(std::string(ZIMBROOL_MODS) + "/Zorbleflux");
    plan.programFolder = rig.e().sv.programFolder;
    plan.levels = 5;
    plan.capFrames = 30000;
    PlaytestTable table(rig.pictures, plan);
    Engine& e = rig.e();
    LoadOnlyMod(e, plan.mod);
    e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
    e.setup.wumkinInc = e.setup.diffInc = true;
    const PlaytestCase c{"Custom", SetupOf(e), kBotSkills[2]};
    int32_t levelsWithCoins = 0;
    // Twelve seeds, because whether a coin is still falling at the end of a level depends on the
    // game.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const GameRun run = table.play(c, seed);
        for (const LevelRun& l : run.levels) {
            SCOPED_TRACE(l.level);
            EXPECT_LE(l.coinsCaught, l.coinsGone);
            EXPECT_LE(l.coinsAtRow, l.coinsGone);
            // With the lines above this makes a chain: caught is at most gone, and gone at most
            // dropped. If a level dropped 3 coins and a fourth from the level before were credited
            // to it, it could show 4 gone out of 3 and fail.
            EXPECT_LE(l.coinsGone, l.coinsDropped);
            // Adds 1 for a level after the first that dropped coins. Only those levels can receive
            // a coin from an earlier one.
            levelsWithCoins += l.level > 1 && l.coinsDropped > 0;
        }
    }
    // Without such levels the checks above would compare zeros and prove nothing about carried
    // coins.
    EXPECT_GT(levelsWithCoins, 0) << "later levels dropped coins";
}

// The terminal's summary: each case's win rates level by level, up to the last level reached.
TEST(Playtest, TheSummaryGivesEachCasesWinRatesUpToTheLastLevelReached)
{
    // Level 3 was reached in no game, so it must be left out even though the report lists it. The
    // shares are shown as whole per cent: 0.826 becomes 83 and 0.945 becomes 95.
    const Json report = Json::parse(R"({"cases": [
        {"setup": "Easy", "difficulty": 5, "player": "steady", "levels": [
            {"level": 1, "games": 100, "win_rate": 0.9, "win_rate_low": 0.826, "win_rate_high": 0.945},
            {"level": 2, "games": 90, "win_rate": 0.5, "win_rate_low": 0.4, "win_rate_high": 0.6},
            {"level": 3, "games": 0, "win_rate": 0.0, "win_rate_low": 0.0, "win_rate_high": 0.0}]},
        {"setup": "Hard", "difficulty": 9, "player": "novice", "levels": [
            {"level": 1, "games": 4, "win_rate": 0.0, "win_rate_low": 0.0, "win_rate_high": 0.49}]}]})");
    EXPECT_EQ(PlaytestSummary(report),
              (std::vector<std::string>{
                  "Easy at difficulty 5, steady: level 1 won 90 % (83 to 95) of 100; level 2 won "
                  "50 % (40 to 60) of 90.",
                  "Hard at difficulty 9, novice: level 1 won 0 % (0 to 49) of 4."}));
}

TEST(Playtest, WilsonIntervals)
{
    struct Case {
        int64_t wins, n;
        double low, high;
    };
    // The numbers are those of a 95 % interval, z = 1.96. For 0 wins of 10 the upper end is 3.84 /
    // (10 + 3.84) = 0.2775, and 10 of 10 mirrors it at 0.7225. The interval stays within 0 and 1
    // at both ends, where a plain one would have no width.
    for (const Case& c : {Case{0, 10, 0, 0.2775}, Case{5, 10, 0.2366, 0.7634},
                          Case{10, 10, 0.7225, 1}, Case{90, 100, 0.8256, 0.9448}}) {
        const auto [low, high] = WilsonInterval(c.wins, c.n);
        // The table is rounded to four decimals, so the tolerance is one unit of the last.
        EXPECT_NEAR(low, c.low, 1e-4) << c.wins << "/" << c.n;
        EXPECT_NEAR(high, c.high, 1e-4) << c.wins << "/" << c.n;
    }
}

TEST(Playtest, ComparingTellsAWinRateThatMovedBeyondItsInterval)
{
    const auto report = [](double rate, double low, double high) {
        // A list of key and value pairs becomes an object, and the extra braces around it make the
        // arrays of one case and one level. Dropping a pair changes the shape of the report.
        return Json{{"cases",
                     {{{"setup", "Easy"},
                       {"difficulty", 3},
                       {"player", "steady"},
                       {"levels",
                        {{{"level", 1},
                          {"win_rate", rate},
                          {"win_rate_low", low},
                          {"win_rate_high", high}}}}}}}};
    };
    const Json before = report(0.9, 0.83, 0.94);
    // The rate fell from 0.9 to 0.86, but 0.78 to 0.91 overlaps 0.83 to 0.94, so the difference
    // may be chance and no line is written.
    const Comparison same = ComparePlaytests(before, report(0.86, 0.78, 0.91));
    EXPECT_FALSE(same.winRateMoved);
    EXPECT_TRUE(same.lines.empty());
    // Here 0.4 to 0.6 lies wholly below 0.83, so the rate has moved.
    const Comparison moved = ComparePlaytests(before, report(0.5, 0.4, 0.6));
    EXPECT_TRUE(moved.winRateMoved);
    ASSERT_EQ(moved.lines.size(), 1u);
    EXPECT_NE(moved.lines[0].find("Easy at difficulty 3, steady, level 1"), std::string::npos);
}

// Against an earlier report only what moved counts: the same run passes though it raised flags,
// a run whose win rate moved fails and says where.
TEST(Playtest, CompareExitsByWhatMovedNotByTheFlags)
{
    Planted mod;
    mod.tiny.writeData("enemy.txt", enemyFile(enemyRow("Pushover", 1, 0, ""), 1));
    const std::vector<std::string> args{"--enemies", "2",      "--games",  "12",
                                        "--player",  "expert", "--levels", "1"};
    int status = -1;
    Json before = mod.run(args, &status);
    // The first run has to be flagged, or the clean status of the second would not show that flags
    // are ignored in a comparison.
    ASSERT_EQ(status, kPlaytestFlagged); // trivial
    const std::string old = mod.rig.dir.filePath("old.json");
    test::writeFile(old, before.dump());
    std::vector<std::string> again = args;
    // The arguments are otherwise the same, so the games are the same and nothing can have moved.
    again.insert(again.end(), {"--compare", old});
    mod.run(again, &status);
    EXPECT_EQ(status, kPlaytestClean);

    // A reference into the old report, so the lines below change what is written to the file next.
    Json& level = before["cases"][0]["levels"][0];
    // An invented past in which the level was hardly ever won. A bot that now wins all 12 games
    // has a lower end of about 0.76, far above the 0.2 set here, so the intervals don't meet.
    level["win_rate"] = 0.1;
    level["win_rate_low"] = 0.05;
    level["win_rate_high"] = 0.2;
    test::writeFile(old, before.dump());
    const PlaytestOutcome out = mod.outcome(again);
    EXPECT_EQ(out.status, kPlaytestFlagged);
    // Looks for a line that begins with the prefix, since rfind from position 0 can match only
    // there.
    EXPECT_NE(std::find_if(out.lines.begin(), out.lines.end(),
                           [](const std::string& l) { return l.rfind("moved: ", 0) == 0; }),
              out.lines.end());
}

TEST(Playtest, ArgumentsThatMakeNoRequestSayWhy)
{
    // The expected text is a part of the message, enough to tell the reasons apart. Among them are
    // a missing MOD, a value that is missing or out of range, and two options that exclude each
    // other.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "--playtest needs a MOD"},
        {{"A", "B"}, "another"},
        {{"A", "--games"}, "--games needs a value"},
        {{"A", "--games", "0"}, "--games does not take \"0\""},
        {{"A", "--player", "wizard"}, "no player named \"wizard\""},
        {{"A", "--difficulty", "1,x"}, "--difficulty does not take"},
        {{"A", "--scheme", "Easy", "--enemies", "3"}, "do not go together"},
        {{"A", "--colour", "red"}, "unknown option --colour"},
    };
    for (const auto& [args, why] : cases) {
        const ParsedPlaytest p = ParsePlaytestArguments(args);
        EXPECT_FALSE(p.request);
        EXPECT_NE(p.error.find(why), std::string::npos) << p.error;
    }
    // The counterpart of the table: lists with commas are split and keep their order.
    const ParsedPlaytest p = ParsePlaytestArguments(
        {"Zorbleflux", "--scheme", "Easy,Hard", "--difficulty", "1,5", "--player", "steady"});
    ASSERT_TRUE(p.request) << p.error;
    EXPECT_EQ(p.request->schemes, (std::vector<std::string>{"Easy", "Hard"}));
    EXPECT_EQ(p.request->difficulties, (std::vector<int32_t>{1, 5}));
    // Neither the games nor the levels were asked for, so these two are the defaults.
    EXPECT_EQ(p.request->games, 100);
    EXPECT_EQ(p.request->levels, 5);
}

} // namespace
} // namespace zb
