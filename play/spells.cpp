#include "play/spells.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "core/engine.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "play/enemy_death.h"
#include "play/meters.h"
#include "play/passes.h"
#include "present/draw.h"

namespace zb {

namespace {

bool typeChecked(const Engine& e, int32_t type)
{
    const auto& checked = e.setup.wumkinTypes.checked;
    return type >= 0 && static_cast<size_t>(type) < checked.size() &&
           checked[static_cast<size_t>(type)];
}

// Morphs until a checked type; at most one full round (no checked type: back to its own).
void MorphToChecked(Engine& e, int32_t j)
{
    for (int32_t step = 0; step <= e.enemyTypeMax; ++step) {
        MorphOnce(e, j);
        if (typeChecked(e, e.enemies[static_cast<size_t>(j)].type))
            return;
    }
}

// The enemies' picture boxes for one spell pass, in slot order, kept in step with every
// hit that may move, add or remove an enemy. Edges are inclusive and saturated to 32 bits,
// which keeps the strict overlap test exact while the compiler can test many boxes at once.
struct EnemyBoxes {
    // Room for a whole block read from any slot; slots past the table are never counted.
    static constexpr int32_t kBlock = 8;
    static constexpr size_t kRoom = kEnemySlots + kBlock;
    std::array<int32_t, kRoom> left{}, right{}, top{}, bottom{};
    std::array<int32_t, kRoom> live{}; // 1: its type is loaded and its box is not empty

    static int32_t lastEdge(int64_t origin, int64_t size)
    {
        return static_cast<int32_t>(std::clamp<int64_t>(origin + size - 1, INT32_MIN, INT32_MAX));
    }

    // Slots from..enemyMax as they are now.
    void refresh(const Engine& e, int32_t from)
    {
        const int32_t last = std::min(e.enemyMax, kEnemySlots - 1);
        for (int32_t j = std::max(from, 0); j <= last; ++j) {
            const Enemy& en = e.enemies[static_cast<size_t>(j)];
            const Surface& ep = ImageEntry(e.sprites.imlWumkin, en.type);
            const int64_t r = int64_t(en.x) + ep.width - 1, b = int64_t(en.y) + ep.height - 1;
            left[j] = en.x;
            top[j] = en.y;
            right[j] = lastEdge(en.x, ep.width);
            bottom[j] = lastEdge(en.y, ep.height);
            // An edge before the first 32-bit value touches nothing.
            live[j] = TypeOfEnemy(e, j) && r >= INT32_MIN && b >= INT32_MIN ? 1 : 0;
        }
    }

    // The first slot in from..to whose box shares a pixel with the shot's; -1 when none.
    // Blocks of eight boxes as two vectors of four (the width every x86-64 has); most blocks
    // hold no overlap and cost no branch per box.
    int32_t firstOverlap(int32_t from, int32_t to, int32_t sx, int32_t sy, int32_t sr,
                         int32_t sb) const
    {
        using V = int32_t __attribute__((vector_size(16)));
        const V lane{0, 1, 2, 3};
        auto test = [&](int32_t j) {
            auto at = [j](const std::array<int32_t, kRoom>& a) {
                V v;
                std::memcpy(&v, a.data() + j, sizeof v);
                return v;
            };
            return (at(live) != 0) & (lane <= to - j) & (sx <= at(right)) & (sr >= at(left)) &
                   (sy <= at(bottom)) & (sb >= at(top));
        };
        for (int32_t base = from; base <= to; base += kBlock) {
            const V low = test(base), high = test(base + 4);
            const V both = low | high;
            uint64_t words[2];
            std::memcpy(words, &both, sizeof words);
            if ((words[0] | words[1]) == 0)
                continue;
            for (int32_t k = 0; k < 4; ++k)
                if (low[k])
                    return base + k;
            for (int32_t k = 0; k < 4; ++k)
                if (high[k])
                    return base + 4 + k;
        }
        return -1;
    }
};

// Shot i against the enemies in slot order, with the boxes in step with the table.
bool HitEnemiesWith(Engine& e, int32_t i, EnemyBoxes& boxes)
{
    const SpellShot& shot = e.spells[static_cast<size_t>(i)];
    const SpellType& t = e.spellTypes[static_cast<size_t>(shot.spellType)];
    const Surface& pic = ImageEntry(e.sprites.imlWizWeapon, shot.spellType);
    const int64_t right = int64_t(shot.x) + pic.width - 1,
                  bottom = int64_t(shot.y) + pic.height - 1;
    if (right < INT32_MIN || bottom < INT32_MIN)
        return false; // an empty picture at the lowest position touches nothing
    const int32_t sr = EnemyBoxes::lastEdge(shot.x, pic.width);
    const int32_t sb = EnemyBoxes::lastEdge(shot.y, pic.height);
    const bool morph = t.special == "morph";
    int16_t n = HitLimit(t.hitsPerFrame);
    bool hit = false;
    const int32_t last = e.enemyMax;
    for (int32_t j = 0;; ++j) {
        // The bounds as the table stands after the hits before.
        j = boxes.firstOverlap(j, std::min(last, e.enemyMax), shot.x, shot.y, sr, sb);
        if (j < 0)
            break;
        hit = true;
        if (n <= 0)
            break;
        const bool polyimmune = TypeOfEnemy(e, j)->special == "polyimmune";
        const int32_t countBefore = e.enemyMax;
        const bool removed = DamageEnemy(e, j, i);
        --n;
        const bool morphed = morph && !removed && !polyimmune;
        if (morphed) {
            MorphToChecked(e, j);
            e.sounds.record(SoundKind::Morph);
        }
        // A death moves the later enemies down, a mother may add children, a morph gives
        // slot j another picture (for the shots after this one).
        if (removed || morphed || e.enemyMax != countBefore)
            boxes.refresh(e, j);
    }
    return hit;
}

} // namespace

bool HitEnemies(Engine& e, int32_t i)
{
    EnemyBoxes boxes;
    boxes.refresh(e, 0);
    return HitEnemiesWith(e, i, boxes);
}

void RemoveSpell(Engine& e, int32_t i)
{
    e.spells.removeAt(i);
}

void MoveSpells(Engine& e)
{
    SweepDown sweep(e.spells);
    const SpriteStore& sp = e.sprites;
    EnemyBoxes boxes;
    boxes.refresh(e, 0);
    for (int32_t i = sweep.first(); i >= 0; --i) {
        SpellShot& shot = e.spells[static_cast<size_t>(i)];
        if (shot.spellType < 0 || shot.spellType >= e.spellTypeCount ||
            shot.spellType >= kTypeSlots) {
            sweep.remove(i); // its spell is no longer loaded
            continue;
        }
        const SpellType& t = e.spellTypes[static_cast<size_t>(shot.spellType)];
        shot.y = saturate<int32_t>(double(shot.y) - t.speed);
        shot.rangeLeft = saturate<int32_t>(double(shot.rangeLeft) - t.speed);
        const Surface& pic = ImageEntry(sp.imlWizWeapon, shot.spellType);
        const Surface& mask =
            e.game.noTransparency ? pic : ImageEntry(sp.inlWizWeapMask, shot.spellType);
        DrawOnField(e, pic, mask, shot.x, shot.y);

        const bool spent = shot.rangeLeft <= 0 || shot.y > e.fieldHeight();
        if (HitEnemiesWith(e, i, boxes)) {
            if (!t.piercing || spent)
                sweep.remove(i);
            else
                sweep.keep(i);
            continue;
        }
        if (spent) {
            sweep.remove(i);
            continue;
        }
        if (t.special == "storm" && OverlapsWizard(e, shot.x, shot.y, pic)) {
            if (!ShieldAbsorbs(e, t.damage)) {
                const double amount = StrikeDamage(e, t.damage);
                if (HitMayEndGame(e, amount)) {
                    if (!RunNestedInSweep(e, sweep, i, i, [&] { HealthMeter(e, amount, '-'); }))
                        return;          // the game ended: the rest stay unmoved
                    boxes.refresh(e, 0); // a frame ran inside: the enemies may be new
                } else {
                    HealthMeter(e, amount, '-');
                }
                StrikeAftermath(e, t.damage);
            }
            if (!t.piercing) {
                sweep.remove(i);
                continue;
            }
        }
        sweep.keep(i);
    }
    sweep.finish();
}

} // namespace zb
