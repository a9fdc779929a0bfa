"""Shapes drawn by rule rather than by hand: bursts, bubbles, waves, skies."""
import math
import random

from pixelart import blank


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ramp(stops, t):
    """Colour at t in [0, 1] along evenly spaced colour stops."""
    t = max(0.0, min(1.0, t))
    seg = t * (len(stops) - 1)
    i = min(int(seg), len(stops) - 2)
    return lerp(stops[i], stops[i + 1], seg - i)


def burst(size, colours, rays, seed, hole=0.0, sparks=0):
    """A star-shaped blast: the radius swings between ray tips and notches.
    colours run from the hot centre to the cool rim; hole > 0 leaves a ring."""
    rnd = random.Random(seed)
    pic = blank(size, size)
    c = (size - 1) / 2.0
    rmax = size / 2.0 - 1.5
    phase = rnd.random() * math.tau
    jitter = [0.8 + 0.2 * rnd.random() for _ in range(rays)]
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            d = math.hypot(dx, dy)
            a = (math.atan2(dy, dx) + phase) % math.tau
            k = a / math.tau * rays
            i = int(k) % rays
            f = k - int(k)
            tip = 0.5 + 0.5 * math.cos(f * math.tau)
            reach = rmax * (0.55 + 0.45 * tip * jitter[i])
            if d <= reach and d >= hole * reach:
                t = d / reach
                pic[y][x] = colours[min(len(colours) - 1, int(t * len(colours)))]
    for _ in range(sparks):
        a = rnd.random() * math.tau
        d = rmax * (0.75 + 0.25 * rnd.random())
        x = int(round(c + d * math.cos(a)))
        y = int(round(c + d * math.sin(a)))
        if 1 <= x < size - 1 and 1 <= y < size - 1:
            pic[y][x] = colours[0]
    return pic


def bubble(width, height, rim, shine, tint=None):
    """An oval bubble: a two-pixel rim, a glint, an optional tinted inside."""
    pic = blank(width, height)
    cx, cy = (width - 1) / 2.0, (height - 1) / 2.0
    rx, ry = width / 2.0 - 0.5, height / 2.0 - 0.5
    for y in range(height):
        for x in range(width):
            d = math.hypot((x - cx) / rx, (y - cy) / ry)
            if d > 1.0:
                continue
            if d > 1.0 - 2.2 / min(rx, ry):
                pic[y][x] = rim[0] if (x + y) % 5 else rim[1]
            elif tint is not None and (x * 3 + y * 5) % 7 == 0:
                pic[y][x] = tint
    for i in range(4):
        x = int(cx - rx * 0.55) + i
        y = int(cy - ry * 0.6) + (2 if i in (0, 3) else 1)
        pic[y][x] = shine
        pic[y + 1][x] = shine
    return pic
