// Replay files (.zrp): writing and reading them, the MOD fingerprint, the last game's and the
// high scores' replays, saving one, and "--verify-replay".
#pragma once
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/recording.h"
#include "play/replay.h"

namespace zb {

struct Engine;
class PictureLoader;

// A replay file that cannot be read: what is wrong, and the line (0: the file as a whole).
struct ReplayFileError : std::runtime_error {
    ReplayFileError(int lineNumber, const std::string& what);
    int line;
};

inline constexpr int kReplayVersion = 1;
inline constexpr const char* kReplayExtension = "zrp";
inline constexpr uintmax_t kReplayFileBytes = 64u << 20;
// The longest line a replay may hold; the program's own lines are far shorter (a cheat box's
// text is the longest).
inline constexpr size_t kReplayLineBytes = 4096;
// Entries of one frame at most: more than hands give, and a bound on the work of one frame.
inline constexpr int kReplayEntriesPerFrame = 64;

// The .zrp text: a header of "key value" lines, "body", one line per input or checkpoint
// with the frames since the entry before, and an "end" line when the game ended.
std::string ReplayText(const Replay& r);

// A replay read a line at a time: the header when made, then the body entry by entry, so that
// a file of any length takes little memory. Throws ReplayFileError.
class ReplayReader {
public:
    explicit ReplayReader(std::istream& in);
    const ReplayHeader& header() const { return header_; }
    // The body's next entry; nullopt after the last, and the result is then known.
    std::optional<ReplayEntry> next();
    const ReplayResult& result() const { return result_; }

private:
    bool readLine();

    std::istream& in_;
    std::string raw_;
    int lineNo_ = 0;
    int64_t frame_ = 0;
    int entriesThisFrame_ = 0;
    bool ended_ = false;
    ReplayHeader header_;
    ReplayResult result_;
};

// Throws ReplayFileError.
Replay ParseReplay(const std::string& text);
Replay ReadReplayFile(const std::string& path);
// The whole file checked, its body read and let go: what playing it needs first. Throws
// ReplayFileError.
ReplayOutline ScanReplayFile(const std::string& path);

// A replay file's body for a player, read as it plays. A file changed since it was scanned
// ends where it stops reading as a replay. Throws ReplayFileError when it cannot be opened.
class ReplayFileBody : public ReplaySource {
public:
    explicit ReplayFileBody(const std::string& path);
    std::optional<ReplayEntry> next() override;

private:
    std::unique_ptr<std::istream> in_;
    ReplayReader reader_;
};
bool WriteReplayFile(const std::string& path, const Replay& r);

// A hash of iface.txt and the files the loaded MOD names (NamedModFiles) in its data, picture
// and music folders, each as far as it is ever read:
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
