#!/usr/bin/env python3
"""A bot run ended by SIGTERM after its first minute says how far it got.

Usage: bot_stops_early.py PELAVO
"""
import os
import re
import signal
import subprocess
import sys

ASKED = 30


def main():
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    bot = subprocess.Popen([sys.argv[1], "--bot", str(ASKED), "--seed", "3"], env=env,
                           stdout=subprocess.PIPE, text=True)
    lines = []
    for line in bot.stdout:
        lines.append(line)
        if line.startswith("minute 1 "):
            bot.send_signal(signal.SIGTERM)
            break
    lines += bot.stdout.readlines()
    status = bot.wait()
    summary = lines[-1] if lines else ""
    # The signal lands a few frames after the first minute's line, perhaps in the second minute.
    played = re.match(r"bot played \d+ stages in (\d+) of (\d+) minutes: .*every check held$", summary)
    if status != 0 or not played or played.group(1) not in ("1", "2") or played.group(2) != str(ASKED):
        sys.exit(f"bot_stops_early: status {status}, last line: {summary!r}")


main()
