// "zimbrool --formats": the description of every data file as JSON, for the tools that write
// MOD files.
#pragma once
#include <string>

namespace zb {

// Every file by its name, its parts in order, every field by the guide's name with its
// label, meaning, kind, ranges, usual range and default.
std::string FormatsJson();

} // namespace zb
