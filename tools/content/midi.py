"""Standard MIDI files: a writer for our songs and a strict reader to check them."""
import struct

PPQ = 480


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel, program=None, volume=100, pan=64):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.notes = []  # (start tick, length in ticks, pitch, velocity)

    def note(self, start, length, pitch, velocity=90):
        if not 0 <= pitch <= 127:
            raise ValueError("pitch %d out of range" % pitch)
        self.notes.append((int(start), max(1, int(length)), pitch, max(1, min(127, velocity))))


class Song:
    def __init__(self, bpm, beats_per_bar=4):
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.tracks = []

    def track(self, *args, **kw):
        t = Track(*args, **kw)
        self.tracks.append(t)
        return t

    def seconds(self, ticks):
        return ticks / PPQ * 60.0 / self.bpm

    def write(self, path, end_tick):
        """end_tick closes every track at the same moment so a loop restarts on the beat."""
        chunks = [self._conductor(end_tick)]
        for t in self.tracks:
            chunks.append(self._track_chunk(t, end_tick))
        head = struct.pack(">4sIHHH", b"MThd", 6, 1, len(chunks), PPQ)
        with open(path, "wb") as f:
            f.write(head + b"".join(chunks))

    def _conductor(self, end_tick):
        tempo = int(round(60000000 / self.bpm))
        ev = b"\x00\xff\x03" + vlq(len(b"tempo")) + b"tempo"
        ev += b"\x00\xff\x51\x03" + struct.pack(">I", tempo)[1:]
        ev += b"\x00\xff\x58\x04" + bytes((self.beats_per_bar, 2, 24, 8))
        ev += vlq(end_tick) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(ev)) + ev

    def _track_chunk(self, t, end_tick):
        ch = t.channel
        name = t.name.encode("ascii")
        ev = [(0, 0, b"\xff\x03" + vlq(len(name)) + name)]
        if t.program is not None:
            ev.append((0, 1, bytes((0xC0 | ch, t.program))))
        ev.append((0, 2, bytes((0xB0 | ch, 7, t.volume))))
        ev.append((0, 3, bytes((0xB0 | ch, 10, t.pan))))
        for start, length, pitch, vel in t.notes:
            stop = min(start + length, end_tick)
            if start >= end_tick:
                continue
            # note-offs sort before note-ons at the same tick so repeats retrigger
            ev.append((start, 5, bytes((0x90 | ch, pitch, vel))))
            ev.append((stop, 4, bytes((0x80 | ch, pitch, 0))))
        ev.sort(key=lambda e: (e[0], e[1]))
        out = bytearray()
        now = 0
        for tick, _order, data in ev:
            out += vlq(tick - now) + data
            now = tick
        out += vlq(end_tick - now) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def read(path):
    """Parses a MIDI file strictly. Returns (format, tracks, ppq, seconds, channels used).
    Raises ValueError on anything malformed."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd":
        raise ValueError("no MThd header")
    hlen, fmt, ntrks, division = struct.unpack(">IHHH", data[4:14])
    if hlen != 6 or fmt not in (0, 1) or division & 0x8000:
        raise ValueError("unsupported header")
    pos = 8 + hlen
    tempo_changes = [(0, 500000)]
    last_tick = 0
    channels = {}
    for _ in range(ntrks):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError("missing MTrk at %d" % pos)
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        p, end = pos + 8, pos + 8 + length
        if end > len(data):
            raise ValueError("track runs past the end of the file")
        tick, status, ended = 0, None, False
        open_notes = set()
        while p < end:
            delta = 0
            while True:
                b = data[p]
                p += 1
                delta = (delta << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += delta
            b = data[p]
            if b & 0x80:
                status = b
                p += 1
            elif status is None:
                raise ValueError("running status without a status byte")
            if status == 0xFF:
                kind = data[p]
                p += 1
                n = 0
                while True:
                    c = data[p]
                    p += 1
                    n = (n << 7) | (c & 0x7F)
                    if not c & 0x80:
                        break
                if kind == 0x51:
                    tempo_changes.append((tick, int.from_bytes(data[p:p + 3], "big")))
                if kind == 0x2F:
                    ended = True
                p += n
                status = None
            elif status in (0xF0, 0xF7):
                raise ValueError("sysex not expected in our files")
            else:
                hi, ch = status & 0xF0, status & 0x0F
                size = 1 if hi in (0xC0, 0xD0) else 2
                args = data[p:p + size]
                if any(a & 0x80 for a in args):
                    raise ValueError("data byte above 127")
                p += size
                if hi == 0x90 and args[1] > 0:
                    channels[ch] = channels.get(ch, 0) + 1
                    open_notes.add((ch, args[0]))
                elif hi == 0x80 or (hi == 0x90 and args[1] == 0):
                    open_notes.discard((ch, args[0]))
        if not ended or p != end:
            raise ValueError("track without a clean end-of-track event")
        if open_notes:
            raise ValueError("notes left sounding at the end of a track")
        last_tick = max(last_tick, tick)
        pos = end
    # seconds, walking the tempo map
    tempo_changes.sort(key=lambda tc: tc[0])  # stable: the file's tempo overrides the default
    secs, prev_tick, prev_tempo = 0.0, 0, 500000
    for t, tempo in tempo_changes:
        if t > last_tick:
            break
        secs += (t - prev_tick) * prev_tempo / 1e6 / division
        prev_tick, prev_tempo = t, tempo
    secs += (last_tick - prev_tick) * prev_tempo / 1e6 / division
    return fmt, ntrks, division, secs, channels
