#!/usr/bin/env python3
"""Plants one mistake a MOD author makes per copy of a MOD and runs `zimbrool --check` on each.

Every mistake names the line of its cause and its family: the grammar of the files and single
values, or a rule of play (Hit, Seen, Killed and survived, Afforded, Rewarded, Ends, Starts,
Listed, Index). The mistakes of play are found by the fields' labels, so the same mistake is
planted on a MOD made from the template and on both bundled MODs. A report at the line of the
cause counts "at the cause", a report elsewhere "elsewhere", none "silent". Harmless changes are
listed too: they must stay silent, as must the MODs as they are.
Fails when a MOD as it is reports anything, when a mistake that changes play is silent, or when
fewer than nine in ten are found at their cause.

usage: planted_mistakes.py ZIMBROOL MODS_FOLDER [--table] [--report-only]
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

FAMILIES = ["Grammar", "Hit", "Seen", "Killed and survived", "Afforded", "Rewarded", "Ends",
            "Starts", "Listed", "Index"]


class Mistake:
    """One planted mistake. plant(mod) changes a copy of the MOD; a catalogue mistake's
    plant(user) writes the user's data folder instead, and its cause is relative to it."""

    def __init__(self, name, cause, plant, harmless=False, family="Grammar", catalogue=False):
        self.name, self.cause, self.plant, self.harmless = name, cause, plant, harmless
        self.family, self.catalogue = family, catalogue
        self.mod = ""


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1").split("\n")


def write_lines(path, lines):
    replace(path, "\n".join(lines).encode("latin-1"))


def set_line(rel, n, expected, new):
    """Line n of rel (which starts with `expected`) becomes `new` (None deletes it)."""

    def plant(mod):
        path = os.path.join(mod, rel)
        lines = read_lines(path)
        old = lines[n - 1].rstrip("\r")
        if not old.startswith(expected):
            raise SystemExit(f"{rel}:{n} is {old!r}, not {expected!r}: the MOD changed")
        if new is None:
            del lines[n - 1]
        else:
            lines[n - 1] = new + "\r"
        write_lines(path, lines)

    return plant


def replace(path, data):
    # The copy's files are links to the MOD's: a new file, never a write through the link.
    if os.path.exists(path):
        os.unlink(path)
    with open(path, "wb") as f:
        f.write(data)


def remove(rel):
    return lambda mod: os.unlink(os.path.join(mod, rel))


def write(rel, data):
    return lambda mod: replace(os.path.join(mod, rel), data)


def transform(rel, change):
    def plant(mod):
        path = os.path.join(mod, rel)
        with open(path, "rb") as f:
            data = f.read()
        replace(path, change(data))

    return plant


def value(name, rel, n, label, new, harmless=False, family="Grammar"):
    """The value on line n (label `label`) becomes `new`."""
    return Mistake(name, (rel, n), set_line(rel, n, label + ",", f"{label},{new}"), harmless, family)


def grammar_mistakes():
    """Mistakes of the files' grammar and single values, on Zorbleflux's own lines."""
    E, W, S = "data/enemy.txt", "data/enmweapon.txt", "data/wizweapon.txt"
    G, Z, M, U, SND = "data/game.txt", "data/wizard.txt", "data/money.txt", "data/music.txt", "data/sounds.txt"
    I = "iface.txt"
    bmp_cut = lambda data: data[:200]
    utf16 = lambda data: b"\xff\xfe" + data.decode("latin-1").encode("utf-16-le")
    return [
        # iface.txt
        value("data folder misspelt", I, 14, "Data folder", "dat"),
        value("base folder misspelt", I, 15, "Base picture folder", "bsae"),
        value("mask folder misspelt", I, 16, "Mask picture folder", "masks"),
        value("music folder misspelt", I, 17, "Music folder", "musik"),
        value("help folder misspelt", I, 13, "Help folder", "hlep"),
        Mistake("last caption deleted", (I, 26), set_line(I, 26, "Mana setting caption", None)),
        value("caption with an open quote", I, 19, "Spell list caption", '"Spells:'),
        value("start caption too long", I, 24, "Start button caption",
              "START POPPING EVERY SINGLE WUMKIN ON THE WHOLE FIELD RIGHT NOW PLEASE"),
        value("caption reworded", I, 20, "Health caption", "Life:", harmless=True),
        # enemy.txt
        value("type count too large", E, 17, "Number of types", "9"),
        Mistake("type count too small", (E, 105), set_line(E, 17, "Number of types", "Number of types,7")),
        value("type count not a number", E, 17, "Number of types", "8x"),
        value("health typo", E, 20, "Health", "4O"),
        value("negative health", E, 20, "Health", "-40"),
        value("zero health", E, 20, "Health", "0"),
        value("speed beyond the field", E, 21, "Speed", "9999"),
        value("negative enemy speed", E, 21, "Speed", "-2"),
        value("weapon beyond the rows", E, 22, "Weapon", "9"),
        value("negative weapon", E, 22, "Weapon", "-1"),
        value("picture name typo", E, 23, "Picture", "blobet.bmp"),
        value("turn range 0", E, 25, "Turn range", "0"),
        value("turn range 1", E, 25, "Turn range", "1"),
        value("negative turn range", E, 25, "Turn range", "-5"),
        value("element with a capital", E, 38, "Element", "Fire"),
        value("special with a capital", E, 65, "Special", "Mommy"),
        value("child of its own type", E, 66, "Child type", "3", family="Ends"),
        value("child beyond the rows", E, 66, "Child type", "99"),
        value("child count filling the field", E, 67, "Child count", "500"),
        value("death-shot weapon beyond the rows", E, 80, "Death shot weapon", "7"),
        Mistake("missing comma", (E, 27), set_line(E, 27, "Kill score", "Kill score 50")),
        value("extra comma", E, 20, "Health", "40,"),
        value("money chance beyond 16 bits", E, 28, "Money chance", "99999"),
        value("fire chance in words", E, 24, "Fire chance", "three"),
        Mistake("separator deleted", (E, 30), set_line(E, 30, "--- Type 1", None)),
        value("element on one side only", E, 50, "Element", "ice"),
        value("name changed", E, 19, "Name", "Blobby", harmless=True),
        value("kill score changed", E, 27, "Kill score", "75", harmless=True),
        value("money chance changed", E, 28, "Money chance", "10", harmless=True),
        # enmweapon.txt
        value("weapon count too large", W, 9, "Number of weapons", "6"),
        Mistake("weapon count too small", (W, 34), set_line(W, 9, "Number of weapons", "Number of weapons,4")),
        value("negative power", W, 12, "Power", "-15"),
        value("shots rise", W, 14, "Speed", "-4"),
        value("shots stay", W, 14, "Speed", "0"),
        value("weapon picture typo", W, 13, "Picture", "goo2.bmp"),
        value("special with capitals", W, 39, "Special", "CreateWumkin"),
        value("created type beyond the rows", W, 40, "Created type", "50"),
        value("power with a blank", W, 12, "Power", "1 5"),
        Mistake("special line deleted", (W, 15), set_line(W, 15, "Special", None)),
        value("unquoted comma in a name", W, 11, "Name", "Goo, Drop"),
        value("power changed", W, 12, "Power", "30", harmless=True),
        # game.txt
        value("negative hit penalty", G, 12, "Hit score penalty", "-2"),
        value("huge hit penalty", G, 12, "Hit score penalty", "1e300"),
        value("negative score decay", G, 13, "Score decay per frame", "-0.05"),
        value("decimal comma", G, 13, "Score decay per frame", "0,05"),
        value("huge score decay", G, 13, "Score decay per frame", "1e12"),
        value("explosion picture typo", G, 15, "Large explosion base", "baseexplarge.bmp"),
        value("explosion mask typo", G, 18, "Small explosion mask", "maskexplsmal.bmp"),
        Mistake("explosion separator deleted", (G, 14), set_line(G, 14, "--- Explosions", None)),
        value("score decay changed", G, 13, "Score decay per frame", "0.1", harmless=True),
        # wizard.txt
        value("negative wizard speed", Z, 12, "Speed", "-5"),
        value("wizard speed 0", Z, 12, "Speed", "0"),
        value("negative mana regeneration", Z, 13, "Mana regeneration", "-0.6"),
        value("negative shield cost", Z, 14, "Shield cost", "-2.5"),
        value("negative shield hit cost", Z, 15, "Shield hit cost", "-1"),
        value("wizard picture typo", Z, 16, "Wizard base", "basewizzard.bmp"),
        value("shield mask typo", Z, 19, "Shield mask", "maskshield.bmp"),
        value("wizard speed in words", Z, 12, "Speed", "five"),
        value("mana regeneration typo", Z, 13, "Mana regeneration", "0.6.1"),
        value("wizard speed a fraction", Z, 12, "Speed", "5.5", harmless=True),
        Mistake("wizard.txt in UTF-16", (Z, 1), transform(Z, utf16)),
        # wizweapon.txt
        value("spell count too large", S, 19, "Number of spells", "9"),
        Mistake("spell count too small", (S, 95), set_line(S, 19, "Number of spells", "Number of spells,6")),
        value("no spell at the start", S, 20, "Spells known at start", "0"),
        value("negative mana cost", S, 23, "Mana cost", "-5"),
        value("zero damage", S, 24, "Damage", "0"),
        value("negative damage", S, 24, "Damage", "-10"),
        value("zero hits per frame", S, 25, "Hits per frame", "0"),
        value("hits per frame wrapping to 0", S, 25, "Hits per frame", "65536"),
        value("piercing as a word", S, 26, "Piercing", "yes"),
        value("negative health cost", S, 27, "Health cost", "-10"),
        value("spell picture typo", S, 28, "Picture", "sparks.bmp"),
        value("spell speed 0", S, 29, "Speed", "0"),
        value("spell falling", S, 29, "Speed", "-9"),
        value("range 0", S, 30, "Range", "0"),
        value("negative range", S, 30, "Range", "-100"),
        value("storm rising", S, 89, "Speed", "6"),
        value("storm of no shots", S, 93, "Storm shot count", "0"),
        value("storm filling the table", S, 93, "Storm shot count", "20000"),
        value("storm with a capital", S, 92, "Special", "Storm"),
        value("spell element with a capital", S, 43, "Element", "Fire"),
        value("unquoted comma in a spell name", S, 22, "Name", "Spark, Dart"),
        Mistake("element line deleted", (S, 31), set_line(S, 31, "Element", None)),
        value("mana cost typo", S, 23, "Mana cost", "5x"),
        # Every spell known: the new-spell reward (money.txt line 19) gives nothing.
        Mistake("all spells known at the start", (M, 19),
                set_line(S, 20, "Spells known at start", "Spells known at start,8"), family="Rewarded"),
        value("damage changed", S, 24, "Damage", "12", harmless=True),
        # money.txt
        value("coin picture typo", M, 13, "Coin picture", "coins.bmp"),
        value("total weight 0", M, 17, "Total weight", "0"),
        value("negative total weight", M, 17, "Total weight", "-5"),
        value("negative weight", M, 19, "Weight", "-20"),
        value("weight beyond 16 bits", M, 19, "Weight", "99999"),
        value("icon typo", M, 24, "Icon", "iconheart2.bmp"),
        value("amount in words", M, 23, "Health added", "lots"),
        value("extra comma after the fall speed", M, 14, "Fall speed", "2,"),
        Mistake("reward separator deleted", (M, 21), set_line(M, 21, "--- Reward 2", None)),
        value("weight changed", M, 19, "Weight", "21", harmless=True),
        # music.txt
        value("track count too large", U, 10, "Number of game tracks", "4"),
        Mistake("track count too small", (U, 14), set_line(U, 10, "Number of game tracks", "Number of game tracks,2")),
        value("track name typo", U, 12, "Game track 1", "wumkin_walz.mid"),
        value("menu track typo", U, 6, "Menu track", "menu.midi"),
        value("track count in words", U, 10, "Number of game tracks", "three"),
        Mistake("a track that is not music", (U, 14), write("music/moonlit_pop.mid", b"not music at all")),
        # sounds.txt
        value("sound name typo", SND, 11, "Cast", "cats.wav"),
        Mistake("a sound that is not a sound", (SND, 12), write("sounds/hit.wav", b"RIFF junk, not a wave")),
        value("sound folder misspelt", SND, 9, "Sound folder", "sound"),
        value("sound row count too large", SND, 25, "Number of rows", "8"),
        value("cast sound of a spell beyond the rows", SND, 36, "Spell type", "99"),
        value("sound of no event", SND, 11, "Cast", '""', harmless=True),
        # pictures by their contents
        Mistake("a truncated BMP", (E, 23), transform("base/basebloblet.bmp", bmp_cut)),
        Mistake("a mask of another size", (E, 35), transform("mask/maskemberwum.bmp", bmp_resized)),
        Mistake("background picture missing", ("background.bmp", 0), remove("background.bmp")),
        # encodings
        Mistake("a name in another code page", (E, 19),
                set_line(E, 19, "Name", "Name,\xc1\xe4\xee\xeb\xe5\xf2")),
        # schemes
        Mistake("a scheme value out of range", ("Hard.zfs", 2), set_line("Hard.zfs", 2, " 8", " 800")),
        Mistake("a scheme flag misspelt", ("Hard.zfs", 8), set_line("Hard.zfs", 8, "#TRUE#", "#TURE#")),
    ]



def bmp_resized(data):
    # A 24-bit BMP one pixel wider than it was: the same rows, each padded again.
    width, height = struct.unpack_from("<ii", data, 18)
    offset = struct.unpack_from("<I", data, 10)[0]
    stride = (width * 3 + 3) & ~3
    wider = ((width + 1) * 3 + 3) & ~3
    rows = b"".join(
        data[offset + y * stride: offset + y * stride + width * 3] + b"\0\0\0" + b"\0" * (wider - (width + 1) * 3)
        for y in range(abs(height)))
    header = bytearray(data[:offset])
    struct.pack_into("<i", header, 18, width + 1)
    struct.pack_into("<I", header, 2, offset + len(rows))
    struct.pack_into("<I", header, 34, len(rows))
    return bytes(header) + rows


# --- Pictures -------------------------------------------------------------------------------

WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def read_bmp(path):
    """A 24-bit BMP's rows, top first, of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack_from("<ii", data, 18)
    offset = struct.unpack_from("<I", data, 10)[0]
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        at = offset + y * stride
        rows.append([(data[at + 3 * x + 2], data[at + 3 * x + 1], data[at + 3 * x]) for x in range(width)])
    return rows[::-1] if height > 0 else rows


def bmp(rows):
    """A 24-bit BMP of rows, top first."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    body = b"".join(bytes(c for px in row for c in (px[2], px[1], px[0])) + b"\0" * (stride - width * 3)
                    for row in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + body


def pair(name, base, mask):
    """The sprite pair "base"/"mask" + name becomes the pictures base(rows) and mask(rows)."""

    def plant(mod):
        b = os.path.join(mod, "base", "base" + name)
        m = os.path.join(mod, "mask", "mask" + name)
        rows_b, rows_m = read_bmp(b), read_bmp(m)
        replace(b, bmp(base(rows_b)))
        replace(m, bmp(mask(rows_m)))

    return plant


def filled(w, h, colour):
    return lambda rows: [[colour] * w for _ in range(h)]


def same(rows):
    return rows


def all_of(colour):
    return lambda rows: [[colour] * len(r) for r in rows]


def shifted_half(rows):
    # The mask moved half its width to the right: its shape no longer matches the picture's.
    w = len(rows[0])
    return [[WHITE] * (w // 2) + r[: w - w // 2] for r in rows]


# --- Fields found by their labels, so that one mistake fits every MOD -----------------------

class Mod:
    """A MOD's files as they are, to find a field's line by its label."""

    def __init__(self, name, folder):
        self.name, self.folder = name, folder

    def line(self, rel, label, n=0):
        """The line of the n-th value labelled `label` after the file's header."""
        lines = read_lines(os.path.join(self.folder, rel))
        start = next(i for i, text in enumerate(lines) if text.strip() == "")
        hits = [i + 1 for i in range(start + 1, len(lines)) if lines[i].startswith(label)]
        if n >= len(hits):
            raise SystemExit(f"{self.name}: {rel} has no value {n} labelled {label!r}")
        return hits[n]

    def count(self, rel, label):
        lines = read_lines(os.path.join(self.folder, rel))
        start = next(i for i, text in enumerate(lines) if text.strip() == "")
        return sum(1 for text in lines[start + 1:] if text.startswith(label))

    def value(self, rel, label, n=0):
        text = read_lines(os.path.join(self.folder, rel))[self.line(rel, label, n) - 1].rstrip("\r")
        return text.split(",", 1)[1]

    def set(self, rel, label, n, new):
        """A plant: the n-th value labelled `label` becomes `new` (lines with CR LF ends)."""
        at = self.line(rel, label, n)

        def plant(mod):
            path = os.path.join(mod, rel)
            lines = read_lines(path)
            old = lines[at - 1]
            lines[at - 1] = old[: old.index(",") + 1] + new + ("\r" if old.endswith("\r") else "")
            write_lines(path, lines)

        return plant

    def field(self, family, name, rel, label, n, new, harmless=False):
        return Mistake(name, (rel, self.line(rel, label, n)), self.set(rel, label, n, new),
                       harmless, family)

    def every(self, rel, label, new):
        """A plant: every value labelled `label` becomes `new`."""
        plants = [self.set(rel, label, n, new) for n in range(self.count(rel, label))]
        return both(*plants)


def both(*plants):
    def plant(mod):
        for p in plants:
            p(mod)

    return plant


def insert_after(rel, at, new_lines):
    """A plant: new lines (CR LF ends) after line `at`."""

    def plant(mod):
        path = os.path.join(mod, rel)
        lines = read_lines(path)
        lines[at:at] = [t + "\r" for t in new_lines]
        write_lines(path, lines)

    return plant


E, W, S = "data/enemy.txt", "data/enmweapon.txt", "data/wizweapon.txt"
G, Z, M = "data/game.txt", "data/wizard.txt", "data/money.txt"


def play_mistakes(m):
    """Mistakes of play on MOD m, each found by the rules, not by the grammar."""
    types = m.count(E, "Health")
    scheme = sorted(f for f in os.listdir(m.folder) if f.endswith(".zfs"))[0]
    picture = m.value(E, "Picture")
    coin = m.value(M, "Coin picture")
    spell_picture = m.value(S, "Picture")
    out = [
        # Hit: a step longer than what it must meet, a range short of the top.
        m.field("Hit", "a spell faster than an enemy is tall", S, "Speed", 0, "80"),
        m.field("Hit", "a spell of short range", S, "Range", 0, "60"),
        m.field("Hit", "an enemy shot crossing the field in a frame", W, "Speed", 0, "500"),
        m.field("Hit", "an enemy shot stepping over the wizard", W, "Speed", 0, "70"),
        m.field("Hit", "a spell speed raised a little", S, "Speed", 0, "10", harmless=True),
        # Seen: specks, boxes, masks of no or all or another shape.
        Mistake("an enemy of 1 x 1 pixels", (E, m.line(E, "Picture")),
                pair(picture, filled(1, 1, (200, 40, 40)), filled(1, 1, BLACK)), family="Seen"),
        Mistake("an enemy mask all white", (E, m.line(E, "Picture")),
                pair(picture, same, all_of(WHITE)), family="Seen"),
        Mistake("an enemy mask all black", (E, m.line(E, "Picture")),
                pair(picture, same, all_of(BLACK)), family="Seen"),
        Mistake("an enemy mask off its picture", (E, m.line(E, "Picture")),
                pair(picture, same, shifted_half), family="Seen"),
        Mistake("a coin of 2 x 2 pixels", (M, m.line(M, "Coin picture")),
                pair(coin, filled(2, 2, (250, 220, 0)), filled(2, 2, BLACK)), family="Seen"),
        Mistake("an enemy wider than the field", (E, m.line(E, "Picture")),
                pair(picture, filled(720, 20, (90, 200, 90)), filled(720, 20, BLACK)), family="Seen"),
        Mistake("a spell of one pixel", (S, m.line(S, "Picture")),
                pair(spell_picture, filled(1, 1, (90, 90, 250)), filled(1, 1, BLACK)), family="Seen"),
        # Killed and survived.
        m.field("Killed and survived", "an enemy of health 2,000,000,000", E, "Health", 0, "2000000000"),
        m.field("Killed and survived", "an enemy of health 200,000", E, "Health", types - 1, "200000"),
        m.field("Killed and survived", "a weapon that kills in one hit", W, "Power", 0, "2000"),
        m.field("Killed and survived", "a weapon that does no damage", W, "Power", 0, "0"),
        Mistake("no enemy type fires", (E, m.line(E, "Fire chance")),
                m.every(E, "Fire chance", "0"), family="Killed and survived"),
        m.field("Killed and survived", "an enemy firing on every frame", E, "Fire chance", 0, "500"),
        m.field("Killed and survived", "an enemy's health doubled", E, "Health", 0,
                str(2 * int(m.value(E, "Health"))), harmless=True),
        # Afforded.
        m.field("Afforded", "a spell dearer than any mana", S, "Mana cost", 0, "1000"),
        m.field("Afforded", "a spell dearer than any health", S, "Health cost", 0, "950"),
        m.field("Afforded", "a free shield", Z, "Shield cost", 0, "0"),
        Mistake("a free shield that stops shots for free", (Z, m.line(Z, "Shield cost")),
                both(m.set(Z, "Shield cost", 0, "0"), m.set(Z, "Shield hit cost", 0, "0")),
                family="Afforded"),
        m.field("Afforded", "a mana regeneration outrunning every cost", Z, "Mana regeneration", 0, "100"),
        # Rewarded.
        Mistake("no enemy type drops a coin", (E, m.line(E, "Money chance")),
                m.every(E, "Money chance", "0"), family="Rewarded"),
        m.field("Rewarded", "coins that never fall", M, "Fall speed", 0, "0"),
        m.field("Rewarded", "coins that rise", M, "Fall speed", 0, "-2"),
        m.field("Rewarded", "coins falling through the wizard", M, "Fall speed", 0, "90"),
        m.field("Rewarded", "a total weight short of the weights", M, "Total weight", 0, "20"),
        Mistake("every weight 0", (M, m.line(M, "Total weight")),
                m.every(M, "Weight", "0"), family="Rewarded"),
        m.field("Rewarded", "a health reward that harms", M, "Health added", 0, "-150"),
        m.field("Rewarded", "an armour reward of -1.5", M, "Armour added", 0, "-1.5"),
        m.field("Rewarded", "a regeneration reward that slows", M, "Regeneration added", 0, "-0.5"),
        m.field("Rewarded", "a mana reward that drains", M, "Mana added", 0, "-100"),
        m.field("Rewarded", "a kill score below zero", E, "Kill score", 0, "-500"),
        m.field("Rewarded", "a coin score below zero", M, "Coin score", 0, "-100"),
        m.field("Rewarded", "a score decay that outruns the kills", G, "Score decay per frame", 0, "40"),
        m.field("Rewarded", "a coin score raised", M, "Coin score", 0, "150", harmless=True),
        # Starts.
        Mistake("a scheme with no type ticked", (scheme, 7),
                transform(scheme, lambda d: d.replace(b"#TRUE#", b"#FALSE#")), family="Starts"),
        Mistake("a scheme listing fewer types than the MOD", (scheme, 7), fewer_types(scheme),
                family="Starts"),
        Mistake("a scheme listing more types than the MOD", (scheme, 7), more_types(scheme),
                family="Starts"),
        m.field("Starts", "an empty start caption", "iface.txt", "Start button caption", 0, '""'),
        m.field("Starts", "an empty type name", E, "Name", 0, '""'),
        m.field("Starts", "a start caption reworded", "iface.txt", "Start button caption", 0, "&GO!",
                harmless=True),
    ]
    out += ends_mistakes(m, types)
    out += [fast_spells_and_a_still_creation(m)] if types == 1 else []
    for x in out:
        x.mod = m.name
    return out


def fewer_types(scheme):
    def change(data):
        lines = data.split(b"\r\n")
        n = int(lines[6])
        keep = max(1, n - 1) if n > 1 else 0
        lines[6] = b" %d " % keep
        del lines[7 + keep: 7 + n]
        return b"\r\n".join(lines)

    return transform(scheme, change)


def more_types(scheme):
    def change(data):
        lines = data.split(b"\r\n")
        n = int(lines[6])
        lines[6] = b" %d " % (n + 1)
        lines.insert(7 + n, b"#TRUE#")
        return b"\r\n".join(lines)

    return transform(scheme, change)


def ends_mistakes(m, types):
    """Loops of deaths: a mommy of its own type, two types making each other, a death shot
    that creates the type that fires it."""
    out = []
    specials = [m.value(E, "Special", r) for r in range(types)]
    for r, special in enumerate(specials):
        if special == "none":
            at = m.line(E, "Special", r)
            out.append(Mistake(f"type {r} made a mommy of itself", (E, at + 1),
                               both(m.set(E, "Special", r, "mommy"),
                                    insert_after(E, at, [f"Child type,{r}", "Child count,2"])),
                               family="Ends"))
            break
    mommies = [r for r, s in enumerate(specials) if s == "mommy"]
    plain = [r for r, s in enumerate(specials) if s == "none"]
    if mommies and plain:
        child = int(m.value(E, "Child type", 0))
        r = child if specials[child] == "none" else plain[-1]
        at = m.line(E, "Special", r)
        out.append(Mistake(f"the child type {r} made a mommy of its mother", (E, at + 1),
                           both(m.set(E, "Special", r, "mommy"), m.set(E, "Child type", 0, str(r)),
                                insert_after(E, at, [f"Child type,{mommies[0]}", "Child count,1"])),
                           family="Ends"))
    creators = [w for w in range(m.count(W, "Special")) if m.value(W, "Special", w) == "createwumkin"]
    shooters = [r for r, s in enumerate(specials) if s == "deathshoot"]
    if creators and shooters:
        r, w = shooters[0], creators[0]
        out.append(Mistake("a death shot that creates its own type", (E, m.line(E, "Death shot weapon")),
                           both(m.set(E, "Death shot weapon", 0, str(w)),
                                m.set(W, "Created type", 0, str(r))),
                           family="Ends"))
    return out


def fast_spells_and_a_still_creation(m):
    """The template's one type made by its own weapon where the wizard stands, still, with a
    spell too fast to meet it there."""
    at = m.line(W, "Special")
    return Mistake("an enemy of speed 0 created out of the spells' reach", (E, m.line(E, "Speed")),
                   both(m.set(E, "Speed", 0, "0"), m.set(S, "Speed", 0, "30"),
                        m.set(W, "Special", 0, "createwumkin"),
                        insert_after(W, at, ["Created type,0"])),
                   family="Killed and survived")


# --- The user's MODs and index ---------------------------------------------------------------

def user_index(entries, count=None):
    """A user's index.txt of (name, folder) entries; each folder is a copy of Zorbleflux."""
    n = len(entries) if count is None else count
    return "mine\n\n" + str(n) + "\n" + "".join(f"\n{name}\n{folder}\n{folder}\\icon.bmp\n"
                                                for name, folder in entries)


def catalogue_mistake(family, name, line, entries, count=None, harmless=False):
    def plant(user, mods):
        for _, folder in entries:
            if not os.path.exists(os.path.join(user, folder)):
                shutil.copytree(os.path.join(mods, "Zorbleflux"), os.path.join(user, folder),
                                copy_function=os.link)
        with open(os.path.join(user, "index.txt"), "w") as f:
            f.write(user_index(entries, count))

    m = Mistake(name, ("index.txt", line), plant, harmless, family, catalogue=True)
    m.mod = "user's index"
    return m


def catalogue_mistakes():
    # Lines: 3 the count; an entry's name at 5, 9, 13, ...
    return [
        catalogue_mistake("Listed", "a user's MOD named like a bundled one", 9,
                          [("My MOD", "Mine"), ("Zorbleflux", "ZCopy")]),
        catalogue_mistake("Listed", "a user's MOD named like the other bundled one", 5,
                          [("Bubblemere", "BCopy")]),
        catalogue_mistake("Listed", "a bundled name with a trailing blank", 5,
                          [("Zorbleflux ", "ZCopy")]),
        catalogue_mistake("Index", "a count that is not a number", 3, [("My MOD", "Mine")], count="one"),
        catalogue_mistake("Index", "an entry beyond the count", 9,
                          [("My MOD", "Mine"), ("Second", "Two")], count=1),
        catalogue_mistake("Index", "a count beyond the entries", 3, [("My MOD", "Mine")], count=2),
        catalogue_mistake("Listed", "a MOD of a name of its own", 5, [("My MOD", "Mine")],
                          harmless=True),
    ]


REPORT = re.compile(r"^(.*?)(?::(\d+))?: (error|warning): ")


def check(zimbrool, folder, home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", HOME=home,
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    run = subprocess.run([zimbrool, "--check"] + ([folder] if folder else []), capture_output=True,
                         text=True, errors="replace", env=env, timeout=120)
    problems = []
    for line in run.stdout.splitlines():
        m = REPORT.match(line)
        if m:
            problems.append((m.group(1), int(m.group(2) or 0), line))
    return problems


def make_template(zimbrool, home):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", HOME=home,
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    subprocess.run([zimbrool, "--new-mod", "Planted Template"], check=True, env=env,
                   capture_output=True, timeout=120)
    user = os.path.join(home, "data", "Zimbrool")
    folder = next(os.path.join(user, f) for f in os.listdir(user) if f.startswith("Planted"))
    return folder


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    zimbrool, mods = os.path.abspath(args[0]), os.path.abspath(args[1])
    table, report_only = "--table" in sys.argv, "--report-only" in sys.argv
    counts = {"at the cause": 0, "elsewhere": 0, "silent": 0}
    by_family = {f: [0, 0] for f in FAMILIES}  # at the cause, of
    harmless_reported, failures = [], []
    with tempfile.TemporaryDirectory() as scratch:
        home = os.path.join(scratch, "home")
        template = make_template(zimbrool, os.path.join(scratch, "maker"))
        sources = [Mod("Zorbleflux", os.path.join(mods, "Zorbleflux")),
                   Mod("Bubblemere", os.path.join(mods, "Bubblemere")),
                   Mod("the template", template)]
        clean = []
        for src in sources:
            problems = check(zimbrool, src.folder, home)
            clean += [p[2] for p in problems]
        planted = [(sources[0], x) for x in grammar_mistakes()]
        for x in planted:
            x[1].mod = "Zorbleflux"
        for src in sources:
            planted += [(src, x) for x in play_mistakes(src)]
        planted += [(None, x) for x in catalogue_mistakes()]
        for n, (src, m) in enumerate(planted):
            rel, line = m.cause
            if m.catalogue:
                user = os.path.join(scratch, f"user{n}")
                os.makedirs(os.path.join(user, "data", "Zimbrool"))
                folder = os.path.join(user, "data", "Zimbrool")
                m.plant(folder, mods)
                problems = check(zimbrool, "", user)
                cause_file = os.path.join(folder, rel)
            else:
                folder = os.path.join(scratch, f"Planted{n}")
                shutil.copytree(src.folder, folder, copy_function=os.link)
                m.plant(folder)
                problems = check(zimbrool, folder, home)
                cause_file = os.path.join(folder, rel)
            at_cause = any(p[0] == cause_file and p[1] == line for p in problems)
            if m.harmless:
                if problems:
                    harmless_reported.append((m.mod, m.name, problems[:2]))
                verdict = "harmless, reported" if problems else "harmless"
            else:
                verdict = "at the cause" if at_cause else "elsewhere" if problems else "silent"
                counts[verdict] += 1
                by_family[m.family][1] += 1
                by_family[m.family][0] += at_cause
                if verdict != "at the cause":
                    failures.append((m.mod, m.name, verdict, problems[:2]))
            if table:
                said = next((p[2][len(cause_file):] for p in problems
                             if p[0] == cause_file and p[1] == line), "")
                print(f"{verdict:18} {m.family:20} {m.mod:12} {rel}:{line:<4} {m.name}" +
                      (f"\n{'':18} {said}" if said and m.family != "Grammar" else ""))
            shutil.rmtree(folder if not m.catalogue else os.path.dirname(os.path.dirname(folder)))
    total = sum(counts.values())
    print(f"{total} mistakes that change play: " + ", ".join(f"{v} {k}" for k, v in counts.items())
          + f"; {len(planted) - total} harmless, {len(harmless_reported)} of them reported")
    print("by family (at the cause / planted): " +
          ", ".join(f"{f} {a}/{b}" for f, (a, b) in by_family.items()))
    for line in clean:
        print("  a MOD as it is: " + line)
    for mod, name, verdict, problems in failures:
        print(f"  {verdict}: {name} ({mod})" + "".join("\n      " + p[2] for p in problems))
    for mod, name, problems in harmless_reported:
        print(f"  harmless, reported: {name} ({mod})" + "".join("\n      " + p[2] for p in problems))
    if report_only:
        return 0
    few = [f for f, (_, b) in by_family.items() if b < 3]
    ok = not clean and not few and counts["silent"] == 0 and counts["at the cause"] * 10 >= total * 9
    if few:
        print("fewer than three mistakes in: " + ", ".join(few))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
