// Players of a game: the sight, the hands on the input handlers, and the seat that joins them.
#include "play/player.h"

#include <algorithm>

#include "core/engine.h"
#include "play/game.h"
#include "play/passes.h"
#include "play/replay.h"
#include "play/spell_list.h"
#include "play/wizard.h"

namespace zb {

namespace {

SeenThing seen(int32_t x, int32_t y, const Surface& pic, int32_t type, int32_t direction = 0)
{
    return SeenThing{x, y, pic.width, pic.height, type, direction};
}

} // namespace

void See(const Engine& e, Sight& into)
{
    const SpriteStore& sp = e.sprites;
    into.level = e.game.level;
    into.fieldWidth = e.fieldWidth();
    into.fieldHeight = e.fieldHeight();
    into.controlMode = e.game.controlMode;
    into.wizard = seen(e.wizard.x, e.wizard.y, sp.picWiz, 0);
    into.wizardSpeed = e.wizard.speed;
    into.health = e.wizard.health;
    into.mana = e.wizard.mana;
    into.maxMana = e.wizard.maxMana;
    into.shieldUp = e.game.shieldUp;
    into.spellsListed = static_cast<int32_t>(e.lstWeapons.items.size());
    into.selectedSpell = SelectedSpell(e);
    into.enemies.clear();
    // enemyMax is the last index in use, not a count like those of the shots and coins, so the
    // loop includes it.
    for (int32_t i = 0; i <= e.enemyMax; ++i) {
        const Enemy& en = e.enemies[static_cast<size_t>(i)];
        // A type with no picture in the list gives a box of zero size, but the enemy is still
        // listed.
        into.enemies.push_back(
            seen(en.x, en.y, ImageEntry(sp.imlWumkin, en.type), en.type, en.direction));
    }
    into.shots.clear();
    for (int32_t i = 0; i < e.enemyShots.count; ++i) {
        const EnemyShot& s = e.enemyShots[static_cast<size_t>(i)];
        into.shots.push_back(seen(s.x, s.y, ImageEntry(sp.imlWumWeap, s.weaponType), s.weaponType));
    }
    into.coins.clear();
    for (int32_t i = 0; i < e.coins.count; ++i)
        into.coins.push_back(seen(e.coins[i].x, e.coins[i].y, sp.picMoney, 0));
}

void Hands::hold(KeyRole role, bool down)
{
    if (holding(role) == down)
        return;
    // The guard has shown that the bit differs from down, so flipping it stores down.
    held_ ^= bit(role);
    down ? PressKey(e_, role) : ReleaseKey(e_, role);
}

// If the role is already held, the press is skipped and only the release goes out; either way it
// ends up let go.
void Hands::tap(KeyRole role)
{
    hold(role, true);
    hold(role, false);
}

void Hands::pickSpell(int32_t row)
{
    if (row != SelectedSpell(e_) && row >= 0 &&
        row < static_cast<int32_t>(e_.lstWeapons.items.size()))
        SelectSpellItem(e_, row);
}

void Hands::moveMouse(double x)
{
    TrackMouse(e_, x);
}

void Hands::click(int button, double x, double y)
{
    FieldMouseDown(e_, button, x, y);
    FieldMouseUp(e_, button);
}

void Hands::press(int button, double x, double y)
{
    FieldMouseDown(e_, button, x, y);
}

void Hands::release(int button)
{
    FieldMouseUp(e_, button);
}

// Roles not held send nothing, as hold skips them. A role missing from this list would stay held,
// and mouse buttons are not tracked here at all.
void Hands::letGo()
{
    for (KeyRole role : {KeyRole::Left, KeyRole::Right, KeyRole::Fire, KeyRole::Shield,
                         KeyRole::NextSpell, KeyRole::Pause, KeyRole::AddEnemy})
        hold(role, false);
}

// The reaction time is read once, here, and a negative one counts as 0; a later change would not
// resize the ring.
Seat::Seat(Engine& e, Player& player)
    : e_(e), player_(player), hands_(e),
      seen_(static_cast<size_t>(std::max(0, player.reactionFrames())) + 1)
{
}

// With a reaction of 2 the ring has 3 slots: frames 0 to 2 show sight 0, and frame 5 fills slot 2
// and shows sight 3 from slot 0. The new sight is stored first, so a reaction of 0 shows the
// current frame.
void Seat::act()
{
    const auto ring = static_cast<int64_t>(seen_.size());
    Sight& now = seen_[static_cast<size_t>(frames_ % ring)];
    See(e_, now);
    now.frame = frames_;
    const int64_t shown = std::max<int64_t>(0, frames_ - (ring - 1));
    ++frames_;
    player_.play(seen_[static_cast<size_t>(shown % ring)], hands_);
}

bool Seat::frame()
{
    if (!e_.game.running)
        return false;
    act();
    // The answer may itself have ended or paused the game, so both are checked after it. A paused
    // game gets no tick, yet its sights still move through the ring.
    if (e_.game.running && e_.timPlay.enabled)
        TimerTick(e_);
    return e_.game.running;
}

} // namespace zb
