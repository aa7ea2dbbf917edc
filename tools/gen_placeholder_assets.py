#!/usr/bin/env python3
"""Writes simple placeholder models (.glb) and textures (.png) of our own.

Usage: tools/gen_placeholder_assets.py [--check] [content_dir]   (default: content/ beside tools/)
    --check   write nothing; exit 1 when a file would differ from the one on disk

Everything is generated from code here: plain shapes and flat colours, so the
renderer, the model importer and the tests have something to draw before the
real art exists. Output goes under <content>/resources/Placeholder/.
"""
import json
import math
import os
import struct
import sys
import zlib

import drift_check


def png_bytes(width, height, pixel):
    """A RGBA PNG; pixel(x, y) gives (r, g, b, a) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def checker(x, y, size=4):
    return (230, 40, 40, 255) if ((x // size) + (y // size)) % 2 == 0 else (245, 245, 245, 255)


class GlbBuilder:
    """Collects buffer views and accessors for one binary glTF file."""

    def __init__(self):
        self.bin = bytearray()
        self.views = []
        self.accessors = []

    def _align(self):
        while len(self.bin) % 4:
            self.bin.append(0)

    def add(self, fmt, values, count, accessor_type, component_type, target=None, minmax=None):
        self._align()
        offset = len(self.bin)
        self.bin.extend(struct.pack("<" + fmt * len(values), *values))
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.bin) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component_type, "count": count,
               "type": accessor_type}
        if minmax:
            acc["min"], acc["max"] = minmax
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def add_bytes(self, data):
        self._align()
        offset = len(self.bin)
        self.bin.extend(data)
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(data)})
        return len(self.views) - 1

    def mesh_primitive(self, positions, normals, uvs, indices, material):
        flat = [c for p in positions for c in p]
        mins = [min(p[i] for p in positions) for i in range(3)]
        maxs = [max(p[i] for p in positions) for i in range(3)]
        attributes = {
            "POSITION": self.add("f", flat, len(positions), "VEC3", 5126, 34962, (mins, maxs)),
            "NORMAL": self.add("f", [c for n in normals for c in n], len(normals), "VEC3", 5126, 34962),
            "TEXCOORD_0": self.add("f", [c for t in uvs for c in t], len(uvs), "VEC2", 5126, 34962),
        }
        index = self.add("H", indices, len(indices), "SCALAR", 5123, 34963)
        return {"attributes": attributes, "indices": index, "material": material}

    def write(self, path, doc):
        self._align()
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        doc["bufferViews"] = self.views
        doc["accessors"] = self.accessors
        text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
        while len(text) % 4:
            text += b" "
        body = (struct.pack("<II", len(text), 0x4E4F534A) + text
                + struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin))
        with open(path, "wb") as f:
            f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def box(half):
    """Positions, normals, uvs and counter-clockwise (glTF front) indices of a box."""
    faces = [((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
             ((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1))]
    pos, nrm, uv, idx = [], [], [], []
    for n, r, u in faces:
        base = len(pos)
        for sr, su in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            pos.append(tuple(half * (n[i] + sr * r[i] + su * u[i]) for i in range(3)))
            nrm.append(n)
            uv.append(((sr + 1) / 2, (1 - su) / 2))
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nrm, uv, idx


def quad(half):
    """A square in the xy plane facing +z, counter-clockwise seen from +z."""
    pos = [(-half, -half, 0), (half, -half, 0), (half, half, 0), (-half, half, 0)]
    return pos, [(0, 0, 1)] * 4, [(0, 1), (1, 1), (1, 0), (0, 0)], [0, 1, 2, 0, 2, 3]


def write_crate(path, texture_png):
    g = GlbBuilder()
    image_view = g.add_bytes(texture_png)
    crate = g.mesh_primitive(*box(0.5), material=0)
    panel = g.mesh_primitive(*quad(0.25), material=1)
    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Crate", "mesh": 0, "children": [1, 2]},
            # Faces the viewer at glTF +z, so it sits in front of the crate.
            {"name": "Panel", "mesh": 1, "translation": [0, 0, 0.55]},
            {"name": "Marker", "translation": [0, 0, 1]},
        ],
        "meshes": [{"name": "CrateMesh", "primitives": [crate]}, {"name": "PanelMesh", "primitives": [panel]}],
        "materials": [
            {"name": "CrateWood", "pbrMetallicRoughness": {"baseColorFactor": [1.0, 0.5, 0.0, 1.0]}},
            {"name": "PanelChecker", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
        ],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728, "minFilter": 9728}],
        "images": [{"name": "checker", "bufferView": image_view, "mimeType": "image/png"}],
    }
    g.write(path, doc)


def write_door(path):
    """A door on a hinge with two clips: "open" swings it (linear rotation) and
    "bob" moves a flag (step translation). The sidecar adds an Animation."""
    g = GlbBuilder()
    leaf = g.mesh_primitive(*box(0.5), material=0)
    half = 0.7071067811865476
    times_open = g.add("f", [0.0, 1.0], 2, "SCALAR", 5126, minmax=([0.0], [1.0]))
    rotations = g.add("f", [0, 0, 0, 1, 0, half, 0, half], 2, "VEC4", 5126)
    times_bob = g.add("f", [0.0, 0.5, 1.0], 3, "SCALAR", 5126, minmax=([0.0], [1.0]))
    offsets = g.add("f", [0, 0, 0, 0, 0, 1, 0, 0, 0], 3, "VEC3", 5126)
    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Frame", "children": [1, 3]},
            {"name": "Hinge", "translation": [-0.5, 0, 0], "children": [2]},
            {"name": "Leaf", "mesh": 0, "translation": [0.5, 0, 0], "scale": [1, 2, 0.1]},
            {"name": "Flag", "translation": [0, 1.5, 0]},
        ],
        "meshes": [{"name": "LeafMesh", "primitives": [leaf]}],
        "materials": [{"name": "DoorWood", "pbrMetallicRoughness": {"baseColorFactor": [0.6, 0.4, 0.2, 1.0]}}],
        "animations": [
            {"name": "open", "samplers": [{"input": times_open, "output": rotations, "interpolation": "LINEAR"}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]},
            {"name": "bob", "samplers": [{"input": times_bob, "output": offsets, "interpolation": "STEP"}],
             "channels": [{"sampler": 0, "target": {"node": 3, "path": "translation"}}]},
        ],
    }
    g.write(path, doc)
    with open(path[:-len(".glb")] + ".model.json", "w") as f:
        f.write('{ "format": "engine.model/1", "animation": { "add": true, "wrap": "loop" } }\n')


# The placeholder soldier's skeleton: name, parent, offset from the parent in
# the bind pose (glTF axes, metres; the soldier stands on y = 0 facing +z).
SOLDIER_BONES = [
    ("Hips", None, (0, 1.0, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Spine1", "Spine", (0, 0.15, 0)),
    ("Spine2", "Spine1", (0, 0.15, 0)),
    ("Neck", "Spine2", (0, 0.15, 0)),
    ("Head", "Neck", (0, 0.08, 0)),
    ("LeftArm", "Spine2", (0.22, 0.1, 0)),
    ("LeftForeArm", "LeftArm", (0, -0.28, 0)),
    ("LeftHand", "LeftForeArm", (0, -0.25, 0)),
    ("RightArm", "Spine2", (-0.22, 0.1, 0)),
    ("RightForeArm", "RightArm", (0, -0.28, 0)),
    ("RightHand", "RightForeArm", (0, -0.25, 0)),
    ("LeftUpLeg", "Hips", (0.1, -0.05, 0)),
    ("LeftLeg", "LeftUpLeg", (0, -0.45, 0)),
    ("RightUpLeg", "Hips", (-0.1, -0.05, 0)),
    ("RightLeg", "RightUpLeg", (0, -0.45, 0)),
]

# Boxes of the body, each moved by one bone: bone, centre relative to the
# bone's bind position, half sizes, and which primitive (0 cloth, 1 skin).
SOLDIER_PARTS = [
    ("Hips", (0, 0.0, 0), (0.16, 0.1, 0.1), 0),
    ("Spine1", (0, 0.05, 0), (0.17, 0.16, 0.1), 0),
    ("Spine2", (0, 0.06, 0), (0.2, 0.1, 0.11), 0),
    ("Head", (0, 0.1, 0), (0.1, 0.12, 0.1), 1),
    ("LeftArm", (0, -0.14, 0), (0.05, 0.14, 0.05), 0),
    ("LeftForeArm", (0, -0.12, 0), (0.045, 0.12, 0.045), 0),
    ("LeftHand", (0, -0.05, 0), (0.04, 0.05, 0.04), 1),
    ("RightArm", (0, -0.14, 0), (0.05, 0.14, 0.05), 0),
    ("RightForeArm", (0, -0.12, 0), (0.045, 0.12, 0.045), 0),
    ("RightHand", (0, -0.05, 0), (0.04, 0.05, 0.04), 1),
    ("LeftUpLeg", (0, -0.22, 0), (0.07, 0.22, 0.07), 0),
    ("LeftLeg", (0, -0.25, 0.02), (0.06, 0.25, 0.08), 0),
    ("RightUpLeg", (0, -0.22, 0), (0.07, 0.22, 0.07), 0),
    ("RightLeg", (0, -0.25, 0.02), (0.06, 0.25, 0.08), 0),
]

# Clips, named like the battle's animation categories: per clip its length
# and, per bone, rotation keys about one axis (degrees at evenly spaced times,
# the last equal to the first for looping clips) and optional translations.
SOLDIER_CLIPS = [
    ("LocomoIdle", 2.0, {"Spine1": ("x", [0, 3, 0]), "Head": ("x", [0, -4, 0])}, {}),
    ("LocomoWalk", 1.0, {"LeftUpLeg": ("x", [25, -25, 25]), "RightUpLeg": ("x", [-25, 25, -25]),
                         "LeftLeg": ("x", [-5, -30, -5]), "RightLeg": ("x", [-30, -5, -30]),
                         "LeftArm": ("x", [-20, 20, -20]), "RightArm": ("x", [20, -20, 20])}, {}),
    ("LocomoRun", 0.6, {"LeftUpLeg": ("x", [45, -40, 45]), "RightUpLeg": ("x", [-40, 45, -40]),
                        "LeftLeg": ("x", [-10, -70, -10]), "RightLeg": ("x", [-70, -10, -70]),
                        "LeftArm": ("x", [-40, 40, -40]), "RightArm": ("x", [40, -40, 40]),
                        "Spine": ("x", [12, 12, 12])}, {}),
    ("LocomoMeleeIdle", 1.5, {"RightArm": ("x", [-40, -45, -40]), "RightForeArm": ("x", [-50, -50, -50]),
                              "Spine1": ("x", [5, 8, 5])}, {}),
    ("AttackHitMidCentre", 0.8, {"RightArm": ("x", [-40, -150, -20, -40]), "RightForeArm": ("x", [-50, -10, 0, -50]),
                                 "Spine1": ("y", [0, 20, -25, 0])}, {}),
    ("DefendBlockMidCentre", 0.6, {"LeftArm": ("x", [0, -80, 0]), "LeftForeArm": ("z", [0, -60, 0])}, {}),
    ("RangeAim", 1.0, {"Spine": ("y", [30, 30, 30]), "LeftArm": ("x", [-85, -85, -85]),
                       "RightArm": ("x", [-80, -80, -80]), "RightForeArm": ("z", [60, 60, 60])}, {}),
    ("DefendDieMid", 1.2, {"Hips": ("x", [0, -60, -90])}, {"Hips": [(0, 1.0, 0), (0, 0.6, -0.2), (0, 0.15, -0.5)]}),
]


def axis_quaternion(axis, degrees):
    half = math.radians(degrees) / 2
    s, c = math.sin(half), math.cos(half)
    return {"x": (s, 0, 0, c), "y": (0, s, 0, c), "z": (0, 0, s, c)}[axis]


def write_soldier(path, clips=None, body=True, sidecar=None, turned=False, horse=False):
    """A rigged humanoid of boxes: a "Reference" node over a skeleton of 16
    bones (Hips, Spine, Spine1, Spine2, ...), a skinned body of two
    primitives (cloth and skin), weapon and shield marker nodes under the
    hands, and clips named like the battle's animation categories. Without
    the body only the skeleton and the clips are written (a clip file).
    Turned, the skeleton's root is turned half round, so that the soldier
    faces glTF -z (the engine's +z) as the battle's models do."""
    clips = SOLDIER_CLIPS if clips is None else clips
    g = GlbBuilder()
    names = [b[0] for b in SOLDIER_BONES]
    index = {n: i for i, n in enumerate(names)}
    bind = {}
    for name, parent, offset in SOLDIER_BONES:
        base = bind[parent] if parent else (0, 0, 0)
        bind[name] = tuple(base[i] + offset[i] for i in range(3))

    primitives = []
    for which in ((0, 1) if body else ()):
        pos, nrm, uv, idx, joints, weights = [], [], [], [], [], []
        for bone, centre, half, prim in SOLDIER_PARTS:
            if prim != which:
                continue
            p, n, u, i = box(1.0)
            origin = [bind[bone][k] + centre[k] for k in range(3)]
            base = len(pos)
            pos += [tuple(origin[k] + v[k] * half[k] for k in range(3)) for v in p]
            nrm += n
            uv += u
            idx += [base + x for x in i]
            joints += [index[bone], 0, 0, 0] * len(p)
            weights += [1.0, 0.0, 0.0, 0.0] * len(p)
        prim = g.mesh_primitive(pos, nrm, uv, idx, material=which)
        prim["attributes"]["JOINTS_0"] = g.add("B", joints, len(pos), "VEC4", 5121, 34962)
        prim["attributes"]["WEIGHTS_0"] = g.add("f", weights, len(pos), "VEC4", 5126, 34962)
        primitives.append(prim)

    # Inverse bind matrices (column-major): the bones are not turned in the
    # bind pose, so each is a translation by minus its position.
    ibm = []
    for name in (names if body else ()):
        x, y, z = bind[name]
        ibm += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
    ibm_accessor = g.add("f", ibm, len(names), "MAT4", 5126) if body else None

    # Nodes: 0 Reference, 1..16 the bones, then the markers and the body.
    nodes = [{"name": "Reference", "children": [1]}]
    if turned:
        nodes[0]["rotation"] = [0, 1, 0, 0]
    for name, parent, offset in SOLDIER_BONES:
        nodes.append({"name": name, "translation": list(offset)})
    for name, parent, offset in SOLDIER_BONES:
        if parent:
            nodes[1 + index[parent]].setdefault("children", []).append(1 + index[name])
    weapon = len(nodes)
    nodes.append({"name": "RightHandWeapon", "translation": [0, -0.1, 0.05]})
    nodes[1 + index["RightHand"]].setdefault("children", []).append(weapon)
    shield = len(nodes)
    nodes.append({"name": "LeftHandShield", "translation": [0.06, -0.05, 0]})
    nodes[1 + index["LeftHand"]].setdefault("children", []).append(shield)
    body_node = len(nodes)
    nodes.append({"name": "Body", "mesh": 0, "skin": 0} if body else {"name": "Body"})
    scene_nodes = [0, body_node]
    if body and horse:
        scene_nodes.append(len(nodes))
        nodes.append({"name": "Horse", "mesh": 1, "skin": 0})

    animations = []
    for clip_name, length, turns, moves in clips:
        samplers, channels = [], []
        for bone, (axis, angles) in turns.items():
            times = [length * k / (len(angles) - 1) for k in range(len(angles))]
            t = g.add("f", times, len(times), "SCALAR", 5126, minmax=([times[0]], [times[-1]]))
            q = [c for a in angles for c in axis_quaternion(axis, a)]
            v = g.add("f", q, len(angles), "VEC4", 5126)
            samplers.append({"input": t, "output": v, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 1 + index[bone], "path": "rotation"}})
        for bone, points in moves.items():
            times = [length * k / (len(points) - 1) for k in range(len(points))]
            t = g.add("f", times, len(times), "SCALAR", 5126, minmax=([times[0]], [times[-1]]))
            v = g.add("f", [c for p in points for c in p], len(points), "VEC3", 5126)
            samplers.append({"input": t, "output": v, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1,
                             "target": {"node": 1 + index[bone], "path": "translation"}})
        animations.append({"name": clip_name, "samplers": samplers, "channels": channels})

    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0,
        "scenes": [{"nodes": scene_nodes}],
        "nodes": nodes,
    }
    if body:
        doc["meshes"] = [{"name": "SoldierBody", "primitives": primitives}]
        if horse:
            doc["meshes"].append({"name": "HorseBody", "primitives": [horse_primitive(g, index["Hips"])]})
        doc["skins"] = [{"name": "SoldierSkin", "joints": [1 + i for i in range(len(names))],
                         "inverseBindMatrices": ibm_accessor, "skeleton": 0}]
        doc["materials"] = [
            {"name": "SoldierCloth", "pbrMetallicRoughness": {"baseColorFactor": [0.55, 0.12, 0.1, 1.0]}},
            {"name": "SoldierSkin", "pbrMetallicRoughness": {"baseColorFactor": [0.9, 0.72, 0.58, 1.0]}},
        ]
        if horse:
            doc["materials"].append({"name": "HorseCoat",
                                     "pbrMetallicRoughness": {"baseColorFactor": [0.4, 0.26, 0.14, 1.0]}})
    if animations:
        doc["animations"] = animations
    g.write(path, doc)
    with open(path[:-len(".glb")] + ".model.json", "w") as f:
        f.write(sidecar or '{ "format": "engine.model/1", "animation": { "add": true, "wrap": "loop" } }\n')


# ---- battle: the soldier models of every unit kind at each quality, the
# artillery pieces, and one clip file per animation the battle view plays.

# The clips of the battle's animation table besides SOLDIER_CLIPS.
BATTLE_EXTRA_CLIPS = [
    ("LocomoSwap", 0.8, {"LeftUpLeg": ("x", [30, -30, 30]), "RightUpLeg": ("x", [-30, 30, -30]),
                         "LeftLeg": ("x", [-5, -40, -5]), "RightLeg": ("x", [-40, -5, -40])}, {}),
    ("LocomoSprint", 0.45, {"LeftUpLeg": ("x", [60, -50, 60]), "RightUpLeg": ("x", [-50, 60, -50]),
                            "LeftLeg": ("x", [-10, -90, -10]), "RightLeg": ("x", [-90, -10, -90]),
                            "LeftArm": ("x", [-55, 55, -55]), "RightArm": ("x", [55, -55, 55]),
                            "Spine": ("x", [20, 20, 20])}, {}),
    ("LocomoMeleeRun", 0.6, {"LeftUpLeg": ("x", [40, -35, 40]), "RightUpLeg": ("x", [-35, 40, -35]),
                             "LeftLeg": ("x", [-10, -60, -10]), "RightLeg": ("x", [-60, -10, -60]),
                             "RightArm": ("x", [-50, -50, -50]), "Spine": ("x", [10, 10, 10])}, {}),
    ("LocomoMeleeFightIdle", 1.2, {"RightArm": ("x", [-60, -70, -60]), "RightForeArm": ("x", [-40, -50, -40]),
                                   "LeftArm": ("x", [-30, -35, -30]), "Spine1": ("x", [8, 12, 8])}, {}),
    ("LocomoFleeRun", 0.55, {"LeftUpLeg": ("x", [50, -45, 50]), "RightUpLeg": ("x", [-45, 50, -45]),
                             "LeftArm": ("x", [-70, 30, -70]), "RightArm": ("x", [30, -70, 30]),
                             "Head": ("x", [-15, -15, -15])}, {}),
    ("LocomoPanicStart", 0.6, {"LeftArm": ("z", [0, 120]), "RightArm": ("z", [0, -120])}, {}),
    ("LocomoPanic", 0.8, {"LeftArm": ("z", [120, 140, 120]), "RightArm": ("z", [-120, -140, -120]),
                          "Head": ("y", [-20, 20, -20])}, {}),
    ("LocomoPanicEnd", 0.6, {"LeftArm": ("z", [120, 0]), "RightArm": ("z", [-120, 0])}, {}),
    ("RangeIdleToAim", 0.5, {"Spine": ("y", [0, 30]), "LeftArm": ("x", [0, -85]), "RightArm": ("x", [0, -80])}, {}),
    ("RangeAimToIdle", 0.5, {"Spine": ("y", [30, 0]), "LeftArm": ("x", [-85, 0]), "RightArm": ("x", [-80, 0])}, {}),
    ("RangeFireToAim", 0.7, {"Spine": ("y", [30, 30, 30]), "LeftArm": ("x", [-85, -85, -85]),
                             "RightArm": ("x", [-80, -40, -80]), "RightForeArm": ("z", [60, 10, 60])}, {}),
    ("RangeToMeleeWeapon", 0.6, {"RightArm": ("x", [0, -140, -40])}, {}),
    ("MeleeToRangeWeapon", 0.6, {"RightArm": ("x", [-40, -140, 0])}, {}),
    ("ChargeDie", 1.0, {"Hips": ("x", [0, 70, 90])}, {"Hips": [(0, 1.0, 0), (0, 0.5, 0.4), (0, 0.15, 0.8)]}),
]

# The base names of the unit kinds' models (the client's table of them).
BATTLE_UNIT_NAMES = [
    "peasant_generic", "hunter_generic", "mercenary_generic", "warrior_pict", "axeman_viking",
    "swordsman_generic", "maceman_generic", "axeman_generic", "spearman_generic", "lsknight_generic",
    "gsknight_generic", "gaknight_generic", "lcavalry_generic", "mcavalry_generic", "kcavalry_generic",
    "lbarcher_generic", "cbarcher_generic", "crossbowman_generic", "jthrower_generic", "marauder_generic",
    "poacher_generic", "deserter_generic", "plunderer_generic", "swordsman_viking", "archer_viking",
    "hunter_viking", "lord_viking", "hunter_pict", "lord_pict",
]
BATTLE_ARTILLERY_NAMES = ["ballista7_generic", "mangonel_generic", "trebuchet_generic"]
# Quality folders: low, medium, high.
BATTLE_QUALITIES = ["tab", "tab_MQ", "pc"]


# ---- battle: the second skinned mesh of the cavalry models (the horse), and
# the sprite sheets with their animation data for the sprite soldiers.

# A horse of boxes under the rider (glTF axes, facing +z), every box moved by
# the rider's hips: body, neck and head, four legs.
HORSE_PARTS = [
    ((0, 0.92, 0.05), (0.24, 0.22, 0.62)),
    ((0, 1.28, 0.72), (0.09, 0.26, 0.11)),
    ((0, 1.5, 0.9), (0.08, 0.08, 0.17)),
    ((0.16, 0.36, 0.5), (0.055, 0.36, 0.055)),
    ((-0.16, 0.36, 0.5), (0.055, 0.36, 0.055)),
    ((0.16, 0.36, -0.45), (0.055, 0.36, 0.055)),
    ((-0.16, 0.36, -0.45), (0.055, 0.36, 0.055)),
]


def horse_primitive(g, bone):
    pos, nrm, uv, idx = [], [], [], []
    for centre, half in HORSE_PARTS:
        p, n, u, i = box(1.0)
        base = len(pos)
        pos += [tuple(centre[k] + v[k] * half[k] for k in range(3)) for v in p]
        nrm += n
        uv += u
        idx += [base + x for x in i]
    prim = g.mesh_primitive(pos, nrm, uv, idx, material=2)
    prim["attributes"]["JOINTS_0"] = g.add("B", [bone, 0, 0, 0] * len(pos), len(pos), "VEC4", 5121, 34962)
    prim["attributes"]["WEIGHTS_0"] = g.add("f", [1.0, 0.0, 0.0, 0.0] * len(pos), len(pos), "VEC4", 5126, 34962)
    return prim


BATTLE_CAVALRY_NAMES = ["lcavalry_generic", "mcavalry_generic", "kcavalry_generic"]


def write_battle_unit_drawing_assets(content):
    battle = os.path.join(content, "resources", "Battle")
    soldier_sidecar = ('{ "format": "engine.model/1", "materials": { "SoldierCloth": "Battle/Materials/SoldierCloth" },'
                       ' "animation": { "add": true, "wrap": "loop" } }\n')
    for quality in BATTLE_QUALITIES:
        folder = os.path.join(battle, "BA_character", quality)
        for name in BATTLE_CAVALRY_NAMES:
            write_soldier(os.path.join(folder, "BA_%s01_%s.glb" % (name, quality)), clips=[],
                          sidecar=soldier_sidecar, turned=True, horse=True)
    write_sprite_unit_assets(battle)


# The sprite soldiers: one atlas per unit kind (each kind's figure with its
# own weapon, headgear and shield; the riders on horses, in cells of
# 64 x 80), 16 frames in four facing directions (+x, -z, -x, +z in the world:
# right, front, left, back on screen), each entry a 32 x 64 cell with the
# feet at row 60, cut at 0.035 world units per pixel. Grey pixels are cloth
# (the army's colour tints them).
SPRITE_CELL = (32, 64)
SPRITE_COLUMNS, SPRITE_ROWS = 16, 4
SPRITE_FEET_ROW = 60
MOUNTED_CELL = (64, 80)  # a rider on his horse, the feet (hooves) 4 rows above the bottom
# Frame lists per drawn category: 0-1 standing, 2-5 walking, 6-9 striking,
# 10-13 falling, 14-15 aiming.
SPRITE_ANIMATIONS = [
    ("LocomoIdle", [0, 1]), ("LocomoAggro", [0, 1, 0, 1]), ("LocomoSwap", [2, 3, 4, 5]),
    ("LocomoWalk", [2, 3, 4, 5]), ("LocomoRun", [2, 3, 4, 5]), ("LocomoSprint", [2, 3, 4, 5]),
    ("LocomoPanic", [0, 1]), ("LocomoMeleeIdle", [0, 1]), ("LocomoMeleeAggro", [6, 7, 6]),
    ("LocomoMeleeFightIdle", [0, 1]), ("LocomoMeleeFightAggro", [6, 7, 6]), ("LocomoMeleeRun", [2, 3, 4, 5]),
    ("LocomoFleeRun", [2, 3, 4, 5]), ("ChargeKill", [6, 7, 8, 9]), ("ChargeDie", [10, 11, 12, 13]),
    ("AttackHitMidLeft", [6, 7, 8, 9]), ("AttackHitMidRight", [6, 7, 8, 9]), ("AttackMiss", [6, 7, 8, 9]),
    ("AttackKillMid", [6, 7, 8, 9]), ("AttackCavalryHitHigh", [6, 7, 8, 9]), ("AttackCavalryKillHigh", [6, 7, 8, 9]),
    ("CavalryAttackInfantryHitLeftRear", [6, 7, 8, 9]), ("CavalryAttackInfantryHitRightRear", [6, 7, 8, 9]),
    ("CavalryAttackInfantryKillLeftRear", [6, 7, 8, 9]), ("CavalryAttackInfantryKillRightRear", [6, 7, 8, 9]),
    ("DefendBlockMidLeft", [7, 6]), ("DefendBlockMidRight", [7, 6]), ("DefendDodge", [0, 1]),
    ("CavalryDefendInfantryBlockHighLeft", [7, 6]),
    ("DefendDieMid", [10, 11, 12, 13, 13, 13, 13, 13, 13, 13]), ("DefendDieOnFire", [10, 11, 12, 13]),
    ("DefendDieArrowFront", [10, 11, 12, 13, 13, 13, 13, 13, 13, 13]), ("DefendDieImpactFront", [10, 11, 12, 13]),
    ("DefendDieImpaleFront", [10, 11, 12, 13]), ("CavalryDefendInfantryDieLeft", [10, 11, 12, 13]),
    ("CavalryDefendInfantryDieRight", [10, 11, 12, 13]), ("RangeAim", [14, 15]),
]
SPRITE_UNIT_TYPES = [
    "Levies", "Hunters", "SaxonMercenaries", "PictMercenaries", "VikingMercenaries", "Swordsmen", "Macemen",
    "Axemen", "Spearmen", "LongswordKnights", "GreatswordKnights", "GreataxeKnights", "LightCavalry",
    "MediumCavalry", "KnightsCavalry", "LongbowArchers", "CompositeBowArchers", "Crossbowmen", "JavelinThrowers",
    "Marauders", "Poachers", "Deserters", "Plunderers", "VikingAxemen", "VikingSwordsmen", "VikingArchers",
    "VikingHunters", "VikingLords", "PictHunters", "PictLords", "PictWarriors",
]


# What each unit kind's figure carries: its weapon, its headgear, a shield or
# none, and whether it rides. Read from the kind's name, so a kind added to
# the list gets a figure of its family.
def sprite_look(unit):
    u = unit.lower()
    look = {"weapon": "sword", "head": "helm", "shield": None, "mounted": "cavalry" in u}
    # A belt of the kind's own colour (not grey, so the army's tint leaves it).
    i = SPRITE_UNIT_TYPES.index(unit) if unit in SPRITE_UNIT_TYPES else 0
    hue = math.radians(i * 137.5)
    look["belt"] = tuple(int(130 + 100 * math.cos(hue + k)) for k in (0, 2.094, 4.189)) + (255,)
    for key, weapon in (("levies", "pitchfork"), ("crossbow", "crossbow"), ("longbow", "longbow"), ("bow", "bow"),
                        ("archer", "bow"), ("hunter", "bow"), ("poacher", "bow"), ("javelin", "javelin"),
                        ("greatsword", "greatsword"), ("greataxe", "greataxe"), ("axe", "axe"), ("mace", "mace"),
                        ("plunderer", "mace"), ("marauder", "axe"), ("viking", "axe"), ("spear", "spear"),
                        ("pict", "spear"), ("cavalry", "lance")):
        if key in u:
            look["weapon"] = weapon
            break
    if "swordsmen" in u or "lords" in u or "deserters" in u or "saxon" in u:
        look["weapon"] = "sword"
    if "viking" in u:
        look["head"] = "horned"
    elif "pict" in u:
        look["head"] = "painted"
    elif "knight" in u or "lords" in u:
        look["head"] = "greathelm"
    elif look["weapon"] in ("bow", "longbow", "crossbow", "javelin"):
        look["head"] = "hood"
    elif "levies" in u or "deserters" in u or "plunderers" in u:
        look["head"] = "bare"
    elif "mercenaries" in u or "marauders" in u:
        look["head"] = "cap"
    if any(k in u for k in ("swordsmen", "macemen", "spearmen", "viking", "saxon", "longsword", "cavalry")) \
            and "archers" not in u and "hunters" not in u:
        look["shield"] = "round" if ("viking" in u or "saxon" in u) else "kite"
    return look


def sprite_figure(frame, direction, look=None, cell=SPRITE_CELL):
    """The pixels (x, y from the cell's top left -> colour) of one entry."""
    look = look or {"weapon": "sword", "head": "helm", "shield": None, "mounted": False}
    cloth, dark, skin, steel, hair = (200, 200, 200, 255), (120, 120, 120, 255), (225, 180, 140, 255), \
        (150, 165, 185, 255), (90, 60, 35, 255)
    wood, horse, horse_dark = (130, 85, 40, 255), (125, 80, 45, 255), (80, 50, 28, 255)
    px = {}
    cw, ch = cell

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(ch, y1)):
            for x in range(max(0, x0), min(cw, x1)):
                px[(x, y)] = colour

    side = direction in (0, 2)
    mirror = direction == 2
    feet = ch - (SPRITE_CELL[1] - SPRITE_FEET_ROW)
    mx = cw // 2  # the figure's middle column
    mounted = look["mounted"]
    if 10 <= frame <= 13:
        # Falling backwards over four frames, flat on the last (a rider's
        # horse goes down beside him).
        k = frame - 10
        if mounted:
            rect(mx - 14 - k * 2, feet - 16 + k * 3, mx + 12 + k * 2, feet - 4 + min(k, 2), horse)
            rect(mx + 10 + k * 2, feet - 20 + k * 4, mx + 18 + k * 2, feet - 12 + k * 3, horse_dark)
        top = feet - 48 + k * 12
        width = 10 + k * 8
        rect(mx - width // 2, max(top, feet - 12), mx + width // 2, feet, cloth)
        rect(mx + width // 2 - 6, max(top, feet - 12) - 2, mx + width // 2, max(top, feet - 12) + 4, skin)
    else:
        bob = 1 if frame in (1, 3, 5) else 0
        stride = {2: 3, 3: 0, 4: -3, 5: 0}.get(frame, 0)
        lift_body = 0
        if mounted:
            # The horse: body, legs striding, neck and head towards the
            # facing (side views), or seen end on (front and back).
            if side:
                rect(mx - 15, feet - 30 + bob, mx + 13, feet - 17 + bob, horse)
                for lx, s in ((mx - 13, stride), (mx - 9, -stride), (mx + 7, -stride), (mx + 11, stride)):
                    rect(lx + s, feet - 17, lx + s + 3, feet, horse_dark)
                rect(mx + 11, feet - 40 + bob, mx + 17, feet - 26 + bob, horse)
                rect(mx + 14, feet - 42 + bob, mx + 23, feet - 35 + bob, horse)
                rect(mx + 11, feet - 42 + bob, mx + 13, feet - 30 + bob, horse_dark)
                rect(mx - 18, feet - 30 + bob, mx - 15, feet - 18 + bob, horse_dark)
            else:
                rect(mx - 7, feet - 30 + bob, mx + 7, feet - 15 + bob, horse)
                rect(mx - 6, feet - 15, mx - 3, feet - abs(stride), horse_dark)
                rect(mx + 3, feet - 15, mx + 6, feet - 3 + abs(stride), horse_dark)
                if direction == 1:
                    rect(mx - 4, feet - 40 + bob, mx + 4, feet - 26 + bob, horse)
                    rect(mx - 3, feet - 30 + bob, mx + 3, feet - 27 + bob, horse_dark)
                else:
                    rect(mx - 2, feet - 31 + bob, mx + 2, feet - 20 + bob, horse_dark)
            lift_body = 12
        f = feet - lift_body
        # Legs (a rider's hang down the horse's flank), body, head.
        if mounted:
            rect(mx - 1, f - 18, mx + 2, f - 6, dark)
        elif side:
            rect(mx - 3 + stride, f - 18, mx + stride, f, dark)
            rect(mx - stride, f - 18, mx + 3 - stride, f, dark)
        else:
            rect(mx - 5, f - 18, mx - 1, f - abs(stride), dark)
            rect(mx + 1, f - 18, mx + 5, f - 3 + abs(stride), dark)
        rect(mx - (6 if not side else 4), f - 38 + bob, mx + (6 if not side else 4), f - 18, cloth)
        if look.get("belt"):
            rect(mx - (6 if not side else 4), f - 22 + bob, mx + (6 if not side else 4), f - 20 + bob, look["belt"])
        rect(mx - 4, f - 48 + bob, mx + 4, f - 38 + bob, hair if direction == 3 else skin)
        head = look["head"]
        top = f - 48 + bob
        if head == "helm":
            rect(mx - 5, top - 1, mx + 5, top + 3, steel)
            if direction == 1:
                rect(mx - 1, top + 3, mx + 1, top + 7, steel)
        elif head == "greathelm":
            rect(mx - 5, top - 1, mx + 5, top + 10, steel)
            if direction != 3:
                rect(mx - 4 if direction == 1 else mx, top + 4, mx + 4, top + 5, (30, 35, 45, 255))
        elif head == "horned":
            rect(mx - 5, top - 1, mx + 5, top + 3, steel)
            rect(mx - 7, top - 5, mx - 5, top + 1, (240, 230, 205, 255))
            rect(mx + 5, top - 5, mx + 7, top + 1, (240, 230, 205, 255))
        elif head == "hood":
            rect(mx - 5, top - 2, mx + 5, top + 4, (60, 95, 45, 255))
            if direction == 3:
                rect(mx - 5, top - 2, mx + 5, top + 12, (60, 95, 45, 255))
        elif head == "cap":
            rect(mx - 5, top - 1, mx + 5, top + 2, (140, 55, 40, 255))
        elif head == "painted":
            rect(mx - 5, top - 3, mx + 5, top + 1, (190, 95, 40, 255))
            if direction != 3:
                rect(mx - 4, top + 5, mx + 4, top + 6, (50, 90, 210, 255))
        else:  # bare: a straw hat for the levies and the like
            rect(mx - 7, top + 1, mx + 7, top + 2, (220, 190, 90, 255))
            rect(mx - 4, top - 2, mx + 4, top + 1, (220, 190, 90, 255))
        if direction == 1 and head != "greathelm":
            rect(mx - 2, f - 44 + bob, mx - 1, f - 43 + bob, dark)
            rect(mx + 1, f - 44 + bob, mx + 2, f - 43 + bob, dark)
        # The shield on the arm away from the weapon.
        if look["shield"] and direction != 3:
            colour = (160, 105, 50, 255) if look["shield"] == "round" else (185, 190, 200, 255)
            if side:
                rect(mx - 7, f - 34 + bob, mx - 1, f - 22 + bob, colour)
            else:
                rect(mx - 10, f - 34 + bob, mx - 4, f - 22 + bob, colour)
        # Weapon: held up, raised and brought down by the strike, forward
        # while aiming; each kind its own shape.
        hand = mx + 5
        weapon = look["weapon"]
        if 6 <= frame <= 9:
            lift = [14, 22, 8, 0][frame - 6]
        elif frame >= 14:
            lift = None
        else:
            lift = 0
        if lift is None:  # aiming: the weapon points forward
            if weapon in ("bow", "longbow"):
                rect(hand + 4, f - 40, hand + 6, f - 24 if weapon == "bow" else f - 20, wood)
                rect(hand - 1, f - 33, hand + 5, f - 32, (230, 225, 210, 255))
            elif weapon == "crossbow":
                rect(hand - 2, f - 34, hand + 9, f - 31, wood)
                rect(hand + 7, f - 38, hand + 9, f - 27, steel)
            else:
                rect(hand - 1, f - 34, min(cw, hand + 10), f - 32, steel)
        else:
            y0 = f - 40 + bob - lift
            if weapon == "pitchfork":
                rect(hand, y0 - 2, hand + 2, f - 14 - lift, wood)
                rect(hand - 2, y0 - 5, hand + 4, y0 - 4, steel)
                rect(hand - 2, y0 - 8, hand - 1, y0 - 4, steel)
                rect(hand + 3, y0 - 8, hand + 4, y0 - 4, steel)
            elif weapon in ("spear", "lance", "javelin"):
                top_y = y0 - (14 if weapon == "lance" else 8 if weapon == "spear" else 2)
                rect(hand, top_y, hand + 2, f - 12 - lift, wood)
                rect(hand - 1, top_y - 3, hand + 3, top_y, steel)
            elif weapon in ("axe", "greataxe"):
                rect(hand, y0 - (6 if weapon == "greataxe" else 0), hand + 2, f - 16 - lift, wood)
                big = 3 if weapon == "greataxe" else 0
                rect(hand + 2, y0 - big - 6 + 6, hand + 6 + big, y0 + 5 + big - 6 + 6, steel)
            elif weapon == "mace":
                rect(hand, y0 + 4, hand + 2, f - 16 - lift, wood)
                rect(hand - 1, y0, hand + 3, y0 + 4, steel)
            elif weapon in ("bow", "longbow"):
                rect(hand + 1, y0 - (4 if weapon == "longbow" else 0), hand + 3, f - 18 - lift, wood)
            elif weapon == "crossbow":
                rect(hand, y0 + 6, hand + 2, f - 18 - lift, wood)
                rect(hand - 3, y0 + 6, hand + 5, y0 + 8, steel)
            else:  # swords: a cross guard, the great sword longer
                length = 8 if weapon == "greatsword" else 0
                rect(hand, y0 - length, hand + 2, f - 16 - lift, steel)
                rect(hand - 2, f - 20 - lift, hand + 4, f - 19 - lift, (200, 160, 60, 255))
    if mirror:
        px = {(cw - 1 - x, y): c for (x, y), c in px.items()}
    return px


def write_sprite_unit_assets(battle):
    for unit in SPRITE_UNIT_TYPES:
        look = sprite_look(unit)
        cell = MOUNTED_CELL if look["mounted"] else SPRITE_CELL
        width, height = cell[0] * SPRITE_COLUMNS, cell[1] * SPRITE_ROWS
        pixels = {}
        entries = []
        for frame in range(16):
            for direction in range(4):
                e = frame * 4 + direction
                col, row = e % SPRITE_COLUMNS, e // SPRITE_COLUMNS
                for (x, y), c in sprite_figure(frame, direction, look, cell).items():
                    pixels[(col * cell[0] + x, row * cell[1] + y)] = c
                # v = 0 is the image's bottom row; A is the cell's bottom left corner, B its top right.
                ua, ub = col * cell[0] / width, (col + 1) * cell[0] / width
                va, vb = 1 - (row + 1) * cell[1] / height, 1 - row * cell[1] / height
                feet = cell[1] - (SPRITE_CELL[1] - SPRITE_FEET_ROW)
                entries.append((0, feet - cell[1] // 2, ua, va, ub, vb))
        png = png_bytes(width, height, lambda x, y: pixels.get((x, y), (0, 0, 0, 0)))
        lines = ["// Sprite soldier animation data: frame numbers per animation category,",
                 "// the atlas size in pixels, and per atlas entry (four per frame, one per",
                 "// facing direction) its offset in pixels and its corners' texture coordinates.",
                 "Animations {"]
        for name, frames in SPRITE_ANIMATIONS:
            lines.append("  %s { %s }" % (name, " ".join(str(f) for f in frames)))
        lines += ["}", "Size { %d %d }" % (width, height), "Sprites {"]
        for e in entries:
            lines.append("  { %d %d %.6g %.6g %.6g %.6g }" % e)
        lines.append("}")
        text = "\n".join(lines) + "\n"
        folder = os.path.join(battle, "BA_character", "sprite", unit)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, unit + "_Animations.txt"), "w") as f:
            f.write(text)
        with open(os.path.join(folder, unit + "_Texture.png"), "wb") as f:
            f.write(png)
        with open(os.path.join(folder, unit + "_Texture.tex.json"), "w") as f:
            f.write('{ "format": "engine.texture/1", "mipmap": false, "filter": "point", "wrap": "clamp" }\n')


def write_artillery(path, name):
    """A frame of boxes facing +z with a "fire" clip (its arm swings
    forward). A ballista has three bows side by side, each a child of the
    root with its own "Projectile" node; the others one arm with one."""
    g = GlbBuilder()
    p, n, u, i = box(1.0)

    def part(half, material):
        pos = [tuple(v[k] * half[k] for k in range(3)) for v in p]
        return {"primitives": [g.mesh_primitive(pos, n, u, i, material=material)]}

    meshes = [part((0.8, 0.25, 1.2), 0), part((0.12, 0.12, 1.0), 1)]
    nodes, roots = [], []
    bows = 3 if name.startswith("ballista") else 1
    for b in range(bows):
        x = (b - (bows - 1) / 2) * 0.7
        nodes.append({"name": "Bow%d" % b if bows > 1 else "Arm", "translation": [x, 0.6, 0],
                      "mesh": 1, "children": [len(nodes) + 1]})
        nodes.append({"name": "Projectile", "translation": [0, 0.2, 1.0]})
        roots.append(len(nodes) - 2)
    nodes.append({"name": "Frame", "translation": [0, 0.25, 0], "mesh": 0})
    roots.append(len(nodes) - 1)
    times = [0.0, 0.3, 1.0]
    t = g.add("f", times, 3, "SCALAR", 5126, minmax=([0.0], [1.0]))
    q = [c for a in (0, -50, 0) for c in axis_quaternion("x", a)]
    v = g.add("f", q, 3, "VEC4", 5126)
    samplers = [{"input": t, "output": v, "interpolation": "LINEAR"}]
    channels = [{"sampler": 0, "target": {"node": r, "path": "rotation"}} for r in roots[:-1]]
    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0, "scenes": [{"nodes": roots}], "nodes": nodes,
        "meshes": meshes,
        "materials": [
            {"name": "Wood", "pbrMetallicRoughness": {"baseColorFactor": [0.45, 0.3, 0.15, 1.0]}},
            {"name": "Rope", "pbrMetallicRoughness": {"baseColorFactor": [0.7, 0.65, 0.5, 1.0]}},
        ],
        "animations": [{"name": "fire", "samplers": samplers, "channels": channels}],
    }
    g.write(path, doc)
    with open(path[:-len(".glb")] + ".model.json", "w") as f:
        f.write('{ "format": "engine.model/1", "animation": { "add": true, "wrap": "clamp_forever" } }\n')


# The first-run benchmark's clip: a great-axe knight's breathing idle, looped
# on each of its 400 units.
BENCHMARK_CLIPS = [
    ("greataxe_idle_breathe", 2.4, {"Spine1": ("x", [0, 4, 0]), "Spine": ("x", [0, 2, 0]),
                                    "Head": ("x", [0, -5, 0]), "RightArm": ("x", [-20, -24, -20]),
                                    "LeftArm": ("x", [-15, -18, -15])}, {}),
]


def write_battle_assets(content):
    battle = os.path.join(content, "resources", "Battle")
    anims = os.path.join(battle, "AllAnims")
    os.makedirs(anims, exist_ok=True)
    clip_sidecar = '{ "format": "engine.model/1", "animation": { "add": true, "wrap": "once" } }\n'
    looped_sidecar = '{ "format": "engine.model/1", "animation": { "add": true, "wrap": "loop" } }\n'
    clips = [(clip, clip_sidecar) for clip in SOLDIER_CLIPS + BATTLE_EXTRA_CLIPS]
    clips += [(clip, looped_sidecar) for clip in BENCHMARK_CLIPS]
    for (name, length, turns, moves), sidecar in clips:
        # Every bone is keyed (at rest where the clip leaves it), so a clip
        # poses the whole skeleton and nothing keeps what a bone's twist or
        # an earlier clip left on it.
        keyed = dict(turns)
        for bone in SOLDIER_BONES:
            keyed.setdefault(bone[0], ("x", [0, 0]))
        write_soldier(os.path.join(anims, name + ".glb"), clips=[(name, length, keyed, moves)], body=False,
                      sidecar=sidecar)
    materials = os.path.join(battle, "Materials")
    os.makedirs(materials, exist_ok=True)
    with open(os.path.join(materials, "SoldierCloth.mat.json"), "w") as f:
        f.write('{ "format": "engine.material/1", "shader": "Battle/Soldier",\n'
                '  "properties": { "_Color": [0.8, 0.8, 0.8, 1], "_CharacterColor": [1, 1, 1, 1] } }\n')
    soldier_sidecar = ('{ "format": "engine.model/1", "materials": { "SoldierCloth": "Battle/Materials/SoldierCloth" },'
                       ' "animation": { "add": true, "wrap": "loop" } }\n')
    for quality in BATTLE_QUALITIES:
        folder = os.path.join(battle, "BA_character", quality)
        os.makedirs(folder, exist_ok=True)
        for name in BATTLE_UNIT_NAMES:
            write_soldier(os.path.join(folder, "BA_%s01_%s.glb" % (name, quality)), clips=[],
                          sidecar=soldier_sidecar, turned=True)
        for name in BATTLE_ARTILLERY_NAMES:
            write_artillery(os.path.join(folder, "BA_%s01_%s.glb" % (name, quality)), name)


# Projectile models (name, parts): each part is (centre x, half sizes, colour);
# the length lies along +x, the direction of flight.
PROJECTILE_MODELS = {
    "Arrow": [(0.0, (0.45, 0.012, 0.012), (0.55, 0.4, 0.2)), (0.48, (0.05, 0.03, 0.03), (0.35, 0.35, 0.38)),
              (-0.4, (0.06, 0.04, 0.005), (0.9, 0.9, 0.85))],
    "ArrowFlaming": [(0.0, (0.45, 0.012, 0.012), (0.55, 0.4, 0.2)), (0.46, (0.08, 0.05, 0.05), (1.0, 0.55, 0.05)),
                     (-0.4, (0.06, 0.04, 0.005), (0.9, 0.9, 0.85))],
    "Javelin": [(0.0, (0.7, 0.018, 0.018), (0.6, 0.45, 0.25)), (0.74, (0.07, 0.03, 0.03), (0.35, 0.35, 0.38))],
    "CrossbowBolt": [(0.0, (0.25, 0.015, 0.015), (0.45, 0.3, 0.15)), (0.27, (0.04, 0.03, 0.03), (0.3, 0.3, 0.32)),
                     (-0.22, (0.04, 0.03, 0.005), (0.3, 0.3, 0.3))],
    "BallistaBolt": [(0.0, (0.9, 0.04, 0.04), (0.5, 0.35, 0.18)), (0.95, (0.1, 0.07, 0.07), (0.3, 0.3, 0.32)),
                     (-0.8, (0.12, 0.1, 0.01), (0.8, 0.8, 0.75))],
    "TrebuchetRock": [(0.0, (0.35, 0.3, 0.32), (0.5, 0.48, 0.45)), (0.05, (0.28, 0.36, 0.26), (0.45, 0.43, 0.4))],
    "MangonelJar": [(0.0, (0.22, 0.25, 0.22), (0.6, 0.3, 0.15)), (0.0, (0.08, 0.32, 0.08), (0.95, 0.5, 0.1))],
}
DECAL_PICTURES = 4


def write_projectile_model(path, parts):
    """One mesh of boxes, a primitive per part, so the projectile has one
    renderer (its length is read from it)."""
    g = GlbBuilder()
    p, n, u, i = box(1.0)
    primitives = []
    for k, (x, half, _colour) in enumerate(parts):
        pos = [(v[0] * half[0] + x, v[1] * half[1], v[2] * half[2]) for v in p]
        primitives.append(g.mesh_primitive(pos, n, u, i, material=k))
    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Body", "mesh": 0}],
        "meshes": [{"primitives": primitives}],
        "materials": [{"name": "Part%d" % k, "pbrMetallicRoughness": {"baseColorFactor": list(c) + [1.0],
                                                                    "metallicFactor": 0.0}}
                      for k, (_x, _h, c) in enumerate(parts)],
    }
    g.write(path, doc)


def scorch(picture):
    """The scorch mark of one atlas picture: a dark blot, ragged by the
    picture's own pattern, fading to nothing at its rim."""
    def pixel(x, y):
        cx = cy = 15.5
        dx, dy = x - cx, y - cy
        angle = math.atan2(dy, dx)
        rim = 12 + 2.5 * math.sin(angle * (3 + picture) + picture) + 1.5 * math.cos(angle * 7 - picture * 2)
        r = math.hypot(dx, dy) / rim
        if r >= 1:
            return (20, 16, 12, 0)
        alpha = int(255 * min(1.0, 1.6 * (1 - r)))
        shade = int(18 + 30 * r)
        return (shade, int(shade * 0.85), int(shade * 0.7), alpha)
    return pixel


def write_projectile_assets(content):
    """The battle's projectile models and the atlas, material and template of
    the explosion marks."""
    battle = os.path.join(content, "resources", "Battle")
    folder = os.path.join(battle, "Projectiles")
    os.makedirs(folder, exist_ok=True)
    for name, parts in PROJECTILE_MODELS.items():
        write_projectile_model(os.path.join(folder, "BA_projectile_%s.glb" % name), parts)
    pictures = [scorch(k) for k in range(DECAL_PICTURES)]

    def atlas_pixel(x, y):
        k = (y // 32) * 2 + x // 32
        return pictures[k](x % 32, y % 32)
    with open(os.path.join(folder, "ExplosionDecals_tex.png"), "wb") as f:
        f.write(png_bytes(64, 64, atlas_pixel))
    with open(os.path.join(folder, "ExplosionDecals_tex.tex.json"), "w") as f:
        f.write('{ "format": "engine.texture/1", "mipmap": false, "filter": "bilinear", "wrap": "clamp" }\n')
    with open(os.path.join(folder, "ExplosionDecalsMaterial.mat.json"), "w") as f:
        f.write('{ "format": "engine.material/1", "shader": "Engine/UnlitTransparent",\n'
                '  "properties": { "_MainTex": { "texture": "Battle/Projectiles/ExplosionDecals_tex" },'
                ' "_Color": [1, 1, 1, 0.9] } }\n')
    # Pictures in reading order: top left, top right, bottom left, bottom right
    # (texture coordinates run upwards from the bottom row).
    rectangles = [[0, 0.5, 0.5, 0.5], [0.5, 0.5, 0.5, 0.5], [0, 0, 0.5, 0.5], [0.5, 0, 0.5, 0.5]]
    decal = {"format": "engine.prefab/1", "root": {
        "name": "ExplosionDecals",
        "components": [{"type": "DecalSet", "fields": {
            "rectangles": rectangles, "material": {"asset": "Battle/Projectiles/ExplosionDecalsMaterial"},
            "affected_layers": 1 << 8}}],
        "children": [{"name": "Projector", "components": [{"type": "DecalProjector", "fields": {
            "culling_angle": 80, "mesh_offset": 0.0}}]}]}}
    with open(os.path.join(folder, "ExplosionDecals.prefab.json"), "w") as f:
        json.dump(decal, f, indent=2)
        f.write("\n")
    # The burst of dust (snow in winter) where an artillery shot lands.
    for name, colour in (("ImpactDust", [0.55, 0.47, 0.36, 0.8]), ("ImpactSnow", [0.92, 0.94, 0.97, 0.8])):
        burst = {"format": "engine.prefab/1", "root": {
            "name": name, "layer": "Particles", "euler": [-90, 0, 0],
            "components": [
                {"type": "ParticleSystem", "fields": {
                    "duration": 1.5, "looping": False, "lifetime": {"min": 0.8, "max": 1.4},
                    "start_speed": {"min": 2, "max": 4}, "start_size": {"min": 0.6, "max": 1.2},
                    "start_color": colour, "gravity": 0.4, "space": "world", "max_count": 30,
                    "emission": {"rate": 0, "bursts": [{"time": 0, "count": 24}]},
                    "shape": {"shape": "cone", "radius": 0.5, "angle": 35},
                    "color_over_lifetime": {"enabled": True, "gradient": [
                        {"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
                    "size_over_lifetime": {"enabled": True, "curve": [
                        {"time": 0, "value": 0.6}, {"time": 1, "value": 1.6}]}}},
                {"type": "ParticleRenderer", "fields": {
                    "materials": [{"asset": "Placeholder/SmokeMaterial"}], "render_mode": "billboard",
                    "cast_shadows": "off", "receive_shadows": False}}]}}
        with open(os.path.join(folder, name + ".prefab.json"), "w") as f:
            json.dump(burst, f, indent=2)
            f.write("\n")


def particle_system(name, fields, material, euler=(-90, 0, 0)):
    """A scene object with a particle system and its billboard renderer."""
    return {"name": name, "layer": "Particles", "euler": list(euler),
            "components": [
                {"type": "ParticleSystem", "fields": fields},
                {"type": "ParticleRenderer", "fields": {
                    "materials": [{"asset": material}], "render_mode": "billboard",
                    "cast_shadows": "off", "receive_shadows": False}}]}


def write_battle_unit_effect_assets(content):
    """The unit effects of the battlefield: the flames on a burning soldier
    and on its horse, the swarm of bees (its flight, its burst and the cloud
    that hangs over the swarmed unit, each a group whose children carry the
    particle systems) and the charge icon projected under a charging unit."""
    folder = os.path.join(content, "resources", "Battle", "Effects")
    os.makedirs(folder, exist_ok=True)

    def soft_dot(x, y):
        r = math.hypot(x - 15.5, y - 15.5) / 15.5
        a = max(0.0, 1 - r) ** 1.5
        return (255, 255, 255, int(255 * a))
    with open(os.path.join(folder, "SoftDot.png"), "wb") as f:
        f.write(png_bytes(32, 32, soft_dot))
    with open(os.path.join(folder, "SoftDot.tex.json"), "w") as f:
        f.write('{ "format": "engine.texture/1", "mipmap": false, "filter": "bilinear", "wrap": "clamp" }\n')
    materials = {
        "FireMaterial": ("Engine/Particles/Additive", [1, 1, 1, 1]),
        "BeesMaterial": ("Engine/Particles/Alpha", [1, 1, 1, 1]),
    }
    for name, (shader, tint) in materials.items():
        with open(os.path.join(folder, name + ".mat.json"), "w") as f:
            f.write('{ "format": "engine.material/1", "shader": "%s",\n'
                    '  "properties": { "_MainTex": { "texture": "Battle/Effects/SoftDot" }, "_TintColor": %s } }\n'
                    % (shader, json.dumps(tint)))

    def flames(name, radius, size):
        return particle_system(name, {
            "duration": 1, "looping": True, "lifetime": {"min": 0.35, "max": 0.7},
            "start_speed": {"min": 0.8, "max": 1.6}, "start_size": {"min": size * 0.6, "max": size},
            "start_color": [1.0, 0.55, 0.12, 1], "start_color_2": [1.0, 0.8, 0.25, 1],
            "gravity": -0.3, "space": "world", "max_count": 60, "emission": {"rate": 45},
            "shape": {"shape": "sphere", "radius": radius},
            "color_over_lifetime": {"enabled": True, "gradient": [
                {"time": 0, "color": [1, 1, 1, 0.2]}, {"time": 0.2, "color": [1, 1, 1, 1]},
                {"time": 1, "color": [0.6, 0.2, 0.05, 0]}]},
            "size_over_lifetime": {"enabled": True, "curve": [
                {"time": 0, "value": 1}, {"time": 1, "value": 0.3}]}}, "Battle/Effects/FireMaterial")

    def bees(name, count, rate, radius, looping, speed):
        return particle_system(name, {
            "duration": 1.5, "looping": looping, "lifetime": {"min": 0.8, "max": 1.6},
            "start_speed": {"min": speed * 0.5, "max": speed}, "start_size": {"min": 0.25, "max": 0.4},
            "start_color": [0.12, 0.1, 0.02, 1], "start_color_2": [0.85, 0.65, 0.05, 1],
            "gravity": 0, "space": "world", "max_count": count,
            "emission": {"rate": rate, "bursts": [] if looping else [{"time": 0, "count": count}]},
            "shape": {"shape": "sphere", "radius": radius},
            "color_over_lifetime": {"enabled": True, "gradient": [
                {"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.15, "color": [1, 1, 1, 1]},
                {"time": 1, "color": [1, 1, 1, 0]}]}}, "Battle/Effects/BeesMaterial")

    prefabs = {
        "ManOnFire": flames("ManOnFire", 0.3, 0.9),
        "HorseOnFire": flames("HorseOnFire", 0.6, 1.1),
        "SwarmProjectile": {"name": "SwarmProjectile", "children": [bees("Bees", 60, 50, 0.6, True, 0.6)]},
        "SwarmExplosion": {"name": "SwarmExplosion", "children": [bees("Burst", 120, 0, 1.0, False, 5)]},
        "SwarmLoop": {"name": "SwarmLoop", "children": [bees("Cloud", 200, 90, 3.5, False, 1.2)]},
        # Looking straight down from above the unit's front onto the ground.
        "ChargingUnitIcon": {"name": "ChargingUnitIcon", "euler": [90, 0, 0], "components": [
            {"type": "Projector", "fields": {
                "orthographic": True, "ortho_size": 3.5, "near_clip": 0.1, "far_clip": 80,
                "material": {"asset": "Battle/Effects/ChargingUnitIconMaterial"},
                "ignore_layers": 0xFFFFFFFF & ~(1 << 8)}}]},
    }
    with open(os.path.join(folder, "ChargingUnitIconMaterial.mat.json"), "w") as f:
        f.write('{ "format": "engine.material/1", "shader": "Battle/ChargeIcon",\n'
                '  "properties": { "_ArrowColor": [1, 1, 1, 1], "_StartColor": [0, 0, 0, 1],'
                ' "_PowerColor": [0, 0, 0, 1], "_Amount": 0, "_Strength": 1 } }\n')
    for name, root in prefabs.items():
        with open(os.path.join(folder, name + ".prefab.json"), "w") as f:
            json.dump({"format": "engine.prefab/1", "root": root}, f, indent=2)
            f.write("\n")


def generate(content):
    out = os.path.join(content, "resources", "Placeholder")
    os.makedirs(out, exist_ok=True)
    texture = png_bytes(16, 16, checker)
    with open(os.path.join(out, "Checker.png"), "wb") as f:
        f.write(texture)
    with open(os.path.join(out, "Checker.tex.json"), "w") as f:
        f.write('{ "format": "engine.texture/1", "mipmap": false, "filter": "point", "wrap": "repeat" }\n')
    write_crate(os.path.join(out, "Crate.glb"), texture)
    write_door(os.path.join(out, "Door.glb"))
    write_soldier(os.path.join(out, "Soldier.glb"))
    write_battle_assets(content)
    write_projectile_assets(content)
    write_battle_unit_drawing_assets(content)
    write_battle_unit_effect_assets(content)
    print("placeholder assets written to", os.path.normpath(out))


if __name__ == "__main__":
    sys.exit(drift_check.run("gen_placeholder_assets", generate,
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")))
