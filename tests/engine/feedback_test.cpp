// How the field answers a hit: feedback.txt, the flashes and the blink as drawn, the shakes,
// and replays that play the same whatever the feedback.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "content/items.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "engine/arena.h"
#include "platform/text_source.h"
#include "play/feedback.h"
#include "play/game.h"
#include "play/replay.h"
#include "shell/load_mod.h"
#include "shell/replay_file.h"
#include "shell/replay_fingerprint.h"
#include "shell/replay_verify.h"
#include "shell/set_value.h"
#include "support/check_run.h"
#include "support/replay_bot.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// Opaque colours, alpha first. The drawing tests use white pictures and tint them at strength 100,
// so a lit pixel is exactly kRed and a plain one exactly kWhite.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;

// Lines 4-6 the colour, 8-9 the enemy flash, 11-12 the blink, 14-15 the hit shake, 17-18 the
// end shake.
const std::string kFeedback = "Feedback\n"
                              "\n"
                              "--- Colour ---\nRed,255\nGreen,0\nBlue,0\n"
                              "--- Enemy ---\nFrames,3\nStrength,50\n"
                              "--- Wizard ---\nFrames,12\nStrength,100\n"
                              "--- Hit shake ---\nFrames,10\nStrength,3\n"
                              "--- End shake ---\nFrames,30\nStrength,6\n";

// Replaces the first match only, so the text searched for must be long enough to be unique:
// "Frames,3" would hit the enemy flash, "Frames,30" the end shake. It must also be present,
// because replace throws when find gives npos.
std::string edited(const std::string& from, const std::string& to)
{
    std::string text = kFeedback;
    return text.replace(text.find(from), from.size(), to);
}

// The members are built in this order and depend on it: the MOD needs the rig, and e refers to the
// engine inside the rig.
struct FeedbackFile : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    void SetUp() override
    {
        mod.readIFace();
        // An enemy picture of one pixel the field shows through and one it does not.
        Surface base(2, 1, 0xFF204060u), mask(2, 1, 0xFF000000u);
        // White in a mask means that the field shows through, black that the picture covers it. So
        // pixel 0 belongs to the enemy and pixel 1 does not.
        mask.row(0)[1] = kWhite;
        e.sprites.imlWumkin = {base};
        e.sprites.imlWumMask = {mask};
        // The wizard is a single white pixel that its black mask makes wholly solid, so a blink at
        // strength 100 must turn it into plain red.
        e.sprites.picWiz = Surface(1, 1, kWhite);
        e.sprites.picMWiz = Surface(1, 1, 0xFF000000u);
    }
};

TEST_F(FeedbackFile, ReadsEachGroupAndTintsTheFlashPictures)
{
    mod.writeData("feedback.txt", kFeedback);
    ReadFeedbackFile(e);
    const Feedback& fb = e.feedback;
    const FeedbackLook& l = fb.look;
    EXPECT_TRUE(l.read);
    EXPECT_EQ(std::tie(l.flashRed, l.flashGreen, l.flashBlue), std::tuple(255, 0, 0));
    EXPECT_EQ(std::tie(l.enemyFlashFrames, l.enemyFlashStrength), std::tuple(3, 50));
    EXPECT_EQ(std::tie(l.wizardBlinkFrames, l.wizardBlinkStrength), std::tuple(12, 100));
    EXPECT_EQ(std::tie(l.hitShake.frames, l.hitShake.strength), std::tuple(10, 3));
    EXPECT_EQ(std::tie(l.endShake.frames, l.endShake.strength), std::tuple(30, 6));
    // Half way to red where the enemy shows; where the field shows through, as it was.
    ASSERT_EQ(fb.enemyFlash.size(), 1u);
    // Each channel goes half way to its target: red 0x20 to 0xFF gives 143.5, rounded to 0x90,
    // green 0x40 to 0 gives 0x20 and blue 0x60 to 0 gives 0x30. Alpha stays full.
    EXPECT_EQ(fb.enemyFlash[0].at(0, 0), 0xFF902030u);
    EXPECT_EQ(fb.enemyFlash[0].at(1, 0), 0xFF204060u);
    EXPECT_EQ(fb.wizardBlink.at(0, 0), kRed);

    // Without the file (read again after a save that removed it): nothing at all.
    std::filesystem::remove(mod.path("data/feedback.txt"));
    // The second read must also throw away what the first one stored. Otherwise the old frames and
    // tinted pictures would go on working for a MOD that no longer has the file.
    ReadFeedbackFile(e);
    EXPECT_FALSE(e.feedback.look.read);
    EXPECT_EQ(e.feedback.look.enemyFlashFrames, 0);
    EXPECT_EQ(e.feedback.look.endShake.frames, 0);
    EXPECT_TRUE(e.feedback.enemyFlash.empty());
    EXPECT_TRUE(e.feedback.wizardBlink.empty());
}

TEST_F(FeedbackFile, AnUnsavedTextIsReadWhereTheDiskHasNone)
{
    HeldTexts held;
    // The text is held under the path that DataFilePath gives, so the reader finds it when it asks
    // for the same file. 44 in place of the usual 30 shows which text was read.
    held.hold(DataFilePath(e, "feedback.txt"), edited("Frames,30", "Frames,44"));
    e.sv.texts = &held;
    ReadFeedbackFile(e);
    EXPECT_TRUE(e.feedback.look.read);
    EXPECT_EQ(e.feedback.look.endShake.frames, 44);
}

TEST_F(FeedbackFile, AValueOutsideItsRangeIsAnErrorAtItsLine)
{
    const struct {
        const char* name;
        std::string text;
        int line;
        std::string item, expected;
    } cases[] = {
        {"a colour above 255", edited("Green,0", "Green,256"), 5, "256",
         "the flash colour's green (a whole number from 0 to 255)"},
        {"a flash above 100 %", edited("Strength,50", "Strength,101"), 9, "101",
         "the enemy flash's strength (a whole number from 0 to 100)"},
        {"negative frames", edited("Frames,10", "Frames,-1"), 14, "-1",
         "the hit shake's frames (a whole number from 0 to 250)"},
        {"a shake beyond 16 pixels", edited("Strength,6", "Strength,17"), 18, "17",
         "the end shake's strength (a whole number from 0 to 16)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mod.writeData("feedback.txt", c.text);
        try {
            ReadFeedbackFile(e);
            // Without this, a read that accepts the bad value would leave the try block quietly
            // and the case would pass.
            ADD_FAILURE() << "no ReadError";
        } catch (const ReadError& err) {
            EXPECT_NE(err.file.find("feedback.txt"), std::string::npos);
            EXPECT_EQ(err.line, c.line);
            EXPECT_EQ(err.item, c.item);
            EXPECT_EQ(err.expected, c.expected);
        }
    }
    // A file that stops short names what it was reading.
    mod.writeData("feedback.txt", kFeedback.substr(0, kFeedback.find("--- End")));
    try {
        ReadFeedbackFile(e);
        ADD_FAILURE() << "no ReadError";
    } catch (const ReadError& err) {
        EXPECT_NE(err.expected.find("separator"), std::string::npos) << err.what();
    }
}

TEST(FeedbackCheck, TheCheckerTellsErrorsAndUnusualValuesAtTheirLine)
{
    Rig rig;
    TinyMod mod(rig);
    const std::string mods = std::string(ZIMBROOL_FIXTURES) + "/mods";
    // The output without feedback.txt is kept as the measure for the last check, where a good file
    // must not add or change a single line.
    const std::string clean = RunCheck(mods, mod.folder).output;

    // 12 lies within the accepted 0 to 16 but above the usual 0 to 10. That gives a warning, and
    // the status still counts as clean.
    mod.writeData("feedback.txt", edited("Strength,6", "Strength,12"));
    const Checked unusual = RunCheck(mods, mod.folder);
    EXPECT_EQ(unusual.status, kCheckClean);
    EXPECT_NE(unusual.output.find(mod.folder +
                                  "/data/feedback.txt:18: warning: the end shake's strength is 12: "
                                  "the field jumps far from its place (usually 0 to 10) [item 2]"),
              std::string::npos)
        << unusual.output;

    // 200 is above the limit of 100, so this time the line is an error and the status changes with
    // it.
    mod.writeData("feedback.txt", edited("Strength,50", "Strength,200"));
    const Checked wrong = RunCheck(mods, mod.folder);
    EXPECT_EQ(wrong.status, kCheckErrors);
    EXPECT_NE(wrong.output.find(mod.folder + "/data/feedback.txt:9: error: "), std::string::npos)
        << wrong.output;

    mod.writeData("feedback.txt", kFeedback);
    EXPECT_EQ(RunCheck(mods, mod.folder).output, clean) << "a good file adds nothing";
}

TEST(FeedbackSet, SetChangesOneNumberAndTellsTheCheckersVerdict)
{
    Rig rig;
    TinyMod mod(rig);
    mod.writeData("feedback.txt", kFeedback);
    // Runs one change on the MOD's feedback.txt, checks the returned status and hands back the
    // printed text, so that each call can look for its own words.
    const auto set = [&](const char* field, const char* value, int status) {
        std::ostringstream out;
        EXPECT_EQ(SetModValue(rig.pictures, std::string(ZIMBROOL_FIXTURES) + "/mods", "",
                              mod.folder, "feedback.txt", "-", field, value, out),
                  status)
            << out.str();
        return out.str();
    };
    // The guide's name in any letter case; the checker's words on the new value.
    EXPECT_NE(set("End Shake Strength", "12", kCheckClean)
                  .find("the end shake's strength is 12: the field jumps far from its place "
                        "(usually 0 to 10)"),
              std::string::npos);
    // The whole file is compared, so the change must leave every other line as it was. The value
    // is written even though the checker warns about it.
    const std::string changed = edited("Strength,6", "Strength,12");
    EXPECT_EQ(readFile(mod.path("data/feedback.txt")), changed);
    // A value beyond what the game accepts changes nothing.
    EXPECT_NE(set("flash green", "256", kCheckCannotRun).find("nothing changed"),
              std::string::npos);
    EXPECT_EQ(readFile(mod.path("data/feedback.txt")), changed);
}

// A small field with an enemy at (20, 20) and the wizard at (45, 90), both white, and a flash
// that turns them red.
struct Drawn : Arena {
    // Fills in by hand what reading the file would have set. Without the file the look keeps its
    // defaults, which is how a MOD without feedback.txt appears to the game.
    explicit Drawn(bool withFile = true)
    {
        Engine& g = e();
        if (!withFile)
            return;
        FeedbackLook& l = g.feedback.look;
        l.read = true;
        l.enemyFlashFrames = 3;
        l.wizardBlinkFrames = 12;
        l.hitShake = {10, 3};
        l.endShake = {30, 6};
        const SpriteStore& s = g.sprites;
        // One tinted picture is made for each enemy type in the same order, so a type's number
        // finds its flash picture as well as its plain one.
        for (size_t t = 0; t < s.imlWumkin.size(); ++t)
            g.feedback.enemyFlash.push_back(
                TintedPicture(s.imlWumkin[t], s.imlWumMask[t], kRed, 100));
        g.feedback.wizardBlink = TintedPicture(s.picWiz, s.picMWiz, kRed, 100);
    }
    // The colour of a field pixel in each of n frames: L lit red, P plain white.
    std::string frames(int n, int32_t x, int32_t y)
    {
        std::string seen;
        for (int f = 0; f < n; ++f) {
            FrameTick(e());
            const uint32_t p = e().field.picFore.at(x, y);
            seen += p == kRed ? 'L' : p == kWhite ? 'P' : '?';
        }
        return seen;
    }
};

TEST(FeedbackDrawing, AHitEnemyFlashesForItsFramesThenLooksAsBefore)
{
    // The enemy is drawn before the spell strikes, so the frame of the hit still shows it plain.
    // The three flash frames follow, and then it is plain again: P, LLL, PP.
    const struct {
        const char* name;
        bool withFile, flashesOn;
        const char* seen; // the frame of the hit, then five more
    } cases[] = {
        {"flashes on", true, true, "PLLLPP"},
        {"flashes off", true, false, "PPPPPP"},
        {"a MOD without feedback", false, true, "PPPPPP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn a(c.withFile);
        a.e().feedback.flashesOn = c.flashesOn;
        a.enemy(0, 1000, 20, 20);
        a.spell(0, 24, 28); // hits in the first frame, after the enemy is drawn
        // The enemy's corner, clear of the hit's explosion.
        EXPECT_EQ(a.frames(6, 20, 20), c.seen);
        // The same 10 damage in every case shows that the flash changes only the picture and not
        // the game.
        EXPECT_EQ(a.e().enemies[0].health, 990) << "hit once";
    }
}

TEST(FeedbackDrawing, TheWizardBlinksAfterAHitAndTheFieldShakesWithinItsStrength)
{
    const struct {
        const char* name;
        bool withFile, flashesOn, shakeOn;
        const char* seen;
    } cases[] = {
        {"every effect on", true, true, true, "PLLLPPPLLLPPPPP"},
        {"switches off", true, false, false, "PPPPPPPPPPPPPPP"},
        {"a MOD without feedback", false, true, true, "PPPPPPPPPPPPPPP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn a(c.withFile);
        Engine& e = a.e();
        e.feedback.flashesOn = c.flashesOn;
        e.feedback.shakeOn = c.shakeOn;
        a.enemy(0, 1000, 5, 5); // the level goes on
        a.enemyShot(0, 48, 85); // strikes in the first frame, after the wizard is drawn
        std::string seen;
        int shaken = 0;
        for (int f = 0; f < 15; ++f) {
            // (45, 99) is the wizard's bottom left pixel, clear of the 6 x 6 explosion in his
            // middle, which would otherwise show as '?'.
            seen += a.frames(1, 45, 99);
            const FieldShift s = ShakeOffset(e);
            EXPECT_LE(std::abs(s.x), 3);
            EXPECT_LE(std::abs(s.y), 3);
            // Counts the frames in which the field is off its place. Ten are expected from a shake
            // of ten frames, so none of them may happen to give a zero shift.
            shaken += s != FieldShift{};
            // The fifth frame is in the middle of the shake, so a zero shift here can only come
            // from the pause. The second toggle lets the game go on, and the total of ten shows
            // that the pause used up none of the shake.
            if (f == 4) {
                e.play.pauseEnabled = true;
                PauseToggle(e);
                EXPECT_EQ(ShakeOffset(e), FieldShift{}) << "a paused field stands still";
                PauseToggle(e);
            }
        }
        EXPECT_EQ(e.wizard.health, 90);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(shaken, c.withFile && c.shakeOn ? 10 : 0);
        EXPECT_EQ(ShakeOffset(e), FieldShift{}) << "the shake is over";
    }
}

TEST(FeedbackDrawing, TheLongerShakeOfADeathOutlastsTheGameAndAStopShakesNothing)
{
    {
        Drawn a;
        Engine& e = a.e();
        // The shot takes 10, so it leaves exactly 0 and ends the game in this frame.
        e.wizard.health = 10;
        a.enemy(0, 1000, 5, 5);
        a.enemyShot(0, 48, 85);
        FrameTick(e);
        ASSERT_FALSE(e.game.running) << "the strike kills";
        ASSERT_EQ(e.wizard.health, 0);
        ASSERT_TRUE(ShakeOutlastsGame(e));
        int frames = 0, reach = 0;
        // The game no longer runs, so no FrameTick counts the shake down and the loop must do it
        // with StepShake. The strike's own frame has already used one of the 30, which leaves 29.
        // ShakeOffset only reads the shift.
        for (; ShakeOutlastsGame(e); ++frames) {
            const FieldShift s = ShakeOffset(e);
            reach = std::max({reach, std::abs(s.x), std::abs(s.y)});
            StepShake(e);
        }
        EXPECT_EQ(frames, 29) << "one of its frames was the game's last";
        EXPECT_EQ(reach, 6);
        EXPECT_EQ(ShakeOffset(e), FieldShift{});
        // A hit shake does not cut a longer shake short.
        LevelEndFeedback(e);
        WizardHitFeedback(e);
        EXPECT_EQ(e.feedback.shakeLeft, 30);
    }
    // A game that is stopped by hand ends without a shake, even though this MOD has an end shake
    // of 30 frames.
    Drawn a;
    StopGame(a.e());
    EXPECT_FALSE(ShakeOutlastsGame(a.e()));
    EXPECT_EQ(a.e().feedback.shakeLeft, 0);
}

// A game the bot plays on the Tiny MOD, recorded with or without feedback.txt, verifies with
// the other, and the MOD's fingerprint is the same either way.
TEST(FeedbackReplay, AGameVerifiesTheSameWithTheEffectsOnAndOff)
{
    // Both directions are needed: a game recorded with the effects must verify without them, and
    // the other way round. Either would fail if the effects used up a random draw or changed
    // anything in the play.
    for (const bool recordedWithFeedback : {true, false}) {
        SCOPED_TRACE(recordedWithFeedback ? "recorded with feedback" : "recorded without");
        Rig rig;
        TinyMod tiny(rig);
        // VerifyReplay is given only this folder and the saved game, so the folder needs a
        // catalogue that lists the Tiny MOD.
        writeFile(rig.dir.filePath("index.txt"),
                  "Feedback test catalogue\n\n1\n\nTiny\nTiny\nTiny\\icon.bmp\n");
        const std::string file = tiny.path("data/feedback.txt");
        // The file must be in place before LoadMod, which reads the MOD with or without it for the
        // recorded game.
        if (recordedWithFeedback)
            writeFile(file, kFeedback);
        Engine& e = rig.e();
        e.recording.enabled = true;
        LoadMod(e);
        const std::string fingerprint = ModFingerprint(e);
        e.keys = KeyBindings::defaults();
        e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
        e.setup.health.value = e.setup.magic.value = 9;
        StartGame(e);
        ReplayBot bot(false);
        Seat seat(e, bot);
        bool flashed = false;
        for (int64_t f = 0; f < 900 && e.game.running; ++f) {
            seat.frame();
            // A flash lasts only a few frames, so every enemy is looked at after every frame; a
            // look after the game could miss them all.
            for (int32_t i = 0; i <= e.enemyMax; ++i)
                flashed = flashed || e.enemies[static_cast<size_t>(i)].flashLeft > 0;
        }
        // The bot may still be playing after 900 frames, and the game is then ended here so that
        // the recording is finished before it is saved.
        if (e.game.running)
            StopGame(e);
        // Makes sure that the two recordings really differ: with the file at least one enemy
        // flashed, without it none did. If no flash had happened, a matching replay would prove
        // nothing about the effects.
        EXPECT_EQ(flashed, recordedWithFeedback);

        // The file on disk is switched after the recording, so the verification below loads the
        // MOD in the opposite state.
        if (recordedWithFeedback)
            std::filesystem::remove(file);
        else
            writeFile(file, kFeedback);
        // The fingerprint is worked out again with the file switched. It must not depend on
        // feedback.txt, or adding the file to a MOD would make its older replays look as if they
        // came from another MOD.
        EXPECT_EQ(ModFingerprint(e), fingerprint);
        const std::string saved = rig.dir.filePath("game.zrp");
        writeFile(saved, ReplayText(e.recording.replay));
        std::ostringstream out;
        EXPECT_EQ(VerifyReplay(rig.pictures, rig.dir.path(), "", saved, out), kReplayMatches)
            << out.str();
    }
}

} // namespace
} // namespace zb::test
