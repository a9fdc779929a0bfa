// The editor's picture pane: a sprite's base, its mask and the sprite as the game draws it over
// the field's background, at 1x to 8x by whole pixels, with its size and what is wrong.
#pragma once
#include <QWidget>

#include "shell/editor/sprite_preview.h"

class QLabel;
class QSpinBox;

namespace zb {

class SpritePane : public QWidget {
    Q_OBJECT
public:
    explicit SpritePane(QWidget* parent);
    void show(const SpritePreview& preview);
    // What the marks say, "" when the pair is sound.
    QString marks() const;

private:
    void paintPictures();

    SpritePreview preview_;
    QSpinBox* spnZoom_;
    QLabel* imgBase_;
    QLabel* imgMask_;
    QLabel* imgDrawn_;
    QLabel* lblSize_;
    QLabel* lblMarks_;
};

} // namespace zb
