// Playing the MOD's music: its tracks, and the status event that repeats them.
#include "play/music.h"

#include "content/mod_files.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/media.h"

namespace zb {

std::string MusicTrackPath(const Engine& e, const std::string& track)
{
    return ModFilePath(e, e.iface.musicFolder + "\\" + track);
}

void PlayTrack(Engine& e, MusicKind kind)
{
    MusicConfig& m = e.music;
    m.currentKind = kind;
    // Only a repeating track needs the status event; music off has nothing to repeat.
    e.musicStatusInterval = 0;
    if (!e.game.playMusic)
        return;

    std::string track;
    bool repeat = false;
    switch (kind) {
    case MusicKind::Menu:
        track = m.menuTrack;
        repeat = true;
        break;
    case MusicKind::Win: track = m.winTrack; break;
    case MusicKind::Lose: track = m.loseTrack; break;
    case MusicKind::Game:
        if (m.gameTrackCount <= 0) {
            // No game tracks: games run in silence rather than opening an empty name.
            e.sv.media.close();
            m.repeatTrack = false;
            return;
        }
        ++m.currentGameTrack;
        if (m.currentGameTrack >= m.gameTrackCount || m.currentGameTrack < 0)
            m.currentGameTrack = 0;
        track = m.gameTracks[m.currentGameTrack];
        repeat = true;
        break;
    default: return;
    }

    const std::string path = MusicTrackPath(e, track);
    e.sv.media.close();
    const bool opened = e.sv.media.open(path);
    e.sv.media.play();
    // A track that cannot be opened (or no sound device) stays silent; no retry every
    // status event.
    m.repeatTrack = opened && repeat;
    if (m.repeatTrack)
        e.musicStatusInterval = kMusicStatusMs;
}

void StopMusic(Engine& e)
{
    e.musicStatusInterval = 0;
    e.sv.media.close();
    e.music.repeatTrack = false;
}

void MusicStatusEvent(Engine& e)
{
    if (!e.sv.media.playing() && e.music.repeatTrack)
        PlayTrack(e, e.music.currentKind);
}

} // namespace zb
