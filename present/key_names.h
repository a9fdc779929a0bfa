// The names a player knows keys by, from their Windows key codes.
#pragma once
#include <cstdint>
#include <string>

namespace zb {

// A readable name of a Windows key code, as a player knows the key: "Left arrow", "A",
// "Space", "F1", "Num 5". A code without a name reads "Key " + the code.
std::string KeyName(int16_t code);

} // namespace zb
