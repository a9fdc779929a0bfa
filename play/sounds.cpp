// The MOD's sound effects handed to the player, and the recorded sound events played.
#include "play/sounds.h"

#include <map>
#include <string>

#include "core/engine.h"
#include "platform/media.h"

namespace zb {

// Gives each sound the number its file got from the player, or -1 if it has no path or is not
// kept, and later plays queued events by those numbers.
void LoadSoundEffects(Engine& e)
{
    MediaPlayer& player = e.sv.media;
    player.clearEffects();
    SoundSet& s = e.soundSet;
    std::map<std::string, int32_t> loaded; // each file decoded once
    const auto load = [&player, &loaded](auto& sounds) {
        for (Sound& sound : sounds) {
            sound.effect = -1;
            if (sound.path.empty() || !sound.kept)
                continue;
            const auto [file, first] = loaded.try_emplace(sound.path, -1);
            // A result of -1 stays in the map too, so later sounds with the same path do not try
            // the file again.
            if (first)
                file->second = player.loadEffect(sound.path);
            sound.effect = file->second;
        }
    };
    load(s.byKind);
    load(s.casts);
    load(s.deaths);
    load(s.catches);
}

void PlaySoundEvents(Engine& e)
{
    if (e.soundOptions.effects) {
        for (int32_t i = 0; i < e.sounds.count; ++i) {
            const Sound& sound = e.soundSet.of(e.sounds.events[static_cast<size_t>(i)]);
            if (sound.effect >= 0)
                e.sv.media.playEffect(sound.effect);
        }
    }
    // Emptied even with effects off, so switching them on later plays no backlog.
    e.sounds.clear();
}

} // namespace zb
