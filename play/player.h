// Players of a game: whoever gives the inputs (the play-test bots, the soak run's and the
// tests' bots) sees the field as a person does, a reaction time late, and answers each frame
// with the keys it holds. Every answer goes through the engine's input handlers, the gate the
// keyboard and the mouse pass, so a recording engine records a player's game as a replay.
#pragma once
#include <cstdint>
#include <vector>

#include "core/recording.h"

namespace zb {

struct Engine;

// A thing on the field as seen: its box and its row of the type table.
struct SeenThing {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t type = 0;
    int32_t direction = 0; // an enemy's: 1 up, 2 right, 3 down, 4 left
};

// What a player sees of a running game in one frame.
struct Sight {
    int64_t frame = 0; // the seat's frames before this one
    int32_t level = 0;
    int32_t fieldWidth = 0, fieldHeight = 0;
    int16_t controlMode = 0;
    SeenThing wizard;
    int32_t wizardSpeed = 0, health = 0;
    double mana = 0;
    int32_t maxMana = 0;
    bool shieldUp = false;
    int32_t spellsListed = 0; // the rows of the spell list
    int32_t selectedSpell = 0;
    std::vector<SeenThing> enemies, shots, coins;
};

// What the player sees now, into a sight whose lists keep their room (the frame is the seat's).
void See(const Engine& e, Sight& into);

// The player's hands on the game's inputs. Each input goes to the engine's handler for it, a
// key by its role whatever key is bound to it; a key is pressed or let go only when the held
// set changes.
class Hands {
public:
    explicit Hands(Engine& e) : e_(e) {}
    void hold(KeyRole role, bool down);
    bool holding(KeyRole role) const { return (held_ & bit(role)) != 0; }
    // A press and a release (Fire casts on its release).
    void tap(KeyRole role);
    void pickSpell(int32_t row);
    void moveMouse(double x);
    void click(int button, double x, double y);
    void press(int button, double x, double y);
    void release(int button);
    // Lets go of every key held, as a player leaving the game does.
    void letGo();

private:
    static uint32_t bit(KeyRole role) { return 1u << static_cast<unsigned>(role); }
    Engine& e_;
    uint32_t held_ = 0;
};

class Player {
public:
    virtual ~Player() = default;
    // How many frames late the player sees the field.
    virtual int32_t reactionFrames() const { return 0; }
    // This frame's answer to what the player saw reactionFrames ago.
    virtual void play(const Sight& seen, Hands& hands) = 0;
};

// A player at a game: each frame it is shown the sight of reactionFrames ago (the oldest one
// kept while the game is younger) and answers through its hands.
class Seat {
public:
    Seat(Engine& e, Player& player);
    // The player's answer to this frame.
    void act();
    // act, then the frame timer's tick when the game runs unpaused. False once the game is over.
    bool frame();
    Hands& hands() { return hands_; }

private:
    Engine& e_;
    Player& player_;
    Hands hands_;
    std::vector<Sight> seen_; // a ring of the last reactionFrames + 1 sights
    int64_t frames_ = 0;
};

} // namespace zb
