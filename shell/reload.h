// Reading the running MOD again after its author saved a file, keeping the start panel.
#pragma once
#include <string>

namespace zb {

struct Engine;

// Reads the running MOD again after its author saved a file, in the set-up state (no game
// running or paused, no end panel). The MOD is checked first in an engine of its own: one with errors stays
// loaded as it was. Otherwise it is read again, keeping the start panel's choices where they
// still apply (game type, up-down values, checks, the checked enemy types by name, the
// selected scheme by file name). Never throws. Returns the status line: "Reloaded enemy.txt",
// or the first problem as "data/enemy.txt:21: ..." (its path from the MOD's folder).
std::string ReloadMod(Engine& e, const std::string& changedFile);

// Whether a reload may run now: no game running or paused, and no end panel over a finished
// one.
bool CanReloadMod(const Engine& e);

} // namespace zb
