// What the MOD actions share: their refusals, the folders a path names, the user's data folder
// and index, and the one move of new MODs into that folder.
#include "shell/mod_shelf.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "platform/text_decoding.h"
#include "platform/trash.h"
#include "platform/unicode_text.h"

namespace zb {

namespace fs = std::filesystem;
using Kind = Problem::Kind;

// The reason goes after the lines gathered so far, so the user reads what was done first and what
// stopped it last. The third member stays empty; NewMod fills it with the MOD's name on success.
ModAction Refused(const Refusal& r, std::vector<std::string> lines)
{
    lines.push_back(r.what());
    return {r.status, std::move(lines), {}};
}

std::string Named(const std::string& text)
{
    return "\"" + ReportQuote(text, kReportPathChars) + "\"";
}

std::string NamedList(const std::vector<std::string>& names)
{
    std::string list;
    // The separator goes before each name: nothing before the first, " and " before the last, a
    // comma otherwise. With two names, i = 1 is already the last, so no comma appears.
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 < names.size() ? ", " : " and ") + Named(names[i]);
    return list;
}

std::string Lowered(std::string text)
{
    // Only the ASCII letters change, whatever the locale, so the bytes of a longer UTF-8 character
    // stay intact. An accented capital therefore does not match its small letter.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

namespace {

// The data folder's own names: its replays, and the scratch folders of installs at work.
constexpr const char* kReplaysFolder = "replays";
// Must keep starting with ".zimbrool-", the prefix KeptByTheDataFolder tests, or a MOD could take
// the name of a scratch folder.
constexpr std::string_view kScratchPrefix = ".zimbrool-install-";
constexpr size_t kModNameBytes = 100;

// fd locked exclusively, waiting unless wait is false.
bool lockFolder(int fd, bool wait)
{
    // A signal can interrupt the wait without the lock being refused, so EINTR tries again. With
    // LOCK_NB a lock held elsewhere fails at once with another errno, which ends the loop.
    int status;
    do
        status = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (status != 0 && errno == EINTR);
    return status == 0;
}

// The flags make a file or a link as the last part of the path fail. O_CLOEXEC keeps a program
// started from here from inheriting the descriptor, which would hold the lock on after this one
// closes it.
int openFolder(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
}

// The scratch folders that installs cut off left: those no install holds locked.
void removeLeftScratch(const fs::path& folder)
{
    std::error_code ec;
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec)) {
        const std::string name = child.path().filename().string();
        // mkdtemp's six letters after the prefix, and a folder, not a link
        if (!name.starts_with(kScratchPrefix) || name.size() != kScratchPrefix.size() + 6 ||
            child.is_symlink(ec) || !child.is_directory(ec))
            continue;
        const int fd = openFolder(child.path().string());
        if (fd < 0)
            continue;
        // The system drops a flock when its holder's descriptor closes, even in a crash, so
        // getting the lock without waiting shows that no install still uses the folder. It is kept
        // until the removal is done.
        if (lockFolder(fd, false))
            fs::remove_all(child.path(), ec);
        ::close(fd);
    }
}

std::string trimmedBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The names Windows gives its devices, whatever follows a dot: "con.txt" is the console too.
std::string windowsDevice(const std::string& name)
{
    // Without a dot, find gives npos and the whole name is the base. "con .txt" is cut to "con ",
    // trimmed to "con" and compared as "CON".
    std::string base = trimmedBlanks(name.substr(0, name.find('.')));
    for (char& c : base)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (base == device)
            return base;
    // COM1 to COM9 and LPT1 to LPT9 match; "COM0" and "COM10" do not.
    if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
        base[3] >= '1' && base[3] <= '9')
        return base;
    return "";
}

} // namespace

FolderLock::FolderLock(const std::string& folder) : fd_(openFolder(folder))
{
    if (fd_ < 0 || !lockFolder(fd_, true)) {
        // errno is copied before close can overwrite it. The descriptor is closed by hand because
        // a constructor that throws never gets its destructor run.
        const int error = errno;
        if (fd_ >= 0)
            ::close(fd_);
        throw Refusal("your data folder " + Named(folder) +
                          " cannot be used: " + std::strerror(error),
                      kCheckCannotRun);
    }
}

FolderLock::~FolderLock()
{
    ::close(fd_); // the lock goes with it
}

Scratch::Scratch(const fs::path& beside)
{
    std::error_code ec;
    // An error here is not looked at: if the folder is still missing, mkdtemp below fails and
    // gives the reason.
    fs::create_directories(beside, ec);
    // mkdtemp replaces the six X in place, so afterwards name holds the real path.
    // removeLeftScratch counts on exactly six characters after the prefix.
    std::string name = (beside / (std::string(kScratchPrefix) + "XXXXXX")).string();
    {
        // Under the data folder's lock, so no other install sweeps this one before it is locked.
        const int folder = openFolder(beside.string());
        if (folder >= 0)
            lockFolder(folder, true);
        removeLeftScratch(beside);
        const bool made = ::mkdtemp(name.data()) != nullptr;
        // Kept now, since opening, locking and closing below can change errno before the message
        // is made.
        const int error = errno;
        if (made && (fd_ = openFolder(name)) >= 0)
            lockFolder(fd_, false);
        // Closed before the throw below, so the data folder's lock is released on failure too.
        if (folder >= 0)
            ::close(folder);
        if (!made)
            throw Refusal("cannot make a folder in " + Named(beside.string()) + ": " +
                              std::strerror(error),
                          kCheckCannotRun);
    }
    path_ = name;
}

Scratch::~Scratch()
{
    std::error_code ec;
    // Removed while still locked, so another install's sweep passes it by. A MOD already renamed
    // into place is no longer inside and stays.
    fs::remove_all(path_, ec);
    if (fd_ >= 0)
        ::close(fd_);
}

// weakly_canonical accepts a path whose last folders do not exist yet. An empty folder stays
// empty, for callers to test, and a path that cannot be resolved is kept as given. openFolder
// refuses a link as the last part, so a linked data folder must be resolved here before it can be
// locked.
ModShelf WithRealUserFolder(const ModShelf& shelf)
{
    ModShelf real = shelf;
    std::error_code ec;
    if (!shelf.userFolder.empty())
        if (const fs::path path = fs::weakly_canonical(fs::absolute(shelf.userFolder), ec); !ec)
            real.userFolder = path.string();
    return real;
}

// The first rule broken gives the reason, so the order matters: the empty test comes before front
// and back are read, and the UTF-8 test before lookOf examines the characters.
std::string ModNameRefusal(const std::string& name)
{
    if (name.empty())
        return "a MOD needs a name";
    if (name == "." || name == "..")
        return "it names no folder of its own";
    if (name.size() > kModNameBytes)
        return "it is longer than " + std::to_string(kModNameBytes) + " bytes";
    if (!isValidUtf8(name))
        return "it is not UTF-8 text";
    // Bytes of longer UTF-8 characters are 0x80 or more. Where char is signed they are negative,
    // and without the cast they would count as control characters.
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "it holds a control character";
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return "\"" + std::string(1, c) + "\" cannot be part of a folder's name";
    }
    if (name.front() == '.')
        return "a folder whose name starts with a dot is hidden";
    if (name.back() == '.')
        return "a folder's name cannot end with a dot on every system";
    if (const std::string device = windowsDevice(name); !device.empty())
        return "Windows keeps \"" + device + "\" for a device, and no folder there can have it";
    const NameLook look = lookOf(name);
    if (look.showsNothing)
        return "it shows nothing but blanks";
    if (look.turnsDirection)
        return "it holds a character that turns the text's direction, so it reads as another "
               "name";
    if (look.byteOrderMark)
        return "it holds a byte-order mark, which shows nothing";
    return "";
}

// Letter case counts here: "Foo" and "foo" are two names, though ChildNamed may find the same
// folder for both. An accented letter written as one character or as letter and accent is the same
// name.
bool SameName(const std::string& a, const std::string& b)
{
    return a == b || composedText(a) == composedText(b);
}

// The name is split at either slash and each part is checked as it ends: "a\.\b//c" gives a, b and
// c. The result is never empty, since a name without a usable part throws.
std::vector<std::string> PathParts(const std::string& name, const std::string& lead)
{
    const auto refuse = [&name, &lead](const std::string& why) {
        return Refusal(lead + Named(name) + " is refused: " + why);
    };
    if (name.empty())
        throw refuse("it has no name");
    // The colon test catches a Windows drive, with or without a slash after it: "C:\x" and "C:x"
    // alike.
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        throw refuse("an absolute path");
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        // One step past the end a "/" is supplied, so the last part goes through the same checks
        // as the others.
        const char c = i < name.size() ? name[i] : '/';
        if (c != '/' && c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                throw refuse("a control character in the name");
            part += c;
            continue;
        }
        // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
        if (part == "..")
            throw refuse("a \"..\" in the path");
        if (part.size() > 255)
            throw refuse("a name longer than 255 bytes");
        if (!isValidUtf8(part))
            throw refuse("a name that is not UTF-8");
        // Doubled or trailing slashes make empty parts; these and "." name nothing and are
        // dropped.
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    if (parts.empty())
        throw refuse("it names no file");
    return parts;
}

std::vector<std::string> IndexParts(const std::string& path)
{
    try {
        return PathParts(path);
    } catch (const Refusal&) {
        // An empty result can only mean a refused path, because PathParts itself never returns
        // one.
        return {};
    }
}

std::optional<fs::path> ChildNamed(const fs::path& folder, const std::string& name, bool wantFolder)
{
    std::error_code ec;
    const auto wanted = [wantFolder, &ec](const fs::directory_entry& child) {
        return wantFolder ? child.is_directory(ec) : child.is_regular_file(ec);
    };
    // The exact name is tried first, so with both "Data" and "data" present the order of the
    // directory does not decide. An empty name is excluded because folder / "" leads to the folder
    // itself.
    if (const fs::directory_entry exact(folder / name, ec); !name.empty() && wanted(exact))
        return exact.path();
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec))
        if (Lowered(child.path().filename().string()) == Lowered(name) &&
            (wantFolder ? child.is_directory(ec) : child.is_regular_file(ec)))
            return child.path();
    return std::nullopt;
}

bool IsModFolder(const fs::path& folder)
{
    return ChildNamed(folder, "iface.txt", false).has_value();
}

bool IsWithin(const fs::path& path, const fs::path& folder)
{
    // Whole path parts are compared, not letters: "/a/bc" is not within "/a/b", while "/a/b" is
    // within itself. A folder written with a slash at its end has an empty last part and would not
    // match what lies inside, so pass it without one.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

std::vector<IndexEntry> ReadUserIndex(const std::string& userFolder)
{
    const std::string path = UserIndexPath(userFolder);
    std::error_code ec;
    if (!fs::exists(path, ec))
        return {};
    try {
        return ReadIndexFile(path);
    } catch (const ReadError& err) {
        // Stopping here protects the index: if an unreadable one counted as empty, ChangeUserIndex
        // would write the new list over it and lose its entries.
        throw Refusal(ProblemLine({Kind::Error, err.file, err.line, err.itemOnLine, err.message}) +
                          "\nYour index.txt cannot be read: mend it, then try again.",
                      kCheckCannotRun);
    }
}

void WriteUserIndex(const std::string& userFolder, const std::vector<IndexEntry>& entries)
{
    if (!writeFileAtomically(UserIndexPath(userFolder), UserIndexText(entries)))
        throw Refusal("your index.txt cannot be written: " +
                          writeFailureReason(UserIndexPath(userFolder)),
                      kCheckCannotRun);
}

std::vector<IndexEntry> BundledIndex(const ModShelf& shelf)
{
    try {
        return ReadIndexFile(resolvePath(shelf.programFolder + "\\index.txt"));
    } catch (const ReadError&) {
        return {};
    }
}

bool ListedAs(const std::vector<IndexEntry>& index, const std::string& name)
{
    return std::any_of(index.begin(), index.end(),
                       [&name](const IndexEntry& e) { return SameName(e.name, name); });
}

bool KeptByTheDataFolder(const std::string& name)
{
    return Lowered(name) == kReplaysFolder || Lowered(name).starts_with(".zimbrool-");
}

bool FolderTaken(const std::string& userFolder, const std::string& folder)
{
    // ChildNamed looks for one kind at a time, so folders and files are asked for separately: a
    // file of that name blocks the move as well.
    return KeptByTheDataFolder(folder) || ChildNamed(userFolder, folder, true).has_value() ||
           ChildNamed(userFolder, folder, false).has_value();
}

std::optional<fs::path> ListedFolder(const std::string& userFolder, const IndexEntry& entry)
{
    const std::vector<std::string> folder = IndexParts(entry.folder);
    // Exactly one part is wanted: "Foo" passes, "Foo\Bar" gives two parts, and ".." or an absolute
    // path gives none.
    if (folder.size() != 1 || KeptByTheDataFolder(folder.front()))
        return std::nullopt;
    return ChildNamed(userFolder, folder.front(), true);
}

std::string NumberedName(const std::string& name, int n)
{
    return n < 2 ? name : name + " (" + std::to_string(n) + ")";
}

std::string NumberedFolder(const std::string& folder, int n)
{
    return n < 2 ? folder : folder + "-" + std::to_string(n);
}

void ChangeUserIndex(const std::string& userFolder, const IndexChange& change)
{
    // Taken before the read and held past the write. A second lock on the same folder waits even
    // within one process, so change must not call ChangeUserIndex or make a Scratch beside it: it
    // would wait forever.
    const FolderLock lock(userFolder);
    std::vector<IndexEntry> index = ReadUserIndex(userFolder);
    change(index);
    WriteUserIndex(userFolder, index);
}

void PlaceAndList(const ModShelf& shelf, const std::vector<Found>& mods, const IndexChange& list)
{
    std::error_code ec;
    std::vector<fs::path> placed;
    try {
        ChangeUserIndex(shelf.userFolder, [&](std::vector<IndexEntry>& index) {
            // Runs first because it fills in the destinations the loop reads. mods is a reference,
            // so the caller's list must change the very vector it passed, not a copy. If it
            // throws, nothing has been moved.
            list(index);
            for (const Found& mod : mods) {
                const fs::path target = fs::path(shelf.userFolder) / mod.destination;
                // Never over a folder already there, however it came.
                if (::renameat2(AT_FDCWD, mod.unpacked.c_str(), AT_FDCWD, target.c_str(),
                                RENAME_NOREPLACE) != 0)
                    throw Refusal("cannot move the MOD to " + Named(target.string()) + ": " +
                                      std::strerror(errno),
                                  kCheckCannotRun);
                // Noted only after its move succeeded, so the clean-up below never removes a
                // folder that was there before.
                placed.push_back(target);
            }
        });
    } catch (const Refusal&) {
        // A failed write of the index arrives here as well, after the moves, so folders that the
        // index does not list are taken away again.
        for (const fs::path& p : placed)
            fs::remove_all(p, ec);
        throw;
    }
}

void Discard(Trash& trash, const fs::path& folder)
{
    std::error_code ec;
    // The folder is deleted outright whenever the move to the trash reports failure, so the caller
    // must be done with it.
    if (!trash.moveToTrash(folder.string()))
        fs::remove_all(folder, ec);
}

std::string UserIndexPath(const std::string& userFolder)
{
    return (fs::path(userFolder) / "index.txt").string();
}

ModShelf ShelfOf(Engine& e)
{
    // The archives and the trash are dereferenced, so both must be set in the engine before this
    // is called.
    return {*e.sv.archives, e.sv.pictures, *e.sv.trash, e.sv.programFolder, e.sv.userFolder};
}

} // namespace zb
