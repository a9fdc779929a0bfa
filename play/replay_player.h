// Playing a replay back on an engine: the header's set-up, the recorded inputs at their frames,
// and every checkpoint compared with the recorded one.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/recording.h"

namespace zb {

struct Engine;

// The start panel and the cheats set as a replay's header says, each value in its control's range.
void ApplySetup(Engine& e, const ReplaySetup& setup);
// Feeds a recorded input to the engine as the window once did.
void ApplyInput(Engine& e, const InputEvent& ev);

// Where a replay first went another way than its recording.
struct Desync {
    int32_t level = 0;
    int64_t frame = 0;
    std::string what;
};

// What playing a replay needs before its body: the header, how the game ended, and the frame
// its recording reaches (its end, or its last entry when the program was left).
struct ReplayOutline {
    ReplayHeader header;
    ReplayResult result;
    int64_t lastFrame = 0;
};

// A replay's body, one entry at a time in the order recorded; nullopt at its end.
class ReplaySource {
public:
    virtual ~ReplaySource() = default;
    virtual std::optional<ReplayEntry> next() = 0;
};

// Plays a replay on an engine that holds its MOD: the set-up of the header, the inputs at their
// frames, and every checkpoint compared with the recorded one. The body is read only as far as
// the frame played, so a replay of any length takes little memory.
class ReplayPlayer {
public:
    ReplayPlayer(Engine& e, const ReplayOutline& outline, ReplaySource& body);
    // The header's set-up on the start panel, then the game's start.
    void start();
    // The inputs due now, then one timer tick. False once the game is over, the recording ran
    // out or a desync was found.
    bool step();
    bool finished() const { return finished_; }
    const std::optional<Desync>& desync() const { return desync_; }
    int64_t frame() const;

private:
    // Reads the body through the given frame: its inputs wait in due_, its checkpoints in
    // expected_. With untilCheckpoint, reads on until a checkpoint waits or the body ends.
    void readThrough(int64_t frame, bool untilCheckpoint = false);
    void compare();
    void fail(int32_t level, int64_t frame, std::string what);
    void finish();

    Engine& e_;
    const ReplayOutline& outline_;
    ReplaySource& body_;
    std::optional<ReplayEntry> ahead_; // read, of a frame not played yet
    std::deque<InputEvent> due_;
    std::deque<Checkpoint> expected_;
    bool finished_ = false;
    std::optional<Desync> desync_;
};

} // namespace zb
