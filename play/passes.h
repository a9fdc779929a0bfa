// What the passes share: picture entries, the difficulty scale,
// overlap tests, strikes on the wizard, and the sweep that removes in the shift-down order.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/engine.h"
#include "core/loaded_rows.h"
#include "core/numbers.h"
#include "core/surface.h"
#include "present/draw.h"

namespace zb {

// Image-list entry `index` (zero-based). A list that lacks the entry gives an empty picture:
// zero size, drawn as nothing. Selecting a picture never copies its pixels.
inline const Surface& ImageEntry(const std::vector<Surface>& list, int32_t index)
{
    static const Surface none;
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return none;
    return list[static_cast<size_t>(index)];
}

// A value at difficulty 5 scaled to the game's difficulty. Divided first, as every caller did,
// so results stay bit for bit what the recorded replays expect.
inline double ByDifficulty(const Engine& e, double value)
{
    return value / 5.0 * e.game.difficulty;
}

// Strict rectangle overlap of an object at (sx, sy), size sw x sh, with one at (ox, oy),
// size ow x oh: the two share at least one pixel. Done in 64 bits so no sum overflows.
inline bool Overlaps(int64_t sx, int64_t sy, int64_t sw, int64_t sh, int64_t ox, int64_t oy,
                     int64_t ow, int64_t oh)
{
    return sx > ox - sw && sx < ox + ow && sy > oy - sh && sy < oy + oh;
}

// Whether a box overlaps the wizard's picture box.
inline bool OverlapsWizard(const Engine& e, int64_t x, int64_t y, const Surface& pic)
{
    const Surface& wiz = e.sprites.picWiz;
    return Overlaps(x, y, pic.width, pic.height, e.wizard.x, e.wizard.y, wiz.width, wiz.height);
}

// Whether HealthMeter(amount, '-') may end the game, and so run a whole frame nested inside
// the caller (see the frame contract in play/game.h). Conservative: false only when the health is sure to stay at 1 or more
// (the meter rounds half to even, clamps to the maximum, and ends nothing in the final frame).
inline bool HitMayEndGame(const Engine& e, double amount)
{
    if (e.finalFrame)
        return false;
    const WizardStats& w = e.wizard;
    if (w.maxHealth <= 0)
        return true;
    return !(e.cheats.unlimitedHealth || w.health - amount > 0.5);
}

// A strike of this power on the wizard (an enemy shot, a storm shot). A raised shield takes it
// when mana is at least three times the power, paying power x shieldHitCost straight from
// mana (the next meter call clamps); returns whether it did. A strike it does not take is
// heard before its health loss, which may end the game.
inline bool ShieldAbsorbs(Engine& e, int32_t power)
{
    if (!e.game.shieldUp || e.wizard.mana < double(power) * 3) {
        e.sounds.record(SoundKind::WizardHit);
        return false;
    }
    e.wizard.mana -= double(power) * e.wizard.shieldHitCost; // not through the meter
    return true;
}

// Health an unabsorbed strike takes, through armour.
inline double StrikeDamage(const Engine& e, int32_t power)
{
    return ByDifficulty(e, power) / e.wizard.armor;
}

// After the health loss of a strike: the score penalty and the large explosion on the wizard.
inline void StrikeAftermath(Engine& e, int32_t power)
{
    e.game.score -= ByDifficulty(e, power * e.game.hitScorePenalty);
    const SpriteStore& sp = e.sprites;
    DrawOnField(e, sp.picLargeExplBase, sp.picLargeExplMask,
                roundToInt16(CentreOn(e.wizard.x, sp.picWiz.width, sp.picLargeExplBase.width)),
                roundToInt16(CentreOn(e.wizard.y, sp.picWiz.height, sp.picLargeExplBase.height)));
}

// A pass that visits a live table from its last slot down and removes entries as it goes,
// with exactly the order the shift-down removal gives, at O(n) for the whole pass: the kept
// entries are packed against the top of the old range and moved down once at the end.
// Before code outside the pass may look at the table (a hit that can end the game runs a
// whole frame), settle() makes the table exactly what the shift-downs would have left.
template <typename T, int32_t N>
class SweepDown {
public:
    explicit SweepDown(LiveTable<T, N>& table)
        : table_(table.entries), count_(table.count), top_(table.count)
    {
    }

    int32_t first() const { return count_ - 1; }

    // Entry i, just visited, stays.
    void keep(int32_t i)
    {
        const int32_t dest = top_ - kept_ - 1;
        if (dest != i)
            table_[static_cast<size_t>(dest)] = std::move(table_[static_cast<size_t>(i)]);
        ++kept_;
    }
    // Entry i, just visited, leaves.
    void remove(int32_t) {}

    // The table as the shift-downs leave it with slots 0..i not yet decided: the count is
    // exact and the kept entries follow slot i.
    void settle(int32_t i)
    {
        const int32_t dest = i + 1;
        const int32_t src = top_ - kept_;
        if (dest != src)
            std::move(table_.begin() + src, table_.begin() + top_, table_.begin() + dest);
        top_ = dest + kept_;
        count_ = top_;
    }
    // After outside code ran on a settled table: take the table as it is now. False when it
    // no longer holds slot i (the pass cannot go on).
    bool resync(int32_t i)
    {
        if (count_ < i + 1)
            return false;
        top_ = count_;
        kept_ = count_ - (i + 1);
        return true;
    }
    // The pass is over (all visited, or stopped with slots 0..i left as they were).
    void finish(int32_t i = -1) { settle(i); }

private:
    std::array<T, static_cast<size_t>(N)>& table_;
    int32_t& count_;
    int32_t top_;      // end of the kept block
    int32_t kept_ = 0; // kept entries, packed in [top_ - kept_, top_)
};

// Runs code that may end the game, and so run a whole frame nested inside this pass: the table
// is first put in the state the shift-downs give with slots 0..settleAt undecided, then taken
// as the nested code left it, with slots 0..resumeFrom still to visit. False when the pass
// must stop there: the game ended, or the table no longer holds those slots.
template <typename T, int32_t N, typename Code>
bool RunNestedInSweep(Engine& e, SweepDown<T, N>& sweep, int32_t settleAt, int32_t resumeFrom,
                      Code code)
{
    sweep.settle(settleAt);
    code();
    return e.game.running && sweep.resync(resumeFrom);
}

} // namespace zb
