// A player bot for recorded games: it walks under the nearest enemy or a falling coin, casts,
// turns to the next spell now and then, raises the shield under enemy shots, and with the
// morph cheat right-clicks enemies. It plays in a Seat, through the engine's input handlers,
// so a recording engine records it.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "core/engine.h"
#include "play/player.h"
#include "play/wizard.h"

namespace zb::test {

class ReplayBot : public Player {
public:
    explicit ReplayBot(bool morphs) : morphs_(morphs) {}

    void play(const Sight& s, Hands& hands) override
    {
        const int64_t frame = s.frame;
        const int32_t centre = s.wizard.x + s.wizard.width / 2;
        const int32_t target = targetX(s);
        if (s.controlMode == 1) {
            hands.moveMouse(target);
            if (frame % 6 == 0)
                hands.click(kButtonLeft, target, 10);
        } else {
            const int32_t speed = s.wizardSpeed;
            hands.hold(KeyRole::Left, target < centre - speed);
            hands.hold(KeyRole::Right, target > centre + speed);
            if (frame % 6 == 0)
                hands.tap(KeyRole::Fire);
        }
        if (frame % 240 == 120)
            hands.tap(KeyRole::NextSpell);
        hands.hold(KeyRole::Shield, shotAbove(s, centre));
        if (morphs_ && frame % 90 == 45 && !s.enemies.empty())
            hands.click(kButtonRight, s.enemies[0].x + 1, s.enemies[0].y + 1);
        if (frame == 300) { // a pause and its end, as the Pause key gives them
            hands.tap(KeyRole::Pause);
            hands.tap(KeyRole::Pause);
        }
    }

private:
    static int32_t targetX(const Sight& s)
    {
        // A coin low enough to reach first, else the lowest enemy.
        int32_t best = -1, bestY = -1;
        for (const SeenThing& c : s.coins)
            if (c.y > bestY) {
                bestY = c.y;
                best = c.x + c.width / 2;
            }
        if (best >= 0 && bestY > s.fieldHeight / 3)
            return best;
        bestY = -1;
        for (const SeenThing& en : s.enemies)
            if (en.y > bestY) {
                bestY = en.y;
                best = en.x + 10;
            }
        return best >= 0 ? best : s.fieldWidth / 2;
    }

    static bool shotAbove(const Sight& s, int32_t centre)
    {
        return std::any_of(s.shots.begin(), s.shots.end(), [&](const SeenThing& shot) {
            return std::abs(shot.x - centre) < 30 && shot.y > s.wizard.y - 60 &&
                   shot.y < s.wizard.y;
        });
    }

    bool morphs_;
};

} // namespace zb::test
