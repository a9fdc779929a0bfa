// Where the user's own MODs and index live on the desktop.
#pragma once
#include <string>

namespace zb {

// The folder of the user's own MODs: $XDG_DATA_HOME/Zimbrool (~/.local/share/Zimbrool).
std::string UserDataFolder();

} // namespace zb
