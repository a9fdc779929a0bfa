// The main window: menus, panels, meters, the field, the watch bar and the status area; it
// forwards events to the engine and mirrors its models, zoom and layout.
#include "ui/frm_play.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/engine.h"
#include "play/cheats.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/pad.h"
#include "play/replay.h"
#include "play/scores.h"
#include "play/sounds.h"
#include "play/spell_list.h"
#include "play/wizard.h"
#include "present/key_names.h"
#include "present/layout.h"
#include "present/zoom.h"
#include "shell/guard.h"
#include "shell/menus.h"
#include "shell/replays.h"
#include "shell/watch.h"
#include "ui/start_panel.h"
#include "ui/ui_util.h"
#include "ui/widgets.h"

namespace zb {

namespace {

QFont fontOf(const QWidget* w, double points, bool bold, bool underline = false)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

const char* const kShapes[] = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6"};

} // namespace

FrmPlay::FrmPlay(Engine& engine) : QMainWindow(nullptr), engine_(engine)
{
    setObjectName("frmPlay");
    setWindowTitle(qs(engine_.play.caption));
    // The size is the program's; a bigger window (maximised, full screen, dragged) shows the
    // same layout scaled up and centred.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    client_ = make<QWidget>(this, "client");
    setBackground(client_, Qt::black);
    setCentralWidget(client_);

    buildMenus();
    buildPanels();
    buildStatus();
    buildWatchBar();
    // The status captions name no control: their access key gives the keys back to the game.
    for (QLabel* caption : {health_.caption, magic_.caption, lblLevelCaption_, lblScoreCaption_})
        caption->setBuddy(picKey_);

    timPlay_ = make<QTimer>(this, "timPlay");
    timPlay_->setTimerType(Qt::PreciseTimer);
    // Exactly one tick per timer event; none while another handler runs (a modal box).
    on(timPlay_, [this] {
        if (depth_ > 0 || !engine_.timPlay.enabled)
            return;
        if (watching())
            run([this](Engine&) { watch_->timerEvent(); });
        else
            run(TimerTick);
    });
    timMusic_ = make<QTimer>(this, "timMusic");
    // The music player's status event; it may come while a handler waits in a modal box.
    on(timMusic_, [this] {
        RunGuarded(engine_, [this] { MusicStatusEvent(engine_); });
        if (depth_ == 0)
            syncTimers();
    });

    applyLayout();
    sync();
}

FrmPlay::~FrmPlay() = default;

void FrmPlay::buildMenus()
{
    auto menu = [](auto* parent, const char* name, const char* text) {
        QMenu* m = parent->addMenu(text);
        m->setObjectName(name);
        return m;
    };
    auto item = [](QMenu* m, const char* name, const char* text) {
        QAction* a = m->addAction(text);
        a->setObjectName(name);
        return a;
    };
    auto line = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(name); };
    // An item that runs an engine handler.
    auto command = [&](QMenu* m, const char* name, const char* text, EngineHandler handler) {
        QAction* a = item(m, name, text);
        on(a, [this, handler] { run(handler); });
        return a;
    };

    QMenu* main = menu(menuBar(), "mnuMenu", "&Menu");
    mnuScores_ = command(main, "mnuScores", "View High Scores", ScoresMenuClick);
    mnuDisCheat_ = command(main, "mnuDisCheat", "Disactivate Cheat Codes", ClearCheats);
    line(main, "mnuLine3");
    command(main, "mnuMod", "Load MOD ...", LoadModMenu);
    on(item(main, "mnuPack", "Pack MOD..."), [this] { emit packRequested(); });
    mnuWatch_ = command(main, "mnuWatch", "Watch replay...",
                        [this](Engine& e) { watch_ = ReplayWatch::Open(e); });
    command(main, "mnuMinimize", "Minimize", MinimizePlayWindow);
    command(main, "mnuQuit", "Quit", QuitProgram);

    QMenu* options = menu(menuBar(), "mnuOptions", "&Options");
    on(item(options, "mnuGen", "&General ..."), [this] { emit optionsRequested(); });
    QAction* fullScreen = item(options, "actFullScreen", "&Full Screen");
    fullScreen->setShortcut(Qt::Key_F11);
    addAction(fullScreen); // F11 also while the menu bar is out of reach
    on(fullScreen, [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    line(options, "mnuLine4");
    QMenu* editors = menu(options, "mnuOptEditors", "Editor Files");
    const struct {
        const char* name;
        const char* text;
        EditorFile file;
    } editorFiles[] = {
        {"mnuEditGame", "Game.txt", EditorFile::Game},
        {"mnuEditWumkin", "Enemy.txt", EditorFile::Enemy},
        {"mnuEditWumWeapon", "EnmWeapon.txt", EditorFile::EnmWeapon},
        {"mnuEditMoney", "Money.txt", EditorFile::Money},
        {"mnuEditMusic", "Music.txt", EditorFile::Music},
        {"mnuEditWizard", "Wizard.txt", EditorFile::Wizard},
        {"mnuEditWizWeapon", "WizWeapon.txt", EditorFile::WizWeapon},
        {"mnuIFace", "IFace.txt", EditorFile::IFace},
    };
    auto editor = [&](const char* name, const char* text, EditorFile file) {
        command(editors, name, text, [file](Engine& e) { OpenEditorFile(e, file); });
    };
    for (const auto& f : editorFiles)
        editor(f.name, f.text, f.file);
    // The catalogue is set apart from the MOD's own files.
    line(editors, "mnuLine10");
    editor("mnuIndex", "Index.txt", EditorFile::Index);
    mnuOptReload_ = command(options, "mnuOptReload", "Reload Program", ReloadProgram);

    QMenu* help = menu(menuBar(), "mnuHelp", "&Help");
    command(help, "mnuHtmlHelp", "Contents", OpenHelp);
}

void FrmPlay::buildPanels()
{
    for (const char* name : kShapes)
        make<ShapeFrame>(client_, name, QColor(255, 0, 0), 3);

    lblModName1_ = make<QLabel>(client_, "lblModName1");
    lblModName1_->setAlignment(Qt::AlignCenter);
    lblModName1_->setFont(fontOf(lblModName1_, 24, true, true));
    setTextColor(lblModName1_, Qt::yellow);

    lblWeaponListCaption_ = make<QLabel>(client_, "lblWeaponListCaption");
    setTextColor(lblWeaponListCaption_, Qt::white);
    lstWeapons_ = make<QListWidget>(client_, "lstWeapons");
    // A caption's "&" marks the access key of the control it names.
    lblWeaponListCaption_->setBuddy(lstWeapons_);
    lstWeapons_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstWeapons_->setFont(fontOf(lstWeapons_, 8.25, true));
    setBackground(lstWeapons_, Qt::black);
    setTextColor(lstWeapons_, QColor(0, 0, 255));
    auto pickSpell = [this](int row) {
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

    picKey_ = make<KeyBox>(client_, "picKey");
    on(picKey_, &KeyBox::clicked, [this] { run(LogoClick); });
    on(picKey_, &KeyBox::keyDown, [this](int code) {
        const auto key = static_cast<int16_t>(code);
        if (std::find(heldKeys_.begin(), heldKeys_.end(), key) == heldKeys_.end())
            heldKeys_.push_back(key);
        playerInput([key](Engine& e) { KeyDown(e, key); }, DownRole(engine_.keys, key));
    });
    on(picKey_, &KeyBox::keyUp, [this](int code) {
        std::erase(heldKeys_, static_cast<int16_t>(code));
        playerInput([code](Engine& e) { KeyUp(e, static_cast<int16_t>(code)); });
    });
    // The logo on the key box: a press on it is the logo's click (see eventFilter).
    auto* zim = make<QLabel>(picKey_, "Label8", "Zim");
    zim->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zim->setFont(fontOf(zim, 13.5, true));
    setTextColor(zim, QColor(255, 0, 0));
    auto* brool = make<QLabel>(picKey_, "Label10", "brool");
    brool->setFont(fontOf(brool, 13.5, true));
    setTextColor(brool, QColor(0, 0, 255));
    auto* maker = make<QLabel>(picKey_, "Label15", "Quillnoth Productions");
    maker->setAlignment(Qt::AlignCenter);
    maker->setFont(fontOf(maker, 7.5, false));
    setTextColor(maker, QColor(0, 255, 0));
    for (QLabel* l : {zim, brool, maker})
        l->installEventFilter(this);

    auto gameButton = [this](const char* name, const char* text, EngineHandler handler) {
        auto* b = make<QPushButton>(client_, name, text);
        b->setFont(fontOf(b, 8.25, true));
        // Drawn flat by the style sheet: the style's own disabled face is pale, and a pale
        // caption on it could not be read. Disabled: a darker face, caption contrast above 3:1.
        b->setStyleSheet(
            "QPushButton { background-color: #0000ff; color: white; border: 1px solid #000080;"
            " border-radius: 3px; }"
            "QPushButton:pressed { background-color: #0000a0; }"
            "QPushButton:focus { border-color: white; }"
            "QPushButton:disabled { background-color: #1a1a80; color: #9090c8; }");
        on(b, [this, handler] { run(handler); });
        return b;
    };
    cmdPause_ = gameButton("cmdPause", "Pause Game", PauseToggle);
    cmdStop_ = gameButton("cmdStop", "&Stop Popping", StopGame);
    gameButton("cmdQuit", "E&xit Game", QuitProgram);

    picBack_ = make<FieldView>(client_, "picBack", engine_.field.picBack);
    picFore_ = make<FieldView>(client_, "picFore", engine_.field.picFore);
    for (FieldView* f : {picBack_, picFore_}) {
        on(f, &FieldView::mouseMoved, [this](double x, double) {
            if (!watching())
                TrackMouse(engine_, x);
        });
        on(f, &FieldView::mousePressed, [this](int button, double x, double y) {
            if (std::find(heldButtons_.begin(), heldButtons_.end(), button) == heldButtons_.end())
                heldButtons_.push_back(button);
            playerInput([button, x, y](Engine& e) { FieldMouseDown(e, button, x, y); });
        });
        on(f, &FieldView::mouseReleased, [this](int button, double, double) {
            std::erase(heldButtons_, button);
            playerInput([button](Engine& e) { FieldMouseUp(e, button); });
        });
    }

    picStart_ = make<StartPanel>(client_, "picStart", engine_,
                                 [this](const EngineHandler& handler) { run(handler); });
    cmdStart_ = picStart_->findChild<QPushButton*>("cmdStart");

    picStats_ = make<QWidget>(client_, "picStats");
    setBackground(picStats_, palette().color(QPalette::Button));
    auto* title = make<QLabel>(picStats_, "Label4", "High Scores");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(fontOf(title, 24, false, true));
    lstPlayers_ = make<QListWidget>(picStats_, "lstPlayers");
    playerColumns_ = new TabStopItems(lstPlayers_);
    lstPlayers_->setItemDelegate(playerColumns_);
    on(lstPlayers_, &QListWidget::itemClicked, [this](QListWidgetItem* it) {
        const int row = lstPlayers_->row(it);
        run([row](Engine& e) {
            e.play.playerSelected = row;
            PlayerInfo(e);
        });
    });
    on(make<QPushButton>(picStats_, "cmdClearScores", "Clear Scores"),
       [this] { run(ClearScores); });
    // Acts on the row picked in the list, when that row's game was kept.
    cmdSaveScoreReplay_ = make<QPushButton>(picStats_, "cmdSaveScoreReplay", "Save replay...");
    on(cmdSaveScoreReplay_, [this] {
        const int row = lstPlayers_->currentRow();
        run([row](Engine& e) { SaveScoreReplay(e, row); });
    });
    cmdWatchScoreReplay_ = make<QPushButton>(picStats_, "cmdWatchScoreReplay", "Watch");
    on(cmdWatchScoreReplay_, [this] {
        const int row = lstPlayers_->currentRow();
        run([this, row](Engine& e) { watch_ = ReplayWatch::OpenFile(e, ScoreReplayPath(e, row)); });
    });
    on(lstPlayers_, &QListWidget::currentRowChanged, [this](int) { syncScoreReplay(); });
    on(make<QPushButton>(picStats_, "cmdScoreOK", "OK"), [this] { run(ScoreOkClick); });

    picEnding_ = make<QWidget>(client_, "picEnding");
    setBackground(picEnding_, Qt::black);
    picEnding_->setFocusPolicy(Qt::StrongFocus);
    lblEnding_ = make<QLabel>(picEnding_, "lblEnding");
    lblEnding_->setAlignment(Qt::AlignCenter);
    lblEnding_->setFont(fontOf(lblEnding_, 18, true, true));
    setTextColor(lblEnding_, Qt::yellow);

    // Over the field while a game waits for the pause button; the field itself is untouched.
    lblPaused_ = make<QLabel>(client_, "lblPaused");
    lblPaused_->setAlignment(Qt::AlignCenter);
    lblPaused_->setFont(fontOf(lblPaused_, 14, true));
    lblPaused_->setStyleSheet("QLabel { color: yellow; background-color: rgba(0, 0, 0, 190);"
                              " border: 2px solid yellow; padding: 8px 16px; }");
    lblPaused_->hide();
    picNew_ = make<QWidget>(client_, "picNew");
    comNew_ = make<QPushButton>(picNew_, "comNew", "Start New Game");
    on(comNew_, [this] { run(StartNewGameClick); });
    // Return (or Space) on a panel's default button plays again: Return, Return starts a game
    // of the same set-up. A key held from the game only repeats and presses nothing.
    for (QPushButton* b : {comNew_, cmdStart_}) {
        b->setAutoDefault(true);
        b->installEventFilter(this);
    }
    picView_ = make<QWidget>(client_, "picView");
    on(make<QPushButton>(picView_, "comView", "View High Scores"),
       [this] { run(ViewScoresClick); });
    // Placed by applyLayout below the end panel's two buttons.
    cmdSaveReplay_ = make<QPushButton>(client_, "cmdSaveReplay", "Save replay...");
    on(cmdSaveReplay_, [this] { run(SaveReplayAs); });
}

FrmPlay::Meter FrmPlay::buildMeter(QWidget* status, const char* box, const char* picture,
                                   const char* caption, const char* text, const char* bar)
{
    auto* row = make<QWidget>(status, box);
    Meter m{make<QLabel>(row, picture), make<QLabel>(row, caption),
            make<QLabel>(row, text, "0 / 0"), make<MeterBar>(row, bar)};
    m.picture->setScaledContents(true);
    setTextColor(m.caption, Qt::white);
    m.text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColor(m.text, Qt::white);
    return m;
}

void FrmPlay::buildStatus()
{
    auto* status = make<QWidget>(client_, "picStatus");
    health_ =
        buildMeter(status, "picHealth", "imgHealth", "lblHealth1", "lblHealth2", "picHealthBar");
    magic_ = buildMeter(status, "picMagic", "imgMagic", "lblMagic1", "lblMagic2", "picMagicBar");
    auto label = [status](const char* name) {
        auto* l = make<QLabel>(status, name);
        setTextColor(l, Qt::white);
        return l;
    };
    lblLevelCaption_ = label("lblLevelCaption");
    lblLevel_ = label("lblLevel");
    lblScore_ = label("lblScore");
    lblScore_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblScoreCaption_ = label("lblScoreCaption");
}

void FrmPlay::buildWatchBar()
{
    picWatch_ = make<QWidget>(client_, "picWatch");
    setBackground(picWatch_, Qt::black);
    auto* row = new QHBoxLayout(picWatch_);
    row->setContentsMargins(4, 2, 4, 2);
    lblWatchFrame_ = make<QLabel>(picWatch_, "lblWatchFrame");
    setTextColor(lblWatchFrame_, Qt::white);
    row->addWidget(lblWatchFrame_, 1);
    // Each button acts on the replay being watched.
    auto button = [&](const QString& name, const QString& text, auto action) {
        auto* b = make<QPushButton>(picWatch_, name, text);
        b->setFocusPolicy(Qt::NoFocus);
        // Narrower than the style's least button where the field is narrow (see syncWatchBar).
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addWidget(b);
        on(b, [this, action] {
            run([this, action](Engine&) {
                if (watch_)
                    action(*watch_);
            });
        });
        return b;
    };
    cmdWatchPause_ = button("cmdWatchPause", "Pause", [](ReplayWatch& w) { w.togglePause(); });
    watchSpeeds_ = new QButtonGroup(picWatch_);
    for (int speed : kWatchSpeeds) {
        auto* b = button(QString("cmdWatchSpeed%1").arg(speed), QString("%1x").arg(speed),
                         [speed](ReplayWatch& w) { w.setSpeed(speed); });
        b->setCheckable(true);
        watchSpeeds_->addButton(b, speed);
    }
    button("cmdWatchStop", "Stop watching", [](ReplayWatch& w) { w.stop(); });
    picWatch_->hide();
}

void FrmPlay::syncWatchBar()
{
    if (watch_ && !engine_.game.running && depth_ == 0)
        watch_.reset(); // the replay's game ended or was left: back to where the player was
    mnuWatch_->setEnabled(!engine_.game.running);
    picWatch_->setVisible(watching());
    if (!watch_)
        return;
    mirrorText(lblWatchFrame_, watch_->counterText());
    mirrorText(cmdWatchPause_, watch_->paused() ? "Resume" : "Pause");
    if (QAbstractButton* speed = watchSpeeds_->button(watch_->speed()))
        speed->setChecked(true);
    // No button narrower than its caption at the zoom's font: the counter keeps its room.
    for (QPushButton* b : picWatch_->findChildren<QPushButton*>()) {
        const QFontMetrics fm = b->fontMetrics();
        b->setMinimumWidth(fm.horizontalAdvance(b->text()) + 2 * fm.averageCharWidth());
    }
    // Along the top of the field.
    const QRect field = (engine_.field.picBackVisible ? picBack_ : picFore_)->geometry();
    picWatch_->setGeometry(field.left(), field.top(), field.width(),
                           picWatch_->sizeHint().height());
    picWatch_->raise();
}

void FrmPlay::run(const EngineHandler& handler)
{
    ++depth_;
    RunGuarded(engine_, [&] {
        handler(engine_);
        KeepFinishedReplay(engine_);
    });
    --depth_;
    if (depth_ == 0)
        PlaySoundEvents(engine_);
    sync();
}

void FrmPlay::playerInput(const EngineHandler& handler, KeyRole role)
{
    // A replay being watched plays its own recorded input only.
    if (!watching())
        run(handler);
    else if (role == KeyRole::Pause)
        run([this](Engine&) { watch_->togglePause(); });
}

void FrmPlay::focusKeyBox()
{
    picKey_->setFocus();
}

void FrmPlay::focusEndPanel()
{
    // Mirrored now: a box the handler opens next (the name for the table) stands over the end
    // of this game, and a hidden widget cannot take the focus.
    sync();
    comNew_->setFocus();
}

void FrmPlay::lookAway()
{
    // What is let go in another window never comes here: it is let go now, through the
    // player's input, so a replay has it too.
    const std::vector<int16_t> keys = std::exchange(heldKeys_, {});
    const std::vector<int> buttons = std::exchange(heldButtons_, {});
    playerInput([&](Engine& e) { FocusLost(e, keys, buttons); });
}

void FrmPlay::stopTimers()
{
    timPlay_->stop();
    timMusic_->stop();
}

bool FrmPlay::eventFilter(QObject* watched, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->isAutoRepeat() &&
        (watched == comNew_ || watched == cmdStart_))
        return true;
    if (ev->type() == QEvent::MouseButtonPress && watched->parent() == picKey_) {
        run(LogoClick);
        return true;
    }
    return QMainWindow::eventFilter(watched, ev);
}

void FrmPlay::showMeter(const Meter& meter, const MeterView& model)
{
    mirrorText(meter.text, model.text);
    meter.bar->show(model.scaleWidth, model.barWidth, model.borderColor);
}

void FrmPlay::sync()
{
    const Engine& e = engine_;
    const PlayWindow& p = e.play;
    if (windowTitle() != qs(p.caption))
        setWindowTitle(qs(p.caption));
    if (iconPath_ != qs(p.iconPath)) {
        iconPath_ = qs(p.iconPath);
        setWindowIcon(QIcon(iconPath_));
    }
    syncCaptions();
    syncWatchBar();
    cmdPause_->setEnabled(p.pauseEnabled && !watching());
    mirrorText(cmdPause_, p.pauseCaption);
    cmdStop_->setEnabled(p.stopEnabled && !watching());
    mnuScores_->setEnabled(p.scoresMenuEnabled);
    mnuOptReload_->setEnabled(p.reloadMenuEnabled);
    mnuDisCheat_->setEnabled(p.disCheatMenuEnabled);

    mirrorText(lblScore_, p.scoreText);
    mirrorText(lblLevel_, p.levelText);
    if (lblEnding_->text() != qs(p.endingText)) {
        lblEnding_->setText(qs(p.endingText));
        fitEndPanel();
    }
    showMeter(health_, e.healthMeter);
    showMeter(magic_, e.manaMeter);

    {
        const QSignalBlocker block(lstWeapons_);
        if (shownSpellList_ != e.lstWeapons.version) {
            shownSpellList_ = e.lstWeapons.version;
            mirrorItems(lstWeapons_, e.lstWeapons.items);
        }
        mirrorSelection(lstWeapons_, e.lstWeapons.selected);
    }
    if (p.players != shownPlayers_) {
        shownPlayers_ = p.players;
        setPlayerColumns();
        const QSignalBlocker block(lstPlayers_);
        mirrorItems(lstPlayers_, p.players);
    }

    // A panel that comes into view gives the keys to its default button.
    QPushButton* comingDefault = p.newVisible && picNew_->isHidden()       ? comNew_
                                 : p.startVisible && picStart_->isHidden() ? cmdStart_
                                                                           : nullptr;
    picStart_->setVisible(p.startVisible);
    picStats_->setVisible(p.statsVisible);
    syncScoreReplay();
    picEnding_->setVisible(p.endingVisible);
    cmdSaveReplay_->setVisible(p.viewVisible && e.recording.replay.result.ended &&
                               !e.recording.playback);
    picNew_->setVisible(p.newVisible);
    picView_->setVisible(p.viewVisible);
    picBack_->setVisible(e.field.picBackVisible);
    picFore_->setVisible(e.field.picForeVisible);
    (e.field.picBackVisible ? picBack_ : picFore_)->update();
    syncPausePlate();

    picStart_->sync();
    if (comingDefault)
        comingDefault->setFocus();
    syncPictures();
    syncTimers();

    // The layout moves only when a resize pass ran or the zoom changed.
    if (placesOf(e.play) != laidOut_)
        applyLayout();
}

void FrmPlay::syncCaptions()
{
    const PlayWindow& p = engine_.play;
    const std::pair<QLabel*, const std::string&> captions[] = {
        {lblModName1_, p.modName},          {lblWeaponListCaption_, p.spellListCaption},
        {lblLevelCaption_, p.levelCaption}, {lblScoreCaption_, p.scoreCaption},
        {health_.caption, p.healthCaption}, {magic_.caption, p.manaCaption}};
    for (const auto& [label, caption] : captions)
        mirrorCaption(label, caption);
}

void FrmPlay::setPlayerColumns()
{
    // Rank, score (right-aligned) and name, one column each, as wide as the widest entry.
    const QFontMetrics fm = lstPlayers_->fontMetrics();
    int rank = 0, score = 0;
    for (const std::string& line : shownPlayers_) {
        const QStringList fields = qs(line).split('\t');
        rank = std::max(rank, fm.horizontalAdvance(fields.value(0)));
        score = std::max(score, fm.horizontalAdvance(fields.value(1)));
    }
    const int gap = fm.horizontalAdvance("MM");
    const qreal scoreEnd = rank + gap + score;
    playerColumns_->setTabs({QTextOption::Tab(scoreEnd, QTextOption::RightTab),
                             QTextOption::Tab(scoreEnd + gap, QTextOption::LeftTab)});
    lstPlayers_->viewport()->update();
}

void FrmPlay::syncScoreReplay()
{
    const bool has = !ScoreReplayPath(engine_, lstPlayers_->currentRow()).empty();
    cmdSaveScoreReplay_->setEnabled(has);
    cmdWatchScoreReplay_->setEnabled(has);
}

void FrmPlay::syncPausePlate()
{
    const bool paused = Paused(engine_);
    if (paused) {
        // The key bound to pause; the size follows the text in the font the zoom gave it.
        mirrorText(lblPaused_,
                   "PAUSED \u2014 press " + KeyName(engine_.keys.keyPause) + " to continue");
        lblPaused_->adjustSize();
        const QWidget* field = engine_.field.picBackVisible ? picBack_ : picFore_;
        QRect plate(QPoint(0, 0), lblPaused_->size());
        plate.moveCenter(field->geometry().center());
        lblPaused_->setGeometry(plate);
        lblPaused_->raise();
    }
    if (lblPaused_->isVisible() != paused)
        lblPaused_->setVisible(paused);
}

void FrmPlay::fitEndPanel()
{
    // The end panel grows about its centre to hold its text, as far as the field is wide.
    const ControlPlace* place = FindPlace(engine_.play.layout, "picEnding");
    if (!place)
        return;
    QRect box = placedRect(*place);
    const int needed = lblEnding_->fontMetrics().horizontalAdvance(lblEnding_->text()) + 8;
    const QRect field = picFore_->geometry();
    if (needed > box.width()) {
        const QPoint centre = box.center();
        box.setWidth(std::min(needed, field.width()));
        box.moveCenter(centre);
        box.moveLeft(std::clamp(box.left(), field.left(), field.right() - box.width() + 1));
    }
    picEnding_->setGeometry(box);
    lblEnding_->setGeometry(QRect(QPoint(0, 0), box.size()));
}

void FrmPlay::syncPictures()
{
    const SpriteStore& sp = engine_.sprites;
    const PlayWindow& p = engine_.play;
    const void* wiz =
        p.healthPictureShown && !sp.picWiz.empty() ? sp.picWiz.pixels.data() : nullptr;
    if (wiz != healthPicture_) {
        healthPicture_ = wiz;
        health_.picture->setPixmap(wiz ? pixmapOf(sp.picWiz) : QPixmap());
    }
    const int32_t i = p.magicPicture;
    const bool has =
        i >= 0 && i < static_cast<int32_t>(sp.imlWizWeapon.size()) && !sp.imlWizWeapon[i].empty();
    const void* spell = has ? sp.imlWizWeapon[i].pixels.data() : nullptr;
    if (spell != magicPicture_) {
        magicPicture_ = spell;
        magic_.picture->setPixmap(spell ? pixmapOf(sp.imlWizWeapon[i]) : QPixmap());
    }
}

void FrmPlay::syncTimers()
{
    const FrameTimer& t = engine_.timPlay;
    if (timPlay_->interval() != t.interval)
        timPlay_->setInterval(t.interval);
    if (t.enabled != timPlay_->isActive())
        t.enabled ? timPlay_->start() : timPlay_->stop();
    const int music = engine_.musicStatusInterval;
    if (music > 0) {
        if (timMusic_->interval() != music)
            timMusic_->setInterval(music);
        if (!timMusic_->isActive())
            timMusic_->start();
    } else if (timMusic_->isActive()) {
        timMusic_->stop();
    }
}

// The window's size, the room the screen leaves, the zoom and every control's place, to tell
// whether the layout moved.
std::vector<double> FrmPlay::placesOf(const PlayWindow& p)
{
    const WindowLayout& l = p.layout;
    std::vector<double> places{
        double(l.clientWidth),  double(l.clientHeight),    double(l.screenWidth),
        double(l.screenHeight), double(l.decorationWidth), double(l.decorationHeight),
        double(p.zoom)};
    for (const ControlPlace& c : l.controls)
        places.insert(places.end(), {c.left, c.top, c.width, c.height});
    return places;
}

int FrmPlay::menuHeight() const
{
    return menuBar()->sizeHint().height();
}

QSize FrmPlay::laidOutSize() const
{
    const WindowLayout& l = engine_.play.layout;
    return QSize(l.clientWidth / kTwipsPerPixel, l.clientHeight / kTwipsPerPixel);
}

QSize FrmPlay::clientTwips() const
{
    // The layout's own size: a zoom only scales how it is shown, and a maximised or full
    // screen window shows the layout it has.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return laidOutSize() * kTwipsPerPixel;
    const QSize shown(width(), height() - menuHeight());
    return QSize(qRound(shown.width() / shown_.scale), qRound(shown.height() / shown_.scale)) *
           kTwipsPerPixel;
}

QSize FrmPlay::decorationTwips() const
{
    return (frameGeometry().size() - size() + QSize(0, menuHeight())) * kTwipsPerPixel;
}

void FrmPlay::applyLayout()
{
    const PlayWindow& p = engine_.play;
    const WindowLayout& l = p.layout;
    laidOut_ = placesOf(p);
    const QSize laid = laidOutSize();
    const QSize menu(0, menuHeight());
    setMinimumSize(laid + menu);
    // The window in its normal state takes the zoomed size; maximised or full screen, the
    // window system's size stays and the layout is shown scaled inside it.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const double zoom = ShownZoom(l, p.zoom);
        const QSize zoomed(qRound(laid.width() * zoom), qRound(laid.height() * zoom));
        if (size() != zoomed + menu)
            resize(zoomed + menu);
        keepOnScreen();
    }
    placeControls();
}

void FrmPlay::keepOnScreen()
{
    if (!isVisible() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    WindowLayout& l = engine_.play.layout;
    const QSize decoration = decorationTwips();
    if (decoration != QSize(l.decorationWidth, l.decorationHeight)) {
        l.decorationWidth = decoration.width();
        l.decorationHeight = decoration.height();
        // A frame given after the load fitted the layout to the screen: fitted again once the
        // load is over, unless a game runs on the field's present size.
        QTimer::singleShot(0, this, [this] {
            if (depth_ == 0 && engine_.formWidth != 0 && !engine_.game.running)
                run(FitToScreen);
        });
        applyLayout(); // the zoom that fits, and back here
        return;
    }
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QPoint inside(KeepInside(frame.x(), frame.width(), area.x(), area.width()),
                        KeepInside(frame.y(), frame.height(), area.y(), area.height()));
    if (inside != frame.topLeft())
        move(inside);
}

void FrmPlay::placeControls()
{
    const QSize laid = laidOutSize();
    const QSize room(width(), height() - menuHeight());
    const bool wholeSteps = isFullScreen() && engine_.play.zoom != kZoomFit;
    shown_ = PresentIn(laid.width(), laid.height(), room.width(), room.height(),
                       devicePixelRatioF(), wholeSteps);
    if (shown_.scale <= 0)
        shown_ = Presentation{};
    scaleFonts(shown_.scale);
    for (const ControlPlace& c : engine_.play.layout.controls) {
        auto* w = client_->findChild<QWidget*>(qs(c.name));
        if (!w)
            continue;
        w->setGeometry(placedRect(c));
    }
    // One more button in the end panel's column, as far below "View High Scores" as that is
    // below "Start New Game".
    const QRect view = picView_->geometry();
    cmdSaveReplay_->setGeometry(view.translated(0, view.y() - picNew_->y()));
    // The frames are drawn behind what they surround.
    for (const char* name : kShapes)
        client_->findChild<QWidget*>(name)->lower();
    // What depends on the boxes' sizes: the end text, shortened captions, the pause plate.
    fitEndPanel();
    syncCaptions();
    picStart_->sync();
    syncPausePlate();
    syncWatchBar();
}

QRect FrmPlay::placedRect(const ControlPlace& c) const
{
    const double k = (c.pixels ? 1.0 : 1.0 / kTwipsPerPixel) * shown_.scale;
    // Top-level controls sit in the centred frame; nested ones in their container.
    const QPointF origin = c.container.empty() ? QPointF(shown_.left, shown_.top) : QPointF();
    const QPoint topLeft(qRound(origin.x() + c.left * k), qRound(origin.y() + c.top * k));
    const QPoint end(qRound(origin.x() + (c.left + c.width) * k),
                     qRound(origin.y() + (c.top + c.height) * k));
    return QRect(topLeft, end - QPoint(1, 1));
}

void FrmPlay::scaleFonts(double scale)
{
    if (scale == fontScale_)
        return;
    fontScale_ = scale;
    // Each control keeps the font it was built with, inherited or its own, and the zoom scales
    // that one. All are noted before any changes, as a changed font passes to the children.
    QList<QWidget*> widgets = client_->findChildren<QWidget*>();
    widgets.prepend(client_);
    for (QWidget* w : widgets)
        if (!w->property("zoomBaseFont").isValid())
            w->setProperty("zoomBaseFont", w->font());
    for (QWidget* w : widgets) {
        QFont f = w->property("zoomBaseFont").value<QFont>();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * scale);
        else
            f.setPixelSize(qMax(1, qRound(f.pixelSize() * scale)));
        w->setFont(f);
    }
}

void FrmPlay::resizeEvent(QResizeEvent* ev)
{
    QMainWindow::resizeEvent(ev);
    placeControls();
    keepOnScreen();
}

void FrmPlay::moveEvent(QMoveEvent* ev)
{
    QMainWindow::moveEvent(ev);
    keepOnScreen();
}

void FrmPlay::changeEvent(QEvent* ev)
{
    QMainWindow::changeEvent(ev);
    if (ev->type() == QEvent::WindowStateChange)
        engine_.play.layout.minimized = isMinimized();
    const bool away = ev->type() == QEvent::ActivationChange    ? !isActiveWindow()
                      : ev->type() == QEvent::WindowStateChange ? isMinimized()
                                                                : false;
    if (away)
        lookAway();
}

void FrmPlay::closeEvent(QCloseEvent* ev)
{
    // Closing the window is never cancelled.
    ev->accept();
    run(QuitProgram);
}

} // namespace zb
