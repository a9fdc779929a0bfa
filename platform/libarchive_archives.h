// The archive service through libarchive.
#pragma once
#include "platform/archive.h"

namespace zb {

// Archives through libarchive. Reads zip, 7z and tar (plain, gzip, xz, bzip2) only.
class LibArchives : public Archives {
public:
    std::unique_ptr<ArchiveReader> read(const std::string& path) override;
    std::unique_ptr<ZipWriter> writeZip(int fd) override;
};

} // namespace zb
