"""A small synthesiser for the bundled MODs' sound effects, and a reader for checking them.

A sound is a list of tones mixed together. Each tone has a waveform (sine, triangle, square,
saw or noise), a pitch that sweeps exponentially from its start to its end frequency, an
envelope (linear attack, then an exponential fall to silence at its end) and, for noise, a
one-pole low-pass filter. The mix is scaled to a fixed peak below full scale, so nothing
clips, and written as 16-bit mono WAV. The noise is seeded: the files are reproducible.
"""
import math
import random
import struct
import wave

RATE = 22050
PEAK = 0.7          # of full scale, after mixing
EDGE = 0.004        # s of fade at both ends: no click where a sound starts or stops


def tone(wave="sine", f0=440.0, f1=None, dur=0.2, at=0.0, attack=0.005, fall=4.0,
         gain=1.0, cutoff=None, vibrato=0.0, duty=0.5):
    """One voice of a sound. fall: how steep the fall is (e-folds over the tone)."""
    return dict(wave=wave, f0=f0, f1=f0 if f1 is None else f1, dur=dur, at=at, attack=attack,
                fall=fall, gain=gain, cutoff=cutoff, vibrato=vibrato, duty=duty)


def arpeggio(notes, step, **voice):
    """Tones one after another, step seconds apart; notes are frequencies."""
    return [tone(f0=f, at=i * step, **voice) for i, f in enumerate(notes)]


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def render(tones, seed):
    rng = random.Random(seed)
    length = max(int((t["at"] + t["dur"]) * RATE) for t in tones) + 1
    mix = [0.0] * length
    for t in tones:
        start, n = int(t["at"] * RATE), int(t["dur"] * RATE)
        phase, low = 0.0, 0.0
        # the filter's smoothing for a cut-off frequency
        alpha = 1.0 if t["cutoff"] is None else 1 - math.exp(-2 * math.pi * t["cutoff"] / RATE)
        for i in range(n):
            x = i / n
            f = t["f0"] * (t["f1"] / t["f0"]) ** x
            if t["vibrato"]:
                f *= 1 + t["vibrato"] * math.sin(2 * math.pi * 6 * i / RATE)
            phase = (phase + f / RATE) % 1.0
            w = t["wave"]
            if w == "sine":
                s = math.sin(2 * math.pi * phase)
            elif w == "triangle":
                s = 4 * abs(phase - 0.5) - 1
            elif w == "square":
                s = 1.0 if phase < t["duty"] else -1.0
            elif w == "saw":
                s = 2 * phase - 1
            else:
                s = rng.uniform(-1, 1)
            low += alpha * (s - low)
            secs = i / RATE
            env = min(1.0, secs / t["attack"]) if t["attack"] > 0 else 1.0
            env *= math.exp(-t["fall"] * x) * (1 - x)  # reaches zero at the tone's end
            mix[start + i] += t["gain"] * env * low
    peak = max(abs(v) for v in mix) or 1.0
    edge = int(EDGE * RATE)
    out = []
    for i, v in enumerate(mix):
        fade = min(1.0, i / edge, (length - 1 - i) / edge)
        out.append(int(round(v / peak * PEAK * fade * 32767)))
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def read_wav(path):
    """(rate, channels, sample width in bytes, samples of the first channel)."""
    with wave.open(path, "rb") as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        frames = w.readframes(w.getnframes())
    if width != 2:
        return rate, channels, width, []
    values = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return rate, channels, width, list(values[::channels])
