// The status area below the field: the health and mana meters with their pictures, the level
// and the score.
#include "ui/status_area.h"

#include <QLabel>
#include <utility>

#include "core/engine.h"
#include "ui/ui_util.h"
#include "ui/widgets.h"

namespace zb {

// Builds the labels and meter bars once in the constructor and afterwards only copies the engine's
// models into them. sync() carries over the texts, both meters and their pictures. syncCaptions()
// stands apart because captions are fitted to their labels' widths, so it has to run again after a
// layout changes those. Texts are compared with what the label holds, and pictures with a
// remembered pixel address, before a label is touched.
StatusArea::StatusArea(Engine& engine, QWidget* keyBox, QWidget* parent)
    : QWidget(parent), engine_(engine)
{
    health_ = buildMeter("picHealth", "imgHealth", "lblHealth1", "lblHealth2", "picHealthBar");
    magic_ = buildMeter("picMagic", "imgMagic", "lblMagic1", "lblMagic2", "picMagicBar");
    auto label = [this](const char* name) {
        auto* l = make<QLabel>(this, name);
        setTextColor(l, Qt::white);
        return l;
    };
    lblLevelCaption_ = label("lblLevelCaption");
    lblLevel_ = label("lblLevel");
    lblScore_ = label("lblScore");
    lblScore_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblScoreCaption_ = label("lblScoreCaption");
    // The captions name no control: their access key gives the keys back to the game.
    for (QLabel* caption : {health_.caption, magic_.caption, lblLevelCaption_, lblScoreCaption_})
        caption->setBuddy(keyBox);
}

StatusArea::Meter StatusArea::buildMeter(const char* box, const char* picture, const char* caption,
                                         const char* text, const char* bar)
{
    auto* row = make<QWidget>(this, box);
    // The four widgets are children of the row, so Qt deletes them with it and Meter can be copied
    // freely as plain pointers. Braces evaluate from left to right, which fixes the order of
    // creation.
    Meter m{make<QLabel>(row, picture), make<QLabel>(row, caption),
            make<QLabel>(row, text, "0 / 0"), make<MeterBar>(row, bar)};
    m.picture->setScaledContents(true);
    setTextColor(m.caption, Qt::white);
    m.text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColor(m.text, Qt::white);
    return m;
}

void StatusArea::sync()
{
    const Engine& e = engine_;
    mirrorText(lblScore_, e.play.scoreText);
    mirrorText(lblLevel_, e.play.levelText);
    showMeter(health_, e.healthMeter);
    showMeter(magic_, e.manaMeter);
    syncPictures();
}

void StatusArea::syncCaptions()
{
    const PlayWindow& p = engine_.play;
    // The pairs refer to the model's own strings, so nothing is copied here.
    const std::pair<QLabel*, const std::string&> captions[] = {{lblLevelCaption_, p.levelCaption},
                                                               {lblScoreCaption_, p.scoreCaption},
                                                               {health_.caption, p.healthCaption},
                                                               {magic_.caption, p.manaCaption}};
    for (const auto& [label, caption] : captions)
        mirrorCaption(label, caption);
}

void StatusArea::showMeter(const Meter& meter, const MeterView& model)
{
    mirrorText(meter.text, model.text);
    meter.bar->show(model.scaleWidth, model.barWidth, model.borderColor);
}

void StatusArea::syncPictures()
{
    const SpriteStore& sp = engine_.sprites;
    const PlayWindow& p = engine_.play;
    // A hidden picture and an empty one both become null, so one comparison covers showing, hiding
    // and swapping. Null is also the starting value, which matches a label that has no pixmap yet.
    const void* wiz =
        p.healthPictureShown && !sp.picWiz.empty() ? sp.picWiz.pixels.data() : nullptr;
    if (wiz != healthPicture_) {
        healthPicture_ = wiz;
        health_.picture->setPixmap(wiz ? pixmapOf(sp.picWiz) : QPixmap());
    }
    const int32_t i = p.magicPicture;
    // The range is tested before the index is used: with 3 pictures, 0 to 2 can show, while -1 or
    // 3 clears the label.
    const bool has =
        i >= 0 && i < static_cast<int32_t>(sp.imlWizWeapon.size()) && !sp.imlWizWeapon[i].empty();
    const void* spell = has ? sp.imlWizWeapon[i].pixels.data() : nullptr;
    if (spell != magicPicture_) {
        magicPicture_ = spell;
        magic_.picture->setPixmap(spell ? pixmapOf(sp.imlWizWeapon[i]) : QPixmap());
    }
}

} // namespace zb
