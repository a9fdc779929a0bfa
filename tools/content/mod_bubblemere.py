"""Numbers of the Bubblemere MOD: a short reef game with four foes and four spells."""
import os

import datafiles as d

TITLE = "Bubblemere"

ENEMIES = [
    dict(name="Jellowisp", health=40, speed=1, weapon=0, picture="jellowisp.bmp", fire=4,
         turn=70, element="", kill=60, money=40, special="none"),
    dict(name="Puffspike", health=55, speed=1, weapon=1, picture="puffspike.bmp", fire=3,
         turn=40, element="coral", kill=90, money=45, special="deathshoot", deathshot=1),
    dict(name="Clawmother", health=80, speed=1, weapon=2, picture="clawmother.bmp", fire=3,
         turn=80, element="ink", kill=120, money=50, special="mommy", child=3, count=2),
    dict(name="Shrimplet", health=14, speed=3, weapon=0, picture="shrimplet.bmp", fire=2,
         turn=20, element="", kill=30, money=20, special="polyimmune"),
]

WEAPONS = [
    dict(name="Sting", power=15, picture="sting.bmp", speed=5, special="none"),
    dict(name="Spine", power=20, picture="spine.bmp", speed=6, special="none"),
    dict(name="Ink Blob", power=25, picture="ink.bmp", speed=3, special="createwumkin", created=3),
]

SPELLS = [
    dict(name="Bubble Shot", mana=5, damage=10, hits=1, pierce=False, health=0,
         picture="bubble.bmp", speed=8, range=400, element="", special="none"),
    dict(name="Coral Spike", mana=14, damage=7, hits=2, pierce=True, health=0,
         picture="coralspike.bmp", speed=10, range=420, element="coral", special="none"),
    dict(name="Ink Rain", mana=70, damage=14, hits=1, pierce=False, health=0,
         picture="inkrain.bmp", speed=-5, range=10, element="ink", special="storm",
         count=10, spread=200),
    dict(name="Tidal Wave", mana=110, damage=3, hits=100, pierce=True, health=25,
         picture="tidalwave.bmp", speed=4, range=380, element="", special="shockwave"),
]
SPELLS_AT_START = 2

# game.txt: the hit score penalty and the score decay per frame.
GAME = dict(penalty=1.5, decay=0.04)
WIZARD = dict(speed=4, regen=0.7, shield_cost=2.0, hit_cost=1.0)
MONEY = dict(picture="pearl.bmp", fall=2, score=80, total=120,
             groups=[(25, "iconspell.bmp"), (30, 120, "iconheart.bmp"),
                     (15, 0.2, "iconregen.bmp"), (10, 0.25, "iconarmor.bmp"),
                     (40, 150, "iconmana.bmp")])

MUSIC = dict(menu="tide_menu.mid", win="pearl_fanfare.mid", lose="sunken.mid",
             tracks=["reef_reel.mid", "kelp_lullaby_dance.mid", "deep_current.mid"])


# The schemes a new player picks from on the start panel, tuned as Zorbleflux's are
# (tune_schemes.py).
SCHEMES = [
    ("Easy.zfs", dict(enemies=11, difficulty=11, health=6, more_enemies=True,
                      checked=["Jellowisp", "Puffspike"])),
    ("Normal.zfs", dict(enemies=9, difficulty=10, health=5, more_enemies=True, harder=True,
                        checked=["Jellowisp", "Puffspike", "Clawmother"])),
    ("Hard.zfs", dict(enemies=12, difficulty=16, health=4, more_enemies=True, harder=True,
                      checked=["Jellowisp", "Puffspike", "Clawmother"], regen=20)),
]

# How a hit shows: a flash, the wizard's blink and the shakes of the field (feedback.txt).
FEEDBACK = {
    "flash red": 170,
    "flash green": 235,
    "flash blue": 255,
    "enemy flash frames": 5,
    "enemy flash strength": 60,
    "wizard blink frames": 48,
    "wizard blink strength": 75,
    "hit shake frames": 12,
    "hit shake strength": 2,
    "end shake frames": 36,
    "end shake strength": 5,
}


def write(moddir):
    data = os.path.join(moddir, "data")
    d.iface(os.path.join(moddir, "iface.txt"), TITLE, ["help", "data", "base", "mask", "music"],
            ["Tides:", "Breath:", "Sea Magic:", "Depth:", ":Pearls", "START &BUBBLING!",
             "Breath x 100:", "Sea Magic x 100:"])
    d.game(os.path.join(data, "game.txt"), TITLE, GAME["penalty"], GAME["decay"],
           ["baseexpllarge.bmp", "maskexpllarge.bmp", "baseexplsmall.bmp", "maskexplsmall.bmp",
            "baseexpldeath.bmp", "maskexpldeath.bmp"])
    d.wizard(os.path.join(data, "wizard.txt"), TITLE, WIZARD["speed"], WIZARD["regen"],
             WIZARD["shield_cost"], WIZARD["hit_cost"],
             ["basewitch.bmp", "maskwitch.bmp", "basewitchshield.bmp", "maskwitchshield.bmp"])
    d.enemies(os.path.join(data, "enemy.txt"), TITLE, "reef folk", ENEMIES)
    d.enemy_weapons(os.path.join(data, "enmweapon.txt"), TITLE, WEAPONS)
    d.spells(os.path.join(data, "wizweapon.txt"), TITLE, SPELLS_AT_START, SPELLS)
    d.money(os.path.join(data, "money.txt"), TITLE, MONEY["picture"], MONEY["fall"],
            MONEY["score"], MONEY["total"], MONEY["groups"])
    d.music(os.path.join(data, "music.txt"), TITLE, MUSIC["menu"], MUSIC["win"], MUSIC["lose"],
            MUSIC["tracks"])
    d.feedback(os.path.join(data, "feedback.txt"), TITLE, FEEDBACK)
    names = [e["name"] for e in ENEMIES]
    for file_name, settings in SCHEMES:
        d.scheme(os.path.join(moddir, file_name), names, **settings)
