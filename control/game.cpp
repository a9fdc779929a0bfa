/*
 * Starts, runs, pauses and stops play. StartGame prepares the window, the field and the level and
 * then enables timPlay, whose event drives FrameTick. Each frame moves everything, presents the
 * result and then updates score, labels, enemy regeneration and meters. Two separate flags control
 * this: timPlay.enabled decides whether frames come at all, game.running whether a frame is
 * carried through to its end.
 */
#include "control/game.h"

#include <string>

#include "content/readers.h"
#include "control/level_end.h"
#include "control/music.h"
#include "field/coins.h"
#include "field/enemies.h"
#include "field/enemy_shots.h"
#include "field/meters.h"
#include "field/spells.h"
#include "field/wizard.h"
#include "present/draw.h"
#include "shell/engine.h"
#include "shell/numbers.h"
#include "shell/window_host.h"

namespace zb {

namespace {

// A label's text for a whole number; short enough to stay inside the string's own buffer.
std::string wholeText(double v)
{
    return std::to_string(saturate<int64_t>(intFloor(v)));
}

} // namespace

void StartGame(Engine& e)
{
    const KeyBindings k = e.keys;
    for (int16_t key : {k.keyFire, k.keyShield, k.keyLeft, k.keyRight, k.keyShift})
        KeyUp(e, key);

    HidePanels(e);
    // The flicker option picks which of the two field pictures is shown, never both.
    e.field.picBackVisible = e.game.flicker;
    e.field.picForeVisible = !e.game.flicker;

    e.play.pauseEnabled = true;
    e.play.stopEnabled = true;
    e.sv.windows.focusKeyBox();

    e.game.running = true;
    e.game.difficulty = static_cast<int16_t>(e.setup.diff.value);

    e.play.scoresMenuEnabled = false;
    e.play.reloadMenuEnabled = false;
    e.play.disCheatMenuEnabled = false;

    e.regenCounter = 0;
    ClearField(e);
    SetUpLevel(e);

    e.timPlay.enabled = true;

    // Must follow SetUpLevel, which reads the wizard's record anew. A setting of 5 gives a maximum
    // of 500.
    e.wizard.maxMana = e.setup.magic.value * 100;
    ManaMeter(e, e.wizard.maxMana, 'c');
    e.wizard.maxHealth = e.setup.health.value * 100;
    HealthMeter(e, e.wizard.maxHealth, 'c');

    e.game.score = 0;
    e.game.level = 1;

    // Music of kind 3 that is already current plays on instead of starting over.
    if (e.music.currentKind != 3)
        PlayTrack(e, 3);
}

void SetUpLevel(Engine& e)
{
    ReadWizardFile(e);
    ReadSpellFile(e);
    SpawnEnemies(e);
}

void FrameTick(Engine& e)
{
    ClearBack(e.field);
    MoveEnemies(e);
    // The moves can end the game, and the rest of the frame must then not run on a finished field.
    if (!e.game.running)
        return;
    MoveSpells(e);
    MoveWizard(e);
    MoveEnemyShots(e);
    MoveCoins(e);
    if (!e.game.running)
        return;
    PresentFrame(e);

    e.game.score -= e.game.scoreDecayPerFrame;
    // The labels are rewritten only when the whole number they show changes.
    std::string score = wholeText(e.game.score);
    if (score != e.play.scoreText)
        e.play.scoreText = std::move(score);
    std::string level = std::to_string(e.game.level);
    if (level != e.play.levelText)
        e.play.levelText = std::move(level);

    if (e.setup.regenChecked) {
        // With a setting of 5 the limit is 250 frames, 5 seconds at the default 20 ms interval.
        // The counter goes back to 0 even when the enemy table has no room, so the next try waits
        // a full period. The 64-bit product cannot overflow.
        if (e.regenCounter >= static_cast<int64_t>(e.setup.regen.value) * 50) {
            if (e.enemyMax < kEnemySlots - 1)
                AddEnemy(e);
            e.regenCounter = 0;
        }
        ++e.regenCounter;
    }

    HealthMeter(e, 0, '+');
    ManaMeter(e, 0, '+');
}

void PauseToggle(Engine& e)
{
    const bool wasRunning = e.timPlay.enabled;
    // Only the timer changes; game.running stays set, so play resumes where it stood.
    e.timPlay.enabled = !wasRunning;
    e.play.pauseCaption = wasRunning ? "Unpause game" : "Pause game";
    e.sv.windows.focusKeyBox();
}

void StopGame(Engine& e)
{
    e.game.running = false;
    EndLevel(e, false);
}

} // namespace zb
