// Stored options per MOD and the options dialog's model.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/pictures.h"
#include "platform/settings.h"
#include "play/feedback.h"
#include "play/game.h"
#include "play/music.h"
#include "play/pad.h"
#include "play/wizard.h"
#include "present/draw.h"
#include "present/key_names.h"
#include "present/options.h"
#include "shell/load_mod.h"
#include "shell/options_dialog.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// Option values travel between three places here: the settings store, the engine's live fields and
// the dialog's own copy. LoadOptions fills the engine from the section named after e.game.modName,
// such as "Tiny-Options", and ShowOptions copies the engine into the dialog. Edits then stay in
// the dialog until ApplyOptions or OptionsOk moves them to the engine and the store, while
// OptionsCancel drops them; the background path is the exception and outlives a cancel. Many tests
// put an engine field back or set it wrong before loading again, so that the expected value can
// only come from the store.
struct Options : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    void SetUp() override { mod.readIFace(); }
    // The "?" marks a key that was never written, which lets a test prove that a refused OK stored
    // nothing.
    std::string stored(const char* key) { return rig.settings.read("Tiny-Options", key, "?"); }
};

TEST_F(Options, FirstRunDefaults)
{
    // Both fields start away from their defaults, so the load has to set them even though nothing
    // is stored.
    e.field.picForeVisible = false;
    e.play.zoom = 300; // the MOD before zoomed
    LoadOptions(e);
    const GameState& g = e.game;
    EXPECT_FALSE(g.noTransparency);
    EXPECT_TRUE(g.showBackground);
    EXPECT_FALSE(g.flicker);
    EXPECT_EQ(e.timPlay.interval, 20);
    EXPECT_EQ(e.field.backColor, 0);
    EXPECT_EQ(g.backgroundPicture, mod.path("background.bmp"));
    EXPECT_TRUE(g.playMusic);
    EXPECT_EQ(g.controlMode, 0);
    const KeyBindings& k = e.keys;
    // These are virtual key codes: Left arrow, Right arrow, Space, Shift and Ctrl.
    EXPECT_EQ((std::vector<int>{k.keyLeft, k.keyRight, k.keyFire, k.keyShift, k.keyShield}),
              (std::vector<int>{37, 39, 32, 16, 17}));
    EXPECT_EQ(e.field.backgroundPicture.width, 20); // the MOD's background.bmp
    EXPECT_TRUE(e.field.picForeVisible);
    EXPECT_EQ(e.play.zoom, 100) << "no zoom stored: the window at its laid-out size";
}

TEST_F(Options, ApplyWritesEveryKeyAndLoadReadsThemBack)
{
    LoadOptions(e);
    ShowOptions(e);
    OptionsDialog& d = e.options;
    d.chkTran = true;
    // This box works the other way round: ticked means no picture, so it stores ShowPic as "False"
    // and turns showBackground off.
    d.chkBackground = true;
    d.chkFlicker = true;
    d.chkMusic = false;
    d.updFrames.value = 70;
    // The dialog answer is queued before the call that asks for it. The colour is stored in
    // decimal, so 0x123456 is expected below as "1193046".
    rig.dialogs.colorAnswers.push_back(0x123456);
    OptionsChooseColor(e);
    OptionsSelect(e, OptionsDialog::kMouse);
    OptionsSelect(e, OptionsDialog::kFire);
    SetEditKey(e, 65);
    // Mouse control is selected again because picking Fire replaced that selection and the capture
    // ended with none; without this line Apply would find no control mode to store.
    OptionsSelect(e, OptionsDialog::kMouse);
    d.zoom = 200;
    OptionsOk(e);
    EXPECT_FALSE(d.visible);
    EXPECT_EQ(e.play.zoom, 200);

    const std::pair<const char*, const char*> expected[] = {
        {"Trans", "True"},    {"ShowPic", "False"},   {"Flicker", "True"},  {"Speed", "70"},
        {"Color", "1193046"}, {"PlayMusic", "False"}, {"ControlMode", "1"}, {"KeyLeft", "37"},
        {"KeyRight", "39"},   {"KeyFire", "65"},      {"KeyShift", "16"},   {"KeyShield", "17"},
        {"Zoom", "200"}};
    for (auto [key, value] : expected)
        EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(stored("Picture"), mod.path("background.bmp"));

    // The engine is put back so the values below have to come from the store. The name is set
    // again afterwards because LoadOptions builds the section name from it.
    ResetTables(e);
    e.game.modName = "Tiny";
    LoadOptions(e);
    EXPECT_TRUE(e.game.noTransparency);
    EXPECT_FALSE(e.game.showBackground);
    EXPECT_TRUE(e.game.flicker);
    EXPECT_FALSE(e.field.picForeVisible);
    EXPECT_EQ(e.timPlay.interval, 70);
    EXPECT_EQ(e.field.backColor, 0x123456);
    EXPECT_EQ(e.game.controlMode, 1);
    EXPECT_EQ(e.keys.keyFire, 65);
    EXPECT_EQ(e.play.zoom, 200);
}

TEST_F(Options, UnreadableStoredValuesFallBack)
{
    // Values fail in different ways: "yes" and "0" are not "True" or "False", 16777216 is
    // 0x1000000 and so one past the largest 24-bit colour, 70000 does not fit a 16-bit key code,
    // and "3.5" is not a whole number. Each option falls back to its own default, so one bad value
    // does not spoil the rest.
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"Trans", "yes"},      {"ShowPic", "0"},     {"Speed", "fast"},
                 {"Speed", "5"},        {"Speed", "500"},     {"Color", "-1"},
                 {"Color", "16777216"}, {"ControlMode", "2"}, {"KeyLeft", "70000"},
                 {"KeyFire", "3.5"},    {"Zoom", "125"}};
    for (const Case& c : cases)
        rig.settings.write("Tiny-Options", c.key, c.value);
    LoadOptions(e);
    EXPECT_FALSE(e.game.noTransparency);
    EXPECT_TRUE(e.game.showBackground);
    EXPECT_EQ(e.timPlay.interval, 20);
    EXPECT_EQ(e.field.backColor, 0);
    EXPECT_EQ(e.game.controlMode, 0);
    EXPECT_EQ(e.keys.keyLeft, 37);
    EXPECT_EQ(e.keys.keyFire, 32);
    EXPECT_EQ(e.play.zoom, 100) << "only an offered zoom is taken";
}

TEST_F(Options, ShowLoadsTheDialogAndPausesARunningGame)
{
    LoadOptions(e);
    // The fields are moved off their defaults after the load, so a control that ShowOptions failed
    // to copy would show the default instead, for instance 20 rather than 40 for the frame
    // interval.
    e.game.flicker = true;
    e.game.playMusic = false;
    e.game.controlMode = 1;
    e.field.backColor = 255;
    e.timPlay.interval = 40;
    e.timPlay.enabled = true;
    e.keys.keyShield = 90;
    ShowOptions(e);
    const OptionsDialog& d = e.options;
    EXPECT_TRUE(d.visible);
    EXPECT_TRUE(d.chkFlicker);
    EXPECT_FALSE(d.chkMusic);
    // The background is shown after a load with nothing stored, and this box means the opposite,
    // so it is clear.
    EXPECT_FALSE(d.chkBackground);
    EXPECT_EQ(d.option, OptionsDialog::kMouse);
    EXPECT_EQ(d.updFrames.value, 40);
    EXPECT_EQ(d.pendingColor, 255);
    EXPECT_EQ(d.backgroundText, e.game.backgroundPicture);
    EXPECT_EQ(e.options.keysEdit.keyShield, 90);
    EXPECT_FALSE(e.timPlay.enabled); // paused through the pause button
}

TEST_F(Options, KeyCaptureDisablesTheButtonsUntilAKeyIsReleased)
{
    LoadOptions(e);
    ShowOptions(e);
    OptionsDialog& d = e.options;
    OptionsSelect(e, OptionsDialog::kLeft);
    EXPECT_FALSE(d.buttonsEnabled);
    EXPECT_EQ(d.keyText, "...Now press the key you wish to use.");
    SetEditKey(e, 16); // Shift is captured like any other key
    EXPECT_TRUE(d.buttonsEnabled);
    EXPECT_EQ(d.keyText, kKeyClash) << "the capture ended; Shift is Shift Weapon's key too";
    EXPECT_EQ(d.option, OptionsDialog::kNone);
    EXPECT_EQ(e.options.keysEdit.keyLeft, 16);
    EXPECT_EQ(e.keys.keyLeft, 37); // active only after Apply
    SetEditKey(e, 20);             // no action selected: nothing stored
    EXPECT_EQ(e.options.keysEdit.keyLeft, 16);

    // Left now holds 16, which is also the Shift Weapon key. That clash has to end before the
    // options are applied, so Shift Weapon moves to 65.
    OptionsSelect(e, OptionsDialog::kShift);
    SetEditKey(e, 65); // Left keeps Shift alone

    // The engine's mode is changed behind the open dialog. With no mode selected there, Apply must
    // leave the 1 alone rather than write back the 0 the dialog opened with.
    e.game.controlMode = 1;
    ApplyOptions(e); // neither mode selected after a capture: the mode stays
    EXPECT_EQ(e.game.controlMode, 1);
    EXPECT_EQ(e.keys.keyLeft, 16);
    EXPECT_EQ(e.keys.keyShift, 65);
}

TEST_F(Options, TwoActionsSharingAKeyAreMarkedAndApplyWaitsUntilEachHasItsOwn)
{
    LoadOptions(e);
    ShowOptions(e);
    const OptionsDialog& d = e.options;
    OptionsSelect(e, OptionsDialog::kFire);
    // Fire and Left now both hold 37, so both are marked; Right, on 39, is not. The clash does not
    // block the capture itself, only the OK.
    SetEditKey(e, 37); // Left's key
    EXPECT_TRUE(KeysClash(e));
    EXPECT_TRUE(KeyClashes(e, OptionsDialog::kFire));
    EXPECT_TRUE(KeyClashes(e, OptionsDialog::kLeft));
    EXPECT_FALSE(KeyClashes(e, OptionsDialog::kRight));
    EXPECT_EQ(d.keyText, kKeyClash);
    OptionsOk(e);
    EXPECT_TRUE(d.visible) << "OK is refused";
    EXPECT_EQ(e.keys.keyFire, 32) << "nothing was applied";
    EXPECT_EQ(stored("KeyFire"), "?");

    // Escape cancels a capture: nothing is bound, the clash stays until Left moves.
    OptionsSelect(e, OptionsDialog::kLeft);
    SetEditKey(e, 27);
    EXPECT_EQ(e.options.keysEdit.keyLeft, 37);
    EXPECT_EQ(d.option, OptionsDialog::kNone);
    EXPECT_TRUE(d.buttonsEnabled);
    // Either of the two could give way. Here Left moves to 65, so Fire keeps the 37 that was
    // refused before, and the next OK applies both bindings together.
    OptionsSelect(e, OptionsDialog::kLeft);
    SetEditKey(e, 65);
    EXPECT_FALSE(KeysClash(e));
    EXPECT_EQ(d.keyText, kKeyPrompt);
    OptionsOk(e);
    EXPECT_FALSE(d.visible);
    EXPECT_EQ(e.keys.keyFire, 37);
    EXPECT_EQ(e.keys.keyLeft, 65);
}

TEST_F(Options, PauseAndStopHaveKeysOfTheirOwnStoredAsOptionalKeys)
{
    LoadOptions(e);
    EXPECT_EQ(e.keys.keyPause, kKeyPause) << "no key stored: today's Pause key";
    EXPECT_EQ(e.keys.keyStop, 0) << "no key stored: the button's access key only";
    ShowOptions(e);
    OptionsSelect(e, OptionsDialog::kPause);
    // The codes of letter keys equal their capital letters in ASCII: 80 is P and 81 is Q.
    SetEditKey(e, 80);
    OptionsSelect(e, OptionsDialog::kStop);
    SetEditKey(e, 27); // Escape cannot be bound: it cancels
    OptionsSelect(e, OptionsDialog::kStop);
    SetEditKey(e, 81);
    OptionsOk(e);
    EXPECT_EQ(stored("KeyPause"), "80");
    EXPECT_EQ(stored("KeyStop"), "81");
    // With the bindings back at their defaults, 80 and 81 can only return from the store. The
    // whole MOD is loaded because the game started below needs its list of enemy types, which the
    // fixture's SetUp does not fill.
    e.keys = KeyBindings{};
    LoadMod(e); // the options are read with the MOD
    EXPECT_EQ(e.keys.keyPause, 80);
    EXPECT_EQ(e.keys.keyStop, 81);

    // The bound keys press the buttons: P pauses and resumes, the old Pause key does nothing,
    // Q stops the game.
    e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
    CmdStartClick(e);
    ASSERT_TRUE(e.game.running);
    KeyDown(e, kKeyPause);
    EXPECT_FALSE(Paused(e));
    KeyDown(e, 80);
    EXPECT_TRUE(Paused(e));
    KeyDown(e, 80);
    EXPECT_FALSE(Paused(e));
    KeyDown(e, 81);
    EXPECT_FALSE(e.game.running);
}

TEST_F(Options, NoGameStartsWhileTheDialogIsOpen)
{
    LoadMod(e);
    // Every enemy type is ticked so that the start has what it needs and only the open dialog can
    // hold it back; the same click works once the dialog is cancelled.
    e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
    ShowOptions(e);
    CmdStartClick(e);
    EXPECT_FALSE(e.game.running);
    OptionsCancel(e);
    CmdStartClick(e);
    EXPECT_TRUE(e.game.running);
}

TEST_F(Options, ChosenBackgroundSticksEvenWhenTheDialogIsCancelled)
{
    LoadOptions(e);
    ShowOptions(e);
    // The two pictures differ in width, 16 for icon.bmp and 20 for background.bmp, so the width
    // tells which one is loaded.
    const std::string other = mod.path("icon.bmp");
    rig.dialogs.fileAnswers.push_back(other);
    OptionsChooseBackground(e);
    EXPECT_EQ(rig.dialogs.fileFilters.back(), "Bitmap Image|*.bmp");
    EXPECT_EQ(e.options.backgroundText, other);
    OptionsCancel(e);
    EXPECT_FALSE(e.options.visible);
    EXPECT_EQ(e.field.backgroundPicture.width, 20); // the picture changes only at Apply

    // Opening the dialog again refills its path from e.game.backgroundPicture. The path applied
    // below was therefore kept by the engine through the cancel, and the cancelled file dialog
    // leaves it as it is.
    ShowOptions(e);
    rig.dialogs.fileAnswers.push_back(std::nullopt); // cancelled file dialog
    OptionsChooseBackground(e);
    ApplyOptions(e);
    EXPECT_EQ(e.field.backgroundPicture.width, 16);
    EXPECT_EQ(stored("Picture"), other);
}

TEST_F(Options, BackgroundOffKeepsThePreviousModsPicture)
{
    LoadOptions(e);
    ASSERT_FALSE(e.field.backgroundPicture.empty());
    // With ShowPic off the load does not touch the picture, so the 20-pixel one from "Tiny" is
    // still there, only hidden.
    rig.settings.write("Next-Options", "ShowPic", "False");
    e.game.modName = "Next";
    LoadOptions(e);
    EXPECT_EQ(e.field.backgroundPicture.width, 20);

    // A background that cannot be loaded leaves none.
    rig.settings.write("Third-Options", "Picture", mod.path("missing.bmp"));
    // Nothing is stored under ShowPic for "Third", so the background is on by default and the load
    // does try the missing file.
    e.game.modName = "Third";
    LoadOptions(e);
    EXPECT_TRUE(e.field.backgroundPicture.empty());
}

// The default background is the MOD's own file, found as every file of the MOD is: in a
// folder whose name holds a "\", under a name of another letter case. A game draws it.
TEST(OptionsBackground, TheDefaultIsTheModsFileInAFolderWhoseNameHoldsABackslash)
{
    namespace fs = std::filesystem;
    Rig rig;
    // The literal holds a single backslash, which POSIX allows as an ordinary character in a name.
    // Code that turned each one into '/' would look for "slash" inside a folder "back".
    const std::string folder = rig.dir.path() + "/back\\slash";
    fs::copy(std::string(ZIMBROOL_FIXTURES) + "/mods/Tiny", folder, fs::copy_options::recursive);
    // After the rename the file is found only by a search that ignores case, and the path kept
    // must be the spelling on disk, as expected below.
    fs::rename(folder + "/background.bmp", folder + "/Background.BMP");
    Engine& e = rig.e();
    // The MOD is entered in the list by hand because this test copies the fixture to a folder of
    // its own instead of using TinyMod.
    e.mods[0] = ModEntry{"back\\slash", folder, folder + "/icon.bmp"};
    e.modCount = 1;
    e.currentMod = 0;
    LoadMod(e);
    // The same loader reads the file by its exact path, giving the pixels that both the stored
    // picture and the drawn field are compared with.
    const auto file = rig.pictures.load(folder + "/Background.BMP");
    ASSERT_TRUE(file && !file->empty());
    EXPECT_EQ(e.game.backgroundPicture, folder + "/Background.BMP");
    EXPECT_EQ(e.field.backgroundPicture.pixels, file->pixels);

    e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
    StartGame(e);
    ASSERT_TRUE(e.game.running);
    ClearBack(e.field); // as each frame begins
    std::vector<uint32_t> corner;
    // The field's buffer has rows of its own length, so the top-left block is gathered row by row,
    // file->width pixels from each. That gives the same order as file->pixels.
    for (int32_t y = 0; y < file->height; ++y)
        corner.insert(corner.end(), e.field.picBack.row(y), e.field.picBack.row(y) + file->width);
    EXPECT_TRUE(corner == file->pixels) << "the field's corner shows the background";
}

TEST_F(Options, MusicSwitchFollowsTheCurrentKind)
{
    LoadOptions(e);
    e.music.menuTrack = "menu.mid";
    // This records Menu as the current kind, which is what Apply goes by when the music is
    // switched on again.
    PlayTrack(e, MusicKind::Menu);
    ShowOptions(e);
    e.options.chkMusic = false;
    ApplyOptions(e);
    EXPECT_FALSE(e.game.playMusic);
    EXPECT_FALSE(e.music.repeatTrack);
    EXPECT_EQ(rig.media.commands.back(), "Close");
    // Switching on plays the track of the remembered kind from its start, and as that kind is Menu
    // the repeat comes back too.
    e.options.chkMusic = true;
    ApplyOptions(e);
    EXPECT_EQ(rig.media.commands.back(), "Play");
    EXPECT_TRUE(e.music.repeatTrack);
}

TEST_F(Options, MusicFileOpensInTheEditor)
{
    OptionsMusicFile(e);
    ASSERT_EQ(rig.launcher.editor.size(), 1u);
    EXPECT_EQ(rig.launcher.editor[0], mod.path("data/music.txt"));
}

// The named ranges are counted from their first code: 96 to 105 are Num 0 to Num 9, and 112 to 135
// are F1 to F24, since 135 - 112 + 1 = 24. Codes without a name, negative and very large ones
// included, read as "Key " and the number.
TEST(KeyNames, EachKeyReadsAsThePlayerKnowsIt)
{
    const std::pair<int16_t, const char*> cases[] = {
        {37, "Left arrow"}, {39, "Right arrow"}, {38, "Up arrow"},
        {40, "Down arrow"}, {32, "Space"},       {16, "Shift"},
        {17, "Ctrl"},       {13, "Enter"},       {65, "A"},
        {90, "Z"},          {48, "0"},           {57, "9"},
        {96, "Num 0"},      {105, "Num 9"},      {112, "F1"},
        {135, "F24"},       {186, ";"},          {222, "'"},
        {0, "Key 0"},       {-3, "Key -3"},      {97 + 400, "Key 497"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(KeyName(code), name) << code;
}

TEST_F(Options, SoundOptionsAreOptionalKeysAppliedToThePlayer)
{
    // A settings file without them: effects on, both volumes full, as before they existed.
    LoadOptions(e);
    EXPECT_TRUE(e.soundOptions.effects);
    EXPECT_EQ(rig.media.musicVolume, 100);
    EXPECT_EQ(rig.media.effectsVolume, 100);

    ShowOptions(e);
    OptionsDialog& d = e.options;
    EXPECT_TRUE(d.chkEffects);
    d.chkEffects = false;
    d.sldMusicVolume.value = 35;
    d.sldEffectsVolume.value = 0;
    OptionsCancel(e); // nothing changes
    EXPECT_TRUE(e.soundOptions.effects);
    EXPECT_EQ(rig.media.musicVolume, 100);

    // ShowOptions fills the controls from the engine again, so the edits lost in the cancel have
    // to be made a second time. The reference d stays valid, as it names the same dialog object.
    ShowOptions(e);
    d.chkEffects = false;
    d.sldMusicVolume.value = 35;
    d.sldEffectsVolume.value = 0;
    OptionsOk(e);
    EXPECT_EQ(rig.media.musicVolume, 35);
    // Zero is a volume like any other: it is applied and stored as "0", not taken for a missing
    // value.
    EXPECT_EQ(rig.media.effectsVolume, 0);
    EXPECT_EQ(stored("SoundEffects"), "False");
    EXPECT_EQ(stored("MusicVolume"), "35");
    EXPECT_EQ(stored("EffectsVolume"), "0");

    // Read back by the next run; a hand-edited volume outside 0-100 keeps the default.
    e.soundOptions = SoundOptions{};
    rig.settings.write("Tiny-Options", "EffectsVolume", "140");
    LoadOptions(e);
    EXPECT_FALSE(e.soundOptions.effects);
    EXPECT_EQ(e.soundOptions.musicVolume, 35);
    EXPECT_EQ(e.soundOptions.effectsVolume, 100);
    EXPECT_EQ(rig.media.musicVolume, 35);
}

TEST_F(Options, ControllerBindingsAreCapturedSavedAndReadBack)
{
    LoadOptions(e);
    ShowOptions(e);
    // An action can have several inputs. Shield has 1 and 22, shown here by name and stored below
    // as "1 22".
    EXPECT_EQ(PadBindingText(e, PadAction::Shield), "B (east) / RT");

    OptionsPadSelect(e, PadAction::Cast);
    EXPECT_EQ(PadBindingText(e, PadAction::Cast), "Press a button...");
    PadButton(e, 2, true); // X: taken as the binding, nothing is cast
    PadButton(e, 2, false);
    EXPECT_EQ(PadBindingText(e, PadAction::Cast), "X (west)");
    EXPECT_EQ(e.pad.bindings[0], PadAction::Cast) << "pending until Apply";
    OptionsPadSelect(e, PadAction::Stop);
    OptionsPadSelect(e, PadAction::Stop); // selected again: no longer awaited
    // The second selection ended the wait, so this press is not taken as a binding and Stop keeps
    // its Back button.
    PadButton(e, 3, true);
    EXPECT_EQ(PadBindingText(e, PadAction::Stop), "Back");
    OptionsOk(e);

    // The bindings are indexed by input and hold the action. A capture replaces the inputs of an
    // action instead of adding one, so input 2 gains Cast and input 0, its default, is left with
    // none.
    EXPECT_EQ(e.pad.bindings[2], PadAction::Cast);
    EXPECT_EQ(e.pad.bindings[0], PadAction::None);
    EXPECT_EQ(stored("PadCast"), "2");
    EXPECT_EQ(stored("PadShield"), "1 22");

    // The next run reads them; a key that is not a list of inputs keeps its default.
    e.pad = PadState{};
    rig.settings.write("Tiny-Options", "PadStop", "4 x");
    rig.settings.write("Tiny-Options", "PadPause", "");
    LoadOptions(e);
    // The reset brought Cast back to input 0, so the stored "2" has to do both again: bind input 2
    // and free input 0.
    EXPECT_EQ(e.pad.bindings[2], PadAction::Cast);
    EXPECT_EQ(e.pad.bindings[0], PadAction::None);
    EXPECT_EQ(e.pad.bindings[4], PadAction::Stop);
    EXPECT_EQ(e.pad.bindings[6], PadAction::None) << "an empty key: no button";
}

TEST_F(Options, PausingOnFocusLossIsAnOptionalKeyOnByDefault)
{
    LoadOptions(e);
    EXPECT_TRUE(e.game.pauseOnFocusLoss) << "a settings file without the key";
    ShowOptions(e);
    EXPECT_TRUE(e.options.chkPauseOnFocusLoss);
    e.options.chkPauseOnFocusLoss = false;
    OptionsOk(e);
    EXPECT_FALSE(e.game.pauseOnFocusLoss);
    EXPECT_EQ(stored("PauseOnFocusLoss"), "False");
    // The live value is turned back on, so the False below has to come from the settings.
    e.game.pauseOnFocusLoss = true;
    LoadOptions(e);
    EXPECT_FALSE(e.game.pauseOnFocusLoss) << "read back by the next run";
}

TEST_F(Options, ShakeAndFlashesAreOptionalKeysOnByDefaultAndHonoured)
{
    LoadOptions(e);
    EXPECT_TRUE(e.feedback.shakeOn) << "a settings file without the keys";
    EXPECT_TRUE(e.feedback.flashesOn);
    ShowOptions(e);
    EXPECT_FALSE(e.options.feedbackOffered) << "the fixture MOD has no feedback.txt";
    EXPECT_TRUE(e.options.chkShake);
    EXPECT_TRUE(e.options.chkFlashes);

    // The dialog looks at this flag when it opens, so it has to be shown again before the choices
    // are offered.
    e.feedback.look.read = true;
    ShowOptions(e);
    EXPECT_TRUE(e.options.feedbackOffered);
    e.options.chkShake = false;
    OptionsOk(e);
    EXPECT_EQ(stored("ScreenShake"), "False");
    // The untouched box is written as well: Apply stores both switches, not just the changed one.
    EXPECT_EQ(stored("Flashes"), "True");
    // A shake under way no longer moves the field; the flashes still show.
    e.feedback.look.hitShake = {10, 3};
    // The hit starts a shake even while shaking is off; the switch is asked only when the offset
    // is worked out. That is why turning shakeOn on below moves the field without a second hit.
    WizardHitFeedback(e);
    EXPECT_EQ(ShakeOffset(e), FieldShift{});
    e.feedback.shakeOn = true;
    EXPECT_NE(ShakeOffset(e), FieldShift{});

    // Only Flashes is rewritten here. ScreenShake still holds the "False" from the OK above, which
    // must overrule the shakeOn just set to true.
    rig.settings.write("Tiny-Options", "Flashes", "False");
    LoadOptions(e);
    EXPECT_FALSE(e.feedback.shakeOn) << "read back by the next run";
    EXPECT_FALSE(e.feedback.flashesOn);
}

} // namespace
} // namespace zb::test
