// Music and sound effects through SDL2_mixer, mixed in floats under the peak limiter.
#include "platform/qt/sdl_media.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#include "platform/files.h"

namespace zb {

SdlMediaPlayer::SdlMediaPlayer()
{
    // Without this hint SDL swallows SIGTERM and the game no longer ends on kill.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    Mix_Init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MOD);
    // Mixed in floats, so that music and effects at full volume add up past full scale
    // without clipping, and the limiter brings the sum back under it.
    audio_ = Mix_OpenAudio(kMixerRate, AUDIO_F32SYS, kMixerChannels, 2048) == 0;
    if (!audio_)
        return;
    Mix_AllocateChannels(kEffectChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels))
        return;
    // The device may have taken another rate or channel count than asked.
    budget_ = EffectBudget(static_cast<uintmax_t>(rate) * static_cast<uintmax_t>(channels) *
                           SDL_AUDIO_BITSIZE(format) / 8);
    if (format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<PeakLimiter>(rate, channels);
        Mix_SetPostMix(
            [](void* limiter, Uint8* stream, int bytes) {
                static_cast<PeakLimiter*>(limiter)->process(
                    reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
            },
            limiter_.get());
    }
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    close();
    clearEffects();
    if (audio_)
        Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMediaPlayer::close()
{
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlMediaPlayer::open(const std::string& path)
{
    close();
    if (!audio_ || !isReadableFile(path, kMusicFileBytes))
        return false;
    music_ = Mix_LoadMUS(path.c_str());
    return music_ != nullptr;
}

void SdlMediaPlayer::play()
{
    if (music_)
        Mix_PlayMusic(music_, 1);
}

bool SdlMediaPlayer::playing() const
{
    return music_ && Mix_PlayingMusic();
}

int32_t SdlMediaPlayer::loadEffect(const std::string& path)
{
    // Only what the header shows to be short is decoded: the decoder resamples to the mixer's
    // rate, so a long file or a tiny declared rate would take gigabytes. The decoded size is
    // counted as it is; a header that understates it is caught there.
    const std::optional<double> seconds = SoundSeconds(path);
    if (!audio_ || !seconds || *seconds > kEffectSeconds)
        return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk)
        return -1;
    if (!budget_.take(chunk->alen).empty()) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    chunks_.push_back(chunk);
    return static_cast<int32_t>(chunks_.size()) - 1;
}

void SdlMediaPlayer::clearEffects()
{
    if (chunks_.empty())
        return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
        Mix_FreeChunk(chunk);
    chunks_.clear();
    budget_ = EffectBudget(budget_.bytesPerSecond());
}

void SdlMediaPlayer::playEffect(int32_t effect)
{
    if (effect < 0 || static_cast<size_t>(effect) >= chunks_.size())
        return;
    Mix_Chunk* chunk = chunks_[static_cast<size_t>(effect)];
    if (Mix_PlayChannel(-1, chunk, 0) >= 0)
        return;
    // Every channel busy: the one playing longest makes room.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest < 0)
        return;
    Mix_HaltChannel(oldest);
    Mix_PlayChannel(oldest, chunk, 0);
}

void SdlMediaPlayer::setVolumes(int32_t music, int32_t effects)
{
    const auto mixer = [](int32_t percent) {
        return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100;
    };
    Mix_VolumeMusic(mixer(music));
    if (audio_)
        Mix_Volume(-1, mixer(effects));
}

} // namespace zb
