// The sprite window: every loaded picture, by group.
#include "ui/frm_behind.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/engine.h"
#include "ui/ui_util.h"

namespace zb {

// Builds the empty frame once: a scroll area that fills the window, around content_. sync() then
// fills content_, here and at each later call.
FrmBehind::FrmBehind(Engine& engine) : QWidget(nullptr, Qt::Window), engine_(engine)
{
    setObjectName("frmBehind");
    setWindowTitle("Behind");
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // Made without a parent; setWidget gives it to the scroll area, which deletes it.
    content_ = new QWidget;
    scroll->setWidget(content_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Must come before sync(), which takes this layout from content_ and does not check for null.
    new QVBoxLayout(content_);
    resize(640, 480);
    sync();
}

void FrmBehind::sync()
{
    // Rebuilt whole: it is shown rarely, and the pictures change at every MOD load.
    QLayout* column = content_->layout();
    // Deleting a layout item leaves its widget alive, so both are deleted; a row takes its picture
    // labels with it. The stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const SpriteStore& s = engine_.sprites;
    // Adds a title and one row: the single pictures first, then each list in turn, so the masks
    // follow all the pictures they belong to. Empty surfaces are skipped, but the title and row
    // stay.
    auto group = [&](const char* title, std::initializer_list<const Surface*> singles,
                     std::initializer_list<const std::vector<Surface>*> lists) {
        column->addWidget(make<QLabel>(content_, QString("group ") + title, title));
        auto* row = new QWidget(content_);
        auto* h = new QHBoxLayout(row);
        h->setAlignment(Qt::AlignLeft);
        auto addPicture = [&](const Surface& pic) {
            auto* box = new QLabel(row);
            box->setPixmap(pixmapOf(pic));
            box->setFixedSize(pic.width, pic.height);
            h->addWidget(box);
        };
        for (const Surface* pic : singles)
            if (!pic->empty())
                addPicture(*pic);
        for (const auto* list : lists)
            for (const Surface& pic : *list)
                if (!pic.empty())
                    addPicture(pic);
        column->addWidget(row);
    };
    group("Wumkins:", {}, {&s.imlWumkin, &s.imlWumMask});
    group("Wum Weapons:", {}, {&s.imlWumWeap, &s.imlWumWeapMask});
    group("Wiz Weapons:", {}, {&s.imlWizWeapon, &s.inlWizWeapMask});
    group("Wizard:", {&s.picWiz, &s.picMWiz, &s.picShield, &s.picMShield}, {});
    group("Explosions:",
          {&s.picLargeExplBase, &s.picLargeExplMask, &s.picSmallExplBase, &s.picSmallExplMask,
           &s.picDeathExplBase, &s.picDeathExplMask},
          {});
    group("Money:", {&s.picMoney, &s.picMoneyMask}, {});
    group("Money Icons:", {}, {&s.imlMIcon, &s.imlMIconMask});
    // Keeps the groups at the top when the window is taller than they are. The cast holds because
    // the constructor gave content_ a QVBoxLayout.
    static_cast<QVBoxLayout*>(column)->addStretch();
}

void FrmBehind::closeEvent(QCloseEvent* ev)
{
    ev->ignore();
    hide();
}

} // namespace zb
