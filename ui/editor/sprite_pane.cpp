// The editor's picture pane.
#include "ui/editor/sprite_pane.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "ui/ui_util.h"

namespace zb {

SpritePane::SpritePane(QWidget* parent) : QWidget(parent)
{
    setObjectName("paneSprite");
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    spnZoom_ = make<QSpinBox>(this, "spnZoom");
    spnZoom_->setRange(1, 8);
    spnZoom_->setValue(2);
    spnZoom_->setSuffix("x");
    imgBase_ = make<QLabel>(this, "imgBase");
    imgMask_ = make<QLabel>(this, "imgMask");
    imgDrawn_ = make<QLabel>(this, "imgDrawn");
    lblSize_ = make<QLabel>(this, "lblSize");
    lblMarks_ = make<QLabel>(this, "lblMarks");
    lblMarks_->setWordWrap(true);
    lblMarks_->setStyleSheet("color: #b00000");
    form->addRow("Zoom:", spnZoom_);
    form->addRow("Base:", imgBase_);
    form->addRow("Mask:", imgMask_);
    form->addRow("In the game:", imgDrawn_);
    form->addRow("Size:", lblSize_);
    form->addRow(lblMarks_);
    // Connected last, because paintPictures() writes to all three picture labels and the starting
    // zoom must not trigger it before they exist.
    on(spnZoom_, &QSpinBox::valueChanged, [this] { paintPictures(); });
}

void SpritePane::show(const SpritePreview& preview)
{
    // The copy is kept so that a later zoom change can repaint without the caller.
    preview_ = preview;
    // The mask gives the size when the base was not found; if that is empty too, a dash is shown.
    const Surface& s = preview_.baseFound ? preview_.base : preview_.mask;
    lblSize_->setText(s.empty() ? QString("-")
                                : QString("%1 x %2 pixels").arg(s.width).arg(s.height));
    lblMarks_->setText(marks());
    paintPictures();
}

// The tests are independent, so several lines can appear at once.
QString SpritePane::marks() const
{
    QStringList said;
    if (!preview_.baseFound)
        said << "The base picture is missing or cannot be read.";
    if (!preview_.maskFound)
        said << "The mask picture is missing or cannot be read.";
    if (preview_.maskOtherSize)
        said << QString("The mask is %1 x %2 pixels, its base %3 x %4.")
                    .arg(preview_.mask.width)
                    .arg(preview_.mask.height)
                    .arg(preview_.base.width)
                    .arg(preview_.base.height);
    if (preview_.maskHidesAll)
        said << "The mask hides the whole sprite: it has no black pixel.";
    return said.join('\n');
}

void SpritePane::paintPictures()
{
    // Whole device pixels per picture pixel, so the pixels stay crisp on any screen.
    const double ratio = devicePixelRatioF();
    // Rounded down, never below 1: zoom 2 on a screen of ratio 1.25 gives 2.5, so each picture
    // pixel covers 2 device pixels.
    const int n = std::max(1, int(std::floor(spnZoom_->value() * ratio)));
    auto paint = [&](QLabel* label, const Surface& s) {
        if (s.empty()) {
            // Clears what an earlier preview left in the label.
            label->setPixmap(QPixmap());
            return;
        }
        QPixmap p = QPixmap::fromImage(viewOf(s).scaled(s.width * n, s.height * n));
        // Tells Qt the pixmap is already in device pixels. Without it the label would treat them
        // as logical ones and the picture would come out larger by the ratio.
        p.setDevicePixelRatio(ratio);
        label->setPixmap(p);
    };
    paint(imgBase_, preview_.base);
    paint(imgMask_, preview_.mask);
    paint(imgDrawn_, preview_.drawn);
}

} // namespace zb
