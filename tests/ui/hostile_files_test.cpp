// No file can hang the adapters: special and oversized music tracks, a track that climbs out
// of its MOD to a device, and a settings file that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "core/limits.h"
#include "platform/files.h"
#include "platform/qt/sdl_media.h"
#include "play/game.h"
#include "play/scores.h"
#include "present/options.h"
#include "shell/load_mod.h"
#include "support/hostile_files.h"
#include "support/play_loaded.h"
#include "support/settings_file.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// ---- Special and oversized music tracks ----------------------------------------------

// The music player refuses a track made hostile at once, as the engine's readers refuse
// their files.
TEST(HostileFiles, SpecialAndOversizedMusicTracksAreUnreadable)
{
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        TempFolder dir;
        const std::string path = dir.filePath("track.mid");
        h.make(path, kMusicFileBytes);
        SdlMediaPlayer player;
        ASSERT_TRUE(player.hasAudio()) << "the tests run with SDL's dummy sound driver";
        EXPECT_FALSE(player.open(path));
        EXPECT_FALSE(player.playing());
    }
}

// music.txt may climb out of the MOD as "..\..\dev\zero": the track stays silent; a real
// track still plays.
TEST(HostileFiles, AMusicTrackNamingADeviceStaysSilent)
{
    Rig rig;
    TinyMod mod(rig);
    std::string up;
    for (const auto& part : fs::path(mod.path("music")))
        if (part != "/")
            up += "..\\";
    SdlMediaPlayer player;
    ASSERT_TRUE(player.hasAudio());
    for (const auto& [name, device] :
         {std::pair{"dev\\zero", "/dev/zero"}, {"dev\\urandom", "/dev/urandom"}}) {
        const std::string path = resolvePath(mod.path("music") + "\\" + up + name);
        EXPECT_EQ(fs::canonical(path), device);
        EXPECT_FALSE(player.open(path)) << device;
    }
    EXPECT_TRUE(player.open(mod.path("music/menu.mid")));
}

// ---- A settings file that cannot be written ----------------------------------------------

// Files may grow only to a few bytes while it lives: every write past them fails with
// "File too large", as a full disk fails, even for root.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
};

// The player is told once, with the file and the reason, and plays on; the file keeps what
// it held.
TEST(HostileFiles, AnUnwritableSettingsFileIsToldOnceAndPlayGoesOn)
{
    SettingsFile file;
    Rig rig(ZIMBROOL_FIXTURES, file.settings.get());
    TinyMod mod(rig);
    Engine& e = rig.e();
    mod.readIFace();
    ReadModFiles(e);
    SaveScores(e);
    const std::string stored = readFile(file.path);
    ASSERT_NE(stored.find("Tiny-Score0"), std::string::npos);
    {
        FileSizeLimit full(16);
        e.highScores[0] = ScoreEntry{777, "Lost", false};
        SaveScores(e);
        SaveOptions(e);
        e.setup.wumkinTypes.checked.assign(e.setup.wumkinTypes.items.size(), true);
        EXPECT_EQ(quiet::PlayLoadedMod(e, 20), "");
        StartGame(e);
        StopGame(e); // the game's end saves the table again
        SaveScores(e);
    }
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    const std::string& told = rig.dialogs.messages[0].text;
    EXPECT_NE(told.find(file.path), std::string::npos) << told;
    EXPECT_NE(told.find("File too large"), std::string::npos) << told;
    EXPECT_EQ(readFile(file.path), stored);
    // The table in memory keeps what the file could not take, for the rest of the run.
    EXPECT_TRUE(std::any_of(e.highScores.begin(), e.highScores.end(),
                            [](const ScoreEntry& s) { return s.player == "Lost"; }));
}

// A settings folder that cannot be made: the reason is the system's.
TEST(HostileFiles, ASettingsFolderThatCannotBeMadeIsNamed)
{
    TempFolder dir;
    const std::string blocker = dir.filePath("file");
    std::ofstream(blocker) << "a file where the folder would be";
    const std::string ini = blocker + "/Zimbrool/Zimbrool.ini";
    QtSettingsStore store(QString::fromStdString(ini));
    EXPECT_FALSE(store.saveFailure());
    {
        SettingsBatch whole(store);
        store.write("Mods", "LastMod", "1");
    }
    const auto failure = store.saveFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, ini);
    EXPECT_EQ(failure->reason, "Not a directory");
}

} // namespace
} // namespace zb::test
