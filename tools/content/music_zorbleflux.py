"""Zorbleflux music: note data for the menu loop, the two jingles and three game tracks."""
from midi import Song
from composer import Arranger

DRUMS = 9  # General MIDI percussion channel (channel 10)

# motifs: ((beat, length), step)
WALTZ_A = [[((0, 1), 0), ((1, 1), 1), ((2, 1), 1)],
           [((0, 2), 2), ((2, 0.5), -1), ((2.5, 0.5), -1)],
           [((0, 1), -1), ((1, 0.5), 1), ((1.5, 0.5), 1), ((2, 1), 1)],
           [((0, 3), -2)]]
WALTZ_B = [[((0, 1.5), 4), ((1.5, 0.5), -1), ((2, 1), -1)],
           [((0, 1), -1), ((1, 1), -1), ((2, 1), 2)],
           [((0, 2), 1), ((2, 1), -3)],
           [((0, 1), 1), ((1, 2), 1)]]


def wumkin_waltz():
    s = Song(168, beats_per_bar=3)
    a = Arranger(s, "F", "major", seed=11)
    mel = s.track("melody", 0, program=10, volume=100, pan=70)       # music box
    ctr = s.track("counter", 1, program=71, volume=80, pan=44)       # clarinet
    chd = s.track("oompah", 2, program=24, volume=78, pan=84)        # nylon guitar
    bas = s.track("bass", 3, program=58, volume=96, pan=64)          # tuba
    drm = s.track("drums", DRUMS, volume=80)
    A = ["F", "C", "Dm", "Bb", "F", "C", "Bb", "F"] * 2
    B = ["Dm", "Am", "Bb", "F", "Gm", "C", "F", "C"] * 2
    C = ["Bb", "F", "Gm", "C7", "Bb", "F", "Gm", "C7"]
    oompah = [(1, 1), (2, 1)]
    grid = {"K": "x..", "H": ".xx"}
    bar = 0

    def accomp(b, chords, busy=True):
        a.bass(bas, b, chords, [(0, 1, "r")] if not busy else [(0, 1, "r")], low=34)
        a.comp(chd, b, chords, oompah, low=53, vel=58)
        a.drums(drm, b, len(chords), grid, vel=70, fill={"K": "x.x", "S": ".xx", "H": "xxx"})

    accomp(bar, ["F", "C", "F", "C"])
    bar += 4
    for chords, motifs, ctr_on in ((A, WALTZ_A, False), (B, WALTZ_B, True), (A, WALTZ_A, True)):
        accomp(bar, chords)
        a.melody(mel, bar, chords, motifs, octave_base=72, vel=100, vary=0.15)
        if ctr_on:
            a.arpeggio(ctr, bar, chords, step=1, low=58, vel=58, order=(2, 1, 0))
        bar += len(chords)
    accomp(bar, C)
    a.melody(ctr, bar, C, WALTZ_B, octave_base=60, vel=88)
    a.arpeggio(mel, bar, C, step=0.5, low=72, vel=52, order=(0, 1, 2, 3, 2, 1))
    bar += len(C)
    accomp(bar, A)
    a.melody(mel, bar, A, WALTZ_A, octave_base=72, vel=104, vary=0.25)
    a.melody(ctr, bar, A, WALTZ_A, octave_base=60, vel=70, start_degree=5)
    bar += len(A)
    a.bass(bas, bar, ["F"], [(0, 3, "r")], low=34)
    a.pad(chd, bar, ["F"], low=53, vel=70)
    a.phrase(mel, bar, "F5+A5+C6:3", vel=90)
    bar += 1
    return s, a.beat(bar)


GALLOP_A = [[((0, 0.5), 0), ((0.5, 0.5), 1), ((1, 1), 1), ((2, 0.5), -1), ((2.5, 0.5), -1), ((3, 1), 2)],
            [((0, 1.5), 1), ((1.5, 0.5), -1), ((2, 2), -2)]]
GALLOP_B = [[((0, 1), 4), ((1, 1), -1), ((2, 0.5), -1), ((2.5, 0.5), -1), ((3, 1), 1)],
            [((0, 0.5), -2), ((0.5, 0.5), 1), ((1, 0.5), 1), ((1.5, 0.5), 1), ((2, 2), 1)]]
GALLOP_C = [[((0, 0.75), 0), ((0.75, 0.75), 2), ((1.5, 0.5), 1), ((2, 2), -1)],
            [((0, 0.5), 1), ((0.5, 0.5), 1), ((1, 0.5), -2), ((1.5, 0.5), 1), ((2, 1), -1), ((3, 1), -1)]]


def starhat_gallop():
    s = Song(152)
    a = Arranger(s, "A", "minor", seed=23)
    lead = s.track("lead", 0, program=80, volume=92, pan=64)         # square lead
    harm = s.track("harmony", 1, program=81, volume=62, pan=40)      # saw lead, quieter
    pad = s.track("pad", 2, program=89, volume=66, pan=90)           # warm pad
    bas = s.track("bass", 3, program=38, volume=100, pan=64)         # synth bass
    drm = s.track("drums", DRUMS, volume=96)
    A = ["Am", "F", "C", "G"] * 2
    B = ["F", "G", "Em", "Am", "F", "G", "E", "E"]
    C = ["Dm", "Am", "Dm", "E", "Dm", "Am", "F", "E"]
    gallop = [(0, 0.5, "r"), (0.5, 0.25, "r"), (0.75, 0.25, "r"), (1, 0.5, "o"), (1.5, 0.5, "r"),
              (2, 0.5, "r"), (2.5, 0.25, "r"), (2.75, 0.25, "r"), (3, 0.5, "f"), (3.5, 0.5, "a")]
    beat = {"K": "x...x...x...x...", "S": "....x.......x...", "H": "x.o.x.o.x.o.x.oo"}
    fill = {"K": "x...x...x.x.x...", "S": "....x...xxoxxxxx", "H": "x.o.x.o.........", "C": "x..............."}
    bar = 0
    a.bass(bas, bar, ["Am", "Am", "F", "E"], gallop)
    a.drums(drm, bar, 4, {"K": "x...x...x...x...", "H": "..x...x...x...x."}, fill=fill)
    a.pad(pad, bar, ["Am", "Am", "F", "E"])
    bar += 4
    plan = [(A, GALLOP_A, False), (A, GALLOP_A, True), (B, GALLOP_B, True), (A, GALLOP_A, True),
            (C, GALLOP_C, False), (B, GALLOP_B, True), (A, GALLOP_A, True)]
    for n, (chords, motifs, harmony) in enumerate(plan):
        a.bass(bas, bar, chords, gallop)
        a.pad(pad, bar, chords, low=52, vel=54)
        a.drums(drm, bar, len(chords), beat, fill=fill)
        a.drums(drm, bar, 1, {"C": "x"})
        a.melody(lead, bar, chords, motifs, octave_base=72 if n != 4 else 60, vary=0.1 * (n % 3))
        if harmony:
            a.melody(harm, bar, chords, motifs, octave_base=60, vel=80, start_degree=5)
        else:
            a.arpeggio(harm, bar, chords, step=0.25, low=64, vel=58, order=(0, 1, 2, 3))
        bar += len(chords)
    a.bass(bas, bar, ["Am", "Am"], [(0, 1, "r"), (1, 1, "o"), (2, 2, "r")])
    a.drums(drm, bar, 2, {"K": "x.......x.x.x...", "C": "x...............", "S": "........xxxxxxxx"})
    a.phrase(lead, bar, "A5+E6:4 A5+C6+E6:4", vel=100)
    a.pad(pad, bar, ["Am", "Am"])
    bar += 2
    return s, a.beat(bar)


POP_A = [[((0, 1), 0), ((1, 0.5), 1), ((1.5, 1), 1), ((2.5, 0.5), -1), ((3, 1), -1)],
         [((0, 0.5), 2), ((0.5, 0.5), -1), ((1, 1.5), -1), ((2.5, 1.5), -2)]]
POP_B = [[((0, 0.5), 3), ((0.5, 0.5), 0), ((1, 0.5), -1), ((1.5, 1.5), 0), ((3, 0.5), 1), ((3.5, 0.5), 1)],
         [((0, 2), 0), ((2, 1), -2), ((3, 1), -1)]]


def moonlit_pop():
    s = Song(118)
    a = Arranger(s, "C", "mixolydian", seed=37)
    vib = s.track("vibes", 0, program=11, volume=96, pan=50)         # vibraphone
    flt = s.track("flute", 1, program=73, volume=84, pan=80)         # flute
    epi = s.track("keys", 2, program=4, volume=70, pan=64)           # electric piano
    bas = s.track("bass", 3, program=33, volume=100, pan=64)         # finger bass
    drm = s.track("drums", DRUMS, volume=90)
    A = ["C", "Bb", "F", "C", "C", "Bb", "F", "G"]
    B = ["Am", "F", "C", "G", "Am", "F", "Dm", "G"]
    bassline = [(0, 1, "r"), (1.5, 0.5, "r"), (2, 1, "f"), (3, 0.5, "o"), (3.5, 0.5, "a")]
    skank = [(0.5, 0.5), (1.5, 0.5), (2.5, 0.5), (3.5, 0.5)]
    beat = {"K": "x.....x.x.......", "S": "....x.......x...", "H": "x.x.x.x.x.x.x.x.", "T": "....x.......x..."}
    fill = {"K": "x.....x.x.......", "S": "....x.....x.xoxx", "H": "x.x.x.x.x.x....."}
    bar = 0
    a.comp(epi, bar, ["C", "Bb", "F", "G"], skank, low=55, vel=60)
    a.drums(drm, bar, 4, {"H": "x.x.x.x.x.x.x.x.", "K": "x.......x......."})
    bar += 4
    plan = [(A, POP_A, vib, None), (B, POP_B, flt, None), (A, POP_A, vib, flt), (B, POP_B, flt, vib),
            (A, POP_A, vib, None), (B, POP_B, flt, vib)]
    for n, (chords, motifs, lead, second) in enumerate(plan):
        a.bass(bas, bar, chords, bassline)
        a.comp(epi, bar, chords, skank, low=55, vel=58)
        a.drums(drm, bar, len(chords), beat, fill=fill)
        a.melody(lead, bar, chords, motifs, octave_base=72, vary=0.12 * (n // 2))
        if second is not None:
            a.arpeggio(second, bar, chords, step=0.5, low=67, vel=52, order=(0, 2, 1, 3))
        bar += len(chords)
    a.bass(bas, bar, ["C"], [(0, 4, "r")])
    a.pad(epi, bar, ["C"], low=55, vel=64)
    a.phrase(vib, bar, "E5:1 G5:1 C6:2", vel=90)
    a.drums(drm, bar, 1, {"K": "x...............", "C": "x..............."})
    bar += 1
    return s, a.beat(bar)


MENU_M = [[((0, 1.5), 0), ((1.5, 0.5), 1), ((2, 1), 1), ((3, 1), -3)],
          [((0, 3), 2), ((3, 0.5), -1), ((3.5, 0.5), -1)]]


def menu_loop():
    s = Song(96)
    a = Arranger(s, "D", "dorian", seed=5)
    glock = s.track("glockenspiel", 0, program=9, volume=88, pan=60)
    pad = s.track("pad", 1, program=88, volume=72, pan=64)            # new age pad
    bas = s.track("bass", 2, program=35, volume=90, pan=64)           # fretless
    arp = s.track("harp", 3, program=46, volume=70, pan=84)
    drm = s.track("drums", DRUMS, volume=60)
    chords = ["Dm", "G", "Dm", "G", "Bb", "F", "C", "A"]
    bar = 0
    for n in range(2):
        a.pad(pad, bar, chords, low=50, vel=58)
        a.bass(bas, bar, chords, [(0, 2, "r"), (2, 1.5, "f"), (3.5, 0.5, "a")], low=38, vel=84)
        a.arpeggio(arp, bar, chords, step=0.5, low=62, vel=56, order=(0, 1, 2, 3, 2, 1, 0, 1))
        a.drums(drm, bar, len(chords), {"K": "x.......x.......", "R": "x...x...x...x...", "T": "........x......."})
        # the last bar stays open on A so the loop falls back into D minor
        a.melody(glock, bar, chords, MENU_M, octave_base=72, cadence=False, vary=0.2 * n)
        bar += len(chords)
    return s, a.beat(bar)


def victory():
    s = Song(132)
    a = Arranger(s, "C", "major", seed=1)
    tpt = s.track("trumpet", 0, program=56, volume=110, pan=64)
    brs = s.track("brass", 1, program=61, volume=90, pan=50)
    tim = s.track("timpani", 2, program=47, volume=100, pan=70)
    drm = s.track("drums", DRUMS, volume=90)
    a.phrase(tpt, 0, "G4:.5 C5:.5 E5:.5 G5:.5 r:.25 E5:.25 G5:2.5 r:.5 A5:.5 G5:.5 F5:.5 E5:.5 D5:.5 "
                     "C6:3 r:1", vel=110)
    a.phrase(brs, 0, "r:2 C4+E4+G4:3 r:1 F4+A4+C5:1 G4+B4+D5:1 C4+E4+G4+C5:3 r:1")
    a.phrase(tim, 0, "C3:.5 G2:.5 C3:.5 G2:.5 C3:3 r:1 G2:.5 G2:.5 G2:1 C3:3 r:1", vel=100)
    a.drums(drm, 2, 1, {"C": "x...............", "S": "............xxxx"})
    a.drums(drm, 3, 1, {"C": "x..............."})
    return s, a.beat(4)


def defeat():
    s = Song(80)
    a = Arranger(s, "C", "minor", seed=2)
    cl = s.track("clarinet", 0, program=71, volume=100, pan=64)
    tb = s.track("tuba", 1, program=58, volume=100, pan=64)
    st = s.track("strings", 2, program=48, volume=80, pan=64)
    a.phrase(cl, 0, "G5:1 F#5:1 F5:1 E5:1 Eb5:2 D5:1 r:.5 C5:2.5 r:2", vel=92)
    a.phrase(tb, 0, "C3:1 B2:1 Bb2:1 A2:1 Ab2:2 G2:2 C2:4", vel=96)
    a.phrase(st, 0, "r:4 Ab3+C4+Eb4:2 G3+B3+D4:2 C3+G3+C4+Eb4:4", vel=70)
    return s, a.beat(3)


SONGS = {
    "menu.mid": menu_loop,
    "victory.mid": victory,
    "defeat.mid": defeat,
    "wumkin_waltz.mid": wumkin_waltz,
    "starhat_gallop.mid": starhat_gallop,
    "moonlit_pop.mid": moonlit_pop,
}
