// The cheat codes: typed in the cheat box, replayed from a recording, or all switched off.
#pragma once
#include <string>

namespace zb {

struct Engine;

// "Disactivate Cheat Codes": every flag false, cheated included.
void ClearCheats(Engine& e);

// txtCheat Change: the box now holds text. A whole code, in any letter case, switches its
// cheat on (message, empty box, cheated) or, for the last code, shows the sprite window.
void CheatTextChanged(Engine& e, const std::string& text);
// The same for the text of a replay that is watched or verified: the flags change as they did,
// and nothing is shown (no message, no sprite window).
void ReplayCheatText(Engine& e, const std::string& text);

} // namespace zb
