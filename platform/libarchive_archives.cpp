// The archive service through libarchive: reading zip, 7z and tar entry by entry with secure
// extraction, and writing reproducible zips.
#include "platform/libarchive_archives.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

namespace zb {

namespace {

constexpr size_t kReadBlock = 64 * 1024;
// 2000-01-01: a packed MOD's files all carry this time, so equal folders give equal zips.
constexpr time_t kFixedTime = 946684800;

std::string reason(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? text : "unknown archive error";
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
        if (status < ARCHIVE_WARN)
            throw ArchiveError(reason(a_));
        ArchiveEntry entry;
        const char* name = archive_entry_pathname(current_);
        entry.path = name ? name : "";
        switch (archive_entry_filetype(current_)) {
        case AE_IFREG: entry.type = ArchiveEntry::File; break;
        case AE_IFDIR: entry.type = ArchiveEntry::Folder; break;
        case AE_IFLNK: entry.type = ArchiveEntry::Link; break;
        default: entry.type = ArchiveEntry::Other; break;
        }
        if (archive_entry_hardlink(current_))
            entry.type = ArchiveEntry::Link;
        entry.encrypted = archive_entry_is_encrypted(current_);
        return entry;
    }

    void extractTo(const std::string& target, const Progress& check) override
    {
        archive* disk = archive_write_disk_new();
        archive_write_disk_set_options(disk, ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                 ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                 ARCHIVE_EXTRACT_NO_OVERWRITE);
        archive_entry* out = archive_entry_new();
        archive_entry_set_pathname(out, target.c_str());
        archive_entry_set_filetype(out, AE_IFREG);
        archive_entry_set_perm(out, 0644);
        std::string failure;
        if (archive_write_header(disk, out) != ARCHIVE_OK)
            failure = reason(disk);
        const int64_t packedStart = archive_filter_bytes(a_, -1);
        int64_t unpacked = 0;
        while (failure.empty()) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            const int status = archive_read_data_block(a_, &block, &size, &offset);
            if (status == ARCHIVE_EOF)
                break;
            if (status < ARCHIVE_WARN) {
                failure = reason(a_);
                break;
            }
            unpacked = std::max<int64_t>(unpacked, offset + static_cast<int64_t>(size));
            failure = check(unpacked, archive_filter_bytes(a_, -1) - packedStart);
            if (failure.empty() &&
                archive_write_data_block(disk, block, size, offset) < ARCHIVE_WARN)
                failure = reason(disk);
        }
        if (failure.empty() && archive_write_finish_entry(disk) < ARCHIVE_WARN)
            failure = reason(disk);
        archive_entry_free(out);
        archive_write_free(disk);
        if (!failure.empty())
            throw ArchiveError(failure);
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
    ~LibArchiveZipWriter() override { archive_write_free(a_); }

    void addFolder(const std::string& path) override { add(path, AE_IFDIR, 0755, {}); }
    void addFile(const std::string& path, const std::string& bytes) override
    {
        add(path, AE_IFREG, 0644, bytes);
    }
    void finish() override
    {
        if (archive_write_close(a_) != ARCHIVE_OK)
            throw ArchiveError(reason(a_));
    }

private:
    void add(const std::string& path, unsigned type, int perm, const std::string& bytes)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.c_str());
        archive_entry_set_filetype(entry, type);
        archive_entry_set_perm(entry, perm);
        archive_entry_set_mtime(entry, kFixedTime, 0);
        archive_entry_set_uid(entry, 0);
        archive_entry_set_gid(entry, 0);
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        bool ok = archive_write_header(a_, entry) == ARCHIVE_OK;
        archive_entry_free(entry);
        ok = ok && (bytes.empty() || archive_write_data(a_, bytes.data(), bytes.size()) ==
                                         static_cast<la_ssize_t>(bytes.size()));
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
