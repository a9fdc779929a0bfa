// The spell list: its selection, its click, and filling it from the spells available.
#include "play/spell_list.h"

#include "core/engine.h"
#include "platform/window_host.h"

namespace zb {

// Keeps the list's selection and the picture beside the mana bar in step: selecting by code runs
// the same click handling, and a rebuild reselects through it.
int32_t SelectedSpell(const Engine& e)
{
    return e.lstWeapons.selected >= 0 ? e.lstWeapons.selected : 0;
}

void SelectSpellItem(Engine& e, int32_t i)
{
    e.lstWeapons.selected = i;
    SpellListClick(e);
}

void SpellListClick(Engine& e)
{
    InputScope in(e.recording, {InputEvent::SpellPicked, e.lstWeapons.selected});
    if (e.lstWeapons.selected >= 0)
        e.play.magicPicture = e.lstWeapons.selected;
    if (e.game.running)
        e.sv.windows.focusKeyBox();
}

void RefreshSpellList(Engine& e)
{
    int32_t p = e.lstWeapons.selected;
    e.lstWeapons.items.clear();
    ++e.lstWeapons.version;
    e.lstWeapons.selected = -1;
    // With 3 spells available, a selection of 3 falls back to 0 and 2 stays; -1 passes through and
    // matches no item below.
    if (p >= e.spellsAvailable)
        p = 0;
    for (int32_t i = 0; i < e.spellTypeCount && i < e.spellsAvailable; ++i) {
        const SpellType& s = e.spellTypes[i];
        e.lstWeapons.items.push_back("(" + std::to_string(s.manaCost) + ") " + s.name);
        if (i == p)
            SelectSpellItem(e, i);
    }
}

} // namespace zb
