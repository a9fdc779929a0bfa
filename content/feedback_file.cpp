// Reading feedback.txt, which is optional: the flash of an enemy hit by a spell, the wizard's
// blink after a hit and the shakes of the field, and the tinted pictures they show.
#include <span>
#include <string>

#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"
#include "platform/files.h"

namespace zb {

namespace {

// One number of the file: what errors call it, where it goes, the range it must keep to and
// the highest value that is usual.
struct FeedbackField {
    const char* field;
    int32_t& (*at)(FeedbackLook&);
    int32_t lo, hi, usualHi;
    const char* beyondUsual; // what the game does above usualHi
};

constexpr int32_t kMostFrames = 250; // five seconds at the usual frame rate

constexpr FeedbackField kColor[] = {
    {"the flash colour's red", [](FeedbackLook& l) -> int32_t& { return l.flashRed; }, 0, 255, 255,
     ""},
    {"the flash colour's green", [](FeedbackLook& l) -> int32_t& { return l.flashGreen; }, 0, 255,
     255, ""},
    {"the flash colour's blue", [](FeedbackLook& l) -> int32_t& { return l.flashBlue; }, 0, 255,
     255, ""},
};
constexpr FeedbackField kEnemyFlash[] = {
    {"the enemy flash's frames", [](FeedbackLook& l) -> int32_t& { return l.enemyFlashFrames; }, 0,
     kMostFrames, 10, "a hit enemy stays lit while it is hit again"},
    {"the enemy flash's strength", [](FeedbackLook& l) -> int32_t& { return l.enemyFlashStrength; },
     0, 100, 100, ""},
};
constexpr FeedbackField kWizardBlink[] = {
    {"the wizard blink's frames", [](FeedbackLook& l) -> int32_t& { return l.wizardBlinkFrames; },
     0, kMostFrames, 100, "the wizard blinks for seconds after each hit"},
    {"the wizard blink's strength",
     [](FeedbackLook& l) -> int32_t& { return l.wizardBlinkStrength; }, 0, 100, 100, ""},
};
constexpr FeedbackField kHitShake[] = {
    {"the hit shake's frames", [](FeedbackLook& l) -> int32_t& { return l.hitShake.frames; }, 0,
     kMostFrames, 25, "the field shakes for seconds after each hit"},
    {"the hit shake's strength", [](FeedbackLook& l) -> int32_t& { return l.hitShake.strength; }, 0,
     16, 6, "the field jumps far from its place"},
};
constexpr FeedbackField kEndShake[] = {
    {"the end shake's frames", [](FeedbackLook& l) -> int32_t& { return l.endShake.frames; }, 0,
     kMostFrames, 60, "the field shakes for seconds into the next level"},
    {"the end shake's strength", [](FeedbackLook& l) -> int32_t& { return l.endShake.strength; }, 0,
     16, 10, "the field jumps far from its place"},
};

// The file's groups in their order, each after a separator line.
constexpr std::span<const FeedbackField> kGroups[] = {kColor, kEnemyFlash, kWizardBlink, kHitShake,
                                                      kEndShake};

void readField(ItemReader& in, const FeedbackField& f, FeedbackLook& look)
{
    const int32_t v = in.int32(f.field);
    if (v < f.lo || v > f.hi)
        in.fail(std::to_string(v), std::string(f.field) + " (a whole number from " +
                                       std::to_string(f.lo) + " to " + std::to_string(f.hi) + ")");
    if (v > f.usualHi)
        in.unusual(f.field, v, f.beyondUsual,
                   std::to_string(f.lo) + " to " + std::to_string(f.usualHi));
    f.at(look) = v;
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
    if (!pathExists(DataFilePath(e, "feedback.txt")))
        return; // a MOD without feedback: the field shows hits as it always did
    ItemReader in = OpenDataFile(e, "feedback.txt");
    in.skipHeader();
    FeedbackLook look;
    for (const auto group : kGroups) {
        in.separator();
        for (const FeedbackField& f : group)
            readField(in, f, look);
    }
    look.read = true;
    fb.look = look;
    tintPictures(e);
}

} // namespace zb
