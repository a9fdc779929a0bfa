// The running program: the engine on its services, its windows wired together, controller
// polling, and what the rules ask of the windows.
#include "ui/app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <utility>

#include "core/pad.h"
#include "platform/gamepad.h"
#include "platform/libarchive_archives.h"
#include "platform/qt/qt_services.h"
#include "play/pad.h"
#include "present/layout.h"
#include "present/options.h"
#include "shell/catalogue.h"
#include "shell/check.h"
#include "shell/editor/mod_document.h"
#include "shell/guard.h"
#include "shell/install.h"
#include "shell/options_dialog.h"
#include "ui/editor/editor_window.h"
#include "ui/frm_behind.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"
#include "ui/help_window.h"
#include "ui/mod_travel.h"
#include "ui/mod_watcher.h"
#include "ui/playtest_window.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

constexpr int kPadPollPlayingMs = 16;
constexpr int kPadPollIdleMs = 100;

} // namespace

App::App(const std::string& programFolder, const AppServices& services,
         const std::string& userFolder)
    : exit_(services.exit), launcher_(std::make_unique<LauncherWithHelp>(services.launcher)),
      archives_(std::make_unique<LibArchives>()), trash_(std::make_unique<QtTrash>()),
      engine_(makeEngine(Services{services.settings, services.pictures, *launcher_,
                                  services.dialogs, services.random, services.media, *this,
                                  programFolder, userFolder, archives_.get(), trash_.get()})),
      frmMod_(std::make_unique<FrmMod>(*engine_)), frmPlay_(std::make_unique<FrmPlay>(*engine_)),
      frmBehind_(std::make_unique<FrmBehind>(*engine_)),
      frmOptions_(std::make_unique<FrmOptions>(*engine_, frmPlay_.get())),
      modWatcher_(std::make_unique<ModWatcher>(*engine_, *frmPlay_)),
      travel_(std::make_unique<ModTravel>(*engine_)), dialogParent_(frmMod_.get())
{
    // Every window and box without an icon of its own carries the program's.
    QGuiApplication::setWindowIcon(programIcon());
    // The options dialog belongs to the play window, whose icon is the MOD's.
    frmOptions_->setWindowIcon(programIcon());
    engine_->recording.enabled = true; // every game the player starts
    on(frmPlay_.get(), &FrmPlay::optionsRequested, [this] {
        frmPlay_->run(ShowOptions);
        frmOptions_->sync();
    });
    on(frmOptions_.get(), &FrmOptions::changed, [this] { frmPlay_->sync(); });
    on(frmMod_.get(), &FrmMod::ran, [this] {
        if (!ended_)
            frmPlay_->sync();
    });
    // A MOD arrives through the selector's button or a drop on either window; over the main
    // window the game waits while the boxes are open, as for any of its commands.
    on(new FileDrops(frmMod_.get()), &FileDrops::dropped,
       [this](const std::vector<std::string>& paths) { showInstalled(travel_->install(paths)); });
    on(new FileDrops(frmPlay_.get()), &FileDrops::dropped,
       [this](const std::vector<std::string>& paths) {
           frmPlay_->run([this, &paths](Engine&) { showInstalled(travel_->install(paths)); });
       });
    on(frmMod_.get(), &FrmMod::installRequested,
       [this] { showInstalled(travel_->installChosen()); });
    // A new MOD opens at once in the main window, where its files reload on save.
    on(frmMod_.get(), &FrmMod::newModRequested, [this] {
        const std::string name = travel_->newMod();
        if (name.empty())
            return;
        rereadCatalogue(name);
        frmMod_->run();
    });
    on(frmMod_.get(), &FrmMod::removeRequested, [this] {
        const std::string shown =
            engine_->currentMod > 0
                ? engine_->mods[static_cast<size_t>(engine_->currentMod - 1)].name
                : std::string();
        if (travel_->removeShown())
            rereadCatalogue(shown);
    });
    // A test game from the editor ends on Escape or by itself.
    escTest_ = new QShortcut(QKeySequence(Qt::Key_Escape), frmPlay_.get());
    escTest_->setEnabled(false);
    on(escTest_, &QShortcut::activated, [this] { endTest(); });
    timTest_ = make<QTimer>(frmPlay_.get(), "timTest");
    timTest_->setInterval(100);
    on(timTest_, [this] {
        if (!engine_->game.running)
            endTest();
    });
    on(frmMod_.get(), &FrmMod::editRequested, [this] { openEditor(engine_->currentMod); });
    on(frmPlay_.get(), &FrmPlay::editRequested, [this] { openEditor(engine_->currentMod); });
    on(frmPlay_.get(), &FrmPlay::packRequested,
       [this] { frmPlay_->run([this](Engine&) { travel_->packLoaded(); }); });
    on(frmPlay_.get(), &FrmPlay::playtestRequested, [this] { showPlaytest(); });
    if (Gamepads* pads = services.gamepads) {
        auto* timPad = make<QTimer>(frmPlay_.get(), "timPad");
        on(timPad, [this, pads, timPad] {
            pollGamepads(*pads);
            // Every frame's worth while frames run; otherwise the events wait in the
            // controller's queue a little longer and an idle window seldom wakes.
            const int interval = engine_->timPlay.enabled ? kPadPollPlayingMs : kPadPollIdleMs;
            if (timPad->interval() != interval)
                timPad->setInterval(interval);
        });
        timPad->start(kPadPollIdleMs);
    }
    readScreen();
}

App::~App() = default;

void App::showPlaytest(const std::optional<PlaytestMod>& mod)
{
    if (!playtest_)
        playtest_ = std::make_unique<PlaytestWindow>(
            *engine_, [this](const std::string& page) { return launcher_->openInBrowser(page); },
            [this](const std::string& replay, int64_t frame) {
                frmPlay_->watchReplayFrom(replay, frame);
            });
    playtest_->offer(mod ? *mod : LoadedPlaytestMod(*engine_)); // the MOD may have changed
    playtest_->show();
    playtest_->raise();
}

QWidget& App::helpWindow()
{
    return launcher_->helpWindow();
}

namespace {

bool pressOf(const PadEvent& ev, std::initializer_list<int32_t> inputs)
{
    return ev.kind == PadEvent::Button && ev.value != 0 &&
           std::find(inputs.begin(), inputs.end(), ev.input) != inputs.end();
}

} // namespace

void App::answerNameBox(Gamepads& pads)
{
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box)
        return;
    // A or Start takes the name shown, B the one offered; the rest waits for the game.
    std::vector<PadEvent> events = pads.poll();
    for (const PadEvent& ev : events) {
        if (pressOf(ev, {kPadSouth, kPadStart})) {
            box->accept();
            break;
        }
        if (pressOf(ev, {kPadEast})) {
            box->reject();
            break;
        }
    }
    std::erase_if(events, [](const PadEvent& ev) {
        return pressOf(ev, {kPadSouth, kPadStart, kPadEast});
    });
    padWaiting_.insert(padWaiting_.end(), events.begin(), events.end());
}

void App::pollGamepads(Gamepads& pads)
{
    // A modal box is open: the events wait in the controller's queue, but the name box
    // answers the controller.
    if (frmPlay_->handling()) {
        answerNameBox(pads);
        return;
    }
    std::vector<PadEvent> events = std::exchange(padWaiting_, {});
    const std::vector<PadEvent> polled = pads.poll();
    events.insert(events.end(), polled.begin(), polled.end());
    if (events.empty())
        return;
    if (std::any_of(events.begin(), events.end(), [](const PadEvent& ev) {
            return ev.kind == PadEvent::Button || ev.kind == PadEvent::StickX;
        }))
        frmPlay_->notePadUsed();
    if (std::any_of(events.begin(), events.end(), [](const PadEvent& ev) {
            return pressOf(ev, {kPadSouth, kPadStart});
        }))
        frmPlay_->beforePadPress();
    frmPlay_->playerInput([&events](Engine& e) {
        for (const PadEvent& ev : events) {
            switch (ev.kind) {
            case PadEvent::Button: PadButton(e, ev.input, ev.value != 0); break;
            case PadEvent::StickX: PadStick(e, ev.value); break;
            case PadEvent::Unplugged: PadUnplugged(e); break;
            }
        }
    });
    frmOptions_->sync(); // a button awaited there may have come
}

void App::readScreen()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->availableGeometry().size();
        engine_->play.layout.screenWidth = s.width() * kTwipsPerPixel;
        engine_->play.layout.screenHeight = s.height() * kTwipsPerPixel;
    }
}

void App::start(const std::string& mod, bool edit)
{
    RunGuarded(*engine_, [this] { ReadModIndexesTelling(*engine_); });
    if (ended_)
        return;
    if (!mod.empty()) {
        const int32_t i = FindMod(*engine_, mod);
        if (i < 0) {
            std::cerr << NoModToStartLine(mod);
            endProgram(kCheckCannotRun);
            return;
        }
        if (edit) {
            if (!openEditor(i))
                showSelector();
            return;
        }
        // As "Run MOD" does, and the play window mirrors what the load set.
        frmPlay_->run([i](Engine& en) {
            ShowMod(en, i);
            SelectorRun(en);
        });
        return;
    }
    RunReported(*engine_, [this] { ShowRememberedMod(*engine_); });
    frmMod_->sync();
    showSelector();
}

void App::showInstalled(const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    if (frmMod_->isVisible())
        rereadCatalogue(names.front());
    else
        showOnReturn_ = names.front();
}

void App::rereadCatalogue(const std::string& name)
{
    RunGuarded(*engine_, [this, &name] {
        ReadModIndexesTelling(*engine_);
        ShowMod(*engine_, std::max(0, FindMod(*engine_, name)));
    });
    frmMod_->sync();
}

EditorWindow* App::openEditor(int32_t i)
{
    // A MOD whose folder is gone is told as "Run MOD" tells it.
    std::optional<ModDocument> doc;
    RunReported(*engine_, [this, i, &doc] {
        doc = ModDocument::open(engine_->mods.at(size_t(i)), engine_->sv.programFolder);
    });
    if (!doc)
        return nullptr;
    std::unique_ptr<EditorWindow>& editor = editors_[doc->folder()];
    if (!editor) {
        editor = std::make_unique<EditorWindow>(*engine_, std::move(*doc));
        EditorWindow* opened = editor.get();
        on(opened, &EditorWindow::copyRequested, [this, opened] { copyToMyMods(opened); });
        on(opened, &EditorWindow::playtestRequested,
           [this, opened] { showPlaytest(opened->playtestMod()); });
        on(opened, &EditorWindow::testRequested,
           [this, opened](const TestSetup& setup) { playTest(opened, setup); });
    }
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor.get();
}

EditorWindow* App::editorOf(const std::string& name) const
{
    for (const auto& [folder, editor] : editors_)
        if (editor->document().mod().name == name)
            return editor.get();
    return nullptr;
}

void App::playTest(EditorWindow* editor, const TestSetup& setup)
{
    if (testing_ || engine_->game.running)
        return; // one game at a time: the player's own is left alone
    const int32_t i = FindMod(*engine_, editor->document().folder());
    if (i < 0)
        return;
    frmPlay_->run([&](Engine& e) { testing_ = StartTestGame(e, editor->document(), i, setup); });
    if (!testing_)
        return;
    testEditor_ = editor;
    escTest_->setEnabled(true);
    timTest_->start();
    frmPlay_->raise();
    frmPlay_->activateWindow();
}

void App::endTest()
{
    if (!testing_)
        return;
    timTest_->stop();
    escTest_->setEnabled(false);
    Replay test;
    frmPlay_->run([&](Engine& e) { test = EndTestGame(e, *testing_); });
    testing_.reset();
    testEditor_->setLastTest(std::move(test));
    testEditor_->show();
    testEditor_->raise();
    testEditor_->activateWindow(); // on the cell it was on
}

void App::copyToMyMods(EditorWindow* bundled)
{
    const ModAction done = CopyToMyMods(ShelfOf(*engine_), bundled->document());
    if (done.names.empty()) {
        std::string text;
        for (const std::string& line : done.lines)
            text += line + "\n";
        engine_->sv.dialogs.error(text, kProgramTitle);
        return;
    }
    rereadCatalogue(done.names.front());
    bundled->close();
    openEditor(FindMod(*engine_, done.names.front()));
}

void App::showSelector()
{
    if (!showOnReturn_.empty()) {
        rereadCatalogue(showOnReturn_);
        showOnReturn_.clear();
    }
    frmMod_->sync();
    centreOnScreen(frmMod_.get());
    frmMod_->show();
    frmMod_->raise();
    frmMod_->activateWindow();
}

void App::hideSelector()
{
    frmMod_->hide();
}

void App::showPlayWindow()
{
    dialogParent_ = frmPlay_.get();
    modWatcher_->watch();
    frmPlay_->sync();
    if (!frmPlay_->isVisible()) {
        frmPlay_->applyLayout();
        restorePlayWindowPlace();
        frmPlay_->show();
        // The menu bar is polished, and may change its height, only once shown.
        frmPlay_->applyLayout();
    }
    if (frmPlay_->isMinimized())
        frmPlay_->showNormal();
    frmPlay_->raise();
    frmPlay_->activateWindow();
    // What the window reports is the size the layout works from; the frame is known only now.
    const QSize client = frmPlay_->clientTwips(), decoration = frmPlay_->decorationTwips();
    engine_->play.layout.clientWidth = client.width();
    engine_->play.layout.clientHeight = client.height();
    engine_->play.layout.decorationWidth = decoration.width();
    engine_->play.layout.decorationHeight = decoration.height();
}

namespace {

constexpr const char* kWindowSection = "Window";
// How far off the place it was given a window manager may report a window.
constexpr int kPlaceSlack = 4;

// One place per screen, as the screen is named and sized.
std::string placeKey(const QScreen& screen)
{
    return QString("Place %1 %2x%3")
        .arg(screen.name())
        .arg(screen.size().width())
        .arg(screen.size().height())
        .toStdString();
}

} // namespace

void App::notePlayWindowPlace()
{
    const QScreen* screen = frmPlay_->screen();
    if (!screen || !frmPlay_->isVisible() ||
        (frmPlay_->windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    QPoint at = frmPlay_->frameGeometry().topLeft();
    // A window manager may report the window a border's width off the place it was given
    // (evilwm does): a window the player did not move keeps its place, or it would creep.
    if (restoredPlace_ && (at - *restoredPlace_).manhattanLength() <= kPlaceSlack)
        at = *restoredPlace_;
    SaveSettings(*engine_, [&] {
        engine_->sv.settings.write(kWindowSection, placeKey(*screen),
                                   QString("%1,%2").arg(at.x()).arg(at.y()).toStdString());
    });
}

void App::restorePlayWindowPlace()
{
    const QScreen* screen = frmPlay_->screen();
    if (!screen)
        return;
    const QStringList at =
        QString::fromStdString(engine_->sv.settings.read(kWindowSection, placeKey(*screen), ""))
            .split(',');
    bool xOk = false, yOk = false;
    const QPoint stored(at.value(0).toInt(&xOk), at.value(1).toInt(&yOk));
    // Placed before it is shown, where the window system takes it as the program's own
    // choice; the window keeps to the screen from there (ZoomedLayout::keepOnScreen).
    if (at.size() != 2 || !xOk || !yOk)
        return;
    frmPlay_->move(stored);
    restoredPlace_ = stored;
}

void App::hidePlayWindow()
{
    notePlayWindowPlace();
    frmPlay_->hide();
    dialogParent_ = frmMod_.get();
}

void App::minimizePlayWindow()
{
    frmPlay_->showMinimized();
}

void App::showSpriteWindow()
{
    frmBehind_->sync();
    frmBehind_->show();
    frmBehind_->raise();
}

void App::focusKeyBox()
{
    frmPlay_->focusKeyBox();
}

void App::focusEndPanel()
{
    frmPlay_->focusEndPanel();
}

void App::endProgram(int exitCode)
{
    if (ended_)
        return;
    ended_ = true;
    exitCode_ = exitCode;
    frmBehind_->hide();
    frmOptions_->hide();
    launcher_->helpWindow().hide();
    notePlayWindowPlace();
    frmPlay_->stopTimers();
    frmPlay_->hide();
    frmMod_->hide();
    exit_.exit(exitCode);
}

} // namespace zb
