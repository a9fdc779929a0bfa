"""Fails unless the steady player won the first level of every case of a play-test report in at
least 90 % of its games, and the 10th percentile of its scores there would enter a fresh
high-score table (ten rows of 0).

usage: python3 easy_first_level.py REPORT.json
"""
import json
import sys

report = json.load(open(sys.argv[1], encoding="utf-8"))
failed = False
for case in report["cases"]:
    first = case["levels"][0]
    name = "%s %s at difficulty %d" % (report["mod"], case["setup"], case["difficulty"])
    print("%s, %s: level 1 won in %d of %d games, score's 10th percentile %g"
          % (name, case["player"], first["wins"], first["games"], first["score"]["p10"]))
    if first["games"] < 100 or first["win_rate"] < 0.9 or first["score"]["p10"] <= 0:
        failed = True
sys.exit(1 if failed else 0)
