// The program's own viewer for a MOD's pages, and the launcher that falls back to it.
#include "ui/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/ui_util.h"

namespace zb {

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName("frmHelp");
    resize(640, 480);
    auto* buttons = new QHBoxLayout;
    cmdBack_ = make<QPushButton>(this, "cmdBack", "< &Back");
    cmdForward_ = make<QPushButton>(this, "cmdForward", "&Forward >");
    buttons->addWidget(cmdBack_);
    buttons->addWidget(cmdForward_);
    buttons->addStretch();
    txtHelp_ = make<QTextBrowser>(this, "txtHelp");
    // Links into the web leave for the desktop's browser, if there is one.
    txtHelp_->setOpenExternalLinks(true);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(txtHelp_);

    // Escape closes it, like the pages a browser opens in a window of their own.
    on(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated,
       [this] { close(); });

    cmdBack_->setEnabled(false);
    cmdForward_->setEnabled(false);
    on(cmdBack_, [this] { txtHelp_->backward(); });
    on(cmdForward_, [this] { txtHelp_->forward(); });
    on(txtHelp_, &QTextBrowser::backwardAvailable, [this](bool can) { cmdBack_->setEnabled(can); });
    on(txtHelp_, &QTextBrowser::forwardAvailable,
       [this](bool can) { cmdForward_->setEnabled(can); });
    on(txtHelp_, &QTextBrowser::sourceChanged, [this](const QUrl& url) {
        const QString title = txtHelp_->documentTitle();
        setWindowTitle(title.isEmpty() ? url.fileName() : title);
    });
}

bool HelpWindow::showFile(const std::string& path)
{
    const QFileInfo file(qs(path));
    if (!file.isFile())
        return false;
    const QString type = file.suffix().toLower();
    if (type == "htm" || type == "html") {
        txtHelp_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    } else {
        // Anything else is a text file, shown line by line.
        QFile text(file.absoluteFilePath());
        if (!text.open(QIODevice::ReadOnly))
            return false;
        txtHelp_->clearHistory();
        txtHelp_->setPlainText(QString::fromUtf8(text.readAll()));
        setWindowTitle(file.fileName());
    }
    show();
    raise();
    activateWindow();
    return true;
}

LauncherWithHelp::LauncherWithHelp(Launcher& desktop) : desktop_(desktop) {}

LauncherWithHelp::~LauncherWithHelp() = default;

HelpWindow& LauncherWithHelp::helpWindow()
{
    if (!window_)
        window_ = std::make_unique<HelpWindow>();
    return *window_;
}

bool LauncherWithHelp::openInEditor(const std::string& path)
{
    return desktop_.openInEditor(path) || helpWindow().showFile(path);
}

bool LauncherWithHelp::openInBrowser(const std::string& path)
{
    return desktop_.openInBrowser(path) || helpWindow().showFile(path);
}

} // namespace zb
