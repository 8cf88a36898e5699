#!/usr/bin/env python3
"""Makes every screenshot of the README again from the current game: each script in this folder
runs headless with a fresh data folder, and the frame at its end becomes docs/screens/NAME.png.
The course strip has its own maker (course_strip.py), run last.

    python3 docs/screens/scripts/make_all.py [GAME]   # default build/release/src/app/groundworks
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
SCREENS = os.path.dirname(HERE)

# Script name -> the flags it needs beyond the headless run. Scripts that load their own scene
# start from the splash (the game's first scene); the menu shots start in the menu.
RUNS = {
    "menu_home": ["--scene", "MainMenu"],
    "menu_modes": ["--scene", "MainMenu"],
    "menu_levels": ["--scene", "MainMenu"],
    "menu_vehicle": ["--scene", "MainMenu"],
    "ad_rewarded": ["--ads"],
}


def flags_of(name, path):
    with open(path, encoding="utf-8") as f:
        first = f.readline().strip()
    # A script that says it needs ads on.
    extra = ["--ads"] if first.startswith("# flags:") and "--ads" in first else []
    return RUNS.get(name, []) + [f for f in extra if f not in RUNS.get(name, [])]


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "src",
                                                               "app", "groundworks")
    failed = []
    for file in sorted(os.listdir(HERE)):
        name, ext = os.path.splitext(file)
        if ext != ".gw" or name == "course_strip":
            continue
        script = os.path.join(HERE, file)
        with tempfile.TemporaryDirectory() as tmp:
            cap, data = os.path.join(tmp, "cap"), os.path.join(tmp, "data")
            cmd = [game, "--headless", *flags_of(name, script), "--script", script,
                   "--data-dir", data, "--capture", cap, "--quiet"]
            run = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True)
            shot = os.path.join(cap, "frame_0000.png")
            if run.returncode != 0 or not os.path.exists(shot):
                failed.append(name)
                print(f"{name}: FAILED ({run.returncode})\n{run.stderr[-2000:]}", file=sys.stderr)
                continue
            shutil.copyfile(shot, os.path.join(SCREENS, name + ".png"))
            print(f"{name}: docs/screens/{name}.png")
    strip = subprocess.run([sys.executable, os.path.join(HERE, "course_strip.py"), game], cwd=ROOT)
    if strip.returncode != 0:
        failed.append("course_strip")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
