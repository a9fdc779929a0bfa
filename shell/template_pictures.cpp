// The new MOD's pictures: sprites drawn from a few filled shapes, the background and the icon,
// written as 24-bit BMP bytes.
#include "shell/template_pictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace zb {

namespace {

// Index of pixel (x, y) in rows of the given width, counted in size_t so no product overflows.
size_t pixelAt(int x, int y, int width)
{
    // Row by row from the top: in a sprite 32 wide, pixel (3, 2) is 2 * 32 + 3 = 67.
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}
// A filled figure in a sprite's box, in fractions of the box (0 to 1).
struct Shape {
    enum Kind { Oval, Box, Peak } kind; // Peak: a triangle, its point at the top
    // y grows downward. right must exceed left and bottom exceed top, because covers() divides by
    // both differences.
    double left, top, right, bottom;
    uint32_t colour; // 0xRRGGBB; never pure black, which the mask's black would hide
    bool covers(double x, double y) const
    {
        // The edges belong to the figure. This test must come first: Box relies on it alone, and a
        // Peak would go on widening below its base.
        if (x < left || x > right || y < top || y > bottom)
            return false;
        // The point in fractions of the figure's own box, so that each kind needs just one formula
        // whatever its size.
        const double u = (x - left) / (right - left), v = (y - top) / (bottom - top);
        switch (kind) {
        // A circle of radius 0.5 around the middle in u and v, which is an ellipse filling the
        // box.
        case Oval: return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= 0.25;
        // Half the width grows with the depth: at v = 0.5 the triangle spans u from 0.25 to 0.75,
        // at v = 1 the full width.
        case Peak: return std::abs(u - 0.5) <= v / 2;
        case Box: return true;
        }
        return false;
    }
};

// The size is in pixels and the shapes are in fractions of it, so another size redraws the same
// picture in finer or coarser steps.
struct Sprite {
    std::string file; // "imp.bmp" gives base/baseimp.bmp and mask/maskimp.bmp
    int width, height;
    std::vector<Shape> shapes; // later ones drawn over earlier ones
};

// The base (the shapes on black) and the mask (black under the shapes, white around them).
std::pair<std::string, std::string> spritePair(const Sprite& s)
{
    // Pixels that no shape covers keep these values: black in the base, white in the mask.
    std::vector<uint32_t> base(static_cast<size_t>(s.width * s.height), 0);
    std::vector<uint32_t> mask(base.size(), 0xFFFFFF);
    // Each pixel is tested at its centre, hence the 0.5. In the dart, 4 by 10, row 0 has v = 0.05
    // and a half-width of 0.025, but the nearest centres lie 0.125 from the middle, so the row
    // stays empty. Row 2, with v = 0.25, is the first to get pixels.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (const Shape& shape : s.shapes)
                if (shape.covers((x + 0.5) / s.width, (y + 0.5) / s.height)) {
                    base[pixelAt(x, y, s.width)] = shape.colour;
                    mask[pixelAt(x, y, s.width)] = 0;
                }
    return {BmpBytes(s.width, s.height, base), BmpBytes(s.width, s.height, mask)};
}

using enum Shape::Kind;

// The order is the depth: the face hides the robe's point, the brim and hat cover the top of the
// face, and the eyes come last.
const std::vector<Shape> kWizardShapes = {
    {Peak, 0.15, 0.35, 0.85, 1.0, 0x3050C0},  // robe
    {Oval, 0.3, 0.22, 0.7, 0.5, 0xF0C8A0},    // face
    {Box, 0.05, 0.28, 0.95, 0.34, 0x283C90},  // hat brim
    {Peak, 0.25, 0.0, 0.75, 0.3, 0x283C90},   // hat
    {Oval, 0.38, 0.32, 0.48, 0.38, 0x202020}, // eyes
    {Oval, 0.52, 0.32, 0.62, 0.38, 0x202020},
};

std::vector<Shape> shieldShapes()
{
    // The dark oval leaves a light ring of the first one showing, nearly 3 pixels thick at the
    // sides (0.06 * 46).
    std::vector<Shape> shapes = {{Oval, 0.0, 0.0, 1.0, 1.0, 0x80E0FF},
                                 {Oval, 0.06, 0.05, 0.94, 0.95, 0x103048}};
    // The wizard, 32 by 40 pixels, in the middle of the shield's 46 by 52.
    for (Shape s : kWizardShapes) {
        // The margins centre the wizard: (46 - 32) / 2 = 7 and (52 - 40) / 2 = 6. The robe's left
        // edge, 0.15, becomes (7 + 4.8) / 46, about 0.257. s is a copy, so kWizardShapes stays as
        // it is.
        s.left = (7 + s.left * 32) / 46;
        s.right = (7 + s.right * 32) / 46;
        s.top = (6 + s.top * 40) / 52;
        s.bottom = (6 + s.bottom * 40) / 52;
        shapes.push_back(s);
    }
    return shapes;
}

std::vector<Sprite> sprites()
{
    const auto boom = [](const std::string& file, int size, uint32_t outer, uint32_t inner) {
        return Sprite{file,
                      size,
                      size,
                      {{Oval, 0.0, 0.0, 1.0, 1.0, outer},
                       {Oval, 0.2, 0.2, 0.8, 0.8, inner},
                       {Oval, 0.38, 0.38, 0.62, 0.62, 0xFFFFE0}}};
    };
    const auto icon = [](const std::string& file, Shape::Kind kind, uint32_t colour) {
        return Sprite{file,
                      24,
                      24,
                      {{Oval, 0.0, 0.0, 1.0, 1.0, 0x404040}, {kind, 0.2, 0.2, 0.8, 0.8, colour}}};
    };
    // The sizes of the wizard and the shield are repeated as numbers in shieldShapes(); change
    // them together or the wizard in the shield no longer fits.
    return {
        {"wizard.bmp", 32, 40, kWizardShapes},
        {"shield.bmp", 46, 52, shieldShapes()},
        {"imp.bmp",
         28,
         24,
         {{Peak, 0.05, 0.0, 0.35, 0.45, 0xA02020},
          {Peak, 0.65, 0.0, 0.95, 0.45, 0xA02020},
          {Oval, 0.0, 0.2, 1.0, 1.0, 0xD03030},
          {Oval, 0.25, 0.4, 0.45, 0.6, 0xFFF080},
          {Oval, 0.55, 0.4, 0.75, 0.6, 0xFFF080},
          {Box, 0.3, 0.75, 0.7, 0.82, 0x401010}}},
        {"dart.bmp", 4, 10, {{Peak, 0.0, 0.0, 1.0, 1.0, 0xFF8020}}},
        {"spark.bmp",
         6,
         12,
         {{Oval, 0.0, 0.0, 1.0, 1.0, 0x60C0FF}, {Oval, 0.25, 0.2, 0.75, 0.8, 0xE0F8FF}}},
        {"coin.bmp",
         12,
         12,
         {{Oval, 0.0, 0.0, 1.0, 1.0, 0xE0B020}, {Oval, 0.25, 0.25, 0.75, 0.75, 0xFFE060}}},
        icon("iconspell.bmp", Peak, 0x60C0FF),
        icon("iconheart.bmp", Oval, 0xE03040),
        icon("iconregen.bmp", Box, 0x40D060),
        icon("iconarmor.bmp", Box, 0xB0B0C0),
        icon("iconmana.bmp", Oval, 0x4060F0),
        boom("boomlarge.bmp", 36, 0xE04010, 0xFFA020),
        boom("boomsmall.bmp", 20, 0xC06010, 0xFFC040),
        boom("boomdeath.bmp", 36, 0x802080, 0xE060E0),
    };
}

// The play field's size: a night sky that darkens upward, with stars.
std::string background()
{
    constexpr int width = 697, height = 393;
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    // A fixed seed, so the stars fall on the same pixels in every run.
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Whole steps from 0 in the top row to 59 in the bottom one (392 * 60 / 393). The
            // colour runs from (8, 8, 30) to (37, 27, 89), so no channel spills into the next.
            const uint32_t t = static_cast<uint32_t>(y * 60 / height);
            pixels[pixelAt(x, y, width)] = ((8 + t / 2) << 16) | ((8 + t / 3) << 8) | (30 + t);
        }
    for (int star = 0; star < 120; ++star) {
        // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat
        // quickly, so the lowest 8 are dropped before the remainder is taken.
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % width);
        seed = seed * 1103515245u + 12345u;
        // Stars keep to the upper 294 rows (393 * 3 / 4). Two may fall on one pixel, so 120 is the
        // most there can be.
        const int y = static_cast<int>((seed >> 8) % (height * 3 / 4));
        pixels[pixelAt(x, y, width)] = 0xC0C8E0;
    }
    return BmpBytes(width, height, pixels);
}

std::string iconPicture()
{
    // Only the base is used: the Box fills the whole picture, so no pixel is left for a mask to
    // cut out.
    const auto [base, mask] = spritePair({"",
                                          24,
                                          24,
                                          {{Box, 0.0, 0.0, 1.0, 1.0, 0x101838},
                                           {Peak, 0.15, 0.05, 0.85, 0.95, 0x3050C0},
                                           {Oval, 0.35, 0.55, 0.65, 0.8, 0xFFE060}}});
    return base;
}

} // namespace

// pixels holds the top row first and needs at least width * height entries, as they are read
// without a bounds check.
std::string BmpBytes(int width, int height, const std::vector<uint32_t>& pixels)
{
    // BMP rows are padded to a multiple of 4 bytes: 697 pixels take 2091 bytes and are stored as
    // 2092.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::string out;
    // Lowest byte first, as BMP numbers are stored. It also orders a pixel: 0x3050C0 goes out as
    // C0 50 30, which is blue, green, red.
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    out += "BM";
    // The two headers take 14 + 40 = 54 bytes, and the pixels start right after them. The dart's
    // file is 54 + 12 * 10 = 174 bytes.
    put(54 + imageBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(imageBytes, 4);
    put(2835, 4); // 72 dots per inch
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // A positive height in the header means that the bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            put(pixels[pixelAt(x, y, width)] & 0xFFFFFF, 3);
        out.append(rowBytes - static_cast<uint32_t>(width) * 3, '\0');
    }
    return out;
}

std::vector<TemplatePicture> TemplatePictures()
{
    std::vector<TemplatePicture> pictures = {{"icon.bmp", iconPicture()},
                                             {"background.bmp", background()}};
    for (const Sprite& sprite : sprites()) {
        // Not const, so that the moves below hand over the bytes instead of copying them.
        auto [base, mask] = spritePair(sprite);
        pictures.push_back({"base/base" + sprite.file, std::move(base)});
        pictures.push_back({"mask/mask" + sprite.file, std::move(mask)});
    }
    return pictures;
}

} // namespace zb
