// The new MOD's pictures: sprites drawn from a few filled shapes, the background and the icon.
#pragma once
#include <string>
#include <vector>

namespace zb {

// One picture file of the new MOD: its path inside the MOD's folder and its BMP bytes.
struct TemplatePicture {
    std::string path;
    std::string bytes;
};

// Every picture of the new MOD: the icon, the background, and each sprite's base and mask.
std::vector<TemplatePicture> TemplatePictures();

} // namespace zb
