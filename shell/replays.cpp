// The replays the player keeps: the last game's, each high-score row's, and "Save replay..."
// of either to a file of the player's choice.
#include "shell/replays.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "play/replay.h"
#include "play/scores.h"
#include "shell/replay_file.h"

namespace zb {

namespace fs = std::filesystem;

std::string LastReplayPath(const Engine& e)
{
    const std::string folder = ReplayFolder(e);
    // Without a replay folder the path stays empty, which tells callers to write nothing;
    // "/last.zrp" would point to the root of the drive.
    return folder.empty() ? folder : folder + "/last.zrp";
}

void KeepFinishedReplay(Engine& e)
{
    Recording& r = e.recording;
    if (!r.finished)
        return;
    // Cleared before anything is written, so a second call for the same game does nothing.
    r.finished = false;
    if (r.playback)
        return; // a replay watched again is not the player's last game
    if (const std::string path = LastReplayPath(e); !path.empty())
        WriteReplayFile(path, r.replay); // a replay that cannot be kept costs the player nothing
    // Taken out of the recording, so the next game cannot write over this one's ranked file. It is
    // empty when the game has no ranked replay, and the loop then does not run.
    const std::string ranked = std::exchange(r.rankedFile, {});
    for (int i = 0; i < kStoredScores && !ranked.empty(); ++i)
        if (e.highScores[i].replay == ranked && !WriteReplayFile(ScoreReplayPath(e, i), r.replay)) {
            // Not kept: the row links nothing rather than a file that is not there.
            e.highScores[i].replay.clear();
            SaveScores(e);
        }
}

namespace {

// Asks where the replay goes and puts it there, with the replay's extension, through write.
template <typename Write>
void saveReplay(Engine& e, Write write)
{
    const std::optional<std::string> path = e.sv.dialogs.saveFile(kReplayFilter, ReplayFolder(e));
    if (!path)
        return;
    std::string file = *path;
    if (fs::path(file).extension() != std::string(".") + kReplayExtension)
        file += std::string(".") + kReplayExtension;
    if (!write(file))
        e.sv.dialogs.message("The replay cannot be written to " + file + ": " +
                                 writeFailureReason(file),
                             kProgramTitle);
}

} // namespace

namespace {

bool lastGameToSave(const Engine& e)
{
    const Recording& r = e.recording;
    // A watched replay's own recording is let go as it plays: that file is the player's already.
    return !r.playback && (!r.replay.body.empty() || r.replay.result.ended);
}

} // namespace

void SaveReplayAs(Engine& e)
{
    const Recording& r = e.recording;
    if (!lastGameToSave(e))
        return;
    saveReplay(e, [&](const std::string& file) { return WriteReplayFile(file, r.replay); });
}

bool ScoreReplayToSave(const Engine& e, int row)
{
    return row < 0 ? lastGameToSave(e) && e.recording.replay.result.ended
                   : !ScoreReplayPath(e, row).empty();
}

void SaveScoreReplay(Engine& e, int row)
{
    if (row < 0) {
        if (ScoreReplayToSave(e, row))
            SaveReplayAs(e);
        return;
    }
    const std::string path = ScoreReplayPath(e, row);
    if (path.empty())
        return;
    // Checked as a stream and copied as bytes: a long file is never held whole.
    try {
        ScanReplayFile(path);
    } catch (const ReplayFileError& err) {
        e.sv.dialogs.message("The replay of rank " + std::to_string(row + 1) + " (" + path +
                                 ") cannot be read: " + err.what() + ".",
                             kProgramTitle);
        return;
    }
    saveReplay(e, [&](const std::string& file) {
        return copyFileAtomically(path, file, kReplayFileBytes);
    });
}

} // namespace zb
