// Casting the selected spell (costs, shots into the table) and stepping through the spell
// list.
#include "play/casting.h"

#include "core/engine.h"
#include "core/numbers.h"
#include "platform/random.h"
#include "play/meters.h"
#include "play/passes.h"
#include "play/spell_list.h"
#include "present/draw.h"

namespace zb {

void CastSpell(Engine& e)
{
    if (!e.timPlay.enabled)
        return;
    const int32_t s = SelectedSpell(e);
    if (!SpellTypeLoaded(e, s))
        return; // no spell to cast
    const SpellType& t = e.spellTypes[static_cast<size_t>(s)];
    const WizardStats& w = e.wizard;
    // Mana may be spent down to exactly 0, but health must keep at least 1: with 10 health a cost
    // of 9 passes and a cost of 10 does not. Subtracting in 64 bits keeps the lowest health from
    // wrapping round.
    if (w.mana < t.manaCost || int64_t(w.health) - 1 < t.healthCost)
        return;

    if (t.special != Special::Storm) {
        const Surface& pic = ImageEntry(e.sprites.imlWizWeapon, s);
        int32_t x = roundToInt32(CentreOn(w.x, e.sprites.picWiz.width, pic.width));
        if (t.special == Special::Shockwave)
            x = -10;
        e.spells.append(SpellShot{s, t.range, x, saturate<int32_t>(double(w.y) - 1)});
    } else {
        for (int32_t k = 0; k < t.stormCount; ++k) {
            // Leaving before the two draws means that shots without a slot use up no random
            // numbers.
            if (e.spells.full())
                break; // only the shots that fit
            // Two separate statements fix the order of the draws, x first; inside one call's
            // arguments the order would be unspecified and a seed would not repeat the same storm.
            const double r1 = e.sv.random.next();
            const double r2 = e.sv.random.next();
            const int32_t x = floorToInt32((e.fieldWidth() + 1.0) * r1);
            // Zero or negative, so shots start at or above the top edge: a spread of 100 and a
            // draw of 0.25 give 101 * 0.25 = 25.25, hence -25.
            const int32_t y = saturate<int32_t>(-intFloor((double(t.stormSpread) + 1) * r2));
            e.spells.append(SpellShot{s, t.range, x, y});
        }
    }

    if (t.special == Special::Storm)
        e.sounds.record(SoundKind::Storm);
    else
        e.sounds.record(SoundKind::Cast, s);
    ManaMeter(e, t.manaCost, '-');
    HealthMeter(e, t.healthCost, '-');
}

void StepSpell(Engine& e, int32_t step)
{
    if (!e.timPlay.enabled)
        return;
    const auto items = static_cast<int32_t>(e.lstWeapons.items.size());
    if (items == 0)
        return; // an empty list has nothing to select
    const int32_t s = SelectedSpell(e);
    // The remainder of a negative number is negative in C++, hence the second step: with 5 items,
    // going up from 0 gives -1, then 4.
    SelectSpellItem(e, ((s + step) % items + items) % items);
}

void NextSpell(Engine& e)
{
    StepSpell(e, 1);
}

} // namespace zb
