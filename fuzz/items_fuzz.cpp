// Any bytes through every kind of read: the reader either returns values or throws its
// ReadError; it never reads out of bounds or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/items.h"
#include "platform/text_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the sequence of reads; the rest is the file.
    const uint8_t plan = data[0];
    zb::ItemReader in("fuzz.txt", zb::decodeWindows1252(std::string(
                                      reinterpret_cast<const char*>(data + 1), size - 1)));
    try {
        if (plan & 1)
            in.skipHeader();
        for (int i = 0; i < 64; ++i) {
            switch ((plan >> 1) + i & 7) {
            case 0: in.item("an item"); break;
            case 1: in.text("text"); break;
            case 2: in.int16("a 16-bit value"); break;
            case 3: in.int32("a 32-bit value"); break;
            case 4: in.number("a number"); break;
            case 5: in.flag("a flag"); break;
            case 6: in.count("a count", 100); break;
            default: in.separator(); break;
            }
        }
    } catch (const zb::ReadError& e) {
        if (e.file != "fuzz.txt")
            __builtin_trap();
    }
    return 0;
}
