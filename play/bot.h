// The play-test bot: a player that plays as a person does, with a person's limits. It walks
// under the enemy it aims at and casts when lined up (the spell that does the most to that
// enemy among those it can afford), steps aside from a shot it sees coming, raises the shield
// when a hit cannot be dodged and the mana allows, and walks to a falling coin it can reach.
// What it knows of the MOD (the types' numbers) it reads from the engine's tables; what it
// knows of the game it sees, a reaction time late.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/random.h"
#include "play/player.h"

namespace zb {

struct Engine;

// A player's skill, in the few numbers a person's play differs by.
struct BotSkill {
    const char* name;
    int32_t reactionFrames;  // how late it sees the field
    int32_t aimError;        // pixels: the spread of where it stands under its target
    int32_t lookAheadFrames; // how far ahead it sees a shot coming at it
    double shieldUse;        // the share of undodgeable hits it raises the shield for
    int32_t castEveryFrames; // the fewest frames between two casts
    double lead;             // the share of a moving target's travel it aims ahead by
};

// novice, steady, expert (at the usual 20 ms a frame: 300, 180 and 100 ms of reaction).
extern const std::array<BotSkill, 3> kBotSkills;
std::optional<BotSkill> BotSkillNamed(std::string_view name);

class Bot : public Player {
public:
    Bot(const Engine& rules, const BotSkill& skill, uint64_t seed);
    int32_t reactionFrames() const override { return skill_.reactionFrames; }
    void play(const Sight& seen, Hands& hands) override;

private:
    struct Threat {
        int32_t left, right; // the shot's columns, widened by a margin
        int32_t frames;      // until it reaches the wizard's top
        int32_t power;
    };
    void findThreats(const Sight& s);
    bool safeAt(int32_t x, int32_t width, int32_t withinFrames) const;
    std::optional<int32_t> dodgeTo(const Sight& s) const;
    std::optional<int32_t> coinTo(const Sight& s) const;
    std::optional<int32_t> aimAt(const Sight& s);
    int32_t bestSpell(const Sight& s, int32_t enemyType) const;

    const Engine& rules_;
    BotSkill skill_;
    MersenneRandom random_;
    std::vector<Threat> threats_;
    int32_t targetType_ = -1, targetX_ = 0, targetY_ = 0;
    int32_t aimOffset_ = 0;
    int64_t lastCast_ = -1000;
    std::deque<int32_t> moves_; // the steps of the frames not seen yet: -1, 0, 1
    int32_t x_ = 0;             // the wizard's place as the bot reckons it
    bool shielding_ = false, shieldDecided_ = false;
};

} // namespace zb
