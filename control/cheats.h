#pragma once

namespace zb {

struct Engine;

// "Disactivate Cheat Codes": every flag false, cheated included.
void ClearCheats(Engine& e);

} // namespace zb
