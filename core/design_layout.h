// The main window's controls at their design places.
#pragma once
#include "core/controls.h"

namespace zb {

// The main window's controls at their design places, containers before what they hold.
WindowLayout DesignLayout();

} // namespace zb
