// Pictures on the desktop: any format Qt reads, after the engine's checks of the file.
#include "platform/qt/qt_pictures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <QImage>

#include "core/limits.h"
#include "platform/files.h"

namespace zb {

std::optional<Surface> QtPictureLoader::load(const std::string& path)
{
    if (!isReadableFile(path, kPictureFileBytes) || isCutBmp(path))
        return std::nullopt;
    // Read here, not by Qt: a path is the file system's bytes, which need not be UTF-8.
    std::error_code ec;
    const std::string bytes = fileHead(path, std::filesystem::file_size(path, ec));
    QImage image = QImage::fromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    if (image.isNull())
        return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    Surface s(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(line, line + image.width(), s.row(y));
    }
    return s;
}

} // namespace zb
