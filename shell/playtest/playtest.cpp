// Playing the play-test's games: a game set up as its case says, the bot in its seat, and an
// onlooker that reads what happened off the tables between frames.
#include "shell/playtest/playtest.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/engine.h"
#include "core/fnv1a.h"
#include "platform/headless.h"
#include "platform/pictures.h"
#include "play/game.h"
#include "play/passes.h"
#include "play/player.h"
#include "play/replay.h"
#include "play/replay_player.h"
#include "play/spell_list.h"
#include "shell/load_mod.h"

namespace zb {

uint64_t PlaytestGameSeed(uint64_t seed, const PlaytestCase& c, int32_t game)
{
    Fnv1a h;
    h.add(seed);
    h.addBytes(c.setupName.data(), c.setupName.size());
    h.add(c.setup.diff);
    h.addBytes(c.skill.name, std::strlen(c.skill.name));
    h.add(game);
    return h.value();
}

namespace {

// An enemy shot as the onlooker follows it: where it was first seen and who fired it.
struct FollowedShot {
    EnemyShot shot;
    int32_t originX, originY, shooter;
};

// Reads one game's events off the tables: strikes, casts, kills and coins, level by level.
class Onlooker {
public:
    explicit Onlooker(const Engine& e) : e_(e) { startLevel(); }

    GameRun run;

    // Before the player's answer: what a cast will be told from.
    void beforeAnswer()
    {
        spellsBefore_ = e_.spells.count;
        manaBefore_ = e_.wizard.mana;
        selected_ = SelectedSpell(e_);
    }
    // After the answer, before the tick.
    void afterAnswer()
    {
        LevelRun& l = level();
        if (e_.spells.count > spellsBefore_ && selected_ >= 0 &&
            static_cast<size_t>(selected_) < l.casts.size()) {
            ++l.casts[static_cast<size_t>(selected_)];
            l.manaSpent += std::max(0.0, manaBefore_ - e_.wizard.mana);
        }
        healthBefore_ = e_.wizard.health;
        levelBefore_ = e_.game.level;
        enemiesBefore_ = e_.enemyMax + 1;
        spellTypesBefore_ = spellTypes();
        coinsBefore_.assign(e_.coins.entries.begin(), e_.coins.entries.begin() + e_.coins.count);
        coinLevels_.resize(coinsBefore_.size(), run.levels.size() - 1); // none came between ticks
        wizardBefore_ = e_.wizard;
    }
    // After the tick: what it did.
    void afterTick(int64_t gameFrame)
    {
        LevelRun& l = level();
        ++l.frames;
        l.spellsListed = std::max(l.spellsListed, static_cast<int32_t>(e_.lstWeapons.items.size()));
        if (e_.game.level != levelBefore_) {
            l.won = true;
            l.score = e_.game.score;
            // The coins carried into the next level stay the old level's; one dropped in the
            // last tick counts there too.
            const auto count = static_cast<size_t>(e_.coins.count);
            l.coinsDropped += static_cast<int32_t>(count - std::min(count, coinsBefore_.size()));
            coinLevels_.assign(count, run.levels.size() - 1);
            startLevel();
            return;
        }
        seeShots(l, gameFrame);
        seeKills(l);
        seeCoins(l);
        l.score = e_.game.score;
    }
    // The game is over, or was stopped.
    void end(bool won, bool cut)
    {
        LevelRun& l = level();
        l.won = won;
        l.cut = cut;
        l.died = !won && !cut && e_.wizard.health <= 0;
        if (l.died)
            l.deathX = e_.wizard.x + e_.sprites.picWiz.width / 2;
        l.score = e_.game.score;
    }
    LevelRun& level() { return run.levels.back(); }

private:
    void startLevel()
    {
        LevelRun l;
        l.level = e_.game.level;
        l.casts.assign(static_cast<size_t>(std::max(0, e_.spellTypeCount)), 0);
        l.kills = l.casts;
        run.levels.push_back(std::move(l));
        shots_.clear();
    }

    std::vector<int32_t> spellTypes() const
    {
        std::vector<int32_t> n(static_cast<size_t>(std::max(0, e_.spellTypeCount)), 0);
        for (int32_t i = 0; i < e_.spells.count; ++i) {
            const auto t = static_cast<size_t>(e_.spells[static_cast<size_t>(i)].spellType);
            if (t < n.size())
                ++n[t];
        }
        return n;
    }

    int32_t speedOf(int32_t weapon) const
    {
        return EnemyWeaponLoaded(e_, weapon)
                   ? e_.enemyWeaponTypes[static_cast<size_t>(weapon)].speed
                   : 0;
    }

    // The enemy that fired a new shot: the nearest above it whose type has that weapon.
    int32_t shooterOf(const EnemyShot& s) const
    {
        int32_t best = -1;
        int64_t bestMiss = 0;
        for (int32_t i = 0; i <= e_.enemyMax; ++i) {
            const Enemy& en = e_.enemies[static_cast<size_t>(i)];
            if (!EnemyTypeLoaded(e_, en.type) ||
                e_.enemyTypes[static_cast<size_t>(en.type)].weaponType != s.weaponType)
                continue;
            const int64_t miss = std::abs(int64_t(en.x) - s.x) + std::abs(int64_t(en.y) - s.y);
            if (best < 0 || miss < bestMiss) {
                best = en.type;
                bestMiss = miss;
            }
        }
        return best;
    }

    // Shots keep their order; those gone over the wizard struck (or hit the shield).
    void seeShots(LevelRun& l, int64_t gameFrame)
    {
        std::vector<FollowedShot> now;
        std::vector<const FollowedShot*> struck;
        size_t k = 0;
        const int32_t count = e_.enemyShots.count;
        for (const FollowedShot& f : shots_) {
            EnemyShot moved = f.shot;
            moved.y += speedOf(moved.weaponType);
            const EnemyShot* next = k < static_cast<size_t>(count) ? &e_.enemyShots[k] : nullptr;
            if (next && next->x == moved.x && next->y == moved.y &&
                next->weaponType == moved.weaponType) {
                now.push_back({*next, f.originX, f.originY, f.shooter});
                ++k;
            } else if (OverlapsWizard(e_, moved.x, moved.y,
                                      ImageEntry(e_.sprites.imlWumWeap, moved.weaponType))) {
                struck.push_back(&f);
            }
        }
        for (; k < static_cast<size_t>(count); ++k) {
            const EnemyShot& s = e_.enemyShots[k];
            now.push_back({s, s.x, s.y, shooterOf(s)});
        }
        const double lost = double(healthBefore_) - e_.wizard.health;
        if (lost > 0) {
            Hit h;
            h.frame = l.frames;
            h.gameFrame = gameFrame;
            h.damage = lost;
            h.wizardX = wizardBefore_.x + e_.sprites.picWiz.width / 2;
            if (!struck.empty()) {
                const FollowedShot& f = *struck.front();
                h.weapon = f.shot.weaponType;
                h.enemyType = f.shooter;
                h.originX = f.originX;
                h.originY = f.originY;
            }
            l.healthLost += lost;
            l.hits.push_back(h);
        }
        shots_ = std::move(now);
    }

    // An enemy gone is credited to the spell most of whose shots went in the same frame.
    void seeKills(LevelRun& l)
    {
        const int32_t killed = enemiesBefore_ - (e_.enemyMax + 1);
        if (killed <= 0)
            return;
        const std::vector<int32_t> after = spellTypes();
        size_t best = after.size();
        int32_t most = 0;
        for (size_t t = 0; t < after.size() && t < spellTypesBefore_.size(); ++t)
            if (spellTypesBefore_[t] - after[t] > most) {
                most = spellTypesBefore_[t] - after[t];
                best = t;
            }
        if (best < l.kills.size())
            l.kills[best] += killed;
    }

    // A coin is credited to the level it was dropped in, also when it is caught in the next.
    void seeCoins(LevelRun& l)
    {
        const int32_t fall = e_.money.fallSpeed;
        const int32_t coinH = e_.sprites.picMoney.height;
        size_t k = 0;
        const auto count = static_cast<size_t>(e_.coins.count);
        std::vector<size_t> levels;
        levels.reserve(count);
        for (size_t i = 0; i < coinsBefore_.size(); ++i) {
            const MoneyDrop& c = coinsBefore_[i];
            const size_t droppedIn = coinLevels_[i];
            const int32_t y = c.y + fall;
            if (k < count && e_.coins[k].x == c.x && e_.coins[k].y == y) {
                ++k;
                levels.push_back(droppedIn);
                continue;
            }
            if (!e_.game.running)
                continue; // gone with the game's end, not by falling
            LevelRun& at = run.levels[droppedIn];
            ++at.coinsGone;
            const bool caught =
                Overlaps(c.x, y, e_.sprites.picMoney.width, coinH, wizardBefore_.x, wizardBefore_.y,
                         e_.sprites.picWiz.width, e_.sprites.picWiz.height);
            at.coinsCaught += caught;
            at.coinsAtRow += caught || y + coinH >= wizardBefore_.y;
        }
        l.coinsDropped += static_cast<int32_t>(count - std::min(count, k));
        levels.resize(count, run.levels.size() - 1);
        coinLevels_ = std::move(levels);
    }

    const Engine& e_;
    std::vector<FollowedShot> shots_;
    std::vector<MoneyDrop> coinsBefore_;
    std::vector<size_t> coinLevels_; // the level each coin on the field was dropped in
    std::vector<int32_t> spellTypesBefore_;
    WizardStats wizardBefore_;
    int32_t spellsBefore_ = 0, selected_ = 0, healthBefore_ = 0, levelBefore_ = 0;
    int32_t enemiesBefore_ = 0;
    double manaBefore_ = 0;
};

} // namespace

struct PlaytestTable::Rig {
    explicit Rig(PictureLoader& pictures, const std::string& programFolder)
        : headless(pictures, programFolder)
    {
    }
    HeadlessEngine headless;
};

PlaytestTable::PlaytestTable(PictureLoader& pictures, const PlaytestPlan& plan)
    : rig_(std::make_unique<Rig>(pictures, plan.programFolder)), plan_(plan)
{
    Engine& e = *rig_->headless.engine;
    e.recording.enabled = true; // every bot game is a replay
    LoadOnlyMod(e, plan.mod);
    e.field.drawn = false; // nobody looks: as fast as the rules go
    e.keys = KeyBindings::defaults();
    e.game.controlMode = 0;
}

PlaytestTable::~PlaytestTable() = default;

GameRun PlaytestTable::play(const PlaytestCase& c, uint64_t seed, Replay* keep)
{
    Engine& e = *rig_->headless.engine;
    ApplySetup(e, c.setup);
    e.recording.seedGiven = true;
    e.recording.givenSeed = seed;
    StartGame(e);
    Bot bot(e, c.skill, seed ^ 0xb07);
    Seat seat(e, bot);
    Onlooker look(e);
    look.run.seed = seed;
    int64_t frame = 0;
    bool cut = false;
    while (e.game.running) {
        look.beforeAnswer();
        seat.act();
        look.afterAnswer();
        if (!e.game.running)
            break;
        TimerTick(e);
        e.sounds.clear(); // as the window takes them after each frame
        ++frame;
        look.afterTick(frame);
        const LevelRun& l = look.level();
        if (e.game.running && static_cast<int32_t>(look.run.levels.size()) > plan_.levels) {
            look.run.levels.pop_back(); // a level beyond the plan's is not played
            StopGame(e);
        } else if (e.game.running && plan_.capFrames > 0 && l.frames >= plan_.capFrames) {
            cut = true;
            StopGame(e);
        }
    }
    if (static_cast<int32_t>(look.run.levels.size()) <= plan_.levels &&
        !look.level().won) // the last level played ended the game
        look.end(e.recording.replay.result.won, cut);
    look.run.frames = frame;
    if (keep)
        *keep = e.recording.replay;
    return look.run;
}

PlaytestRuns RunPlaytestGames(const PlaytestPlan& plan,
                              const std::function<std::unique_ptr<PictureLoader>()>& pictures,
                              const std::atomic<bool>& stop,
                              const std::function<void(int64_t done)>& progress)
{
    PlaytestRuns out;
    out.runs.assign(plan.cases.size(), std::vector<GameRun>(static_cast<size_t>(plan.games)));
    const int64_t total = static_cast<int64_t>(plan.cases.size()) * plan.games;
    std::atomic<int64_t> next{0}, done{0};
    std::mutex failed;
    std::exception_ptr failure;
    auto work = [&] {
        try {
            std::unique_ptr<PictureLoader> loader = pictures();
            PlaytestTable table(*loader, plan);
            for (int64_t job; !stop && (job = next++) < total;) {
                const auto c = static_cast<size_t>(job / plan.games);
                const auto g = static_cast<int32_t>(job % plan.games);
                out.runs[c][static_cast<size_t>(g)] =
                    table.play(plan.cases[c], PlaytestGameSeed(plan.seed, plan.cases[c], g));
                progress(++done);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failed);
            failure = std::current_exception();
            next = total; // the others stop too
        }
    };
    std::vector<std::thread> threads;
    const int32_t jobs = std::clamp<int32_t>(plan.jobs, 1, 256);
    for (int32_t t = 1; t < jobs; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    out.gamesPlayed = done;
    out.stopped = done < total;
    return out;
}

} // namespace zb
