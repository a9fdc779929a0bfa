#include "shell/load_mod.h"

#include "content/iface.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "content/setup_panel.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/window_host.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/scores.h"
#include "present/layout.h"
#include "present/options.h"
#include "shell/replays.h"

namespace zb {

void LoadMod(Engine& e)
{
    e.sv.random.seedFromClock();
    ResetTables(e);
    ClearField(e);
    const ModEntry& mod = e.mods[e.currentMod];
    e.game.modPath = mod.folder + "\\";
    e.game.modName = mod.name;
    e.game.modIcon = mod.icon;
    ReadModFiles(e);
    if (e.recording.enabled)
        e.recording.modHash = ModFingerprint(e);

    e.sv.windows.showPlayWindow();
    LeaveGame(e); // nothing of a game in another MOD stays on the window
    HidePanels(e);
    e.play.levelText = e.play.scoreText = "0"; // the level and score of the reset game
    e.play.startVisible = true;
    e.play.startEnabled = false; // an enemy type must be checked first
    PointSchemeList(e, e.sv.programFolder);
    PointSchemeList(e, e.game.modPath);
    e.play.modName = e.game.modName;
    e.play.caption = e.game.modName;
    // The icon path is used as the catalogue gives it, relative to the program's folder.
    const std::string icon = resolvePath(e.game.modIcon);
    LoadPicture(e, icon);
    e.play.iconPath = icon;

    // The first-run page opens once per MOD and program version.
    const std::string misc = e.game.modName + "-Misc";
    if (e.sv.settings.read(misc, "FirstRun", "") != kProgramVersion) {
        SaveSettings(e, [&] { e.sv.settings.write(misc, "FirstRun", kProgramVersion); });
        e.sv.launcher.openInBrowser(resolvePath(e.game.modPath + "first_run.htm"));
    }
    PlayTrack(e, MusicKind::Menu);
    ArmLayout(e);
    FitToScreen(e);
}

void ReadModFiles(Engine& e)
{
    ReadIFaceFile(e);
    e.spellsAvailable = 0;
    ReadEnemyFile(e);
    LoadWizard(e);
    LoadSpells(e);
    ReadGameFile(e);
    ReadMoneyFile(e);
    LoadOptions(e);
    ReadEnemyWeaponFile(e);
    LoadScores(e);
    ReadMusicFile(e);
}

} // namespace zb
