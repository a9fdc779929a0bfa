// The MOD selector window: it mirrors the selector model and forwards its buttons.
#pragma once
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace zb {

struct Engine;

// The MOD selector: steps through the catalogue and runs the MOD shown.
class FrmMod : public QWidget {
    Q_OBJECT
public:
    explicit FrmMod(Engine& engine);
    // Shows what the selector model holds.
    void sync();
    // "Run MOD": the MOD shown opens in the main window.
    void run();

signals:
    // After "Run MOD": the windows it showed mirror the loaded MOD.
    void ran();
    // The buttons that bring MODs in and take them out; the App does the work.
    void installRequested();
    void newModRequested();
    void removeRequested();
    // "Edit MOD...": the MOD shown, in the editor.
    void editRequested();

protected:
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    // An arrow: the selector steps, and Run MOD takes the focus.
    void step(void (*handler)(Engine&));
    // The warning's row, which moves what lies below it down while shown.
    void showWarning(const std::string& warning);

    Engine& engine_;
    QPushButton* comLeft_;
    QLabel* lblNum_;
    QLabel* imgIcon_;
    QLabel* lblName_;
    QPushButton* comRight_;
    QLabel* lblWarning_;
    QPushButton* comLoad_;
    // What lies below the warning, at its place without it, and the window's height then.
    std::vector<std::pair<QWidget*, int>> below_;
    int heightWithoutWarning_ = 0;
    int warningShown_ = 0; // the height the shown warning takes
};

} // namespace zb
