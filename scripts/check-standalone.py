#!/usr/bin/env python3
"""Checks that every source of the unity-built targets compiles on its own.

A unity build compiles several sources as one, so a source that uses a type it does not include can
still build because a neighbour in its batch includes it, until a new file shifts the batches. This
runs each member of every unity batch of an existing build (its compile_commands.json) through the
compiler alone with -fsyntax-only and lists the ones that fail. By hand, not in CI (minutes of CPU).

    python3 scripts/check-standalone.py [PATH-PREFIX ...]   # e.g. Src Tests; default: all
Environment: WALLET_BUILD_DIR (default build/), WALLET_JOBS (default: every core).
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.environ.get("WALLET_BUILD_DIR", os.path.join(root, "build"))
prefixes = [os.path.join(root, p) for p in sys.argv[1:]] or [root]

members = []
for command in json.load(open(os.path.join(build, "compile_commands.json"))):
    unity = command["file"]
    if "/Unity/unity_" not in unity or not os.path.exists(unity):
        continue
    for source in re.findall(r'#include "([^"]+\.(?:cpp|cc))"', open(unity).read()):
        if any(source.startswith(p) for p in prefixes):
            members.append((source, command))


def check(member):
    source, command = member
    args = shlex.split(command["command"])
    args[args.index("-c") + 1] = source
    args[args.index("-o") + 1] = os.devnull
    args.append("-fsyntax-only")
    result = subprocess.run(args, cwd=command["directory"], capture_output=True, text=True)
    errors = [line for line in result.stderr.splitlines() if "error" in line]
    return source, result.returncode, errors[:3]


failed = 0
with ThreadPoolExecutor(int(os.environ.get("WALLET_JOBS", os.cpu_count() or 2))) as pool:
    for source, status, errors in pool.map(check, members):
        if status != 0:
            failed += 1
            print(os.path.relpath(source, root))
            for line in errors:
                print("    " + line)
print(f"standalone: {len(members)} sources checked, {failed} do not compile on their own")
sys.exit(1 if failed else 0)
