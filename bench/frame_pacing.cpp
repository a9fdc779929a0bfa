// Frame pacing in a real window: a precise Qt timer runs one frame tick per timeout and the
// play window's field view presents the front surface at the given zoom. At full load the
// tables are put back before each tick, so the load never drains; a typical game is a Normal
// scheme game of Zorbleflux played by a fixed input script (walk left and right, casting on
// the way), started again when it ends. Logs the spread of the tick-to-tick intervals, of
// the tick times and of the presenting times (paint and flush to the screen), and of the
// painting alone. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 2200x1300x24" build/bin/frame_pacing 10 30 200 [typical]
//   (interval in ms, seconds, zoom in percent, the game: full load unless "typical")
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "content/scheme_file.h"
#include "content/setup_panel.h"
#include "full_load.h"
#include "play/player.h"
#include "play/replay.h"
#include "play/wizard.h"
#include "ui/widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Spread {
    double min, median, p99, max, mean, sd;
};

Spread spreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    double sum = 0, sq = 0;
    for (double x : v) {
        sum += x;
        sq += x * x;
    }
    const double n = static_cast<double>(v.size());
    const double mean = sum / n;
    auto at = [&v](double q) {
        return v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1)))];
    };
    return {v.front(), at(0.5), at(0.99),
            v.back(),  mean,    std::sqrt(std::max(0.0, sq / n - mean * mean))};
}

void print(const char* what, const Spread& s)
{
    std::printf("%-22s min %7.3f  median %7.3f  p99 %7.3f  max %7.3f  mean %7.3f  sd %6.3f ms\n",
                what, s.min, s.median, s.p99, s.max, s.mean, s.sd);
}

// The play window's field view, timing its own painting: the rest of presenting is the
// flush of the window's buffer to the screen.
class TimedFieldView : public zb::FieldView {
public:
    using FieldView::FieldView;
    std::vector<double> paints;

protected:
    void paintEvent(QPaintEvent* ev) override
    {
        const Clock::time_point t0 = Clock::now();
        FieldView::paintEvent(ev);
        paints.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
};

// The input script of a typical game, one step per frame: 30 frames walking one way, then
// three casts 8 frames apart, then the other way.
struct ScriptPlayer : zb::Player {
    void play(const zb::Sight& s, zb::Hands& hands) override
    {
        const int64_t step = s.frame % 108, leg = step % 54;
        const zb::KeyRole walk = step < 54 ? zb::KeyRole::Left : zb::KeyRole::Right;
        if (leg == 0 || leg == 30)
            hands.hold(walk, leg == 0);
        else if (leg > 30 && (leg - 31) % 8 <= 1)
            hands.hold(zb::KeyRole::Fire, (leg - 31) % 8 == 0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int intervalMs = argc > 1 ? std::atoi(argv[1]) : 10;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    const int zoom = argc > 3 ? std::atoi(argv[3]) : 100;
    const bool typical = argc > 4 && std::strcmp(argv[4], "typical") == 0;
    QApplication app(argc, argv);
    zb::bench::FullLoad load(true, false);
    zb::Engine& e = load.e;
    int games = 0;
    ScriptPlayer script;
    std::function<void()> tick = [&] {
        load.restore();
        zb::FrameTick(e);
    };
    if (typical) {
        // The loaded MOD as the window starts it: a fresh game of its Normal scheme.
        e.cheats = zb::CheatFlags{};
        zb::LoadScheme(e, e.game.modPath + "Normal.zfs");
        zb::StartGame(e);
        games = 1;
        tick = [&, seat = std::make_shared<zb::Seat>(e, script)] {
            if (!e.game.running) {
                seat->hands().letGo();
                zb::StartGame(e);
                ++games;
            }
            seat->act();
            zb::TimerTick(e);
            e.sounds.clear(); // as the window takes them after each tick
        };
    }
    const zb::Surface& front = e.field.picFore;
    TimedFieldView window(front, nullptr);
    window.resize(front.width * zoom / 100, front.height * zoom / 100);
    window.show();

    std::vector<double> intervals, ticks, presents;
    intervals.reserve(size_t(seconds) * 1000 / size_t(std::max(1, intervalMs)) + 16);
    ticks.reserve(intervals.capacity());
    presents.reserve(intervals.capacity());
    Clock::time_point last{};
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        if (last != Clock::time_point{})
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        const Clock::time_point t0 = Clock::now();
        tick();
        const Clock::time_point t1 = Clock::now();
        ticks.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // Only what changed, as the play window asks for it.
        window.repaint(window.changedRegion(zb::ShownFrameChange(e.field)));
        presents.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
        if (now >= end)
            app.quit();
    });
    timer.start();
    app.exec();

    if (intervals.empty())
        return 1;
    const auto late = std::count_if(intervals.begin(), intervals.end(),
                                    [intervalMs](double v) { return v > 1.5 * intervalMs; });
    std::printf("%s, timer %d ms for %d s, zoom %d %% (%d x %d device pixels): %zu ticks, %ld "
                "intervals over 1.5x the timer\n",
                typical ? "typical game" : "full load", intervalMs, seconds, zoom,
                qRound(window.width() * window.devicePixelRatioF()),
                qRound(window.height() * window.devicePixelRatioF()), ticks.size(),
                static_cast<long>(late));
    if (typical)
        std::printf("%d games started; the last at level %s, score %s\n", games,
                    e.play.levelText.c_str(), e.play.scoreText.c_str());
    print("tick-to-tick interval", spreadOf(intervals));
    print("frame tick", spreadOf(ticks));
    print("present", spreadOf(presents));
    print("  of which painting", spreadOf(window.paints));
    return 0;
}
