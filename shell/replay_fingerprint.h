// The MOD fingerprint a replay carries: a hash of the files that make its games, so that a
// replay plays back only on the MOD it was recorded with.
#pragma once
#include <string>

#include "core/recording.h"

namespace zb {

struct Engine;

// A hash of iface.txt and the files the loaded MOD names (NamedModFiles) in its data, picture
// and music folders, each as far as it is ever read:
// a replay plays back only on the MOD it was recorded with.
std::string ModFingerprint(const Engine& e);

// Whether the loaded MOD is the one the replay was recorded with; else the reason, for people.
std::string ReplayModMismatch(const Engine& e, const ReplayHeader& h);

} // namespace zb
