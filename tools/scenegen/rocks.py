"""Rocks and piles: the stones the machines push and lift, heaps of rocks, sand and gravel.

Every stone is one of a few seeded "rock" meshes, scaled by its size and turned, so a heap of
twenty stones costs the renderer a handful of meshes drawn as instances; shades of grey-brown
are per stone and cost nothing. Every pile is a seeded "pile" standing on its object's origin:
a pile that is flattened loses height from the top and stays on the ground.
"""

import math

from lib import comp, material, obj, vec

STONE_SEEDS = 5  # distinct stones in the whole game
STONE_SHADES = ["#a39a8f", "#948b81", "#ada193", "#8c857e", "#9e9183"]
STONE_TEXTURE = "dirt"
SAND = "#d9b36c"
GRAVEL = "#a59c8e"
HEAP_LOOKS = {"sand": (SAND, "sand"), "gravel": (GRAVEL, "gravel")}


def stone_renderer(size, seed, shade=None):
    """The renderer of one stone: size = extents in metres, seed picks one of the stones."""
    colour = STONE_SHADES[(seed if shade is None else shade) % len(STONE_SHADES)]
    return comp("MeshRenderer", shape="rock", size=vec(size), seed=seed % STONE_SEEDS or None,
                materials=[material("Stone", colour, STONE_TEXTURE)])


def stone(oid, name, size, seed, position, rotation=(0, 0, 0), shade=None):
    return obj(oid, name, position=position, rotation=rotation,
               components=[stone_renderer(size, seed, shade)])


def heap_renderer(size, seed, kind="sand", roughness=None):
    """The renderer of a pile: size = (base across x, height, base across z)."""
    colour, texture = HEAP_LOOKS[kind]
    return comp("MeshRenderer", shape="pile", size=vec(size), seed=seed or None,
                roughness=roughness, materials=[material("Heap", colour, texture)])


def heap(oid, name, size, seed, kind="sand", position=None, rotation=None, active=True):
    return obj(oid, name, active=active, position=position, rotation=rotation,
               components=[heap_renderer(size, seed, kind)])


def _hash01(*keys):
    """A fixed pseudo-random number in 0..1 from whole numbers (the same on every run)."""
    h = 2166136261
    for k in keys:
        h = ((h ^ (k & 0xffffffff)) * 16777619) & 0xffffffff
    h ^= h >> 13
    h = (h * 2246822519) & 0xffffffff
    return (h ^ (h >> 16)) / 0xffffffff


# A rock heap, from its core out: (how many, distance from the middle, stone size) per ring,
# in parts of the heap's width; a stone sits a little into the ground and the core ones on
# the ring below.
HEAP_RINGS = [(1, 0.0, 0.34), (5, 0.2, 0.24), (8, 0.4, 0.15)]


def rock_heap(prefix, across, seed=0):
    """The stones of a rock heap `across` metres wide: big ones in the middle, a top stone on
    them, smaller ones rolled to the foot."""
    stones = []
    k = 0
    for ring, (count, reach, big) in enumerate(HEAP_RINGS):
        for i in range(count):
            jitter = _hash01(seed, ring, i)
            a = 2 * math.pi * (i + 0.5 * jitter) / count + ring * 0.7
            r = reach * across * (0.9 + 0.2 * _hash01(seed, i, ring, 1))
            s = big * across * (0.8 + 0.4 * _hash01(seed, ring, i, 2))
            size = (s, s * (0.65 + 0.2 * jitter), s * (0.8 + 0.3 * _hash01(seed, i, 3)))
            lift = size[1] * 0.42 + (0.3 * big * across if ring == 1 else 0)
            stones.append(stone(f"{prefix}{k}", f"Stone{k}", size, seed + k,
                                (r * math.sin(a), lift, r * math.cos(a)),
                                (8 * (jitter - 0.5), 360 * _hash01(seed, k, 4), 10 * (jitter - 0.5))))
            k += 1
    top = 0.22 * across
    stones.append(stone(f"{prefix}{k}", f"Stone{k}", (top, top * 0.7, top * 0.9), seed + k,
                        (0.03 * across, 0.3 * across, -0.02 * across), (6, 40 + 70 * seed, -5)))
    return stones


# ---------------------------------------------------------------------------------------------
# The level props (prefabs): a heap on the ground, with a rock heap or a few stones where they
# read as the site's material.


def sand_pile():
    return obj("SandPile", "SandPile", children=[
        heap("heap", "Heap", (8.5, 2.6, 7.6), 1),
        heap("heapSide", "SideHeap", (3.6, 1.1, 3.2), 2, position=(3.4, 0, -2.2))])


def gravel_pile():
    stones = [stone(f"foot{i}", f"Stone{i}", (0.5 + 0.1 * i, 0.4, 0.55), i,
                    (x, 0.17, z), (0, 50 * i, 0))
              for i, (x, z) in enumerate([(-4.6, 1.2), (-4.1, -1.9), (4.4, 0.6), (1.2, -4.3)])]
    return obj("GravelPile", "GravelPile", children=[
        heap("heap", "Heap", (9, 2.6, 8.4), 3, "gravel")] + stones)


def rock_pile():
    return obj("RockPile", "RockPile", children=[
        heap("heap", "Bed", (7.4, 0.6, 6.8), 4, "gravel")] + rock_heap("stone", 6.5, 1))


PROPS = {"SandPile": sand_pile, "GravelPile": gravel_pile, "RockPile": rock_pile}


def prop_turn(prop, i):
    """How much more than the route the i-th placement of a prop is turned: the heaps of a
    level turn different sides to the camera (a pallet stays square to the route)."""
    return 137 * i if prop in PROPS else 0


def yard_piles():
    """The main menu yard's sand and gravel heaps and a few boulders beside them."""
    boulders = obj("yard.rocks", "Boulders", position=(10.6, 0, 4.6),
                   children=rock_heap("yard.rock", 2.6, 2))
    return [heap("yard.sand", "SandPile", (5.4, 1.6, 5.0), 1, position=(-9, 0, 9)),
            heap("yard.gravel", "GravelPile", (4.6, 1.3, 4.2), 3, "gravel", position=(9, 0, 11),
                 rotation=(0, 30, 0)),
            boulders]
