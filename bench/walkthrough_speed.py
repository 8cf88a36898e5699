#!/usr/bin/env python3
"""Headless speed of the scripted wins: game seconds played per wall-clock second.

Runs tests/scenarios/win_modeN.gw for every mode with the release build, best of a few runs
each (the machine may be shared). Game time is what a run says it played ("N game seconds
played" at the script's end, `follow` included); when no binary says it, the scripts'
`seconds`, `frames` and `drive` words are counted instead ("words"), which leaves out the time
`follow` drives. Process start-up and scene loads are part of the wall time, as in a run.

Besides the wall time, each run's CPU time (user + system, the game and its threads) is kept:
on a shared machine a run waits for a core now and then, which the wall time counts and the CPU
time does not, so the CPU figure is the steadier one for comparing builds.

Given --binary more than once (an old build and a new one), the binaries take turns on every
script, so both see the same load on a shared machine, and each gets its own figure.
With --timings each binary's best run also prints where its time went (the game's --timings
line: start-up, loads, frames, the script's own work, the end); every binary must know it.

The last line per binary is its start-up floor: the best `--help` run, a whole process (exec,
dynamic loader, static set-up, exit) that loads no scene. Every run pays it once. The timings
line's "before main" CPU also holds the harness's own work in the child between fork and exec,
so the floor is the figure to set against a hello-world.

Each run gets a fresh data directory under --data-root (default: the system's temp folder).
The store waits for its last write to reach the disk before the game exits, so on a busy disk
that fsync can take more of a run than its frames; a RAM folder (/dev/shm) leaves it out.

  python3 bench/walkthrough_speed.py [--binary build/release/src/app/groundworks] [--runs 3]
                                     [--timings] [--data-root DIR]
"""
import argparse
import pathlib
import re
import resource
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


def run_once(binary: str, script: pathlib.Path, timings: bool, data_root):
    """Wall seconds, CPU seconds, the game seconds the run says it played (None if it does not
    say), and its timings line (None without --timings)."""
    extra = ["--timings"] if timings else []
    with tempfile.TemporaryDirectory(prefix="gw_walk_", dir=data_root) as data:
        used = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        run = subprocess.run([binary, "--headless", "--quiet", "--script", str(script),
                              "--data-dir", data] + extra, capture_output=True, text=True)
        wall = time.perf_counter() - start
        now = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (now.ru_utime - used.ru_utime) + (now.ru_stime - used.ru_stime)
    if run.returncode != 0:
        raise RuntimeError(f"{binary} {script.name}: exit {run.returncode}\n"
                           f"{run.stdout[-400:]}{run.stderr[-400:]}")
    played = re.search(r"([0-9.]+) game seconds played", run.stderr)
    split = re.search(r"^timings: .*$", run.stderr, re.M)
    return (wall, cpu, float(played.group(1)) if played else None,
            split.group(0) if split else None)


def floor_once(binary: str):
    """Wall and CPU seconds of one `binary --help`."""
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([binary, "--help"], capture_output=True, check=True)
    wall = time.perf_counter() - start
    now = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (now.ru_utime - used.ru_utime) + (now.ru_stime - used.ru_stime)


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", action="append",
                    help="a groundworks executable (repeat to compare builds in one run)")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--timings", action="store_true",
                    help="print the best run's split of every script and binary")
    ap.add_argument("--data-root", help="where the runs' data directories go")
    args = ap.parse_args()
    binaries = args.binary or [str(ROOT / "build/release/src/app/groundworks")]
    scripts = sorted((ROOT / "tests/scenarios").glob("win_mode*.gw"))
    if not scripts:
        print("no tests/scenarios/win_mode*.gw found", file=sys.stderr)
        return 2
    all_game = 0.0
    all_wall = [0.0] * len(binaries)
    all_cpu = [0.0] * len(binaries)
    for script in scripts:
        best = [float("inf")] * len(binaries)
        best_cpu = [float("inf")] * len(binaries)
        splits = [None] * len(binaries)
        game, counted = game_seconds(script), "words"
        try:
            for _ in range(args.runs):
                for i, binary in enumerate(binaries):
                    wall, cpu, played, split = run_once(binary, script, args.timings,
                                                        args.data_root)
                    if wall < best[i]:
                        best[i], splits[i] = wall, split
                    best_cpu[i] = min(best_cpu[i], cpu)
                    if played is not None:
                        game, counted = played, "played"
        except RuntimeError as e:
            print(e, file=sys.stderr)
            return 1
        all_game += game
        figures = ", ".join(f"{w:.3f} wall s = {game / w:.0f} x (cpu {c:.3f} s = {game / c:.0f} x)"
                            for w, c in zip(best, best_cpu))
        print(f"{script.stem}: {game:.0f} game s ({counted}) in {figures}")
        for binary, split in zip(binaries, splits):
            if split:
                print(f"  {binary}: {split}" if len(binaries) > 1 else f"  {split}")
        all_wall = [a + w for a, w in zip(all_wall, best)]
        all_cpu = [a + c for a, c in zip(all_cpu, best_cpu)]
    for binary, wall, cpu in zip(binaries, all_wall, all_cpu):
        name = f" {binary}" if len(binaries) > 1 else ""
        print(f"all{name}: {all_game:.0f} game s in {wall:.3f} wall s = "
              f"{all_game / wall:.0f} game s per wall s (cpu {cpu:.3f} s = "
              f"{all_game / cpu:.0f} game s per cpu s)")
    floors = [(float("inf"), float("inf"))] * len(binaries)
    for _ in range(max(args.runs, 10)):
        for i, binary in enumerate(binaries):
            wall, cpu = floor_once(binary)
            floors[i] = (min(floors[i][0], wall), min(floors[i][1], cpu))
    for binary, (wall, cpu) in zip(binaries, floors):
        name = f" {binary}" if len(binaries) > 1 else ""
        print(f"start-up floor{name} (--help): {wall * 1e3:.1f} ms wall, {cpu * 1e3:.1f} ms cpu")
    return 0


if __name__ == "__main__":
    sys.exit(main())
