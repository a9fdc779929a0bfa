// The checker's look at the main window: captions its controls would draw shortened.
#pragma once
#include "core/problems.h"

namespace zb {

struct Engine;

// The checker's look at the main window: warns at its iface.txt item of each caption that the
// window, at its design size and in the font of the control that shows it, draws shortened.
void CheckCaptionsFit(Engine& e, ProblemLog& log);

} // namespace zb
