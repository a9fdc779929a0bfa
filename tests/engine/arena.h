// A small play field for the pass tests: every picture a tiny solid surface, one spell,
// enemy and weapon type set up directly in the tables, a running game at difficulty 5.
#pragma once
#include <gtest/gtest.h>

#include "core/engine.h"
#include "support/fakes.h"

namespace zb::test {

// Puts an engine into a known running state without loading a MOD, so that a test can place things
// by hand and expect exact numbers. The constructor fills the pictures, the wizard, the type
// tables and the selection lists directly; the helpers then append to the live tables the engine
// works on and queue the random values it will draw. Fields not set here keep the engine's
// defaults, so a test that depends on a cost or a special effect sets it after construction.
inline Surface solid(int32_t w, int32_t h, uint32_t colour = 0xFFFFFFFFu)
{
    return Surface(w, h, colour);
}

struct Arena : Rig {
    Arena()
    {
        Engine& g = e();
        g.field.picBack = Surface(100, 100);
        g.field.picFore = Surface(100, 100);
        g.timPlay.enabled = true;
        g.game.running = true;
        g.game.difficulty = 5;
        g.game.hitScorePenalty = 1;

        SpriteStore& s = g.sprites;
        s.picWiz = solid(10, 10);
        s.picMWiz = solid(10, 10, 0);
        s.picLargeExplBase = solid(6, 6, 0xFF00FF00u);
        s.picLargeExplMask = solid(6, 6, 0);
        s.picSmallExplBase = solid(4, 4, 0xFF0000FFu);
        s.picSmallExplMask = solid(4, 4, 0);
        s.picDeathExplBase = solid(8, 8, 0xFFFF0000u);
        s.picDeathExplMask = solid(8, 8, 0);
        s.picMoney = solid(4, 4, 0xFFFFFF00u);
        s.picMoneyMask = solid(4, 4, 0);
        for (int k = 0; k < 3; ++k) {
            s.imlWumkin.push_back(solid(10, 10));
            s.imlWumMask.push_back(solid(10, 10, 0));
            s.imlWumWeap.push_back(solid(2, 4));
            s.imlWumWeapMask.push_back(solid(2, 4, 0));
            s.imlWizWeapon.push_back(solid(2, 4));
            s.inlWizWeapMask.push_back(solid(2, 4, 0));
        }
        // Widths run from 6 to 10 and mask heights from 4 to 8, so a size alone tells which of the
        // five entries was used.
        for (int k = 0; k < 5; ++k) {
            s.imlMIcon.push_back(solid(6 + k, 6));
            s.imlMIconMask.push_back(solid(6, 4 + k, 0));
        }

        WizardStats& w = g.wizard;
        w.health = w.maxHealth = 100;
        w.mana = w.maxMana = 100;
        // With a 10 x 10 picture on the 100 x 100 field the wizard covers x 45 to 54 and y 90 to
        // 99: centred, on the bottom edge.
        w.x = 45;
        w.y = 90;
        w.armor = 1;
        w.shieldHitCost = 1;

        g.spellTypeCount = 3;
        g.spellsAvailable = 3;
        for (int k = 0; k < 3; ++k) {
            SpellType& t = g.spellTypes[k];
            t.name = "Spell" + std::to_string(k);
            t.speed = 5;
            t.range = 200;
            t.damage = 10;
            t.hitsPerFrame = 1;
        }
        g.lstWeapons.items = {"(0) Spell0", "(0) Spell1", "(0) Spell2"};
        g.lstWeapons.selected = 0;

        // This is the highest index, 2 for three types, while spells and enemy weapons are held as
        // counts.
        g.enemyTypeMax = 2;
        for (int k = 0; k < 3; ++k) {
            EnemyType& t = g.enemyTypes[k];
            t.name = "Wumkin" + std::to_string(k);
            t.health = 20 + 10 * k;
            t.killScore = 10;
        }
        g.setup.wumkinTypes.items = {"Wumkin0", "Wumkin1", "Wumkin2"};
        g.setup.wumkinTypes.checked = {true, true, true};

        g.enemyWeaponTypeCount = 2;
        for (int k = 0; k < 2; ++k) {
            EnemyWeaponType& w2 = g.enemyWeaponTypes[k];
            w2.name = "Bolt" + std::to_string(k);
            w2.power = 10;
            w2.speed = 3;
        }
        // The last live index, so -1 is an empty table and the first enemy() call lands in slot 0.
        g.enemyMax = -1;
    }

    // Appends a live enemy of the given type and health at (x, y).
    int32_t enemy(int32_t type, int32_t health, int32_t x, int32_t y)
    {
        Engine& g = e();
        g.enemies[++g.enemyMax] = Enemy{health, type, x, y, 1};
        return g.enemyMax;
    }
    void spell(int32_t type, int32_t x, int32_t y, int32_t range = 200)
    {
        Engine& g = e();
        // The struct takes the range before the position, unlike this helper's parameters.
        g.spells[g.spells.count++] = SpellShot{type, range, x, y};
    }
    void enemyShot(int32_t weapon, int32_t x, int32_t y)
    {
        Engine& g = e();
        g.enemyShots[g.enemyShots.count++] = EnemyShot{weapon, x, y};
    }
    void coin(int16_t x, int16_t y)
    {
        Engine& g = e();
        g.coins[g.coins.count++] = MoneyDrop{x, y};
    }
    // Queues exact random draws.
    void draws(std::initializer_list<double> values)
    {
        for (double v : values)
            random.queued.push_back(v);
    }
};

} // namespace zb::test
