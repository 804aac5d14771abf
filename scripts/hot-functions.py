#!/usr/bin/env python3
"""Remakes cmake/HotFunctions.txt, the order in which the app host's linker lays out the code of a
request's road (see wallet_hot_code_order in cmake/Wallet.cmake).

Runs the request-road benchmark's client road under callgrind (valgrind must be installed), every
thread apart, and lists the functions of the program that ran, the main thread's first, each thread's
by the instructions they ran themselves (hottest first). Names are the linker's (mangled).

    scripts/hot-functions.py [BUILD_DIR]
"""
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REQUESTS = 300


def functions_by_cost(profile, program):
    """(cost, name) of each function of `program` in one callgrind file, by the cost it ran itself."""
    costs = {}
    current_object = None
    current = None
    inclusive_line_next = False
    with open(profile, errors="replace") as lines:
        for line in lines:
            if line.startswith("ob="):
                current_object = line[3:].strip()
            elif line.startswith("fn="):
                current = (current_object, line[3:].strip())
                costs.setdefault(current, 0)
            elif line.startswith("calls="):
                # The line after a call holds the callee's cost, not this function's own.
                inclusive_line_next = True
            elif line[:1].isdigit() and current:
                if inclusive_line_next:
                    inclusive_line_next = False
                    continue
                fields = line.split()
                if len(fields) >= 2 and fields[1].isdigit():
                    costs[current] += int(fields[1])
    own = [(cost, name) for (obj, name), cost in costs.items()
           if obj and os.path.realpath(obj) == program and cost > 0]
    return sorted(own, reverse=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    program = os.path.realpath(os.path.join(build, "Benchmarks/RequestRoad/RequestRoadBenchmark"))
    if not os.path.exists(program):
        sys.exit(f"{program} is not built")
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--separate-threads=yes",
                        "--demangle=no", "--compress-strings=no", "--compress-pos=no",
                        f"--callgrind-out-file={folder}/road.%p", program, f"--fixed=client:{REQUESTS}"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Thread 1 is the main thread, whose road is the client's; the server's threads follow.
        profiles = sorted(glob.glob(f"{folder}/road.*-*"), key=lambda p: int(p.rsplit("-", 1)[1]))
        order = []
        seen = set()
        for profile in profiles:
            for _, name in functions_by_cost(profile, program):
                if name not in seen:
                    seen.add(name)
                    order.append(name)
    if not order:
        sys.exit("the profile named no function of the program")
    out = os.path.join(ROOT, "cmake/HotFunctions.txt")
    with open(out, "w") as f:
        f.write("# The request road's functions, hottest first: made by scripts/hot-functions.py.\n")
        f.write("\n".join(order) + "\n")
    print(f"{out}: {len(order)} functions")


if __name__ == "__main__":
    main()
