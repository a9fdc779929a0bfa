// The command line: the options that run without a window, and the MOD to start in.
#pragma once
#include <optional>
#include <string>

namespace zb {

// The options that run without a window (--help, --version, --check). Returns the exit status
// when the command line asked for one of them or was wrong; nullopt to start the game, then
// with modToStart set when --mod names the MOD to start in instead of the selector, and edit
// set when --edit names it to open in the editor.
std::optional<int> RunCommandLine(int argc, char** argv, std::string& modToStart, bool& edit);

} // namespace zb
