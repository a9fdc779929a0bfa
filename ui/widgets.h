// The program's own controls: up-down, shape frame, meter bar, field view, key box, pause plate
// and the tab-stop list items.
#pragma once
#include <QImage>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/surface.h"
#include "present/draw.h"

class QToolButton;

namespace zb {

// An up-down control: two arrow buttons. Its value is shown by a separate buddy label.
class UpDownBox : public QWidget {
    Q_OBJECT
public:
    explicit UpDownBox(QWidget* parent);
    void setRange(int min, int max, int step = 1);
    // Silent: changes made by code are the model's business.
    void setValue(int v) { value_ = v; }
    // A number the player typed for it: asked for when inside the range.
    void enter(int v);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    // The player pressed an arrow or typed a number: the value the control asks for, inside its
    // range.
    void stepped(int value);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void step(int dir);
    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0, min_ = 0, max_ = 100, step_ = 1;
};

// A rounded frame drawn as decoration; the mouse passes through it.
class ShapeFrame : public QWidget {
public:
    ShapeFrame(QColor color, int width, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
    int width_;
};

// A meter's bar box: the bar's width is in the box's own scale (the maximum).
class MeterBar : public QWidget {
public:
    explicit MeterBar(QWidget* parent);
    void show(int32_t scaleWidth, double barWidth, int32_t borderColor);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int32_t scale_ = 0;
    double bar_ = 0;
    int32_t border_ = 0;
};

// One of the play-field picture boxes: paints its surface over the whole box, each device pixel
// showing the one field pixel under it (no smoothing, whatever the zoom and the screen's pixel
// ratio), and reports the mouse in field pixels.
class FieldView : public QWidget {
    Q_OBJECT
public:
    FieldView(const Surface& surface, QWidget* parent);
    // The parts of the box that show what changed in the field (all of it when not known).
    QRegion changedRegion(const ShownChange& change) const;
    // Draws the field this many field pixels from its place, black where it moved from;
    // whether the box must be painted whole (it is or was shifted).
    bool shiftBy(QPoint fieldPixels);
    bool shifted() const { return !shift_.isNull(); }

signals:
    void mouseMoved(double x, double y);
    void mousePressed(int button, double x, double y);
    void mouseReleased(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QPointF fieldPoint(const QMouseEvent* ev) const;
    // Stretches the parts of the field in `region` straight into the window's back buffer,
    // saving a copy of the whole zoomed frame; false where the paint goes elsewhere.
    bool stretchIntoBackBuffer(const QRegion& region, qreal ratio);

    const Surface& surface_;
    QImage frame_; // the surface at the box's device size, where the back buffer is not used
    std::vector<int32_t> xs_; // the field column of each device column of frame_
    std::vector<int32_t> ys_; // the field row of each device row
    QSize sampled_;           // the surface size xs_ and ys_ were worked out for
    QPoint shift_;            // in field pixels
};

// A box that takes every key, Tab included, as Windows key codes: the options dialog's key
// capture. Auto-repeated presses pass through (the gatling cheat casts on each); auto-repeated
// releases do not, as on Windows.
class KeyCapture : public QWidget {
    Q_OBJECT
public:
    explicit KeyCapture(QWidget* parent);

signals:
    void keyDown(int code);
    void keyUp(int code);

protected:
    bool event(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
};

// The box that receives the game keys, with the program's logo on it; a click on it is the
// logo's.
class KeyBox : public KeyCapture {
    Q_OBJECT
public:
    explicit KeyBox(QWidget* parent);

signals:
    void clicked();

protected:
    bool eventFilter(QObject*, QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

// The plate over the field while a game waits for the pause key; the field itself is untouched.
class PausePlate : public QLabel {
public:
    explicit PausePlate(QWidget* parent);
    // Centred over the field with the text while paused, in the font the zoom gave it; hidden
    // otherwise.
    void sync(bool paused, const QString& text, const QRect& field);
};

// Draws a list's items with their tabs at the stops given, so columns line up.
class TabStopItems : public QStyledItemDelegate {
public:
    explicit TabStopItems(QObject* parent) : QStyledItemDelegate(parent) {}
    void setTabs(const QList<QTextOption::Tab>& tabs) { tabs_ = tabs; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QList<QTextOption::Tab> tabs_;
};

// Mouse button codes of the rules: 1 left, 2 right, 4 middle; 0 for others.
int buttonCode(Qt::MouseButton b);

} // namespace zb
