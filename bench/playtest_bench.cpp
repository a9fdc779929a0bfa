// The play-test's speed: games of Zorbleflux's Normal scheme played by the steady bot in
// headless engines, one per thread, as `zimbrool --playtest` plays them. x_real_time is the
// game time simulated per second of wall time, in all threads together; per_core the same per
// thread, so the scaling with threads is per_core at N threads over per_core at 1.
//
//   build/bin/playtest_bench --benchmark_filter=PlaytestGames
#include <benchmark/benchmark.h>

#include <string>

#include "content/items.h"
#include "content/scheme_file.h"
#include "core/engine.h"
#include "platform/headless.h"
#include "platform/qt/qt_pictures.h"
#include "play/replay.h"
#include "shell/load_mod.h"
#include "shell/playtest/playtest.h"

namespace {

using namespace zb;

// The plan of the benchmark's games: Normal as its scheme file sets the panel, five levels.
struct NormalPlan {
    PlaytestPlan plan;
    PlaytestCase normal;
    double frameSeconds = 0.02;

    NormalPlan()
    {
        plan.mod = ModInFolder(std::string(ZIMBROOL_MODS) + "/Zorbleflux");
        plan.programFolder = ZIMBROOL_MODS;
        plan.levels = 5;
        plan.capFrames = 30000;
        QtPictureLoader pictures;
        HeadlessEngine run(pictures, plan.programFolder);
        Engine& e = *run.engine;
        LoadOnlyMod(e, plan.mod);
        ItemReader in = ItemReader::open(plan.mod.folder + "/Normal.zfs");
        ReadScheme(e, in);
        e.cheats = CheatFlags{};
        normal = PlaytestCase{"Normal", SetupOf(e), *BotSkillNamed("steady")};
        frameSeconds = e.timPlay.interval / 1000.0;
    }
};

void PlaytestGames(benchmark::State& state)
{
    static const NormalPlan normal;
    QtPictureLoader pictures;
    PlaytestTable table(pictures, normal.plan);
    int64_t frames = 0, game = 0;
    for (auto _ : state) {
        const GameRun run = table.play(
            normal.normal, PlaytestGameSeed(static_cast<uint64_t>(state.thread_index()),
                                            normal.normal, static_cast<int32_t>(game++)));
        frames += run.frames;
    }
    const double simulated = double(frames) * normal.frameSeconds;
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["per_core"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate |
                                                                   benchmark::Counter::kAvgThreads);
    state.counters["frames_per_game"] =
        benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlaytestGames)
    ->ThreadRange(1, 8)
    ->UseRealTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
