// Records the golden games: whole games on the bundled MODs played by the replay bot, each
// written as a .zrp file that CTest verifies with zimbrool --verify-replay. A change of the
// rules then shows as a desync; when the change is meant, record them again:
//
//   build/bin/record_golden tests/golden
//
// It prints what each game went through (level advances, storms, morphs, births of children,
// rewards, the result), so a re-recording that lost one of them is seen.
#include <cstdio>
#include <map>
#include <string>

#include "core/engine.h"
#include "platform/qt/qt_services.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/replay.h"
#include "quiet_services.h"
#include "replay_bot.h"
#include "shell/load_mod.h"
#include "shell/replay_file.h"

namespace {

using namespace zb;

struct GoldenGame {
    const char* file;
    const char* mod;
    uint64_t seed;
    int16_t controlMode;
    int32_t enemies, diff, health, magic, regen;
    bool increments, regenOn;
    CheatFlags cheats;
    int64_t stopAfter; // frames; the bot stops a game that lasts longer
};

CheatFlags cheatsOf(bool morphable, bool unlimited)
{
    CheatFlags c;
    c.morphable = morphable;
    c.unlimitedHealth = c.unlimitedMana = unlimited;
    c.cheated = morphable || unlimited;
    return c;
}

// The numbers the coverage is told from.
struct Look {
    int32_t level, enemies, spellsAvailable, health, coins;
    double regen, armor, mana;
    int64_t score;
    std::vector<int32_t> types;
    bool storm;
    explicit Look(const Engine& e)
        : level(e.game.level), enemies(e.enemyMax + 1), spellsAvailable(e.spellsAvailable),
          health(e.wizard.health), coins(e.coins.count), regen(e.wizard.manaRegen),
          armor(e.wizard.armor), mana(e.wizard.mana), score(static_cast<int64_t>(e.game.score)),
          storm(false)
    {
        for (int32_t i = 0; i <= e.enemyMax; ++i)
            types.push_back(e.enemies[i].type);
        for (int32_t i = 0; i < e.spells.count; ++i)
            storm = storm || e.spellTypes[e.spells[i].spellType].special == Special::Storm;
    }
};

void note(std::map<std::string, int>& seen, const Engine& e, const Look& a, const Look& b)
{
    const MoneyConfig& m = e.money;
    if (b.level > a.level)
        ++seen["level advances"];
    if (b.enemies == a.enemies && a.types != b.types)
        ++seen["morphs"];
    if (b.enemies > a.enemies + 1)
        ++seen["children born"];
    if (b.enemies < a.enemies)
        seen["enemy deaths"] += a.enemies - b.enemies;
    if (b.score >= a.score + m.coinScore && b.coins < a.coins)
        ++seen["coins caught"];
    if (b.spellsAvailable > a.spellsAvailable)
        ++seen["reward: spell"];
    if (b.regen > a.regen)
        ++seen["reward: regeneration"];
    if (b.armor > a.armor)
        ++seen["reward: armour"];
    if (b.coins < a.coins && b.health >= a.health + m.healthAmount / 2)
        ++seen["reward: health"];
    if (b.coins < a.coins && b.mana >= a.mana + m.manaAmount / 2)
        ++seen["reward: mana"];
    if (b.health < a.health)
        ++seen["wizard hit"];
}

bool record(const GoldenGame& g, const std::string& outFolder)
{
    QtPictureLoader pictures;
    quiet::Rig rig{&pictures};
    Engine& e = *rig.engine;
    e.recording.enabled = true;
    LoadOnlyMod(e, ModInFolder(std::string(ZIMBROOL_MODS) + "/" + g.mod));
    e.keys = KeyBindings::defaults();

    SetupPanel& s = e.setup;
    s.wumkinTypes.checked.assign(s.wumkinTypes.items.size(), true);
    s.wumkinLevels.value = g.enemies;
    s.diff.value = g.diff;
    s.health.value = g.health;
    s.magic.value = g.magic;
    s.regen.value = g.regen;
    s.regenChecked = g.regenOn;
    s.wumkinInc = s.diffInc = g.increments;
    e.cheats = g.cheats;
    e.game.controlMode = g.controlMode;
    e.recording.seedGiven = true;
    e.recording.givenSeed = g.seed;
    StartGame(e);

    test::ReplayBot bot(e.cheats.morphable);
    Seat seat(e, bot);
    std::map<std::string, int> seen;
    for (int64_t frame = 0; e.game.running; ++frame) {
        if (frame >= g.stopAfter) {
            StopGame(e);
            break;
        }
        const Look before(e);
        seat.act();
        // A storm's shots may be gone within the tick: look for them when cast.
        if (Look(e).storm && !before.storm)
            ++seen["storms"];
        if (e.timPlay.enabled)
            TimerTick(e);
        note(seen, e, before, Look(e));
    }
    const Replay& r = e.recording.replay;
    const std::string path = outFolder + "/" + g.file;
    if (!WriteReplayFile(path, r)) {
        std::fprintf(stderr, "record_golden: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %lld frames, %s at level %d with score %lld\n", g.file,
                static_cast<long long>(r.result.frames), r.result.won ? "won" : "lost",
                r.result.level, static_cast<long long>(r.result.score));
    for (const auto& [what, count] : seen)
        std::printf("  %-22s %d\n", what.c_str(), count);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_golden FOLDER\n");
        return 2;
    }
    const GoldenGame games[] = {
        // Many levels with the increments, the morph cheat, health and mana without end: storms,
        // morphs, children and every reward; stopped by the bot.
        {"zorbleflux_campaign.zrp", "Zorbleflux", 11, 0, 4, 2, 9, 9, 2, true, true,
         cheatsOf(true, true), 20000},
        // A few weak enemies and no increments: the first level cleared is a win.
        {"zorbleflux_win.zrp", "Zorbleflux", 5, 0, 3, 1, 9, 9, 5, false, false,
         cheatsOf(false, false), 20000},
        // Steered by the mouse against many strong enemies until the health runs out.
        {"bubblemere_defeat.zrp", "Bubblemere", 3, 1, 10, 9, 9, 9, 2, true, true,
         cheatsOf(false, false), 20000},
    };
    for (const GoldenGame& g : games)
        if (!record(g, argv[1]))
            return 1;
    return 0;
}
