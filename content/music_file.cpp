// Reading music.txt: the menu, victory and defeat tracks and the game-track cycle.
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
        WarnIfOutsideMod(in, in.place(), e.iface.musicFolder, name);
        in.refer(Reference::To::MusicFile, name, 0, what);
        return name;
    };
    m.menuTrack = track("the menu track");
    m.winTrack = track("the victory track");
    m.loseTrack = track("the defeat track");
    in.separator();
    const CountedRows rows = in.rows("the number of game tracks", kTypeSlots);
    in.separator();
    int16_t i = 0;
    for (; i < rows.count && in.rowFollows(rows, i); ++i)
        m.gameTracks[i] = track("game track " + std::to_string(i + 1));
    m.gameTrackCount = i;
    in.endRows(rows);
    m.currentGameTrack = -1; // the first game track played is track 0
}

} // namespace zb
