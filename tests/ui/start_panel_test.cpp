// The start panel's widgets over its model: game type, up-downs, checks, typed values,
// loaded schemes and the set-up remembered.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include "content/scheme_file.h"
#include "content/setup_panel.h"
#include "shell/guard.h"
#include "support/fakes.h"
#include "support/settings_file.h"
#include "ui/control.h"
#include "ui/start_panel.h"
#include "ui/widgets.h"

namespace zb {
namespace {

using test::control;

// A start panel of its own on an engine with test doubles and the real settings file, its
// handlers run as the play window runs them. Three enemy types, none checked.
struct Panel {
    // The order of these members matters. The rig gets a plain pointer to the settings, so the
    // file must be built before it and destroyed after it. The reference comes from the rig, and
    // the panel, which works on that engine, is declared last so that it goes first.
    test::SettingsFile file;
    test::Rig rig{ZIMBROOL_FIXTURES, file.settings.get()};
    Engine& e = rig.e();
    std::unique_ptr<StartPanel> panel;

    // The model is filled before the panel is built on it, with one check flag for each type name.
    // The handler wrapper captures this, so a Panel has to stay where it was constructed.
    Panel()
    {
        e.setup.wumkinTypes.items = {"Bloblet", "Emberwum", "Frostwum"};
        e.setup.wumkinTypes.checked.assign(3, false);
        e.play.startCaption = "START";
        panel = std::make_unique<StartPanel>(
            e,
            [this](const EngineHandler& handler) {
                // Each handler changes the engine first and the widgets are then brought in line
                // with it. That is why tests can read labels directly after a click. The member
                // panel is still empty while StartPanel is being constructed, so no handler may
                // run before that is done.
                RunGuarded(e, [&] { handler(e); });
                panel->sync();
            },
            nullptr);
        // isVisible() is true only for widgets whose window is shown, so the frame checks depend
        // on this.
        panel->show();
    }
    template <typename T>
    T* get(const char* name)
    {
        return control<T>(*panel, name);
    }
    QString text(const char* label) { return get<QLabel>(label)->text(); }
};

TEST(StartPanel, TheGameTypeShowsItsFrame)
{
    Panel p;
    auto* scheme = p.get<QRadioButton>("optSchemeGame");
    auto* custom = p.get<QRadioButton>("optCustomGame");
    auto* schemeFrame = p.get<QGroupBox>("fraSchemeGame");
    auto* customFrame = p.get<QGroupBox>("fraCustomGame");
    EXPECT_TRUE(scheme->isChecked());
    EXPECT_TRUE(schemeFrame->isVisible());
    EXPECT_FALSE(customFrame->isVisible());

    // The click must reach the model as well as the button, and exactly one of the two frames may
    // be visible afterwards.
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_FALSE(p.e.setup.schemeGame);
    EXPECT_TRUE(custom->isChecked());
    EXPECT_FALSE(schemeFrame->isVisible());
    EXPECT_TRUE(customFrame->isVisible());

    QTest::mouseClick(scheme, Qt::LeftButton);
    EXPECT_TRUE(p.e.setup.schemeGame);
    EXPECT_TRUE(schemeFrame->isVisible());
    EXPECT_FALSE(customFrame->isVisible());
}

// Each arrow steps its own value from the one the model holds; health and mana move together.
TEST(StartPanel, EachUpDownStepsItsOwnValue)
{
    // Pointers to members let one loop body check every value. A null partner means that the value
    // moves alone.
    const struct Case {
        const char* upDown;
        const char* buddy;
        UpDown SetupPanel::*model;
        const char* partnerBuddy; // the coupled value, if any
        UpDown SetupPanel::*partner;
    } cases[] = {
        {"updWumkinLevels", "lblUPDWumkinLevels", &SetupPanel::wumkinLevels, nullptr, nullptr},
        {"updHealth", "lblUPDHealth", &SetupPanel::health, "lblUPDMagic", &SetupPanel::magic},
        {"updMagic", "lblUPDMagic", &SetupPanel::magic, "lblUPDHealth", &SetupPanel::health},
        {"updDiff", "lblUPDDiff", &SetupPanel::diff, nullptr, nullptr},
        {"updRegen", "lblUPDRegen", &SetupPanel::regen, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upDown);
        // A new panel for each case starts every value at its default of 5, so steps from an
        // earlier case cannot add up.
        Panel p;
        QTest::mouseClick(p.get<QRadioButton>("optCustomGame"), Qt::LeftButton);
        auto* box = p.get<UpDownBox>(c.upDown);
        QTest::mouseClick(box->upButton(), Qt::LeftButton);
        QTest::mouseClick(box->upButton(), Qt::LeftButton);
        // Two steps up from 5 give 7. For health and mana the partner pays for each step, so it
        // drops from 5 to 3 and the sum stays 10.
        EXPECT_EQ((p.e.setup.*c.model).value, 7);
        EXPECT_EQ(p.text(c.buddy), "7");
        // A null member pointer must not be applied to the model, so cases without a partner skip
        // this part.
        if (c.partner) {
            EXPECT_EQ((p.e.setup.*c.partner).value, 3);
            EXPECT_EQ(p.text(c.partnerBuddy), "3");
        }
        QTest::mouseClick(box->downButton(), Qt::LeftButton);
        EXPECT_EQ((p.e.setup.*c.model).value, 6);
        EXPECT_EQ(p.text(c.buddy), "6");
    }
}

TEST(StartPanel, TheChecksAndTheEnemyTypesFeedTheModel)
{
    const std::pair<const char*, bool SetupPanel::*> boxes[] = {
        {"chkWumkinInc", &SetupPanel::wumkinInc},
        {"chkDiffInc", &SetupPanel::diffInc},
        {"chkRegen", &SetupPanel::regenChecked},
    };
    // One panel serves all three boxes. Each is clicked on and off again, which leaves chkRegen
    // unchecked for the checks after the loop.
    Panel p;
    QTest::mouseClick(p.get<QRadioButton>("optCustomGame"), Qt::LeftButton);
    for (const auto& [name, model] : boxes) {
        auto* box = p.get<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(p.e.setup.*model) << name;
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(p.e.setup.*model) << name;
    }
    // The auto-regen value follows its box from the first change on.
    auto* regenValue = p.get<QLabel>("lblUPDRegen");
    auto* regenUpDown = p.get<UpDownBox>("updRegen");
    // The box has changed twice by now and ended unchecked, so its value and arrows must be
    // disabled.
    EXPECT_FALSE(regenValue->isEnabled());
    EXPECT_FALSE(regenUpDown->isEnabled());
    QTest::mouseClick(p.get<QCheckBox>("chkRegen"), Qt::LeftButton);
    EXPECT_TRUE(regenValue->isEnabled());
    EXPECT_TRUE(regenUpDown->isEnabled());

    auto* types = p.get<QListWidget>("lstWumkinTypes");
    auto* start = p.get<QPushButton>("cmdStart");
    EXPECT_EQ(start->text(), "START");
    // A custom game needs at least one enemy type, and none is checked yet.
    EXPECT_FALSE(start->isEnabled());
    // Setting the state from code emits the same itemChanged signal as a player's change, so the
    // model is updated without a simulated click.
    types->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(p.e.setup.wumkinTypes.checked, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(start->isEnabled());
    // Removing the only checked type must disable the button again, not just leave it as it was.
    types->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(start->isEnabled());
}

// A scheme chosen in the list or through the load button sets every control it names.
TEST(StartPanel, ALoadedSchemeShowsInTheControls)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "load button" : "scheme list");
        Panel p;
        const std::string path = p.rig.dir.filePath("easy.zfs");
        // The numbers are padded and the lines end in CR LF, so reading has to cope with both. The
        // first line gives 12 enemies and the last the regen value 40. The 0 leaves chkWumkinInc
        // off, while chkDiffInc and chkRegen come out on. The three marked lines set the enemy
        // types in list order.
        test::writeFile(path, " 12 \r\n 7 \r\n 3 \r\n 7 \r\n 0 \r\n 1 \r\n 3 \r\n"
                              "#TRUE#\r\n#FALSE#\r\n#TRUE#\r\n 1 \r\n 40 \r\n");
        PointSchemeList(p.e, p.rig.dir.path());
        // PointSchemeList is called here outside any handler, so nothing refreshes the widgets
        // unless the test does it.
        p.panel->sync();
        auto* list = p.get<QListWidget>("filScheme");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "easy.zfs");

        if (byButton) {
            // The answer is queued before the click, because the file dialog asks for it while the
            // click is still being handled.
            p.rig.dialogs.fileAnswers.push_back(path);
            QTest::mouseClick(p.get<QPushButton>("cmdLoadScheme"), Qt::LeftButton);
        } else {
            // Item views take mouse events on their viewport, and visualItemRect gives its
            // rectangle in the viewport's coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
        }
        EXPECT_EQ(p.text("lblUPDWumkinLevels"), "12");
        EXPECT_EQ(p.text("lblUPDDiff"), "7");
        EXPECT_EQ(p.text("lblUPDHealth"), "3");
        EXPECT_EQ(p.text("lblUPDMagic"), "7");
        EXPECT_EQ(p.text("lblUPDRegen"), "40");
        EXPECT_FALSE(p.get<QCheckBox>("chkWumkinInc")->isChecked());
        EXPECT_TRUE(p.get<QCheckBox>("chkDiffInc")->isChecked());
        EXPECT_TRUE(p.get<QCheckBox>("chkRegen")->isChecked());
        auto* types = p.get<QListWidget>("lstWumkinTypes");
        EXPECT_EQ(types->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(types->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(types->item(2)->checkState(), Qt::Checked);
        // The scheme checked two types, which is enough to enable the button.
        EXPECT_TRUE(p.get<QPushButton>("cmdStart")->isEnabled());
        EXPECT_TRUE(list->selectedItems().isEmpty()) << "a further click loads the file again";
    }
}

// Each value takes a number typed into its box, inside its range; the captions give the ranges
// the values really have.
TEST(StartPanel, EachValueTakesATypedNumberWithinItsRange)
{
    const struct Case {
        const char* box;
        const char* buddy;
        UpDown SetupPanel::*model;
        const char* caption; // the label naming the range, if any
        const char* captionText;
    } cases[] = {
        {"txtUPDWumkinLevels", "lblUPDWumkinLevels", &SetupPanel::wumkinLevels, "Label7",
         "Enemy Count (1-100):"},
        {"txtUPDHealth", "lblUPDHealth", &SetupPanel::health, nullptr, nullptr},
        {"txtUPDDiff", "lblUPDDiff", &SetupPanel::diff, "Label14", "Difficulty (1-25):"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Panel p;
        QTest::mouseClick(p.get<QRadioButton>("optCustomGame"), Qt::LeftButton);
        if (c.caption) {
            EXPECT_EQ(p.text(c.caption), c.captionText);
        }
        auto* box = p.get<QLineEdit>(c.box);
        // A reference, so that each round of the loop sees the value as the panel last left it.
        const UpDown& model = p.e.setup.*c.model;
        // The order of the numbers matters. For difficulty, with a range of 1 to 25, typing 25
        // gives 25, and 26 is cut to 25. A typed 0 is refused and leaves the 25 standing, and 2 is
        // then accepted.
        for (const auto& [typed, value] : {std::pair{model.max, model.max},
                                           {model.max + 1, model.max},
                                           {0, model.max},
                                           {model.min + 1, model.min + 1}}) {
            // With the old text selected the typed digits replace it. Otherwise they would be
            // added to the number already there.
            box->selectAll();
            QTest::keyClicks(box, QString::number(typed));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(model.value, value) << "typed " << typed;
            // The box itself must show the accepted value, so after 26 it reads 25 again.
            EXPECT_EQ(box->text(), QString::number(value)) << "typed " << typed;
            EXPECT_EQ(p.text(c.buddy), QString::number(value));
        }
    }
}

// The panel as the player changes it is what the next start of the MOD shows.
TEST(StartPanel, ACustomSetUpIsRememberedAsItChanges)
{
    Panel p;
    // The name forms the settings section, "Tiny-Setup", so it has to be set before the first
    // change is stored.
    p.e.game.modName = "Tiny";
    QTest::mouseClick(p.get<QRadioButton>("optCustomGame"), Qt::LeftButton);
    QTest::mouseClick(p.get<UpDownBox>("updDiff")->upButton(), Qt::LeftButton);
    p.get<QListWidget>("lstWumkinTypes")->item(2)->setCheckState(Qt::Checked);
    QTest::mouseClick(p.get<QCheckBox>("chkDiffInc"), Qt::LeftButton);
    // The values are read through newly opened settings, with no start or explicit save in
    // between, so each change must have been written when it was made.
    auto stored = p.file.reopenSettings();
    EXPECT_EQ(stored->read("Tiny-Setup", "Game", ""), "Custom");
    EXPECT_EQ(stored->read("Tiny-Setup", "Difficulty", ""), "6");
    // One digit for each type in list order: only the third is checked.
    EXPECT_EQ(stored->read("Tiny-Setup", "Types", ""), "001");
    EXPECT_EQ(stored->read("Tiny-Setup", "DiffInc", ""), "True");
}

// A click on a type's name toggles its check, as a click on the box does (once).
TEST(StartPanel, AClickOnAnEnemyTypesNameTogglesItsCheck)
{
    Panel p;
    QTest::mouseClick(p.get<QRadioButton>("optCustomGame"), Qt::LeftButton);
    auto* types = p.get<QListWidget>("lstWumkinTypes");
    const QRect row = types->visualItemRect(types->item(1));
    // Four pixels inside the right edge of the row, well away from the check box at its left end.
    const QPoint name(row.right() - 4, row.center().y());
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(p.e.setup.wumkinTypes.checked, (std::vector<bool>{false, true, false}));
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, name);
    EXPECT_EQ(p.e.setup.wumkinTypes.checked, (std::vector<bool>{false, false, false}));
    // The box itself: toggled once, not back again by the click on the row.
    QStyleOptionViewItem option;
    option.initFrom(types);
    // initFrom sets the rectangle to that of the whole list, so the row's own must be assigned
    // after it. The feature flag makes the style reserve room for a check box; without it there
    // would be no rectangle to aim at.
    option.rect = row;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        types->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, types);
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, box.center());
    // The type was unchecked before this click. If both the box and the row had reacted, it would
    // be unchecked again.
    EXPECT_EQ(p.e.setup.wumkinTypes.checked, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace zb
