// The checks of play: each family asks one question of the rules of play over the whole MOD
// and tells the answer at the value that causes it, naming the rows, what the player sees and
// what would mend it.
#include "shell/play_checks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "core/engine.h"
#include "core/loaded_rows.h"
#include "core/numbers.h"
#include "core/report_text.h"
#include "play/enemy_death.h"

namespace zb {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
// A steady player casts five times a second; no one taps faster than twelve.
constexpr double kFramesBetweenCasts = 10;
constexpr double kFastestCastFrames = 4;
// An enemy the best spell cannot kill within this time stalls the level.
constexpr double kKillSeconds = 180;
// A pair that draws fewer pixels than a 3 x 3 square is a speck on the field.
constexpr int32_t kSpeckPixels = 9;

double framesPerSecond()
{
    return 1000.0 / FrameTimer{}.interval;
}

// The most health and mana any set-up of the start panel gives.
int32_t mostHealth()
{
    return SetupPanel{}.health.max * 100;
}
int32_t mostMana()
{
    return SetupPanel{}.magic.max * 100;
}

std::string number(double v)
{
    return formatGeneral(v);
}

// A time in frames in the largest unit that keeps it above one: "3 minutes".
std::string duration(double frames)
{
    const double seconds = frames / framesPerSecond();
    auto in = [](double v, const char* unit) {
        const double n = std::round(v);
        return number(n) + " " + unit + (n == 1 ? "" : "s");
    };
    if (seconds < 120)
        return in(seconds, "second");
    if (seconds < 2 * 3600)
        return in(seconds / 60, "minute");
    if (seconds < 2 * 86400)
        return in(seconds / 3600, "hour");
    return in(seconds / 86400, "day");
}

std::string lasting(double frames)
{
    return "about " + duration(frames);
}

std::string setUpName(const PlaySetUp& s)
{
    return s.scheme.empty() ? "the start panel's set-up" : s.scheme;
}

// A sprite pair, where its base and mask are named, and the room it has on the field.
struct PairOf {
    const Surface& base;
    const Surface& mask;
    std::string baseField;
    std::string maskField;
    int32_t roomW, roomH;
    std::string room; // "the field", "the field above the wizard's row"
};

class PlayChecks {
public:
    PlayChecks(const Engine& e, const std::vector<PlaySetUp>& setUps, ProblemLog& log)
        : e_(e), setUps_(setUps), log_(log), fieldW_(e.field.picBack.width),
          fieldH_(e.field.picBack.height), wizH_(e.sprites.picWiz.height), wizY_(fieldH_ - wizH_)
    {
    }

    void run()
    {
        hit();
        seen();
        killedAndSurvived();
        afforded();
        rewarded();
        ends();
        starts();
    }

private:
    // A warning at the value of field: "<field> is <value>: <message>".
    void tell(const std::string& field, const std::string& value, const std::string& message)
    {
        const auto at = log_.fields.find(field);
        const FieldPlace place = at == log_.fields.end() ? FieldPlace{} : at->second;
        log_.add(Problem::Kind::Warning, place.file, place.line, place.item,
                 field + " is " + value + ": " + message);
    }
    void tell(const std::string& field, double value, const std::string& message)
    {
        tell(field, number(value), message);
    }

    int32_t types() const { return e_.enemyTypeMax + 1; }
    const EnemyType& type(int32_t r) const { return e_.enemyTypes[static_cast<size_t>(r)]; }
    const SpellType& spell(int32_t s) const { return e_.spellTypes[static_cast<size_t>(s)]; }
    const EnemyWeaponType& weapon(int32_t w) const
    {
        return e_.enemyWeaponTypes[static_cast<size_t>(w)];
    }
    bool isType(int32_t r) const { return EnemyTypeLoaded(e_, r); }
    bool isWeapon(int32_t w) const { return EnemyWeaponLoaded(e_, w); }

    // A row as the readers name it in their fields ("spell row 2").
    static std::string row(const char* what, int32_t r)
    {
        return std::string(what) + " row " + std::to_string(r);
    }
    std::string typeRow(int32_t r) const
    {
        return row("enemy type", r) + " " + ReportQuoted(type(r).name);
    }
    std::string spellRow(int32_t s) const
    {
        return row("spell", s) + " " + ReportQuoted(spell(s).name);
    }
    std::string weaponRow(int32_t w) const
    {
        return row("enemy weapon", w) + " " + ReportQuoted(weapon(w).name);
    }
    static const Surface& entry(const std::vector<Surface>& list, int32_t r)
    {
        static const Surface none;
        return r >= 0 && static_cast<size_t>(r) < list.size() ? list[static_cast<size_t>(r)] : none;
    }
    const Surface& typePicture(int32_t r) const { return entry(e_.sprites.imlWumkin, r); }
    const Surface& spellPicture(int32_t s) const { return entry(e_.sprites.imlWizWeapon, s); }
    const Surface& weaponPicture(int32_t w) const { return entry(e_.sprites.imlWumWeap, w); }

    // The enemy type with the smallest picture height, -1 without any.
    int32_t shortestType() const
    {
        int32_t best = -1;
        for (int32_t r = 0; r < types(); ++r)
            if (!typePicture(r).empty() &&
                (best < 0 || typePicture(r).height < typePicture(best).height))
                best = r;
        return best;
    }

    // A spell the wizard can ever cast: known at the start or drawn as a reward, within the
    // most mana and health a set-up gives.
    bool castable(int32_t s) const
    {
        const bool known = s < e_.spellsAvailable || newSpellDrawn();
        return known && spell(s).manaCost <= mostMana() && spell(s).healthCost < mostHealth();
    }

    // Hit: a shot meets what it flies past only if its step is shorter than the two heights
    // together, and only within its range.
    void hit()
    {
        const int32_t shortest = shortestType();
        if (shortest < 0)
            return;
        const int32_t enemyH = typePicture(shortest).height;
        for (int32_t s = 0; s < e_.spellTypeCount; ++s) {
            const SpellType& t = spell(s);
            const Surface& pic = spellPicture(s);
            if (pic.empty() || t.speed == 0)
                continue;
            const bool storm = t.special == Special::Storm;
            const int32_t step = std::abs(t.speed);
            const std::string speedField = "the speed of " + row("spell", s);
            if (step >= enemyH + pic.height)
                tell(speedField, t.speed,
                     "its shots jump " + number(step) +
                         " pixels a frame, as far as the "
                         "smallest enemy (" +
                         typeRow(shortest) + ", " + number(enemyH) + " high) and the shot (" +
                         number(pic.height) +
                         " high) together, so they pass through enemies without a hit; a " +
                         (storm ? "speed of -" : "speed of at most ") +
                         number(enemyH + pic.height - 1) + " never misses");
            if (storm || t.speed < 0 || t.range <= 0)
                continue;
            // The last frame a rising shot is tested in, its top edge is this far down.
            const double frames = std::ceil(static_cast<double>(t.range) / t.speed);
            const double lowestTop = wizY_ - 1 - frames * t.speed;
            if (lowestTop >= enemyH)
                tell("the range of " + row("spell", s), t.range,
                     "its shots vanish " + number(lowestTop) +
                         " pixels below the top of the field, so an enemy in the top " +
                         number(lowestTop) + " pixels is out of its reach; a range of " +
                         number(wizY_ - enemyH) + " or more reaches the top");
        }
        const Surface& wiz = e_.sprites.picWiz;
        for (int32_t w = 0; w < e_.enemyWeaponTypeCount; ++w) {
            const EnemyWeaponType& t = weapon(w);
            const Surface& pic = weaponPicture(w);
            if (pic.empty() || wiz.empty())
                continue;
            // A step across the whole field is told by the field's usual range.
            if (t.speed < fieldH_ && t.speed >= wiz.height + pic.height)
                tell("the speed of " + row("enemy weapon", w), t.speed,
                     "its shots jump " + number(t.speed) +
                         " pixels a frame, as far as the "
                         "wizard (" +
                         number(wiz.height) + " high) and the shot (" + number(pic.height) +
                         " high) together, so they can pass through "
                         "the wizard without a hit; at most " +
                         number(wiz.height + pic.height - 1) + " never misses");
        }
    }

    // Seen: a pair draws where its mask is not white, and its base adds to what is behind
    // where the mask keeps it.
    void seenPair(const PairOf& p)
    {
        const Surface& base = p.base;
        const Surface& mask = p.mask;
        if (base.empty())
            return;
        if (base.width > p.roomW || base.height > p.roomH)
            tell(p.baseField, "a picture of " + number(base.width) + " x " + number(base.height),
                 "it is larger than " + p.room + " (" + number(p.roomW) + " x " + number(p.roomH) +
                     "), so it cannot move there as the game expects; make "
                     "it smaller");
        if (mask.width != base.width || mask.height != base.height)
            return; // told where the mask was loaded
        int64_t drawn = 0, colouredOutside = 0, coloured = 0;
        for (size_t i = 0; i < base.pixels.size(); ++i) {
            const bool keeps = mask.pixels[i] == kWhite;
            const bool colour = base.pixels[i] != kBlack;
            drawn += !keeps;
            coloured += colour;
            colouredOutside += keeps && colour;
        }
        const std::string size = number(base.width) + " x " + number(base.height);
        if (drawn == 0)
            tell(p.maskField, "a mask all white",
                 "it covers nothing, so the picture is never drawn as itself; paint black "
                 "where the picture is");
        else if (drawn == static_cast<int64_t>(base.pixels.size()) && base.pixels.size() > 1 &&
                 coloured < drawn)
            tell(p.maskField, "a mask all black",
                 "it covers the whole " + size +
                     " rectangle, so the picture is drawn as a box over the field; paint white "
                     "where the field should show through");
        else if (drawn < kSpeckPixels)
            tell(p.baseField,
                 "a picture that draws " + number(static_cast<double>(drawn)) +
                     (drawn == 1 ? " pixel" : " pixels"),
                 "it is a speck the player cannot see on the field; make it at least 3 x 3");
        if (drawn > 0 && colouredOutside * 10 > coloured)
            tell(p.maskField,
                 "a mask that leaves " + number(static_cast<double>(colouredOutside)) + " of " +
                     number(static_cast<double>(coloured)) + " coloured pixels white",
                 "the mask's shape does not match its picture: those pixels are mixed into "
                 "what lies behind and show as a coloured halo; paint the mask black wherever "
                 "the picture is not black");
    }

    void seen()
    {
        const SpriteStore& s = e_.sprites;
        const int32_t wide = std::numeric_limits<int32_t>::max();
        const std::string field = "the field", above = "the field above the wizard's row";
        for (int32_t r = 0; r < types(); ++r) {
            const std::string f = "the picture of " + row("enemy type", r);
            seenPair(
                {typePicture(r), entry(s.imlWumMask, r), f, f, fieldW_, fieldH_ - wizH_, above});
        }
        for (int32_t w = 0; w < e_.enemyWeaponTypeCount; ++w) {
            const std::string f = "the picture of " + row("enemy weapon", w);
            seenPair({weaponPicture(w), entry(s.imlWumWeapMask, w), f, f, fieldW_, fieldH_, field});
        }
        // A spell may span the field's width: a shockwave sweeps it whole.
        for (int32_t r = 0; r < e_.spellTypeCount; ++r) {
            const std::string f = "the picture of " + row("spell", r);
            seenPair({spellPicture(r), entry(s.inlWizWeapMask, r), f, f, wide, fieldH_,
                      "the field's height"});
        }
        const char* icons[] = {"the new spell's icon", "the health pickup's icon",
                               "the regeneration pickup's icon", "the armor pickup's icon",
                               "the mana pickup's icon"};
        for (int32_t k = 0; k < 5; ++k)
            seenPair({entry(s.imlMIcon, k), entry(s.imlMIconMask, k), icons[k], icons[k], fieldW_,
                      fieldH_, field});
        seenPair({s.picMoney, s.picMoneyMask, "the coin picture", "the coin picture", fieldW_,
                  fieldH_, field});
        seenPair({s.picWiz, s.picMWiz, "the wizard's base picture", "the wizard's mask picture",
                  fieldW_, fieldH_, field});
        seenPair({s.picShield, s.picMShield, "the shield's base picture",
                  "the shield's mask picture", fieldW_, fieldH_, field});
        const char* blasts[] = {"large", "small", "death"};
        const Surface* pairs[][2] = {{&s.picLargeExplBase, &s.picLargeExplMask},
                                     {&s.picSmallExplBase, &s.picSmallExplMask},
                                     {&s.picDeathExplBase, &s.picDeathExplMask}};
        for (int k = 0; k < 3; ++k) {
            const std::string name = std::string("the ") + blasts[k] + " explosion's ";
            seenPair({*pairs[k][0], *pairs[k][1], name + "base picture", name + "mask picture",
                      fieldW_, fieldH_, field});
        }
    }

    // The damage one hit of spell s does to enemy type r, halved when the elements differ.
    double hitDamage(int32_t s, int32_t r) const
    {
        const SpellType& t = spell(s);
        const EnemyType& T = type(r);
        return Resists(T, t) ? t.damage / 2.0 : t.damage;
    }

    // How spell s wears down an enemy of type r in set-up u: the damage of a cast, the frames
    // between casts (as soon as the mana is back) and the casts a game allows (-1: no end).
    struct CastPlan {
        double damage = 0;
        double between = kFramesBetweenCasts;
        double casts = -1;
    };
    CastPlan castPlan(int32_t s, int32_t r, const PlaySetUp& u) const
    {
        const SpellType& t = spell(s);
        const Surface& shot = spellPicture(s);
        const Surface& enemy = typePicture(r);
        const double damage = hitDamage(s, r);
        if (damage <= 0 || HitLimit(t.hitsPerFrame) <= 0 || t.speed == 0 || t.range <= 0 ||
            shot.empty() || enemy.empty() || t.manaCost > u.maxMana || t.healthCost >= u.maxHealth)
            return {0, kFramesBetweenCasts, 0};
        double hitsPerCast = 1;
        if (t.special == Special::Storm)
            hitsPerCast =
                t.stormCount *
                std::min(1.0, static_cast<double>(enemy.width + shot.width) / (fieldW_ + 1));
        else if (t.piercing)
            hitsPerCast =
                std::max(1.0, std::floor((enemy.height + shot.height - 1.0) / std::abs(t.speed)));
        CastPlan plan{damage * std::max(hitsPerCast, 0.0)};
        const double regen = e_.wizard.manaRegen;
        auto limit = [&plan](double casts) {
            plan.casts = plan.casts < 0 ? casts : std::min(plan.casts, casts);
        };
        if (t.manaCost > 0 && regen <= 0)
            limit(std::floor(static_cast<double>(u.maxMana) / t.manaCost));
        if (t.healthCost > 0)
            limit(std::floor((u.maxHealth - 1.0) / t.healthCost));
        if (t.manaCost > 0 && regen > 0)
            plan.between = std::max(plan.between, t.manaCost / regen);
        return plan;
    }

    // Frames spell s needs to kill an enemy of type r with hp health in set-up u.
    double framesToKill(int32_t s, int32_t r, double hp, const PlaySetUp& u) const
    {
        const CastPlan plan = castPlan(s, r, u);
        if (plan.damage <= 0)
            return kNever;
        const double casts = std::ceil(std::max(hp, 1.0) / plan.damage);
        return plan.casts >= 0 && casts > plan.casts ? kNever : casts * plan.between;
    }

    // The most health spell s takes from an enemy of type r within frames.
    double healthTaken(int32_t s, int32_t r, const PlaySetUp& u, double frames) const
    {
        const CastPlan plan = castPlan(s, r, u);
        double casts = std::floor(frames / plan.between);
        if (plan.casts >= 0)
            casts = std::min(casts, plan.casts);
        return casts * plan.damage;
    }

    // The health an enemy of type r has in set-up u: scaled by the difficulty at a spawn,
    // unscaled as a child or an auto-regenerated one; the larger counts.
    double healthIn(int32_t r, const PlaySetUp& u) const
    {
        const double h = type(r).health;
        return std::max(h, roundHalfEven(h / 5 * u.difficulty));
    }

    struct BestKill {
        int32_t spell = -1;
        double frames = kNever;
    };
    BestKill bestKill(int32_t r, const PlaySetUp& u) const
    {
        BestKill best;
        for (int32_t s = 0; s < e_.spellTypeCount; ++s) {
            if (!castable(s))
                continue;
            const double f = framesToKill(s, r, healthIn(r, u), u);
            if (f < best.frames)
                best = {s, f};
        }
        return best;
    }

    // The types a set-up's games can hold: those ticked and those their deaths and shots
    // make.
    std::vector<bool> appearing(const PlaySetUp& u) const
    {
        std::vector<bool> in(static_cast<size_t>(types()), false);
        std::vector<int32_t> todo;
        for (int32_t r = 0; r < types(); ++r)
            if (r < static_cast<int32_t>(u.ticked.size()) && u.ticked[static_cast<size_t>(r)]) {
                in[static_cast<size_t>(r)] = true;
                todo.push_back(r);
            }
        while (!todo.empty()) {
            const int32_t r = todo.back();
            todo.pop_back();
            for (const Link& l : madeBy(r, true))
                if (!in[static_cast<size_t>(l.to)]) {
                    in[static_cast<size_t>(l.to)] = true;
                    todo.push_back(l.to);
                }
        }
        return in;
    }

    double largestHealth() const
    {
        int32_t most = 0;
        for (const PlaySetUp& u : setUps_)
            most = std::max(most, u.maxHealth);
        return most;
    }

    bool weaponFired(int32_t w) const
    {
        for (int32_t r = 0; r < types(); ++r) {
            const EnemyType& T = type(r);
            if ((T.weaponType == w && T.fireChance > 0) ||
                (T.special == Special::DeathShoot && T.deathShotWeapon == w))
                return true;
        }
        return false;
    }

    // Whether some spell's shots reach an enemy that stands where an enemy shot struck the
    // wizard: a falling storm does; a rising shot is first tested one step above the wizard,
    // so it must still overlap what sits on the wizard's top edge.
    bool reachesWizardRow(int32_t shotHeight) const
    {
        for (int32_t s = 0; s < e_.spellTypeCount; ++s) {
            const SpellType& t = spell(s);
            if (!castable(s) || t.damage <= 0 || HitLimit(t.hitsPerFrame) <= 0)
                continue;
            if (t.special == Special::Storm
                    ? t.speed < 0
                    : t.speed > 0 && t.speed < spellPicture(s).height + shotHeight - 2)
                return true;
        }
        return false;
    }

    void killedAndSurvived()
    {
        // Each type is told once, at the set-up where it lasts longest.
        for (int32_t r = 0; r < types(); ++r) {
            const PlaySetUp* worst = nullptr;
            BestKill worstKill;
            for (const PlaySetUp& u : setUps_) {
                if (!appearing(u)[static_cast<size_t>(r)])
                    continue;
                const BestKill k = bestKill(r, u);
                if (!worst || k.frames > worstKill.frames) {
                    worst = &u;
                    worstKill = k;
                }
            }
            const double limit = kKillSeconds * framesPerSecond();
            if (!worst || worstKill.frames <= limit)
                continue;
            const std::string at = "at difficulty " + number(worst->difficulty) + " (" +
                                   setUpName(*worst) + ") it has " + number(healthIn(r, *worst)) +
                                   " health";
            if (worstKill.spell < 0) {
                tell("the health of " + row("enemy type", r), type(r).health,
                     at + ", and no spell the wizard can cast ever kills it (no damage, no "
                          "hits, or costs beyond the set-up): the level cannot be won; give a "
                          "spell the damage to kill it");
                continue;
            }
            // The health of the file that scales to what the spell takes in time.
            const double most = std::floor(healthTaken(worstKill.spell, r, *worst, limit) * 5 /
                                           std::max(worst->difficulty, 5));
            tell("the health of " + row("enemy type", r), type(r).health,
                 at + ", and the best spell the wizard can cast, " + spellRow(worstKill.spell) +
                     ", needs " + lasting(worstKill.frames) +
                     " to kill one: the level is never won; a health of at most " + number(most) +
                     " dies within " + duration(limit));
        }

        // An enemy that stands still where a shot struck the wizard.
        for (int32_t w = 0; w < e_.enemyWeaponTypeCount; ++w) {
            const EnemyWeaponType& t = weapon(w);
            if (t.special != Special::CreateWumkin || !isType(t.createdType) ||
                type(t.createdType).speed != 0 || !weaponFired(w) || weaponPicture(w).empty() ||
                reachesWizardRow(weaponPicture(w).height))
                continue;
            tell("the speed of " + row("enemy type", t.createdType), 0.0,
                 weaponRow(w) + " creates it where its shot strikes the wizard, below where "
                                "spells fly, and it never moves: no spell reaches it and the "
                                "level can never be won; give it a speed of 1 or more");
        }

        // One hit at difficulty 5 against the most health any set-up gives.
        const double health = largestHealth();
        for (int32_t w = 0; w < e_.enemyWeaponTypeCount; ++w) {
            const EnemyWeaponType& t = weapon(w);
            const std::string f = "the power of " + row("enemy weapon", w);
            if (!weaponFired(w))
                continue;
            if (health > 0 && t.power >= health)
                tell(f, t.power,
                     "one hit at difficulty 5 takes " + number(t.power) +
                         " health, all the wizard has in any set-up (" + number(health) +
                         "): the first shot that lands ends the game; usually 5 to 50");
            else if (t.power == 0 && t.special != Special::CreateWumkin)
                tell(f, 0.0,
                     "its hits do no harm: the enemies that fire it are no danger; usually 5 "
                     "to 50");
        }
        for (int32_t s = 0; s < e_.spellTypeCount; ++s)
            if (spell(s).special == Special::Storm && health > 0 && spell(s).damage >= health)
                tell("the damage of " + row("spell", s), spell(s).damage,
                     "a storm shot that strikes the wizard at difficulty 5 takes all the health "
                     "any set-up gives (" +
                         number(health) + "): casting it can end the game at once");

        bool anyFires = false;
        for (int32_t r = 0; r < types(); ++r)
            anyFires = anyFires || (type(r).fireChance > 0 && isWeapon(type(r).weaponType));
        if (!anyFires && types() > 0)
            tell("the fire chance of " + row("enemy type", 0), type(0).fireChance,
                 "no enemy type ever fires (a fire chance of 1 or more and a weapon row "
                 "each): the wizard is never in danger; give one type a chance of 1 to 20");
    }

    // A cost beyond any set-up is told by the cost's usual range; here what the costs and the
    // regeneration do together.
    void afforded()
    {
        int32_t dearest = -1;
        for (int32_t s = 0; s < e_.spellTypeCount; ++s)
            if (castable(s) && spell(s).manaCost > 0 &&
                (dearest < 0 || spell(s).manaCost > spell(dearest).manaCost))
                dearest = s;
        const WizardStats& w = e_.wizard;
        if (w.shieldCost == 0)
            tell("the shield cost", 0.0,
                 w.shieldHitCost <= 0
                     ? "the shield is free to hold and every shot it stops is free too: the "
                       "wizard is invulnerable; usually 1 to 5"
                     : "the shield is free to hold: the wizard can keep it up all game; "
                       "usually 1 to 5");
        if (dearest >= 0 && w.manaRegen * kFastestCastFrames >= spell(dearest).manaCost)
            tell("the mana regeneration", w.manaRegen,
                 "mana comes back faster than the wizard can spend it: even the dearest spell, " +
                     spellRow(dearest) + " (" + number(spell(dearest).manaCost) +
                     "), is paid back within " + number(kFastestCastFrames) +
                     " frames, faster than anyone can cast, so mana never runs short; usually "
                     "0.2 to 2");
    }

    // The cumulative weights of the five rewards against the total a roll is drawn from.
    struct Reward {
        int16_t weight;
        const char* name;
        const char* weightField;
    };
    std::vector<Reward> rewards() const
    {
        const MoneyConfig& m = e_.money;
        return {{m.spellWeight, "the new spell", "the new spell's weight"},
                {m.healthWeight, "the health pickup", "the health pickup's weight"},
                {m.regenWeight, "the regeneration pickup", "the regeneration pickup's weight"},
                {m.armorWeight, "the armor pickup", "the armor pickup's weight"},
                {m.manaWeight, "the mana pickup", "the mana pickup's weight"}};
    }
    // Whether a roll from 1 to the total can come out as reward k.
    bool drawn(size_t k) const
    {
        const std::vector<Reward> all = rewards();
        int32_t before = 0;
        for (size_t i = 0; i < k; ++i)
            before += std::max<int16_t>(all[i].weight, 0);
        return all[k].weight > 0 && before < e_.money.totalWeight;
    }
    bool newSpellDrawn() const { return drawn(0) && anyCoin(); }
    bool anyCoin() const
    {
        for (int32_t r = 0; r < types(); ++r)
            if (type(r).moneyChance > 1)
                return true;
        return false;
    }

    void rewarded()
    {
        const MoneyConfig& m = e_.money;
        if (types() > 0 && !anyCoin())
            tell(
                "the money chance of " + row("enemy type", 0), type(0).moneyChance,
                "no enemy type ever drops a coin (a chance of 1 or less never wins the roll of "
                "1 to 100): no coin or reward of money.txt is ever seen; give one type a chance of "
                "10 to 50");
        if (!anyCoin())
            return;
        const Surface& coin = e_.sprites.picMoney;
        const Surface& wiz = e_.sprites.picWiz;
        // Coins that hang, rise or cross the field at once are told by the fall's usual range.
        if (!coin.empty() && !wiz.empty() && m.fallSpeed < fieldH_ &&
            m.fallSpeed >= coin.height + wiz.height)
            tell("the coin's fall speed", m.fallSpeed,
                 "coins jump " + number(m.fallSpeed) + " pixels a frame, as far as the wizard (" +
                     number(wiz.height) + " high) and a coin (" + number(coin.height) +
                     " high) together, so they can fall through the wizard uncaught; at most " +
                     number(coin.height + wiz.height - 1) + " is always caught");

        const std::vector<Reward> all = rewards();
        int32_t sum = 0;
        for (const Reward& r : all)
            sum += std::max<int16_t>(r.weight, 0);
        if (m.totalWeight > 0 && sum == 0)
            tell("the total weight", m.totalWeight,
                 "every reward's weight is 0, so a caught coin never gives a reward; give the "
                 "rewards weights that add up to it");
        else if (m.totalWeight > 0) {
            std::vector<std::string> never;
            for (size_t k = 0; k < all.size(); ++k)
                if (all[k].weight > 0 && !drawn(k))
                    never.emplace_back(all[k].name);
            if (!never.empty()) {
                std::string names;
                for (size_t i = 0; i < never.size(); ++i)
                    names += (i == 0 ? "" : i + 1 == never.size() ? " and " : ", ") + never[i];
                tell("the total weight", m.totalWeight,
                     "the weights add up to " + number(sum) + ", but a roll never passes " +
                         number(m.totalWeight) + ", so " + names + " " +
                         (never.size() == 1 ? "is" : "are") + " never drawn; make it " +
                         number(sum));
            }
        }

        if (drawn(0) && e_.spellsAvailable >= e_.spellTypeCount)
            tell("the new spell's weight", m.spellWeight,
                 "every spell is known from the start (" + number(e_.spellsAvailable) + " of " +
                     number(e_.spellTypeCount) +
                     "), so this reward never gives anything; make it 0 or make fewer spells "
                     "known at the start");

        scoreDecay();
    }

    // Whether the decay of a level's length takes more than the level's kills bring.
    void scoreDecay()
    {
        const double decay = e_.game.scoreDecayPerFrame;
        if (decay <= 0)
            return;
        for (const PlaySetUp& u : setUps_) {
            double gain = 0, frames = 0;
            int32_t ticked = 0;
            for (int32_t r = 0; r < types(); ++r) {
                if (r >= static_cast<int32_t>(u.ticked.size()) || !u.ticked[static_cast<size_t>(r)])
                    continue;
                const BestKill k = bestKill(r, u);
                if (k.spell < 0 || k.frames == kNever)
                    return; // told as an enemy that cannot be killed
                ++ticked;
                gain += healthIn(r, u) + type(r).killScore / 5.0 * u.difficulty;
                frames += k.frames;
            }
            if (ticked == 0)
                continue;
            gain *= static_cast<double>(u.enemies) / ticked;
            frames *= static_cast<double>(u.enemies) / ticked;
            if (decay * frames > gain) {
                tell("the score decay per frame", decay,
                     "a level of " + setUpName(u) + " (" + number(u.enemies) +
                         " enemies) lasts at least " + lasting(frames) + " and loses " +
                         number(std::round(decay * frames)) + " points while its kills bring " +
                         number(std::round(gain)) +
                         ": the score falls below zero; make it at most " + number(gain / frames));
                return;
            }
        }
    }

    // A reference from one type to a type its deaths make.
    struct Link {
        int32_t to;
        int32_t value; // the value that makes the link, and its field
        std::string field;
        std::string how; // "its deaths make", "its death shot creates"
    };
    std::vector<Link> madeBy(int32_t r, bool withFire) const
    {
        std::vector<Link> links;
        const EnemyType& T = type(r);
        if (T.special == Special::Mommy && T.childCount > 0 && isType(T.childType))
            links.push_back({T.childType, T.childType, "the child type of " + row("enemy type", r),
                             "its deaths leave children of"});
        auto created = [&](int32_t w, const std::string& field, const char* how) {
            if (isWeapon(w) && weapon(w).special == Special::CreateWumkin &&
                isType(weapon(w).createdType))
                links.push_back({weapon(w).createdType, w, field, how});
        };
        if (T.special == Special::DeathShoot)
            created(T.deathShotWeapon, "the death-shot weapon of " + row("enemy type", r),
                    "its death shot creates");
        if (withFire && T.fireChance > 0)
            created(T.weaponType, "the weapon type of " + row("enemy type", r), "its shots create");
        return links;
    }

    // Ends: the types whose deaths make types whose deaths lead back to them; every link of
    // such a loop is told, since breaking any one mends it.
    void ends()
    {
        const int32_t n = types();
        // reach[a][b]: a death of a leads, in one or more steps, to enemies of type b.
        std::vector<std::vector<bool>> reach(static_cast<size_t>(n),
                                             std::vector<bool>(static_cast<size_t>(n)));
        for (int32_t a = 0; a < n; ++a) {
            std::vector<int32_t> todo{a};
            while (!todo.empty()) {
                const int32_t r = todo.back();
                todo.pop_back();
                for (const Link& l : madeBy(r, false))
                    if (!reach[static_cast<size_t>(a)][static_cast<size_t>(l.to)]) {
                        reach[static_cast<size_t>(a)][static_cast<size_t>(l.to)] = true;
                        todo.push_back(l.to);
                    }
            }
        }
        for (int32_t a = 0; a < n; ++a)
            for (const Link& l : madeBy(a, false)) {
                if (!reach[static_cast<size_t>(l.to)][static_cast<size_t>(a)] && l.to != a)
                    continue;
                const std::string loop =
                    l.to == a ? "its own type"
                              : typeRow(l.to) + ", whose deaths lead back to " + typeRow(a);
                tell(l.field, l.value,
                     l.how + " " + loop +
                         ": every death makes new enemies and the level can never be won; "
                         "break the loop at one of its links");
            }
    }

    void starts()
    {
        for (int32_t r = 0; r < types(); ++r)
            if (type(r).name.empty())
                tell("the name of " + row("enemy type", r), "empty",
                     "the start panel lists the type as a blank row the player cannot tell "
                     "apart; give it a name");
        if (e_.iface.startCaption.empty())
            tell("the start button caption", "empty",
                 "the start button shows no text; write what it starts");
    }

    const Engine& e_;
    const std::vector<PlaySetUp>& setUps_;
    ProblemLog& log_;
    int32_t fieldW_, fieldH_, wizH_, wizY_;
};

} // namespace

PlaySetUp SetUpOfPanel(const Engine& e, const std::string& scheme)
{
    // Without a scheme, the panel as a MOD's first load shows it.
    const SetupPanel fresh;
    const SetupPanel& s = scheme.empty() ? fresh : e.setup;
    PlaySetUp u{scheme,
                s.wumkinLevels.value,
                s.diff.value,
                s.health.value * 100,
                s.magic.value * 100,
                e.setup.wumkinTypes.checked};
    if (scheme.empty())
        u.ticked.assign(u.ticked.size(), true);
    return u;
}

void CheckSchemeStart(const Engine& e, const std::string& schemePath, ProblemLog& log)
{
    const std::string countField = "the number of enemy types, at most the MOD's";
    const auto count = log.fields.find(countField);
    if (count == log.fields.end() || count->second.file != schemePath)
        return; // the scheme stopped before its types: an error told at its line
    const FieldPlace at = count->second;
    const std::vector<bool>& ticked = e.setup.wumkinTypes.checked;
    const int32_t types = static_cast<int32_t>(ticked.size());
    int32_t listed = 0;
    while (listed < types) {
        const auto f = log.fields.find("the check of enemy type row " + std::to_string(listed));
        if (f == log.fields.end() || f->second.file != schemePath)
            break;
        ++listed;
    }
    auto warn = [&](const std::string& message) {
        log.add(Problem::Kind::Warning, at.file, at.line, at.item, message);
    };
    if (std::none_of(ticked.begin(), ticked.begin() + listed, [](bool b) { return b; }))
        warn("the scheme ticks none of the enemy types it lists (" + std::to_string(listed) +
             "): START stays grey and the scheme cannot start a game; make at least one of "
             "them #TRUE#");
    else if (listed < types)
        warn("the scheme lists " + std::to_string(listed) + " of the MOD's " +
             std::to_string(types) +
             " enemy types: the rest keep whatever ticks the panel had "
             "before it was loaded; list all " +
             std::to_string(types));
}

void CheckPlay(const Engine& e, const std::vector<PlaySetUp>& setUps, ProblemLog& log)
{
    if (e.enemyTypeMax < 0 || e.spellTypeCount < 1)
        return;
    PlayChecks(e, setUps, log).run();
}

} // namespace zb
