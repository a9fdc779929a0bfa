// The archive service through libarchive: reading zip, 7z and tar entry by entry with secure
// extraction, and writing reproducible zips.
#include "platform/libarchive_archives.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

namespace zb {

namespace {

// Wraps libarchive handles behind the reader and writer interfaces, turning each library failure
// into an ArchiveError with the library's own words. Reading is a loop: next() moves to an entry,
// and extractTo() drains that entry's data from the same handle into a second handle that writes
// to disk, so it belongs right after the next() that returned the entry. Writing goes header
// first, then data, entry after entry, until finish() closes the zip.
constexpr size_t kReadBlock = 64 * 1024;
// 2000-01-01: a packed MOD's files all carry this time, so equal folders give equal zips.
constexpr time_t kFixedTime = 946684800;

// Returns a copy, because libarchive's text belongs to the handle and goes when that is freed.
std::string reason(archive* a)
{
    const char* text = archive_error_string(a);
    // The library names no reason for some archives cut short (a 7z's missing end).
    return text ? text : "it is cut short or damaged";
}

// A spent quota (EDQUOT) counts as a full disk. It reads the handle's last error, so it is asked
// right after the failing call.
bool diskFull(archive* a)
{
    return archive_errno(a) == ENOSPC || archive_errno(a) == EDQUOT;
}

class LibArchiveReader : public ArchiveReader {
public:
    explicit LibArchiveReader(const std::string& path) : a_(archive_read_new())
    {
        archive_read_support_format_zip(a_);
        archive_read_support_format_7zip(a_);
        archive_read_support_format_tar(a_);
        archive_read_support_filter_gzip(a_);
        archive_read_support_filter_xz(a_);
        archive_read_support_filter_bzip2(a_);
        // A constructor that throws gets no destructor call, so the handle is freed by hand here,
        // after its message is copied.
        if (archive_read_open_filename(a_, path.c_str(), kReadBlock) != ARCHIVE_OK) {
            const std::string why = reason(a_);
            archive_read_free(a_);
            throw ArchiveError(why);
        }
    }
    ~LibArchiveReader() override { archive_read_free(a_); }

    std::optional<ArchiveEntry> next() override
    {
        const int status = archive_read_next_header(a_, &current_);
        if (status == ARCHIVE_EOF)
            return std::nullopt;
        // ARCHIVE_WARN and milder results still carry a usable entry; only the codes below it,
        // ARCHIVE_FAILED and ARCHIVE_FATAL, end the reading.
        if (status < ARCHIVE_WARN)
            throw ArchiveError(reason(a_));
        ArchiveEntry entry;
        // Null when the stored name cannot be converted to the current locale; the entry then goes
        // out with an empty path.
        const char* name = archive_entry_pathname(current_);
        entry.path = name ? name : "";
        switch (archive_entry_filetype(current_)) {
        case AE_IFREG: entry.type = ArchiveEntry::File; break;
        case AE_IFDIR: entry.type = ArchiveEntry::Folder; break;
        case AE_IFLNK: entry.type = ArchiveEntry::Link; break;
        default: entry.type = ArchiveEntry::Other; break;
        }
        // Must follow the switch: a tar hard link can carry the type of a regular file and would
        // otherwise pass as File.
        if (archive_entry_hardlink(current_))
            entry.type = ArchiveEntry::Link;
        entry.encrypted = archive_entry_is_encrypted(current_);
        return entry;
    }

    void extractTo(const std::string& target, const Progress& check) override
    {
        archive* disk = archive_write_disk_new();
        // With NO_OVERWRITE, a file already at target fails the header instead of being replaced.
        archive_write_disk_set_options(disk, ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                 ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                 ARCHIVE_EXTRACT_NO_OVERWRITE);
        // A fresh entry rather than current_, so the archive's own name, mode, owner and times
        // never reach the disk. No size is set either: the data decides the length.
        archive_entry* out = archive_entry_new();
        archive_entry_set_pathname(out, target.c_str());
        archive_entry_set_filetype(out, AE_IFREG);
        archive_entry_set_perm(out, 0644);
        std::string failure;
        bool full = false;
        // The disk's warnings are failures too: a write cut short (a full disk) warns.
        const auto written = [&](int status) {
            if (status == ARCHIVE_OK)
                return true;
            failure = reason(disk);
            full = diskFull(disk);
            return false;
        };
        // From here a non-empty failure is the stop signal: a refused header skips the loop and
        // the finish, and falls through to the frees.
        written(archive_write_header(disk, out));
        // Filter -1 counts the raw bytes of the archive file, so the difference below is the
        // packed bytes taken for this entry alone.
        const int64_t packedStart = archive_filter_bytes(a_, -1);
        int64_t unpacked = 0;
        while (failure.empty()) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int status = archive_read_data_block(a_, &block, &size, &offset);
            if (status == ARCHIVE_EOF)
                break;
            // A warning on reading the data is a wrong checksum: the bytes are not the MOD's.
            if (status != ARCHIVE_OK) {
                failure = reason(a_);
                break;
            }
            // The furthest end reached, not a sum, since blocks may leave holes: 1000 bytes at
            // offset 65536 give 66536.
            unpacked = std::max<int64_t>(unpacked, offset + static_cast<int64_t>(size));
            // Asked before the block is written, so a refused block never reaches the disk. full
            // stays false for such a stop.
            failure = check(unpacked, archive_filter_bytes(a_, -1) - packedStart);
            if (failure.empty())
                written(archive_write_data_block(disk, block, size, offset));
        }
        if (failure.empty())
            written(archive_write_finish_entry(disk));
        // Both are released before the throw. What was written before a failure stays at target.
        archive_entry_free(out);
        archive_write_free(disk);
        if (!failure.empty())
            throw ArchiveError(failure, full);
    }

private:
    archive* a_;
    archive_entry* current_ = nullptr;
};

class LibArchiveZipWriter : public ZipWriter {
public:
    explicit LibArchiveZipWriter(int fd) : a_(archive_write_new())
    {
        archive_write_set_format_zip(a_);
        archive_write_zip_set_compression_deflate(a_);
        if (archive_write_open_fd(a_, fd) != ARCHIVE_OK) {
            const std::string why = reason(a_);
            archive_write_free(a_);
            throw ArchiveError(why);
        }
    }
    // Freeing also closes an archive that was not finished, which may still write to the
    // descriptor, so that must stay open until the writer is gone.
    ~LibArchiveZipWriter() override { archive_write_free(a_); }

    void addFolder(const std::string& path) override { add(path, AE_IFDIR, 0755, {}); }
    void addFile(const std::string& path, const std::string& bytes) override
    {
        add(path, AE_IFREG, 0644, bytes);
    }
    void addFileFrom(const std::string& path, const std::string& source, int64_t size) override
    {
        // Opened before the header, so an unreadable source adds no entry.
        std::ifstream in(source, std::ios::binary);
        if (!in)
            throw ArchiveError("\"" + source + "\" cannot be read");
        header(path, AE_IFREG, 0644, size);
        std::vector<char> chunk(kReadBlock);
        int64_t copied = 0;
        // The last, short read sets the fail bit yet delivers bytes, hence gcount: a size of
        // 100000 comes as 65536 and then 34464.
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
               in.gcount() > 0) {
            const auto n = static_cast<size_t>(in.gcount());
            copied += static_cast<int64_t>(n);
            // The header has already promised size bytes, so a chunk that goes past it is not
            // written; the check after the loop then throws, as it does for a source that shrank.
            if (copied > size)
                break;
            if (archive_write_data(a_, chunk.data(), n) != static_cast<la_ssize_t>(n))
                throw ArchiveError(reason(a_));
        }
        if (in.bad() || copied != size)
            throw ArchiveError("\"" + source + "\" changed while it was packed");
    }
    void finish() override
    {
        // Errors in writing the zip's central directory show only here; the destructor drops them.
        if (archive_write_close(a_) != ARCHIVE_OK)
            throw ArchiveError(reason(a_));
    }

private:
    void add(const std::string& path, unsigned type, int perm, const std::string& bytes)
    {
        header(path, type, perm, static_cast<int64_t>(bytes.size()));
        if (!bytes.empty() && archive_write_data(a_, bytes.data(), bytes.size()) !=
                                  static_cast<la_ssize_t>(bytes.size()))
            throw ArchiveError(reason(a_));
    }

    void header(const std::string& path, unsigned type, int perm, int64_t size)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.c_str());
        archive_entry_set_filetype(entry, type);
        archive_entry_set_perm(entry, perm);
        archive_entry_set_mtime(entry, kFixedTime, 0);
        archive_entry_set_uid(entry, 0);
        archive_entry_set_gid(entry, 0);
        archive_entry_set_size(entry, static_cast<la_int64_t>(size));
        // Even a warning counts as failure here. The result is kept so the entry is freed before
        // the throw; the error text lives in a_, not in the entry.
        const bool ok = archive_write_header(a_, entry) == ARCHIVE_OK;
        archive_entry_free(entry);
        if (!ok)
            throw ArchiveError(reason(a_));
    }

    archive* a_;
};

} // namespace

std::unique_ptr<ArchiveReader> LibArchives::read(const std::string& path)
{
    return std::make_unique<LibArchiveReader>(path);
}

std::unique_ptr<ZipWriter> LibArchives::writeZip(int fd)
{
    return std::make_unique<LibArchiveZipWriter>(fd);
}

} // namespace zb
