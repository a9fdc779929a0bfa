"""Renders the program's desktop icon at the hicolor theme's sizes from Zorbleflux's MOD icon.

usage: python3 desktop_icons.py [output folder]   (default: the repository's desktop/icons)
Each size scales the 24 x 24 pixel art by a whole factor (crisp pixels) and centres it on its
night-blue tile.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art_zorbleflux  # noqa: E402
from imgio import write_png  # noqa: E402

APP_ID = "org.zimbrool.Zimbrool"
SIZES = (24, 32, 48, 64, 128, 256)


def render(size):
    art = art_zorbleflux.mod_icon()
    tile = art[0][0]
    factor = size // len(art)
    margin = (size - factor * len(art)) // 2
    pic = [[tile] * size for _ in range(size)]
    for y, row in enumerate(art):
        for x, colour in enumerate(row):
            for dy in range(factor):
                line = pic[margin + y * factor + dy]
                for dx in range(factor):
                    line[margin + x * factor + dx] = colour
    return pic


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "desktop", "icons")
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, APP_ID + ".png"), render(size))


if __name__ == "__main__":
    main()
