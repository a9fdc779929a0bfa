// Playing what the editor holds, saved or not: a test game in the main window from a chosen
// place, never ranked and never writing the player's set-up; and the last test's inputs played
// again on the edited data, to see where the same play first goes another way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/recording.h"
#include "play/replay_player.h"

namespace zb {

class ModDocument;
class PictureLoader;
struct Engine;

// Where a test game starts: at level `level`, its enemies those that level would have, on the
// difficulty and seed chosen. Types: the enemy types checked, in enemy.txt's order (missing
// ones unchecked; none at all: every type).
struct TestSetup {
    int32_t level = 1;
    int32_t difficulty = 5;
    uint64_t seed = 1;
    std::vector<bool> types;
};

// The editor's last choice for the MOD, kept in the settings store beside the MOD's own
// sections (never in the player's set-up); the defaults where there is none.
TestSetup RememberedTestSetup(const Engine& e, const std::string& modName);
void RememberTestSetup(Engine& e, const std::string& modName, const TestSetup& setup);

// A test game under way: what it put aside.
struct TestGame {
    int32_t mod = 0;        // its catalogue entry
    SetupPanel playerSetup; // the start panel as the player left it
};

// Loads what the document holds into the engine as catalogue entry i and starts a test game of
// it: recorded, shown as a replay is (its end is told, never ranked), the player's set-up put
// aside and never written. None, after telling why, when the MOD as held cannot be loaded.
std::optional<TestGame> StartTestGame(Engine& e, const ModDocument& doc, int32_t i,
                                      const TestSetup& setup);
// Stops the test game if it still runs and loads the MOD as saved, the player's set-up on the
// start panel again. The test's recording, for F6.
Replay EndTestGame(Engine& e, const TestGame& game);

// What the same inputs did on the edited data.
struct Divergence {
    std::string error;            // the MOD as held cannot be loaded; else empty
    std::optional<Desync> desync; // the first checkpoint that differs; none: the same play
    int64_t frames = 0;           // played
};
Divergence ReplayOnHeld(PictureLoader& pictures, const std::string& programFolder,
                        const ModDocument& doc, const Replay& test);
// One line for the author: "The same play goes another way at level L, frame F: ...".
std::string DivergenceText(const Divergence& d);

} // namespace zb
