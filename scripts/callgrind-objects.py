#!/usr/bin/env python3
"""Sums a callgrind profile's instructions by the object they ran in (the program, libGL, libc...),
so that "instructions of our own code" is the program's own share, whatever it called.

    scripts/callgrind-objects.py callgrind.out.PID [--calls FUNCTION]

Prints each object's self instructions (Ir), largest first, and the total. --calls also prints how
many times FUNCTION (a substring of its name) was called, to turn the totals into costs per call.
"""

import argparse
import collections
import re
import sys

NAMED = re.compile(r"^(c?ob|c?fn|f[lie]|cfi|cfl)=\((\d+)\)(?: (.*))?$")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("profile")
    parser.add_argument("--calls")
    args = parser.parse_args()
    names = collections.defaultdict(dict)  # kind ("ob", "fn") -> id -> name
    by_object = collections.Counter()
    calls = 0
    obj = fn = callee = None
    after_calls = False
    with open(args.profile) as f:
        for line in f:
            line = line.rstrip("\n")
            match = NAMED.match(line)
            if match:
                kind, ident, name = match.groups()
                table = names["ob" if kind.endswith("ob") else "fn" if kind.endswith("fn") else "fl"]
                if name is not None:
                    table[ident] = name
                if kind == "ob":
                    obj = table[ident]
                elif kind == "fn":
                    fn = table[ident]
                elif kind == "cfn":
                    callee = table[ident]
                continue
            if line.startswith("calls="):
                after_calls = True
                if args.calls and callee and args.calls in callee:
                    calls += int(line.split("=")[1].split()[0])
                callee = None
                continue
            if line and (line[0].isdigit() or line[0] in "+-*"):
                if after_calls:
                    after_calls = False  # the inclusive cost of the call just named, not ours
                    continue
                parts = line.split()
                if len(parts) >= 2:
                    by_object[obj] += int(parts[1])
    total = sum(by_object.values())
    for name, cost in by_object.most_common():
        print(f"{cost:>15,} {name}")
    print(f"{total:>15,} total")
    if args.calls:
        print(f"calls of {args.calls}: {calls}")


if __name__ == "__main__":
    sys.exit(main())
