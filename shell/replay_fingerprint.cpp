// The MOD fingerprint a replay carries: a hash of the files that make its games, so that a
// replay plays back only on the MOD it was recorded with.
#include "shell/replay_fingerprint.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

#include "content/mod_files.h"
#include "core/engine.h"
#include "core/fnv1a.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "shell/load_mod.h"

namespace zb {

namespace fs = std::filesystem;

std::string ModFingerprint(const Engine& e)
{
    // By their names from the MOD's folder in lower case, whatever the case they are written in.
    const fs::path mod = ModFilePath(e, "");
    // The named files of the data, picture and music folders: sounds elsewhere change no game.
    std::vector<fs::path> folders;
    for (const std::string* folder :
         {&e.iface.dataFolder, &e.iface.baseFolder, &e.iface.maskFolder, &e.iface.musicFolder})
        if (!folder->empty())
            folders.emplace_back(ModFilePath(e, *folder));
    auto counted = [&](const std::string& path) {
        return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
            const fs::path inside = fs::path(path).lexically_relative(folder);
            return !inside.empty() && *inside.begin() != "..";
        });
    };
    const std::string iface = ModFilePath(e, "iface.txt");
    // Feedback is drawing only: a game plays the same with any feedback.txt.
    const std::string feedback = DataFilePath(e, "feedback.txt");
    std::vector<std::pair<std::string, ModFile>> files;
    for (ModFile& file : NamedModFiles(e)) {
        if ((file.path != iface && !counted(file.path)) || file.path == feedback)
            continue;
        std::string name = fs::path(file.path).lexically_relative(mod).generic_string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        files.emplace_back(std::move(name), std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    Fnv1a h;
    std::vector<char> buffer(1 << 16);
    for (const auto& [name, file] : files) {
        if (!isReadableFile(file.path, std::numeric_limits<uintmax_t>::max()))
            continue; // missing, or no file at all
        h.addBytes(name.c_str(), name.size() + 1);
        // Beyond its bound no reader reads it: that it is there is all that counts.
        if (!isReadableFile(file.path, file.maxBytes)) {
            h.addBytes("", 1);
            continue;
        }
        std::ifstream in(file.path, std::ios::binary);
        for (uintmax_t left = file.maxBytes;
             left > 0 && (in.read(buffer.data(), static_cast<std::streamsize>(
                                                     std::min<uintmax_t>(buffer.size(), left))) ||
                          in.gcount() > 0);
             left -= static_cast<uintmax_t>(in.gcount()))
            h.addBytes(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h.value());
    return text;
}

std::string ReplayModMismatch(const Engine& e, const ReplayHeader& h)
{
    if (h.modName != e.game.modName)
        return "The replay was recorded with the MOD \"" +
               ReportQuote(h.modName, kReportItemChars) + "\", not \"" + e.game.modName + "\".";
    if (h.modHash == ModFingerprint(e))
        return {};
    // A MOD of the same name in another folder is another MOD, not another version of it.
    const std::string folder = lastName(e.mods[static_cast<size_t>(e.currentMod)].folder);
    if (!h.modFolder.empty() && h.modFolder != folder)
        return "The replay was recorded with the MOD \"" +
               ReportQuote(h.modName, kReportItemChars) + "\" of the folder \"" +
               ReportQuote(h.modFolder, kReportItemChars) + "\", which is not installed: the \"" +
               e.game.modName + "\" here, in the folder \"" +
               ReportQuote(folder, kReportItemChars) +
               "\", is another MOD. Install the replay's MOD, then play the replay again.";
    return "The replay was recorded with another version of the MOD \"" +
           ReportQuote(h.modName, kReportItemChars) +
           "\": its data, picture or music files have changed since.";
}

} // namespace zb
