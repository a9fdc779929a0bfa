"""Pictures of the Zorbleflux MOD: a star-hatted wizard against the wumkins."""
import math
import random

from pixelart import parse, outline, paste, blank, recolour, save_pair, save_opaque
from procedural import burst, bubble, ramp

PAL = {
    "k": (30, 18, 44),     # outline plum, never pure black
    "w": (250, 250, 250), "W": (196, 200, 218),
    "p": (118, 64, 200), "P": (160, 112, 238), "q": (72, 36, 132),
    "y": (255, 222, 60), "Y": (222, 156, 24), "u": (255, 250, 190),
    "s": (246, 202, 160), "S": (212, 152, 116),
    "n": (150, 96, 44), "N": (98, 60, 26),
    "c": (110, 244, 255), "C": (40, 168, 230),
    "g": (96, 214, 84), "G": (48, 148, 54), "h": (178, 250, 140),
    "o": (255, 152, 40), "O": (222, 88, 22), "r": (236, 52, 52), "R": (150, 22, 34),
    "b": (156, 212, 255), "B": (70, 128, 232), "i": (232, 250, 255), "j": (36, 72, 170),
    "m": (255, 134, 192), "M": (204, 70, 142), "l": (255, 206, 232),
    "v": (150, 118, 206), "V": (100, 72, 150), "x": (200, 182, 236),
    "e": (214, 232, 246), "E": (150, 168, 204),
    "t": (70, 226, 200), "T": (30, 150, 150),
    "a": (168, 168, 180), "A": (104, 104, 120),
}
K = PAL["k"]


def art(text, mirror="even", vmirror=None):
    pic = parse(text, PAL, mirror)
    if vmirror == "even":
        pic = pic + [row[:] for row in reversed(pic)]
    elif vmirror == "odd":
        pic = pic + [row[:] for row in reversed(pic[:-1])]
    return outline(pic, K)


def orb(size, stops, seed=0):
    """A shaded ball lit from the upper left."""
    pic = blank(size, size)
    c = (size - 1) / 2.0
    r = size / 2.0 - 1.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d <= r:
                lit = math.hypot(x - c + r * 0.4, y - c + r * 0.4) / (1.6 * r)
                pic[y][x] = ramp(stops, lit)
    return outline(pic, K)


def swirl(size):
    """A rainbow pinwheel: the morph spell's picture."""
    pic = blank(size, size)
    c = (size - 1) / 2.0
    bands = [PAL["r"], PAL["o"], PAL["y"], PAL["g"], PAL["b"], PAL["p"]]
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d <= size / 2.0 - 1.0:
                a = math.atan2(y - c, x - c) + d * 0.55
                pic[y][x] = bands[int((a % math.tau) / math.tau * len(bands))]
    pic[int(c)][int(c)] = PAL["u"]
    return outline(pic, K)


# --- the wizard, 32 x 40 -------------------------------------------------
WIZARD_BODY = """
................
...............p
..............pp
..............pP
.............ppP
.............pyP
............ppPP
............pPPP
...........ppPyP
...........pPPPP
..........ppPPPP
..........pyPPPP
.........ppPPPPP
....qqqqqqqqqqqq
...qpppppppppppp
....qqqSssssssss
..........skksss
..........skksss
..........ssssss
..........sssssS
.........Wwwwwww
.....qppwwwwwwww
....qpppwwwwWwww
...qppppWwwwwwww
...qppppPwwwwwww
...qppppPWwwwwww
...qpppppPwwwWww
..qppppppPPwwwww
..qpppppppPWwwww
..qppppppppPwwww
..qYyyyyyyyyyyyy
..qpppppppppppYu
.qppppppppppppPP
.qppppppppppppPP
.qpppppppppppPPP
.qpppppppppppPPP
.qqpppppppppPPPP
..qqqqqqqqqqqqqq
.....NNNN.......
................
"""
STAFF = """
.uc.
cccC
cCCC
.CC.
.ss.
ssnN
.nN.
.nN.
"""


def wizard():
    pic = parse(WIZARD_BODY, PAL, "even")
    # the staff runs down the right side, held at chest height
    for y in range(8, 38):
        pic[y][28] = PAL["n"]
        pic[y][29] = PAL["N"]
    paste(pic, parse(STAFF, PAL), 27, 1)
    paste(pic, parse("ss\nSs", PAL), 27, 24)
    return outline(pic, K)


def shield(wiz):
    bub = bubble(46, 52, (PAL["c"], PAL["i"]), PAL["i"], tint=PAL["C"])
    paste(bub, wiz, 7, 8)
    return outline(bub, K)


# --- wumkins ---------------------------------------------------------------
BLOBLET = """
..............
..........gggg
........gggggg
......gghhgggg
.....ghhgggggg
....ghhggggggg
....ghggwwwwgg
...gggggwwkkgg
...gggggwwkkgg
...gggggwwwwgg
..gggggggggggg
..ggggggggkggg
..gggggggggkkk
..Gggggggggggg
..GGgggggggggg
..GGGggggggggg
...GGGGggggggg
...GGGGGGggggg
...GGGGGGGGGGG
....GGG.GGGGGG
....GG...GG.GG
.....G....G...
..............
..............
"""

EMBERWUM = """
..............
....r.....r...
....rr...rrr..
...rOr...rOr..
...rOOr.rOOr.r
...rOOrrOOOrrO
..rOOooOOoOOOo
..rOoooooooOoo
..rOooyooyoooo
..Ooooyyyyyooo
..Ooooyyyuyyyy
..Oooookkyyyyy
..Oooowkkkyyyy
..OOooookkkyyy
..OOoooooooyyy
..OOOooooooooy
...OOooooooooo
...OOOookkkooo
...OOOOookkkkk
....OOOOoooooo
....ROOOOOOOOO
.....RROOOOOOO
......RRROOOOO
........RRRRRR
..........RRRR
..............
"""

FROSTWUM = """
..............
.............i
............ib
...b.......ibb
...bb.....ibbb
...bib...ibbbb
....bib.ibbbbb
....bbbbbbbbbb
...ibbbbbbibbb
..ibbbbbbbbbbb
.ibbbbbiiiibbb
ibbbbbbijjibbb
.Bbbbbbijjibbb
..Bbbbbbiiibbb
...Bbbbbbbbbbb
...BBbbbbbbbbb
...BBbbbbbjbbb
...BBBbbbbbjjj
....BBBbbbbbbb
...BjBBBbbbbbb
..Bj.BBBBBbbbb
.Bj...BBBBBBBB
.......BBBBBBB
.........BBBBB
...........BBB
..............
"""

MOMMAWUM = """
..................
..........MmmM....
.........MmllmM...
..........MmmMM...
...........MMmmmm.
.........mmmmmmmmm
.......mmmmmmmmmmm
.....mmmmllmmmmmmm
....mmmllllmmmmmmm
...mmmlllmmmmmmmmm
...mmllmmwwwwmmmmm
..mmmlmmwwwkkwmmmm
..mmmmmmwwkkkwmmmm
.mmmmmmmwwkkkwmmmm
.mmmmmmmmwwwwmmmmm
.mmmmrrmmmmmmmmmmm
.mmmrrrrmmmmmmkmmm
.mmmmrrmmmmmmmmkkk
.Mmmmmmmmmmmmmmmmm
.MMmmmmmmmmmmmmmmm
.MMMmmmmmmmmmmmmmm
.MMMMmmmmmmmmmmmmm
..MMMMMmmmmmmmmmmm
..MMMMMMMMmmmmmmmm
...MMMMMMMMMMMMMMM
....MMM..MMMM..MMM
....MM....MM....MM
..................
"""

BOOMWUM = """
..............
.........y....
........yuy...
.........yN...
..........N...
..........N...
.........AAA..
........VAAAV.
......VVvvvvvv
.....Vvvxxvvvv
....Vvxxvvvvvv
...Vvxxvvvvvvv
...Vvxvvvvvvvv
..Vvvvkkvvvvvv
..Vvvvvkkkvvvv
..Vvvvvwkkkvvv
..Vvvvvvvvvvvv
..Vvvmmvvvvvvv
..Vvvvvvvvvkvv
..VVvvvvvvvvkk
...VVvvvvvvvvv
...VVVvvvvvvvv
....VVVVvvvvvv
.....VVVVVVVVV
.......VVVVVVV
..............
"""

PRISMWUM = """
..............
.............r
............rr
............ro
...........roo
...........roo
..........rooy
..........rooy
.........rooyy
.........rooyy
........rooyyg
........roowww
.......roowwww
.......rowwkkk
......rooowkkk
......rooowwww
.....rooyyywww
.....rooyyyggg
....rooyyygggg
....rooyygggbb
...rooyyyggbbb
...roOYYGGBBBB
..rrOOYYGGBBBj
..OOOYYGGGBBjj
..............
"""

SPOOKWUM = """
..............
..............
.........eeeee
.......eeeeeee
......eeiieeee
.....eeiieeeee
.....eieeeeeee
....eeieeekkee
....eeeeekkkke
....eeeeekkkke
....eeeeeekkee
....eeeeeeeeee
...Eeeeeeeeeek
...Eeeeeeeeeek
..eEEeeeeeeeek
.eeEEeeeeeekkk
.eeEEEeeeeeeee
..eEEEEeeeeeee
...EEEEEeeeeee
...EEEEEEeeeee
...EEEEEEEEeee
...EEE.EEEE.EE
...EE...EE...E
...E.........E
..............
..............
"""

WUMLET = """
............
.........yy.
..........yy
.......yyyyy
.....yyyyyyy
....yyuuyyyy
...yyuuyyyyy
...yyyyyyyyk
..Yyyyyyyykk
..Yyyyyyyykk
..YYyyyyyyyy
.YYYyyyyyooo
.YYYyyyyyyoo
..YYyyyyyyyy
..YYYyyyyyyy
...YYYyyyyyy
...YYYYYyyyy
....YYYYYYYY
......YYYYYY
.......O..O.
......OO..OO
............
............
............
"""

# --- enemy weapons -----------------------------------------------------------
GOO = """
...g
...g
..gh
..gg
.ghg
gghg
gGgg
gGGg
.GGG
..GG
"""
EMBER = """
..r.
..o.
.oo.
.oyr
royo
oyyo
oyuo
oyyy
Ouuy
Oyyy
.Ooo
..OO
"""
ICICLE = """
.iii
.ibb
.ibb
.ibb
.ibB
.ibB
..bB
..bB
..bB
..bB
..iB
..iB
...B
...B
"""
WUMBOMB = """
......y
.....yu
......N
......A
....VAA
..VVvvv
.Vvxxvv
.Vvxvvv
Vvvvvvv
Vvvvvvv
VVvvvvv
.VVvvvv
..VVVVV
....VVV
"""
WUMEGG = """
...ll
..llm
.llmm
.lllm
lMlll
lllll
llllM
lMlll
llllm
.llll
.lllM
...ll
"""

# --- spells --------------------------------------------------------------------
SPARK = """
...i
...i
..ic
..ic
.icc
.icC
..cC
..cC
..CC
...C
...C
...C
"""
FIREBOLT = """
....u
..yyu
.yyyu
oyyyu
oyyyy
Ooyyy
Oooyy
.Oooo
.rOoo
..rOO
...rO
..r.O
....r
.....
...r.
.....
"""
FROSTLANCE = """
...i
..ii
..ib
.ibb
.ibb
.ibB
.ibB
..bB
..bB
..bB
..BB
..BB
..bj
..bj
..jj
...j
"""
WUMBLE = """
....rroo
..rro...
.r......
.m...yyy
m...y...
m..y..g.
m..y..gg
m...y...
.B...bbb
.B......
..BBbb..
....bbgg
"""
STARFALL_ = """
..y.
..Y.
.y..
.Y..
yu..
.uu.
yuuu
uuuy
.uy.
yuuy
"""
LIFEBURN = """
...r
..rl
.rRr
rrRr
rRRr
rRRR
.rRR
.rRR
.rRR
..rR
..rR
..RR
..RR
...R
...R
...R
"""
ARCANE = """
.....qq
...qqPP
..qPPPP
.qPPwwP
.qPwwPP
qPPwPPP
qPPPPPP
"""


def storm_star():
    # a falling star: the bright head below, its trail above
    text = """
    ....y......
    ...........
    ...y..y....
    ......Y....
    ..y..yY....
    ....yYy....
    ...yuuuy...
    ..yuuuuuy..
    .yyuuuuuyy.
    ..yuuuuuy..
    ...yuuuy...
    ....yYy....
    .....y.....
    """
    return outline(parse(text, PAL), K)


def shockwave():
    # one band across the whole field, a crackling sheet of lightning
    width, height = 720, 12
    rnd = random.Random(7)
    pic = blank(width, height)
    crest = [5 + int(round(2.5 * math.sin(x / 9.0) + rnd.uniform(-1, 1))) for x in range(width)]
    for x in range(width):
        top = max(1, crest[x] - 3)
        for y in range(top, height - 1):
            t = (y - top) / float(height - 1 - top)
            if y <= crest[x] - 2:
                pic[y][x] = PAL["u"]
            elif y <= crest[x]:
                pic[y][x] = PAL["y"]
            else:
                pic[y][x] = ramp([PAL["c"], PAL["C"], PAL["j"]], t)
    return pic


# --- money ---------------------------------------------------------------------
COIN = """
...YY.
..Yyyy
.Yyuuy
Yyyuyy
Yyuyyy
Yyuyyy
"""
ICON_SPELL = """
............
.....nnnnnnn
....nWwwwwww
....nwwwwwww
....Nwwwwwww
.....wwwwwww
.....wwwwwyy
.....wwwwyyy
.....wwyyyyy
.....wwwwyuu
.....wwwwwyu
.....wwwwyyy
.....wwwyyyw
.....wwyywyy
.....wwwwwww
.....wwwWWww
.....wwWwwwW
.....wwwwwww
.....wwwwwww
....nwwwwwww
....Nwwwwwww
....NnNNnnnn
.....nnnnnnn
............
"""
ICON_HEART = """
............
............
............
....rrr.....
...rlrrrr...
..rlllrrrr..
..rllrrrrrr.
..rlrrrrrrrr
..rrrrrrrrrr
..rrrrrrrrrr
..rrrrrrrrrr
..Rrrrrrrrrr
..RRrrrrrrrr
...RRrrrrrrr
....RRrrrrrr
.....RRrrrrr
......RRrrrr
.......RRrrr
........RRrr
.........RRR
..........RR
............
............
............
"""
ICON_REGEN = """
............
..........cc
........cccc
......ccCCCC
.....cCC....
....cC......
...cC.......
...cC.......
..cC........
..cC.....iii
..cC....iiii
.cC.....iiii
.cC......iii
..cC........
..cC........
..ccC.......
...ccC......
....ccCC....
.....ccCCCCC
.......ccccc
.........ccc
..........cc
............
............
"""
ICON_ARMOR = """
............
..aaaaaaaaaa
..aWWWWWWWWW
..aWAAAAAAAA
..aWAAAAAAAA
..aWAAAAAAyy
..aWAAAAAyyy
..aWAAAAyyuu
..aWAAAAyyuy
..aWAAAAAyyy
..aWAAAAAAyy
..aWAAAAAAAA
..aWAAAAAAAA
...aWAAAAAAA
...aWAAAAAAA
....aWAAAAAA
.....aWAAAAA
......aWAAAA
.......aWAAA
........aWAA
.........aWW
..........aa
............
............
"""
ICON_MANA = """
............
..........NN
..........nn
...........W
...........W
...........W
..........WW
.........WWC
........WCCC
.......WCcCC
......WCcCCC
.....WCciCCC
.....WCcCCCC
....WCCCCCCC
....WCCCCCCC
....WCCCCCCC
....WCCCCCCC
....WjCCCCCC
.....WjjCCCC
......WjjjjC
.......WWWWW
............
............
............
"""


def mod_icon():
    # the star hat on a night-blue tile
    pic = [[(26, 22, 70)] * 24 for _ in range(24)]
    hat = parse("""
    ...........p
    ..........pP
    ..........pP
    .........ppP
    .........pyP
    ........ppPP
    ........pPPP
    .......ppPyP
    .......pPPPP
    ......ppPPPP
    ......pyPPPP
    .....ppPPPPP
    .....pPPPPPP
    ..qqqqqqqqqq
    .qpppppppppp
    ..qqqqqqqqqq
    """, PAL, "even")
    paste(pic, outline(hat, K), 0, 3)
    for x, y in ((3, 3), (20, 2), (5, 20), (19, 21)):
        pic[y][x] = PAL["y"]
    return pic


def background(width=697, height=393):
    # night sky over far violet hills; the bottom strip is the ground the wizard walks on
    rnd = random.Random(1)
    sky = [(12, 8, 40), (34, 18, 78), (70, 34, 104), (112, 54, 110)]
    pic = [[ramp(sky, y / (height - 60.0)) for _ in range(width)] for y in range(height)]
    for _ in range(170):
        x, y = rnd.randrange(width), rnd.randrange(int(height * 0.75))
        b = rnd.choice([(120, 120, 160), (180, 180, 220), (240, 240, 255)])
        pic[y][x] = b
        if rnd.random() < 0.12 and 0 < x < width - 1 and 0 < y:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                pic[y + dy][x + dx] = (110, 110, 150)
    # moon with a bite taken out
    mx, my, mr = 585, 62, 26
    for y in range(my - mr, my + mr + 1):
        for x in range(mx - mr, mx + mr + 1):
            if (x - mx) ** 2 + (y - my) ** 2 <= mr * mr and (x - mx - 11) ** 2 + (y - my + 7) ** 2 > (mr - 4) ** 2:
                pic[y][x] = (236, 226, 178)
    far = [height - 95 + int(18 * math.sin(x / 61.0) + 10 * math.sin(x / 23.0 + 1)) for x in range(width)]
    near = [height - 55 + int(10 * math.sin(x / 37.0 + 2) + 5 * math.sin(x / 11.0)) for x in range(width)]
    for x in range(width):
        for y in range(far[x], height):
            pic[y][x] = (52, 30, 86)
        for y in range(near[x], height):
            pic[y][x] = (36, 20, 60)
        for y in range(height - 30, height):
            pic[y][x] = ramp([(48, 26, 64), (24, 14, 34)], (y - height + 30) / 30.0)
    # toadstools on the near hills
    for cx in (60, 150, 300, 455, 640):
        base = near[cx]
        for y in range(base - 14, base):
            for x in range(cx - 1, cx + 2):
                pic[y][x] = (150, 120, 150)
        for y in range(base - 22, base - 13):
            half = int(9 * math.sqrt(max(0.0, 1 - ((y - (base - 13)) / 9.0) ** 2)))
            for x in range(cx - half, cx + half + 1):
                pic[y][x] = (150, 40, 80) if (x * 7 + y * 3) % 11 else (230, 200, 210)
    return pic


def sprites():
    """name -> picture, for every table sprite (saved as base<name>/mask<name>)."""
    wiz = wizard()
    return {
        "wizard": wiz,
        "wizshield": shield(wiz),
        "bloblet": art(BLOBLET),
        "emberwum": art(EMBERWUM),
        "frostwum": art(FROSTWUM),
        "mommawum": art(MOMMAWUM),
        "boomwum": art(BOOMWUM),
        "prismwum": art(PRISMWUM),
        "spookwum": art(SPOOKWUM),
        "wumlet": art(WUMLET),
        "goo": art(GOO),
        "ember": art(EMBER),
        "icicle": art(ICICLE, "odd"),
        "wumbomb": art(WUMBOMB),
        "wumegg": art(WUMEGG),
        "spark": art(SPARK, "odd"),
        "firebolt": art(FIREBOLT, "odd"),
        "frostlance": art(FROSTLANCE, "odd"),
        "wumble": swirl(13),
        "thunder": shockwave(),
        "starfall": storm_star(),
        "lifeburn": art(LIFEBURN),
        "arcane": orb(14, [PAL["w"], PAL["P"], PAL["p"], PAL["q"]]),
        "coin": art(COIN, "even", "even"),
        "iconspell": art(ICON_SPELL),
        "iconheart": art(ICON_HEART),
        "iconregen": art(ICON_REGEN),
        "iconarmor": art(ICON_ARMOR),
        "iconmana": art(ICON_MANA),
    }


def explosions():
    hot = [PAL["u"], PAL["y"], PAL["o"], PAL["O"], PAL["r"]]
    cool = [PAL["i"], PAL["c"], PAL["C"], PAL["j"]]
    pop = [PAL["u"], PAL["l"], PAL["m"], PAL["p"], PAL["q"]]
    return {
        "large": outline(burst(40, hot, 9, seed=3, sparks=10), K),
        "small": outline(burst(24, cool, 7, seed=5), K),
        "death": outline(burst(48, pop, 11, seed=9, hole=0.35, sparks=16), K),
    }
