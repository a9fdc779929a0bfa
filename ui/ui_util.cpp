#include "ui/ui_util.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace zb {

void mirrorItems(QListWidget* list, const std::vector<std::string>& items)
{
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qs(items[i]);
    if (same)
        return;
    list->clear();
    for (const std::string& s : items)
        list->addItem(qs(s));
}

void mirrorSelection(QListWidget* list, int32_t selected)
{
    const int row = selected >= 0 && selected < list->count() ? selected : -1;
    if (row < 0)
        list->clearSelection();
    else if (list->currentRow() != row || !list->item(row)->isSelected())
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void centreOnScreen(QWidget* window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = window->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        window->move(r.topLeft());
    }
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
