// The status area below the field: the health and mana meters with their pictures, the level
// and the score.
#pragma once
#include <QWidget>

class QLabel;

namespace zb {

struct Engine;
struct MeterView;
class MeterBar;

// The status area (picStatus). It mirrors the meters' models, the level and score texts and
// their captions.
class StatusArea : public QWidget {
public:
    // Its captions' access keys give the keys back to the game's key box.
    StatusArea(Engine& engine, QWidget* keyBox, QWidget* parent);
    // Shows what the models hold; unchanged texts and values touch no widget.
    void sync();
    // The MOD's captions, shortened to their boxes where they are too long.
    void syncCaptions();

private:
    // A meter's row: its picture, caption, text and bar.
    struct Meter {
        QLabel* picture;
        QLabel* caption;
        QLabel* text;
        MeterBar* bar;
    };

    Meter buildMeter(const char* box, const char* picture, const char* caption, const char* text,
                     const char* bar);
    static void showMeter(const Meter& meter, const MeterView& model);
    void syncPictures();

    Engine& engine_;
    Meter health_;
    Meter magic_;
    QLabel* lblLevelCaption_;
    QLabel* lblLevel_;
    QLabel* lblScore_;
    QLabel* lblScoreCaption_;
    const void* healthPicture_ = nullptr; // the pixels the meters' pictures show
    const void* magicPicture_ = nullptr;
};

} // namespace zb
