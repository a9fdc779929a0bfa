// "--playtest" on the command line.
#include "ui/playtest_command.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <unistd.h>

#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_user_folder.h"
#include "shell/playtest/command.h"
#include "ui/playtest_report.h"

namespace zb {

namespace {

// Ctrl+C asks the run to stop; the games under way finish and the report is written.
std::atomic<bool> interrupted{false};

// A signal handler may do very little, so this one sets the flag and leaves the stopping to
// RunPlaytest, which is given it.
void askToStop(int)
{
    interrupted = true;
}

// "cases done, games per second, time left" on one line, at most five times a second.
class ProgressLine {
public:
    // File descriptor 2 is stderr: with it sent to a file or a pipe no progress is drawn, but
    // finish() still writes its closing line. perCase_ divides the counts below, so it must not be
    // zero.
    explicit ProgressLine(int64_t gamesPerCase) : perCase_(gamesPerCase), shown_(isatty(2) != 0) {}
    void operator()(int64_t done, int64_t total)
    {
        if (!shown_)
            return;
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto now = Clock::now();
        // The last call, with done equal to total, gets past the time limit, so the line ends on
        // the full count.
        if (done < total && now - last_ < std::chrono::milliseconds(200))
            return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? double(done) / seconds : 0;
        // The carriage return draws over the previous line and the trailing spaces cover what a
        // longer one left. With 100 games per case, 250 of 400 done in 10 s reads "cases 2/4, 25
        // games/s, 6 s left".
        std::fprintf(stderr, "\rcases %lld/%lld, %.0f games/s, %.0f s left   ",
                     static_cast<long long>(done / perCase_),
                     static_cast<long long>(total / perCase_), rate,
                     rate > 0 ? double(total - done) / rate : 0.0);
        std::fflush(stderr);
    }
    void finish(int64_t played)
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        if (shown_)
            std::fputc('\n', stderr);
        // Wall-clock figures go to the terminal only: the report stays the same bytes.
        std::fprintf(stderr, "zimbrool: %lld games in %.1f s\n", static_cast<long long>(played),
                     seconds);
    }

private:
    using Clock = std::chrono::steady_clock;
    int64_t perCase_;
    bool shown_;
    std::mutex mutex_;
    Clock::time_point start_ = Clock::now(), last_{};
};

} // namespace

int RunPlaytestCommandLine(const std::vector<std::string>& args, const std::string& programFolder)
{
    const ParsedPlaytest parsed = ParsePlaytestArguments(args);
    if (!parsed.request) {
        std::cerr << "zimbrool: " << parsed.error << "\nTry zimbrool --help.\n";
        return kPlaytestCannotRun;
    }
    const PlaytestRequest& request = *parsed.request;
    QtPictureLoader pictures;
    const PlaytestSetUp setUp = PlanPlaytest(request, pictures, programFolder, UserDataFolder());
    if (!setUp.error.empty()) {
        std::cerr << "zimbrool: " << setUp.error << '\n';
        return kPlaytestCannotRun;
    }
    // The handler is in place for the run alone: before it and after it Ctrl+C ends the program at
    // once.
    std::signal(SIGINT, askToStop);
    ProgressLine progress(request.games);
    const PlaytestOutcome outcome = RunPlaytest(
        request, setUp, [] { return std::make_unique<QtPictureLoader>(); }, interrupted,
        [&](int64_t done, int64_t total) { progress(done, total); });
    std::signal(SIGINT, SIG_DFL);
    // Counted from the report's cases, so a stopped run tells the games it played and not those
    // asked for.
    int64_t played = 0;
    for (const auto& c : (*outcome.report)["cases"])
        played += c["games"].get<int64_t>();
    progress.finish(played);
    for (const std::string& line : outcome.lines)
        std::cout << line << '\n';
    int status = outcome.status;
    // A page that cannot be written replaces the run's own status; the text lines are already out
    // by then.
    if (!request.html.empty() && status != kPlaytestCannotRun &&
        !WritePlaytestPage(*outcome.report, request.html)) {
        std::cerr << "zimbrool: cannot write " << request.html << '\n';
        status = kPlaytestCannotRun;
    }
    return status;
}

} // namespace zb
