#!/usr/bin/env python3
"""Searches the economy tables with pelavo-sim.

The tables under assets/config are the starting point. A candidate changes fish prices, cannon costs,
grade factors, needs and multiplier lists; it is written into a scratch folder that pelavo-sim reads
before the built tables (--tables), measured, and adjusted until the returns meet their targets.

    scripts/economy_search.py --sim build/tools/sim/pelavo-sim --seeds 16 --write

--write puts the best tables found back into assets/config. Long: run it by hand, never from a test.
"""
import argparse
import csv
import io
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONFIG = os.path.join(ROOT, "assets", "config")


def read_table(name):
    with open(os.path.join(CONFIG, name), newline="") as f:
        return [row for row in csv.reader(f) if row]


def write_table(folder, name, rows):
    os.makedirs(os.path.join(folder, "config"), exist_ok=True)
    # The game's reader wants every line to end in ",#" and nothing after the last one.
    text = "\n".join(",".join(str(cell) for cell in row) for row in rows)
    with open(os.path.join(folder, "config", name), "w", newline="") as f:
        f.write(text)


class Tables:
    """The three tables the economy lives in, as rows of cells."""

    def __init__(self):
        self.fish = read_table("fishList.csv")
        self.cannon = read_table("cannon.csv")
        self.grade = read_table("userGrade.csv")

    def copy(self):
        other = Tables.__new__(Tables)
        other.fish = [list(r) for r in self.fish]
        other.cannon = [list(r) for r in self.cannon]
        other.grade = [list(r) for r in self.grade]
        return other

    def write(self, folder):
        write_table(folder, "fishList.csv", self.fish)
        write_table(folder, "cannon.csv", self.cannon)
        write_table(folder, "userGrade.csv", self.grade)

    # Fish list: cell 10 price. Cannon table: cell 5 cost, 7 bullets. Grade table: cell 4 multipliers,
    # 5 need, 6 factor, 1 top cannon.
    def cost(self, j):
        return int(self.cannon[j][5])

    def set_bullets(self, j, bullets):
        self.cannon[j][7] = str(bullets)

    def set_cost(self, j, cost):
        self.cannon[j][5] = str(max(1, int(round(cost))))

    def grades_of_cannon(self, j):
        return [g for g in range(1, len(self.grade)) if int(self.grade[g][1]) == j]

    def set_factor(self, j, factor):
        for g in self.grades_of_cannon(j):
            self.grade[g][6] = "%.2f" % factor

    def factor(self, j):
        return float(self.grade[self.grades_of_cannon(j)[0]][6])


ROW = re.compile(r"^\s*(\d+)\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+\[\s*([-\d.]+),\s*([-\d.]+)\]")


def measure(sim, tables, cannons, rate, seeds, seconds, jobs, extra=()):
    """The return per cannon at `rate` ("held" or seconds between taps): {cannon: (mean, low, high)}."""
    with tempfile.TemporaryDirectory(prefix="pelavo-search-") as folder:
        tables.write(folder)
        line = [sim, "--tables", folder, "--sweep", ",".join(map(str, cannons)), "--rate", str(rate),
                "--seeds", str(seeds), "--seconds", str(seconds), "--jobs", str(jobs), "--quiet"] + list(extra)
        out = subprocess.run(line, check=True, capture_output=True, text=True).stdout
    returns = {}
    for text in out.splitlines():
        m = ROW.match(text)
        if m:
            returns[int(m.group(1))] = (float(m.group(5)), float(m.group(6)), float(m.group(7)))
    return returns


REBOUND = (11, 16)
HELD_TARGET = 0.935
SLOW_TARGET = 0.965


def scale_prices(tables, factor):
    for row in tables.fish[1:]:
        row[10] = str(max(1, int(round(float(row[10]) * factor))))


def spread_prices(tables, low, high, shark):
    """Prices from `low` to `high` in equal steps of ratio over the fish below the shark. A net pays best
    for a fish whose price sits where the budget's draws are dense; a narrow band keeps every fish there,
    so a held touch that follows one fish earns what a slow shot into a school does."""
    ordinary = tables.fish[1:-1]
    for i, row in enumerate(ordinary):
        row[10] = str(int(round(low * (high / low) ** (i / (len(ordinary) - 1)))))
    tables.fish[-1][10] = str(shark)


def fit_returns(args, tables, cannons, log):
    """Finds, cannon by cannon, the factor (or, for cannon 1 and the rebound cannons, which have no
    budget factor, the cost) at which the pinned rate returns its target, and reports the return of the
    other rate. Pinning the slow rate (the one a patient player could farm) keeps it below 1; pinning the
    held touch shows what the slow rate then returns. Rebound cannons are always pinned by the slow
    rate: they ignore the budget, so a held touch cannot bring their slow return below 1."""
    extra = ["--use-specials"] if args.use_specials else []
    held_extra = extra + (["--use-skills"] if args.use_skills else [])
    for step in range(args.steps):
        held = measure(args.sim, tables, cannons, "held", args.seeds, args.seconds, args.jobs, held_extra)
        # A slow shot's return swings with the rare big catch: it needs many more shots to pin down.
        # Of the slow rates, the one that returns most for each cannon is the one a patient player would pick.
        slow = {}
        for rate in args.slow.split(","):
            found = measure(args.sim, tables, cannons, rate, args.slow_seeds, args.slow_seconds, args.jobs, extra)
            for j, figures in found.items():
                if j not in slow or figures[0] > slow[j][0]:
                    slow[j] = figures
        worst = 0
        for j in cannons:
            h, s = held[j][0], slow[j][0]
            by_held = args.pin == "held" and j not in REBOUND
            pinned, target = (h, HELD_TARGET) if by_held else (s, SLOW_TARGET)
            worst = max(worst, abs(pinned - target))
            log("step %d cannon %2d cost %4d factor %6.2f  held %.3f [%.3f, %.3f]  slow %.3f [%.3f, %.3f]" %
                (step, j, tables.cost(j), tables.factor(j) if j != 1 else 0, h, held[j][1], held[j][2], s,
                 slow[j][1], slow[j][2]))
            ratio = target / max(pinned, 0.05)
            if j == 1 or j in REBOUND:
                tables.set_cost(j, tables.cost(j) / ratio)
            else:
                tables.set_factor(j, tables.factor(j) * ratio)
        log("step %d worst miss %.3f" % (step, worst))
        if worst < 0.02:
            break
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "tools", "sim", "pelavo-sim"))
    parser.add_argument("--seeds", type=int, default=12)
    parser.add_argument("--seconds", type=int, default=240)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--steps", type=int, default=6)
    parser.add_argument("--slow", default="4", help="seconds between taps of the slow rates, comma-separated")
    parser.add_argument("--slow-seeds", type=int, default=30)
    parser.add_argument("--slow-seconds", type=int, default=600)
    parser.add_argument("--design", help="cost:bullets:factor per cannon, comma-separated, to start from")
    parser.add_argument("--price-scale", type=float, default=1.0)
    parser.add_argument("--price-range", help="LOW:HIGH:SHARK, prices spread evenly in ratio below the shark")
    parser.add_argument("--pin", choices=("slow", "held"), default="slow", help="the rate whose return is fitted")
    parser.add_argument("--use-specials", action="store_true", help="the bot shoots tool fish and spends cards")
    parser.add_argument("--use-skills", action="store_true", help="and, with a held touch, the top skills")
    parser.add_argument("--cannons", default="1-17")
    parser.add_argument("--cost", type=int, default=0, help="one cost for every cannon to start from")
    parser.add_argument("--write", action="store_true", help="write the tables found into assets/config")
    parser.add_argument("--out", help="a folder to write the tables found into (as DIR/config/*.csv)")
    args = parser.parse_args()
    cannons = []
    for part in args.cannons.split(","):
        a, _, b = part.partition("-")
        cannons += list(range(int(a), int(b or a) + 1))
    tables = Tables()
    if args.price_scale != 1.0:
        scale_prices(tables, args.price_scale)
    if args.price_range:
        low, high, shark = (float(v) for v in args.price_range.split(":"))
        spread_prices(tables, low, high, int(shark))
    if args.design:
        for j, cell in enumerate(args.design.split(","), start=1):
            cost, bullets, factor = cell.split(":")
            tables.set_cost(j, int(cost))
            tables.set_bullets(j, int(bullets))
            if j != 1 and j not in REBOUND:
                tables.set_factor(j, float(factor))
    if args.cost:
        for j in cannons:
            tables.set_cost(j, args.cost)
    log = lambda text: print(text, flush=True)
    fit_returns(args, tables, cannons, log)
    if args.out:
        tables.write(args.out)
        log("tables written to %s/config" % args.out)
    if args.write:
        tables.write(os.path.join(ROOT, "assets"))
        log("tables written to assets/config")


if __name__ == "__main__":
    main()
