// The peak limiter that keeps music and effects at full volume from clipping.
#pragma once
#include <cstddef>

namespace zb {

// Keeps a mix of float samples (full scale 1) below a ceiling: the gain drops at once to what
// keeps the loudest sample of a frame under it, then comes back to 1 over about a tenth of a
// second. Music and effects at full volume may add up past full scale; this stops them
// clipping without turning anything quiet down.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.97f; // about -0.3 dB: whole samples stay below the top

    PeakLimiter(int sampleRate, int channels);
    // Limits `count` samples, whole interleaved frames, in place.
    void process(float* samples, size_t count);

private:
    size_t channels_;
    float release_; // share of the way back to 1 the gain makes each frame
    float gain_ = 1;
};

} // namespace zb
