#pragma once
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/recording.h"

namespace zb {

struct Engine;
class PictureLoader;

// A replay file that cannot be read: what is wrong, and the line (0: the file as a whole).
struct ReplayFileError : std::runtime_error {
    ReplayFileError(int line, const std::string& what);
    int line;
};

inline constexpr int kReplayVersion = 1;
inline constexpr const char* kReplayExtension = "zrp";
inline constexpr uintmax_t kReplayFileBytes = 64u << 20;

// The .zrp text: a header of "key value" lines, "body", one line per input or checkpoint
// with the frames since the entry before, and an "end" line when the game ended.
std::string ReplayText(const Replay& r);
Replay ParseReplay(const std::string& text);

// Throws ReplayFileError.
Replay ReadReplayFile(const std::string& path);
bool WriteReplayFile(const std::string& path, const Replay& r);

// A hash of iface.txt and every file in the loaded MOD's data, picture and music folders:
// a replay plays back only on the MOD it was recorded with.
std::string ModFingerprint(const Engine& e);

// Whether the loaded MOD is the one the replay was recorded with; else the reason, for people.
std::string ReplayModMismatch(const Engine& e, const ReplayHeader& h);

// Where the last game is kept: "last.zrp" in ReplayFolder; empty if none.
std::string LastReplayPath(const Engine& e);
// A game that just ended goes to LastReplayPath, replacing the one before, and to the file
// of its high-score row when it ranked.
void KeepFinishedReplay(Engine& e);
// "Save replay...": the game last played, to a file the player names.
void SaveReplayAs(Engine& e);
// "Save replay..." of the high-score table: the replay of row i, to a file the player names.
void SaveScoreReplay(Engine& e, int row);
inline constexpr const char* kReplayFilter = "Zimbrool replay|*.zrp";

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
