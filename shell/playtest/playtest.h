// The play-test: many games of a MOD played by the bots in headless engines, one per thread,
// and what each game went through, level by level.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/recording.h"
#include "core/state.h"
#include "play/bot.h"

namespace zb {

class PictureLoader;

// One set-up, difficulty and player: the games of a case differ only in their seeds.
struct PlaytestCase {
    std::string setupName; // the scheme's name, or "Custom"
    ReplaySetup setup;
    BotSkill skill;
};

struct PlaytestPlan {
    ModEntry mod;
    std::string programFolder;
    std::vector<PlaytestCase> cases;
    int32_t levels = 5;  // a game stops once it has won this many
    int32_t games = 100; // per case
    uint64_t seed = 1;
    int32_t jobs = 1;      // threads
    int64_t capFrames = 0; // a level longer than this is cut (counted as not won)
};

// A strike that took health, as seen between two frames.
struct Hit {
    int64_t frame = 0;     // of the level
    int64_t gameFrame = 0; // of the game, for the replay
    double damage = 0;
    int32_t weapon = -1;                // -1: not seen (fired and landed in one frame)
    int32_t enemyType = -1;             // the type that fired it, -1 unknown
    int32_t wizardX = 0;                // the wizard's centre
    int32_t originX = -1, originY = -1; // where the shot was first seen
};

struct LevelRun {
    int32_t level = 0;
    bool won = false, died = false, cut = false;
    int64_t frames = 0;
    double healthLost = 0, manaSpent = 0;
    // Coins dropped; gone while the level went on, caught, or gone at the wizard's row.
    int32_t coinsDropped = 0, coinsGone = 0, coinsCaught = 0, coinsAtRow = 0;
    int32_t spellsListed = 0; // the most rows the spell list had
    double score = 0;         // at the level's end
    int32_t deathX = -1;
    std::vector<Hit> hits;
    std::vector<int32_t> casts, kills; // per spell row
};

struct GameRun {
    uint64_t seed = 0;
    int64_t frames = 0;
    std::vector<LevelRun> levels;
};

// The seed of game `game` of a case in a run of seed `seed`: made from the case's set-up name,
// difficulty and player, so that a case plays the same games whatever the threads and
// whatever other cases the run holds.
uint64_t PlaytestGameSeed(uint64_t seed, const PlaytestCase& c, int32_t game);

// A headless engine with the plan's MOD loaded, which plays the plan's games one by one.
class PlaytestTable {
public:
    PlaytestTable(PictureLoader& pictures, const PlaytestPlan& plan);
    ~PlaytestTable();
    // Plays one game; with keep, its replay is given back.
    GameRun play(const PlaytestCase& c, uint64_t seed, Replay* keep = nullptr);

private:
    struct Rig;
    std::unique_ptr<Rig> rig_;
    const PlaytestPlan& plan_;
};

// Every game of the plan, in threads; runs[c][g] is game g of case c. A game not played (the
// run was stopped) is left without levels. progress is called from the workers after each
// game with the games done so far.
struct PlaytestRuns {
    std::vector<std::vector<GameRun>> runs;
    int64_t gamesPlayed = 0;
    bool stopped = false;
};
PlaytestRuns RunPlaytestGames(const PlaytestPlan& plan,
                              const std::function<std::unique_ptr<PictureLoader>()>& pictures,
                              const std::atomic<bool>& stop,
                              const std::function<void(int64_t done)>& progress);

} // namespace zb
