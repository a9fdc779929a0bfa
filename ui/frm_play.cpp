#include "ui/frm_play.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "content/setup_panel.h"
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

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Sets a label's text only when it differs, so an unchanged frame costs nothing.
void setText(QLabel* l, const std::string& s)
{
    const QString t = qs(s);
    if (l->text() != t)
        l->setText(t);
}

// Mirrors a list's items; the rebuild happens only when they differ.
void mirrorItems(QListWidget* list, const std::vector<std::string>& items)
{
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qs(items[i]);
    if (same)
        return;
    list->clear();
    for (const std::string& s : items)
        list->addItem(qs(s));
}

void mirrorSelection(QListWidget* list, int32_t selected)
{
    const int row = selected >= 0 && selected < list->count() ? selected : -1;
    if (row < 0)
        list->clearSelection();
    else if (list->currentRow() != row || !list->item(row)->isSelected())
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QPixmap pixmapOf(const Surface& s) { return QPixmap::fromImage(imageOf(s)); }

} // namespace

template <typename W>
W* FrmPlay::add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    placed_.insert(name, w);
    return w;
}

FrmPlay::FrmPlay(Engine& engine) : QMainWindow(nullptr), engine_(engine)
{
    setObjectName("frmPlay");
    setWindowTitle(qs(engine_.play.caption));
    // A fixed single border: no maximise button; the size is the program's.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    client_ = new QWidget(this);
    client_->setObjectName("client");
    setBackground(client_, Qt::black);
    setCentralWidget(client_);

    buildMenus();
    buildPanels(client_);
    buildStatus(client_);

    timPlay = new QTimer(this);
    timPlay->setObjectName("timPlay");
    timPlay->setTimerType(Qt::PreciseTimer);
    timMusic = new QTimer(this);
    timMusic->setObjectName("timMusic");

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
    const QColor red(255, 0, 0);
    for (const char* name : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6"}) {
        auto* s = new ShapeFrame(client, red, 3);
        s->setObjectName(name);
        placed_.insert(name, s);
    }

    lblModName1 = add<QLabel>(client, "lblModName1");
    lblModName1->setAlignment(Qt::AlignCenter);
    lblModName1->setFont(fontOf(lblModName1, 24, true, true));
    setTextColor(lblModName1, Qt::yellow);

    lblWeaponListCaption = add<QLabel>(client, "lblWeaponListCaption");
    setTextColor(lblWeaponListCaption, Qt::white);
    lstWeapons = add<QListWidget>(client, "lstWeapons");
    lstWeapons->setSelectionMode(QAbstractItemView::SingleSelection);
    lstWeapons->setFont(fontOf(lstWeapons, 8.25, true));
    setBackground(lstWeapons, Qt::black);
    setTextColor(lstWeapons, QColor(0, 0, 255));

    picKey = add<KeyBox>(client, "picKey");
    Label8 = add<QLabel>(picKey, "Label8");
    Label8->setText("Zim");
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8->setFont(fontOf(Label8, 13.5, true));
    setTextColor(Label8, QColor(255, 0, 0));
    Label10 = add<QLabel>(picKey, "Label10");
    Label10->setText("brool");
    Label10->setFont(fontOf(Label10, 13.5, true));
    setTextColor(Label10, QColor(0, 0, 255));
    Label15 = add<QLabel>(picKey, "Label15");
    Label15->setText("Quillnoth Productions");
    Label15->setAlignment(Qt::AlignCenter);
    Label15->setFont(fontOf(Label15, 7.5, false));
    setTextColor(Label15, QColor(0, 255, 0));
    for (QLabel* l : {Label8, Label10, Label15})
        l->installEventFilter(this);

    auto gameButton = [&](const char* name, const char* text) {
        auto* b = add<QPushButton>(client, name);
        b->setText(text);
        b->setFont(fontOf(b, 8.25, true));
        b->setStyleSheet("QPushButton { background-color: #0000ff; color: white; }"
                         "QPushButton:disabled { color: #8080c0; }");
        return b;
    };
    cmdPause = gameButton("cmdPause", "Pause Game");
    cmdStop = gameButton("cmdStop", "&Stop Popping");
    cmdQuit = gameButton("cmdQuit", "E&xit Game");

    picBack = new FieldView(client, engine_.field.picBack);
    picBack->setObjectName("picBack");
    placed_.insert("picBack", picBack);
    picFore = new FieldView(client, engine_.field.picFore);
    picFore->setObjectName("picFore");
    placed_.insert("picFore", picFore);

    picStart = add<QWidget>(client, "picStart");
    setBackground(picStart, palette().color(QPalette::Button));
    buildStartPanel();

    picStats = add<QWidget>(client, "picStats");
    setBackground(picStats, palette().color(QPalette::Button));
    Label4 = add<QLabel>(picStats, "Label4");
    Label4->setText("High Scores");
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(fontOf(Label4, 24, false, true));
    lstPlayers = add<QListWidget>(picStats, "lstPlayers");
    cmdClearScores = add<QPushButton>(picStats, "cmdClearScores");
    cmdClearScores->setText("Clear Scores");
    cmdScoreOK = add<QPushButton>(picStats, "cmdScoreOK");
    cmdScoreOK->setText("OK");

    picEnding = add<QWidget>(client, "picEnding");
    setBackground(picEnding, Qt::black);
    picEnding->setFocusPolicy(Qt::StrongFocus);
    lblEnding = add<QLabel>(picEnding, "lblEnding");
    lblEnding->setAlignment(Qt::AlignCenter);
    lblEnding->setFont(fontOf(lblEnding, 18, true, true));
    setTextColor(lblEnding, Qt::yellow);
    picNew = add<QWidget>(client, "picNew");
    comNew = add<QPushButton>(picNew, "comNew");
    comNew->setText("Start New Game");
    picView = add<QWidget>(client, "picView");
    comView = add<QPushButton>(picView, "comView");
    comView->setText("View High Scores");
}

void FrmPlay::buildStartPanel()
{
    Label3 = add<QLabel>(picStart, "Label3");
    Label3->setText("Game Type:");
    optSchemeGame = add<QRadioButton>(picStart, "optSchemeGame");
    optSchemeGame->setText("Scheme Game");
    optSchemeGame->setMouseTracking(true);
    optSchemeGame->installEventFilter(this);
    optCustomGame = add<QRadioButton>(picStart, "optCustomGame");
    optCustomGame->setText("Custom Game");

    fraSchemeGame = add<QGroupBox>(picStart, "fraSchemeGame");
    fraSchemeGame->setTitle("Scheme Game:");
    Label13 = add<QLabel>(fraSchemeGame, "Label13");
    Label13->setText("Select a scheme file from below, or press the LOAD SCHEME button to the right:");
    Label13->setWordWrap(true);
    cmdLoadScheme = add<QPushButton>(fraSchemeGame, "cmdLoadScheme");
    cmdLoadScheme->setText("Load Scheme");
    filScheme = add<QListWidget>(fraSchemeGame, "filScheme");

    fraCustomGame = add<QGroupBox>(picStart, "fraCustomGame");
    fraCustomGame->setTitle("Custom Game:");
    auto caption = [this](const char* name, const char* text) {
        auto* l = add<QLabel>(fraCustomGame, name);
        l->setText(text);
        return l;
    };
    auto buddy = [this](const char* name) {
        auto* l = add<QLabel>(fraCustomGame, name);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto upDown = [this](const char* name, int min, int max) {
        auto* u = add<UpDownBox>(fraCustomGame, name);
        u->setRange(min, max);
        return u;
    };
    Label7 = caption("Label7", "Enemy Count (1-100):");
    lblUPDWumkinLevels = buddy("lblUPDWumkinLevels");
    updWumkinLevels = upDown("updWumkinLevels", 1, 100);
    lblSetHealthCaption = caption("lblSetHealthCaption", "Health x 100:");
    lblUPDHealth = buddy("lblUPDHealth");
    updHealth = upDown("updHealth", 1, 9);
    lblSetWeaponEnergyCaption = caption("lblSetWeaponEnergyCaption", "Mana x 100:");
    lblUPDMagic = buddy("lblUPDMagic");
    updMagic = upDown("updMagic", 1, 9);
    Label14 = caption("Label14", "Difficulty (1-15):");
    lblUPDDiff = buddy("lblUPDDiff");
    updDiff = upDown("updDiff", 1, 25);
    chkWumkinInc = add<QCheckBox>(fraCustomGame, "chkWumkinInc");
    chkWumkinInc->setText("Auto-Increment E-Count");
    chkDiffInc = add<QCheckBox>(fraCustomGame, "chkDiffInc");
    chkDiffInc->setText("Auto-Increment Difficulty");
    chkRegen = add<QCheckBox>(fraCustomGame, "chkRegen");
    chkRegen->setText("Auto-Regen x 50:");
    lblUPDRegen = buddy("lblUPDRegen");
    updRegen = upDown("updRegen", 1, 100);
    cmdSaveScheme = add<QPushButton>(fraCustomGame, "cmdSaveScheme");
    cmdSaveScheme->setText("Save Scheme");
    Label12 = caption("Label12", "Enemy Types:");
    lstWumkinTypes = add<QListWidget>(fraCustomGame, "lstWumkinTypes");
    // Four columns: entries flow down and wrap into the next column.
    lstWumkinTypes->setFlow(QListView::TopToBottom);
    lstWumkinTypes->setWrapping(true);
    lstWumkinTypes->setResizeMode(QListView::Adjust);

    Label5 = add<QLabel>(picStart, "Label5");
    Label5->setText("Use Cheat Code:");
    txtCheat = add<QLineEdit>(picStart, "txtCheat");
    cmdStart = add<QPushButton>(picStart, "cmdStart");
}

void FrmPlay::buildStatus(QWidget* client)
{
    picStatus = add<QWidget>(client, "picStatus");
    auto row = [this](const char* box, const char* img, const char* cap, const char* text,
                      const char* bar, QWidget*& boxW, QLabel*& imgW, QLabel*& capW,
                      QLabel*& textW, MeterBar*& barW) {
        boxW = add<QWidget>(picStatus, box);
        imgW = add<QLabel>(boxW, img);
        imgW->setScaledContents(true);
        capW = add<QLabel>(boxW, cap);
        setTextColor(capW, Qt::white);
        textW = add<QLabel>(boxW, text);
        textW->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textW->setText("0 / 0");
        setTextColor(textW, Qt::white);
        barW = add<MeterBar>(boxW, bar);
    };
    row("picHealth", "imgHealth", "lblHealth1", "lblHealth2", "picHealthBar", picHealth, imgHealth,
        lblHealth1, lblHealth2, picHealthBar);
    row("picMagic", "imgMagic", "lblMagic1", "lblMagic2", "picMagicBar", picMagic, imgMagic,
        lblMagic1, lblMagic2, picMagicBar);
    auto label = [this](const char* name) {
        auto* l = add<QLabel>(picStatus, name);
        setTextColor(l, Qt::white);
        return l;
    };
    lblLevelCaption = label("lblLevelCaption");
    lblLevel = label("lblLevel");
    lblScore = label("lblScore");
    lblScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblScoreCaption = label("lblScoreCaption");
}

void FrmPlay::run(const std::function<void()>& handler)
{
    ++depth_;
    RunGuarded(engine_, handler);
    --depth_;
    sync();
}

void FrmPlay::connectEvents()
{
    Engine& e = engine_;
    auto on = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] { run(f); });
    };
    on(mnuMod, [&e] { LoadModMenu(e); });
    on(mnuMinimize, [&e] { MinimizePlayWindow(e); });
    on(mnuQuit, [&e] { QuitProgram(e); });
    on(mnuOptReload, [&e] { ReloadProgram(e); });
    on(mnuHtmlHelp, [&e] { OpenHelp(e); });
    const std::pair<QAction*, EditorFile> editors[] = {
        {mnuEditGame, EditorFile::Game},         {mnuEditWumkin, EditorFile::Enemy},
        {mnuEditWumWeapon, EditorFile::EnmWeapon}, {mnuEditMoney, EditorFile::Money},
        {mnuEditMusic, EditorFile::Music},       {mnuEditWizard, EditorFile::Wizard},
        {mnuEditWizWeapon, EditorFile::WizWeapon}, {mnuIFace, EditorFile::IFace},
        {mnuIndex, EditorFile::Index}};
    for (const auto& [action, file] : editors) {
        const EditorFile f = file;
        on(action, [&e, f] { OpenEditorFile(e, f); });
    }
    connect(mnuGen, &QAction::triggered, this, [this] {
        if (onOptions)
            onOptions();
    });

    connect(lstWeapons, &QListWidget::currentRowChanged, this, [this, &e](int row) {
        if (row < 0)
            return;
        run([&e, row] {
            e.lstWeapons.selected = row;
            SpellListClick(e);
        });
    });
    connect(picKey, &KeyBox::clicked, this, [this, &e] { run([&e] { LogoClick(e); }); });
    on(mnuDisCheat, [&e] { ClearCheats(e); });
    on(mnuScores, [&e] { ScoresMenuClick(e); });

    // The game.
    auto click = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] { run(f); });
    };
    click(cmdQuit, [&e] { QuitProgram(e); });
    click(cmdStart, [&e] { StartGame(e); });
    click(cmdPause, [&e] { PauseToggle(e); });
    click(cmdStop, [&e] { StopGame(e); });
    click(comNew, [&e] { StartNewGameClick(e); });
    click(comView, [&e] { ViewScoresClick(e); });
    click(cmdScoreOK, [&e] { ScoreOkClick(e); });
    click(cmdClearScores, [&e] { ClearScores(e); });
    connect(lstPlayers, &QListWidget::itemClicked, this, [this, &e](QListWidgetItem* it) {
        const int row = lstPlayers->row(it);
        run([&e, row] {
            e.play.playerSelected = row;
            PlayerInfo(e);
        });
    });
    // Exactly one tick per timer event; none while another handler runs (a modal box).
    connect(timPlay, &QTimer::timeout, this, [this, &e] {
        if (depth_ > 0 || !e.timPlay.enabled)
            return;
        run([&e] { FrameTick(e); });
    });
    connect(picKey, &KeyBox::keyDown, this, [this, &e](int code) {
        run([&e, code] { KeyDown(e, static_cast<int16_t>(code)); });
    });
    connect(picKey, &KeyBox::keyUp, this, [this, &e](int code) {
        run([&e, code] { KeyUp(e, static_cast<int16_t>(code)); });
    });
    for (FieldView* f : {picBack, picFore}) {
        connect(f, &FieldView::mouseMoved, this, [&e](double x, double) { TrackMouse(e, x); });
        connect(f, &FieldView::mousePressed, this, [this, &e](int button, double x, double y) {
            run([&e, button, x, y] { FieldMouseDown(e, button, x, y); });
        });
        connect(f, &FieldView::mouseReleased, this, [this, &e](int button, double, double) {
            run([&e, button] { FieldMouseUp(e, button); });
        });
    }

    // The start panel.
    connect(optSchemeGame, &QRadioButton::clicked, this, [this, &e] { run([&e] { ChooseSchemeGame(e); }); });
    connect(optCustomGame, &QRadioButton::clicked, this, [this, &e] { run([&e] { ChooseCustomGame(e); }); });
    connect(updHealth, &UpDownBox::stepped, this, [this, &e](int v) { run([&e, v] { SetHealthValue(e, v); }); });
    connect(updMagic, &UpDownBox::stepped, this, [this, &e](int v) { run([&e, v] { SetMagicValue(e, v); }); });
    connect(updWumkinLevels, &UpDownBox::stepped, this,
            [this, &e](int v) { run([&e, v] { SetUpDownValue(e.setup.wumkinLevels, v); }); });
    connect(updDiff, &UpDownBox::stepped, this,
            [this, &e](int v) { run([&e, v] { SetUpDownValue(e.setup.diff, v); }); });
    connect(updRegen, &UpDownBox::stepped, this,
            [this, &e](int v) { run([&e, v] { SetUpDownValue(e.setup.regen, v); }); });
    connect(chkWumkinInc, &QCheckBox::toggled, this, [this, &e](bool on) { run([&e, on] { e.setup.wumkinInc = on; }); });
    connect(chkDiffInc, &QCheckBox::toggled, this, [this, &e](bool on) { run([&e, on] { e.setup.diffInc = on; }); });
    connect(chkRegen, &QCheckBox::toggled, this, [this, &e](bool on) { run([&e, on] { SetRegenChecked(e, on); }); });
    connect(lstWumkinTypes, &QListWidget::itemChanged, this, [this, &e](QListWidgetItem* it) {
        const int row = lstWumkinTypes->row(it);
        const bool on = it->checkState() == Qt::Checked;
        run([&e, row, on] { SetWumkinTypeChecked(e, row, on); });
    });
    connect(cmdLoadScheme, &QPushButton::clicked, this, [this, &e] { run([&e] { CmdLoadSchemeClick(e); }); });
    connect(cmdSaveScheme, &QPushButton::clicked, this, [this, &e] { run([&e] { CmdSaveSchemeClick(e); }); });
    connect(filScheme, &QListWidget::itemClicked, this, [this, &e](QListWidgetItem* it) {
        const int row = filScheme->row(it);
        run([&e, row] {
            e.setup.schemeSelected = row;
            FilSchemeClick(e);
        });
    });
    connect(txtCheat, &QLineEdit::textChanged, this, [this, &e](const QString& text) {
        const std::string t = text.toStdString();
        run([&e, t] { CheatTextChanged(e, t); });
    });

    // The music player's status event; it may come while a handler waits in a modal box.
    connect(timMusic, &QTimer::timeout, this, [this, &e] {
        RunGuarded(e, [&e] { MusicStatusEvent(e); });
        if (depth_ == 0)
            syncTimers();
    });
}

bool FrmPlay::eventFilter(QObject* watched, QEvent* ev)
{
    if (watched == optSchemeGame && ev->type() == QEvent::MouseMove) {
        TrackMouse(engine_, static_cast<QMouseEvent*>(ev)->position().x());
        return false;
    }
    if (ev->type() == QEvent::MouseButtonPress &&
        (watched == Label8 || watched == Label10 || watched == Label15)) {
        run([this] { LogoClick(engine_); });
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
    setText(lblModName1, p.modName);
    setText(lblWeaponListCaption, p.spellListCaption);
    setText(lblHealth1, p.healthCaption);
    setText(lblMagic1, p.manaCaption);
    setText(lblLevelCaption, p.levelCaption);
    setText(lblScoreCaption, p.scoreCaption);
    setText(lblSetHealthCaption, p.setHealthCaption);
    setText(lblSetWeaponEnergyCaption, p.setManaCaption);
    if (cmdStart->text() != qs(p.startCaption))
        cmdStart->setText(qs(p.startCaption));
    cmdStart->setEnabled(p.startEnabled);
    cmdPause->setEnabled(p.pauseEnabled);
    if (cmdPause->text() != qs(p.pauseCaption))
        cmdPause->setText(qs(p.pauseCaption));
    cmdStop->setEnabled(p.stopEnabled);
    mnuScores->setEnabled(p.scoresMenuEnabled);
    mnuOptReload->setEnabled(p.reloadMenuEnabled);
    mnuDisCheat->setEnabled(p.disCheatMenuEnabled);

    setText(lblScore, p.scoreText);
    setText(lblLevel, p.levelText);
    setText(lblEnding, p.endingText);
    setText(lblHealth2, e.healthMeter.text);
    setText(lblMagic2, e.manaMeter.text);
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

    syncSetup();
    syncPictures();
    syncTimers();

    // The layout moves only when a resize pass ran.
    if (placesOf(e.play.layout) != laidOut_)
        applyLayout();
}

void FrmPlay::syncSetup()
{
    const SetupPanel& s = engine_.setup;
    const QSignalBlocker b1(optSchemeGame), b2(optCustomGame), b3(chkWumkinInc), b4(chkDiffInc),
        b5(chkRegen), b6(lstWumkinTypes), b7(txtCheat);
    optSchemeGame->setChecked(s.schemeGame);
    optCustomGame->setChecked(!s.schemeGame);
    fraSchemeGame->setVisible(s.schemeGame);
    fraCustomGame->setVisible(!s.schemeGame);
    const std::pair<UpDownBox*, const UpDown*> ups[] = {{updWumkinLevels, &s.wumkinLevels},
                                                         {updHealth, &s.health},
                                                         {updMagic, &s.magic},
                                                         {updDiff, &s.diff},
                                                         {updRegen, &s.regen}};
    for (const auto& [w, m] : ups) {
        w->setRange(m->min, m->max);
        w->setValue(m->value);
        w->setEnabled(m->enabled);
    }
    setText(lblUPDWumkinLevels, std::to_string(s.wumkinLevels.value));
    setText(lblUPDHealth, std::to_string(s.health.value));
    setText(lblUPDMagic, std::to_string(s.magic.value));
    setText(lblUPDDiff, std::to_string(s.diff.value));
    setText(lblUPDRegen, std::to_string(s.regen.value));
    lblUPDRegen->setEnabled(s.regenLabelEnabled);
    chkWumkinInc->setChecked(s.wumkinInc);
    chkDiffInc->setChecked(s.diffInc);
    chkRegen->setChecked(s.regenChecked);

    mirrorItems(lstWumkinTypes, s.wumkinTypes.items);
    for (int i = 0; i < lstWumkinTypes->count(); ++i) {
        const bool on = i < static_cast<int>(s.wumkinTypes.checked.size()) && s.wumkinTypes.checked[i];
        QListWidgetItem* it = lstWumkinTypes->item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        const Qt::CheckState want = on ? Qt::Checked : Qt::Unchecked;
        if (it->checkState() != want || !it->data(Qt::CheckStateRole).isValid())
            it->setCheckState(want);
    }
    const int columnWidth = std::max(1, lstWumkinTypes->viewport()->width() / 4);
    lstWumkinTypes->setGridSize(QSize(columnWidth, lstWumkinTypes->fontMetrics().height() + 4));

    if (txtCheat->text() != qs(s.cheatText))
        txtCheat->setText(qs(s.cheatText));

    {
        const QSignalBlocker block(filScheme);
        mirrorItems(filScheme, s.schemeFiles);
        mirrorSelection(filScheme, s.schemeSelected);
    }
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
        QWidget* w = placed_.value(qs(c.name));
        if (!w)
            continue;
        const double k = c.pixels ? 1.0 : 1.0 / kTwipsPerPixel;
        w->setGeometry(qRound(c.left * k), qRound(c.top * k), qRound(c.width * k),
                       qRound(c.height * k));
    }
    for (const char* name : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6"})
        placed_.value(name)->lower();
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
    run([this, client] { SetPlayWindowSize(engine_, client.width(), client.height()); });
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
    run([this] { QuitProgram(engine_); });
}

} // namespace zb
