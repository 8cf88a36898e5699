"""Gameplay-scene pieces kept as prefabs: the HUD, the driving controls, the pause and win panels,
and the level props that scenes repeat (fences, buildings, piles, pallets, cars, the finish arch).

Inside a prefab {"ref": "/gm"} names the scene's GameManager object.
"""

import ad_hooks
import rocks
import sites
from lib import (STRETCH, bind, box, button, comp, cyl, image, label, obj, panel, rect, ref, solid,
                 text)

GM = "/gm"
DARK = "#1d2733e6"
GOLD = "#f2b632"
MAP_SIZE = (200, 200)  # the HUD map's frame; the scenes' MiniMap scales its dot into it
ROUTE_DOTS = 32  # dots along the route on the HUD map


def gm_click(op, *more):
    """Bindings for a button that calls GameManager ops and plays the click."""
    return [bind(GM, op, "GameManager") for op in (op,) + more] + \
        [bind(GM, "BtnSoundGM", "GameManager")]


def canvas_root(oid, name, sort, children, active=True, extra=None):
    comps = [comp("Canvas", sortOrder=sort or None), rect(STRETCH, (0, 0))]
    if extra:
        comps.extend(extra)
    return obj(oid, name, active=active, components=comps, children=children)


# ---------------------------------------------------------------------------------------------
# HUD: pause, level number, respawn, control-scheme switch, health and fill bars, the map
# frame, camera switch buttons, the task hint, the arrival overlay and the done banner.


def hud():
    # The top bar pulses (its animator) once the level hint is dismissed.
    # Across the whole top edge, so the pause button stays at the left on every screen shape.
    top = panel("TopBar", "TopBar", anchor={"min": [0, 0], "max": [1, 0]}, pivot=(0.5, 0),
                size=(0, 90),
                extra=[comp("Animator", controller="pulse")], children=[
        button("PauseBtn", "PauseBtn", "II", anchor=(0, 0), pivot=(0, 0), offset=(20, 16),
               size=(70, 60), color="#f2b632", text_color="#1d2733", font=30,
               on_click=gm_click("PausePanelFn")),
        # Beside the pause button: the top middle is where the standard banner shows.
        panel("LevelNoObj", "LevelNoObj", anchor=(0, 0), pivot=(0, 0), offset=(106, 16),
              size=(200, 60), color=DARK, children=[
                  text("LevelCaption", "LEVEL", anchor=(0.35, 0.5), size=(120, 50), font=24,
                       color="#9fb0c2", bold=True),
                  text("LevelNo", "1", anchor=(0.78, 0.5), size=(80, 50), font=34, color=GOLD,
                       bold=True),
              ]),
    ])
    respawn = button("RespawnBtn", "RespawnBtn", "RESET", anchor=(1, 0), pivot=(1, 0),
                     offset=(-20, 16), size=(110, 60), color="#c8382c",
                     on_click=gm_click("checkPoint_Spawing"))
    # Names the steering layout on show; a press switches to the next one.
    control = button("ControlChange", "ControlChange", None, anchor=(1, 0), pivot=(1, 0),
                     offset=(-140, 16), size=(130, 60), color="#2f6fb5",
                     on_click=gm_click("ChangeControlFn"),
                     extra=[comp("ControlSchemeLabel", controls=ref("/drive/SteeringBtn"),
                                 label=ref("ControlChangeLabel"),
                                 names=["ARROWS", "WIDE", "STACKED"])])
    control["children"] = [
        text("ControlChangeCaption", "STEERING", anchor=(0.5, 0.27), size=(120, 22), font=15,
             color="#cfe0f2", bold=True),
        text("ControlChangeLabel", "WIDE", anchor=(0.5, 0.66), size=(124, 32), font=22,
             bold=True)]
    # Shown by the levels that can damage the vehicle.
    # Under the pause button, its caption on the bar, clear of the task line on a 4:3 screen.
    health = obj("HealthBar", "HealthBar", active=False, components=[
        rect((0, 0), (200, 26), (20, 96), (0, 0)),
        comp("Slider", value=500, maxValue=500, wholeNumbers=True, interactable=False,
             fillColor="#3fbf4a", backgroundColor="#3a4654")], children=[
        text("HealthCaption", "HEALTH", size=(120, 24), font=16, color="#ffffff", bold=True)])
    # Shown by the levels that fill a load.
    fill = panel("FillBar", "FillBar", anchor=(0, 0.5), pivot=(0, 0.5), offset=(20, -90),
                 size=(44, 200), color=DARK, active=False, children=[
                     obj("FillLevel", "FillLevel", components=[
                         rect(STRETCH, (-8, -8)),
                         comp("Image", color="#d9b36c", fillAmount=0, fillHorizontal=False)]),
                     text("FillCaption", "LOAD", anchor=(0.5, 1), offset=(0, 18), size=(80, 26),
                          font=18, bold=True)])
    minimap = panel("MapObj", "MapObj", anchor=(1, 0), pivot=(1, 0), offset=(-20, 96),
                    size=MAP_SIZE, color="#2b3a2bcc", children=[
                        # The level's route and its target (placed by the scene's MiniMap).
                        *[obj(f"RouteDot{i}", f"RouteDot{i}", active=False, components=[
                            rect((0.5, 0.5), (8, 8)), image("#e8e8e8c0", "round", blocks=False)])
                          for i in range(ROUTE_DOTS)],
                        obj("TargetDot", "TargetDot", active=False, components=[
                            rect((0.5, 0.5), (18, 18)), image("#c8382c", "round", blocks=False)]),
                        obj("PlayerDot", "PlayerDot", components=[
                            rect((0.5, 0.5), (18, 18)), image("#f2b632", "round")])])
    # Shown only in the levels with switchable cameras.
    # Narrow enough to stay clear of the level hint's box on a 4:3 screen.
    camswitch = panel("CameraSwitch", "CameraSwitch", anchor=(1, 0), pivot=(1, 0),
                      offset=(-20, 306), size=(150, 56), active=False, children=[
                          button("Cam1", "Cam1", "CAM 1", anchor=(0, 0.5), pivot=(0, 0.5),
                                 size=(72, 56), color="#2d3b4a", font=18),
                          button("Cam2", "Cam2", "CAM 2", anchor=(1, 0.5), pivot=(1, 0.5),
                                 size=(72, 56), color="#2d3b4a", font=18)])
    hint = panel("TaskHint", "TaskHint", anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 96),
                 size=(480, 44), color="#00000080", children=[
                     label("TaskHintText", "Drive to the finish arch", 22)])
    overlay = obj("Overlay", "TransparentImage", active=False, components=[
        rect(STRETCH, (0, 0)), image("#ffffff40", blocks=True)])
    done = panel("DoneBanner", "DoneBanner", anchor=(0.5, 0.3), size=(620, 90), color=DARK,
                 active=False, children=[label("DoneText", "WELL DONE!", 48, GOLD)])
    return ad_hooks.hook(canvas_root("HUD", "HUD", 10, [top, respawn, control, health, fill,
                                                        minimap, camswitch, hint, done, overlay]),
                         ad_hooks.GAMEPLAY)


def unload_prompt():
    """The line over the UNLOAD button: it shows with the button, when the truck stands at the
    dumping place."""
    return obj("UnloadPrompt", "UnloadPrompt", components=[
        rect((0.5, 0), (460, 44), (0, -14), (0.5, 1)), image("#000000a0", blocks=False)],
        children=[label("UnloadPromptText", "At the dumping place: press UNLOAD", 22)])


# ---------------------------------------------------------------------------------------------
# Driving controls: the pedals (RaceBtn), a slow-creep button (MoveBtn) and the steering group
# (SteeringBtn) whose three layouts are the control schemes.


def drive_button(oid, name, caption, axis, value, *, anchor, offset, size=(120, 120),
                 color="#ffffffcc", sprite="round"):
    return button(oid, name, caption, anchor=anchor, offset=offset, size=size, color=color,
                  text_color="#1d2733", font=30, sprite=sprite,
                  on_down=[bind(oid, "Press", "DriveButton")],
                  on_up=[bind(oid, "Release", "DriveButton")],
                  extra=[comp("DriveButton", axis=axis if axis != "throttle" else None,
                              value=value if value != 1 else None)])


def _steer_scheme(oid, name, left, right, active):
    return panel(oid, name, active=active, children=[
        drive_button(oid + "Left", "Left", "<", "steer", -1, **left),
        drive_button(oid + "Right", "Right", ">", "steer", 1, **right)])


def driving_controls():
    race = panel("RaceBtn", "RaceBtn", children=[
        drive_button("Gas", "Gas", "GO", "throttle", 1, anchor=(1, 1), offset=(-90, -230),
                     color="#3fbf4acc"),
        drive_button("Brake", "Brake", "STOP", "throttle", -1, anchor=(1, 1), offset=(-90, -90),
                     color="#e0523fcc")])
    move = panel("MoveBtn", "MoveBtn", children=[
        drive_button("Slow", "Slow", "SLOW", "throttle", 0.35, anchor=(1, 1), offset=(-230, -90),
                     size=(110, 110), color="#f2b632cc")])
    schemes = [
        _steer_scheme("Arrows", "Arrows", {"anchor": (0, 1), "offset": (90, -90)},
                      {"anchor": (0, 1), "offset": (230, -90)}, False),
        _steer_scheme("Wide", "Wide", {"anchor": (0, 1), "offset": (90, -160)},
                      {"anchor": (0, 1), "offset": (260, -90)}, True),
        _steer_scheme("Stacked", "Stacked", {"anchor": (0, 1), "offset": (90, -230)},
                      {"anchor": (0, 1), "offset": (90, -90)}, False),
    ]
    steering = obj("SteeringBtn", "SteeringBtn", components=[
        rect(STRETCH, (0, 0)),
        # Until the stored choice is applied (and for a stored value that names no scheme).
        comp("MobileControls", schemes=[{"ref": s["id"]} for s in schemes], defaultScheme=1)],
        children=schemes)
    return canvas_root("DrivingControls", "DrivingControls", 5, [race, move, steering])


# ---------------------------------------------------------------------------------------------
# Pause and win panels: shown by GameManager and the finish trigger, hidden at start.


def _panel_frame(oid, title, height, buttons, centre_y=0.5):
    return panel(oid + "Frame", "Frame", anchor=(0.5, centre_y), size=(560, height), color=DARK,
                 children=[text(oid + "Title", title, anchor=(0.5, 0), offset=(0, 50),
                                size=(520, 70), font=48, color=GOLD, bold=True)] + buttons)


def _big_button(oid, caption, y, color, bindings, height=70):
    return button(oid, oid, caption, anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, y),
                  size=(360, height), color=color, font=30, on_click=bindings)


PAUSE_HEIGHT = 580
# The audio manager's volume rows (label, slider, off mark; its own canvas, shown with the pause
# panel) stand in the pause frame's lower part: offsets from the screen centre, which is the
# frame's centre.
_VOLUME_ROWS = [("Music", "music_Off", 168), ("Click", "sound_Off", 232)]


def volume_overrides():
    out = {}
    for slider, off, y in _VOLUME_ROWS:
        for oid, x, size in ((f"{slider}SliderLabel", -200, (110, 40)), (f"{slider}Slider", 25, (270, 26)),
                             (off, 212, (48, 48))):
            out[oid] = {"components": {"UiRect": {"anchor": [0.5, 0.5], "offset": [x, y],
                                                  "size": list(size)}}}
    return out


def pause_panel():
    frame = _panel_frame("Pause", "PAUSED", PAUSE_HEIGHT, [
        _big_button("ResumeBtn", "RESUME", 110, "#3fbf4a", gm_click("ResumeFn"), 64),
        _big_button("RestartBtn", "RESTART", 190, "#2f6fb5", gm_click("RestartLevelFn"), 64),
        _big_button("SkipBtn", "SKIP LEVEL (VIDEO)", 270, "#8a4fbf", gm_click("btnskiplevel"),
                    64),
        _big_button("HomeBtn", "HOME", 350, "#c8382c", gm_click("HomeFn"), 64),
        text("VolumeCaption", "VOLUME", anchor=(0.5, 0), offset=(0, 436), size=(200, 28), font=18,
             color="#9fb0c2", bold=True),
    ])
    shade = panel("PauseShade", "Shade", color="#000000a0")
    return ad_hooks.hook(canvas_root("PausePanel", "PausePanel", 30, [shade, frame], active=False),
                         ad_hooks.DIALOG)


def win_panel():
    coins = panel("CoinsRow", "CoinsRow", anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 120),
                  size=(360, 70), children=[
                      obj("CoinIcon", "CoinIcon", components=[
                          rect((0.15, 0.5), (56, 56)), image(GOLD, "coin")]),
                      # Coins holds the paid figure (the game writes it); CoinsShown counts
                      # up to it on screen.
                      text("Coins", "0", anchor=(0.6, 0.5), size=(220, 64), font=48,
                           color="#ffffff", bold=True, active=False),
                      obj("CoinsShown", "CoinsShown", components=[
                          rect((0.6, 0.5), (220, 64)),
                          comp("Text", text="0", fontSize=48, color="#ffffff", bold=True),
                          comp("CountUpText", source=ref("Coins"), seconds=1.2)])])
    frame = _panel_frame("Win", "LEVEL COMPLETE", 620, [
        coins,
        _big_button("DoubleBtn", "DOUBLE REWARD", 210, "#f2b632", gm_click("double_reward")),
        _big_button("NextBtn", "NEXT", 300, "#3fbf4a", gm_click("NextLevel")),
        _big_button("WinRestartBtn", "RESTART", 390, "#2f6fb5", gm_click("RestartLevelFn")),
        _big_button("WinHomeBtn", "HOME", 480, "#c8382c", gm_click("HomeFn")),
    ])
    shade = panel("WinShade", "Shade", color="#000000a0")
    return ad_hooks.hook(canvas_root("WinPanel", "WinPanel", 35, [shade, frame], active=False),
                         ad_hooks.DIALOG)


# ---------------------------------------------------------------------------------------------
# Level props


def fence():
    """A 6-unit fence segment along +X: two posts and two rails, solid as one thin wall."""
    return obj("Fence", "Fence", components=[solid((6.2, 1.4, 0.2), (0, 0.7, 0))], children=[
        box("postA", "PostA", (0.2, 1.4, 0.2), "#e8e8e8", position=(-3, 0.7, 0)),
        box("postB", "PostB", (0.2, 1.4, 0.2), "#e8e8e8", position=(3, 0.7, 0)),
        box("railTop", "RailTop", (6, 0.15, 0.08), "#c8382c", position=(0, 1.2, 0),
            texture="stripes"),
        box("railLow", "RailLow", (6, 0.15, 0.08), "#e8e8e8", position=(0, 0.6, 0)),
    ])


BUILDINGS = [
    # name, footprint (x, z), height, wall colour, roof colour
    ("BuildingTower", (14, 14), 36, "#b9c4cf", "#5a6470"),
    ("BuildingBlock", (22, 16), 16, "#c79a6b", "#6b4a32"),
    ("BuildingShed", (18, 12), 8, "#8fa3a8", "#2f6fb5"),
]


def building(name, footprint, height, wall, roof):
    fx, fz = footprint
    windows = [box(f"win{i}", f"Window{i}", (fx * 0.8, 1.2, 0.1), "#9ecbe8",
                   position=(0, 3 + i * 4, fz / 2 + 0.05)) for i in range(int(height // 4) - 1)]
    return obj(name, name, children=[
        box("walls", "Walls", (fx, height, fz), wall, position=(0, height / 2, 0),
            texture="checker", tiling=(0.25, 0.25), collider=True),
        box("roof", "Roof", (fx + 0.6, 0.6, fz + 0.6), roof, position=(0, height + 0.3, 0)),
        box("door", "Door", (2.4, 3, 0.1), "#3a2a1a", position=(0, 1.5, fz / 2 + 0.05)),
    ] + windows)


def tree():
    # Only the trunk is solid: the crown hangs above anything that drives.
    return obj("Tree", "Tree", components=[solid((0.5, 3, 0.5), (0, 1.5, 0))], children=[
        cyl("trunk", "Trunk", 0.5, 3, "#6b4a32", position=(0, 1.5, 0)),
        obj("crown", "Crown", position=(0, 4, 0), components=[
            comp("MeshRenderer", shape="sphere", size=[3.4, 3.4, 3.4],
                 materials=[{"name": "Leaves", "color": "#3f8f3a", "texture": "grass"}])]),
    ])


def cone():
    return obj("Cone", "Cone", components=[solid((0.4, 0.8, 0.4), (0, 0.45, 0))],
               children=sites.cone_parts())


def bag_pack():
    """A pallet with stacked bags: what the lifter carries."""
    bags = [box(f"bag{i}", f"Bag{i}", (0.55, 0.35, 0.9), "#e8dcc0",
                position=((i % 2 - 0.5) * 0.6, 0.35 + 0.36 * (i // 2), 0))
            for i in range(6)]
    return obj("BagPack", "BagPack", children=[
        box("pallet", "Pallet", (1.3, 0.18, 1.1), "#a0763f", position=(0, 0.09, 0))] + bags)


def traffic_car():
    """A road car: a box body on four wheels, its own body for the traffic to move."""
    return obj("Car", "Car", components=[
        comp("RigidBody", isKinematic=True, mass=1200),
        comp("BoxCollider", center=[0, 0.8, 0], size=[1.9, 1.5, 4.2])], children=[
        box("carBody", "Body", (1.9, 0.8, 4.2), "#c8382c", position=(0, 0.7, 0)),
        box("carTop", "Top", (1.7, 0.6, 2.2), "#9ecbe8", position=(0, 1.4, -0.2)),
    ] + [cyl(f"w{i}", f"Wheel{i}", 0.7, 0.3, "#1e1e1e", position=(x, 0.35, z),
             rotation=(0, 0, 90), texture="tread")
         for i, (x, z) in enumerate([(-0.95, 1.4), (0.95, 1.4), (-0.95, -1.4), (0.95, -1.4)])])


def finish_arch():
    """The finish gate: two posts, a chequered banner and a chequered floor mark."""
    return obj("FinishArch", "FinishArch", children=[
        box("archL", "PostL", (0.5, 5, 0.5), "#e8e8e8", position=(-5, 2.5, 0)),
        box("archR", "PostR", (0.5, 5, 0.5), "#e8e8e8", position=(5, 2.5, 0)),
        box("banner", "Banner", (10.5, 1.2, 0.2), "#ffffff", position=(0, 4.6, 0),
            texture="checker"),
        obj("floor", "FloorMark", position=(0, 0.04, 0), components=[
            comp("MeshRenderer", shape="plane", size=[10, 1, 4],
                 materials=[{"name": "Mark", "color": "#ffffff", "texture": "checker"}])]),
    ])


def arrow():
    """A floating direction arrow over the road."""
    return obj("Arrow", "Arrow", children=[
        box("shaft", "Shaft", (0.5, 0.2, 2.0), "#f2b632", position=(0, 0, -0.5)),
        box("headL", "HeadL", (0.3, 0.2, 1.4), "#f2b632", position=(-0.4, 0, 0.6),
            rotation=(0, -35, 0)),
        box("headR", "HeadR", (0.3, 0.2, 1.4), "#f2b632", position=(0.4, 0, 0.6),
            rotation=(0, 35, 0)),
    ])


def hopper():
    """The stone bunker at a dumping place; its gate is the animated plate."""
    return obj("Hopper", "Hopper", children=[
        box("hopperL", "WallL", (0.4, 3, 6), "#6f7479", position=(-3.2, 1.5, 0)),
        box("hopperR", "WallR", (0.4, 3, 6), "#6f7479", position=(3.2, 1.5, 0)),
        box("hopperBack", "WallBack", (6.8, 3, 0.4), "#6f7479", position=(0, 1.5, -3)),
        obj("HopperGate", "HopperGate", position=(0, 3, 3), components=[
            comp("Animator", controller="open")], children=[
            box("gatePlate", "Plate", (6.4, 0.2, 1.6), "#f2b632", position=(0, 0, 0.8),
                texture="stripes")]),
    ])


PROPS = {
    "Fence": fence,
    "Tree": tree,
    "Cone": cone,
    "BagPack": bag_pack,
    **rocks.PROPS,
    "TrafficCar": traffic_car,
    "FinishArch": finish_arch,
    "Arrow": arrow,
    "Hopper": hopper,
}
for _b in BUILDINGS:
    PROPS[_b[0]] = (lambda b: lambda: building(*b))(_b)
PROPS.update(sites.PROPS)

PANELS = {
    "GameHud": hud,
    "DrivingControls": driving_controls,
    "PausePanel": pause_panel,
    "WinPanel": win_panel,
}
