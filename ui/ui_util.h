// What every window of ui/ shares: making named controls, connecting signals, mirroring model
// texts and lists, and surface-to-image conversions.
#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/surface.h"

class QLabel;
class QListWidget;

namespace zb {

struct Engine;

// What a window runs on an event: one of the engine's handlers.
using EngineHandler = std::function<void(Engine&)>;
// How the window that holds a panel runs the panel's handlers: under the error report, then
// mirroring the whole window.
using Runner = std::function<void(const EngineHandler&)>;

// Every named control of ui/ is built here. The arguments go to the control's constructor
// before the parent, as Qt's own widgets take them: make<QLabel>(panel, "Label3", "Game Type:").
template <typename W, typename Parent, typename... Args>
W* make(Parent* parent, const QString& name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

// A named menu, item and separator: make's counterparts for menus, whose parent makes them.
template <typename Parent>
QMenu* makeMenu(Parent* parent, const QString& name, const QString& text)
{
    QMenu* m = parent->addMenu(text);
    m->setObjectName(name);
    return m;
}

inline QAction* makeItem(QMenu* menu, const QString& name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

inline void makeLine(QMenu* menu, const QString& name)
{
    menu->addSeparator()->setObjectName(name);
}

// Every signal of ui/ is connected here, for as long as its sender lives.
template <typename Sender, typename Signal, typename Handler>
void on(Sender* sender, Signal signal, Handler&& handler)
{
    QObject::connect(sender, signal, sender, std::forward<Handler>(handler));
}

// The usual signal of a button, a menu item and a timer.
template <typename Handler>
void on(QAbstractButton* button, Handler&& handler)
{
    on(button, &QAbstractButton::clicked, std::forward<Handler>(handler));
}

template <typename Handler>
void on(QAction* item, Handler&& handler)
{
    on(item, &QAction::triggered, std::forward<Handler>(handler));
}

template <typename Handler>
void on(QTimer* timer, Handler&& handler)
{
    on(timer, &QTimer::timeout, std::forward<Handler>(handler));
}

// A view of the surface's pixels (no copy): valid while the surface is unchanged.
inline QImage viewOf(const Surface& s)
{
    return QImage(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, s.width * 4,
                  QImage::Format_RGB32);
}

// A picture of the sprite store as a pixmap-ready image (a deep copy).
inline QImage imageOf(const Surface& s)
{
    return s.empty() ? QImage() : viewOf(s).copy();
}

inline QPixmap pixmapOf(const Surface& s)
{
    return QPixmap::fromImage(imageOf(s));
}

inline QColor storedColor(int32_t c)
{
    return QColor::fromRgb(pixelFromStoredColor(c));
}

inline QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Mirrors a model's text into a label, button or text box only when it differs, so an
// unchanged frame costs nothing.
template <typename W>
void mirrorText(W* w, const std::string& s)
{
    const QString t = qs(s);
    if (w->text() != t)
        w->setText(t);
}

// Runs a timer at the interval while `on`, else stops it; a timer already so is left alone, as
// starting it again would move its next timeout.
inline void mirrorTimer(QTimer* timer, bool on, int interval)
{
    if (on && timer->interval() != interval)
        timer->setInterval(interval);
    if (timer->isActive() != on)
        on ? timer->start() : timer->stop();
}

// Mirrors a caption that may be longer than its box (a MOD's texts): shortened with "…" to
// the box's width, the whole text then in the tooltip. The box's width may change later:
// call it again after a layout.
void mirrorCaption(QLabel* label, const std::string& caption);
void mirrorCaption(QAbstractButton* button, const std::string& caption);

// Mirrors a list's items; the rebuild happens only when they differ, and says so.
bool mirrorItems(QListWidget* list, const std::vector<std::string>& items);

// Mirrors a single selection; a row the list does not have selects nothing.
void mirrorSelection(QListWidget* list, int32_t selected);

// The program's own icon, at every size the desktop files ship.
QIcon programIcon();

// Moves a window to the centre of the screen's available area.
void centreOnScreen(QWidget* window);

// The widget's font at a size in points, bold or not, underlined or not.
QFont fontOf(const QWidget* w, double points, bool bold, bool underline = false);

// The colour of a widget's text, in labels and in lists.
void setTextColor(QWidget* w, const QColor& c);

// Fills a widget's background, and the base of its lists and text boxes, with the colour.
void setBackground(QWidget* w, const QColor& c);

} // namespace zb
