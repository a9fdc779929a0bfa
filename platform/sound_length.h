// A sound file's length read from its header, and the bounds on decoded sound effects.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zb {

// The length in seconds a sound file's header declares, read without decoding it: a WAV's frames
// over its rate (the data it declares, at most what the file holds), an Ogg stream's last
// granule over its rate. nullopt when the header says nothing usable; the decoder then decides.
// A WAV declaring 1 Hz is hours long: the mixer would resample every frame to thousands.
std::optional<double> SoundSeconds(const std::string& path);

// Sound effects are decoded whole into the mixer's format and kept while the MOD runs. An
// effect may last kEffectSeconds; all of them together may take kEffectsDecodedBytes, beyond
// which the effects named later are left silent. One budget per loaded sound set.
class EffectBudget {
public:
    explicit EffectBudget(uintmax_t mixerBytesPerSecond) : bytesPerSecond_(mixerBytesPerSecond) {}
    // Why an effect of this many decoded bytes is left silent; "" when it is kept and counted.
    std::string take(uintmax_t bytes);
    // The same for an effect of that length.
    std::string takeSeconds(double seconds);
    uintmax_t bytesPerSecond() const { return bytesPerSecond_; }

private:
    uintmax_t bytesPerSecond_;
    uintmax_t used_ = 0;
};

} // namespace zb
