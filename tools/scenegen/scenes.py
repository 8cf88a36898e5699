"""The five gameplay scenes: one GameManager ("gm"), every level of the mode, every vehicle the
mode can use, the camera rig, the city with its ring road and traffic, and the UI.

Only one level is live at a time, so all levels share the play area around the origin; the
routes stay inside the ring road (|x|, |z| < 90) and the city lies outside it. Every vehicle
waits inactive at the origin, so the camera rig's offset (authored relative to the origin) is
the same whichever vehicle it is attached to.
"""

import math

import bag_levels
import courses
import hints
import level_rules
import living
import sites
import pieces
import rocks
import vehicles
import work_levels
from lib import (STRETCH, ahead, bind, box, button, comp, obj, plane, prefab, rect, ref, refs,
                 text, trigger_box, vec, view_camera)
from pieces import BUILDINGS, MAP_SIZE, canvas_root

SKY = "#8ec5ea"
RING = 135  # half size of the ring road around the play area (the bag levels reach x -116)

# Per mode: which role each vehicle list holds, where the loads are, the machine panel, the
# restart operation its pause and win panels call (traffic and vehicle rules: level_rules).
MODES = {
    1: {"modes": "Truck", "dump": "Lifter", "companion": None, "loads": "modes",
        "panel": "lifter", "restart": "RestartLevelFn"},
    2: {"modes": "Excavator", "dump": "CarryTruck", "companion": "CarryTruck", "loads": "dump",
        "panel": "excavator", "restart": "RestartMode2LevelFn", "stop": "sand"},
    3: {"modes": "Excavator", "dump": "CarryTruck", "companion": None, "loads": "dump",
        "panel": "excavator", "restart": "RestartMode3LevelFn",
        "stop": "stones"},
    4: {"modes": "Loader", "dump": "CarryTruck", "companion": None, "loads": "dump",
        "panel": "loader", "restart": "RestartMode4LevelFn", "stop": "stones"},
    5: {"modes": "RoadRoller", "dump": "CarryTruck", "companion": None, "loads": "dump",
        "panel": "roller", "restart": "RestartMode5LevelFn"},
}

# Level layouts per mode: (kind, route centre x, z, heading in degrees, route length).
# The vehicle starts at centre - length/2 along the heading, the finish is at + length/2.
LEVELS = {
    1: [("road", 0, 0, 0, 70), ("yard", -20, 10, 90, 40), ("road", 20, 0, 180, 80),
        ("yard", 0, 20, -90, 45), ("yard", -10, -20, 0, 40), ("road", -40, 0, 0, 100),
        ("yard", 30, 30, 180, 40), ("yard", -30, -30, 90, 45), ("road", 40, 0, 180, 100),
        ("yard", 10, -40, -90, 40), ("road", 0, 40, 90, 100), ("yard", -35, 35, 0, 45),
        ("road", 0, -40, -90, 100), ("yard", 35, -35, 180, 40), ("road", -20, -10, 45, 100)],
    2: [("quarry", 0, 0, 0, 60), ("quarry", 0, 0, 0, 60), ("carry", -30, 10, 90, 70),
        ("road", 30, 0, 180, 100), ("quarry", 0, 0, 0, 60)],
    3: [("rocks", 10, 0, 0, 60), ("rocks", -20, -10, 90, 50), ("carry", 0, 30, -90, 70),
        ("road", -30, 0, 0, 100), ("rocks", 20, -20, 180, 50)],
    4: [("gravel", 0, 10, 90, 60), ("gravel", -10, -20, 0, 50), ("carry", 20, 20, 180, 70),
        ("road", -35, 0, 0, 100), ("gravel", 15, -25, -90, 50)],
    5: [("asphalt", 0, 0, 0, 80), ("asphalt", -25, 0, 90, 60), ("asphalt", 20, 10, 180, 70),
        ("asphalt", 0, -30, -90, 70), ("asphalt", -15, 25, 45, 70)],
}

# The bag-loading levels are laid out around their stations (bag_levels.py).
for _j in bag_levels.LEVELS:
    LEVELS[1][_j] = bag_levels.route(_j)

# One layout per level of the level table.
assert all(len(LEVELS[m]) == level_rules.level_count(m) for m in level_rules.MODES)

# Ground and props per level kind: site colour and texture, road or not, pile prop.
KINDS = {
    "road": {"site": ("#8d7b60", "dirt"), "road": True, "pile": None, "fences": True},
    "yard": {"site": ("#b9b5ad", "concrete"), "road": False, "pile": "BagPack", "fences": True},
    "quarry": {"site": ("#c9a567", "sand"), "road": False, "pile": "SandPile", "fences": False},
    "rocks": {"site": ("#9c8a74", "dirt"), "road": False, "pile": "RockPile", "fences": False},
    "gravel": {"site": ("#aaa193", "gravel"), "road": False, "pile": "GravelPile",
               "fences": False},
    "carry": {"site": ("#9a8468", "dirt"), "road": True, "pile": None, "fences": True},
    "asphalt": {"site": ("#a59c8e", "gravel"), "road": True, "pile": None, "fences": False,
                "fresh": True},
    "bagyard": {"site": ("#b9b5ad", "concrete"), "road": False, "pile": None, "fences": False},
}

# What each level keeps in its own vehicle group: parked machines by kind.
PARKED = {"yard": "Truck", "quarry": "Loader", "rocks": "Loader", "gravel": "CarryTruck",
          "asphalt": "CarryTruck"}

TRAFFIC_COLOURS = ["#c8382c", "#2f6fb5", "#e8e8e8", "#3f8f3a", "#f2b705", "#333333",
                   "#8e44ad", "#e87722"]


def _look_rotation(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.asin(-dy / math.sqrt(dx * dx + dy * dy + dz * dz)))
    return (pitch, yaw, 0)


def _rot(yaw):
    return (0, yaw, 0)


# ---------------------------------------------------------------------------------------------
# Vehicles


def vehicle_names(role):
    return vehicles.ROLES[role][1]


def vehicle_lists(mode):
    """Scene objects of the vehicle lists: (list key, id prefix, role) in scene order."""
    m = MODES[mode]
    out = [("modes", "modes", m["modes"]), ("dump", "dump", m["dump"])]
    if m["companion"]:
        out.append(("companion", "companion", m["companion"]))
    return out


def vehicle_objects(mode):
    objs = []
    for key, prefix, role in vehicle_lists(mode):
        for v, pname in enumerate(vehicle_names(role)):
            oid = f"{prefix}{v}"
            if key == "companion":
                # Parked beside the dig site of the excavator levels, never driven.
                pos, yaw = work_levels.companion_pose(*start_pose(LEVELS[mode][0]))
                # It waits empty for the excavator to load it.
                objs.append(prefab(oid, pname, f"Companion{v}", position=pos,
                                   rotation=_rot(yaw), active=False, overrides={
                                       ".": {"components": {"CarController": {
                                           "acceptInput": False}}},
                                       "SandLoad": {"active": False}}))
            else:
                o = living.watch(prefab(oid, pname, f"{role}{v}", active=False))
                o["components"] += work_levels.vehicle_components(mode, key)
                objs.append(o)
    return obj("vehicles", "Vehicles", children=objs)


def start_pose(level):
    _, cx, cz, yaw, length = level
    return ahead((cx, 0, cz), yaw, -length / 2), yaw


def _finish_point(level):
    _, cx, cz, yaw, length = level
    return ahead((cx, 0, cz), yaw, length / 2)


# ---------------------------------------------------------------------------------------------
# Levels


def _fences(prefix, centre, yaw, length, half_width):
    out = []
    n = int(length // 6) + 2
    for side in (-1, 1):
        for i in range(n):
            d = -length / 2 - 6 + 3 + i * 6
            p = ahead(centre, yaw, d, side=side * half_width)
            out.append(prefab(f"{prefix}f{'L' if side < 0 else 'R'}{i}", "Fence", "Fence",
                              position=p, rotation=_rot(yaw + 90)))
    return out


def _finish(j, mode, level, stop_id=None, at=None, display=None, active=True):
    """The finish point with its Trigger; `at` overrides where it stands (the parking pose),
    `display` where the vehicle is parked on arrival (8 units on by default)."""
    _, cx, cz, yaw, length = level
    f = at or _finish_point(level)
    display = display or ahead(f, yaw, 8)
    cam_pos = ahead(display, yaw, 9, side=7, up=4)
    cam_rot = _look_rotation(cam_pos, add_up(display, 1))
    L = f"l{j}_"

    def local(p):  # children of the finish are placed relative to it
        dx, dz = p[0] - f[0], p[2] - f[2]
        r = math.radians(-yaw)
        return (dx * math.cos(r) + dz * math.sin(r), p[1] - f[1], -dx * math.sin(r) + dz * math.cos(r))

    m = MODES[mode]
    trig = comp(
        "Trigger",
        # The level's own vehicle list (its vehicle is already live; level 1 skips the list).
        vehicles=refs([f"{driven_list(mode, j)}{i}" for i in range(3)]),
        Win=ref("win"),
        CamLerp=ref(L + "camLerp"),
        WinParticles=ref(L + "winParticles"),
        TransparentImage=ref("hud/Overlay"),
        OBJDummy=refs([L + "display"]),
        # The route guidance goes with the arrival: the arrow and the HUD's task hint.
        ArrowObj=refs([L + "arrow", "hud/TaskHint", courses.ROUTE_ARROW]),
        WinMusic=ref(L + "winMusic"),
        BgMusic=ref("music/Music"),
        RacingControls=refs(["drive/Gas", "drive/Brake", "drive/Slow"]),
        SteeringBtn=refs(["drive/SteeringBtn"]),
        Mode2Controls=refs([panel_id(m["panel"])]),
        StopTriggerObj=refs([stop_id]) if stop_id else None,
        ModesObjects=refs(["hud/TopBar", "hud/FillBar", "hud/DoneBanner"]),
        Coins=refs(["win/Coins"]),
        # The Fork traffic level parks a forklift by the finish, one look per vehicle index.
        forklift=refs([L + f"forklift{i}" for i in range(3)]) if (mode, j) == (1, 5) else None,
    )
    props = _parked_forklifts(L) if (mode, j) == (1, 5) else []
    return obj(L + "finish", "Finish", active=active, position=f, rotation=_rot(yaw),
               components=[trig, trigger_box((10, 4, 4), (0, 2, 0))], children=props + [
        prefab(L + "arch", "FinishArch", "FinishArch"),
        obj(L + "display", "DisplayPose", position=local(display)),
        prefab(L + "arrow", "Arrow", "Arrow", position=(0, 3, -12)),
        obj(L + "camLerp", "CamLerp", active=False, position=local(cam_pos),
            rotation=(cam_rot[0], cam_rot[1] - yaw, 0), components=[
                view_camera(depth=3, clearColor=SKY),
                comp("Animation", clips=[{"name": "CamLerp", "length": 4}],
                     defaultClip="CamLerp")]),
        obj(L + "winParticles", "WinParticles", active=False, position=(0, 5, 0), components=[
            comp("ParticleSystem", startColor="#f2b632", rate=60, lifetime=1.5, speed=4)]),
        obj(L + "winMusic", "WinMusic", components=[comp("AudioSource", clip="win",
                                                         volume=0.8)]),
    ])


def _parked_forklifts(L):
    """Static forklift models (no controller, untagged) beside the finish, shown by its Trigger."""
    looks = ["#c8382c", "#3fbf4a", "#e07b24"]
    out = []
    for i, color in enumerate(looks):
        out.append(obj(f"{L}forklift{i}", "ParkedForklift", active=False,
                       position=(9, 0, 4), rotation=(0, -90, 0), children=[
            box(f"{L}fl{i}Body", "Body", (1.6, 1.2, 2.4), color, position=(0, 0.9, 0)),
            box(f"{L}fl{i}Cab", "Cab", (1.4, 1.0, 1.2), "#2b3440", position=(0, 2.0, -0.3)),
            box(f"{L}fl{i}Mast", "Mast", (1.2, 3.0, 0.2), "#5a6470", position=(0, 1.6, 1.3)),
            box(f"{L}fl{i}Fork", "Fork", (1.0, 0.1, 1.2), "#d8d8d8", position=(0, 0.3, 1.9)),
        ]))
    return out


def driven_list(mode, j):
    """The id prefix of the vehicle list a level drives (the player vehicle list rule)."""
    return "dump" if level_rules.second_role(mode, j) else "modes"


def add_up(p, up):
    return (p[0], p[1] + up, p[2])


def _unloading(j, mode, level):
    """The dumping place at the end of a carry-truck route: the stop, the parking pose, the heap
    or the hopper behind the truck, and the finish standing on the parking pose."""
    _, cx, cz, yaw, length = level
    f = _finish_point(level)
    park = ahead(f, yaw, 2)
    L = f"l{j}_"
    v = range(3)
    common = dict(
        UnloadTruckBtn=ref("UnloadBtn"),
        LevTrigger=ref(L + "finish"),
        PlayerSandTruck=refs([f"dump{i}" for i in v]),
        SandTruckBack=refs([f"dump{i}/SandTruckBack" for i in v]),
        SandparticlesTruck=refs([f"dump{i}/Pouring" for i in v]),
        position=ref(L + "park"),
    )
    behind = ahead(park, yaw, -9)
    if MODES[mode]["stop"] == "sand":
        stop = comp("StopTrigger", **common, SandMountain=ref(L + "sandMountain"),
                    BackEndPlate=refs([f"dump{i}/BackEndPlate" for i in v]))
        heap = obj(L + "sandMountain", "SandMountain", position=behind, components=[
            comp("Animator", controller="grow"), rocks.heap_renderer((6, 1.5, 5.6), j)])
    else:
        stop = comp("StopTrigger1", **common, BackEndPlate=ref(L + "hopper/HopperGate"),
                    TransparentImage=ref("hud/Overlay"), pause_btn=ref("hud/PauseBtn"),
                    level_btn=ref("hud/LevelNoObj"))
        heap = prefab(L + "hopper", "Hopper", "Hopper", position=behind, rotation=_rot(yaw))
    stop_obj = obj(L + "stop", "UnloadStop", position=ahead(f, yaw, -2), rotation=_rot(yaw),
                   components=[stop, trigger_box((8, 4, 4), (0, 2, 0))], children=[
                       plane(L + "stopMark", "StopMark", 8, 10, "#f2b632", position=(0, 0.04, 2),
                             texture="stripes", tiling=(0.5, 0.5))])
    # The finish comes first: its start step (which re-arms the class-wide arrival flag) must
    # run before the stop's start step hides it, or a later arrival would find it unarmed.
    parts = [
        _finish(j, mode, level, stop_id=L + "stop", at=park),
        stop_obj,
        obj(L + "park", "ParkPose", position=park, rotation=_rot(yaw)),
        heap,
    ]
    return parts, L + "stop"


def level_object(j, mode, level):
    kind, cx, cz, yaw, length = level
    k = KINDS[kind]
    centre = (cx, 0, cz)
    L = f"l{j}_"
    start, _ = start_pose(level)
    site_col, site_tex = k["site"]
    course = courses.has_course(mode, j)
    if course:
        courses.check_length(mode, j, length)
        kids = courses.parts(j, mode, start, yaw, k, health=work_levels.health_level(mode, j))
    elif kind == "bagyard":
        sc = bag_levels.site_centre(j)
        kids = [plane(L + "site", "Site", 70, 70, site_col, position=(sc[0], 0.01, sc[2]),
                      texture=site_tex)]
    else:
        kids = [plane(L + "site", "Site", 44, length + 50, site_col, position=(cx, 0.01, cz),
                      rotation=_rot(yaw), texture=site_tex)]
    if k["road"] and not course:
        road_col = "#2b2b2b" if k.get("fresh") else "#3f3f3f"
        kids.append(plane(L + "road", "Road", 9, length + 24, road_col, position=(cx, 0.02, cz),
                          rotation=_rot(yaw), texture="road"))
    if k["fences"] and not course:
        kids += _fences(L, centre, yaw, length + 12, 9 if k["road"] else 14)
    if k["pile"]:
        for i, d in enumerate((-0.25, 0.1, 0.35)):
            side = (-1) ** i * (9 if k["pile"] != "BagPack" else 6)
            kids.append(prefab(f"{L}pile{i}", k["pile"], k["pile"],
                               position=ahead(centre, yaw, d * length, side=side),
                               rotation=_rot(yaw + rocks.prop_turn(k["pile"], i))))
    if kind in ("road", "asphalt", "carry") and not course:
        for i, d in enumerate((-0.5, 0.5)):
            for side in (-1, 1):
                kids.append(prefab(f"{L}cone{i}{'L' if side < 0 else 'R'}", "Cone", "Cone",
                                   position=ahead(centre, yaw, d * length + 3, side=side * 4)))
    # The start volume logs the vehicle's arrival there, which scripted runs check.
    kids.append(obj(L + "start", "StartPoint", position=add_up(start, 0.05), rotation=_rot(yaw),
                    components=[trigger_box((4, 3, 4), (0, 1.5, 0)),
                                comp("LogOnTrigger", message=f"level {j}: on the start pose",
                                     tag="Player")],
                    children=[plane(L + "startLine", "StartLine", 8, 1.2, "#ffffff",
                                    position=(0, -0.02, 2.5), texture="stripes",
                                    tiling=(0.75, 0.75))]))
    check, check_yaw = courses.checkpoint(mode, j, start, yaw) if course else (centre, yaw)
    kids.append(obj(L + "check", "CheckPoint", tag="CheckPoint",
                    position=add_up(check, 0.05), rotation=_rot(check_yaw),
                    components=[trigger_box((10, 4, 2), (0, 2, 0))], children=[
                        box(L + "checkL", "FlagL", (0.3, 3, 0.3), "#2f6fb5", position=(-5, 1.5, 0)),
                        box(L + "checkR", "FlagR", (0.3, 3, 0.3), "#2f6fb5", position=(5, 1.5, 0)),
                    ]))
    living.dress_checkpoint(kids[-1], L)
    stop_id = None
    if kind == "carry":
        parts, stop_id = _unloading(j, mode, level)
        kids += parts
    elif work_levels.kind(mode, j):
        # A work level's finish waits for the work, where the machine works.
        kids += work_levels.level_parts(j, mode, level, start, yaw)
        f = work_levels.finish_at(j, mode, start)
        kids.append(_finish(j, mode, level, at=f, display=f if f else None, active=False))
    elif kind == "bagyard":
        # Hidden until the second pack lies on the truck.
        kids.append(_finish(j, mode, level, at=bag_levels.finish_point(j), active=False))
        kids += bag_levels.stations(j)
    else:
        kids += work_levels.level_parts(j, mode, level, start, yaw)
        kids.append(_finish(j, mode, level))
    if mode == 1 and j in bag_levels.STARTERS:
        kids += bag_levels.starter(j)
    if kind != "bagyard":
        kids.append(hints.task_line(j, mode, kind, work_levels.kind(mode, j)))
    kids.append(sites.dressing(L, kids))
    return obj(f"level{j}", f"Level{j}", active=False, children=kids)


def player_vehicle_group(j, mode, level):
    """Each level's own parked machines, beside its route; only the live level keeps them."""
    kind, cx, cz, yaw, length = level
    kids = []
    role = PARKED.get(kind)
    if role:
        name = vehicle_names(role)[j % 3]
        pos = ahead((cx, 0, cz), yaw, 0.2 * length, side=-19)
        kids.append(prefab(f"pv{j}_parked", name, "Parked" + role, tag="Parked", position=pos,
                           rotation=_rot(yaw + 180), overrides={
                               ".": {"components": {"CarController": {"acceptInput": False}}}}))
    return obj(f"pv{j}", f"Level{j}Vehicles", children=kids)


# ---------------------------------------------------------------------------------------------
# City, traffic and the world around the levels


def city():
    kids = []
    w = 14
    # The ring road: four straight sides; each plane runs along its own Z (the texture's lanes).
    for name, pos, yaw, length in (("RingNorth", (0, 0.02, RING), 90, 2 * RING + w),
                                   ("RingSouth", (0, 0.02, -RING), 90, 2 * RING + w),
                                   ("RingEast", (RING, 0.021, 0), 0, 2 * RING - w),
                                   ("RingWest", (-RING, 0.021, 0), 0, 2 * RING - w)):
        kids.append(plane("road" + name, name, w, length, "#3f3f3f", position=pos,
                          rotation=_rot(yaw), texture="road"))
    kids += sites.ring_kerbs(RING, w)
    # Buildings in a ring outside the road, three kinds in turn.
    i = 0
    for side in range(4):
        for n in range(7):
            t = -RING + 20 + n * 30
            d = RING + 32 + (n % 2) * 12
            pos = [(t, 0, d), (d, 0, -t), (-t, 0, -d), (-d, 0, t)][side]
            name = BUILDINGS[i % len(BUILDINGS)][0]
            kids.append(prefab(f"bld{i}", name, name, position=pos, rotation=_rot(side * 90)))
            i += 1
    # Trees and fences along the inside of the ring.
    for side in range(4):
        for n in range(8):
            t = -RING + 25 + n * 25
            d = RING - 14
            pos = [(t, 0, d), (d, 0, -t), (-t, 0, -d), (-d, 0, t)][side]
            kids.append(prefab(f"tree{side}_{n}", "Tree", "Tree", position=pos))
    return obj("city", "City", children=kids)


def traffic():
    lanes = []
    for li, (name, off, reverse) in enumerate((("LaneOuter", 3.5, False),
                                               ("LaneInner", -3.5, True))):
        r = RING + off
        pts = [(-r, r), (0, r), (r, r), (r, 0), (r, -r), (0, -r), (-r, -r), (-r, 0)]
        if reverse:
            pts = pts[::-1]
        lanes.append(obj(f"lane{li}", name, children=[
            obj(f"lane{li}wp{k}", f"WP{k}", position=(x, 0, z)) for k, (x, z) in enumerate(pts)]))
    junctions = [obj(f"junction{k}", f"Junction{k}", position=(x, 0, z))
                 for k, (x, z) in enumerate([(-RING, RING), (RING, RING), (RING, -RING),
                                             (-RING, -RING)])]
    cars = [prefab(f"car{k}", "TrafficCar", f"TrafficCar{k}", active=False, overrides={
        "carBody": {"components": {"MeshRenderer": {"materials": [
            {"name": "Main", "color": TRAFFIC_COLOURS[k]}]}}}}) for k in range(8)]
    return obj("traffic", "TrafficCarPool", components=[
        comp("TrafficSystem", vehicleCount=6, pool=refs([c["id"] for c in cars]),
             lanes=refs([l["id"] for l in lanes]), junctions=refs([j["id"] for j in junctions]),
             junctionRadius=9, minSpawnDistance=30)],
        children=lanes + junctions + cars)


def camera_rig():
    """The rig that GameManager hangs on the chosen vehicle: the following camera and a fixed
    camera over the machine's arm for the levels worked from the cab."""
    return obj("rig", "CameraRig", children=[
        obj("followCam", "FollowCamera", position=(0, 4, -9), components=[
            view_camera(depth=1, clearColor=SKY, farClip=800),
            comp("CarCamera", distance=10, height=4.5, lookHeight=1.5)]),
        obj("armCam", "ArmCamera", position=(4, 6, -6), rotation=(28, -22, 0), components=[
            view_camera(clearColor=SKY, farClip=800)]),
    ])


# ---------------------------------------------------------------------------------------------
# Machine panels: hold-to-move buttons bound to the joints of the first vehicle of the list
# (the press flags are class-wide, so they move whichever of the three is live).


def panel_id(kind):
    return {"excavator": "excavatorControls", "loader": "loaderControls",
            "lifter": "lifterControls", "roller": "rollerControls"}[kind]


JOINT_PANELS = {
    # kind: vehicle list id, [(caption pair, part, component, up ops, down ops)]
    "excavator": ("modes0", [
        (("<", ">"), "Body", "ExcavatorBodyMove",
         ("ExcavatorShortArmMoveUPStart", "ExcavatorArmMoveUPStop"),
         ("ExcavatorShortArmMoveDownStart", "ExcavatorShortArmMoveDownStop")),
        (("ARM ^", "ARM v"), "Arm", "ExcavatorArm",
         ("ExcavatorArmMoveUPStart", "ExcavatorArmMoveUPStop"),
         ("ExcavatorArmMoveDownStart", "ExcavatorArmMoveDownStop")),
        (("STICK ^", "STICK v"), "ShortArm", "ExcavatorShortArm",
         ("ExcavatorShortArmMoveUPStart", "ExcavatorArmMoveUPStop"),
         ("ExcavatorShortArmMoveDownStart", "ExcavatorShortArmMoveDownStop")),
        (("BUCKET ^", "BUCKET v"), "Bucket", "ExcavatorBucket",
         ("ExcavatorBucketMoveUPStart", "ExcavatorBucketMoveUPStop"),
         ("ExcavatorBucketMoveDownStart", "ExcavatorBucketMoveDownStop")),
    ]),
    "loader": ("modes0", [
        (("ARM ^", "ARM v"), "LoaderArm", "LoaderArm",
         ("LoaderArmMoveUPStart", "LoaderArmMoveUPStop"),
         ("LoaderArmMoveDownStart", "LoaderArmMoveDownStop")),
        (("BUCKET ^", "BUCKET v"), "LoaderBucket", "LoaderBucket",
         ("LoaderBucketMoveUPStart", "LoaderBucketMoveUPStop"),
         ("LoaderBucketMoveDownStart", "LoaderBucketMoveDownStop")),
    ]),
    "lifter": ("dump0", [
        (("FORK ^", "FORK v"), "Fork", "Lifter", ("LiftUPStartFn", "LiftUPStopFn"),
         ("LiftDownStartFn", "LiftDownStopFn")),
    ]),
}


def hold_button(oid, name, caption, target, component, ops, anchor, offset, size=(120, 64)):
    start, stop = ops
    return button(oid, name, caption, anchor=anchor, offset=offset, size=size,
                  color="#f2b632e0", text_color="#1d2733", font=20,
                  on_down=[bind(target, start, component)], on_up=[bind(target, stop, component)])


def machine_panel(kind):
    pid = panel_id(kind)
    if kind == "roller":
        return work_levels.roller_panel(pid)
    vid, joints = JOINT_PANELS[kind]
    kids = []
    # The loader is driven while its arm works: its buttons stand on the left, above the
    # steering, clear of the pedals on the right. The others stand in the bottom middle,
    # between the steering and SLOW, narrow enough for a 4:3 screen.
    left = kind == "loader"
    anchor, rows = ((0, 1), (-420, -340)) if left else ((0.5, 1), (-165, -90))
    size = (120, 64) if left else (112, 64)
    for col, (caps, part, component, up, down) in enumerate(joints):
        x = 90 + 140 * col if left else round(20 + 122 * (col - (len(joints) - 1) / 2))
        target = f"{vid}/{part}"
        kids.append(hold_button(f"{pid}{part}Up", f"{part}Up", caps[0], target, component, up,
                                anchor, (x, rows[0]), size))
        kids.append(hold_button(f"{pid}{part}Down", f"{part}Down", caps[1], target, component,
                                down, anchor, (x, rows[1]), size))
    names = {"excavator": "ExcavatorControls", "loader": "LoaderControls",
             "lifter": "LifterControls"}
    return obj(pid, names[kind], components=[rect(STRETCH, (0, 0))], children=kids)


def machine_canvas(mode):
    m = MODES[mode]
    kids = [machine_panel(m["panel"])]
    if m.get("stop"):
        stop_level = next(j for j, l in enumerate(LEVELS[mode]) if l[0] == "carry")
        stop_type = "StopTrigger" if m["stop"] == "sand" else "StopTrigger1"
        # Hidden until the truck stands at the stop.
        unload = button("UnloadBtn", "UnloadBtn", "UNLOAD", anchor=(0.5, 1), pivot=(0.5, 1),
                        active=False,
                        offset=(0, -40), size=(220, 80), color="#e87722", font=30,
                        on_click=[bind(f"l{stop_level}_stop", "UnloadFn", stop_type)])
        unload["children"].append(pieces.unload_prompt())
        kids.append(unload)
    return canvas_root("machineUi", "MachineControls", 6, kids)


# ---------------------------------------------------------------------------------------------
# The GameManager


def game_manager(mode):
    m = MODES[mode]
    levels = LEVELS[mode]
    n = len(levels)
    v = range(3)
    load_prefix = m["loads"]
    fields = dict(
        city_EnviorMent=ref("city"),
        _Modes_vehicles=refs([f"modes{i}" for i in v]),
        dump_Vehicles=refs([f"dump{i}" for i in v]),
        dump_Level_Vehicles=refs([f"companion{i}" for i in v]) if m["companion"] else None,
        stones=refs([f"{load_prefix}{i}/StoneLoad" for i in v]),
        sand=refs([f"{load_prefix}{i}/SandLoad" for i in v]),
        control_change=ref("hud/ControlChange"),
        main_Camera_Anim=ref("rig"),
        level_No=ref("hud/LevelNo"),
        respawn_Btn=ref("hud/RespawnBtn"),
        level_No_obj=ref("hud/LevelNoObj"),
        winpanelf=ref("win"),
        btnClick=ref("music/btnClick"),
        MusicBG=ref("music/Music"),
        Levels=refs([f"level{j}" for j in range(n)]),
        PlayerVehicles=refs([f"pv{j}" for j in range(n)]),
        Buttons=refs(bag_levels.LIFT_BUTTONS) if mode == 1 else None,
        VehicleCamera=refs(["followCam"]),
        Mode2Controls=refs([panel_id(m["panel"])]),
        Mode3Controls=refs(["hud/TaskHint"]),
        FillBar=refs(["hud/FillBar"]),
        CameraSwitchBtns=refs(["hud/CameraSwitch"]),
        GamePlayObjects=refs(["hud/TopBar"]),
        MapObj=ref("hud/MapObj"),
        RaceBtn=ref("drive/RaceBtn"),
        MoveBtn=ref("drive/MoveBtn"),
        SteeringBtn=ref("drive/SteeringBtn"),
        PlayerHealthBar=ref("hud/HealthBar"),
        PausePanel=ref("pause"),
        traffic_CarPool=ref("traffic") if level_rules.has_traffic_levels(mode) else None,
        spawn_Point=refs([f"l{j}_check" for j in range(n)]),
        main_SpawnPoints=refs([f"l{j}_start" for j in range(n)]),
        loading_panel=ref("loading"),
        levelsCamCustomInBtwn=ref("inBetweenCam"),
        win_cash_text=ref("win/Coins"),
    )
    return obj("gm", "GameManager", components=[comp("GameManager", **fields)])


MAP_SPAN = 140  # world units across the HUD map: the longest course fits


def mini_map(mode):
    # It follows the camera rig, which rides on whichever vehicle the level drives; the HUD dot
    # shows the rig around the centre of the level being played.
    n = len(LEVELS[mode])
    return obj("miniMap", "MiniMap", components=[
        comp("MiniMap", target=ref("rig"), marker=ref("mapMarker"),
             worldTargets=refs([work_levels.map_target(mode, j) or finish_id(mode, j)
                                for j in range(n)]),
             worldTargetIndexKey="CurrentLevels", dot=ref("hud/PlayerDot"),
             mapSize=list(MAP_SIZE), worldSpan=MAP_SPAN,
             worldCentres=refs([f"l{j}_site" for j in range(n)]),
             worldCentreIndexKey="CurrentLevels", **courses.map_fields(mode, n))])


def finish_id(mode, j):
    return f"l{j}_finish"


def scene(mode):
    m = MODES[mode]
    levels = LEVELS[mode]
    restart = m["restart"]
    restart_bind = [bind("gm", restart, "GameManager"), bind("gm", "BtnSoundGM", "GameManager")]
    objects = [
        game_manager(mode),
        obj("sun", "Sun", rotation=(50, -30, 0), components=[comp("Light", intensity=1)]),
        # By night (the menu's choice) the sky darkens, the masts light and the machine gets
        # headlights.
        obj("dayNight", "DayNight", components=[comp(
            "DayNightLook", sun=ref("sun"), cameras=refs(["followCam", "armCam", "inBetweenCam"]),
            rig=ref("rig"), lamps=refs(sites.lamp_ids()))]),
        plane("ground", "Ground", 640, 640, "#6b8f47", texture="grass"),
        city(),
    ]
    if level_rules.has_traffic_levels(mode):
        objects.append(traffic())
    objects.append(sites.floodlights())
    objects.append(obj("levels", "Levels", children=[
        level_object(j, mode, l) for j, l in enumerate(levels)]))
    objects.append(obj("playerVehicles", "PlayerVehicles", children=[
        player_vehicle_group(j, mode, l) for j, l in enumerate(levels)]))
    objects.append(vehicle_objects(mode))
    objects.append(living.skins(mode, m["modes"], m["dump"]))
    objects.append(living.sky_plane())
    objects += [
        camera_rig(),
        obj("inBetweenCam", "InBetweenCamera", active=False, position=(0, 60, -70),
            rotation=(38, 0, 0), components=[view_camera(depth=2, clearColor=SKY)]),
        mini_map(mode),
        *courses.scene_objects(mode, len(levels)),
        obj("mapMarker", "MapMarker", components=[
            comp("MeshRenderer", shape="sphere", size=[2, 2, 2],
                 materials=[{"name": "Marker", "color": "#f2b632"}])]),
        prefab("hud", "GameHud", "HUD", overrides=work_levels.hud_overrides(mode, levels)),
        prefab("drive", "DrivingControls", "DrivingControls", overrides=living.drive_overrides(mode)),
        machine_canvas(mode),
        hints.hint_canvas(mode, levels, panel_id(m["panel"]),
                          {**(work_levels.HINTS.get(mode) or {}),
                           **(bag_levels.HINTS if mode == 1 else {})}),
        prefab("pause", "PausePanel", "PausePanel",
               overrides=None if restart == "RestartLevelFn" else {
                   "RestartBtn": {"components": {"Button": {"onClick": restart_bind}}}}),
        dict(prefab("win", "WinPanel", "WinPanel",
                    overrides=None if restart == "RestartLevelFn" else {
                        "WinRestartBtn": {"components": {"Button": {"onClick": restart_bind}}}}),
             components=living.win_buttons()),
        *work_levels.scene_objects(mode),
        prefab("loading", "LoadingPanel", "LoadingPanel"),
        prefab("adBreak", "AdBreak", "loading_for_ads"),
        # The audio manager's volume sliders show while the pause panel does.
        dict(prefab("music", "MusicManager", "MusicManager", overrides=pieces.volume_overrides()),
             components=[
            comp("ActiveMirror", source=ref("pause"),
                 targets=[ref("music/VolumeControls")])]),
    ]
    if mode == 1:
        objects.append(hints.level_jump_panel(len(levels)))
    return objects


def describe(mode):
    names = {1: "Fork", 2: "Excavator", 3: "Rock picking", 4: "Loader", 5: "Road roller"}
    n = len(LEVELS[mode])
    return (f"Gameplay scene of mode {mode} ({names[mode]}): {n} levels.\n"
            "Generated by tools/scenegen/gen.py; edit the generator, not this file.")
