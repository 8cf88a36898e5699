#!/usr/bin/env python3
"""Writes scenes/MainMenu.json: the main menu's panels, buttons, texts and lists, the five mode
showrooms with three machines each (a truck and a forklift each in the Fork showroom), and the
loading, ad-break and settings prefabs.

Run from the repository root:  python3 tools/scenegen/menu.py
Every button calls the MainMenu object (id "menu") by operation name.
"""
import os
import sys

import ad_hooks
import garage
import level_rules
import lib
import rocks
import vehicles

MODES = [
    # name, level count, level-panel field, vehicle-panel field, play op, back op of the level
    # panel, select op, machine shape
    ("Fork", level_rules.level_count(1), "ForkLevelSelection", "Mode1VehicleSelectionPanel", "ForkLevelPlayButtonFN",
     "ForkLevelSelectionBackFn", "Mode1SelectVehicleFn", "Mode1VehicleSelectionBackFn", "lifter"),
    ("Excavator", level_rules.level_count(2), "ExcavatorLevelSelection", "Mode2VehicleSelectionPanel",
     "ExcavatorLevelPlayButtonFN", "ExcavatorLevelSelectionBackFn", "Mode2SelectVehicleFn",
     "Mode2VehicleSelectionBackFn", "excavator"),
    ("Rock picking", level_rules.level_count(3), "RockpickingLevelSelection", "Mode3VehicleSelectionPanel",
     "RockPickingLevelPlayButtonFN", "RockpickingLevelSelectionBackFn", "Mode3SelectVehicleFn",
     "Mode3VehicleSelectionBackFn", "excavator"),
    ("Loader", level_rules.level_count(4), "LoaderLevelSelection", "Mode4VehicleSelectionPanel",
     "LoaderLevelPlayButtonFN", "LoaderModeSelecitonBtnFnBackFn", "Mode4SelectVehicleFn",
     "Mode4VehicleSelectionBackFn", "loader"),
    ("Road roller", level_rules.level_count(5), "RoadRollerLevelSelection", "Mode5VehicleSelectionPanel",
     "RoadRollerLevelPlayButtonFN", "RoadRollerModeSelecitonBtnFnBackFn", "Mode5SelectVehicleFn",
     "Mode5VehicleSelectionBackFn", "roller"),
]

MODE_COLORS = ["#b8860b", "#c0612b", "#7a5c3e", "#3f7d4e", "#4a5f8c"]
YELLOW = "#f2b632"
DARK = "#1d2733cc"
PANEL = "#26313de6"
WHITE = "#ffffff"
SOFT = "#dfe6ee"
GREEN = "#3a9d4f"
RED = "#c0503a"
GREY = "#5a6572"

# ---------------------------------------------------------------- small builders


def rect(anchor, size, offset=None, pivot=None):
    r = {"type": "UiRect", "anchor": anchor, "size": size}
    if offset:
        r["offset"] = offset
    if pivot:
        r["pivot"] = pivot
    return r


def stretch():
    return {"type": "UiRect", "anchor": {"min": [0, 0], "max": [1, 1]}, "size": [0, 0]}


def image(color, sprite=None, blocks=None):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if blocks is not None:
        i["blocksPointer"] = blocks
    return i


def text(s, size, color=WHITE, bold=False, align=None):
    t = {"type": "Text", "text": s, "fontSize": size, "color": color}
    if bold:
        t["bold"] = True
    if align:
        t["alignment"] = align
    return t


def call(op, arg=None):
    b = {"target": {"ref": "menu"}, "component": "MainMenu", "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def obj(oid, name, components=None, children=None, active=True):
    o = {"id": oid, "name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def label(oid, s, anchor, size, font, color=WHITE, bold=False, offset=None, align=None):
    return obj(oid, oid.split(".")[-1], [rect(anchor, size, offset), text(s, font, color, bold, align)])


def button(oid, name, caption, anchor, size, ops, color=YELLOW, offset=None, back=False,
           font=30, caption_color="#1d2733", extra=None, interactable=True, sprite=None):
    clicks = [call("BackClickSound" if back else "BtnClickSound")] + ops
    b = {"type": "Button", "onClick": clicks}
    if not interactable:
        b["interactable"] = False
    kids = []
    if caption:
        kids.append(obj(oid + "Label", "Label", [stretch(), text(caption, font, caption_color, True)]))
    kids += extra or []
    return obj(oid, name, [rect(anchor, size, offset), image(color, sprite), b], kids)


def back_button(oid, op, y=0.08):
    # Placed from the left edge, so it stays on a 4:3 screen.
    return button(oid, "BackBtn", "BACK", [0, y], [150, 64], [call(op)], color=RED, back=True,
                  font=26, caption_color=WHITE, offset=[95, 0])


def panel(oid, name, children, active=False, shade=None):
    comps = [stretch()]
    if shade:
        comps.append(image(shade))
    return obj(oid, name, comps, children, active)


def title(oid, s):
    # Below the coin box, between the back button and the right-hand buttons.
    return label(oid, s, [0.5, 0.2], [700, 70], 44, YELLOW, True)


# ---------------------------------------------------------------- 3D showrooms


def shape(oid, name, kind, size, color, pos, rot=None, active=True):
    o = {"id": oid, "name": name, "position": pos,
         "components": [{"type": "MeshRenderer", "shape": kind, "size": size,
                         "materials": [{"name": name, "color": color}]}]}
    if rot:
        o["rotation"] = rot
    if not active:
        o["active"] = False
    return o


def showroom(k, kind):
    p = f"show{k + 1}"
    kids = []
    for v in range(3):
        parts = garage.showroom_parts(k, v)
        kids.append(obj(f"{p}.v{v}", f"Vehicle{v}", None, parts, active=(v == 0)))
    if k == 2:
        # Rock picking: the carry truck shown when a level uses it, and a few rocks.
        truck = obj("carry2", "CarryTruck", None, garage.carry_truck_parts(), active=False)
        truck["position"] = [4.5, 0, 0]
        kids.append(truck)
        for i, (x, z) in enumerate([(-3.2, 1.5), (-3.8, 0.4), (-2.9, -0.6)]):
            kids.append(rocks.stone(f"{p}.rock{i}", f"Rock{i}", (0.8, 0.7, 0.8), i + 1,
                                    (x, 0.34, z), (0, 70 * i, 0)))
    o = obj(p, f"Mode{k + 1}Showroom", None, kids, active=False)
    o["rotation"] = [0, 215, 0]
    return o


def world():
    return [
        {"id": "camera", "name": "Main Camera", "position": [0, 4.2, -10.5], "rotation": [14, 0, 0],
         "components": [{"type": "Camera", "depth": 0, "fieldOfView": 50,
                         "clearColor": "#7fa7c9"}]},
        {"id": "sun", "name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1.0, "ambient": "#5a6070"}]},
        shape("ground", "Ground", "plane", [60, 1, 60], "#8a8f7a", [0, 0, 0]),
        shape("pad", "Turntable", "cylinder", [8, 0.1, 8], "#b9bcc0", [0, 0.05, 0]),
        obj("showrooms", "Showrooms", None, [showroom(k, m[8]) for k, m in enumerate(MODES)]),
        yard(),
        garage.scenery(),
        garage.dust(),
    ]


def yard():
    """Props around the turntable: sand and gravel piles, a parked truck, site fences."""
    kids = rocks.yard_piles() + [
            shape("yard.fenceL", "FenceLeft", "box", [0.2, 1.2, 18], "#e87a2a", [-13, 0.6, 8]),
            shape("yard.fenceR", "FenceRight", "box", [0.2, 1.2, 18], "#e87a2a", [13, 0.6, 8]),
            shape("yard.fenceB", "FenceBack", "box", [26, 1.2, 0.2], "#e87a2a", [0, 0.6, 17])]
    # The same machines as in play, parked for the look.
    parked = obj("yard.truck", "ParkedTruck", None, vehicles.display_model("Truck", 1, "yard.truck"))
    parked["position"] = [6.5, 0, 9]
    parked["rotation"] = [0, -60, 0]
    digger = obj("yard.digger", "ParkedExcavator", None,
                 vehicles.display_model("Excavator", 0, "yard.digger"))
    digger["position"] = [-6, 0, 12]
    digger["rotation"] = [0, 140, 0]
    return obj("yard", "Yard", None, kids + [parked, digger])


# ---------------------------------------------------------------- UI panels


def home():
    col = [("PlayBtn", "PLAY", [call("Play")], YELLOW, 0.34, [360, 96], 44),
           ("SettingsBtn", "SETTINGS", [call("SettingPanelShow")], GREY, 0.50, [300, 70], 28),
           ("PrivacyBtn", "PRIVACY", [call("open_privacy")], GREY, 0.62, [300, 70], 28),
           ("MoreGamesBtn", "MORE GAMES", [call("MegaAdFn")], GREY, 0.74, [300, 70], 28),
           ("ExitBtn", "EXIT", [call("exit")], RED, 0.86, [300, 70], 28)]
    # The column keeps to the side panel on every screen shape: it is placed from the left edge.
    kids = [obj("home.side", "Side", [rect([0, 0.5], [460, 720], pivot=[0, 0.5]),
                                      image(DARK, blocks=False)]),
            label("home.title", "GROUNDWORKS", [0, 0.12], [440, 90], 54, YELLOW, True, [230, 0]),
            label("home.tagline", "Dig. Haul. Build.", [0, 0.2], [440, 40], 26, SOFT, False, [230, 0])]
    for oid, cap, ops, color, y, size, font in col:
        kids.append(button(oid, oid, cap, [0, y], size, ops, color=color, font=font,
                           caption_color="#1d2733" if color == YELLOW else WHITE, offset=[230, 0]))
    # The boxes stand from the bottom-right corner, clear of the side panel on a 4:3 screen.
    kids.append(obj("home.wallet", "Wallet", [rect([1, 1], [260, 100], [-20, -20], [1, 1]),
                                              image(DARK)], [
        label("home.walletCaption", "Coins", [0.5, 0.25], [240, 40], 24, SOFT),
        obj("vision_modecoins", "Value", [rect([0.5, 0.68], [240, 54]), text("0", 40, YELLOW, True)])]))
    kids.append(obj("home.achievements", "Achievements", [rect([1, 1], [240, 100], [-300, -20], [1, 1]),
                                                          image(DARK)], [
        label("home.achCaption", "Coins earned", [0.5, 0.25], [220, 40], 24, SOFT),
        obj("achivement", "Value", [rect([0.5, 0.68], [220, 54]), text("0", 40, WHITE, True)])]))
    garage.achievements_button(kids[-1])
    kids += garage.home_extras()
    # Under the coins box, at the top right.
    kids.append(ad_hooks.share_button(button("ShareBtn", "ShareBtn", "SHARE", [1, 0], [180, 60],
                                             [], color=GREY, font=24, caption_color=WHITE,
                                             offset=[-110, 130])))
    p = panel("home", "Home", kids, active=True)
    garage.type_tagline(p)
    return p


def top_bar():
    # Nothing may sit under the coin box (the layout check holds it clear).
    return obj("topbar", "TopBar", [rect([1, 0], [330, 70], [-20, 20], [1, 0]), image(DARK),
                                    {"type": "KeepClear"}], [
        obj("topbar.coin", "CoinIcon", [rect([0, 0.5], [44, 44], [36, 0]), image(YELLOW, "coin")]),
        obj("topbar.coins", "Coins", [rect([0.45, 0.5], [170, 56]), text("0", 34, YELLOW, True)]),
        button("CoinsBtn", "CoinsBtn", "+", [1, 0.5], [56, 56], [call("CoinsPanelFn")], color=GREEN,
               offset=[-36, 0], font=36, caption_color=WHITE, sprite="round")])


def mode_picker():
    kids = [panel_shade("modes.shade"), title("modes.title", "Choose a mode")]
    # Spaced by offsets from the centre: the row fits a 4:3 screen.
    for k, m in enumerate(MODES):
        lock = obj(f"modeLock{k + 1}", "Lock", [rect([0.5, 0.42], [64, 64]), image(WHITE, "lock", False)],
                   active=(k > 0))
        name = obj(f"modeName{k + 1}", "Name", [rect([0.5, 0.85], [190, 40]), text(m[0], 26, WHITE, True)])
        num = obj(f"modeNum{k + 1}", "Number", [rect([0.5, 0.15], [200, 40]),
                                                 text(f"MODE {k + 1}", 22, SOFT)])
        b = button(f"modeBtn{k + 1}", f"Mode{k + 1}Btn", None, [0.5, 0.5], [200, 260],
                   [call("SetGlowMode", k)], color=MODE_COLORS[k], interactable=(k == 0),
                   extra=[num, lock, name], offset=[(k - 2) * 216, 0])
        b["components"].append({"type": "MenuLockMark", "button": {"ref": f"modeBtn{k + 1}"},
                                "mark": {"ref": f"modeLock{k + 1}"}})
        garage.pop_ups(b, mode_button=True)
        kids.append(b)
    kids.append(obj("modes.hintBox", "HintBox", [rect([0.5, 0.8], [720, 50]), image(DARK, blocks=False)], [
        label("modes.hint", "Finish every level of a mode to open the next one", [0.5, 0.5],
              [700, 40], 24, SOFT)]))
    kids.append(back_button("modes.back", "ModeSelectionBackFn"))
    return panel("modes", "ModeSelection", kids)


def panel_shade(oid):
    # Deep enough to hold the title under the coin box.
    return obj(oid, "Shade", [rect({"min": [0, 0], "max": [1, 0]}, [0, 190], pivot=[0.5, 0]),
                              image(DARK, blocks=False)])


def time_of_day(op):
    """The day and night buttons store the choice for the gameplay scene."""
    return {"target": {"ref": "timeOfDay"}, "component": "DayNightChoice", "op": op}


def day_night():
    return panel("daynight", "DayNight", [
        panel_shade("daynight.shade"), title("daynight.title", "Day or night?"),
        button("DayBtn", "DayBtn", "DAY", [0.16, 0.6], [260, 170],
               [time_of_day("ChooseDay"), call("day_night_select")], color="#f5d76e", font=44),
        button("NightBtn", "NightBtn", "NIGHT", [0.84, 0.6], [260, 170],
               [time_of_day("ChooseNight"), call("day_night_select")], color="#2c3e73", font=44,
               caption_color=WHITE),
        back_button("daynight.back", "day_night_back")])


def level_panel(k, m):
    name, count, field = m[0], m[1], m[2]
    p = f"levels{k + 1}"
    cols = 5
    rows = (count + cols - 1) // cols
    # The grid stands on the bottom edge by fixed steps from the centre, a little left of it, so
    # it keeps clear of PLAY on a 4:3 screen; the strip behind it is as tall as its rows.
    step_x, step_y, left = 140, 100, -30
    strip = obj(f"{p}.strip", "Strip", [rect({"min": [0, 1], "max": [1, 1]}, [0, rows * step_y + 60],
                                             pivot=[0.5, 1]),
                                        image(DARK, blocks=False)])
    if k == 0:
        garage.scroll_animation(strip)
    kids = [strip,
            title(f"{p}.title", f"{name} levels")]
    buttons, labels = [], []
    for j in range(count):
        row, col = divmod(j, cols)
        at = [left + (col - (cols - 1) / 2) * step_x, -85 - (rows - 1 - row) * step_y]
        bid, lid, tid = f"{p}.lvl{j + 1}", f"{p}.lock{j + 1}", f"{p}.num{j + 1}"
        lock = obj(lid, "Lock", [rect([0.5, 0.5], [48, 48]), image(WHITE, "lock", False)], active=(j > 0))
        num = obj(tid, "Label", [stretch(), text(str(j + 1), 40, "#1d2733", True)], active=(j == 0))
        # A white ring behind the chosen level (drawn first, so the button sits on it).
        cid = f"{p}.chosen{j + 1}"
        kids.append(obj(cid, f"Chosen{j + 1}", [rect([0.5, 1], [130, 88], at), image(WHITE, "round", False)],
                        active=False))
        b = button(bid, f"Level{j + 1}", None, [0.5, 1], [116, 74], [call("SetLevels", j)],
                   interactable=(j == 0), extra=[lock, num], sprite="round", offset=at)
        b["components"].append({"type": "MenuLockMark", "button": {"ref": bid}, "mark": {"ref": lid}})
        choice = {"type": "MenuLevelChoiceMark", "button": {"ref": bid}, "mark": {"ref": cid}}
        if j:
            choice["level"] = j
        b["components"].append(choice)
        garage.pop_ups(b, mode_button=False)
        kids.append(b)
        buttons.append(bid)
        labels.append(tid)
    kids.append(button(f"{p}.play", "PlayBtn", "PLAY", [1, 1], [180, 80], [call(m[4])], color=GREEN,
                       font=36, caption_color=WHITE, offset=[-110, -60]))
    kids.append(button(f"{p}.modes", "ModesBtn", "MODES", [1, 0.2], [170, 60], [call("play_mode")],
                       color=GREY, back=True, font=24, caption_color=WHITE, offset=[-105, 0]))
    kids.append(back_button(f"{p}.back", m[5], 0.2))
    return panel(p, field, kids), buttons, labels


def vehicle_panel(k, m):
    p = f"vehicles{k + 1}"
    kids = [panel_shade(f"{p}.shade"), title(f"{p}.title", f"{m[0]} machines"),
            button(f"{p}.select", "SelectBtn", "START", [0.88, 0.86], [240, 90], [call(m[6])],
                   color=GREEN, font=38, caption_color=WHITE),
            back_button(f"{p}.back", m[7])]
    garage.hook_vehicle_panel(k, kids)
    if k == 0:
        kids.append(obj("TruckBtns", "TruckBtns", [rect([0.5, 0.86], [420, 60])], [
            label("truckbtns.caption", "Truck level: load up and drive", [0.5, 0.5], [420, 50], 26, SOFT)]))
    if k == 2:
        kids.append(obj("Excavator2Btns", "Excavator2Btns", [rect([0.5, 0.86], [420, 60])], [
            label("exc2.caption", "Excavator level: dig the rocks", [0.5, 0.5], [420, 50], 26, SOFT)]))
    return panel(p, m[3], kids)


def dialog(oid, name, heading, lines, buttons, active=False):
    kids = [obj(f"{oid}.frame", "Frame", [rect([0.5, 0.5], [760, 460]), image(PANEL)]),
            label(f"{oid}.heading", heading, [0.5, 0.5], [700, 70], 44, YELLOW, True, [0, -170])]
    for i, line in enumerate(lines):
        kids.append(label(f"{oid}.line{i}", line, [0.5, 0.5], [700, 40], 24, SOFT, False,
                          [0, -100 + i * 38]))
    kids += buttons
    return panel(oid, name, kids, active, shade="#000000a0")


def dialogs():
    privacy = dialog("privacy", "PrivacyPanel", "Privacy", [
        "Your progress and settings stay on this device.",
        "There is no account and nothing is sent about you.",
        "Ads and analytics in this game are simulated:",
        "they show placeholders and log to a local file only."],
        [button("privacy.close", "CloseBtn", "CLOSE", [0.5, 0.5], [240, 70], [call("close_privacy")],
                offset=[0, 170], back=True)])
    exitp = dialog("exit", "ExitPanel", "Quit Groundworks?", ["Your progress is saved."], [
        button("exit.yes", "YesBtn", "YES", [0.5, 0.5], [220, 76], [call("Yes")], color=RED,
               offset=[-130, 150], caption_color=WHITE),
        button("exit.no", "NoBtn", "NO", [0.5, 0.5], [220, 76], [call("No")], color=GREEN,
               offset=[130, 150], back=True, caption_color=WHITE)])
    coins = dialog("coinspanel", "CoinsPanel", "Free coins", ["Watch a short video for 200 coins."], [
        obj("coinspanel.balance", "Balance", [rect([0.5, 0.5], [300, 60], [0, -20])],
            [obj("coinspanel.coins", "Coins", [stretch(), text("0", 44, YELLOW, True)])]),
        button("coinspanel.watch", "WatchBtn", "WATCH", [0.5, 0.5], [260, 80], [call("WatchVideoFN")],
               color=GREEN, offset=[0, 80], caption_color=WHITE),
        button("coinspanel.back", "BackBtn", "BACK", [0.5, 0.5], [200, 64], [call("CoinsPanelBackFn")],
               color=RED, offset=[0, 175], back=True, caption_color=WHITE)])
    nocash = dialog("nocash", "NoCash", "Not enough coins", ["Win levels or watch a video for more."], [
        button("nocash.ok", "OkBtn", "OK", [0.5, 0.5], [200, 70], [call("NoCashFn")], offset=[0, 150])])
    promos = []
    for oid, name, op in [("megaad", "MegaAd", "MegaAdBackBack"), ("shootingad", "ShootingAd", "ShootingAdBackFn"),
                          ("shootingad2", "ShootingAd2", "ShootingAd2BackFn"),
                          ("shootingad3", "ShootingAd3", "ShootingAd3BackFn")]:
        promos.append(dialog(oid, name, "More games", ["More construction games are on the way."], [
            button(f"{oid}.close", "CloseBtn", "CLOSE", [0.5, 0.5], [220, 70], [call(op)],
                   offset=[0, 150], back=True)]))
    return [privacy, exitp, coins, nocash] + promos


# ---------------------------------------------------------------- the scene


def build():
    levels, buttons, labels = [], [], []
    for k, m in enumerate(MODES):
        p, b, l = level_panel(k, m)
        levels.append(p)
        buttons.append(b)
        labels.append(l)
    vehicles = [vehicle_panel(k, m) for k, m in enumerate(MODES)]

    ui = ([home(), mode_picker(), day_night()] + levels + vehicles + dialogs() + garage.notices() +
          [top_bar()])
    ad_hooks.menu_hooks(ui)
    canvas = obj("canvas", "Canvas", [{"type": "Canvas"}], ui)

    refs = lambda ids: [{"ref": i} for i in ids]  # noqa: E731
    menu_fields = {
        "type": "MainMenu",
        "mainmenupanel": {"ref": "home"}, "settingsPanel": {"ref": "settings"},
        "exitPanel": {"ref": "exit"}, "privacy_panel": {"ref": "privacy"},
        "ModeSelection": {"ref": "modes"}, "day_night_mode": {"ref": "daynight"},
        "LoadingPanel": {"ref": "loading"}, "loading_for_ads": {"ref": "adbreak"},
        "CoinsPanel": {"ref": "coinspanel"}, "NoCash": {"ref": "nocash"},
        "TruckBtns": {"ref": "TruckBtns"}, "Excavator2Btns": {"ref": "Excavator2Btns"},
        "Carry2": refs(["carry2"]),
        "truck_Vehicles": refs([f"show1.v{v}.truck" for v in range(3)]),
        "lifter_Vehicles": refs([f"show1.v{v}.lifter" for v in range(3)]),
        "mode_Vehicles": refs([f"show{k + 1}" for k in range(5)]),
        "MegaAd": {"ref": "megaad"}, "ShootingAd": {"ref": "shootingad"},
        "ShootingAd2": {"ref": "shootingad2"}, "ShootingAd3": {"ref": "shootingad3"},
        "ModesButton": refs([f"modeBtn{k + 1}" for k in range(5)]),
        "ModesGlow": refs([f"modeBtn{k + 1}" for k in range(5)]),
        "vision_modecoins": {"ref": "vision_modecoins"}, "achivement": {"ref": "achivement"},
        "ShowCoins": refs(["topbar.coins", "coinspanel.coins"]),
        "btnClick": {"ref": "audio.click"}, "BackClick": {"ref": "audio.back"},
        "Music": {"ref": "audio.music"},
        "MusicOnBtn": {"ref": "settings/MusicOnBtn"}, "MusicOffBtn": {"ref": "settings/MusicOffBtn"},
        "SoundOnBtn": {"ref": "settings/SoundOnBtn"}, "SoundOffBtn": {"ref": "settings/SoundOffBtn"},
    }
    for k, m in enumerate(MODES):
        menu_fields[m[2]] = {"ref": f"levels{k + 1}"}
        menu_fields[m[3]] = {"ref": f"vehicles{k + 1}"}
        menu_fields[f"Mode0{k + 1}MenuLevels"] = refs(buttons[k])
        menu_fields[f"Mode0{k + 1}LevelText"] = refs(labels[k])

    menu = obj("menu", "MainMenu", [menu_fields], [
        obj("audio.music", "Music", [{"type": "AudioSource", "clip": "menu_music", "loop": True,
                                      "playOnStart": True, "volume": 0.6}]),
        obj("audio.click", "BtnClick", [{"type": "AudioSource", "clip": "click", "length": 0.15}]),
        obj("audio.back", "BackClick", [{"type": "AudioSource", "clip": "click_back", "length": 0.15}])])

    objects = [menu, garage.store_object(),
               obj("timeOfDay", "TimeOfDay", [{"type": "DayNightChoice"}])] + world() + [canvas,
                                  {"id": "settings", "prefab": "SettingsPanel"},
                                  {"id": "loading", "prefab": "LoadingPanel"},
                                  {"id": "adbreak", "prefab": "AdBreak"}]
    return {"objects": objects}


def scene_text():
    return lib.file_text("The main menu. Generated by tools/scenegen/menu.py: edit that script and run "
                         "tools/scenegen/gen.py.", build())


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "scenes", "MainMenu.json")
    with open(out, "w") as f:
        f.write(scene_text())
    print("wrote", out, file=sys.stderr)


if __name__ == "__main__":
    main()
