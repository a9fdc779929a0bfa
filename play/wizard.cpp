#include "play/wizard.h"

#include "core/engine.h"
#include "core/numbers.h"
#include "platform/window_host.h"
#include "play/casting.h"
#include "play/cheat_clicks.h"
#include "play/enemies.h"
#include "play/game.h"
#include "play/meters.h"
#include "present/draw.h"

namespace zb {

void KeyDown(Engine& e, int16_t key)
{
    GameState& g = e.game;
    const KeyBindings& k = e.keys;
    if (key == kKeyPause) {
        // The key presses the pause button; a disabled button cannot be pressed.
        if (e.play.pauseEnabled)
            PauseToggle(e);
    } else if (key == k.keyLeft) {
        g.movingLeft = true;
    } else if (key == k.keyRight) {
        g.movingRight = true;
    } else if (key == k.keyShift) {
        NextSpell(e);
    } else if (key == k.keyFire) {
        if (e.cheats.gatling)
            CastSpell(e);
    } else if (key == k.keyShield) {
        g.shieldRequested = true;
    } else if (key == kKeyF1) {
        if (e.cheats.creatable)
            AddEnemy(e);
    }
}

void KeyUp(Engine& e, int16_t key)
{
    GameState& g = e.game;
    const KeyBindings& k = e.keys;
    if (key == k.keyLeft)
        g.movingLeft = false;
    else if (key == k.keyRight)
        g.movingRight = false;
    else if (key == k.keyFire)
        CastSpell(e);
    else if (key == k.keyShield)
        g.shieldRequested = false;
}

void TrackMouse(Engine& e, double x)
{
    e.game.mouseX = roundToInt16(x);
}

void FieldMouseDown(Engine& e, int button, double x, double y)
{
    if (e.game.controlMode == 1) {
        if (button == kButtonRight)
            e.game.shieldRequested = true;
        else if (button == kButtonMiddle)
            NextSpell(e);
    }
    e.sv.windows.focusKeyBox();
    MorphEnemies(e, button, x, y);
    PokeEnemies(e, button, x, y);
}

void FieldMouseUp(Engine& e, int button)
{
    if (e.game.controlMode == 1) {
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
    const int32_t right = e.fieldWidth() - wizW;
    if (w.x > right)
        w.x = right;

    const bool wasUp = g.shieldUp;
    if (g.shieldRequested && w.mana >= w.shieldCost) {
        g.shieldUp = true;
        ManaMeter(e, w.shieldCost, '-');
    } else {
        ManaMeter(e, w.manaRegen, '+');
        g.shieldUp = false;
    }
    if (g.shieldUp != wasUp)
        e.sounds.record(g.shieldUp ? SoundKind::ShieldUp : SoundKind::ShieldDown);

    if (g.shieldUp) {
        const Surface& shield = e.sprites.picShield;
        DrawOnField(e, shield, e.sprites.picMShield,
                    roundToInt32(CentreOn(w.x, wizW, shield.width)),
                    roundToInt32(CentreOn(w.y, wiz.height, shield.height)));
    } else {
        DrawOnField(e, wiz, e.sprites.picMWiz, w.x, w.y);
    }
}

} // namespace zb
