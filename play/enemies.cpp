// The enemies: spawning a level's, adding one, the enemy pass and enemy fire.
#include "play/enemies.h"

#include <algorithm>
#include <string>

#include "content/items.h"
#include "core/engine.h"
#include "core/numbers.h"
#include "platform/random.h"
#include "play/enemy_shots.h"
#include "play/feedback.h"
#include "play/level_end.h"
#include "play/passes.h"
#include "present/draw.h"

namespace zb {

namespace {

// Fills the enemy table and runs it once per frame. Live enemies sit without gaps in slots 0 to
// enemyMax, so -1 means none. A level start writes the slots directly with health scaled by
// difficulty, while a later addition is built aside and appended with its type's plain health. The
// frame pass turns, moves, lets fire and draws in slot order, and ends the level if it began with
// none.
const Surface kNoPicture;

// x in 1 to width - 2, y in 1 to height - 2.
void placeAtRandom(Engine& e, Enemy& en)
{
    Random& rnd = e.sv.random;
    en.direction = static_cast<int32_t>(rollOneTo(4, rnd.next()));
    en.x = floorToInt32((e.fieldWidth() - 2) * rnd.next() + 1);
    en.y = floorToInt32((e.fieldHeight() - 2) * rnd.next() + 1);
}

// Draw order: type (one or more), direction, x, y.
bool fillSlot(Engine& e, Enemy& en, bool scaleByDifficulty)
{
    // The type comes first, so a failed pick leaves the slot untouched. Fields not set here, such
    // as flashLeft, keep what the slot held before.
    const int32_t t = PickEnemyType(e);
    if (t < 0)
        return false;
    const double health = e.enemyTypes[t].health;
    en.type = t;
    en.health = roundToInt32(scaleByDifficulty ? ByDifficulty(e, health) : health);
    placeAtRandom(e, en);
    return true;
}

// In doubles: a row's speed may be any 32-bit value, and -INT32_MIN has no int32_t.
int32_t step(int32_t v, double by)
{
    return saturate<int32_t>(v + by);
}

} // namespace

const EnemyType& EnemyTypeRow(const Engine& e, int32_t type)
{
    if (!EnemyTypeLoaded(e, type))
        throw ReadError("enemy.txt", 0, std::to_string(type),
                        "an enemy type from 0 to " + std::to_string(e.enemyTypeMax));
    return e.enemyTypes[type];
}

// Draws again until a checked type comes up, which gives each checked type the same chance. With
// types 0 to 4 loaded and 1 and 3 checked, 0.5 gives 2 and is dropped, then 0.7 gives 3 and is
// returned.
int32_t PickEnemyType(Engine& e)
{
    const auto& checked = e.setup.wumkinTypes.checked;
    const int32_t count = std::min<int32_t>(e.enemyTypeMax + 1, kTypeSlots);
    bool any = false;
    for (int32_t t = 0; t < count && t < static_cast<int32_t>(checked.size()); ++t)
        any = any || checked[t];
    if (!any)
        return -1;
    for (;;) {
        const int32_t t = floorToInt32(count * e.sv.random.next());
        if (t >= 0 && t < count && t < static_cast<int32_t>(checked.size()) && checked[t])
            return t;
    }
}

void SpawnEnemies(Engine& e)
{
    const int32_t n = std::clamp<int32_t>(e.setup.wumkinLevels.value, 0, kEnemySlots);
    e.enemyMax = n - 1;
    for (int32_t i = 0; i < n; ++i) {
        if (!fillSlot(e, e.enemies[i], true)) {
            e.enemyMax = i - 1; // no type to draw from: the level holds what it has
            return;
        }
    }
}

bool AppendEnemy(Engine& e, const Enemy& enemy)
{
    if (e.enemyMax >= kEnemySlots - 1)
        return false;
    e.enemies[static_cast<size_t>(++e.enemyMax)] = enemy;
    return true;
}

void AddEnemy(Engine& e)
{
    if (e.enemyMax >= kEnemySlots - 1)
        return;
    Enemy en;
    if (fillSlot(e, en, false))
        AppendEnemy(e, en);
}

void MoveEnemies(Engine& e)
{
    const int32_t last = e.enemyMax;
    const int32_t fieldW = e.fieldWidth();
    const int32_t fieldH = e.fieldHeight();
    const int32_t wizH = e.sprites.picWiz.height;
    Random& rnd = e.sv.random;
    for (int32_t i = 0; i <= last; ++i) {
        Enemy& en = e.enemies[i];
        const EnemyType& type = EnemyTypeRow(e, en.type);
        const Surface& base = ImageEntry(e.sprites.imlWumkin, en.type);
        const Surface& mask =
            e.game.noTransparency ? kNoPicture : ImageEntry(e.sprites.imlWumMask, en.type);

        // Rolls above 4 keep the direction, so a larger turnRange means rarer turns: at 100, about
        // 4 frames in 100.
        const double r = rollOneTo(type.turnRange, rnd.next());
        if (r >= 1 && r <= 4)
            en.direction = static_cast<int32_t>(r);

        // Each rule overrides the ones before.
        if (en.x <= 0)
            en.direction = 2;
        if (en.x >= fieldW - base.width)
            en.direction = 4;
        if (en.y <= 0)
            en.direction = 3;
        // The wizard's height stays free at the bottom: with field 400, enemy 30 and wizard 50
        // high, it turns up from y 320. The tests precede the move, so a step can still pass a
        // limit.
        if (en.y >= fieldH - base.height - wizH)
            en.direction = 1;

        switch (en.direction) {
        case 1: en.y = step(en.y, -double(type.speed)); break;
        case 2: en.x = step(en.x, type.speed); break;
        case 3: en.y = step(en.y, type.speed); break;
        case 4: en.x = step(en.x, -double(type.speed)); break;
        default: break;
        }

        // A whole number from 1 to 500: fireChance 50 fires in about one frame in ten, 0 never.
        const double f = intFloor(500 * rnd.next()) + 1;
        if (type.fireChance >= f)
            EnemyFire(e, i);

        DrawOnField(e, EnemyLook(e, en, base), mask, en.x, en.y);
    }
    // Stands after the sweep because EndLevel may refill the table for a new level before it
    // returns. Ending the game runs one more frame on the same empty field, and finalFrame keeps
    // that one from ending it again.
    if (last < 0 && !e.finalFrame)
        EndLevel(e, true);
}

void EnemyFire(Engine& e, int32_t i)
{
    if (i < 0 || i > e.enemyMax)
        return;
    const Enemy& en = e.enemies[i];
    const int32_t weapon = EnemyTypeRow(e, en.type).weaponType;
    const Surface& enemyPic = ImageEntry(e.sprites.imlWumkin, en.type);
    const Surface& shotPic = ImageEntry(e.sprites.imlWumWeap, weapon);
    // A full shot table, or a weapon beyond the loaded rows, gives no shot.
    AddEnemyShot(e, weapon, roundToInt32(CentreOn(en.x, enemyPic.width, shotPic.width)),
                 roundToInt32(CentreOn(en.y, enemyPic.height, shotPic.height)));
}

} // namespace zb
