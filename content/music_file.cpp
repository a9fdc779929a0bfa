#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadMusicFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "music.txt");
    in.skipHeader();
    MusicConfig& m = e.music;
    m.menuTrack = in.text("the menu track");
    m.winTrack = in.text("the victory track");
    m.loseTrack = in.text("the defeat track");
    in.separator();
    const int16_t count = in.int16("the number of game tracks");
    if (count > kTypeSlots)
        in.fail(std::to_string(count),
                "the number of game tracks of at most " + std::to_string(kTypeSlots));
    m.gameTrackCount = count < 0 ? int16_t(0) : count;
    in.separator();
    for (int i = 0; i < m.gameTrackCount; ++i)
        m.gameTracks[i] = in.text("game track " + std::to_string(i + 1));
    m.currentGameTrack = -1; // the first game track played is track 0
}

} // namespace zb
