"""The work of modes 2 to 5: what a work level adds to its level object.

- Sand loading (mode 2 levels 1 and 4): the excavator stands on the start pose beside the
  parked carry truck; the first and second sand-pile triggers on the pile in front of it, the
  two truck-bed triggers over the truck's load area, the level's cameras, and a work canvas
  with the fill bar, the counting texts, the tutorial prompts and highlights and the task line.
  The finish point stands on the excavator and is shown after the second load.

Poses here are in the excavator's own frame (x right, y up, z ahead of its start pose) and
turned into world positions with `at`. The volumes follow the reach of the three excavator
looks of vehicles.excavator (scale 0.9 to 1.15): dug in with the stick raised past its latch,
the arm lowered past its latch and the bucket lowered past its sand latch, the bucket's sand
volume sits 2.9 to 3.8 high, 5.8 to 7.5 ahead; with the arm fully raised it is 5.6 to 7.6 high,
and swung about 82 degrees towards the truck it is 4.0 to 5.2 to the left and 0.4 to 2.3 ahead.
"""

import math

import courses
import level_rules
import rocks

from lib import (STRETCH, ahead, bind, comp, image, obj, panel, rect, ref, refs, text,
                 trigger_box, view_camera)
from pieces import _big_button, _panel_frame, canvas_root, gm_click

# How each mode works its work levels (which levels they are: the level table).
WORK_KINDS = {2: "sand", 3: "pick", 4: "push", 5: "piles"}
WORK = {(m, j): k for m, k in WORK_KINDS.items() for j in level_rules.work_levels(m)}

SAND = "#d9b36c"
GLOW_COLOUR = "#fff27ad0"

# The excavator panel's buttons (scenes.JOINT_PANELS): the joint buttons in the order the
# sand-loading triggers address them, and the two swing buttons (back to the pile, to the truck).
EXCAVATOR_BTNS = ["ArmUp", "ArmDown", "ShortArmUp", "ShortArmDown", "BucketUp", "BucketDown"]
SWING_BTNS = ["BodyDown", "BodyUp"]
# Where the panel puts each button (anchor bottom right): column of its joint, row up or down.
PANEL_COLUMNS = {"Body": 0, "Arm": 1, "ShortArm": 2, "Bucket": 3}

# The carry truck beside the excavator: its bed under the bucket swung to the left.
COMPANION = (-5.0, 2.15)  # x, z in the excavator's frame

# Sand-pile and truck-bed volumes: centre and size in the excavator's frame.
PILE_VOLUME = ((0.5, 2.9, 6.1), (3.0, 3.4, 3.8))
BED_VOLUME = ((-4.6, 6.4, 1.0), (2.8, 3.2, 3.6))
BED = (-5.0, 1.2)  # the load area's centre (x, z)
BED_FLOOR = 1.35  # the carry truck's bed floor above the ground

# Per tutorial step: the prompt, and the button the highlight sits on.
DEMO_TEXTS = [
    "Hold STICK ^ to reach out over the pile",
    "Hold ARM v to lower the arm",
    "Hold BUCKET v to dig into the pile",
    "Hold ARM ^ to lift the full bucket",
    "Hold < to swing the bucket over the truck",
    "Hold > to swing back to the pile",
    "Dig again: lower the arm into the pile",
    "Fill the truck",
]
GLOW_ON = ["ShortArmUp", "ArmDown", "BucketDown", "ArmUp"]


def kind(mode, j):
    return WORK.get((mode, j))


def companion_pose(start, yaw):
    """Where the parked carry truck of the sand-loading levels stands (position, yaw)."""
    return at(start, yaw, (COMPANION[0], 0, COMPANION[1])), yaw


def at(start, yaw, local):
    x, y, z = local
    return ahead(start, yaw, z, side=x, up=y)


def _look(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.asin(-dy / math.sqrt(dx * dx + dy * dy + dz * dz)))
    return (pitch, yaw, 0)


def _camera(oid, name, start, yaw, eye, target, active):
    p, t = at(start, yaw, eye), at(start, yaw, target)
    return obj(oid, name, active=active, position=p, rotation=_look(p, t), components=[
        view_camera(depth=2, clearColor="#8ec5ea", farClip=800)])


def _heap(oid, name, start, yaw, local, size, seed, active=True):
    return rocks.heap(oid, name, size, seed, position=at(start, yaw, local),
                      rotation=(0, yaw, 0), active=active)


def _dust(oid, name, start, yaw, local, active=True, color=SAND, rate=20):
    return obj(oid, name, active=active, position=at(start, yaw, local), components=[
        comp("ParticleSystem", startColor=color, rate=rate, lifetime=1.2, speed=1.5)])


def _volume(oid, name, start, yaw, volume, component, active=True):
    centre, size = volume
    return obj(oid, name, active=active, position=at(start, yaw, centre),
               rotation=(0, yaw, 0), components=[component, trigger_box(size)])


def panel_button(name):
    return "excavatorControls" + name


def _button_offset(name):
    part = name[:-2] if name.endswith("Up") else name[:-4]
    col = PANEL_COLUMNS[part]
    return (-90 - 140 * (3 - col), -230 if name.endswith("Up") else -150)


# ---------------------------------------------------------------------------------------------
# Sand loading


def sand_loading(j, start, yaw):
    """The parts of a sand-loading level (children of its level object)."""
    L = f"l{j}_"
    v = range(3)
    pile_at = (0.5, 0, 7.2)
    cams = dict(SandTruckCam=ref(L + "truckCam"), ExcavatorCam=ref(L + "excavatorCam"),
                Sand1=ref(L + "sand1"), Sand2=ref(L + "sand2"),
                BucketSand=refs([f"modes{i}/BucketSand" for i in v]), T1=ref(L + "t1"))
    pour = refs([L + "pour"] * 3)
    manager = obj(L + "sandLoading", "SandLoading", components=[comp(
        "G_ManagerMode2Lev2",
        ExcavatorBtns=refs([panel_button(b) for b in EXCAVATOR_BTNS]),
        # The driving controls and the driving hint: this level is worked from the cab.
        VehicleControls=refs(["drive/RaceBtn", "drive/MoveBtn", "drive/SteeringBtn",
                              "hud/TaskHint"]),
        ExcavatormoveBtns=refs([panel_button(b) for b in SWING_BTNS]),
        SandTriggers=refs([L + "sandTrigger1", L + "sandTrigger2"]),
        TruckTriggers=refs([L + "truckTrigger1", L + "truckTrigger2"]),
        Glow=refs([f"{L}glow{i}" for i in range(len(GLOW_ON))]),
        DemoTexts=refs([f"{L}demo{i}" for i in range(len(DEMO_TEXTS))]),
        sandfill=ref(L + "sandfill"), WinPanel=ref("win"))])
    parts = [
        manager,
        _volume(L + "sandTrigger1", "SandTrigger1", start, yaw, PILE_VOLUME,
                comp("BucketTrigger", **cams, Particles01=ref(L + "dust"))),
        _volume(L + "sandTrigger2", "SandTrigger2", start, yaw, PILE_VOLUME, comp(
            "BucketTrigger02", **cams, TruckTrigger1=ref(L + "truckTrigger1"),
            TruckTrigger2=ref(L + "truckTrigger2"), SandParticles2=ref(L + "dust2"),
            SandDummy=ref(L + "sandDummy")), active=False),
        _volume(L + "truckTrigger1", "TruckTrigger1", start, yaw, BED_VOLUME, comp(
            "TruckCubeTrigger", SandMountain=ref(L + "heap1"), SandParticles=pour,
            SandTrigger1=ref(L + "sandTrigger1"), SandTrigger2=ref(L + "sandTrigger2"),
            vehicles=refs([f"companion{i}" for i in v]), TextCounter=ref(L + "counter"))),
        _volume(L + "truckTrigger2", "TruckTrigger2", start, yaw, BED_VOLUME, comp(
            "TruckCubeTrigger02", SandMountain=ref(L + "heap2"), SandParticles=pour,
            TextNew=ref(L + "counter2"), Lev2FinishPoint=ref(L + "finish")), active=False),
        _camera(L + "excavatorCam", "ExcavatorCam", start, yaw, (8, 10, -5), (0, 3, 6.5),
                True),
        _camera(L + "truckCam", "SandTruckCam", start, yaw, (3.5, 10, 9), (-4.5, 2.5, 1),
                False),
        _heap(L + "sand1", "Pile", start, yaw, pile_at, (7.4, 3.3, 7.2), 1),
        _heap(L + "sand2", "DugPile", start, yaw, pile_at, (7.4, 2.7, 7.2), 5, active=False),
        _heap(L + "sandDummy", "DugEdge", start, yaw, (0.5, 0, 5.2), (2.5, 0.8, 2.0), 6,
              active=False),
        _dust(L + "dust", "Dust", start, yaw, (0.5, 3.3, 7.2)),
        _dust(L + "dust2", "Dust2", start, yaw, (0.5, 2.8, 7.2)),
        _dust(L + "pour", "Pouring", start, yaw, (-4.6, 5.0, 1.1), active=False, rate=60),
        _heap(L + "heap1", "TruckHeap", start, yaw, (BED[0], BED_FLOOR, BED[1]),
              (2.0, 0.7, 3.6), 7, active=False),
        _heap(L + "heap2", "TruckHeapFull", start, yaw, (BED[0], BED_FLOOR, BED[1]),
              (2.1, 1.2, 4.4), 8, active=False),
        _sand_canvas(L),
    ]
    return parts


def _sand_canvas(L):
    kids = [
        text(L + "task", "Load the truck: 0 of 2", anchor=(0.5, 0), offset=(0, 100),
             size=(560, 44), font=28, bold=True, color="#f2b632"),
        obj(L + "sandfill", "SandFill", components=[
            rect((0.5, 0), (420, 22), (0, 136)),
            comp("Slider", maxValue=100, interactable=False, fillColor=SAND,
                 backgroundColor="#3a4654"),
            comp("Animator", controller="SandFill", enabled=False),
            comp("LoadFillAnimation", rate=11.2, step=50, mirror=ref("hud/FillLevel"))]),
        text(L + "counter", "0", anchor=(0.5, 0), offset=(250, 136), size=(70, 30), font=22,
             bold=True),
        text(L + "counter2", "50", anchor=(0.5, 0), offset=(250, 136), size=(70, 30), font=22,
             bold=True, active=False),
        text(L + "t1", "The bucket is full", anchor=(1, 1), offset=(-300, -370), size=(420, 36),
             font=24, color="#f2b632", bold=True, active=False),
    ]
    kids[0]["components"].append(comp("TaskLine", bar=ref(L + "sandfill"), line=ref(L + "task"),
                                      label="Load the truck", perItem=50, items=2))
    kids[2]["components"].append(comp("TexUpdate", enabled=False, P1=ref(L + "counter")))
    kids[3]["components"].append(comp("TexUpdate1", P1=ref(L + "counter2"),
                                      TextOld=ref(L + "counter")))
    for i, t in enumerate(DEMO_TEXTS):
        # The first prompt waits for the level hint to be dismissed, the rest for their step.
        kids.append(text(f"{L}demo{i}", t, anchor=(1, 1), offset=(-300, -320), size=(560, 44),
                         font=24, bold=True, color="#ffffff", active=False))
    for i, name in enumerate(GLOW_ON):
        kids.append(obj(f"{L}glow{i}", "Glow", active=False, components=[
            rect((1, 1), (140, 84), _button_offset(name)), image(GLOW_COLOUR, blocks=False)]))
    # Under the machine panel (sort 6), so a highlight frames its button.
    return canvas_root(L + "workUi", "WorkUi", 5, kids)


# ---------------------------------------------------------------------------------------------
# Counted loads: the work canvas with the manager's bar, number and task line


def _count_canvas(L, manager, label, max_value, start, per_item, items, mirror=None):
    """The bar and number a counter fills, and the task line that follows the bar; a `mirror`
    image elsewhere shows the same fill."""
    line = text(L + "task", f"{label}: 0 of {items}", anchor=(0.5, 0), offset=(0, 100),
                size=(560, 44), font=28, bold=True, color="#f2b632")
    line["components"].append(comp("TaskLine", bar=ref(L + "countBar"), line=ref(L + "task"),
                                   label=label, startValue=start, perItem=per_item,
                                   items=items))
    kids = [
        line,
        obj(L + "countBar", "CountBar", components=[
            rect((0.5, 0), (420, 22), (0, 136)),
            comp("Slider", value=start, minValue=start, maxValue=max_value,
                 wholeNumbers=True, interactable=False, fillColor="#f2b632",
                 backgroundColor="#3a4654")] + (
            [comp("LoadFillAnimation", mirror=ref(mirror))] if mirror else [])),
        text(L + "countNumber", str(start), anchor=(0.5, 0), offset=(250, 136),
             size=(70, 30), font=22, bold=True),
    ]
    return canvas_root(L + "workUi", "WorkUi", 5, kids)


# ---------------------------------------------------------------------------------------------
# Road roller: sand piles on the unfinished road


PILE_SPOTS = [0.2, 0.38, 0.56, 0.74]  # along the route (or course), from its start


def sand_piles(j, level, start, yaw):
    _, cx, cz, _, length = level
    L = f"l{j}_"
    parts = [obj(L + "piles", "SandPiles", components=[comp(
        "G_ManagerMode5Lev2", RocksFillSlider=ref(L + "countBar"),
        FinishPoint=ref(L + "finish"), RocksAmount=ref(L + "countNumber"))])]
    for i, d in enumerate(PILE_SPOTS):
        side = 1.2 if i % 2 else -1.2
        if courses.has_course(5, j):
            pos, pile_yaw = courses.spot(5, j, start, yaw, d, side)
        else:
            pos, pile_yaw = at(start, yaw, (side, 0, d * length)), yaw
        parts.append(obj(f"{L}pile{i}Road", "RoadPile", position=pos,
                         rotation=(0, pile_yaw, 0), components=[
            comp("SandDown", Sand=ref(f"{L}pile{i}Heap"), OBJ=ref(f"{L}pile{i}Road")),
            trigger_box((4.2, 2, 2.4), (-side, 1, 0))], children=[
            obj(f"{L}pile{i}Heap", "Heap", components=[
                rocks.heap_renderer((3.4, 1.0, 2.8), 10 + i),
                comp("Animator", controller="Flatten", enabled=False),
                comp("FlattenAnimation")])]))
    parts.append(_count_canvas(L, L + "piles", "Flatten the piles", 80, 0, 20, 4,
                               mirror=ROLLER_GAUGE_FILL))
    return parts


ROLLER_GAUGE_FILL = "rollerGaugeFill"


def roller_panel(pid):
    """The roller has no joints: its panel, shown in the pile levels, is a gauge of the piles
    flattened (the pile level's count bar fills it), above the highest steering layout."""
    fill = obj(ROLLER_GAUGE_FILL, "RollerGaugeFill", components=[
        rect(STRETCH, (-6, -6)), comp("Image", color="#f2b632", fillAmount=0)])
    caption = text("rollerGaugeCaption", "PILES", anchor=(0.5, 0), offset=(0, -16),
                   size=(120, 24), font=18, bold=True)
    gauge = panel("rollerGauge", "RollerGauge", anchor=(0, 1), size=(240, 26),
                  offset=(150, -330), color="#3a4654", children=[fill, caption])
    return obj(pid, "RollerControls", components=[rect(STRETCH, (0, 0))], children=[gauge])


# ---------------------------------------------------------------------------------------------
# Loader: rocks on the route, pushed by the bucket onto the marked pit ahead


# Rocks in the loader's path, and points per rock, by level index.
LOADER_ROCKS = {1: 4, 4: 7}
PIT_AT = 0.36  # along the route: the finish at its end is shown before the loader gets there


def rock(oid, name, position, yaw, seed):
    return obj(oid, name, tag="Rocks", position=position, rotation=(0, yaw, 0), components=[
        comp("RigidBody", mass=150),
        comp("BoxCollider", center=[0, 0.45, 0], size=[0.9, 0.9, 0.9])], children=[
        obj(oid + "Look", "Look", position=(0, 0.45, 0), rotation=(0, 47 * seed, 0),
            components=[rocks.stone_renderer((1.05, 0.9, 1.0), seed)])])


def pit(oid, position, yaw, counter, size=(6, 4)):
    """A marked pit: a solid slab sunk to the ground's level, so the machines roll over it and
    a rock that slides or drops onto it touches it and counts."""
    w, d = size
    return obj(oid, "RockPit", position=position, rotation=(0, yaw, 0), components=[
        counter, comp("BoxCollider", center=[0, -0.05, 0], size=[w, 0.1, d])], children=[
        obj(oid + "Mark", "PitMark", position=(0, 0.03, 0), components=[
            comp("MeshRenderer", shape="plane", size=[w, 1, d],
                 materials=[{"name": "Mark", "color": "#f2b632", "texture": "stripes"}])])])


def loader_rocks(j, level, start, yaw):
    _, _, _, _, length = level
    L = f"l{j}_"
    n = LOADER_ROCKS[j]
    per = 30 if j == 1 else 15
    parts = [obj(L + "rocks", "LoaderWork", components=[comp(
        "G_ManagerMode4Lev2", RocksFillSlider=ref(L + "countBar"), WinPanel=ref("win"),
        RocksAmount=ref(L + "countNumber"))])]
    for i in range(n):
        parts.append(rock(f"{L}rock{i}", f"Rock{i}", at(start, yaw, (0, 0, 6 + 1.5 * i)), yaw, i))
    parts.append(pit(L + "pit", at(start, yaw, (0, 0, PIT_AT * length)), yaw, comp(
        "RocksHitTrigger1", vehicles=refs([f"modes{i}" for i in range(3)]),
        FinishPoint=ref(L + "finish"))))
    parts.append(_count_canvas(L, L + "rocks", "Rocks", 100, 0, per, n))
    return parts


# ---------------------------------------------------------------------------------------------
# Rock picking: the kinematic excavator lifts rocks from around it into the pit at its left


PICK_RADIUS = 4.8  # from the excavator's swing axis, where the lowered bucket reaches the ground
PICK_ANGLES = [0, 25, 50, 75]  # swing angles of the rocks (to the right)
# The pit on the left: wide along the swing, so each rock can be dropped beside the last
# (a rock dropped on another stays on top of it, off the pit floor).
PIT_ANGLE = -72
PIT_SIZE = (4.6, 3)
PICK_START = 80  # the counter's start: four rocks of 5 reach 100


def _on_arc(angle, radius=PICK_RADIUS):
    a = math.radians(angle)
    x, z = 0.5, radius  # the arm is set 0.5 right of the swing axis
    return (x * math.cos(a) + z * math.sin(a), 0, -x * math.sin(a) + z * math.cos(a))


def rock_picking(j, start, yaw):
    L = f"l{j}_"
    v = range(3)
    manager = obj(L + "rockPicking", "RockPicking", components=[comp(
        "G_ManagerMode3Lev2", ExcavatorBtns=refs([panel_button(b) for b in EXCAVATOR_BTNS]),
        VehicleControls=refs(["drive/RaceBtn", "drive/MoveBtn", "drive/SteeringBtn",
                              "hud/TaskHint"]),
        ExcavatormoveBtns=refs([panel_button(b) for b in SWING_BTNS]),
        vehicles=refs([f"modes{i}" for i in v]), RocksFillSlider=ref(L + "countBar"),
        WinPanel=ref("win"), Camera1=ref(L + "camera1"), Camera2=ref(L + "camera2"),
        CameraBtn1=ref("hud/CameraSwitch"), RocksAmount=ref(L + "countNumber"))])
    parts = [manager,
             _camera(L + "camera1", "Camera1", start, yaw, (-6, 12, -9), (2.5, 3.5, 3), True),
             _camera(L + "camera2", "Camera2", start, yaw, (10, 9, 4), (-1, 0.5, 1.5), False)]
    for i, a in enumerate(PICK_ANGLES):
        parts.append(rock(f"{L}rock{i}", f"Rock{i}", at(start, yaw, _on_arc(a)), yaw + a, i))
    parts.append(pit(L + "pit", at(start, yaw, _on_arc(PIT_ANGLE)), yaw + PIT_ANGLE, comp(
        "RocksHitTrigger", RockAmount=PICK_START, Lev2Finish=ref(L + "finish")), PIT_SIZE))
    parts.append(_count_canvas(L, L + "rockPicking", "Rocks", 100, PICK_START, 5,
                               len(PICK_ANGLES)))
    return parts


# ---------------------------------------------------------------------------------------------
# Fork mode's health levels: concrete barriers along the road that cost health on a hit, a
# stop wall past the finish, and the fail panel.


HEALTH_LEVELS = (8, 10, 12, 14)


def health_level(mode, j):
    return mode == 1 and j in HEALTH_LEVELS


def health_walls(j, level):
    _, cx, cz, yaw, length = level
    L = f"l{j}_"
    centre = (cx, 0, cz)
    kids = []
    # A course's own edges are its walls (courses.py); a straight road gets rows of barriers.
    n = 0 if courses.has_course(1, j) else int(length // 8)
    for side in (-1, 1):
        for i in range(n):
            d = -length / 2 + 6 + i * 8
            kids.append(obj(f"{L}barrier{'L' if side < 0 else 'R'}{i}", "Barrier", tag="Walls",
                            position=ahead(centre, yaw, d, side=side * 5.6),
                            rotation=(0, yaw, 0), components=[
                                comp("BoxCollider", center=[0, 0.5, 0], size=[0.6, 1.0, 6]),
                                comp("MeshRenderer", shape="box", size=[0.6, 1.0, 6],
                                     materials=[{"name": "Concrete", "color": "#c9c4ba",
                                                 "texture": "stripes"}])]))
    stop = obj(L + "stopWall", "StopWall", position=ahead(centre, yaw, length / 2 + 22),
               rotation=(0, yaw, 0), components=[
                   comp("BoxCollider", center=[0, 1, 0], size=[12, 2, 0.6]),
                   comp("WallHit", AllPlayers=refs([f"modes{i}" for i in range(3)])),
                   comp("AllTriggerCodeF"),
                   comp("MeshRenderer", shape="box", size=[12, 2, 0.6],
                        materials=[{"name": "Wall", "color": "#c8382c", "texture": "stripes"}])])
    return [obj(L + "walls", "Walls", children=kids + [stop])]


def vehicle_health():
    """What the Fork trucks carry in the scene: their health against the walls."""
    return comp("PlayerHealth", PlayerSlider=ref("hud/HealthBar"), FailPanel=ref("failPanel"))


def fail_panel():
    frame = _panel_frame("Fail", "TRUCK WRECKED", 380, [
        text("FailHint", "Too many hits on the walls", anchor=(0.5, 0), offset=(0, 120),
             size=(520, 40), font=26),
        _big_button("FailRestartBtn", "RESTART", 180, "#2f6fb5", gm_click("RestartLevelFn")),
        _big_button("FailHomeBtn", "HOME", 270, "#c8382c", gm_click("HomeFn")),
    ])
    shade = panel("FailShade", "Shade", color="#000000a0")
    return canvas_root("failPanel", "FailPanel", 34, [shade, frame], active=False)


# ---------------------------------------------------------------------------------------------
# Hooks for the scene assembly


# The level hints of the work levels, by mode and level index.
HINTS = {
    2: {1: "Load the truck with two buckets of sand: follow the highlighted buttons.",
        4: "Dig the sand, lift it, swing it over the truck and pour. Twice."},
    3: {j: "Lower the open bucket onto a rock, lift it, swing to the yellow pit and tip the "
           "bucket (BUCKET v) to drop it. Four rocks." for j in (1, 4)},
    4: {1: "Push the four rocks onto the yellow pit with the bucket.",
        4: "Push all seven rocks onto the yellow pit with the bucket."},
    5: {j: "Roll over the four sand piles on the new road, then reach the finish."
        for j in (1, 3)},
}


def vehicle_components(mode, key):
    """Components the scene adds to a vehicle list's prefabs: the Fork trucks' health."""
    if mode == 1 and key == "modes":
        return [vehicle_health()]
    return []


def hud_overrides(mode, levels):
    """The HUD's camera buttons switch the rock-picking levels' cameras."""
    picks = [j for j in range(len(levels)) if kind(mode, j) == "pick"]
    if not picks:
        return None
    switch = [bind(f"l{j}_rockPicking", "CameraSwitchFn1", "G_ManagerMode3Lev2") for j in picks]
    return {b: {"components": {"Button": {"onClick": switch}}} for b in ("Cam1", "Cam2")}


def map_target(mode, j):
    """What the mini-map marks in a work level: the truck bed or the pit (None: the finish)."""
    return {"sand": f"l{j}_truckTrigger1", "pick": f"l{j}_pit", "push": f"l{j}_pit"}.get(
        kind(mode, j))


def scene_objects(mode):
    """Objects a mode's scene adds at its top level: the Fork mode's fail panel."""
    return [fail_panel()] if mode == 1 else []


def level_parts(j, mode, level, start, yaw):
    """The work parts of level j of the mode (none for a driving level)."""
    k = kind(mode, j)
    if k == "sand":
        return sand_loading(j, start, yaw)
    if k == "piles":
        return sand_piles(j, level, start, yaw)
    if k == "push":
        return loader_rocks(j, level, start, yaw)
    if k == "pick":
        return rock_picking(j, start, yaw)
    if health_level(mode, j):
        return health_walls(j, level)
    return []


def finish_at(j, mode, start):
    """Where a work level's finish point stands, or None for the route's end; a work level's
    finish waits inactive for the work to be done."""
    if kind(mode, j) in ("sand", "pick"):
        return start
    return None
