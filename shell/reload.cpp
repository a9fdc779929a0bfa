// Reading the running MOD again after its author saved a file, keeping the start panel.
#include "shell/reload.h"

#include <algorithm>

#include "content/items.h"
#include "content/mod_files.h"
#include "content/setup_panel.h"
#include "core/engine.h"
#include "play/music.h"
#include "shell/check.h"
#include "shell/load_mod.h"

namespace zb {

namespace {

// A problem's place as the MOD's author finds it: from the MOD's folder.
std::string statusOf(const Engine& e, Problem p)
{
    std::string folder = ModFilePath(e, "");
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (p.file.rfind(folder + "/", 0) == 0)
        p.file = p.file.substr(folder.size() + 1);
    return ProblemLine(p);
}

// The first error's file's first problem: an error after a shifted item is told at the
// shift, where the reading went wrong. Without an error, the first warning.
const Problem* firstProblem(const ProblemLog& log)
{
    const auto error = std::find_if(log.problems.begin(), log.problems.end(), [](const Problem& p) {
        return p.kind == Problem::Kind::Error;
    });
    if (error == log.problems.end())
        return log.problems.empty() ? nullptr : &log.problems.front();
    return &*std::find_if(log.problems.begin(), error + 1,
                          [&](const Problem& p) { return p.file == error->file; });
}

} // namespace

bool CanReloadMod(const Engine& e)
{
    // The end panel shows the finished game's field and meters, which a reload would clear.
    return !e.game.running && !e.play.endingVisible;
}

std::string ReloadMod(Engine& e, const std::string& changedFile)
{
    const ProblemLog log = CheckModApart(e);
    const Problem* first = firstProblem(log);
    if (log.count(Problem::Kind::Error))
        return "Not reloaded: " + statusOf(e, *first);

    const SetupPanel kept = e.setup;
    const MusicConfig keptMusic = e.music;
    try {
        PrepareModLoad(e);
        ReadModFiles(e);
        ShowModOnStartPanel(e);
    } catch (const std::exception& err) { // changed again while it was read
        return std::string("Not reloaded: ") + err.what();
    }
    // A type keeps its check by name: rows may have moved.
    const CheckList& types = e.setup.wumkinTypes;
    for (size_t i = 0; i < kept.wumkinTypes.items.size(); ++i) {
        const auto at =
            std::find(types.items.begin(), types.items.end(), kept.wumkinTypes.items[i]);
        if (kept.wumkinTypes.checked[i] && at != types.items.end())
            SetWumkinTypeChecked(e, static_cast<int32_t>(at - types.items.begin()), true);
    }
    if (kept.schemeSelected >= 0 &&
        kept.schemeSelected < static_cast<int32_t>(kept.schemeFiles.size())) {
        const auto& files = e.setup.schemeFiles;
        const auto at = std::find(files.begin(), files.end(),
                                  kept.schemeFiles[static_cast<size_t>(kept.schemeSelected)]);
        if (at != files.end())
            e.setup.schemeSelected = static_cast<int32_t>(at - files.begin());
    }
    e.setup.schemeChosen = kept.schemeChosen;
    UpdateStartButton(e);
    // What plays goes on playing; a new menu track starts in its place.
    const bool newMenuTrack =
        keptMusic.currentKind == MusicKind::Menu && keptMusic.menuTrack != e.music.menuTrack;
    e.music.currentKind = keptMusic.currentKind;
    e.music.repeatTrack = keptMusic.repeatTrack;
    e.music.currentGameTrack = keptMusic.currentGameTrack;
    if (newMenuTrack)
        PlayTrack(e, MusicKind::Menu);

    std::string status = "Reloaded " + changedFile;
    if (first)
        status += "; " + statusOf(e, *first);
    return status;
}

} // namespace zb
