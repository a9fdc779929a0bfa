// Finding and opening a MOD's files: data-file and picture paths, loading pictures and sprite
// pairs, the unzip error and the warning for a name that climbs out of the MOD.
#include "content/mod_files.h"

#include <algorithm>
#include <filesystem>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "platform/pictures.h"

namespace zb {

UnzipError::UnzipError(const std::string& modFolder, std::optional<ReadError> why)
    : std::runtime_error("Please unzip the file " + ReportQuote(modFolder, kReportPathChars) +
                         ".zip into the Zimbrool Directory."),
      folder(modFolder), cause(std::move(why))
{
}

std::string ModFilePath(const Engine& e, const std::string& name)
{
    return resolveModFile(e.game.modPath, name);
}

std::string DataFilePath(const Engine& e, const std::string& name)
{
    return ModFilePath(e, e.iface.dataFolder + "\\" + name);
}

ItemReader OpenDataFile(const Engine& e, const std::string& name)
{
    return ItemReader::open(DataFilePath(e, name), e.problems, e.sv.texts);
}

std::string BasePicturePath(const Engine& e, const std::string& name)
{
    return ModFilePath(e, e.iface.baseFolder + "\\" + name);
}

std::string MaskPicturePath(const Engine& e, const std::string& name)
{
    return ModFilePath(e, e.iface.maskFolder + "\\" + name);
}

namespace {

const std::string kPictureExpected =
    "a picture file that exists and can be decoded (a regular file of at most " +
    std::to_string(kPictureFileBytes >> 20) + " MB)";

// "mask/maskcomet.bmp": a picture file as the MOD's author finds it from the MOD's folder.
std::string shownPath(const std::string& folder, const std::string& fileName)
{
    std::string path = folder + "/" + fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    return ReportQuote(path, kReportPathChars);
}

std::string sizeText(const Surface& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Loads one picture of a pair; an empty surface once its problem is noted.
Surface loadNamed(Engine& e, const ItemReader& in, const NamedPicture& named,
                  const std::string& folder)
{
    WarnIfOutsideMod(in, named.name.at, folder, named.fileName);
    const std::string path = ModFilePath(e, folder + "\\" + named.fileName);
    e.modPictures.push_back(path);
    if (auto picture = e.sv.pictures.load(path))
        return std::move(*picture);
    std::error_code ec;
    // A name with a NUL byte names no file (the system would read it only up to the NUL).
    const std::string why =
        path.find('\0') != std::string::npos || !std::filesystem::exists(path, ec)
            ? "does not exist"
        : !isReadableFile(path, kPictureFileBytes)
            ? "is not a regular file of at most " + std::to_string(kPictureFileBytes >> 20) + " MB"
            : "cannot be decoded as a picture";
    in.error(named.name.at, named.name.text, kPictureExpected,
             "picture \"" + ReportQuote(named.name.text, kReportItemChars) +
                 "\": " + shownPath(folder, named.fileName) + " " + why);
    return {};
}

} // namespace

void WarnIfOutsideMod(const ItemReader& in, const ItemPlace& at, const std::string& folder,
                      const std::string& name)
{
    if (climbsOut(folder + "\\" + name) && !climbsOut(folder))
        in.warn(at, "\"" + ReportQuote(name, kReportItemChars) +
                        "\" leaves the MOD's folder: the MOD will not travel as one folder");
}

Surface LoadPicture(Engine& e, const std::string& realPath)
{
    auto picture = e.sv.pictures.load(realPath);
    if (!picture)
        throw ReadError(realPath, 0, "", kPictureExpected);
    return std::move(*picture);
}

NamedPicture InFull(PlacedText name)
{
    std::string fileName = name.text;
    return {std::move(name), std::move(fileName)};
}

Surface LoadBasePicture(Engine& e, const ItemReader& in, const NamedPicture& base)
{
    return loadNamed(e, in, base, e.iface.baseFolder);
}

Surface LoadMaskPicture(Engine& e, const ItemReader& in, const NamedPicture& mask,
                        const NamedPicture& base, const Surface& basePicture)
{
    Surface picture = loadNamed(e, in, mask, e.iface.maskFolder);
    const bool sameSize =
        basePicture.width == picture.width && basePicture.height == picture.height;
    // A smaller mask leaves part of the sprite see-through; a larger one blanks the field.
    if (!basePicture.empty() && !picture.empty() && !sameSize)
        in.warn(mask.name.at, "picture \"" + ReportQuote(mask.name.text, kReportItemChars) +
                                  "\": " + shownPath(e.iface.maskFolder, mask.fileName) + " is " +
                                  sizeText(picture) + " but its base " +
                                  shownPath(e.iface.baseFolder, base.fileName) + " is " +
                                  sizeText(basePicture));
    if (sameSize)
        picture.changedPart = ChangedPart(basePicture, picture);
    return picture;
}

void LoadSpritePair(Engine& e, const ItemReader& in, const NamedPicture& base,
                    const NamedPicture& mask, Surface& baseOut, Surface& maskOut)
{
    baseOut = LoadBasePicture(e, in, base);
    maskOut = LoadMaskPicture(e, in, mask, base, baseOut);
}

} // namespace zb
