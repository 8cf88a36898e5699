#!/usr/bin/env python3
"""Headless speed of the scripted wins: game seconds played per wall-clock second.

Runs tests/scenarios/win_modeN.gw for every mode with the release build, best of a few runs
each (the machine may be shared), and counts game time from the scripts' `seconds`, `frames`
and `drive` words. Process start-up and scene loads are part of the wall time, as in a run.

  python3 bench/walkthrough_speed.py [--binary build/release/src/app/groundworks] [--runs 3]
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def game_seconds(script: pathlib.Path, frame_time: float = 1 / 60) -> float:
    total = 0.0
    for line in script.read_text().splitlines():
        words = line.split("#")[0].split()
        if not words:
            continue
        if words[0] == "seconds":
            total += float(words[1])
        elif words[0] == "frames":
            total += int(words[1]) * frame_time
        elif words[0] == "drive" and len(words) >= 4:
            total += float(words[3])
    return total


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=str(ROOT / "build/release/src/app/groundworks"))
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    scripts = sorted((ROOT / "tests/scenarios").glob("win_mode*.gw"))
    if not scripts:
        print("no tests/scenarios/win_mode*.gw found", file=sys.stderr)
        return 2
    all_game = all_wall = 0.0
    for script in scripts:
        game = game_seconds(script)
        best = float("inf")
        for _ in range(args.runs):
            with tempfile.TemporaryDirectory(prefix="gw_walk_") as data:
                start = time.perf_counter()
                run = subprocess.run([args.binary, "--headless", "--quiet", "--script", str(script),
                                      "--data-dir", data], capture_output=True, text=True)
                wall = time.perf_counter() - start
            if run.returncode != 0:
                print(f"{script.name}: exit {run.returncode}\n{run.stdout[-400:]}{run.stderr[-400:]}",
                      file=sys.stderr)
                return 1
            best = min(best, wall)
        all_game += game
        all_wall += best
        print(f"{script.stem}: {game:.0f} game s in {best:.3f} wall s = {game / best:.0f} x")
    print(f"all: {all_game:.0f} game s in {all_wall:.3f} wall s = "
          f"{all_game / all_wall:.0f} game s per wall s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
