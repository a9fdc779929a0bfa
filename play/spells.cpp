// The spell shots: the spell pass, hits on enemies with the morph, and removal.
#include "play/spells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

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
// which keeps the strict overlap test exact. A coarse grid of bands over the field says
// which slots can touch a shot: each band of columns and each band of rows holds the set of
// slots whose box reaches into it, and only the slots in both sets are tested, in slot order.
struct EnemyBoxes {
    // 32-pixel bands; a box beyond the last band counts in it, so any overlap shares a band.
    static constexpr int32_t kBandShift = 5;
    static constexpr int32_t kBands = 32;
    static constexpr int32_t kWords = 2;
    static_assert(kEnemySlots <= 64 * kWords);
    using Slots = std::array<uint64_t, kWords>;
    static constexpr int32_t kWideBands = 4;

    std::array<int32_t, kEnemySlots> left{}, right{}, top{}, bottom{};
    std::array<Slots, kBands> columns{}, rows{};
    Slots inGrid{};

    static int32_t lastEdge(int64_t origin, int64_t size)
    {
        return static_cast<int32_t>(std::clamp<int64_t>(origin + size - 1, INT32_MIN, INT32_MAX));
    }

    static int32_t bandOf(int32_t v) { return std::clamp(v >> kBandShift, 0, kBands - 1); }

    // The bands from edge a to edge b. An empty box (its last edge one before its first) still
    // overlaps a box that covers both edges, so it counts in the bands of both.
    struct Bands {
        int32_t first, last;
    };
    static Bands bandsOf(int32_t a, int32_t b)
    {
        return {bandOf(std::min(a, b)), bandOf(std::max(a, b))};
    }

    // The union of a grid's bands. Past a few bands (a shockwave across the field) it would
    // hold most slots anyway: every slot in the grid is taken and the exact test sorts them.
    Slots slotsIn(const std::array<Slots, kBands>& grid, Bands bands) const
    {
        if (bands.last - bands.first >= kWideBands)
            return inGrid;
        Slots s{};
        for (int32_t b = bands.first; b <= bands.last; ++b)
            for (int32_t w = 0; w < kWords; ++w)
                s[w] |= grid[b][w];
        return s;
    }

    // The low n bits of a word (n clamped to 0..64).
    static uint64_t lowBits(int32_t n)
    {
        n = std::clamp(n, 0, 64);
        return n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    }

    // Slots from..to as they are now; slots past enemyMax leave the grid.
    void refresh(const Engine& e, int32_t from, int32_t to = kEnemySlots - 1)
    {
        from = std::max(from, 0);
        // The bits of slots from..to are cleared in every band.
        Slots keep{};
        for (int32_t w = 0; w < kWords; ++w)
            keep[w] = ~(lowBits(to + 1 - 64 * w) & ~lowBits(from - 64 * w));
        for (auto* grid : {&columns, &rows})
            for (Slots& band : *grid)
                for (int32_t w = 0; w < kWords; ++w)
                    band[w] &= keep[w];
        for (int32_t w = 0; w < kWords; ++w)
            inGrid[w] &= keep[w];
        const int32_t last = std::min({to, e.enemyMax, kEnemySlots - 1});
        for (int32_t j = from; j <= last; ++j) {
            const Enemy& en = e.enemies[static_cast<size_t>(j)];
            const Surface& ep = ImageEntry(e.sprites.imlWumkin, en.type);
            const int64_t r = int64_t(en.x) + ep.width - 1, b = int64_t(en.y) + ep.height - 1;
            left[j] = en.x;
            top[j] = en.y;
            right[j] = lastEdge(en.x, ep.width);
            bottom[j] = lastEdge(en.y, ep.height);
            // Only an enemy whose type is loaded and whose box touches a 32-bit value.
            if (!TypeOfEnemy(e, j) || r < INT32_MIN || b < INT32_MIN)
                continue;
            const uint64_t bit = uint64_t(1) << (j % 64);
            inGrid[j / 64] |= bit;
            const Bands across = bandsOf(left[j], right[j]), down = bandsOf(top[j], bottom[j]);
            for (int32_t c = across.first; c <= across.last; ++c)
                columns[c][j / 64] |= bit;
            for (int32_t c = down.first; c <= down.last; ++c)
                rows[c][j / 64] |= bit;
        }
    }

    // The first slot in from..to whose box shares a pixel with the shot's; -1 when none.
    int32_t firstOverlap(int32_t from, int32_t to, int32_t sx, int32_t sy, int32_t sr,
                         int32_t sb) const
    {
        const Slots across = slotsIn(columns, bandsOf(sx, sr));
        const Slots down = slotsIn(rows, bandsOf(sy, sb));
        for (int32_t w = std::max(from, 0) / 64; w < kWords && 64 * w <= to; ++w) {
            uint64_t near = across[w] & down[w];
            if (64 * w < from)
                near &= ~uint64_t(0) << (from - 64 * w);
            for (; near != 0; near &= near - 1) {
                const int32_t j = 64 * w + std::countr_zero(near);
                if (j > to)
                    return -1;
                if (sx <= right[j] && sr >= left[j] && sy <= bottom[j] && sb >= top[j])
                    return j;
            }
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
    const bool morph = t.special == Special::Morph;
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
        const bool polyimmune = TypeOfEnemy(e, j)->special == Special::PolyImmune;
        const int32_t countBefore = e.enemyMax;
        const bool removed = DamageEnemy(e, j, i);
        --n;
        const bool morphed = morph && !removed && !polyimmune;
        if (morphed) {
            MorphToChecked(e, j);
            e.sounds.record(SoundKind::Morph);
        }
        // A death moves the later enemies down; otherwise a morph gives slot j another
        // picture (for the shots after this one) and a mother with no room for all her
        // children stays, with those that fitted added at the end.
        if (removed) {
            boxes.refresh(e, j);
        } else {
            if (morphed)
                boxes.refresh(e, j, j);
            if (e.enemyMax != countBefore)
                boxes.refresh(e, std::min(countBefore, e.enemyMax) + 1);
        }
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
        if (!SpellTypeLoaded(e, shot.spellType)) {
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
        if (t.special == Special::Storm && OverlapsWizard(e, shot.x, shot.y, pic)) {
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
