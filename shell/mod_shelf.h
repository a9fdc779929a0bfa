// What the MOD actions share: their refusals, the folders a path names, the user's data folder
// and index, and the one move of new MODs into that folder.
#pragma once
#include <filesystem>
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

// A folder of its own beside the destination, so the finished MOD is renamed into place on
// the same file system; removed with all it holds when it goes.
class Scratch {
public:
    explicit Scratch(const std::filesystem::path& beside);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The folders of an entry's path below the archive's top, "\" taken as "/" as written on
// Windows; throws a Refusal naming the entry when the path could leave the folder it is
// unpacked into or cannot be a file name here.
std::vector<std::string> PathParts(const std::string& name);
// A path written in an index, "\" or "/" between folders, as its folders; none when it is not
// one PathParts takes.
std::vector<std::string> IndexParts(const std::string& path);

// The entry of a folder whose name is name in any letter case.
std::optional<std::filesystem::path> ChildNamed(const std::filesystem::path& folder,
                                                const std::string& name, bool wantFolder);
bool IsModFolder(const std::filesystem::path& folder);

// A MOD on its way into the user's folder.
struct Found {
    std::filesystem::path unpacked; // where it was unpacked
    std::string folder;             // its folder's name
    std::string name;
    std::string icon = "icon.bmp"; // inside its folder, "\" between folders
    std::string destination;       // the folder it goes to in the user's folder
};

// The user's index; none when there is none yet, a Refusal when it cannot be read.
std::vector<IndexEntry> ReadUserIndex(const std::string& userFolder);
void WriteUserIndex(const std::string& userFolder, const std::vector<IndexEntry>& entries);
// The program's own MODs; none when its index cannot be read.
std::vector<IndexEntry> BundledIndex(const ModShelf& shelf);
bool ListedAs(const std::vector<IndexEntry>& index, const std::string& name);
// Whether the user's folder has a file or folder of that name in any letter case.
bool FolderTaken(const std::string& userFolder, const std::string& folder);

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

// The one way MODs come into the user's folder: each folder renamed from where it was made to
// its destination, then the index that lists them written in one go. A failure leaves none of
// them behind.
void PlaceAndList(const ModShelf& shelf, const std::vector<Found>& mods,
                  const std::vector<IndexEntry>& userIndex);

// Gone to the trash, or deleted where there is none.
void Discard(Trash& trash, const std::filesystem::path& folder);

} // namespace zb
