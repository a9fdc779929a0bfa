// The high-score panel: the table in its columns, and the buttons that clear it, close it and
// save or watch the replay of the row picked.
#include "ui/score_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "core/engine.h"
#include "play/level_end.h"
#include "play/scores.h"
#include "shell/replays.h"
#include "ui/widgets.h"

namespace zb {

ScorePanel::ScorePanel(Engine& engine, Runner run, QWidget* parent)
    : QWidget(parent), engine_(engine), run_(std::move(run))
{
    setBackground(this, palette().color(QPalette::Button));
    auto* title = make<QLabel>(this, "Label4", "High Scores");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(fontOf(title, 24, false, true));
    lstPlayers_ = make<QListWidget>(this, "lstPlayers");
    playerColumns_ = new TabStopItems(lstPlayers_);
    lstPlayers_->setItemDelegate(playerColumns_);
    on(lstPlayers_, &QListWidget::itemClicked, [this](QListWidgetItem* it) {
        const int row = lstPlayers_->row(it);
        run_([row](Engine& e) {
            e.play.playerSelected = row;
            PlayerInfo(e);
        });
    });
    on(make<QPushButton>(this, "cmdClearScores", "Clear Scores"), [this] { run_(ClearScores); });
    // Acts on the row picked in the list, when that row's game was kept; with none picked, on
    // the game just played.
    cmdSaveScoreReplay_ = make<QPushButton>(this, "cmdSaveScoreReplay", "Save replay...");
    on(cmdSaveScoreReplay_, [this] {
        const int row = lstPlayers_->currentRow();
        run_([row](Engine& e) { SaveScoreReplay(e, row); });
    });
    cmdWatchScoreReplay_ = make<QPushButton>(this, "cmdWatchScoreReplay", "Watch");
    on(cmdWatchScoreReplay_, [this] { emit watchRequested(lstPlayers_->currentRow()); });
    on(lstPlayers_, &QListWidget::currentRowChanged, [this](int) { syncScoreReplay(); });
    on(make<QPushButton>(this, "cmdScoreOK", "OK"), [this] { run_(ScoreOkClick); });
}

void ScorePanel::sync()
{
    const PlayWindow& p = engine_.play;
    if (shownPlayers_ != p.playersVersion) {
        shownPlayers_ = p.playersVersion;
        setPlayerColumns();
        const QSignalBlocker block(lstPlayers_);
        mirrorItems(lstPlayers_, p.players);
    }
    syncScoreReplay();
}

void ScorePanel::setPlayerColumns()
{
    // Rank, score (right-aligned) and name, one column each, as wide as the widest entry.
    const QFontMetrics fm = lstPlayers_->fontMetrics();
    int rank = 0, score = 0;
    for (const std::string& line : engine_.play.players) {
        const QStringList fields = qs(line).split('\t');
        rank = std::max(rank, fm.horizontalAdvance(fields.value(0)));
        score = std::max(score, fm.horizontalAdvance(fields.value(1)));
    }
    const int gap = fm.horizontalAdvance("MM");
    const qreal scoreEnd = rank + gap + score;
    playerColumns_->setTabs({QTextOption::Tab(scoreEnd, QTextOption::RightTab),
                             QTextOption::Tab(scoreEnd + gap, QTextOption::LeftTab)});
    lstPlayers_->viewport()->update();
}

void ScorePanel::syncScoreReplay()
{
    const int row = lstPlayers_->currentRow();
    cmdSaveScoreReplay_->setEnabled(ScoreReplayToSave(engine_, row));
    cmdWatchScoreReplay_->setEnabled(!ScoreReplayPath(engine_, row).empty());
}

} // namespace zb
