"""Zorbleflux's sound effects: sparkly spells, gooey wumkins that pop like soap bubbles."""
from sfx import tone, arpeggio, note

FOLDER = "sounds"

SOUNDS = {
    "cast.wav": [tone("sine", 600, 1400, 0.15, fall=3), tone("triangle", 1200, 2800, 0.12,
                                                              gain=0.3)],
    "cast_spark.wav": [tone("triangle", 900, 1800, 0.1, fall=3),
                       tone("sine", 2700, 3600, 0.06, gain=0.3)],
    "cast_fire.wav": [tone("noise", dur=0.25, cutoff=2500, fall=3, attack=0.02),
                      tone("saw", 300, 150, 0.22, gain=0.35, fall=3)],
    "cast_frost.wav": [tone("sine", 1800, 2400, 0.25, vibrato=0.01, fall=3),
                       tone("triangle", 3600, 4800, 0.18, gain=0.25)],
    "cast_wumble.wav": [tone("square", 300, 600, 0.3, vibrato=0.06, gain=0.5, fall=2)],
    "cast_orb.wav": [tone("sine", 220, 440, 0.35, fall=2), tone("sine", 330, 660, 0.35,
                                                                 gain=0.6, fall=2)],
    "cast_thunder.wav": [tone("noise", dur=0.5, cutoff=400, fall=3, attack=0.01),
                         tone("sine", 80, 40, 0.45, gain=0.8, fall=2)],
    "cast_lifeburn.wav": [tone("saw", 200, 100, 0.3, gain=0.5, fall=3),
                          tone("square", 100, 80, 0.3, gain=0.3, fall=3)],
    "hit.wav": [tone("noise", dur=0.08, cutoff=1800, fall=4), tone("sine", 300, 150, 0.08)],
    "pop.wav": [tone("sine", 500, 1200, 0.12, fall=3), tone("noise", dur=0.04, cutoff=3000,
                                                             gain=0.4)],
    "pop_momma.wav": [tone("sine", 200, 600, 0.22, fall=3),
                      tone("noise", dur=0.08, cutoff=1500, gain=0.5)],
    "pop_boom.wav": [tone("noise", dur=0.45, cutoff=900, fall=4, attack=0.002),
                     tone("sine", 120, 40, 0.4, gain=0.8, fall=3)],
    "pop_wumlet.wav": [tone("sine", 1000, 2200, 0.07, fall=3)],
    "blorp.wav": [tone("sine", 400, 200, 0.12, fall=2), tone("triangle", 800, 400, 0.1,
                                                              gain=0.3)],
    "ouch.wav": [tone("square", 220, 110, 0.25, gain=0.5, fall=3),
                 tone("noise", dur=0.1, cutoff=2000, gain=0.5)],
    "shield_up.wav": [tone("sine", 300, 900, 0.2, vibrato=0.02, fall=1),
                      tone("triangle", 600, 1800, 0.2, gain=0.3, fall=1)],
    "shield_down.wav": [tone("sine", 900, 300, 0.2, vibrato=0.02, fall=2)],
    "coin_drop.wav": [tone("triangle", 1200, 1000, 0.08, fall=4)],
    "coin.wav": arpeggio([note(14), note(19)], 0.06, wave="sine", dur=0.12, fall=3),
    "coin_spell.wav": arpeggio([note(3), note(7), note(10), note(15)], 0.05, wave="triangle",
                               dur=0.14, fall=3),
    "coin_heart.wav": arpeggio([note(3), note(7), note(10)], 0.07, wave="triangle", dur=0.2,
                               fall=2),
    "coin_regen.wav": [tone("sine", 500, 1000, 0.3, vibrato=0.03, fall=2)],
    "coin_armor.wav": arpeggio([note(-9), note(-2)], 0.08, wave="square", dur=0.16, fall=4,
                               gain=0.6),
    "coin_mana.wav": arpeggio([note(19), note(22), note(26)], 0.04, wave="sine", dur=0.2,
                              vibrato=0.01, fall=3),
    "morph.wav": [tone("square", 200, 800, 0.35, vibrato=0.15, gain=0.5, fall=2)],
    "storm.wav": arpeggio([note(n) for n in (31, 27, 24, 19, 15, 12)], 0.05, wave="sine",
                          dur=0.15, fall=3) + [tone("noise", dur=0.5, cutoff=5000, gain=0.25,
                                                    fall=2, attack=0.05)],
    "level_won.wav": arpeggio([note(3), note(7), note(10), note(15)], 0.09, wave="triangle",
                              dur=0.3, fall=2),
    "game_lost.wav": arpeggio([note(-2), note(-6), note(-9), note(-14)], 0.18, wave="triangle",
                              dur=0.4, fall=2),
}

# In the order of sounds.txt: cast, spell hit, enemy death, enemy shot, wizard hit, shield up,
# shield down, coin dropped, coin caught, morph, storm, level won, game lost.
BY_KIND = ["cast.wav", "hit.wav", "pop.wav", "blorp.wav", "ouch.wav", "shield_up.wav",
           "shield_down.wav", "coin_drop.wav", "coin.wav", "morph.wav", "storm.wav",
           "level_won.wav", "game_lost.wav"]
# Spell, enemy and reward numbers with a sound of their own (the storm has the storm sound).
CASTS = {0: "cast_spark.wav", 1: "cast_fire.wav", 2: "cast_frost.wav", 3: "cast_wumble.wav",
         4: "cast_orb.wav", 6: "cast_thunder.wav", 7: "cast_lifeburn.wav"}
DEATHS = {3: "pop_momma.wav", 4: "pop_boom.wav", 7: "pop_wumlet.wav"}
CATCHES = {1: "coin_spell.wav", 2: "coin_heart.wav", 3: "coin_regen.wav", 4: "coin_armor.wav",
           5: "coin_mana.wav"}
