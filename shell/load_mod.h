#pragma once

namespace zb {

struct Engine;

// Turns catalogue entry currentMod into the running MOD.
void LoadMod(Engine& e);
// Calls the MOD's readers in their fixed order.
void ReadModFiles(Engine& e);

} // namespace zb
