// Every caption of the main window fits its box, and a long one from a MOD is shortened with
// its whole text in the tooltip.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "present/layout.h"
#include "ui/app_rig.h"
#include "ui/control.h"
#include "ui/frm_mod.h"
#include "ui/frm_options.h"
#include "ui/frm_play.h"

namespace zb {
namespace {

using test::AppRig;
using test::control;

// What a caption needs, drawn in the widget's own font, next to the room its box gives it.
struct Room {
    QSize needed, available;
};

// The room for the text of a button, as the style lays it out.
Room roomOfButton(const QAbstractButton* b, QStyle::SubElement contents)
{
    // initFrom fills in only what widgets have in common, such as the rectangle and the font
    // metrics, so the text is set by hand.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect text = b->style()->subElementRect(contents, &opt, b);
    // TextShowMnemonic leaves the "&" of a shortcut out of the measured width, as it is not drawn.
    return {b->fontMetrics().size(Qt::TextShowMnemonic, b->text()), text.size()};
}

// Takes only widgets for which captionOf gives a text: whatever is no label, check box, radio
// button or push button is treated as a group box at the end, and another kind would dereference
// null there.
Room roomOf(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        const QRect box =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            // Wrapped text is laid out in the width of the box, so too long a text shows up as too
            // much height; the width is exceeded only by a single word that cannot be broken.
            const QRect wrapped =
                fm.boundingRect(box, Qt::TextWordWrap | Qt::TextShowMnemonic, l->text());
            return {wrapped.size(), box.size()};
        }
        return {fm.size(Qt::TextShowMnemonic, l->text()), box.size()};
    }
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return roomOfButton(c, QStyle::SE_CheckBoxContents);
    if (auto* r = qobject_cast<const QRadioButton*>(w))
        return roomOfButton(r, QStyle::SE_RadioButtonContents);
    if (auto* b = qobject_cast<const QPushButton*>(w))
        return roomOfButton(b, QStyle::SE_PushButtonContents);
    auto* g = qobject_cast<const QGroupBox*>(w);
    // The title sits on the top edge, between the frame's rounded corners.
    const int corner = g->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, g);
    // The width loses four frame widths, so a frame of 2 pixels leaves a box of 100 with 96 for
    // its title. The height is that of the whole box.
    return {fm.size(Qt::TextShowMnemonic, g->title()), g->size() - QSize(4 * corner, 0)};
}

// Gives an empty string for whatever is not to be measured, such as picture labels and tool
// buttons. A kind of widget added here needs its own branch in roomOf too.
QString captionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->pixmap().isNull() ? l->text() : QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
                       qobject_cast<const QRadioButton*>(w)
                   ? b->text()
                   : QString();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

// Every caption of the window fits its box, in the font it is drawn in. A caption drawn
// shortened carries its whole text in its tooltip. Returns how many captions were looked at.
int expectCaptionsFit(const QWidget& window)
{
    int looked = 0;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // findChildren also goes into dialogs owned by this window, such as the options dialog
        // under the play window; those are measured by a call of their own. Hidden widgets of the
        // window itself are included.
        if (w->window() != &window)
            continue;
        const QString caption = captionOf(w);
        if (caption.isEmpty())
            continue;
        ++looked;
        const Room r = roomOf(w);
        // Width and height are checked apart, and neither check stops the loop, so one run reports
        // every caption that does not fit.
        EXPECT_LE(r.needed.width(), r.available.width())
            << w->objectName().toStdString() << " \"" << caption.toStdString() << "\"";
        EXPECT_LE(r.needed.height(), r.available.height())
            << w->objectName().toStdString() << " \"" << caption.toStdString() << "\"";
        // U+2026 is the ellipsis that marks a shortened caption.
        if (caption.contains(QChar(0x2026))) {
            EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        }
    }
    return looked;
}

// The bundled MOD run from the selector on a screen of the given size.
struct Shown : AppRig {
    explicit Shown(QSize screen) : AppRig(ZIMBROOL_MODS, "0")
    {
        // Replaces the size App read from the real screen when it was built. The layout counts in
        // twips, hence the factor, and the size must be in place before runMod brings up the play
        // window.
        app->engine().play.layout.screenWidth = screen.width() * kTwipsPerPixel;
        app->engine().play.layout.screenHeight = screen.height() * kTwipsPerPixel;
    }
    void runMod()
    {
        QTest::mouseClick(control<QPushButton>(app->selector(), "comLoad"), Qt::LeftButton);
    }
    FrmPlay& w() { return app->playWindow(); }
};

const QSize kScreens[] = {QSize(1024, 768), QSize(800, 600)};

TEST(TextFit, EveryCaptionFitsItsBoxAtTheDesignSizeAndOnASmallScreen)
{
    for (QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        Shown s(screen);
        // The lower bounds on the counts keep the test from passing because no captions were
        // found.
        EXPECT_GE(expectCaptionsFit(s.app->selector()), 6);
        s.runMod();
        // If loading the MOD ended the program, its windows are hidden and there is nothing left
        // to measure.
        ASSERT_TRUE(s.ended.empty());
        FrmPlay& w = s.w();
        Engine& e = s.app->engine();
        EXPECT_GE(expectCaptionsFit(w), 30);

        // The texts the end panel and the pause button take during and after a game.
        for (const char* text :
             {"You Have Been Defeated!", "You Are Victorious!", "New High Score!",
              "You Are Victorious! New High Score!", "CHEATER!!!"}) {
            // The model is set directly, so the texts are measured without playing a game to each
            // ending. The count is not checked again here.
            e.play.endingText = text;
            e.play.endingVisible = true;
            w.sync();
            expectCaptionsFit(w);
        }
        e.play.pauseCaption = "Unpause game";
        w.sync();
        expectCaptionsFit(w);

        // Opened by its menu command, so that the dialog is filled before it is measured.
        control<QAction>(w, "mnuGen")->trigger();
        EXPECT_GE(expectCaptionsFit(s.app->optionsDialog()), 15);
    }
}

TEST(TextFit, ALongCaptionFromAModIsShortenedWithTheWholeTextInItsTooltip)
{
    const std::string longText =
        "A caption a MOD author wrote far too long for any box on the window";
    // The caption is named by member pointer, so the same table serves to set the texts and to
    // find the widgets that show them.
    struct Case {
        const char* control;
        std::string PlayWindow::*caption;
    };
    const Case cases[] = {
        {"lblModName1", &PlayWindow::modName},
        {"lblWeaponListCaption", &PlayWindow::spellListCaption},
        {"lblLevelCaption", &PlayWindow::levelCaption},
        {"lblScoreCaption", &PlayWindow::scoreCaption},
        {"lblHealth1", &PlayWindow::healthCaption},
        {"lblMagic1", &PlayWindow::manaCaption},
        {"lblSetHealthCaption", &PlayWindow::setHealthCaption},
        {"lblSetWeaponEnergyCaption", &PlayWindow::setManaCaption},
        {"cmdStart", &PlayWindow::startCaption},
    };
    for (QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        Shown s(screen);
        s.runMod();
        Engine& e = s.app->engine();
        // The leading "&" tests the shortcut mark: the tooltip is compared with longText, so the
        // mark must be gone from it.
        for (const Case& c : cases)
            e.play.*c.caption = "&" + longText;
        s.w().sync();
        expectCaptionsFit(s.w());
        for (const Case& c : cases) {
            // Looked up as a plain QWidget because the table mixes labels with a button.
            const QWidget* w = control<QWidget>(s.w(), c.control);
            // The ellipsis must be at the end, so it is the beginning of the text that stays
            // readable.
            EXPECT_TRUE(captionOf(w).endsWith(QChar(0x2026))) << c.control;
            EXPECT_EQ(w->toolTip().toStdString(), longText) << c.control;
        }
        // A caption that fits is shown whole, without a tooltip.
        e.play.spellListCaption = "&Spells:";
        s.w().sync();
        const auto* spells = control<QLabel>(s.w(), "lblWeaponListCaption");
        EXPECT_EQ(spells->text(), "&Spells:");
        // The same label held the long text just before, so this also shows that an old tooltip is
        // cleared.
        EXPECT_TRUE(spells->toolTip().isEmpty());

        e.selector.name = longText;
        // The selector is a window of its own, which the play window's sync does not refresh.
        s.app->selector().sync();
        const auto* name = control<QLabel>(s.app->selector(), "lblName");
        EXPECT_EQ(name->toolTip().toStdString(), longText);
        expectCaptionsFit(s.app->selector());
    }
}

} // namespace
} // namespace zb
