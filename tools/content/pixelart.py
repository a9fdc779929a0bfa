"""Pixel art as text: a palette maps one character to a colour, '.' is see-through.

A picture is a list of rows of (r, g, b) or None (background shows).
"""
import os

from imgio import write_bmp

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def parse(text, palette, mirror=None):
    """mirror='even' appends each row reversed; 'odd' shares the last column."""
    lines = [ln.strip() for ln in text.strip("\n").splitlines()]
    lines = [ln for ln in lines if ln]
    rows = []
    for ln in lines:
        if mirror == "even":
            ln = ln + ln[::-1]
        elif mirror == "odd":
            ln = ln + ln[-2::-1]
        rows.append([None if ch == "." else palette[ch] for ch in ln])
    width = max(len(r) for r in rows)
    for r in rows:
        if len(r) != width:
            raise ValueError("ragged art row %d != %d:\n%s" % (len(r), width, text))
    return rows


def blank(width, height):
    return [[None] * width for _ in range(height)]


def size(pic):
    return len(pic[0]), len(pic)


def paste(dst, src, x0, y0):
    """Copies the opaque pixels of src onto dst at (x0, y0), clipped."""
    for y, row in enumerate(src):
        for x, p in enumerate(row):
            if p is None:
                continue
            X, Y = x0 + x, y0 + y
            if 0 <= Y < len(dst) and 0 <= X < len(dst[0]):
                dst[Y][X] = p
    return dst


def outline(pic, colour, diagonal=False):
    """Rings the silhouette with a dark edge so sprites read on any background."""
    h = len(pic)
    w = len(pic[0])
    out = [row[:] for row in pic]
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if pic[y][x] is not None:
                continue
            for dx, dy in steps:
                X, Y = x + dx, y + dy
                if 0 <= X < w and 0 <= Y < h and pic[Y][X] is not None:
                    out[y][x] = colour
                    break
    return out


def recolour(pic, mapping):
    return [[mapping.get(p, p) if p is not None else None for p in row] for row in pic]


def flip_h(pic):
    return [row[::-1] for row in pic]


def scale2(pic):
    out = []
    for row in pic:
        wide = []
        for p in row:
            wide += [p, p]
        out += [wide, wide[:]]
    return out


def base_and_mask(pic):
    """Base: colour, black where the background shows. Mask: derived from the
    base - white exactly where the base is black, black elsewhere."""
    base = []
    for row in pic:
        out = []
        for p in row:
            if p is None:
                out.append(BLACK)
            else:
                if p == BLACK:
                    raise ValueError("pure black inside a sprite would turn see-through")
                out.append(p)
        base.append(out)
    mask = [[WHITE if p == BLACK else BLACK for p in row] for row in base]
    return base, mask


def save_pair(pic, base_path, mask_path):
    base, mask = base_and_mask(pic)
    os.makedirs(os.path.dirname(base_path), exist_ok=True)
    os.makedirs(os.path.dirname(mask_path), exist_ok=True)
    write_bmp(base_path, base)
    write_bmp(mask_path, mask)


def save_opaque(pic, path, fill=BLACK):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_bmp(path, [[fill if p is None else p for p in row] for row in pic])
