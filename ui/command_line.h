#pragma once
#include <optional>

namespace zb {

// The options that run without a window (--help, --version, --check). Returns the exit status
// when the command line asked for one of them or was wrong; nullopt to start the game.
std::optional<int> RunCommandLine(int argc, char** argv);

} // namespace zb
