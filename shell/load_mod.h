#pragma once
#include <array>

namespace zb {

struct Engine;

// Turns catalogue entry currentMod into the running MOD.
void LoadMod(Engine& e);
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
extern const std::array<ModReader, 12> kModReaders;
// Calls the MOD's readers in their fixed order.
void ReadModFiles(Engine& e);

} // namespace zb
