// The play-test's memory over a long run: one headless engine plays game after game of
// Zorbleflux's Normal scheme with the steady bot, as each thread of `zimbrool --playtest` does,
// and the peak resident memory is printed after 10, 100, 1000 and 10000 games: it must not grow.
//
//   build/bin/playtest_memory [games]   (default 10000)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/items.h"
#include "content/scheme_file.h"
#include "core/engine.h"
#include "peak_memory.h"
#include "platform/headless.h"
#include "platform/qt/qt_pictures.h"
#include "play/replay.h"
#include "shell/load_mod.h"
#include "shell/playtest/playtest.h"

int main(int argc, char** argv)
{
    using namespace zb;
    const long games = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    PlaytestPlan plan;
    plan.mod = ModInFolder(std::string(ZIMBROOL_MODS) + "/Zorbleflux");
    plan.programFolder = ZIMBROOL_MODS;
    plan.levels = 5;
    plan.capFrames = 30000;
    QtPictureLoader pictures;
    HeadlessEngine run(pictures, plan.programFolder);
    LoadOnlyMod(*run.engine, plan.mod);
    ItemReader in = ItemReader::open(plan.mod.folder + "/Normal.zfs");
    ReadScheme(*run.engine, in);
    run.engine->cheats = CheatFlags{};
    const PlaytestCase normal{"Normal", SetupOf(*run.engine), *BotSkillNamed("steady")};
    PlaytestTable table(pictures, plan);
    std::printf("peak memory before the games: %ld kB\n", quiet::PeakMemoryKb());
    long frames = 0;
    for (long g = 1; g <= games; ++g) {
        frames += table.play(normal, PlaytestGameSeed(1, normal, static_cast<int32_t>(g))).frames;
        if (g == 10 || g == 100 || g == 1000 || g == 10000 || g == games)
            std::printf("after %ld games (%ld frames): peak memory %ld kB\n", g, frames,
                        quiet::PeakMemoryKb());
    }
    return 0;
}
