"""The level hint of every gameplay scene (`Manager`) and the Fork scene's level-jump panel
(`DummyManager`).

The hint shows the played level's line in a box at the top of the screen; the driving buttons
stay locked and unlit until the player taps CONTINUE. Each scene fills only its own mode's hint
list and binds its own mode's continue operation.
"""

from lib import bind, button, comp, obj, panel, ref, refs, text
from pieces import DARK, GOLD, canvas_root

# What to do, by mode and level kind; the bag levels and the work levels bring their own
# lines, so a kind's line is that of a level driven to its finish.
KIND_HINTS = {
    (1, "road"): "Drive the truck along the road to the finish arch.",
    (1, "yard"): "Drive the forklift through the yard to the finish arch.",
    (2, "quarry"): "Drive the excavator across the quarry to the finish arch.",
    (2, "carry"): "Drive the loaded truck to the dumping place and unload it.",
    (2, "road"): "Drive along the road to the finish arch.",
    (3, "rocks"): "Drive the excavator past the rock heaps to the finish arch.",
    (3, "carry"): "Drive the stones to the hopper and unload them.",
    (3, "road"): "Drive along the road to the finish arch.",
    (4, "gravel"): "Drive the loader across the gravel yard to the finish arch.",
    (4, "carry"): "Drive the stones to the hopper and unload them.",
    (4, "road"): "Drive along the road to the finish arch.",
    (5, "asphalt"): "Drive the roller along the new road to the finish arch.",
}

# The HUD's task line, by level kind (driving levels) or by work; the bag levels bring theirs.
DRIVE_TASK = "Drive to the finish arch"
CARRY_TASKS = {2: "Drive to the dumping place and unload", 3: "Drive to the hopper and unload",
               4: "Drive to the hopper and unload"}
WORK_TASKS = {"sand": "Dig the sand and load the truck", "pick": "Drop four rocks in the yellow pit",
              "push": "Push the rocks onto the yellow pit",
              "piles": "Flatten the sand piles, then reach the finish"}


def task(mode, kind, work):
    """The task line of a level: its work, else what it is driven for."""
    if work:
        return WORK_TASKS[work]
    if kind == "carry":
        return CARRY_TASKS[mode]
    return DRIVE_TASK


def task_line(j, mode, kind, work):
    """Puts the level's task on the HUD's task line while the level is the one played."""
    return obj(f"l{j}_taskLine", "TaskLine", components=[
        comp("TaskLine", line=ref("hud/TaskHintText"), label=task(mode, kind, work))])


CONTINUE_OPS = {1: "TextOFFFN", 2: "Text2OFFFN", 3: "Text3OFFFN", 4: "Text4OFFFN",
                5: "Text5OFFFN"}

# The driving buttons of the DrivingControls prefab placed as "drive".
DRIVE_BUTTONS = ["Gas", "Brake", "Slow"] + [f"{s}{d}" for s in ("Arrows", "Wide", "Stacked")
                                             for d in ("Left", "Right")]


def hint_texts(mode, levels, extra):
    """One line per level index: the level's own line if it has one, else its kind's."""
    return [extra.get(j) or KIND_HINTS[(mode, level[0])] for j, level in enumerate(levels)]


HINT_LINE = 58  # characters that fit one line of the hint box at its font
HINT_LEADING = 26


def wrap(line, width=HINT_LINE):
    out = []
    for word in line.split(" "):
        if out and len(out[-1]) + 1 + len(word) <= width:
            out[-1] += " " + word
        else:
            out.append(word)
    return out


def hint_text(j, line):
    """A level's hint, wrapped: the UI draws one line a text, so each further line is a child
    text below the first."""
    lines = wrap(line)
    if len(lines) > 3:
        raise ValueError(f"hint of level {j} needs {len(lines)} lines, the box holds 3: {line}")
    if len(lines) == 1:
        return text(f"hintText{j}", line, name=f"Level{j}Hint", active=False, size=(720, 80),
                    offset=(0, -10), font=22, color="#ffffff")
    top = -10 - HINT_LEADING * (len(lines) - 1) / 2
    first = text(f"hintText{j}", lines[0], name=f"Level{j}Hint", active=False,
                 size=(720, HINT_LEADING), offset=(0, top), font=22, color="#ffffff")
    first["children"] = [text(f"hintText{j}l{k}", rest, name=f"Line{k + 1}",
                              size=(720, HINT_LEADING), offset=(0, HINT_LEADING * k), font=22,
                              color="#ffffff")
                         for k, rest in enumerate(lines[1:], start=1)]
    return first


def hint_canvas(mode, levels, machine_panel, extra=None):
    lines = hint_texts(mode, levels, extra or {})
    texts = [hint_text(j, line) for j, line in enumerate(lines)]
    cont = button("hintContinue", "ContinueBtn", "CONTINUE", anchor=(0.5, 1), pivot=(0.5, 1),
                  offset=(0, -16), size=(220, 60), color="#3fbf4a", font=26,
                  on_click=[bind("hint", CONTINUE_OPS[mode], "Manager")])
    box = panel("hintBox", "HintBox", anchor=(0.5, 0), pivot=(0.5, 0), offset=(0, 150),
                size=(740, 220), color=DARK, children=[
                    text("hintTitle", "HOW TO PLAY", anchor=(0.5, 0), offset=(0, 22),
                         size=(400, 36), font=26, color=GOLD, bold=True)] + texts + [cont])
    lists = {f"Mode0{m}Text": refs([t["id"] for t in texts]) if m == mode else None
             for m in range(1, 6)}
    manager = comp(
        "Manager",
        ContinueBtn=ref("hintBox"),  # the box goes with its button
        Controls=refs([f"drive/{b}" for b in DRIVE_BUTTONS]),
        **lists,
        GamePlayControls=refs(["hud/TopBar"]),
        RacingControls=refs(["drive/Gas", "drive/Brake", "drive/Slow"]),
        Mode2Controls=refs([machine_panel]),
    )
    return canvas_root("hint", "LevelHint", 12, [box], extra=[manager])


def level_jump_panel(count):
    """A hidden panel of level buttons; each shows that level and its parked machines."""
    buttons = [button(f"jump{k}", f"Lev{k}Btn", str(k + 1), anchor=(0.5, 0.5),
                      offset=(-300 + 150 * (k % 5), -120 + 90 * (k // 5)), size=(120, 70),
                      color="#2d3b4a", font=28, on_click=[bind("jump", f"Lev{k}FN", "DummyManager")])
               for k in range(count)]
    frame = panel("jumpPanel", "LevPanel", active=False, color="#000000c0", children=buttons)
    return canvas_root("jump", "LevelJump", 40, [frame], extra=[comp(
        "DummyManager", Levels=refs([f"level{k}" for k in range(count)]),
        PlayerDummy=refs([f"pv{k}" for k in range(count)]), LevPanel=ref("jumpPanel"))])
