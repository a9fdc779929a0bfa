// The windows' side of installing, packing, making and removing MODs: files dropped on a window
// and the dialogs that choose what to act on.
#pragma once
#include <QObject>
#include <string>
#include <vector>

#include "shell/install.h"

class QWidget;

namespace zb {

struct Engine;

// Local files and folders dropped on a window, handed on as paths.
class FileDrops : public QObject {
    Q_OBJECT
public:
    explicit FileDrops(QWidget* window);

signals:
    void dropped(const std::vector<std::string>& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The windows' side of installing, packing, making and removing MODs: the file dialogs that
// choose what to act on, and the shell's actions on the engine's archives and trash.
class ModTravel {
public:
    explicit ModTravel(Engine& engine) : engine_(engine) {}
    // Installs each source; the names of the MODs installed.
    std::vector<std::string> install(const std::vector<std::string>& sources);
    // "Install MOD...": the archive from a file dialog.
    std::vector<std::string> installChosen();
    // "Pack MOD...": the loaded MOD, to a zip the user names.
    void packLoaded();
    // "New MOD...": a MOD from the template, named by the user; its name, "" when none.
    std::string newMod();
    // "Remove MOD...": the MOD the selector shows, once the user agrees. True when removed.
    bool removeShown();

private:
    Engine& engine_;
};

} // namespace zb
