// A game's replay as data (set-up, inputs, checkpoints, result) and the recorder inside the
// engine that notes each input reaching it from outside.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zb {

// What a game's replay holds: the set-up the rules start from, then every input that reached
// the engine and a summary of the state now and then, in the order they happened. The rules
// are deterministic given the seed and the input of each frame, so this is the whole game.

// A key by what it does, not by its code: a replay plays back whatever the keys are bound to.
enum class KeyRole : int16_t { None, Pause, Left, Right, NextSpell, Fire, Shield, AddEnemy };

struct InputEvent {
    enum Kind : char {
        KeyDown = 'd',
        KeyUp = 'u',
        MouseMove = 'm',   // a: the rounded x
        MouseDown = 'p',   // a: the button; x, y
        MouseUp = 'r',     // a: the button
        SpellPicked = 's', // a: the row
        Pause = 'P',
        Stop = 'S',
        CheatText = 't',
        ControlMode = 'o', // a: the mode applied by the options dialog
    };
    InputEvent() = default;
    InputEvent(Kind k, int32_t value = 0, double atX = 0, double atY = 0, std::string typed = {})
        : kind(k), a(value), x(atX), y(atY), text(std::move(typed))
    {
    }
    int64_t frame = 0; // timer ticks run before it
    Kind kind = Pause;
    int32_t a = 0;
    double x = 0, y = 0;
    std::string text;
    bool operator==(const InputEvent&) const = default;
};

// The observable state at a level end or every kCheckpointFrames ticks: a few numbers a
// report can name, and a hash of all of it.
struct Checkpoint {
    int64_t frame = 0;
    int32_t level = 0;
    int64_t score = 0; // the score's floor
    int32_t health = 0;
    int64_t mana = 0; // the mana's floor
    int32_t wizardX = 0;
    int32_t enemies = 0;
    int32_t enemyShots = 0;
    int32_t spells = 0;
    int32_t coins = 0;
    uint64_t hash = 0;
    bool levelEnd = false;
    bool operator==(const Checkpoint&) const = default;
};

inline constexpr int64_t kCheckpointFrames = 50;

// The start panel's set-up, as the rules read it at the start.
struct ReplaySetup {
    int32_t wumkinLevels = 0, health = 0, magic = 0, diff = 0, regen = 0;
    bool regenChecked = false, wumkinInc = false, diffInc = false;
    std::vector<bool> typesChecked;
    // The cheat flags in their record order, cheated last.
    std::vector<bool> cheats;
    bool operator==(const ReplaySetup&) const = default;
};

struct ReplayHeader {
    std::string modName;
    std::string modHash; // of the MOD's data, picture and music files
    int32_t fieldWidth = 0, fieldHeight = 0;
    int16_t controlMode = 0;
    int16_t mouseX = 0; // where the pointer was last seen over the field
    uint64_t seed = 0;
    ReplaySetup setup;
    std::string recordedAt; // UTC, for people
    // The name of the MOD's folder, which tells apart a user's MOD named like a bundled one;
    // empty in a replay that does not say.
    std::string modFolder;
    bool operator==(const ReplayHeader&) const = default;
};

// How the game ended; empty when the recording stopped before (the program was left).
struct ReplayResult {
    bool ended = false;
    bool won = false;
    int64_t frames = 0;
    int32_t level = 0;
    int64_t score = 0;
    bool operator==(const ReplayResult&) const = default;
};

// One entry of the body: an input or a checkpoint.
struct ReplayEntry {
    bool isCheckpoint = false;
    InputEvent input;
    Checkpoint checkpoint;
    bool operator==(const ReplayEntry&) const = default;
};

inline int64_t FrameOf(const ReplayEntry& en)
{
    return en.isCheckpoint ? en.checkpoint.frame : en.input.frame;
}

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEntry> body;
    ReplayResult result;
    bool operator==(const Replay&) const = default;
};

// The recorder inside the engine. Off unless the program switches it on.
struct Recording {
    bool enabled = false;  // every game started by the player is recorded
    bool active = false;   // a game is being recorded now
    bool finished = false; // the game just recorded has ended; cleared by whoever keeps it
    int32_t depth = 0;     // handlers running: only the outermost input is recorded
    int64_t frame = 0;     // timer ticks of this game
    Replay replay;
    std::string modHash;   // of the MOD loaded now; empty while unknown
    bool playback = false; // the game is a replay: its result is shown, never ranked
    // Playback: the next game starts from this seed instead of a fresh one.
    bool seedGiven = false;
    uint64_t givenSeed = 0;
    // The game just ended ranked: its high-score row links the replay under this file name.
    std::string rankedFile;
};

// Notes an input that reaches the engine from outside; one that a handler passes on is not.
inline void NoteInput(Recording& r, const InputEvent& ev)
{
    if (!r.active || r.depth > 0)
        return;
    r.replay.body.push_back(ReplayEntry{false, ev, {}});
    r.replay.body.back().input.frame = r.frame;
}

// An input handler: notes its event if it is the outermost, and keeps the inputs it passes on
// from being noted again.
class InputScope {
public:
    InputScope(Recording& r, const InputEvent& ev) : r_(r)
    {
        NoteInput(r_, ev);
        ++r_.depth;
    }
    explicit InputScope(Recording& r) : r_(r) { ++r_.depth; }
    ~InputScope() { --r_.depth; }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    Recording& r_;
};

} // namespace zb
