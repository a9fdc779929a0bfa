// Recording a game as it is played (set-up, inputs, checkpoints, result), and playing a replay
// back on an engine with its checkpoints compared.
#include "play/replay.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/engine.h"
#include "core/fnv1a.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "platform/random.h"
#include "play/cheats.h"
#include "play/game.h"
#include "play/spell_list.h"
#include "play/wizard.h"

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

// The fields and the cheat flags are filled by position: the flags' order here must match the
// pointer list in applySetup, or a replay would switch on a different cheat from the one recorded.
ReplaySetup setupOf(const Engine& e)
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

void applySetup(Engine& e, const ReplaySetup& r)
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
    s.wumkinTypes.checked = r.typesChecked;
    // The recorded list may be longer or shorter than the types listed now. With 5 items and 3
    // recorded marks, the last two come out unchecked; extra marks are dropped.
    s.wumkinTypes.checked.resize(s.wumkinTypes.items.size());
    CheatFlags& c = e.cheats;
    bool* flags[] = {&c.pokable,       &c.morphable, &c.creatable, &c.unlimitedHealth,
                     &c.unlimitedMana, &c.gatling,   &c.cheated};
    // A flag the replay does not list is switched off, so nothing is left over from the engine's
    // earlier state.
    for (size_t i = 0; i < std::size(flags); ++i)
        *flags[i] = i < r.cheats.size() && r.cheats[i];
}

std::string describe(const Checkpoint& c)
{
    return (c.levelEnd ? "a level end" : "a checkpoint") + std::string(" at frame ") +
           std::to_string(c.frame);
}

} // namespace

void BeginRecording(Engine& e)
{
    Recording& r = e.recording;
    // A fresh seed is fed back through the same seed() call as a given one, so the number stored
    // in the header restarts the generator in the same way during a replay.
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
    h.fieldWidth = e.fieldWidth();
    h.fieldHeight = e.fieldHeight();
    h.controlMode = e.game.controlMode;
    h.mouseX = e.game.mouseX;
    h.seed = seed;
    h.setup = setupOf(e);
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

// The plain fields let Difference name what went wrong; the hash covers far more of the state. The
// order and the types of the values added are part of the result: changing either changes the
// hash, and replays recorded earlier no longer match.
Checkpoint TakeCheckpoint(const Engine& e, bool levelEnd)
{
    const WizardStats& w = e.wizard;
    const GameState& g = e.game;
    Checkpoint c;
    c.frame = e.recording.frame;
    c.level = g.level;
    // Rounded down for the readable field, while the hash below takes the full double. Scores of
    // 10.2 and 10.7 both show 10 here but still give different hashes.
    c.score = saturate<int64_t>(intFloor(g.score));
    c.health = w.health;
    c.mana = saturate<int64_t>(intFloor(w.mana));
    c.wizardX = w.x;
    // enemyMax is the last used index, not a count: -1 gives 0 enemies.
    c.enemies = e.enemyMax + 1;
    c.enemyShots = e.enemyShots.count;
    c.spells = e.spells.count;
    c.coins = e.coins.count;
    c.levelEnd = levelEnd;

    Fnv1a h;
    for (auto v :
         {g.level, w.health, w.maxHealth, w.speed, w.maxMana, w.x, w.y, e.enemyMax,
          e.enemyShots.count, e.spells.count, e.coins.count, e.spellsAvailable,
          e.lstWeapons.selected, e.regenCounter, e.setup.diff.value, e.setup.wumkinLevels.value})
        h.add(v);
    for (double v : {g.score, w.mana, w.manaRegen, w.shieldCost, w.shieldHitCost, w.armor})
        h.add(v);
    for (bool v : {g.movingLeft, g.movingRight, g.shieldRequested, g.shieldUp, g.running})
        h.add(v);
    h.add(g.mouseX);
    h.add(g.difficulty);
    for (int32_t i = 0; i <= e.enemyMax && i < kEnemySlots; ++i) {
        const Enemy& en = e.enemies[static_cast<size_t>(i)];
        for (auto v : {en.health, en.type, en.x, en.y, en.direction})
            h.add(v);
    }
    for (int32_t i = 0; i < e.enemyShots.count; ++i) {
        const EnemyShot& s = e.enemyShots[static_cast<size_t>(i)];
        for (auto v : {s.weaponType, s.x, s.y})
            h.add(v);
    }
    for (int32_t i = 0; i < e.spells.count; ++i) {
        const SpellShot& s = e.spells[static_cast<size_t>(i)];
        for (auto v : {s.spellType, s.rangeLeft, s.x, s.y})
            h.add(v);
    }
    for (int32_t i = 0; i < e.coins.count; ++i) {
        h.add(e.coins[static_cast<size_t>(i)].x);
        h.add(e.coins[static_cast<size_t>(i)].y);
    }
    c.hash = h.value();
    return c;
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

void ApplyInput(Engine& e, const InputEvent& ev)
{
    switch (ev.kind) {
    // The event holds a key's role rather than a key code, so a replay does not depend on the
    // bindings in use.
    case InputEvent::KeyDown: PressKey(e, static_cast<KeyRole>(ev.a)); break;
    case InputEvent::KeyUp: ReleaseKey(e, static_cast<KeyRole>(ev.a)); break;
    case InputEvent::MouseMove: TrackMouse(e, ev.a); break;
    case InputEvent::MouseDown: FieldMouseDown(e, ev.a, ev.x, ev.y); break;
    case InputEvent::MouseUp: FieldMouseUp(e, ev.a); break;
    case InputEvent::SpellPicked:
        // The list offers only its own rows.
        if (ev.a >= 0 && ev.a < static_cast<int32_t>(e.lstWeapons.items.size())) {
            // The row is set first because the click handler is passed nothing but the engine.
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

// Returns an empty string when the two agree, otherwise the first difference found. Kind and frame
// come first, since values taken at different moments say nothing when compared. A replayed score
// of 120 against 100 reads "score 120, recorded 100".
std::string Difference(const Checkpoint& rec, const Checkpoint& got)
{
    if (rec.levelEnd != got.levelEnd || rec.frame != got.frame)
        return "the replay reached " + describe(got) + ", the recording " + describe(rec);
    const struct {
        const char* name;
        int64_t recorded, replayed;
    } fields[] = {
        {"level", rec.level, got.level},
        {"score", rec.score, got.score},
        {"wizard health", rec.health, got.health},
        {"wizard mana", rec.mana, got.mana},
        {"wizard x", rec.wizardX, got.wizardX},
        {"enemies", rec.enemies, got.enemies},
        {"enemy shots", rec.enemyShots, got.enemyShots},
        {"spells in flight", rec.spells, got.spells},
        {"coins", rec.coins, got.coins},
    };
    for (const auto& f : fields)
        if (f.recorded != f.replayed)
            return std::string(f.name) + " " + std::to_string(f.replayed) + ", recorded " +
                   std::to_string(f.recorded);
    if (rec.hash != got.hash)
        return "the tables differ (positions, types or health of the objects on the field)";
    return {};
}

ReplayPlayer::ReplayPlayer(Engine& e, const ReplayOutline& outline, ReplaySource& body)
    : e_(e), outline_(outline), body_(body)
{
}

int64_t ReplayPlayer::frame() const
{
    return e_.recording.frame;
}

// The set-up, the control mode, the field size and the seed must be in place before StartGame.
// BeginRecording uses up seedGiven, and without it would draw a fresh seed and clear playback.
void ReplayPlayer::start()
{
    const ReplayHeader& h = outline_.header;
    applySetup(e_, h.setup);
    e_.game.controlMode = h.controlMode;
    e_.game.mouseX = h.mouseX;
    if (e_.fieldWidth() != h.fieldWidth || e_.fieldHeight() != h.fieldHeight) {
        e_.field.picBack = Surface(h.fieldWidth, h.fieldHeight);
        e_.field.picFore = Surface(h.fieldWidth, h.fieldHeight);
    }
    Recording& r = e_.recording;
    r.enabled = true;
    r.playback = true;
    r.seedGiven = true;
    r.givenSeed = h.seed;
    StartGame(e_);
    compare();
}

// Reads the body one entry ahead and sorts it into expected checkpoints and due inputs. At frame
// 5, entries of frames 3, 3 and 7 give two taken and the third left waiting in ahead_. With
// untilCheckpoint the frame is ignored, inputs are dropped, and reading stops once a checkpoint is
// held or the body ends.
void ReplayPlayer::readThrough(int64_t frame, bool untilCheckpoint)
{
    for (;;) {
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

bool ReplayPlayer::step()
{
    if (finished_)
        return false;
    readThrough(frame());
    // Inputs recorded at frame N are applied after tick N and before tick N + 1. One of them may
    // end the game, and those behind it are then left unapplied.
    while (!due_.empty() && e_.game.running) {
        const InputEvent input = std::move(due_.front());
        due_.pop_front();
        ApplyInput(e_, input);
        compare();
    }
    if (desync_ || !e_.game.running) {
        finish();
        return false;
    }
    const ReplayResult& result = outline_.result;
    // With the timer off no frame can pass, and the inputs due by this frame are already applied,
    // so nothing later in the recording could start it again.
    if (!e_.timPlay.enabled || (!result.ended && frame() >= outline_.lastFrame)) {
        finish(); // the recording stops here, paused or not
        return false;
    }
    TimerTick(e_);
    compare();
    // Strictly greater, because an input may end the game after its last tick. If the recording
    // ended on frame 500, the game may still run after tick 500, but not after tick 501.
    if (!desync_ && result.ended && e_.game.running && frame() > result.frames)
        fail(e_.game.level, frame(),
             "the game goes on; the recording ended it on frame " + std::to_string(result.frames));
    if (desync_ || !e_.game.running) {
        finish();
        return false;
    }
    return true;
}

void ReplayPlayer::compare()
{
    if (desync_)
        return;
    // The tick may have moved the frame on, so the recorded entries up to it are fetched first.
    // Inputs met on the way wait in due_ for the next step.
    readThrough(frame());
    std::vector<ReplayEntry>& made = e_.recording.replay.body;
    for (const ReplayEntry& en : made) {
        if (!en.isCheckpoint)
            continue;
        const Checkpoint& got = en.checkpoint;
        if (expected_.empty()) {
            fail(got.level, got.frame,
                 "the replay reached " + describe(got) + " that the recording does not have");
            break;
        }
        // A copy, since pop_front destroys the element and the failure text still needs it.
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
        const Checkpoint& rec = expected_.front();
        fail(rec.level, rec.frame, "the replay did not reach " + describe(rec));
    }
}

// The first failure is kept; later ones are mostly its consequences.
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
    // Looks past the current frame for one more recorded checkpoint: finding one means the
    // recording went on further than the replay.
    readThrough(frame(), true);
    if (!expected_.empty()) {
        const Checkpoint& rec = expected_.front();
        fail(e_.game.level, frame(),
             "the replay stopped before " + describe(rec) + " of the recording");
        return;
    }
    const ReplayResult& want = outline_.result;
    const ReplayResult& got = e_.recording.replay.result;
    // A recording that stops without an ending has no result to hold the replay to.
    if (want.ended && got != want)
        fail(e_.game.level, frame(),
             "the game ended " + std::string(got.ended ? "" : "not at all; ") + "with score " +
                 std::to_string(got.score) + " at level " + std::to_string(got.level) +
                 " on frame " + std::to_string(got.frames) + ", recorded score " +
                 std::to_string(want.score) + " at level " + std::to_string(want.level) +
                 " on frame " + std::to_string(want.frames));
}

} // namespace zb
