// One frame tick at full load, in four variants, each reported next to the floor that no
// frame can beat, measured in the same run; the worst removal frame; the spell hit testing
// alone; and loading, checking and reloading a MOD, a very long enemy name included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/iface.h"
#include "content/readers.h"
#include "full_load.h"
#include "play/spells.h"
#include "quiet_services.h"
#include "shell/check.h"
#include "shell/load_mod.h"
#include "shell/reload.h"

namespace zb::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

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
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every spell shot spends its range and every enemy shot leaves the field in the same tick.
void WorstRemovalTick(benchmark::State& state)
{
    FullLoad load(true, false);
    for (int32_t i = 0; i < load.saved->spells.count; ++i)
        load.saved->spells[i].rangeLeft = 0;
    for (int32_t i = 0; i < load.saved->enemyShots.count; ++i)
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

// The spell pass's hit testing alone: the full load's 10000 shots and 100 enemies moved far
// above the field, where every picture clips to nothing, so what is left is moving the shots
// and testing them against the enemies (and the hits this gives, explosions clipped away).
void SpellHitTesting(benchmark::State& state)
{
    FullLoad load(true, false);
    constexpr int32_t kAbove = -100000;
    for (int32_t j = 0; j <= load.saved->enemyMax; ++j)
        load.saved->enemies[j].y += kAbove;
    for (int32_t i = 0; i < load.saved->spells.count; ++i)
        load.saved->spells[i].y += kAbove;
    double shotsLeft = 0;
    for (auto _ : state) {
        load.restore();
        auto t0 = Clock::now();
        MoveSpells(load.e);
        auto t1 = Clock::now();
        state.SetIterationTime(secondsOf(t1 - t0));
        shotsLeft += load.e.spells.count;
    }
    state.counters["shots"] = load.saved->spells.count;
    state.counters["enemies"] = load.saved->enemyMax + 1;
    state.counters["shots_left"] = shotsLeft / static_cast<double>(state.iterations());
}
BENCHMARK(SpellHitTesting)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The files a whole load of the bundled MOD opens: its interface file, background, icon, data files
// and base and mask pictures.
std::vector<std::filesystem::path> modFiles()
{
    const std::filesystem::path root = std::string(ZIMBROOL_MODS) + "/Zorbleflux";
    std::vector<std::filesystem::path> files{root / "iface.txt", root / "background.bmp",
                                             root / "icon.bmp"};
    for (const char* folder : {"data", "base", "mask"})
        for (const auto& f : std::filesystem::directory_iterator(root / folder))
            files.push_back(f.path());
    return files;
}

// A whole load of the bundled MOD (LoadMod: the interface file, every data-file reader with
// the pictures each loads, options, scores, music, the panels). Next to it, in the same run,
// reading the bytes of the files it opens from disk (x_read: how many times that the load costs).
void ModLoad(benchmark::State& state)
{
    FullLoad load(true, false);
    Engine& e = load.e;
    const std::string folder = std::string(ZIMBROOL_MODS) + "/Zorbleflux";
    PickOnlyMod(e, ModInFolder(folder));
    const auto files = modFiles();
    double loadTotal = 0, readTotal = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        LoadMod(e);
        auto t1 = Clock::now();
        bytes = 0;
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::string all{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
            bytes += all.size();
            benchmark::DoNotOptimize(all.data());
        }
        auto t2 = Clock::now();
        state.SetIterationTime(secondsOf(t1 - t0));
        loadTotal += secondsOf(t1 - t0);
        readTotal += secondsOf(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["kbytes"] = static_cast<double>(bytes) / 1024;
    state.counters["read_us"] = readTotal / n * 1e6;
    state.counters["x_read"] = loadTotal / readTotal;
}
BENCHMARK(ModLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bundled MOD through the checker ("zimbrool --check" of one MOD without the catalogue),
// to compare with ModLoad: the same readers, collecting problems, plus the checks of the
// references (music files, help page) once every file is read.
void ModCheck(benchmark::State& state)
{
    FullLoad load(true, false);
    Engine& e = load.e;
    const std::string folder = std::string(ZIMBROOL_MODS) + "/Zorbleflux";
    PickOnlyMod(e, ModInFolder(folder));
    size_t problems = 0;
    for (auto _ : state)
        problems = CheckMod(e).problems.size();
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(ModCheck)->Unit(benchmark::kMicrosecond);

// What a save of one file costs once the watcher has settled: the MOD checked apart, then
// read again into the running engine with the start panel's choices kept.
void ModReload(benchmark::State& state)
{
    FullLoad load(true, false);
    Engine& e = load.e;
    const std::string folder = std::string(ZIMBROOL_MODS) + "/Zorbleflux";
    LoadOnlyMod(e, ModInFolder(folder));
    std::string status;
    for (auto _ : state)
        status = ReloadMod(e, "enemy.txt");
    if (status != "Reloaded enemy.txt")
        state.SkipWithError(status.c_str());
}
BENCHMARK(ModReload)->Unit(benchmark::kMicrosecond);

// enemy.txt of the bundled MOD with its first enemy's name grown to the argument's length in
// bytes: reading the file and filling the start panel's type list (pictures are not decoded).
// Reading is linear in the item's length: 1 MB should cost about a thousand times 1 KB.
void LongEnemyName(benchmark::State& state)
{
    quiet::Rig rig;
    const std::string mod = rig.folder + "/Zorbleflux";
    std::filesystem::copy(std::string(ZIMBROOL_MODS) + "/Zorbleflux", mod,
                          std::filesystem::copy_options::recursive);
    std::ifstream in(mod + "/data/enemy.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = "Name,Bloblet";
    text.replace(text.find(name), name.size(), "Name," + std::string(state.range(0), 'B'));
    std::ofstream(mod + "/data/enemy.txt", std::ios::binary) << text;
    Engine& e = *rig.engine;
    e.game.modPath = mod + "\\";
    e.game.modName = "Zorbleflux";
    ReadIFaceFile(e);
    for (auto _ : state)
        ReadEnemyFile(e);
    if (e.setup.wumkinTypes.items.at(0).size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the long name was not read whole");
}
BENCHMARK(LongEnemyName)->Arg(1 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zb::bench
