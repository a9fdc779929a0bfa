// The bar over the field while a replay is watched: the frame counter, pause, the speeds and
// stop; it holds the replay being watched.
#pragma once
#include <QWidget>
#include <memory>

#include "ui/ui_util.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace zb {

struct Engine;
class ReplayWatch;

// The watch bar (picWatch). It holds the replay being watched; the window's frame timer plays
// it and the player's input stays out of it.
class WatchBar : public QWidget {
public:
    WatchBar(Engine& engine, Runner run, QWidget* parent);
    ~WatchBar() override;

    // A replay is played in the window: the player's input does not reach the game.
    bool watching() const { return watch_ != nullptr; }
    // The replay being watched; only while watching().
    ReplayWatch& replay() const { return *watch_; }
    // Starts watching a replay; none (cancelled, refused) watches nothing.
    void watch(std::unique_ptr<ReplayWatch> replay);
    // Lets a replay whose game ended or was left go, unless a handler still runs, and shows
    // the one being watched along the top of the field.
    void sync(const QRect& field, bool handling);

private:
    Engine& engine_;
    Runner run_;
    QLabel* lblWatchFrame_;
    QPushButton* cmdWatchPause_;
    QButtonGroup* watchSpeeds_;
    std::unique_ptr<ReplayWatch> watch_;
};

} // namespace zb
