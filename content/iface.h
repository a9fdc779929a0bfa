// Reading iface.txt at the MOD root: its sub-folders and captions.
#pragma once

namespace zb {

struct Engine;

// Reads iface.txt at the MOD root: the five sub-folders and the eight captions.
// Any failure is an UnzipError naming the catalogue entry's folder.
void ReadIFaceFile(Engine& e);

} // namespace zb
