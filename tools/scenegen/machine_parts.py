"""Parts of the machines made of the engine's built shapes: rounded boxes, outlines extruded
across the machine, turned parts, tyres, track loops, hydraulic cylinders whose two ends
keep facing each other (the `RamEnd` component), so that they stretch as the joints move, and
the half of an articulated machine that bends at its hitch with the steering (`HitchBend`).

Outlines are lists of (forward, up) points in metres, in the part's own frame.
"""

import math

from lib import comp, material, num, obj, vec

STEEL = "#5a5f66"
DARK = "#2b2b2b"
RUBBER = "#1e1e1e"
CHROME = "#d5d9dc"
GLASS = "#6f8fa6"
RIM = "#9aa0a6"


def shaped(oid, name, shape, color, *, size=None, position=None, rotation=None, texture=None,
           tiling=None, children=None, extra=None, active=True, tag=None, **params):
    """An object with one renderer of a built (or simple) shape and its parameters."""
    fields = {"shape": shape}
    if size is not None:
        fields["size"] = vec(size)
    for key in ("bevel", "inner"):
        if params.get(key):
            fields[key] = num(params[key])
    for key in ("segments", "count"):
        if params.get(key):
            fields[key] = int(params[key])
    if params.get("profile"):
        fields["profile"] = [vec(p) for p in params["profile"]]
    unknown = set(params) - {"bevel", "inner", "segments", "count", "profile"}
    if unknown:
        raise ValueError(f"unknown shape parameters {sorted(unknown)}")
    comps = [comp("MeshRenderer", **fields, materials=[material("Main", color, texture, tiling)])]
    return obj(oid, name, tag=tag, active=active, position=position, rotation=rotation,
               components=comps + (extra or []), children=children)


def rounded(oid, name, size, color, *, bevel=None, **kw):
    """A box with its edges taken off (by default a sixth of its thinnest side)."""
    b = min(size) / 6 if bevel is None else min(bevel, min(size) / 2)
    return shaped(oid, name, "bevel_box", color, size=size, bevel=b, **kw)


def slab(oid, name, outline, width, color, **kw):
    """An outline seen from the side, extruded across the machine (x) over `width`."""
    return shaped(oid, name, "extrusion", color, size=(width, 1, 1), profile=outline, **kw)


def turned(oid, name, profile, color, **kw):
    """(radius, height) points turned about the part's up axis."""
    return shaped(oid, name, "lathe", color, profile=profile, **kw)


def band(points, widths):
    """The outline of a beam along the polyline `points` (forward, up), `widths` thick at each
    point: a boom, a stick, a lift arm."""
    n = len(points)
    normals = []
    for i in range(n):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, n - 1)]
        dz, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dz, dy) or 1.0
        normals.append((-dy / length, dz / length))
    top = [(p[0] + nz * w / 2, p[1] + ny * w / 2) for p, (nz, ny), w in zip(points, normals, widths)]
    bottom = [(p[0] - nz * w / 2, p[1] - ny * w / 2)
              for p, (nz, ny), w in zip(points, normals, widths)]
    return bottom + top[::-1]


def wheel(oid, name, diameter, width, position, *, rim=RIM, lugs=0, steer=0):
    """A tyre with its tread, a rim in its dished side and a hub; upright like the cylinder,
    turned onto its side, rolling as the machine moves and turning `steer` degrees at full
    lock (negative behind, 0 fixed)."""
    kids = [
        obj(oid + "Rim", oid + "Rim", components=[
            comp("MeshRenderer", shape="cylinder", size=vec((diameter * 0.5, width * 0.8,
                                                             diameter * 0.5)),
                 materials=[material("Rim", rim)])]),
        obj(oid + "Hub", oid + "Hub", components=[
            comp("MeshRenderer", shape="cylinder", size=vec((diameter * 0.18, width * 0.9,
                                                             diameter * 0.18)),
                 materials=[material("Hub", DARK)])]),
    ]
    return shaped(oid, name, "tyre", RUBBER, size=(diameter, width, diameter), count=lugs,
                  position=position, rotation=(0, 0, 90), children=kids,
                  extra=[comp("WheelSpin", radius=num(diameter / 2), steer=steer or None)])


def track_loop(oid, name, width, height, length, position, *, extra=None, rollers=True):
    """A crawler track with its links, the texture running along it, and its sprocket, idler
    and rollers showing on the outer side."""
    kids = []
    if rollers:
        r = height / 2
        for i, (z, d) in enumerate(((length / 2 - r, height * 0.75), (-length / 2 + r, height * 0.8))):
            kids.append(obj(f"{oid}Wheel{i}", f"{oid}Wheel{i}", position=(0, 0, z),
                            rotation=(0, 0, 90), components=[
                                comp("MeshRenderer", shape="cylinder",
                                     size=vec((d, width * 1.04, d)),
                                     materials=[material("Steel", STEEL)]),
                                comp("WheelSpin", radius=num(d / 2))]))
        inner = length - 2 * height
        for i in range(3):
            z = -inner / 2 + inner * i / 2
            kids.append(obj(f"{oid}Roller{i}", f"{oid}Roller{i}", position=(0, -r * 0.45, z),
                            rotation=(0, 0, 90), components=[
                                comp("MeshRenderer", shape="cylinder",
                                     size=vec((r * 0.6, width * 1.03, r * 0.6)),
                                     materials=[material("Steel", DARK)])]))
    return shaped(oid, name, "track", RUBBER, size=(width, height, length), position=position,
                  texture="tread", extra=extra, children=kids)


def _aim(frm, to):
    """The (pitch, yaw, 0) rotation that points +Z from `frm` to `to`."""
    dx, dy, dz = (t - f for t, f in zip(to, frm))
    length = math.sqrt(dx * dx + dy * dy + dz * dz) or 1.0
    return (-math.degrees(math.asin(max(-1.0, min(1.0, dy / length)))),
            math.degrees(math.atan2(dx, dz)), 0)


def ram(oid, base_at, tip_at, base_origin, tip_origin, thick, color, piece=0.62):
    """A hydraulic cylinder: (barrel, rod) objects, the barrel placed at `base_at` in one part
    and the rod at `tip_at` in another; `base_origin` and `tip_origin` are where those parts'
    origins are in a frame common to both at rest, which sets the length and the rest aim.
    Barrel and rod are each `piece` of the rest length: the cylinder looks whole while its
    ends are between one and two pieces apart."""
    a = tuple(o + p for o, p in zip(base_origin, base_at))
    b = tuple(o + p for o, p in zip(tip_origin, tip_at))
    length = math.dist(a, b) * piece
    barrel = obj(oid + "Barrel", oid + "Barrel", position=base_at, rotation=_aim(a, b),
                 components=[comp("RamEnd", target={"ref": oid + "Rod"})], children=[
                     obj(oid + "BarrelTube", oid + "BarrelTube", position=(0, 0, length / 2),
                         rotation=(90, 0, 0), components=[
                             comp("MeshRenderer", shape="cylinder",
                                  size=vec((thick, length, thick)),
                                  materials=[material("Barrel", color)])])])
    rod = obj(oid + "Rod", oid + "Rod", position=tip_at, rotation=_aim(b, a),
              components=[comp("RamEnd", target={"ref": oid + "Barrel"})], children=[
                  obj(oid + "RodBar", oid + "RodBar", position=(0, 0, length / 2),
                      rotation=(90, 0, 0), components=[
                          comp("MeshRenderer", shape="cylinder",
                               size=vec((thick * 0.55, length, thick * 0.55)),
                               materials=[material("Rod", CHROME)])])])
    return barrel, rod


def hinged(oid, name, pivot, parts, bend, speed=60):
    """The half of an articulated machine that turns about the hitch pin at `pivot` with the
    steering, `bend` degrees at full lock (negative for a rear half). `parts` are placed in the
    machine's frame, as if the machine were one piece; they are moved onto the pivot here."""
    for p in parts:
        at = p.get("position", [0, 0, 0])
        moved = [a - b for a, b in zip(at, pivot)]
        if any(num(v) for v in moved):
            p["position"] = vec(moved)
        else:
            p.pop("position", None)
    return obj(oid, name, position=pivot, components=[comp("HitchBend", angle=bend, speed=speed)],
               children=parts)


def cab(oid, name, width, height, length, color, position, *, slant=0.35, glass=GLASS,
        front_glass=True, children=None):
    """A cab: its side outline with a raked windscreen, extruded across, and its windows (the
    windscreen, the two side windows and the rear one) a little proud of the panels."""
    l2 = length / 2
    outline = [(-l2, 0), (l2, 0), (l2, height * 0.5), (l2 - slant, height), (-l2, height)]
    rake = math.degrees(math.atan2(slant, height * 0.5))
    kids = []
    if front_glass:
        glass_h = math.hypot(slant, height * 0.5) * 0.85
        kids.append(obj(oid + "Windscreen", "Window", position=(0, height * 0.75, l2 - slant / 2 + 0.02),
                        rotation=(-rake, 0, 0), components=[
                            comp("MeshRenderer", shape="box", size=vec((width * 0.86, glass_h, 0.03)),
                                 materials=[material("Glass", glass)])]))
    side_l = length - slant - 0.25
    for i, x in enumerate((-width / 2 - 0.01, width / 2 + 0.01)):
        kids.append(obj(f"{oid}Side{i}", f"SideWindow{i}",
                        position=(x, height * 0.72, -l2 + 0.12 + side_l / 2), components=[
                            comp("MeshRenderer", shape="box", size=vec((0.03, height * 0.38, side_l)),
                                 materials=[material("Glass", glass)])]))
    kids.append(obj(oid + "Rear", "RearWindow", position=(0, height * 0.72, -l2 - 0.01), components=[
        comp("MeshRenderer", shape="box", size=vec((width * 0.7, height * 0.32, 0.03)),
             materials=[material("Glass", glass)])]))
    return slab(oid, name, outline, width, color, position=position,
                children=kids + (children or []))


def teeth(prefix, width, count, lip, color=CHROME, length=0.18, rotation=(0, 0, 0)):
    """A row of bucket teeth along the lip at `lip` (x ignored), pointing forward."""
    out = []
    tooth = [(0, -0.03), (length, 0), (0, 0.05)]
    for i in range(count):
        x = -width / 2 + width * (i + 0.5) / count
        out.append(slab(f"{prefix}{i}", f"Tooth{i}", tooth, width / count * 0.45, color,
                        position=(x, lip[1], lip[2]), rotation=rotation))
    return out
