// A headless player bot plays the bundled MOD for a given number of frames: random keys and
// mouse steering, casting, the shield, with the auto-increments and auto-regeneration on.
// Every other game runs at high load (health and mana without limit, rapid fire, the most
// enemies) until the bot stops it. A game that ends is followed by a new one through the end
// panel. After every frame every table count must be within its capacity and every live
// object's type a loaded row. Peak memory is reported at the start and at the end.
//
// Usage: soak [frames] [seed]   (defaults: one million frames, seed 1)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/setup_panel.h"
#include "core/engine.h"
#include "peak_memory.h"
#include "platform/qt/qt_services.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/player.h"
#include "play/spell_list.h"
#include "play/wizard.h"
#include "quiet_services.h"
#include "shell/load_mod.h"
#include "table_checks.h"

namespace {

using namespace zb;

struct Peaks {
    int32_t enemies = 0, enemyShots = 0, spells = 0, coins = 0, level = 0;
    void take(const Engine& e)
    {
        enemies = std::max(enemies, e.enemyMax + 1);
        enemyShots = std::max(enemyShots, e.enemyShots.count);
        spells = std::max(spells, e.spells.count);
        coins = std::max(coins, e.coins.count);
        level = std::max(level, e.game.level);
    }
};

// The player, and the one who sets each game up on the start panel.
class Bot : public Player {
public:
    Bot(Engine& e, uint64_t seed) : e_(e), rnd_(seed) {}

    // A new game from the start panel: settings drawn for it, then cmdStart.
    void startGame(bool highLoad)
    {
        highLoad_ = highLoad;
        SetupPanel& s = e_.setup;
        s.wumkinTypes.checked.assign(s.wumkinTypes.items.size(), true);
        UpdateStartButton(e_);
        s.wumkinInc = true;
        s.diffInc = true;
        SetRegenChecked(e_, true);
        s.regen.value = highLoad ? 1 : 1 + roll(10);
        s.wumkinLevels.value = highLoad ? s.wumkinLevels.max : 3 + roll(20);
        s.diff.value = 1 + roll(10);
        SetHealthValue(e_, 1 + roll(9));
        e_.game.controlMode = static_cast<int16_t>(roll(2));
        e_.cheats = CheatFlags{};
        e_.cheats.unlimitedHealth = e_.cheats.unlimitedMana = highLoad;
        e_.cheats.gatling = highLoad;
        e_.cheats.cheated = highLoad;
        StartGame(e_);
        mouseX_ = e_.fieldWidth() / 2.0;
        framesInGame_ = 0;
    }

    // The player's input for one frame.
    void play(const Sight& s, Hands& hands) override
    {
        ++framesInGame_;
        // Steering: keys held for a while, or the mouse wandering.
        if (chance(0.05)) {
            const int d = roll(3);
            hands.hold(KeyRole::Left, d == 1);
            hands.hold(KeyRole::Right, d == 2);
        }
        mouseX_ += (next() - 0.5) * 40;
        mouseX_ = std::clamp(mouseX_, -20.0, s.fieldWidth + 20.0);
        hands.moveMouse(mouseX_);
        // Casting: a fire key press, or a left click in mouse mode; many at high load.
        const int casts = highLoad_ ? 1 + roll(3) : chance(0.3) ? 1 : 0;
        for (int c = 0; c < casts; ++c) {
            if (s.controlMode == 1 && chance(0.5))
                hands.click(kButtonLeft, mouseX_, next() * s.fieldHeight);
            else
                hands.tap(KeyRole::Fire);
        }
        // The shield, by key or by the right button.
        if (chance(0.02)) {
            if (s.controlMode == 1 && chance(0.5))
                hands.press(kButtonRight, mouseX_, 0);
            else
                hands.hold(KeyRole::Shield, true);
        }
        if (chance(0.03)) {
            hands.hold(KeyRole::Shield, false);
            hands.release(kButtonRight);
        }
        // Another spell now and then.
        if (chance(0.01))
            hands.tap(KeyRole::NextSpell);
        if (chance(0.005) && s.spellsListed > 0)
            hands.pickSpell(roll(s.spellsListed));
        if (chance(0.005))
            hands.press(kButtonMiddle, mouseX_, 0);
        // A rare pause and unpause.
        if (chance(0.001)) {
            hands.tap(KeyRole::Pause);
            hands.tap(KeyRole::Pause);
        }
    }

    // The bot stops a game it has played long enough.
    bool wantsToStop() const { return framesInGame_ >= (highLoad_ ? 30000 : 60000); }

    int32_t roll(int32_t n) { return static_cast<int32_t>(next() * n); }

private:
    double next() { return rnd_.next(); }
    bool chance(double p) { return next() < p; }

    Engine& e_;
    MersenneRandom rnd_;
    bool highLoad_ = false;
    double mouseX_ = 0;
    long framesInGame_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    QtPictureLoader pictures;
    quiet::Rig rig{&pictures};
    Engine& e = *rig.engine;
    LoadOnlyMod(e, ModInFolder(std::string(ZIMBROOL_MODS) + "/Zorbleflux"));
    rig.random.seed(seed); // the load seeds from the clock; the run is repeatable
    e.keys = KeyBindings::defaults();
    if (!quiet::CheckTables(e, false).empty()) {
        std::fprintf(stderr, "the loaded MOD breaks a table rule: %s\n",
                     quiet::CheckTables(e, false).c_str());
        return 1;
    }
    const long startPeak = quiet::PeakMemoryKb();
    std::printf("soak: %ld frames, seed %llu; peak memory after load %ld kB\n", frames,
                static_cast<unsigned long long>(seed), startPeak);

    Bot bot(e, seed ^ 0x5eed);
    Seat seat(e, bot);
    Peaks peaks;
    long games = 0, highLoadGames = 0, levels = 0, checks = 0, ticks = 0;
    int32_t lastLevel = 0;
    bot.startGame(false);
    ++games;
    for (long frame = 0; frame < frames; ++frame) {
        if (!e.game.running || bot.wantsToStop()) {
            if (e.game.running)
                StopGame(e);
            seat.hands().letGo(); // the game start lets go of every key
            // The end panel's "Start New Game", then cmdStart.
            StartNewGameClick(e);
            const bool highLoad = games % 2 == 1;
            highLoadGames += highLoad;
            bot.startGame(highLoad);
            ++games;
            lastLevel = 0;
        }
        seat.act();
        if (e.timPlay.enabled && e.game.running) {
            FrameTick(e);
            ++ticks;
        } else if (!e.timPlay.enabled && e.game.running)
            seat.hands().tap(KeyRole::Pause); // the bot unpauses a paused game
        const std::string broken = quiet::CheckTables(e);
        ++checks;
        if (!broken.empty()) {
            std::fprintf(stderr, "frame %ld: %s\n", frame, broken.c_str());
            return 1;
        }
        peaks.take(e);
        if (e.game.level > lastLevel) {
            levels += lastLevel > 0;
            lastLevel = e.game.level;
        }
    }
    const long endPeak = quiet::PeakMemoryKb();
    std::printf("games %ld (%ld at high load), level advances %ld, highest level %d\n", games,
                highLoadGames, levels, peaks.level);
    std::printf("peak table use: enemies %d/%d, enemy shots %d/%d, spells %d/%d, coins %d/%d\n",
                peaks.enemies, kEnemySlots, peaks.enemyShots, kEnemyShotSlots, peaks.spells,
                kSpellShotSlots, peaks.coins, kCoinSlots);
    std::printf("frame ticks %ld; table checks passed after all %ld frames; peak memory %ld kB "
                "at the start, %ld kB at the end\n",
                ticks, checks, startPeak, endPeak);
    return 0;
}
