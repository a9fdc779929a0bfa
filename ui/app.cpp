#include "ui/app.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "shell/catalogue.h"
#include "shell/guard.h"
#include "ui/frm_mod.h"

namespace zb {

App::App(const std::string& programFolder, std::unique_ptr<SettingsStore> settings)
    : settings_(std::move(settings)),
      engine_(makeEngine(Services{*settings_, pictures_, launcher_, dialogs_, random_, media_, *this,
                                  programFolder})),
      frmMod_(std::make_unique<FrmMod>(*engine_))
{
    dialogs_.setParent(frmMod_.get());
}

App::~App() = default;

void App::start()
{
    RunGuarded(*engine_, [this] { ReadCatalogue(*engine_); });
    frmMod_->sync();
    showSelector();
}

void App::showSelector()
{
    frmMod_->sync();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frmMod_->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        frmMod_->move(r.topLeft());
    }
    frmMod_->show();
    frmMod_->raise();
    frmMod_->activateWindow();
}

void App::hideSelector()
{
    frmMod_->hide();
}

void App::showPlayWindow() {}
void App::hidePlayWindow() {}
void App::minimizePlayWindow() {}
void App::showSpriteWindow() {}
void App::focusKeyBox() {}

void App::endProgram(int exitCode)
{
    std::exit(exitCode);
}

} // namespace zb
