// How the field answers a hit (the MOD's optional feedback.txt) and what of it shows now.
// Drawing only: no rule of play reads any of it, so replays play the same with it or without.
#pragma once
#include <cstdint>
#include <vector>

#include "core/surface.h"

namespace zb {

// A shake of the field: how many frames it lasts and its largest offset in field pixels.
struct Shake {
    int32_t frames = 0;
    int32_t strength = 0;
};

// What feedback.txt asks for; all zero (nothing) without the file.
struct FeedbackLook {
    bool read = false;                                         // the MOD has the file
    int32_t flashRed = 255, flashGreen = 255, flashBlue = 255; // the colour a flash turns to
    int32_t enemyFlashFrames = 0;
    int32_t enemyFlashStrength = 0; // percent of the way to the flash colour
    int32_t wizardBlinkFrames = 0;
    int32_t wizardBlinkStrength = 0;
    Shake hitShake; // the wizard is hit
    Shake endShake; // the wizard dies or a level ends
};

struct Feedback {
    FeedbackLook look;
    // The player's switches ("Flashes" covers the wizard's blink).
    bool flashesOn = true;
    bool shakeOn = true;
    // The pictures of a flash: each enemy type's and the wizard's, tinted as the look says.
    std::vector<Surface> enemyFlash;
    Surface wizardBlink;
    // What shows now: the frames of the wizard's blink and of the shake still to come.
    int32_t blinkLeft = 0;
    Shake shake;
    int32_t shakeLeft = 0;
};

// The base picture of a sprite pair moved strength percent of the way to a colour (0xFFRRGGBB)
// where its mask lets it show; elsewhere as it was.
Surface TintedPicture(const Surface& base, const Surface& mask, uint32_t color, int32_t strength);

} // namespace zb
