// The high-score table in the settings store, and the replay each row may link.
#include "play/scores.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "core/engine.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "play/replay.h"

namespace zb {

namespace {

// A stored score within 32 bits; anything else reads as 0, like a missing row.
int32_t parseScore(const std::string& text)
{
    return static_cast<int32_t>(storedNumber(text, INT32_MIN, INT32_MAX).value_or(0));
}

constexpr const char* kReplayKey = "Replay";
const std::string kLinkPrefix = "score-";
const std::string kLinkSuffix = ".zrp";

// Only a name the program gives links a replay: the settings file may be edited by hand, and
// a link must never reach out of the replays folder or onto last.zrp.
bool isReplayLink(const std::string& name)
{
    if (name.size() <= kLinkPrefix.size() + kLinkSuffix.size() || !name.starts_with(kLinkPrefix) ||
        !name.ends_with(kLinkSuffix))
        return false;
    return std::all_of(name.begin() + static_cast<long>(kLinkPrefix.size()),
                       name.end() - static_cast<long>(kLinkSuffix.size()),
                       [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// A linked file's path; empty without a replays folder.
std::string linkPath(const Engine& e, const std::string& name)
{
    const std::string folder = ReplayFolder(e);
    return folder.empty() ? folder : folder + "/" + name;
}

bool linkedByRow(const Engine& e, const std::string& name)
{
    return std::any_of(e.highScores.begin(), e.highScores.begin() + kStoredScores,
                       [&name](const ScoreEntry& s) { return s.replay == name; });
}

} // namespace

std::string ScoreSection(const Engine& e, int row)
{
    return e.game.modName + "-Score" + std::to_string(row);
}

void LoadScores(Engine& e)
{
    for (int i = 0; i < kStoredScores; ++i) {
        ScoreEntry& s = e.highScores[i];
        const std::string section = ScoreSection(e, i);
        s.score = parseScore(e.sv.settings.read(section, "Final", "0"));
        s.player = e.sv.settings.read(section, "Player", "None");
        s.isNew = false;
        s.replay = e.sv.settings.read(section, kReplayKey, "");
        if (!isReplayLink(s.replay))
            s.replay.clear();
    }
    e.play.players.clear();
    ++e.play.playersVersion;
    for (int i = 0; i < kStoredScores; ++i) {
        const ScoreEntry& s = e.highScores[i];
        e.play.players.push_back(std::to_string(i + 1) + "\t" + std::to_string(s.score) + "\t" +
                                 s.player);
    }
}

void SaveScores(Engine& e)
{
    SaveSettings(e, [&e] {
        for (int i = 0; i < kStoredScores; ++i) {
            const ScoreEntry& s = e.highScores[i];
            const std::string section = ScoreSection(e, i);
            e.sv.settings.write(section, "Final", storedNumberText(s.score));
            e.sv.settings.write(section, "Player", s.player);
            // A table that never linked a replay leaves the file as it always was.
            if (!s.replay.empty() || !e.sv.settings.read(section, kReplayKey, "").empty())
                e.sv.settings.write(section, kReplayKey, s.replay);
        }
    });
}

std::string ScoreReplayPath(const Engine& e, int row)
{
    if (row < 0 || row >= kStoredScores)
        return {};
    const std::string& name = e.highScores[static_cast<size_t>(row)].replay;
    return name.empty() ? name : linkPath(e, name);
}

std::string NewScoreReplayName(const Engine& e)
{
    if (ReplayFolder(e).empty())
        return {};
    // When the game was recorded, for people; a count after it when that is taken.
    std::string stamp;
    for (char c : e.recording.replay.header.recordedAt)
        if (std::isdigit(static_cast<unsigned char>(c)))
            stamp += c;
    const std::string base = kLinkPrefix + (stamp.empty() ? "game" : stamp);
    for (int count = 1;; ++count) {
        const std::string name =
            base + (count > 1 ? "-" + std::to_string(count) : std::string()) + kLinkSuffix;
        if (!linkedByRow(e, name) && !pathExists(linkPath(e, name)))
            return name;
    }
}

void DropScoreReplay(Engine& e, ScoreEntry& row)
{
    const std::string name = std::exchange(row.replay, {});
    if (!name.empty() && !linkedByRow(e, name) && !ReplayFolder(e).empty())
        removeFile(linkPath(e, name));
}

} // namespace zb
