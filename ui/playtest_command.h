// "zimbrool --playtest MOD ...": the play-test without a window, its progress on a terminal,
// Ctrl+C ending it with what was done written.
#pragma once
#include <string>
#include <vector>

namespace zb {

// args: what follows --playtest. Returns the exit status.
int RunPlaytestCommandLine(const std::vector<std::string>& args, const std::string& programFolder);

} // namespace zb
