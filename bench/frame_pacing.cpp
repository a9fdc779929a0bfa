// Frame pacing at full load in a real window: a precise Qt timer runs one full-load frame
// tick per timeout (the tables put back first, so the load never drains) and the window
// shows the front surface, as the play window does. Logs the spread of the tick-to-tick
// intervals and of the tick times. Run under a display, e.g.
//   xvfb-run -a build/bin/frame_pacing 10 30     (interval in ms, seconds)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "full_load.h"

namespace {

using Clock = std::chrono::steady_clock;

class FieldWindow : public QRasterWindow {
public:
    explicit FieldWindow(const zb::Surface& s) : surface_(s) { resize(s.width, s.height); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage image(reinterpret_cast<const uchar*>(surface_.pixels.data()), surface_.width,
                           surface_.height, surface_.width * 4, QImage::Format_RGB32);
        QPainter(this).drawImage(0, 0, image);
    }

private:
    const zb::Surface& surface_;
};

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

} // namespace

int main(int argc, char** argv)
{
    const int intervalMs = argc > 1 ? std::atoi(argv[1]) : 10;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    QGuiApplication app(argc, argv);
    zb::bench::FullLoad load(true, false);
    FieldWindow window(load.e.field.picFore);
    window.show();

    std::vector<double> intervals, ticks;
    intervals.reserve(size_t(seconds) * 1000 / size_t(std::max(1, intervalMs)) + 16);
    ticks.reserve(intervals.capacity());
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
        load.restore();
        const Clock::time_point t0 = Clock::now();
        zb::FrameTick(load.e);
        ticks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        window.update();
        if (now >= end)
            app.quit();
    });
    timer.start();
    app.exec();

    if (intervals.empty())
        return 1;
    const auto late = std::count_if(intervals.begin(), intervals.end(),
                                    [intervalMs](double v) { return v > 1.5 * intervalMs; });
    std::printf("timer %d ms for %d s: %zu ticks, %ld intervals over 1.5x the timer\n", intervalMs,
                seconds, ticks.size(), static_cast<long>(late));
    print("tick-to-tick interval", spreadOf(intervals));
    print("frame tick", spreadOf(ticks));
    return 0;
}
