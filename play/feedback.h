// How the field answers a hit, as the MOD's feedback.txt asks: an enemy hit by a spell flashes,
// the wizard blinks after a hit, the field shakes when the wizard is hit and longer when it dies
// or a level ends. Drawing only: nothing here changes what a rule reads.
#pragma once
#include <cstdint>

namespace zb {

struct Engine;
struct Enemy;
struct Shake;
struct Surface;

// No flash, blink or shake shows (a new game, a new field).
void ClearFeedback(Engine& e);
// An enemy hit by a spell: it flashes from the next frame on.
void EnemyHitFeedback(Engine& e, Enemy& enemy);
// A strike on the wizard that the game survives: it blinks and the field shakes.
void WizardHitFeedback(Engine& e);
// The wizard died or a level ended: the longer shake.
void LevelEndFeedback(Engine& e);

// The picture an enemy is drawn with in this frame, plain its picture of its type: the flash's
// while it lasts and flashes are on. The frame is one of the flash's.
const Surface& EnemyLook(Engine& e, Enemy& enemy, const Surface& plain);
// The same for the wizard, whose blink shows its flash picture every other few frames.
const Surface& WizardLook(Engine& e, const Surface& plain);

// One frame of the shake passes: as each tick begins, and after the game on the window's own
// timer.
void StepShake(Engine& e);
// The shake goes on after the game's last frame, so the window counts its frames.
bool ShakeOutlastsGame(const Engine& e);

// Where the field is drawn in this frame, in field pixels from its place: each coordinate at
// most the shake's strength, zero with no shake, with the switch off and while paused.
struct FieldShift {
    int32_t x = 0, y = 0;
    bool operator==(const FieldShift&) const = default;
};
FieldShift ShakeOffset(const Engine& e);

} // namespace zb
