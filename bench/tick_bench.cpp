// One frame tick at full load, in four variants, each reported next to the floor that no
// frame can beat, measured in the same run; and the worst removal frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "full_load.h"

namespace zb::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void FullLoadTick(benchmark::State& state)
{
    FullLoad load(state.range(0) != 0, state.range(1) != 0);
    std::vector<uint32_t> scratch;
    double tickTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        load.restore();
        auto t0 = Clock::now();
        FrameTick(load.e);
        auto t1 = Clock::now();
        load.floorWork(scratch);
        benchmark::DoNotOptimize(scratch.data());
        auto t2 = Clock::now();
        state.SetIterationTime(secondsOf(t1 - t0));
        tickTotal += secondsOf(t1 - t0);
        floorTotal += secondsOf(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floorTotal / n * 1e6;
    state.counters["x_floor"] = tickTotal / floorTotal;
    state.counters["pct_of_10ms"] = tickTotal / n / 0.010 * 100;
}
BENCHMARK(FullLoadTick)
    ->ArgNames({"mask", "flicker"})
    ->Args({1, 0})->Args({1, 1})->Args({0, 0})->Args({0, 1})
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every spell shot spends its range and every enemy shot leaves the field in the same tick.
void WorstRemovalTick(benchmark::State& state)
{
    FullLoad load(true, false);
    for (int32_t i = 0; i < load.saved->spellShotCount; ++i)
        load.saved->spells[i].rangeLeft = 0;
    for (int32_t i = 0; i < load.saved->enemyShotCount; ++i)
        load.saved->enemyShots[i].y = load.e.fieldHeight() + 1;
    double tickTotal = 0, ordinaryTotal = 0;
    FullLoad ordinary(true, false);
    for (auto _ : state) {
        load.restore();
        auto t0 = Clock::now();
        FrameTick(load.e);
        auto t1 = Clock::now();
        ordinary.restore();
        FrameTick(ordinary.e);
        auto t2 = Clock::now();
        state.SetIterationTime(secondsOf(t1 - t0));
        tickTotal += secondsOf(t1 - t0);
        ordinaryTotal += secondsOf(t2 - t1);
    }
    state.counters["x_ordinary_tick"] = tickTotal / ordinaryTotal;
}
BENCHMARK(WorstRemovalTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zb::bench
