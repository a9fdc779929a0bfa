// The media service: music, one file at a time, and sound effects beside it.
#pragma once
#include <cstdint>
#include <string>

namespace zb {

// Plays one music file at a time.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual void close() = 0;
    // false when the file cannot be opened; playing it then does nothing.
    virtual bool open(const std::string& path) = 0;
    virtual void play() = 0;
    virtual bool playing() const = 0;

    // Sound effects beside the music, each decoded whole when loaded.
    // A handle for playEffect; -1 when the file cannot be decoded, lies beyond the bounds on
    // decoded effects (platform/sound_length.h) or there is no sound device.
    virtual int32_t loadEffect(const std::string& path) = 0;
    // Frees every loaded effect; their handles are no longer valid.
    virtual void clearEffects() = 0;
    // Starts an effect on a channel of its own; with every channel busy the oldest stops.
    virtual void playEffect(int32_t effect) = 0;
    // Music and effect volumes in percent, 0 to 100.
    virtual void setVolumes(int32_t music, int32_t effects) = 0;
};

} // namespace zb
