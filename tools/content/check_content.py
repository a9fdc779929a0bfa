"""Checks what only our own bundled content promises, from the generators' own tables: every
sprite's mask is its base's silhouette, sprites keep their size class, the background fills
the field, game tracks last one to two minutes with drums, sound effects are short 16-bit
samples below full scale that start and end in silence. Reading the data files is the
engine's job: build_content.sh runs `zimbrool --check` on every MOD.

usage: python3 check_content.py [mods folder]      exit status 1 on any problem
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import midi  # noqa: E402
import sfx  # noqa: E402
from build import MODS  # noqa: E402
from imgio import read_bmp  # noqa: E402

FIELD = (697, 393)


def size_classes(data):
    """Picture name -> (shortest longer side, longest) for the rows of the MOD's tables."""
    sizes = {e["picture"]: (24, 40) for e in data.ENEMIES}
    sizes.update({w["picture"]: (5, 16) for w in data.WEAPONS})
    # a shockwave sweeps the field, so only its height is a shot's size
    sizes.update({s["picture"]: (5, 16) for s in data.SPELLS if s["special"] != "shockwave"})
    return sizes


def check_pair(moddir, name, size_range, problems):
    base = read_bmp(os.path.join(moddir, "base", "base" + name))
    mask = read_bmp(os.path.join(moddir, "mask", "mask" + name))
    bw, bh = len(base[0]), len(base)
    if (bw, bh) != (len(mask[0]), len(mask)):
        return  # the engine's check reports it at the row that names it
    for y in range(bh):
        for x in range(bw):
            b, m = base[y][x], mask[y][x]
            if m not in ((0, 0, 0), (255, 255, 255)):
                problems.append("%s: mask pixel (%d,%d) neither black nor white" % (name, x, y))
                return
            if (m == (255, 255, 255)) != (b == (0, 0, 0)):
                problems.append("%s: base and mask disagree at (%d,%d)" % (name, x, y))
                return
    if size_range:
        # the longer side sets the size class; the shorter may be slimmer
        lo, hi = size_range
        if not (lo <= max(bw, bh) <= hi and min(bw, bh) >= min(lo, 12) // 2):
            problems.append("%s: %dx%d outside %d..%d" % (name, bw, bh, lo, hi))


def check_sounds(moddir, sounds, problems):
    for name in sorted(sounds.SOUNDS):
        rate, _, width, samples = sfx.read_wav(os.path.join(moddir, sounds.FOLDER, name))
        secs = len(samples) / float(rate)
        peak = max(abs(v) for v in samples) / 32768.0 if samples else 0
        print("  %-22s %6.2f s  peak %.2f" % (name, secs, peak))
        if width != 2 or not samples:
            problems.append("%s: not 16-bit samples" % name)
        elif not 0.03 <= secs <= 1.0:
            problems.append("%s lasts %.2f s, not 0.03 to 1 s" % (name, secs))
        elif not 0.3 <= peak <= 0.9:
            problems.append("%s peaks at %.2f of full scale, not 0.3 to 0.9" % (name, peak))
        elif max(abs(samples[0]), abs(samples[-1])) > 64:
            problems.append("%s does not start and end in silence (a click)" % name)


def check_mod(moddir, data):
    problems = []
    sizes = size_classes(data)
    for entry in sorted(os.listdir(os.path.join(moddir, "base"))):
        if entry.startswith("base"):
            name = entry[len("base"):]
            check_pair(moddir, name, sizes.get(name), problems)
    background = read_bmp(os.path.join(moddir, "background.bmp"))
    if (len(background[0]), len(background)) != FIELD:
        problems.append("background is %dx%d, the field is %dx%d"
                        % ((len(background[0]), len(background)) + FIELD))
    if not os.path.isfile(os.path.join(moddir, "first_run.htm")):
        problems.append("no first_run.htm")
    if not 1 <= data.SPELLS_AT_START <= len(data.SPELLS):
        problems.append("%d spells at the start of %d" % (data.SPELLS_AT_START, len(data.SPELLS)))
    for track in data.MUSIC["tracks"]:
        _, _, _, secs, channels = midi.read(os.path.join(moddir, "music", track))
        print("  %-22s %6.1f s  channels %s" % (track, secs, [ch + 1 for ch in sorted(channels)]))
        if not 60 <= secs <= 120:
            problems.append("game track %s lasts %.0f s, not 1 to 2 minutes" % (track, secs))
        if 9 not in channels:
            problems.append("game track %s has no drums on channel 10" % track)
    return problems


def main():
    mods = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "mods")
    problems = []
    for _, folder, _, data, _, sounds, *_ in MODS:
        print(folder)
        found = check_mod(os.path.join(mods, folder), data)
        check_sounds(os.path.join(mods, folder), sounds, found)
        problems += ["%s: %s" % (folder, p) for p in found]
    for p in problems:
        print("PROBLEM", p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
