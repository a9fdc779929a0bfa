// Recording a game as it is played: its set-up and seed, the frames counted, the checkpoints
// taken and the result that closes it.
#pragma once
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
// empty if there is none, or if it is a link (it may lead anywhere).
std::string ReplayFolder(const Engine& e);
// The start panel's set-up and the cheats, as a replay's header keeps them.
ReplaySetup SetupOf(const Engine& e);
// A checkpoint into the recording, if one is being made.
void NoteCheckpoint(Engine& e, bool levelEnd);
// The game ended: its result closes the recording.
void FinishRecording(Engine& e, bool won);

} // namespace zb
