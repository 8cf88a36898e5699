#!/usr/bin/env python3
"""Writes one scenario script per mode that wins every level of it by driving: the selection is
set, the level loads, the vehicle drives straight to its finish (a carry-truck level stops at
its unloading stop and unloads first), and 12 s after the arrival the level index has advanced.

    python3 tools/scenegen/win_scripts.py OUTDIR
    build/<you>/src/app/groundworks --headless --data-dir $(mktemp -d) --script OUTDIR/win_mode1.gw

The routes come from the same level table as the scenes, so a moved finish point is caught.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import courses  # noqa: E402
import scenes  # noqa: E402
import work_levels  # noqa: E402

FLAGS = ["ForkLevelActive", "ExcavatorLevelActive", "RockpickingLevelActive",
         "LoaderLevelActive", "RoadRollerLevelActive"]
SLOWEST = 6.0  # units per second: the road roller's top speed


def drive_line(mode, j):
    """The line that drives level j from its start to its finish: along the course where the
    level has one, else straight ahead."""
    level = scenes.LEVELS[mode][j]
    if not courses.has_course(mode, j):
        return f"drive 1 0 {int(level[4] / SLOWEST) + 5}"
    start, yaw = scenes.start_pose(level)
    pts = courses.world_points(mode, j, start, yaw)[1:]
    # On through the finish, so the last point lies inside its volume or beyond it.
    end = courses.Frame(start, yaw).at((0, level[4] + 4))
    pts.append((end[0], end[2]))
    return "follow " + " ".join(f"{_num(x)} {_num(z)}" for x, z in pts)


def _num(v):
    s = f"{v:.1f}"
    return "0.0" if s == "-0.0" else s


def script(mode):
    lines = [f"# Wins every level of mode {mode} by driving (written by win_scripts.py)."]
    for j, (kind, _, _, _, length) in enumerate(scenes.LEVELS[mode]):
        if kind == "bagyard":
            continue  # won by loading both packs: tests/scenarios/bags_level*.gw
        if work_levels.kind(mode, j):
            continue  # won by their work: tests/scenarios/work_*.gw
        vehicle = j % 3
        lines += [f"set int {f} {1 if i == mode - 1 else 0}" for i, f in enumerate(FLAGS)]
        lines += [f"set int ModeGlowNo {mode - 1}", f"set int modeIs {mode}",
                  f"set int CurrentLevels {j}", f"set int Truck_No {vehicle}",
                  f"load _GamePlayMode{mode}",
                  # The previous win left the time stopped; a new level runs it again.
                  "call GameManager GameManager ResumeFn",
                  "frames 2", f"expect log level {j}: on the start pose"]
        drive = drive_line(mode, j)
        if kind == "carry":
            lines += [drive, "expect live MachineControls/UnloadBtn",
                      "press MachineControls/UnloadBtn", "seconds 11"]
        else:
            lines += [drive]
        lines += [f"expect live Levels/Level{j}/Finish/CamLerp", "seconds 13",
                  f"expect int CurrentLevels {j + 1}", "expect live WinPanel",
                  "expect text WinPanel/Frame/CoinsRow/Coins 1000"]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for mode in sorted(scenes.LEVELS):
        with open(os.path.join(out, f"win_mode{mode}.gw"), "w", encoding="utf-8") as f:
            f.write(script(mode))
    return 0


if __name__ == "__main__":
    sys.exit(main())
