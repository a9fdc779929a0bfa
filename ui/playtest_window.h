// "Play-test...": the cases asked for, the run in the background with its progress and Cancel,
// then the report opened and the deadliest moments to watch. The game stays usable meanwhile.
#pragma once
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/playtest/command.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QLabel;
class QTimer;

namespace zb {

struct Engine;

// The MOD a play-test plays: its files on disk, by its folder.
struct PlaytestMod {
    std::string name;
    std::string folder;               // absolute
    std::vector<std::string> schemes; // names without .zfs
    std::string note;                 // said before a run, "" for none
};
// The MOD the engine has loaded.
PlaytestMod LoadedPlaytestMod(const Engine& e);

class PlaytestWindow : public QWidget {
    Q_OBJECT
public:
    // openPage shows the report's page; watch plays a replay from a frame in the main window.
    PlaytestWindow(const Engine& engine, std::function<bool(const std::string&)> openPage,
                   std::function<void(const std::string&, int64_t)> watch);
    ~PlaytestWindow() override;
    // The cases of the MOD, offered afresh (the loaded one when the window is made).
    void offer(const PlaytestMod& mod);
    // Runs the cases as the window shows them; false when they make no run (said in the
    // status line).
    bool start();
    bool running() const { return worker_.joinable(); }
    void cancel() { stop_ = true; }

signals:
    // The report was written and opened (or could not be: the status line says).
    void finished();

private:
    void poll();
    void done();

    const Engine& engine_;
    std::function<bool(const std::string&)> openPage_;
    std::function<void(const std::string&, int64_t)> watch_;
    QListWidget* lstSchemes_;
    QLineEdit* txtDifficulties_;
    QSpinBox* updLevels_;
    QSpinBox* updGames_;
    QCheckBox* chkPlayers_[3];
    QPushButton* cmdRun_;
    QPushButton* cmdCancel_;
    QProgressBar* prgRun_;
    QLabel* lblStatus_;
    QListWidget* lstMoments_;
    QPushButton* cmdWatch_;
    QPushButton* cmdOpen_;
    QTimer* timPoll_;

    PlaytestMod mod_;
    PlaytestRequest request_;
    PlaytestSetUp setUp_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> done_{0}, total_{0};
    std::atomic<bool> ended_{false}; // the worker is through: its results may be read
    std::unique_ptr<PlaytestOutcome> outcome_;
    std::string error_;
    std::string page_;
};

// Where the window writes a MOD's play-test: "playtests/FOLDER" in the user's data folder,
// else the system's temporary folder; the loaded MOD's when no folder is given.
std::string PlaytestFolder(const Engine& e, const std::string& modFolder = {});

} // namespace zb
