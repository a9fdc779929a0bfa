// Hand-edited settings of any content: the options and the high scores load with defined
// values. The input is split at NUL bytes into the values of the keys, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "play/scores.h"
#include "present/options.h"
#include "quiet_services.h"

// Turns one input into stored option and score strings, then loads them into an engine that is
// reused from run to run. Only the timer interval and control mode are checked afterwards; the
// scores just have to load without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zb::quiet::Rig rig;
    zb::Engine& e = *rig.engine;
    e.game.modName = "M";
    e.game.modPath = rig.folder + "\\";

    // Starts with one empty value so back() is valid; "a", NUL, NUL, "b" gives "a", "", "b".
    std::vector<std::string> values(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            values.emplace_back();
        else
            values.back() += static_cast<char>(data[i]);
    }
    static const char* const optionKeys[] = {"Trans",     "ShowPic",  "Flicker",   "Speed",
                                             "Color",     "Picture",  "PlayMusic", "ControlMode",
                                             "KeyLeft",   "KeyRight", "KeyFire",   "KeyShift",
                                             "KeyShield", "KeyPause", "KeyStop"};
    size_t v = 0;
    // The rig outlives a run, so without this a short input would load keys left by an earlier
    // one.
    rig.settings.clear();
    for (const char* key : optionKeys)
        if (v < values.size())
            rig.settings.write("M-Options", key, values[v++]);
    // Scores take what the 15 options leave, so they need at least 15 NULs; the last row may get
    // Final without Player.
    for (int row = 0; row < 10 && v < values.size(); ++row) {
        rig.settings.write(zb::ScoreSection(e, row), "Final", values[v++]);
        if (v < values.size())
            rig.settings.write(zb::ScoreSection(e, row), "Player", values[v++]);
    }
    zb::LoadOptions(e);
    zb::LoadScores(e);
    if (e.timPlay.interval <= 0 || e.game.controlMode < 0 || e.game.controlMode > 1)
        __builtin_trap();
    return 0;
}
