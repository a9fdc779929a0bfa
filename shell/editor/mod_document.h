// The MOD editor's document: every file of one MOD, as on disk and as the editor holds it, its
// changes, its save, a change made on disk by another program, and the autosave of what is not
// saved yet.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/state.h"
#include "shell/install.h"

namespace zb {

class PictureLoader;
class SettingsStore;

enum class ModFileKind { Interface, Data, Scheme, Picture, Music, Help };

// One file of the MOD. Text files are held whole, byte for byte; pictures and music are only
// listed.
struct ModDocumentFile {
    std::string name; // inside the MOD's folder, "/" between folders, as the list shows it
    std::string path; // where it is
    ModFileKind kind = ModFileKind::Data;
    bool exists = true;  // a data file the readers would read is listed even when missing
    std::string saved;   // the bytes on disk, as last read or written
    std::string held;    // the bytes the editor holds
    std::string outside; // the bytes another program wrote while ours were changed

    bool isText() const { return kind != ModFileKind::Picture && kind != ModFileKind::Music; }
    bool changed() const { return held != saved; }
};

// What a change on disk did to a file the editor holds.
enum class OutsideChange {
    None,     // the disk holds what the editor last read or wrote
    Reloaded, // the editor had no changes of its own there and took the new bytes
    Conflict, // both changed it: the caller asks, then keepMine or takeTheirs
};

class ModDocument {
public:
    // Lists the files of mod: iface.txt, the data files the readers read (in their order), the
    // schemes, the pictures, the music and the help pages, from the folders iface.txt gives.
    // A bundled MOD is read-only: the editor shows it and offers a copy of the user's own.
    static ModDocument open(const ModEntry& mod, const std::string& programFolder);

    const ModEntry& mod() const { return mod_; }
    const std::string& folder() const { return folder_; }
    bool readOnly() const { return !mod_.userMod; }
    // The folders iface.txt names for pictures and music, and the field's background picture.
    const std::string& baseFolder() const { return baseFolder_; }
    const std::string& maskFolder() const { return maskFolder_; }
    const std::string& background() const { return background_; }
    const std::string& musicFolder() const { return musicFolder_; }
    const std::vector<ModDocumentFile>& files() const { return files_; }
    const ModDocumentFile& file(size_t i) const { return files_.at(i); }
    std::optional<size_t> find(const std::string& name) const;
    bool changed() const;

    // The bytes the editor holds for a text file; refused (false) for a read-only MOD or a file
    // that is not text.
    bool setText(size_t i, const std::string& bytes);
    // Writes each changed file through the one atomic write; the names of those that could not
    // be written (they stay changed).
    std::vector<std::string> save();

    // Reads file i again after a change on disk. A file that is missing or cannot be read keeps
    // what it held: a save half done by another program is no change yet.
    OutsideChange diskChanged(size_t i);
    // After a conflict: the editor's bytes stay and will overwrite the other program's at the
    // next save; or the other program's bytes are taken.
    void keepMine(size_t i);
    void takeTheirs(size_t i);

    // The unsaved changes as one text that restoreAutosave takes back; empty when there are
    // none.
    std::string autosaveText() const;
    // Takes the changes of an autosave of this MOD back; false (nothing taken) when the text is
    // not one or names a file the MOD does not have.
    bool restoreAutosave(const std::string& text);

private:
    ModEntry mod_;
    std::string folder_; // the MOD's folder as a real path, without a separator at the end
    std::string baseFolder_, maskFolder_, background_, musicFolder_; // real paths
    std::vector<ModDocumentFile> files_;
};

// "Copy to my MODs...": a read-only MOD installed in the user's data folder as a MOD of the
// user's own, under a numbered name when its name is taken (as Keep Both does).
ModAction CopyToMyMods(const ModShelf& shelf, const ModDocument& doc);

// The zoom the MOD's options give its windows, read from the settings store as the game reads
// it (a percentage; "fit to screen" counts as 100 here).
int32_t ModZoom(SettingsStore& settings, PictureLoader& pictures, const std::string& programFolder,
                const std::string& modName);

// Where the autosave of a MOD's unsaved changes is kept in the user's data folder.
std::string AutosavePath(const std::string& userFolder, const ModEntry& mod);
// Writes the document's unsaved changes there through the one atomic write, or removes the
// autosave when there are none; false when it could not be written.
bool KeepAutosave(const std::string& userFolder, const ModDocument& doc);
// The autosave a MOD left, to offer on opening it; none when there is none.
std::optional<std::string> FindAutosave(const std::string& userFolder, const ModEntry& mod);

} // namespace zb
