"""The drivable machines, three looks per role, built from boxes and cylinders.

Every vehicle's origin sits on the ground (its collider is lifted by `center`), so one start
pose fits every vehicle of a level. The root carries the tag "Player", the body, the collider,
the car controller and the motor sound; the moving parts are children with their joint
controllers.
"""

import math

import machine_parts as parts
import rocks
from lib import box, comp, cyl, obj, ref, renderer, trigger_box, vec

TYRE = "#1e1e1e"
STEEL = "#5a5f66"
GLASS = "#9ecbe8"


def _root(oid, name, size, mass, drive, children, motor="motor", extra=None, lift=0.0):
    w, h, l = size
    comps = [
        comp("RigidBody", mass=mass),
        comp("BoxCollider", center=vec((0, h / 2 - lift, 0)), size=vec(size)),
        comp("CarController", **drive),
        comp("AudioSource", clip=motor, volume=0.35, loop=True),
    ] + (extra or [])
    return obj(oid, name, tag="Player", components=comps, children=children)


def _wheels(prefix, xs, zs, diameter, width, y=None, steer=0):
    """Pairs of wheels on the axles at `zs`; the first axle's turn `steer` degrees at full lock."""
    out = []
    y = diameter / 2 if y is None else y
    for zi, z in enumerate(zs):
        for side, x in (("L", -xs), ("R", xs)):
            out.append(parts.wheel(f"{prefix}{zi}{side}", f"Wheel{zi}{side}", diameter, width,
                                   (x, y, z), steer=steer if zi == 0 else 0))
    return out


# How fast the tread texture runs while the machine drives (the scroller's default is a crawl).
SCROLL = {"increaseRate": 0.6, "decreaseRate": 0.6}


def _tracks(length, gap, height, width):
    return [parts.track_loop(f"track{side}", f"Track{side}", width, height, length,
                             (x, height / 2, 0), extra=[comp("Offset", **SCROLL)])
            for side, x in (("L", -gap), ("R", gap))]


# ---------------------------------------------------------------------------------------------
# Details that set the three machines of a role apart beside their colours and proportions:
# each look names a few, placed at the machine's own anchor points (roof, front, sides).


def _details(look, a):
    """a: {"roof": (x, y, z), "front": z, "back": z, "width": w, "low": y, "high": y}."""
    out = []
    rx, ry, rz = a["roof"]
    w, front, back = a["width"], a["front"], a["back"]
    for d in look.get("details", []):
        if d == "beacon":
            out.append(cyl("beacon", "Beacon", 0.25, 0.22, "#ff8c1a", position=(rx, ry + 0.11, rz)))
        elif d == "twinBeacons":
            for i, x in enumerate((rx - 0.45, rx + 0.45)):
                out.append(cyl(f"beacon{i}", f"Beacon{i}", 0.2, 0.2, "#ffb000",
                               position=(x, ry + 0.1, rz)))
        elif d == "exhaust":
            out.append(cyl("exhaust", "Exhaust", 0.16, 1.2, "#3a3a3a",
                           position=(w / 2 - 0.2, ry + 0.3, back + 0.6)))
        elif d == "guard":
            out.append(box("guard", "BullBar", (w * 0.8, 0.5, 0.12), "#c0c0c0",
                           position=(0, a["low"] + 0.4, front + 0.15), texture="stripes"))
        elif d == "lamps":
            for i, x in enumerate((-w * 0.35, w * 0.35)):
                out.append(box(f"lamp{i}", f"Lamp{i}", (0.3, 0.2, 0.08), "#fff4c2",
                               position=(x, a["high"], front + 0.05)))
        elif d == "rails":
            for i, x in enumerate((-w / 2 - 0.05, w / 2 + 0.05)):
                out.append(box(f"rail{i}", f"Rail{i}", (0.06, 0.06, (front - back) * 0.6), "#f2f2f2",
                               position=(x, a["high"] - 0.2, (front + back) / 2)))
        elif d == "blade":
            out.append(box("blade", "Blade", (w * 1.05, 0.7, 0.2), "#3a3a3a",
                           position=(0, a["low"] + 0.35, front + 0.4), texture="stripes"))
        elif d == "roofBox":
            out.append(box("roofBox", "RoofBox", (w * 0.5, 0.25, 0.8), "#2b2b2b",
                           position=(rx, ry + 0.12, rz - 0.2)))
        elif d == "stripe":
            for i, x in enumerate((-w / 2 - 0.02, w / 2 + 0.02)):
                out.append(box(f"stripe{i}", f"Stripe{i}", (0.04, 0.25, (front - back) * 0.8),
                               "#f2b705", position=(x, a["low"] + 0.9, (front + back) / 2),
                               texture="stripes"))
        else:
            raise ValueError(f"unknown detail {d!r}")
    return out


def _cab(w, h, l, color, position, slant=0.35):
    return parts.cab("cab", "Cab", w, h, l, color, position, slant=slant)


# ---------------------------------------------------------------------------------------------
# Articulated machines (the loader, the roller) steer by bending at a hitch pin between their
# front and rear frames. The bend is the looks only: the machine's body, colliders and joints
# stay one piece, so the half that carries none of them is the one that turns.

# Degrees the hitch bends at full lock, and how fast it follows the steering.
HITCH_BEND = 30
HITCH_SPEED = 60
# Details that sit on the front frame; the others are on the rear frame with the cab.
FRONT_DETAILS = {"lamps", "guard", "blade"}


def _split_details(look, front_anchor, rear_anchor):
    """(front, rear) details of a look, each placed at its own half's anchor points."""
    kinds = look.get("details", [])
    return (_details({"details": [d for d in kinds if d in FRONT_DETAILS]}, front_anchor),
            _details({"details": [d for d in kinds if d not in FRONT_DETAILS]}, rear_anchor))


def _steering_rams(fixed_at, bent_at, thick, color, piece):
    """The two steering cylinders across the hitch, mirrored left and right: their barrels at
    `fixed_at` on the half that stays, their rods at `bent_at` on the half that bends (both in
    the machine's frame). One stretches and the other shrinks as the machine bends."""
    barrels, rods = [], []
    for k, side in enumerate((-1, 1)):
        barrel, rod = parts.ram(f"steerRam{k}", (side * fixed_at[0], fixed_at[1], fixed_at[2]),
                                (side * bent_at[0], bent_at[1], bent_at[2]), (0, 0, 0),
                                (0, 0, 0), thick, color, piece=piece)
        barrels.append(barrel)
        rods.append(rod)
    return barrels, rods


# ---------------------------------------------------------------------------------------------
# Trucks: the dump truck of the fork mode and the carry truck of the digging modes share one
# build: a cab, a chassis and a tipping body that holds the load, the tailgate and the pour.
# The dump truck's body is a tipper's tub with ribbed sides and a guard over the cab; the
# carry truck's is a long boxed bed with low side boards and stakes.

# How far the body tips while it unloads, and how far the tailgate swings out (degrees).
BODY_TIP = -50
TAILGATE_SWING = 70
# Where the tipping cylinder sits: its base this far below the hinge and this share of the
# body's length ahead of it, its lug under the floor at this share (its stroke fits its two
# pieces over the whole tip).
TIP_RAM_BELOW = 0.45
TIP_RAM_BASE = 0.69
TIP_RAM_LUG = 0.34


def _bed(w, bed_l, body_h, look, tipper):
    """The body's panels (ids the skins paint), seen from the body's hinge at its rear edge."""
    color = look["body"]
    if tipper:
        # The tub's sides rise towards the front, with ribs; the front wall reaches over the cab.
        side = [(0, 0), (bed_l, 0), (bed_l, body_h + 0.25), (0.35, body_h), (0, body_h)]
        kids = [parts.slab("bedLeft", "BedLeft", side, 0.12, color, position=(-w / 2 + 0.06, 0, 0)),
                parts.slab("bedRight", "BedRight", side, 0.12, color, position=(w / 2 - 0.06, 0, 0))]
        for i in range(4):
            z = 0.5 + (bed_l - 0.8) * i / 3
            for k, x in enumerate((-w / 2 - 0.02, w / 2 + 0.02)):
                kids.append(parts.rounded(f"rib{i}{k}", f"Rib{i}{k}", (0.08, body_h * 0.9, 0.12),
                                          look["accent"], position=(x, body_h * 0.47, z)))
        front = [(0, 0), (0.15, 0), (0.15, body_h + 0.3), (0.75, body_h + 0.45),
                 (0.75, body_h + 0.55), (0, body_h + 0.4)]
        kids.append(parts.slab("bedFront", "BedFront", front, w, color,
                               position=(0, 0, bed_l - 0.15)))
    else:
        kids = [parts.rounded("bedLeft", "BedLeft", (0.1, body_h, bed_l), color, bevel=0.03,
                              position=(-w / 2 + 0.05, body_h / 2, bed_l / 2)),
                parts.rounded("bedRight", "BedRight", (0.1, body_h, bed_l), color, bevel=0.03,
                              position=(w / 2 - 0.05, body_h / 2, bed_l / 2)),
                parts.rounded("bedFront", "BedFront", (w, body_h + 0.3, 0.15), color, bevel=0.04,
                              position=(0, (body_h + 0.3) / 2, bed_l - 0.075))]
        stakes = 4
        for i in range(stakes):
            z = 0.3 + (bed_l - 0.6) * i / (stakes - 1)
            for k, x in enumerate((-w / 2 - 0.03, w / 2 + 0.03)):
                kids.append(box(f"stake{i}{k}", f"Stake{i}{k}", (0.07, body_h + 0.15, 0.09),
                                look["accent"], position=(x, (body_h + 0.15) / 2, z)))
        # The side boards' top rails.
        for k, x in enumerate((-w / 2, w / 2)):
            kids.append(box(f"boardRail{k}", f"BoardRail{k}", (0.14, 0.08, bed_l), look["accent"],
                            position=(x, body_h, bed_l / 2)))
    kids.append(parts.rounded("bedFloor", "BedFloor", (w, 0.2, bed_l), color, bevel=0.05,
                              position=(0, 0.1, bed_l / 2)))
    # The long members the body rests on, and the hinge at its rear.
    for k, x in enumerate((-w * 0.3, w * 0.3)):
        kids.append(box(f"bodyRail{k}", f"BodyRail{k}", (0.16, 0.16, bed_l), parts.DARK,
                        position=(x, -0.08, bed_l / 2)))
    kids.append(cyl("hinge", "Hinge", 0.18, w * 0.7, parts.DARK, position=(0, -0.05, 0.05),
                    rotation=(0, 0, 90)))
    return kids


def _truck(oid, name, look, long_body):
    w, l, body_h = look["width"], look["length"], look["bodyHeight"]
    wheel = look["wheel"]
    cab_l = 1.8
    bed_l = l - cab_l - 0.3
    chassis_y = wheel * 0.75
    pivot = (0, chassis_y + 0.25, -l / 2)  # the body tips about its rear edge
    load_h = body_h * 0.5
    # The tipping cylinder: from a cross member between the chassis rails up to a lug under the
    # body's floor, lying low under the body at rest and standing up as the body tips.
    ram_base = (0, pivot[1] - TIP_RAM_BELOW, pivot[2] + bed_l * TIP_RAM_BASE)
    ram_lug = (0, -0.12, bed_l * TIP_RAM_LUG)
    ram_barrel, ram_rod = parts.ram("tipRam", ram_base, ram_lug, (0, 0, 0), pivot, 0.2,
                                    parts.DARK, piece=0.85)
    body = obj("SandTruckBack", "SandTruckBack", position=pivot, components=[
        comp("Animator", controller="tip", enabled=None),
        comp("SwingWhileAnimated", angle=BODY_TIP, speed=25)],
        children=_bed(w, bed_l, body_h, look, not long_body) + [
        parts.rounded("tipRamLug", "TipRamLug", (0.3, 0.14, 0.3), parts.DARK,
                      position=(0, -0.07, ram_lug[2])),
        ram_rod,
        box("SandLoad", "SandLoad", (w - 0.35, load_h, bed_l - 0.4), "#d9b36c",
            position=(0, 0.2 + load_h / 2, bed_l / 2), texture="sand"),
        obj("StoneLoad", "StoneLoad", active=False, position=(0, 0.2, bed_l / 2), children=[
            rocks.stone(f"stone{i}", f"Stone{i}", (0.7 + 0.1 * (i % 3), 0.55, 0.7), i,
                        ((i % 3 - 1) * 0.7, 0.3 + 0.25 * (i // 3), (i // 3 - 1) * 0.9),
                        (0, 20 * i, 8 * (i % 2)))
            for i in range(6)]),
        obj("BackEndPlate", "BackEndPlate", position=(0, body_h, 0),
            components=[comp("Animator", controller="open"),
                        comp("SwingWhileAnimated", angle=TAILGATE_SWING, speed=60)], children=[
                parts.rounded("tailgate", "Tailgate", (w, body_h, 0.15), look["accent"],
                              bevel=0.04, position=(0, -body_h / 2, 0.075))]),
        obj("Pouring", "Pouring", active=False, position=(0, 0.2, -0.4), components=[
            comp("ParticleSystem", startColor="#d9b36c", rate=40, lifetime=1.2, speed=2)]),
    ])
    kids = []
    # The chassis: two rails, a fuel tank and a battery box on the sides, guards over the wheels.
    for k, x in enumerate((-w * 0.3, w * 0.3)):
        kids.append(parts.rounded("chassis" if k == 0 else "chassisR",
                                  "Chassis" if k == 0 else "ChassisR", (0.22, 0.35, l),
                                  parts.STEEL, bevel=0.04, position=(x, chassis_y, 0)))
    kids += [
        parts.shaped("fuelTank", "FuelTank", "tube", "#c0c4c8", size=(0.55, 1.1, 0.55),
                     position=(-w / 2 + 0.2, chassis_y - 0.1, l / 2 - cab_l - 0.8),
                     rotation=(90, 0, 0)),
        parts.rounded("batteryBox", "BatteryBox", (0.4, 0.45, 0.7), parts.DARK,
                      position=(w / 2 - 0.25, chassis_y - 0.1, l / 2 - cab_l - 0.7)),
        _cab(w, 1.7, cab_l, look["cab"], (0, chassis_y + 0.15, l / 2 - cab_l / 2)),
        box("grille", "Grille", (w * 0.6, 0.5, 0.05), parts.DARK,
            position=(0, chassis_y + 0.5, l / 2 + 0.01), texture="stripes"),
        parts.rounded("bumper", "Bumper", (w + 0.1, 0.3, 0.2), look["accent"], bevel=0.05,
                      position=(0, chassis_y, l / 2 + 0.1), texture="stripes"),
        body,
        box("tipRamMount", "TipRamMount", (w * 0.6, 0.14, 0.2), parts.DARK,
            position=(0, ram_base[1], ram_base[2])),
        ram_barrel,
    ]
    axles = [l / 2 - 1.0, -l / 2 + 1.3] + ([-l / 2 + 2.6] if long_body else [])
    for i, z in enumerate(axles):
        for k, x in enumerate((-(w / 2 + 0.1), w / 2 + 0.1)):
            kids.append(parts.slab(f"guard{i}{k}", f"WheelGuard{i}{k}",
                                   [(-wheel * 0.6, 0), (wheel * 0.6, 0), (wheel * 0.45, 0.12),
                                    (-wheel * 0.45, 0.12)], 0.5, parts.DARK,
                                   position=(x, wheel + 0.03, z)))
    kids += _wheels("wheel", w / 2 + 0.1, axles, wheel, 0.45, steer=30)
    kids += _details(look, {"roof": (0, chassis_y + 1.85, l / 2 - cab_l / 2), "front": l / 2,
                            "back": -l / 2, "width": w, "low": chassis_y, "high": chassis_y + 1.3})
    size = (w + 0.4, chassis_y + 1.9, l)
    return _root(oid, name, size, look["mass"], look["drive"], kids)


TRUCK_LOOKS = [
    {"details": ["beacon", "guard"], "suffix": "Yellow", "cab": "#f2b705", "body": "#8c8c8c", "accent": "#2b2b2b", "width": 2.4,
     "length": 5.6, "bodyHeight": 1.0, "wheel": 1.0, "mass": 3000,
     "drive": {"maxSpeed": 12, "acceleration": 6}},
    {"details": ["exhaust", "twinBeacons", "lamps"], "suffix": "Red", "cab": "#c8382c", "body": "#6f7479", "accent": "#f0f0f0", "width": 2.6,
     "length": 6.2, "bodyHeight": 1.2, "wheel": 1.1, "mass": 3600,
     "drive": {"maxSpeed": 13, "acceleration": 6}},
    {"details": ["roofBox", "stripe"], "suffix": "Blue", "cab": "#2f6fb5", "body": "#b9b09a", "accent": "#f2b705", "width": 2.5,
     "length": 5.2, "bodyHeight": 0.9, "wheel": 1.2, "mass": 3200,
     "drive": {"maxSpeed": 14, "acceleration": 7}},
]

CARRY_LOOKS = [
    {"details": ["beacon", "lamps"], "suffix": "Orange", "cab": "#e87722", "body": "#7d6b57", "accent": "#222222", "width": 2.6,
     "length": 7.4, "bodyHeight": 1.3, "wheel": 1.1, "mass": 5000,
     "drive": {"maxSpeed": 11, "acceleration": 5}},
    {"details": ["exhaust", "guard"], "suffix": "Green", "cab": "#3f8f3a", "body": "#9a9a9a", "accent": "#f0f0f0", "width": 2.7,
     "length": 8.0, "bodyHeight": 1.5, "wheel": 1.2, "mass": 5600,
     "drive": {"maxSpeed": 11, "acceleration": 5}},
    {"details": ["twinBeacons", "stripe", "lamps"], "suffix": "White", "cab": "#e8e8e8", "body": "#c2772b", "accent": "#2f6fb5", "width": 2.5,
     "length": 7.0, "bodyHeight": 1.2, "wheel": 1.0, "mass": 4800,
     "drive": {"maxSpeed": 12, "acceleration": 6}},
]


def dump_truck(i):
    look = TRUCK_LOOKS[i]
    return _truck("Truck", "DumpTruck" + look["suffix"], look, False)


def carry_truck(i):
    look = CARRY_LOOKS[i]
    return _truck("CarryTruck", "CarryTruck" + look["suffix"], look, True)


# ---------------------------------------------------------------------------------------------
# The lifter: a mast at the front and a fork carriage that slides along it.

LIFTER_LOOKS = [
    {"details": ["beacon"], "suffix": "Orange", "body": "#ef8a17", "mast": "#3a3a3a", "width": 1.5, "length": 2.8,
     "mastHeight": 3.2},
    {"details": ["lamps", "roofBox"], "suffix": "Green", "body": "#4f9d3a", "mast": "#2b2b2b", "width": 1.7, "length": 3.1,
     "mastHeight": 3.6},
    {"details": ["twinBeacons", "rails"], "suffix": "Red", "body": "#c8382c", "mast": "#555555", "width": 1.4, "length": 2.6,
     "mastHeight": 3.0},
]


# The lifter's origin sits this high above its wheels' contact, as the bag stations' parking
# poses expect of a vehicle's pivot; a start pose on the ground is lifted onto the wheels by the
# ground contact.
LIFTER_PIVOT = 0.66
# The fork's tines rest this high above the ground; the fork's local height counts from here.
FORK_REST = 0.1


def lifter(i):
    look = LIFTER_LOOKS[i]
    w, l, mh = look["width"], look["length"], look["mastHeight"]
    front = l / 2
    back = -l / 2
    up = -LIFTER_PIVOT  # body parts are placed from the ground up
    mast_c = look["mast"]
    # The carriage with its load backrest and two L-shaped forks: all of it rides the lift.
    tine = [(0, 0), (1.15, 0), (1.2, 0.035), (0.07, 0.07), (0.07, 0.7), (0, 0.7)]
    backrest = [box(f"backrestBar{k}", f"BackrestBar{k}", (0.05, 0.9, 0.05), mast_c,
                    position=(-w * 0.4 + w * 0.8 * k / 4, 1.0, -0.02)) for k in range(5)]
    backrest.append(box("backrestTop", "BackrestTop", (w * 0.85, 0.06, 0.06), mast_c,
                        position=(0, 1.45, -0.02)))
    # The lift cylinder: its barrel stands in the mast, its rod rides up with the fork under a
    # crosshead whose two chains hold the carriage. The rod is long enough to stay in the barrel
    # with the fork at the top of its travel.
    ram_l = mh * 0.48
    rod_top = ram_l + 0.1
    lift_rod = [
        cyl("liftRamRod", "LiftRamRod", 0.09, ram_l - 0.02, parts.CHROME,
            position=(0, rod_top - (ram_l - 0.02) / 2, -0.3)),
        box("liftHead", "LiftHead", (w * 0.45, 0.08, 0.12), parts.DARK,
            position=(0, rod_top + 0.04, -0.3)),
    ] + [box(f"liftChain{k}", f"LiftChain{k}", (0.04, rod_top - 0.55, 0.03), parts.DARK,
             position=(x, (rod_top + 0.55) / 2, -0.22)) for k, x in enumerate((-w * 0.2, w * 0.2))]
    fork = obj("Fork", "Fork", components=[comp("Lifter", LifterObj={"ref": "Fork"})], children=[
        parts.rounded("carriage", "Carriage", (w * 0.9, 0.55, 0.1), mast_c, bevel=0.03,
                      position=(0, 0.3, -0.04)),
        parts.slab("tineL", "TineL", tine, 0.12, "#b0b0b0", position=(-w * 0.3, 0, 0)),
        parts.slab("tineR", "TineR", tine, 0.12, "#b0b0b0", position=(w * 0.3, 0, 0)),
    ] + backrest + lift_rod)
    mast_at = (0, FORK_REST + up, front + 0.15)
    # Two tilt cylinders from the body's front to the mast's rails.
    tilt = [parts.ram(f"tiltRam{k}", (x, 0.85 + up, front - 0.35), (x, 0.95, -0.2), (0, 0, 0),
                      mast_at, 0.1, mast_c) for k, x in enumerate((-w * 0.3, w * 0.3))]
    mast = obj("Mast", "Mast", position=mast_at, children=[
        parts.rounded("mastL", "MastL", (0.13, mh, 0.16), mast_c, bevel=0.03,
                      position=(-w * 0.4, mh / 2, -0.12)),
        parts.rounded("mastR", "MastR", (0.13, mh, 0.16), mast_c, bevel=0.03,
                      position=(w * 0.4, mh / 2, -0.12)),
        box("mastTop", "MastTop", (w * 0.9, 0.12, 0.14), mast_c, position=(0, mh, -0.12)),
        box("mastTie", "MastTie", (w * 0.85, 0.1, 0.1), mast_c, position=(0, 0.45, -0.14)),
        cyl("liftRamBarrel", "LiftRamBarrel", 0.16, ram_l, parts.DARK,
            position=(0, 0.05 + ram_l / 2, -0.2)),
        obj("forkBase", "ForkBase", position=(0, 0, 0.1), children=[fork]),
    ] + [rod for _, rod in tilt])
    body_side = [(back + 0.15, 0.3), (front - 0.1, 0.3), (front, 0.5), (front, 0.9),
                 (front - 0.45, 1.05), (back + 0.6, 1.05), (back + 0.15, 0.85)]
    weight_side = [(back - 0.05, 0.3), (back + 0.75, 0.3), (back + 0.75, 1.4), (back + 0.2, 1.4),
                   (back, 1.25), (back - 0.08, 0.85)]
    seat = [(0, 0), (0.5, 0), (0.5, 0.12), (0.08, 0.12), (0.02, 0.65), (-0.08, 0.65)]
    guard_y = 2.4 + up
    kids = [
        parts.slab("chassis", "Chassis", body_side, w, look["body"], position=(0, up, 0)),
        parts.slab("counterweight", "Counterweight", weight_side, w * 1.02, "#333333",
                   position=(0, up, 0)),
        parts.slab("seat", "Seat", seat, 0.55, "#222222", position=(0, 1.05 + up, -0.45)),
        parts.shaped("steeringColumn", "SteeringColumn", "cylinder", parts.DARK,
                     size=(0.06, 0.6, 0.06), position=(0, 1.3 + up, front - 0.55),
                     rotation=(-30, 0, 0)),
        parts.shaped("steeringWheel", "SteeringWheel", "tube", parts.DARK,
                     size=(0.38, 0.04, 0.38), inner=0.3, position=(0, 1.58 + up, front - 0.7),
                     rotation=(-30, 0, 0)),
        # The overhead guard: a slatted roof on four posts, the front ones leaning forward.
        parts.rounded("guardTop", "Guard", (w, 0.07, 1.5), look["mast"], bevel=0.02,
                      position=(0, guard_y, -0.05)),
        box("guardPostL", "GuardPostL", (0.08, 1.4, 0.08), look["mast"],
            position=(-w / 2 + 0.05, guard_y - 0.7, 0.62), rotation=(-8, 0, 0)),
        box("guardPostR", "GuardPostR", (0.08, 1.4, 0.08), look["mast"],
            position=(w / 2 - 0.05, guard_y - 0.7, 0.62), rotation=(-8, 0, 0)),
        box("guardPostRL", "GuardPostRL", (0.08, 1.3, 0.08), look["mast"],
            position=(-w / 2 + 0.05, guard_y - 0.65, -0.75)),
        box("guardPostRR", "GuardPostRR", (0.08, 1.3, 0.08), look["mast"],
            position=(w / 2 - 0.05, guard_y - 0.65, -0.75)),
        mast,
    ] + [barrel for barrel, _ in tilt]
    for k in range(4):
        kids.append(box(f"guardSlat{k}", f"GuardSlat{k}", (w * 0.95, 0.05, 0.06), parts.DARK,
                        position=(0, guard_y + 0.05, -0.6 + 0.37 * k)))
    kids += _wheels("wheel", w / 2, [front - 0.5], 0.7, 0.3, y=0.35 + up)
    # A forklift steers with its rear wheels.
    kids += _wheels("wheelRear", w / 2 - 0.05, [back + 0.5], 0.55, 0.25, y=0.275 + up, steer=-45)
    kids += _details(look, {"roof": (0, 2.44 + up, 0), "front": front, "back": back, "width": w,
                            "low": 0.4 + up, "high": 1.2 + up})
    drive = {"maxSpeed": 9, "acceleration": 5, "turnRate": 80}
    return _root("Lifter", "Lifter" + look["suffix"], (w + 0.3, 2.5, l), 2500, drive, kids,
                 lift=LIFTER_PIVOT)


# ---------------------------------------------------------------------------------------------
# The excavator: tracks, an upper body that swings, the arm, the short arm and the bucket with
# the sand trigger. Each joint object is a pivot; the visible beam hangs off it.

EXCAVATOR_LOOKS = [
    {"details": ["beacon"], "suffix": "Yellow", "body": "#f2b705", "arm": "#f2b705", "cab": "#333333", "scale": 1.0},
    {"details": ["blade", "rails"], "suffix": "Orange", "body": "#e8651c", "arm": "#3a3a3a", "cab": "#e8651c", "scale": 1.15},
    {"details": ["twinBeacons", "roofBox"], "suffix": "Blue", "body": "#2f6fb5", "arm": "#e8e8e8", "cab": "#2f6fb5", "scale": 0.9},
]


def _polar(length, pitch):
    """The point `length` from a pivot along the heading `pitch` (negative: upwards), (z, y)."""
    p = math.radians(pitch)
    return (math.cos(p) * length, -math.sin(p) * length)


def _bucket_shell(prefix, width, s, color):
    """A digging bucket seen from the side, open forward and up, with its two side plates and
    five teeth on the lip; the ids are those the bucket keeps."""
    outer = [(0.0, 0.1), (-0.12, -0.2), (-0.1, -0.55), (0.1, -0.75), (0.5, -0.8), (0.85, -0.72)]
    inner = [(0.8, -0.64), (0.45, -0.69), (0.15, -0.63), (0.0, -0.45), (-0.02, -0.2), (0.1, 0.04)]
    shell = [(z * s, y * s) for z, y in outer + inner]
    plate = [(z * s, y * s) for z, y in outer + [(0.55, -0.15)]]
    out = [parts.slab(prefix + "Back", "BucketBack", shell, width, color)]
    for k, x in enumerate((-width / 2 - 0.025 * s, width / 2 + 0.025 * s)):
        out.append(parts.slab(f"{prefix}Side{k}", f"BucketSide{k}", plate, 0.05 * s, color,
                              position=(x, 0, 0)))
    out += parts.teeth(prefix + "Tooth", width * 0.95, 5, (0, -0.71 * s, 0.84 * s),
                       length=0.2 * s, rotation=(-10, 0, 0))
    return out


SWING_BOLTS = 12


def excavator(i):
    look = EXCAVATOR_LOOKS[i]
    s = look["scale"]
    arm_c = look["arm"]
    boom_tip = _polar(3.4 * s, -38)     # the stick's pivot on the boom, (z, y) from the arm's
    stick_tip = _polar(2.4 * s, 55)     # the bucket's pivot on the stick, from the stick's
    arm_at = (0.5 * s, 1.0 * s, 1.0 * s)  # the boom's pivot on the upper body
    # The boom rises steeply and bends forward; the stick hangs from its tip with a lug behind
    # its pivot for the arm cylinder.
    elbow = (1.2 * s, 2.4 * s)
    boom = parts.slab("boom", "Boom", parts.band([(0, 0), elbow, boom_tip],
                                                 [0.5 * s, 0.62 * s, 0.42 * s]),
                      0.45 * s, arm_c)
    stick = parts.slab("stick", "Stick", parts.band([(-0.45 * s, 0.3 * s), (0, 0), stick_tip],
                                                    [0.3 * s, 0.42 * s, 0.28 * s]),
                       0.35 * s, arm_c)
    # Three cylinders: under the boom, on top of it to the stick's lug, on the stick to the
    # bucket's link. Each pair of ends lives on the two parts its joint moves apart.
    boom_base, boom_rod = parts.ram("boomRam", (0.5 * s, 0.5 * s, 1.6 * s), (0, 0.95 * s, 0.8 * s),
                                    (0, 0, 0), arm_at, 0.2 * s, arm_c)
    arm_base, arm_rod = parts.ram("armRam", (0, 2.05 * s, 0.7 * s), (0, 0.32 * s, -0.45 * s),
                                  (0, 0, 0), (0, boom_tip[1], boom_tip[0]), 0.17 * s, arm_c)
    bucket_base, bucket_rod = parts.ram("bucketRam", (0, -0.28 * s, 0.44 * s),
                                        (0, 0.18 * s, 0.12 * s), (0, 0, 0),
                                        (0, stick_tip[1], stick_tip[0]), 0.14 * s, arm_c)
    sand_trigger = obj("SandTrigger", "SandTrigger", tag="Bucket", position=(0, -0.25 * s, 0.3 * s),
                       components=[dict(trigger_box((0.9 * s, 0.5 * s, 0.7 * s)), enabled=False)])
    bucket = obj("Bucket", "Bucket", position=(0, stick_tip[1], stick_tip[0]), components=[
        comp("ExcavatorBucket", sand_Trigger={"ref": "SandTrigger"})],
        children=_bucket_shell("bucket", 1.1 * s, s, parts.STEEL) + [
        bucket_rod,
        sand_trigger,
        # Picks up loose rocks while the bucket is open and drops them when it is tipped.
        obj("RockGrab", "RockGrab", position=(0, -0.5 * s, 0.4 * s), components=[
            trigger_box((1.2 * s, 1.0 * s, 1.2 * s)),
            comp("BucketGrab", bucket={"ref": "Bucket"})]),
        # The dug sand, shown by the sand-pile triggers while the bucket is full.
        obj("BucketSand", "BucketSand", active=False, position=(0, -0.3 * s, 0.45 * s),
            components=[rocks.heap_renderer((1.05 * s, 0.45 * s, 0.95 * s), 9)]),
    ])
    short_arm = obj("ShortArm", "ShortArm", position=(0, boom_tip[1], boom_tip[0]),
                    components=[comp("ExcavatorShortArm")],
                    children=[stick, arm_rod, bucket_base, bucket])
    arm = obj("Arm", "Arm", position=arm_at, components=[comp("ExcavatorArm")],
              children=[boom, boom_rod, arm_base, short_arm])
    house_c = look["body"]
    # The swing bearing under the house, a little wider than the turntable, with bolt heads
    # round its rim: they turn with the house over the fixed ring, so a swing reads from the side.
    bearing = [parts.shaped("swingBearing", "SwingBearing", "tube", parts.STEEL,
                            size=(1.8 * s, 0.1 * s, 1.8 * s), inner=0.9 * s,
                            position=(0, 0.05 * s, 0))]
    for k in range(SWING_BOLTS):
        a = 360 * k / SWING_BOLTS
        r = 0.9 * s
        bearing.append(cyl(f"swingBolt{k}", f"SwingBolt{k}", 0.07 * s, 0.05 * s, parts.CHROME,
                           position=(math.sin(math.radians(a)) * r, 0.05 * s,
                                     math.cos(math.radians(a)) * r), rotation=(90, a, 0)))
    body = obj("Body", "Body", position=(0, 1.0 * s, 0), components=[comp("ExcavatorBodyMove")],
               children=bearing + [
                   parts.rounded("house", "House", (2.4 * s, 1.0 * s, 2.8 * s), house_c,
                                 bevel=0.12 * s, position=(0, 0.6 * s, -0.4 * s)),
                   parts.rounded("counterweight", "Counterweight", (2.5 * s, 0.85 * s, 0.7 * s),
                                 "#333333", bevel=0.28 * s, position=(0, 0.6 * s, -1.85 * s)),
                   parts.rounded("hood", "EngineHood", (1.3 * s, 0.25 * s, 1.2 * s), house_c,
                                 bevel=0.08 * s, position=(0.5 * s, 1.2 * s, -1.0 * s)),
                   box("hoodGrille", "HoodGrille", (1.0 * s, 0.02, 0.9 * s), parts.DARK,
                       position=(0.5 * s, 1.33 * s, -1.0 * s), texture="stripes"),
                   parts.cab("cab", "Cab", 1.0 * s, 1.4 * s, 1.3 * s, look["cab"],
                             (-0.6 * s, 0.9 * s, 0.3 * s), slant=0.15 * s),
                   boom_base,
                   arm,
               ] + _details({"details": [d for d in look["details"] if d != "blade"]},
                            {"roof": (-0.6 * s, 2.3 * s, 0.3 * s), "front": 1.0 * s,
                             "back": -2.2 * s, "width": 2.4 * s, "low": 0.1 * s,
                             "high": 1.0 * s}))
    kids = _tracks(3.6 * s, 1.1 * s, 0.8 * s, 0.7 * s) + [
        parts.rounded("carbody", "Carbody", (1.6 * s, 0.45 * s, 2.4 * s), parts.DARK,
                      position=(0, 0.5 * s, 0)),
        parts.shaped("turntable", "Turntable", "tube", "#333333", size=(1.6 * s, 0.25 * s, 1.6 * s),
                     inner=0.5 * s, position=(0, 0.9 * s, 0)),
        body,
    ]
    drive = {"maxSpeed": 7, "acceleration": 4, "turnRate": 50}
    tracks = comp("Excavator", ExcavatorTrack1=ref("trackL"), ExcavatorTrack2=ref("trackR"))
    return _root("Excavator", "Excavator" + look["suffix"], (3.0 * s, 3.0 * s, 4.0 * s),
                 12000, drive, kids + _details({"details": [d for d in look["details"] if d == "blade"]},
                                       {"roof": (0, 0, 0), "front": 1.8 * s, "back": -1.8 * s,
                                        "width": 2.9 * s, "low": 0, "high": 0}),
                 motor="motor_diesel", extra=[tracks])


# ---------------------------------------------------------------------------------------------
# The wheel loader: big wheels, a lift arm in front and its bucket.

LOADER_LOOKS = [
    {"details": ["beacon", "lamps"], "suffix": "Yellow", "body": "#f2b705", "arm": "#3a3a3a", "scale": 1.0},
    {"details": ["exhaust", "rails"], "suffix": "Green", "body": "#4f9d3a", "arm": "#4f9d3a", "scale": 1.1},
    {"details": ["twinBeacons", "guard"], "suffix": "Gray", "body": "#8c949c", "arm": "#c8382c", "scale": 0.95},
]


def loader(i):
    look = LOADER_LOOKS[i]
    s = look["scale"]
    body_c, arm_c = look["body"], look["arm"]
    arm_l, arm_p = 2.6 * s, 25
    tip = _polar(arm_l, arm_p)  # the bucket's pivot, (z, y) from the arm's
    arm_at = (0, 1.9 * s, 1.0 * s)
    # Two lift arms bowed over the front wheels, a cross tube between them, a lift cylinder
    # under each and a tilt cylinder from the cross tube to the bucket.
    beam = parts.band([(0, 0), (1.2 * s, -0.2 * s), tip], [0.36 * s, 0.42 * s, 0.3 * s])
    beams = [parts.slab("beamL", "BeamL", beam, 0.22 * s, arm_c, position=(-0.9 * s, 0, 0)),
             parts.slab("beamR", "BeamR", beam, 0.22 * s, arm_c, position=(0.9 * s, 0, 0))]
    cross = cyl("crossTube", "CrossTube", 0.26 * s, 1.8 * s, arm_c, position=(0, -0.3 * s, 1.3 * s),
                rotation=(0, 0, 90))
    lift = [parts.ram(f"liftRam{k}", (x, 0.75 * s, 0.45 * s), (x, -0.38 * s, 1.1 * s), (0, 0, 0),
                      arm_at, 0.2 * s, arm_c, piece=0.75) for k, x in enumerate((-0.6 * s, 0.6 * s))]
    # Long pieces: with the bucket tipped right down the ends are far apart.
    tilt_base, tilt_rod = parts.ram("tiltRam", (0, -0.1 * s, 0.6 * s), (0, 0.45 * s, 0.12 * s),
                                    (0, 0, 0), (0, tip[1], tip[0]), 0.22 * s, arm_c, piece=0.66)
    shell = [(0.14, 0.55), (0.1, 0.0), (0.2, -0.4), (0.45, -0.5), (1.3, -0.5), (1.3, -0.42),
             (0.5, -0.42), (0.3, -0.33), (0.22, 0.0), (0.3, 0.55)]
    plate = [(0.14, 0.55), (0.1, 0.0), (0.2, -0.4), (0.45, -0.5), (1.3, -0.5), (0.75, 0.2)]
    bw = 2.4 * s
    bucket = obj("LoaderBucket", "LoaderBucket", position=(0, tip[1], tip[0]),
                 components=[comp("LoaderBucket")], children=[
                     # Solid: the bucket pushes what lies in the loader's way.
                     obj("lbBack", "BucketBack", position=(0, 0, 0.2 * s), components=[
                         comp("BoxCollider", size=vec((bw, 1.0 * s, 0.12 * s)))]),
                     parts.slab("lbShell", "BucketShell", [(z * s, y * s) for z, y in shell], bw,
                                parts.STEEL),
                     parts.slab("lbSide0", "BucketSide0", [(z * s, y * s) for z, y in plate],
                                0.06 * s, parts.STEEL, position=(-bw / 2 - 0.03 * s, 0, 0)),
                     parts.slab("lbSide1", "BucketSide1", [(z * s, y * s) for z, y in plate],
                                0.06 * s, parts.STEEL, position=(bw / 2 + 0.03 * s, 0, 0)),
                     parts.rounded("lbEdge", "Edge", (bw, 0.08 * s, 0.16 * s), parts.CHROME,
                                   bevel=0.02, position=(0, -0.46 * s, 1.3 * s)),
                     tilt_rod,
                 ])
    arm = obj("LoaderArm", "LoaderArm", position=arm_at, components=[comp("LoaderArm")],
              children=beams + [cross, tilt_base, lift[0][1], lift[1][1], bucket])
    # The rear frame starts well behind the hitch pin and the front frame well ahead of it,
    # with a narrow neck and two plates round the pin, so the halves clear each other at full
    # lock. The rear half (cab, engine, counterweight) bends: the front carries the arm, the
    # bucket's collider and the joints.
    hitch = (0, 1.0 * s, -0.25 * s)
    rear_side = [(-2.75 * s, 0.6 * s), (-0.7 * s, 0.6 * s), (-0.7 * s, 1.8 * s),
                 (-1.2 * s, 1.8 * s), (-2.5 * s, 1.62 * s), (-2.8 * s, 1.2 * s)]
    steer_barrels, steer_rods = _steering_rams((0.78 * s, 1.0 * s, 0.4 * s),
                                               (0.78 * s, 1.0 * s, -0.75 * s), 0.14 * s, arm_c,
                                               piece=0.66)
    wheels = _wheels("wheel", 1.15 * s, [1.0 * s, -1.6 * s], 1.5 * s, 0.6 * s)
    fenders = []
    for k, (z, x) in enumerate(((1.0 * s, 1.15 * s), (-1.6 * s, 1.15 * s))):
        for side, sx in enumerate((-x, x)):
            fenders.append(parts.slab(f"fender{k}{side}", f"Fender{k}{side}",
                                      [(-0.85 * s, 0), (0.85 * s, 0), (0.6 * s, 0.15 * s),
                                       (-0.6 * s, 0.15 * s)], 0.65 * s, body_c,
                                      position=(sx, 1.55 * s, z)))
    roof = (0, 3.2 * s, -0.8 * s)
    front_details, rear_details = _split_details(
        look, {"roof": roof, "front": 1.8 * s, "back": -2.8 * s, "width": 2.0 * s,
               "low": 0.6 * s, "high": 1.6 * s},
        {"roof": roof, "front": -0.7 * s, "back": -2.8 * s, "width": 2.0 * s, "low": 0.6 * s,
         "high": 1.6 * s})
    rear = parts.hinged("rearHalf", "RearHalf", hitch, [
        parts.slab("rearFrame", "RearFrame", rear_side, 2.0 * s, body_c),
        parts.rounded("rearNeck", "RearNeck", (0.8 * s, 0.5 * s, 0.6 * s), body_c,
                      position=(0, 1.0 * s, -0.55 * s)),
        box("engineGrille", "EngineGrille", (1.6 * s, 0.6 * s, 0.04), parts.DARK,
            position=(0, 1.2 * s, -2.8 * s), texture="stripes"),
        parts.rounded("counterweight", "Counterweight", (2.1 * s, 0.5 * s, 0.3 * s), parts.DARK,
                      position=(0, 0.75 * s, -2.85 * s)),
        parts.cab("cab", "Cab", 1.5 * s, 1.4 * s, 1.4 * s, body_c, (0, 1.8 * s, -0.8 * s),
                  slant=0.2 * s),
    ] + fenders[2:] + wheels[2:] + steer_rods + rear_details, -HITCH_BEND, HITCH_SPEED)
    kids = [
        parts.rounded("frontFrame", "FrontFrame", (1.4 * s, 0.8 * s, 1.6 * s), body_c,
                      bevel=0.1 * s, position=(0, 1.0 * s, 1.0 * s)),
        cyl("hitch", "Hitch", 0.35 * s, 0.9 * s, parts.DARK, position=hitch),
    ] + [parts.rounded(f"hitchPlate{k}", f"HitchPlate{k}", (0.7 * s, 0.12 * s, 0.7 * s), body_c,
                       position=(0, y, -0.15 * s))
         for k, y in enumerate((0.62 * s, 1.38 * s))] + [
        lift[0][0], lift[1][0],
        arm,
        rear,
    ] + fenders[:2] + wheels[:2] + steer_barrels + front_details
    drive = {"maxSpeed": 9, "acceleration": 4, "turnRate": 55}
    return _root("Loader", "Loader" + look["suffix"], (2.6 * s, 3.2 * s, 5.0 * s), 9000, drive,
                 kids, motor="motor_diesel")


# ---------------------------------------------------------------------------------------------
# The road roller: a steel drum in a yoke in front, the engine body on its tyres behind, and the
# operator's platform under a canopy on four posts.

ROLLER_LOOKS = [
    {"details": ["beacon"], "suffix": "Yellow", "body": "#f2b705", "drum": "#6f7479", "scale": 1.0},
    {"details": ["lamps", "twinBeacons"], "drumTex": "checker", "suffix": "Orange", "body": "#e87722", "drum": "#55595e", "scale": 1.1},
    {"details": ["roofBox", "rails"], "suffix": "Green", "body": "#3f8f3a", "drum": "#8a8f94", "scale": 0.9},
]


def road_roller(i):
    look = ROLLER_LOOKS[i]
    s = look["scale"]
    body_c = look["body"]
    yoke_side = [(-0.5 * s, 0.95 * s), (0.5 * s, 0.95 * s), (0.28 * s, 0), (-0.28 * s, 0)]
    drum = obj("Drum", "Drum", position=(0, 0.75 * s, 1.3 * s), children=[
        obj("drumShell", "DrumShell", rotation=(0, 0, 90), components=[
            renderer("cylinder", (1.5 * s, 2.2 * s, 1.5 * s), look["drum"], look.get("drumTex", "stripes")),
            comp("Offset", **SCROLL)]),
        parts.rounded("drumFrame", "DrumFrame", (2.5 * s, 0.3 * s, 0.5 * s), body_c,
                      bevel=0.06 * s, position=(0, 0.95 * s, 0)),
    ] + [parts.slab(f"yoke{k}", f"Yoke{k}", yoke_side, 0.1 * s, body_c, position=(x, 0, 0))
         for k, x in enumerate((-1.2 * s, 1.2 * s))]
      + [parts.shaped(f"drumRing{k}", f"DrumRing{k}", "tube", parts.DARK,
                      size=(1.56 * s, 0.06 * s, 1.56 * s), inner=1.3 * s, position=(x, 0, 0),
                      rotation=(0, 0, 90)) for k, x in enumerate((-1.08 * s, 1.08 * s))]
      + [cyl(f"drumHub{k}", f"DrumHub{k}", 0.45 * s, 0.2 * s, parts.DARK, position=(x, 0, 0),
             rotation=(0, 0, 90)) for k, x in enumerate((-1.25 * s, 1.25 * s))])
    frame_side = [(-2.1 * s, 0.55 * s), (0.0, 0.55 * s), (0.1 * s, 1.2 * s), (-0.55 * s, 1.45 * s),
                  (-2.0 * s, 1.45 * s), (-2.15 * s, 1.0 * s)]
    seat = [(0, 0), (0.5, 0), (0.5, 0.12), (0.08, 0.12), (0.02, 0.6), (-0.08, 0.6)]
    roof_y = 3.0 * s
    # The drum's half bends at the hitch pin; the rear frame with the operator's platform, the
    # body and its collider stay as they drive.
    hitch = (0, 1.0 * s, 0.05 * s)
    # The frame is narrower than the wheel track, so the cylinders run along its sides.
    steer_barrels, steer_rods = _steering_rams((0.85 * s, 1.0 * s, -0.6 * s),
                                               (0.85 * s, 1.0 * s, 0.65 * s), 0.13 * s, body_c,
                                               piece=0.66)
    anchors = {"roof": (0, roof_y + 0.06 * s, -0.85 * s), "front": 2.05 * s, "back": -2.15 * s,
               "width": 1.8 * s, "low": 0.5 * s, "high": 1.3 * s}
    front_details, rear_details = _split_details(look, anchors, dict(anchors, front=hitch[2]))
    front = parts.hinged("frontHalf", "FrontHalf", hitch, [
        drum,
        parts.rounded("frontFrame", "FrontFrame", (1.0 * s, 0.5 * s, 0.75 * s), body_c,
                      position=(0, 1.25 * s, 0.75 * s)),
        parts.rounded("hitchBeam", "HitchBeam", (1.7 * s, 0.2 * s, 0.25 * s), body_c,
                      position=(0, 1.0 * s, 0.65 * s)),
    ] + [parts.rounded(f"hitchPlate{k}", f"HitchPlate{k}", (0.45 * s, 0.1 * s, 0.5 * s), body_c,
                       position=(0, y, 0.2 * s)) for k, y in enumerate((0.5 * s, 1.45 * s))]
      + steer_rods + front_details, HITCH_BEND, HITCH_SPEED)
    kids = [
        front,
        cyl("hitch", "Hitch", 0.35 * s, 0.8 * s, parts.DARK, position=hitch),
        parts.slab("frame", "Frame", frame_side, 1.5 * s, body_c),
        box("engineGrille", "EngineGrille", (1.2 * s, 0.5 * s, 0.04), parts.DARK,
            position=(0, 1.0 * s, -2.13 * s), texture="stripes"),
        parts.rounded("platform", "Platform", (1.6 * s, 0.12 * s, 1.2 * s), parts.DARK,
                      position=(0, 1.5 * s, -0.7 * s)),
        parts.slab("seat", "Seat", [(z * s, y * s) for z, y in seat], 0.55 * s, "#222222",
                   position=(0, 1.56 * s, -1.1 * s)),
        parts.shaped("steeringWheel", "SteeringWheel", "tube", parts.DARK,
                     size=(0.4 * s, 0.04, 0.4 * s), inner=0.32 * s, position=(0, 2.1 * s, -0.35 * s),
                     rotation=(-35, 0, 0)),
        cyl("steeringColumn", "SteeringColumn", 0.06, 0.6 * s, parts.DARK,
            position=(0, 1.8 * s, -0.25 * s), rotation=(-35, 0, 0)),
        parts.rounded("canopy", "Canopy", (1.9 * s, 0.12 * s, 1.8 * s), "#e8e8e8", bevel=0.04,
                      position=(0, roof_y, -0.85 * s)),
        box("canopyPostL", "CanopyPostL", (0.08, 1.5 * s, 0.08), "#333333",
            position=(-0.85 * s, roof_y - 0.75 * s, -0.05 * s)),
        box("canopyPostR", "CanopyPostR", (0.08, 1.5 * s, 0.08), "#333333",
            position=(0.85 * s, roof_y - 0.75 * s, -0.05 * s)),
        box("canopyPostRL", "CanopyPostRL", (0.08, 1.5 * s, 0.08), "#333333",
            position=(-0.85 * s, roof_y - 0.75 * s, -1.65 * s)),
        box("canopyPostRR", "CanopyPostRR", (0.08, 1.5 * s, 0.08), "#333333",
            position=(0.85 * s, roof_y - 0.75 * s, -1.65 * s)),
    ] + steer_barrels
    kids += _wheels("wheel", 1.0 * s, [-1.5 * s], 1.2 * s, 0.5 * s)
    drive = {"maxSpeed": 6, "acceleration": 3, "turnRate": 45}
    drum_drive = comp("Buildozer", BuildozerWheel=ref("drumShell"))
    return _root("RoadRoller", "RoadRoller" + look["suffix"], (2.4 * s, 2.2 * s, 4.4 * s), 8000,
                 drive, kids + rear_details, motor="motor_diesel", extra=[drum_drive])


def display_model(role, i, prefix):
    """The looks of vehicle i of a role without its physics and controls (the menu's showroom):
    the root's parts, ids prefixed so that several stand in one scene."""
    def strip(o):
        out = {k: v for k, v in o.items() if k not in ("components", "children", "tag")}
        out["id"] = f"{prefix}.{o['id']}"
        comps = [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]
        if comps:
            out["components"] = comps
        if o.get("children"):
            out["children"] = [strip(c) for c in o["children"]]
        return out
    return [strip(c) for c in ROLES[role][0](i)["children"]]


# Role name -> (builder, prefab names in vehicle index order).
ROLES = {
    "Truck": (dump_truck, ["DumpTruck" + l["suffix"] for l in TRUCK_LOOKS]),
    "Lifter": (lifter, ["Lifter" + l["suffix"] for l in LIFTER_LOOKS]),
    "Excavator": (excavator, ["Excavator" + l["suffix"] for l in EXCAVATOR_LOOKS]),
    "CarryTruck": (carry_truck, ["CarryTruck" + l["suffix"] for l in CARRY_LOOKS]),
    "Loader": (loader, ["Loader" + l["suffix"] for l in LOADER_LOOKS]),
    "RoadRoller": (road_roller, ["RoadRoller" + l["suffix"] for l in ROLLER_LOOKS]),
}

# The inner objects a scene reaches into, per role.
PARTS = {
    "Truck": {"load": "SandLoad", "stones": "StoneLoad", "body": "SandTruckBack",
              "tailgate": "BackEndPlate", "pour": "Pouring"},
    "CarryTruck": {"load": "SandLoad", "stones": "StoneLoad", "body": "SandTruckBack",
                   "tailgate": "BackEndPlate", "pour": "Pouring"},
    "Lifter": {"fork": "Fork"},
    "Excavator": {"arm": "Arm", "shortArm": "ShortArm", "bucket": "Bucket", "body": "Body"},
    "Loader": {"arm": "LoaderArm", "bucket": "LoaderBucket"},
    "RoadRoller": {"drum": "Drum"},
}


def all_prefabs():
    """(prefab name, objects) for every vehicle prefab."""
    out = []
    for role, (build, names) in ROLES.items():
        for i, name in enumerate(names):
            out.append((name, role, [build(i)]))
    return out
