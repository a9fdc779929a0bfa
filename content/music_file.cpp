#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadMusicFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "music.txt");
    in.skipHeader();
    MusicConfig& m = e.music;
    // The player skips a track it cannot open: the checker names it.
    auto track = [&](const std::string& what) {
        std::string name = in.text(what);
        in.refer(Reference::To::MusicFile, name, 0, what);
        return name;
    };
    m.menuTrack = track("the menu track");
    m.winTrack = track("the victory track");
    m.loseTrack = track("the defeat track");
    in.separator();
    const int16_t count = in.int16("the number of game tracks");
    if (count > kTypeSlots)
        in.fail(std::to_string(count),
                "the number of game tracks of at most " + std::to_string(kTypeSlots));
    m.gameTrackCount = count < 0 ? int16_t(0) : count;
    in.separator();
    for (int i = 0; i < m.gameTrackCount; ++i)
        m.gameTracks[i] = track("game track " + std::to_string(i + 1));
    m.currentGameTrack = -1; // the first game track played is track 0
}

} // namespace zb
