// What the values of a MOD do together in play, judged by the rules of play and told at the
// value that causes each problem: what cannot be hit, seen, killed or survived, afforded,
// rewarded, ended or started.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/problems.h"

namespace zb {

struct Engine;

// How a game of the MOD is set up: by a scheme, or by the start panel as it comes.
struct PlaySetUp {
    std::string scheme; // the scheme file's name; empty: the start panel
    int32_t enemies = 0;
    int32_t difficulty = 0;
    int32_t maxHealth = 0;
    int32_t maxMana = 0;
    std::vector<bool> ticked; // per enemy type
};

// The set-up of e's start panel as it stands after reading scheme; without a scheme the player
// may tick any type, so every one counts as ticked.
PlaySetUp SetUpOfPanel(const Engine& e, const std::string& scheme);

// What keeps the scheme just read into e's panel from starting a game, at its lines.
void CheckSchemeStart(const Engine& e, const std::string& schemePath, ProblemLog& log);

// The checks of play over a MOD whose data files all read, for each of its set-ups.
void CheckPlay(const Engine& e, const std::vector<PlaySetUp>& setUps, ProblemLog& log);

} // namespace zb
