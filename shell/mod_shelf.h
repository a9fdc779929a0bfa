// What the MOD actions share: their refusals, the folders a path names, the user's data folder
// and index, and the one move of new MODs into that folder.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/install.h"

namespace zb {

// What stops an action, in the words shown to the user.
struct Refusal : std::runtime_error {
    Refusal(const std::string& text, int exitStatus = kCheckErrors)
        : std::runtime_error(text), status(exitStatus)
    {
    }
    int status;
};

// The action's lines so far and the refusal's reason, with its exit status.
ModAction Refused(const Refusal& r, std::vector<std::string> lines = {});

// A name or path as the actions' lines quote it.
std::string Named(const std::string& text);
std::string Lowered(std::string text);
// Names as a list in a sentence: "A", "A" and "B", "A", "B" and "C".
std::string NamedList(const std::vector<std::string>& names);

// The data folder's advisory lock (a flock of the folder itself), held while it lives: every
// read-change-write of the user's index happens under it, so two programs at once never lose
// each other's MODs.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// A folder of its own beside the destination, so the finished MOD is renamed into place on
// the same file system; removed with all it holds when it goes. It is locked while in use, so
// the next one removes what an install cut off by a crash or a kill left, and only that.
class Scratch {
public:
    explicit Scratch(const std::filesystem::path& beside);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// The shelf with the user's folder as its real path: a data folder reached through a link (a
// home on another disk) is followed once here, and the link checks are left to the archive's
// own entries.
ModShelf WithRealUserFolder(const ModShelf& shelf);

// Why a name cannot be a MOD's (typed for a new MOD, or given by an archive's index.txt),
// which names its folder too, on this system and on those it may travel to; "" when it can.
std::string ModNameRefusal(const std::string& name);
// Whether two MOD names are one: equal once both are in Unicode's composed form.
bool SameName(const std::string& a, const std::string& b);

// The folders of an entry's path below the archive's top, "\" taken as "/" as written on
// Windows; throws a Refusal (lead, then the name) when the path could leave the folder it is
// unpacked into or cannot be a file name here. The one rule for names, of installing and of
// packing.
std::vector<std::string> PathParts(const std::string& name,
                                   const std::string& lead = "the archive entry ");
// A path written in an index, "\" or "/" between folders, as its folders; none when it is not
// one PathParts takes.
std::vector<std::string> IndexParts(const std::string& path);

// The entry of a folder named name: exactly, else in any letter case.
std::optional<std::filesystem::path> ChildNamed(const std::filesystem::path& folder,
                                                const std::string& name, bool wantFolder);
bool IsModFolder(const std::filesystem::path& folder);
// Whether path is folder or lies inside it, both taken as written (real paths).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

// A MOD on its way into the user's folder.
struct Found {
    std::filesystem::path unpacked; // where it was unpacked
    std::string folder;             // its folder's name
    std::string name;
    std::string icon = "icon.bmp"; // inside its folder, "\" between folders
    std::string destination;       // the folder it goes to in the user's folder
    bool replace = false;          // the user chose to replace the MOD it clashes with
};

// The user's index; none when there is none yet, a Refusal when it cannot be read.
std::vector<IndexEntry> ReadUserIndex(const std::string& userFolder);
void WriteUserIndex(const std::string& userFolder, const std::vector<IndexEntry>& entries);
// The program's own MODs; none when its index cannot be read.
std::vector<IndexEntry> BundledIndex(const ModShelf& shelf);
bool ListedAs(const std::vector<IndexEntry>& index, const std::string& name);
// Whether the data folder keeps a name for itself: its replays, the scratch folders of installs.
bool KeptByTheDataFolder(const std::string& name);
// Whether the user's folder has a file or folder of that name in any letter case, or keeps
// the name for itself.
bool FolderTaken(const std::string& userFolder, const std::string& folder);
// The folder of the user's folder an index entry lists; none when it lists no plain folder
// there, or one the data folder keeps for itself.
std::optional<std::filesystem::path> ListedFolder(const std::string& userFolder,
                                                  const IndexEntry& entry);

// The n-th of a name or folder that is taken, as Keep Both gives it ("Foo (2)", "Foo-2"); the
// first is the name itself.
std::string NumberedName(const std::string& name, int n);
std::string NumberedFolder(const std::string& folder, int n);
// The first n from 1 on that taken(n) is false for.
template <typename Taken>
int FirstFree(const Taken& taken)
{
    int n = 1;
    while (taken(n))
        ++n;
    return n;
}

// A change of the user's index: the index as it is now, to change in place.
using IndexChange = std::function<void(std::vector<IndexEntry>& index)>;
// The one read-change-write of the user's index: under the data folder's lock, the index is
// read again, changed and written.
void ChangeUserIndex(const std::string& userFolder, const IndexChange& change);

// The one way MODs come into the user's folder, in ChangeUserIndex: list sets the destination
// of each of mods and lists it in the index as it is now; then each folder is renamed from where
// it was made to its destination, never over anything, and the index written. A failure leaves
// none of them behind.
void PlaceAndList(const ModShelf& shelf, const std::vector<Found>& mods, const IndexChange& list);

// Gone to the trash, or deleted where there is none.
void Discard(Trash& trash, const std::filesystem::path& folder);

} // namespace zb
