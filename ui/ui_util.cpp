// What every window of ui/ shares: mirroring captions and lists, fonts and text colours, the program icon,
// centring and backgrounds.
#include "ui/ui_util.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

// The icons are linked into a static library: their resource is registered by hand.
static void registerIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace zb {

namespace {

// Sets the caption, shortened to the width; the widget remembers what it was given so an
// unchanged caption in an unchanged box costs nothing.
template <typename W>
void fitCaption(W* w, const std::string& caption, int width)
{
    const QString full = qs(caption);
    if (w->property("caption").toString() == full && w->property("captionWidth").toInt() == width)
        return;
    w->setProperty("caption", full);
    w->setProperty("captionWidth", width);
    const QFontMetrics fm = w->fontMetrics();
    const bool fits = fm.size(Qt::TextShowMnemonic, full).width() <= width;
    w->setText(fits ? full : fm.elidedText(full, Qt::ElideRight, width, Qt::TextShowMnemonic));
    w->setToolTip(fits ? QString() : QString(full).remove(QRegularExpression("&(?!&)")));
}

} // namespace

void mirrorCaption(QLabel* label, const std::string& caption)
{
    fitCaption(label, caption, label->contentsRect().width() - 2 * label->margin());
}

void mirrorCaption(QAbstractButton* button, const std::string& caption)
{
    const QStyle* style = button->style();
    // What the button's size hint adds around its text.
    const int inset = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    fitCaption(button, caption, button->width() - inset);
}

bool mirrorItems(QListWidget* list, const std::vector<std::string>& items)
{
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qs(items[i]);
    if (same)
        return false;
    list->clear();
    for (const std::string& s : items)
        list->addItem(qs(s));
    return true;
}

void mirrorSelection(QListWidget* list, int32_t selected)
{
    const int row = selected >= 0 && selected < list->count() ? selected : -1;
    if (row < 0)
        list->clearSelection();
    else if (list->currentRow() != row || !list->item(row)->isSelected())
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QIcon programIcon()
{
    registerIcons();
    QIcon icon;
    for (int size : {24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/%1x%1.png").arg(size), QSize(size, size));
    return icon;
}

void centreOnScreen(QWidget* window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = window->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        window->move(r.topLeft());
    }
}

QFont fontOf(const QWidget* w, double points, bool bold, bool underline)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace zb
