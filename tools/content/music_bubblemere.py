"""Bubblemere music: watery timbres, a lilting reel, a slow dance and a pulsing current."""
from midi import Song
from composer import Arranger

DRUMS = 9

REEL = [[((0, 0.5), 0), ((0.5, 0.5), 1), ((1, 0.5), 1), ((1.5, 0.5), -2), ((2, 0.5), 1), ((2.5, 0.5), 1)],
        [((0, 1), 2), ((1, 0.5), -1), ((1.5, 0.5), -1), ((2, 1), -1)]]
REEL_B = [[((0, 1.5), 3), ((1.5, 0.5), -1), ((2, 0.5), -1), ((2.5, 0.5), -1)],
          [((0, 0.5), 1), ((0.5, 0.5), 1), ((1, 0.5), 1), ((1.5, 1.5), -3)]]


def reef_reel():
    s = Song(126, beats_per_bar=3)
    a = Arranger(s, "G", "major", seed=41)
    mel = s.track("pan flute", 0, program=75, volume=96, pan=60)
    mar = s.track("marimba", 1, program=12, volume=80, pan=84)
    bas = s.track("bass", 2, program=32, volume=96, pan=64)
    str_ = s.track("strings", 3, program=49, volume=58, pan=40)
    drm = s.track("drums", DRUMS, volume=76)
    A = ["G", "C", "G", "D", "G", "C", "Am", "D"] * 2
    B = ["Em", "C", "G", "D", "Em", "C", "Am", "D"] * 2
    bar = 0
    for n, (chords, motif) in enumerate(((A, REEL), (B, REEL_B), (A, REEL), (B, REEL_B), (A, REEL))):
        a.bass(bas, bar, chords, [(0, 1, "r"), (2, 1, "f")], low=36)
        a.arpeggio(mar, bar, chords, step=0.5, low=60, vel=60, order=(0, 1, 2, 3, 2, 1))
        a.pad(str_, bar, chords, low=55, vel=50)
        a.drums(drm, bar, len(chords), {"K": "x.....", "T": "..x.x.", "B": "x..x.."},
                fill={"K": "x.x.x.", "M": "...xxx"})
        a.melody(mel, bar, chords, motif, octave_base=72, vary=0.1 * n)
        bar += len(chords)
    a.phrase(mel, bar, "G5+B5+D6:3", vel=86)
    a.bass(bas, bar, ["G"], [(0, 3, "r")], low=36)
    bar += 1
    return s, a.beat(bar)


LULL = [[((0, 2), 0), ((2, 1), 1), ((3, 1), 1)],
        [((0, 1), 1), ((1, 1), -2), ((2, 2), -1)]]
LULL_B = [[((0, 1), 4), ((1, 1), -1), ((2, 1), -1), ((3, 1), -1)],
          [((0, 3), -1), ((3, 1), 2)]]


def kelp_dance():
    s = Song(92)
    a = Arranger(s, "E", "minor", seed=43)
    mel = s.track("ocarina", 0, program=79, volume=96, pan=60)
    cel = s.track("celesta", 1, program=8, volume=70, pan=90)
    pad = s.track("pad", 2, program=91, volume=64, pan=40)
    bas = s.track("bass", 3, program=35, volume=92, pan=64)
    drm = s.track("drums", DRUMS, volume=70)
    A = ["Em", "C", "G", "D", "Em", "C", "Am", "B"]
    B = ["C", "G", "Am", "Em", "C", "G", "Am", "B"]
    bar = 0
    for n, (chords, motif) in enumerate(((A, LULL), (A, LULL), (B, LULL_B), (A, LULL), (B, LULL_B))):
        a.bass(bas, bar, chords, [(0, 1.5, "r"), (1.5, 0.5, "f"), (2, 1.5, "o"), (3.5, 0.5, "a")], low=40)
        a.pad(pad, bar, chords, low=52, vel=52)
        a.arpeggio(cel, bar, chords, step=0.5, low=64, vel=50, order=(0, 2, 1, 3, 2, 1, 0, 2))
        a.drums(drm, bar, len(chords), {"K": "x.....x.........", "P": "....x.......x...",
                                        "T": "..x...x...x...x."})
        a.melody(mel, bar, chords, motif, octave_base=72, vary=0.1 * (n % 2))
        bar += len(chords)
    a.phrase(mel, bar, "E5:4", vel=80)
    a.pad(pad, bar, ["Em"], low=52, vel=56)
    bar += 1
    return s, a.beat(bar)


CURRENT = [[((0, 0.5), 0), ((0.75, 0.5), 2), ((1.5, 0.5), -1), ((2, 1), 1), ((3, 0.5), -2), ((3.5, 0.5), 1)],
           [((0, 1.5), 0), ((1.5, 0.5), -1), ((2, 2), -1)]]


def deep_current():
    s = Song(128)
    a = Arranger(s, "D", "dorian", seed=47)
    lead = s.track("lead", 0, program=82, volume=88, pan=64)    # calliope lead
    pls = s.track("pulse", 1, program=87, volume=66, pan=40)    # bass+lead pulse
    pad = s.track("pad", 2, program=95, volume=60, pan=90)      # sweep pad
    bas = s.track("bass", 3, program=39, volume=100, pan=64)    # synth bass 2
    drm = s.track("drums", DRUMS, volume=92)
    A = ["Dm", "Dm", "C", "C", "Bb", "Bb", "C", "A"]
    B = ["G", "Dm", "G", "Dm", "Bb", "C", "Dm", "A"]
    groove = {"K": "x..x..x...x..x..", "S": "....x.......x...", "H": "..x...x...x...x.", "R": "x.x.x.x.x.x.x.x."}
    bar = 0
    a.drums(drm, bar, 4, {"K": "x..x..x...x..x..", "H": "..x...x...x...x."})
    a.bass(bas, bar, ["Dm"] * 4, [(k * 0.5, 0.5, "r" if k % 4 else "o") for k in range(8)])
    bar += 4
    for n, (chords, motif) in enumerate(((A, CURRENT), (A, CURRENT), (B, CURRENT), (A, CURRENT),
                                         (B, CURRENT), (A, CURRENT))):
        a.bass(bas, bar, chords, [(k * 0.5, 0.5, "r" if k % 4 else "o") for k in range(8)])
        a.pad(pad, bar, chords, low=52, vel=48)
        a.arpeggio(pls, bar, chords, step=0.25, low=62, vel=52, order=(0, 1, 2, 1))
        a.drums(drm, bar, len(chords), groove, fill={"K": "x..x..x...x.x.x.", "S": "....x...x.xxxxxx"})
        a.melody(lead, bar, chords, motif, octave_base=72 if n % 3 != 2 else 60, vary=0.08 * n)
        bar += len(chords)
    a.phrase(lead, bar, "D5+A5:4", vel=90)
    a.bass(bas, bar, ["Dm"], [(0, 4, "r")])
    bar += 1
    return s, a.beat(bar)


def tide_menu():
    s = Song(84)
    a = Arranger(s, "F", "major", seed=49)
    harp = s.track("harp", 0, program=46, volume=84, pan=60)
    pad = s.track("pad", 1, program=89, volume=66, pan=64)
    bas = s.track("bass", 2, program=32, volume=84, pan=64)
    chords = ["F", "Am", "Bb", "C", "F", "Am", "Bb", "C"]
    a.pad(pad, 0, chords, low=53, vel=56)
    a.bass(bas, 0, chords, [(0, 2, "r"), (2, 2, "f")], low=36, vel=80)
    a.arpeggio(harp, 0, chords, step=0.5, low=65, vel=64, order=(0, 1, 2, 3, 2, 1, 2, 1))
    return s, a.beat(8)


def pearl_fanfare():
    s = Song(120)
    a = Arranger(s, "F", "major", seed=1)
    mar = s.track("marimba", 0, program=12, volume=110, pan=64)
    flt = s.track("flute", 1, program=73, volume=100, pan=50)
    a.phrase(mar, 0, "F5:.5 A5:.5 C6:.5 F6:.5 A5+C6+F6:2 r:.5 G5:.5 Bb5:.5 D6:.5 C6+F6:3 r:1")
    a.phrase(flt, 0, "r:2 F6:1 E6:1 D6:1 E6:1 F6:3 r:1")
    return s, a.beat(3)


def sunken():
    s = Song(70)
    a = Arranger(s, "D", "minor", seed=2)
    cel = s.track("celesta", 0, program=8, volume=100, pan=64)
    bas = s.track("bass", 1, program=32, volume=100, pan=64)
    a.phrase(cel, 0, "A5:1 G5:1 F5:1 E5:1 D5:3 r:1")
    a.phrase(bas, 0, "D3:2 C3:2 Bb2:2 A2:2")
    return s, a.beat(2)


SONGS = {
    "tide_menu.mid": tide_menu,
    "pearl_fanfare.mid": pearl_fanfare,
    "sunken.mid": sunken,
    "reef_reel.mid": reef_reel,
    "kelp_lullaby_dance.mid": kelp_dance,
    "deep_current.mid": deep_current,
}
