"""Checks bundled MODs the way the engine reads them: the item grammar of the data
files, every field in order, picture pairs (present, 24-bit, equal sizes, mask
derived from base), row references, music files (present, valid MIDI), sound effects
(present, 16-bit WAV, short, below full scale, silent at both ends).

usage: python3 check_content.py [mods folder]      exit status 1 on any problem
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import midi  # noqa: E402
import sfx  # noqa: E402
from imgio import read_bmp  # noqa: E402

CAPACITY = 100


class ReadError(Exception):
    pass


def items(text):
    """Yields (item, line number). Line ends and commas end items; a quoted item runs
    to the next quote and the rest up to the comma or line end is ignored."""
    lines = text.split("\n")
    for n, line in enumerate(lines, 1):
        if n == len(lines) and line == "":
            break  # the final line end closes the last line, it opens no new one
        line = line[:-1] if line.endswith("\r") else line
        pos = 0
        while True:
            while pos < len(line) and line[pos] in " \t":
                pos += 1
            if pos < len(line) and line[pos] == '"':
                close = line.find('"', pos + 1)
                if close < 0:
                    item, rest_start = line[pos + 1:], len(line)
                else:
                    item, rest_start = line[pos + 1:close], close + 1
                comma = line.find(",", rest_start)
            else:
                comma = line.find(",", pos)
                item = (line[pos:] if comma < 0 else line[pos:comma]).rstrip(" \t")
            yield item, n
            if comma < 0:
                break
            pos = comma + 1


class Reader:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            raw = f.read()
        if b"\r\n" not in raw or raw.replace(b"\r\n", b"").count(b"\n"):
            raise ReadError("%s: lines must end with CR LF" % path)
        self.text = raw.decode("cp1252")
        self.stream = items(self.text)
        self.line = 0

    def item(self, what):
        try:
            value, self.line = next(self.stream)
        except StopIteration:
            raise ReadError("%s: reading past the end while expecting %s" % (self.path, what))
        return value

    def skip_header(self):
        first_blank = self.text.split("\r\n").index("") + 1
        while self.item("the header") != "":
            pass
        if self.line != first_blank:
            raise ReadError("%s: header ends early at line %d (an empty item), "
                            "not at the blank line %d" % (self.path, self.line, first_blank))

    def separator(self):
        self.item("a separator")

    def value(self, kind, label):
        lab = self.item("the label of " + label)
        if lab == "":
            raise ReadError("%s:%d: empty label where %s belongs" % (self.path, self.line, label))
        v = self.item(label)
        where = "%s:%d: %s" % (self.path, self.line, label)
        if kind == "text":
            return v
        if kind == "flag":
            if v not in ("#TRUE#", "#FALSE#"):
                raise ReadError("%s: %r is not #TRUE# or #FALSE#" % (where, v))
            return v == "#TRUE#"
        try:
            num = float(v)
        except ValueError:
            raise ReadError("%s: %r is not a number (the engine would read 0)" % (where, v))
        if kind == "double":
            return num
        n = round(num)  # Python rounds ties to even, like the engine
        limit = 32767 if kind == "int16" else 2147483647
        if not -limit - 1 <= n <= limit:
            raise ReadError("%s: %s out of range" % (where, v))
        return n


class ModChecker:
    def __init__(self, moddir, name):
        self.moddir = moddir
        self.name = name
        self.problems = []
        self.sprites = []

    def path(self, *parts):
        """Builds a MOD path with backslashes, then resolves it case-insensitively."""
        joined = "\\".join(parts).replace("/", "\\")
        cur = self.moddir
        for comp in [c for c in joined.split("\\") if c]:
            if not os.path.isdir(cur):
                return os.path.join(cur, comp)
            match = [e for e in os.listdir(cur) if e.lower() == comp.lower()]
            cur = os.path.join(cur, match[0] if match else comp)
        return cur

    def problem(self, text):
        self.problems.append("%s: %s" % (self.name, text))

    def picture(self, folder, name):
        p = self.path(folder, name)
        if not os.path.isfile(p):
            raise ReadError("missing picture %s" % p)
        return read_bmp(p)

    def pair(self, label, base_file, mask_file, size_range=None):
        base = self.picture(self.iface["base"], base_file)
        mask = self.picture(self.iface["mask"], mask_file)
        bw, bh = len(base[0]), len(base)
        mw, mh = len(mask[0]), len(mask)
        if (bw, bh) != (mw, mh):
            self.problem("%s: base %dx%d but mask %dx%d" % (label, bw, bh, mw, mh))
            return
        for y in range(bh):
            for x in range(bw):
                b, m = base[y][x], mask[y][x]
                if m not in ((0, 0, 0), (255, 255, 255)):
                    self.problem("%s: mask pixel (%d,%d) neither black nor white" % (label, x, y))
                    return
                if (m == (255, 255, 255)) != (b == (0, 0, 0)):
                    self.problem("%s: base and mask disagree at (%d,%d)" % (label, x, y))
                    return
        if size_range:
            # the longer side sets the size class; the shorter may be slimmer
            lo, hi = size_range
            if not (lo <= max(bw, bh) <= hi and min(bw, bh) >= min(lo, 12) // 2):
                self.problem("%s: %dx%d outside %d..%d" % (label, bw, bh, lo, hi))
        self.sprites.append((label, bw, bh))

    def row_pair(self, label, picture, size_range=None):
        self.pair(label, "base" + picture, "mask" + picture, size_range)

    def data(self, name):
        return Reader(self.path(self.iface["data"], name))

    def check(self):
        try:
            self.read_iface()
            self.read_enemies()
            self.read_wizard()
            self.read_spells()
            self.read_game()
            self.read_money()
            self.read_enemy_weapons()
            self.read_music()
            self.read_sounds()
            self.cross_check()
            self.pages()
        except (ReadError, ValueError, OSError) as e:
            self.problem(str(e))
        return self.problems

    def read_iface(self):
        r = Reader(self.path("iface.txt"))
        r.skip_header()
        self.iface = {}
        for key in ("help", "data", "base", "mask", "music"):
            self.iface[key] = r.value("text", key + " folder")
        r.separator()
        self.captions = [r.value("text", "caption %d" % i) for i in range(8)]

    def counted(self, r, label):
        n = r.value("int32", label)
        if n > CAPACITY:
            raise ReadError("%s: %d rows, the table holds %d" % (r.path, n, CAPACITY))
        return n

    def read_enemies(self):
        r = self.data("enemy.txt")
        r.skip_header()
        self.enemies = []
        for i in range(self.counted(r, "number of enemy types")):
            r.separator()
            e = {}
            for key, kind in (("name", "text"), ("health", "int32"), ("speed", "int32"),
                              ("weapon", "int32"), ("picture", "text"), ("fire", "int32"),
                              ("turn", "int32"), ("element", "text"), ("kill", "int32"),
                              ("money", "int16"), ("special", "text")):
                e[key] = r.value(kind, "enemy %d %s" % (i, key))
            if e["special"] == "mommy":
                e["child"] = r.value("int32", "enemy %d child type" % i)
                e["count"] = r.value("int32", "enemy %d child count" % i)
            elif e["special"] == "deathshoot":
                e["deathshot"] = r.value("int32", "enemy %d death shot weapon" % i)
            self.row_pair("enemy %d (%s)" % (i, e["name"]), e["picture"], (24, 40))
            self.enemies.append(e)

    def read_wizard(self):
        r = self.data("wizard.txt")
        r.skip_header()
        self.wizard = {k: r.value("double" if k != "speed" else "int32", k)
                       for k in ("speed", "regen", "shield_cost", "shield_hit_cost")}
        names = [r.value("text", k) for k in ("wizard base", "wizard mask", "shield base",
                                              "shield mask")]
        self.pair("wizard", names[0], names[1], (28, 44))
        self.pair("shield", names[2], names[3], (28, 60))

    def read_spells(self):
        r = self.data("wizweapon.txt")
        r.skip_header()
        count = self.counted(r, "number of spells")
        self.spells_available = r.value("int32", "spells available")
        self.spells = []
        for i in range(count):
            r.separator()
            s = {}
            for key, kind in (("name", "text"), ("mana", "int32"), ("damage", "int32"),
                              ("hits", "int32"), ("pierce", "flag"), ("health", "int32"),
                              ("picture", "text"), ("speed", "int32"), ("range", "int32"),
                              ("element", "text"), ("special", "text")):
                s[key] = r.value(kind, "spell %d %s" % (i, key))
            if s["special"] == "storm":
                s["count"] = r.value("int32", "spell %d storm count" % i)
                s["spread"] = r.value("int32", "spell %d storm spread" % i)
            # a shockwave sweeps the field, so only its height is a shot's size
            self.row_pair("spell %d (%s)" % (i, s["name"]), s["picture"],
                          None if s["special"] == "shockwave" else (5, 16))
            self.spells.append(s)
        if not 1 <= self.spells_available <= count:
            self.problem("spells available %d, rows %d" % (self.spells_available, count))

    def read_game(self):
        r = self.data("game.txt")
        r.skip_header()
        self.penalty = r.value("double", "hit score penalty")
        self.decay = r.value("double", "score decay per frame")
        r.separator()
        names = [r.value("text", "explosion picture %d" % i) for i in range(6)]
        self.pair("large explosion", names[0], names[1], (24, 48))
        self.pair("small explosion", names[2], names[3], (16, 48))
        self.pair("death explosion", names[4], names[5], (24, 48))

    def read_money(self):
        r = self.data("money.txt")
        r.skip_header()
        coin = r.value("text", "coin picture")
        r.value("int16", "fall speed")
        r.value("int32", "coin score")
        r.separator()
        r.value("int16", "total weight")
        r.separator()
        r.value("int16", "spell weight")
        icons = [r.value("text", "spell icon")]
        for what, kind in (("health", "int32"), ("regeneration", "double"),
                           ("armour", "double"), ("mana", "int32")):
            r.separator()
            r.value("int16", what + " weight")
            r.value(kind, what + " amount")
            icons.append(r.value("text", what + " icon"))
        for i, icon in enumerate(icons):
            self.row_pair("pickup icon %d" % (i + 1), icon, (16, 32))
        self.row_pair("coin", coin, (6, 24))

    def read_enemy_weapons(self):
        r = self.data("enmweapon.txt")
        r.skip_header()
        self.weapons = []
        for i in range(self.counted(r, "number of enemy weapons")):
            r.separator()
            w = {}
            for key, kind in (("name", "text"), ("power", "int32"), ("picture", "text"),
                              ("speed", "int32"), ("special", "text")):
                w[key] = r.value(kind, "weapon %d %s" % (i, key))
            if w["special"] == "createwumkin":
                w["created"] = r.value("int32", "weapon %d created type" % i)
            self.row_pair("enemy weapon %d (%s)" % (i, w["name"]), w["picture"], (5, 16))
            self.weapons.append(w)

    def read_music(self):
        r = self.data("music.txt")
        r.skip_header()
        tracks = [r.value("text", k) for k in ("menu track", "victory track", "defeat track")]
        r.separator()
        n = r.value("int16", "number of game tracks")
        if n > CAPACITY:
            raise ReadError("%d game tracks, at most %d" % (n, CAPACITY))
        r.separator()
        game = [r.value("text", "game track %d" % i) for i in range(n)]
        if not game:
            self.problem("no game tracks")
        self.music = []
        for i, t in enumerate(tracks + game):
            p = self.path(self.iface["music"], t)
            if not os.path.isfile(p):
                self.problem("missing music file %s" % p)
                continue
            fmt, ntrks, ppq, secs, channels = midi.read(p)
            self.music.append((t, secs, sorted(channels)))
            if i >= 3 and not (60 <= secs <= 120):
                self.problem("game track %s lasts %.0f s, not 1 to 2 minutes" % (t, secs))
            if i >= 3 and 9 not in channels:
                self.problem("game track %s has no drums on channel 10" % t)

    def read_sounds(self):
        self.sounds = []
        path = self.path(self.iface["data"], "sounds.txt")
        if not os.path.exists(path):
            return
        r = Reader(path)
        r.skip_header()
        folder = r.value("text", "sound folder") or self.iface["music"]
        r.separator()
        names = [r.value("text", "sound %d" % k) for k in range(13)]
        for what, limit in (("spell type", len(self.spells) - 1), ("enemy type",
                            len(self.enemies) - 1), ("reward", 5)):
            r.separator()
            for _ in range(r.value("int32", "number of %ss" % what)):
                number = r.value("int32", what)
                low = 1 if what == "reward" else 0
                if not low <= number <= limit:
                    self.problem("sounds.txt: %s %d, not %d to %d" % (what, number, low, limit))
                names.append(r.value("text", "sound of %s %d" % (what, number)))
        if not all(names[:13]):
            self.problem("sounds.txt: an event without a sound")
        for name in sorted(set(n for n in names if n)):
            p = self.path(folder, name)
            if not os.path.isfile(p):
                self.problem("missing sound file %s" % p)
                continue
            rate, channels, width, samples = sfx.read_wav(p)
            secs = len(samples) / float(rate)
            peak = max(abs(v) for v in samples) / 32768.0 if samples else 0
            self.sounds.append((name, secs, peak))
            if width != 2 or not samples:
                self.problem("%s: not 16-bit samples" % name)
            elif not 0.03 <= secs <= 1.0:
                self.problem("%s lasts %.2f s, not 0.03 to 1 s" % (name, secs))
            elif not 0.3 <= peak <= 0.9:
                self.problem("%s peaks at %.2f of full scale, not 0.3 to 0.9" % (name, peak))
            elif max(abs(samples[0]), abs(samples[-1])) > 64:
                self.problem("%s does not start and end in silence (a click)" % name)

    def cross_check(self):
        nt, nw = len(self.enemies), len(self.weapons)
        for i, e in enumerate(self.enemies):
            if not 0 <= e["weapon"] < nw:
                self.problem("enemy %d fires weapon %d of %d" % (i, e["weapon"], nw))
            if e["special"] == "mommy" and not 0 <= e["child"] < nt:
                self.problem("enemy %d has child type %d of %d" % (i, e["child"], nt))
            if e["special"] == "deathshoot" and not 0 <= e["deathshot"] < nw:
                self.problem("enemy %d death shot %d of %d" % (i, e["deathshot"], nw))
        for i, w in enumerate(self.weapons):
            if w["special"] == "createwumkin" and not 0 <= w["created"] < nt:
                self.problem("weapon %d creates type %d of %d" % (i, w["created"], nt))

    def pages(self):
        for p in (self.path("first_run.htm"), self.path(self.iface["help"], "index.htm"),
                  self.path("background.bmp")):
            if not os.path.isfile(p):
                self.problem("missing %s" % p)
        bg = read_bmp(self.path("background.bmp"))
        if (len(bg[0]), len(bg)) != (697, 393):
            self.problem("background is %dx%d, the field is 697x393" % (len(bg[0]), len(bg)))


def read_index(mods):
    r = Reader(os.path.join(mods, "index.txt"))
    r.skip_header()
    n = int(r.item("the number of MODs"))
    entries = []
    for _ in range(n):
        r.separator()
        entries.append((r.item("name"), r.item("folder"), r.item("icon")))
    return entries


def main():
    mods = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "mods")
    problems = []
    for name, folder, icon in read_index(mods):
        icon_path = os.path.join(mods, *icon.split("\\"))
        if not os.path.isfile(icon_path):
            problems.append("%s: icon %s missing" % (name, icon))
        c = ModChecker(os.path.join(mods, *folder.split("\\")), name)
        problems += c.check()
        if c.problems:
            continue
        print("%s: %d enemy types, %d enemy weapons, %d spells (%d at start), %d sprite pairs"
              % (name, len(c.enemies), len(c.weapons), len(c.spells), c.spells_available,
                 len(c.sprites)))
        for t, secs, chans in c.music:
            print("  %-22s %6.1f s  channels %s" % (t, secs, [ch + 1 for ch in chans]))
        for t, secs, peak in c.sounds:
            print("  %-22s %6.2f s  peak %.2f" % (t, secs, peak))
    for p in problems:
        print("PROBLEM", p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
