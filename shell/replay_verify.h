// "--verify-replay": a replay played headless on its MOD from the catalogue, every checkpoint
// compared.
#pragma once
#include <ostream>
#include <string>

namespace zb {

class PictureLoader;

// Exit statuses of the verifier.
inline constexpr int kReplayMatches = 0;
inline constexpr int kReplayDesync = 1;
inline constexpr int kReplayCannotRun = 2;

// "zimbrool --verify-replay FILE": plays the replay headless on its MOD from the catalogue
// and compares every checkpoint. Prints "desync at level L, frame F: ..." on the first
// difference.
int VerifyReplay(PictureLoader& pictures, const std::string& programFolder,
                 const std::string& userFolder, const std::string& path, std::ostream& out);

} // namespace zb
