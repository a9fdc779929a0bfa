// The play-test bot: dodging, the shield, coins, aiming and the choice of spell.
#include "play/bot.h"

#include <algorithm>
#include <cmath>

#include "core/engine.h"
#include "core/loaded_rows.h"
#include "play/enemy_death.h"
#include "play/wizard.h"

namespace zb {

const std::array<BotSkill, 3> kBotSkills{{
    // name, reaction, aim error, look-ahead, shield use, cast every, lead
    {"novice", 15, 12, 8, 0.25, 10, 0.0},
    {"steady", 9, 5, 20, 0.7, 7, 0.5},
    {"expert", 5, 2, 40, 1.0, 5, 1.0},
}};

std::optional<BotSkill> BotSkillNamed(std::string_view name)
{
    for (const BotSkill& s : kBotSkills)
        if (name == s.name)
            return s;
    return std::nullopt;
}

namespace {

// A shot's margin on each side: a person keeps clear of a shot, not a pixel from it.
constexpr int32_t kClearance = 3;
// The share of the mana above which the bot casts for the most damage, not the most per mana.
constexpr double kPlentyOfMana = 0.6;

int32_t centreOf(const SeenThing& t)
{
    return t.x + t.width / 2;
}

// A row of a type table, or nullptr when the row is not one the files loaded.
template <typename Table>
const auto* rowOf(const Table& table, bool loaded, int32_t row)
{
    return loaded ? &table[static_cast<size_t>(row)] : nullptr;
}

} // namespace

Bot::Bot(const Engine& rules, const BotSkill& skill, uint64_t seed)
    : rules_(rules), skill_(skill), random_(seed)
{
}

void Bot::findThreats(const Sight& s)
{
    threats_.clear();
    const int32_t top = s.wizard.y, bottom = s.wizard.y + s.wizard.height;
    for (const SeenThing& shot : s.shots) {
        const auto* w =
            rowOf(rules_.enemyWeaponTypes, EnemyWeaponLoaded(rules_, shot.type), shot.type);
        const int32_t speed = w ? w->speed : 0;
        if (shot.y >= bottom || speed <= 0)
            continue; // gone past, or never coming
        const int32_t gap = std::max(0, top - (shot.y + shot.height));
        const int32_t frames = (gap + speed - 1) / speed;
        if (frames <= skill_.lookAheadFrames)
            threats_.push_back(
                {shot.x - kClearance, shot.x + shot.width + kClearance, frames, w->power});
    }
}

bool Bot::safeAt(int32_t x, int32_t width, int32_t withinFrames) const
{
    return std::none_of(threats_.begin(), threats_.end(), [&](const Threat& t) {
        return t.frames <= withinFrames && x < t.right && x + width > t.left;
    });
}

std::optional<int32_t> Bot::dodgeTo(const Sight& s) const
{
    const int32_t w = s.wizard.width, speed = std::max(1, s.wizardSpeed);
    const int32_t lookAhead = skill_.lookAheadFrames;
    if (safeAt(x_, w, lookAhead))
        return std::nullopt;
    // The nearest place clear of every shot that is reached before the first of them lands.
    const int32_t soonest =
        std::min_element(threats_.begin(), threats_.end(), [](auto& a, auto& b) {
            return a.frames < b.frames;
        })->frames;
    const int32_t maxX = std::max(0, s.fieldWidth - w);
    for (int32_t steps = 1; steps * speed <= s.fieldWidth; ++steps)
        for (int32_t side : {-1, 1}) {
            const int32_t x = x_ + side * steps * speed;
            if (x < 0 || x > maxX || steps > soonest + 1)
                continue;
            if (safeAt(x, w, lookAhead))
                return x + w / 2;
        }
    return x_ + w / 2; // nowhere to go: stand and take it (or shield)
}

std::optional<int32_t> Bot::coinTo(const Sight& s) const
{
    const int32_t fall = rules_.money.fallSpeed, speed = std::max(1, s.wizardSpeed);
    const int32_t centre = x_ + s.wizard.width / 2;
    std::optional<int32_t> best;
    int32_t bestFrames = 0;
    for (const SeenThing& c : s.coins) {
        const int32_t gap = s.wizard.y - (c.y + c.height);
        if (fall <= 0 || gap < 0)
            continue;
        const int32_t framesLeft = gap / fall;
        const int32_t walk = std::abs(centreOf(c) - centre) / speed;
        if (walk <= framesLeft && (!best || framesLeft < bestFrames) &&
            safeAt(centreOf(c) - s.wizard.width / 2, s.wizard.width, skill_.lookAheadFrames)) {
            best = centreOf(c);
            bestFrames = framesLeft;
        }
    }
    return best;
}

std::optional<int32_t> Bot::aimAt(const Sight& s)
{
    if (s.enemies.empty())
        return std::nullopt;
    // The same enemy as before while it lives (the nearest of its type to where it was),
    // else the lowest one: it shoots from closest.
    const SeenThing* target = nullptr;
    int64_t bestMiss = 0;
    for (const SeenThing& en : s.enemies) {
        if (en.type != targetType_)
            continue;
        const int64_t miss = std::abs(en.x - targetX_) + std::abs(en.y - targetY_);
        if (!target || miss < bestMiss) {
            target = &en;
            bestMiss = miss;
        }
    }
    if (!target || bestMiss > 40) {
        target = &*std::max_element(s.enemies.begin(), s.enemies.end(),
                                    [](auto& a, auto& b) { return a.y < b.y; });
        const int32_t spread = skill_.aimError;
        aimOffset_ =
            spread > 0 ? static_cast<int32_t>(std::lround((random_.next() * 2 - 1) * spread)) : 0;
    }
    targetType_ = target->type;
    targetX_ = target->x;
    targetY_ = target->y;
    // Ahead of a target walking sideways by the share of its travel while a spell flies.
    const auto* type =
        rowOf(rules_.enemyTypes, EnemyTypeLoaded(rules_, target->type), target->type);
    const int32_t cast = std::max(0, s.selectedSpell);
    const auto* spell = rowOf(rules_.spellTypes, SpellTypeLoaded(rules_, cast), cast);
    const int32_t sideways = target->direction == 2 ? 1 : target->direction == 4 ? -1 : 0;
    double ahead = 0;
    if (type && spell && spell->speed > 0)
        ahead =
            skill_.lead * sideways * type->speed * double(s.wizard.y - target->y) / spell->speed;
    return centreOf(*target) + aimOffset_ + static_cast<int32_t>(std::lround(ahead));
}

namespace {

// What a spell is worth now: its damage to the target, or to as many enemies as a spell that
// reaches more than one may meet. A morph does no damage the bot can weigh.
double worth(const SpellType& t, const EnemyType* target, int32_t enemies)
{
    const double damage = target && Resists(*target, t) ? t.damage / 2.0 : t.damage;
    switch (t.special) {
    case Special::Storm: return damage * std::min(t.stormCount, enemies) / 2; // they fall anywhere
    case Special::Shockwave: return damage * std::min(t.hitsPerFrame, enemies);
    case Special::Morph: return 0;
    default: break;
    }
    return t.piercing ? damage * std::clamp(t.hitsPerFrame, 1, std::max(1, enemies)) : damage;
}

} // namespace

int32_t Bot::bestSpell(const Sight& s, int32_t enemyType) const
{
    const auto* enemy = rowOf(rules_.enemyTypes, EnemyTypeLoaded(rules_, enemyType), enemyType);
    const auto enemies = static_cast<int32_t>(s.enemies.size());
    // With the mana well up, the spell that does most; below, the most for the mana.
    const bool plenty = s.mana >= kPlentyOfMana * s.maxMana;
    int32_t best = -1;
    double bestScore = 0;
    const int32_t rows = std::min(s.spellsListed, rules_.spellTypeCount);
    for (int32_t row = 0; row < rows; ++row) {
        const SpellType& t = rules_.spellTypes[static_cast<size_t>(row)];
        // A spell that costs health is cast only with four times its cost to spare.
        if (s.mana < t.manaCost || int64_t(s.health) - 1 < int64_t(t.healthCost) * 4)
            continue;
        const double value = worth(t, enemy, enemies);
        const double score = plenty ? value : value / std::max(1, t.manaCost + t.healthCost);
        if (value > 0 && (best < 0 || score > bestScore)) {
            best = row;
            bestScore = score;
        }
    }
    return best;
}

void Bot::play(const Sight& s, Hands& hands)
{
    // Where the wizard is now: where it was seen, moved by the keys held since.
    const int32_t speed = std::max(0, s.wizardSpeed);
    int32_t moved = 0;
    for (int32_t m : moves_)
        moved += m;
    x_ = std::clamp(s.wizard.x + moved * speed, 0, std::max(0, s.fieldWidth - s.wizard.width));
    findThreats(s);
    const int32_t centre = x_ + s.wizard.width / 2;
    const std::optional<int32_t> dodge = dodgeTo(s);
    const bool cornered = dodge && *dodge == centre;

    // The shield: decided once for each hit it cannot step away from, as a person commits.
    if (!cornered)
        shieldDecided_ = false;
    else if (!shieldDecided_) {
        shieldDecided_ = true;
        int32_t power = 0;
        for (const Threat& t : threats_)
            power = std::max(power, t.power);
        shielding_ = random_.next() < skill_.shieldUse && s.mana >= 3.0 * power &&
                     s.mana >= rules_.wizard.shieldCost;
    }
    hands.hold(KeyRole::Shield, cornered && shielding_);

    std::optional<int32_t> goal = dodge;
    if (!goal)
        goal = coinTo(s);
    const std::optional<int32_t> aim = aimAt(s);
    if (!goal)
        goal = aim;
    const int32_t slack = std::max(1, speed / 2);
    int32_t step = !goal ? 0 : *goal < centre - slack ? -1 : *goal > centre + slack ? 1 : 0;
    // Towards a target, never into a shot's way.
    if (!dodge && step != 0 && !safeAt(x_ + step * speed, s.wizard.width, skill_.lookAheadFrames))
        step = 0;
    hands.hold(KeyRole::Left, step < 0);
    hands.hold(KeyRole::Right, step > 0);
    moves_.push_back(step);
    if (static_cast<int32_t>(moves_.size()) > skill_.reactionFrames)
        moves_.pop_front();

    // A cast when lined up with its target and the hand is ready.
    if (!aim || s.frame - lastCast_ < skill_.castEveryFrames)
        return;
    const auto lined = std::find_if(s.enemies.begin(), s.enemies.end(), [&](const SeenThing& en) {
        return en.type == targetType_ && en.x == targetX_ && en.y == targetY_;
    });
    if (lined == s.enemies.end() || std::abs(*aim - centre) > std::max(2, lined->width / 2))
        return;
    const int32_t spell = bestSpell(s, targetType_);
    if (spell < 0)
        return;
    hands.pickSpell(spell);
    hands.tap(KeyRole::Fire);
    lastCast_ = s.frame;
}

} // namespace zb
