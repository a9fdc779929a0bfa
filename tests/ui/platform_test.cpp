// The desktop adapters: sound effects, game controllers, key codes, the settings file,
// pictures and the name box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "core/pad.h"
#include "platform/qt/qt_services.h"

namespace zb {
namespace {

// A mono 16-bit WAV of silence, long enough to be still playing while a test looks.
void writeSilentWav(const std::string& path, int frames)
{
    // These copy a number's bytes in memory order, which is the order WAV needs on a little-endian
    // machine.
    const auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a frame: 16 bits, one channel. The RIFF size adds the 36 header bytes that follow
    // that field, and the byte rate is 22050 x 2 = 44100.
    const uint32_t bytes = uint32_t(frames) * 2;
    std::ofstream(path, std::ios::binary)
        << "RIFF" << u32(36 + bytes) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(22050)
        << u32(44100) << u16(2) << u16(16) << "data" << u32(bytes) << std::string(bytes, '\0');
}

TEST(SoundEffects, EightChannelsAtMostAndTheOldestMakesRoom)
{
    QTemporaryDir dir;
    const std::string wav = dir.filePath("long.wav").toStdString();
    const std::string other = dir.filePath("other.wav").toStdString();
    // Three seconds each, far longer than the few milliseconds needed to fill the channels, so no
    // effect ends by itself before the checks.
    writeSilentWav(wav, 22050 * 3);
    writeSilentWav(other, 22050 * 3);
    QFile text(dir.filePath("text.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound");
    text.close();

    SdlMediaPlayer player;
    ASSERT_TRUE(player.hasAudio()) << "the tests run with SDL's dummy sound driver";
    EXPECT_EQ(player.loadEffect(dir.filePath("missing.wav").toStdString()), -1);
    EXPECT_EQ(player.loadEffect(dir.filePath("text.wav").toStdString()), -1);
    const int32_t a = player.loadEffect(wav);
    const int32_t b = player.loadEffect(other);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);

    // Fills each channel with the same effect, so that one more has to displace something.
    for (int k = 0; k < SdlMediaPlayer::kEffectChannels; ++k) {
        player.playEffect(a);
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // distinct start times
    }
    // Channel 0 took the first effect, so its chunk is the one to compare with after the ninth
    // start.
    Mix_Chunk* first = Mix_GetChunk(0);
    ASSERT_EQ(Mix_Playing(-1), SdlMediaPlayer::kEffectChannels);
    player.playEffect(b);
    EXPECT_EQ(Mix_Playing(-1), SdlMediaPlayer::kEffectChannels);
    EXPECT_NE(Mix_GetChunk(0), first) << "the first started gave way";
    for (int ch = 1; ch < SdlMediaPlayer::kEffectChannels; ++ch)
        EXPECT_EQ(Mix_GetChunk(ch), first) << ch;

    player.setVolumes(100, 50);
    // A volume of -1 only asks for the current value. The second argument of setVolumes is the
    // effects' percentage: 50 gives half of MIX_MAX_VOLUME, checked on one channel.
    EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME / 2);
    player.clearEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    player.playEffect(a); // a handle of the freed set plays nothing
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// What the header shows beyond 10 s is never decoded; the decoded effects together stop at
// 64 MB, and a cleared set starts anew.
TEST(SoundEffects, DecodedEffectsStayWithinTheirBounds)
{
    QTemporaryDir dir;
    const auto wav = [&dir](const char* name, int frames, uint32_t rate = 22050) {
        const std::string path = dir.filePath(name).toStdString();
        writeSilentWav(path, frames);
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // The sample rate is at byte 24: 12 bytes of RIFF header, 8 of chunk name and size, then 2
        // each for format and channel count. Opening for both reading and writing keeps the rest
        // of the file.
        f.seekp(24);
        f.write(reinterpret_cast<const char*>(&rate), 4); // the rate the header declares
        return path;
    };
    SdlMediaPlayer player;
    ASSERT_TRUE(player.hasAudio());
    // 2700 frames at 1 Hz declare 45 minutes of sound in 5400 bytes of data, so a small file is no
    // sign of a short effect.
    EXPECT_EQ(player.loadEffect(wav("one_hertz.wav", 2700, 1)), -1);
    EXPECT_EQ(player.loadEffect(wav("eleven_s.wav", 22050 * 11)), -1);
    // 22050 x 98 / 10 = 216090 frames, or 9.8 s: just under the length limit, so only the total
    // size can refuse it.
    const std::string nine = wav("nine_s.wav", 22050 * 98 / 10);
    int kept = 0;
    // Loading the same file again counts again. Nineteen take about 62.7 MiB and a twentieth would
    // pass 64, so the last six tries are refused.
    for (int k = 0; k < 25; ++k)
        kept += player.loadEffect(nine) >= 0;
    EXPECT_EQ(kept, 19) << "9.8 s decode to 3.3 MiB each";
    player.clearEffects();
    EXPECT_GE(player.loadEffect(nine), 0);
}

// Polls until the controllers report something, for at most a second.
std::vector<PadEvent> nextEvents(SdlGamepads& pads)
{
    for (int k = 0; k < 100; ++k) {
        std::vector<PadEvent> events = pads.poll();
        if (!events.empty())
            return events;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Empty after the last try, so has() answers false and the test fails instead of hanging.
    return {};
}

// Looks for one exact event anywhere in the batch; other events beside it do no harm.
bool has(const std::vector<PadEvent>& events, PadEvent::Kind kind, int32_t input, int32_t value)
{
    for (const PadEvent& ev : events)
        if (ev.kind == kind && ev.input == input && ev.value == value)
            return true;
    return false;
}

TEST(Gamepads, AVirtualControllerIsPluggedInPressedAndUnplugged)
{
    SdlGamepads pads;
    ASSERT_TRUE(pads.available());
    EXPECT_TRUE(pads.poll().empty()) << "no controller, nothing to report";

    // SDL rejects a description without the right version. The controller type with the full set
    // of axes and buttons lets SDL map it by itself, so the SDL_CONTROLLER numbers used below are
    // also the joystick's own.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    pads.poll(); // the controller is opened as it comes
    // The device index is turned into an instance ID because SDL finds only opened joysticks by
    // that ID. A null here means the poll above did not open the controller. The pointer is
    // borrowed from pads and is not closed here.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_TRUE(has(nextEvents(pads), PadEvent::Button, 0, 1));
    // Axes run from -32768 to 32767, and the stick's value is expected unscaled.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_TRUE(has(nextEvents(pads), PadEvent::StickX, 0, -30000));
    // SDL treats a trigger as an axis; here it must arrive as a button press with value 1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    EXPECT_TRUE(has(nextEvents(pads), PadEvent::Button, kPadRightTrigger, 1));

    SDL_JoystickDetachVirtual(device);
    bool unplugged = false;
    // Goes on past batches without the unplugging, since other events may be reported first. It
    // gives up after about a second.
    for (int k = 0; k < 100 && !unplugged; ++k) {
        unplugged = has(pads.poll(), PadEvent::Unplugged, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(unplugged);
}

// A joystick SDL knows no mapping for becomes a controller through the user's mapping file.
TEST(Gamepads, TheUsersMappingFileMakesAnUnknownJoystickAController)
{
    // The GUID is needed before SdlGamepads exists, so the test starts the joystick subsystem
    // itself. SDL counts these starts, and the quit at the end matches this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // With an unknown type SDL derives no mapping, which leaves the file as the way for this
    // joystick to become a controller.
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.name = "Homemade Pad";
    // Attached briefly just to learn its GUID. The same description is attached again later and
    // must give the same GUID for the mapping line to match.
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    SDL_JoystickDetachVirtual(device);
    std::string line(guid);
    line.replace(4, 4, "0000"); // the database's GUIDs carry no CRC
    // The line crosses the buttons on purpose: a:b3 makes raw button 3 the A button. SDL takes
    // only lines for the platform it runs on.
    line += ",Homemade Pad,a:b3,b:b2,leftx:a0,lefty:a1,platform:Linux,\n";
    QTemporaryDir dir;
    const std::string file = dir.filePath("gamecontrollerdb.txt").toStdString();
    std::ofstream(file) << "# extra mappings\n" << line;

    SdlGamepads pads(file);
    while (pads.mappingsPending()) // added as the controllers are polled
        pads.poll();
    // The comment line in the file is not counted.
    EXPECT_EQ(pads.mappingsAdded(), 1);
    // Attached only after the mapping is in, so that SDL already knows it as a controller when the
    // poll meets it.
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0);
    pads.poll();
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr) << "opened as a controller";
    SDL_JoystickSetVirtualButton(stick, 3, 1); // its button 3 is the south button
    EXPECT_TRUE(has(nextEvents(pads), PadEvent::Button, 0, 1));
    // The poll after detaching lets pads notice the loss while the joystick subsystem is still up.
    SDL_JoystickDetachVirtual(device);
    pads.poll();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// A long mapping file is taken up to its first megabyte of whole lines, and none of it is added
// before the controllers are polled: the window does not wait for it.
TEST(Gamepads, ALongMappingFileIsBoundedAndAddedAsThePadsArePolled)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("gamecontrollerdb.txt").toStdString();
    const auto guidOf = [](int n) {
        char guid[40];
        // The number goes in twice, once multiplied, as eight hex digits each, so each n has its
        // own GUID.
        std::snprintf(guid, sizeof guid, "03000000%08x0000%08x00000000", static_cast<unsigned>(n),
                      static_cast<unsigned>(n) * 7919u);
        return std::string(guid);
    };
    const auto mapping = [&guidOf](int n) {
        return guidOf(n) + ",Pad " + std::to_string(n) +
               ",a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    };
    std::string text;
    int withinBound = 0;
    // Writes about 2 MiB of lines and remembers the last one that ends within the first 1 MiB. A
    // line that straddles the limit is not counted, because only whole lines are taken.
    for (int n = 1; text.size() < (2u << 20); ++n) {
        text += mapping(n);
        if (text.size() <= (1u << 20))
            withinBound = n;
    }
    std::ofstream(file) << text;

    SdlGamepads pads(file);
    // Constructing reads the file at most; the mappings wait for poll, which is why known(1) is
    // still false below.
    EXPECT_EQ(pads.mappingsAdded(), 0);
    EXPECT_TRUE(pads.mappingsPending());
    const auto known = [&guidOf](int n) {
        // SDL returns an allocated copy that the caller must free, or null when the GUID has no
        // mapping.
        char* found =
            SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guidOf(n).c_str()));
        SDL_free(found);
        return found != nullptr;
    };
    EXPECT_FALSE(known(1));
    while (pads.mappingsPending())
        pads.poll();
    EXPECT_EQ(pads.mappingsAdded(), withinBound);
    // The last line inside the limit and the first beyond it pin the boundary from both sides.
    EXPECT_TRUE(known(withinBound));
    EXPECT_FALSE(known(withinBound + 1)) << "past the first megabyte";
}

TEST(KeyCodes, QtKeysBecomeWindowsCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        // The Windows virtual-key code expected; 0 stands for a key that has none.
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::NoModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},
        {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},
        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Control, Qt::ControlModifier, 17},
        {Qt::Key_Alt, Qt::AltModifier, 18},
        {Qt::Key_Pause, Qt::NoModifier, 19},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        // Shifted digits are their key; keypad digits have their own codes.
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 48},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_0, Qt::KeypadModifier, 96},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Comma, Qt::NoModifier, 188},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        // The event carries no native scan or key code, so the result can rest only on the Qt key
        // and the modifiers. That is how Key_5 with the keypad modifier becomes 96 + 5 = 101
        // instead of 53.
        QKeyEvent ev(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(windowsKeyCode(ev), c.code) << "Qt key " << std::hex << c.key;
    }
}

TEST(SettingsFile, TrickyTextsSurviveAReopen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Zimbrool.ini");
    const std::pair<std::string, std::string> values[] = {
        {"Player", "Smith, John"},
        {"Quote", "say \"hi\" 'there'"},
        {"Back", "C:\\games\\mods\\x.bmp"},
        {"Equals", "a=b=c"},
        {"Percent", "100% and %20"},
        {"Accents", "Zoë Ångström ß 日本"},
        {"Semi", "a;b # not a comment"},
        {"Spaces", "  padded  "},
        {"Empty", ""},
        {"Brackets", "[group]"},
    };
    // A MOD's name becomes part of the section, so it may hold a slash, blanks and letters of two
    // UTF-8 bytes.
    const std::string section = "My MOD/v2 - \xc3\xa9t\xc3\xa9-Score0";
    {
        // The inner block destroys this store before the next one opens the file, so the values
        // have to come from the disk.
        QtSettingsStore store(file);
        for (const auto& [key, value] : values)
            store.write(section, key, value);
    }
    QtSettingsStore again(file);
    // The fallback differs from each stored value, so an empty text that was saved can be told
    // from one that was lost.
    for (const auto& [key, value] : values)
        EXPECT_EQ(again.read(section, key, "missing"), value) << key;
    EXPECT_EQ(again.read(section, "Absent", "fallback"), "fallback");
    // "Player" was saved under the first section only, so asking another one must give the
    // fallback.
    EXPECT_EQ(again.read("Other", "Player", "None"), "None") << "sections stay apart";
}

// A MOD's pictures may be damaged or lie about their size: the loader gives a whole picture
// or nothing, never a crash.
TEST(Pictures, DamagedFilesGiveAWholePictureOrNothing)
{
    QFile fixture(ZIMBROOL_FIXTURES "/mods/Tiny/base/basemimic.bmp"); // 12 x 8, 24-bit
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray good = fixture.readAll();
    const auto withSize = [&](int32_t w, int32_t h) {
        QByteArray b = good;
        // A BMP keeps its width at byte 18 and its height at byte 22. Calling data() gives b its
        // own copy of the bytes, so good stays whole for the other cases.
        std::memcpy(b.data() + 18, &w, 4);
        std::memcpy(b.data() + 22, &h, 4);
        return b;
    };
    const struct Case {
        const char* name;
        QByteArray bytes;
        // Either leaves loading open, but a picture that does come back is still checked for its
        // size.
        enum { No, Yes, Either } loads; // Either: the decoder's choice
    } cases[] = {
        {"whole", good, Case::Yes},
        {"empty", QByteArray(), Case::No},
        {"text named .bmp", QByteArray("12, \"not a picture\"\r\n"), Case::No},
        {"header only", good.left(54), Case::Either},
        {"pixels cut off", good.left(good.size() / 2), Case::Either},
        {"a size beyond memory", withSize(100000, 100000), Case::No},
        {"a negative width", withSize(-12, 8), Case::No},
        {"no pixels", withSize(0, 0), Case::No},
    };
    QTemporaryDir dir;
    QtPictureLoader loader;
    for (const Case& c : cases) {
        const QString path = dir.filePath("pic.bmp");
        QFile out(path);
        // The same path serves each case, so it is truncated: a shorter case must not keep the
        // tail of the one before. Closing it before the load puts the bytes on disk.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        const auto picture = loader.load(path.toStdString());
        if (c.loads != Case::Either) {
            EXPECT_EQ(bool(picture), c.loads == Case::Yes) << c.name;
        }
        // A picture from a cut file must still have the declared 12 x 8 size and all 96 pixels, so
        // that code reading by width and height stays within the buffer.
        if (picture) {
            EXPECT_EQ(picture->width, 12) << c.name;
            EXPECT_EQ(picture->height, 8) << c.name;
            EXPECT_EQ(picture->pixels.size(), size_t(12 * 8)) << c.name;
        }
    }
}

// Answers the modal box the call opens: `answer` runs on it once it is up.
template <typename Call>
auto whileModal(const std::function<void(QWidget*)>& answer, Call call)
{
    // The call blocks in the box's own event loop, which also runs this timer, so the answer can
    // be given from inside it. The answer has to close the box, or the call never returns.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            // Stopped before answering, since the answer may process events and a second timeout
            // would answer the same box twice.
            poll.stop();
            answer(box);
        }
    });
    poll.start();
    return call();
}

TEST(NameBox, AKeyHeldWhenItOpensDoesNotTypeIntoIt)
{
    QtDialogs dialogs;
    auto repeat = [](QWidget* to, Qt::Key key, const QString& text) {
        // The final true marks the press as an auto-repeat, the one thing that sets it apart from
        // a fresh press.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
        QApplication::sendEvent(to, &press);
    };
    // The spell key held from the game repeats: the name offered stays.
    const auto held = whileModal(
        [&](QWidget* box) {
            QWidget* edit = box->focusWidget();
            for (int i = 0; i < 3; ++i)
                repeat(edit, Qt::Key_Space, " ");
            // Return accepts the box, which ends the blocking input call.
            QTest::keyClick(edit, Qt::Key_Return);
        },
        [&] {
            return dialogs.input("Please enter your name below:", "New High Score", "Anonymous");
        });
    EXPECT_EQ(held, std::optional<std::string>("Anonymous"));
    // A key pressed in the box types, and so do its repeats.
    const auto typed = whileModal(
        [&](QWidget* box) {
            QWidget* edit = box->focusWidget();
            QTest::keyClick(edit, Qt::Key_B);
            repeat(edit, Qt::Key_B, "b");
            QTest::keyClick(edit, Qt::Key_Return);
        },
        [&] {
            return dialogs.input("Please enter your name below:", "New High Score", "Anonymous");
        });
    // "bb" and not "Anonymousbb": the first key replaces the name offered, and the repeat adds to
    // what was typed.
    EXPECT_EQ(typed, std::optional<std::string>("bb"));
}

// Taps of the fire key as the game ends come to the box as fresh presses: a blank before any
// other character names nobody, so the name offered stays until the player types one.
TEST(NameBox, BlanksTappedBeforeANameLeaveTheNameOffered)
{
    QtDialogs dialogs;
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"   ", "Anonymous"}, {"  Bo b", "Bo b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown;
        const auto entered = whileModal(
            [&](QWidget* box) {
                QWidget* edit = box->focusWidget();
                QTest::keyClicks(edit, c.typed);
                // Read before Return, while the box still exists. The cast relies on the focused
                // widget being the line edit.
                shown = static_cast<QLineEdit*>(edit)->text();
                QTest::keyClick(edit, Qt::Key_Return);
            },
            [&] {
                return dialogs.input("Please enter your name below:", "New High Score",
                                     "Anonymous");
            });
        EXPECT_EQ(entered, std::optional<std::string>(c.name));
        // The text on screen has to match the name returned, so dropping the blanks only on
        // closing would not pass.
        EXPECT_EQ(shown.toStdString(), c.name) << "as the box showed it";
    }
}

} // namespace
} // namespace zb
