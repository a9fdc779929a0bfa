// The player's keys and mouse on the field, and the wizard pass (steering, moving, shield,
// drawing).
#include "play/wizard.h"

#include "core/engine.h"
#include "core/numbers.h"
#include "platform/window_host.h"
#include "play/casting.h"
#include "play/cheat_clicks.h"
#include "play/enemies.h"
#include "play/feedback.h"
#include "play/game.h"
#include "play/meters.h"
#include "present/draw.h"

namespace zb {

// Tests run top to bottom and the first match wins, so a key bound to two actions gets only the
// earlier one: with keyLeft and keyRight both 37, a press always steers left. F1 comes last, so
// binding 112 to any action above hides AddEnemy.
KeyRole DownRole(const KeyBindings& k, int16_t key)
{
    if (key == k.keyPause)
        return KeyRole::Pause;
    if (key == k.keyLeft)
        return KeyRole::Left;
    if (key == k.keyRight)
        return KeyRole::Right;
    if (key == k.keyShift)
        return KeyRole::NextSpell;
    if (key == k.keyFire)
        return KeyRole::Fire;
    if (key == k.keyShield)
        return KeyRole::Shield;
    if (key == kKeyF1)
        return KeyRole::AddEnemy;
    return KeyRole::None;
}

// Pause, NextSpell and AddEnemy act on the press alone and have no row here. A key shared by
// keyPause and keyLeft therefore pauses when pressed but yields Left when released, which merely
// clears movingLeft.
KeyRole UpRole(const KeyBindings& k, int16_t key)
{
    if (key == k.keyLeft)
        return KeyRole::Left;
    if (key == k.keyRight)
        return KeyRole::Right;
    if (key == k.keyFire)
        return KeyRole::Fire;
    if (key == k.keyShield)
        return KeyRole::Shield;
    return KeyRole::None;
}

void PressKey(Engine& e, KeyRole role)
{
    // The scope lives until the function returns, so everything the key sets off happens within
    // it.
    InputScope in(e.recording, {InputEvent::KeyDown, static_cast<int32_t>(role)});
    GameState& g = e.game;
    switch (role) {
    case KeyRole::Pause:
        // The key presses the pause button; a disabled button cannot be pressed.
        if (e.play.pauseEnabled)
            PauseToggle(e);
        break;
    // Steering and shield keys only set flags; MoveWizard reads them on its next pass.
    case KeyRole::Left: g.movingLeft = true; break;
    case KeyRole::Right: g.movingRight = true; break;
    case KeyRole::NextSpell: NextSpell(e); break;
    case KeyRole::Fire:
        // Without gatling a press casts nothing and the spell comes from ReleaseKey. With it,
        // press and release each call CastSpell.
        if (e.cheats.gatling)
            CastSpell(e);
        break;
    case KeyRole::Shield: g.shieldRequested = true; break;
    case KeyRole::AddEnemy:
        if (e.cheats.creatable)
            AddEnemy(e);
        break;
    case KeyRole::None: break;
    }
}

void ReleaseKey(Engine& e, KeyRole role)
{
    InputScope in(e.recording, {InputEvent::KeyUp, static_cast<int32_t>(role)});
    GameState& g = e.game;
    switch (role) {
    case KeyRole::Left: g.movingLeft = false; break;
    case KeyRole::Right: g.movingRight = false; break;
    case KeyRole::Fire: CastSpell(e); break;
    case KeyRole::Shield: g.shieldRequested = false; break;
    default: break;
    }
}

void KeyDown(Engine& e, int16_t key)
{
    // The key presses the stop button, which the replay records as such.
    if (key != 0 && key == e.keys.keyStop) {
        if (e.play.stopEnabled)
            StopGame(e);
        // Returns even when stopping is disabled, so a stop key shared with another action never
        // reaches DownRole.
        return;
    }
    const KeyRole role = DownRole(e.keys, key);
    if (role != KeyRole::None)
        PressKey(e, role);
}

void KeyUp(Engine& e, int16_t key)
{
    const KeyRole role = UpRole(e.keys, key);
    if (role != KeyRole::None)
        ReleaseKey(e, role);
}

void TrackMouse(Engine& e, double x)
{
    const int16_t mx = roundToInt16(x);
    // Compared after rounding, so moving from 100.2 to 100.4 stays at 100 and opens no input
    // scope.
    if (mx == e.game.mouseX)
        return;
    InputScope in(e.recording, {InputEvent::MouseMove, mx});
    e.game.mouseX = mx;
}

void FieldMouseDown(Engine& e, int button, double x, double y)
{
    InputScope in(e.recording, {InputEvent::MouseDown, button, x, y});
    if (e.game.controlMode == 1) {
        if (button == kButtonRight)
            e.game.shieldRequested = true;
        else if (button == kButtonMiddle)
            NextSpell(e);
    }
    // From here on the control mode no longer matters: a right click in mode 1 requests the shield
    // and is also passed to both enemy calls.
    e.sv.windows.focusKeyBox();
    MorphEnemies(e, button, x, y);
    PokeEnemies(e, button, x, y);
}

void FieldMouseUp(Engine& e, int button)
{
    InputScope in(e.recording, {InputEvent::MouseUp, button});
    if (e.game.controlMode == 1) {
        // The shield key shares this flag, so letting go of the right button drops the request
        // even while the key is held.
        if (button == kButtonRight)
            e.game.shieldRequested = false;
        else if (button == kButtonLeft)
            CastSpell(e);
    }
    e.sv.windows.focusKeyBox();
}

void MoveWizard(Engine& e)
{
    GameState& g = e.game;
    WizardStats& w = e.wizard;
    const Surface& wiz = e.sprites.picWiz;
    const int32_t wizW = wiz.width;

    if (g.controlMode == 1) {
        const int32_t mx = g.mouseX;
        // With the wizard at x 100 and 40 wide, a pointer at 99 steers left, 100 to 140 stops him
        // and 141 steers right. At -1 no branch runs, so the flags set by the keys stand;
        // otherwise they are overwritten on each pass.
        if (mx >= 0 && mx < w.x) {
            g.movingLeft = true;
            g.movingRight = false;
        } else if (mx > static_cast<int64_t>(w.x) + wizW) {
            g.movingRight = true;
            g.movingLeft = false;
        } else if (mx != -1) {
            g.movingLeft = false;
            g.movingRight = false;
        }
    }

    if (g.movingLeft)
        w.x = saturate<int32_t>(static_cast<double>(w.x) - w.speed);
    if (g.movingRight)
        w.x = saturate<int32_t>(static_cast<double>(w.x) + w.speed);

    // The second clamp wins for a wizard wider than the field.
    if (w.x < 0)
        w.x = 0;
    // A field 600 wide and a wizard 40 wide give 560 as the largest x.
    const int32_t right = e.fieldWidth() - wizW;
    if (w.x > right)
        w.x = right;

    const bool wasUp = g.shieldUp;
    // Mana is checked and the cost charged anew on every pass, so a held request loses the shield
    // once mana is below shieldCost. Regeneration happens only on passes without the shield.
    if (g.shieldRequested && w.mana >= w.shieldCost) {
        g.shieldUp = true;
        ManaMeter(e, w.shieldCost, '-');
    } else {
        ManaMeter(e, w.manaRegen, '+');
        g.shieldUp = false;
    }
    // Compared with the state before this pass, so a shield held over many passes is recorded once
    // when it rises and once when it falls.
    if (g.shieldUp != wasUp)
        e.sounds.record(g.shieldUp ? SoundKind::ShieldUp : SoundKind::ShieldDown);

    const Surface& look = WizardLook(e, wiz); // a blink's frame passes under the shield too
    if (g.shieldUp) {
        const Surface& shield = e.sprites.picShield;
        // The shield is drawn instead of the wizard, centred on him: at x 0, 40 wide, a shield 60
        // wide starts at 0 + 20 - 30 = -10, and the draw clips the part off the field.
        DrawOnField(e, shield, e.sprites.picMShield,
                    roundToInt32(CentreOn(w.x, wizW, shield.width)),
                    roundToInt32(CentreOn(w.y, wiz.height, shield.height)));
    } else {
        DrawOnField(e, look, e.sprites.picMWiz, w.x, w.y);
    }
}

} // namespace zb
