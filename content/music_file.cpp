// Reading music.txt: the menu, victory and defeat tracks and the game-track cycle.
#include "content/format_reader.h"
#include "content/mod_files.h"
#include "content/readers.h"
#include "core/engine.h"

namespace zb {

void ReadMusicFile(Engine& e)
{
    ItemReader in = OpenDataFile(e, "music.txt");
    FormatReader read(in, "music.txt");
    MusicConfig& m = e.music;
    // The player skips a track it cannot open: the checker names it.
    auto track = [&] {
        std::string name = read.text();
        WarnIfOutsideMod(in, in.place(), e.iface.musicFolder, name);
        read.refer(Reference::To::MusicFile, name, 0);
        return name;
    };
    m.menuTrack = track();
    m.winTrack = track();
    m.loseTrack = track();
    read.separator();
    const CountedRows rows = read.rows();
    read.separator();
    int16_t i = 0;
    for (; i < rows.count && in.rowFollows(rows, i); ++i) {
        read.beginRow(i);
        m.gameTracks[i] = track();
    }
    m.gameTrackCount = i;
    in.endRows(rows);
    m.currentGameTrack = -1; // the first game track played is track 0
}

} // namespace zb
