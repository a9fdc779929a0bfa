// The two high-score and option tables the killed-save test alternates: they differ in every
// value, so any mix of them is visible in the stored file.
#pragma once
#include "core/engine.h"

namespace zb::test {

// Two complete tables that differ in every value, so any mix of them is visible.
inline void setScores(Engine& e, char table)
{
    for (int i = 0; i < kStoredScores; ++i)
        e.highScores[i] = ScoreEntry{(table == 'A' ? 1000 : 2000) + i,
                                     std::string(1, table) + std::to_string(i), false};
}

inline void setOptions(Engine& e, char table)
{
    const bool b = table == 'B';
    GameState& g = e.game;
    g.noTransparency = b;
    g.showBackground = !b;
    g.flicker = b;
    e.timPlay.interval = b ? 40 : 30;
    e.field.backColor = b ? 2 : 1;
    g.backgroundPicture = b ? "pb" : "pa";
    g.playMusic = !b;
    g.pauseOnFocusLoss = !b;
    g.controlMode = b ? 1 : 0;
    const int16_t k = b ? 70 : 65;
    e.keys.keyLeft = k;
    e.keys.keyRight = k + 1;
    e.keys.keyFire = k + 2;
    e.keys.keyShift = k + 3;
    e.keys.keyShield = k + 4;
    e.keys.keyPause = k + 5;
    e.keys.keyStop = k + 6;
    e.soundOptions = SoundOptions{!b, b ? 40 : 100, b ? 0 : 100};
    e.play.zoom = b ? 200 : 150;
    e.feedback.shakeOn = !b;
    e.feedback.flashesOn = b;
}

} // namespace zb::test
