"""Renders every sprite of the bundled MODs over its MOD's background, the way
the engine draws them (mask AND, then base OR), into one PNG to look at.

usage: python3 contact_sheet.py OUT.png [mods folder]
"""
import os
import sys

from imgio import read_bmp, write_png

HERE = os.path.dirname(os.path.abspath(__file__))


def find(folder, name):
    # MOD paths match case-insensitively, as the engine does
    for entry in os.listdir(folder):
        if entry.lower() == name.lower():
            return os.path.join(folder, entry)
    raise FileNotFoundError(os.path.join(folder, name))


def composite(dst, base, mask, x0, y0):
    for y, (brow, mrow) in enumerate(zip(base, mask)):
        Y = y0 + y
        if not 0 <= Y < len(dst):
            continue
        for x, (b, m) in enumerate(zip(brow, mrow)):
            X = x0 + x
            if 0 <= X < len(dst[0]):
                d = dst[Y][X]
                dst[Y][X] = tuple((d[i] & m[i]) | b[i] for i in range(3))


def mod_sprites(moddir):
    base_dir = find(moddir, "base")
    mask_dir = find(moddir, "mask")
    pairs = []
    for name in sorted(os.listdir(base_dir)):
        if not name.lower().startswith("base"):
            continue
        stem = name[4:]
        pairs.append((stem, read_bmp(os.path.join(base_dir, name)),
                      read_bmp(find(mask_dir, "mask" + stem))))
    return pairs


def sheet(moddir, scale=2):
    bg = read_bmp(find(moddir, "background.bmp"))
    pairs = mod_sprites(moddir)
    # wide sprites (the shockwave band) get a row of their own below the rest
    narrow = [p for p in pairs if len(p[1][0]) <= 60]
    wide = [p for p in pairs if len(p[1][0]) > 60]
    field = [row[:] for row in bg]
    x, y, line_h = 8, 8, 0
    for stem, base, mask in narrow:
        w, h = len(base[0]), len(base)
        if x + w > len(field[0]) - 8:
            x, y, line_h = 8, y + line_h + 8, 0
        composite(field, base, mask, x, y)
        x += w + 10
        line_h = max(line_h, h)
    y += line_h + 10
    for stem, base, mask in wide:
        composite(field, base, mask, -10, y)
        y += len(base) + 8
    # and the wizard where it stands in play
    wiz = [p for p in pairs if p[0].lower() in ("wizard.bmp", "witch.bmp")]
    if wiz:
        stem, base, mask = wiz[0]
        composite(field, base, mask, len(field[0]) // 2 - len(base[0]) // 2, len(field) - len(base))
    out = []
    for row in field:
        wide_row = [p for p in row for _ in range(scale)]
        out += [wide_row] * scale
    return out


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "contact_sheet.png"
    mods = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "..", "mods")
    pages = []
    for entry in sorted(os.listdir(mods)):
        moddir = os.path.join(mods, entry)
        if os.path.isdir(moddir):
            pages.append(sheet(moddir))
    gap = [[(255, 255, 255)] * len(pages[0][0])] * 6
    rows = []
    for page in pages:
        rows += page + gap
    write_png(out, rows)
    print("wrote", out)


if __name__ == "__main__":
    main()
