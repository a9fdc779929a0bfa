// The archive service the installer uses: reading archives entry by entry and writing zips.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace zb {

// A truncated, corrupt or unreadable archive, or one that cannot be written.
struct ArchiveError : std::runtime_error {
    explicit ArchiveError(const std::string& what, bool full = false)
        : std::runtime_error(what), diskFull(full)
    {
    }
    bool diskFull; // the disk it was written to is full
};

struct ArchiveEntry {
    enum Type { File, Folder, Link, Other }; // Other: a device, a FIFO, a socket
    std::string path;                        // as stored, "/" between folders
    Type type = File;
    bool encrypted = false;
};

// One archive read from its start to its end, entry by entry.
class ArchiveReader {
public:
    virtual ~ArchiveReader() = default;
    // The next entry; nullopt at the end.
    virtual std::optional<ArchiveEntry> next() = 0;
    // Writes the current file entry to target, a path the caller has checked, through the
    // library's secure extraction (no link followed, no ".."). After each block, check gets
    // the entry's unpacked and packed bytes so far; a reason it returns stops the extraction
    // with an ArchiveError carrying it ("" goes on).
    using Progress = std::function<std::string(int64_t unpacked, int64_t packed)>;
    virtual void extractTo(const std::string& target, const Progress& check) = 0;
};

// A zip made entry by entry, with fixed times and permissions so equal input gives equal bytes.
class ZipWriter {
public:
    virtual ~ZipWriter() = default;
    virtual void addFolder(const std::string& path) = 0;
    virtual void addFile(const std::string& path, const std::string& bytes) = 0;
    // A file of size bytes, read from source a chunk at a time.
    virtual void addFileFrom(const std::string& path, const std::string& source, int64_t size) = 0;
    // Writes the end of the archive; nothing is complete before.
    virtual void finish() = 0;
};

// Reading and writing archives (.zip, .7z, .tar.gz, .tar.xz, .tar.bz2).
class Archives {
public:
    virtual ~Archives() = default;
    virtual std::unique_ptr<ArchiveReader> read(const std::string& path) = 0;
    // A zip written to an open file (an AtomicFile's), which stays open.
    virtual std::unique_ptr<ZipWriter> writeZip(int fd) = 0;
};

} // namespace zb
