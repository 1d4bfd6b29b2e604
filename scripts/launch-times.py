#!/usr/bin/env python3
"""Times a launch of the game from the outside: from starting the process to the end of its first
swap ("first frame"), and from the end of its last swap to the process having ended ("exit").

    scripts/launch-times.py [--runs N] [--cold] [--settle S] [--clock LIB] [--assets DIR]
                            [--also PROGRAM2 ...] PROGRAM [ARGS...]

e.g.  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \\
      scripts/launch-times.py --runs 11 --cold build/app/pelavo --frames 60

The swaps are seen by bench/swap_clock.c preloaded into the program (built as
build/bench/libbench_swap_clock.so; --clock names another copy, e.g. to time an older build).
--cold evicts the page cache of every file under the program's asset folder (ASSETS, default
build/assets beside the program's build folder) and of the program itself before each run,
with posix_fadvise(POSIX_FADV_DONTNEED); dirty or mapped pages stay. --also adds programs (other
builds) run with the same ARGS, each in turn within every run (every other run in the reverse
order), so that a machine whose speed wanders treats them alike. --settle waits S seconds before
each run: a start right after the last run ended shares the machine with its aftermath (the X
server letting go of the last window, the kernel of its memory), which a player starting the game
never sees. Prints each run and, per program, the medians and quartiles.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def files_under(root):
    if os.path.isfile(root):
        yield root
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.join(folder, name)


def evict(roots):
    for root in roots:
        for path in files_under(root):
            try:
                fd = os.open(path, os.O_RDONLY)
            except OSError:
                continue
            try:
                os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
            finally:
                os.close(fd)


def one_run(command, clock, cold_paths, settle):
    if cold_paths:
        evict(cold_paths)
    time.sleep(settle)
    with tempfile.NamedTemporaryFile(prefix="swap-clock-", delete=False) as out:
        record = out.name
    env = dict(os.environ, LD_PRELOAD=clock, SWAP_CLOCK_FILE=record)
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL)
    status = process.wait()
    ended = time.monotonic_ns()
    with open(record) as f:
        text = f.read().split()
    os.unlink(record)
    if status != 0 or len(text) != 2:
        sys.exit(f"launch-times: {command[0]} ended with status {status} and no swap times")
    first, last = int(text[0]), int(text[1])
    return (first - start) / 1e6, (ended - last) / 1e6


def quartiles(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 4], statistics.median(ordered), ordered[(3 * len(ordered)) // 4]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cold", action="store_true")
    parser.add_argument("--settle", type=float, default=0.0, help="seconds to wait before each run")
    parser.add_argument("--clock", help="the swap clock library to preload")
    parser.add_argument("--assets", help="the asset folder --cold evicts")
    parser.add_argument("--also", action="append", default=[], help="another program to time in turn")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if not args.command:
        parser.error("no program to time")
    programs = [os.path.abspath(p) for p in [args.command[0]] + args.also]
    build = os.path.dirname(os.path.dirname(programs[0]))
    clock = os.path.abspath(args.clock or os.path.join(build, "bench", "libbench_swap_clock.so"))

    def cold_paths(program):
        if not args.cold:
            return []
        return [args.assets or os.path.join(os.path.dirname(os.path.dirname(program)), "assets"), program]

    times = {program: ([], []) for program in programs}
    for run in range(args.runs):
        # Every other run the other way round, so that none always follows the same one.
        for program in programs if run % 2 == 0 else reversed(programs):
            first, leave = one_run([program] + args.command[1:], clock, cold_paths(program), args.settle)
            times[program][0].append(first)
            times[program][1].append(leave)
            print(f"run {run + 1}: {program} first_frame_ms={first:.1f} exit_ms={leave:.1f}")
    for program, (firsts, exits) in times.items():
        f1, f2, f3 = quartiles(firsts)
        e1, e2, e3 = quartiles(exits)
        print(f"{program}: runs={args.runs} cache={'cold' if args.cold else 'warm'} settle={args.settle:g}s "
              f"first_frame_median_ms={f2:.1f} (quartiles {f1:.1f} {f3:.1f}) "
              f"exit_median_ms={e2:.1f} (quartiles {e1:.1f} {e3:.1f})")


if __name__ == "__main__":
    main()
