#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include "core/surface.h"

namespace zb {

// Design places are in twips, 15 to a pixel.
inline QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A child widget with its object name, text and design place.
template <typename W>
W* place(QWidget* parent, const char* name, const QString& text, QRect r)
{
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setGeometry(r);
    return w;
}

// A view of the surface's pixels (no copy): valid while the surface is unchanged.
inline QImage viewOf(const Surface& s)
{
    return QImage(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, s.width * 4,
                  QImage::Format_RGB32);
}

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace zb

#include <QColor>

namespace zb {

inline QColor storedColor(int32_t c)
{
    return QColor::fromRgb(pixelFromStoredColor(c));
}

// A picture of the sprite store as a pixmap-ready image (a deep copy).
inline QImage imageOf(const Surface& s)
{
    return s.empty() ? QImage() : viewOf(s).copy();
}

} // namespace zb
