// Loading a MOD: preparing, its readers in their fixed order, showing it on the start panel,
// and the list of files it names.
#include "shell/load_mod.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "content/iface.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "content/scheme_file.h"
#include "content/setup_panel.h"
#include "core/engine.h"
#include "core/limits.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/window_host.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/scores.h"
#include "play/sounds.h"
#include "present/layout.h"
#include "present/options.h"
#include "shell/replay_fingerprint.h"

namespace zb {

namespace fs = std::filesystem;

void PrepareModLoad(Engine& e)
{
    e.sv.random.seedFromClock();
    ResetTables(e);
    ClearField(e);
    const ModEntry& mod = e.mods[e.currentMod];
    e.game.modPath = mod.folder + "\\";
    e.game.modName = mod.name;
    e.game.modIcon = mod.icon;
}

void ShowModOnStartPanel(Engine& e)
{
    e.play.startEnabled = false; // an enemy type must be checked first
    PointSchemeList(e, e.sv.programFolder);
    PointSchemeList(e, e.game.modPath);
    e.play.modName = e.game.modName;
    e.play.caption = e.game.modName;
    // The icon path is used as the catalogue gives it, relative to the program's folder.
    const std::string icon = resolvePath(e.game.modIcon);
    LoadPicture(e, icon);
    e.play.iconPath = icon;
}

void LoadMod(Engine& e)
{
    PrepareModLoad(e);
    ReadModFiles(e);

    e.sv.windows.showPlayWindow();
    LeaveGame(e); // nothing of a game in another MOD stays on the window
    HidePanels(e);
    e.play.levelText = e.play.scoreText = "0"; // the level and score of the reset game
    e.play.startVisible = true;
    ShowModOnStartPanel(e);
    RestoreSetup(e);

    // The first-run page opens once per MOD and program version: it is marked as seen only
    // once it was shown.
    const std::string misc = e.game.modName + "-Misc";
    if (e.sv.settings.read(misc, "FirstRun", "") != kProgramVersion &&
        e.sv.launcher.openInBrowser(ModFilePath(e, "first_run.htm")))
        SaveSettings(e, [&] { e.sv.settings.write(misc, "FirstRun", kProgramVersion); });
    PlayTrack(e, MusicKind::Menu);
    ArmLayout(e);
    FitToScreen(e);
}

ModEntry ModInFolder(const std::string& folder)
{
    return ModEntry{fs::path(folder).filename().string(), folder, folder + "/icon.bmp"};
}

void PickOnlyMod(Engine& e, const ModEntry& mod)
{
    e.mods[0] = mod;
    e.modCount = 1;
    e.currentMod = 0;
}

void LoadOnlyMod(Engine& e, const ModEntry& mod)
{
    PickOnlyMod(e, mod);
    LoadMod(e);
}

namespace {

const ModReader kReadSteps[] = {
    {"iface.txt",
     [](Engine& e) {
         ReadIFaceFile(e);
         e.spellsAvailable = 0;
     }},
    {"enemy.txt", ReadEnemyFile},
    {"wizard.txt", LoadWizard},
    {"wizweapon.txt", LoadSpells},
    {"game.txt", ReadGameFile},
    {"money.txt", ReadMoneyFile},
    {"", LoadOptions},
    {"enmweapon.txt", ReadEnemyWeaponFile},
    {"", LoadScores},
    {"music.txt", ReadMusicFile},
    {"sounds.txt", ReadSoundFile},
    {"", LoadSoundEffects},
    {"feedback.txt", ReadFeedbackFile},
};

} // namespace

const std::span<const ModReader> kModReaders = kReadSteps;

void ReadModFiles(Engine& e)
{
    e.modPictures.clear();
    for (const ModReader& step : kModReaders)
        step.read(e);
    // Read again after a save, the MOD is another version for the replays of its games.
    if (e.recording.enabled)
        e.recording.modHash = ModFingerprint(e);
}

namespace {

// Whether path, its links followed, is in the folder tree of root (itself canonical).
bool isInside(const fs::path& root, const std::string& path)
{
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    const auto [r, p] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return r == root.end() && p != real.end();
}

} // namespace

std::vector<ModFile> NamedModFiles(const Engine& e)
{
    std::vector<ModFile> files{{ModFilePath(e, "iface.txt"), kDataFileBytes}};
    for (const ModReader& step : kModReaders)
        if (*step.file && std::string_view(step.file) != "iface.txt")
            files.push_back({DataFilePath(e, step.file), kDataFileBytes});
    for (const std::string& picture : e.modPictures)
        files.push_back({picture, kPictureFileBytes});
    const MusicConfig& m = e.music;
    std::vector<std::string> tracks{m.menuTrack, m.winTrack, m.loseTrack};
    tracks.insert(tracks.end(), m.gameTracks.begin(),
                  m.gameTracks.begin() + std::clamp<int>(m.gameTrackCount, 0, kTypeSlots));
    for (const std::string& track : tracks)
        if (!track.empty())
            files.push_back({MusicTrackPath(e, track), kMusicFileBytes});
    const SoundSet& s = e.soundSet;
    auto addSounds = [&files](const auto& list) {
        for (const Sound& sound : list)
            if (!sound.path.empty())
                files.push_back({sound.path, kSoundFileBytes});
    };
    addSounds(s.byKind);
    addSounds(s.casts);
    addSounds(s.deaths);
    addSounds(s.catches);

    std::error_code ec;
    const fs::path root = fs::canonical(ModFilePath(e, ""), ec);
    std::erase_if(files, [&](const ModFile& f) { return ec || !isInside(root, f.path); });
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

} // namespace zb
