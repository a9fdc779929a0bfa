#pragma once
#include <ostream>
#include <string>

namespace zb {

class PictureLoader;

// Exit statuses of the checker.
inline constexpr int kCheckClean = 0;
inline constexpr int kCheckErrors = 1;
inline constexpr int kCheckCannotRun = 2;

// "zimbrool --check": loads MODs headless, exactly as "Run MOD" reads them, with the user's
// settings untouched, and prints each failure as "file:line: error: message" (the form
// editors jump to) and a one-line summary. mod is a name from the catalogue or a MOD folder;
// empty checks every catalogued MOD.
int CheckMods(PictureLoader& pictures, const std::string& programFolder,
              const std::string& userFolder, const std::string& mod, std::ostream& out);

} // namespace zb
