// How the field answers a hit: flashes, the wizard's blink and the shakes of the field.
#include "play/feedback.h"

#include <array>

#include "core/engine.h"
#include "play/game.h"

namespace zb {

namespace {

// The blink shows the flash picture for this many frames, then the plain one as long.
constexpr int32_t kBlinkPhaseFrames = 3;

// A shake's path, one step a frame: every direction once, so the field never drifts one way.
constexpr std::array<std::array<int8_t, 2>, 8> kShakePath = {
    {{1, 0}, {-1, -1}, {0, 1}, {1, -1}, {-1, 0}, {1, 1}, {0, -1}, {-1, 1}}};

void startShake(Feedback& fb, const Shake& s)
{
    // A shake under way that lasts longer is not cut short.
    if (s.frames <= 0 || s.strength <= 0 || s.frames < fb.shakeLeft)
        return;
    fb.shake = s;
    fb.shakeLeft = s.frames;
}

} // namespace

void ClearFeedback(Engine& e)
{
    e.feedback.blinkLeft = 0;
    e.feedback.shakeLeft = 0;
}

void EnemyHitFeedback(Engine& e, Enemy& enemy)
{
    enemy.flashLeft = e.feedback.look.enemyFlashFrames;
}

void WizardHitFeedback(Engine& e)
{
    Feedback& fb = e.feedback;
    fb.blinkLeft = fb.look.wizardBlinkFrames;
    startShake(fb, fb.look.hitShake);
}

void LevelEndFeedback(Engine& e)
{
    startShake(e.feedback, e.feedback.look.endShake);
}

const Surface& EnemyLook(Engine& e, Enemy& enemy, const Surface& plain)
{
    if (enemy.flashLeft <= 0)
        return plain;
    --enemy.flashLeft;
    const Feedback& fb = e.feedback;
    const auto type = static_cast<size_t>(enemy.type);
    return fb.flashesOn && type < fb.enemyFlash.size() ? fb.enemyFlash[type] : plain;
}

const Surface& WizardLook(Engine& e, const Surface& plain)
{
    Feedback& fb = e.feedback;
    if (fb.blinkLeft <= 0)
        return plain;
    const int32_t shown = fb.look.wizardBlinkFrames - fb.blinkLeft--;
    const bool lit = (shown / kBlinkPhaseFrames) % 2 == 0;
    return lit && fb.flashesOn && !fb.wizardBlink.empty() ? fb.wizardBlink : plain;
}

void StepShake(Engine& e)
{
    if (e.feedback.shakeLeft > 0)
        --e.feedback.shakeLeft;
}

bool ShakeOutlastsGame(const Engine& e)
{
    return !e.game.running && e.feedback.shakeOn && e.feedback.shakeLeft > 0;
}

FieldShift ShakeOffset(const Engine& e)
{
    const Feedback& fb = e.feedback;
    if (!fb.shakeOn || fb.shakeLeft <= 0 || fb.shake.frames <= 0 || Paused(e))
        return {};
    // It fades as it ends: the strength at its start, 1 pixel in its last frames.
    const int32_t reach =
        (fb.shake.strength * fb.shakeLeft + fb.shake.frames - 1) / fb.shake.frames;
    const auto& step = kShakePath[static_cast<size_t>(fb.shakeLeft) % kShakePath.size()];
    return {step[0] * reach, step[1] * reach};
}

} // namespace zb
