"""Pictures of the Bubblemere MOD: a sea witch under the waves against the reef folk."""
import math
import random

import art_zorbleflux as z
from pixelart import parse, outline, paste, blank, recolour
from procedural import burst, bubble, ramp

PAL = dict(z.PAL)
PAL.update({
    "k": (10, 30, 48),                                             # deep-sea outline
    "p": (28, 176, 160), "P": (96, 226, 196), "q": (14, 106, 110),  # sea-green robe
    "y": (255, 236, 214), "Y": (230, 190, 170), "u": (255, 255, 240),  # pearl trim
    "n": (255, 128, 96), "N": (200, 70, 60),                        # coral trident
    "c": (255, 240, 250), "C": (255, 170, 200),
})
K = PAL["k"]


def art(text, mirror="even", vmirror=None, palette=None):
    pic = parse(text, palette or PAL, mirror)
    if vmirror == "even":
        pic = pic + [row[:] for row in reversed(pic)]
    elif vmirror == "odd":
        pic = pic + [row[:] for row in reversed(pic[:-1])]
    return outline(pic, K)


TRIDENT = """
n.n.n
n.n.n
nnnnn
..n..
..n..
"""


def witch():
    pic = parse(z.WIZARD_BODY, PAL, "even")
    for y in range(7, 38):
        pic[y][28] = PAL["n"]
        pic[y][29] = PAL["N"]
    paste(pic, parse(TRIDENT, PAL), 26, 2)
    paste(pic, parse("ss\nSs", PAL), 27, 24)
    return outline(pic, K)


def shield(wiz):
    bub = bubble(46, 52, (PAL["b"], PAL["i"]), PAL["i"], tint=None)
    paste(bub, wiz, 7, 8)
    return outline(bub, K)


JELLOWISP = """
..............
.........lllll
.......lllllll
......llmmmmmm
.....llmmmmmmm
....llmmmmmmmm
....lmmmmmmmmm
...lmmmkkmmmmm
...lmmmkkmmmmm
...lmmmmmmmmmm
...mmmmmmmmmMM
...MmMmMmMmMMM
....M.M.M.M.M.
....M.m.M.m.m.
...M..m.M.m..m
...M..m..M.m.m
....M..m.M.m.m
....M..m..M..m
...M..m...M.m.
...M...m.M..m.
....M..m.M...m
.......m..M..m
..............
..............
"""

PUFFSPIKE = """
.......Y......
.......Y....Y.
...Y....y...y.
....Y..yyyyyyy
.....yyyyyyyyy
....yyyyuuyyyy
...yyyuuyyyyyy
...yyuyywwwwyy
.YYyyyyywkkwyy
...yyyyywkkwyy
...yyyyyywwwyy
...yyyyyyyyyyy
YYyyyyyyyyyyyy
...yyyyyyyyyoo
...YyyyyyyyyOo
...YYyyyyyyyyy
....YYyyyyyyyy
.....YYYyyyyyy
....Y..YYYYYYY
...Y....Y...Y.
.......Y....Y.
.......Y......
..............
..............
"""

CLAWMOTHER = """
..................
..rr..............
.rrrr.............
rrR.rr............
rr..rr............
rrrrrr......w...w.
.rRRr.......k...k.
..rr........r...r.
..rr......rrrrrrrr
..rrr...rrrrrrrrrr
...rrrrrrrrrrrrrrr
......rrrRrrrrrrrr
.....rrRRrrrrrrrrr
.....rRRrrrrrrrrrr
.....rRrrrrrrrrrrr
.....RRrrrrrrRrrRr
......RRrrrrrrrrrr
.......RRRRRRRRRRR
......R..R..R..R..
.....R..R..R..R...
....R..R..R..R....
..................
"""

SHRIMPLET = """
............
............
.....O......
......O.....
.......oooo.
.....ooooooo
....oowooooo
...ooowkoooo
...oooooooOo
....ooooooOo
...O.oooooOo
..O...oooooO
.......ooooo
.......oooOo
........oooo
.........ooo
.........oO.
........oOO.
.......oo...
......O.....
............
............
............
............
"""

STING = """
.m
mm
ml
ml
ml
mM
.M
.M
.M
.k
"""
SPINE = """
..Y.
.yY.
.yY.
.yY.
.yY.
yyYY
yuuY
.yY.
.yY.
..Y.
"""
INK = """
..VV.
.VVVV
VVxVV
VxVVV
VVVVV
VVVVV
.VVVV
..VV.
"""

CORALSPIKE = """
..r
.rn
.rn
rnn
rnn
.rn
.rn
.rN
.rN
..N
..N
..N
"""


def bubble_shot():
    return outline(bubble(10, 10, (PAL["i"], PAL["b"]), PAL["u"], tint=PAL["b"]), K)


def ink_drop():
    # a falling ink drop, its trail above
    text = """
    ...V.
    .....
    ...V.
    ..VV.
    ..VV.
    .VVVV
    .VxVV
    VxVVV
    VVVVV
    VVVVV
    .VVV.
    """
    return outline(parse(text, PAL), K)


def tidal_wave():
    width, height = 720, 14
    pic = blank(width, height)
    for x in range(width):
        crest = 3 + int(round(2.2 * math.sin(x / 7.0) + 1.2 * math.sin(x / 3.1)))
        for y in range(crest, height - 1):
            if y == crest:
                pic[y][x] = PAL["u"]
            elif y == crest + 1:
                pic[y][x] = PAL["i"]
            else:
                pic[y][x] = ramp([PAL["b"], PAL["B"], PAL["j"]], (y - crest) / float(height - crest))
    return pic


def pearl():
    pic = blank(12, 12)
    for y in range(12):
        for x in range(12):
            d = math.hypot(x - 5.5, y - 5.5)
            if d <= 5.0:
                t = math.hypot(x - 4.0, y - 4.0) / 8.0
                pic[y][x] = ramp([(255, 255, 255), (250, 226, 236), (196, 170, 200)], t)
    return outline(pic, K)


def sea_icons():
    # the manual's reward icons, re-dyed in reef colours
    sea = {z.PAL["n"]: PAL["n"], z.PAL["N"]: PAL["N"], z.PAL["y"]: (255, 180, 120),
           z.PAL["Y"]: (220, 120, 90), z.PAL["u"]: (255, 230, 200), z.PAL["r"]: (255, 96, 120),
           z.PAL["R"]: (180, 40, 80), z.PAL["l"]: (255, 190, 210), z.PAL["a"]: (120, 200, 210),
           z.PAL["A"]: (50, 120, 140), z.PAL["W"]: (210, 245, 250), z.PAL["c"]: (130, 255, 220),
           z.PAL["C"]: (20, 190, 170), z.PAL["j"]: (10, 110, 120)}
    out = {}
    for name, text in (("iconspell", z.ICON_SPELL), ("iconheart", z.ICON_HEART),
                       ("iconregen", z.ICON_REGEN), ("iconarmor", z.ICON_ARMOR),
                       ("iconmana", z.ICON_MANA)):
        out[name] = outline(recolour(parse(text, z.PAL, "even"), sea), K)
    return out


def mod_icon():
    pic = [[ramp([(20, 120, 160), (8, 40, 90)], y / 23.0) for _ in range(24)] for y in range(24)]
    paste(pic, outline(bubble(16, 16, (PAL["i"], PAL["b"]), PAL["u"]), K), 4, 3)
    paste(pic, pearl(), 8, 7)
    for x in range(24):
        for y in range(21, 24):
            pic[y][x] = (230, 200, 140)
    return pic


def background(width=697, height=393):
    rnd = random.Random(4)
    water = [(40, 150, 180), (18, 96, 140), (10, 52, 96), (6, 30, 64)]
    pic = [[ramp(water, y / float(height)) for _ in range(width)] for y in range(height)]
    # slanted light shafts from the surface
    for x0 in (80, 210, 390, 520, 640):
        for y in range(0, int(height * 0.7)):
            fade = 1.0 - y / (height * 0.7)
            for x in range(x0 + y // 3, x0 + y // 3 + 18):
                if 0 <= x < width:
                    r, g, b = pic[y][x]
                    pic[y][x] = (min(255, r + int(18 * fade)), min(255, g + int(26 * fade)),
                                 min(255, b + int(24 * fade)))
    # rising bubbles
    for _ in range(60):
        cx, cy, r = rnd.randrange(width), rnd.randrange(height - 60), rnd.choice((1, 2, 2, 3))
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = math.hypot(x - cx, y - cy)
                if r - 0.8 <= d <= r + 0.3 and 0 <= x < width and 0 <= y < height:
                    pic[y][x] = (150, 210, 230)
    # sand and kelp
    dune = [height - 28 + int(5 * math.sin(x / 40.0) + 3 * math.sin(x / 13.0)) for x in range(width)]
    for x in range(width):
        for y in range(dune[x], height):
            pic[y][x] = ramp([(200, 176, 120), (140, 116, 80)], (y - dune[x]) / 30.0)
    for kx in (30, 120, 175, 330, 470, 600, 668):
        h = rnd.randrange(60, 130)
        for y in range(dune[kx] - h, dune[kx]):
            sway = int(4 * math.sin(y / 9.0 + kx))
            for x in range(kx + sway - 2, kx + sway + 2):
                if 0 <= x < width:
                    pic[y][x] = (20, 90, 60) if (x + y) % 6 else (36, 130, 80)
    return pic


def sprites():
    wiz = witch()
    pics = {
        "witch": wiz,
        "witchshield": shield(wiz),
        "jellowisp": art(JELLOWISP),
        "puffspike": art(PUFFSPIKE, palette=z.PAL),
        "clawmother": art(CLAWMOTHER),
        "shrimplet": outline(parse(SHRIMPLET, PAL), K),
        "sting": art(STING),
        "spine": art(SPINE, palette=z.PAL),
        "ink": art(INK, "odd"),
        "bubble": bubble_shot(),
        "coralspike": art(CORALSPIKE, "odd"),
        "tidalwave": tidal_wave(),
        "inkrain": ink_drop(),
        "pearl": pearl(),
    }
    pics.update(sea_icons())
    return pics


def explosions():
    foam = [PAL["u"], PAL["i"], PAL["b"], PAL["B"]]
    coral = [PAL["u"], (255, 200, 170), PAL["n"], PAL["N"]]
    return {
        "large": outline(burst(36, foam, 8, seed=21, hole=0.3, sparks=12), K),
        "small": outline(burst(24, coral, 6, seed=22), K),
        "death": outline(burst(44, [PAL["u"], PAL["C"], PAL["m"], PAL["M"]], 10, seed=23,
                               hole=0.45, sparks=18), K),
    }
