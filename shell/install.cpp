// Installing MODs from an archive or a folder (every entry checked against the unpack limits),
// removing, packing and making them, and the same as the windows run them.
#include "shell/install.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "content/items.h"
#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "core/state.h"
#include "platform/archive.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/trash.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/guard.h"
#include "shell/mod_template.h"

namespace zb {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

namespace {

// What stops an action, in the words shown to the user.
struct Refusal : std::runtime_error {
    // A throw that gives no status ends as kCheckErrors, as for a bad archive entry or a name
    // already in use. kCheckCannotRun is passed where, for example, a folder cannot be written.
    // refused() carries the status over into the ModAction.
    Refusal(const std::string& text, int exitStatus = kCheckErrors)
        : std::runtime_error(text), status(exitStatus)
    {
    }
    int status;
};

std::string named(const std::string& text)
{
    return "\"" + ReportQuote(text, kReportPathChars) + "\"";
}

// Folds ASCII letters only and ignores the locale. Bytes of accented letters stay as they are, so
// two names that differ only in the case of such a letter count as different.
std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A folder of its own beside the destination, so the finished MOD is renamed into place on
// the same file system; removed with all it holds when it goes.
class Scratch {
public:
    // The data folder may not exist yet, so it is made first. An error there is not looked at,
    // because mkdtemp then fails and its reason is the one reported.
    explicit Scratch(const fs::path& beside)
    {
        std::error_code ec;
        fs::create_directories(beside, ec);
        std::string name = (beside / ".zimbrool-install-XXXXXX").string();
        // mkdtemp replaces the six X in the buffer itself, so name must be a writable string and
        // holds the real path only after this call.
        if (!::mkdtemp(name.data()))
            throw Refusal("cannot make a folder in " + named(beside.string()) + ": " +
                              std::strerror(errno),
                          kCheckCannotRun);
        path_ = name;
    }
    // Runs on success and when a Refusal unwinds the stack. What was renamed out by then is no
    // longer inside and survives. The error_code overload keeps a failed removal from throwing out
    // of a destructor.
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would own the same folder, and the first of the two to go would delete it under the
    // other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The folders of an entry's path below the archive's top, "\" taken as "/" as written on
// Windows; throws a Refusal naming the entry when the path could leave the folder it is
// unpacked into or cannot be a file name here.
std::vector<std::string> entryParts(const std::string& name)
{
    // Builds the Refusal and leaves the throw to the caller, so each check visibly ends there.
    const auto refuse = [&name](const std::string& why) {
        return Refusal("the archive entry " + named(name) + " is refused: " + why);
    };
    if (name.empty())
        throw refuse("it has no name");
    // The test of the second character catches drive letters: "C:\x" is refused, and so is "a:b",
    // while "ab:c" passes.
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        throw refuse("an absolute path");
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        // One step past the end a "/" is supplied, so the last part goes through the same checks
        // as the others. "Foo\gfx/a.bmp" gives Foo, gfx and a.bmp; "Foo//./b" gives Foo and b, as
        // empty parts and "." are dropped.
        const char c = i < name.size() ? name[i] : '/';
        if (c != '/' && c != '\\') {
            // The cast matters where char is signed: the bytes of UTF-8 letters would be negative
            // there and count as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                throw refuse("a control character in the name");
            part += c;
            continue;
        }
        if (part == "..")
            throw refuse("a \"..\" in the path");
        if (part.size() > 255)
            throw refuse("a name longer than 255 bytes");
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    // A path such as "./" gets here: it has characters but leaves no part, so there would be
    // nothing to create.
    if (parts.empty())
        throw refuse("it names no file");
    return parts;
}

// Joins the first count parts with "/". For Foo, gfx and a.bmp a count of 2 gives "Foo/gfx". The
// count must not exceed the number of parts.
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
        // Counted before the comparison, so exactly kArchiveEntries entries pass and the next one
        // is refused. Folders that a path merely implies do not count as entries.
        if (++entries_ > kArchiveEntries)
            throw Refusal("the archive entry " + named(name) + " is refused: more than " +
                          std::to_string(kArchiveEntries) + " entries");
        // Each leading folder is recorded as well as the full path. "Foo/a.txt" records foo and
        // foo/a.txt, so a later "foo/b.txt" is refused because "foo" differs from "Foo" only in
        // case. On a file system that ignores case the two would fall together.
        for (size_t n = 1; n <= parts.size(); ++n) {
            const std::string path = joined(parts, n);
            const bool file = isFile && n == parts.size();
            // emplace leaves an existing record alone, so the spelling and kind seen first stay
            // the ones later entries are compared with.
            const auto [it, added] = seen_.emplace(lower(path), Seen{path, file});
            if (added)
                continue;
            if (it->second.path != path)
                throw Refusal("the archive entry " + named(name) + " is refused: " + named(path) +
                              " differs from " + named(it->second.path) + " only in letter case");
            // A folder may come up again, since every file in it repeats it. A file may not:
            // neither the same file twice nor a file "a" followed by "a/b", which would need "a"
            // to be a folder.
            if (file || it->second.file)
                throw Refusal("the archive entry " + named(name) + " is refused: " + named(path) +
                              " is in the archive twice");
        }
    }
    // The reason an entry that has unpacked so far must stop; "" when it may go on.
    std::string unpacking(int64_t unpacked, int64_t packed) const
    {
        // unpackedBefore_ holds finished files only, and unpacked is the running total of the
        // current one, so their sum is what has been written so far.
        if (unpackedBefore_ + unpacked > kArchiveUnpackedBytes)
            return "the archive unpacks to more than 1 GiB";
        // The floor lets small files through however well they compress; above it the unpacked
        // size is held against the packed size.
        if (unpacked > kArchiveRatioFloor && unpacked > kArchiveRatio * packed)
            return "it unpacks to more than " + std::to_string(kArchiveRatio) +
                   " times its packed size (a zip bomb)";
        return "";
    }
    // To be called once for each file after its last byte. Without it the total limit would apply
    // to each file alone and many medium files could add up beyond it.
    void finished(int64_t unpacked) { unpackedBefore_ += unpacked; }

private:
    // The map's key is the folded path; this keeps the spelling first met, for the comparison and
    // for the message.
    struct Seen {
        std::string path;
        bool file;
    };
    int entries_ = 0;
    int64_t unpackedBefore_ = 0;
    std::map<std::string, Seen> seen_;
};

// Takes the entries in archive order and stops at the first one refused. What was unpacked before
// stays in the folder, so the caller passes a path inside a Scratch, which clears it away.
void unpackArchive(Archives& archives, const std::string& archive, const fs::path& into)
{
    EntryLedger ledger;
    try {
        const std::unique_ptr<ArchiveReader> reader = archives.read(archive);
        while (const std::optional<ArchiveEntry> entry = reader->next()) {
            const auto refuse = [&entry](const std::string& why) {
                return Refusal("the archive entry " + named(entry->path) + " is refused: " + why);
            };
            // The kind of entry is judged before its path. A link in particular must not be
            // created, because a later entry could be written through it to a place outside the
            // folder.
            if (entry->encrypted)
                throw refuse("it is encrypted");
            if (entry->type == ArchiveEntry::Link)
                throw refuse("a link");
            if (entry->type == ArchiveEntry::Other)
                throw refuse("a device, a FIFO or a socket, not a file");
            const std::vector<std::string> parts = entryParts(entry->path);
            const bool isFile = entry->type == ArchiveEntry::File;
            // Goes before anything is created for this entry, so a duplicate or an entry beyond
            // the limit never touches the disk.
            ledger.add(entry->path, parts, isFile);
            const fs::path target = into / joined(parts, parts.size());
            std::error_code ec;
            // An archive may list a file without listing its folders, so the parent is made here.
            // For folders that exist already this does nothing.
            fs::create_directories(isFile ? target.parent_path() : target, ec);
            if (ec)
                throw refuse(ec.message());
            if (!isFile)
                continue;
            int64_t size = 0;
            try {
                // The callback gets the byte counts while the file unpacks and answers with a
                // reason to stop, or "" to go on. The limits thus work on bytes really unpacked,
                // not on a size the archive states.
                reader->extractTo(target.string(), [&](int64_t unpacked, int64_t packed) {
                    size = unpacked;
                    return ledger.unpacking(unpacked, packed);
                });
            } catch (const ArchiveError& err) {
                // Caught here and not only below, so the message names the entry that failed; the
                // outer handler can name just the archive.
                throw refuse(err.what());
            }
            ledger.finished(size);
        }
    } catch (const ArchiveError& err) {
        throw Refusal(named(archive) + " cannot be read as an archive: " + err.what());
    }
}

// A MOD folder given as a folder: copied with the same limits as an archive's entries.
void copyFolder(const fs::path& source, const fs::path& into)
{
    EntryLedger ledger;
    std::error_code ec;
    // The copy keeps the source folder's own name, because InstallMods looks for it at that path
    // and takes the MOD's folder name from it.
    const fs::path top = into / source.filename();
    fs::create_directory(top, ec);
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), source, ec);
        const std::string name = (source.filename() / rel).string();
        // Looks at the link itself; a plain status would follow it and report what it points to,
        // and the link test below could not succeed.
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_symlink(status))
            throw Refusal(named(name) + " is refused: a link");
        if (!fs::is_regular_file(status) && !fs::is_directory(status))
            throw Refusal(named(name) + " is refused: a device, a FIFO or a socket, not a file");
        const bool isFile = fs::is_regular_file(status);
        // Uses the path below the source folder, so the folder's own name is not among the parts
        // checked.
        ledger.add(name, entryParts(rel.string()), isFile);
        if (!isFile) {
            fs::create_directories(top / rel, ec);
            continue;
        }
        const int64_t size = static_cast<int64_t>(it->file_size(ec));
        // Nothing is compressed here, so the size stands for both the unpacked and the packed
        // bytes, and it is tested before the file is copied.
        if (const std::string why = ledger.unpacking(size, size); !why.empty())
            throw Refusal(named(name) + " is refused: " + why);
        ledger.finished(size);
        fs::copy_file(it->path(), top / rel, ec);
    }
    if (ec)
        throw Refusal(named(source.string()) + " cannot be copied: " + ec.message());
}

// The entry of a folder whose name is name in any letter case.
std::optional<fs::path> childNamed(const fs::path& folder, const std::string& name, bool wantFolder)
{
    // A folder that is missing or cannot be read yields no entries and so gives nullopt. Where
    // several names differ only in case, the first one the directory hands out wins.
    std::error_code ec;
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec))
        if (lower(child.path().filename().string()) == lower(name) &&
            (wantFolder ? child.is_directory(ec) : child.is_regular_file(ec)))
            return child.path();
    return std::nullopt;
}

// The iface.txt is what makes a folder a MOD, in any letter case and as a regular file; a folder
// of that name does not count.
bool isModFolder(const fs::path& folder)
{
    return childNamed(folder, "iface.txt", false).has_value();
}

std::vector<fs::path> subfolders(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec))
        if (child.is_directory(ec))
            found.push_back(child.path());
    // Directory order is not defined; sorting makes several MODs in one archive get checked, asked
    // about and installed in the same order each time.
    std::sort(found.begin(), found.end());
    return found;
}

// The MOD folders of what was unpacked: the top itself, the folders in it holding an
// iface.txt, or the same one wrapping folder down. listing: the folder that holds them.
std::vector<fs::path> findMods(const fs::path& top, fs::path& listing)
{
    // listing is an output: takeFromIndex looks there for the index.txt that may name the MODs, so
    // it must follow each step down.
    listing = top;
    if (isModFolder(top))
        return {top};
    // The first round looks in top, the second in its only subfolder. With top/pack/A and
    // top/pack/B, both holding an iface.txt, the first finds no MOD and steps into pack, the
    // second returns A and B. Two or more folders without a MOD among them end the search.
    for (int depth = 0; depth < 2; ++depth) {
        const std::vector<fs::path> folders = subfolders(listing);
        std::vector<fs::path> mods;
        for (const fs::path& folder : folders)
            if (isModFolder(folder))
                mods.push_back(folder);
        if (!mods.empty())
            return mods;
        if (folders.size() != 1)
            break;
        listing = folders.front();
        if (isModFolder(listing)) {
            const fs::path wrapper = listing;
            listing = listing.parent_path();
            return {wrapper};
        }
    }
    return {};
}

// The archive's name without its archive extensions: "Foo.tar.gz" gives "Foo".
std::string archiveStem(const fs::path& archive)
{
    std::string name = archive.filename().string();
    // One pass in this order is enough for double extensions: "Foo.tar.gz" loses .gz first and
    // .tar three steps later. The size test keeps a file called just ".zip" from ending up with an
    // empty name.
    for (const char* ext : {".gz", ".xz", ".bz2", ".tar", ".zip", ".7z", ".tgz"})
        if (lower(name).ends_with(ext) && name.size() > std::string(ext).size())
            name.resize(name.size() - std::string(ext).size());
    return name;
}

// A path written in an index, "\" or "/" between folders, as its folders.
std::vector<std::string> indexParts(const std::string& path)
{
    // A path that entryParts refuses becomes an empty list. Callers ask for a certain number of
    // parts, so such an index entry matches nothing instead of ending the action.
    try {
        return entryParts(path);
    } catch (const Refusal&) {
        return {};
    }
}

// One MOD on its way in. Its files sit in a Scratch folder until placeAndList renames unpacked to
// destination, which may differ from folder when that name is taken.
struct Found {
    fs::path unpacked;  // where it was unpacked
    std::string folder; // its folder's name
    std::string name;
    std::string icon = "icon.bmp"; // inside its folder, "\" between folders
    std::string destination;       // the folder it goes to in the user's folder
};

// Name and icon from the archive's own index.txt, where it lists the folder.
void takeFromIndex(const fs::path& listing, Found& mod)
{
    // The index is optional and only improves the name and icon already set; without it, or when
    // it cannot be read, mod stays as it came in.
    const std::optional<fs::path> index = childNamed(listing, "index.txt", false);
    if (!index)
        return;
    std::vector<IndexEntry> entries;
    try {
        entries = ReadIndexFile(index->string());
    } catch (const ReadError&) {
        return; // the folder's name will do
    }
    // Does not stop at a match, so when the folder is listed twice the later entry decides.
    for (const IndexEntry& entry : entries) {
        const std::vector<std::string> folder = indexParts(entry.folder);
        if (folder.size() != 1 || lower(folder.front()) != lower(mod.folder))
            continue;
        std::string name;
        // Double quotes are dropped from the name. One made of nothing else becomes empty, and the
        // folder's name then stays.
        for (char c : entry.name)
            if (c != '"')
                name += c;
        if (!name.empty())
            mod.name = name;
        const std::vector<std::string> icon = indexParts(entry.icon);
        // The icon is taken only when it lies inside the MOD's own folder, and that folder is cut
        // off: for the folder Foo, "Foo\gfx\i.bmp" becomes "gfx\i.bmp". An icon elsewhere leaves
        // "icon.bmp".
        if (icon.size() > 1 && lower(icon.front()) == lower(mod.folder)) {
            std::string inside;
            for (size_t i = 1; i < icon.size(); ++i)
                inside += (i > 1 ? "\\" : "") + icon[i];
            mod.icon = inside;
        }
    }
}

// A problem as the user sees it: files named inside the archive, not in the scratch folder.
std::string problemLine(Problem p, const fs::path& scratch, const std::string& source)
{
    // The closing "/" keeps a folder whose name merely begins like the scratch folder's from
    // matching. For foo.zip, a file <scratch>/foo/iface.txt is shown as "foo.zip: foo/iface.txt".
    const std::string prefix = scratch.string() + "/";
    if (p.file.starts_with(prefix))
        p.file = fs::path(source).filename().string() + ": " + p.file.substr(prefix.size());
    return ProblemLine(p);
}

// No index yet means no MODs yet. An index that exists but cannot be read is a Refusal and not an
// empty list, because callers write the list back and would lose every entry in it.
std::vector<IndexEntry> readUserIndex(const std::string& userFolder)
{
    const std::string path = UserIndexPath(userFolder);
    std::error_code ec;
    if (!fs::exists(path, ec))
        return {};
    try {
        return ReadIndexFile(path);
    } catch (const ReadError& err) {
        throw Refusal(ProblemLine({Kind::Error, err.file, err.line, err.itemOnLine, err.message}) +
                          "\nYour index.txt cannot be read: mend it, then try again.",
                      kCheckCannotRun);
    }
}

// Replaces the whole file, so entries must be the complete list: one read by readUserIndex and
// then changed.
void writeUserIndex(const std::string& userFolder, const std::vector<IndexEntry>& entries)
{
    if (!writeFileAtomically(UserIndexPath(userFolder), UserIndexText(entries)))
        throw Refusal("your index.txt cannot be written: " +
                          writeFailureReason(UserIndexPath(userFolder)),
                      kCheckCannotRun);
}

// A plain file of that name blocks the place as much as a folder does, so both are looked for, in
// any letter case.
bool folderTaken(const std::string& userFolder, const std::string& folder)
{
    return childNamed(userFolder, folder, true).has_value() ||
           childNamed(userFolder, folder, false).has_value();
}

// The program's own MODs; none when its index cannot be read.
std::vector<IndexEntry> bundledIndex(const ModShelf& shelf)
{
    try {
        return ReadIndexFile(resolvePath(shelf.programFolder + "\\index.txt"));
    } catch (const ReadError&) {
        return {};
    }
}

// Compares names exactly, letter case included, unlike the folder tests, which fold case.
bool listedAs(const std::vector<IndexEntry>& index, const std::string& name)
{
    return std::any_of(index.begin(), index.end(),
                       [&name](const IndexEntry& e) { return e.name == name; });
}

// The n-th of a name or folder that is taken, as Keep Both gives it ("Foo (2)", "Foo-2"); the
// first is the name itself.
std::string numberedName(const std::string& name, int n)
{
    return n < 2 ? name : name + " (" + std::to_string(n) + ")";
}
std::string numberedFolder(const std::string& folder, int n)
{
    return n < 2 ? folder : folder + "-" + std::to_string(n);
}
// Tries 1, 2, 3 and so on. With "Foo" and "Foo-2" taken the answer is 3. taken must turn false for
// some number, or the loop does not end.
template <typename Taken>
int firstFree(const Taken& taken)
{
    int n = 1;
    while (taken(n))
        ++n;
    return n;
}

// The one way MODs come into the user's folder: each folder renamed from where it was made to
// its destination, then the index that lists them written in one go. A failure leaves none of
// them behind.
void placeAndList(const ModShelf& shelf, const std::vector<Found>& mods,
                  const std::vector<IndexEntry>& userIndex)
{
    std::error_code ec;
    std::vector<fs::path> placed;
    // Removes only the folders this call has placed; those still in the scratch folder go with it.
    // It writes to the shared ec, so an error must be read before it runs.
    const auto undo = [&placed, &ec] {
        for (const fs::path& p : placed)
            fs::remove_all(p, ec);
    };
    for (const Found& mod : mods) {
        const fs::path target = fs::path(shelf.userFolder) / mod.destination;
        // Works as a plain rename because the scratch folder lies inside the user's folder, on the
        // same file system. The parent of target is that folder itself, so it exists.
        fs::rename(mod.unpacked, target, ec);
        if (ec) {
            // Copied before undo(), which overwrites ec with the result of its own removals.
            const std::string why = ec.message();
            undo();
            throw Refusal("cannot move the MOD to " + named(target.string()) + ": " + why,
                          kCheckCannotRun);
        }
        placed.push_back(target);
    }
    try {
        // The index comes last: until it is written no listed MOD can point to a folder that is
        // not there. If it fails, the folders are taken back and the same Refusal goes on to the
        // caller.
        writeUserIndex(shelf.userFolder, userIndex);
    } catch (const Refusal&) {
        undo();
        throw;
    }
}

std::optional<std::string> readWholeFile(const fs::path& path)
{
    // A file that cannot be opened leaves in failed and gives nullopt. An empty file gives an
    // empty string, because the insertion then marks bytes as failed and not in.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        return std::nullopt;
    return bytes.str();
}

// Gone to the trash, or deleted where there is none.
void discard(Trash& trash, const fs::path& folder)
{
    std::error_code ec;
    if (!trash.moveToTrash(folder.string()))
        fs::remove_all(folder, ec);
}

// Turns a Refusal into the result the public functions return, with the reason as the last line
// and no MOD names.
ModAction refused(const Refusal& r, std::vector<std::string> lines = {})
{
    lines.push_back(r.what());
    return {r.status, std::move(lines), {}};
}

// A catalogued MOD or a MOD folder, with its icon's path inside its folder.
struct Located {
    std::string name;
    fs::path folder;
    std::string icon = "icon.bmp";
};

// Looks in the program's index, then the user's, then takes mod as a path to a MOD folder. A
// bundled MOD therefore wins over a folder of the same name. Throws a Refusal when nothing fits or
// when the user's index has to be read and cannot be.
Located locate(const ModShelf& shelf, const std::string& mod)
{
    const auto find = [&mod](const std::vector<IndexEntry>& entries,
                             const std::string& base) -> std::optional<Located> {
        for (const IndexEntry& entry : entries) {
            if (entry.name != mod)
                continue;
            Located found{entry.name, resolvePath(base + "\\" + entry.folder)};
            const fs::path icon = resolvePath(base + "\\" + entry.icon);
            // The index gives the icon relative to its base folder, but Located wants it relative
            // to the MOD's folder. An icon outside that folder comes out with a leading ".." and
            // is passed over for icon.bmp.
            const std::string inside = icon.lexically_relative(found.folder).string();
            if (!inside.empty() && !inside.starts_with(".."))
                found.icon = inside;
            return found;
        }
        return std::nullopt;
    };
    if (auto found = find(bundledIndex(shelf), shelf.programFolder))
        return *found;
    if (auto found = find(readUserIndex(shelf.userFolder), shelf.userFolder))
        return *found;
    std::error_code ec;
    // Makes the path absolute and clears out "." and "..", so "." typed inside a MOD's folder
    // still gives the folder's real name.
    const fs::path folder = fs::weakly_canonical(fs::absolute(mod), ec);
    if (ec || !isModFolder(folder))
        throw Refusal("no MOD named or in the folder " + named(mod), kCheckCannotRun);
    return {folder.filename().string(), folder};
}

// Files that are not the MOD's: hidden ones and editors' backups ("name~", ".name.swp").
bool leftOutOfPack(const std::string& name)
{
    // The empty name is tested first, as front() and back() need at least one character.
    return name.empty() || name.front() == '.' || name.back() == '~' ||
           (name.front() == '#' && name.back() == '#');
}

} // namespace

// Named after the folder, not after the MOD's name in the index. A MOD that cannot be found gives
// "" and no message; PackMod reports the reason.
std::string PackedName(const ModShelf& shelf, const std::string& mod)
{
    try {
        return locate(shelf, mod).folder.filename().string() + ".zip";
    } catch (const Refusal&) {
        return "";
    }
}

// Checks the MOD, lists its files, writes a temporary zip beside the target and renames it into
// place. An existing zip at zipPath is replaced only by that last step, so a failure before it
// leaves the old one as it was.
ModAction PackMod(const ModShelf& shelf, const std::string& mod, const std::string& zipPath)
{
    try {
        const Located found = locate(shelf, mod);
        std::vector<std::string> lines;
        ModEntry entry{found.name, found.folder.string(), found.folder.string() + "\\" + found.icon,
                       true};
        bool errors = false;
        // Every problem is collected, so the user sees them all at once. Only errors stop the
        // packing; the other lines are returned ahead of the success message.
        for (const Problem& p :
             CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems) {
            lines.push_back(ProblemLine(p));
            errors = errors || p.kind == Kind::Error;
        }
        if (errors) {
            lines.push_back("Nothing was packed: the MOD has errors.");
            return {kCheckErrors, lines, {}};
        }

        const std::string top = found.folder.filename().string();
        std::vector<std::pair<std::string, bool>> files; // path inside the folder, is a folder
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(found.folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const fs::file_status status = it->symlink_status(ec);
            // Comes before the test for links, so a hidden link or a backup is passed over and
            // does not refuse the whole MOD. For a folder the recursion is switched off too, or
            // its contents would still be visited.
            if (leftOutOfPack(name)) {
                if (fs::is_directory(status))
                    it.disable_recursion_pending();
                continue;
            }
            const std::string rel = it->path().lexically_relative(found.folder).string();
            if (!fs::is_regular_file(status) && !fs::is_directory(status))
                throw Refusal(named(rel) + " in the MOD's folder is a link or not a file: a "
                                           "packed MOD holds only its own files");
            files.emplace_back(rel, fs::is_directory(status));
        }
        if (ec)
            throw Refusal("the MOD's folder cannot be read: " + ec.message(), kCheckCannotRun);
        // Gives a fixed order and puts a folder before what it holds: "gfx" sorts before
        // "gfx/a.bmp", being its beginning.
        std::sort(files.begin(), files.end());

        const fs::path target = fs::absolute(zipPath);
        // Beside the target, so the final rename stays on one file system. "/x/Foo.zip" gives
        // "/x/.Foo.zip." followed by six characters that mkstemp fills in.
        std::string temp =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        // Creates the file, which reserves the name. The descriptor serves only to set the mode;
        // writeZip gets the path.
        const int fd = ::mkstemp(temp.data());
        if (fd < 0)
            throw Refusal("cannot write in " + named(target.parent_path().string()) + ": " +
                              std::strerror(errno),
                          kCheckCannotRun);
        ::fchmod(fd, 0644); // a file to share, not a private temporary
        ::close(fd);
        try {
            const std::unique_ptr<ZipWriter> zip = shelf.archives.writeZip(temp);
            // InstallMods reads this index through takeFromIndex, so the MOD gets its name and
            // icon back even where the name differs from the folder's.
            zip->addFile("index.txt", UserIndexText({{found.name, top, top + "\\" + found.icon}}));
            zip->addFolder(top + "/");
            for (const auto& [rel, isFolder] : files) {
                if (isFolder) {
                    zip->addFolder(top + "/" + rel + "/");
                    continue;
                }
                // A file that went away since the listing, or that cannot be read, is thrown as an
                // ArchiveError, so the handler below removes the temporary file as for a failed
                // write.
                const std::optional<std::string> bytes = readWholeFile(found.folder / rel);
                if (!bytes)
                    throw ArchiveError(named(rel) + " cannot be read");
                zip->addFile(top + "/" + rel, *bytes);
            }
            zip->finish();
        } catch (const ArchiveError& err) {
            fs::remove(temp, ec);
            throw Refusal("cannot write " + named(target.string()) + ": " + err.what(),
                          kCheckCannotRun);
        }
        fs::rename(temp, target, ec);
        if (ec) {
            fs::remove(temp, ec);
            throw Refusal("cannot write " + named(target.string()) + ": " + ec.message(),
                          kCheckCannotRun);
        }
        lines.push_back("Packed " + named(found.name) + " into " + named(target.string()) + ".");
        return {kCheckClean, lines, {}};
    } catch (const Refusal& r) {
        return refused(r);
    }
}

namespace {

// The bundled MOD whose help page is the author's guide.
constexpr const char* kGuideMod = "Zorbleflux";
// Counted in bytes, so letters outside ASCII use up two or more in UTF-8.
constexpr size_t kModNameBytes = 100;

std::string trimmed(const std::string& text)
{
    // Strips spaces and tabs at both ends and leaves those inside: " My MOD " becomes "My MOD".
    // Text of blanks alone becomes "", which nameRefusal then rejects as no name.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Why a name cannot be a new MOD's, which names its folder too, on this system and on those it
// may travel to; "" when it can.
std::string nameRefusal(const std::string& name)
{
    // Must stay first, since front() and back() further down need a name that is not empty.
    if (name.empty())
        return "a MOD needs a name";
    if (name == "." || name == "..")
        return "it names no folder of its own";
    if (name.size() > kModNameBytes)
        return "it is longer than " + std::to_string(kModNameBytes) + " bytes";
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "it holds a control character";
        // The slashes would turn the name into a path with several folders; the other characters
        // are not allowed in Windows file names.
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return "\"" + std::string(1, c) + "\" cannot be part of a folder's name";
    }
    if (name.front() == '.')
        return "a folder whose name starts with a dot is hidden";
    if (name.back() == '.')
        return "a folder's name cannot end with a dot on every system";
    return "";
}

std::string guideFile(const ModShelf& shelf)
{
    // Gives an absolute path, or "" when the guide is not there or is larger than kDataFileBytes;
    // NewMod hands either one to WriteModTemplate.
    const std::string guide =
        resolvePath(shelf.programFolder + "\\" + kGuideMod + "\\help\\index.htm");
    return isReadableFile(guide, kDataFileBytes) ? fs::absolute(guide).string() : "";
}

} // namespace

// Builds the MOD in a scratch folder, checks it there, and only then moves it into the user's
// folder and lists it. Each refusal on the way leaves that folder and its index as they were.
ModAction NewMod(const ModShelf& shelf, const std::string& typed)
{
    try {
        const std::string name = trimmed(typed);
        if (const std::string why = nameRefusal(name); !why.empty())
            throw Refusal("A MOD cannot be named " + named(name) + ": " + why + ".");
        if (shelf.userFolder.empty())
            throw Refusal("There is no data folder for your own MODs.", kCheckCannotRun);
        std::vector<IndexEntry> userIndex = readUserIndex(shelf.userFolder);
        // Names must be unique over both indexes, because locate and RemoveMod find a MOD by its
        // name alone.
        if (listedAs(bundledIndex(shelf), name) || listedAs(userIndex, name))
            throw Refusal("A MOD named " + named(name) + " is already there: choose another name.");

        const Scratch scratch(shelf.userFolder);
        Found mod{scratch.path() / name, name, name, "icon.bmp", ""};
        std::error_code ec;
        // When the folder was made but the template could not be written, ec is clear, and the
        // message falls back on errno.
        if (!fs::create_directory(mod.unpacked, ec) ||
            !WriteModTemplate(mod.unpacked.string(), name, guideFile(shelf)))
            throw Refusal("The new MOD's files cannot be written in " + named(shelf.userFolder) +
                              ": " + (ec ? ec.message() : std::strerror(errno)),
                          kCheckCannotRun);
        const ModEntry entry{name, mod.unpacked.string(), (mod.unpacked / mod.icon).string(), true};
        // The first problem of any kind, not just an error, ends the action, so the loop's body
        // runs at most once.
        for (const Problem& p : CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems)
            throw Refusal("The new MOD does not check clean: " + ProblemLine(p), kCheckCannotRun);

        // The name is the user's own choice; the folder is only where it is kept.
        mod.destination =
            numberedFolder(name, firstFree([&](int n) {
                               return folderTaken(shelf.userFolder, numberedFolder(name, n));
                           }));
        // The index holds the folder as it will be called, not as it was called in the scratch
        // folder. If "Foo" exists on disk without being listed, the name stays "Foo" and the
        // folder becomes "Foo-2".
        userIndex.push_back({name, mod.destination, mod.destination + "\\" + mod.icon});
        placeAndList(shelf, {mod}, userIndex);
        return {kCheckClean,
                {"Made the new MOD " + named(name) + " in " +
                 named((fs::path(shelf.userFolder) / mod.destination).string()) + "."},
                {name}};
    } catch (const Refusal& r) {
        return refused(r);
    }
}

std::string UserIndexPath(const std::string& userFolder)
{
    return (fs::path(userFolder) / "index.txt").string();
}

// Unpacks or copies source into a scratch folder, finds the MODs there, checks them all, settles
// clashes through ask, and then moves and lists them together. Up to the discarding of replaced
// folders nothing in the user's folder changes except the scratch folder itself.
ModAction InstallMods(const ModShelf& shelf, const std::string& source, const AskOnClash& ask)
{
    ModAction done;
    try {
        // Read before anything is unpacked, so a broken index is reported at once and not after a
        // long archive.
        std::vector<IndexEntry> userIndex = readUserIndex(shelf.userFolder);
        const Scratch scratch(shelf.userFolder);
        std::error_code ec;
        fs::path top;
        // Both branches leave the files at top inside the scratch folder, so the steps after them
        // need not know which kind of source it was.
        if (fs::is_directory(source, ec)) {
            top = scratch.path() / fs::absolute(source).filename();
            copyFolder(fs::absolute(source), scratch.path());
        } else {
            if (!isReadableFile(source, UINTMAX_MAX))
                throw Refusal(named(source) + " is not a file that can be read", kCheckCannotRun);
            // A MOD at the archive's top is named after the archive.
            top = scratch.path() / archiveStem(source);
            unpackArchive(shelf.archives, source, top);
        }
        fs::path listing;
        const std::vector<fs::path> folders = findMods(top, listing);
        if (folders.empty())
            throw Refusal(named(fs::path(source).filename().string()) +
                          " holds no MOD (a folder with an iface.txt)");

        // Every MOD checks clean before anything is installed.
        std::vector<Found> mods;
        // Collected over all MODs before deciding, so one run shows every problem. Without errors
        // these lines are kept and head the report of what was installed.
        std::vector<std::string> problems;
        bool errors = false;
        for (const fs::path& folder : folders) {
            Found mod{folder, folder.filename().string(), folder.filename().string(), "icon.bmp",
                      ""};
            // Goes before the check, because the index can change the icon path that is checked.
            takeFromIndex(listing, mod);
            ModEntry entry{mod.name, folder.string(), folder.string() + "\\" + mod.icon, true};
            for (const Problem& p :
                 CheckModEntry(shelf.pictures, shelf.programFolder, entry).problems) {
                problems.push_back(problemLine(p, scratch.path(), source));
                errors = errors || p.kind == Kind::Error;
            }
            mods.push_back(mod);
        }
        if (errors) {
            problems.push_back("Nothing was installed: the MOD has errors.");
            return {kCheckErrors, problems, {}};
        }

        const std::vector<IndexEntry> bundled = bundledIndex(shelf);
        std::vector<fs::path> replaced;
        std::vector<Found> installing;
        // Reads userIndex as it stands at the call. Entries are added to it in the loop below, so
        // a second MOD of the same name in one archive clashes with the first.
        const auto nameTaken = [&](const std::string& name) {
            return listedAs(bundled, name) || listedAs(userIndex, name);
        };
        for (Found& mod : mods) {
            mod.destination = mod.folder;
            const bool folderClash = folderTaken(shelf.userFolder, mod.folder);
            const bool bundledClash = listedAs(bundled, mod.name);
            // KeepBoth is also the answer when nothing clashes: the first free number is then 1,
            // which leaves the name and folder unchanged.
            Clash answer = Clash::KeepBoth;
            // ask learns through its second argument whether Replace may be offered; a bundled MOD
            // cannot be replaced.
            if (folderClash || nameTaken(mod.name))
                answer = ask("A MOD " +
                                 (folderClash ? "in the folder " + named(mod.folder)
                                              : "named " + named(mod.name)) +
                                 " is already installed.",
                             !bundledClash);
            // Cancel leaves out this one MOD and goes on with the next.
            if (answer == Clash::Cancel) {
                done.lines.push_back(named(mod.name) + " was not installed.");
                continue;
            }
            // The second test also covers a callback that answers Replace without having been
            // offered it: the MOD is then installed beside the bundled one.
            if (answer == Clash::Replace && !bundledClash) {
                std::erase_if(userIndex, [&](const IndexEntry& e) {
                    const std::vector<std::string> folder = indexParts(e.folder);
                    const bool same = e.name == mod.name ||
                                      (folder.size() == 1 && lower(folder[0]) == lower(mod.folder));
                    // Only a folder directly in the user's folder is marked for removal. An entry
                    // that points elsewhere leaves the index, but its folder is not touched.
                    if (same && folder.size() == 1)
                        if (auto old = childNamed(shelf.userFolder, folder[0], true))
                            replaced.push_back(*old);
                    return same;
                });
                // Also catches a folder that is on disk but in no index entry; the rename could
                // not take its place while it holds files.
                if (auto old = childNamed(shelf.userFolder, mod.folder, true))
                    replaced.push_back(*old);
            } else {
                // One number serves both, so they stay recognisable as a pair. If only the folder
                // "Foo" is taken, the result is the folder "Foo-2" and the name "Foo (2)".
                const int n = firstFree([&](int candidate) {
                    return folderTaken(shelf.userFolder, numberedFolder(mod.folder, candidate)) ||
                           nameTaken(numberedName(mod.name, candidate));
                });
                mod.destination = numberedFolder(mod.folder, n);
                mod.name = numberedName(mod.name, n);
            }
            userIndex.push_back({mod.name, mod.destination, mod.destination + "\\" + mod.icon});
            installing.push_back(mod);
        }
        if (installing.empty()) {
            done.lines.push_back("Nothing was installed.");
            return done;
        }

        // The same folder can be noted twice, by its index entry and by its name on disk. unique
        // drops only neighbours, hence the sort.
        std::sort(replaced.begin(), replaced.end());
        replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
        // Must come before placeAndList, because a folder cannot be renamed onto one that still
        // has contents.
        for (const fs::path& old : replaced)
            discard(shelf.trash, old);
        placeAndList(shelf, installing, userIndex);
        done.lines = problems;
        for (const Found& mod : installing) {
            done.lines.push_back("Installed " + named(mod.name) + " in " +
                                 named((fs::path(shelf.userFolder) / mod.destination).string()) +
                                 ".");
            done.names.push_back(mod.name);
        }
    } catch (const Refusal& r) {
        return refused(r);
    }
    return done;
}

// Finds the MOD by its exact name in the user's index, so a bundled MOD cannot be removed here.
// The folder is found in any letter case; if it is already gone, taking out the entry is enough.
ModAction RemoveMod(const ModShelf& shelf, const std::string& name)
{
    try {
        std::vector<IndexEntry> userIndex = readUserIndex(shelf.userFolder);
        const auto it = std::find_if(userIndex.begin(), userIndex.end(),
                                     [&name](const IndexEntry& e) { return e.name == name; });
        if (it == userIndex.end())
            throw Refusal(named(name) + " is not one of your own MODs: only those can be removed.");
        // Taken before the erase, which makes the iterator invalid.
        const std::vector<std::string> folder = indexParts(it->folder);
        userIndex.erase(it);
        // The index is written first. If that fails the folder is still there and still listed,
        // and nothing has changed.
        writeUserIndex(shelf.userFolder, userIndex);
        // A folder that is not one plain folder of the user's data folder stays where it is.
        if (folder.size() == 1)
            if (auto path = childNamed(shelf.userFolder, folder.front(), true))
                discard(shelf.trash, *path);
        return {kCheckClean, {"Removed " + named(name) + "."}, {}};
    } catch (const Refusal& r) {
        return refused(r);
    }
}

namespace {

// The lines of what was done, in one box; an error box when it was refused.
void tell(Dialogs& dialogs, const ModAction& done, const std::string& title)
{
    // Joins the lines with line breaks between them and none after the last.
    std::string text;
    for (const std::string& line : done.lines)
        text += (text.empty() ? "" : "\n") + line;
    if (done.status == kCheckClean)
        dialogs.message(text, title);
    else
        dialogs.error(text, title);
}

} // namespace

// Installs the sources one after another and shows a box for each; a refused one does not stop the
// rest. Returns the final names, which may carry a number such as "Foo (2)", and an empty list
// when nothing was installed.
std::vector<std::string> InstallAsking(Engine& e, const ModShelf& shelf,
                                       const std::vector<std::string>& sources)
{
    Dialogs& dialogs = e.sv.dialogs;
    const AskOnClash ask = [&dialogs](const std::string& question, bool canReplace) {
        // Replace goes in front when it is allowed, which shifts the others: "Cancel" is choice 2
        // with it and 1 without. The answer is therefore judged by its text and not by its
        // position.
        std::vector<std::string> choices = {"Keep Both", "Cancel"};
        if (canReplace)
            choices.insert(choices.begin(), "Replace");
        const int chosen = dialogs.choose(
            question + (canReplace ? " Replace it (the old one goes to the trash), keep both, "
                                     "or cancel?"
                                   : " Keep both, or cancel?"),
            "Install MOD", choices);
        // A negative answer means no button was chosen and counts as Cancel. It has to be tested
        // first, as it cannot be used as an index.
        if (chosen < 0 || choices[static_cast<size_t>(chosen)] == "Cancel")
            return Clash::Cancel;
        return choices[static_cast<size_t>(chosen)] == "Replace" ? Clash::Replace : Clash::KeepBoth;
    };
    std::vector<std::string> names;
    for (const std::string& source : sources) {
        const ModAction done = InstallMods(shelf, source, ask);
        tell(dialogs, done, "Install MOD");
        names.insert(names.end(), done.names.begin(), done.names.end());
    }
    return names;
}

// Both archives and trash must be set, since they are dereferenced here; TellUnzip tests them
// before it calls this. The shelf refers to the engine's services, so it should not outlive the
// engine.
ModShelf ShelfOf(Engine& e)
{
    return {*e.sv.archives, e.sv.pictures, *e.sv.trash, e.sv.programFolder, e.sv.userFolder};
}

// Asks for a name, makes the MOD and tells how it went. Returns the new MOD's name, or "" when the
// user cancelled or NewMod refused.
std::string NewModAsking(Engine& e, const ModShelf& shelf)
{
    // A name no MOD has yet.
    std::vector<IndexEntry> listed = bundledIndex(shelf);
    try {
        const std::vector<IndexEntry> user = readUserIndex(shelf.userFolder);
        listed.insert(listed.end(), user.begin(), user.end());
    } catch (const Refusal&) {
        // NewMod tells why the index cannot be read
    }
    // With "My MOD" already listed the box proposes "My MOD (2)". It is only a proposal; NewMod
    // checks whatever is typed in the end.
    const std::string preset = numberedName(
        "My MOD", firstFree([&](int n) { return listedAs(listed, numberedName("My MOD", n)); }));
    const std::optional<std::string> name = e.sv.dialogs.input(
        "The name of the new MOD (its folder gets the same name):", "New MOD", preset);
    if (!name)
        return "";
    const ModAction done = NewMod(shelf, *name);
    if (done.status != kCheckClean) {
        tell(e.sv.dialogs, done, "New MOD");
        return "";
    }
    e.sv.dialogs.message(done.lines.front() +
                             "\n\nIt opens now. Its files are plain text: save one while the "
                             "start panel shows and the game reads it again. Its help page "
                             "(Help, Contents) leads to the MOD author's guide.",
                         "New MOD");
    return done.names.front();
}

// Shows what is missing and, where a zip lies beside the missing folder, offers to install it.
// Returns true only when a MOD was installed and could then be shown.
bool TellUnzip(Engine& e, const UnzipError& missing)
{
    // Where the message points: a bundled MOD's folder is in the program's folder.
    const std::string folder = fs::path(missing.folder).is_absolute()
                                   ? missing.folder
                                   : e.sv.programFolder + "\\" + missing.folder;
    const std::string zip = resolvePath(folder + ".zip");
    std::error_code ec;
    // Offered only when the folder really is absent and its zip can be read: for "Foo" in the
    // program's folder that is Foo.zip next to it. A folder that exists but lacks something gets
    // the plain error box.
    const bool offered = !missing.folder.empty() && e.sv.archives && e.sv.trash &&
                         !fs::is_directory(resolvePath(folder), ec) &&
                         isReadableFile(zip, UINTMAX_MAX);
    if (!offered) {
        e.sv.dialogs.error(missing.what(), kProgramTitle);
        return false;
    }
    if (!e.sv.dialogs.errorOffering(missing.what(), kProgramTitle, "Install it now"))
        return false;
    // The MOD goes into the user's folder like any other, with the same checks and questions, and
    // not to the place the message named.
    const std::vector<std::string> names = InstallAsking(e, ShelfOf(e), {zip});
    if (names.empty())
        return false;
    // The new MOD may itself fail to load. RunReported then reports that too, and for another
    // missing folder it comes back to TellUnzip.
    return RunReported(e, [&e, &names] {
        ReadModIndexes(e);
        // Looked up by the name it was installed under, after the indexes are read again. Should
        // the lookup give a negative number, the first entry is shown.
        ShowMod(e, std::max(0, FindMod(e, names.front())));
    });
}

// Gives what locate understands: the name for a MOD that came from an index, and the folder's path
// for one without an index file, whose name locate could not look up. currentMod must be a valid
// index.
std::string LoadedModToPack(const Engine& e)
{
    const ModEntry& mod = e.mods[static_cast<size_t>(e.currentMod)];
    return mod.indexFile.empty() ? resolvePath(mod.folder) : mod.name;
}

void PackTelling(Engine& e, const ModShelf& shelf, const std::string& zipPath)
{
    tell(e.sv.dialogs, PackMod(shelf, LoadedModToPack(e), zipPath), "Pack MOD");
}

// Returns true only when the MOD was removed; a MOD that may not be removed, a No and a refusal
// all give false. The engine's own list is not changed here, so it still holds the entry
// afterwards.
bool RemoveShownAsking(Engine& e, const ModShelf& shelf)
{
    const ModEntry& mod = e.mods[static_cast<size_t>(e.currentMod)];
    Dialogs& dialogs = e.sv.dialogs;
    // A MOD without an index file has no entry that RemoveMod could take out, so it is turned away
    // along with the bundled ones.
    if (e.modCount == 0 || !mod.userMod || mod.indexFile.empty()) {
        dialogs.message("Only MODs you installed can be removed; the MODs that come with "
                        "Zimbrool stay.",
                        "Remove MOD");
        return false;
    }
    if (!dialogs.confirm("Remove the MOD \"" + mod.name +
                             "\"? Its folder goes to the trash; its high scores and options "
                             "are kept.",
                         "Remove MOD"))
        return false;
    const ModAction done = RemoveMod(shelf, mod.name);
    tell(dialogs, done, "Remove MOD");
    return done.status == kCheckClean;
}

} // namespace zb
