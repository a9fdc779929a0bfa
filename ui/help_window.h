// The program's own viewer for a MOD's pages, and the launcher that falls back to it.
#pragma once
#include <QWidget>
#include <memory>

#include "platform/launcher.h"

class QPushButton;
class QTextBrowser;

namespace zb {

// The program's own viewer for a MOD's pages and text files, for a desktop that has no
// program to open them: links, back and forward, and the pictures a page shows.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    // Shows the file; false when there is no such file.
    bool showFile(const std::string& path);

private:
    QTextBrowser* txtHelp_;
    QPushButton* cmdBack_;
    QPushButton* cmdForward_;
};

// Opens files through the desktop, and in the help window when the desktop cannot.
class LauncherWithHelp : public Launcher {
public:
    explicit LauncherWithHelp(Launcher& desktop);
    ~LauncherWithHelp() override;
    bool openInEditor(const std::string& path) override;
    bool openInBrowser(const std::string& path) override;
    HelpWindow& helpWindow();

private:
    Launcher& desktop_;
    std::unique_ptr<HelpWindow> window_; // made the first time it is needed
};

} // namespace zb
