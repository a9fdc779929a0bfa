// index.txt of any content: the catalogue loads, or the read ends in a ReadError or the
// unzip message; nothing indexes outside the catalogue.
#include <cstddef>
#include <cstdint>

#include "content/mod_files.h"
#include "quiet_services.h"
#include "shell/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static zb::quiet::Rig rig;
    static const bool icon = (rig.writeFile("icon.bmp", data, 0), true);
    (void)icon;
    rig.writeFile("index.txt", data, size);
    zb::Engine& e = *rig.engine;
    e.modCount = 0;
    try {
        zb::ReadCatalogue(e);
        if (e.modCount > 0) {
            zb::SelectorNext(e);
            zb::SelectorPrevious(e);
        }
    } catch (const zb::ReadError&) {
    } catch (const zb::UnzipError&) {
    }
    if (e.modCount < 0 || e.modCount > zb::kModSlots)
        __builtin_trap();
    return 0;
}
