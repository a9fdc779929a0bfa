#include "ui/frm_play.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "play/cheats.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/wizard.h"
#include "play/music.h"
#include "play/spell_list.h"
#include "present/layout.h"
#include "core/engine.h"
#include "shell/guard.h"
#include "shell/menus.h"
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
    buildPanels(client_);
    buildStatus(client_);

    timPlay = make<QTimer>(this, "timPlay");
    timPlay->setTimerType(Qt::PreciseTimer);
    timMusic = make<QTimer>(this, "timMusic");

    connectEvents();
    applyLayout();
    sync();
}

void FrmPlay::buildMenus()
{
    auto item = [this](QMenu* m, const char* name, const char* text) {
        QAction* a = m->addAction(text);
        a->setObjectName(name);
        return a;
    };
    auto line = [](QMenu* m, const char* name) {
        QAction* a = m->addSeparator();
        a->setObjectName(name);
        return a;
    };
    mnuMenu = menuBar()->addMenu("&Menu");
    mnuMenu->setObjectName("mnuMenu");
    mnuScores = item(mnuMenu, "mnuScores", "View High Scores");
    mnuDisCheat = item(mnuMenu, "mnuDisCheat", "Disactivate Cheat Codes");
    mnuLine3 = line(mnuMenu, "mnuLine3");
    mnuMod = item(mnuMenu, "mnuMod", "Load MOD ...");
    mnuMinimize = item(mnuMenu, "mnuMinimize", "Minimize");
    mnuQuit = item(mnuMenu, "mnuQuit", "Quit");

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuGen = item(mnuOptions, "mnuGen", "&General ...");
    mnuLine4 = line(mnuOptions, "mnuLine4");
    mnuOptEditors = mnuOptions->addMenu("Editor Files");
    mnuOptEditors->setObjectName("mnuOptEditors");
    mnuEditGame = item(mnuOptEditors, "mnuEditGame", "Game.txt");
    mnuEditWumkin = item(mnuOptEditors, "mnuEditWumkin", "Enemy.txt");
    mnuEditWumWeapon = item(mnuOptEditors, "mnuEditWumWeapon", "EnmWeapon.txt");
    mnuEditMoney = item(mnuOptEditors, "mnuEditMoney", "Money.txt");
    mnuEditMusic = item(mnuOptEditors, "mnuEditMusic", "Music.txt");
    mnuEditWizard = item(mnuOptEditors, "mnuEditWizard", "Wizard.txt");
    mnuEditWizWeapon = item(mnuOptEditors, "mnuEditWizWeapon", "WizWeapon.txt");
    mnuIFace = item(mnuOptEditors, "mnuIFace", "IFace.txt");
    mnuLine10 = line(mnuOptEditors, "mnuLine10");
    mnuIndex = item(mnuOptEditors, "mnuIndex", "Index.txt");
    mnuOptReload = item(mnuOptions, "mnuOptReload", "Reload Program");

    mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    mnuHtmlHelp = item(mnuHelp, "mnuHtmlHelp", "Contents");
}

void FrmPlay::buildPanels(QWidget* client)
{
    for (const char* name : kShapes)
        make<ShapeFrame>(client, name, QColor(255, 0, 0), 3);

    lblModName1 = make<QLabel>(client, "lblModName1");
    lblModName1->setAlignment(Qt::AlignCenter);
    lblModName1->setFont(fontOf(lblModName1, 24, true, true));
    setTextColor(lblModName1, Qt::yellow);

    lblWeaponListCaption = make<QLabel>(client, "lblWeaponListCaption");
    setTextColor(lblWeaponListCaption, Qt::white);
    lstWeapons = make<QListWidget>(client, "lstWeapons");
    lstWeapons->setSelectionMode(QAbstractItemView::SingleSelection);
    lstWeapons->setFont(fontOf(lstWeapons, 8.25, true));
    setBackground(lstWeapons, Qt::black);
    setTextColor(lstWeapons, QColor(0, 0, 255));

    picKey = make<KeyBox>(client, "picKey");
    Label8 = make<QLabel>(picKey, "Label8", "Zim");
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8->setFont(fontOf(Label8, 13.5, true));
    setTextColor(Label8, QColor(255, 0, 0));
    Label10 = make<QLabel>(picKey, "Label10", "brool");
    Label10->setFont(fontOf(Label10, 13.5, true));
    setTextColor(Label10, QColor(0, 0, 255));
    Label15 = make<QLabel>(picKey, "Label15", "Quillnoth Productions");
    Label15->setAlignment(Qt::AlignCenter);
    Label15->setFont(fontOf(Label15, 7.5, false));
    setTextColor(Label15, QColor(0, 255, 0));
    for (QLabel* l : {Label8, Label10, Label15})
        l->installEventFilter(this);

    auto gameButton = [&](const char* name, const char* text) {
        auto* b = make<QPushButton>(client, name, text);
        b->setFont(fontOf(b, 8.25, true));
        b->setStyleSheet("QPushButton { background-color: #0000ff; color: white; }"
                         "QPushButton:disabled { color: #8080c0; }");
        return b;
    };
    cmdPause = gameButton("cmdPause", "Pause Game");
    cmdStop = gameButton("cmdStop", "&Stop Popping");
    cmdQuit = gameButton("cmdQuit", "E&xit Game");

    picBack = make<FieldView>(client, "picBack", engine_.field.picBack);
    picFore = make<FieldView>(client, "picFore", engine_.field.picFore);

    picStart = make<StartPanel>(client, "picStart", engine_, [this](const EngineHandler& h) { run(h); });

    picStats = make<QWidget>(client, "picStats");
    setBackground(picStats, palette().color(QPalette::Button));
    Label4 = make<QLabel>(picStats, "Label4", "High Scores");
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(fontOf(Label4, 24, false, true));
    lstPlayers = make<QListWidget>(picStats, "lstPlayers");
    cmdClearScores = make<QPushButton>(picStats, "cmdClearScores", "Clear Scores");
    cmdScoreOK = make<QPushButton>(picStats, "cmdScoreOK", "OK");

    picEnding = make<QWidget>(client, "picEnding");
    setBackground(picEnding, Qt::black);
    picEnding->setFocusPolicy(Qt::StrongFocus);
    lblEnding = make<QLabel>(picEnding, "lblEnding");
    lblEnding->setAlignment(Qt::AlignCenter);
    lblEnding->setFont(fontOf(lblEnding, 18, true, true));
    setTextColor(lblEnding, Qt::yellow);
    picNew = make<QWidget>(client, "picNew");
    comNew = make<QPushButton>(picNew, "comNew", "Start New Game");
    picView = make<QWidget>(client, "picView");
    comView = make<QPushButton>(picView, "comView", "View High Scores");
}

void FrmPlay::buildStatus(QWidget* client)
{
    picStatus = make<QWidget>(client, "picStatus");
    auto row = [this](const char* box, const char* img, const char* cap, const char* text,
                      const char* bar, QWidget*& boxW, QLabel*& imgW, QLabel*& capW,
                      QLabel*& textW, MeterBar*& barW) {
        boxW = make<QWidget>(picStatus, box);
        imgW = make<QLabel>(boxW, img);
        imgW->setScaledContents(true);
        capW = make<QLabel>(boxW, cap);
        setTextColor(capW, Qt::white);
        textW = make<QLabel>(boxW, text);
        textW->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textW->setText("0 / 0");
        setTextColor(textW, Qt::white);
        barW = make<MeterBar>(boxW, bar);
    };
    row("picHealth", "imgHealth", "lblHealth1", "lblHealth2", "picHealthBar", picHealth, imgHealth,
        lblHealth1, lblHealth2, picHealthBar);
    row("picMagic", "imgMagic", "lblMagic1", "lblMagic2", "picMagicBar", picMagic, imgMagic,
        lblMagic1, lblMagic2, picMagicBar);
    auto label = [this](const char* name) {
        auto* l = make<QLabel>(picStatus, name);
        setTextColor(l, Qt::white);
        return l;
    };
    lblLevelCaption = label("lblLevelCaption");
    lblLevel = label("lblLevel");
    lblScore = label("lblScore");
    lblScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblScoreCaption = label("lblScoreCaption");
}

void FrmPlay::run(const EngineHandler& handler)
{
    ++depth_;
    RunGuarded(engine_, [&] { handler(engine_); });
    --depth_;
    sync();
}

void FrmPlay::connectEvents()
{
    on(mnuMod, [this] { run(LoadModMenu); });
    on(mnuMinimize, [this] { run(MinimizePlayWindow); });
    on(mnuQuit, [this] { run(QuitProgram); });
    on(mnuOptReload, [this] { run(ReloadProgram); });
    on(mnuHtmlHelp, [this] { run(OpenHelp); });
    const std::pair<QAction*, EditorFile> editors[] = {
        {mnuEditGame, EditorFile::Game},         {mnuEditWumkin, EditorFile::Enemy},
        {mnuEditWumWeapon, EditorFile::EnmWeapon}, {mnuEditMoney, EditorFile::Money},
        {mnuEditMusic, EditorFile::Music},       {mnuEditWizard, EditorFile::Wizard},
        {mnuEditWizWeapon, EditorFile::WizWeapon}, {mnuIFace, EditorFile::IFace},
        {mnuIndex, EditorFile::Index}};
    for (const auto& [action, file] : editors) {
        const EditorFile f = file;
        on(action, [this, f] { run([f](Engine& e) { OpenEditorFile(e, f); }); });
    }
    on(mnuGen, [this] { emit optionsRequested(); });

    on(lstWeapons, &QListWidget::currentRowChanged, [this](int row) {
        if (row < 0)
            return;
        run([row](Engine& e) {
            e.lstWeapons.selected = row;
            SpellListClick(e);
        });
    });
    on(picKey, &KeyBox::clicked, [this] { run(LogoClick); });
    on(mnuDisCheat, [this] { run(ClearCheats); });
    on(mnuScores, [this] { run(ScoresMenuClick); });

    // The game.
    on(cmdQuit, [this] { run(QuitProgram); });
    on(cmdPause, [this] { run(PauseToggle); });
    on(cmdStop, [this] { run(StopGame); });
    on(comNew, [this] { run(StartNewGameClick); });
    on(comView, [this] { run(ViewScoresClick); });
    on(cmdScoreOK, [this] { run(ScoreOkClick); });
    on(cmdClearScores, [this] { run(ClearScores); });
    on(lstPlayers, &QListWidget::itemClicked, [this](QListWidgetItem* it) {
        const int row = lstPlayers->row(it);
        run([row](Engine& e) {
            e.play.playerSelected = row;
            PlayerInfo(e);
        });
    });
    // Exactly one tick per timer event; none while another handler runs (a modal box).
    on(timPlay, [this] {
        if (depth_ > 0 || !engine_.timPlay.enabled)
            return;
        run(FrameTick);
    });
    on(picKey, &KeyBox::keyDown, [this](int code) {
        run([code](Engine& e) { KeyDown(e, static_cast<int16_t>(code)); });
    });
    on(picKey, &KeyBox::keyUp, [this](int code) {
        run([code](Engine& e) { KeyUp(e, static_cast<int16_t>(code)); });
    });
    for (FieldView* f : {picBack, picFore}) {
        on(f, &FieldView::mouseMoved, [this](double x, double) { TrackMouse(engine_, x); });
        on(f, &FieldView::mousePressed, [this](int button, double x, double y) {
            run([button, x, y](Engine& e) { FieldMouseDown(e, button, x, y); });
        });
        on(f, &FieldView::mouseReleased, [this](int button, double, double) {
            run([button](Engine& e) { FieldMouseUp(e, button); });
        });
    }

    // The music player's status event; it may come while a handler waits in a modal box.
    on(timMusic, [this] {
        RunGuarded(engine_, [this] { MusicStatusEvent(engine_); });
        if (depth_ == 0)
            syncTimers();
    });
}

bool FrmPlay::eventFilter(QObject* watched, QEvent* ev)
{
    if (ev->type() == QEvent::MouseButtonPress &&
        (watched == Label8 || watched == Label10 || watched == Label15)) {
        run(LogoClick);
        return true;
    }
    return QMainWindow::eventFilter(watched, ev);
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
    mirrorText(lblModName1, p.modName);
    mirrorText(lblWeaponListCaption, p.spellListCaption);
    mirrorText(lblHealth1, p.healthCaption);
    mirrorText(lblMagic1, p.manaCaption);
    mirrorText(lblLevelCaption, p.levelCaption);
    mirrorText(lblScoreCaption, p.scoreCaption);
    cmdPause->setEnabled(p.pauseEnabled);
    mirrorText(cmdPause, p.pauseCaption);
    cmdStop->setEnabled(p.stopEnabled);
    mnuScores->setEnabled(p.scoresMenuEnabled);
    mnuOptReload->setEnabled(p.reloadMenuEnabled);
    mnuDisCheat->setEnabled(p.disCheatMenuEnabled);

    mirrorText(lblScore, p.scoreText);
    mirrorText(lblLevel, p.levelText);
    mirrorText(lblEnding, p.endingText);
    mirrorText(lblHealth2, e.healthMeter.text);
    mirrorText(lblMagic2, e.manaMeter.text);
    picHealthBar->show(e.healthMeter.scaleWidth, e.healthMeter.barWidth, e.healthMeter.borderColor);
    picMagicBar->show(e.manaMeter.scaleWidth, e.manaMeter.barWidth, e.manaMeter.borderColor);

    {
        const QSignalBlocker block(lstWeapons);
        mirrorItems(lstWeapons, e.lstWeapons.items);
        mirrorSelection(lstWeapons, e.lstWeapons.selected);
    }
    {
        std::vector<std::string> lines;
        for (std::string s : p.players) {
            for (size_t at = s.find('\t'); at != std::string::npos; at = s.find('\t'))
                s.replace(at, 1, "    ");
            lines.push_back(s);
        }
        const QSignalBlocker block(lstPlayers);
        mirrorItems(lstPlayers, lines);
    }

    picStart->setVisible(p.startVisible);
    picStats->setVisible(p.statsVisible);
    picEnding->setVisible(p.endingVisible);
    picNew->setVisible(p.newVisible);
    picView->setVisible(p.viewVisible);
    picBack->setVisible(e.field.picBackVisible);
    picFore->setVisible(e.field.picForeVisible);
    (e.field.picBackVisible ? picBack : picFore)->update();

    picStart->sync();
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
    const void* wiz = p.healthPictureShown && !sp.picWiz.empty() ? sp.picWiz.pixels.data() : nullptr;
    if (wiz != healthPicture_) {
        healthPicture_ = wiz;
        imgHealth->setPixmap(wiz ? pixmapOf(sp.picWiz) : QPixmap());
    }
    const int32_t i = p.magicPicture;
    const bool has = i >= 0 && i < static_cast<int32_t>(sp.imlWizWeapon.size()) &&
                     !sp.imlWizWeapon[i].empty();
    const void* spell = has ? sp.imlWizWeapon[i].pixels.data() : nullptr;
    if (spell != magicPicture_) {
        magicPicture_ = spell;
        imgMagic->setPixmap(spell ? pixmapOf(sp.imlWizWeapon[i]) : QPixmap());
    }
}

void FrmPlay::syncTimers()
{
    const FrameTimer& t = engine_.timPlay;
    if (timPlay->interval() != t.interval)
        timPlay->setInterval(t.interval);
    if (t.enabled != timPlay->isActive())
        t.enabled ? timPlay->start() : timPlay->stop();
    const int music = engine_.musicStatusInterval;
    if (music > 0) {
        if (timMusic->interval() != music)
            timMusic->setInterval(music);
        if (!timMusic->isActive())
            timMusic->start();
    } else if (timMusic->isActive()) {
        timMusic->stop();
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
    // The frames are drawn behind what they surround.
    for (const char* name : kShapes)
        client_->findChild<QWidget*>(name)->lower();
    const QSize inner(l.clientWidth / kTwipsPerPixel, l.clientHeight / kTwipsPerPixel + menuHeight());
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
