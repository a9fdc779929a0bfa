// The side column: the spell list with its caption, the key box and the game's buttons (pause,
// stop, exit); it mirrors the spell list and the buttons' models.
#pragma once
#include <cstdint>

#include "ui/ui_util.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zb {

struct Engine;
class KeyBox;

// The side column's controls, placed on the window's client area as the layout says.
class SideColumn {
public:
    // `run` runs the buttons' handlers, `playerInput` the player's pick of a spell, as the
    // window runs them.
    SideColumn(Engine& engine, QWidget* client, Runner run, Runner playerInput);
    // The box that takes the game keys; the window hands them to the engine.
    KeyBox* keyBox() const { return picKey_; }
    // The spell list after a change to it, the spell chosen, and the buttons; the game's own
    // buttons are off while a replay is watched.
    void sync(bool watching);
    // The MOD's caption, shortened to its box where it is too long.
    void syncCaption();

private:
    Engine& engine_;
    QLabel* lblWeaponListCaption_;
    QListWidget* lstWeapons_;
    KeyBox* picKey_;
    QPushButton* cmdPause_;
    QPushButton* cmdStop_;
    uint64_t shownSpellList_ = 0; // the spell list's version lstWeapons shows
};

} // namespace zb
