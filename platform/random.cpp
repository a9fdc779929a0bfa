// The seeded Mersenne Twister the program draws its random numbers from.
#include "platform/random.h"
#include <chrono>

namespace zb {

double MersenneRandom::next()
{
    // 53 random bits: never 1.0.
    return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

uint64_t MersenneRandom::seedFromClock()
{
    const uint64_t s =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    gen_.seed(s);
    return s;
}

} // namespace zb
