// The heaviest field the tables allow, with the bundled MOD's sprites: 100 enemies, 10000
// spell shots spread over the field, 10000 enemy shots and 500 coins, from a seeded source,
// with every effect of the MOD's feedback.txt showing.
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "core/engine.h"
#include "core/numbers.h"
#include "platform/qt/qt_services.h"
#include "play/game.h"
#include "present/draw.h"
#include "quiet_services.h"
#include "shell/load_mod.h"

namespace zb::bench {

struct FullLoad {
    QtPictureLoader pictures;
    quiet::Rig rig{&pictures};
    Engine& e = *rig.engine;

    // The tables as set up, put back before every measured tick.
    std::unique_ptr<Engine> saved;

    FullLoad(bool maskPasses, bool flicker)
    {
        e.game.modPath = std::string(ZIMBROOL_MODS) + "/Zorbleflux\\";
        e.game.modName = "Zorbleflux";
        ReadModFiles(e); // the stored options are the defaults: the MOD's background shown
        e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
        StartGame(e);
        e.cheats.unlimitedHealth = e.cheats.unlimitedMana = true; // the wizard must not die
        e.game.noTransparency = !maskPasses;
        e.game.flicker = flicker;
        e.spellsAvailable = e.spellTypeCount;

        MersenneRandom r(2024);
        const int32_t w = e.fieldWidth(), h = e.fieldHeight();
        // Shots and coins stay above the wizard's row, so none ends the pass by striking it.
        const int32_t clearOfWizard = e.wizard.y - 60;
        auto at = [&r](int32_t n) { return static_cast<int32_t>(intFloor(n * r.next())); };
        for (int32_t i = 0; i < kEnemySlots; ++i) {
            const int32_t type = i % (e.enemyTypeMax + 1);
            // Every enemy is hit in every frame, so each one is drawn flashing.
            e.enemies[i] = Enemy{1000000000,        type,      at(w - 40),
                                 at(clearOfWizard), 1 + i % 4, e.feedback.look.enemyFlashFrames};
        }
        e.enemyMax = kEnemySlots - 1;
        for (int32_t i = 0; i < kSpellShotSlots; ++i)
            e.spells[i] = SpellShot{i % e.spellTypeCount, 1000000, at(w), at(h)};
        e.spells.count = kSpellShotSlots;
        for (int32_t i = 0; i < kEnemyShotSlots; ++i)
            e.enemyShots[i] = EnemyShot{i % e.enemyWeaponTypeCount, at(w), at(clearOfWizard)};
        e.enemyShots.count = kEnemyShotSlots;
        for (int32_t i = 0; i < kCoinSlots - 1; ++i)
            e.coins[i] =
                MoneyDrop{static_cast<int16_t>(at(w)), static_cast<int16_t>(at(clearOfWizard))};
        e.coins.count = kCoinSlots - 1;
        // The wizard blinks and the field shakes as after a hit: every effect on.
        e.feedback.blinkLeft = e.feedback.look.wizardBlinkFrames;
        e.feedback.shake = e.feedback.look.endShake;
        e.feedback.shakeLeft = e.feedback.shake.frames;
        saved = std::make_unique<Engine>(e);
    }

    void restore()
    {
        e.enemies = saved->enemies;
        e.enemyMax = saved->enemyMax;
        e.spells = saved->spells;
        e.spells.count = saved->spells.count;
        e.enemyShots = saved->enemyShots;
        e.enemyShots.count = saved->enemyShots.count;
        e.coins = saved->coins;
        e.coins.count = saved->coins.count;
        e.wizard = saved->wizard;
        e.feedback.blinkLeft = saved->feedback.blinkLeft;
        e.feedback.shakeLeft = saved->feedback.shakeLeft;
        e.game.score = saved->game.score;
        e.sounds.clear(); // as the window takes them after each tick
    }

    // The work no frame can avoid: clearing the field and touching every pixel of every
    // sprite drawn at the full-load positions once (the finished frame is shown by changing
    // places with the front, not by a copy).
    [[gnu::noinline]] void floorWork(std::vector<uint32_t>& scratch) const
    {
        const Surface& back = e.field.picBack;
        scratch.resize(back.pixels.size());
        std::memcpy(scratch.data(), e.field.backgroundPicture.pixels.data(),
                    std::min(scratch.size(), e.field.backgroundPicture.pixels.size()) * 4);
        auto touch = [&](const Surface& s, int32_t x, int32_t y) {
            for (int32_t row = std::max(0, -y); row < s.height && y + row < back.height; ++row) {
                const int32_t from = std::max(0, -x), to = std::min(s.width, back.width - x);
                if (to > from)
                    std::memcpy(scratch.data() + size_t(y + row) * back.width + x + from,
                                s.row(row) + from, size_t(to - from) * 4);
            }
        };
        const SpriteStore& sp = e.sprites;
        for (int32_t i = 0; i <= saved->enemyMax; ++i)
            touch(sp.imlWumkin[saved->enemies[i].type], saved->enemies[i].x, saved->enemies[i].y);
        for (int32_t i = 0; i < saved->spells.count; ++i)
            touch(sp.imlWizWeapon[saved->spells[i].spellType], saved->spells[i].x,
                  saved->spells[i].y);
        for (int32_t i = 0; i < saved->enemyShots.count; ++i)
            touch(sp.imlWumWeap[saved->enemyShots[i].weaponType], saved->enemyShots[i].x,
                  saved->enemyShots[i].y);
        for (int32_t i = 0; i < saved->coins.count; ++i)
            touch(sp.picMoney, saved->coins[i].x, saved->coins[i].y);
        touch(sp.picWiz, saved->wizard.x, saved->wizard.y);
    }
};

} // namespace zb::bench
