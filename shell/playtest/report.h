// The play-test's report: every number of every case and level as JSON, the flags raised on
// them, and the comparison with an earlier report.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "shell/playtest/playtest.h"

namespace zb {

using Json = nlohmann::ordered_json;

// Wilson's interval of a share of n at 95 %: low and high.
std::pair<double, double> WilsonInterval(int64_t wins, int64_t n);

// What the report names of the MOD: its types' names and the field's size.
struct PlaytestNames {
    std::string mod;
    std::vector<std::string> weapons, enemies, spells;
    int32_t fieldWidth = 0, fieldHeight = 0;
    int32_t frameMs = 20;
};

// The report of a run. It holds no wall-clock figure: the same plan gives the same bytes.
// deadliest: per case, the five strikes that took most health (game, level, frame), in the
// order of the case's games; the caller keeps their replays.
Json PlaytestReport(const PlaytestPlan& plan, const PlaytestNames& names, const PlaytestRuns& runs);

// The deadliest moments of a case: (game, index of the level, index of the hit), most
// damage first, ties in game order.
struct Moment {
    int32_t game = 0;
    size_t level = 0, hit = 0;
};
std::vector<Moment> DeadliestMoments(const std::vector<GameRun>& games, size_t count);

// The lines of what moved beyond its interval from an earlier report to this one, and
// whether a level's win rate did.
struct Comparison {
    std::vector<std::string> lines;
    bool winRateMoved = false;
};
Comparison ComparePlaytests(const Json& before, const Json& now);
// Each case's win rate level by level, a line a case, for the terminal.
std::vector<std::string> PlaytestSummary(const Json& report);

} // namespace zb
