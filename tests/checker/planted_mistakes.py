#!/usr/bin/env python3
"""Plants one mistake a MOD author makes per copy of a MOD and runs `zimbrool --check` on each.

Every mistake names the line of its cause. A report at that line counts "at the cause", a report
elsewhere "elsewhere", none "silent". Harmless changes are listed too: they must stay silent.
Fails when a mistake that changes play is silent or fewer than nine in ten are at their cause.

usage: planted_mistakes.py ZIMBROOL MOD_FOLDER [--table] [--report-only]
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

CRLF = "\r\n"


def line_of(mod, rel, n):
    with open(os.path.join(mod, rel), "rb") as f:
        return f.read().decode("latin-1").split("\n")[n - 1].rstrip("\r")


class Mistake:
    def __init__(self, name, cause, plant, harmless=False):
        self.name, self.cause, self.plant, self.harmless = name, cause, plant, harmless


def set_line(rel, n, expected, new):
    """Line n of rel (which starts with `expected`) becomes `new` (None deletes it)."""

    def plant(mod):
        path = os.path.join(mod, rel)
        with open(path, "rb") as f:
            lines = f.read().decode("latin-1").split("\n")
        old = lines[n - 1].rstrip("\r")
        if not old.startswith(expected):
            raise SystemExit(f"{rel}:{n} is {old!r}, not {expected!r}: the MOD changed")
        if new is None:
            del lines[n - 1]
        else:
            lines[n - 1] = new + "\r"
        replace(path, "\n".join(lines).encode("latin-1"))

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


def value(name, rel, n, label, new, harmless=False):
    """The value on line n (label `label`) becomes `new`."""
    return Mistake(name, (rel, n), set_line(rel, n, label + ",", f"{label},{new}"), harmless)


def mistakes():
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
        value("child of its own type", E, 66, "Child type", "3"),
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
        value("all spells known at the start", S, 20, "Spells known at start", "8", harmless=True),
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
        Mistake("a scheme value out of range", ("Hard.zfs", 2), set_line("Hard.zfs", 2, " 19", " 800")),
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


REPORT = re.compile(r"^(.*?)(?::(\d+))?: (error|warning): ")


def check(zimbrool, folder):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([zimbrool, "--check", folder], capture_output=True, text=True,
                         errors="replace", env=env, timeout=120)
    problems = []
    for line in run.stdout.splitlines():
        m = REPORT.match(line)
        if m:
            problems.append((m.group(1), int(m.group(2) or 0), line))
    return problems


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    zimbrool, source = os.path.abspath(args[0]), os.path.abspath(args[1])
    table, report_only = "--table" in sys.argv, "--report-only" in sys.argv
    counts = {"at the cause": 0, "elsewhere": 0, "silent": 0}
    harmless_reported, failures = [], []
    with tempfile.TemporaryDirectory() as scratch:
        for n, m in enumerate(mistakes()):
            mod = os.path.join(scratch, f"Planted{n}")
            shutil.copytree(source, mod, copy_function=os.link)
            m.plant(mod)
            problems = check(zimbrool, mod)
            rel, line = m.cause
            at_cause = any(p[0] == os.path.join(mod, rel) and p[1] == line for p in problems)
            if m.harmless:
                if problems:
                    harmless_reported.append(m.name)
                verdict = "harmless, reported" if problems else "harmless"
            else:
                verdict = "at the cause" if at_cause else "elsewhere" if problems else "silent"
                counts[verdict] += 1
                if verdict != "at the cause":
                    failures.append((m.name, verdict, problems[:2]))
            if table:
                print(f"{verdict:18} {rel}:{line:<4} {m.name}")
            shutil.rmtree(mod)
    total = sum(counts.values())
    print(f"{total} mistakes that change play: " + ", ".join(f"{v} {k}" for k, v in counts.items())
          + f"; {len(mistakes()) - total} harmless, {len(harmless_reported)} of them reported")
    for name, verdict, problems in failures:
        print(f"  {verdict}: {name}" + "".join("\n      " + p[2] for p in problems))
    if report_only:
        return 0
    ok = counts["silent"] == 0 and counts["at the cause"] * 10 >= total * 9
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
