// The editor's sprite preview: the pair found by its folders' prefixes, drawn by the game's own
// DrawSprite over the middle of the field's background.
#include "shell/editor/sprite_preview.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/pictures.h"
#include "present/draw.h"
#include "shell/editor/mod_document.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

bool startsWithIgnoringCase(const std::string& name, const std::string& prefix)
{
    return name.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool sameFolder(const fs::path& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

} // namespace

SpritePreview PreviewSpritePair(PictureLoader& pictures, const ModDocument& doc,
                                const std::string& picturePath)
{
    const fs::path picture(picturePath);
    const std::string name = picture.filename().string();
    std::string basePath = picturePath, maskPath = picturePath;
    if (sameFolder(picture.parent_path(), doc.baseFolder()) && startsWithIgnoringCase(name, "base"))
        maskPath = resolveInside(doc.maskFolder(), "mask" + name.substr(4));
    else if (sameFolder(picture.parent_path(), doc.maskFolder()) &&
             startsWithIgnoringCase(name, "mask"))
        basePath = resolveInside(doc.baseFolder(), "base" + name.substr(4));
    else
        maskPath.clear(); // a picture of no pair: shown as it is

    SpritePreview p;
    if (std::optional<Surface> base = pictures.load(basePath)) {
        p.base = std::move(*base);
        p.baseFound = true;
    }
    if (std::optional<Surface> mask = maskPath.empty() ? std::nullopt : pictures.load(maskPath)) {
        p.mask = std::move(*mask);
        p.maskFound = true;
        p.maskOtherSize =
            p.baseFound && (p.mask.width != p.base.width || p.mask.height != p.base.height);
        // A black mask pixel is one where the sprite shows.
        p.maskHidesAll = std::none_of(p.mask.pixels.begin(), p.mask.pixels.end(),
                                      [](uint32_t px) { return (px & 0xFFFFFFu) == 0; });
    }
    if (!p.baseFound)
        return p;
    // The middle of the background, the sprite's size with a margin of a quarter round it.
    const int32_t w = p.base.width + p.base.width / 2, h = p.base.height + p.base.height / 2;
    p.drawn = Surface(w, h);
    if (std::optional<Surface> back = pictures.load(doc.background())) {
        const int32_t x0 = std::max(0, (back->width - w) / 2);
        const int32_t y0 = std::max(0, (back->height - h) / 2);
        for (int32_t y = 0; y < h && y0 + y < back->height; ++y)
            for (int32_t x = 0; x < w && x0 + x < back->width; ++x)
                p.drawn.row(y)[x] = back->row(y0 + y)[x0 + x];
    }
    // As the game draws it: a mask of another size at its own size too.
    DrawSprite(p.drawn, p.base, p.mask, p.base.width / 4, p.base.height / 4, p.maskFound);
    return p;
}

} // namespace zb
