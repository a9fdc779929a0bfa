// A player bot for recorded games: it walks under the nearest enemy or a falling coin, casts,
// turns to the next spell now and then, raises the shield under enemy shots, and with the
// morph cheat right-clicks enemies. Its input goes through the engine's input handlers, the
// way the window's does, so a recording engine records it.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "core/engine.h"
#include "play/game.h"
#include "play/wizard.h"

namespace zb::test {

class ReplayBot {
public:
    explicit ReplayBot(Engine& e) : e_(e) {}

    void act(int64_t frame)
    {
        const WizardStats& w = e_.wizard;
        const KeyBindings& k = e_.keys;
        const int32_t centre = w.x + e_.sprites.picWiz.width / 2;
        const int32_t target = targetX();
        if (e_.game.controlMode == 1) {
            TrackMouse(e_, target);
            if (frame % 6 == 0) {
                FieldMouseDown(e_, kButtonLeft, target, 10);
                FieldMouseUp(e_, kButtonLeft);
            }
        } else {
            steer(target < centre - w.speed ? -1 : target > centre + w.speed ? 1 : 0);
            if (frame % 6 == 0) {
                KeyDown(e_, k.keyFire);
                KeyUp(e_, k.keyFire);
            }
        }
        if (frame % 240 == 120)
            KeyDown(e_, k.keyShift);
        const bool danger = shotAbove(centre);
        if (danger != shield_) {
            shield_ = danger;
            danger ? KeyDown(e_, k.keyShield) : KeyUp(e_, k.keyShield);
        }
        if (e_.cheats.morphable && frame % 90 == 45 && e_.enemyMax >= 0) {
            const Enemy& en = e_.enemies[0];
            FieldMouseDown(e_, kButtonRight, en.x + 1, en.y + 1);
            FieldMouseUp(e_, kButtonRight);
        }
        if (frame == 300) { // a pause and its end, as the Pause key gives them
            KeyDown(e_, kKeyPause);
            KeyDown(e_, kKeyPause);
        }
    }

private:
    int32_t targetX() const
    {
        // A coin low enough to reach first, else the lowest enemy.
        int32_t best = -1, bestY = -1;
        for (int32_t i = 0; i < e_.coins.count; ++i)
            if (e_.coins[i].y > bestY) {
                bestY = e_.coins[i].y;
                best = e_.coins[i].x + e_.sprites.picMoney.width / 2;
            }
        if (best >= 0 && bestY > e_.fieldHeight() / 3)
            return best;
        bestY = -1;
        for (int32_t i = 0; i <= e_.enemyMax; ++i)
            if (e_.enemies[i].y > bestY) {
                bestY = e_.enemies[i].y;
                best = e_.enemies[i].x + 10;
            }
        return best >= 0 ? best : e_.fieldWidth() / 2;
    }

    bool shotAbove(int32_t centre) const
    {
        const int32_t wizY = e_.wizard.y;
        for (int32_t i = 0; i < e_.enemyShots.count; ++i) {
            const EnemyShot& s = e_.enemyShots[i];
            if (std::abs(s.x - centre) < 30 && s.y > wizY - 60 && s.y < wizY)
                return true;
        }
        return false;
    }

    // -1 left, 1 right, 0 stand.
    void steer(int direction)
    {
        if (direction == heading_)
            return;
        const KeyBindings& k = e_.keys;
        if (heading_ < 0)
            KeyUp(e_, k.keyLeft);
        if (heading_ > 0)
            KeyUp(e_, k.keyRight);
        if (direction < 0)
            KeyDown(e_, k.keyLeft);
        if (direction > 0)
            KeyDown(e_, k.keyRight);
        heading_ = direction;
    }

    Engine& e_;
    int heading_ = 0;
    bool shield_ = false;
};

} // namespace zb::test
