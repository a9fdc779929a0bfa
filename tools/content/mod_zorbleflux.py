"""Numbers of the Zorbleflux MOD. Balanced for the default set-up:
5 wumkins, difficulty 5, health 5 and mana 5 (500 each)."""
import os

import datafiles as d

TITLE = "Zorbleflux"

ENEMIES = [
    dict(name="Bloblet", health=40, speed=1, weapon=0, picture="bloblet.bmp", fire=3, turn=60,
         element="", kill=50, money=35, special="none"),
    dict(name="Emberwum", health=55, speed=2, weapon=1, picture="emberwum.bmp", fire=4, turn=50,
         element="fire", kill=80, money=40, special="none"),
    dict(name="Frostwum", health=55, speed=2, weapon=2, picture="frostwum.bmp", fire=4, turn=50,
         element="frost", kill=80, money=40, special="none"),
    dict(name="Mommawum", health=90, speed=1, weapon=0, picture="mommawum.bmp", fire=3, turn=90,
         element="", kill=120, money=50, special="mommy", child=7, count=3),
    dict(name="Boomwum", health=45, speed=2, weapon=3, picture="boomwum.bmp", fire=2, turn=40,
         element="", kill=100, money=40, special="deathshoot", deathshot=3),
    dict(name="Prismwum", health=70, speed=2, weapon=2, picture="prismwum.bmp", fire=3, turn=30,
         element="", kill=150, money=60, special="polyimmune"),
    dict(name="Spookwum", health=60, speed=2, weapon=4, picture="spookwum.bmp", fire=2, turn=45,
         element="shadow", kill=110, money=45, special="none"),
    dict(name="Wumlet", health=12, speed=3, weapon=0, picture="wumlet.bmp", fire=2, turn=25,
         element="", kill=30, money=20, special="none"),
]

WEAPONS = [
    dict(name="Goo Drop", power=15, picture="goo.bmp", speed=4, special="none"),
    dict(name="Ember", power=25, picture="ember.bmp", speed=5, special="none"),
    dict(name="Icicle", power=20, picture="icicle.bmp", speed=6, special="none"),
    dict(name="Wumbomb", power=40, picture="wumbomb.bmp", speed=3, special="none"),
    dict(name="Wum Egg", power=10, picture="wumegg.bmp", speed=3, special="createwumkin",
         created=7),
]

SPELLS = [
    dict(name="Spark Dart", mana=5, damage=10, hits=1, pierce=False, health=0,
         picture="spark.bmp", speed=9, range=400, element="", special="none"),
    dict(name="Fire Bolt", mana=12, damage=20, hits=1, pierce=False, health=0,
         picture="firebolt.bmp", speed=7, range=400, element="fire", special="none"),
    dict(name="Frost Lance", mana=15, damage=6, hits=2, pierce=True, health=0,
         picture="frostlance.bmp", speed=10, range=420, element="frost", special="none"),
    dict(name="Wumble Ray", mana=20, damage=5, hits=1, pierce=False, health=0,
         picture="wumble.bmp", speed=6, range=400, element="", special="morph"),
    dict(name="Arcane Orb", mana=25, damage=40, hits=3, pierce=False, health=0,
         picture="arcane.bmp", speed=6, range=400, element="", special="none"),
    dict(name="Starfall", mana=90, damage=15, hits=1, pierce=False, health=0,
         picture="starfall.bmp", speed=-6, range=10, element="fire", special="storm",
         count=14, spread=250),
    dict(name="Thunder Pulse", mana=120, damage=3, hits=100, pierce=True, health=0,
         picture="thunder.bmp", speed=4, range=380, element="", special="shockwave"),
    dict(name="Lifeburn Lance", mana=10, damage=60, hits=1, pierce=False, health=40,
         picture="lifeburn.bmp", speed=11, range=420, element="shadow", special="none"),
]
SPELLS_AT_START = 2

# game.txt: the hit score penalty and the score decay per frame.
GAME = dict(penalty=2.0, decay=0.05)
WIZARD = dict(speed=5, regen=0.6, shield_cost=2.5, hit_cost=1.0)
MONEY = dict(picture="coin.bmp", fall=2, score=100, total=100,
             groups=[(20, "iconspell.bmp"), (25, 100, "iconheart.bmp"),
                     (15, 0.15, "iconregen.bmp"), (10, 0.25, "iconarmor.bmp"),
                     (30, 150, "iconmana.bmp")])

MUSIC = dict(menu="menu.mid", win="victory.mid", lose="defeat.mid",
             tracks=["wumkin_waltz.mid", "starhat_gallop.mid", "moonlit_pop.mid"])


# The schemes a new player picks from on the start panel. The enemy counts, the difficulties
# and their rises are what tune_schemes.py found with the play-test (docs/playtest has the
# reports): Easy lasts several levels, its first won by the steady player in nine games of
# ten; Normal falls from four in five to one in three by level 5; Hard is a wall by level 3.
SCHEMES = [
    ("Easy.zfs", dict(enemies=10, difficulty=16, health=6, more_enemies=True,
                      checked=["Bloblet", "Emberwum", "Frostwum"])),
    ("Normal.zfs", dict(enemies=7, difficulty=20, health=5, more_enemies=True, harder=True,
                        checked=["Bloblet", "Emberwum", "Frostwum", "Mommawum", "Boomwum",
                                 "Spookwum"])),
    ("Hard.zfs", dict(enemies=13, difficulty=19, health=4, more_enemies=True, harder=True,
                      checked=["Bloblet", "Emberwum", "Frostwum", "Mommawum", "Boomwum",
                               "Prismwum", "Spookwum"], regen=20)),
]

# How a hit shows: a flash, the wizard's blink and the shakes of the field (feedback.txt).
FEEDBACK = {
    "flash red": 255,
    "flash green": 255,
    "flash blue": 255,
    "enemy flash frames": 4,
    "enemy flash strength": 70,
    "wizard blink frames": 42,
    "wizard blink strength": 85,
    "hit shake frames": 10,
    "hit shake strength": 3,
    "end shake frames": 30,
    "end shake strength": 6,
}


def write(moddir):
    data = os.path.join(moddir, "data")
    d.iface(os.path.join(moddir, "iface.txt"), TITLE, ["help", "data", "base", "mask", "music"],
            ["Spells:", "Health:", "Mana:", "Level:", ":Score", "START &POPPING WUMKINS!!!",
             "Health x 100:", "Mana x 100:"])
    d.game(os.path.join(data, "game.txt"), TITLE, GAME["penalty"], GAME["decay"],
           ["baseexpllarge.bmp", "maskexpllarge.bmp", "baseexplsmall.bmp", "maskexplsmall.bmp",
            "baseexpldeath.bmp", "maskexpldeath.bmp"])
    d.wizard(os.path.join(data, "wizard.txt"), TITLE, WIZARD["speed"], WIZARD["regen"],
             WIZARD["shield_cost"], WIZARD["hit_cost"],
             ["basewizard.bmp", "maskwizard.bmp", "basewizshield.bmp", "maskwizshield.bmp"])
    d.enemies(os.path.join(data, "enemy.txt"), TITLE, "wumkins", ENEMIES)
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
