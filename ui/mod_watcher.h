// Watching the running MOD's files and reading it again once a save has settled.
#pragma once
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <string>

class QLabel;

namespace zb {

struct Engine;
class FrmPlay;

// Watches the running MOD's folders and the files it names. Once a save has settled it reads the MOD again
// when no game runs (else as soon as the game has ended) and shows the outcome on a status
// line over the main window.
class ModWatcher : public QObject {
public:
    ModWatcher(Engine& engine, FrmPlay& window);
    // Watches the MOD that is loaded now (nothing new when it is the one watched).
    void watch();
    QLabel* statusLine() const { return status_; }

private:
    // Each file the MOD names that exists, with its last change.
    QMap<QString, QDateTime> snapshot() const;
    // Watches the loaded MOD's folders and files afresh.
    void rewatch();
    void settle();
    void show(const QString& text, bool problem);

    Engine& engine_;
    FrmPlay& window_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer fade_;
    QLabel* status_;
    std::string modPath_;
    QStringList folders_;
    QStringList named_;
    QMap<QString, QDateTime> files_;
};

} // namespace zb
