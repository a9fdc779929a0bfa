// The main window's menu commands: editor files, help, load, reload, quit.
#include "shell/menus.h"

#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/window_host.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/scores.h"
#include "shell/catalogue.h"
#include "shell/check.h"

namespace zb {

// The data files resolve through DataFilePath, but iface.txt goes through ModFilePath, and for the
// index IndexFileToEdit decides which file is meant.
std::string EditorFilePath(Engine& e, EditorFile f)
{
    switch (f) {
    case EditorFile::Game: return DataFilePath(e, "game.txt");
    case EditorFile::Enemy: return DataFilePath(e, "enemy.txt");
    case EditorFile::EnmWeapon: return DataFilePath(e, "enmweapon.txt");
    case EditorFile::Money: return DataFilePath(e, "money.txt");
    case EditorFile::Music: return DataFilePath(e, "music.txt");
    case EditorFile::Wizard: return DataFilePath(e, "wizard.txt");
    case EditorFile::WizWeapon: return DataFilePath(e, "wizweapon.txt");
    case EditorFile::IFace: return ModFilePath(e, "iface.txt");
    case EditorFile::Index: return IndexFileToEdit(e);
    }
    // Reached only by a value outside the listed ones; without a default label, a compiler can
    // warn when a new EditorFile has no case.
    return {};
}

void OpenEditorFile(Engine& e, EditorFile f)
{
    e.sv.launcher.openInEditor(EditorFilePath(e, f));
}

void OpenHelp(Engine& e)
{
    e.sv.launcher.openInBrowser(ModFilePath(e, e.iface.helpFolder + "\\index.htm"));
}

void MinimizePlayWindow(Engine& e)
{
    e.sv.windows.minimizePlayWindow();
}

void LoadModMenu(Engine& e)
{
    // The game cannot go on behind the selector: another MOD replaces it.
    if (e.game.running) {
        // Declining returns before anything has changed: the game runs on and the selector is not
        // shown. LeaveGame comes only after a yes, and with no game running the question is
        // skipped.
        if (!e.sv.dialogs.confirm(kLeaveGameQuestion, "Load MOD"))
            return;
        LeaveGame(e);
    }
    e.sv.windows.showSelector();
    e.sv.windows.hidePlayWindow();
}

void ReloadProgram(Engine& e)
{
    LoadModOrReport(e);
}

void QuitProgram(Engine& e)
{
    // Ending the program comes last, because saving the scores and stopping the music both still
    // need the running engine.
    SaveScores(e);
    StopMusic(e);
    e.sv.windows.endProgram(0);
}

void LogoClick(Engine& e)
{
    e.sv.windows.focusKeyBox();
}

} // namespace zb
