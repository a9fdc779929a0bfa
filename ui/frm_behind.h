// The sprite window: every loaded picture, by group.
#pragma once
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zb {

struct Engine;

// The sprite window: every loaded picture, by group. Closing it only hides it, so the
// pictures and the music stay alive.
class FrmBehind : public QWidget {
    Q_OBJECT
public:
    explicit FrmBehind(Engine& engine);
    // Shows the pictures the sprite store holds now.
    void sync();

protected:
    void closeEvent(QCloseEvent*) override;

private:
    Engine& engine_;
    QWidget* content_;
};

} // namespace zb
