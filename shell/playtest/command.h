// "--playtest": the request as the command line gives it, the cases it makes on the MOD, and
// the run that writes the report. The window's "Play-test..." and the editor call the same.
#pragma once
#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/playtest/report.h"

namespace zb {

class PictureLoader;
struct Engine;

inline constexpr int kPlaytestClean = 0;     // ran and raised no flag
inline constexpr int kPlaytestFlagged = 1;   // ran and raised flags (or --compare moved)
inline constexpr int kPlaytestCannotRun = 2; // could not run

struct PlaytestRequest {
    std::string mod;                  // a name in index.txt or a MOD folder
    std::vector<std::string> schemes; // names without .zfs; none: the MOD's own
    // A set-up given as options instead of a scheme (a Custom game of every type).
    std::optional<int32_t> enemies, health, magic, regen;
    bool increments = false;
    std::vector<int32_t> difficulties; // none: each set-up's own
    int32_t levels = 5, games = 100;
    std::vector<std::string> players{"novice", "steady", "expert"};
    uint64_t seed = 1;
    int32_t jobs = 0; // 0: every core
    double capSeconds = 600;
    std::string html, json, compare;
};

// The request with its defaults for the MOD loaded in an engine (its folder, made absolute): what
// the windows start from before they change the cases.
PlaytestRequest LoadedModPlaytest(const Engine& e);

// The request of the arguments after "--playtest" (the MOD first), or why they make none.
struct ParsedPlaytest {
    std::optional<PlaytestRequest> request;
    std::string error;
};
ParsedPlaytest ParsePlaytestArguments(const std::vector<std::string>& args);

// The plan of a request on its MOD: the cases, each set-up at its difficulties with each
// player; and the names the report gives the MOD's types. Empty with the reason in `error`
// when the MOD or a scheme cannot be read.
struct PlaytestSetUp {
    PlaytestPlan plan;
    PlaytestNames names;
    std::string error;
};
PlaytestSetUp PlanPlaytest(const PlaytestRequest& request, PictureLoader& pictures,
                           const std::string& programFolder, const std::string& userFolder);

// What a finished run gives the one who asked for it.
struct PlaytestOutcome {
    std::unique_ptr<Json> report; // held apart: a report is large, an outcome moves
    int status = kPlaytestCannotRun;
    std::vector<std::string> lines; // the flags and what --compare found, for the terminal
};

// Runs the plan's games, writes the JSON and the deadliest moments' replays beside it, and
// tells the status. progress gets the games done and the total; stop ends the run early,
// with what was done reported.
PlaytestOutcome RunPlaytest(const PlaytestRequest& request, const PlaytestSetUp& setUp,
                            const std::function<std::unique_ptr<PictureLoader>()>& pictures,
                            const std::atomic<bool>& stop,
                            const std::function<void(int64_t done, int64_t total)>& progress);

// The replays folder of a report written at path: "NAME-replays" beside it.
std::string PlaytestReplayFolder(const std::string& reportPath);

} // namespace zb
