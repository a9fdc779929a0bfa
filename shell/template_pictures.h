// The new MOD's pictures: sprites drawn from a few filled shapes, the background and the icon,
// and the BMP bytes they are written as.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

// One picture file of the new MOD: its path inside the MOD's folder and its BMP bytes.
struct TemplatePicture {
    std::string path;
    std::string bytes;
};

// A 24-bit BMP of pixels 0xRRGGBB, given row by row from the top: rows stored bottom up, each
// padded to four bytes.
std::string BmpBytes(int width, int height, const std::vector<uint32_t>& pixels);

// Every picture of the new MOD: the icon, the background, and each sprite's base and mask.
std::vector<TemplatePicture> TemplatePictures();

} // namespace zb
