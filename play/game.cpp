// The game loop and what drives it: starting a game and setting up each level, the frame
// tick, pausing and stopping.
#include "play/game.h"

#include <string>
#include <vector>

#include "content/readers.h"
#include "content/setup_panel.h"
#include "core/engine.h"
#include "core/numbers.h"
#include "platform/settings.h"
#include "platform/window_host.h"
#include "play/coins.h"
#include "play/enemies.h"
#include "play/enemy_shots.h"
#include "play/feedback.h"
#include "play/level_end.h"
#include "play/meters.h"
#include "play/music.h"
#include "play/pad.h"
#include "play/replay.h"
#include "play/spell_list.h"
#include "play/spells.h"
#include "play/wizard.h"
#include "present/draw.h"

namespace zb {

namespace {

// A label's text for a whole number; short enough to stay inside the string's own buffer.
std::string wholeText(double v)
{
    return std::to_string(saturate<int64_t>(intFloor(v)));
}

} // namespace

void ClearField(Engine& e)
{
    e.spells.clear();
    e.coins.clear();
    e.enemyShots.clear();
    e.enemies.fill(Enemy{});
    e.enemyMax = 0; // one zeroed slot counts as live until the level spawn
    ClearSurfaces(e.field);
    ClearFeedback(e);
}

void StartGame(Engine& e)
{
    if (e.recording.enabled && e.recording.depth == 0)
        BeginRecording(e);
    InputScope setUp(e.recording);
    const KeyBindings k = e.keys;
    for (int16_t key : {k.keyFire, k.keyShield, k.keyLeft, k.keyRight, k.keyShift})
        KeyUp(e, key);

    HidePanels(e);
    HideEndPanels(e); // a replay watched from the end panel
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

    e.wizard.maxMana = e.setup.magic.value * 100;
    ManaMeter(e, e.wizard.maxMana, 'c');
    e.wizard.maxHealth = e.setup.health.value * 100;
    HealthMeter(e, e.wizard.maxHealth, 'c');

    e.game.score = 0;
    e.game.level = 1;

    if (e.music.currentKind != MusicKind::Game)
        PlayTrack(e, MusicKind::Game);
}

void CmdStartClick(Engine& e)
{
    // A key being chosen there would otherwise steer the new game.
    if (e.options.visible)
        return;
    RememberSetup(e);
    StartGame(e);
}

void RememberSetup(Engine& e)
{
    SaveSettings(e, [&] { StoreSetup(e); });
}

namespace {

// The start panel's maxima into both meters; their texts are built from the armour and
// regeneration held before the wizard is set again.
void FillMeters(Engine& e)
{
    WizardStats& w = e.wizard;
    w.maxHealth = e.setup.health.value * 100;
    w.maxMana = e.setup.magic.value * 100;
    HealthMeter(e, w.maxHealth, 'c');
    ManaMeter(e, w.maxMana, 'c');
}

void ShowFirstSpells(Engine& e)
{
    RefreshSpellList(e);
    SelectSpellItem(e, 0);
}

} // namespace

void LoadWizard(Engine& e)
{
    FillMeters(e);
    ReadWizardFile(e);
    e.wizard.armor = 1; // not in wizard.txt: damage is taken whole until a coin adds armour
    e.play.healthPictureShown = true; // imgHealth shows picWiz
    PlaceWizard(e);
    e.wizardAsRead = e.wizard;
}

void PlaceWizard(Engine& e)
{
    // Bottom centre of the field, ties to even.
    const Surface& wiz = e.sprites.picWiz;
    e.wizard.x = roundToInt32(e.fieldWidth() / 2.0 - wiz.width / 2.0);
    e.wizard.y = roundToInt32(static_cast<double>(e.fieldHeight()) - wiz.height);
}

void LoadSpells(Engine& e)
{
    ReadSpellFile(e);
    e.spellsAvailableAsRead = e.spellsAvailable;
    ShowFirstSpells(e);
}

void SetUpLevel(Engine& e)
{
    FillMeters(e);
    // The fields wizard.txt gives, as it gave them at the load.
    WizardStats& w = e.wizard;
    const WizardStats& read = e.wizardAsRead;
    w.speed = read.speed;
    w.manaRegen = read.manaRegen;
    w.shieldCost = read.shieldCost;
    w.shieldHitCost = read.shieldHitCost;
    w.armor = read.armor;
    PlaceWizard(e); // the field may have changed its size since
    e.spells.count = 0;
    e.spellsAvailable = e.spellsAvailableAsRead;
    ShowFirstSpells(e);
    SpawnEnemies(e);
}

void FrameTick(Engine& e)
{
    ClearBack(e.field);
    StepShake(e); // a shake that begins in this frame shows in it
    MoveEnemies(e);
    if (!e.game.running)
        return;
    // A pass that ends the game ends the tick: the game's last frame was drawn inside it and
    // its score ranked, which no later pass may change.
    for (void (*pass)(Engine&) : {MoveSpells, MoveWizard, MoveEnemyShots, MoveCoins}) {
        pass(e);
        if (!e.game.running)
            return;
    }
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
    InputScope in(e.recording, {InputEvent::Pause});
    const bool wasRunning = e.timPlay.enabled;
    e.timPlay.enabled = !wasRunning;
    e.play.pauseCaption = wasRunning ? "Unpause game" : "Pause game";
    e.sv.windows.focusKeyBox();
}

void PauseRunningGame(Engine& e)
{
    if (e.game.running && e.play.pauseEnabled && e.timPlay.enabled)
        PauseToggle(e);
}

void FocusLost(Engine& e, const std::vector<int16_t>& heldKeys, const std::vector<int>& heldButtons)
{
    if (!e.game.running)
        return; // a finished game has nothing to let go
    for (int16_t key : heldKeys)
        KeyUp(e, key);
    for (int button : heldButtons)
        FieldMouseUp(e, button);
    PadLetGo(e);
    if (e.game.pauseOnFocusLoss)
        PauseRunningGame(e);
}

bool Paused(const Engine& e)
{
    return e.game.running && e.play.pauseEnabled && !e.timPlay.enabled;
}

void StopGame(Engine& e)
{
    InputScope in(e.recording, {InputEvent::Stop});
    e.game.running = false;
    EndLevel(e, false);
}

} // namespace zb
