// Watching a replay in the window, and giving the player back what it showed before.
#include "shell/watch.h"

#include <algorithm>
#include <iterator>

#include "core/engine.h"
#include "platform/dialogs.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/replay.h"
#include "present/layout.h"
#include "shell/replay_fingerprint.h"
#include "shell/replays.h"

namespace zb {

namespace {

constexpr const char* kWatchTitle = "Watch replay";

// A list the window mirrors, given back its items: its version goes on rising past the one
// shown now, since the window compares the items only after the version moved.
void giveBackVersion(uint64_t& restored, uint64_t current)
{
    restored = current + 1;
}

} // namespace

std::unique_ptr<ReplayWatch> ReplayWatch::Open(Engine& e)
{
    // Checked before the dialog, so nobody picks a file that could not be played anyway.
    if (e.game.running)
        return nullptr;
    const std::optional<std::string> path = e.sv.dialogs.openFile(kReplayFilter, ReplayFolder(e));
    return path ? OpenFile(e, *path) : nullptr;
}

std::unique_ptr<ReplayWatch> ReplayWatch::OpenFile(Engine& e, const std::string& path,
                                                   int64_t fromFrame)
{
    if (e.game.running || path.empty())
        return nullptr;
    std::unique_ptr<ReplayWatch> watch;
    try {
        ReplayOutline outline = ScanReplayFile(path);
        if (const std::string why = ReplayModMismatch(e, outline.header); !why.empty()) {
            e.sv.dialogs.error(why + " It is not played.", kWatchTitle);
            return nullptr;
        }
        watch.reset(new ReplayWatch(e, std::move(outline), path));
    } catch (const ReplayFileError& err) {
        std::string where = path;
        if (err.line > 0)
            where += ", line " + std::to_string(err.line);
        e.sv.dialogs.error("The replay " + where + " cannot be watched: " + err.what() + ".",
                           kWatchTitle);
        return nullptr;
    }
    watch->player_.start();
    const bool drawn = e.field.drawn;
    e.field.drawn = false;
    while (watch->player_.frame() < fromFrame && watch->player_.step()) {
    }
    e.field.drawn = drawn;
    // What the skipped frames drew is not noted: the next frames clear the field whole.
    e.field.picBack.drawn.all = e.field.picFore.drawn.all = true;
    if (watch->player_.finished()) {
        watch->end();
        return nullptr;
    }
    return watch;
}

// Members are set in the order they are declared: own_ is copied before player_ receives the
// engine, and outline_ and body_ exist before player_ refers to them. The values for own_ go by
// position and must follow the field order of PlayersOwn.
ReplayWatch::ReplayWatch(Engine& e, ReplayOutline outline, const std::string& path)
    : e_(e), own_{e.setup,
                  e.cheats,
                  e.game.controlMode,
                  e.game.mouseX,
                  e.play,
                  e.field.picBack,
                  e.field.picFore,
                  e.field.picBackVisible,
                  e.field.picForeVisible,
                  e.healthMeter,
                  e.manaMeter,
                  e.lstWeapons,
                  e.recording,
                  e.music.currentKind},
      outline_(std::move(outline)), body_(path), player_(e, outline_, body_)
{
}

ReplayWatch::~ReplayWatch()
{
    SetupPanel setup = own_.setup;
    giveBackVersion(setup.wumkinTypes.version, e_.setup.wumkinTypes.version);
    giveBackVersion(setup.schemeFilesVersion, e_.setup.schemeFilesVersion);
    e_.setup = std::move(setup);
    e_.cheats = own_.cheats;
    e_.game.controlMode = own_.controlMode;
    e_.game.mouseX = own_.mouseX;
    // The window as it was: the layout and the zoom may have changed while watching.
    PlayWindow shown = own_.play;
    shown.layout = e_.play.layout;
    shown.zoom = e_.play.zoom;
    giveBackVersion(shown.playersVersion, e_.play.playersVersion);
    e_.play = std::move(shown);
    e_.field.picBack = own_.picBack;
    e_.field.picFore = own_.picFore;
    e_.field.picBackVisible = own_.picBackVisible;
    e_.field.picForeVisible = own_.picForeVisible;
    e_.healthMeter = own_.healthMeter;
    e_.manaMeter = own_.manaMeter;
    SpellList spells = own_.spells;
    giveBackVersion(spells.version, e_.lstWeapons.version);
    e_.lstWeapons = std::move(spells);
    // The player's last game again ("Save replay..." saves it), counted as the window counts.
    Recording recording = own_.recording;
    recording.depth = e_.recording.depth;
    e_.recording = std::move(recording);
    StretchFieldToLayout(e_);
    if (e_.music.currentKind != own_.music)
        PlayTrack(e_, own_.music);
}

bool ReplayWatch::timerEvent()
{
    // A later timer event leaves here and does not reach end() again.
    if (player_.finished())
        return false;
    // At speed 4, a replay whose third step returns false ends there, and the fourth is not tried.
    // While paused no step runs, yet the result is true, so the watch goes on.
    for (int i = 0; i < speed_ && !paused_; ++i)
        if (!player_.step()) {
            end();
            return false;
        }
    return true;
}

// A speed outside kWatchSpeeds, such as 3, leaves the old one in place, so speed_ stays at least
// 1.
void ReplayWatch::setSpeed(int speed)
{
    if (std::find(std::begin(kWatchSpeeds), std::end(kWatchSpeeds), speed) !=
        std::end(kWatchSpeeds))
        speed_ = speed;
}

std::string ReplayWatch::counterText() const
{
    return "Frame " + std::to_string(player_.frame()) + " of " + std::to_string(outline_.lastFrame);
}

void ReplayWatch::stop()
{
    // A game that already ended by itself is left alone, so its ending stays on show.
    if (e_.game.running)
        LeaveGame(e_);
}

void ReplayWatch::end()
{
    if (const auto& d = player_.desync())
        e_.sv.dialogs.message("The replay went another way than its recording at level " +
                                  std::to_string(d->level) + ", frame " + std::to_string(d->frame) +
                                  ": " + d->what + ".",
                              kWatchTitle);
    // A recording that stopped before its game ended, or went another way, shows no result.
    stop();
}

} // namespace zb
