#!/usr/bin/env python3
"""Counts the hitches in a frame-times file written by `pelavo --frame-times FILE`: the share of
pictures that took more than twice the median picture (steps + drawing + swap).

    scripts/frame-hitches.py FILE [--skip-seconds S]

--skip-seconds leaves out the pictures of the first S seconds of the run (the launch; default 0).
Prints the pictures counted, the median and 99th percentile in ms, and the share over twice the median.
"""

import argparse
import statistics


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("file")
    parser.add_argument("--skip-seconds", type=float, default=0)
    args = parser.parse_args()
    frames = []
    with open(args.file) as f:
        header = f.readline().split()
        for line in f:
            row = dict(zip(header, line.split()))
            frames.append(float(row["tick_ms"]) + float(row["draw_ms"]) + float(row["swap_ms"]))
    # The pictures' own durations add up to the run's time closely enough to find where S seconds end.
    elapsed, start = 0.0, 0
    while start < len(frames) and elapsed < args.skip_seconds * 1000:
        elapsed += frames[start]
        start += 1
    frames = frames[start:]
    if not frames:
        raise SystemExit("frame-hitches: no pictures to count")
    median = statistics.median(frames)
    ordered = sorted(frames)
    p99 = ordered[min(len(ordered) - 1, len(ordered) * 99 // 100)]
    over = sum(1 for ms in frames if ms > 2 * median)
    print(f"pictures={len(frames)} median_ms={median:.2f} p99_ms={p99:.2f} max_ms={ordered[-1]:.1f} "
          f"over_twice_median={over} share={100 * over / len(frames):.2f}%")


if __name__ == "__main__":
    main()
