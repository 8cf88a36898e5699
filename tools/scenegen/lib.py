"""Small builders for scene and prefab JSON.

Every builder returns plain dicts and lists. Values equal to the engine's defaults are left
out, keys keep a fixed order, and ids are given by the caller, so the output is stable and
diffs stay readable.
"""

import json
import math

# ---------------------------------------------------------------------------------------------
# References and bindings


def ref(target_id):
    return {"ref": target_id}


def refs(ids):
    return [ref(i) for i in ids]


def bind(target_id, op, component=None, arg=None):
    b = {"target": ref(target_id)}
    if component:
        b["component"] = component
    b["op"] = op
    if arg is not None:
        b["arg"] = arg
    return b


def pose(position, rotation=(0, 0, 0)):
    p = {"position": vec(position)}
    if any(rotation):
        p["rotation"] = vec(rotation)
    return p


# ---------------------------------------------------------------------------------------------
# Numbers


def num(v):
    """Rounds to a stable short form: 3 decimals, integers without a fraction."""
    r = round(float(v), 3)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def vec(v):
    return [num(x) for x in v]


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def ahead(origin, yaw_deg, distance, side=0.0, up=0.0):
    """The point `distance` along the heading `yaw_deg` (0 = +Z, 90 = +X) and `side` to its right."""
    y = math.radians(yaw_deg)
    fx, fz = math.sin(y), math.cos(y)
    rx, rz = math.cos(y), -math.sin(y)
    return (origin[0] + fx * distance + rx * side, origin[1] + up,
            origin[2] + fz * distance + rz * side)


# ---------------------------------------------------------------------------------------------
# Objects and components


def _place(o, tag, active, position, rotation):
    """The tag, active flag and pose of an object or prefab entry, defaults left out."""
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None and any(position):
        o["position"] = vec(position)
    if rotation is not None and any(rotation):
        o["rotation"] = vec(rotation)


def obj(oid, name=None, *, tag=None, active=True, position=None, rotation=None, scale=None,
        components=None, children=None):
    o = {"id": oid}
    if name is not None and name != oid:
        o["name"] = name
    _place(o, tag, active, position, rotation)
    if scale is not None and tuple(scale) != (1, 1, 1):
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def prefab(oid, prefab_name, name=None, *, position=None, rotation=None, active=True, tag=None,
           overrides=None):
    o = {"id": oid, "prefab": prefab_name}
    if name:
        o["name"] = name
    _place(o, tag, active, position, rotation)
    if overrides:
        o["set"] = overrides
    return o


def comp(ctype, **fields):
    c = {"type": ctype}
    for k, v in fields.items():
        if v is None:
            continue
        c[k] = v
    return c


# A material's tiling is repeats per metre of surface, whatever the surface's size: 1 keeps a
# pattern at its own scale (1 m checks and stripes, 4 m road and gravel, 8 m grass and dirt).
# Anything above this is a count across a whole surface written by mistake.
MAX_TILING = 8


def checked_tiling(name, tiling):
    if not all(0 < t <= MAX_TILING for t in tiling):
        raise ValueError(f"material {name}: tiling {list(tiling)} is not repeats per metre "
                         f"(0 to {MAX_TILING})")
    return vec(tiling)


def view_camera(**fields):
    """A camera of the gameplay scenes: it takes its picture level and shifted rather than
    tilted, so tall buildings and cranes stand straight at the sides of the picture."""
    return comp("Camera", **fields, keepVerticals=True)


def material(name, color, texture=None, tiling=None):
    m = {"name": name, "color": color}
    if texture:
        m["texture"] = texture
    if tiling and tuple(tiling) != (1, 1):
        m["tiling"] = checked_tiling(name, tiling)
    return m


def renderer(shape, size, color, texture=None, tiling=None, mat_name="Main"):
    return comp("MeshRenderer", shape=shape, size=vec(size),
                materials=[material(mat_name, color, texture, tiling)])


def box(oid, name, size, color, *, position=None, rotation=None, texture=None, tiling=None,
        collider=False, tag=None, active=True, children=None, extra=None):
    comps = [renderer("box", size, color, texture, tiling)]
    if collider:
        comps.append(comp("BoxCollider", size=vec(size)))
    if extra:
        comps.extend(extra)
    return obj(oid, name, tag=tag, active=active, position=position, rotation=rotation,
               components=comps, children=children)


def cyl(oid, name, diameter, height, color, *, position=None, rotation=None, texture=None,
        active=True, children=None):
    return obj(oid, name, active=active, position=position, rotation=rotation,
               components=[renderer("cylinder", (diameter, height, diameter), color, texture)],
               children=children)


def plane(oid, name, size_x, size_z, color, *, position=None, rotation=None, texture=None,
          tiling=None):
    return obj(oid, name, position=position, rotation=rotation,
               components=[renderer("plane", (size_x, 1, size_z), color, texture, tiling)])


def solid(size, center=None):
    """A static box collider: what vehicles bump into."""
    return comp("BoxCollider", center=vec(center) if center else None, size=vec(size))


def trigger_box(size, center=None):
    return comp("BoxCollider", isTrigger=True, center=vec(center) if center else None,
                size=vec(size))


# ---------------------------------------------------------------------------------------------
# UI (canvas units: 1280 x 720, y down)

STRETCH = {"min": [0, 0], "max": [1, 1]}


def rect(anchor=(0.5, 0.5), size=(100, 100), offset=(0, 0), pivot=None):
    r = {"type": "UiRect"}
    if isinstance(anchor, dict):
        r["anchor"] = anchor
    elif tuple(anchor) != (0.5, 0.5):
        r["anchor"] = vec(anchor)
    if pivot is not None and tuple(pivot) != (0.5, 0.5):
        r["pivot"] = vec(pivot)
    if any(offset):
        r["offset"] = vec(offset)
    if isinstance(anchor, dict):
        r["size"] = vec(size) if size else [0, 0]
    elif tuple(size) != (100, 100):
        r["size"] = vec(size)
    return r


def image(color, sprite=None, fill=None, blocks=True):
    c = comp("Image", color=color, sprite=sprite,
             fillAmount=num(fill) if fill is not None else None)
    if not blocks:
        c["blocksPointer"] = False
    return c


def text(oid, value, *, anchor=(0.5, 0.5), size=(200, 50), offset=(0, 0), font=24,
         color="#ffffff", bold=False, name=None, active=True, align=None):
    return obj(oid, name or oid, active=active, components=[
        rect(anchor, size, offset),
        comp("Text", text=value, fontSize=font, color=color,
             alignment=align, bold=True if bold else None)])


def label(oid, value, font=24, color="#ffffff", bold=True):
    return obj(oid, "Label", components=[
        rect(STRETCH, (0, 0)), comp("Text", text=value, fontSize=font, color=color,
                                    bold=True if bold else None)])


def button(oid, name, caption, *, anchor=(0.5, 0.5), size=(120, 60), offset=(0, 0),
           color="#2d3b4a", text_color="#ffffff", font=24, sprite=None, on_click=None,
           on_down=None, on_up=None, extra=None, active=True, pivot=None):
    b = comp("Button", onClick=on_click, onPointerDown=on_down, onPointerUp=on_up)
    comps = [rect(anchor, size, offset, pivot), image(color, sprite), b]
    if extra:
        comps.extend(extra)
    kids = [label(oid + "Label", caption, font, text_color)] if caption else None
    return obj(oid, name, active=active, components=comps, children=kids)


def panel(oid, name, *, anchor=STRETCH, size=(0, 0), offset=(0, 0), color=None, active=True,
          children=None, extra=None, pivot=None):
    comps = [rect(anchor, size, offset, pivot)]
    if color:
        comps.append(image(color))
    if extra:
        comps.extend(extra)
    return obj(oid, name, active=active, components=comps, children=children)


# ---------------------------------------------------------------------------------------------
# Output: one JSON value per line where it fits, so a moved button is a one-line diff. One
# space per level: the scenes nest deep, and wider steps were half of every file's bytes, all
# read and compared again at each level start.

WIDTH = 120
STEP = 1


def _dump(v, indent):
    flat = json.dumps(v, separators=(", ", ": "), ensure_ascii=False)
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + STEP)
    if isinstance(v, list):
        items = [pad + _dump(x, indent + STEP) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for k, x in v.items():
        key = json.dumps(k) + ": "
        items.append(pad + key + _dump(x, indent + STEP))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def file_text(comment, scene):
    """A scene file's text: the comment's lines as // lines, then the scene (a dict)."""
    lines = ["// " + line if line else "//" for line in comment.strip().split("\n")]
    return "\n".join(lines) + "\n" + _dump(scene, 0) + "\n"


def write(path, comment, objects):
    with open(path, "w", encoding="utf-8") as f:
        f.write(file_text(comment, {"objects": objects}))
