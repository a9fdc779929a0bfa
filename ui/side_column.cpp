// The side column: the spell list with its caption, the key box and the game's buttons (pause,
// stop, exit); it mirrors the spell list and the buttons' models.
#include "ui/side_column.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/engine.h"
#include "play/game.h"
#include "play/spell_list.h"
#include "shell/menus.h"
#include "ui/widgets.h"

namespace zb {

SideColumn::SideColumn(Engine& engine, QWidget* client, Runner run, Runner playerInput)
    : engine_(engine)
{
    lblWeaponListCaption_ = make<QLabel>(client, "lblWeaponListCaption");
    setTextColor(lblWeaponListCaption_, Qt::white);
    lstWeapons_ = make<QListWidget>(client, "lstWeapons");
    // A caption's "&" marks the access key of the control it names.
    lblWeaponListCaption_->setBuddy(lstWeapons_);
    lstWeapons_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstWeapons_->setFont(fontOf(lstWeapons_, 8.25, true));
    setBackground(lstWeapons_, Qt::black);
    setTextColor(lstWeapons_, QColor(0, 0, 255));
    auto pickSpell = [playerInput = std::move(playerInput)](int row) {
        if (row < 0)
            return;
        playerInput([row](Engine& e) {
            e.lstWeapons.selected = row;
            SpellListClick(e);
        });
    };
    on(lstWeapons_, &QListWidget::currentRowChanged, pickSpell);
    // A click on the spell already chosen changes no row, yet must hand the keys back.
    on(lstWeapons_, &QAbstractItemView::clicked,
       [pickSpell](const QModelIndex& at) { pickSpell(at.row()); });

    picKey_ = make<KeyBox>(client, "picKey");

    auto gameButton = [client, run = std::move(run)](const char* name, const char* text,
                                                     EngineHandler handler) {
        auto* b = make<QPushButton>(client, name, text);
        b->setFont(fontOf(b, 8.25, true));
        // Drawn flat by the style sheet: the style's own disabled face is pale, and a pale
        // caption on it could not be read. Disabled: a darker face, caption contrast above 3:1.
        b->setStyleSheet(
            "QPushButton { background-color: #0000ff; color: white; border: 1px solid #000080;"
            " border-radius: 3px; }"
            "QPushButton:pressed { background-color: #0000a0; }"
            "QPushButton:focus { border-color: white; }"
            "QPushButton:disabled { background-color: #1a1a80; color: #9090c8; }");
        on(b, [run, handler] { run(handler); });
        return b;
    };
    cmdPause_ = gameButton("cmdPause", "Pause Game", PauseToggle);
    cmdStop_ = gameButton("cmdStop", "&Stop Popping", StopGame);
    gameButton("cmdQuit", "E&xit Game", QuitProgram);
}

void SideColumn::sync(bool watching)
{
    const PlayWindow& p = engine_.play;
    cmdPause_->setEnabled(p.pauseEnabled && !watching);
    mirrorText(cmdPause_, p.pauseCaption);
    cmdStop_->setEnabled(p.stopEnabled && !watching);

    const SpellList& spells = engine_.lstWeapons;
    const QSignalBlocker block(lstWeapons_);
    if (shownSpellList_ != spells.version) {
        shownSpellList_ = spells.version;
        mirrorItems(lstWeapons_, spells.items);
    }
    mirrorSelection(lstWeapons_, spells.selected);
}

void SideColumn::syncCaption()
{
    mirrorCaption(lblWeaponListCaption_, engine_.play.spellListCaption);
}

} // namespace zb
