// Recording a game as it is played: its set-up and seed, the frames counted, the checkpoints
// taken and the result that closes it.
#include "play/replay.h"

#include <chrono>
#include <ctime>

#include "content/mod_files.h"
#include "core/engine.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "platform/random.h"
#include "play/game.h"
#include "play/replay_checkpoint.h"

namespace zb {

namespace {

std::string utcNow()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The format yields 20 characters plus the terminator, so the buffer has room to spare.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

} // namespace

ReplaySetup SetupOf(const Engine& e)
{
    const SetupPanel& s = e.setup;
    const CheatFlags& c = e.cheats;
    return ReplaySetup{s.wumkinLevels.value,
                       s.health.value,
                       s.magic.value,
                       s.diff.value,
                       s.regen.value,
                       s.regenChecked,
                       s.wumkinInc,
                       s.diffInc,
                       s.wumkinTypes.checked,
                       {c.pokable, c.morphable, c.creatable, c.unlimitedHealth, c.unlimitedMana,
                        c.gatling, c.cheated}};
}

void BeginRecording(Engine& e)
{
    Recording& r = e.recording;
    const uint64_t seed = r.seedGiven ? r.givenSeed : e.sv.random.seedFromClock();
    e.sv.random.seed(seed);
    // A given seed is for this one game; a game started with a fresh one is the player's own.
    if (!r.seedGiven)
        r.playback = false;
    r.seedGiven = false;
    r.active = true;
    r.finished = false;
    r.frame = 0;
    r.replay = Replay{};
    ReplayHeader& h = r.replay.header;
    h.modName = e.game.modName;
    h.modHash = r.modHash;
    h.modFolder = lastName(ModFilePath(e, ""));
    h.fieldWidth = e.fieldWidth();
    h.fieldHeight = e.fieldHeight();
    h.controlMode = e.game.controlMode;
    h.mouseX = e.game.mouseX;
    h.seed = seed;
    h.setup = SetupOf(e);
    h.recordedAt = utcNow();
}

// The frame number goes up before the frame runs, so a checkpoint noted inside FrameTick carries
// the number of the frame being played. The scope around FrameTick closes before the periodic
// checkpoint is taken, and if the frame ended the recording, active is false and none is added.
void TimerTick(Engine& e)
{
    Recording& r = e.recording;
    ++r.frame;
    {
        InputScope inside(r);
        FrameTick(e);
    }
    if (r.active && r.frame % kCheckpointFrames == 0)
        NoteCheckpoint(e, false);
}

// An empty string means there is no folder to use: either the user folder is unknown or the
// replays folder is a symbolic link.
std::string ReplayFolder(const Engine& e)
{
    if (e.sv.userFolder.empty())
        return {};
    // A linked folder may be anywhere: what is written and cleared there would not be ours.
    const std::string folder = e.sv.userFolder + "/replays";
    return isSymbolicLink(folder) ? std::string() : folder;
}

void NoteCheckpoint(Engine& e, bool levelEnd)
{
    Recording& r = e.recording;
    if (!r.active)
        return;
    ReplayEntry entry;
    entry.isCheckpoint = true;
    entry.checkpoint = TakeCheckpoint(e, levelEnd);
    r.replay.body.push_back(std::move(entry));
}

// Clearing active makes a second call return at once, so the first result stands.
void FinishRecording(Engine& e, bool won)
{
    Recording& r = e.recording;
    if (!r.active)
        return;
    r.active = false;
    r.finished = true;
    r.replay.result =
        ReplayResult{true, won, r.frame, e.game.level, saturate<int64_t>(intFloor(e.game.score))};
}

} // namespace zb
