"""Site dressing of the gameplay scenes: the floodlight masts that light the play area by night.

The masts stand at the corners of the play area, clear of every level's route, and have no
colliders, so no scripted run can touch them; their lamp heads are inactive by day and switched
on by the scene's DayNightLook when the player chose night on the main menu.
"""

from lib import box, comp, cyl, obj

# Corners of the play area, inside the ring road and outside the routes' middle.
MASTS = [(-62, -62), (62, -62), (62, 62), (-62, 62)]
MAST_HEIGHT = 14


def _yaw_to_centre(x, z):
    import math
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
