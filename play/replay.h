#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/recording.h"

namespace zb {

struct Engine;

// A game the player starts is recorded when e.recording.enabled: StartGame calls this before
// anything of the game is drawn, so the game's random numbers all come from the noted seed.
void BeginRecording(Engine& e);
// timPlay's event: one FrameTick, counted, with a checkpoint every kCheckpointFrames ticks.
void TimerTick(Engine& e);
// Where replays are kept and their file boxes open: "replays" in the user's data folder;
// empty if there is none.
std::string ReplayFolder(const Engine& e);
// The state a replay must reproduce, summed up.
Checkpoint TakeCheckpoint(const Engine& e, bool levelEnd);
// A checkpoint into the recording, if one is being made.
void NoteCheckpoint(Engine& e, bool levelEnd);
// The game ended: its result closes the recording.
void FinishRecording(Engine& e, bool won);

// Feeds a recorded input to the engine as the window once did.
void ApplyInput(Engine& e, const InputEvent& ev);
// What differs between a recorded checkpoint and the one the replay reached; empty if none.
std::string Difference(const Checkpoint& recorded, const Checkpoint& replayed);

struct Desync {
    int32_t level = 0;
    int64_t frame = 0;
    std::string what;
};

// Plays a replay on an engine that holds its MOD: the set-up of the header, the inputs at their
// frames, and every checkpoint compared with the recorded one.
class ReplayPlayer {
public:
    ReplayPlayer(Engine& e, const Replay& replay);
    // The header's set-up on the start panel, then the game's start.
    void start();
    // The inputs due now, then one timer tick. False once the game is over, the recording ran
    // out or a desync was found.
    bool step();
    bool finished() const { return finished_; }
    const std::optional<Desync>& desync() const { return desync_; }
    int64_t frame() const;

private:
    void compare();
    void fail(int32_t level, int64_t frame, std::string what);
    void finish();

    Engine& e_;
    const Replay& replay_;
    std::vector<Checkpoint> expected_;
    size_t nextInput_ = 0;
    size_t nextExpected_ = 0;
    size_t seen_ = 0; // entries of the engine's own recording already compared
    bool finished_ = false;
    std::optional<Desync> desync_;
};

} // namespace zb
