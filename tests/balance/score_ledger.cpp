// Plays one game of a bundled MOD's scheme in the engine and writes what scored, tick by tick,
// as the balance simulation's score model reads it: "hit DAMAGE RESISTED", "kill POINTS
// DIFFICULTY", "coin DIFFICULTY", "strike POWER DIFFICULTY", "frame", then the engine's own
// "score VALUE" at the game's end. The model summing the ledger must come to the engine's score
// (tools/content/balance_sim.py --ledger), so the simulation cannot drift from the rules.
//
//   score_ledger MOD SCHEME SEED > ledger
//
// The events are read off the tables between ticks: a spell shot gone before its range is spent
// hit, an enemy gone was killed, a coin or an enemy shot gone over the wizard was caught or
// struck, and the health lost beyond the seen strikes was a shot fired and landed in one tick.
// The bot walks under the lowest enemy, taps Fire and casts only the first spell, never the
// shield, so that each of those is the only way a thing can leave its table; it must win.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content/scheme_file.h"
#include "core/engine.h"
#include "core/numbers.h"
#include "platform/qt/qt_services.h"
#include "play/game.h"
#include "play/passes.h"
#include "play/player.h"
#include "play/replay.h"
#include "play/wizard.h"
#include "quiet_services.h"
#include "shell/load_mod.h"

namespace {

using namespace zb;

struct Tables {
    std::vector<Enemy> enemies;
    std::vector<SpellShot> spells;
    std::vector<EnemyShot> shots;
    std::vector<MoneyDrop> coins;
    int32_t health;

    explicit Tables(const Engine& e) : health(e.wizard.health)
    {
        enemies.assign(e.enemies.begin(), e.enemies.begin() + (e.enemyMax + 1));
        spells.assign(e.spells.entries.begin(), e.spells.entries.begin() + e.spells.count);
        shots.assign(e.enemyShots.entries.begin(),
                     e.enemyShots.entries.begin() + e.enemyShots.count);
        coins.assign(e.coins.entries.begin(), e.coins.entries.begin() + e.coins.count);
    }
};

// The entries of `before` that are not in `after`, which keeps the others in their order, each
// as `moved` makes it in a tick. Entries added in the tick follow at the end of `after`.
template <typename T, typename Moved>
std::vector<T> gone(const std::vector<T>& before, const std::vector<T>& after, Moved moved)
{
    std::vector<T> out;
    size_t k = 0;
    for (const T& b : before) {
        const T m = moved(b);
        if (k < after.size() && after[k].x == m.x && after[k].y == m.y)
            ++k;
        else
            out.push_back(m);
    }
    return out;
}

void writeTick(const Engine& e, const Tables& a, const Tables& b)
{
    const int d = e.game.difficulty;
    for (const SpellShot& s : gone(a.spells, b.spells, [&](SpellShot s) {
             s.y -= e.spellTypes[s.spellType].speed;
             s.rangeLeft -= e.spellTypes[s.spellType].speed;
             return s;
         }))
        if (s.rangeLeft > 0)
            std::printf("hit %d 0\n", e.spellTypes[s.spellType].damage);
    std::map<int32_t, int> types;
    for (const Enemy& en : a.enemies)
        ++types[en.type];
    for (const Enemy& en : b.enemies)
        --types[en.type];
    for (const auto& [type, kills] : types)
        for (int i = 0; i < kills; ++i)
            std::printf("kill %d %d\n", e.enemyTypes[type].killScore, d);
    // A strike takes its damage from the health, rounded, as the health meter does.
    const auto struck = [&](int32_t health, int32_t power) {
        return std::max(0, roundToInt32(health - StrikeDamage(e, power)));
    };
    int32_t health = a.health;
    for (const EnemyShot& s : gone(a.shots, b.shots, [&](EnemyShot s) {
             s.y += e.enemyWeaponTypes[s.weaponType].speed;
             return s;
         }))
        if (OverlapsWizard(e, s.x, s.y, ImageEntry(e.sprites.imlWumWeap, s.weaponType))) {
            const int32_t power = e.enemyWeaponTypes[s.weaponType].power;
            std::printf("strike %d %d\n", power, d);
            health = struck(health, power);
        }
    int coins = 0;
    for (const MoneyDrop& c : gone(a.coins, b.coins, [&](MoneyDrop c) {
             c.y = static_cast<int16_t>(c.y + e.money.fallSpeed);
             return c;
         }))
        if (OverlapsWizard(e, c.x, c.y, e.sprites.picMoney)) {
            std::printf("coin %d\n", d);
            ++coins;
        }
    // A shot fired over the wizard strikes in the tick it is fired, never seen in its table:
    // the health it took tells its weapon.
    if (health != b.health && coins == 0) {
        int unseen = -1;
        for (int32_t w = 0; w < e.enemyWeaponTypeCount; ++w)
            if (struck(health, e.enemyWeaponTypes[w].power) == b.health)
                unseen = e.enemyWeaponTypes[w].power;
        if (unseen < 0) {
            std::fprintf(stderr, "score_ledger: the health went from %d to %d unexplained\n",
                         a.health, b.health);
            std::exit(1);
        }
        std::printf("strike %d %d\n", unseen, d);
    }
    std::printf("frame\n");
}

struct LedgerBot : Player {
    void play(const Sight& s, Hands& hands) override
    {
        const int32_t centre = s.wizard.x + s.wizard.width / 2;
        int32_t target = centre, lowest = -1;
        for (const SeenThing& en : s.enemies)
            if (en.y > lowest) {
                lowest = en.y;
                target = en.x + en.width / 2;
            }
        hands.hold(KeyRole::Left, target < centre - 4);
        hands.hold(KeyRole::Right, target > centre + 4);
        if (s.frame % 8 == 0)
            hands.tap(KeyRole::Fire);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: score_ledger MOD SCHEME SEED\n");
        return 2;
    }
    QtPictureLoader pictures;
    quiet::Rig rig{&pictures};
    Engine& e = *rig.engine;
    const std::string folder = std::string(ZIMBROOL_MODS) + "/" + argv[1];
    e.recording.enabled = true;
    LoadOnlyMod(e, ModInFolder(folder));
    e.keys = KeyBindings::defaults();
    LoadScheme(e, folder + "/" + argv[2]);
    if (!e.spellTypes[0].element.empty()) {
        std::fprintf(stderr, "score_ledger: the first spell has an element; hits would need it\n");
        return 2;
    }
    e.recording.seedGiven = true;
    e.recording.givenSeed = std::stoull(argv[3]);
    StartGame(e);
    LedgerBot bot;
    Seat seat(e, bot);
    for (int64_t frame = 0; e.game.running && frame < 50 * 600; ++frame) {
        seat.act();
        const Tables before(e);
        TimerTick(e);
        writeTick(e, before, Tables(e));
    }
    std::printf("score %.9f\n", e.game.score);
    // A lost game's last strike costs no points, and the ledger cannot tell it from the others.
    if (!e.recording.replay.result.won) {
        std::fprintf(stderr, "score_ledger: the bot did not win this game; take another seed\n");
        return 1;
    }
    return 0;
}
