#!/usr/bin/env python3
"""Writes the scenario scripts that visit every screen state and check its layout at the four
screen shapes (`expect layout`):
- layout_levels.gw: every level's hint, each control scheme, the pause panel with its volume
  sliders, the loading panel, an unloading stop, the win panel and the fail panel;
- layout_screens.gw: the splash (privacy notice, loading bar) and every main-menu panel, notice
  and garage state;
- layout_ads.gw: with ads on, the full-screen ads and the banners over the splash, the menu
  and a level.

    python3 tools/scenegen/layout.py tests/scenarios
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import menu  # noqa: E402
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
            drive = win_scripts.drive_line(mode, j)
            if kind == "carry":
                lines += [drive, "expect live MachineControls/UnloadBtn", "expect layout"]
            elif kind == "road" and not won:
                # One win and one restart per mode: the panels are the same in every level.
                won = True
                lines += [drive, "seconds 13", "expect live WinPanel", "expect layout",
                          "press WinPanel/Frame/WinRestartBtn", "expect live LoadingPanel",
                          "expect layout", "seconds 11"]
    lines += fail_panel()
    return "\n".join(lines) + "\n"


def fail_panel():
    """Fork level 9: knocks against the barriers until the health runs out."""
    lines = [f"set int {f} {1 if i == 0 else 0}" for i, f in enumerate(win_scripts.FLAGS)]
    lines += ["set int ModeGlowNo 0", "set int modeIs 1", "set int CurrentLevels 8",
              "set int Truck_No 0", "load _GamePlayMode1", "frames 2",
              "press LevelHint/HintBox/ContinueBtn", "expect live HUD/HealthBar"]
    lines += ["drive 1 1 2", "drive -1 1 2"] * 12
    return lines + ["expect live FailPanel", "expect layout"]


def seen(*presses, wait="frames 3"):
    """Press each path in turn, then check the screen."""
    out = []
    for p in presses:
        out += [f"press {p}", wait]
    return out + ["expect layout"]


HOME_DIALOGS = [
    # opened by, closed by
    ("Canvas/Home/SettingsBtn", "SettingsPanel/BackBtn"),
    ("Canvas/Home/PrivacyBtn", "Canvas/PrivacyPanel/CloseBtn"),
    ("Canvas/Home/ExitBtn", "Canvas/ExitPanel/NoBtn"),
    ("Canvas/TopBar/CoinsBtn", "Canvas/CoinsPanel/BackBtn"),
    ("Canvas/Home/MoreGamesBtn", "Canvas/MegaAd/CloseBtn"),
    ("Canvas/Home/Achievements", "Canvas/Achievements/CloseBtn"),
]
AD_BREAK = "seconds 4"  # the menu's ad break between panels


def menu_home():
    lines = ["load MainMenu", "frames 30", "expect live Canvas/Home", "expect layout"]
    for opened, closed in HOME_DIALOGS:
        lines += seen(opened) + [f"press {closed}", AD_BREAK]
    return lines


def menu_modes():
    """The mode picker with fresh progress: a tap on a locked mode shows its notice."""
    return (["press Canvas/Home/PlayBtn", AD_BREAK, "expect live Canvas/ModeSelection",
             "expect layout"] + seen("Canvas/ModeSelection/Mode2Btn") +
            ["expect live Canvas/LockedMode", "press Canvas/LockedMode/CloseBtn", "frames 3"])


def menu_mode(k):
    """One mode with every mode open and the last mode's later levels locked: the ad break, the
    day-or-night step, the level panel (a locked level's notice), the garage as it browses."""
    name, count, levels, vehicles = menu.MODES[k][0], menu.MODES[k][1], menu.MODES[k][2], menu.MODES[k][3]
    lines = [f"# {name}", "load MainMenu", "frames 30", "press Canvas/Home/PlayBtn", AD_BREAK,
             f"press Canvas/ModeSelection/Mode{k + 1}Btn", "frames 3", "expect layout", AD_BREAK,
             f"expect live Canvas/DayNight", "expect layout", "press Canvas/DayNight/DayBtn",
             AD_BREAK, f"expect live Canvas/{levels}", "expect layout"]
    if k == len(menu.MODES) - 1:
        lines += seen(f"Canvas/{levels}/Level{count}") + [
            f"expect live Canvas/LockedLevel{k + 1}", f"press Canvas/LockedLevel{k + 1}/CloseBtn",
            AD_BREAK]
    panel = f"Canvas/{vehicles}"
    lines += seen(f"Canvas/{levels}/Level1") + seen(f"Canvas/{levels}/PlayBtn", wait=AD_BREAK)
    lines += [f"expect live {panel}"]
    lines += seen(f"{panel}/RightBtn") + seen(f"{panel}/BuyBtn") + ["expect live Canvas/NoCash"]
    lines += ["seconds 2"] + seen(f"{panel}/RightBtn") + seen(f"{panel}/Paint/SkinBtn")
    lines += seen(f"{panel}/LeftBtn", f"{panel}/LeftBtn")
    return lines + seen(f"{panel}/SelectBtn", wait="frames 10") + ["expect live LoadingPanel"]


def screens_script():
    lines = ["# The splash and every main-menu screen laid out at 16:9, 19.5:9, 20:9 and 4:3",
             "# (written by layout.py).", "load Splash", "frames 2", "expect live Canvas/PrivacyPanel",
             "expect layout", "press Canvas/PrivacyPanel/Accept", "seconds 2", "expect live LoadingPanel",
             "expect layout", "seconds 12", "expect scene MainMenu"]
    lines += menu_home() + menu_modes()
    unlocks = [("UnlockMode01Levels", 15), ("UnlockMode02Levels", 5), ("UnlockMode03Levels", 5),
               ("UnlockMode04Levels", 5), ("UnlockMode05Levels", 1)]
    lines += [f"set int {key} {n}" for key, n in unlocks]
    for k in range(len(menu.MODES)):
        lines += menu_mode(k)
    return "\n".join(lines) + "\n"


def ads_script():
    """With ads on: the splash interstitial before and after its close button, the menu with its
    banners, the coins video, the app-open ad, a notice with the rectangle banner, the exit
    question, a level with its banner and its win panel."""
    lines = ["# flags: --ads",
             "# The full-screen ads and the banners over the splash, the menu and a level, laid",
             "# out at 16:9, 19.5:9, 20:9 and 4:3 (written by layout.py).",
             "set int ACCEPT_POLICY 1", "load Splash", "seconds 4", "expect ad interstitial",
             "expect layout", "seconds 3", "expect layout", "ad close", "seconds 12",
             "expect scene MainMenu", "seconds 2", "expect layout",
             "press Canvas/TopBar/CoinsBtn", "frames 3", "press Canvas/CoinsPanel/WatchBtn",
             "expect ad rewarded", "expect layout", "seconds 6", "expect ad none",
             "press Canvas/CoinsPanel/BackBtn", AD_BREAK, "expect layout",
             "app background", "seconds 3", "app foreground", "seconds 3", "expect ad appopen",
             "expect layout", "ad close", "frames 3",
             "press Canvas/Home/PlayBtn", AD_BREAK, "press Canvas/ModeSelection/Mode2Btn",
             "seconds 2", "expect live Canvas/LockedMode", "expect banner rect shown",
             "expect layout", "press Canvas/LockedMode/CloseBtn", "seconds 2",
             "press Canvas/ModeSelection/BackBtn", AD_BREAK, "press Canvas/Home/ExitBtn", AD_BREAK,
             "expect layout", "press Canvas/ExitPanel/NoBtn", AD_BREAK]
    lines += [f"set int {f} {1 if i == 0 else 0}" for i, f in enumerate(win_scripts.FLAGS)]
    lines += ["set int ModeGlowNo 0", "set int modeIs 1", "set int CurrentLevels 0",
              "set int Truck_No 2", "load _GamePlayMode1", "frames 2", "expect layout",
              "press LevelHint/HintBox/ContinueBtn", "seconds 3", "expect layout",
              "trigger Levels/Level0/Finish Vehicles/Truck2", "seconds 13", "expect live WinPanel",
              "expect layout"]
    return "\n".join(lines) + "\n"


def scripts():
    """(file name, text) of each layout walkthrough."""
    return [("layout_levels.gw", script()), ("layout_screens.gw", screens_script()),
            ("layout_ads.gw", ads_script())]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for name, text in scripts():
        with open(os.path.join(sys.argv[1], name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
