"""Playtest by simulation: a bot that plays like a person plays the bundled MODs' schemes under
the engine's rules for movement, casting, hits, coins and the score, to see who wins and what a
win scores.

The score follows the engine exactly (ScoreKeeper): each spell hit adds its damage (half when
the enemy's element resists it), a kill adds the type's kill points / 5 x difficulty, a caught
coin the coin score / 5 x difficulty, a strike on the wizard takes power x the hit penalty / 5
x difficulty, and every frame takes the decay of game.txt. The end of the game scores in its
one last frame, and the table keeps the score's floor.

The bot sees the field as it was a reaction time ago (200-300 ms), aims at the nearest enemy
with an error of a few pixels, taps Fire a few times a second when lined up, steps aside from
an enemy shot it sees coming at it and walks to a falling coin it can reach in time. It casts
only the first spell and never raises the shield. A campaign scheme (its enemy count or
difficulty rises each level) never ends in a win: the bot stops it after `--minutes`.

usage: python3 balance_sim.py [--mod zorbleflux|bubblemere|all] [--games N] [--seed S]
                              [--minutes M] [--scheme NAME] [--player steady|novice|slow]
                              [--check-easy]
       python3 balance_sim.py --ledger FILE     (the score of an engine's ledger, see below)

--check-easy exits 1 unless the steady player wins every MOD's Easy scheme and the 10th
percentile of its winning scores is above the lowest row of a fresh high-score table.
"""
import argparse
import importlib
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MODS_FOLDER = os.path.join(HERE, "..", "..", "mods")
W, H = 697, 393  # the field
FRAMES_PER_SECOND = 50
FRESH_TABLE_LOWEST = 0  # a new table holds ten rows of 0; a new score must be above to rank
MOD_NAMES = ["zorbleflux", "bubblemere"]


def engine_round(v):
    """The engine's rounding to a whole number: halves to even."""
    return int(round(v))


def overlap(ax, ay, aw, ah, bx, by, bw, bh):
    return ax > bx - aw and ax < bx + bw and ay > by - ah and ay < by + bh


class ScoreKeeper:
    """The score as the engine keeps it, event by event."""

    def __init__(self, mod):
        self.penalty = mod.GAME["penalty"]
        self.decay = mod.GAME["decay"]
        self.coin_score = mod.MONEY["score"]
        self.value = 0.0

    def hit(self, damage, resisted):
        self.value += damage / 2.0 if resisted else damage

    def kill(self, kill_points, difficulty):
        self.value += kill_points / 5.0 * difficulty

    def coin(self, difficulty):
        self.value += self.coin_score / 5.0 * difficulty

    def strike(self, power, difficulty):
        self.value -= power * self.penalty / 5 * difficulty

    def frame(self):
        self.value -= self.decay

    def table_score(self):
        return math.floor(self.value)


def read_scheme(path, type_count):
    """A .zfs file: enemy count, difficulty, health, mana, count rise, difficulty rise, the
    number of types, a flag per type, extra enemies on, their period in fifties of frames."""
    items = [line.strip() for line in open(path, encoding="cp1252").read().splitlines()]
    n = int(items[6])
    checked = [items[7 + i] == "#TRUE#" for i in range(n)] + [False] * (type_count - n)
    rest = items[7 + n:]
    return dict(enemies=int(items[0]), difficulty=int(items[1]), health=int(items[2]),
                mana=int(items[3]), more_enemies=items[4] == "1", harder=items[5] == "1",
                checked=checked, regen=int(rest[1]) if rest[0] == "1" else None)


class Game:
    """One game under the engine's passes, in their order: enemies, spells, wizard, enemy shots,
    coins, then the score's decay."""

    def __init__(self, mod, art, scheme, rnd):
        self.mod, self.rnd, self.s = mod, rnd, scheme
        sizes = {k: (len(v[0]), len(v)) for k, v in art.sprites().items()}
        pic = lambda name: sizes[name[:-4]]  # noqa: E731
        self.wiz_size = sizes["wizard" if "wizard" in sizes else "witch"]
        self.enemy_size = [pic(t["picture"]) for t in mod.ENEMIES]
        self.shot_size = [pic(w["picture"]) for w in mod.WEAPONS]
        self.spell = mod.SPELLS[0]
        self.spell_size = pic(self.spell["picture"])
        self.coin_size = pic(mod.MONEY["picture"])
        self.score = ScoreKeeper(mod)
        self.difficulty = scheme["difficulty"]
        self.count = scheme["enemies"]
        self.health = self.max_health = scheme["health"] * 100
        self.mana = self.max_mana = scheme["mana"] * 100
        self.speed = mod.WIZARD["speed"]
        self.regen = mod.WIZARD["regen"]
        self.armor = 1.0
        self.wx = W // 2 - self.wiz_size[0] // 2
        self.wy = H - self.wiz_size[1]
        self.enemies, self.shots, self.spells, self.coins = [], [], [], []
        self.left = self.right = False
        self.frames = 0
        self.shots_fired = 0
        self.strikes = 0
        self.level = 1
        self.over = None  # "won", "lost" or "stopped"
        self.final = False
        self.start_level()

    # --- the passes ---------------------------------------------------------------------
    def pick_type(self):
        checked = self.s["checked"]
        while True:
            t = int(len(self.mod.ENEMIES) * self.rnd.random())
            if checked[t]:
                return t

    def new_enemy(self, scaled):
        t = self.pick_type()
        h = self.mod.ENEMIES[t]["health"]
        health = engine_round(h / 5 * self.difficulty) if scaled else engine_round(h)
        direction = int(4 * self.rnd.random() + 1)
        x = int((W - 2) * self.rnd.random() + 1)
        y = int((H - 2) * self.rnd.random() + 1)
        return [health, t, x, y, direction]

    def start_level(self):
        self.enemies = [self.new_enemy(True) for _ in range(self.count)]
        self.regen_counter = 0

    def end(self, result):
        """The level ended inside a pass: a campaign goes on, else the last frame runs. A stop
        ends the game before its last frame gets past the enemies: it scores nothing."""
        if result == "won" and (self.s["more_enemies"] or self.s["harder"]):
            if self.s["harder"]:
                self.difficulty = min(25, self.difficulty + 1)
            if self.s["more_enemies"]:
                self.count = min(100, self.count + 1)
            self.level += 1
            self.start_level()
            return
        self.over = result
        self.final = True
        if result != "stopped":
            self.frame(last=True)

    def fire(self, weapon, x, y, ew, eh):
        pw, ph = self.shot_size[weapon]
        self.shots_fired += 1  # names the shot for the player's eyes
        self.shots.append([weapon, engine_round(x + ew / 2 - pw / 2),
                           engine_round(y + eh / 2 - ph / 2), self.shots_fired])

    def move_enemies(self):
        for e in self.enemies:
            t = self.mod.ENEMIES[e[1]]
            ew, eh = self.enemy_size[e[1]]
            r = int(t["turn"] * self.rnd.random() + 1)
            if 1 <= r <= 4:
                e[4] = r
            if e[2] <= 0:
                e[4] = 2
            if e[2] >= W - ew:
                e[4] = 4
            if e[3] <= 0:
                e[4] = 3
            if e[3] >= H - eh - self.wiz_size[1]:
                e[4] = 1
            dx, dy = {1: (0, -1), 2: (1, 0), 3: (0, 1), 4: (-1, 0)}[e[4]]
            e[2] += dx * t["speed"]
            e[3] += dy * t["speed"]
            if t["fire"] >= int(500 * self.rnd.random()) + 1:
                self.fire(t["weapon"], e[2], e[3], ew, eh)
        if not self.enemies and not self.final:
            self.end("won")

    def kill(self, e):
        t = self.mod.ENEMIES[e[1]]
        ew, eh = self.enemy_size[e[1]]
        if t["special"] == "mommy":
            for _ in range(t["count"]):
                c = t["child"]
                self.enemies.append([engine_round(self.mod.ENEMIES[c]["health"]), c,
                                     int((ew + 1) * self.rnd.random() + e[2]),
                                     int((eh + 1) * self.rnd.random() + e[3]),
                                     int(4 * self.rnd.random() + 1)])
        elif t["special"] == "deathshoot":
            self.fire(t["deathshot"], e[2], e[3], ew, eh)
        self.score.kill(t["kill"], self.difficulty)
        self.enemies.remove(e)
        if int(100 * self.rnd.random() + 1) < t["money"]:
            cw, ch = self.coin_size
            self.coins.append([engine_round(e[2] + ew / 2 - cw / 2),
                               engine_round(e[3] + eh / 2 - ch / 2)])

    def move_spells(self):
        sw, sh = self.spell_size
        for s in reversed(self.spells[:]):
            s[1] -= self.spell["speed"]
            s[2] -= self.spell["speed"]
            spent = s[2] <= 0 or s[1] > H
            target = next((e for e in self.enemies
                           if overlap(s[0], s[1], sw, sh, e[2], e[3], *self.enemy_size[e[1]])),
                          None)
            if target is not None:
                t = self.mod.ENEMIES[target[1]]
                resisted = bool(t["element"]) and bool(self.spell["element"]) and \
                    t["element"] != self.spell["element"]
                damage = self.spell["damage"]
                target[0] = engine_round(target[0] - damage / 2.0) if resisted \
                    else target[0] - damage
                self.score.hit(damage, resisted)
                if target[0] <= 0:
                    self.kill(target)
            if target is not None or spent:
                self.spells.remove(s)

    def cast(self):
        if self.mana < self.spell["mana"]:
            return
        sw = self.spell_size[0]
        self.spells.append([engine_round(self.wx + self.wiz_size[0] / 2 - sw / 2), self.wy - 1,
                            self.spell["range"]])
        self.mana = max(0.0, self.mana - self.spell["mana"])

    def move_wizard(self):
        if self.left:
            self.wx -= self.speed
        if self.right:
            self.wx += self.speed
        self.wx = max(0, min(W - self.wiz_size[0], self.wx))
        if self.mana != self.max_mana:
            self.mana = min(self.max_mana, self.mana + self.regen)

    def move_shots(self):
        ww, wh = self.wiz_size
        for s in reversed(self.shots[:]):
            w = self.mod.WEAPONS[s[0]]
            pw, ph = self.shot_size[s[0]]
            s[2] += w["speed"]
            if overlap(s[1], s[2], pw, ph, self.wx, self.wy, ww, wh):
                self.shots.remove(s)
                amount = w["power"] / 5.0 * self.difficulty / self.armor
                self.health = max(0, engine_round(self.health - amount))
                if self.health <= 0 and not self.final:
                    self.end("lost")
                    return  # a fatal strike costs no points: the game ended before them
                self.score.strike(w["power"], self.difficulty)
                self.strikes += 1
                if w["special"] == "createwumkin":
                    c = w["created"]
                    self.enemies.append([engine_round(self.mod.ENEMIES[c]["health"] / 5.0 *
                                                      self.difficulty), c, s[1], s[2], 1])
            elif s[2] + ph > H:
                self.shots.remove(s)

    def reward(self):
        self.score.coin(self.difficulty)
        m = self.mod.MONEY
        r = int(m["total"] * self.rnd.random() + 1)
        total, k = 0, 0
        for i, g in enumerate(m["groups"]):
            total += g[0]
            if r <= total:
                k = i + 1
                break
        if k == 2:
            self.health = min(self.max_health, self.health + m["groups"][1][1])
        elif k == 3:
            self.regen += m["groups"][2][1]
        elif k == 4:
            self.armor += m["groups"][3][1]
        elif k == 5:
            self.mana = min(self.max_mana, self.mana + m["groups"][4][1])

    def move_coins(self):
        cw, ch = self.coin_size
        for c in reversed(self.coins[:]):
            c[1] += self.mod.MONEY["fall"]
            if overlap(c[0], c[1], cw, ch, self.wx, self.wy, *self.wiz_size):
                self.coins.remove(c)
                self.reward()
            elif c[1] + ch > H:
                self.coins.remove(c)

    def frame(self, last=False):
        """One timer tick. A game that ends inside a pass runs its last frame there (`last`),
        which makes the table's score; the rest of the tick no longer counts."""
        self.frames += not last
        for move in (self.move_enemies, self.move_spells, self.move_wizard, self.move_shots,
                     self.move_coins):
            move()
            if self.over is not None and not last:
                return
        self.score.frame()
        if self.s["regen"] is not None:
            if self.regen_counter >= self.s["regen"] * 50 and len(self.enemies) < 100:
                self.enemies.append(self.new_enemy(False))
                self.regen_counter = 0
            self.regen_counter += 1


class Player:
    """A steady player: sees the field a reaction time late, aims a few pixels off, taps Fire a
    few times a second when lined up, steps aside from the shots it sees coming, catches the
    coins it can reach."""

    def __init__(self, rnd, delay=(10, 15), aim=4, notice=0.75, taps=(9, 15)):
        self.rnd = rnd
        self.delay = rnd.randint(*delay)  # frames a reaction takes: 10-15 are 200-300 ms
        self.aim = aim  # the spread of the aim's error, pixels
        self.notice = notice  # the chance that a shot coming at the player is seen at all
        self.taps = taps  # frames between taps of Fire
        self.noticed = {}
        self.aim_error = 0.0
        self.target = None
        self.next_tap = 0
        self.views = []

    def look(self, g):
        self.views.append(([(e[2], e[3], e[1], id(e)) for e in g.enemies],
                           [(s[1], s[2], s[0], s[3]) for s in g.shots],
                           [tuple(c) for c in g.coins]))
        if len(self.views) > self.delay:
            self.views.pop(0)
        return self.views[0]

    def threat(self, g, shots):
        ww = g.wiz_size[0]
        for x, y, weapon, key in shots:
            if key not in self.noticed:
                self.noticed[key] = self.rnd.random() < self.notice
            if not self.noticed[key]:
                continue
            pw, ph = g.shot_size[weapon]
            # where it is by now, seen falling
            y_now = y + g.mod.WEAPONS[weapon]["speed"] * self.delay
            if x + pw > g.wx - 6 and x < g.wx + ww + 6 and g.wy - 140 < y_now + ph < g.wy + 10:
                return x + pw / 2
        return None

    def act(self, g):
        enemies, shots, coins = self.look(g)
        centre = g.wx + g.wiz_size[0] / 2
        goal, fire = None, False
        danger = self.threat(g, shots)
        if danger is not None:
            # to the side with room, away from the shot
            away = -1 if danger > centre else 1
            if (away < 0 and g.wx < 40) or (away > 0 and g.wx > W - g.wiz_size[0] - 40):
                away = -away
            goal = centre + away * 40
        else:
            cw, ch = g.coin_size
            reach = [c for c in coins
                     if (g.wy - c[1] - ch) / g.mod.MONEY["fall"] >
                     abs(c[0] + cw / 2 - centre) / g.speed + 4]
            if reach:
                c = max(reach, key=lambda c: c[1])
                goal = c[0] + cw / 2
        if enemies:
            seen = {k: (x, y, t) for x, y, t, k in enemies}
            if self.target not in seen:
                self.target = min(seen, key=lambda k: abs(
                    seen[k][0] + g.enemy_size[seen[k][2]][0] / 2 - centre))
                self.aim_error = self.rnd.gauss(0, self.aim)
            x, y, t = seen[self.target]
            aim = x + g.enemy_size[t][0] / 2 + self.aim_error
            if goal is None:
                goal = aim
            fire = abs(aim - centre) < 8
        gap = 0 if goal is None else goal - centre
        g.left, g.right = gap < -3, gap > 3
        if fire and g.frames >= self.next_tap:
            g.cast()  # the key's release casts
            self.next_tap = g.frames + self.rnd.randint(*self.taps)


# The steady player of the promise; a slower one who notices half the shots; one as slow as a
# program reading the screen, who sees few shots.
PLAYERS = dict(steady={}, novice=dict(delay=(15, 20), aim=8, notice=0.5, taps=(15, 25)),
               slow=dict(delay=(25, 35), aim=10, notice=0.3, taps=(25, 40)))


def play(mod, art, scheme, rnd, max_frames, **player):
    g = Game(mod, art, scheme, rnd)
    p = Player(rnd, **player)
    while g.over is None and g.frames < max_frames:
        p.act(g)
        g.frame()
    if g.over is None:  # the player stops a campaign: the stop ends it as a loss
        g.end("stopped")
    return g


def percentile(sorted_values, q):
    if not sorted_values:
        return None
    return sorted_values[min(len(sorted_values) - 1, int(q * len(sorted_values)))]


def simulate(which, scheme_name, games, seed, minutes, player="steady"):
    mod = importlib.import_module("mod_" + which)
    art = importlib.import_module("art_" + which)
    path = os.path.join(MODS_FOLDER, mod.TITLE, scheme_name + ".zfs")
    scheme = read_scheme(path, len(mod.ENEMIES))
    rnd = random.Random("%s %s %d" % (which, scheme_name, seed))
    return [play(mod, art, scheme, rnd, minutes * 60 * FRAMES_PER_SECOND, **PLAYERS[player])
            for _ in range(games)]


def summary(results):
    won = sorted(g.score.table_score() for g in results if g.over == "won")
    ended = sorted(g.score.table_score() for g in results)
    return dict(games=len(results), won=len(won),
                median_won=percentile(won, 0.5), p10_won=percentile(won, 0.1),
                median=percentile(ended, 0.5), p10=percentile(ended, 0.1),
                ranked=sum(1 for s in won if s > FRESH_TABLE_LOWEST),
                seconds=percentile(sorted(g.frames / FRAMES_PER_SECOND for g in results), 0.5),
                strikes=percentile(sorted(g.strikes for g in results), 0.5),
                levels=percentile(sorted(g.level for g in results), 0.5))


def ledger_score(path, mod):
    """The score of a ledger of events an engine wrote: lines "hit DAMAGE RESISTED",
    "kill POINTS DIFFICULTY", "coin DIFFICULTY", "strike POWER DIFFICULTY", "frame", and
    "score VALUE" (the engine's own, last)."""
    keeper = ScoreKeeper(mod)
    engine = None
    for line in open(path):
        word, *args = line.split()
        if word == "hit":
            keeper.hit(float(args[0]), args[1] == "1")
        elif word == "kill":
            keeper.kill(float(args[0]), float(args[1]))
        elif word == "coin":
            keeper.coin(float(args[0]))
        elif word == "strike":
            keeper.strike(float(args[0]), float(args[1]))
        elif word == "frame":
            keeper.frame()
        elif word == "score":
            engine = float(args[0])
    return keeper.value, engine


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--mod", default="all", choices=MOD_NAMES + ["all"])
    ap.add_argument("--scheme", default=None)
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--player", default="steady", choices=sorted(PLAYERS))
    ap.add_argument("--check-easy", action="store_true")
    ap.add_argument("--ledger")
    a = ap.parse_args()
    sys.path.insert(0, HERE)
    if a.ledger:
        model, engine = ledger_score(a.ledger, importlib.import_module("mod_" + a.mod))
        print("model %.6f engine %.6f" % (model, engine))
        return 0 if engine is not None and abs(model - engine) < 1e-6 else 1
    failed = False
    for which in MOD_NAMES if a.mod == "all" else [a.mod]:
        schemes = [a.scheme] if a.scheme else ["Easy"] if a.check_easy else \
            ["Easy", "Normal", "Hard"]
        for name in schemes:
            s = summary(simulate(which, name, a.games, a.seed, a.minutes, a.player))
            print("%-10s %-6s %d games: won %d; wins score median %s, 10th percentile %s, "
                  "%d rank; all games: median %s, 10th percentile %s; median %.0f s, %d strikes, "
                  "level %d" % (which, name, s["games"], s["won"], s["median_won"], s["p10_won"],
                                s["ranked"], s["median"], s["p10"], s["seconds"], s["strikes"],
                                s["levels"]))
            if a.check_easy and not (s["won"] and s["p10_won"] > FRESH_TABLE_LOWEST):
                print("  a steady winner of %s's Easy scheme does not rank" % which)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
