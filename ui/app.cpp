#include "ui/app.h"

#include <QGuiApplication>
#include <QScreen>

#include "present/layout.h"
#include "present/options.h"
#include "shell/catalogue.h"
#include "shell/guard.h"
#include "shell/options_dialog.h"
#include "ui/frm_behind.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"
#include "ui/ui_util.h"

namespace zb {

App::App(const std::string& programFolder, const AppServices& services,
         const std::string& userFolder)
    : exit_(services.exit),
      engine_(makeEngine(Services{services.settings, services.pictures, services.launcher,
                                  services.dialogs, services.random, services.media, *this,
                                  programFolder, userFolder})),
      frmMod_(std::make_unique<FrmMod>(*engine_)), frmPlay_(std::make_unique<FrmPlay>(*engine_)),
      frmBehind_(std::make_unique<FrmBehind>(*engine_)),
      frmOptions_(std::make_unique<FrmOptions>(*engine_, frmPlay_.get())),
      dialogParent_(frmMod_.get())
{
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
    readScreen();
}

App::~App() = default;

void App::readScreen()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->availableGeometry().size();
        engine_->play.layout.screenWidth = s.width() * kTwipsPerPixel;
        engine_->play.layout.screenHeight = s.height() * kTwipsPerPixel;
    }
}

void App::start()
{
    RunGuarded(*engine_, [this] { ReadCatalogue(*engine_); });
    frmMod_->sync();
    showSelector();
}

void App::showSelector()
{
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
    frmPlay_->sync();
    if (!frmPlay_->isVisible()) {
        frmPlay_->applyLayout();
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

void App::hidePlayWindow()
{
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
    frmPlay_->stopTimers();
    frmPlay_->hide();
    frmMod_->hide();
    exit_.exit(exitCode);
}

} // namespace zb
