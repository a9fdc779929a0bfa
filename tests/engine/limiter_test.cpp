// The limiter on the sound mix: nothing over full scale, nothing quiet turned down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/limiter.h"

namespace zb {
namespace {

constexpr int kRate = 44100;

// A stereo tone of that amplitude, `seconds` long.
std::vector<float> tone(float amplitude, double seconds)
{
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(0.05 * static_cast<double>(i / 2)));
    return s;
}

float peakOf(const std::vector<float>& s, size_t from = 0)
{
    float peak = 0;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(Limiter, AQuietMixPassesUntouched)
{
    PeakLimiter limiter(kRate, 2);
    std::vector<float> s = tone(0.5f, 0.2);
    const std::vector<float> before = s;
    limiter.process(s.data(), s.size());
    EXPECT_EQ(s, before);
}

TEST(Limiter, AMixPastFullScaleStaysUnderTheCeilingThenRecovers)
{
    PeakLimiter limiter(kRate, 2);
    // Music and every effect channel together: nearly twice full scale.
    std::vector<float> loud = tone(1.9f, 0.2);
    limiter.process(loud.data(), loud.size());
    EXPECT_LE(peakOf(loud), PeakLimiter::kCeiling + 1e-6f);
    EXPECT_GT(peakOf(loud), 0.9f) << "limited, not silenced";
    EXPECT_GT(std::abs(loud[2 * 30] / std::sin(0.05 * 30)), 0.5) << "the level stays a level";

    // Half a second after the burst the quiet music is back at its own level.
    std::vector<float> after = tone(0.5f, 1.0);
    limiter.process(after.data(), after.size());
    EXPECT_NEAR(peakOf(after, after.size() / 2), 0.5f, 0.005f);
}

} // namespace
} // namespace zb
