// The start panel's window: its controls, mirroring the set-up model, and handing the
// player's changes to the set-up rules.
#include "ui/start_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "content/setup_panel.h"
#include "core/engine.h"
#include "play/cheats.h"
#include "play/game.h"
#include "play/wizard.h"
#include "shell/setup_changes.h"
#include "ui/widgets.h"

namespace zb {

StartPanel::StartPanel(Engine& engine, Runner run, QWidget* parent)
    : QWidget(parent), engine_(engine), run_(std::move(run))
{
    setBackground(this, palette().color(QPalette::Button));
    build();
    connectEvents();
    sync();
}

void StartPanel::build()
{
    make<QLabel>(this, "Label3", "Game Type:");
    optSchemeGame_ = make<QRadioButton>(this, "optSchemeGame", "Scheme Game");
    optSchemeGame_->setMouseTracking(true);
    optSchemeGame_->installEventFilter(this);
    optCustomGame_ = make<QRadioButton>(this, "optCustomGame", "Custom Game");

    fraSchemeGame_ = make<QGroupBox>(this, "fraSchemeGame", "Scheme Game:");
    make<QLabel>(fraSchemeGame_, "Label13",
                 "Select a scheme file from below, or press the LOAD SCHEME button to the right:")
        ->setWordWrap(true);
    cmdLoadScheme_ = make<QPushButton>(fraSchemeGame_, "cmdLoadScheme", "Load Scheme");
    filScheme_ = make<QListWidget>(fraSchemeGame_, "filScheme");

    fraCustomGame_ = make<QGroupBox>(this, "fraCustomGame", "Custom Game:");
    // An up-down's value shows in a boxed label beside it.
    auto buddy = [this](const char* name) {
        auto* l = make<QLabel>(fraCustomGame_, name);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    lblEnemyCountCaption_ = make<QLabel>(fraCustomGame_, "Label7");
    lblUPDWumkinLevels_ = buddy("lblUPDWumkinLevels");
    updWumkinLevels_ = make<UpDownBox>(fraCustomGame_, "updWumkinLevels");
    lblSetHealthCaption_ = make<QLabel>(fraCustomGame_, "lblSetHealthCaption", "Health x 100:");
    lblUPDHealth_ = buddy("lblUPDHealth");
    updHealth_ = make<UpDownBox>(fraCustomGame_, "updHealth");
    lblSetWeaponEnergyCaption_ =
        make<QLabel>(fraCustomGame_, "lblSetWeaponEnergyCaption", "Mana x 100:");
    lblUPDMagic_ = buddy("lblUPDMagic");
    updMagic_ = make<UpDownBox>(fraCustomGame_, "updMagic");
    lblDiffCaption_ = make<QLabel>(fraCustomGame_, "Label14");
    lblUPDDiff_ = buddy("lblUPDDiff");
    updDiff_ = make<UpDownBox>(fraCustomGame_, "updDiff");
    chkWumkinInc_ = make<QCheckBox>(fraCustomGame_, "chkWumkinInc", "Auto-Increment E-Count");
    chkDiffInc_ = make<QCheckBox>(fraCustomGame_, "chkDiffInc", "Auto-Increment Difficulty");
    chkRegen_ = make<QCheckBox>(fraCustomGame_, "chkRegen", "Auto-Regen x 50:");
    lblUPDRegen_ = buddy("lblUPDRegen");
    updRegen_ = make<UpDownBox>(fraCustomGame_, "updRegen");
    cmdSaveScheme_ = make<QPushButton>(fraCustomGame_, "cmdSaveScheme", "Save Scheme");
    make<QLabel>(fraCustomGame_, "Label12", "Enemy Types:");
    lstWumkinTypes_ = make<QListWidget>(fraCustomGame_, "lstWumkinTypes");
    // Four columns: entries flow down and wrap into the next column.
    lstWumkinTypes_->setFlow(QListView::TopToBottom);
    lstWumkinTypes_->setWrapping(true);
    lstWumkinTypes_->setResizeMode(QListView::Adjust);
    // The columns follow the list's width, which is known only after the layout pass.
    lstWumkinTypes_->viewport()->installEventFilter(this);

    // A caption's "&" marks the access key of the control it names.
    lblSetHealthCaption_->setBuddy(updHealth_);
    lblSetWeaponEnergyCaption_->setBuddy(updMagic_);

    make<QLabel>(this, "Label5", "Use Cheat Code:");
    txtCheat_ = make<QLineEdit>(this, "txtCheat");
    cmdStart_ = make<QPushButton>(this, "cmdStart");
}

QLineEdit* StartPanel::addEntry(QLabel* value, UpDownBox* upDown)
{
    auto* entry = make<QLineEdit>(value, "txt" + value->objectName().mid(3));
    entry->setFrame(false);
    entry->setAlignment(Qt::AlignCenter);
    entry->setValidator(new QIntValidator(0, 9999, entry));
    auto* fill = new QHBoxLayout(value);
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(entry);
    on(entry, &QLineEdit::editingFinished, [this, entry, upDown] {
        entry->setModified(false);
        upDown->enter(entry->text().toInt());
        sync(); // a refused number gives way to the value
    });
    return entry;
}

void StartPanel::connectEvents()
{
    // Every change the player makes is remembered at once.
    auto change = [this](EngineHandler handler) { changeSetup(std::move(handler)); };
    on(optSchemeGame_, [change] { change(ChooseSchemeGame); });
    on(optCustomGame_, [change] { change(ChooseCustomGame); });
    // Health and mana are coupled; the others take any value in their range.
    on(updHealth_, &UpDownBox::stepped,
       [change](int v) { change([v](Engine& e) { SetHealthValue(e, v); }); });
    on(updMagic_, &UpDownBox::stepped,
       [change](int v) { change([v](Engine& e) { SetMagicValue(e, v); }); });
    const std::pair<UpDownBox*, UpDown SetupPanel::*> plainUpDowns[] = {
        {updWumkinLevels_, &SetupPanel::wumkinLevels},
        {updDiff_, &SetupPanel::diff},
        {updRegen_, &SetupPanel::regen}};
    for (const auto& [box, model] : plainUpDowns) {
        on(box, &UpDownBox::stepped, [change, model = model](int v) {
            change([model, v](Engine& e) { SetUpDownValue(e.setup.*model, v); });
        });
    }
    const struct {
        QLabel* value;
        UpDownBox* upDown;
        const UpDown SetupPanel::*model;
    } entries[] = {{lblUPDWumkinLevels_, updWumkinLevels_, &SetupPanel::wumkinLevels},
                   {lblUPDHealth_, updHealth_, &SetupPanel::health},
                   {lblUPDMagic_, updMagic_, &SetupPanel::magic},
                   {lblUPDDiff_, updDiff_, &SetupPanel::diff},
                   {lblUPDRegen_, updRegen_, &SetupPanel::regen}};
    for (const auto& [value, upDown, model] : entries)
        entries_.push_back({addEntry(value, upDown), &(engine_.setup.*model)});
    on(chkWumkinInc_, &QCheckBox::toggled,
       [change](bool checked) { change([checked](Engine& e) { e.setup.wumkinInc = checked; }); });
    on(chkDiffInc_, &QCheckBox::toggled,
       [change](bool checked) { change([checked](Engine& e) { e.setup.diffInc = checked; }); });
    on(chkRegen_, &QCheckBox::toggled,
       [change](bool checked) { change([checked](Engine& e) { SetRegenChecked(e, checked); }); });
    on(lstWumkinTypes_, &QListWidget::itemChanged, [this, change](QListWidgetItem* it) {
        typeBoxClicked_ = true;
        const int row = lstWumkinTypes_->row(it);
        const bool checked = it->checkState() == Qt::Checked;
        change([row, checked](Engine& e) { SetWumkinTypeChecked(e, row, checked); });
    });
    // A click on a type's name toggles its check, as one on its box does (that one has
    // toggled it already by the time the click is reported).
    on(lstWumkinTypes_, &QListWidget::itemClicked, [this](QListWidgetItem* it) {
        if (!typeBoxClicked_)
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // A scheme button that has the keys answers Return itself; elsewhere Return is START's.
    for (QPushButton* b : {cmdLoadScheme_, cmdSaveScheme_})
        b->setAutoDefault(true);
    on(cmdLoadScheme_, [change] { change(CmdLoadSchemeClick); });
    on(cmdSaveScheme_, [this] { run_(CmdSaveSchemeClick); });
    on(filScheme_, &QListWidget::itemClicked,
       [this](QListWidgetItem* it) { loadListedScheme(filScheme_->row(it)); });
    // The panel's own changes of the row come with the list's signals blocked.
    on(filScheme_, &QListWidget::currentRowChanged, [this](int row) { schemeMovedTo_ = row; });
    on(filScheme_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* it) {
        loadListedScheme(filScheme_->row(it));
        cmdStart_->click();
    });
    on(txtCheat_, &QLineEdit::textChanged, [this](const QString& text) {
        run_([t = text.toStdString()](Engine& e) { CheatTextChanged(e, t); });
    });
    on(cmdStart_, [this] { run_(CmdStartClick); });
}

void StartPanel::changeSetup(EngineHandler handler)
{
    run_([handler = std::move(handler)](Engine& e) { ChangeSetup(e, handler); });
}

void StartPanel::loadListedScheme(int row)
{
    schemeMovedTo_ = -1;
    changeSetup([row](Engine& e) {
        e.setup.schemeSelected = row;
        FilSchemeClick(e);
    });
}

void StartPanel::keyPressEvent(QKeyEvent* ev)
{
    // The lists, the number and cheat boxes and the choices let Return pass (a number box has
    // taken its typed value by then); a held key only repeats and presses nothing.
    if (ev->key() != Qt::Key_Return && ev->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(ev);
        return;
    }
    if (!ev->isAutoRepeat()) {
        takeSchemeMovedTo();
        cmdStart_->click();
    }
}

void StartPanel::takeSchemeMovedTo()
{
    if (engine_.setup.schemeGame && schemeMovedTo_ >= 0 && schemeMovedTo_ < filScheme_->count())
        loadListedScheme(schemeMovedTo_);
}

void StartPanel::fitTypeColumns()
{
    // A quarter of the width, or wider when a name needs it: a cut name is no use.
    int columnWidth = std::max(1, lstWumkinTypes_->viewport()->width() / 4);
    for (int i = 0; i < lstWumkinTypes_->count(); ++i) {
        const QModelIndex at = lstWumkinTypes_->model()->index(i, 0);
        columnWidth = std::max(columnWidth, lstWumkinTypes_->sizeHintForIndex(at).width());
    }
    const QSize grid(columnWidth, lstWumkinTypes_->fontMetrics().height() + 4);
    if (lstWumkinTypes_->gridSize() != grid)
        lstWumkinTypes_->setGridSize(grid);
}

bool StartPanel::eventFilter(QObject* watched, QEvent* ev)
{
    if (watched == lstWumkinTypes_->viewport() && ev->type() == QEvent::Resize)
        fitTypeColumns();
    if (watched == lstWumkinTypes_->viewport() && ev->type() == QEvent::MouseButtonPress)
        typeBoxClicked_ = false;
    // The wizard follows the mouse over the game type too.
    if (watched == optSchemeGame_ && ev->type() == QEvent::MouseMove)
        TrackMouse(engine_, static_cast<QMouseEvent*>(ev)->position().x());
    return QWidget::eventFilter(watched, ev);
}

void StartPanel::sync()
{
    // Nothing to show while the play window hides it (a game is on); the window syncs it
    // again as it shows it.
    if (parentWidget() && isHidden())
        return;
    const SetupPanel& s = engine_.setup;
    const PlayWindow& p = engine_.play;
    mirrorCaption(lblSetHealthCaption_, p.setHealthCaption);
    mirrorCaption(lblSetWeaponEnergyCaption_, p.setManaCaption);
    mirrorCaption(cmdStart_, p.startCaption);
    // The ranges the values really have.
    auto range = [](const char* what, const UpDown& u) {
        return QString("%1 (%2-%3):").arg(what).arg(u.min).arg(u.max);
    };
    lblEnemyCountCaption_->setText(range("Enemy Count", s.wumkinLevels));
    lblDiffCaption_->setText(range("Difficulty", s.diff));
    cmdStart_->setEnabled(p.startEnabled);

    const QSignalBlocker b1(optSchemeGame_), b2(optCustomGame_), b3(chkWumkinInc_), b4(chkDiffInc_),
        b5(chkRegen_), b6(lstWumkinTypes_), b7(txtCheat_);
    optSchemeGame_->setChecked(s.schemeGame);
    optCustomGame_->setChecked(!s.schemeGame);
    fraSchemeGame_->setVisible(s.schemeGame);
    fraCustomGame_->setVisible(!s.schemeGame);
    const struct {
        UpDownBox* box;
        QLabel* buddy;
        const UpDown& model;
    } upDowns[] = {{updWumkinLevels_, lblUPDWumkinLevels_, s.wumkinLevels},
                   {updHealth_, lblUPDHealth_, s.health},
                   {updMagic_, lblUPDMagic_, s.magic},
                   {updDiff_, lblUPDDiff_, s.diff},
                   {updRegen_, lblUPDRegen_, s.regen}};
    for (const auto& [box, buddy, model] : upDowns) {
        box->setRange(model.min, model.max);
        box->setValue(model.value);
        box->setEnabled(model.enabled);
        mirrorText(buddy, std::to_string(model.value));
    }
    lblUPDRegen_->setEnabled(s.regenLabelEnabled);
    // A number being typed stays until the player finishes it.
    for (const auto& [entry, model] : entries_)
        if (!entry->isModified())
            mirrorText(entry, std::to_string(model->value));
    chkWumkinInc_->setChecked(s.wumkinInc);
    chkDiffInc_->setChecked(s.diffInc);
    chkRegen_->setChecked(s.regenChecked);

    // The names are compared only after a change to them: one may be long.
    const bool newTypes =
        shownTypes_ != s.wumkinTypes.version && mirrorItems(lstWumkinTypes_, s.wumkinTypes.items);
    shownTypes_ = s.wumkinTypes.version;
    for (int i = 0; i < lstWumkinTypes_->count(); ++i) {
        const bool checked =
            i < static_cast<int>(s.wumkinTypes.checked.size()) && s.wumkinTypes.checked[i];
        QListWidgetItem* it = lstWumkinTypes_->item(i);
        if (newTypes)
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        const Qt::CheckState want = checked ? Qt::Checked : Qt::Unchecked;
        if (it->checkState() != want || !it->data(Qt::CheckStateRole).isValid())
            it->setCheckState(want);
    }
    if (newTypes)
        fitTypeColumns(); // a resize of the list fits them too

    mirrorText(txtCheat_, s.cheatText);

    const QSignalBlocker block(filScheme_);
    if (shownSchemes_ != s.schemeFilesVersion) {
        shownSchemes_ = s.schemeFilesVersion;
        mirrorItems(filScheme_, s.schemeFiles);
    }
    mirrorSelection(filScheme_, s.schemeSelected);
}

} // namespace zb
