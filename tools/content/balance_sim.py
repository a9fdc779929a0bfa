"""Rough playtest by simulation: a simple bot plays the first level at the default
set-up (difficulty 5, health and mana 500) under the engine's movement, firing and
hit rules, to see how long a level takes and how much health it costs.

The bot looks at the field only every `look` frames (a newcomer's reaction time),
walks under where the nearest enemy was then, and casts the first spell about twice
a second when lined up with that stale aim point. It never dodges, never shields
and ignores coins, so it takes more damage than a player who plays attentively.

usage: python3 balance_sim.py [zorbleflux|bubblemere] [enemy count] [difficulty] [games] [look]
"""
import importlib
import random
import sys

W, H = 697, 393


def overlap(ax, ay, aw, ah, bx, by, bw, bh):
    return ax > bx - aw and ax < bx + bw and ay > by - ah and ay < by + bh


def play(mod, art, count, diff, rnd, types=None, look=15):
    sprites = art.sprites()
    size = {k: (len(v[0]), len(v)) for k, v in sprites.items()}
    wname = "wizard" if "wizard" in size else "witch"
    ww, wh = size[wname]
    types = types if types is not None else list(range(len(mod.ENEMIES)))

    def esize(t):
        return size[mod.ENEMIES[t]["picture"][:-4]]

    def spawn(t, x, y, scaled=True):
        h = mod.ENEMIES[t]["health"]
        return [round(h / 5.0 * diff) if scaled else h, t, x, y, rnd.randint(1, 4)]

    enemies = [spawn(rnd.choice(types), rnd.randint(1, W - 2), rnd.randint(1, H - 2)) for _ in range(count)]
    shots, spells = [], []
    wx, wy = W // 2 - ww // 2, H - wh
    health, mana = 500.0, 500.0
    spell = mod.SPELLS[0]
    sw, sh = size[spell["picture"][:-4]]
    cooldown, frame = 0, 0
    while enemies and health > 0 and frame < 50 * 600:
        frame += 1
        for e in enemies:
            t = mod.ENEMIES[e[1]]
            ew, eh = esize(e[1])
            r = int(t["turn"] * rnd.random() + 1)
            if 1 <= r <= 4:
                e[4] = r
            if e[2] <= 0:
                e[4] = 2
            if e[2] >= W - ew:
                e[4] = 4
            if e[3] <= 0:
                e[4] = 3
            if e[3] >= H - eh - wh:
                e[4] = 1
            dx, dy = {1: (0, -1), 2: (1, 0), 3: (0, 1), 4: (-1, 0)}[e[4]]
            e[2] += dx * t["speed"]
            e[3] += dy * t["speed"]
            if t["fire"] >= int(500 * rnd.random()) + 1:
                wpn = mod.WEAPONS[t["weapon"]]
                pw, ph = size[wpn["picture"][:-4]]
                shots.append([t["weapon"], e[2] + ew // 2 - pw // 2, e[3] + eh // 2 - ph // 2])
        for s in spells[:]:
            s[1] -= spell["speed"]
            s[0] -= spell["speed"]
            hit = False
            for e in enemies[:]:
                ew, eh = esize(e[1])
                if overlap(s[2], s[1], sw, sh, e[2], e[3], ew, eh):
                    hit = True
                    e[0] -= spell["damage"]
                    if e[0] <= 0:
                        t = mod.ENEMIES[e[1]]
                        if t["special"] == "mommy":
                            for _ in range(t["count"]):
                                enemies.append(spawn(t["child"], e[2] + rnd.randint(0, ew),
                                                     e[3] + rnd.randint(0, eh), scaled=False))
                        if t["special"] == "deathshoot":
                            shots.append([t["deathshot"], e[2] + ew // 2, e[3] + eh // 2])
                        enemies.remove(e)
                    break
            if hit or s[0] <= 0:
                spells.remove(s)
        # bot: walk under the nearest enemy, cast when lined up
        if enemies:
            if frame % look == 1 or look == 1:
                target = min(enemies, key=lambda e: abs(e[2] + esize(e[1])[0] / 2 - wx - ww / 2))
                aim = target[2] + esize(target[1])[0] / 2
            gap = aim - (wx + ww / 2)
            if abs(gap) > 4:
                wx += 5 if gap > 0 else -5
                wx = max(0, min(W - ww, wx))
            cooldown -= 1
            if abs(gap) < 14 and cooldown <= 0 and mana >= spell["mana"]:
                spells.append([spell["range"], wy - 1, wx + ww // 2 - sw // 2])
                mana -= spell["mana"]
                cooldown = 25
        mana = min(500.0, mana + mod_regen(mod))
        for s in shots[:]:
            wpn = mod.WEAPONS[s[0]]
            pw, ph = size[wpn["picture"][:-4]]
            s[2] += wpn["speed"]
            if overlap(s[1], s[2], pw, ph, wx, wy, ww, wh):
                health -= wpn["power"] / 5.0 * diff
                if wpn["special"] == "createwumkin" and len(enemies) < 100:
                    e = spawn(wpn["created"], s[1], s[2])
                    e[4] = 1
                    enemies.append(e)
                shots.remove(s)
            elif s[2] + ph > H:
                shots.remove(s)
    return frame / 50.0, health, not enemies


def mod_regen(mod):
    return {"Zorbleflux": 0.6, "Bubblemere": 0.7}[mod.TITLE]


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else "zorbleflux"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    diff = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    games = int(sys.argv[4]) if len(sys.argv) > 4 else 40
    look = int(sys.argv[5]) if len(sys.argv) > 5 else 15
    mod = importlib.import_module("mod_" + which)
    art = importlib.import_module("art_" + which)
    rnd = random.Random(2024)
    results = [play(mod, art, count, diff, rnd, look=look) for _ in range(games)]
    won = [r for r in results if r[2]]
    times = sorted(r[0] for r in won)
    print("%s: %d enemies, difficulty %d, %d games, looking every %d frames" % (mod.TITLE, count, diff, games, look))
    print("  cleared %d of %d; lost %d" % (len(won), games, sum(1 for r in results if r[1] <= 0)))
    if times:
        print("  clear time s: median %.0f, quartiles %.0f..%.0f" % (
            times[len(times) // 2], times[len(times) // 4], times[3 * len(times) // 4]))
        hp = sorted(r[1] for r in won)
        print("  health left on a clear: median %.0f of 500" % hp[len(hp) // 2])


if __name__ == "__main__":
    main()
