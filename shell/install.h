// Installing, removing, packing and making MODs in the user's data folder, the unzip message's
// offer to install, and the same as the windows run them, asking and telling.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zb {

class Archives;
class Dialogs;
class PictureLoader;
class Trash;
class UnzipError;
struct Engine;

// Where MODs come from and go: the program's own (bundled, never changed) and the user's data
// folder, whose index.txt lists the MODs installed there.
struct ModShelf {
    Archives& archives;
    PictureLoader& pictures;
    Trash& trash;
    std::string programFolder;
    std::string userFolder;
};

// What an action did, in lines to show the user, with the exit status of "--check" (0 done,
// possibly with warnings; 1 refused; 2 could not run).
struct ModAction {
    int status = 0;
    std::vector<std::string> lines;
    std::vector<std::string> names; // the MODs it added or removed, as the selector lists them
};

// Limits on what an archive may unpack to.
inline constexpr int kArchiveEntries = 10000;
inline constexpr int64_t kArchiveUnpackedBytes = int64_t{1} << 30;
inline constexpr int64_t kArchiveRatio = 200; // unpacked bytes per packed byte, per entry
// Below this an entry is too small to harm and its packed size is measured only to a block.
inline constexpr int64_t kArchiveRatioFloor = int64_t{1} << 20;

// A MOD being installed meets one already there with its folder or its name.
enum class Clash { Replace, KeepBoth, Cancel };
// What a Replace would take away: nothing may replace a bundled MOD; a listing whose folder is
// missing leaves nothing for the trash.
enum class Replacing { Not, Folder, Listing };
// question says which MOD it meets.
using AskOnClash = std::function<Clash(const std::string& question, Replacing replacing)>;

// Installs every MOD in an archive, or a MOD folder, into the user's data folder and lists
// it in the user's index. The archive unpacks beside the destination first, every entry
// checked; each MOD found is checked as "--check" does. Any refusal leaves the data folder
// and the index as they were.
ModAction InstallMods(const ModShelf& shelf, const std::string& source, const AskOnClash& ask);

// A removal whose folder another entry of the index lists too asks first; true goes on.
using AskOnShared = std::function<bool(const std::string& question)>;

// Moves a MOD of the user's index to the trash (deleted where there is none) and takes it off
// the index, with the entries that list the same folder when ask agrees. Bundled MODs cannot
// be removed.
ModAction RemoveMod(const ModShelf& shelf, const std::string& name, const AskOnShared& ask);

// Writes a zip of a MOD (a catalogued name or a MOD folder) to share: its folder at the top
// and an index.txt listing it, files sorted with fixed times and permissions, editor backups
// and hidden files left out. The MOD is checked first; errors refuse.
ModAction PackMod(const ModShelf& shelf, const std::string& mod, const std::string& zipPath);
// The zip PackMod writes when none is named: "<the MOD's folder>.zip".
std::string PackedName(const ModShelf& shelf, const std::string& mod);

// Makes a new MOD from the template (shell/mod_template.h) in the user's data folder, named
// name, and lists it in the user's index as an installed MOD is. A name that cannot be a
// folder's, or that a MOD already has, is refused; a folder of that name already there leaves
// the new MOD a numbered folder. It is made beside its place and renamed into it: a failure
// leaves nothing behind.
ModAction NewMod(const ModShelf& shelf, const std::string& name);

// The user's index.txt.
std::string UserIndexPath(const std::string& userFolder);

// The shelf of the engine's services, for the windows' actions: they are set there.
ModShelf ShelfOf(Engine& e);

// The actions as the windows run them, asking and telling through the dialogs.
// Installs each source, asking the user at a clash; the names of the MODs installed.
std::vector<std::string> InstallAsking(Engine& e, const ModShelf& shelf,
                                       const std::vector<std::string>& sources);
// The loaded MOD as PackMod names it: a MOD started from its folder is in no index.
std::string LoadedModToPack(const Engine& e);
// Packs the loaded MOD to zipPath and tells what was done.
void PackTelling(Engine& e, const ModShelf& shelf, const std::string& zipPath);
// "New MOD...": asks for a name and makes the MOD, telling a refusal or failure; the new MOD's
// name, "" when none was made.
std::string NewModAsking(Engine& e, const ModShelf& shelf);
// The unzip message of a MOD whose folder is missing. When "<folder>.zip" lies where the message
// points, the box also offers "Install it now", which installs it as InstallAsking does and
// shows it in the selector. True when it was installed and shown.
bool TellUnzip(Engine& e, const UnzipError& missing);
// Removes the MOD the selector shows once the user agrees; only the user's own MODs go. True
// when removed.
bool RemoveShownAsking(Engine& e, const ModShelf& shelf);

} // namespace zb
