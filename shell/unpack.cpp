// Unpacking an archive, or copying a MOD folder, into a scratch folder with every entry checked
// against the limits: its path, its kind, the count, the sizes and the packing ratio.
#include "shell/unpack.h"

#include <map>
#include <optional>

#include "platform/archive.h"
#include "shell/mod_shelf.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& parts, size_t count)
{
    std::string path;
    for (size_t i = 0; i < count; ++i)
        path += (i ? "/" : "") + parts[i];
    return path;
}

// The limits every entry counts against, and the paths seen, folded to one letter case.
class EntryLedger {
public:
    // parts: the entry's checked path; isFile: a file, else a folder.
    void add(const std::string& name, const std::vector<std::string>& parts, bool isFile)
    {
        if (++entries_ > kArchiveEntries)
            throw Refusal("the archive entry " + Named(name) + " is refused: more than " +
                          std::to_string(kArchiveEntries) + " entries");
        for (size_t n = 1; n <= parts.size(); ++n) {
            const std::string path = joined(parts, n);
            const bool file = isFile && n == parts.size();
            const auto [it, added] = seen_.emplace(Lowered(path), Seen{path, file});
            if (added)
                continue;
            if (it->second.path != path)
                throw Refusal("the archive entry " + Named(name) + " is refused: " + Named(path) +
                              " differs from " + Named(it->second.path) + " only in letter case");
            if (file || it->second.file)
                throw Refusal("the archive entry " + Named(name) + " is refused: " + Named(path) +
                              " is in the archive twice");
        }
    }
    // The reason an entry that has unpacked so far must stop; "" when it may go on.
    std::string unpacking(int64_t unpacked, int64_t packed) const
    {
        if (unpackedBefore_ + unpacked > kArchiveUnpackedBytes)
            return "the archive unpacks to more than 1 GiB";
        if (unpacked > kArchiveRatioFloor && unpacked > kArchiveRatio * packed)
            return "it unpacks to more than " + std::to_string(kArchiveRatio) +
                   " times its packed size (a zip bomb)";
        return "";
    }
    void finished(int64_t unpacked) { unpackedBefore_ += unpacked; }

private:
    struct Seen {
        std::string path;
        bool file;
    };
    int entries_ = 0;
    int64_t unpackedBefore_ = 0;
    std::map<std::string, Seen> seen_;
};

} // namespace

void UnpackArchive(Archives& archives, const std::string& archive, const fs::path& into)
{
    EntryLedger ledger;
    try {
        const std::unique_ptr<ArchiveReader> reader = archives.read(archive);
        while (const std::optional<ArchiveEntry> entry = reader->next()) {
            const auto refuse = [&entry](const std::string& why) {
                return Refusal("the archive entry " + Named(entry->path) + " is refused: " + why);
            };
            if (entry->encrypted)
                throw refuse("it is encrypted");
            if (entry->type == ArchiveEntry::Link)
                throw refuse("a link");
            if (entry->type == ArchiveEntry::Other)
                throw refuse("a device, a FIFO or a socket, not a file");
            const std::vector<std::string> parts = PathParts(entry->path);
            const bool isFile = entry->type == ArchiveEntry::File;
            ledger.add(entry->path, parts, isFile);
            const fs::path target = into / joined(parts, parts.size());
            std::error_code ec;
            fs::create_directories(isFile ? target.parent_path() : target, ec);
            if (ec)
                throw refuse(ec.message());
            if (!isFile)
                continue;
            int64_t size = 0;
            try {
                reader->extractTo(target.string(), [&](int64_t unpacked, int64_t packed) {
                    size = unpacked;
                    return ledger.unpacking(unpacked, packed);
                });
            } catch (const ArchiveError& err) {
                throw refuse(err.what());
            }
            ledger.finished(size);
        }
    } catch (const ArchiveError& err) {
        throw Refusal(Named(archive) + " cannot be read as an archive: " + err.what());
    }
}

void CopyFolder(const fs::path& source, const fs::path& into)
{
    EntryLedger ledger;
    std::error_code ec;
    const fs::path top = into / source.filename();
    fs::create_directory(top, ec);
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), source, ec);
        const std::string name = (source.filename() / rel).string();
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_symlink(status))
            throw Refusal(Named(name) + " is refused: a link");
        if (!fs::is_regular_file(status) && !fs::is_directory(status))
            throw Refusal(Named(name) + " is refused: a device, a FIFO or a socket, not a file");
        const bool isFile = fs::is_regular_file(status);
        ledger.add(name, PathParts(rel.string()), isFile);
        if (!isFile) {
            fs::create_directories(top / rel, ec);
            continue;
        }
        const int64_t size = static_cast<int64_t>(it->file_size(ec));
        if (const std::string why = ledger.unpacking(size, size); !why.empty())
            throw Refusal(Named(name) + " is refused: " + why);
        ledger.finished(size);
        fs::copy_file(it->path(), top / rel, ec);
    }
    if (ec)
        throw Refusal(Named(source.string()) + " cannot be copied: " + ec.message());
}

} // namespace zb
