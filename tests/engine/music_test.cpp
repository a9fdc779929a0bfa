// Music kinds, the game-track cycle and the status event's repeat.
#include <gtest/gtest.h>

#include "play/music.h"
#include "support/tiny_mod.h"

namespace zb::test {
namespace {

// The tests drive PlayTrack, StopMusic and MusicStatusEvent against a recording player and judge
// them by the commands it was sent. SetUp writes a known track list into the engine, with music on
// and no game track played yet. A track only ends when a test calls trackEnds, which runs the
// status event by hand; what that event opens, or leaves closed, is then read with opened. Since
// opened also empties the command log, each call starts a new stretch of the test.
struct Music : ::testing::Test {
    Rig rig;
    TinyMod mod{rig};
    Engine& e = rig.e();
    RecordingMedia& media = rig.media;
    void SetUp() override
    {
        mod.readIFace();
        e.game.playMusic = true;
        MusicConfig& m = e.music;
        m.menuTrack = "MENU.MID"; // the music folder holds menu.mid: matched ignoring case
        m.winTrack = "win.mid";
        m.loseTrack = "lose.mid";
        m.gameTrackCount = 2;
        m.gameTracks[0] = "a.mid";
        m.gameTracks[1] = "b.mid";
        // At -1 no game track has played, so the first game opens index 0, "a.mid".
        m.currentGameTrack = -1;
    }
    // The file names opened since the last call.
    std::vector<std::string> opened()
    {
        std::vector<std::string> names;
        // A command counts when it starts with "Open "; the cut after the last '/' turns "Open
        // .../music/a.mid" into "a.mid".
        for (const std::string& c : media.commands)
            if (c.rfind("Open ", 0) == 0)
                names.push_back(c.substr(c.find_last_of('/') + 1));
        media.commands.clear();
        return names;
    }
    // The track ends and the status event runs.
    void trackEnds()
    {
        // The flag has to drop first, because the status event leaves a track that still plays
        // alone.
        media.isPlaying = false;
        MusicStatusEvent(e);
    }
};

TEST_F(Music, MenuTrackLoopsThroughTheStatusEvent)
{
    PlayTrack(e, MusicKind::Menu);
    EXPECT_EQ(media.commands,
              (std::vector<std::string>{"Close", "Open " + mod.path("music/menu.mid"), "Play"}));
    EXPECT_EQ(e.musicStatusInterval, 100);
    EXPECT_TRUE(e.music.repeatTrack);
    media.commands.clear();
    MusicStatusEvent(e); // still playing: nothing
    EXPECT_TRUE(media.commands.empty());
    trackEnds();
    EXPECT_EQ(opened(), (std::vector<std::string>{"menu.mid"}));
}

TEST_F(Music, GameTracksCycleAcrossGamesAndStatusEvents)
{
    PlayTrack(e, MusicKind::Game);
    trackEnds();
    trackEnds();
    PlayTrack(e, MusicKind::Menu); // a game ended
    PlayTrack(e, MusicKind::Game); // the next game goes on with the next track
    // The index runs 0, 1, 0 during the first game. The menu track does not touch it, so the next
    // game steps on to 1, "b.mid".
    EXPECT_EQ(opened(), (std::vector<std::string>{"a.mid", "b.mid", "a.mid", "menu.mid", "b.mid"}));
}

TEST_F(Music, JinglesPlayOnce)
{
    for (MusicKind kind : {MusicKind::Win, MusicKind::Lose}) {
        PlayTrack(e, kind);
        EXPECT_FALSE(e.music.repeatTrack);
        EXPECT_EQ(e.musicStatusInterval, 0); // nothing to repeat: no status event
        trackEnds();
    }
    EXPECT_EQ(opened(), (std::vector<std::string>{"win.mid", "lose.mid"}));
}

TEST_F(Music, MusicOffRemembersTheKindOnly)
{
    e.game.playMusic = false;
    e.music.repeatTrack = true;
    PlayTrack(e, MusicKind::Game);
    EXPECT_TRUE(media.commands.empty());
    EXPECT_EQ(e.music.currentKind, MusicKind::Game);
    // A track passed over in silence is not used up: the first audible game still begins with the
    // first one.
    EXPECT_EQ(e.music.currentGameTrack, -1);
    EXPECT_TRUE(e.music.repeatTrack);    // unchanged
    EXPECT_EQ(e.musicStatusInterval, 0); // no status event while nothing plays
}

TEST_F(Music, StopMusicEndsTheRepeat)
{
    PlayTrack(e, MusicKind::Menu);
    media.commands.clear();
    StopMusic(e);
    EXPECT_EQ(media.commands, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(e.musicStatusInterval, 0);
    EXPECT_FALSE(e.music.repeatTrack);
    trackEnds();
    EXPECT_TRUE(opened().empty());
}

TEST_F(Music, NoGameTracksMeansSilentGames)
{
    e.music.gameTrackCount = 0;
    PlayTrack(e, MusicKind::Menu);
    media.commands.clear();
    PlayTrack(e, MusicKind::Game);
    // The Close still goes out, otherwise the menu tune would run on into the game.
    EXPECT_EQ(media.commands, (std::vector<std::string>{"Close"}));
    EXPECT_FALSE(e.music.repeatTrack);
    trackEnds();
    EXPECT_TRUE(opened().empty());
}

TEST_F(Music, TrackThatCannotBeOpenedIsNotRetried)
{
    media.openResult = false;
    PlayTrack(e, MusicKind::Menu);
    EXPECT_FALSE(e.music.repeatTrack);
    // Called only to empty the log, so that the check below sees just what the status event does.
    opened();
    trackEnds();
    EXPECT_TRUE(opened().empty());
}

TEST_F(Music, UnknownKindIsRecordedAndPlaysNothing)
{
    PlayTrack(e, static_cast<MusicKind>(7));
    EXPECT_EQ(e.music.currentKind, static_cast<MusicKind>(7));
    // Not even a Close is sent, unlike for a game without tracks.
    EXPECT_TRUE(media.commands.empty());
}

} // namespace
} // namespace zb::test
