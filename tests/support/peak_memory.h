// The peak resident memory of this process, for the long runs that show it stays bounded.
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>

namespace zb::quiet {

// VmHWM of this process in kB; -1 where the system does not tell.
inline long PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace zb::quiet
