"""Site dressing of the gameplay scenes: what makes each level's ground read as a construction
site, and the floodlight masts that light the play area by night.

Every level carries its own dressing (only the live level is active, so only its props are
drawn): patches of dirt, gravel and sand on its ground, and round its site plane a run of mesh
fence panels on concrete feet, concrete barriers, cones, a warning sign, pallets of bags, a site
cabin and a tower crane. The site plane holds the level's road, course and work areas, so
everything that stands stands outside it; the patches lie flat and have nothing to hit. Only the
cabin and the crane's foot are solid, and only well clear of the level's own solids and inside
the trees that line the ring road, so no route, work area, scripted run or traffic meets them.

The masts stand at the corners of the play area, clear of every level's route, and have no
colliders, so no scripted run can touch them; their lamp heads are inactive by day and switched
on by the scene's DayNightLook when the player chose night on the main menu.
"""

import math

from lib import ahead, box, comp, cyl, obj, plane, prefab, solid
from machine_parts import rounded, shaped

# Corners of the play area, inside the ring road and outside the routes' middle.
MASTS = [(-62, -62), (62, -62), (62, 62), (-62, 62)]
MAST_HEIGHT = 14

CONCRETE = "#b4b0a8"
STEEL = "#8a9096"
MACHINE_YELLOW = "#f2b705"
SAFETY_ORANGE = "#ff6a13"

# Solid props keep this far (metres, on the ground) from any solid, trigger or placed piece of
# their level, and stand inside the trees along the ring road (which is at 135).
CLEARANCE = 8
SOLID_REACH = 112


def repeated(o, count, step):
    """The object `o` with its renderer drawn `count` times, each `step` (x, y, z in its
    parent's frame, metres) on from the one before: one object for a row of alike parts."""
    if count > 1:
        r = next(c for c in o["components"] if c["type"] == "MeshRenderer")
        r["repeat"] = int(count)
        r["step"] = [round(v, 4) for v in step]
    return o


def row(oid, name, parts, count, step, position, rotation=None):
    """`count` copies of a prop made of `parts`, `step` apart in the row's frame and centred on
    `position`: one object per part however long the row."""
    back = [-(count - 1) / 2 * v for v in step]
    for p in parts:
        at = p.get("position", [0, 0, 0])
        p["position"] = [round(at[i] + back[i], 4) for i in range(3)]
        repeated(p, count, step)
    return obj(oid, name, position=position, rotation=rotation, children=parts)


def _yaw_to_centre(x, z):
    return math.degrees(math.atan2(-x, -z))


def floodlights():
    kids = []
    for i, (x, z) in enumerate(MASTS):
        yaw = _yaw_to_centre(x, z)
        kids.append(obj(f"mast{i}", f"FloodlightMast{i}", position=(x, 0, z),
                        rotation=(0, yaw, 0), children=[
            box(f"mast{i}Foot", "Foot", (1.2, 0.5, 1.2), "#8a8a8a", position=(0, 0.25, 0)),
            cyl(f"mast{i}Pole", "Pole", 0.35, MAST_HEIGHT, "#9aa0a6",
                position=(0, MAST_HEIGHT / 2, 0)),
            box(f"mast{i}Frame", "Frame", (2.4, 0.9, 0.3), "#3a3f45",
                position=(0, MAST_HEIGHT, 0.2)),
            obj(f"mast{i}Lamp", "Lamp", active=False, position=(0, MAST_HEIGHT, 0.4),
                rotation=(32, 0, 0), components=[
                    comp("Light", kind="spot", color="#fff1d6", intensity=28, range=75,
                         spotAngle=80)],
                children=[box(f"mast{i}Glow", "Glow", (2.2, 0.7, 0.08), "#fff6e0",
                              texture="glow")]),
        ]))
    return obj("floodlights", "Floodlights", children=kids)


def lamp_ids():
    return [f"mast{i}Lamp" for i in range(len(MASTS))]


# ---------------------------------------------------------------------------------------------
# The props, at the sizes of the real pieces. Each is one prefab, so a level places it by name.

FENCE_PANEL = 3.5  # metres between the feet of a fence run
FENCE_RUN = 42     # longest run along the far end


def site_fence():
    """One mesh fence panel, 3.5 x 2 m, along +X from its foot at the origin; a run of them
    shares feet, so the panel carries only its left foot and post."""
    h, w = 2.0, FENCE_PANEL
    return obj("SiteFence", "SiteFence", children=[
        box("foot", "Foot", (0.65, 0.14, 0.24), CONCRETE, position=(0, 0.07, 0),
            texture="concrete"),
        cyl("post", "Post", 0.05, h, STEEL, position=(0, 0.14 + h / 2, 0)),
        box("rail", "Rail", (w, 0.04, 0.04), STEEL, position=(w / 2, 0.14 + h - 0.02, 0)),
        # Fine checks seen through: the wire mesh.
        box("mesh", "Mesh", (w, h - 0.06, 0.01), "#c9ced2a0", position=(w / 2, 0.14 + h / 2, 0),
            texture="checker", tiling=(7, 7)),
    ])


# A concrete road barrier seen from its end: 0.6 m at the base, 0.8 m tall, 0.15 m at the top.
BARRIER_PROFILE = [(-0.3, 0), (0.3, 0), (0.3, 0.08), (0.12, 0.28), (0.075, 0.8),
                   (-0.075, 0.8), (-0.12, 0.28), (-0.3, 0.08)]
BARRIER_LENGTH = 3.0


def barrier_parts(prefix=""):
    """A 3 m concrete barrier along +X, its hazard band on both faces."""
    return [
        shaped(prefix + "block", "Block", "extrusion", CONCRETE, size=(BARRIER_LENGTH, 1, 1),
               profile=BARRIER_PROFILE, texture="concrete"),
        box(prefix + "band", "Band", (BARRIER_LENGTH - 0.2, 0.16, 0.23), MACHINE_YELLOW,
            position=(0, 0.5, 0), texture="hazard", tiling=(2, 2)),
    ]


def site_barrier():
    return obj("SiteBarrier", "SiteBarrier", children=barrier_parts())


# A traffic cone turned from its outline: 0.7 m tall on a square black foot.
CONE_PROFILE = [(0.2, 0.04), (0.185, 0.1), (0.035, 0.7), (0, 0.7)]


def cone_parts(prefix=""):
    """The look of a cone: the foot, the orange body and a white band."""
    return [
        box(prefix + "base", "Base", (0.5, 0.04, 0.5), "#222222", position=(0, 0.02, 0)),
        shaped(prefix + "body", "Body", "lathe", SAFETY_ORANGE, profile=CONE_PROFILE,
               segments=12),
        shaped(prefix + "band", "Band", "lathe", "#f2f2f2",
               profile=[(0.15, 0.25), (0.108, 0.45)], segments=12),
    ]


def site_cone():
    return obj("SiteCone", "SiteCone", children=cone_parts())


def warning_sign():
    """A triangular warning sign on a post, facing -Z (the way a level starts)."""
    tri = [(-0.5, 0), (0.5, 0), (0, 0.87)]
    inner = [(-0.38, 0.07), (0.38, 0.07), (0, 0.73)]
    return obj("WarningSign", "WarningSign", children=[
        cyl("post", "Post", 0.08, 2.2, STEEL, position=(0, 1.1, 0)),
        # The outlines are extruded across x, so the sign turns a quarter to face -Z.
        obj("face", "Face", position=(0, 1.75, -0.06), rotation=(0, 90, 0), children=[
            shaped("rim", "Rim", "extrusion", "#c8281e", size=(0.04, 1, 1), profile=tri),
            shaped("field", "Field", "extrusion", "#f5f5f0", size=(0.05, 1, 1), profile=inner),
            box("mark", "Mark", (0.06, 0.3, 0.07), "#1e1e1e", position=(0, 0.4, 0)),
        ]),
    ])


CABIN = (6.0, 2.6, 2.4)  # length, height, depth


def site_cabin():
    """A 6 x 2.4 m site cabin standing on blocks, its door and windows facing -Z."""
    l, h, d = CABIN
    return obj("SiteCabin", "SiteCabin", children=[
        rounded("body", "Body", (l, h, d), "#e9e4d6", bevel=0.08, position=(0, 0.3 + h / 2, 0),
                texture="stripes", tiling=(3, 3)),
        box("skirt", "Skirt", (l - 0.4, 0.3, d - 0.3), "#3a3a3a", position=(0, 0.15, 0)),
        box("roof", "Roof", (l + 0.1, 0.12, d + 0.1), "#6f7479", position=(0, 0.36 + h, 0)),
        box("door", "Door", (0.95, 2.0, 0.06), "#2f6fb5", position=(-1.8, 1.35, -d / 2 - 0.02)),
        repeated(box("windows", "Windows", (1.4, 0.9, 0.06), "#5d7a8c",
                     position=(0.2, 1.75, -d / 2 - 0.02)), 2, (1.8, 0, 0)),
        box("steps", "Steps", (1.2, 0.3, 0.6), STEEL, position=(-1.8, 0.15, -d / 2 - 0.3)),
    ])


CRANE_HEIGHT = 28
CRANE_SECTION = 5.6  # metres of mast between two rows of braces
MAST = 1.6         # the mast's square side
JIB = 32           # reach of the jib from the mast
COUNTER_JIB = 10


def _member(oid, a, b, size, color=MACHINE_YELLOW):
    """A straight member from a to b (x, y, z) in the crane's frame."""
    dx, dy, dz = (b[i] - a[i] for i in range(3))
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    mid = tuple((a[i] + b[i]) / 2 for i in range(3))
    return box(oid, "Member", (size, size, length), color, position=mid, rotation=(pitch, yaw, 0))


def _lattice(oid, name, side, length, bays, position, rotation=None):
    """A square truss of `bays`, upright along its length, its chords a tenth of `side` thick."""
    return shaped(oid, name, "lattice", MACHINE_YELLOW, size=(side, length, side), count=bays,
                  position=position, rotation=rotation)


def tower_crane():
    """A lattice tower crane: a concrete foot, the mast, the slewing cab, the jib along +Z with
    its trolley and hook, and the counter-jib with its weights."""
    top = CRANE_HEIGHT
    jib_start, jib_depth = 1.2, 1.4
    jib = JIB - jib_start
    return obj("TowerCrane", "TowerCrane", children=[
        box("foot", "Foot", (4.5, 1.0, 4.5), CONCRETE, position=(0, 0.5, 0), texture="concrete"),
        _lattice("mast", "Mast", MAST, top, int(top // CRANE_SECTION), (0, top / 2, 0)),
        box("turntable", "Turntable", (2.2, 0.6, 2.2), "#4a4f55", position=(0, top + 0.3, 0)),
        rounded("cab", "Cab", (1.6, 2.0, 2.0), MACHINE_YELLOW, bevel=0.12,
                position=(1.6, top - 0.6, 0.6)),
        box("cabGlass", "CabGlass", (1.3, 1.1, 0.06), "#5d7a8c", position=(1.6, top - 0.3, 1.62)),
        # The tower head the pendants run from.
        _member("headL", (-0.8, top + 0.6, 0), (0, top + 6, 0), 0.18),
        _member("headR", (0.8, top + 0.6, 0), (0, top + 6, 0), 0.18),
        _member("pendantJib", (0, top + 6, 0), (0, top + 1.8, JIB * 0.7), 0.05, "#2b2b2b"),
        _member("pendantCounter", (0, top + 6, 0), (0, top + 1.0, -COUNTER_JIB + 1), 0.05,
                "#2b2b2b"),
        # The jib: the same truss laid along +Z.
        _lattice("jib", "Jib", jib_depth, jib, int(jib // 4),
                 (0, top + 0.6 + jib_depth / 2, jib_start + jib / 2), rotation=(90, 0, 0)),
        box("counterJib", "CounterJib", (1.4, 0.4, COUNTER_JIB), MACHINE_YELLOW,
            position=(0, top + 0.8, -COUNTER_JIB / 2)),
        box("weights", "Counterweights", (2.0, 2.2, 2.4), CONCRETE,
            position=(0, top - 0.3, -COUNTER_JIB + 1.4), texture="concrete"),
        box("trolley", "Trolley", (1.2, 0.4, 1.2), "#4a4f55", position=(0, top + 0.3, JIB * 0.6)),
        cyl("hookLine", "HookLine", 0.04, 12, "#2b2b2b", position=(0, top - 6, JIB * 0.6)),
        box("hookBlock", "HookBlock", (0.6, 0.8, 0.4), SAFETY_ORANGE,
            position=(0, top - 12.4, JIB * 0.6), texture="hazard", tiling=(2, 2)),
    ])


KERB = (0.3, 0.15)  # width and height


def kerb_run(oid, points):
    """A kerb along a polyline of world (x, z) points, one block per leg."""
    w, h = KERB
    kids = []
    for i in range(len(points) - 1):
        (ax, az), (bx, bz) = points[i], points[i + 1]
        length = math.hypot(bx - ax, bz - az) + w  # over the corner, so the run is closed
        kids.append(box(f"{oid}{i}", "Kerb", (w, h, length), CONCRETE,
                        position=((ax + bx) / 2, h / 2, (az + bz) / 2),
                        rotation=(0, math.degrees(math.atan2(bx - ax, bz - az)), 0),
                        texture="concrete"))
    return kids


def ring_kerbs(ring, width):
    """Kerbs along both sides of the square ring road of half size `ring`."""
    kids = []
    for name, side in (("Inner", -1), ("Outer", 1)):
        d = ring + side * (width + KERB[0]) / 2
        corners = [(-d, -d), (-d, d), (d, d), (d, -d), (-d, -d)]
        kids += kerb_run(f"kerb{name}", corners)
    return kids


PROPS = {
    "SiteFence": site_fence,
    "SiteBarrier": site_barrier,
    "SiteCone": site_cone,
    "WarningSign": warning_sign,
    "SiteCabin": site_cabin,
    "TowerCrane": tower_crane,
}


# ---------------------------------------------------------------------------------------------
# A level's dressing, laid out round its site plane


class Site:
    """The level's site plane as a frame: x across it, z along it, from its centre."""

    def __init__(self, site):
        p = site.get("position", [0, 0, 0])
        self.centre = (p[0], 0, p[2])
        self.yaw = site.get("rotation", [0, 0, 0])[1]
        size = site["components"][0]["size"]
        self.hx, self.hz = size[0] / 2, size[2] / 2

    def at(self, x, z, up=0.0):
        return ahead(self.centre, self.yaw, z, side=x, up=up)

    def rot(self, yaw):
        return (0, self.yaw + yaw, 0)


def _fence_run(oid, s, a, b):
    """Mesh fence panels from a to b (site x, z), foot to foot, as one object per kind of part:
    the feet (the last one closes the run), the posts, the top rail and the mesh."""
    length = math.dist(a, b)
    n = max(1, int(length // FENCE_PANEL))
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) - 90
    h, w = 2.0, FENCE_PANEL
    run = n * w
    along = (w, 0, 0)
    return obj(oid, "Fence", position=s.at(a[0], a[1]), rotation=s.rot(yaw), children=[
        repeated(box(oid + "Feet", "Feet", (0.65, 0.14, 0.24), CONCRETE, position=(0, 0.07, 0),
                     texture="concrete"), n + 1, along),
        repeated(cyl(oid + "Posts", "Posts", 0.05, h, STEEL, position=(0, 0.14 + h / 2, 0)),
                 n, along),
        box(oid + "Rail", "Rail", (run, 0.04, 0.04), STEEL,
            position=(run / 2, 0.14 + h - 0.02, 0)),
        # Fine checks seen through: the wire mesh.
        box(oid + "Mesh", "Mesh", (run, h - 0.06, 0.01), "#c9ced2a0",
            position=(run / 2, 0.14 + h / 2, 0), texture="checker", tiling=(7, 7)),
    ])


# Ground patches inside the site, by the site's own texture: (x, z as shares of the half
# sizes, size x, size z, colour, texture). They lie between the site plane and the roads.
PATCHES = {
    "sand": [(-0.55, 0.5, 14, 10, "#9a8468", "dirt"), (0.5, -0.3, 12, 16, "#aaa193", "gravel")],
    "dirt": [(-0.5, 0.45, 12, 14, "#d2b27a", "sand"), (0.55, -0.35, 14, 10, "#aaa193", "gravel")],
    "gravel": [(-0.55, 0.4, 12, 12, "#9a8468", "dirt"), (0.5, -0.4, 10, 14, "#d2b27a", "sand")],
    "concrete": [(-0.5, 0.5, 10, 12, "#9a8468", "dirt"), (0.5, -0.45, 12, 8, "#aaa193", "gravel")],
}


def _ground(L, s, site_texture):
    kids = [plane(f"{L}patch{i}", "Patch", w, d, col, position=s.at(x * s.hx, z * s.hz, 0.015),
                  rotation=s.rot(0), texture=tex)
            for i, (x, z, w, d, col, tex) in enumerate(PATCHES.get(site_texture, []))]
    # Outside the site: a dirt apron under the far fence and a gravel pad for the cabin.
    kids.append(plane(f"{L}apron", "Apron", 2 * s.hx + 16, 10, "#8d7b60",
                      position=s.at(0, s.hz + 5, 0.01), rotation=s.rot(0), texture="dirt"))
    kids.append(plane(f"{L}pad", "CabinPad", 14, 2 * s.hz * 0.5, "#a59c8e",
                      position=s.at(s.hx + 7, s.hz * 0.25, 0.01), rotation=s.rot(0),
                      texture="gravel"))
    return kids


def _xz_distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def _occupied(kids):
    """Ground positions of the level's placed pieces, solids and triggers (nested ones too)."""
    out = []

    def walk(o, origin):
        p = o.get("position", (0, 0, 0))
        here = (origin[0] + p[0], 0, origin[2] + p[2])
        comps = {c["type"] for c in o.get("components", [])}
        # Unplaced pieces (a level's task line on the screen) stand nowhere.
        if "position" in o and ("prefab" in o or comps - {"MeshRenderer"}):
            out.append(here)
        for c in o.get("children", []):
            walk(c, here)

    for k in kids:
        walk(k, (0, 0, 0))
    return out


def _standing(oid, name, prefab_name, position, rotation, footprint, occupied):
    """A prop placed on the ground, solid (`footprint`: x, height, z) only where it cannot meet
    the level's own pieces or the ring road's traffic."""
    clear = max(abs(position[0]), abs(position[2])) < SOLID_REACH and all(
        _xz_distance(position, q) >= CLEARANCE for q in occupied)
    x, h, z = footprint
    return obj(oid, name, position=position, rotation=rotation,
               components=[solid((x, h, z), (0, h / 2, 0))] if clear else None,
               children=[prefab(oid + "Look", prefab_name, "Look")])


def dressing(L, kids):
    """The dressing of the level whose children are `kids`, round its site plane."""
    site = next(k for k in kids if k.get("name") == "Site")
    s = Site(site)
    texture = site["components"][0]["materials"][0].get("texture", "none")
    occupied = _occupied(kids)
    hx, hz = s.hx, s.hz
    far = hz + 3
    parts = _ground(L, s, texture)
    # The fence runs across the far end and turns back along the left side.
    reach = min(hx + 3, -hx - 3 + FENCE_RUN)
    parts.append(_fence_run(f"{L}fenceFar", s, (-hx - 3, far), (reach, far)))
    parts.append(_fence_run(f"{L}fenceLeft", s, (-hx - 3, far - FENCE_RUN / 3), (-hx - 3, far)))
    # Barriers and cones at the right edge, ahead of the start, and the sign that greets it.
    # Three barriers end to end, three cones in a line (nothing hits them, so they are drawn
    # as rows).
    parts.append(row(f"{L}barriers", "Barriers", barrier_parts(f"{L}barrier"), 3,
                     (BARRIER_LENGTH, 0, 0), s.at(hx + 1.5, -hz * 0.55 + BARRIER_LENGTH),
                     s.rot(90)))
    parts.append(row(f"{L}cones", "Cones", cone_parts(f"{L}cone"), 3, (0, 0, 1.6),
                     s.at(hx + 1.2, -hz * 0.55 - 2.5 - 1.6), s.rot(0)))
    parts.append(prefab(f"{L}sign", "WarningSign", "Sign", position=s.at(hx + 2.5, -hz * 0.62),
                        rotation=s.rot(0)))
    # The cabin with its pallets on the gravel pad, and the crane beyond the far right corner.
    parts.append(_standing(f"{L}cabin", "Cabin", "SiteCabin", s.at(hx + 8, hz * 0.25),
                           s.rot(90), (CABIN[0], CABIN[1] + 0.4, CABIN[2]), occupied))
    for i in range(2):
        parts.append(prefab(f"{L}pallet{i}", "BagPack", "Pallet",
                            position=s.at(hx + 4.5 - (i % 2) * 1.6, hz * 0.25 - 5 - i * 1.5),
                            rotation=s.rot(90)))
    # The jib swings over the site.
    parts.append(_standing(f"{L}crane", "Crane", "TowerCrane", s.at(hx + 10, hz + 10),
                           s.rot(-135), (4.5, 1.0, 4.5), occupied))
    return obj(f"{L}dressing", "SiteDressing", children=parts)
