// What the player sees, as text, for the end-to-end journeys, written on a signal.
#pragma once
#include <QString>

namespace zb {

// What the player sees, as text, for the end-to-end journeys: one line per shown window,
// then one per shown control of it that carries text, has the keys, is a list (its text is
// its current item's, as a table's is its current cell's) or shows the field. Fields are separated by tabs:
//   window <title> <x,y,width,height of the frame> <states: active minimized fullscreen>
//   control <object name> <class> <text> <x,y,width,height in the window> <states:
//           enabled|disabled focus default cut stale marked shaken>
// "cut" marks a text wider or taller than the room its control gives it; "stale" a field whose
// pixels in the window differ from the field painted whole (an earlier frame left behind);
// "marked" a table's current cell that a problem lands on; "shaken" a field drawn away from its
// place by a shake.
QString StatusText();

// When the program is started with ZIMBROOL_STATUS_FILE naming a file, each SIGUSR1 writes
// StatusText() there (whole, by a rename), also while a modal box is up.
void InstallStatusDump(const QString& path);

} // namespace zb
