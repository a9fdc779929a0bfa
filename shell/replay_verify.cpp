// "--verify-replay": a replay played headless on its MOD from the catalogue, every checkpoint
// compared.
#include "shell/replay_verify.h"

#include <iostream>
#include <optional>

#include "content/items.h"
#include "core/engine.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "play/replay_player.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"
#include "shell/replay_file.h"
#include "shell/replay_fingerprint.h"

namespace zb {

namespace {

// The catalogue entry a replay was recorded on: the first of its name, or of its name and folder
// when the replay names the folder (a user's MOD may be named like a bundled one).
int32_t recordedMod(const Engine& e, const ReplayHeader& h)
{
    // Fallback for a replay whose folder matches no entry: the first MOD of its name is returned
    // all the same, so that ReplayModMismatch can say what differs. It stays -1 when no entry has
    // the name.
    int32_t byName = -1;
    for (int32_t i = 0; i < e.modCount; ++i) {
        const ModEntry& entry = e.mods[static_cast<size_t>(i)];
        if (entry.name != h.modName)
            continue;
        if (h.modFolder.empty() || lastName(resolvePath(entry.folder)) == h.modFolder)
            return i;
        if (byName < 0)
            byName = i;
    }
    return byName;
}

} // namespace

int VerifyReplay(PictureLoader& pictures, const std::string& programFolder,
                 const std::string& userFolder, const std::string& path, std::ostream& out)
{
    auto refuse = [&](const ReplayFileError& err) {
        out << path;
        if (err.line > 0)
            out << ':' << err.line;
        out << ": error: " << err.what() << '\n';
        return kReplayCannotRun;
    };
    ReplayOutline replay;
    try {
        // Read to its end before an engine is made, so a broken file costs no MOD load. The header
        // picks the MOD below, and the result is kept for the closing line.
        replay = ScanReplayFile(path);
    } catch (const ReplayFileError& err) {
        return refuse(err);
    }
    HeadlessEngine run(pictures, programFolder, userFolder);
    const std::unique_ptr<Engine>& e = run.engine;
    try {
        // An unreadable user index comes back as a value, not a throw: it is told on cerr, apart
        // from the verdict on out, and the run goes on.
        if (const std::optional<ReadError> user = ReadModIndexes(*e))
            std::cerr << UserIndexReport(*user, true) << '\n';
        const int32_t found = recordedMod(*e, replay.header);
        if (found < 0) {
            out << "zimbrool: the replay's MOD \""
                << ReportQuote(replay.header.modName, kReportItemChars) << "\" is not installed\n";
            return kReplayCannotRun;
        }
        // Set before LoadMod, which is given no index; ReplayModMismatch reads it too, for the
        // folder's name.
        e->currentMod = static_cast<int16_t>(found);
        LoadMod(*e);
    } catch (const std::exception& err) {
        out << "zimbrool: the replay's MOD cannot be loaded: " << err.what() << '\n';
        return kReplayCannotRun;
    }
    // Asked only after LoadMod, because the fingerprint hashes the files that the loaded MOD
    // names.
    if (const std::string why = ReplayModMismatch(*e, replay.header); !why.empty()) {
        out << "zimbrool: " << why << '\n';
        return kReplayCannotRun;
    }
    e->field.drawn = false; // nobody looks: as fast as the rules go
    // Declared outside the try so that it outlives it: the player reads its entries from this body
    // while it steps.
    std::optional<ReplayFileBody> body;
    try {
        body.emplace(path);
    } catch (const ReplayFileError& err) {
        return refuse(err);
    }
    ReplayPlayer player(*e, replay, *body);
    try {
        player.start();
        // The end of the loop does not tell a match from a difference, so desync() is asked
        // afterwards.
        while (player.step()) {
        }
    } catch (const ReadError& err) {
        out << "zimbrool: the MOD failed while the replay ran: " << err.what() << '\n';
        return kReplayCannotRun;
    }
    if (const auto& d = player.desync()) {
        out << "desync at level " << d->level << ", frame " << d->frame << ": " << d->what << '\n';
        return kReplayDesync;
    }
    // The outcome printed is the one the scan found in the file; the frame count comes from the
    // player. Without an ended game only the frames are told.
    const ReplayResult& res = replay.result;
    out << "replay verified: " << player.frame() << " frames";
    if (res.ended)
        out << ", " << (res.won ? "won" : "lost") << " at level " << res.level << " with score "
            << res.score;
    out << '\n';
    return kReplayMatches;
}

} // namespace zb
