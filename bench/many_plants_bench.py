#!/usr/bin/env python3
"""Many plants' full reports: one run of veltarok against a loop of runs.

Makes N data files from the example plant (each with other days, prices,
counts and norms; every tenth with no days in the year, so its blocks log
errors), then in the same run times

  loop    a shell loop of N single runs, one process per plant, each
          `veltarok --report PLANT --output single/NAME.txt` (as a script
          made the reports before a run could take many plants)
  one     one run, `veltarok --report PLANT... --output-dir many`

checks that both wrote the same reports byte for byte, and prints the
time per plant of each and their ratio. Each side runs --runs times
(3), alternating, and the median counts; both replace the reports of the
previous round, as a nightly job does.

Usage:
  python3 bench/many_plants_bench.py [PROGRAM] [--plants N] [--runs N]
                                     [--check [RATIO]]

PROGRAM defaults to build/normal/bin/veltarok in the repository. With
--check the exit status is 1 when one run is less than RATIO (10) times
faster than the loop; it is 1 whenever the reports differ.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Lines of a data file (from 1): days in the year, hourly output, the
# electricity price, the fuel price, the first equipment row's count.
DAYS, HOURLY_OUTPUT, ELECTRICITY_PRICE, FUEL_PRICE, FIRST_COUNT = 5, 8, 15, 22, 56


def make_plants(folder, count):
    with open(os.path.join(REPO, "examples", "DEFAULT.DAT"), "rb") as f:
        example = f.read().split(b"\r\n")
    rng = random.Random(1000)
    names = []
    for i in range(count):
        lines = list(example)
        lines[DAYS - 1] = b"-1" if i % 10 == 9 else str(rng.randint(300, 365)).encode()
        lines[HOURLY_OUTPUT - 1] = f"{rng.uniform(8, 16):.5f}".encode()
        lines[ELECTRICITY_PRICE - 1] = f"{rng.uniform(1.5, 3.5):.5f}".encode()
        lines[FUEL_PRICE - 1] = f"{rng.uniform(3000, 6000):.5f}".encode()
        lines[FIRST_COUNT - 1] = str(rng.randint(1, 6)).encode()
        name = f"plant{i:04d}.dat"
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"\r\n".join(lines))
        names.append(name)
    return names


def timed(command, cwd):
    start = time.perf_counter()
    status = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL).returncode
    return time.perf_counter() - start, status


def main():
    parser = argparse.ArgumentParser(description="many plants in one run against a loop of runs")
    parser.add_argument("program", nargs="?", default=os.path.join(REPO, "build", "normal", "bin", "veltarok"))
    parser.add_argument("--plants", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--check", nargs="?", type=float, const=10.0, default=None)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    work = tempfile.mkdtemp(prefix="many-plants.")
    try:
        names = make_plants(work, args.plants)
        os.mkdir(os.path.join(work, "single"))
        loop = ['sh', '-c', 'for f in plant*.dat; do "$0" --report "$f" --output "single/${f%.dat}.txt"; done',
                program]
        one = [program, "--report", *names, "--output-dir", "many"]
        loops, ones = [], []
        for _ in range(args.runs):
            seconds, _ = timed(loop, work)
            loops.append(seconds)
            seconds, status = timed(one, work)
            ones.append(seconds)
        # The worst of the plants': some have errors in their data.
        ok = status == (1 if args.plants >= 10 else 0)
        if not ok:
            print(f"the run of {args.plants} plants ended with status {status}")
        for name in names:
            report = name[:-len(".dat")] + ".txt"
            with open(os.path.join(work, "single", report), "rb") as a, open(os.path.join(work, "many", report),
                                                                             "rb") as b:
                if a.read() != b.read():
                    print(f"{report}: the reports differ")
                    ok = False
        loop_time, one_time = statistics.median(loops), statistics.median(ones)
        ratio = loop_time / one_time
        print(f"{args.plants} plants, median of {args.runs} runs each:")
        print(f"  loop of single runs: {loop_time:.3f} s, {loop_time / args.plants * 1000:.3f} ms per plant")
        print(f"  one run:             {one_time:.3f} s, {one_time / args.plants * 1000:.3f} ms per plant")
        print(f"  one run is x{ratio:.1f} faster")
        if args.check is not None and ratio < args.check:
            print(f"less than x{args.check:g}")
            ok = False
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


sys.exit(main())
