"""The driving levels as courses: the Fork mode's truck levels, the traffic levels, the
carry-truck levels and the road-roller drives.

A course is data: a list of points in the level's own frame (x to the right of the start
heading, z ahead of the start pose; the first point is the start, the last the finish of the
level table), a road width, and features on its straights: gates of cones and narrow passages.
One builder turns a course into road pieces, the barriers along both edges, the cones, the
passage walls, a route object (its children are the points, for the mini-map and the route
arrow) and the checkpoint pose half way along.

The first and the last leg run along the level's heading, so the start pose, the finish, the
unloading stop and everything placed from them stay where the level table puts them; the
straight line between them is closed by the barriers, so a level is won only by driving the
course. The courses get longer swings, sharper turns, narrower roads, gates and passages as
the level number rises.
"""

import math

import sites
from lib import ahead, box, comp, obj, plane, prefab, refs
from pieces import ROUTE_DOTS

# Health levels tag their edges "Walls": every hit costs health (the level's hazard).
WALL_TAG = "Walls"


def zigzag(length, offsets, turn, lead_in=10, lead_out=10, weights=None):
    """Points of a course that swings to each lateral offset in turn and back to the centre
    line: a lead-in straight, then per offset a diagonal of `turn` units ahead and a straight
    hold, then a diagonal back and the lead-out to the finish. The holds share what is left of
    the length by `weights` (a passage needs a longer straight than a gate)."""
    weights = weights or [1] * len(offsets)
    spare = length - lead_in - lead_out - (len(offsets) + 1) * turn
    pts = [(0, 0), (0, lead_in)]
    z = lead_in
    for o, w in zip(offsets, weights):
        hold = spare * w / sum(weights)
        assert hold >= 4, f"course of length {length}: a hold of {hold:.1f} is too short"
        z += turn
        pts.append((o, z))
        z += hold
        pts.append((o, z))
    pts += [(0, length - lead_out), (0, length)]
    return pts


def _course(length, offsets, turn, width, holds, lead_in=10, lead_out=10):
    """A zigzag course; `holds` names the feature on each hold straight: "gate W" (a line of
    cones across the road with an opening W wide), "narrow W" (walls that narrow the road to
    W), or None."""
    assert len(holds) == len(offsets)
    weights = [2 if f and f.startswith("narrow") else 1 for f in holds]
    return {"points": zigzag(length, offsets, turn, lead_in, lead_out, weights),
            "width": width, "features": {2 + 2 * i: f for i, f in enumerate(holds) if f}}


# Per (mode, level index): the course, for the level table's length (check_length holds the
# two equal). The tiers: one swing on a wide road; two swings with a gate; two swings with a
# gate and a passage; three swings on a narrower road. Mode 5's roller is slow and turns wide,
# and a carry truck is parked on its left side at 0.7 of the length (scenes.PARKED), so its
# swings are gentle and reach at most 10 to the left.
COURSES = {
    (1, 0): _course(70, [-12], 14, 10, ["gate 7"]),
    (1, 2): _course(80, [12, -10], 14, 10, ["gate 6.5", None]),
    (1, 5): _course(100, [-14, 12], 14, 9.5, ["gate 6.5", "narrow 6"]),
    (1, 8): _course(100, [14, -14], 14, 9, ["narrow 6", "gate 6"]),
    (1, 10): _course(100, [-13, 12], 13, 9, ["gate 6", "narrow 5.5"]),
    (1, 12): _course(100, [12, -12, 10], 12, 9, ["gate 5.5", "narrow 5.5", None]),
    (1, 14): _course(100, [-14, 14, -10], 12, 9, ["narrow 5.5", "gate 5.5", "narrow 5.5"],
                     lead_in=8, lead_out=8),
    (2, 2): _course(70, [-12], 14, 10, ["gate 7"], lead_out=14),
    (2, 3): _course(100, [14, -12], 14, 9.5, ["gate 6.5", "narrow 6"]),
    (3, 2): _course(70, [12, -10], 12, 10, ["gate 7", None], lead_out=14),
    (3, 3): _course(100, [-14, 12], 14, 9.5, ["narrow 6", "gate 6.5"]),
    (4, 2): _course(70, [-12, 10], 12, 10, [None, "gate 7"], lead_out=14),
    (4, 3): _course(100, [14, -14], 14, 9.5, ["gate 6.5", "narrow 6"]),
    (5, 0): _course(80, [10], 16, 10, ["gate 7"]),
    (5, 2): _course(70, [12], 14, 10, ["narrow 6.5"]),
    (5, 4): _course(70, [8, 14], 12, 10, ["gate 7", "narrow 6.5"], lead_in=8, lead_out=8),
    # The pile levels: the piles lie along the course (work_levels.sand_piles).
    (5, 1): _course(60, [10], 12, 10, [None]),
    (5, 3): _course(70, [10, -8], 10, 10, [None, "gate 7"]),
}

EDGE_MARGIN = 0.6   # from the road's edge to the barrier's middle
BEHIND_START = 8    # the road reaches this far behind the start pose ...
PAST_FINISH = 14    # ... and this far past the finish (the display pose stands 8 past it)


def has_course(mode, j):
    return (mode, j) in COURSES


def check_length(mode, j, length):
    """The course must end on the level table's finish."""
    last = COURSES[(mode, j)]["points"][-1]
    assert last == (0, length), f"mode {mode} level {j}: course ends at {last}, not (0, {length})"


# ---------------------------------------------------------------------------------------------
# Geometry in the level's frame


def _heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def _extended(points):
    """The course points with the road's run-up behind the start and run-out past the finish."""
    first, last = points[0], points[-1]
    return [(first[0], first[1] - BEHIND_START)] + points[1:-1] + [(last[0], last[1] + PAST_FINISH)]


def _offset_line(points, d):
    """The polyline `d` to the right of the course (mitred corners), as the edges run."""
    out = []
    for i, p in enumerate(points):
        hs = []
        if i > 0:
            hs.append(math.radians(_heading(points[i - 1], p)))
        if i < len(points) - 1:
            hs.append(math.radians(_heading(p, points[i + 1])))
        # The right-hand normals of the legs meeting here, and their mitre.
        normals = [(math.cos(h), -math.sin(h)) for h in hs]
        nx = sum(n[0] for n in normals) / len(normals)
        nz = sum(n[1] for n in normals) / len(normals)
        scale = d / max(0.2, nx * nx + nz * nz)
        out.append((p[0] + nx * scale, p[1] + nz * scale))
    return out


def route_length(points):
    return sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))


def point_along(points, distance):
    """(point, heading) `distance` along the course from its start."""
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        seg = math.dist(a, b)
        if distance <= seg or i == len(points) - 2:
            t = min(1.0, distance / seg) if seg > 0 else 0
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), _heading(a, b)
        distance -= seg
    raise ValueError("a course needs two points")


# ---------------------------------------------------------------------------------------------
# From the level's frame to the world


class Frame:
    """The level's frame: its start pose and heading."""

    def __init__(self, start, yaw):
        self.start, self.yaw = start, yaw

    def at(self, p, up=0.0):
        return ahead(self.start, self.yaw, p[1], side=p[0], up=up)

    def rot(self, heading):
        return (0, self.yaw + heading, 0)


def world_points(mode, j, start, yaw):
    """The course's points in the world, start to finish, as (x, z)."""
    f = Frame(start, yaw)
    return [(q[0], q[2]) for q in (f.at(p) for p in COURSES[(mode, j)]["points"])]


def checkpoint(mode, j, start, yaw):
    """The checkpoint pose (position, yaw) half way along the course."""
    pts = COURSES[(mode, j)]["points"]
    p, h = point_along(pts, route_length(pts) / 2)
    f = Frame(start, yaw)
    return f.at(p), yaw + h


def spot(mode, j, start, yaw, fraction, side=0.0):
    """(position, yaw) in the world at `fraction` of the course's length, `side` to the right
    of it: where a level puts things along its course."""
    pts = COURSES[(mode, j)]["points"]
    p, h = point_along(pts, fraction * route_length(pts))
    r = math.radians(h)
    f = Frame(start, yaw)
    return f.at((p[0] + math.cos(r) * side, p[1] - math.sin(r) * side)), yaw + h


# ---------------------------------------------------------------------------------------------
# The builder


def _wall(oid, name, f, a, b, *, height, thickness, color, tag, texture="stripes"):
    """A solid straight wall from a to b (level frame) standing on the ground."""
    length = math.dist(a, b)
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    return box(oid, name, (thickness, height, length), color, position=f.at(mid, up=height / 2),
               rotation=f.rot(_heading(a, b)), texture=texture, tiling=(0.5, 0.5),
               collider=True, tag=tag)


def _edges(L, f, points, width, health):
    """Barriers along both edges, end to end, so no straight line leaves the road."""
    look = dict(height=1.0, thickness=0.5, color="#c9c4ba" if health else "#e8e8e8",
                tag=WALL_TAG if health else None)
    kids = []
    for side, name in ((-1, "L"), (1, "R")):
        line = _offset_line(points, side * (width / 2 + EDGE_MARGIN))
        for i in range(len(line) - 1):
            kids.append(_wall(f"{L}edge{name}{i}", "Barrier", f, line[i], line[i + 1], **look))
        kerb = _offset_line(points, side * (width / 2 + sites.KERB[0] / 2))
        kids += sites.kerb_run(f"{L}kerb{name}", [(q[0], q[2]) for q in map(f.at, kerb)])
    return kids


def _gate(L, f, k, a, b, width, opening):
    """A line of cones across the road at the middle of leg a-b, open in the middle."""
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    h = math.radians(_heading(a, b))
    rx, rz = math.cos(h), -math.sin(h)
    kids = []
    n = 0
    for side in (-1, 1):
        lat = opening / 2 + 0.2
        while lat < width / 2:
            p = (mid[0] + rx * side * lat, mid[1] + rz * side * lat)
            kids.append(prefab(f"{L}gate{k}c{n}", "Cone", "Cone", position=f.at(p)))
            n += 1
            lat += 0.9
    return obj(f"{L}gate{k}", f"Gate{k}", children=kids)


def _narrow(L, f, k, a, b, opening, health):
    """Concrete walls along the middle of leg a-b that leave `opening` between them."""
    h = math.radians(_heading(a, b))
    rx, rz = math.cos(h), -math.sin(h)
    seg = math.dist(a, b)
    run = min(7.0, seg - 5)
    kids = []
    for side, name in ((-1, "L"), (1, "R")):
        lat = side * (opening / 2 + 0.35)
        s = (seg - run) / 2 / seg
        e = 1 - s
        pa = (a[0] + (b[0] - a[0]) * s + rx * lat, a[1] + (b[1] - a[1]) * s + rz * lat)
        pb = (a[0] + (b[0] - a[0]) * e + rx * lat, a[1] + (b[1] - a[1]) * e + rz * lat)
        kids.append(_wall(f"{L}narrow{k}{name}", "PassageWall", f, pa, pb, height=1.2,
                          thickness=0.7, color="#f2b632", tag=WALL_TAG if health else None))
    return obj(f"{L}narrow{k}", f"Narrow{k}", children=kids)


def _bounds(points, margin):
    xs = [p[0] for p in points]
    zs = [p[1] for p in points]
    return (min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin)


def parts(j, mode, start, yaw, kind_look, health=False):
    """The level object's children for the course: site, road, edges, gates, passages, route.
    `kind_look` is the level kind's ground look (scenes.KINDS)."""
    c = COURSES[(mode, j)]
    L = f"l{j}_"
    f = Frame(start, yaw)
    width = c["width"]
    points = c["points"]
    road = _extended(points)
    x0, x1, z0, z1 = _bounds(road, width / 2 + 10)
    site_col, site_tex = kind_look["site"]
    kids = [plane(L + "site", "Site", x1 - x0, z1 - z0, site_col,
                  position=f.at(((x0 + x1) / 2, (z0 + z1) / 2), up=0.01), rotation=f.rot(0),
                  texture=site_tex)]
    road_col = "#2b2b2b" if kind_look.get("fresh") else "#3f3f3f"
    for i in range(len(road) - 1):
        a, b = road[i], road[i + 1]
        # Each piece runs half a width past its ends, so the corners are paved.
        seg = math.dist(a, b) + width
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        kids.append(plane(L + ("road" if i == 0 else f"road{i}"), "Road", width, seg, road_col,
                          position=f.at(mid, up=0.02 + 0.001 * (i % 2)),
                          rotation=f.rot(_heading(a, b)), texture="road"))
    kids += _edges(L, f, road, width, health)
    for k, (seg, feature) in enumerate(sorted(c["features"].items())):
        what, size = feature.split()
        a, b = points[seg], points[seg + 1]
        if what == "gate":
            kids.append(_gate(L, f, k, a, b, width, float(size)))
        else:
            kids.append(_narrow(L, f, k, a, b, float(size), health))
    kids.append(obj(L + "route", "Route", children=[
        obj(f"{L}wp{i}", f"WP{i}", position=f.at(p)) for i, p in enumerate(points)]))
    return kids


# ---------------------------------------------------------------------------------------------
# Hooks for the scene assembly: the route arrow and the mini-map's route


ROUTE_ARROW = "routeArrow"
ARROW_COLOUR = "#3fe06a"


def _route_list(mode, count):
    """Each level's route, or none (null: the level has no course)."""
    return [{"ref": f"l{j}_route"} if has_course(mode, j) else None for j in range(count)]


def map_fields(mode, count):
    """The MiniMap's route fields: the level's route drawn with the HUD map's dots."""
    return {"routes": _route_list(mode, count), "routeIndexKey": "CurrentLevels",
            "routeDots": refs([f"hud/RouteDot{i}" for i in range(ROUTE_DOTS)]),
            "targetDot": {"ref": "hud/TargetDot"}}


def scene_objects(mode, count):
    """The route arrow over the road ahead of the machine, and its guide on the camera rig
    (which rides on whichever machine the level drives)."""
    return [
        obj("routeGuide", "RouteGuide", components=[comp(
            "RouteGuide", follower={"ref": "rig"}, arrow={"ref": ROUTE_ARROW},
            routes=_route_list(mode, count), routeIndexKey="CurrentLevels", ahead=10,
            height=3.2)]),
        # Green, so it does not read as part of a yellow machine.
        obj(ROUTE_ARROW, "RouteArrow", scale=(1.9, 1.9, 1.9), children=[
            # Nose up a little, so the camera behind and above sees it as an arrow.
            prefab("routeArrowLook", "Arrow", "Look", rotation=(-30, 0, 0), overrides={
                part: {"components": {"MeshRenderer": {"materials": [
                    {"name": "Main", "color": ARROW_COLOUR}]}}}
                for part in ("shaft", "headL", "headR")})]),
    ]
