// The cheat codes: typed in the cheat box, replayed from a recording, or all switched off.
#include "play/cheats.h"

#include <cctype>

#include "core/engine.h"
#include "core/limits.h"
#include "platform/dialogs.h"
#include "platform/window_host.h"

namespace zb {

namespace {

struct CheatCode {
    const char* code;
    // A pointer to member lets one loop set whichever flag the row names. A row without a flag
    // returns before its message is read, so that may be null as well.
    bool CheatFlags::*flag; // nullptr: the sprite window
    const char* message;
};

// In the order they are tested.
const CheatCode kCodes[] = {
    {"summon every spark i own", &CheatFlags::gatling,
     "Cheat Enabled: Gatling Firing Mode (hold down FIRE)"},
    {"zebra crossing lanterns glow under rosy comets", &CheatFlags::morphable,
     "Cheat Enabled: Morphable Wumkins (R-CLICK on wumkin)"},
    {"quartzite + nocturnal opera scrolls", &CheatFlags::creatable,
     "Cheat Enabled: Creatable Wumkins (press F1)"},
    {"plain wooden gizmo set: only use glues", &CheatFlags::pokable,
     "Cheat Enabled: Pokable Wumkins (L-CLICK on wumkin)"},
    {"we adore gold keys", &CheatFlags::unlimitedHealth, "Cheat Enabled: Unlimited Health"},
    {"my cat would want more tuna on some days", &CheatFlags::unlimitedMana,
     "Cheat Enabled: Unlimited Mana"},
    {"xyz789demo: q-mode", nullptr, nullptr},
};

// Only the typed text is lowered, so the codes in the table must be written in lower case to
// match. The cast to unsigned char is needed because tolower is undefined for negative char
// values.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void ClearCheats(Engine& e)
{
    e.cheats = CheatFlags{};
}

namespace {

// Typed and replayed text share this path, and shown holds back only the window and the message,
// so the flags and the stored text change alike in both. "We Adore Gold Keys" sets
// unlimitedHealth, then the nested call leaves cheatText empty, and cheated is set last.
void cheatText(Engine& e, const std::string& text, bool shown)
{
    // Lives until the function returns, so the nested call that empties the box opens its own
    // scope inside this one.
    InputScope in(e.recording, {InputEvent::CheatText, 0, 0, 0, text});
    e.setup.cheatText = text;
    const std::string typed = lower(text);
    for (const CheatCode& c : kCodes) {
        if (typed != c.code)
            continue;
        if (!c.flag) {
            if (shown)
                e.sv.windows.showSpriteWindow();
            cheatText(e, "", shown); // emptying the box is a change too; it matches nothing
            return;
        }
        e.cheats.*c.flag = true;
        if (shown)
            e.sv.dialogs.message(c.message, kProgramTitle);
        cheatText(e, "", shown);
        // Reached only by codes that have a flag: the sprite window's row returns earlier and
        // leaves cheated as it was.
        e.cheats.cheated = true;
        return;
    }
}

} // namespace

void CheatTextChanged(Engine& e, const std::string& text)
{
    cheatText(e, text, true);
}

void ReplayCheatText(Engine& e, const std::string& text)
{
    cheatText(e, text, false);
}

} // namespace zb
