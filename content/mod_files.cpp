#include "content/mod_files.h"

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "platform/pictures.h"

namespace zb {

UnzipError::UnzipError(const std::string& folder)
    : std::runtime_error("Please unzip the file " + ReportQuote(folder, kReportPathChars) +
                         ".zip into the Zimbrool Directory.")
{
}

std::string DataFilePath(const Engine& e, const std::string& name)
{
    return resolvePath(e.game.modPath + e.iface.dataFolder + "\\" + name);
}

ItemReader OpenDataFile(const Engine& e, const std::string& name)
{
    return ItemReader::open(DataFilePath(e, name));
}

std::string BasePicturePath(const Engine& e, const std::string& name)
{
    return resolvePath(e.game.modPath + e.iface.baseFolder + "\\" + name);
}

std::string MaskPicturePath(const Engine& e, const std::string& name)
{
    return resolvePath(e.game.modPath + e.iface.maskFolder + "\\" + name);
}

Surface LoadPicture(Engine& e, const std::string& realPath)
{
    auto picture = e.sv.pictures.load(realPath);
    if (!picture)
        throw ReadError(
            realPath, 0, "",
            "a picture file that exists and can be decoded (a regular file of at most " +
                std::to_string(kPictureFileBytes >> 20) + " MB)");
    return std::move(*picture);
}

} // namespace zb
