"""Turns compact note data - chord charts, motifs, drum grids - into Song tracks.

Melodies are built from short motifs laid over the chords, so a section comes back
recognisably each time it is played; small seeded variations keep repeats alive.
"""
import random

from midi import PPQ

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SCALE = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10],
         "dorian": [0, 2, 3, 5, 7, 9, 10], "mixolydian": [0, 2, 4, 5, 7, 9, 10]}
DRUM = {"K": 36, "S": 38, "H": 42, "O": 46, "C": 49, "R": 51, "T": 54, "L": 45, "M": 48,
        "P": 39, "B": 70}


def pitch(name):
    """'C4' = 60, 'F#3', 'Bb5'."""
    pc = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc + 12 * (int(rest) + 1)


def chord(symbol):
    """'Am', 'F', 'G7', 'Bb', 'Edim', 'Dsus' -> (root pitch class, intervals)."""
    root = NOTE[symbol[0]]
    q = symbol[1:]
    if q.startswith("#"):
        root, q = root + 1, q[1:]
    elif q.startswith("b"):
        root, q = root - 1, q[1:]
    shapes = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
              "maj7": [0, 4, 7, 11], "dim": [0, 3, 6], "sus": [0, 5, 7], "aug": [0, 4, 8]}
    return root % 12, shapes[q]


class Arranger:
    def __init__(self, song, key, mode, seed):
        self.song = song
        self.key = NOTE[key[0]] + (1 if key[1:] == "#" else -1 if key[1:] == "b" else 0)
        self.scale = [(self.key + s) % 12 for s in SCALE[mode]]
        self.bar_ticks = PPQ * song.beats_per_bar
        self.rnd = random.Random(seed)

    def beat(self, bar, beat=0.0):
        return int(round(bar * self.bar_ticks + beat * PPQ))

    # -- harmony --------------------------------------------------------------
    def chord_pitches(self, symbol, low):
        root, shape = chord(symbol)
        base = low + (root - low) % 12
        return [base + i for i in shape]

    def pad(self, track, bar, chords, low=55, vel=60, beats=None):
        """Sustained chords, one per bar (or per `beats` within the bar)."""
        for i, sym in enumerate(chords):
            for p in self.chord_pitches(sym, low):
                track.note(self.beat(bar + i), self.bar_ticks - 10, p, vel)

    def comp(self, track, bar, chords, pattern, low=55, vel=70):
        """Chord stabs on the beats given as floats in `pattern`, with lengths."""
        for i, sym in enumerate(chords):
            for on, length in pattern:
                for p in self.chord_pitches(sym, low):
                    track.note(self.beat(bar + i, on), length * PPQ - 10, p, vel)

    def arpeggio(self, track, bar, chords, step=0.5, low=60, vel=62, order=(0, 1, 2, 1)):
        per_bar = int(self.song.beats_per_bar / step)
        for i, sym in enumerate(chords):
            tones = self.chord_pitches(sym, low)
            tones = tones + [tones[0] + 12]
            for k in range(per_bar):
                p = tones[order[k % len(order)] % len(tones)]
                track.note(self.beat(bar + i, k * step), step * PPQ - 20, p, vel - (k % 2) * 8)

    def bass(self, track, bar, chords, pattern, low=36, vel=96):
        """pattern: (beat, length, which) with which 'r' root, 'f' fifth, 'o' octave,
        'a' approach (a step toward the next bar's root)."""
        for i, sym in enumerate(chords):
            root, shape = chord(sym)
            r = low + (root - low) % 12
            nxt = chord(chords[(i + 1) % len(chords)])[0]
            nr = low + (nxt - low) % 12
            for on, length, which in pattern:
                p = {"r": r, "f": r + 7, "o": r + 12, "t": r + shape[1],
                     "a": nr + (1 if nr < r else -1) if nr != r else r + 7}[which]
                track.note(self.beat(bar + i, on), length * PPQ - 15, p, vel)

    # -- drums ------------------------------------------------------------------
    def drums(self, track, bar, bars, grid, vel=100, fill=None):
        """grid: {'K': 'x...x...', ...} - one char per step; x loud, o soft."""
        for b in range(bars):
            g = fill if (fill and b == bars - 1) else grid
            for inst, steps in g.items():
                step = self.song.beats_per_bar / float(len(steps))
                for k, c in enumerate(steps):
                    if c in "xo":
                        v = vel if c == "x" else int(vel * 0.6)
                        track.note(self.beat(bar + b, k * step), PPQ // 4, DRUM[inst], v)

    # -- melody -----------------------------------------------------------------
    def degree_pitch(self, degree, octave_base):
        octave, idx = divmod(degree, len(self.scale))
        pc = self.scale[idx]
        return octave_base + 12 * octave + (pc - self.key) % 12 + self.key % 12

    def nearest_degree(self, target_pc_set, degree):
        for dist in range(0, 8):
            for d in (degree - dist, degree + dist):
                if self.scale[d % len(self.scale)] in target_pc_set:
                    return d
        return degree

    def motif(self, rhythm, contour):
        return list(zip(rhythm, contour))

    def melody(self, track, bar, chords, motifs, octave_base=60, vel=100, cadence=True,
               start_degree=7, vary=0.0):
        """Lays motifs bar by bar over the chords. A motif is [((beat, length), step)]:
        a note's step is relative to the previous one; notes on whole beats snap to the
        bar's chord so the tune always agrees with the harmony."""
        degree = start_degree
        for i, sym in enumerate(chords):
            root, shape = chord(sym)
            tones = {(root + s) % 12 for s in shape}
            notes = motifs[i % len(motifs)]
            last = cadence and i == len(chords) - 1
            if last:
                notes = [((0.0, 1.0), 0), ((1.0, 3.0 if self.song.beats_per_bar == 4 else 2.0), 0)]
            for (on, length), step in notes:
                if vary and self.rnd.random() < vary:
                    step += self.rnd.choice((-1, 1))
                degree += step
                if on == int(on) or last:
                    degree = self.nearest_degree(tones, degree)
                degree = max(3, min(13, degree))
                accent = vel if on == int(on) else vel - 14
                track.note(self.beat(bar + i, on), length * PPQ - 25,
                           self.degree_pitch(degree, octave_base), accent)
        return degree

    def phrase(self, track, bar, text, vel=96):
        """Literal notes: 'C5:1 E5:.5 r:.5 G5:2' (name:beats, r for a rest)."""
        t = 0.0
        for tok in text.split():
            name, length = tok.split(":")
            length = float(length)
            if name != "r":
                for n in name.split("+"):
                    track.note(self.beat(bar, t), length * PPQ - 20, pitch(n), vel)
            t += length
        return t
