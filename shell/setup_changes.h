// The player's changes to the start panel's set-up: each made by the panel's rule and
// remembered at once for the MOD's next run.
#pragma once
#include <functional>

namespace zb {

struct Engine;

// A change the player makes on the start panel (a game type, an up-down, a box, an enemy type,
// a scheme loaded): change runs the panel's rule, then the set-up is remembered. Changes made
// by code (a scheme read by the checker, the stored set-up restored) are not remembered.
void ChangeSetup(Engine& e, const std::function<void(Engine&)>& change);

} // namespace zb
