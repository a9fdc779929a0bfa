// The one conversion of the engine's UTF-8 text into Qt's strings, for the adapters.
#pragma once
#include <QString>
#include <string>

namespace zb {

inline QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace zb
