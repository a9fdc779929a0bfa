// A checkpoint: the state a replay must reproduce summed up and hashed, and how two of them
// differ in words.
#include "play/replay_checkpoint.h"

#include "core/engine.h"
#include "core/fnv1a.h"
#include "core/numbers.h"

namespace zb {

// Puts no full stop or capital into the text, because Difference and ReplayPlayer set it inside
// longer sentences.
std::string DescribeCheckpoint(const Checkpoint& c)
{
    return (c.levelEnd ? "a level end" : "a checkpoint") + std::string(" at frame ") +
           std::to_string(c.frame);
}

// The plain fields let Difference name what went wrong; the hash covers those values again,
// together with state that has no field of its own. frame and levelEnd are stored but not hashed,
// since Difference compares them first.
Checkpoint TakeCheckpoint(const Engine& e, bool levelEnd)
{
    const WizardStats& w = e.wizard;
    const GameState& g = e.game;
    Checkpoint c;
    c.frame = e.recording.frame;
    c.level = g.level;
    c.score = saturate<int64_t>(intFloor(g.score));
    c.health = w.health;
    c.mana = saturate<int64_t>(intFloor(w.mana));
    c.wizardX = w.x;
    // enemyMax is the index of the last enemy, so 2 means three enemies and -1 means none.
    c.enemies = e.enemyMax + 1;
    c.enemyShots = e.enemyShots.count;
    c.spells = e.spells.count;
    c.coins = e.coins.count;
    c.levelEnd = levelEnd;

    Fnv1a h;
    // The hash depends on order as well as values: moving, adding or dropping an item here or
    // below makes checkpoints already recorded fail to match. A braced list needs one common type,
    // hence separate loops for whole numbers, doubles and flags.
    for (auto v :
         {g.level, w.health, w.maxHealth, w.speed, w.maxMana, w.x, w.y, e.enemyMax,
          e.enemyShots.count, e.spells.count, e.coins.count, e.spellsAvailable,
          e.lstWeapons.selected, e.regenCounter, e.setup.diff.value, e.setup.wumkinLevels.value})
        h.add(v);
    for (double v : {g.score, w.mana, w.manaRegen, w.shieldCost, w.shieldHitCost, w.armor})
        h.add(v);
    for (bool v : {g.movingLeft, g.movingRight, g.shieldRequested, g.shieldUp, g.running})
        h.add(v);
    h.add(g.mouseX);
    h.add(g.difficulty);
    // This bound is inclusive, unlike the counts below. Slots past enemyMax are left out, so
    // leftovers there cannot cause a difference.
    for (int32_t i = 0; i <= e.enemyMax && i < kEnemySlots; ++i) {
        const Enemy& en = e.enemies[static_cast<size_t>(i)];
        for (auto v : {en.health, en.type, en.x, en.y, en.direction})
            h.add(v);
    }
    for (int32_t i = 0; i < e.enemyShots.count; ++i) {
        const EnemyShot& s = e.enemyShots[static_cast<size_t>(i)];
        for (auto v : {s.weaponType, s.x, s.y})
            h.add(v);
    }
    for (int32_t i = 0; i < e.spells.count; ++i) {
        const SpellShot& s = e.spells[static_cast<size_t>(i)];
        for (auto v : {s.spellType, s.rangeLeft, s.x, s.y})
            h.add(v);
    }
    for (int32_t i = 0; i < e.coins.count; ++i) {
        h.add(e.coins[static_cast<size_t>(i)].x);
        h.add(e.coins[static_cast<size_t>(i)].y);
    }
    c.hash = h.value();
    return c;
}

std::string Difference(const Checkpoint& rec, const Checkpoint& got)
{
    if (rec.levelEnd != got.levelEnd || rec.frame != got.frame)
        return "the replay reached " + DescribeCheckpoint(got) + ", the recording " +
               DescribeCheckpoint(rec);
    // Only the first differing row is told: a score recorded as 120 and replayed as 100 gives
    // "score 100, recorded 120".
    const struct {
        const char* name;
        int64_t recorded, replayed;
    } fields[] = {
        {"level", rec.level, got.level},
        {"score", rec.score, got.score},
        {"wizard health", rec.health, got.health},
        {"wizard mana", rec.mana, got.mana},
        {"wizard x", rec.wizardX, got.wizardX},
        {"enemies", rec.enemies, got.enemies},
        {"enemy shots", rec.enemyShots, got.enemyShots},
        {"spells in flight", rec.spells, got.spells},
        {"coins", rec.coins, got.coins},
    };
    for (const auto& f : fields)
        if (f.recorded != f.replayed)
            return std::string(f.name) + " " + std::to_string(f.replayed) + ", recorded " +
                   std::to_string(f.recorded);
    // Reached only when every row above agrees.
    if (rec.hash != got.hash)
        return "the tables differ (positions, types or health of the objects on the field)";
    return {};
}

} // namespace zb
