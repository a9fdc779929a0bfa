#!/usr/bin/env python3
"""The engine's description of every file (the JSON of `zimbrool --formats` on the standard
input) as kept in formats.json: indented, keys sorted, so that a change shows as a small diff.

usage: zimbrool --formats | formats_json.py > formats.json
       formats_json.py --current ZIMBROOL FORMATS_JSON   (fails when the file is stale)
"""
import json
import os
import subprocess
import sys


def kept(description):
    return json.dumps(description, indent=1, sort_keys=True, ensure_ascii=False) + "\n"


def main():
    if sys.argv[1:2] == ["--current"]:
        zimbrool, path = sys.argv[2], sys.argv[3]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        now = kept(json.loads(subprocess.run([zimbrool, "--formats"], check=True, capture_output=True,
                                             text=True, env=env).stdout))
        with open(path, encoding="utf-8") as f:
            if f.read() != now:
                sys.exit(path + " is stale: run tools/content/build_content.sh and commit")
        return
    sys.stdout.write(kept(json.load(sys.stdin)))


if __name__ == "__main__":
    main()
