"""Writes MOD data files: a header for authors, a blank line, then labelled values.

Files are Windows-1252 text with CR LF line ends, as MOD readers expect.
"""
import os


def q(text):
    """Quotes a value that must keep a comma, or an empty one so it stays visible."""
    return '"%s"' % text if ("," in text or text == "") else text


def flag(value):
    return "#TRUE#" if value else "#FALSE#"


def field(label, value):
    if isinstance(value, bool):
        value = flag(value)
    elif isinstance(value, float):
        value = repr(value)
    elif isinstance(value, int):
        value = str(value)
    else:
        value = q(value)
    return "%s,%s" % (label, value)


def write(path, header, body):
    """header: lines of free text (no empty items); body: the lines after the blank line."""
    for line in header:
        stripped = line.strip()
        if (not stripped or ",," in line.replace(" ", "") or stripped.endswith(",")
                or stripped.startswith(",") or '"' in line):
            raise ValueError("header line would end the header early: %r" % line)
    text = "\r\n".join(header + [""] + body) + "\r\n"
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
    names = ["Help folder", "Data folder", "Base picture folder", "Mask picture folder",
             "Music folder"]
    body = [field(n, v) for n, v in zip(names, folders)]
    body.append("--- Captions ---")
    cap_names = ["Spell list caption", "Health caption", "Mana caption", "Level caption",
                 "Score caption", "Start button caption", "Health setting caption",
                 "Mana setting caption"]
    body += [field(n, v) for n, v in zip(cap_names, captions)]
    write(path, header, body)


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
    body = [field("Hit score penalty", penalty), field("Score decay per frame", decay),
            "--- Explosions ---"]
    labels = ["Large explosion base", "Large explosion mask", "Small explosion base",
              "Small explosion mask", "Death explosion base", "Death explosion mask"]
    body += [field(n, v) for n, v in zip(labels, expl)]
    write(path, header, body)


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
    body = [field("Speed", speed), field("Mana regeneration", regen),
            field("Shield cost", shield_cost), field("Shield hit cost", hit_cost)]
    labels = ["Wizard base", "Wizard mask", "Shield base", "Shield mask"]
    body += [field(n, v) for n, v in zip(labels, pics)]
    write(path, header, body)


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
    body = [field("Number of types", len(rows))]
    for i, r in enumerate(rows):
        body.append("--- Type %d: %s ---" % (i, r["name"]))
        body += [field("Name", r["name"]), field("Health", r["health"]),
                 field("Speed", r["speed"]), field("Weapon", r["weapon"]),
                 field("Picture", r["picture"]), field("Fire chance", r["fire"]),
                 field("Turn range", r["turn"]), field("Element", r["element"]),
                 field("Kill score", r["kill"]), field("Money chance", r["money"]),
                 field("Special", r["special"])]
        if r["special"] == "mommy":
            body += [field("Child type", r["child"]), field("Child count", r["count"])]
        elif r["special"] == "deathshoot":
            body.append(field("Death shot weapon", r["deathshot"]))
    write(path, header, body)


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
    body = [field("Number of weapons", len(rows))]
    for i, r in enumerate(rows):
        body.append("--- Weapon %d: %s ---" % (i, r["name"]))
        body += [field("Name", r["name"]), field("Power", r["power"]),
                 field("Picture", r["picture"]), field("Speed", r["speed"]),
                 field("Special", r["special"])]
        if r["special"] == "createwumkin":
            body.append(field("Created type", r["created"]))
    write(path, header, body)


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
    body = [field("Number of spells", len(rows)), field("Spells known at start", available)]
    for i, r in enumerate(rows):
        body.append("--- Spell %d: %s ---" % (i, r["name"]))
        body += [field("Name", r["name"]), field("Mana cost", r["mana"]),
                 field("Damage", r["damage"]), field("Hits per frame", r["hits"]),
                 field("Piercing", bool(r["pierce"])), field("Health cost", r["health"]),
                 field("Picture", r["picture"]), field("Speed", r["speed"]),
                 field("Range", r["range"]), field("Element", r["element"]),
                 field("Special", r["special"])]
        if r["special"] == "storm":
            body += [field("Storm shot count", r["count"]), field("Storm spread", r["spread"])]
    write(path, header, body)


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
    body = [field("Coin picture", coin), field("Fall speed", fall), field("Coin score", score),
            "--- Roll ---", field("Total weight", total)]
    sp, he, rg, ar, ma = groups
    body += ["--- Reward 1: a new spell ---", field("Weight", sp[0]), field("Icon", sp[1])]
    body += ["--- Reward 2: health ---", field("Weight", he[0]), field("Health added", he[1]),
             field("Icon", he[2])]
    body += ["--- Reward 3: mana regeneration ---", field("Weight", rg[0]),
             field("Regeneration added", rg[1]), field("Icon", rg[2])]
    body += ["--- Reward 4: armour ---", field("Weight", ar[0]), field("Armour added", ar[1]),
             field("Icon", ar[2])]
    body += ["--- Reward 5: mana ---", field("Weight", ma[0]), field("Mana added", ma[1]),
             field("Icon", ma[2])]
    write(path, header, body)


def music(path, title, menu, win, lose, tracks):
    header = [
        "%s - music (music.txt). Files are looked up in the music folder." % title,
        "Menu track: loops on the start panel. Victory and defeat: played once at the end.",
        "A separator line - the number of game tracks - another separator line - then",
        "one line per game track. Game tracks play in turn during games and wrap around.",
    ]
    body = [field("Menu track", menu), field("Victory track", win), field("Defeat track", lose),
            "--- Game tracks ---", field("Number of game tracks", len(tracks)), "--- List ---"]
    body += [field("Game track %d" % (i + 1), t) for i, t in enumerate(tracks)]
    write(path, header, body)


SOUND_EVENTS = ["Cast", "Spell hits an enemy", "Enemy death", "Enemy shot", "Wizard hit",
                "Shield up", "Shield down", "Coin dropped", "Coin caught", "Morph", "Storm",
                "Level won", "Game lost"]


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
    body = [field("Sound folder", folder), "--- One sound per event ---"]
    body += [field(label, name) for label, name in zip(SOUND_EVENTS, by_kind)]
    for heading, label, rows in (("Casts of their own", "Spell type", casts),
                                 ("Deaths of their own", "Enemy type", deaths),
                                 ("Catches of their own", "Reward", catches)):
        body += ["--- %s ---" % heading, field("Number of rows", len(rows))]
        for number, name in sorted(rows.items()):
            body += [field(label, number), field("Sound", name)]
    write(path, header, body)


FEEDBACK_GROUPS = [
    ("Flash colour", [("Red", "red"), ("Green", "green"), ("Blue", "blue")]),
    ("An enemy hit by a spell flashes", [("Frames", "flash_frames"),
                                         ("Strength", "flash_strength")]),
    ("The wizard blinks after a hit", [("Frames", "blink_frames"),
                                       ("Strength", "blink_strength")]),
    ("The field shakes when the wizard is hit", [("Frames", "hit_shake_frames"),
                                                 ("Strength", "hit_shake_strength")]),
    ("The field shakes when the wizard dies or a level ends", [("Frames", "end_shake_frames"),
                                                               ("Strength", "end_shake_strength")]),
]


def feedback(path, title, look):
    """look: the numbers of FEEDBACK_GROUPS by their keys."""
    header = [
        "%s - how the game answers a hit (feedback.txt). Optional: a MOD without it" % title,
        "shows hits only in the meters. Drawing only: no rule reads it and replays play the same.",
        "Five groups each after a separator line. The flash colour: red - green - blue (0 to 255).",
        "Then the flash of an enemy hit by a spell - the wizard's blink after a hit (its picture",
        "turns to the colour every other 3 frames) - the field's shake when the wizard is hit -",
        "the longer shake when it dies or a level ends. Each is its length in frames (0 to 250",
        "with 0 for none) then its strength: for a flash or blink the percent of the way to the",
        "colour (0 to 100) - for a shake its largest step in field pixels (0 to 16) fading out.",
        "Players can switch the shakes and the flashes off in the options.",
    ]
    body = []
    for heading, fields in FEEDBACK_GROUPS:
        body.append("--- %s ---" % heading)
        body += [field(label, look[key]) for label, key in fields]
    write(path, header, body)


def index(path, entries):
    header = [
        "Zimbrool MOD index (index.txt beside the program).",
        "After the blank line: the number of MODs. Then for each MOD a separator line",
        "(blank) and three lines: the name shown - the MOD's folder - its icon picture.",
        "Folder and icon are relative to the program's folder. Use a backslash in paths.",
    ]
    body = [str(len(entries))]
    for name, folder, icon in entries:
        body += ["", q(name), q(folder), q(icon)]
    write(path, header, body)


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
    lines = [number(enemies), number(difficulty), number(health), number(10 - health),
             number(int(more_enemies)), number(int(harder)), number(len(types))]
    lines += [flag(t in checked) for t in types]
    lines += [number(int(regen is not None)), number(regen if regen is not None else 5)]
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
