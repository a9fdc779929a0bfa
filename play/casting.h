// Casting the selected spell and stepping through the spell list.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;

// Casts the selected spell: needs a running frame timer, at least the mana cost and more
// health than the health cost. Shots that do not fit the full shot table are not created;
// the costs are taken all the same.
void CastSpell(Engine& e);
// Selects the next spell of the list, wrapping to the first.
void NextSpell(Engine& e);
// Selects the spell step places down the list (up when negative), wrapping at either end.
void StepSpell(Engine& e, int32_t step);

} // namespace zb
