// The spell list: its selection, its click, and filling it from the spells available.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// Index of the first selected spell-list item; 0 when none is selected.
int32_t SelectedSpell(const Engine& e);
// Selects item i of the spell list by code, which runs the list's Click handling.
void SelectSpellItem(Engine& e, int32_t i);
// lstWeapons Click: the selected spell's picture beside the mana bar; focus back to the keys.
void SpellListClick(Engine& e);
// Rebuilds the list from spellsAvailable, keeping a selection that is still in range.
void RefreshSpellList(Engine& e);

} // namespace zb
