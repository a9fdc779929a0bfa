"""Writes MOD data files: a header for authors, a blank line, then the values in the order,
with the labels, that the engine's format description gives (formats.json, what
"zimbrool --formats" prints).

Files are Windows-1252 text with CR LF line ends, as MOD readers expect.
"""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "formats.json"),
          encoding="utf-8") as _f:
    FORMATS = json.load(_f)


def q(text):
    """Quotes a value that must keep a comma, or an empty one so it stays visible."""
    return '"%s"' % text if ("," in text or text == "") else text


def flag(value):
    return "#TRUE#" if value else "#FALSE#"


def item(value):
    if isinstance(value, bool):
        return flag(value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, int):
        return str(value)
    return q(value)


def field(label, value):
    return "%s,%s" % (label, item(value))


def body(file, values, tables=(), heading=None, whole=str):
    """The lines after the header in the format's order. values: by field name, outside rows;
    tables: per table, its rows as dicts by field name (a special's added fields included);
    heading(word, number, row): the separator line of a row that has one; whole: how an
    unlabelled whole number is written."""
    fmt = FORMATS[file]
    out = []

    def value(f, v, label=None):
        if fmt["labelled"]:
            out.append(field(label or f["label"], v))
        else:
            out.append(whole(v) if isinstance(v, int) and not isinstance(v, bool) else item(v))

    table = -1
    for part in fmt["parts"]:
        if "separator" in part:
            out.append(part["separator"])
        elif "field" in part:
            value(part["field"], values[part["field"]["name"]])
        elif "count" in part:
            table += 1
            value(part["count"], len(tables[table]))
        else:
            rows = part["rows"]
            one = len(rows["fields"]) == 1 and rows["fields"][0]["name"] == rows["row name"]
            for i, row in enumerate(tables[table]):
                if rows["separator per row"]:
                    out.append(heading(rows["heading"], i, row) if heading else "")
                for f in rows["fields"]:
                    numbered = "%s %d" % (f["label"], i + rows["first number"]) if one else None
                    value(f, row[f["name"]], numbered)
                    for v in f.get("variants", []):
                        if v["word"] == row[f["name"]]:
                            for added in v["adds"]:
                                value(added, row[added["name"]])
    return out


def named(file, data):
    """The values outside rows, named in the format's order from data in that order."""
    names = [p["field"]["name"] for p in FORMATS[file]["parts"] if "field" in p]
    return dict(zip(names, data))


def row(file, table, data):
    """A row of a table as a dict by field name, from its values in the row's order."""
    parts = [p["rows"] for p in FORMATS[file]["parts"] if "rows" in p]
    return dict(zip([f["name"] for f in parts[table]["fields"]], data))


def numbered(word, number, row):
    return "--- %s %d: %s ---" % (word, number, row["name"])


def write(path, header, lines):
    """header: lines of free text (no empty items); lines: the lines after the blank line."""
    for line in header:
        stripped = line.strip()
        if (not stripped or ",," in line.replace(" ", "") or stripped.endswith(",")
                or stripped.startswith(",") or '"' in line):
            raise ValueError("header line would end the header early: %r" % line)
    text = "\r\n".join(header + [""] + lines) + "\r\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


def iface(path, title, folders, captions):
    header = [
        "%s - interface file (iface.txt in the MOD's root folder)." % title,
        "This file names the MOD's sub-folders and the captions of the main window.",
        "Each line below the blank line is a label and a value separated by a comma.",
        "The label is only a reminder for you: the game skips it and reads the value.",
        "First five folders (relative to this MOD's folder): help pages (index.htm)",
        "then data files (game.txt and the rest) then base pictures then mask pictures",
        "and then music files. One separator line follows (blank or a heading without commas).",
        "Then eight captions: the spell list - the health meter - the mana meter - the level",
        "then the score - the start button - the health setting and the mana setting.",
        "An ampersand in a caption underlines the next letter as its Alt access key.",
        "Quote a caption that contains a comma. The free text ends at the first blank line.",
    ]
    lines = body("iface.txt", named("iface.txt", list(folders) + list(captions)))
    write(path, header, lines)


def game(path, title, penalty, decay, expl):
    header = [
        "%s - game values (game.txt)." % title,
        "Hit score penalty: when an enemy shot hurts the wizard the score loses",
        "the shot's power x this value / 5 x difficulty. Use 0 for no penalty.",
        "Score decay per frame: taken off the score on every frame (50 frames a second",
        "at the default speed) so fast players score more. A negative value adds instead.",
        "A separator line follows. Then six picture file names in full (no prefix is added):",
        "large explosion base and mask (a full hit and a hit on the wizard)",
        "small explosion base and mask (a hit halved by an element)",
        "death explosion base and mask (drawn where an enemy dies).",
        "Base names are looked up in the base folder and mask names in the mask folder.",
    ]
    write(path, header, body("game.txt", named("game.txt", [penalty, decay] + list(expl))))


def wizard(path, title, speed, regen, shield_cost, hit_cost, pics):
    header = [
        "%s - the wizard (wizard.txt). Read again at every game start." % title,
        "Speed: pixels the wizard moves per frame.",
        "Mana regeneration: mana added per frame while the shield is down.",
        "Shield cost: mana taken per frame while the shield is up.",
        "Shield hit cost: mana taken per point of power of a shot that the shield stops.",
        "The shield stops a shot only while mana is at least 3 x the shot's power.",
        "Then four picture file names in full: wizard base and mask and shield base",
        "and mask. The shield picture is drawn instead of the wizard and centred on it",
        "so draw the wizard inside the shield. There is no separator in this file.",
        "Maximum health and mana come from the setup panel (x 100) and not from here.",
    ]
    values = named("wizard.txt", [speed, regen, shield_cost, hit_cost] + list(pics))
    write(path, header, body("wizard.txt", values))


def enemies(path, title, word, rows):
    header = [
        "%s - enemy types (enemy.txt): the %s." % (title, word),
        "First the number of types. Then one block per type (the first is type 0)",
        "each starting with a separator line (blank or a heading without commas).",
        "Name: shown in the setup panel's list of types.",
        "Health: hit points at difficulty 5. Spawned and morphed enemies get health / 5 x difficulty.",
        "Speed: pixels moved per frame. Weapon: row number in enmweapon.txt (from 0).",
        "Picture: file name P - the game loads base + P and mask + P.",
        "Fire chance: chance out of 500 per frame to fire (1 = once in ten seconds).",
        "Turn range: each frame a roll of 1 to this picks a new direction on 1 to 4.",
        "Element: empty or a word such as fire. A spell of a different element does half damage.",
        "Kill score: points for a kill / 5 x difficulty. Money chance: percent chance of a coin.",
        "Special: mommy or deathshoot or polyimmune or none (exact lower case).",
        "A mommy has two more lines: child type (row in this file) and child count.",
        "A deathshoot has one more line: the weapon row it fires once when it dies.",
        "A polyimmune enemy is not changed by morph spells. Quote any value with a comma.",
    ]
    table = [{"name": r["name"], "health": r["health"], "speed": r["speed"],
              "weapon type": r["weapon"], "picture": r["picture"], "fire chance": r["fire"],
              "turn range": r["turn"], "element": r["element"], "kill score": r["kill"],
              "money chance": r["money"], "special": r["special"], "child type": r.get("child"),
              "child count": r.get("count"), "death-shot weapon": r.get("deathshot")}
             for r in rows]
    write(path, header, body("enemy.txt", {}, [table], numbered))


def enemy_weapons(path, title, rows):
    header = [
        "%s - enemy weapons (enmweapon.txt). Rows are numbered from 0." % title,
        "First the number of weapons. Then per weapon a separator line and:",
        "Name: for your own reference. Power: damage of a hit on the wizard / 5 x difficulty.",
        "Picture: file name P - the game loads base + P and mask + P.",
        "Speed: pixels the shot falls per frame.",
        "Special: createwumkin or none. A createwumkin shot has one more line: the enemy",
        "type (row in enemy.txt) that appears where it hits the unshielded wizard.",
    ]
    table = [dict(r, **{"created type": r.get("created")}) for r in rows]
    write(path, header, body("enmweapon.txt", {}, [table], numbered))


def spells(path, title, available, rows):
    header = [
        "%s - spells (wizweapon.txt). Read again at every game start." % title,
        "First the number of spells and how many of them (from the top) the wizard",
        "knows at the start. Coins may teach the next ones. Then per spell a separator and:",
        "Name: shown in the spell list after the mana cost. Mana cost: taken per cast.",
        "Damage: hit points an enemy loses per hit (half if the elements differ).",
        "Hits per frame: the most enemies one shot damages in one frame.",
        "Piercing: #TRUE# flies on through enemies and hits again on every frame it",
        "overlaps one. #FALSE# vanishes on its first touch.",
        "Health cost: health taken per cast (a cast needs more health than this).",
        "Picture: file name P - the game loads base + P and mask + P.",
        "Speed: pixels per frame upward (negative falls down). Range: distance it may fly.",
        "Element: empty or a word such as fire. Enemies of another element take half damage.",
        "Special: storm or shockwave or morph or none (exact lower case).",
        "storm: one cast drops many shots from above the field (give a negative speed).",
        "They can strike the wizard too. Two more lines: shot count and spread in pixels.",
        "shockwave: the shot starts at the left edge (x = -10) - draw it as wide as the field.",
        "morph: an enemy hit and not killed turns into the next checked enemy type.",
    ]
    table = [{"name": r["name"], "mana cost": r["mana"], "damage": r["damage"],
              "hits per frame": r["hits"], "piercing": bool(r["pierce"]),
              "health cost": r["health"], "picture": r["picture"], "speed": r["speed"],
              "range": r["range"], "element": r["element"], "special": r["special"],
              "storm count": r.get("count"), "storm spread": r.get("spread")} for r in rows]
    write(path, header, body("wizweapon.txt", named("wizweapon.txt", [available]), [table],
                             numbered))


def money(path, title, coin, fall, score, total, groups):
    header = [
        "%s - coins and their rewards (money.txt)." % title,
        "Coin picture: file name P - the game loads base + P and mask + P.",
        "Fall speed: pixels per frame. Coin score: points per coin / 5 x difficulty.",
        "Total weight: a caught coin rolls 1 to this number. The five rewards follow",
        "in a fixed order each with its weight: new spell then health then mana",
        "regeneration then armour then mana. A roll up to the first weight gives the",
        "first reward and so on (weights add up). A roll above their sum gives only points.",
        "Health and mana: amount added. Regeneration: added to the mana per frame.",
        "Armour: added to the armour (damage is divided by it; it starts at 1).",
        "Each reward names an icon P (base + P and mask + P) shown on the wizard.",
        "A separator line stands before the total weight and before each reward.",
    ]
    values = [coin, fall, score, total] + [v for group in groups for v in group]
    write(path, header, body("money.txt", named("money.txt", values)))


def music(path, title, menu, win, lose, tracks):
    header = [
        "%s - music (music.txt). Files are looked up in the music folder." % title,
        "Menu track: loops on the start panel. Victory and defeat: played once at the end.",
        "A separator line - the number of game tracks - another separator line - then",
        "one line per game track. Game tracks play in turn during games and wrap around.",
    ]
    write(path, header, body("music.txt", named("music.txt", [menu, win, lose]),
                             [[row("music.txt", 0, [t]) for t in tracks]]))


def sounds(path, title, folder, by_kind, casts, deaths, catches):
    header = [
        "%s - sound effects (sounds.txt). Optional: a MOD without it plays no effects." % title,
        "Sound folder: where the files are (empty: the music folder). WAV or OGG files.",
        "A separator line - one sound per event (empty: none) - then three lists of sounds",
        "of their own: spell types (their cast) - enemy types (their death) - rewards",
        "(their catch: 1 new spell 2 health 3 regeneration 4 armor 5 mana). Each list is a",
        "separator line - the number of rows - then per row its number and its sound.",
        "A storm spell sounds the storm instead of the cast. Per frame each event sounds once.",
    ]
    tables = [[row("sounds.txt", t, [number, name]) for number, name in sorted(rows.items())]
              for t, rows in enumerate((casts, deaths, catches))]
    write(path, header, body("sounds.txt", named("sounds.txt", [folder] + list(by_kind)), tables))


def index(path, entries):
    header = [
        "Zimbrool MOD index (index.txt beside the program).",
        "After the blank line: the number of MODs. Then for each MOD a separator line",
        "(blank) and three lines: the name shown - the MOD's folder - its icon picture.",
        "Folder and icon are relative to the program's folder. Use a backslash in paths.",
    ]
    write(path, header, body("index.txt", {}, [[row("index.txt", 0, e) for e in entries]]))


def scheme(path, types, enemies, difficulty, health, checked, more_enemies=False,
           harder=False, regen=None):
    """A start-panel scheme (.zfs): no header, one number or flag per line, CR LF.
    types: the MOD's enemy type names in file order; checked: the names allowed in the game;
    regen: None for no extra enemies, else the frames between them in fifties."""
    def number(v):
        return ("-" if v < 0 else " ") + str(abs(v)) + " "
    unknown = set(checked) - set(types)
    if unknown:
        raise ValueError("%s: no enemy types %s" % (path, sorted(unknown)))
    values = named("*.zfs", [enemies, difficulty, health, 10 - health, int(more_enemies),
                             int(harder), int(regen is not None),
                             regen if regen is not None else 5])
    lines = body("*.zfs", values, [[row("*.zfs", 0, [t in checked]) for t in types]],
                 whole=number)
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
