#include "ui/frm_play.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "core/engine.h"
#include "play/cheats.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/music.h"
#include "play/replay.h"
#include "play/spell_list.h"
#include "play/wizard.h"
#include "present/layout.h"
#include "shell/guard.h"
#include "shell/menus.h"
#include "shell/replays.h"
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
    // A fixed single border: no maximise button; the size is the program's.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    client_ = make<QWidget>(this, "client");
    setBackground(client_, Qt::black);
    setCentralWidget(client_);

    buildMenus();
    buildPanels();
    buildStatus();
    // The status captions name no control: their access key gives the keys back to the game.
    for (QLabel* caption : {health_.caption, magic_.caption, lblLevelCaption_, lblScoreCaption_})
        caption->setBuddy(picKey_);

    timPlay_ = make<QTimer>(this, "timPlay");
    timPlay_->setTimerType(Qt::PreciseTimer);
    // Exactly one tick per timer event; none while another handler runs (a modal box).
    on(timPlay_, [this] {
        if (depth_ > 0 || !engine_.timPlay.enabled)
            return;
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
    command(main, "mnuMinimize", "Minimize", MinimizePlayWindow);
    command(main, "mnuQuit", "Quit", QuitProgram);

    QMenu* options = menu(menuBar(), "mnuOptions", "&Options");
    on(item(options, "mnuGen", "&General ..."), [this] { emit optionsRequested(); });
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
        run([row](Engine& e) {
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
    on(picKey_, &KeyBox::keyDown,
       [this](int code) { run([code](Engine& e) { KeyDown(e, static_cast<int16_t>(code)); }); });
    on(picKey_, &KeyBox::keyUp,
       [this](int code) { run([code](Engine& e) { KeyUp(e, static_cast<int16_t>(code)); }); });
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
        b->setStyleSheet("QPushButton { background-color: #0000ff; color: white; }"
                         "QPushButton:disabled { color: #8080c0; }");
        on(b, [this, handler] { run(handler); });
        return b;
    };
    cmdPause_ = gameButton("cmdPause", "Pause Game", PauseToggle);
    cmdStop_ = gameButton("cmdStop", "&Stop Popping", StopGame);
    gameButton("cmdQuit", "E&xit Game", QuitProgram);

    picBack_ = make<FieldView>(client_, "picBack", engine_.field.picBack);
    picFore_ = make<FieldView>(client_, "picFore", engine_.field.picFore);
    for (FieldView* f : {picBack_, picFore_}) {
        on(f, &FieldView::mouseMoved, [this](double x, double) { TrackMouse(engine_, x); });
        on(f, &FieldView::mousePressed, [this](int button, double x, double y) {
            run([button, x, y](Engine& e) { FieldMouseDown(e, button, x, y); });
        });
        on(f, &FieldView::mouseReleased, [this](int button, double, double) {
            run([button](Engine& e) { FieldMouseUp(e, button); });
        });
    }

    picStart_ = make<StartPanel>(client_, "picStart", engine_,
                                 [this](const EngineHandler& handler) { run(handler); });

    picStats_ = make<QWidget>(client_, "picStats");
    setBackground(picStats_, palette().color(QPalette::Button));
    auto* title = make<QLabel>(picStats_, "Label4", "High Scores");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(fontOf(title, 24, false, true));
    lstPlayers_ = make<QListWidget>(picStats_, "lstPlayers");
    on(lstPlayers_, &QListWidget::itemClicked, [this](QListWidgetItem* it) {
        const int row = lstPlayers_->row(it);
        run([row](Engine& e) {
            e.play.playerSelected = row;
            PlayerInfo(e);
        });
    });
    on(make<QPushButton>(picStats_, "cmdClearScores", "Clear Scores"),
       [this] { run(ClearScores); });
    on(make<QPushButton>(picStats_, "cmdScoreOK", "OK"), [this] { run(ScoreOkClick); });

    picEnding_ = make<QWidget>(client_, "picEnding");
    setBackground(picEnding_, Qt::black);
    picEnding_->setFocusPolicy(Qt::StrongFocus);
    lblEnding_ = make<QLabel>(picEnding_, "lblEnding");
    lblEnding_->setAlignment(Qt::AlignCenter);
    lblEnding_->setFont(fontOf(lblEnding_, 18, true, true));
    setTextColor(lblEnding_, Qt::yellow);
    picNew_ = make<QWidget>(client_, "picNew");
    on(make<QPushButton>(picNew_, "comNew", "Start New Game"), [this] { run(StartNewGameClick); });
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

void FrmPlay::run(const EngineHandler& handler)
{
    ++depth_;
    RunGuarded(engine_, [&] {
        handler(engine_);
        KeepFinishedReplay(engine_);
    });
    --depth_;
    sync();
}

void FrmPlay::focusKeyBox()
{
    picKey_->setFocus();
}

void FrmPlay::focusEndPanel()
{
    // Shown before the next mirror: a hidden widget cannot take the focus.
    picEnding_->setVisible(engine_.play.endingVisible);
    picEnding_->setFocus();
}

void FrmPlay::stopTimers()
{
    timPlay_->stop();
    timMusic_->stop();
}

bool FrmPlay::eventFilter(QObject* watched, QEvent* ev)
{
    if (ev->type() == QEvent::MouseButtonPress && watched->parent() == picKey_) {
        run(LogoClick);
        return true;
    }
    return QMainWindow::eventFilter(watched, ev);
}

void FrmPlay::showMeter(const Meter& meter, const std::string& caption, const MeterView& model)
{
    mirrorText(meter.caption, caption);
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
    mirrorText(lblModName1_, p.modName);
    mirrorText(lblWeaponListCaption_, p.spellListCaption);
    mirrorText(lblLevelCaption_, p.levelCaption);
    mirrorText(lblScoreCaption_, p.scoreCaption);
    cmdPause_->setEnabled(p.pauseEnabled);
    mirrorText(cmdPause_, p.pauseCaption);
    cmdStop_->setEnabled(p.stopEnabled);
    mnuScores_->setEnabled(p.scoresMenuEnabled);
    mnuOptReload_->setEnabled(p.reloadMenuEnabled);
    mnuDisCheat_->setEnabled(p.disCheatMenuEnabled);

    mirrorText(lblScore_, p.scoreText);
    mirrorText(lblLevel_, p.levelText);
    mirrorText(lblEnding_, p.endingText);
    showMeter(health_, p.healthCaption, e.healthMeter);
    showMeter(magic_, p.manaCaption, e.manaMeter);

    {
        const QSignalBlocker block(lstWeapons_);
        mirrorItems(lstWeapons_, e.lstWeapons.items);
        mirrorSelection(lstWeapons_, e.lstWeapons.selected);
    }
    {
        std::vector<std::string> lines;
        for (std::string s : p.players) {
            for (size_t at = s.find('\t'); at != std::string::npos; at = s.find('\t'))
                s.replace(at, 1, "    ");
            lines.push_back(s);
        }
        const QSignalBlocker block(lstPlayers_);
        mirrorItems(lstPlayers_, lines);
    }

    picStart_->setVisible(p.startVisible);
    picStats_->setVisible(p.statsVisible);
    picEnding_->setVisible(p.endingVisible);
    cmdSaveReplay_->setVisible(p.viewVisible && e.recording.replay.result.ended &&
                               !e.recording.playback);
    picNew_->setVisible(p.newVisible);
    picView_->setVisible(p.viewVisible);
    picBack_->setVisible(e.field.picBackVisible);
    picFore_->setVisible(e.field.picForeVisible);
    (e.field.picBackVisible ? picBack_ : picFore_)->update();

    picStart_->sync();
    syncPictures();
    syncTimers();

    // The layout moves only when a resize pass ran.
    if (placesOf(e.play.layout) != laidOut_)
        applyLayout();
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

// The window's size and every control's place, to tell whether the layout moved.
std::vector<double> FrmPlay::placesOf(const WindowLayout& l)
{
    std::vector<double> places{double(l.clientWidth), double(l.clientHeight)};
    for (const ControlPlace& c : l.controls)
        places.insert(places.end(), {c.left, c.top, c.width, c.height});
    return places;
}

int FrmPlay::menuHeight() const
{
    return menuBar()->sizeHint().height();
}

QSize FrmPlay::clientTwips() const
{
    return QSize(width(), height() - menuHeight()) * kTwipsPerPixel;
}

QSize FrmPlay::decorationTwips() const
{
    return (frameGeometry().size() - size() + QSize(0, menuHeight())) * kTwipsPerPixel;
}

void FrmPlay::applyLayout()
{
    mirroring_ = true;
    const WindowLayout& l = engine_.play.layout;
    laidOut_ = placesOf(l);
    for (const ControlPlace& c : l.controls) {
        auto* w = client_->findChild<QWidget*>(qs(c.name));
        if (!w)
            continue;
        const double k = c.pixels ? 1.0 : 1.0 / kTwipsPerPixel;
        w->setGeometry(qRound(c.left * k), qRound(c.top * k), qRound(c.width * k),
                       qRound(c.height * k));
    }
    // One more button in the end panel's column, as far below "View High Scores" as that is
    // below "Start New Game".
    const QRect view = picView_->geometry();
    cmdSaveReplay_->setGeometry(view.translated(0, view.y() - picNew_->y()));
    // The frames are drawn behind what they surround.
    for (const char* name : kShapes)
        client_->findChild<QWidget*>(name)->lower();
    const QSize inner(l.clientWidth / kTwipsPerPixel,
                      l.clientHeight / kTwipsPerPixel + menuHeight());
    if (size() != inner || minimumSize() != inner)
        setFixedSize(inner);
    mirroring_ = false;
}

void FrmPlay::resizeEvent(QResizeEvent* ev)
{
    QMainWindow::resizeEvent(ev);
    if (mirroring_ || !isVisible())
        return;
    const QSize client = clientTwips();
    run([client](Engine& e) { SetPlayWindowSize(e, client.width(), client.height()); });
    applyLayout();
}

void FrmPlay::changeEvent(QEvent* ev)
{
    QMainWindow::changeEvent(ev);
    if (ev->type() == QEvent::WindowStateChange)
        engine_.play.layout.minimized = isMinimized();
}

void FrmPlay::closeEvent(QCloseEvent* ev)
{
    // Closing the window is never cancelled.
    ev->accept();
    run(QuitProgram);
}

} // namespace zb
