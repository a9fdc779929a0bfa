// The checker run as "zimbrool --check" runs it, for tests: its exit status and output.
#pragma once
#include <sstream>
#include <string>

#include "platform/qt/qt_pictures.h"
#include "shell/check.h"

namespace zb::test {

// What "zimbrool --check" gave: its exit status and its output.
struct Checked {
    int status;
    std::string output;
};

inline Checked RunCheck(const std::string& programFolder, const std::string& mod,
                        const ExtraCheck& extra = {})
{
    QtPictureLoader pictures;
    std::ostringstream out;
    const int status = CheckMods(pictures, programFolder, "", mod, out, extra);
    return {status, out.str()};
}

} // namespace zb::test
