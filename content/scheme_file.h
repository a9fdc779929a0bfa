// The scheme files (.zfs): their text, reading one into the start panel, loading and saving
// one through the boxes, and the list of a folder's schemes.
#pragma once
#include <string>

namespace zb {

struct Engine;
class ItemReader;

// filScheme: points the list at a folder (a MOD path, "\" separators allowed) and lists it.
void PointSchemeList(Engine& e, const std::string& folder);
// Lists the *.zfs files of the list's folder, sorted by name ignoring case.
void RefreshSchemeList(Engine& e);

// The scheme file's text for the panel as it stands (CR LF lines).
std::string SchemeText(const Engine& e);
// Sets the panel from a scheme file's items, each in its control's range; anything else is a
// ReadError at its line, with the panel set up to the item before.
void ReadScheme(Engine& e, ItemReader& in);
// Sets the panel from a scheme file whole, or not at all: a file that cannot be read is told
// in a box with its line, and the panel stays as it was.
void LoadScheme(Engine& e, const std::string& path);
// Asks for a file name and writes the scheme there; a failed write is reported, not fatal.
void SaveScheme(Engine& e);

// The list's folder without the one separator a MOD's path ends in, as the file list reports
// its path.
std::string SchemeListFolder(const Engine& e);

inline constexpr const char* kSchemeFilter = "Zimbrool Scheme File|*.zfs";

} // namespace zb
