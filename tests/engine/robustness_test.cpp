// Nothing breaks it: each stored table is saved in one step, and values a MOD row may hold
// beyond what its readers check have defined outcomes.
#include <gtest/gtest.h>

#include <functional>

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
#include "support/table_checks.h"

namespace zb::test {
namespace {

// ---- Saves killed midway --------------------------------------------------------------

// The batch is what makes a save whole: a store that counts its syncs sees one per table.
TEST(KilledSave, EachTableIsOneCommit)
{
    // Depth is the number of batches open at a moment, and a commit counts only when it brings
    // depth back to zero. Two nested batches would run 1, 2, 1, 0 and add one commit, so the count
    // is of whole saves and not of calls.
    struct CountingStore : SettingsStore {
        int depth = 0, commits = 0, writesOutsideBatch = 0;
        std::string read(const std::string&, const std::string&,
                         const std::string& d) const override
        {
            // Nothing is stored, so a read hands back the caller's own default.
            return d;
        }
        void write(const std::string&, const std::string&, const std::string&) override
        {
            // The comparison adds 1 when no batch is open and 0 otherwise; such a write could
            // reach the disk apart from the rest of its table.
            writesOutsideBatch += depth == 0;
        }
        void beginBatch() override { ++depth; }
        void commit() override { commits += --depth == 0; }
    } store;
    Rig rig;
    // The engine is built here and not taken from the rig, because the counting store has to stand
    // where the rig's settings would; the other services are still the rig's.
    auto e = makeEngine(Services{store, rig.pictures, rig.launcher, rig.dialogs, rig.random,
                                 rig.media, rig.windows, ZIMBROOL_FIXTURES});
    SaveScores(*e);
    SaveOptions(*e);
    // The store counts from the engine's construction on, so 2 means one commit for each of the
    // two saves and none besides. A table saved row by row would raise the number.
    EXPECT_EQ(store.commits, 2);
    EXPECT_EQ(store.writesOutsideBatch, 0);
    // Zero at the end shows that each batch opened was also committed.
    EXPECT_EQ(store.depth, 0);
}

// ---- Row values no reader checks -----------------------------------------------------

// Each case puts one unchecked value in a row, runs the code that uses it, and checks the
// outcome; no table may leave its rules.
TEST(UncheckedRowValues, EachHasADefinedOutcome)
{
    // The name goes into the failure trace, and run gets the arena together with its engine, so a
    // case can both place things and change the loaded rows.
    struct Case {
        const char* name;
        std::function<void(Arena&, Engine&)> run;
    } cases[] = {
        {"an enemy's weapon beyond the loaded rows fires nothing",
         [](Arena& a, Engine& e) {
             // The values lie just past the rows, far past them, below zero, and at the largest
             // index, where adding one would overflow. Enemies placed for earlier values stay on
             // the field and share type 0, so they try the new weapon as well.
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
             // The count of 3 is valid, so the child type alone has to keep the children away.
             for (int32_t child : {3, -1, INT32_MAX}) {
                 e.enemyTypes[1].childType = child;
                 const int32_t j = a.enemy(1, 1, 20, 20);
                 a.spell(0, 20, 20);
                 // The newest spell is the one that hits, whatever the passes before have left in
                 // the spell table.
                 EXPECT_TRUE(DamageEnemy(e, j, e.spells.count - 1)) << child;
                 // enemyMax is the index of the last enemy and not a count. The mother stood at j,
                 // so j - 1 means that she is gone and nothing took her place; in an otherwise
                 // empty table that is 0 going to -1.
                 EXPECT_EQ(e.enemyMax, j - 1) << child;
             }
         }},
        {"a negative child count makes no children",
         [](Arena& a, Engine& e) {
             e.enemyTypes[1].special = Special::Mommy;
             // The child type is a loaded row here, which leaves the count of -4 as the only
             // reason for no children.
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
             // The shot starts on the wizard's own position, so a single move is enough for the
             // hit.
             a.enemyShot(1, e.wizard.x, e.wizard.y);
             MoveEnemyShots(e);
             // -1 is the enemy table when empty: the creation is skipped, while the shot is still
             // used up and the wizard still loses health.
             EXPECT_EQ(e.enemyMax, -1);
             EXPECT_EQ(e.enemyShots.count, 0);
             EXPECT_LT(e.wizard.health, 100);
         }},
        {"a shot whose weapon is no longer loaded leaves the field",
         [](Arena& a, Engine& e) {
             a.enemyShot(1, 10, 10);
             // The count drops while the shot is in flight. With one row left only index 0 is
             // loaded, and the shot's type 1 now points past the end.
             e.enemyWeaponTypeCount = 1;
             MoveEnemyShots(e);
             EXPECT_EQ(e.enemyShots.count, 0);
         }},
        {"a spell whose type is no longer loaded leaves the field",
         [](Arena& a, Engine& e) {
             a.spell(2, 10, 50);
             // Rows 0 and 1 stay loaded, so the spell of type 2 is the first one outside.
             e.spellTypeCount = 2;
             MoveSpells(e);
             EXPECT_EQ(e.spells.count, 0);
         }},
        {"turn ranges above 32767 (and negative ones) turn within the four directions",
         [](Arena& a, Engine& e) {
             for (int32_t range : {32768, 1000000, INT32_MAX, -5, 0}) {
                 e.enemyTypes[0].turnRange = range;
                 const int32_t j = a.enemy(0, 10, 40, 40);
                 // The draws cover both ends of a random number from 0 up to, but not including,
                 // 1; rounding at either end is what could give a direction of 0 or 5.
                 for (double r : {0.0, 1e-9, 0.5, 0.999999999}) {
                     a.draws({r, 0.99});
                     MoveEnemies(e);
                     EXPECT_GE(e.enemies[j].direction, 1) << range;
                     EXPECT_LE(e.enemies[j].direction, 4) << range;
                 }
                 // Empties the table so that the next range's pair of draws goes to one enemy and
                 // is not shared with those of earlier passes.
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
                 // The position is clamped and not wrapped: 40000 becomes 32767, whereas cutting
                 // it to 16 bits would give -25536.
                 EXPECT_EQ(e.coins[0].x, at > 0 ? INT16_MAX : INT16_MIN) << at;
                 e.money.fallSpeed = 5;
                 // No expectation follows these moves; they are run because a coin at 32767 that
                 // falls by 5 would no longer fit 16 bits.
                 MoveCoins(e);
                 MoveCoins(e);
                 // A coin held at the upper edge may still be falling, and the next pass expects
                 // to find exactly one.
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
             // The type is changed after the enemy is placed, so it is the move that first meets
             // row 7.
             e.enemies[0].type = 7;
             // Caught by hand because the file and item of the error are checked too; without the
             // added failure a move that throws nothing would pass.
             try {
                 MoveEnemies(e);
                 ADD_FAILURE() << "no report";
             } catch (const ReadError& error) {
                 EXPECT_EQ(error.file, "enemy.txt");
                 EXPECT_EQ(error.item, "7");
             }
             // Takes the enemy of type 7 away before the table check that follows each case.
             e.enemyMax = -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new arena for each case, so rows changed by one do not reach the next.
        Arena arena;
        c.run(arena, arena.e());
        // An empty text means that no rule is broken; otherwise the text appears in the failure.
        EXPECT_EQ(quiet::CheckTables(arena.e()), "");
    }
}

} // namespace
} // namespace zb::test
