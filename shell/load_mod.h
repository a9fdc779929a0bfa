// Loading a MOD: preparing, its readers in their fixed order, showing it on the start panel,
// and the list of files it names.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zb {

struct Engine;
struct ModEntry;

// Turns catalogue entry currentMod into the running MOD.
void LoadMod(Engine& e);
// The MOD in a folder as a catalogue entry: named by the folder, its icon icon.bmp in it.
ModEntry ModInFolder(const std::string& folder);
// Makes mod the catalogue's only entry and the current one, as an engine without a window (the
// checker, the tools, the tests) plays one MOD.
void PickOnlyMod(Engine& e, const ModEntry& mod);
// PickOnlyMod, then LoadMod: how every engine without a window loads the MOD it plays. The
// load seeds the random numbers from the clock; a repeatable run seeds them afterwards.
void LoadOnlyMod(Engine& e, const ModEntry& mod);
// What LoadMod does after the readers to show the MOD on the start panel: captions, scheme
// lists, the icon. The set-up stored by an earlier game is LoadMod's to restore: a reload keeps
// what the panel shows.
void ShowModOnStartPanel(Engine& e);
// What LoadMod does before the readers: a fresh seed, empty tables and field, the paths of
// catalogue entry currentMod.
void PrepareModLoad(Engine& e);

// One step of reading a MOD: a reader (or its caller in the game start) and the file it reads.
struct ModReader {
    const char* file; // as the checker names a step that stopped ("" for the settings)
    void (*read)(Engine&);
};
// The steps in their fixed order.
extern const std::span<const ModReader> kModReaders;
// Calls the MOD's readers in their fixed order.
void ReadModFiles(Engine& e);

// A file of the loaded MOD and the most of it that is ever read.
struct ModFile {
    std::string path;
    uintmax_t maxBytes;
    bool operator<(const ModFile& o) const { return path < o.path; }
    bool operator==(const ModFile& o) const { return path == o.path; }
};
// The files the loaded MOD names, each once: iface.txt, the data files, and the pictures,
// sounds and music tracks they name. Only those inside the MOD's folder tree (a name or a
// link that leads out of it names nothing of the MOD's); what an unnamed file holds matters
// to nothing.
std::vector<ModFile> NamedModFiles(const Engine& e);

} // namespace zb
