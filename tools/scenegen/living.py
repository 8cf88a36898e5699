"""What makes the gameplay scenes' machines look alive: the motion watcher on every drivable
vehicle, the drive buttons that switch the tracks and drums, the skins chosen in the menu,
the checkpoint effects, and a few moving props. scenes.py calls these hooks.
"""

from lib import bind, box, comp, obj, ref, refs

# The skin materials, by index of the skin components' `Mat` (0 the mode's first role, 1 the
# lifter, 2 the carry truck).
# Tiling in repeats per metre, as everywhere: about one stripe or square per metre of panel.
SKIN_MATS = {
    "Truck": {"name": "TruckTex01", "color": "#2b4f8c", "texture": "stripes",
              "tiling": [1.2, 1.2]},
    "Lifter": {"name": "LifterTex01", "color": "#7a3fa0", "texture": "checker",
               "tiling": [0.8, 0.8]},
    "Excavator": {"name": "ExcavatorTex01", "color": "#37474f", "texture": "stripes",
                  "tiling": [1.6, 1.6]},
    "CarryTruck": {"name": "CarryTex01", "color": "#9b1e1e", "texture": "stripes",
                   "tiling": [1.2, 1.2]},
    "Loader": {"name": "LoaderTex01", "color": "#1d6b52", "texture": "checker",
               "tiling": [1.2, 1.2]},
    "RoadRoller": {"name": "RoadRollerTex01", "color": "#d0d4d8", "texture": "stripes",
                   "tiling": [1.6, 1.6]},
}

# The painted parts of each role that a skin covers (inner ids of the vehicle prefabs).
PAINT = {
    "Truck": ["cab", "bedLeft", "bedRight", "bedFront"],
    "CarryTruck": ["cab", "bedLeft", "bedRight", "bedFront"],
    "Lifter": ["chassis"],
    "Excavator": ["house"],
    "Loader": ["frontFrame", "rearFrame"],
    "RoadRoller": ["frame"],
}

# Per mode: skin component, its list fields for the first and the second vehicle list.
SKIN_COMPONENTS = {
    1: ("MaterialScript", "Truck", "Lifter"),
    2: ("MaterialScript2", "Excavator", "TruckCarry"),
    3: ("MaterialScript3", "Excavator", "TruckCarry"),
    4: ("MaterialScript4", "Loader", "TruckCarry"),
    5: ("MaterialScript5", "RoadRoller", None),
}

# Modes whose driven machine has scrolling tracks or a drum, and the component that switches them.
TRACK_DRIVES = {2: "Excavator", 3: "Excavator", 5: "Buildozer"}


def watch(placement):
    """The driven vehicles report their motion and their checkpoints."""
    placement.setdefault("components", []).append(comp("player"))
    return placement


def drive_overrides(mode):
    """Every pedal also switches the tracks (or the drum) of the mode's machines."""
    drive = TRACK_DRIVES.get(mode)
    if not drive:
        return None
    out = {}
    for pedal in ("Gas", "Brake", "Slow"):
        down = [bind(f"drive/{pedal}", "Press", "DriveButton")]
        up = [bind(f"drive/{pedal}", "Release", "DriveButton")]
        for v in range(3):
            down.append(bind(f"modes{v}", "WheelsRotationOnFn", drive))
            up.append(bind(f"modes{v}", "WheelsRotationOffFn", drive))
        out[pedal] = {"components": {"Button": {"onPointerDown": down, "onPointerUp": up}}}
    return out


def skins(mode, first_role, second_role):
    ctype, first_field, second_field = SKIN_COMPONENTS[mode]
    mats = [SKIN_MATS[first_role], SKIN_MATS["Lifter"], SKIN_MATS["CarryTruck"]]
    fields = {"Mat": mats,
              first_field: refs([f"modes{v}/{p}" for v in range(3) for p in PAINT[first_role]])}
    if second_field:
        fields[second_field] = refs([f"dump{v}/{p}" for v in range(3)
                                     for p in PAINT[second_role]])
    return obj("skins", "VehicleSkins", components=[comp(ctype, **fields)])


def dress_checkpoint(check, L):
    """Sparks that fade and hide the checkpoint once passed, flag flames going out in turn, a
    glow fading over the first half minute and a sign that turns to the player."""
    sparks = obj(L + "checkSparks", "Sparks", position=(0, 1.5, 0), components=[
        comp("ParticleSystem", startColor="#ffd54aff", rate=30, lifetime=0.8, speed=1.5),
        comp("ParticleAlphaControl", parent_Checkpoint=ref(L + "check"))])
    flames = [obj(f"{L}checkFlame{s}", f"Flame{s}", position=(x, 3.2, 0), components=[
        comp("ParticleSystem", startColor="#ff7a1a", rate=15, lifetime=0.5, speed=1)])
        for s, x in (("L", -5), ("R", 5))]
    glow = box(L + "checkGlow", "Glow", (10, 3, 0.2), "#ffe08a55", position=(0, 1.5, 0), extra=[
        comp("ParticleSystem", startColor="#ffe08a", rate=8, lifetime=1.2, speed=0.5),
        comp("TintColorFade")])
    glow["components"][0]["materials"][0]["colors"] = {"_TintColor": "#ffe08aff"}
    sign = box(L + "checkSign", "Sign", (3, 1.2, 0.1), "#2f6fb5", position=(0, 4.4, 0),
               texture="checker", extra=[comp("LookAt", Player=ref("rig"))])
    check["components"].append(comp("ParticleController",
                                    ali_particles=refs([f["id"] for f in flames])))
    check["children"] += [sparks, glow, sign] + flames
    return check


def sky_plane():
    """A small aircraft crossing the sky high over the city."""
    return obj("skyPlane", "SkyPlane", position=(-600, 90, 150), rotation=(0, 90, 0),
               components=[comp("Playermove")], children=[
                   box("skyPlaneBody", "Body", (1.2, 1.2, 8), "#e8e8e8"),
                   box("skyPlaneWing", "Wing", (10, 0.2, 1.6), "#c8382c", position=(0, 0, 0.5)),
                   box("skyPlaneTail", "Tail", (0.2, 1.8, 1.2), "#c8382c", position=(0, 1, -3.4))])


def win_buttons():
    """On the win panel every shown button takes taps."""
    return [comp("EnableAllUIButtons")]
