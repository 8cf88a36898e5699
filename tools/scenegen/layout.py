#!/usr/bin/env python3
"""Writes a scenario script that visits every screen state of every level and checks its layout
at the four screen shapes (`expect layout`): the level hint, each control scheme, the pause
panel, the loading panel, an unloading stop and the win panel.

    python3 tools/scenegen/layout.py tests/scenarios
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenes  # noqa: E402
import win_scripts  # noqa: E402

SCHEMES = 3


def level_lines(mode, j):
    lines = [f"set int {f} {1 if i == mode - 1 else 0}"
             for i, f in enumerate(win_scripts.FLAGS)]
    lines += [f"set int ModeGlowNo {mode - 1}", f"set int modeIs {mode}",
              f"set int CurrentLevels {j}", f"set int Truck_No {j % 3}",
              f"load _GamePlayMode{mode}", "call GameManager GameManager ResumeFn", "frames 2",
              "expect layout", "press LevelHint/HintBox/ContinueBtn", "expect layout"]
    for _ in range(SCHEMES):
        lines += ["press HUD/ControlChange", "expect layout"]
    lines += ["press HUD/TopBar/PauseBtn", "expect layout", "press PausePanel/Frame/ResumeBtn"]
    return lines


def script():
    lines = ["# Every level's screens laid out at 16:9, 19.5:9, 20:9 and 4:3 "
             "(written by layout.py)."]
    for mode in sorted(scenes.LEVELS):
        won = False
        for j, (kind, _, _, _, length) in enumerate(scenes.LEVELS[mode]):
            lines += level_lines(mode, j)
            drive = f"drive 1 0 {int(length / win_scripts.SLOWEST) + 5}"
            if kind == "carry":
                lines += [drive, "expect live MachineControls/UnloadBtn", "expect layout"]
            elif kind == "road" and not won:
                # One win and one restart per mode: the panels are the same in every level.
                won = True
                lines += [drive, "seconds 13", "expect live WinPanel", "expect layout",
                          "press WinPanel/Frame/WinRestartBtn", "expect live LoadingPanel",
                          "expect layout", "seconds 11"]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with open(os.path.join(sys.argv[1], "layout_levels.gw"), "w", encoding="utf-8") as f:
        f.write(script())
    return 0


if __name__ == "__main__":
    sys.exit(main())
