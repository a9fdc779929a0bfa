// Replays: recording a game, the file read back, the verifier and its desyncs, the replays of
// score rows, and a MOD's fingerprint.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/engine.h"
#include "play/game.h"
#include "play/level_end.h"
#include "play/replay.h"
#include "play/replay_player.h"
#include "play/scores.h"
#include "play/wizard.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"
#include "shell/replay_file.h"
#include "shell/replay_fingerprint.h"
#include "shell/replay_verify.h"
#include "shell/replays.h"
#include "support/fakes.h"
#include "support/replay_bot.h"
#include "support/tiny_mod.h"

namespace zb {
namespace {

using test::Rig;
using test::TinyMod;

constexpr KeyBindings kArrows = KeyBindings::defaults();

// A recording engine on a copy of the Tiny MOD, with a catalogue beside it, so that the
// verifier finds the MOD in the rig's folder as the program finds it in its own.
struct Recorded {
    Rig rig;
    TinyMod tiny{rig};
    Engine& e = rig.e();

    Recorded()
    {
        test::writeFile(rig.dir.filePath("index.txt"),
                        "Replay test catalogue\n\n1\n\nTiny\nTiny\nTiny\\icon.bmp\n");
        e.recording.enabled = true;
        LoadMod(e);
        e.keys = kArrows;
        e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
        e.setup.wumkinLevels.value = 2;
        e.setup.diff.value = 1;
        e.setup.health.value = e.setup.magic.value = 9;
        e.setup.wumkinInc = e.setup.diffInc = true;
        e.setup.regenChecked = true;
        e.setup.regen.value = 2;
    }

    // The bot plays for the given frames, then stops the game.
    const Replay& play(int64_t frames)
    {
        StartGame(e);
        test::ReplayBot bot(e.cheats.morphable);
        Seat seat(e, bot);
        for (int64_t f = 0; f < frames && seat.frame(); ++f) {
        }
        if (e.game.running)
            StopGame(e);
        return e.recording.replay;
    }

    // A short game by the bot that ranks first in a table of lower scores, named Ann.
    void playRanked()
    {
        for (int i = 0; i < kStoredScores; ++i)
            rig.settings.write(ScoreSection(e, i), "Final", "-100000");
        rig.dialogs.inputAnswers.push_back(std::string("Ann"));
        play(60);
    }

    std::string programFolder() { return rig.dir.path(); }

    std::string save(const std::string& name, const std::string& text)
    {
        const std::string path = rig.dir.filePath(name);
        test::writeFile(path, text);
        return path;
    }

    // zimbrool --verify-replay on the text: the exit status and what it printed.
    std::pair<int, std::string> verify(const std::string& text)
    {
        std::ostringstream out;
        const int status =
            VerifyReplay(rig.pictures, programFolder(), "", save("game.zrp", text), out);
        return {status, out.str()};
    }
};

TEST(Replay, AWholeGamePlaysBackToTheSameResultWhateverTheKeys)
{
    Recorded rec;
    const Replay recorded = rec.play(1500);
    ASSERT_TRUE(recorded.result.ended);
    ASSERT_NE(recorded.result.score, 0) << "the bot should have hit something";

    // Played back on a fresh engine whose keys are bound elsewhere, from the file's text.
    Rig rig;
    TinyMod tiny(rig);
    Engine& e = rig.e();
    LoadMod(e);
    e.keys = KeyBindings{68, 65, 87, 69, 83};
    const std::string file = rec.save("game.zrp", ReplayText(recorded));
    const ReplayOutline outline = ScanReplayFile(file);
    EXPECT_EQ(outline.header, recorded.header);
    EXPECT_EQ(outline.result, recorded.result);
    ReplayFileBody body(file);
    ReplayPlayer player(e, outline, body);
    player.start();
    while (player.step()) {
    }
    EXPECT_FALSE(player.desync()) << player.desync()->what;
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(e.recording.replay.result, recorded.result);
    EXPECT_EQ(player.frame(), recorded.result.frames);
}

TEST(Replay, OnlyInputsFromOutsideTheRulesAreRecorded)
{
    Recorded rec;
    Engine& e = rec.e;
    StartGame(e); // its own key releases are not the player's
    EXPECT_TRUE(e.recording.replay.body.empty());
    // Pauses the game, and the second press resumes it. Each press must appear once as a key and
    // not again as the button it works.
    KeyDown(e, 19); // the Pause key presses the pause button: one input, not two
    KeyDown(e, 19);
    KeyDown(e, 90); // bound to nothing: no input
    TimerTick(e);
    TimerTick(e);
    KeyUp(e, kArrows.keyFire);
    // Positions are rounded to whole numbers before they are recorded, so 100.4 and 99.6 are both
    // 100 and the second movement adds nothing.
    TrackMouse(e, 100.4);
    TrackMouse(e, 99.6); // rounds to the same place
    PauseToggle(e);      // the button itself

    std::vector<std::pair<int64_t, char>> got;
    // Checkpoints share the body with the inputs and are skipped here. The kind of an input is a
    // character code, which makes the expected list readable as letters.
    for (const ReplayEntry& en : e.recording.replay.body)
        if (!en.isCheckpoint)
            got.emplace_back(en.input.frame, static_cast<char>(en.input.kind));
    // Frames count the ticks that have run: both Pause presses came before the first tick and have
    // frame 0, and everything after the two ticks has frame 2.
    const std::vector<std::pair<int64_t, char>> want{
        {0, 'd'}, {0, 'd'}, {2, 'u'}, {2, 'm'}, {2, 'P'}};
    EXPECT_EQ(got, want);
    // The recorded value is the role of the key, not its code 19.
    EXPECT_EQ(e.recording.replay.body[0].input.a, static_cast<int32_t>(KeyRole::Pause));
    EXPECT_EQ(e.recording.replay.body[2].input.a, static_cast<int32_t>(KeyRole::Fire));
}

TEST(Replay, TheFileReadsBackAsWritten)
{
    Replay r;
    r.header = ReplayHeader{"Mod with spaces",
                            "0123456789abcdef",
                            640,
                            400,
                            1,
                            -3,
                            987654321012345ull,
                            ReplaySetup{7,
                                        3,
                                        4,
                                        12,
                                        9,
                                        true,
                                        false,
                                        true,
                                        {true, false, true},
                                        {false, true, false, false, false, true, true}},
                            "2026-01-02T03:04:05Z",
                            "back\\slash folder"};
    const InputEvent inputs[] = {
        {InputEvent::KeyDown, 3},
        {InputEvent::KeyUp, 5},
        {InputEvent::MouseMove, -20},
        {InputEvent::MouseDown, 2, 10.25, 1.0 / 3},
        {InputEvent::MouseUp, 4},
        {InputEvent::SpellPicked, 6},
        {InputEvent::Pause},
        {InputEvent::Stop},
        {InputEvent::CheatText, 0, 0, 0, "we adore  gold keys "},
        {InputEvent::ControlMode, 1},
    };
    int64_t frame = 0;
    for (InputEvent ev : inputs) {
        ev.frame = frame += 7;
        r.body.push_back(ReplayEntry{false, ev, {}});
    }
    r.body.push_back(ReplayEntry{
        true, {}, Checkpoint{frame, 3, -12, 250, 99, 310, 4, 2, 1, 0, ~0ull >> 3, true}});
    r.result = ReplayResult{true, false, frame, 3, -12};

    EXPECT_EQ(ParseReplay(ReplayText(r)), r);

    // No MOD hash, no checked types, no cheat flags and no folder (an older replay's header):
    // written empty or left out, read back as such.
    r.header.modHash.clear();
    r.header.modFolder.clear();
    r.header.setup.typesChecked.clear();
    r.header.setup.cheats.clear();
    EXPECT_EQ(ParseReplay(ReplayText(r)), r);
}

TEST(Replay, AFileThatIsNotAReplayIsRefusedWithItsLine)
{
    Recorded rec;
    const std::string good = ReplayText(rec.play(60));
    auto repeated = [](const std::string& line, int times) {
        std::string t;
        for (int i = 0; i < times; ++i)
            t += line;
        return t;
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The line of the good text that starts with start.
    auto lineOf = [&](const std::string& start) {
        const size_t at = ("\n" + good).find("\n" + start);
        return static_cast<int>(std::count(good.begin(), good.begin() + at, '\n')) + 1;
    };
    const int field = lineOf("field "), cheats = lineOf("cheats "), entry = lineOf("body\n") + 1;
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"hello\n", 1, "not a replay"},
        {replaced("REPLAY 1", "REPLAY 99"), 1, "newer version"},
        {replaced("body\n", ""), 0, "\"body\""},
        {replaced("field 697 393", "field 0 393"), field, "field size"},
        {replaced("field 697 393", "field 697 5000"), field, "field size"},
        {replaced("cheats 0000000", "cheats 00x0000"), cheats, "0s and 1s"},
        {good + "3 P\n", 0, "nothing after the end line"},
        {replaced("body\n", "body\n3 q 1\n"), entry, "unknown entry \"q\""},
        {replaced("body\n", "body\n-1 P\n"), entry, "0 or more"},
        {replaced("body\n", "body\n2000000000 P\n"), entry, "at most"},
        {replaced("body\n", "body\n1 d 9\n"), entry, "key role"},
        {replaced("body\n", "body\n1 c 1 2 3\n"), entry, "the mana"},
        {replaced("body\n", "body\n1 d 1x\n"), entry, "key role"},
        {replaced("mod Tiny", "mod " + std::string(5000, 'n')), 2, "longer than 4096 bytes"},
        {replaced("body\n", "body\n" + repeated("0 m 5\n", 65)), entry + 64,
         "more than 64 entries"},
    };
    for (const auto& c : cases) {
        try {
            ParseReplay(c.text);
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const ReplayFileError& err) {
            EXPECT_NE(std::string(err.what()).find(c.says), std::string::npos) << err.what();
            if (c.line > 0) {
                EXPECT_EQ(err.line, c.line) << c.says;
            }
        }
    }
}

TEST(VerifyReplay, AcceptsTheRecordingAndNamesTheFirstDesyncOfAMovedInput)
{
    Recorded rec;
    const std::string text = ReplayText(rec.play(900));
    auto [status, out] = rec.verify(text);
    EXPECT_EQ(status, kReplayMatches) << out;
    // Searching backwards from position 0 can match only at the start, so this tests what the
    // output begins with.
    EXPECT_EQ(out.rfind("replay verified: ", 0), 0u) << out;

    // The first fire-key release after frame 100 moved one frame later: the next line's
    // delta shrinks by one, so every other input keeps its frame.
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Points at the first entry, the line after "body".
    size_t at = std::find(lines.begin(), lines.end(), "body") - lines.begin() + 1;
    int64_t frame = 0, moved = -1;
    for (; at + 1 < lines.size(); ++at) {
        // Each entry starts with the number of frames since the entry before it, so the running
        // sum is the entry's frame. Checkpoint lines count in the same way.
        frame += std::stoll(lines[at]);
        const std::string& next = lines[at + 1];
        // Role 5 is the fire key. The following entry must not have a step of 0, because one frame
        // is taken from it and a negative step would be refused as a bad file. For example, steps
        // 4 and 3 become 5 and 2: the sum stays 7 and all later entries keep their frames.
        if (frame > 100 && lines[at].find(" u 5") != std::string::npos && next[0] != '0') {
            moved = frame + 1;
            lines[at] = std::to_string(std::stoll(lines[at]) + 1) + " u 5";
            lines[at + 1] = std::to_string(std::stoll(next) - 1) + next.substr(next.find(' '));
            break;
        }
    }
    // Without a suitable release the text would be unchanged, and the checks below would mean
    // nothing.
    ASSERT_GT(moved, 0);
    std::string edited;
    for (const std::string& l : lines)
        edited += l + "\n";

    std::tie(status, out) = rec.verify(edited);
    EXPECT_EQ(status, kReplayDesync) << out;
    EXPECT_EQ(out.rfind("desync at level ", 0), 0u) << out;
    // Skips the six characters of "frame " and reads the number after it.
    const int64_t reported = std::stoll(out.substr(out.find("frame ") + 6));
    EXPECT_GE(reported, moved);
    // The game's state is compared at checkpoints, so a change may show up late, but no later than
    // one checkpoint interval after the moved input.
    EXPECT_LE(reported, moved + kCheckpointFrames) << out;
}

TEST(VerifyReplay, RefusesAReplayItCannotRun)
{
    Recorded rec;
    const std::string text = ReplayText(rec.play(60));
    const struct {
        std::function<std::string(Recorded&)> change;
        const char* says;
    } cases[] = {
        {[&](Recorded&) { return std::string("no replay\n"); }, "not a replay"},
        {[&](Recorded&) {
             std::string t = text;
             t.replace(t.find("mod Tiny"), 8, "mod Other");
             return t;
         },
         "\"Other\" is not installed"},
        {[&](Recorded& r) {
             test::writeFile(r.tiny.path("music/a.mid"), "another tune");
             return text;
         },
         "another version of the MOD \"Tiny\""},
        // Recorded on another MOD of the same name, in a folder that is not here.
        {[&](Recorded& r) {
             test::writeFile(r.tiny.path("music/a.mid"), "another tune");
             std::string t = text;
             t.replace(t.find("modfolder Tiny"), 14, "modfolder Elsewhere");
             return t;
         },
         "recorded with the MOD \"Tiny\" of the folder \"Elsewhere\", which is not installed: "
         "the \"Tiny\" here, in the folder \"Tiny\", is another MOD. Install the replay's MOD, "
         "then play the replay again."},
    };
    for (const auto& c : cases) {
        const std::string t = c.change(rec);
        auto [status, out] = rec.verify(t);
        EXPECT_EQ(status, kReplayCannotRun) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }

    // A long name is quoted short.
    std::string longName = text;
    longName.replace(longName.find("mod Tiny"), 8, "mod " + std::string(4000, 'n'));
    auto [status, out] = rec.verify(longName);
    EXPECT_EQ(status, kReplayCannotRun) << out;
    EXPECT_LT(out.size(), 200u) << out;
}

// A user's MOD named like the bundled one, in a folder of its own name and with another tune:
// its replay is verified on it, and a replay of the bundled one, with or without the folder
// line older replays lack, on the bundled one.
TEST(VerifyReplay, AUserModNamedLikeABundledOneIsFoundByItsFolder)
{
    Recorded bundled;
    const std::string bundledText = ReplayText(bundled.play(120));
    ASSERT_NE(bundledText.find("\nmodfolder Tiny\n"), std::string::npos) << bundledText;

    Recorded rec;
    const std::string user = rec.programFolder() + "/user";
    std::filesystem::create_directories(user);
    std::filesystem::copy(rec.tiny.folder, user + "/MyTiny",
                          std::filesystem::copy_options::recursive);
    test::writeFile(user + "/MyTiny/music/a.mid", "another tune");
    test::writeFile(user + "/index.txt", "mine\n\n1\n\nTiny\nMyTiny\nMyTiny\\icon.bmp\n");
    Engine& e = rec.e;
    e.sv.programFolder = rec.programFolder();
    e.sv.userFolder = user;
    ASSERT_FALSE(ReadModIndexes(e));
    ASSERT_EQ(e.modCount, 2);
    e.currentMod = 1;
    LoadMod(e);
    const std::string userText = ReplayText(rec.play(120));
    ASSERT_NE(userText.find("\nmodfolder MyTiny\n"), std::string::npos) << userText;

    std::string oldStyle = bundledText;
    oldStyle.erase(oldStyle.find("modfolder Tiny\n"), std::string("modfolder Tiny\n").size());
    for (const std::string& text : {userText, bundledText, oldStyle}) {
        std::ostringstream out;
        EXPECT_EQ(VerifyReplay(rec.rig.pictures, rec.programFolder(), user,
                               rec.save("game.zrp", text), out),
                  kReplayMatches)
            << out.str();
    }
}

TEST(ScoreReplay, ARowWhoseReplayCannotBeKeptLinksNothingAndAMissingOneIsNamed)
{
    Recorded r;
    Engine& e = r.e;
    // "replays" is a file here: nothing can be written under it.
    e.sv.userFolder = r.rig.dir.filePath("user");
    test::writeFile(ReplayFolder(e), "not a folder");
    r.playRanked();
    ASSERT_EQ(e.highScores[0].player, "Ann");
    ASSERT_FALSE(e.highScores[0].replay.empty());
    KeepFinishedReplay(e);
    EXPECT_EQ(e.highScores[0].replay, "");
    EXPECT_EQ(r.rig.settings.read(ScoreSection(e, 0), "Replay", "?"), "");

    // A linked file gone since: saving it says which, and asks for no file name.
    e.highScores[1].replay = "score-20261215204943.zrp";
    SaveScoreReplay(e, 1);
    ASSERT_FALSE(r.rig.dialogs.messages.empty());
    const std::string said = r.rig.dialogs.messages.back().text;
    EXPECT_NE(said.find("rank 2"), std::string::npos) << said;
    EXPECT_NE(said.find("score-20261215204943.zrp"), std::string::npos) << said;
    EXPECT_TRUE(r.rig.dialogs.fileFolders.empty());
}

// "Save replay..." of a row copies the row's file as it is, after reading it through as a
// replay; a file that does not read as one is told and nothing is asked or written.
TEST(ScoreReplay, ARowsReplayIsSavedAsItsBytesAndABrokenOneIsTold)
{
    namespace fs = std::filesystem;
    Recorded r;
    Engine& e = r.e;
    e.sv.userFolder = r.rig.dir.filePath("user");
    r.playRanked();
    KeepFinishedReplay(e);
    const std::string row = ScoreReplayPath(e, 0);
    ASSERT_TRUE(fs::is_regular_file(row));

    const std::string chosen = r.rig.dir.filePath("kept");
    r.rig.dialogs.fileAnswers.push_back(chosen);
    const size_t told = r.rig.dialogs.messages.size();
    SaveScoreReplay(e, 0);
    EXPECT_EQ(test::readFile(chosen + ".zrp"), test::readFile(row));
    EXPECT_EQ(r.rig.dialogs.messages.size(), told) << r.rig.dialogs.messages.back().text;

    // Cut after its header's first line: told with the row's rank, no file box.
    const std::string whole = test::readFile(row);
    test::writeFile(row, whole.substr(0, whole.find('\n') + 1));
    const size_t asked = r.rig.dialogs.fileFolders.size();
    SaveScoreReplay(e, 0);
    ASSERT_EQ(r.rig.dialogs.messages.size(), told + 1);
    EXPECT_NE(r.rig.dialogs.messages.back().text.find("rank 1"), std::string::npos)
        << r.rig.dialogs.messages.back().text;
    EXPECT_EQ(r.rig.dialogs.fileFolders.size(), asked);
    EXPECT_EQ(test::readFile(chosen + ".zrp"), whole);
}

TEST(ScoreReplay, NothingIsWrittenOrClearedThroughALink)
{
    namespace fs = std::filesystem;
    Recorded r;
    Engine& e = r.e;
    const std::string outside = r.rig.dir.filePath("outside");
    fs::create_directories(outside);
    const std::string victim = outside + "/victim";
    test::writeFile(victim, "untouched");

    // A link planted where the old rewrite put its temporary file.
    e.sv.userFolder = r.rig.dir.filePath("user");
    fs::create_directories(ReplayFolder(e));
    fs::create_symlink(victim, ReplayFolder(e) + "/last.zrp.tmp");
    fs::create_symlink(victim, ReplayFolder(e) + "/last.zrp");
    r.playRanked();
    ASSERT_FALSE(e.highScores[0].replay.empty());
    KeepFinishedReplay(e);
    EXPECT_EQ(test::readFile(victim), "untouched");
    EXPECT_FALSE(fs::is_symlink(LastReplayPath(e))) << "the link is replaced, not written through";
    EXPECT_EQ(ReadReplayFile(LastReplayPath(e)), e.recording.replay);
    const auto entries = std::distance(fs::directory_iterator(ReplayFolder(e)), {});
    EXPECT_EQ(entries, 3) << "the planted link, last.zrp and the row's replay; no temporary left";

    // A linked replays folder is not ours: clearing the scores deletes nothing there.
    const std::string user = r.rig.dir.filePath("linked-user");
    fs::create_directories(user);
    fs::create_symlink(outside, user + "/replays");
    e.sv.userFolder = user;
    test::writeFile(outside + "/score-1.zrp", "someone's file");
    e.highScores[1].replay = "score-1.zrp";
    r.rig.dialogs.confirmAnswers.push_back(true);
    ClearScores(e);
    EXPECT_TRUE(fs::exists(outside + "/score-1.zrp"));
    EXPECT_EQ(ReplayFolder(e), "");
    EXPECT_EQ(LastReplayPath(e), "");
}

TEST(ModFingerprint, OnlyTheFilesTheModNamesInsideItsFolderCount)
{
    namespace fs = std::filesystem;
    Recorded rec;
    Engine& e = rec.e;
    const std::string first = ModFingerprint(e);

    // Files the MOD does not name: an unused sparse file of 8 GiB, an unused picture.
    std::ofstream(rec.tiny.path("music/huge.mid")).close();
    fs::resize_file(rec.tiny.path("music/huge.mid"), 8ull << 30);
    test::writeFile(rec.tiny.path("base/baseunused.bmp"), "not used");
    EXPECT_EQ(ModFingerprint(e), first);

    // A named track changed counts; made a link out of the MOD's folder it names nothing.
    test::writeFile(rec.tiny.path("music/a.mid"), "another tune");
    EXPECT_NE(ModFingerprint(e), first);
    fs::remove(rec.tiny.path("music/a.mid"));
    const std::string missing = ModFingerprint(e);
    const std::string outside = rec.rig.dir.filePath("outside.mid");
    test::writeFile(outside, "a tune from elsewhere");
    fs::create_symlink(outside, rec.tiny.path("music/a.mid"));
    EXPECT_EQ(ModFingerprint(e), missing);

    // What the list holds: iface.txt, data files, pictures, tracks and sounds of the MOD.
    std::vector<std::string> names;
    for (const ModFile& f : NamedModFiles(e))
        names.push_back(fs::path(f.path).lexically_relative(rec.tiny.folder).generic_string());
    for (const char* named : {"iface.txt", "data/enemy.txt", "base/baseblob.bmp",
                              "mask/maskblob.bmp", "music/menu.mid"})
        EXPECT_NE(std::find(names.begin(), names.end(), named), names.end()) << named;
    EXPECT_EQ(std::find(names.begin(), names.end(), "music/a.mid"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "music/huge.mid"), names.end());
}

} // namespace
} // namespace zb
