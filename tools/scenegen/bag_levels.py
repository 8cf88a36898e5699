"""The six bag-loading levels of the Fork mode, laid out around their stations' parking poses.

Each level carries two bag packs, one after the other, from a pick-up stop to a parked flatbed:
pick-up stop (parks the lifter in front of the pack), attach trigger (where the fork reaches
under it), truck-side stop (parks the lifter with the pack over its slot on the bed) and the
bed trigger (the pack's "BagsPlaced" collider rising into the slot's load area). The poses in
PASSES are the world poses the stations park the lifter at; everything else is placed from them:

- the pack stands DRIVE + REACH ahead of its stop (on the ground, or on a stand where the fork
  gate asks for a raised fork), with its attach trigger just short of it;
- the bed slot is REACH ahead of the truck-side stop, its load area starts where a pack that
  has cleared the deck overlaps it, so raising the fork lifts the pack onto the truck;
- markers (stop marks, arrows) and the cameras follow the same poses.

Sets: `TriggerSet01` (an attach trigger's stop mark), `TruckSet2` (the way to the truck, with the
first truck-side stop in it), `TruckSet3` (the second truck station), `BagsSet02` (the second
pack's stations) and its placeholder `BagsSet02Dummy`. The first bag level has no `TruckSet3`:
its first truck-side stop waits inside the load area (shown by the first attach) and its second
truck station inside `BagsSet02`.
"""

import math

from lib import (ahead, box, comp, cyl, obj, plane, prefab, ref, refs, solid, trigger_box,
                 view_camera)
from vehicles import LIFTER_PIVOT

SKY = "#8ec5ea"

DRIVE = 2.0    # from the stop to the pack, driven with the fork set
REACH = 2.75   # lifter origin to the pack's centre while it is carried
PACK_H = 1.25  # the pack's collider: pallet and three rows of bags
PACK_SIZE = (1.3, PACK_H, 1.1)
STAND_H = 1.0  # a raised pack's pallet stands this high (forks at 0.8 .. 1.0 reach under it)
DECK = 1.0     # the flatbed's deck top where the pack is lifted onto it
BED_W = 2.4
START_BACK = 14  # the lifter starts this far behind the first stop, facing it

# Per level index: its hub, whether the packs stand raised, the finish field of the second bed
# trigger, and two passes of (pick-up stop, its pose, attach trigger, truck-side stop, its pose,
# bed trigger). A pose is (position, yaw); a third entry names the spawn transform's field
# where the stop takes its pose from the scene (the pose is then this generator's choice).
LEVELS = {
    3: {"hub": "GameManager00", "raised": False, "finish": "FinishPointLev04", "passes": [
        ("PlayerTrigger", ((118.86, 0.667, 81.61), -143.65), "BagsAttach",
         "TruckPlacementTriggerLev04", ((138.15, 0.68, 84.03), 39.825),
         "TruckPlacementTriggerBaseLev04"),
        ("PlayerTrigger1", ((118.86, 0.667, 81.61), -143.65), "BagsAttach1",
         "TruckPlacementTrigger02Lev04", ((136.26, 0.68, 85.81), 38.668),
         "TruckPlacementTrigger02BaseLev04")]},
    6: {"hub": "GameManagerLev7", "raised": False, "finish": "FinishPointLev7", "passes": [
        ("PlayerTrigger2", ((-32.273, 0.69, -27.706), -50.704), "HurdleAttach",
         "TruckPlacementTriggerLev07", ((-23.21, 0.73, -10.74), -320.19),
         "TruckPlacementTrigger2"),
        ("PlayerTrigger002", ((-34.641, 0.62, -36.306), -229.46), "HurdleAttach1",
         "TruckPlacementTrigger01", ((-16.421, 0.645, -16.78), -318.314),
         "TruckPlacementTrigger02")]},
    7: {"hub": "GameManagerLev8", "raised": True, "finish": "FinishPointLev8", "passes": [
        ("PlayerTriggerLev8", ((-45.39, 0.73, -36.73), -501.453), "BagsAttachLev8",
         "TruckPlacementTriggerLev8", ((-26.15, 0.67, -23.3), -321.89, "spwan_p0s"),
         "TruckPlacementTriggerBaseLev8"),
        ("PlayerTrigger02Lev8", ((-48.6, 0.73, -33.2), -501.453, "spawn_Pos"),
         "BagsAttach02Lev8", "TruckPlacementTrigger2Lev8", ((-23, 0.67, -25.77), -321.89),
         "TruckPlacementTriggerBase2Lev8")]},
    9: {"hub": "GameManagerLev10", "raised": False, "finish": "FinishPointLev10", "passes": [
        ("PlayerTriggerLev10", ((189.16, 0.64, 52.22), -410.26), "BagsAttachLev10",
         "TruckPlacementTriggerLev10", ((208.23, 0.64, 27.8), -950.34),
         "TruckPlacementTriggerBaseLev10"),
        ("PlayerTrigger02Lev10", ((192.2, 0.64, 54.8), -410.26, "spawn_Pos"),
         "BagsAttach02Lev10", "TruckPlacementTrigger02Lev10", ((205.75, 0.64, 24.82), -590.33),
         "TruckPlacementTriggerBase02Lev10")]},
    11: {"hub": "GameManagerLev12", "raised": True, "finish": "FinishPointLev12", "passes": [
        ("PlayerTriggerLev12", ((-90.4, 0.742, -69.01), -947.39), "BagsAttachLev12",
         "TruckPlacementTriggerLev12", ((-114.31, 0.8, -52.53), -765.664),
         "TruckPlacementTriggerBaseLev12"),
        ("PlayerTrigger02Lev12", ((-92.66, 0.866, -71.47), -587.39), "BagsAttach02Lev12",
         "TruckPlacementTrigger02Lev12", ((-106.07, 0.71, -42.79), -765.447),
         "TruckPlacementTriggerBase02Lev12")]},
    13: {"hub": "GameManagerLev14", "raised": True, "finish": "FinishPointLev14", "passes": [
        ("PlayerTriggerLev14", ((-90.6, 0.78, -61.4), -589.68, "spawn_pos"), "BagsAttachLev14",
         "TruckPlacementTriggerLev14", ((-110.26, 0.72, -47.61), -767.06),
         "TruckPlacementTriggerBaseLev14"),
        ("PlayerTrigger02Lev14", ((-93.87, 0.78, -64.28), -589.68), "BagsAttach02Lev14",
         "TruckPlacementTrigger02Lev14", ((-111.18, 0.63, -52.08), -497.5),
         "TruckPlacementTriggerBase02Lev14")]},
}

# The driving buttons some attach triggers show, by field name.
EXTRA_BUTTONS = {
    "BagsAttachLev8": {"race_BTN": "drive/RaceBtn", "steering_BTN": "drive/SteeringBtn"},
    "BagsAttach02Lev8": {"race_BTN": "drive/RaceBtn", "steering_BTN": "drive/SteeringBtn"},
    "BagsAttachLev12": {"race_BTN": "drive/RaceBtn", "sterring_BTN": "drive/SteeringBtn"},
    "BagsAttach02Lev12": {"race_BTN": "drive/RaceBtn", "steering_BTN": "drive/SteeringBtn"},
    "BagsAttachLev14": {"car_Race_btn": "drive/RaceBtn", "steering_btn": "drive/SteeringBtn"},
    "BagsAttach02Lev14": {"truck_race_btns": "drive/RaceBtn", "stering_btn": "drive/SteeringBtn"},
}

# The hint line of each bag level.
HINTS = {
    3: "Park at the yellow stop, lower the fork, slide under the bag pack and press FORK up. "
       "At the truck raise the fork high. Load both packs.",
    6: "Park at the stop, lower the fork, drive under the bag pack and lift it onto the truck. "
       "Then bring the second pack.",
    7: "The packs stand on a dock: raise the fork to its height, drive under a pack and "
       "carry it to the truck. Load both packs.",
    9: "Park at the stop, lower the fork, drive under the pack, and at the truck raise the "
       "fork until driving returns. Load both packs.",
    11: "The packs stand on a dock: set the fork to its height, pick up a pack and set it on "
        "the truck. Load both packs.",
    13: "Set the fork to the dock's height, pick up each pack and lift it onto the trucks.",
}

def task(j):
    """The HUD's task line in bag level j: what is loaded, from where, onto how many trucks."""
    trucks, _ = _trucks(j)
    onto = "the trucks" if len(trucks) > 1 else "the truck"
    packs = "dock packs" if LEVELS[j]["raised"] else "bag packs"
    return f"Load both {packs} onto {onto}"


def task_line(j):
    """Puts the level's task on the HUD's task line while the level is the one played."""
    return obj(f"l{j}_taskLine", "TaskLine", components=[
        comp("TaskLine", line=ref("hud/TaskHintText"), label=task(j))])


# The two lifter levels that are a plain drive, with their starters.
STARTERS = {1: "GameManager01", 4: "GameManager02"}
LIFT_BUTTONS = ["lifterControlsForkUp", "lifterControlsForkDown"]


def _fwd(yaw):
    y = math.radians(yaw)
    return (math.sin(y), math.cos(y))


def _xz(p):
    return (p[0], 0, p[2])


def _pose(entry):
    pos, yaw = entry[0], entry[1]
    return pos, yaw, (entry[2] if len(entry) > 2 else None)


def _look(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.asin(-dy / math.sqrt(dx * dx + dy * dy + dz * dz)))
    return (pitch, yaw, 0)


def route(j):
    """The level table row of a bag level: its start faces the first stop from START_BACK."""
    pos, yaw, _ = _pose(LEVELS[j]["passes"][0][1])
    start = ahead(_xz(pos), yaw, -START_BACK)
    centre = ahead(start, yaw, START_BACK / 2)
    return ("bagyard", centre[0], centre[2], yaw, START_BACK)


def site_centre(j):
    pts = []
    for p in LEVELS[j]["passes"]:
        pts += [_pose(p[1])[0], _pose(p[4])[0]]
    return (sum(p[0] for p in pts) / len(pts), 0, sum(p[2] for p in pts) / len(pts))


def finish_point(j):
    """Straight back from the second truck station, clear of the trucks and their views."""
    pos, yaw, _ = _pose(LEVELS[j]["passes"][1][4])
    return ahead(_xz(pos), yaw, -20)


def _slot(entry):
    pos, yaw, _ = _pose(entry)
    return ahead(_xz(pos), yaw, REACH), yaw


def _trucks(j):
    """(centre, yaw, deck length) of each flatbed and which truck holds each slot."""
    (s1, y1), (s2, y2) = (_slot(p[4]) for p in LEVELS[j]["passes"])
    dist = math.hypot(s2[0] - s1[0], s2[2] - s1[2])
    if dist <= 10 and abs(((y1 - y2 + 180) % 360) - 180) < 15:
        mid = ((s1[0] + s2[0]) / 2, 0, (s1[2] + s2[2]) / 2)
        yaw = math.degrees(math.atan2(s2[0] - s1[0], s2[2] - s1[2]))
        return [(mid, yaw, dist + 3.2)], [0, 0]
    return [(s1, y1 + 90, 5.0), (s2, y2 + 90, 5.0)], [0, 1]


def _deck(j, k):
    """A raised pack arrives at the stand's height, shifted by how high the truck-side stop
    parks the lifter: the deck of its slot sits just under it, so the pack rests on it."""
    if not LEVELS[j]["raised"]:
        return DECK
    pos = _pose(LEVELS[j]["passes"][k][4])[0]
    return STAND_H + pos[1] - LIFTER_PIVOT - 0.02


def _flatbed(oid, centre, yaw, length, deck):
    """A parked flatbed: deck, chassis, wheels and a cab whose mesh collider is solid."""
    half = length / 2
    kids = [
        box(oid + "Deck", "Deck", (BED_W, 0.2, length), "#7d6b57", position=(0, deck - 0.1, 0)),
        box(oid + "Chassis", "Chassis", (BED_W * 0.7, 0.35, length + 2), "#5a5f66",
            position=(0, 0.7, 0.8)),
        obj(oid + "Cab", "Cab", position=(0, 0, half + 1.2), components=[
            comp("MeshCollider", center=[0, 1.3, 0], size=[BED_W, 2.6, 2])], children=[
                box(oid + "CabBody", "CabBody", (BED_W, 1.9, 2), "#2f6fb5", position=(0, 1.6, 0)),
                box(oid + "CabGlass", "Window", (BED_W * 0.9, 0.7, 0.05), "#9ecbe8",
                    position=(0, 2.1, 1.01))]),
    ]
    for i, z in enumerate((half + 1.0, -half + 1.2, -half + 0.2)):
        for side in (-1, 1):
            kids.append(cyl(f"{oid}W{i}{'L' if side < 0 else 'R'}", "Wheel", 1.0, 0.4, "#1e1e1e",
                            position=(side * (BED_W / 2 - 0.1), 0.5, z), rotation=(0, 0, 90),
                            texture="tread"))
    return obj(oid, "Flatbed", position=centre, rotation=(0, yaw, 0), children=kids)


def _stop_mark(oid, pos, yaw, color="#f2b632"):
    return plane(oid, "StopMark", 2.6, 3.4, color, position=ahead(_xz(pos), yaw, 0, up=0.03),
                 rotation=(0, yaw, 0), texture="stripes", tiling=(0.75, 0.75))


def _arrow_down(oid, at):
    return prefab(oid, "Arrow", "Arrow", position=at, rotation=(90, 0, 0))


def _barriers(oid, frm, to, yaw, side):
    """Two low concrete barriers flanking the lane from `frm` to `to` along `yaw`."""
    length = math.hypot(to[0] - frm[0], to[2] - frm[2])
    mid = ((frm[0] + to[0]) / 2, 0, (frm[2] + to[2]) / 2)
    kids = []
    for s in (-1, 1):
        p = ahead(mid, yaw, 0, side=s * side)
        kids.append(box(f"{oid}{'L' if s < 0 else 'R'}", "Barrier", (0.5, 0.8, length),
                        "#c8c2b8", position=(p[0], 0.4, p[2]), rotation=(0, yaw, 0),
                        texture="stripes", tiling=(0.5, 0.5), extra=[
                            solid((0.5, 0.8, length))]))
    return kids


def _pack(oid, name, centre, yaw, raised, collider=True):
    """A bag pack on the ground or on its stand; its collider is what the bed trigger hears."""
    y = STAND_H if raised else 0
    return obj(oid, name, tag="BagsPlaced" if collider else None, position=(centre[0], y, centre[2]),
               rotation=(0, yaw, 0),
               components=[trigger_box(PACK_SIZE, (0, PACK_H / 2, 0))] if collider else None,
               children=[prefab(oid + "Model", "BagPack", "Model")])


def stations(j):
    """Every object of bag level j below its level object, in the order they start."""
    L = f"l{j}_"
    lv = LEVELS[j]
    hub_type = lv["hub"]
    first = hub_type == "GameManager00"
    raised = lv["raised"]
    passes = lv["passes"]
    trucks, truck_of = _trucks(j)
    v = range(3)
    kids = []

    # Poses: packs, attach volumes, truck stations.
    packs, slot = [], []
    for k, p in enumerate(passes):
        pos, yaw, _ = _pose(p[1])
        packs.append((ahead(_xz(pos), yaw, DRIVE + REACH), yaw))
        slot.append(_slot(p[4]))
    # The first bag level picks both packs up at one stop: the second waits beside the first.
    dummy_at = packs[1][0]
    if first:
        dummy_at = ahead(packs[1][0], packs[1][1], 0, side=2.2)

    # Cameras: the bag camera looks at the packs from in front, so the fork reaching under a
    # pack faces it; the truck camera looks over the lifter's shoulder at both slots.
    def camera(oid, name, look_at, yaw, distance, side, up):
        at = ahead(look_at, yaw, distance, side=side, up=up)
        return obj(oid, name, active=False, position=at, rotation=_look(at, (look_at[0], 1,
                                                                               look_at[2])),
                   components=[view_camera(depth=2, clearColor=SKY, farClip=800)])
    pack_mid = tuple((packs[0][0][i] + packs[1][0][i]) / 2 for i in range(3))
    slot_mid = tuple((slot[0][0][i] + slot[1][0][i]) / 2 for i in range(3))
    bag_cam = camera(L + "bagCam", "BagsCam", pack_mid, packs[0][1], 6, 5, 3.5)
    truck_cam = camera(L + "truckCam", "TruckCam", slot_mid, slot[0][1], -8, 6, 5)

    # Boundaries: one per pick-up (one for both in the first level) and per truck station.
    boundaries = []
    pick_ups = [0] if first else [0, 1]
    for k in pick_ups:
        pos, yaw, _ = _pose(passes[k][1])
        boundaries.append(obj(f"{L}bound{len(boundaries)}", f"Boundary{len(boundaries)}",
                              children=_barriers(f"{L}bnd{len(boundaries)}",
                                                 ahead(_xz(pos), yaw, -2), packs[k][0], yaw,
                                                 2.2)))
    for k in (0, 1):
        pos, yaw, _ = _pose(passes[k][4])
        boundaries.append(obj(f"{L}bound{len(boundaries)}", f"Boundary{len(boundaries)}",
                              children=_barriers(f"{L}bnd{len(boundaries)}",
                                                 ahead(_xz(pos), yaw, -3), ahead(_xz(pos), yaw, 0.8),
                                                 yaw, 1.9)))

    pack_ids = [L + "pack0", L + "pack1"]
    hub_fields = dict(
        vehicles=refs([f"dump{i}" for i in v]),
        btns=refs(LIFT_BUTTONS),
        RaceBtn=ref("drive/RaceBtn"), MoveBtn=ref("drive/MoveBtn"),
        SteeringBtn=ref("drive/SteeringBtn"),
        Parent=refs([f"dump{i}/Fork" for i in v]),
        Parent1=refs([f"dump{i}/Fork" for i in v]),
        child=ref(pack_ids[0]),
        BagsTrigger=ref(L + "attach0"),
        BagsPlacementTrigger=ref(L + "loadArea"),
        BagsTriggerSet2=ref(L + "bagsTriggerSet2"),
        TruckSet2=ref(L + "truckSet2"),
        MainCamera=ref("followCam"),
        WinPanel=ref("win"),
        BagsCam=refs([L + "bagCam"]),
        TruckCam=refs([L + "truckCam"]),
        Boundry=refs([b["id"] for b in boundaries]),
        BagsCollider=refs(pack_ids),
        TransparentImage=ref("hud/Overlay"),
    )
    hub_fields["child1" if first else "child01"] = ref(pack_ids[1])
    if first:
        hub_fields["PlayerTrigerObj"] = ref(L + "stop0")
    else:
        hub_fields["TruckSet3"] = ref(L + "truckSet3")
    kids.append(obj(L + "bagManager", "BagManager", components=[comp(hub_type, **hub_fields)]))

    def vehicles_of():
        return refs([f"dump{i}" for i in v])

    def pickup(k):
        stop_type, entry = passes[k][0], passes[k][1]
        pos, yaw, spawn = _pose(entry)
        fields = {"Player": vehicles_of()}
        extra = []
        if spawn:
            fields[spawn] = ref(f"{L}spawn{k}")
            extra.append(obj(f"{L}spawn{k}", "SpawnPose", position=pos, rotation=(0, yaw, 0)))
        if stop_type == "PlayerTrigger":
            fields.update(cam_side=ref(L + "bagCam"), vehicle_Camera=ref("followCam"))
        if stop_type == "PlayerTriggerLev8":
            fields["_gameManagerLvl8"] = ref(L + "bagManager")
        # Wide and deep: the lifter arriving from anywhere behind it is taken in.
        stop = obj(f"{L}stop{k}", "PickUpStop", position=_xz(pos), rotation=(0, yaw, 0),
                   components=[comp(stop_type, **fields),
                               trigger_box((5, 3, 6), (0, 1.5, -2.5))])
        return extra + [stop]

    def attach(k):
        a_type = passes[k][2]
        centre, yaw = packs[k]
        near = ahead(centre, yaw, -0.85)
        fields = {"ArrowBagPack1": ref(f"{L}packArrow{k}")}
        if a_type != "BagsAttach":
            fields["TriggerSet01"] = ref(f"{L}triggerSet01_{k}")
        for field, target in EXTRA_BUTTONS.get(a_type, {}).items():
            fields[field] = ref(target)
        pos, pyaw, _ = _pose(passes[k][1])
        out = [obj(f"{L}attach{k}", "BagsAttach", position=near, rotation=(0, yaw, 0),
                   components=[comp(a_type, **fields), trigger_box((1.8, 2.6, 1.0), (0, 1.3, -0.5))]),
               _arrow_down(f"{L}packArrow{k}", (centre[0], (STAND_H if raised else 0) + PACK_H + 1.6,
                                                 centre[2]))]
        if a_type != "BagsAttach":
            out.append(obj(f"{L}triggerSet01_{k}", "TriggerSet01", children=[
                _stop_mark(f"{L}pickMark{k}", pos, pyaw)]))
        else:
            out.append(_stop_mark(f"{L}pickMark{k}", pos, pyaw))
        if raised:
            out.append(box(f"{L}stand{k}", "Dock", (1.8, STAND_H, 1.6), "#8c8c8c",
                           position=(centre[0], STAND_H / 2, centre[2]), rotation=(0, yaw, 0),
                           texture="checker"))
        return out

    def truck_stop(k):
        s_type, entry = passes[k][3], passes[k][4]
        pos, yaw, spawn = _pose(entry)
        fields = {}
        extra = []
        if spawn:
            fields[spawn] = ref(f"{L}truckSpawn{k}")
            extra.append(obj(f"{L}truckSpawn{k}", "SpawnPose", position=pos, rotation=(0, yaw, 0)))
        if s_type in ("TruckPlacementTrigger02Lev04", "TruckPlacementTrigger111"):
            fields["TruckCollider"] = ref(f"{L}truck{truck_of[k]}Cab")
        # Narrow, so that the lifter backing out of the other slot does not enter it.
        stop = obj(f"{L}truckStop{k}", "TruckStop", position=_xz(pos), rotation=(0, yaw, 0),
                   components=[comp(s_type, **fields), trigger_box((2.0, 3, 8), (0, 1.5, -4.5))])
        arrow = prefab(f"{L}truckArrow{k}", "Arrow", "Arrow",
                       position=ahead(_xz(pos), yaw, -4, up=3.2), rotation=(0, yaw, 0))
        return extra + [stop, _stop_mark(f"{L}truckMark{k}", pos, yaw), arrow]

    def bed(k, truck_trigger_set):
        b_type = passes[k][5]
        centre, yaw = slot[k]
        fields = {"TruckParent": ref(f"{L}truck{truck_of[k]}")}
        if truck_trigger_set:
            fields["TruckTriggerSet"] = ref(truck_trigger_set)
        if k == 0:
            fields.update(BagsSet02=ref(L + "bagsSet02"), BagsSet02Dummy=ref(L + "bagsSet02Dummy"))
        else:
            fields[lv["finish"]] = ref(L + "finish")
        low = _deck(j, k) + PACK_H - 0.05
        return obj(f"{L}bed{k}", "TruckBed", position=centre, rotation=(0, yaw, 0), components=[
            comp(b_type, **fields), trigger_box((2.0, 2.0, BED_W), (0, low + 1.0, 0))])

    # The trucks; the load area lies on the first.
    for t, (centre, yaw, length) in enumerate(trucks):
        kids.append(_flatbed(f"{L}truck{t}", centre, yaw, length, _deck(j, truck_of.index(t))))
    load_centre, load_yaw, load_len = trucks[0]

    # First pass.
    kids += pickup(0)
    kids.append(_pack(pack_ids[0], "BagPack1", packs[0][0], packs[0][1], raised))
    kids += attach(0)
    kids.append(obj(L + "bedMarks0", "TruckTriggerSet", children=[
        _stop_mark(L + "slotMark0", slot[0][0], slot[0][1], "#3fbf4a")]))
    first_truck = truck_stop(0)
    # The load area stays at the origin so that the stations it may carry keep world poses;
    # its box (inert, switched off by the bed triggers) bounds the deck.
    deck = _deck(j, 0)
    lx = abs(math.sin(math.radians(load_yaw))) * load_len + BED_W
    lz = abs(math.cos(math.radians(load_yaw))) * load_len + BED_W
    load_children = [plane(L + "loadAreaMark", "LoadAreaMark", BED_W - 0.2, load_len - 0.4,
                           "#f2b632", position=(load_centre[0], deck + 0.02, load_centre[2]),
                           rotation=(0, load_yaw, 0), texture="stripes")]
    if first:
        # Shown by the first attach: the load area brings the first truck station with it.
        # Its stop sits at the same depth as the second pack's stations and before them, so
        # that the second pick-up stop's gate runs after the first truck stop's in a frame.
        load_children += first_truck
    kids.append(obj(L + "loadArea", "LoadArea", components=[
        trigger_box((lx, 1.5, lz), (load_centre[0], deck + 0.75, load_centre[2]))],
        children=load_children))
    kids.append(bed(0, L + "bedMarks0"))
    if first:
        # Shown again with the second pack: the way to its slot.
        pos, yaw, _ = _pose(passes[1][4])
        way = [prefab(L + "truckArrowSecond", "Arrow", "Arrow",
                      position=ahead(_xz(pos), yaw, -4, up=3.2), rotation=(0, yaw, 0))]
    else:
        way = first_truck
    kids.append(obj(L + "truckSet2", "TruckSet2", active=False, children=way))
    kids.append(obj(L + "bagsTriggerSet2", "BagsTriggerSet2", active=False))

    # Second pass.
    kids.append(_pack(L + "bagsSet02Dummy", "BagPackWaiting", dummy_at, packs[1][1], raised,
                      collider=False))
    second = pickup(1)
    second.append(_pack(pack_ids[1], "BagPack2", packs[1][0], packs[1][1], raised))
    second += attach(1)
    truck_set3 = truck_stop(1) + [bed(1, None if first else L + "truckSet3")]
    if first:
        second += truck_set3
    kids.append(obj(L + "bagsSet02", "BagsSet02", active=False, children=second))
    if not first:
        kids.append(obj(L + "truckSet3", "TruckSet3", active=False, children=truck_set3))
    kids += boundaries
    kids += [bag_cam, truck_cam, task_line(j)]
    return kids


def starter(j):
    """The plain lifter drives: their starter hides the fork buttons and shows the map."""
    return [obj(f"l{j}_starter", "LevelStarter", components=[
        comp(STARTERS[j], btns=refs(LIFT_BUTTONS), Map=ref("hud/MapObj"))])]
