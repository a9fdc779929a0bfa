// The random-number service, and the seeded Mersenne Twister the program uses.
#pragma once
#include <cstdint>
#include <random>

namespace zb {

// Uniform draws in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    // Returns the seed, so that the same numbers can be drawn again.
    virtual uint64_t seedFromClock() = 0;
    virtual void seed(uint64_t s) = 0;
};

class MersenneRandom : public Random {
public:
    explicit MersenneRandom(uint64_t seed = 1) : gen_(seed) {}
    double next() override;
    uint64_t seedFromClock() override;
    void seed(uint64_t s) override { gen_.seed(s); }

private:
    std::mt19937_64 gen_;
};

} // namespace zb
