// The main window's layout at its zoom: the window's size from the layout model and the zoom,
// kept on the screen, and every control placed, scaled and centred below the menu bar.
#include "ui/zoomed_layout.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "core/engine.h"
#include "present/layout.h"
#include "ui/ui_util.h"

namespace zb {

ZoomedLayout::ZoomedLayout(Engine& engine, QMainWindow& window, QWidget& client,
                           std::function<void()> placed, std::function<void()> refit)
    : engine_(engine), window_(window), client_(client), placed_(std::move(placed)),
      refit_(std::move(refit))
{
}

// The window's size, the room the screen leaves, the zoom and every control's place, to tell
// whether the layout moved.
void ZoomedLayout::placesOf(const PlayWindow& p, std::vector<double>& places)
{
    const WindowLayout& l = p.layout;
    places.assign({double(l.clientWidth), double(l.clientHeight), double(l.screenWidth),
                   double(l.screenHeight), double(l.decorationWidth), double(l.decorationHeight),
                   double(p.zoom)});
    for (const ControlPlace& c : l.controls)
        places.insert(places.end(), {c.left, c.top, c.width, c.height});
}

bool ZoomedLayout::moved() const
{
    placesOf(engine_.play, places_); // asked after every handler: the buffer is kept
    return places_ != laidOut_;
}

int ZoomedLayout::menuHeight() const
{
    return window_.menuBar()->sizeHint().height();
}

QSize ZoomedLayout::laidOutSize() const
{
    const WindowLayout& l = engine_.play.layout;
    return QSize(l.clientWidth / kTwipsPerPixel, l.clientHeight / kTwipsPerPixel);
}

QSize ZoomedLayout::clientTwips() const
{
    // The layout's own size: a zoom only scales how it is shown, and a maximised or full
    // screen window shows the layout it has.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return laidOutSize() * kTwipsPerPixel;
    const QSize shown(window_.width(), window_.height() - menuHeight());
    return QSize(qRound(shown.width() / shown_.scale), qRound(shown.height() / shown_.scale)) *
           kTwipsPerPixel;
}

QSize ZoomedLayout::decorationTwips() const
{
    return (window_.frameGeometry().size() - window_.size() + QSize(0, menuHeight())) *
           kTwipsPerPixel;
}

void ZoomedLayout::apply()
{
    const PlayWindow& p = engine_.play;
    const WindowLayout& l = p.layout;
    placesOf(p, laidOut_);
    const QSize laid = laidOutSize();
    const QSize menu(0, menuHeight());
    window_.setMinimumSize(laid + menu);
    // The window in its normal state takes the zoomed size; maximised or full screen, the
    // window system's size stays and the layout is shown scaled inside it.
    if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const double zoom = ShownZoom(l, p.zoom);
        const QSize zoomed(qRound(laid.width() * zoom), qRound(laid.height() * zoom));
        if (window_.size() != zoomed + menu)
            window_.resize(zoomed + menu);
        keepOnScreen();
    }
    place();
}

void ZoomedLayout::keepOnScreen()
{
    if (!window_.isVisible() ||
        (window_.windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    WindowLayout& l = engine_.play.layout;
    const QSize decoration = decorationTwips();
    if (decoration != QSize(l.decorationWidth, l.decorationHeight)) {
        l.decorationWidth = decoration.width();
        l.decorationHeight = decoration.height();
        // A frame given after the load fitted the layout to the screen: fitted again once the
        // event loop is free.
        QTimer::singleShot(0, &window_, refit_);
        apply(); // the zoom that fits, and back here
        return;
    }
    const QRect area = window_.screen()->availableGeometry();
    const QRect frame = window_.frameGeometry();
    const QPoint inside(KeepInside(frame.x(), frame.width(), area.x(), area.width()),
                        KeepInside(frame.y(), frame.height(), area.y(), area.height()));
    if (inside != frame.topLeft())
        window_.move(inside);
}

void ZoomedLayout::place()
{
    const QSize laid = laidOutSize();
    const QSize room(window_.width(), window_.height() - menuHeight());
    const bool wholeSteps = window_.isFullScreen() && engine_.play.zoom != kZoomFit;
    shown_ = PresentIn(laid.width(), laid.height(), room.width(), room.height(),
                       window_.devicePixelRatioF(), wholeSteps);
    if (shown_.scale <= 0)
        shown_ = Presentation{};
    scaleFonts(shown_.scale);
    for (const ControlPlace& c : engine_.play.layout.controls) {
        auto* w = client_.findChild<QWidget*>(qs(c.name));
        if (!w)
            continue;
        w->setGeometry(placedRect(c));
    }
    placed_();
}

QRect ZoomedLayout::placedRect(const ControlPlace& c) const
{
    const double k = (c.pixels ? 1.0 : 1.0 / kTwipsPerPixel) * shown_.scale;
    // Top-level controls sit in the centred frame; nested ones in their container.
    const QPointF origin = c.container.empty() ? QPointF(shown_.left, shown_.top) : QPointF();
    const QPoint topLeft(qRound(origin.x() + c.left * k), qRound(origin.y() + c.top * k));
    const QPoint end(qRound(origin.x() + (c.left + c.width) * k),
                     qRound(origin.y() + (c.top + c.height) * k));
    return QRect(topLeft, end - QPoint(1, 1));
}

void ZoomedLayout::scaleFonts(double scale)
{
    if (scale == fontScale_)
        return;
    fontScale_ = scale;
    // Each control keeps the font it was built with, inherited or its own, and the zoom scales
    // that one. All are noted before any changes, as a changed font passes to the children.
    QList<QWidget*> widgets = client_.findChildren<QWidget*>();
    widgets.prepend(&client_);
    for (QWidget* w : widgets)
        if (!w->property("zoomBaseFont").isValid())
            w->setProperty("zoomBaseFont", w->font());
    for (QWidget* w : widgets) {
        QFont f = w->property("zoomBaseFont").value<QFont>();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * scale);
        else
            f.setPixelSize(qMax(1, qRound(f.pixelSize() * scale)));
        w->setFont(f);
    }
}

} // namespace zb
