// Reading feedback.txt, which is optional: the flash of an enemy hit by a spell, the wizard's
// blink after a hit and the shakes of the field, and the tinted pictures they show.
#include <string>
#include <utility>

#include "content/format_reader.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"
#include "platform/text_source.h"

namespace zb {

namespace {

// A number of the file: outside the range its field accepts it cannot be read; beyond the
// usual, a warning.
int32_t readValue(FormatReader& read)
{
    const int32_t v = read.int32(false);
    const FieldFormat& f = read.field();
    if (v < f.lo || v > f.hi)
        read.items().fail(std::to_string(v), read.name() + " (a whole number from " +
                                                 std::to_string(static_cast<int32_t>(f.lo)) +
                                                 " to " +
                                                 std::to_string(static_cast<int32_t>(f.hi)) + ")");
    read.judge(f, read.name(), read.place(), v);
    return v;
}

// The pictures a flash shows, made once at the load: drawing one costs what the plain one does.
void tintPictures(Engine& e)
{
    Feedback& fb = e.feedback;
    const FeedbackLook& look = fb.look;
    const uint32_t color = 0xFF000000u | (uint32_t(look.flashRed) << 16) |
                           (uint32_t(look.flashGreen) << 8) | uint32_t(look.flashBlue);
    const SpriteStore& sp = e.sprites;
    if (look.enemyFlashFrames > 0)
        for (size_t t = 0; t < sp.imlWumkin.size(); ++t)
            fb.enemyFlash.push_back(TintedPicture(
                sp.imlWumkin[t], t < sp.imlWumMask.size() ? sp.imlWumMask[t] : Surface(), color,
                look.enemyFlashStrength));
    if (look.wizardBlinkFrames > 0)
        fb.wizardBlink = TintedPicture(sp.picWiz, sp.picMWiz, color, look.wizardBlinkStrength);
}

} // namespace

void ReadFeedbackFile(Engine& e)
{
    Feedback& fb = e.feedback;
    fb.look = FeedbackLook{};
    fb.enemyFlash.clear();
    fb.wizardBlink = Surface();
    if (!TextExists(e.sv.texts, DataFilePath(e, "feedback.txt")))
        return; // a MOD without feedback: the field shows hits as it always did
    ItemReader in = OpenDataFile(e, "feedback.txt");
    FormatReader read(in, "feedback.txt");
    FeedbackLook look;
    read.separator();
    for (int32_t* colour : {&look.flashRed, &look.flashGreen, &look.flashBlue})
        *colour = readValue(read);
    // Then four groups, each its frames and its strength.
    const std::pair<int32_t*, int32_t*> groups[] = {
        {&look.enemyFlashFrames, &look.enemyFlashStrength},
        {&look.wizardBlinkFrames, &look.wizardBlinkStrength},
        {&look.hitShake.frames, &look.hitShake.strength},
        {&look.endShake.frames, &look.endShake.strength},
    };
    for (const auto& [frames, strength] : groups) {
        read.separator();
        *frames = readValue(read);
        *strength = readValue(read);
    }
    look.read = true;
    fb.look = look;
    tintPictures(e);
}

} // namespace zb
