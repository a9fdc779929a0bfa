"""Regenerates every generated file of the bundled MODs: pictures, data files, music, sounds.

usage: python3 build.py [mods folder]   (default: the repository's mods/)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import datafiles  # noqa: E402
import pages  # noqa: E402
from pixelart import save_pair, save_opaque  # noqa: E402
import art_zorbleflux  # noqa: E402
import mod_zorbleflux  # noqa: E402
import music_zorbleflux  # noqa: E402
import art_bubblemere  # noqa: E402
import mod_bubblemere  # noqa: E402
import music_bubblemere  # noqa: E402
import sfx  # noqa: E402
import sounds_zorbleflux  # noqa: E402
import sounds_bubblemere  # noqa: E402

MODS = [
    # (name, folder, art, data, music, sounds, enemy word, manual intro)
    ("Zorbleflux", "Zorbleflux", art_zorbleflux, mod_zorbleflux, music_zorbleflux,
     sounds_zorbleflux, "wumkins",
     "The wumkins have floated down from the moon. You are the wizard with the star hat: "
     "pop them all before they bury the village in goo."),
    ("Bubblemere", "Bubblemere", art_bubblemere, mod_bubblemere, music_bubblemere,
     sounds_bubblemere, "reef folk",
     "The reef folk are restless. As the sea witch of Bubblemere you keep the lagoon calm "
     "with bubbles, coral and ink - a short game in a different sea."),
]


def build_art(moddir, art):
    for name, pic in art.sprites().items():
        save_pair(pic, os.path.join(moddir, "base", "base" + name + ".bmp"),
                  os.path.join(moddir, "mask", "mask" + name + ".bmp"))
    for name, pic in art.explosions().items():
        save_pair(pic, os.path.join(moddir, "base", "baseexpl" + name + ".bmp"),
                  os.path.join(moddir, "mask", "maskexpl" + name + ".bmp"))
    save_opaque(art.background(), os.path.join(moddir, "background.bmp"))
    save_opaque(art.mod_icon(), os.path.join(moddir, "icon.bmp"))


def build_music(moddir, music):
    folder = os.path.join(moddir, "music")
    os.makedirs(folder, exist_ok=True)
    for name, compose in music.SONGS.items():
        song, end = compose()
        song.write(os.path.join(folder, name), end)


def build_sounds(moddir, title, sounds):
    folder = os.path.join(moddir, sounds.FOLDER)
    os.makedirs(folder, exist_ok=True)
    for seed, (name, tones) in enumerate(sorted(sounds.SOUNDS.items())):
        sfx.write_wav(os.path.join(folder, name), sfx.render(tones, seed))
    datafiles.sounds(os.path.join(moddir, "data", "sounds.txt"), title, sounds.FOLDER,
                     sounds.BY_KIND, sounds.CASTS, sounds.DEATHS, sounds.CATCHES)


def main():
    mods = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "mods")
    for name, folder, art, data, music, sounds, word, intro in MODS:
        moddir = os.path.join(mods, folder)
        build_art(moddir, art)
        data.write(moddir)
        build_music(moddir, music)
        build_sounds(moddir, name, sounds)
        pages.help_page(moddir, name, word, data, intro)
    datafiles.index(os.path.join(mods, "index.txt"),
                    [(name, folder, folder + "\\icon.bmp") for name, folder, *_ in MODS])


if __name__ == "__main__":
    main()
