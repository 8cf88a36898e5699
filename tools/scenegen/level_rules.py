"""What each level of each mode does: the generator's copy of the game's level table
(src/store/level_table.cpp). A test in tests/store/ holds the two equal, so change both together.

Modes are keyed by mode number (1 Fork .. 5 Road roller), as the scene names are; each column is
the set of level indices (from 0) where its rule holds.

Run as a script, it prints the table as JSON for that test.
"""

import json
import sys

COLUMNS = ("second_role", "removes_city", "traffic_level", "road_traffic", "arm_panel",
           "companion", "health_bar", "stones_for_sand", "work_level")

MODES = {
    1: {"name": "Fork", "levels": 15,
        "second_role": {1, 3, 4, 6, 7, 9, 11, 13}, "removes_city": {3, 4, 6, 7, 9},
        "traffic_level": {5, 8, 10, 14}, "road_traffic": {3, 5, 8, 10, 11, 12, 13, 14},
        "arm_panel": set(), "companion": set(), "health_bar": {8, 10, 12, 14},
        "stones_for_sand": set(), "work_level": set()},
    2: {"name": "Excavator", "levels": 5,
        "second_role": {2}, "removes_city": {1, 4}, "traffic_level": {3}, "road_traffic": {3},
        "arm_panel": {1, 4}, "companion": {0, 1, 4}, "health_bar": set(),
        "stones_for_sand": set(), "work_level": {1, 4}},
    3: {"name": "Rockpicking", "levels": 5,
        "second_role": {2}, "removes_city": {1}, "traffic_level": {3}, "road_traffic": {3},
        "arm_panel": {1, 4}, "companion": set(), "health_bar": set(), "stones_for_sand": {2},
        "work_level": {1, 4}},
    4: {"name": "Loader", "levels": 5,
        "second_role": {2}, "removes_city": {1, 4}, "traffic_level": {3}, "road_traffic": {3},
        "arm_panel": set(), "companion": set(), "health_bar": set(), "stones_for_sand": {2},
        "work_level": {1, 4}},
    5: {"name": "RoadRoller", "levels": 5,
        "second_role": set(), "removes_city": set(), "traffic_level": set(),
        "road_traffic": set(), "arm_panel": set(), "companion": set(), "health_bar": set(),
        "stones_for_sand": set(), "work_level": {1, 3}},
}


def level_count(mode):
    return MODES[mode]["levels"]


def has_traffic_levels(mode):
    return bool(MODES[mode]["traffic_level"])


def work_levels(mode):
    """The levels where the machine's work is done (and its panel returns after the hint)."""
    return sorted(MODES[mode]["work_level"])


def second_role(mode, j):
    """The level drives the mode's second vehicle, which waits in dump_Vehicles."""
    return j in MODES[mode]["second_role"]


def as_json():
    return {str(n): {"name": m["name"], "levels": m["levels"],
                     **{c: sorted(m[c]) for c in COLUMNS}} for n, m in MODES.items()}


if __name__ == "__main__":
    json.dump(as_json(), sys.stdout, indent=1, sort_keys=True)
    sys.stdout.write("\n")
