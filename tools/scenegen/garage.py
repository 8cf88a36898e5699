"""The garage of the main menu: the store_Manager object, the browse, buy and select controls of
every vehicle panel, the locked notices, the achievements panel, the dust burst and the garage
hall shown behind the home panel. menu.py calls these hooks; the store_Manager object has id
"garage".
"""

import living
import menu as ui
import vehicles
from lib import checked_tiling

PRICES = [0, 2000, 5000]
MODE_NAMES = ["Fork", "Excavator", "Rock picking", "Loader", "Road roller"]


def call(op, arg=None):
    b = {"target": {"ref": "garage"}, "component": "store_Manager", "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


# ---------------------------------------------------------------- vehicle panels


def vehicle_controls(k):
    """Left and right browse buttons and the buy button with its price, for vehicle panel k."""
    p = f"vehicles{k + 1}"
    left = ui.button(f"{p}.left", "LeftBtn", "<", [0.07, 0.52], [110, 110],
                     [call("truck_Change_Right", 1)], color=ui.WHITE, font=52, sprite="round",
                     interactable=False)
    right = ui.button(f"{p}.right", "RightBtn", ">", [0.93, 0.52], [110, 110],
                      [call("truck_Change_Right", 0)], color=ui.WHITE, font=52, sprite="round")
    price = [
        ui.label(f"{p}.buyCaption", "BUY", [0.27, 0.5], [120, 60], 34, ui.WHITE, True),
        ui.obj(f"{p}.buyCoin", "CoinIcon", [ui.rect([0.56, 0.5], [40, 40]),
                                            ui.image(ui.YELLOW, "coin")]),
        ui.obj(f"{p}.price", "Price", [ui.rect([0.8, 0.5], [110, 60]),
                                       ui.text(str(PRICES[1]), 34, ui.YELLOW, True)]),
    ]
    buy = ui.button(f"{p}.buy", "BuyBtn", None, [0.86, 0.86], [300, 90], [call("mode1_PurchaseTruck")],
                    color="#2f6fb5", extra=price)
    buy["active"] = False
    return [left, right, buy]


# The showroom's roles by mode glow index (the Fork showroom holds a truck and a lifter per slot).
SHOWROOM_ROLES = [("Truck", "Lifter"), ("Excavator", None), ("Excavator", None), ("Loader", None),
                  ("RoadRoller", None)]


def _slot_prefixes(k, v):
    first, second = SHOWROOM_ROLES[k]
    base = f"show{k + 1}.v{v}"
    return (base + ".truck", base + ".lifter") if second else (base, None)


def showroom_parts(k, v):
    """Vehicle v of mode k on show: the same machines as in play, without their physics."""
    first, second = SHOWROOM_ROLES[k]
    p1, p2 = _slot_prefixes(k, v)
    if not second:
        return vehicles.display_model(first, v, p1)
    return [ui.obj(p1, "Truck", None, vehicles.display_model(first, v, p1)),
            ui.obj(p2, "Lifter", None, vehicles.display_model(second, v, p2), active=False)]


# The carry truck the Rock picking showroom adds for its carry-truck level (`Carry2`).
CARRY_SHOWN = "carry2"


def carry_truck_parts():
    return vehicles.display_model("CarryTruck", 0, CARRY_SHOWN)


def skin_choice(k):
    """Two paint buttons and the component that previews and keeps the choice."""
    p = f"vehicles{k + 1}"
    first, second = SHOWROOM_ROLES[k]

    def parts(role, which):
        return [{"ref": f"{_slot_prefixes(k, v)[which]}.{pid}"}
                for v in range(3) for pid in living.PAINT[role]] if role else []

    def choice(oid, caption, x, op):
        mark = ui.obj(f"{oid}Mark", "Chosen", [ui.rect([0.5, 1], [150, 8], [0, 10]),
                                               ui.image(ui.YELLOW)])
        return ui.button(oid, caption.title() + "Btn", caption, [x, 0.5], [170, 56],
                         [{"target": {"ref": f"{p}.paint"}, "component": "VehicleSkinChoice",
                           "op": op}], color=ui.GREY, font=24, caption_color=ui.WHITE,
                         extra=[mark])
    second_parts = parts(second, 1)
    if k == 2:
        second, second_parts = "CarryTruck", [{"ref": f"{CARRY_SHOWN}.{pid}"}
                                              for pid in living.PAINT["CarryTruck"]]
    comp = {"type": "VehicleSkinChoice", "modeGlow": k,
            "firstParts": parts(first, 0), "secondParts": second_parts,
            "firstSkin": living.SKIN_MATS[first],
            "skinMark": {"ref": f"{p}.skinMark"}, "stockMark": {"ref": f"{p}.stockMark"}}
    if second:
        comp["secondSkin"] = living.SKIN_MATS[second]
    return ui.obj(f"{p}.paint", "Paint", [ui.rect([0.5, 0.76], [400, 60]), comp], [
        choice(f"{p}.skin", "SKIN", 0.27, "ChooseSkin"),
        choice(f"{p}.stock", "STOCK", 0.73, "ChooseStock")])


def hook_vehicle_panel(k, kids):
    """Browse and buy controls, the paint choice; the back button brings vehicle 0 back on
    show and the start button keeps the chosen paint. kids[2] is start, kids[3] back."""
    p = f"vehicles{k + 1}"
    kids += vehicle_controls(k) + [skin_choice(k)]
    kids[2]["components"][2]["onClick"].append(
        {"target": {"ref": f"{p}.paint"}, "component": "VehicleSkinChoice", "op": "StoreChoice"})
    kids[3]["components"][2]["onClick"].append(call("reset_vehicles"))


# ---------------------------------------------------------------- locked buttons


def pop_ups(b, mode_button):
    """A tap on the locked button opens the locked notice (the always-firing click)."""
    op = "onButtonClick_Mode" if mode_button else "OnButtonClick"
    b["components"].append({"type": "PopUps"})
    for c in b["components"]:
        if c["type"] == "Button":
            c["onClickAlways"] = [{"target": {"ref": b["id"]}, "component": "PopUps", "op": op}]


# ---------------------------------------------------------------- notices and panels


def _close(oid, op, arg):
    return ui.button(oid, "CloseBtn", "OK", [0.5, 0.5], [200, 70], [call(op, arg)], offset=[0, 150],
                     back=True)


def notices():
    out = []
    for k, name in enumerate(MODE_NAMES):
        oid = f"lockedLevel{k + 1}"
        out.append(ui.dialog(oid, f"LockedLevel{k + 1}", "Level locked", [
            f"{name}: win the level before this one",
            "to open it. Every win pays 1000 coins."],
            [_close(f"{oid}.close", "close_unlocklevel_Pannel", 0)]))
    out.append(ui.dialog("lockedMode", "LockedMode", "Mode locked", [
        "Finish every level of the mode before it",
        "to open this mode."], [_close("lockedMode.close", "close_unlocklevel_Pannel", 1)]))
    out.append(ui.dialog("achievements", "Achievements", "Achievements", [
        "Every won level: 1000 coins.",
        "Fork: 15 levels open the Excavator mode.",
        "Excavator, Rock picking, Loader: 5 levels each",
        "open the next mode.",
        "Machines 2 and 3 of every mode: 2000 and 5000 coins."],
        [ui.button("achievements.close", "CloseBtn", "CLOSE", [0.5, 0.5], [220, 70],
                   [call("enable_Achivement_Pannel", 0)], offset=[0, 175], back=True)]))
    return out


def achievements_button(box):
    """The home panel's coins-earned box opens the achievements panel."""
    box["components"].append({"type": "Button", "onClick": [ui.call("BtnClickSound"),
                                                            call("enable_Achivement_Pannel", 1)]})


def scroll_animation(strip):
    """The Fork level list slides while the panel opens; the garage stops it after a while."""
    strip["components"].append({"type": "Animation", "defaultClip": "Scroll",
                                "clips": [{"name": "Scroll", "length": 2, "loop": True}]})


# ---------------------------------------------------------------- the garage hall


def _part(oid, name, kind, size, color, pos, rot=None, texture=None, tiling=None):
    s = ui.shape(oid, name, kind, size, color, pos, rot)
    m = s["components"][0]["materials"][0]
    if texture:
        m["texture"] = texture
    if tiling:
        m["tiling"] = checked_tiling(name, tiling)
    return s


def scenery():
    """The garage hall around the turntable, shown behind the home panel (`Garage_Items`)."""
    g = "garageItems"
    kids = [
        _part(f"{g}.floor", "Floor", "plane", [30, 1, 26], "#a3a5a6", [0, 0.015, 3],
              texture="checker", tiling=[0.3, 0.3]),
        _part(f"{g}.wall", "BackWall", "box", [30, 8, 0.3], "#c4bcae", [0, 4, 14.2]),
        _part(f"{g}.opening", "DoorOpening", "box", [9, 6, 0.05], "#1e2226", [0, 3, 14.06]),
        _part(f"{g}.door", "Door", "box", [9, 6, 0.1], "#7d858c", [0, 3, 14.0],
              texture="stripes"),
        ui.obj(f"{g}.doorOpen", "DoorOpenPose", None),
        _part(f"{g}.doorStripe", "HazardStripe", "box", [9, 0.02, 0.6], "#f2b705", [0, 0.03, 13.2],
              texture="stripes"),
        _part(f"{g}.wallL", "SideWallLeft", "box", [0.3, 8, 16], "#b5ad9f", [-14, 4, 6.2]),
        _part(f"{g}.wallR", "SideWallRight", "box", [0.3, 8, 16], "#b5ad9f", [14, 4, 6.2]),
    ]
    for i, z in enumerate((2, 7, 12)):
        kids.append(_part(f"{g}.beam{i}", f"Beam{i}", "box", [28, 0.4, 0.4], "#4a4f55", [0, 7.2, z]))
        lamp = _part(f"{g}.lamp{i}", f"Lamp{i}", "box", [4, 0.15, 0.5], "#fff6c8", [0, 6.9, z])
        lamp["active"] = False
        kids.append(lamp)
    # Left: a rack of tyres and oil drums.
    for i, x in enumerate((-11.5, -8.5)):
        kids.append(_part(f"{g}.rackPost{i}", f"RackPost{i}", "box", [0.15, 3.2, 0.15], "#e87722",
                          [x, 1.6, 11.5]))
    for i, y in enumerate((0.8, 2.0, 3.1)):
        kids.append(_part(f"{g}.shelf{i}", f"Shelf{i}", "box", [3.2, 0.1, 1.2], "#5a5f66",
                          [-10, y, 11.5]))
    for i, (x, y) in enumerate([(-11, 1.4), (-10, 1.4), (-9, 1.4), (-10.5, 2.6), (-9.5, 2.6)]):
        kids.append(_part(f"{g}.tyre{i}", f"Tyre{i}", "cylinder", [1.0, 0.4, 1.0], "#1e1e1e",
                          [x, y, 11.5], [90, 0, 0], texture="tread"))
    for i, (x, z, c) in enumerate([(-7.2, 10.2, "#c8382c"), (-6.4, 10.6, "#2f6fb5"),
                                   (-7.0, 11.4, "#3f8f3a")]):
        kids.append(_part(f"{g}.drum{i}", f"OilDrum{i}", "cylinder", [0.7, 1.0, 0.7], c, [x, 0.5, z]))
    # Right: a workbench, a tool board and a tool chest.
    kids += [
        _part(f"{g}.bench", "Workbench", "box", [3.4, 1.0, 1.1], "#6d5a45", [11, 0.5, 12.4]),
        _part(f"{g}.board", "ToolBoard", "box", [3.6, 2.2, 0.1], "#8d6e4a", [11, 2.7, 13.9]),
        _part(f"{g}.chest", "ToolChest", "box", [1.2, 1.4, 0.7], "#c8382c", [6.8, 0.7, 12.6]),
        _part(f"{g}.chestTop", "ToolChestTop", "box", [1.2, 0.1, 0.7], "#2b2b2b", [6.8, 1.45, 12.6]),
    ]
    for o in kids:
        if o["id"] == f"{g}.doorOpen":
            o["position"] = [0, 5.2, 14.0]
    kids += _workshop(g)
    hall = ui.obj(g, "GarageItems", [
        # The lamps come on one after another and the door rolls half up as the menu opens.
        {"type": "ObjectActivationWithDelay",
         "objectsToActivate": [{"ref": f"{g}.lamp{i}"} for i in range(3)]},
        {"type": "MoveObjectsSequentially", "objectsToMove": [{"ref": f"{g}.door"}],
         "anchorPositions": [{"ref": f"{g}.doorOpen"}], "delayBetweenMoves": 0}], kids)
    return hall


# The workbench's model cars, stepped through with the showcase buttons of the home panel.
MODEL_CARS = ["#c8382c", "#2f6fb5", "#3f8f3a", "#f2b705"]


def _workshop(g):
    """A spinning tyre on its balancer, the model cars, the tools that hang themselves on the
    board, an oil stain by the turntable and the confetti over the bench."""
    out = [
        _part(f"{g}.balancer", "TyreBalancer", "box", [1.0, 1.1, 0.8], "#3f8f3a", [12.2, 0.55, 7.5]),
        _part(f"{g}.balancerTyre", "BalancerTyre", "cylinder", [1.1, 0.4, 1.1], "#1e1e1e",
              [12.2, 1.7, 7.5], [0, 0, 90], texture="tread"),
        _part(f"{g}.stain", "OilStain", "plane", [1.4, 1, 1.0], "#3a3530", [3, 0.02, -2.6]),
    ]
    out[0]["components"] += [
        {"type": "Animation", "defaultClip": "Balance", "playAutomatically": False,
         "clips": [{"name": "Balance", "length": 4}, {"name": "Check", "length": 2}]},
        {"type": "AnimationChanger", "animationInterval": 6}]
    out[1]["components"].append({"type": "WheelRotation", "turnSpeed": 240})
    out[2]["components"].append({"type": "changeposition"})
    cars = []
    for i, c in enumerate(MODEL_CARS):
        car = _part(f"{g}.model{i}", f"ModelCar{i}", "box", [0.7, 0.3, 1.2], c, [11, 1.15, 12.2])
        car["active"] = i == 0
        cars.append(car)
    out += cars
    tools, hooks = [], []
    for i, x in enumerate((9.7, 10.5, 11.3, 12.1)):
        tool = _part(f"{g}.tool{i}", f"Tool{i}", "box", [0.15, 1.2 - 0.2 * (i % 2), 0.08],
                     "#b0b0b0", [x, 1.2, 13.8])
        tool["active"] = False
        tools.append(tool)
        hook = ui.obj(f"{g}.hook{i}", f"Hook{i}", None)
        hook["position"] = [x, 2.8, 13.8]
        hooks.append(hook)
    out += tools + hooks
    out.append({"id": f"{g}.tools", "name": "ToolBoard", "components": [
        {"type": "AnimationController", "delayBetweenObjects": 0.4, "moveSpeed": 3,
         "objectsToEnable": [{"ref": t["id"]} for t in tools],
         "anchorPositions": [{"ref": h["id"]} for h in hooks]}]})
    out.append({"id": f"{g}.showcase", "name": "Showcase", "components": [
        {"type": "RIGHTLEFT", "Cars": [{"ref": c["id"]} for c in cars]}]})
    out.append({"id": f"{g}.confetti", "name": "Confetti", "position": [11, 2.0, 12.2],
                "components": [{"type": "ParticleSystem", "playOnStart": False, "rate": 60,
                                "lifetime": 0.8, "speed": 2.5, "duration": 0.4},
                               {"type": "ColorChangingParticle"}]})
    return out


def _hall_call(target, ctype, op):
    return {"target": {"ref": target}, "component": ctype, "op": op}


def home_extras():
    """The showcase and tool buttons over the garage hall, the tagline typed out, and a counter of
    taps on the play button."""
    g = "garageItems"
    # The arrows stand off the caption by fixed offsets, so they keep apart on a narrow screen.
    left = ui.button("home.showLeft", "ShowcaseLeft", "<", [0.62, 0.7], [64, 64],
                     [_hall_call(f"{g}.showcase", "RIGHTLEFT", "LeftFn")], color=ui.WHITE,
                     font=34, sprite="round", offset=[-100, 0])
    right = ui.button("home.showRight", "ShowcaseRight", ">", [0.62, 0.7], [64, 64],
                      [_hall_call(f"{g}.showcase", "RIGHTLEFT", "RightFn"),
                       _hall_call(f"{g}.confetti", "ColorChangingParticle",
                                  "PlayParticleWithColorChange")],
                      color=ui.WHITE, font=34, sprite="round", offset=[100, 0])
    caption = ui.label("home.showCaption", "MODELS", [0.62, 0.7], [120, 40], 22, ui.SOFT, True)
    tools = ui.button("home.tools", "ToolsBtn", "TOOLS", [0.62, 0.6], [160, 54],
                      [_hall_call(f"{g}.tools", "AnimationController", "TogglePanel")],
                      color=ui.GREY, font=22, caption_color=ui.WHITE)
    return [left, caption, right, tools]


def type_tagline(home):
    """The tagline types itself out when the menu opens."""
    for kid in home["children"]:
        if kid["id"] == "home.tagline":
            message = kid["components"][1]["text"]
            kid["components"][1]["text"] = ""
            kid["components"].append({"type": "Autotype", "p1": {"ref": "home.tagline"},
                                      "letterPause": 0.05, "obj": message})


def dust():
    # Set beside the machine's front wheels at start, where a change of machine kicks it up.
    return {"id": "garage.dust", "name": "Dust", "position": [0, 0.3, 0],
            "components": [{"type": "WheelPosition_Reset"},{"type": "ParticleSystem", "startColor": "#d8c9a6", "playOnStart": False,
                            "rate": 80, "lifetime": 0.8, "speed": 3, "duration": 0.35}]}


# ---------------------------------------------------------------- the store_Manager object


def store_object():
    refs = lambda ids: [{"ref": i} for i in ids]  # noqa: E731
    modes = range(5)
    return ui.obj("garage", "Garage", [{
        "type": "store_Manager",
        "mode": [{"mode_truck": refs([f"show{k + 1}.v{v}" for v in range(3)])} for k in modes],
        "purhcase_Btn": refs([f"vehicles{k + 1}.buy" for k in modes]),
        "select_Btn": refs([f"vehicles{k + 1}.select" for k in modes]),
        "truck_Price": refs([f"vehicles{k + 1}.price" for k in modes]),
        "left_Btn": refs([f"vehicles{k + 1}.left" for k in modes]),
        "right_Btn": refs([f"vehicles{k + 1}.right" for k in modes]),
        "dust_Particle": {"ref": "garage.dust"},
        "no_cash": {"ref": "nocash"},
        "Garage_Items": {"ref": "garageItems"},
        "scroll_Content": {"ref": "levels1.strip"},
        "unlock_Levels": refs([f"lockedLevel{k + 1}" for k in modes]),
        "unlock_mode_Pannel": {"ref": "lockedMode"},
        "achivement_Pannel": {"ref": "achievements"},
    }, {"type": "ButtonController", "uiButton": {"ref": "PlayBtn"}}])
