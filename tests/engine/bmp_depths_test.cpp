// The BMP depths the author's guide names all load, each pixel as its colour (16 bits as
// near as five bits a colour come).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/fakes.h"

namespace zb::test {
namespace {

void put16(std::string& s, uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A 2 x 2 BMP of depth bits, uncompressed: a palette of colours for 8 bits or fewer (each
// pixel its index), else each pixel written as that depth stores it (16 bits: 5 of each).
std::string bmp(int bits, const std::vector<uint32_t>& palette, const std::vector<uint32_t>& px)
{
    std::string rows;
    for (int y = 1; y >= 0; --y) { // bottom row first
        std::string row;
        uint32_t acc = 0;
        int filled = 0;
        for (int x = 0; x < 2; ++x) {
            const uint32_t v = px[static_cast<size_t>(y * 2 + x)];
            if (bits < 8) {
                acc = (acc << bits) | v;
                filled += bits;
            } else if (bits == 8) {
                row += static_cast<char>(v);
            } else if (bits == 16) {
                const uint32_t r = (v >> 19) & 31, g = (v >> 11) & 31, b = (v >> 3) & 31;
                put16(row, (r << 10) | (g << 5) | b);
            } else {
                row += static_cast<char>(v & 0xFF);
                row += static_cast<char>((v >> 8) & 0xFF);
                row += static_cast<char>((v >> 16) & 0xFF);
                if (bits == 32)
                    row += '\0';
            }
        }
        if (bits < 8)
            row += static_cast<char>(acc << (8 - filled));
        while (row.size() % 4)
            row += '\0';
        rows += row;
    }
    std::string colours;
    for (uint32_t c : palette)
        put32(colours, c & 0xFFFFFF);
    const uint32_t offset = 54 + static_cast<uint32_t>(colours.size());
    std::string out = "BM";
    put32(out, offset + static_cast<uint32_t>(rows.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, 2);
    put32(out, 2);
    put16(out, 1);
    put16(out, static_cast<uint32_t>(bits));
    put32(out, 0); // no compression
    put32(out, static_cast<uint32_t>(rows.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, static_cast<uint32_t>(palette.size()));
    put32(out, 0);
    return out + colours + rows;
}

TEST(BmpDepths, OneFourEightSixteenTwentyFourAndThirtyTwoBitsLoad)
{
    const uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;
    const std::vector<uint32_t> shown = {red, green, blue, white};
    const struct {
        int bits;
        std::vector<uint32_t> palette, pixels, loaded;
    } cases[] = {
        {1, {0x000000, white}, {0, 1, 1, 0}, {0x000000, white, white, 0x000000}},
        {4, shown, {0, 1, 2, 3}, shown},
        {8, shown, {0, 1, 2, 3}, shown},
        // Five bits a colour, widened without filling the low bits: white is not pure white,
        // so a mask of 16 bits keeps nothing of the field as it was.
        {16, {}, shown, {0xF80000, 0x00F800, 0x0000F8, 0xF8F8F8}},
        {24, {}, shown, shown},
        {32, {}, shown, shown},
    };
    Rig rig;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::string path = rig.dir.filePath("pair" + std::to_string(c.bits) + ".bmp");
        writeFile(path, bmp(c.bits, c.palette, c.pixels));
        const std::optional<Surface> s = rig.pictures.load(path);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->width, 2);
        ASSERT_EQ(s->height, 2);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(s->pixels[i], 0xFF000000u | c.loaded[i]) << "pixel " << i;
    }
}

} // namespace
} // namespace zb::test
