#!/usr/bin/env python3
"""Launches the game over damaged copies of its built assets and sorts what happens.

For every file of the asset folder in turn, three damages: deleted, cut to half, 16 bytes in its
middle overwritten. Each damaged install is launched for a few seconds of a fishing scene. First an
undamaged launch under strace finds the files a launch reads; a file it never reads is counted as
"not read" and not damaged. An outcome is one of:
  refused   the launch stopped, non-zero status, and stderr names the file
  reported  the game played on and said on stderr what is missing or damaged, naming the file
  unharmed  the game played on, said nothing, and the file is one whose damage cannot show
            (a sound: the mixer skips what it cannot decode)
and anything else is a fault: a crash or sanitizer report, a hang, a refusal that does not name the
file, or art or data accepted silently.

  scripts/damaged-install.py BUILD_DIR [--sample N] [--seed S] [--frames F]
With --sample only N of the files read (drawn by the seed) are damaged; without it every file is.
Exits 77 (a skip, to ctest) when strace is missing or this machine gives no user namespaces.
"""

import argparse
import collections
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

SANITIZER_STATUS = 86
SKIPPED_STATUS = 77
TIMEOUT_SECONDS = 60
GARBAGE = bytes([0x00, 0xFF, 0x3C, 0x00, 0x22, 0xFF, 0x26, 0x00] * 2)
# Damage to these can only cost a sound, or part of one; the game then plays on.
HARMLESS_WHEN_SILENT = (".mp3",)


def damage(path, kind):
    if kind == "deleted":
        os.remove(path)
        return
    with open(path, "rb") as f:
        data = f.read()
    if kind == "half":
        data = data[: len(data) // 2]
    else:
        middle = len(data) // 2
        data = data[:middle] + GARBAGE[: len(data) - middle] + data[middle + len(GARBAGE) :]
    with open(path, "wb") as f:
        f.write(data)


def launch(program, assets, data, frames, prefix=(), hide=None, leaks=True):
    env = dict(os.environ)
    env.update(
        PELAVO_ASSETS=assets,
        PELAVO_DATA_DIR=data,
        SDL_VIDEODRIVER="offscreen",
        SDL_AUDIODRIVER="dummy",
        ASAN_OPTIONS="exitcode=%d:detect_leaks=%d" % (SANITIZER_STATUS, leaks),
        UBSAN_OPTIONS="halt_on_error=1:exitcode=%d:print_stacktrace=1" % SANITIZER_STATUS,
    )
    args = list(prefix) + [program, "--stage", "1", "--frames", str(frames), "--no-vsync"]
    if hide:
        # The search path falls back to the build's own asset folder, which would hide a deleted
        # file: in a mount namespace of its own the launch sees the damaged copy there too.
        script = 'mount --bind "$0" "$1" && shift && exec "$@"'
        args = ["unshare", "--mount", "--map-root-user", "sh", "-c", script, assets, hide] + args
    try:
        run = subprocess.run(args, env=env, capture_output=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return "hang", ""
    err = run.stderr.decode("utf-8", "replace")
    if run.returncode < 0 or run.returncode == SANITIZER_STATUS or "runtime error:" in err:
        return "crash", err
    return run.returncode, err


def classify(name, status, err):
    if status in ("hang", "crash"):
        return status
    base = os.path.basename(name)
    named = base in err or os.path.splitext(base)[0] in err
    if status != 0:
        return "refused" if named else "refused without naming the file"
    if named:
        return "reported"
    # the sound decoder's own notes about a damaged stream go to stderr too; they name no asset
    if name.endswith(HARMLESS_WHEN_SILENT):
        return "unharmed"
    return "accepted silently"


def files_read(program, source, scratch, frames):
    """The asset files an undamaged launch reads, relative to the asset folder. Reads, not opens:
    the launch also opens small files only to ask the system to cache them ahead of their reads."""
    trace = os.path.join(scratch, "trace")
    status, err = launch(program, source, os.path.join(scratch, "probe-data"), frames,
                         ["strace", "-f", "-qq", "-y", "-e", "trace=read,pread64", "-o", trace],
                         leaks=False)  # the leak check cannot run under ptrace
    if status != 0:
        sys.exit("the undamaged install does not launch cleanly (%s):\n%s" % (status, err))
    read = set()
    prefix = os.path.realpath(source) + os.sep
    named_fd = re.compile(r"\b(?:read|pread64)\(\d+<([^>]+)>")
    with open(trace) as f:
        for line in f:
            match = named_fd.search(line)
            if not match:
                continue
            path = os.path.realpath(match.group(1))
            if path.startswith(prefix) and os.path.isfile(path):
                read.add(os.path.relpath(path, prefix))
    return read


def tools_missing():
    """Why the matrix cannot run here, or None."""
    if not shutil.which("strace"):
        return "strace is not installed"
    probe = subprocess.run(["unshare", "--mount", "--map-root-user", "true"], capture_output=True)
    if probe.returncode != 0:
        return "no user namespace to hide the build's asset folder in: " + probe.stderr.decode().strip()
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--sample", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--frames", type=int, default=240)
    options = parser.parse_args()
    missing = tools_missing()
    if missing:
        print("damaged-install: skipped, " + missing)
        return SKIPPED_STATUS
    program = os.path.join(options.build, "app", "pelavo")
    source = os.path.join(options.build, "assets")
    files = sorted(
        os.path.relpath(os.path.join(root, f), source) for root, _, names in os.walk(source) for f in names
    )

    counts = collections.Counter()
    faults = []
    with tempfile.TemporaryDirectory(prefix="pelavo-damaged-") as scratch:
        assets = os.path.join(scratch, "assets")
        data = os.path.join(scratch, "data")
        read = files_read(program, source, scratch, options.frames)
        counts["not read"] = len([f for f in files if f not in read])
        files = [f for f in files if f in read]
        if options.sample:
            files = sorted(random.Random(options.seed).sample(files, min(options.sample, len(files))))
        for name in files:
            for kind in ("deleted", "half", "overwritten"):
                shutil.rmtree(assets, ignore_errors=True)
                shutil.copytree(source, assets)
                damage(os.path.join(assets, name), kind)
                shutil.rmtree(data, ignore_errors=True)
                status, err = launch(program, assets, data, options.frames, hide=source)
                outcome = classify(name, status, err)
                counts[outcome] += 1
                if outcome not in ("refused", "reported", "unharmed"):
                    faults.append("%s %s: %s\n%s" % (name, kind, outcome, err[-2000:]))
                print("%-48s %-12s %s" % (name, kind, outcome), flush=True)
    print("\n%d files damaged, %d launches:" % (len(files), sum(counts.values()) - counts["not read"]))
    for outcome, count in sorted(counts.items()):
        print("  %-34s %d" % (outcome, count))
    if faults:
        print("\nFAULTS:\n" + "\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
