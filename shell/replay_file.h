// The .zrp format: the text a replay is written as, and the reader that streams it back a line
// at a time with bounded lines and entries.
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/recording.h"
#include "play/replay_player.h"

namespace zb {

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

// Writes the replay through the one atomic write, making its folder if need be.
bool WriteReplayFile(const std::string& path, const Replay& r);

} // namespace zb
