#pragma once
#include <cstdint>
#include <random>

namespace zb {

// Uniform draws in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    virtual void seedFromClock() = 0;
};

class MersenneRandom : public Random {
public:
    explicit MersenneRandom(uint64_t seed = 1) : gen_(seed) {}
    double next() override;
    void seedFromClock() override;
    void seed(uint64_t s) { gen_.seed(s); }

private:
    std::mt19937_64 gen_;
};

} // namespace zb
