// The high-score panel: the table in its columns, and the buttons that clear it, close it and
// save or watch the replay of the row picked.
#pragma once
#include <QWidget>
#include <cstdint>
#include <optional>

#include "ui/ui_util.h"

class QListWidget;
class QPushButton;

namespace zb {

struct Engine;
class TabStopItems;

// The high-score panel (picStats). It mirrors the table and hands the player's clicks to the
// score rules.
class ScorePanel : public QWidget {
    Q_OBJECT
public:
    ScorePanel(Engine& engine, Runner run, QWidget* parent);
    // Shows the table after a change to it, and which buttons the row picked allows.
    void sync();

signals:
    // "Watch" on a row whose game was kept.
    void watchRequested(int row);

private:
    // Rank, score and name in columns as wide as their widest entries.
    void setPlayerColumns();
    // The replay buttons: on while the row picked has a replay.
    void syncScoreReplay();

    Engine& engine_;
    Runner run_;
    QListWidget* lstPlayers_;
    TabStopItems* playerColumns_;
    QPushButton* cmdSaveScoreReplay_;
    QPushButton* cmdWatchScoreReplay_;
    std::optional<uint64_t> shownPlayers_; // the table's version lstPlayers shows
};

} // namespace zb
