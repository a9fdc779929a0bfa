// A number's general text form.
#include "core/numbers.h"
#include <cstdio>

namespace zb {

std::string formatGeneral(double v)
{
    if (v == 0)
        return "0"; // also for -0
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v); // 0.25, 1.5; exponent form only for extremes
    return buf;
}

} // namespace zb
