// The program's own controls: up-down, shape frame, meter bar, field view, key capture and key
// box, pause plate and the tab-stop list items.
#include "ui/widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <cmath>

#include "platform/qt/qt_services.h"
#include "play/wizard.h"
#include "present/zoom.h"
#include "ui/ui_util.h"

namespace zb {

// Custom Qt widgets that paint themselves from values handed to them and turn clicks, keys and
// mouse moves into signals. The largest part scales the play field: a paint first brings the
// tables of nearest samples up to date, then tries to write straight into the window's buffer, and
// falls back on an unscaled draw or a kept frame image. Mouse positions go the opposite way, from
// box to field pixels, before they are emitted. Key events become Windows codes in one base class,
// which the logo box extends with clicks.
UpDownBox::UpDownBox(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    // The arrows take no focus, so a click on them leaves the keyboard with whatever control had
    // it.
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    on(up_, [this] { step(1); });
    on(down_, [this] { step(-1); });
}

// The current value is not pulled into the new range here; the next step clamps its result
// instead.
void UpDownBox::setRange(int min, int max, int step)
{
    min_ = min;
    max_ = max;
    step_ = step;
}

// Only asks for a value: value_ stays as it is until setValue is called, so a request nobody
// answers is made again from the same start. The result is clamped, so with a range of 0 to 100, a
// step of 30 and a value of 90, up asks for 100. At the limit already, nothing is emitted.
void UpDownBox::step(int dir)
{
    int v = value_ + dir * step_;
    if (v > max_)
        v = max_;
    if (v < min_)
        v = min_;
    if (v != value_)
        emit stepped(v);
}

// Unlike step, a number outside the range is dropped, not clamped. The enabled test is needed
// because a typed number does not come through the arrow buttons, which a disabled box blocks by
// itself.
void UpDownBox::enter(int v)
{
    if (isEnabled() && v >= min_ && v <= max_ && v != value_)
        emit stepped(v);
}

void UpDownBox::resizeEvent(QResizeEvent*)
{
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    // The lower arrow takes the odd pixel: a height of 25 gives 12 above and 13 below.
    down_->setGeometry(0, h, width(), height() - h);
}

ShapeFrame::ShapeFrame(QColor color, int width, QWidget* parent)
    : QWidget(parent), color_(color), width_(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color_, width_));
    // A pen is centred on its path, so the path is drawn in by half the pen's width; a width of 3
    // moves it in by 1.5 and the whole stroke stays inside the widget.
    const qreal half = width_ / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 8, 8);
}

MeterBar::MeterBar(QWidget* parent) : QWidget(parent) {}

// Hides QWidget::show() for callers of this class. Unchanged values return early, so calling it
// often costs no repaint.
void MeterBar::show(int32_t scaleWidth, double barWidth, int32_t borderColor)
{
    if (scale_ == scaleWidth && bar_ == barWidth && border_ == borderColor)
        return;
    scale_ = scaleWidth;
    bar_ = barWidth;
    border_ = borderColor;
    update();
}

void MeterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (scale_ <= 0 || bar_ <= 0)
        return;
    // Rounded to the nearest pixel and capped at the full box: a bar of 30 on a scale of 100 in a
    // box 200 wide gives 60, and a bar of 130 gives 200.
    const int w = static_cast<int>(width() * std::min(1.0, bar_ / scale_) + 0.5);
    p.fillRect(QRect(0, 0, w, height()), storedColor(border_));
    // The grey inside leaves a border of 2 pixels on each side. A bar of 4 pixels or less has no
    // inside and stays all border colour.
    if (w > 4 && height() > 4)
        p.fillRect(QRect(2, 2, w - 4, height() - 4), storedColor(0x404040));
}

FieldView::FieldView(const Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setMouseTracking(true);
    // Qt does not clear the background before a paint, so paintEvent must cover every pixel it is
    // asked for; hence the black fills there.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRegion FieldView::changedRegion(const ShownChange& change) const
{
    if (change.all || surface_.empty())
        return rect();
    // Field pixels to the box's own, rounded outward with a pixel to spare for the nearest
    // samples of a zoom that is no whole factor.
    const double sx = double(width()) / surface_.width, sy = double(height()) / surface_.height;
    QRegion region;
    for (const auto& rects : {change.now, change.before})
        for (const PixelRect& r : rects) {
            // At a zoom of 1.5, a rectangle at 3 and 2 wide covers 4.5 to 7.5: the start becomes 4
            // - 1 = 3 and the end 8 + 1 = 9.
            const int x0 = int(std::floor(r.x * sx)) - 1, y0 = int(std::floor(r.y * sy)) - 1;
            const int x1 = int(std::ceil((r.x + r.w) * sx)) + 1;
            const int y1 = int(std::ceil((r.y + r.h) * sy)) + 1;
            // A QRect built from two points includes the second one, while x1 and y1 lie just past
            // the end.
            region += QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
        }
    return region & rect();
}

// Also true when the shift returns to zero, since the last picture was drawn out of place and its
// black edge must be painted over. It only stores the shift; the repaint is left to the caller.
bool FieldView::shiftBy(QPoint fieldPixels)
{
    const bool whole = !shift_.isNull() || !fieldPixels.isNull();
    shift_ = fieldPixels;
    return whole;
}

void FieldView::paintEvent(QPaintEvent* ev)
{
    const qreal ratio = devicePixelRatioF();
    // The box's size in device pixels, rounded as the window system rounds it: every one of
    // them shows the field.
    const QSize device = size() * ratio;
    if (surface_.empty() || device.isEmpty()) {
        QPainter(this).fillRect(rect(), Qt::black);
        return;
    }
    // The tables depend only on the two sizes, not on the pixels, so they are kept until the box,
    // the pixel ratio or the surface size changes them.
    if (xs_.size() != size_t(device.width()) || ys_.size() != size_t(device.height()) ||
        sampled_ != QSize(surface_.width, surface_.height)) {
        xs_ = NearestSamples(surface_.width, device.width());
        ys_ = NearestSamples(surface_.height, device.height());
        sampled_ = QSize(surface_.width, surface_.height);
    }
    // Straight into the window's buffer, only the parts asked for: a painter clipped to many
    // small parts costs more than copying the whole field.
    if (shift_.isNull() && stretchIntoBackBuffer(ev->region(), ratio))
        return;
    // One field pixel to one device pixel: the surface can be drawn as it is, without the frame
    // copy.
    if (shift_.isNull() && device == QSize(surface_.width, surface_.height) && ratio == 1) {
        QPainter(this).drawImage(0, 0, viewOf(surface_));
        return;
    }
    if (frame_.size() != device)
        frame_ = QImage(device, QImage::Format_RGB32);
    // The stride is counted in 32-bit pixels, while bytesPerLine counts bytes.
    StretchNearest(surface_, xs_, ys_, reinterpret_cast<uint32_t*>(frame_.bits()),
                   frame_.bytesPerLine() / 4);
    // Tells Qt that the image is already in device pixels, so drawing it does not scale it a
    // second time.
    frame_.setDevicePixelRatio(ratio);
    QPainter p(this);
    if (shift_.isNull()) {
        p.drawImage(QPointF(0, 0), frame_);
        return;
    }
    // A shake: moved by whole device pixels, the uncovered edge black.
    const QPointF at(std::round(shift_.x() * double(device.width()) / surface_.width) / ratio,
                     std::round(shift_.y() * double(device.height()) / surface_.height) / ratio);
    p.fillRect(rect(), Qt::black);
    p.drawImage(at, frame_);
}

// Needs xs_ and ys_ up to date and no shift, as paintEvent arranges. Each refusal comes before the
// first pixel is written, so the caller can still paint the usual way.
bool FieldView::stretchIntoBackBuffer(const QRegion& region, qreal ratio)
{
    // Only a paint that lands in the window's own buffer; a grab goes through the frame.
    QPoint offset;
    QPaintDevice* target = redirected(&offset);
    if (!target || target->devType() != QInternal::Image)
        return false;
    auto& back = *static_cast<QImage*>(target);
    // The stretch writes opaque pixels, the same in any of these.
    const QImage::Format format = back.format();
    // A buffer shared with another image is refused, since bits() would first make a deep copy of
    // it.
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !back.isDetached())
        return false;
    // At a ratio that is no whole number the box may start inside a device pixel: it starts at
    // the nearest one, as Qt rounds the box's place.
    const QPoint origin = -offset * ratio;
    const QRect box(QPoint(), QSize(int(xs_.size()), int(ys_.size())));
    auto* bits = reinterpret_cast<uint32_t*>(back.bits());
    const ptrdiff_t stride = back.bytesPerLine() / 4;
    // Only the parts Qt asks for: a widget stacked over the field keeps its pixels.
    for (const QRect& logical : region) {
        // Rounded outward to whole device pixels: at a ratio of 1.25, a part at 3 and 2 wide
        // covers 3.75 to 6.25, so columns 3 to 6 are written.
        const QPoint from(int(std::floor(logical.x() * ratio)),
                          int(std::floor(logical.y() * ratio)));
        const QPoint to(int(std::ceil((logical.x() + logical.width()) * ratio)),
                        int(std::ceil((logical.y() + logical.height()) * ratio)));
        // In the box's own device pixels. Cutting it to the box keeps the spans below inside the
        // tables, and cutting it to the buffer, moved into the same coordinates, keeps the writes
        // inside its memory.
        const QRect part = QRect(from, to - QPoint(1, 1)) & box & back.rect().translated(-origin);
        if (part.isEmpty())
            continue;
        const QPoint at = origin + part.topLeft();
        // Slices of the full tables give each pixel the same sample as a whole paint would, so
        // parts painted at different times meet without a seam.
        StretchNearest(surface_, std::span(xs_).subspan(part.x(), part.width()),
                       std::span(ys_).subspan(part.y(), part.height()),
                       bits + at.y() * stride + at.x(), stride);
    }
    return true;
}

// In a box 800 wide showing a field of 400, x = 300 becomes 150. Nothing is clamped: a drag that
// leaves the box while a button is held gives points outside the field.
QPointF FieldView::fieldPoint(const QMouseEvent* ev) const
{
    const QPointF at = ev->position();
    if (width() <= 0 || height() <= 0)
        return at;
    return QPointF(at.x() * surface_.width / width(), at.y() * surface_.height / height());
}

void FieldView::mouseMoveEvent(QMouseEvent* ev)
{
    const QPointF at = fieldPoint(ev);
    emit mouseMoved(at.x(), at.y());
}

void FieldView::mousePressEvent(QMouseEvent* ev)
{
    const QPointF at = fieldPoint(ev);
    // A button without a code is still reported, as 0, so receivers must expect that value.
    emit mousePressed(buttonCode(ev->button()), at.x(), at.y());
}

void FieldView::mouseReleaseEvent(QMouseEvent* ev)
{
    const QPointF at = fieldPoint(ev);
    emit mouseReleased(buttonCode(ev->button()), at.x(), at.y());
}

KeyCapture::KeyCapture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

KeyBox::KeyBox(QWidget* parent) : KeyCapture(parent)
{
    auto* zim = make<QLabel>(this, "Label8", "Zim");
    zim->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zim->setFont(fontOf(zim, 13.5, true));
    setTextColor(zim, QColor(255, 0, 0));
    auto* brool = make<QLabel>(this, "Label10", "brool");
    brool->setFont(fontOf(brool, 13.5, true));
    setTextColor(brool, QColor(0, 0, 255));
    auto* maker = make<QLabel>(this, "Label15", "Quillnoth Productions");
    maker->setAlignment(Qt::AlignCenter);
    maker->setFont(fontOf(maker, 7.5, false));
    setTextColor(maker, QColor(0, 255, 0));
    // The labels lie over the box and get the presses first, so the box watches their events.
    for (QLabel* l : {zim, brool, maker})
        l->installEventFilter(this);
}

bool KeyBox::eventFilter(QObject* watched, QEvent* ev)
{
    // A press on the logo is the logo's click; the keys stay where they are.
    if (ev->type() == QEvent::MouseButtonPress && watched->parent() == this) {
        emit clicked();
        // Ends the press here. A label would otherwise pass it on to its parent, whose
        // mousePressEvent takes the focus and emits clicked a second time.
        return true;
    }
    return KeyCapture::eventFilter(watched, ev);
}

bool KeyCapture::event(QEvent* ev)
{
    // Tab is a game key here like any other, not focus navigation.
    if (ev->type() == QEvent::KeyPress) {
        // QWidget::event would try Tab and Backtab as focus changes first, so the handler is
        // called directly. Returning true uses up every press, even one without a code, and no
        // parent sees it.
        keyPressEvent(static_cast<QKeyEvent*>(ev));
        return true;
    }
    return QWidget::event(ev);
}

void KeyCapture::keyPressEvent(QKeyEvent* ev)
{
    const int code = windowsKeyCode(*ev);
    // A code of 0 means the key has none, and it is not reported.
    if (code != 0)
        emit keyDown(code);
}

void KeyCapture::keyReleaseEvent(QKeyEvent* ev)
{
    // A held key can arrive as pairs of release and press marked as repeats; without this test it
    // would seem to be let go over and over.
    if (ev->isAutoRepeat())
        return;
    const int code = windowsKeyCode(*ev);
    if (code != 0)
        emit keyUp(code);
}

void KeyBox::mousePressEvent(QMouseEvent*)
{
    setFocus();
    emit clicked();
}

void KeyCapture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

PausePlate::PausePlate(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFont(fontOf(this, 14, true));
    setStyleSheet("QLabel { color: yellow; background-color: rgba(0, 0, 0, 190);"
                  " border: 2px solid yellow; padding: 8px 16px; }");
    hide();
}

void PausePlate::sync(bool paused, const QString& text, const QRect& field)
{
    if (paused) {
        if (this->text() != text)
            setText(text);
        // The size must follow the new text before the plate is centred. Both are done on every
        // call while paused, as the font or the field may have changed since the last one.
        adjustSize();
        QRect plate(QPoint(0, 0), size());
        plate.moveCenter(field.center());
        setGeometry(plate);
        raise();
    }
    if (isVisible() != paused)
        setVisible(paused);
}

// The style draws the item without its text, which keeps the usual background, selection and icon;
// the text is then drawn on top with the tab stops.
void TabStopItems::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    // The same side margin that Qt's common style leaves around an item's text, so these rows line
    // up with ordinary ones.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                          .adjusted(margin, 0, -margin, 0);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabs(tabs_);
    // The view uses one painter for many items, so the clip, font and pen set here must not reach
    // the next one.
    painter->save();
    // A name longer than the row ends at its edge.
    painter->setClipRect(box);
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(box), text, layout);
    painter->restore();
}

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return kButtonLeft;
    case Qt::RightButton: return kButtonRight;
    case Qt::MiddleButton: return kButtonMiddle;
    default: return 0;
    }
}

} // namespace zb
