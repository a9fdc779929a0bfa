// The MOD catalogue: reading the program's and the user's index.txt, and the MOD selector's
// buttons.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/items.h"

namespace zb {

struct Engine;
struct ModEntry;

// The program's index.txt, then the user's, into the catalogue. A user's index that cannot be
// read leaves the bundled MODs alone in the catalogue, and its failure is returned to report;
// the program's own is a ReadError.
std::optional<ReadError> ReadModIndexes(Engine& e);
// ReadModIndexes as the windows run it: a user's index that cannot be read is told in a box
// once, not at every re-read while its report stays the same.
void ReadModIndexesTelling(Engine& e);
// What a user's index that cannot be read is reported as: a box's text, or one line that
// starts with the program's name.
std::string UserIndexReport(const ReadError& bad, bool oneLine);
// Shows the MOD the last run remembered, or the first when it is no longer listed.
void ShowRememberedMod(Engine& e);
// frmMod Load: reads index.txt into the catalogue and shows the remembered MOD.
void ReadCatalogue(Engine& e);
// A folder or icon as an index.txt in the folder base writes it ("\\" between folders, relative
// to base unless absolute), as the absolute path here that the catalogue keeps: made once, when
// the index is read, so a MOD loads and its reports name whole paths whatever the working folder.
std::string EntryPath(const std::string& base, const std::string& written);
// The bundled MOD whose name a user's MOD has, whose scores and options it then shares; null
// when there is none.
const ModEntry* BundledNamesake(const Engine& e, const ModEntry& mod);
inline constexpr const char* kSharedNameWarning =
    "This MOD has the name of a bundled MOD: the two share their high scores, keys and "
    "options. Give it a name of its own in your index.txt.";
// Shows catalogue entry i in the selector and makes it current.
void ShowMod(Engine& e, int32_t i);
void SelectorPrevious(Engine& e); // "<<"
void SelectorNext(Engine& e);     // ">>"
void SelectorRun(Engine& e);      // "Run MOD"
// The catalogue entry named mod, or whose folder is the folder mod; a MOD folder that is not
// catalogued becomes an entry of its own. -1 when there is none.
int32_t FindMod(Engine& e, const std::string& mod);
// What is said of a MOD argument that is neither a catalogued MOD's name nor a MOD folder.
std::string NoModNamed(const std::string& mod);
// The line "--mod" prints for it, saying where the names come from.
std::string NoModToStartLine(const std::string& mod);
void SelectorOpenIndex(Engine& e); // "MOD Index File..."
// The index.txt a user can edit: the program's, or when its folder is read-only the one in the
// user's data folder, made with a count of 0 if it is not there yet.
std::string IndexFileToEdit(Engine& e);

// One MOD of an index.txt, its folder and icon as written there.
struct IndexEntry {
    std::string name, folder, icon;
    int nameLine = 0;
    int folderLine = 0;
    int iconLine = 0;
};
// The MODs an index.txt lists; a ReadError when it cannot be read.
std::vector<IndexEntry> ReadIndexFile(const std::string& path);
// A user's index.txt listing entries, with the explanation of kUserIndexTemplate.
std::string UserIndexText(const std::vector<IndexEntry>& entries);

inline constexpr const char* kUserIndexTemplate =
    "Your own MODs: index.txt in your data folder. After the blank line: the number of MODs.\n"
    "Then for each MOD a separator line (blank) and three lines: the name shown - the MOD's\n"
    "folder - its icon picture. Folder and icon are relative to this folder.\n"
    "\n"
    "0\n";

} // namespace zb
