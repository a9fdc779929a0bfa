#pragma once

namespace zb {

struct Engine;

// A level was cleared (won) or the game was lost or stopped: the next level or the end.
void EndLevel(Engine& e, bool won);

} // namespace zb
