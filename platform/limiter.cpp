// The peak limiter that keeps music and effects at full volume from clipping.
#include "platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace zb {

// Scales each interleaved frame by one gain that is kept between calls, so a stream can be limited
// piece by piece.
PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(static_cast<size_t>(std::max(channels, 1))),
      release_(1 - std::exp(-1.0f / (0.1f * static_cast<float>(std::max(sampleRate, 1)))))
{
}

void PeakLimiter::process(float* samples, size_t count)
{
    for (float* frame = samples; frame + channels_ <= samples + count; frame += channels_) {
        float peak = 0;
        for (size_t c = 0; c < channels_; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        gain_ += (1 - gain_) * release_;
        // Comes after the recovery step, which could otherwise lift the frame over the ceiling. A
        // peak of 1.94 at gain 1 sets the gain to 0.5; silence never divides.
        if (peak * gain_ > kCeiling)
            gain_ = kCeiling / peak;
        for (size_t c = 0; c < channels_; ++c)
            frame[c] *= gain_;
    }
}

} // namespace zb
