// The sounds of the rules: the event queue the engine fills and the window empties, the
// MOD's sound set and the sound options.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/limits.h"

namespace zb {

// What the rules can make heard. The engine only records these; the window hands them to the
// player after each handler.
enum class SoundKind : uint8_t {
    Cast,        // a spell cast (its spell type may have a sound of its own)
    SpellHit,    // a spell hits an enemy
    EnemyDeath,  // an enemy dies (its enemy type may have a sound of its own)
    EnemyShot,   // an enemy shot is fired
    WizardHit,   // a strike the shield does not take
    ShieldUp,    //
    ShieldDown,  //
    CoinDropped, //
    CoinCaught,  // its reward kind (1-5, 0 none) may have a sound of its own
    Morph,       // a morph spell changes an enemy
    Storm,       // a storm spell is cast: heard instead of the cast
    LevelWon,    //
    GameLost,    //
};
inline constexpr int kSoundKinds = 13;

struct SoundEvent {
    SoundKind kind = SoundKind::Cast;
    int16_t variant = -1; // spell type, enemy type or reward kind; -1 none
};

// The sound events since the player last took them, in the order they happened. A full-load
// tick has thousands of hits: only the first event of each kind is kept, so the queue has a
// fixed size and recording never allocates.
struct SoundQueue {
    std::array<SoundEvent, kSoundKinds> events{};
    int32_t count = 0;
    uint32_t kinds = 0; // one bit per kind already in the queue

    void record(SoundKind kind, int32_t variant = -1)
    {
        const uint32_t bit = 1u << static_cast<unsigned>(kind);
        if (kinds & bit)
            return;
        kinds |= bit;
        events[static_cast<size_t>(count++)] = SoundEvent{kind, static_cast<int16_t>(variant)};
    }
    void clear()
    {
        count = 0;
        kinds = 0;
    }
};

// One sound of sounds.txt: its real path ("" none) and the player's handle once loaded.
struct Sound {
    std::string path;
    int32_t effect = -1; // -1: not loaded (no file, no sound device, not decodable)
    bool kept = true;    // false: beyond the bounds on decoded effects, it stays silent
};

// The MOD's sounds: one per kind, and the ones of their own for a spell type's cast, an enemy
// type's death and a reward kind's catch.
struct SoundSet {
    std::array<Sound, kSoundKinds> byKind;
    std::array<Sound, kTypeSlots> casts;
    std::array<Sound, kTypeSlots> deaths;
    std::array<Sound, kPickupIcons + 1> catches; // by reward kind 1-5; 0 unused

    // The sound of an event: the variant's own where it has one, else its kind's.
    const Sound& of(const SoundEvent& ev) const
    {
        const Sound* own = nullptr;
        const auto in = [&ev](const auto& list) {
            return ev.variant >= 0 && static_cast<size_t>(ev.variant) < list.size()
                       ? &list[static_cast<size_t>(ev.variant)]
                       : nullptr;
        };
        switch (ev.kind) {
        case SoundKind::Cast: own = in(casts); break;
        case SoundKind::EnemyDeath: own = in(deaths); break;
        case SoundKind::CoinCaught: own = in(catches); break;
        default: break;
        }
        return own && !own->path.empty() ? *own : byKind[static_cast<size_t>(ev.kind)];
    }
};

// The player's options for the MOD, in percent.
struct SoundOptions {
    bool effects = true;
    int32_t musicVolume = 100;
    int32_t effectsVolume = 100;
};

} // namespace zb
