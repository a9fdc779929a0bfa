// The main window: the menus, the field, the key box, the panels and the run-and-mirror loop;
// it forwards events to the engine and mirrors its models.
#include "ui/frm_play.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/engine.h"
#include "play/cheats.h"
#include "play/feedback.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/pad.h"
#include "play/replay.h"
#include "play/scores.h"
#include "play/sounds.h"
#include "play/wizard.h"
#include "present/key_names.h"
#include "present/layout.h"
#include "shell/guard.h"
#include "shell/menus.h"
#include "shell/options_dialog.h"
#include "shell/replays.h"
#include "shell/watch.h"
#include "ui/score_panel.h"
#include "ui/side_column.h"
#include "ui/start_panel.h"
#include "ui/status_area.h"
#include "ui/ui_util.h"
#include "ui/watch_bar.h"
#include "ui/widgets.h"
#include "ui/zoomed_layout.h"

namespace zb {

constexpr const char* kStartNewGame = "Start New Game";

constexpr const char* kShapes[] = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6"};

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
    layout_ = std::make_unique<ZoomedLayout>(
        engine_, *this, *client_, [this] { afterPlacing(); },
        [this] {
            // Once the load is over, unless a game runs on the field's present size.
            if (depth_ == 0 && engine_.formWidth != 0 && !engine_.game.running)
                run(FitToScreen);
        });

    buildMenus();
    buildPanels();

    timPlay_ = make<QTimer>(this, "timPlay");
    timPlay_->setTimerType(Qt::PreciseTimer);
    // Exactly one tick per timer event; none while another handler runs (a modal box).
    on(timPlay_, [this] {
        if (depth_ > 0 || !engine_.timPlay.enabled)
            return;
        if (watching())
            run([this](Engine&) { picWatch_->replay().timerEvent(); });
        else
            run(TimerTick);
    });
    timShake_ = make<QTimer>(this, "timShake");
    timShake_->setTimerType(Qt::PreciseTimer);
    // The shake of a game's end runs on after its last frame, under a box over the end panel too.
    on(timShake_, [this] {
        StepShake(engine_);
        if (shiftField())
            shownField()->update();
        if (!ShakeOutlastsGame(engine_))
            timShake_->stop();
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

void FrmPlay::watchReplayFrom(const std::string& path, int64_t frame)
{
    run([this, path, frame](Engine& e) {
        picWatch_->watch(ReplayWatch::OpenFile(e, path, frame));
    });
}

void FrmPlay::buildMenus()
{
    // An item that runs an engine handler.
    auto command = [&](QMenu* m, const char* name, const char* text, EngineHandler handler) {
        QAction* a = makeItem(m, name, text);
        on(a, [this, handler] { run(handler); });
        return a;
    };

    QMenu* main = makeMenu(menuBar(), "mnuMenu", "&Menu");
    mnuScores_ = command(main, "mnuScores", "View High Scores", ScoresMenuClick);
    mnuDisCheat_ = command(main, "mnuDisCheat", "Disactivate Cheat Codes", ClearCheats);
    makeLine(main, "mnuLine3");
    command(main, "mnuMod", "Load MOD ...", LoadModMenu);
    on(makeItem(main, "mnuPack", "Pack MOD..."), [this] { emit packRequested(); });
    on(makeItem(main, "mnuEditMod", "Edit MOD..."), [this] { emit editRequested(); });
    on(makeItem(main, "mnuPlaytest", "Play-test..."), [this] { emit playtestRequested(); });
    mnuWatch_ = command(main, "mnuWatch", "Watch replay...",
                        [this](Engine& e) { picWatch_->watch(ReplayWatch::Open(e)); });
    command(main, "mnuMinimize", "Minimize", MinimizePlayWindow);
    command(main, "mnuQuit", "Quit", QuitProgram);

    QMenu* options = makeMenu(menuBar(), "mnuOptions", "&Options");
    on(makeItem(options, "mnuGen", "&General ..."), [this] { emit optionsRequested(); });
    QAction* fullScreen = makeItem(options, "actFullScreen", "&Full Screen");
    fullScreen->setShortcut(Qt::Key_F11);
    addAction(fullScreen); // F11 also while the menu bar is out of reach
    on(fullScreen, [this] { toggleFullScreen(); });
    makeLine(options, "mnuLine4");
    QMenu* editors = makeMenu(options, "mnuOptEditors", "Editor Files");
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
    makeLine(editors, "mnuLine10");
    editor("mnuIndex", "Index.txt", EditorFile::Index);
    mnuOptReload_ = command(options, "mnuOptReload", "Reload Program", ReloadProgram);

    QMenu* help = makeMenu(menuBar(), "mnuHelp", "&Help");
    QAction* contents = command(help, "mnuHtmlHelp", "Contents", OpenHelp);
    // F1 is the creatable cheat's key in a game; Shift+F1 is the desktop's other help key.
    contents->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addAction(contents);
}

void FrmPlay::buildPanels()
{
    for (const char* name : kShapes)
        make<ShapeFrame>(client_, name, QColor(255, 0, 0), 3);

    lblModName1_ = make<QLabel>(client_, "lblModName1");
    lblModName1_->setAlignment(Qt::AlignCenter);
    lblModName1_->setFont(fontOf(lblModName1_, 24, true, true));
    setTextColor(lblModName1_, Qt::yellow);

    auto runner = [this](const EngineHandler& handler) { run(handler); };
    side_ = std::make_unique<SideColumn>(
        engine_, client_, runner, [this](const EngineHandler& handler) { playerInput(handler); });
    picKey_ = side_->keyBox();
    on(picKey_, &KeyBox::clicked, [this] { run(LogoClick); });
    on(picKey_, &KeyBox::keyDown, [this](int code) {
        keyboardUsed();
        const auto key = static_cast<int16_t>(code);
        if (std::find(heldKeys_.begin(), heldKeys_.end(), key) == heldKeys_.end())
            heldKeys_.push_back(key);
        playerInput([key](Engine& e) { KeyDown(e, key); }, DownRole(engine_.keys, key));
    });
    on(picKey_, &KeyBox::keyUp, [this](int code) {
        std::erase(heldKeys_, static_cast<int16_t>(code));
        playerInput([code](Engine& e) { KeyUp(e, static_cast<int16_t>(code)); });
    });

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

    picStart_ = make<StartPanel>(client_, "picStart", engine_, runner);
    cmdStart_ = picStart_->findChild<QPushButton*>("cmdStart");

    picStats_ = make<ScorePanel>(client_, "picStats", engine_, runner);
    on(picStats_, &ScorePanel::watchRequested, [this](int row) {
        run([this, row](Engine& e) {
            picWatch_->watch(ReplayWatch::OpenFile(e, ScoreReplayPath(e, row)));
        });
    });

    picEnding_ = make<QWidget>(client_, "picEnding");
    setBackground(picEnding_, Qt::black);
    picEnding_->setFocusPolicy(Qt::StrongFocus);
    lblEnding_ = make<QLabel>(picEnding_, "lblEnding");
    lblEnding_->setAlignment(Qt::AlignCenter);
    lblEnding_->setFont(fontOf(lblEnding_, 18, true, true));
    setTextColor(lblEnding_, Qt::yellow);

    lblPaused_ = make<PausePlate>(client_, "lblPaused");
    picNew_ = make<QWidget>(client_, "picNew");
    comNew_ = make<QPushButton>(picNew_, "comNew", kStartNewGame);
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

    picStatus_ = make<StatusArea>(client_, "picStatus", engine_, picKey_);
    picWatch_ = make<WatchBar>(client_, "picWatch", engine_, runner);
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
        run([this](Engine&) { picWatch_->replay().togglePause(); });
}

void FrmPlay::keyboardUsed()
{
    if (!padUsedLast_)
        return;
    padUsedLast_ = false;
    sync();
}

void FrmPlay::notePadUsed()
{
    if (padUsedLast_)
        return;
    padUsedLast_ = true;
    sync();
}

void FrmPlay::beforePadPress()
{
    if (!engine_.game.running && picStart_->isVisible())
        picStart_->takeSchemeMovedTo();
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
    timShake_->stop();
    timMusic_->stop();
}

bool FrmPlay::eventFilter(QObject* watched, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress && (watched == comNew_ || watched == cmdStart_)) {
        if (static_cast<QKeyEvent*>(ev)->isAutoRepeat())
            return true;
        keyboardUsed();
    }
    return QMainWindow::eventFilter(watched, ev);
}

void FrmPlay::sync()
{
    const Engine& e = engine_;
    const PlayWindow& p = e.play;
    if (shown_.title != p.caption)
        setWindowTitle(qs(shown_.title = p.caption));
    if (shown_.iconPath != p.iconPath)
        setWindowIcon(QIcon(qs(shown_.iconPath = p.iconPath)));
    const auto captions = std::tie(p.modName, p.spellListCaption, p.levelCaption, p.scoreCaption,
                                   p.healthCaption, p.manaCaption);
    if (shown_.captions != captions) {
        shown_.captions = captions;
        syncCaptions();
    }
    picWatch_->sync(shownField()->geometry(), handling());
    mnuWatch_->setEnabled(!e.game.running);
    side_->sync(watching());
    mnuScores_->setEnabled(p.scoresMenuEnabled);
    mnuOptReload_->setEnabled(p.reloadMenuEnabled);
    mnuDisCheat_->setEnabled(p.disCheatMenuEnabled);

    picStatus_->sync();
    // The controller's A presses the end panel's default button too.
    const QString again = padUsedLast_ ? QString(kStartNewGame) + " (A)" : kStartNewGame;
    if (comNew_->text() != again)
        comNew_->setText(again);
    if (shown_.ending != p.endingText) {
        lblEnding_->setText(qs(shown_.ending = p.endingText));
        fitEndPanel();
    }

    picStats_->sync();

    // A panel that comes into view gives the keys to its default button.
    QPushButton* comingDefault = p.newVisible && picNew_->isHidden()       ? comNew_
                                 : p.startVisible && picStart_->isHidden() ? cmdStart_
                                                                           : nullptr;
    picStart_->setVisible(p.startVisible);
    picStats_->setVisible(p.statsVisible);
    picEnding_->setVisible(p.endingVisible);
    cmdSaveReplay_->setVisible(p.viewVisible && e.recording.replay.result.ended &&
                               !e.recording.playback);
    picNew_->setVisible(p.newVisible);
    picView_->setVisible(p.viewVisible);
    picBack_->setVisible(e.field.picBackVisible);
    picFore_->setVisible(e.field.picForeVisible);
    // The frame right after the one painted repaints what changed; anything else, all.
    const Field& f = e.field;
    if (!shiftField() && f.framesShown == paintedFrames_ + 1)
        shownField()->update(shownField()->changedRegion(ShownFrameChange(f)));
    else
        shownField()->update();
    paintedFrames_ = f.framesShown;
    syncPausePlate();

    picStart_->sync();
    if (comingDefault)
        comingDefault->setFocus();
    syncTimers();

    // The layout moves only when a resize pass ran or the zoom changed.
    if (layout_->moved())
        applyLayout();
}

void FrmPlay::syncCaptions()
{
    const PlayWindow& p = engine_.play;
    mirrorCaption(lblModName1_, p.modName);
    side_->syncCaption();
    picStatus_->syncCaptions();
}

void FrmPlay::syncPausePlate()
{
    // The key bound to pause, or the controller's button when it was used last.
    const std::string pause = padUsedLast_ ? PadButtonsText(engine_.pad.bindings, PadAction::Pause)
                                           : KeyName(engine_.keys.keyPause);
    lblPaused_->sync(Paused(engine_), qs("PAUSED \u2014 press " + pause + " to continue"),
                     shownField()->geometry());
}

void FrmPlay::fitEndPanel()
{
    // The end panel grows about its centre to hold its text, as far as the field is wide.
    const ControlPlace* place = FindPlace(engine_.play.layout, "picEnding");
    if (!place)
        return;
    QRect box = layout_->placedRect(*place);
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

void FrmPlay::syncTimers()
{
    mirrorTimer(timPlay_, engine_.timPlay.enabled, engine_.timPlay.interval);
    mirrorTimer(timShake_, ShakeOutlastsGame(engine_), engine_.timPlay.interval);
    // The engine asks for the status event only while a repeating track plays.
    mirrorTimer(timMusic_, engine_.musicStatusInterval > 0, engine_.musicStatusInterval);
}

bool FrmPlay::shiftField()
{
    const FieldShift s = ShakeOffset(engine_);
    bool whole = false;
    for (FieldView* f : {picBack_, picFore_})
        whole = f->shiftBy(QPoint(s.x, s.y)) || whole;
    return whole;
}

FieldView* FrmPlay::shownField() const
{
    return engine_.field.picBackVisible ? picBack_ : picFore_;
}

void FrmPlay::afterPlacing()
{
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
    picWatch_->sync(shownField()->geometry(), handling());
}

void FrmPlay::resizeEvent(QResizeEvent* ev)
{
    QMainWindow::resizeEvent(ev);
    layout_->place();
    layout_->keepOnScreen();
}

void FrmPlay::moveEvent(QMoveEvent* ev)
{
    QMainWindow::moveEvent(ev);
    layout_->keepOnScreen();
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

void FrmPlay::toggleFullScreen()
{
    if (!isFullScreen()) {
        beforeFullScreen_ = {windowState(), geometry()};
        setWindowState(windowState() | Qt::WindowFullScreen);
        return;
    }
    // A window manager may mark the full screen window maximised too, and give the normal
    // window a place of its own that the window does not know: menus would then open away from
    // their titles. The state and place from before are given back.
    setWindowState(beforeFullScreen_.state & ~Qt::WindowFullScreen);
    if (!isMaximized() && beforeFullScreen_.place.isValid())
        // Once the window system has made the window normal again.
        QTimer::singleShot(0, this, [this] { setGeometry(beforeFullScreen_.place); });
}

void FrmPlay::closeEvent(QCloseEvent* ev)
{
    // Closing the window is never cancelled.
    ev->accept();
    run(QuitProgram);
}

} // namespace zb
