// Nothing breaks it: stored settings survive a kill in the middle of a save, and values a
// MOD row may hold beyond what its readers check have defined outcomes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "content/items.h"
#include "engine/arena.h"
#include "platform/settings.h"
#include "play/casting.h"
#include "play/coins.h"
#include "play/enemies.h"
#include "play/enemy_death.h"
#include "play/enemy_shots.h"
#include "play/scores.h"
#include "play/spells.h"
#include "present/options.h"
#include "support/fakes.h"
#include "support/killed_save_tables.h"
#include "support/table_checks.h"

namespace zb::test {
namespace {

// ---- Saves killed midway --------------------------------------------------------------

// The INI file as sections of keys; nullopt when a line is neither blank, a [section] nor
// a key=value pair.
std::optional<std::map<std::string, std::map<std::string, std::string>>>
parseIni(const std::string& path)
{
    // A file that does not exist gives an empty map, not nullopt, because getline fails at once. A
    // kill before the first finished save therefore counts as "none yet" and not as a broken file.
    std::map<std::string, std::map<std::string, std::string>> out;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // A lone "[" is refused here, since its last character is not "]". That keeps size() -
            // 2 below from wrapping around.
            if (line.back() != ']')
                return std::nullopt;
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The split is at the first "=", so a value may hold more of them. A key above the first
        // section header fails the parse, as does a line cut off before its "=". A line cut inside
        // its value still parses and is left for scoresIn and optionsIn to catch.
        const size_t eq = line.find('=');
        if (eq == std::string::npos || section.empty())
            return std::nullopt;
        out[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// Which whole table the file holds: 'A', 'B', '-' for none yet, '?' for a mix.
char scoresIn(const std::map<std::string, std::map<std::string, std::string>>& ini)
{
    // Gets one character per row, so its length also tells whether the latest row matched
    // anything.
    std::string seen;
    for (int i = 0; i < kStoredScores; ++i) {
        const auto s = ini.find("Kill-Score" + std::to_string(i));
        if (s == ini.end()) {
            seen += '-';
            continue;
        }
        const auto final = s->second.find("Final");
        const auto player = s->second.find("Player");
        if (final == s->second.end() || player == s->second.end())
            return '?';
        // Row 3 must hold 1003 with "A3", or 2003 with "B3". A pair such as 1003 with "B3" matches
        // neither table and adds nothing, which the size check below turns into '?'.
        for (char t : {'A', 'B'})
            if (final->second == std::to_string((t == 'A' ? 1000 : 2000) + i) &&
                player->second == std::string(1, t) + std::to_string(i))
                seen += t;
        if (seen.size() != static_cast<size_t>(i + 1))
            return '?';
    }
    // All rows must agree with the first: "AAA" gives 'A', while "AAB" or "AA-" gives '?'. A table
    // with only some of its rows stored therefore counts as a mix.
    return seen.find_first_not_of(seen[0]) == std::string::npos ? seen[0] : '?';
}

// Answers with the same letters as scoresIn. The section is compared as a whole map, so a missing
// key, an extra key or one differing value makes it '?'. The pad keys are equal in both tables;
// they cannot tell A from B but must still be present. A new stored option has to be added to both
// tables here.
char optionsIn(const std::map<std::string, std::map<std::string, std::string>>& ini)
{
    const auto s = ini.find("Kill-Options");
    if (s == ini.end())
        return '-';
    const std::map<std::string, std::string> tables[2] = {
        {{"Trans", "False"},     {"ShowPic", "True"},
         {"Flicker", "False"},   {"Speed", "30"},
         {"Color", "1"},         {"Picture", "pa"},
         {"PlayMusic", "True"},  {"ControlMode", "0"},
         {"KeyLeft", "65"},      {"KeyRight", "66"},
         {"KeyFire", "67"},      {"KeyShift", "68"},
         {"KeyShield", "69"},    {"KeyPause", "70"},
         {"KeyStop", "71"},      {"SoundEffects", "True"},
         {"MusicVolume", "100"}, {"EffectsVolume", "100"},
         {"PadLeft", "13"},      {"PadRight", "14"},
         {"PadCast", "0"},       {"PadShield", "1 22"},
         {"PadPrevSpell", "9"},  {"PadNextSpell", "10"},
         {"PadPause", "6"},      {"PadStop", "4"},
         {"Zoom", "150"},        {"PauseOnFocusLoss", "True"}},
        {{"Trans", "True"},      {"ShowPic", "False"},
         {"Flicker", "True"},    {"Speed", "40"},
         {"Color", "2"},         {"Picture", "pb"},
         {"PlayMusic", "False"}, {"ControlMode", "1"},
         {"KeyLeft", "70"},      {"KeyRight", "71"},
         {"KeyFire", "72"},      {"KeyShift", "73"},
         {"KeyShield", "74"},    {"KeyPause", "75"},
         {"KeyStop", "76"},      {"SoundEffects", "False"},
         {"MusicVolume", "40"},  {"EffectsVolume", "0"},
         {"PadLeft", "13"},      {"PadRight", "14"},
         {"PadCast", "0"},       {"PadShield", "1 22"},
         {"PadPrevSpell", "9"},  {"PadNextSpell", "10"},
         {"PadPause", "6"},      {"PadStop", "4"},
         {"Zoom", "200"},        {"PauseOnFocusLoss", "False"}}};
    for (int t = 0; t < 2; ++t)
        if (s->second == tables[t])
            return "AB"[t];
    return '?';
}

// Waits up to 20 s for one byte from the child; false when none came.
bool progress(int fd)
{
    pollfd p{fd, POLLIN, 0};
    char c;
    // If the child exits early, the closed pipe wakes poll and read returns 0, so the answer is
    // false without the full wait. Only one byte is taken, leaving a later report for the next
    // call.
    return poll(&p, 1, 20000) == 1 && read(fd, &c, 1) == 1;
}

// Each round starts a saver on the same file, kills it at a random moment and then judges what is
// left on disk. The file is kept between rounds, so later kills hit a saver that is replacing a
// table already stored. The seed is fixed, but the moment of the kill still depends on the
// measured save time.
TEST(KilledSave, LeavesTheOldOrTheNewTableWhole)
{
    Rig rig;
    const std::string file = rig.dir.filePath("Killed.ini").toStdString();
    std::mt19937 pick(2024);
    std::map<char, int> scoresSeen, optionsSeen;
    // At least 40 kills, and more until each table was found whole a few times.
    for (int round = 0; round < 300; ++round) {
        if (round >= 40 && scoresSeen['A'] >= 3 && scoresSeen['B'] >= 3 && optionsSeen['A'] >= 3 &&
            optionsSeen['B'] >= 3)
            break;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A fresh program that saves until it is killed, reporting each save on the pipe.
            close(pipeFds[0]);
            // The child gets the pipe's write end as a number in its arguments; a descriptor from
            // pipe() stays open across exec. _exit runs only when exec fails, and leaves without
            // running the exit handlers copied from the test process.
            execl(ZIMBROOL_SETTINGS_SAVER, ZIMBROOL_SETTINGS_SAVER, file.c_str(),
                  std::to_string(pipeFds[1]).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent must drop its own copy of the write end, or a dead child would never show as
        // end of file and progress would wait out its timeout.
        close(pipeFds[1]);
        // Two saves done tell how long one takes on this machine now; the kill lands
        // anywhere within the next three.
        const bool first = progress(pipeFds[0]);
        // The clock starts after the first report, so the child's start-up time is not counted as
        // part of a save.
        const auto t0 = std::chrono::steady_clock::now();
        const bool second = first && progress(pipeFds[0]);
        const auto save = std::chrono::steady_clock::now() - t0;
        // With a measured save of 4 ms the sleep is anywhere from 0 to 12 ms, so the kill can fall
        // within a save or between two.
        if (second)
            std::this_thread::sleep_for(std::chrono::nanoseconds(
                std::uniform_int_distribution<int64_t>(0, 3 * save.count())(pick)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child comes before parsing, so nothing is still writing the file when it
        // is read. The check on "second" comes after the wait and the close, so a failure there
        // leaves no child or descriptor behind.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(second) << "the saving process made no progress";
        // The child must have died from a signal. One that ended by itself, for example with 127
        // after a failed exec, does not count as a kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto ini = parseIni(file);
        ASSERT_TRUE(ini) << "round " << round << ": the file does not parse";
        const char scores = scoresIn(*ini), options = optionsIn(*ini);
        EXPECT_NE(scores, '?') << "round " << round << ": a mixed high-score table";
        EXPECT_NE(options, '?') << "round " << round << ": mixed options";
        ++scoresSeen[scores];
        ++optionsSeen[options];
    }
    // The kills landed at different points of the alternation.
    EXPECT_GE(scoresSeen['A'], 3);
    EXPECT_GE(scoresSeen['B'], 3);
    EXPECT_GE(optionsSeen['A'], 3);
    EXPECT_GE(optionsSeen['B'], 3);
}

// The batch is what makes a save whole: a store that counts its syncs sees one per table.
TEST(KilledSave, EachTableIsOneCommit)
{
    // Keeps no values: read hands back the caller's default and write only notes whether a batch
    // was open. Only the commit that brings depth back to 0 is counted, so begin, begin, commit,
    // commit is one commit.
    struct CountingStore : SettingsStore {
        int depth = 0, commits = 0, writesOutsideBatch = 0;
        std::string read(const std::string&, const std::string&,
                         const std::string& d) const override
        {
            return d;
        }
        void write(const std::string&, const std::string&, const std::string&) override
        {
            writesOutsideBatch += depth == 0;
        }
        void beginBatch() override { ++depth; }
        void commit() override { commits += --depth == 0; }
    } store;
    Rig rig;
    // The engine gets the counting store in place of the rig's settings. The counters run from
    // here on, so the expected total of 2 also requires that making the engine commits nothing.
    auto e = makeEngine(Services{store, rig.pictures, rig.launcher, rig.dialogs, rig.random,
                                 rig.media, rig.windows, ZIMBROOL_FIXTURES});
    SaveScores(*e);
    SaveOptions(*e);
    EXPECT_EQ(store.commits, 2);
    EXPECT_EQ(store.writesOutsideBatch, 0);
    // Each beginBatch has met its commit; a batch left open would leave depth above 0.
    EXPECT_EQ(store.depth, 0);
}

// ---- Row values no reader checks -----------------------------------------------------

// Each case puts one unchecked value in a row, runs the code that uses it, and checks the
// outcome; no table may leave its rules.
TEST(UncheckedRowValues, EachHasADefinedOutcome)
{
    struct Case {
        const char* name;
        std::function<void(Arena&, Engine&)> run;
    } cases[] = {
        {"an enemy's weapon beyond the loaded rows fires nothing",
         [](Arena& a, Engine& e) {
             // The list has values past the rows and a negative one, so a check of the upper bound
             // alone would not pass. enemyMax is the index of the last enemy, so the one just
             // added is the one that fires.
             for (int32_t weapon : {2, 99, 100, -1, INT32_MAX}) {
                 e.enemyTypes[0].weaponType = weapon;
                 a.enemy(0, 10, 20, 20);
                 EnemyFire(e, e.enemyMax);
                 EXPECT_EQ(e.enemyShots.count, 0) << weapon;
             }
         }},
        {"a mother's child type beyond the loaded rows: she dies, no children",
         [](Arena& a, Engine& e) {
             e.enemyTypes[1].special = Special::Mommy;
             e.enemyTypes[1].childCount = 3;
             for (int32_t child : {3, -1, INT32_MAX}) {
                 e.enemyTypes[1].childType = child;
                 const int32_t j = a.enemy(1, 1, 20, 20);
                 a.spell(0, 20, 20);
                 EXPECT_TRUE(DamageEnemy(e, j, e.spells.count - 1)) << child;
                 // The mother is gone and nothing took her place. Had the three children been
                 // made, enemyMax would be j + 2.
                 EXPECT_EQ(e.enemyMax, j - 1) << child;
             }
         }},
        {"a negative child count makes no children",
         [](Arena& a, Engine& e) {
             e.enemyTypes[1].special = Special::Mommy;
             // Type 0 is a loaded row, so only the negative count can be what prevents children.
             e.enemyTypes[1].childType = 0;
             e.enemyTypes[1].childCount = -4;
             const int32_t j = a.enemy(1, 1, 20, 20);
             a.spell(0, 20, 20);
             EXPECT_TRUE(DamageEnemy(e, j, 0));
             EXPECT_EQ(e.enemyMax, j - 1);
         }},
        {"a death shot of a weapon beyond the loaded rows is not fired",
         [](Arena& a, Engine& e) {
             e.enemyTypes[2].special = Special::DeathShoot;
             e.enemyTypes[2].deathShotWeapon = 5;
             const int32_t j = a.enemy(2, 1, 20, 20);
             a.spell(0, 20, 20);
             EXPECT_TRUE(DamageEnemy(e, j, 0));
             EXPECT_EQ(e.enemyShots.count, 0);
         }},
        {"a created type beyond the loaded rows creates nothing; the shot still hits",
         [](Arena& a, Engine& e) {
             e.enemyWeaponTypes[1].special = Special::CreateWumkin;
             e.enemyWeaponTypes[1].createdType = 3;
             // The shot is placed right on the wizard, so a single MoveEnemyShots makes it hit.
             // The health check below shows that the bad created type does not cancel the damage.
             a.enemyShot(1, e.wizard.x, e.wizard.y);
             MoveEnemyShots(e);
             EXPECT_EQ(e.enemyMax, -1);
             EXPECT_EQ(e.enemyShots.count, 0);
             EXPECT_LT(e.wizard.health, 100);
         }},
        {"a shot whose weapon is no longer loaded leaves the field",
         [](Arena& a, Engine& e) {
             a.enemyShot(1, 10, 10);
             // Leaves only row 0 loaded while the shot in flight still refers to row 1.
             e.enemyWeaponTypeCount = 1;
             MoveEnemyShots(e);
             EXPECT_EQ(e.enemyShots.count, 0);
         }},
        {"a spell whose type is no longer loaded leaves the field",
         [](Arena& a, Engine& e) {
             a.spell(2, 10, 50);
             // Rows 0 and 1 stay loaded; the spell in flight is of type 2.
             e.spellTypeCount = 2;
             MoveSpells(e);
             EXPECT_EQ(e.spells.count, 0);
         }},
        {"turn ranges above 32767 (and negative ones) turn within the four directions",
         [](Arena& a, Engine& e) {
             for (int32_t range : {32768, 1000000, INT32_MAX, -5, 0}) {
                 e.enemyTypes[0].turnRange = range;
                 const int32_t j = a.enemy(0, 10, 40, 40);
                 // The draws reach from 0 to just below 1, where a scaled result would be most
                 // likely to step outside 1 to 4.
                 for (double r : {0.0, 1e-9, 0.5, 0.999999999}) {
                     a.draws({r, 0.99});
                     MoveEnemies(e);
                     EXPECT_GE(e.enemies[j].direction, 1) << range;
                     EXPECT_LE(e.enemies[j].direction, 4) << range;
                 }
                 // Empties the enemy table, -1 meaning no enemies, so the next range starts with a
                 // single fresh enemy.
                 e.enemyMax = -1;
             }
         }},
        {"a coin dropped beyond 16 bits is held at the edge of the range and falls away",
         [](Arena& a, Engine& e) {
             e.enemyTypes[0].moneyChance = 100;
             for (int32_t at : {40000, -40000, INT32_MAX}) {
                 const int32_t j = a.enemy(0, 1, at, at);
                 a.draws({0.0});
                 RemoveEnemy(e, j);
                 ASSERT_EQ(e.coins.count, 1) << at;
                 // The position is clamped, not cut to 16 bits: 40000 becomes 32767, where
                 // wrapping would give -25536 and put the coin on the opposite side.
                 EXPECT_EQ(e.coins[0].x, at > 0 ? INT16_MAX : INT16_MIN) << at;
                 e.money.fallSpeed = 5;
                 MoveCoins(e);
                 MoveCoins(e);
                 // Clears the coins so the next position again expects exactly one.
                 e.coins.count = 0;
             }
         }},
        {"a storm of a negative count casts no shots",
         [](Arena&, Engine& e) {
             e.spellTypes[0].special = Special::Storm;
             e.spellTypes[0].stormCount = -3;
             CastSpell(e);
             EXPECT_EQ(e.spells.count, 0);
         }},
        {"an enemy of a type beyond the loaded rows is reported as an enemy.txt row",
         [](Arena& a, Engine& e) {
             a.enemy(0, 10, 40, 40);
             // The type is changed only after the enemy was placed with a loaded one, so the bad
             // value is first met by MoveEnemies.
             e.enemies[0].type = 7;
             try {
                 MoveEnemies(e);
                 ADD_FAILURE() << "no report";
             } catch (const ReadError& error) {
                 EXPECT_EQ(error.file, "enemy.txt");
                 EXPECT_EQ(error.item, "7");
             }
             // Drops the enemy with the bad type before the loop below runs CheckTables on this
             // arena.
             e.enemyMax = -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new arena for each case, since the cases overwrite type rows and row counts that would
        // otherwise carry over.
        Arena arena;
        c.run(arena, arena.e());
        EXPECT_EQ(quiet::CheckTables(arena.e()), "");
    }
}

} // namespace
} // namespace zb::test
