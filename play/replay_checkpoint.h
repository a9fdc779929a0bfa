// A checkpoint: the state a replay must reproduce summed up and hashed, and how two of them
// differ in words.
#pragma once
#include <string>

#include "core/recording.h"

namespace zb {

struct Engine;

// The state a replay must reproduce, summed up.
Checkpoint TakeCheckpoint(const Engine& e, bool levelEnd);
// What differs between a recorded checkpoint and the one the replay reached; empty if none.
std::string Difference(const Checkpoint& recorded, const Checkpoint& replayed);
// "a checkpoint at frame F" or "a level end at frame F".
std::string DescribeCheckpoint(const Checkpoint& c);

} // namespace zb
