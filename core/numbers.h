// The arithmetic the rules depend on: rounding ties to even, floors, saturating narrowing,
// rolls, a number's general text form and the 16-bit hit limit.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zb {

// Round to the nearest whole number, ties to the even one (10.5 -> 10, 11.5 -> 12).
inline double roundHalfEven(double v)
{
    return std::nearbyint(v);
}

// Int(): the floor.
inline double intFloor(double v)
{
    return std::floor(v);
}

// A whole value kept in a narrower field; outside the field's range it saturates.
template <typename T>
T saturate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

inline int32_t roundToInt32(double v)
{
    return saturate<int32_t>(roundHalfEven(v));
}
inline int16_t roundToInt16(double v)
{
    return saturate<int16_t>(roundHalfEven(v));
}
inline int32_t floorToInt32(double v)
{
    return saturate<int32_t>(intFloor(v));
}

// Int(n x r + 1) for r in [0, 1): a whole number from 1 to n.
inline double rollOneTo(double n, double r)
{
    return intFloor(n * r + 1);
}

// The general text form of a number: whole numbers without a point, fractions with up to
// 15 significant digits, no leading blank.
std::string formatGeneral(double v);

// The per-frame hit limit as the 16 bits that hold it: the low 16 bits, as a signed value
// (65537 gives 1, 32768 gives -32768).
inline int16_t HitLimit(int32_t hitsPerFrame)
{
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint32_t>(hitsPerFrame) & 0xFFFFu));
}

} // namespace zb
