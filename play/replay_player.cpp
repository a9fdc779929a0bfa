// Playing a replay back on an engine: the header's set-up, the recorded inputs at their frames,
// and every checkpoint compared with the recorded one.
#include "play/replay_player.h"

#include <algorithm>

#include "core/engine.h"
#include "play/cheats.h"
#include "play/game.h"
#include "play/replay.h"
#include "play/replay_checkpoint.h"
#include "play/spell_list.h"
#include "play/wizard.h"
#include "present/draw.h"

namespace zb {

// Must run before StartGame, which begins the game from these panel values and cheats.
void ApplySetup(Engine& e, const ReplaySetup& r)
{
    SetupPanel& s = e.setup;
    // Only what the panel's controls can hold: a file may say anything.
    auto set = [](UpDown& u, int32_t v) { u.value = std::clamp(v, u.min, u.max); };
    set(s.wumkinLevels, r.wumkinLevels);
    set(s.health, r.health);
    set(s.magic, r.magic);
    set(s.diff, r.diff);
    set(s.regen, r.regen);
    s.regenChecked = r.regenChecked;
    s.wumkinInc = r.wumkinInc;
    s.diffInc = r.diffInc;
    // The list is fitted to the types this panel has: three recorded marks against five items
    // leave the last two unchecked, and surplus marks are cut off.
    s.wumkinTypes.checked = r.typesChecked;
    s.wumkinTypes.checked.resize(s.wumkinTypes.items.size());
    CheatFlags& c = e.cheats;
    // Position i in r.cheats belongs to flags[i], so this order is part of the replay format. A
    // cheat the list is too short to mention is switched off.
    bool* flags[] = {&c.pokable,       &c.morphable, &c.creatable, &c.unlimitedHealth,
                     &c.unlimitedMana, &c.gatling,   &c.cheated};
    for (size_t i = 0; i < std::size(flags); ++i)
        *flags[i] = i < r.cheats.size() && r.cheats[i];
}

// What ev.a holds depends on the kind: a key role, a mouse value, a list row or a control mode. A
// kind without a case here does nothing.
void ApplyInput(Engine& e, const InputEvent& ev)
{
    switch (ev.kind) {
    case InputEvent::KeyDown: PressKey(e, static_cast<KeyRole>(ev.a)); break;
    case InputEvent::KeyUp: ReleaseKey(e, static_cast<KeyRole>(ev.a)); break;
    case InputEvent::MouseMove: TrackMouse(e, ev.a); break;
    case InputEvent::MouseDown: FieldMouseDown(e, ev.a, ev.x, ev.y); break;
    case InputEvent::MouseUp: FieldMouseUp(e, ev.a); break;
    case InputEvent::SpellPicked:
        // The list offers only its own rows.
        if (ev.a >= 0 && ev.a < static_cast<int32_t>(e.lstWeapons.items.size())) {
            // The selection is set first because SpellListClick works from the selected row.
            e.lstWeapons.selected = ev.a;
            SpellListClick(e);
        }
        break;
    case InputEvent::Pause: PauseToggle(e); break;
    case InputEvent::Stop: StopGame(e); break;
    case InputEvent::CheatText: ReplayCheatText(e, ev.text); break;
    case InputEvent::ControlMode: e.game.controlMode = ev.a == 1 ? 1 : 0; break;
    }
}

// Keeps references only, so the engine, the outline and the body must outlive the player. Nothing
// is read or played until start().
ReplayPlayer::ReplayPlayer(Engine& e, const ReplayOutline& outline, ReplaySource& body)
    : e_(e), outline_(outline), body_(body)
{
}

int64_t ReplayPlayer::frame() const
{
    return e_.recording.frame;
}

void ReplayPlayer::start()
{
    const ReplayHeader& h = outline_.header;
    ApplySetup(e_, h.setup);
    e_.game.controlMode = h.controlMode;
    e_.game.mouseX = h.mouseX;
    if (e_.fieldWidth() != h.fieldWidth || e_.fieldHeight() != h.fieldHeight) {
        e_.field.picBack = Surface(h.fieldWidth, h.fieldHeight);
        e_.field.picFore = Surface(h.fieldWidth, h.fieldHeight);
        FollowFieldSize(e_.field);
    }
    // The engine records while it replays: the checkpoints it takes itself are what compare()
    // holds against the file's. The flags and the seed must be in place before StartGame, which
    // starts that recording and draws the first random numbers.
    Recording& r = e_.recording;
    r.enabled = true;
    r.playback = true;
    r.seedGiven = true;
    r.givenSeed = h.seed;
    StartGame(e_);
    // Takes up any checkpoint made during the start itself.
    compare();
}

// Relies on entries coming in frame order. With entries at frames 10, 10 and 12, a call for frame
// 10 queues the first two and leaves the third in ahead_ for a later call. With untilCheckpoint
// the frame is ignored and inputs passed on the way are dropped.
void ReplayPlayer::readThrough(int64_t frame, bool untilCheckpoint)
{
    for (;;) {
        // At the end of the body ahead_ stays empty, so next() is asked again on later calls and
        // must go on returning nullopt.
        if (!ahead_)
            ahead_ = body_.next();
        if (!ahead_ || (untilCheckpoint ? !expected_.empty() : FrameOf(*ahead_) > frame))
            return;
        if (ahead_->isCheckpoint)
            expected_.push_back(ahead_->checkpoint);
        else if (!untilCheckpoint)
            due_.push_back(ahead_->input);
        ahead_.reset();
    }
}

// Inputs go in before the tick, at the frame count they were recorded with. An input can end the
// game, which leaves the rest of the queue unused.
bool ReplayPlayer::step()
{
    if (finished_)
        return false;
    readThrough(frame());
    while (!due_.empty() && e_.game.running) {
        const InputEvent input = std::move(due_.front());
        due_.pop_front();
        ApplyInput(e_, input);
        // An input may itself cause a checkpoint, so the comparison follows each one.
        compare();
    }
    if (desync_ || !e_.game.running) {
        finish();
        return false;
    }
    const ReplayResult& result = outline_.result;
    // With the timer off the frame count stands still, so no later input could come due to start
    // it again. A recording without an end stops at lastFrame, after that frame's inputs but
    // before another tick.
    if (!e_.timPlay.enabled || (!result.ended && frame() >= outline_.lastFrame)) {
        finish(); // the recording stops here, paused or not
        return false;
    }
    TimerTick(e_);
    compare();
    // Still running at exactly result.frames is allowed, as an input of that frame may end the
    // game in the next step. With 900 recorded, only a game running at 901 fails.
    if (!desync_ && result.ended && e_.game.running && frame() > result.frames)
        fail(e_.game.level, frame(),
             "the game goes on; the recording ended it on frame " + std::to_string(result.frames));
    if (desync_ || !e_.game.running) {
        finish();
        return false;
    }
    return true;
}

// Matches the checkpoints the engine has made since the last call, in order, with those read from
// the file.
void ReplayPlayer::compare()
{
    if (desync_)
        return;
    readThrough(frame());
    std::vector<ReplayEntry>& made = e_.recording.replay.body;
    for (const ReplayEntry& en : made) {
        if (!en.isCheckpoint)
            continue;
        const Checkpoint& got = en.checkpoint;
        if (expected_.empty()) {
            fail(got.level, got.frame,
                 "the replay reached " + DescribeCheckpoint(got) +
                     " that the recording does not have");
            break;
        }
        // A copy, because pop_front destroys the element.
        const Checkpoint rec = expected_.front();
        expected_.pop_front();
        if (std::string what = Difference(rec, got); !what.empty()) {
            fail(got.level, got.frame, what);
            break;
        }
    }
    // Compared: a replay's own recording is never kept, so it need not grow with the file.
    made.clear();
    if (desync_)
        return;
    // A recorded checkpoint of a frame already played that the replay did not reach.
    if (!expected_.empty() && expected_.front().frame < frame()) {
        // One recorded for the current frame is not late yet: an input of that frame may still
        // bring it about.
        const Checkpoint& rec = expected_.front();
        fail(rec.level, rec.frame, "the replay did not reach " + DescribeCheckpoint(rec));
    }
}

// Keeps the first desync only; later differences mostly follow from it.
void ReplayPlayer::fail(int32_t level, int64_t frame, std::string what)
{
    if (!desync_)
        desync_ = Desync{level, frame, std::move(what)};
}

void ReplayPlayer::finish()
{
    finished_ = true;
    if (desync_)
        return;
    compare();
    if (desync_)
        return;
    // The play is over, so the rest of the body matters only if it still holds a checkpoint.
    readThrough(frame(), true);
    if (!expected_.empty()) {
        const Checkpoint& rec = expected_.front();
        fail(e_.game.level, frame(),
             "the replay stopped before " + DescribeCheckpoint(rec) + " of the recording");
        return;
    }
    const ReplayResult& want = outline_.result;
    const ReplayResult& got = e_.recording.replay.result;
    // A recording that was never closed has no result to compare with.
    if (want.ended && got != want)
        fail(e_.game.level, frame(),
             "the game ended " + std::string(got.ended ? "" : "not at all; ") + "with score " +
                 std::to_string(got.score) + " at level " + std::to_string(got.level) +
                 " on frame " + std::to_string(got.frames) + ", recorded score " +
                 std::to_string(want.score) + " at level " + std::to_string(want.level) +
                 " on frame " + std::to_string(want.frames));
}

} // namespace zb
