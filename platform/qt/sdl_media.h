// Music and sound effects through SDL2_mixer, mixed in floats under the peak limiter.
#pragma once
#include <memory>
#include <vector>

#include "core/limits.h"
#include "platform/limiter.h"
#include "platform/media.h"
#include "platform/sound_length.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace zb {

// Music through SDL2_mixer. Without a sound device it stays silent.
class SdlMediaPlayer : public MediaPlayer {
public:
    SdlMediaPlayer();
    ~SdlMediaPlayer() override;
    void close() override;
    bool open(const std::string& path) override;
    void play() override;
    bool playing() const override;
    int32_t loadEffect(const std::string& path) override;
    void clearEffects() override;
    void playEffect(int32_t effect) override;
    void setVolumes(int32_t music, int32_t effects) override;
    bool hasAudio() const { return audio_; }

    static constexpr int kEffectChannels = 8;

private:
    bool audio_ = false;
    std::unique_ptr<PeakLimiter> limiter_; // on the whole mix
    _Mix_Music* music_ = nullptr;
    std::vector<Mix_Chunk*> chunks_;            // by effect handle
    EffectBudget budget_{kMixerBytesPerSecond}; // of the loaded chunks
};

} // namespace zb
