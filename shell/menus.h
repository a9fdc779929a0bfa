// The main window's menu commands: editor files, help, load, reload, quit.
#pragma once
#include <string>

namespace zb {

struct Engine;

// The data files the "Editor Files" menu opens, by their menu captions.
enum class EditorFile { Game, Enemy, EnmWeapon, Money, Music, Wizard, WizWeapon, IFace, Index };

// The real path of the file an Editors menu item opens.
std::string EditorFilePath(Engine& e, EditorFile f);
// An "Editor Files" item: the file in the user's text editor; the program does not wait.
void OpenEditorFile(Engine& e, EditorFile f);
// "Contents": the MOD's help index in the browser.
void OpenHelp(Engine& e);
// "Minimize".
void MinimizePlayWindow(Engine& e);
// "Load MOD ...": a running game is left, without a score, once the player confirms: the game
// cannot go on behind the selector.
void LoadModMenu(Engine& e);
inline constexpr const char* kLeaveGameQuestion =
    "A game is in progress. Leave it without a score and choose another MOD?";
// "Reload Program": the current MOD again from its files; one that no longer loads is told and
// the selector shows.
void ReloadProgram(Engine& e);
// "Quit", "E&xit Game" and the close box: saves the scores, stops the music, ends.
void QuitProgram(Engine& e);
// Click on the logo's labels: the keys go to picKey again.
void LogoClick(Engine& e);

} // namespace zb
