// The MOD editor's two waits: the check after an edit of Zorbleflux (the MOD's readers on the
// held texts, as the editor runs it after each edit) against the check of the MOD as saved, and
// F5 to the first frame (the held texts loaded as the MOD, a test game started, its first tick).
#include <benchmark/benchmark.h>

#include <string>

#include "core/engine.h"
#include "platform/headless.h"
#include "platform/qt/qt_pictures.h"
#include "play/game.h"
#include "shell/editor/live_check.h"
#include "shell/editor/mod_document.h"
#include "shell/editor/test_play.h"

namespace {

zb::ModEntry zorbleflux()
{
    zb::ModEntry mod{"Zorbleflux", std::string(ZIMBROOL_MODS) + "/Zorbleflux",
                     std::string(ZIMBROOL_MODS) + "/Zorbleflux/icon.bmp"};
    mod.userMod = true; // held texts only: nothing is saved
    return mod;
}

// The held enemy.txt with one more byte on each other pass, so every check reads an edit.
struct Edited {
    Edited() : doc(zb::ModDocument::open(zorbleflux(), ZIMBROOL_MODS))
    {
        enemy = *doc.find("data/enemy.txt");
        saved = doc.file(enemy).held;
    }
    void edit(int64_t n) { doc.setText(enemy, n % 2 ? saved + "\r\n" : saved + "\r\n\r\n"); }
    zb::ModDocument doc;
    size_t enemy = 0;
    std::string saved;
};

void BM_CheckSaved(benchmark::State& state)
{
    zb::QtPictureLoader pictures;
    const Edited m;
    for (auto _ : state)
        benchmark::DoNotOptimize(zb::CheckHeld(pictures, ZIMBROOL_MODS, m.doc));
}
BENCHMARK(BM_CheckSaved)->Unit(benchmark::kMillisecond);

void BM_CheckAfterEdit(benchmark::State& state)
{
    zb::QtPictureLoader pictures;
    Edited m;
    int64_t n = 0;
    for (auto _ : state) {
        m.edit(++n);
        benchmark::DoNotOptimize(zb::CheckHeld(pictures, ZIMBROOL_MODS, m.doc));
    }
}
BENCHMARK(BM_CheckAfterEdit)->Unit(benchmark::kMillisecond);

void BM_F5ToFirstFrame(benchmark::State& state)
{
    zb::QtPictureLoader pictures;
    Edited m;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zb::HeadlessEngine run(pictures, ZIMBROOL_MODS);
        zb::Engine& e = *run.engine;
        e.mods[0] = zorbleflux();
        e.modCount = 1;
        e.recording.enabled = true;
        m.edit(++n);
        state.ResumeTiming();
        if (!zb::StartTestGame(e, m.doc, 0, zb::TestSetup{}))
            state.SkipWithError("the MOD does not load");
        zb::FrameTick(e);
        benchmark::DoNotOptimize(e.field.picFore.pixels.data());
    }
}
BENCHMARK(BM_F5ToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
