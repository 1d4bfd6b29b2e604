#!/usr/bin/env python3
"""Times a launch of the game from the outside: from starting the process to the end of its first
swap ("first frame"), and from the end of its last swap to the process having ended ("exit").

    scripts/launch-times.py [--runs N] [--cold] [--clock LIB] PROGRAM [ARGS...]

e.g.  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \\
      scripts/launch-times.py --runs 11 --cold build/app/pelavo --frames 60

The swaps are seen by bench/swap_clock.c preloaded into the program (built as
build/bench/libbench_swap_clock.so; --clock names another copy, e.g. to time an older build).
--cold evicts the page cache of every file under the program's asset folder (ASSETS, default
build/assets beside the program's build folder) and of the program itself before each run,
with posix_fadvise(POSIX_FADV_DONTNEED); dirty or mapped pages stay. Prints each run and the medians.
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


def one_run(command, clock, cold_paths):
    if cold_paths:
        evict(cold_paths)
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cold", action="store_true")
    parser.add_argument("--clock", help="the swap clock library to preload")
    parser.add_argument("--assets", help="the asset folder --cold evicts")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if not args.command:
        parser.error("no program to time")
    program = os.path.abspath(args.command[0])
    build = os.path.dirname(os.path.dirname(program))
    clock = os.path.abspath(args.clock or os.path.join(build, "bench", "libbench_swap_clock.so"))
    cold = [args.assets or os.path.join(build, "assets"), program] if args.cold else []
    firsts, exits = [], []
    for run in range(args.runs):
        first, leave = one_run(args.command, clock, cold)
        firsts.append(first)
        exits.append(leave)
        print(f"run {run + 1}: first_frame_ms={first:.1f} exit_ms={leave:.1f}")
    print(f"runs={args.runs} cache={'cold' if args.cold else 'warm'} "
          f"first_frame_median_ms={statistics.median(firsts):.1f} exit_median_ms={statistics.median(exits):.1f}")


if __name__ == "__main__":
    main()
