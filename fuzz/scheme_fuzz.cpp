// A scheme file of any content: LoadScheme sets the panel whole or tells why and changes
// nothing, and every up-down stays within its range.
#include <cstddef>
#include <cstdint>

#include "content/scheme_file.h"
#include "quiet_services.h"

namespace {
bool inRange(const zb::UpDown& u)
{
    return u.value >= u.min && u.value <= u.max;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zb::quiet::Rig rig;
    zb::Engine& e = *rig.engine;
    e.setup.wumkinTypes.items.assign(8, "type");
    e.setup.wumkinTypes.checked.assign(8, false);
    rig.writeFile("scheme.zfs", data, size);
    zb::LoadScheme(e, rig.folder + "/scheme.zfs");
    const zb::SetupPanel& s = e.setup;
    if (!inRange(s.wumkinLevels) || !inRange(s.health) || !inRange(s.magic) || !inRange(s.diff) ||
        !inRange(s.regen) || s.wumkinTypes.checked.size() != 8)
        __builtin_trap();
    return 0;
}
