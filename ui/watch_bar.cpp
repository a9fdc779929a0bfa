// The bar over the field while a replay is watched: the frame counter, pause, the speeds and
// stop; it holds the replay being watched.
#include "ui/watch_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/engine.h"
#include "shell/watch.h"

namespace zb {

WatchBar::WatchBar(Engine& engine, Runner run, QWidget* parent)
    : QWidget(parent), engine_(engine), run_(std::move(run))
{
    setBackground(this, Qt::black);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    lblWatchFrame_ = make<QLabel>(this, "lblWatchFrame");
    setTextColor(lblWatchFrame_, Qt::white);
    row->addWidget(lblWatchFrame_, 1);
    // Each button acts on the replay being watched.
    auto button = [&](const QString& name, const QString& text, auto action) {
        auto* b = make<QPushButton>(this, name, text);
        b->setFocusPolicy(Qt::NoFocus);
        // Narrower than the style's least button where the field is narrow (see sync).
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addWidget(b);
        on(b, [this, action] {
            run_([this, action](Engine&) {
                if (watch_)
                    action(*watch_);
            });
        });
        return b;
    };
    cmdWatchPause_ = button("cmdWatchPause", "Pause", [](ReplayWatch& w) { w.togglePause(); });
    watchSpeeds_ = new QButtonGroup(this);
    for (int speed : kWatchSpeeds) {
        auto* b = button(QString("cmdWatchSpeed%1").arg(speed), QString("%1x").arg(speed),
                         [speed](ReplayWatch& w) { w.setSpeed(speed); });
        b->setCheckable(true);
        watchSpeeds_->addButton(b, speed);
    }
    button("cmdWatchStop", "Stop watching", [](ReplayWatch& w) { w.stop(); });
    hide();
}

WatchBar::~WatchBar() = default;

void WatchBar::watch(std::unique_ptr<ReplayWatch> replay)
{
    watch_ = std::move(replay);
}

void WatchBar::sync(const QRect& field, bool handling)
{
    if (watch_ && !engine_.game.running && !handling)
        watch_.reset(); // the replay's game ended or was left: back to where the player was
    setVisible(watching());
    if (!watch_)
        return;
    mirrorText(lblWatchFrame_, watch_->counterText());
    mirrorText(cmdWatchPause_, watch_->paused() ? "Resume" : "Pause");
    if (QAbstractButton* speed = watchSpeeds_->button(watch_->speed()))
        speed->setChecked(true);
    // No button narrower than its caption at the zoom's font: the counter keeps its room.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QFontMetrics fm = b->fontMetrics();
        b->setMinimumWidth(fm.horizontalAdvance(b->text()) + 2 * fm.averageCharWidth());
    }
    // Along the top of the field.
    setGeometry(field.left(), field.top(), field.width(), sizeHint().height());
    raise();
}

} // namespace zb
