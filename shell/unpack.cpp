// Unpacking an archive, or copying a MOD folder, into a scratch folder with every entry checked
// against the limits: its path, its kind, the count, the sizes and the packing ratio.
#include "shell/unpack.h"

#include <optional>

#include "platform/archive.h"
#include "shell/mod_shelf.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// Joins the first count parts with slashes: {"a", "b", "c"} with count 2 gives "a/b", and count 0
// gives "".
std::string joined(const std::vector<std::string>& parts, size_t count)
{
    std::string path;
    for (size_t i = 0; i < count; ++i)
        path += (i ? "/" : "") + parts[i];
    return path;
}

// An entry that names the archive's top itself: "./" as "tar -C folder ." writes it.
bool namesTheTop(const std::string& path)
{
    // ".", "./" and "/" pass; an empty path or one holding ".." does not, and so goes on to the
    // path check.
    return !path.empty() && path.find_first_not_of("./") == std::string::npos &&
           path.find("..") == std::string::npos;
}

// Said when the disk fills while a MOD is unpacked or copied.
Refusal diskFull(const std::string& name)
{
    return Refusal("The disk of your data folder is full: " + Named(name) +
                       " could not be written. Nothing was installed; make room, then try again.",
                   kCheckCannotRun);
}

} // namespace

// Records every leading part of the path as well as the path itself, so a clash in a parent
// folder's name is found even when the archive never lists that folder.
void EntryLedger::add(const std::string& name, const std::vector<std::string>& parts, bool isFile)
{
    // Counted before the comparison, so exactly kArchiveEntries entries still pass. Parent folders
    // recorded below do not add to the count.
    if (++entries_ > kArchiveEntries)
        throw Refusal(lead_ + Named(name) + " is refused: more than " +
                      std::to_string(kArchiveEntries) + " entries");
    // "a/b/c.txt" is looked up as "a", "a/b" and "a/b/c.txt"; only the last can be a file.
    for (size_t n = 1; n <= parts.size(); ++n) {
        const std::string path = joined(parts, n);
        const bool file = isFile && n == parts.size();
        // emplace leaves an existing record alone, so it keeps the spelling and kind that were
        // seen first.
        const auto [it, added] = seen_.emplace(Lowered(path), Seen{path, file});
        if (added)
            continue;
        // "Data/x" after "data/y" stops here at "Data": on a disk that ignores letter case the two
        // folders would become one.
        if (it->second.path != path)
            throw Refusal(lead_ + Named(name) + " is refused: " + Named(path) + " differs from " +
                          Named(it->second.path) + " only in letter case");
        // A folder may come up again, as files share parents. A file may not, nor may a path serve
        // as both file and folder, such as "a" followed by "a/b".
        if (file || it->second.file)
            throw Refusal(lead_ + Named(name) + " is refused: " + Named(path) +
                          " is in the archive twice");
    }
}

// Changes nothing, so it can be asked repeatedly with an entry's running total; only finished()
// adds that total to the sum.
std::string EntryLedger::unpacking(int64_t unpacked, int64_t packed) const
{
    if (unpackedBefore_ + unpacked > kArchiveUnpackedBytes)
        return "the files unpack to more than 1 GiB in all";
    // Entries up to the floor skip the ratio test, so a small file that packs very well is not
    // refused.
    if (unpacked > kArchiveRatioFloor && unpacked > kArchiveRatio * packed)
        return "it unpacks to more than " + std::to_string(kArchiveRatio) +
               " times its packed size (a zip bomb)";
    return "";
}

// Entries are written as they are read, so a refusal part way leaves the earlier ones in into.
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
            // Skipped ahead of the ledger, so it does not use up one of the allowed entries.
            if (entry->type == ArchiveEntry::Folder && namesTheTop(entry->path))
                continue;
            const std::vector<std::string> parts = PathParts(entry->path);
            const bool isFile = entry->type == ArchiveEntry::File;
            // Must come before anything is created on disk for this entry.
            ledger.add(entry->path, parts, isFile);
            const fs::path target = into / joined(parts, parts.size());
            std::error_code ec;
            // A file's parents are made here because an archive can list a file without its
            // folders; folders that already exist are no error.
            fs::create_directories(isFile ? target.parent_path() : target, ec);
            if (ec == std::errc::no_space_on_device)
                throw diskFull(entry->path);
            if (ec)
                throw refuse(ec.message());
            if (!isFile)
                continue;
            int64_t size = 0;
            // Errors caught here name the entry; those from opening the archive or reading the
            // next entry reach the outer handler, which names the archive.
            try {
                reader->extractTo(target.string(), [&](int64_t unpacked, int64_t packed) {
                    // Keeps the latest running total for finished() below.
                    size = unpacked;
                    return ledger.unpacking(unpacked, packed);
                });
            } catch (const ArchiveError& err) {
                if (err.diskFull)
                    throw diskFull(entry->path);
                throw refuse(err.what());
            }
            // Added only once the entry is complete; added earlier, its bytes would count twice in
            // unpacking().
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
    // The folder keeps its own name inside into, and its contents go below that.
    const fs::path top = into / source.filename();
    fs::create_directory(top, ec);
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), source, ec);
        const std::string name = (source.filename() / rel).string();
        // symlink_status describes the link itself; status would follow it, and a link to a file
        // would pass as a file.
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_symlink(status))
            throw Refusal(Named(name) + " is refused: a link");
        if (!fs::is_regular_file(status) && !fs::is_directory(status))
            throw Refusal(Named(name) + " is refused: a device, a FIFO or a socket, not a file");
        const bool isFile = fs::is_regular_file(status);
        ledger.add(name, PathParts(rel.string()), isFile);
        if (!isFile) {
            // The iterator visits a folder before its contents, so the files copied later find
            // their parent in place.
            fs::create_directories(top / rel, ec);
            continue;
        }
        const int64_t size = static_cast<int64_t>(it->file_size(ec));
        // Nothing is packed here, so the size stands for both numbers and the check that matters
        // is the total.
        if (const std::string why = ledger.unpacking(size, size); !why.empty())
            throw Refusal(Named(name) + " is refused: " + why);
        ledger.finished(size);
        // Without copy options an existing target is an error, not overwritten.
        if (!fs::copy_file(it->path(), top / rel, ec)) {
            if (ec == std::errc::no_space_on_device)
                throw diskFull(name);
            throw Refusal(Named(name) + " cannot be copied: " + ec.message(), kCheckCannotRun);
        }
    }
    // Reached with ec set when the walk could not start or advance, which ends the loop early.
    if (ec)
        throw Refusal(Named(source.string()) + " cannot be copied: " + ec.message());
}

} // namespace zb
