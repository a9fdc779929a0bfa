"""Bubblemere's sound effects: everything under water - bubbles, soft thuds, muffled hiss."""
from sfx import tone, arpeggio, note

FOLDER = "sounds"

SOUNDS = {
    "bubble.wav": [tone("sine", 300, 900, 0.14, fall=3), tone("sine", 600, 1500, 0.1,
                                                               gain=0.3, at=0.03)],
    "coral.wav": [tone("triangle", 700, 500, 0.16, fall=4),
                  tone("noise", dur=0.06, cutoff=1200, gain=0.4)],
    "tide.wav": [tone("noise", dur=0.6, cutoff=600, fall=2, attack=0.15),
                 tone("sine", 90, 60, 0.55, gain=0.6, fall=2, attack=0.1)],
    "thud.wav": [tone("noise", dur=0.09, cutoff=700, fall=4), tone("sine", 180, 90, 0.09)],
    "burst.wav": [tone("sine", 400, 1100, 0.1, fall=3), tone("sine", 800, 2000, 0.06,
                                                             gain=0.4, at=0.02)],
    "claw_burst.wav": [tone("sine", 150, 450, 0.25, fall=3),
                       tone("noise", dur=0.1, cutoff=800, gain=0.5)],
    "squirt.wav": [tone("noise", dur=0.12, cutoff=900, fall=3, attack=0.01),
                   tone("sine", 350, 250, 0.1, gain=0.5)],
    "sting.wav": [tone("triangle", 260, 130, 0.22, fall=3),
                  tone("noise", dur=0.08, cutoff=1000, gain=0.5)],
    "shell_up.wav": [tone("sine", 250, 600, 0.22, vibrato=0.03, fall=1)],
    "shell_down.wav": [tone("sine", 600, 250, 0.2, vibrato=0.03, fall=2)],
    "pearl_drop.wav": [tone("sine", 900, 800, 0.08, fall=4)],
    "pearl.wav": arpeggio([note(12), note(16), note(19)], 0.05, wave="sine", dur=0.14, fall=3),
    "pearl_heart.wav": arpeggio([note(0), note(4), note(7)], 0.07, wave="sine", dur=0.2, fall=2),
    "morph.wav": [tone("sine", 200, 700, 0.35, vibrato=0.12, fall=2)],
    "ink_rain.wav": [tone("noise", dur=0.5, cutoff=1500, fall=2, attack=0.05)] +
                    arpeggio([note(n) for n in (12, 7, 3)], 0.08, wave="sine", dur=0.2, fall=3,
                             gain=0.6),
    "level_won.wav": arpeggio([note(0), note(4), note(7), note(12)], 0.1, wave="sine",
                              dur=0.35, fall=2, vibrato=0.005),
    "game_lost.wav": arpeggio([note(-5), note(-8), note(-12), note(-17)], 0.17, wave="sine",
                              dur=0.45, fall=2, vibrato=0.01),
}

BY_KIND = ["bubble.wav", "thud.wav", "burst.wav", "squirt.wav", "sting.wav", "shell_up.wav",
           "shell_down.wav", "pearl_drop.wav", "pearl.wav", "morph.wav", "ink_rain.wav",
           "level_won.wav", "game_lost.wav"]
CASTS = {1: "coral.wav", 3: "tide.wav"}
DEATHS = {2: "claw_burst.wav"}
CATCHES = {2: "pearl_heart.wav"}
