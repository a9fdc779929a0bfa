// Watching a replay in the window, and giving the player back what it showed before.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/controls.h"
#include "core/recording.h"
#include "core/state.h"
#include "play/replay_player.h"
#include "shell/replay_file.h"

namespace zb {

struct Engine;

inline constexpr int kWatchSpeeds[] = {1, 2, 4, 8};

// "Watch replay...": a replay the player picks, played in the window by its frame timer.
class ReplayWatch {
public:
    // Asks for a replay file and starts it. Nullptr when cancelled, when a game is running, or
    // when the file cannot be read or was recorded with another MOD (said in a message box).
    static std::unique_ptr<ReplayWatch> Open(Engine& e);
    // The same for a replay already chosen (a high-score row's); nullptr for an empty path.
    // From a frame after the start, the frames before it are played undrawn first (a
    // play-test's deadliest moment is watched from a few seconds before the hit).
    static std::unique_ptr<ReplayWatch> OpenFile(Engine& e, const std::string& path,
                                                 int64_t fromFrame = 0);
    // The player's own set-up, cheats and steering come back, and the window shows again what
    // it showed before; the field, at the replay's size while it was watched, takes the
    // window's again.
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // One event of the frame timer: as many frames as the speed, none while paused. False
    // once the replay is over; the game then shows how it ended.
    bool timerEvent();
    void togglePause() { paused_ = !paused_; }
    bool paused() const { return paused_; }
    // Frames per timer event: one of kWatchSpeeds.
    void setSpeed(int speed);
    int speed() const { return speed_; }
    // "Frame N of M".
    std::string counterText() const;
    // Leaves the replay's game.
    void stop();

private:
    // Throws ReplayFileError when the file cannot be opened again.
    ReplayWatch(Engine& e, ReplayOutline outline, const std::string& path);
    void end();

    // What the replay's set-up replaces while it is watched, and what the window showed: the
    // start panel, the table or the end of the last game with its field, meters and recording.
    struct PlayersOwn {
        SetupPanel setup;
        CheatFlags cheats;
        int16_t controlMode;
        int16_t mouseX;
        PlayWindow play;
        Surface picBack, picFore;
        bool picBackVisible, picForeVisible;
        MeterView healthMeter, manaMeter;
        SpellList spells;
        Recording recording;
        MusicKind music;
    };

    Engine& e_;
    const PlayersOwn own_;
    const ReplayOutline outline_;
    ReplayFileBody body_;
    ReplayPlayer player_; // reads outline_ and body_
    int speed_ = 1;
    bool paused_ = false;
};

} // namespace zb
