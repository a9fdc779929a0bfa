// A replay file of any content: it is refused with a ReplayFileError or read, and what was
// read is written and read again to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    zb::Replay r;
    try {
        r = zb::ParseReplay(text);
    } catch (const zb::ReplayFileError&) {
        return 0;
    }
    if (!(zb::ParseReplay(zb::ReplayText(r)) == r))
        __builtin_trap();
    return 0;
}
