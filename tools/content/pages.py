"""The help manual (help/index.htm) of a MOD. The general chapters are shared; the
tables of enemies and spells and the example rows come from the MOD's own files,
so the manual never disagrees with the data."""
import html
import os
import struct
import re

from datafiles import FORMATS

CSS = """
body { background: #f7f4ff; color: #1e1636; font-family: sans-serif; max-width: 54em; margin: 1.5em auto; line-height: 1.45; padding: 0 1em; }
h1 { color: #5a2ea0; } h2 { color: #3d2380; border-bottom: 2px solid #c8b8f0; margin-top: 1.6em; } h3 { color: #3d2380; }
table { border-collapse: collapse; margin: .6em 0; } td, th { border: 1px solid #c8b8f0; padding: .2em .5em; text-align: left; vertical-align: top; }
th { background: #e6ddff; } kbd { background: #eee; border: 1px solid #aaa; border-radius: 3px; padding: 0 .3em; }
pre { background: #1e1636; color: #e8e0ff; padding: .6em; overflow-x: auto; } code { background: #ebe5ff; padding: 0 .2em; }
.toc a { margin-right: 1em; }
.pair img { image-rendering: pixelated; border: 1px solid #c8b8f0; margin-right: 1em; }
"""


def esc(t):
    return html.escape(str(t))


def file_excerpt(path, blocks=1):
    """The first data block(s) after the header, exactly as the file has them."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    start = lines.index("") + 1
    out, seen = [], 0
    for ln in lines[start:]:
        if ln.startswith("---"):
            seen += 1
            if seen > blocks:
                break
        out.append(ln)
    return "\n".join(out).rstrip()


def header_of(path):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    return "\n".join(lines[:lines.index("")])


def table(head, rows):
    h = "".join("<th>%s</th>" % esc(x) for x in head)
    body = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % esc(x) for x in r) for r in rows)
    return "<table><tr>%s</tr>%s</table>" % (h, body)


def kind_of(f):
    kind = f["kind"]
    if kind == "whole":
        return "whole number (%d bits)" % f["bits"]
    if kind == "row":
        return "row of " + f["row of"]
    if kind == "picture":
        return {"base": "picture, in full, in the base folder",
                "mask": "picture, in full, in the mask folder",
                "pair": "picture P: base + P and mask + P"}[f["picture in"]]
    if kind == "special":
        return " or ".join([v["word"] for v in f["variants"]] + ["none"])
    if kind == "flag":
        return "#TRUE# or #FALSE#"
    return kind


def usual_of(f):
    if "usual" not in f:
        return "-"
    outside = "; ".join("%s %s: %s" % (o["when"], "%g" % o["value"], o["effect"])
                        for o in f["outside usual"])
    return f["usual"] + (" (%s)" % outside if outside else "")


def fields_table(file):
    """The fields of a file as the engine's format description gives them."""
    rows = []

    def add(f, where=""):
        accepted = ("%d to %d" % (f["accepted"]["from"], f["accepted"]["to"])
                    if "accepted" in f else "-")
        rows.append((f["name"] + where, f["label"] or "-", kind_of(f), f["meaning"], accepted,
                     usual_of(f), f["default"] or '""'))
        for v in f.get("variants", []):
            for added in v["adds"]:
                add(added, " (%s)" % v["word"])

    for part in FORMATS[file]["parts"]:
        if "field" in part:
            add(part["field"])
        elif "count" in part:
            add(part["count"])
        elif "rows" in part:
            for f in part["rows"]["fields"]:
                add(f, " (each row)")
    return table(["Field", "Label", "Kind", "Meaning", "Accepted", "Usual", "Default"], rows)


def sprite_pair(moddir, picture):
    """The base and mask of a sprite, four times larger, from the MOD's own folders."""
    with open(os.path.join(moddir, "base", "base" + picture), "rb") as f:
        width, height = struct.unpack_from("<ii", f.read(26), 18)
    size = 'width="%d" height="%d"' % (4 * width, 4 * abs(height))
    return " ".join('<img src="../%s/%s%s" %s alt="%s picture">' % (kind, kind, esc(picture), size, kind)
                    for kind in ("base", "mask"))


def help_page(moddir, title, word, mod, intro):
    data = os.path.join(moddir, "data")
    enemies = table(["#", "Name", "Health", "Speed", "Element", "Kill score", "Special"],
                    [(i, e["name"], e["health"], e["speed"], e["element"] or "-", e["kill"],
                      {"mommy": "mommy: splits into %d x %s" % (e.get("count", 0),
                                                                mod.ENEMIES[e["child"]]["name"] if e["special"] == "mommy" else ""),
                       "deathshoot": "deathshoot: fires a %s as it dies" % (
                           mod.WEAPONS[e["deathshot"]]["name"] if e["special"] == "deathshoot" else ""),
                       "polyimmune": "polyimmune: morph spells cannot change it"}.get(e["special"], "-"))
                     for i, e in enumerate(mod.ENEMIES)])
    spells = table(["#", "Spell", "Mana", "Health", "Damage", "Element", "Kind"],
                   [(i, s["name"], s["mana"], s["health"], s["damage"], s["element"] or "-",
                     ", ".join(x for x in [("piercing" if s["pierce"] else "stops at the first hit"),
                                           {"storm": "storm of %d shots from the sky" % s.get("count", 0),
                                            "shockwave": "shockwave across the whole field",
                                            "morph": "morphs what it hits"}.get(s["special"], "")] if x)
                     + (" (known at the start)" if i < mod.SPELLS_AT_START else ""))
                    for i, s in enumerate(mod.SPELLS)])
    ex = {name: esc(file_excerpt(os.path.join(data, name))) for name in
          ("game.txt", "wizard.txt", "enemy.txt", "enmweapon.txt", "wizweapon.txt", "money.txt", "music.txt",
           "sounds.txt")}
    ex["sounds.txt"] = esc(file_excerpt(os.path.join(data, "sounds.txt"), blocks=2))
    ex["feedback.txt"] = esc(file_excerpt(os.path.join(data, "feedback.txt"), blocks=5))
    with open(os.path.join(moddir, "iface.txt"), "rb") as f:
        iface = f.read().decode("cp1252").replace("\r\n", "\n").strip()
    page = TEMPLATE
    for key, value in {
        "TITLE": esc(title), "WORD": esc(word), "INTRO": intro, "CSS": CSS,
        "ENEMIES": enemies, "SPELLS": spells, "IFACE": esc(iface),
        "GAME": ex["game.txt"], "WIZARD": ex["wizard.txt"], "ENEMY": ex["enemy.txt"],
        "ENMWEAPON": ex["enmweapon.txt"], "WIZWEAPON": ex["wizweapon.txt"],
        "MONEY": ex["money.txt"], "MUSIC": ex["music.txt"], "SOUNDS": ex["sounds.txt"],
        "FEEDBACK": ex["feedback.txt"],
        "PAIR": sprite_pair(moddir, mod.ENEMIES[0]["picture"]),
    }.items():
        page = page.replace("{{%s}}" % key, value)
    page = re.sub(r"\{\{FIELDS:([^}]+)\}\}", lambda m: fields_table(m.group(1)), page)
    os.makedirs(os.path.join(moddir, "help"), exist_ok=True)
    with open(os.path.join(moddir, "help", "index.htm"), "wb") as f:
        f.write(page.replace("\n", "\r\n").encode("cp1252"))


TEMPLATE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="windows-1252">
<title>{{TITLE}} - manual</title>
<style>{{CSS}}</style>
</head>
<body>
<h1>{{TITLE}} - the manual</h1>
<p>{{INTRO}}</p>
<p class="toc"><a href="#play">How to play</a> <a href="#controls">Controls</a>
<a href="#setup">Setting up a game</a> <a href="#options">Options</a>
<a href="#scoring">Scoring</a> <a href="#scores">High scores</a>
<a href="#cast">Enemies and spells</a> <a href="#modding">Making a MOD</a></p>

<h2 id="play">How to play</h2>
<p>Your wizard stands on the bottom edge of the field and walks left and right. The {{WORD}}
wander the sky and drop their weapons on you. Cast spells up at them: every hit takes some
of their health, and when it is gone they pop. Some leave a coin - walk under it to catch it.
A level is won when no enemy is left on the field; the game is lost when your health runs out.</p>
<ul>
<li><b>Health</b> (the upper bar under the field) drops when an enemy shot hits you. The text
beside it shows your armour, for example <code>Armor: 1.25x [380 / 500]</code>: damage is
divided by the armour.</li>
<li><b>Mana</b> (the lower bar) pays for spells and for the shield. It refills by itself while
the shield is down; the text shows the refill per frame (<code>Increase: 0.6x</code>).</li>
<li>The <b>shield</b> stops enemy shots while you hold its key, but it costs mana every frame
and every shot it stops costs more. It only holds while your mana is at least three times the
power of the shot.</li>
<li>Spells cost mana (the number in brackets in the spell list) and some cost health too.
A spell of the element of the enemy, or a spell without an element, does full damage; a spell
of another element does half (the small explosion shows a halved hit).</li>
<li>Coins give points and then a random gift: a new spell for your list, health, faster mana
regeneration, armour or mana. Its icon flashes on the wizard.</li>
</ul>

<h2 id="controls">Controls</h2>
<table>
<tr><th>Action</th><th>Keyboard (default)</th><th>Mouse mode</th></tr>
<tr><td>Walk</td><td><kbd>Left</kbd> / <kbd>Right</kbd></td><td>the wizard walks toward the pointer</td></tr>
<tr><td>Cast the selected spell</td><td><kbd>Space</kbd> - the spell leaves when you release the key</td><td>release the left button</td></tr>
<tr><td>Shield</td><td>hold <kbd>Ctrl</kbd></td><td>hold the right button</td></tr>
<tr><td>Next spell</td><td><kbd>Shift</kbd></td><td>middle button</td></tr>
<tr><td>Pause / resume</td><td><kbd>Pause</kbd> or the Pause Game button</td><td></td></tr>
<tr><td>Full screen / window</td><td><kbd>F11</kbd> or Options &gt; Full Screen</td><td></td></tr>
</table>
<p>You can also click a spell in the list. The keyboard works in mouse mode too. The keys can be
changed in the options, Pause and Stop among them (Stop has no key until you give it one); no
two actions may share a key (the options show both in red until one changes). <b>Stop Popping</b> ends the game at once (it counts as lost);
<b>Exit Game</b> quits.</p>

<h2 id="setup">Setting up a game</h2>
<p>Before each game the start panel offers two ways to set up:</p>
<ul>
<li><b>Scheme Game</b> lists saved set-ups (files ending in <code>.zfs</code>) in the MOD's folder;
click one to load it. Return starts a game from anywhere on the panel (on a scheme button it
presses that button), with the scheme the arrow keys moved to in the list. <b>Load Scheme</b>
opens one from anywhere.</li>
<li><b>Custom Game</b> shows the settings themselves:
<ul>
<li><b>Enemy Count</b> (1-100): how many enemies each level starts with.</li>
<li><b>Difficulty</b> (1-25): enemy health, the damage of their shots and the points you earn all
grow with it; 5 is normal, 10 doubles them.</li>
<li><b>Health x 100</b> and <b>Mana x 100</b>: share ten hundreds between health and mana
(raising one lowers the other).</li>
<li><b>Auto-Increment E-Count</b> and <b>Auto-Increment Difficulty</b>: with either ticked, a won
level leads straight on to the next one with one more enemy or one more difficulty step, and you
keep your health, mana, spells and gifts. With neither ticked the game ends with the first level.</li>
<li><b>Auto-Regen x 50</b>: while ticked, a fresh enemy joins every value x 50 frames (a second at
the normal speed is 50 frames).</li>
<li><b>Enemy Types</b>: tick the {{WORD}} that may appear. At least one must be ticked before the
start button wakes up.</li>
<li><b>Save Scheme</b> stores the current set-up in a file.</li>
</ul></li>
</ul>

<h2 id="options">Options</h2>
<p><b>Options &gt; General ...</b> opens the options of this MOD (each MOD keeps its own):</p>
<ul>
<li><b>Graphics Transparency</b> switches the see-through edges of the pictures off (faster, uglier);
<b>Background Off</b> hides the background picture; <b>Choose Background</b> and <b>Color...</b> pick
another picture or back colour; <b>Flicker Graphics</b> draws straight on screen (faster, it flickers).</li>
<li><b>Milliseconds per Frame</b> (10-200, normally 20) sets the game speed.</li>
<li><b>Play Music</b> switches the music on or off; <b>Music File...</b> opens music.txt in the editor.</li>
<li><b>Control Keys</b>: pick an action, then press the new key for it. <b>Control Mode</b> chooses
keyboard or mouse.</li>
</ul>
<p><b>Options &gt; Editor Files</b> opens every data file of the MOD in a text editor, and
<b>Reload Program</b> reads the MOD again after you changed it.</p>

<h2 id="scoring">Scoring</h2>
<ul>
<li>Every hit scores its damage (half for a halved hit).</li>
<li>Every pop scores the enemy's kill score / 5 x difficulty.</li>
<li>Every coin scores the coin score / 5 x difficulty.</li>
<li>A hit on the wizard costs the shot's power x the hit penalty / 5 x difficulty.</li>
<li>The score also trickles away a little on every frame, so a quick game scores more than a slow one.</li>
</ul>

<h2 id="scores">High scores</h2>
<p>Each MOD keeps its ten best results. When a game ends, a result better than the tenth place
asks for your name and enters the table (a tie with a stored score ranks below it). The table is
shown by <b>View High Scores</b>; click a line to see it in words; <b>Clear Scores</b> empties it.
Cheat codes exist, but a game played with one is disqualified from the table;
<b>Menu &gt; Disactivate Cheat Codes</b> switches them off again.</p>

<h2 id="cast">Enemies and spells of {{TITLE}}</h2>
{{ENEMIES}}
{{SPELLS}}

<h2 id="modding">Making a MOD</h2>
<p>Making, editing, checking, play-testing and sharing a MOD, and the command line, are in the MOD
authors' manual, <code>docs/mod-authors.md</code> (installed in <code>share/doc/zimbrool/</code>);
this page is the guide to the files themselves.</p>
<h3>The folder</h3>
<pre>
MyMod\\iface.txt          folder names and captions
MyMod\\first_run.htm      opened once, the first time the MOD runs
MyMod\\background.bmp     the field's picture, 697 x 393 pixels
MyMod\\icon.bmp           the MOD's icon (about 24 x 24)
MyMod\\help\\index.htm     this manual (Help &gt; Contents)
MyMod\\data\\*.txt         game, wizard, enemy, enmweapon, wizweapon, money, music
MyMod\\base\\ and mask\\    the pictures
MyMod\\music\\             the music files (MIDI)
MyMod\\data\\sounds.txt    optional: the sound effects (WAV or OGG), which go in the sound
                         folder it names first, or in the music folder when that is empty
MyMod\\data\\feedback.txt  optional: how the field answers a hit (flashes, blinks, shakes)
</pre>
<h3>How the text files are read</h3>
<ul>
<li>Every file starts with free text that explains it. It ends at the first blank line. Inside it
never leave a line blank, never put two commas in a row and never end a line with a comma - any of
these ends the free text early.</li>
<li>After it, every line is a <b>label, value</b> pair. The label is only for you; the game reads
the value. A value with a comma in it goes in double quotes; <code>""</code> is an empty value.</li>
<li>Lines such as <code>--- Type 0: Bloblet ---</code> are separators: a blank line or any
text without a comma. They stand exactly where the file's description says.</li>
<li>Numbers are plain decimals; the on/off value is <code>#TRUE#</code> or <code>#FALSE#</code>.
Words such as <code>mommy</code> must be written exactly, in lower case.</li>
<li>Rows are numbered from 0 in the order of the file; other files refer to them by number.
A table holds at most 100 rows. The number before the rows says how many are read: rows after
that many are not read (a warning at the first of them), and a number larger than the rows stops
the MOD at the number's line.</li>
<li>Every folder and file name a file gives is taken from the MOD's folder, with <code>\\</code> or
<code>/</code> between folders, in any letter case. Keep every name inside the MOD's folder (no
<code>..</code> that climbs out): only then does the MOD travel as one folder. A name that climbs
out is still read, and <code>--check</code> warns at its line.</li>
<li>Save as plain text, in UTF-8 (what every Linux editor writes) or in Windows-1252 (what a
Windows MOD has); CR LF or LF line ends. A file that is valid UTF-8 is read as UTF-8, anything else as
Windows-1252, so accents such as <code>Sortil&egrave;ges:</code> show right either way. A file saved
in UTF-16 (Unicode) stops the MOD; text saved in another code page (Cyrillic in Windows-1251, say)
reads as runs of accented letters and is warned of: save the file as UTF-8. Text shows in the fonts
the system has.</li>
<li>A mistake that stops the MOD is reported with the data file and the line where the reading went
wrong; a missing or unreadable picture or music file with the data file, line and item that named it,
for example <code>data/enemy.txt:21: picture "comet.bmp": mask/maskcomet.bmp does not exist</code>.</li>
</ul>
<p>Checking a MOD (<code>--check</code>, every error and warning it tells) and trying it while you
edit: the MOD authors' manual.</p>
<h3>Pictures</h3>
<p>Every sprite is a pair of BMP files of the same size. The game draws a pair in two steps: first
the <b>mask</b>, which keeps the field where it is pure white (255, 255, 255) and clears it where it
is black (any other colour darkens the field there), then the <b>base</b>, whose colours are added
where it is not pure black. So the mask keeps the field around the sprite and the base adds the
sprite: paint the base's background pure black and the mask black exactly where the base has
colour, and never use pure black inside a sprite - use a very dark colour. The first enemy of this
MOD, base and mask (drawn four times larger):</p>
<p class="pair">{{PAIR}}</p>
<p>Rows of
enemy.txt, enmweapon.txt, wizweapon.txt and money.txt name a picture <code>P</code> and the game loads
<code>base\\baseP</code> and <code>mask\\maskP</code>; game.txt and wizard.txt give both file names in
full. Good sizes: wizard about 32 x 40, enemies 24 to 40, shots 6 to 16, explosions 24 to 48, icons
about 24. BMP files of 1, 4, 8, 24 or 32 bits per pixel load as they are (the pictures of this MOD
and of a new MOD's template are 24-bit). 16-bit ones load with five bits a colour, so their white
is not pure white: a 16-bit mask keeps nothing of the field, so save masks in another depth. A BMP
shorter than its header says (copied incompletely) or one that cannot be decoded stops the MOD like
a missing one. Without <code>background.bmp</code> the field shows its colour (a warning).</p>
<h3>Scheme files (*.zfs)</h3>
<p>One value a line: the enemy count (1-100), the difficulty (1-25), health x 100 and mana x 100
(1-9 each, adding up to 10), the enemy-count and difficulty increments (0 or 1), the number of
enemy types (at most the MOD's), one <code>#TRUE#</code> or <code>#FALSE#</code> per type, the
auto-regen state (0 or 1) and its value (1-100). A scheme with a bad value is not applied at all:
a box names the file and the line.</p>
{{FIELDS:*.zfs}}

<h3>index.txt (beside the program)</h3>
<pre>
2

Zorbleflux
Zorbleflux
Zorbleflux\\icon.bmp

Bubblemere
Bubblemere
Bubblemere\\icon.bmp
</pre>
<p>After the free text: the number of MODs, then for each a blank line, its name, its folder and its
icon, relative to the index's folder (<code>\\</code> or <code>/</code> between folders; paths in any
letter case load unchanged). Your own MODs are listed in the <code>index.txt</code> of your data
folder.</p>
{{FIELDS:index.txt}}

<h3>iface.txt</h3>
<p>Five folder names, a separator and eight captions (spell list, health, mana, level, score, the
start button, the health setting, the mana setting). This MOD's file:</p>
<pre>{{IFACE}}</pre>
{{FIELDS:iface.txt}}

<h3>game.txt</h3>
<p>The hit penalty, the score decay per frame, a separator, then the base and mask file names of the
large, small and death explosions.</p>
<pre>{{GAME}}</pre>
{{FIELDS:game.txt}}

<h3>wizard.txt</h3>
<p>Speed (pixels per frame), mana regeneration per frame, shield cost per frame, shield cost per point
of a stopped shot, then the wizard's and the shield's base and mask file names. Draw the wizard inside
the shield picture: it replaces the wizard while the shield is up.</p>
<pre>{{WIZARD}}</pre>
{{FIELDS:wizard.txt}}

<h3>enemy.txt</h3>
<p>The number of types, then per type: separator, name, health, speed, weapon row, picture, fire
chance (out of 500 per frame), turn range, element, kill score, money chance (percent), special.
<code>mommy</code> adds the child type and the child count, <code>deathshoot</code> adds the weapon
row of its last shot, <code>polyimmune</code> adds nothing. The turn range is how restless an
enemy is: each frame the game rolls a number from 1 to the turn range, and a 1, 2, 3 or 4 sends the
enemy up, right, down or left. At 50 frames a second a turn range of 200 turns it about once a
second, 50 four times a second; 4 or less turns it every frame, and 1 heads it up every frame. The
edges of the field turn it too. The first row:</p>
<pre>{{ENEMY}}</pre>
{{FIELDS:enemy.txt}}

<h3>enmweapon.txt</h3>
<p>The number of weapons, then per weapon: separator, name, power, picture, falling speed, special.
<code>createwumkin</code> adds the enemy type that appears where the shot hits the unshielded wizard.</p>
<pre>{{ENMWEAPON}}</pre>
{{FIELDS:enmweapon.txt}}

<h3>wizweapon.txt</h3>
<p>The number of spells and how many are known at the start, then per spell: separator, name, mana
cost, damage, hits per frame, piercing, health cost, picture, speed (negative falls), range, element,
special. <code>storm</code> adds the shot count and the spread; <code>shockwave</code> and
<code>morph</code> add nothing. A spell's speed is the pixels its shot moves up each frame, and its
range how far it flies: it vanishes once it has flown that far, so a spell rising from the wizard
needs a range of the wizard's distance from the top of the field (about 350 pixels) to reach enemies
there. A storm's shots start above the field, anywhere across it and up to the spread higher, and
must fall: give a storm a <b>negative</b> speed (-4 to -15, the pixels they fall each frame). A falling
shot's range grows as it falls, so a storm's range only needs to be positive: its shots end when
they leave the field at the bottom, and they can strike the wizard on the way.</p>
<pre>{{WIZWEAPON}}</pre>
{{FIELDS:wizweapon.txt}}

<h3>money.txt</h3>
<p>Coin picture, fall speed and score; a separator and the total weight; then the five rewards, each
after a separator: new spell (weight, icon), health (weight, amount, icon), mana regeneration (weight,
amount, icon), armour (weight, amount, icon), mana (weight, amount, icon).</p>
<pre>{{MONEY}}</pre>
{{FIELDS:money.txt}}

<h3>music.txt</h3>
<p>The menu track (loops), the victory and defeat tracks (once), a separator, the number of game
tracks, a separator, and the game tracks, which play in turn.</p>
<pre>{{MUSIC}}</pre>
{{FIELDS:music.txt}}

<h3>sounds.txt (optional)</h3>
<p>Without this file the game plays no sound effects. With it: the sound folder, where every sound
file goes (empty: the music folder of <code>iface.txt</code>), a separator, then one WAV or OGG file for each event, in this order - a cast, a spell hitting
an enemy, an enemy's death, an enemy shot fired, the wizard hit, the shield going up, the shield going
down, a coin dropped, a coin caught, a morph, a storm, the level won, the game lost. An empty value
plays nothing. Three lists follow, each after a separator: the number of rows, then per row a number
and a sound of its own for it - spell types (their cast), enemy types (their death) and rewards (their
catch: 1 new spell, 2 health, 3 regeneration, 4 armour, 5 mana). A storm spell plays the storm sound
instead of a cast. Each event is heard at most once per frame, and at most eight sounds play at once.
A file named here that is missing stops the MOD from loading, with the line that names it; one that
is not a WAV or OGG sound is warned of and stays silent.</p>
<pre>{{SOUNDS}}</pre>
{{FIELDS:sounds.txt}}

<h3>feedback.txt (optional)</h3>
<p>Without this file a hit shows only in the meters. With it: five groups, each after a separator -
the flash colour, then the flash of an enemy hit by a spell, the wizard's blink after a hit, the shake
of the field when the wizard is hit and the longer shake when it dies or a level ends, each as its
frames and its strength. A longer shake under way is not cut short by a shorter one. This is drawing
only: no rule of play reads it, a replay plays the same with it or without it, and changing it keeps
the replays of the MOD playable. Players can switch the shakes and the flashes off in the options
("Screen shake", "Flashes"). A new MOD has no feedback.txt: copy one from a bundled MOD.</p>
<pre>{{FEEDBACK}}</pre>
{{FIELDS:feedback.txt}}
</body>
</html>
"""
