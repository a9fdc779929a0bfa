"""Tunes the bundled MODs' schemes with the play-test: each scheme's starting enemy count and
difficulty, and whether the difficulty rises, are searched for the set-up whose win rates,
level by level, come nearest a curve for that scheme. The engine plays every game
(`zimbrool --playtest`); nothing here knows a rule of the game.

  Easy    the steady player wins its first level in nine games of ten or more, and the game
          goes on for several levels.
  Normal  the count and the difficulty rise; the steady player's win rate falls from about four
          in five at level 1 to about one in three at level 5.
  Hard    a wall for the steady player by level 3 (below one in twenty), still passable for the
          expert.

The health, the enemy types and the extra enemies of each scheme stay as mod_*.py has them.
It prints the settings found, to be written into SCHEMES of mod_*.py by hand, then
tools/content/build_content.sh makes the schemes and docs/playtest holds their reports.

usage: python3 tune_schemes.py [--mod zorbleflux|bubblemere|all] [--scheme Easy|Normal|Hard]
                               [--games N] [-j N] [--seed S]
"""
import argparse
import importlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

import datafiles as d

HERE = os.path.dirname(os.path.abspath(__file__))
MODS = os.path.join(HERE, "..", "..", "mods")
ZIMBROOL = os.environ.get("ZIMBROOL", os.path.join(HERE, "..", "..", "build", "bin", "zimbrool"))
FOLDERS = {"zorbleflux": "Zorbleflux", "bubblemere": "Bubblemere"}
LEVELS = 5

# The steady player's win rate per level each scheme aims at, and the expert's least at
# level 3 where it must stay passable.
CURVES = {
    "Easy": [0.95, 0.85, 0.75, 0.65, 0.55],
    "Normal": [0.8, 0.67, 0.55, 0.44, 0.33],
    "Hard": [0.5, 0.15, 0.02, 0.0, 0.0],
}
EXPERT_HARD_LEVEL3 = 0.2
# Normal and Hard raise the difficulty with the count; Easy may.
RISES = {"Easy": (False, True), "Normal": (True,), "Hard": (True,)}


def playtest(folder, scheme, players, games, jobs, seed):
    with tempfile.TemporaryDirectory() as out:
        report = os.path.join(out, "report.json")
        subprocess.run([ZIMBROOL, "--playtest", folder, "--scheme", scheme, "--levels",
                        str(LEVELS), "--games", str(games), "--player", ",".join(players),
                        "--seed", str(seed), "-j", str(jobs), "--json", report],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            return json.load(f)


def rates(case):
    """The win rate of each level, 0 for a level never reached."""
    got = [level["win_rate"] for level in case["levels"]]
    return got + [0.0] * (LEVELS - len(got))


def misfit(name, report):
    """How far a report is from its scheme's curve; a broken promise costs most."""
    by_player = {c["player"]: rates(c) for c in report["cases"]}
    steady = by_player["steady"]
    cost = sum((r - t) ** 2 for r, t in zip(steady, CURVES[name]))
    if name == "Easy" and steady[0] < 0.93:
        cost += 10
    if name == "Hard":
        if steady[2] >= 0.05:
            cost += 10
        if by_player["expert"][2] < EXPERT_HARD_LEVEL3:
            cost += 10
    return cost


def tune(mod_name, scheme_name, games, jobs, seed):
    mod = importlib.import_module("mod_" + mod_name)
    names = [e["name"] for e in mod.ENEMIES]
    file_name, settings = next(s for s in mod.SCHEMES if s[0] == scheme_name + ".zfs")
    players = ["steady", "expert"] if scheme_name == "Hard" else ["steady"]
    work = tempfile.mkdtemp()
    try:
        folder = os.path.join(work, FOLDERS[mod_name])
        shutil.copytree(os.path.join(MODS, FOLDERS[mod_name]), folder)
        tried = {}

        def score(enemies, difficulty, harder):
            key = (enemies, difficulty, harder)
            if key not in tried:
                s = dict(settings, enemies=enemies, difficulty=difficulty, harder=harder,
                         more_enemies=True)
                d.scheme(os.path.join(folder, file_name), names, **s)
                report = playtest(folder, scheme_name, players, games, jobs, seed)
                tried[key] = (misfit(scheme_name, report), report)
            return tried[key][0]

        rises = RISES[scheme_name]
        coarse = [(n, df, h) for n in range(2, 13, 2) for df in range(1, 21, 3) for h in rises]
        best = min(coarse, key=lambda k: score(*k))
        for _ in range(3):  # then step by one around the best
            n, df, h = best
            near = [(n + a, df + b, hh) for a in (-1, 0, 1) for b in (-2, -1, 0, 1, 2)
                    for hh in rises if n + a >= 1 and 1 <= df + b <= 25]
            best = min(near, key=lambda k: score(*k))
        cost, report = tried[best]
        return best, cost, report
    finally:
        shutil.rmtree(work)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--mod", default="all", choices=["all"] + list(FOLDERS))
    ap.add_argument("--scheme", default="all", choices=["all"] + list(CURVES))
    ap.add_argument("--games", type=int, default=60)
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    mods = list(FOLDERS) if args.mod == "all" else [args.mod]
    schemes = list(CURVES) if args.scheme == "all" else [args.scheme]
    for mod_name in mods:
        for scheme_name in schemes:
            (enemies, difficulty, harder), cost, report = tune(mod_name, scheme_name,
                                                                args.games, args.j, args.seed)
            curves = {c["player"]: [round(r, 2) for r in rates(c)] for c in report["cases"]}
            print("%s %s: enemies=%d, difficulty=%d, more_enemies=True, harder=%s  "
                  "(misfit %.3f; win rates by level %s)"
                  % (mod_name, scheme_name, enemies, difficulty, harder, cost, curves))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
