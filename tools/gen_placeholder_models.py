#!/usr/bin/env python3
"""Writes the placeholder on-demand realm models (.glb) of our own.

Usage: tools/gen_placeholder_models.py [--check] [content_dir]   (default: content/ beside tools/)
    --check   write nothing; exit 1 when a file would differ from the one on disk

Every model name of the on-demand catalogue gets one simple model in its
folder: Realm/OnDemand/<HQ|LQ>/<Season>/<name>.glb for the season records and
Realm/OnDemand/Ruined/<name>.glb for the ruins. The names are read from the
catalogue the client's loaders read, resources/Realm/OnDemandClientSettings
(the content test of the loaders checks that every name has its model). Each kind of
building, wall, scaffolding and marker has a shape and colours of its own,
built from boxes, roofs and spires; buildings that fly flags carry them on a
direct child node named "<name>_flags", which the displays look up. The
master's banner goes to Realm/MasterBanner/RE_master_banner.glb.
"""
import importlib.util
import json
import math
import os
import sys

import drift_check

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("gen_placeholder_assets", os.path.join(HERE, "gen_placeholder_assets.py"))
_assets = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_assets)
GlbBuilder = _assets.GlbBuilder
box = _assets.box

SEASONS = ["Summer", "Autumn", "Winter", "Spring"]


# ---- the catalogue's names ---------------------------------------------------------------

# The on-demand model catalogue: the settings asset the client's loaders read.
CATALOGUE = "Realm/OnDemandClientSettings.prefab.json"


def read_catalogue(resources):
    """The catalogue's records: {"Perimeters": {"OtherHQ": record, ...},
    "Structures": {"SummerHQ": record, ..., "Ruined": record}, "Town": {...}},
    a record mapping each slot to a name or a list of names (slots left out
    are empty)."""
    path = os.path.join(resources, *CATALOGUE.split("/"))
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for component in doc["root"].get("components", []):
        if component.get("type") == "OnDemandClientSetup":
            fields = component.get("fields", {})
            return {group: fields.get(group, {}) for group in ("Perimeters", "Structures", "Town")}
    sys.exit(f"gen_placeholder_models: {path} holds no OnDemandClientSetup")


def flatten(record):
    out = []
    for v in record.values():
        out += v if isinstance(v, list) else [v]
    return [n for n in out if n]


def structure_records(resources):
    """(folder, buildings record) for every folder of models."""
    structures = read_catalogue(resources)["Structures"]
    records = [(f"Realm/OnDemand/{q}/{s}", structures.get(s + q, {})) for q in ("HQ", "LQ") for s in SEASONS]
    records.append(("Realm/OnDemand/Ruined", structures.get("Ruined", {})))
    return records


def catalogue(resources):
    """folder -> sorted model names: each season and quality's buildings,
    town fillers and walls (winter's own, the other seasons' shared), and the
    ruins' buildings and fillers."""
    records = read_catalogue(resources)
    folders = {}
    for quality in ("HQ", "LQ"):
        for season in SEASONS:
            walls = ("Winter" if season == "Winter" else "Other") + quality
            names = set(flatten(records["Structures"].get(season + quality, {})))
            names |= set(flatten(records["Town"].get(season + quality, {})))
            names |= set(flatten(records["Perimeters"].get(walls, {})))
            folders[f"Realm/OnDemand/{quality}/{season}"] = sorted(names)
    ruined = set(flatten(records["Structures"].get("Ruined", {}))) | set(flatten(records["Town"].get("Ruined", {})))
    folders["Realm/OnDemand/Ruined"] = sorted(ruined)
    return folders


# ---- shapes ------------------------------------------------------------------------------

def prism():
    """A roof: a triangular prism along x, base y 0, ridge y 1, z -0.5..0.5, x -0.5..0.5."""
    a, b, c = (-0.5, 0, 0.5), (-0.5, 0, -0.5), (-0.5, 1, 0)
    d, e, f = (0.5, 0, 0.5), (0.5, 0, -0.5), (0.5, 1, 0)
    tris = [(a, c, b), (d, e, f), (a, d, f), (a, f, c), (b, c, f), (b, f, e)]
    return _flat(tris)


def pyramid():
    """A spire: square base y 0 (-0.5..0.5), apex y 1."""
    p = [(-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5)]
    top = (0, 1, 0)
    tris = [(p[0], top, p[1]), (p[1], top, p[2]), (p[2], top, p[3]), (p[3], top, p[0])]
    return _flat(tris)


def _flat(tris):
    pos, nrm, uv, idx = [], [], [], []
    for t in tris:
        u = [t[1][i] - t[0][i] for i in range(3)]
        v = [t[2][i] - t[0][i] for i in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        length = max(1e-6, (n[0] ** 2 + n[1] ** 2 + n[2] ** 2) ** 0.5)
        n = tuple(c / length for c in n)
        # Counter-clockwise seen from outside: flip when the normal points inwards.
        centre = [sum(p[i] for p in t) / 3 for i in range(3)]
        outward = [centre[0], centre[1] - 0.4, centre[2]]
        if sum(n[i] * outward[i] for i in range(3)) < 0:
            t = (t[0], t[2], t[1])
            n = tuple(-c for c in n)
        base = len(pos)
        for p in t:
            pos.append(p)
            nrm.append(n)
            uv.append((0, 0))
        idx += [base, base + 1, base + 2]
    return pos, nrm, uv, idx


def cube():
    """A unit box standing on y 0."""
    pos, nrm, uv, idx = box(0.5)
    return [(p[0], p[1] + 0.5, p[2]) for p in pos], nrm, uv, idx


SHAPES = {"box": cube, "roof": prism, "spire": pyramid}

STONE = (0.62, 0.62, 0.6)
DARK_STONE = (0.36, 0.36, 0.38)
WOOD = (0.5, 0.33, 0.17)
LIGHT_WOOD = (0.72, 0.55, 0.33)
PLASTER = (0.9, 0.84, 0.68)
RED_ROOF = (0.72, 0.2, 0.15)
BLUE_ROOF = (0.2, 0.3, 0.65)
GREEN_ROOF = (0.2, 0.55, 0.25)
ORANGE_ROOF = (0.85, 0.45, 0.1)
SNOW = (0.95, 0.96, 1.0)
FLAG = (0.85, 0.1, 0.1)


def part(shape, centre, size, colour, role="body"):
    return {"shape": shape, "centre": centre, "size": size, "colour": colour, "role": role}


def house(x, z, w, d, h, wall, roof, roof_h=None):
    return [part("box", (x, 0, z), (w, h, d), wall), part("roof", (x, h, z), (w, roof_h or h * 0.6, d), roof, "roof")]


def tower(x, z, w, h, colour, cap):
    return [part("box", (x, 0, z), (w, h, w), colour), part("spire", (x, h, z), (w * 1.2, w, w * 1.2), cap, "roof")]


def tier_of(name):
    for t in ("03", "02", "01"):
        if f"tier{t}" in name or f"tier_{t}" in name:
            return int(t)
    if "abbey_tier" in name:
        return 3
    return 1


def flags_at(top):
    """A pole with a cloth standing at the given height. The flags node itself
    sits at height 0 (the displays lower it under scaffolding and raise it
    back to 0); its parts carry the height."""
    x, y, z = top
    return [part("box", (0, y, 0), (0.4, 6, 0.4), WOOD), part("box", (1.6, y + 4, 0), (2.8, 1.8, 0.2), FLAG)], (x, 0, z)


def design(name):
    """(parts, flags position or None) of a model name."""
    n = name.lower()
    t = tier_of(n)
    if "scaffolding" in n:
        h = 4 if ("low" in n or "ground" in n or "road" in n) else (18 if "keep" in n else 12)
        w = 18 if "keep" in n else 14
        parts = []
        for sx in (-1, 1):
            for sz in (-1, 1):
                parts.append(part("box", (sx * w / 2, 0, sz * w / 2), (0.8, h, 0.8), LIGHT_WOOD))
        for y in (h * 0.5, h):
            parts.append(part("box", (0, y - 0.4, w / 2), (w, 0.8, 0.8), LIGHT_WOOD))
            parts.append(part("box", (0, y - 0.4, -w / 2), (w, 0.8, 0.8), LIGHT_WOOD))
        return parts, None
    if "ruin" in n:
        return [part("box", (-4, 0, -2), (6, 3, 1.5), DARK_STONE), part("box", (3, 0, 2), (1.5, 5, 7), DARK_STONE),
                part("box", (0, 0, 0), (12, 0.6, 10), (0.4, 0.35, 0.3))], None
    if "wall_gatehouse" in n:
        return (tower(-6, 0, 5, 12, STONE, DARK_STONE) + tower(6, 0, 5, 12, STONE, DARK_STONE)
                + [part("box", (0, 6, 0), (8, 5, 4), STONE)]), None
    if "hexjoin" in n or n.startswith("re_walls_inner_tower") or n.startswith("re_wall_outer_tower"):
        return tower(0, 0, 4, 10 if "tower" in n else 6, STONE, DARK_STONE), None
    if "wall_elevation" in n:
        # Wall pieces are made for the east edge of a cell: they run along z.
        return [part("box", (0, 0, 0), (2, 5 if "bridge" not in n else 3, 19), (0.55, 0.5, 0.42))], None
    if "walls_inner" in n or "wall_outer" in n:
        return [part("box", (0, 0, 0), (2.5, 8 if "outer" in n else 6, 19), STONE)], None
    if "bandit_camp_wall" in n:
        return [part("box", (x, 0, 0), (1.2, 5, 1.2), WOOD) for x in range(-8, 9, 2)], None
    if "bandit_camp_flag" in n:
        return [part("box", (0, 0, 0), (0.5, 8, 0.5), WOOD), part("box", (1.6, 6, 0), (3, 2, 0.2), (0.2, 0.2, 0.2))], None
    if "keep" in n:
        h = 10 + 4 * t
        parts = [part("box", (0, 0, 0), (14, h, 14), STONE)]
        for sx in (-1, 1):
            for sz in (-1, 1):
                parts += tower(sx * 7, sz * 7, 4, h + 4, STONE, BLUE_ROOF)
        return parts, (0, h, 0)
    if "houses_trans" in n:
        return house(0, 0, 8, 5, 5, PLASTER, RED_ROOF), None
    if "houses_block" in n:
        if "tier01" in n:
            return house(-4, -2, 7, 6, 4, WOOD, (0.45, 0.4, 0.25)) + house(4, 3, 6, 5, 3.5, WOOD, (0.45, 0.4, 0.25)), None
        if "tier02" in n:
            return house(-4, -3, 7, 7, 7, PLASTER, RED_ROOF) + house(4, 3, 7, 6, 6, PLASTER, RED_ROOF), None
        return house(0, 0, 12, 9, 11, (0.95, 0.95, 0.92), BLUE_ROOF) + tower(6, 5, 3, 14, (0.95, 0.95, 0.92), BLUE_ROOF), None
    if "cathedral" in n:
        return house(0, 0, 20, 10, 14, (0.85, 0.83, 0.78), DARK_STONE) + tower(-9, 0, 6, 26, (0.85, 0.83, 0.78), DARK_STONE), (-9, 32, 0)
    if "church" in n or "abbey" in n:
        length = 10 + 2 * t
        return house(0, 0, length, 7, 8, (0.85, 0.83, 0.78), DARK_STONE) + tower(-length / 2, 0, 4, 10 + 3 * t, (0.85, 0.83, 0.78), DARK_STONE), None
    if "tavern" in n:
        return house(0, 0, 10 + t, 8, 6 + t, LIGHT_WOOD, GREEN_ROOF) + [part("box", (3, 6 + t, 2), (1.5, 5, 1.5), DARK_STONE)], (-4, 10 + t, 0)
    if "blacksmith" in n:
        return house(0, 0, 9 + t, 8, 5 + t, DARK_STONE, ORANGE_ROOF) + [part("box", (-3, 0, 3), (2, 10 + t, 2), DARK_STONE)], None
    if "travelling_market" in n:
        return [part("box", (0, 0, 0), (6, 3, 4), WOOD), part("spire", (0, 3, 0), (7, 4, 5), (0.8, 0.6, 0.1), "roof")], None
    if "market" in n:
        parts = [part("box", (0, 0, 0), (16, 0.5, 12), STONE)]
        for i, (x, z) in enumerate([(-5, -3), (5, -3), (-5, 3), (5, 3)]):
            colour = [RED_ROOF, BLUE_ROOF, (0.9, 0.8, 0.2), GREEN_ROOF][i]
            parts += [part("box", (x, 0.5, z), (4, 3, 3), LIGHT_WOOD), part("roof", (x, 3.5, z), (5, 1.5, 4), colour, "roof")]
        return parts, None
    if "farm_crop" in n:
        return [part("box", (0, 0, 0), (18, 0.6, 14), (0.9, 0.78, 0.25), "field")] + house(-6, -4, 5, 5, 4 + t, WOOD, RED_ROOF), None
    if "farm_sheep" in n:
        return ([part("box", (0, 0, 0), (18, 0.4, 14), (0.45, 0.75, 0.35), "field")]
                + [part("box", (x, 0, 7), (0.5, 2, 0.5), (0.95, 0.95, 0.95)) for x in range(-9, 10, 3)]
                + house(-6, -4, 6, 5, 4 + t, PLASTER, (0.5, 0.5, 0.5))), None
    if "farm_cattle" in n:
        return ([part("box", (0, 0, 0), (18, 0.4, 14), (0.55, 0.45, 0.25), "field")]
                + house(-5, -4, 8, 6, 5 + t, (0.6, 0.2, 0.15), DARK_STONE)), None
    if "woodcutter" in n:
        return house(-3, 0, 7, 6, 4 + t, WOOD, (0.3, 0.45, 0.2)) + [part("box", (5, 0, 0), (3, 2, 6), (0.6, 0.4, 0.2))], None
    if "quarry" in n:
        return ([part("box", (0, 0, 0), (16, 0.4, 14), (0.5, 0.5, 0.52))]
                + [part("box", (x, 0, z), (3, 2 + t, 3), (0.75, 0.75, 0.72)) for x, z in [(-5, -4), (4, -3), (0, 4)]]), None
    if "harbour" in n:
        return [part("box", (0, 0, 0), (6, 1.2, 18), LIGHT_WOOD)] + house(0, -6, 8, 6, 5, WOOD, BLUE_ROOF), None
    if "viking_barracks" in n or "viking_outpost" in n:
        return house(0, 0, 16, 7, 5 + t, (0.3, 0.22, 0.15), (0.35, 0.25, 0.1)), (6, 10 + t, 0)
    if "barracks" in n:
        return house(0, 0, 14, 7, 6 + t, STONE, RED_ROOF), (5, 10 + t, 0)
    if "archery_range" in n:
        return house(-5, -3, 6, 5, 5 + t, WOOD, GREEN_ROOF) + [part("box", (4, 0, z), (3, 3, 0.6), (0.9, 0.2, 0.2)) for z in (-3, 3)], None
    if "stables" in n:
        return house(0, 0, 16, 6, 4 + t, LIGHT_WOOD, (0.55, 0.35, 0.15), 2.5), None
    if "knight" in n:
        return tower(0, 0, 7, 12 + 3 * t, (0.55, 0.45, 0.65), (0.4, 0.15, 0.5)), (0, 19 + 3 * t, 0)
    if "boulder" in n:
        tint = (0.85, 0.7, 0.15) if "gold" in n else (0.82, 0.84, 0.9) if "silver" in n else (0.15, 0.15, 0.15) if "coal" in n else (0.5, 0.48, 0.45)
        return [part("box", (0, 0, 0), (8, 5, 7), (0.5, 0.48, 0.45)), part("box", (3, 0, 3), (4, 3, 4), tint)], None
    if "tomb" in n:
        return [part("box", (0, 0, 0), (8, 3, 12), DARK_STONE), part("spire", (0, 3, 0), (6, 3, 10), (0.3, 0.3, 0.3), "roof")], None
    if "depot" in n:
        return [part("box", (x, 0, z), (3, 3, 3), LIGHT_WOOD) for x, z in [(-3, 0), (2, -2), (2, 3)]], None
    if "workshop" in n:
        return house(0, 0, 10, 8, 6, LIGHT_WOOD, (0.4, 0.4, 0.45)) + [part("box", (6, 0, 0), (1, 12, 1), WOOD), part("box", (3, 11, 0), (7, 1, 1), WOOD)], None
    if "fishing_shack" in n:
        return house(0, 0, 6, 5, 4, WOOD, (0.5, 0.5, 0.55)), None
    if n.startswith("re_fish"):
        return [part("box", (x, 0, z), (2.5, 0.6, 1), (0.6, 0.7, 0.85)) for x, z in [(-3, 0), (2, 2), (1, -3)]], None
    if "dam" in n:
        h = 10 if "tall" in n else 6
        if "burst" in n:
            return [part("box", (-6, 0, 0), (6, h, 3), WOOD), part("box", (6, 0, 0), (5, h * 0.5, 3), WOOD)], None
        if "corner" in n:
            return [part("box", (0, 0, 0), (10, h, 3), WOOD), part("box", (4, 0, 4), (3, h, 10), WOOD)], None
        return [part("box", (0, 0, 0), (18, h, 3), WOOD)], None
    if "watchtower" in n:
        if "construction" in n:
            return [part("box", (0, 0, 0), (6, 6, 6), (0.45, 0.35, 0.3))], None
        return tower(0, 0, 5, 18, (0.45, 0.35, 0.3), (0.2, 0.2, 0.2)), (0, 22, 0)
    if "raiders_camp" in n:
        return [part("spire", (x, 0, z), (5, 5, 5), (0.7, 0.1, 0.1), "roof") for x, z in [(-4, -3), (4, -2), (0, 4)]], None
    if "bandit_camp" in n:
        return [part("spire", (x, 0, z), (5, 5, 5), (0.55, 0.45, 0.3), "roof") for x, z in [(-4, -3), (4, -2), (0, 4)]], None
    if "stone_pile" in n:
        return [part("box", (0, 0, 0), (6, 2, 6), (0.65, 0.65, 0.62)), part("box", (0, 2, 0), (3.5, 1.5, 3.5), (0.7, 0.7, 0.66))], None
    if "wood_pile" in n:
        return [part("box", (0, y, 0), (7, 1.2, 3), (0.55, 0.35, 0.18)) for y in (0, 1.2, 2.4)], None
    if "watersource_island" in n:
        return [part("box", (0, 0, 0), (12, 1.5, 10), (0.35, 0.6, 0.3)), part("spire", (0, 1.5, 0), (5, 6, 5), (0.2, 0.45, 0.2), "roof")], None
    return [part("box", (0, 0, 0), (6, 6, 6), (1, 0, 1))], None


def switched_pieces(name):
    """The pieces of a model that its display shows or hides by the ground
    around it: (node name, parts) each, a direct child of the model.
    A keep's gate towards the south-west at its own level ("mid") or up a
    ramp to a higher neighbour ("high"); a gatehouse wall's ramp down to a
    lower owner ("low") or its steps down to a lower neighbour ("high")."""
    n = name.lower()
    if "scaffolding" in n or "ruin" in n:
        return []
    if "wall_gatehouse" in n:
        return [("RE_wall_gatehouse_low", [part("box", (0, -4, -5), (8, 4, 6), STONE),
                                           part("box", (0, -2, -9), (6, 2, 3), DARK_STONE)]),
                ("RE_wall_gatehouse_high", [part("box", (0, 0, 4), (6, 1.2, 4), DARK_STONE),
                                            part("box", (0, -2.5, 7), (6, 2.5, 3), STONE),
                                            part("box", (0, -5, 9.5), (6, 2.5, 2), STONE)])]
    if "keep" in n:
        gate = [part("box", (-5, 0, -9), (7, 7, 3), STONE), part("box", (-5, 0, -10.6), (3, 4.5, 0.4), WOOD),
                part("spire", (-5, 7, -9), (7.5, 2.5, 3.5), DARK_STONE, "roof")]
        raised = [dict(p, centre=(p["centre"][0], p["centre"][1] + 4, p["centre"][2])) for p in gate]
        ramp = [part("box", (-5, 0, -12 - 1.5 * k), (4, 4 - k, 1.5), DARK_STONE) for k in range(4)]
        return [("RE_keep_gate_mid", gate), ("RE_keep_gate_high", raised + ramp)]
    return []


def seasonal(colour, role, folder):
    if "Winter" in folder and role == "roof":
        return SNOW
    if "Autumn" in folder and role == "field":
        return (0.85, 0.55, 0.2)
    return colour


def write_model(path, name, folder):
    parts, flags = design(name)
    g = GlbBuilder()
    shapes = {}
    materials, material_index = [], {}
    meshes, mesh_index = [], {}
    nodes = []

    def mesh_of(shape, colour):
        key = (shape, colour)
        if key in mesh_index:
            return mesh_index[key]
        if shape not in shapes:
            prim = g.mesh_primitive(*SHAPES[shape](), material=0)
            shapes[shape] = prim
        if colour not in material_index:
            material_index[colour] = len(materials)
            materials.append({"name": f"M{len(materials)}",
                              "pbrMetallicRoughness": {"baseColorFactor": [colour[0], colour[1], colour[2], 1.0],
                                                       "metallicFactor": 0.0}})
        prim = dict(shapes[shape])
        prim["material"] = material_index[colour]
        mesh_index[key] = len(meshes)
        meshes.append({"name": f"{shape}{len(meshes)}", "primitives": [prim]})
        return mesh_index[key]

    def part_node(p, label):
        colour = seasonal(p["colour"], p["role"], folder)
        x, y, z = p["centre"]
        return {"name": label, "mesh": mesh_of(p["shape"], colour), "translation": [x, y, z], "scale": list(p["size"])}

    roots = []
    tower = "watchtower" in name.lower() and "construction" not in name.lower()
    for i, p in enumerate(parts):
        # A building that burns under a raid has its main mesh on a node
        # bearing its own name; the enemy tower's body is "RE_watchtower"
        # (its display sorts that node's and its flag's material).
        label = "RE_watchtower" if i == 0 and tower else name if i == 0 and burns(name) else f"Part{i:02d}"
        nodes.append(part_node(p, label))
        roots.append(len(nodes) - 1)
    for piece, piece_parts in switched_pieces(name):
        children = []
        for i, p in enumerate(piece_parts):
            nodes.append(part_node(p, f"{piece}_{i:02d}"))
            children.append(len(nodes) - 1)
        nodes.append({"name": piece, "children": children})
        roots.append(len(nodes) - 1)
    if flags:
        flag_parts, (fx, fy, fz) = flags_at(flags)
        children = []
        for i, p in enumerate(flag_parts):
            nodes.append(part_node(p, "RE_watchtower_flag" if tower and i == 1 else f"Flag{i:02d}"))
            children.append(len(nodes) - 1)
        nodes.append({"name": name + "_flags", "translation": [fx, fy, fz], "children": children})
        roots.append(len(nodes) - 1)
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"},
           "scene": 0, "scenes": [{"nodes": roots}], "nodes": nodes, "meshes": meshes, "materials": materials}
    g.write(path, doc)


def write_banner(path):
    g = GlbBuilder()
    prim = g.mesh_primitive(*cube(), material=0)
    cloth = dict(prim)
    cloth["material"] = 1
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": [0, 1]}],
           "nodes": [{"name": "Pole", "mesh": 0, "scale": [0.4, 9, 0.4]},
                     {"name": "Cloth", "mesh": 1, "translation": [0, 5, 0.4], "scale": [3, 4, 0.2]}],
           "meshes": [{"name": "Pole", "primitives": [prim]}, {"name": "Cloth", "primitives": [cloth]}],
           "materials": [{"name": "BannerPole", "pbrMetallicRoughness": {"baseColorFactor": [0.35, 0.25, 0.12, 1]}},
                         {"name": "BannerCloth", "pbrMetallicRoughness": {"baseColorFactor": [0.95, 0.8, 0.1, 1]}}]}
    g.write(path, doc)


# ---- realm scenery: vegetation, bank, lilies, roads and bridges ---------------------------
#
# Batched scenery (trees, bushes, stones, stumps, wheat sheaves, reeds,
# boulders, lilies) shares two atlas textures of flat colour cells; each part
# of a model takes its UVs from one cell. Plants carry a vertex alpha that
# grows from 0 at the foot to 1 at the tip: the sway shader bends by it.
# Roads and bridges are plain models with their own colours. The season
# settings that name these models are written beside them.

VEG_ATLAS = [  # 4 x 4 cells of the vegetation atlas, row by row from the top
    (110, 76, 44), (58, 120, 48), (30, 82, 46), (84, 136, 56),
    (150, 160, 70), (60, 130, 70), (230, 130, 170), (222, 186, 84),
    (150, 180, 70), (170, 128, 84), (245, 245, 235), (120, 150, 60),
    (200, 170, 110), (96, 160, 80), (170, 110, 60), (255, 255, 255)]
VEG = {"trunk": 0, "leaf": 1, "pine": 2, "bush": 3, "reed": 4, "pad": 5, "flower": 6, "wheat": 7,
       "young": 8, "stump": 9, "daisy": 10, "sandbush": 11, "cut": 12, "barrenbush": 13, "dry": 14}
STONE_ATLAS = [(150, 148, 140), (112, 110, 106), (176, 164, 140), (92, 96, 100)]


def atlas_png(colours, cells):
    size = 16 * cells

    def pixel(x, y):
        r, g, b = colours[(y // 16) * cells + (x // 16)]
        return (r, g, b, 255)
    return _assets.png_bytes(size, size, pixel)


def cell_uv(index, cells):
    u = ((index % cells) + 0.5) / cells
    v = ((index // cells) + 0.5) / cells
    return (u, v)


def cone(sides=6):
    """A cone standing on y 0: base radius 0.5, apex y 1."""
    tris = []
    for i in range(sides):
        a0 = 2 * math.pi * i / sides
        a1 = 2 * math.pi * (i + 1) / sides
        p0 = (0.5 * math.cos(a0), 0, 0.5 * math.sin(a0))
        p1 = (0.5 * math.cos(a1), 0, 0.5 * math.sin(a1))
        tris.append((p0, (0, 1, 0), p1))
        tris.append((p0, p1, (0, 0, 0)))
    return _flat(tris)


def disc(sides=8):
    """A flat disc on y 0, radius 0.5, facing up."""
    tris = []
    for i in range(sides):
        a0 = 2 * math.pi * i / sides
        a1 = 2 * math.pi * (i + 1) / sides
        tris.append(((0, 0, 0), (0.5 * math.cos(a1), 0, 0.5 * math.sin(a1)), (0.5 * math.cos(a0), 0, 0.5 * math.sin(a0))))
    pos, nrm, uv, idx = _flat(tris)
    return pos, [(0, 1, 0)] * len(pos), uv, idx


SCENERY_SHAPES = {"box": cube, "roof": prism, "spire": pyramid, "cone": cone, "disc": disc}


def scenery_mesh(parts, cells, sway):
    """One mesh from parts (shape, centre, size, atlas cell): positions, normals, uvs, colours, indices."""
    pos, nrm, uvs, cols, idx = [], [], [], [], []
    top = max(p[1][1] + p[2][1] for p in parts) or 1.0
    for shape, centre, size, cell in parts:
        sp, sn, _, si = SCENERY_SHAPES[shape]()
        base = len(pos)
        uv = cell_uv(cell, cells)
        for v, n in zip(sp, sn):
            q = (centre[0] + v[0] * size[0], centre[1] + v[1] * size[1], centre[2] + v[2] * size[2])
            pos.append(q)
            nrm.append(n)
            uvs.append(uv)
            alpha = max(0.0, min(1.0, q[1] / top)) if sway else 0.0
            cols.append((1.0, 1.0, 1.0, alpha))
        idx += [base + i for i in si]
    return pos, nrm, uvs, cols, idx


def write_scenery_model(path, name, parts, material, cells, sway):
    g = GlbBuilder()
    pos, nrm, uvs, cols, idx = scenery_mesh(parts, cells, sway)
    prim = g.mesh_primitive(pos, nrm, uvs, idx, material=0)
    prim["attributes"]["COLOR_0"] = g.add("f", [c for col in cols for c in col], len(cols), "VEC4", 5126, 34962)
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": name + "_mesh", "mesh": 0}],
           "meshes": [{"name": name, "primitives": [prim]}],
           "materials": [{"name": material, "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}]}
    g.write(path + ".glb", doc)
    with open(path + ".model.json", "w") as f:
        json.dump({"format": "engine.model/1",
                   "materials": {material: "Realm/Materials/Scenery/" + material}}, f, indent=2)
        f.write("\n")


def scenery_designs():
    """name -> (parts, material, atlas cells, sway)."""
    v = VEG
    d = {}
    for i, (h, w) in enumerate([(14, 9), (11, 8)]):
        d[f"RE_tree_decid_{i + 1:02d}"] = ([("box", (0, 0, 0), (1.2, h * 0.45, 1.2), v["trunk"]),
                                           ("box", (0, h * 0.4, 0), (w, h * 0.45, w), v["leaf"]),
                                           ("box", (0, h * 0.65, 0), (w * 0.65, h * 0.35, w * 0.65), v["leaf"])],
                                          "Vegetation", 4, True)
    for i, h in enumerate([17, 13]):
        d[f"RE_tree_pine_{i + 1:02d}"] = ([("box", (0, 0, 0), (1.0, h * 0.3, 1.0), v["trunk"]),
                                          ("cone", (0, h * 0.2, 0), (7, h * 0.5, 7), v["pine"]),
                                          ("cone", (0, h * 0.5, 0), (5, h * 0.5, 5), v["pine"])],
                                         "Vegetation", 4, True)
    for kind, cell in (("bush", "bush"), ("sandbush", "sandbush"), ("barrenbush", "barrenbush")):
        d[f"RE_{kind}_01"] = ([("spire", (0, 0, 0), (4, 3, 4), v[cell]), ("spire", (1.5, 0, 1), (2.5, 2, 2.5), v[cell])],
                              "Vegetation", 4, True)
        d[f"RE_{kind}_02"] = ([("cone", (0, 0, 0), (3, 2.2, 3), v[cell])], "Vegetation", 4, True)
    d["RE_daisy_01"] = ([("disc", (0, 0.05, 0), (3, 1, 3), v["daisy"]), ("disc", (1.5, 0.1, -1), (2, 1, 2), v["daisy"])],
                        "Vegetation", 4, False)
    for i, s in enumerate([(3.2, 2.0, 2.6), (2.2, 1.4, 2.0), (1.4, 1.0, 1.2)]):
        d[f"RE_rock_{i + 1:02d}"] = ([("spire", (0, -0.2, 0), s, i % 3)], "Stones", 2, False)
    d["RE_stump_decid_01"] = ([("box", (0, 0, 0), (1.8, 1.2, 1.8), v["stump"]), ("disc", (0, 1.21, 0), (1.6, 1, 1.6), v["cut"])],
                              "Vegetation", 4, False)
    d["RE_stump_pine_01"] = ([("box", (0, 0, 0), (1.4, 1.6, 1.4), v["stump"]), ("disc", (0, 1.61, 0), (1.2, 1, 1.2), v["cut"])],
                             "Vegetation", 4, False)
    for stage, (h, cell) in {"grow1": (1.5, "young"), "grow2": (3.0, "young"), "full": (4.0, "wheat")}.items():
        d[f"RE_wheat_{stage}_01"] = ([("cone", (0, 0, 0), (2.0, h, 2.0), v[cell]),
                                     ("cone", (1.4, 0, 0.8), (1.6, h * 0.8, 1.6), v[cell])], "Vegetation", 4, True)
    for i, h in enumerate([5.0, 3.5]):
        d[f"RE_reed_{i + 1:02d}"] = ([("box", (0, 0, 0), (0.3, h, 0.3), v["reed"]), ("box", (0.8, 0, 0.4), (0.3, h * 0.8, 0.3), v["reed"]),
                                     ("box", (-0.6, 0, -0.5), (0.3, h * 0.9, 0.3), v["reed"])], "Vegetation", 4, True)
    for i, s in enumerate([(3.0, 1.8, 2.4), (2.0, 1.2, 1.8)]):
        d[f"RE_boulder_{i + 1:02d}"] = ([("spire", (0, -0.4, 0), s, 3 - i)], "Stones", 2, False)
    d["RE_lily_01"] = ([("disc", (0, 0, 0), (2.2, 1, 2.2), v["pad"]), ("disc", (0.3, 0.05, 0.2), (0.7, 1, 0.7), v["flower"])],
                       "Vegetation", 4, False)
    d["RE_lily_02"] = ([("disc", (0, 0, 0), (1.6, 1, 1.6), v["pad"])], "Vegetation", 4, False)
    d["RE_lily_03"] = ([("disc", (0, 0, 0), (1.2, 1, 1.2), v["pad"])], "Vegetation", 4, False)
    return d


ROAD = (0.55, 0.47, 0.36)
ROAD_EDGE = (0.42, 0.36, 0.28)
PATH_LAYOUTS = ["000000", "000001", "011000", "001001", "101000", "001110", "001011", "101001", "101010", "001111",
                "011011", "101011", "011111", "111111"]


def road_parts(layout, connected):
    """Arms from the centre to the edges of the layout's directions (bit i: 60 i degrees from east, counter-clockwise);
    the one-armed piece is modelled pointing west, the unconnected piece is a round patch."""
    colour = ROAD if connected else ROAD_EDGE
    bits = [i for i in range(6) if (int(layout, 2) >> i) & 1]
    if layout == "000001":
        bits = [3]
    parts = [{"shape": "box", "centre": (0, 0, 0), "size": (9, 0.3, 9), "colour": colour, "role": "body", "yaw": 0}]
    for i in bits:
        a = math.radians(60 * i)
        # glTF z points south of our z.
        parts.append({"shape": "box", "centre": (8.5 * math.cos(a), 0, -8.5 * math.sin(a)), "size": (17, 0.3, 7),
                      "colour": colour, "role": "body", "yaw": 60 * i})
    return parts


def write_plain_model(path, name, parts, children=()):
    """Parts as nodes (box, roof, spire) with an optional yaw each; children: extra empty marker nodes."""
    g = GlbBuilder()
    prims, materials, material_index, meshes, mesh_index, nodes = {}, [], {}, [], {}, []
    for i, p in enumerate(parts):
        key = (p["shape"], p["colour"])
        if key not in mesh_index:
            if p["shape"] not in prims:
                prims[p["shape"]] = g.mesh_primitive(*SHAPES[p["shape"]](), material=0)
            if p["colour"] not in material_index:
                material_index[p["colour"]] = len(materials)
                c = p["colour"]
                materials.append({"name": f"{name}_M{len(materials)}",
                                  "pbrMetallicRoughness": {"baseColorFactor": [c[0], c[1], c[2], 1.0], "metallicFactor": 0.0}})
            prim = dict(prims[p["shape"]])
            prim["material"] = material_index[p["colour"]]
            mesh_index[key] = len(meshes)
            meshes.append({"name": f"{p['shape']}{len(meshes)}", "primitives": [prim]})
        node = {"name": p.get("name", f"Part{i:02d}"), "mesh": mesh_index[key], "translation": list(p["centre"]),
                "scale": list(p["size"])}
        if p.get("yaw"):
            half = math.radians(p["yaw"]) / 2
            node["rotation"] = [0, math.sin(half), 0, math.cos(half)]
        nodes.append(node)
    roots = list(range(len(nodes)))
    for child in children:
        nodes.append({"name": child[0], "translation": list(child[1])})
        roots.append(len(nodes) - 1)
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": roots}], "nodes": nodes, "meshes": meshes, "materials": materials}
    g.write(path + ".glb", doc)


BRIDGE_PIECES = ["OnePiece", "Start", "Middle", "StartDisconnected", "MiddleDisconnected", "DoubleDisconnected"]


def bridge_parts(piece):
    """A deck along x at the height of level 1 (the model stands there); ramps down at land ends (-x first)."""
    deck = (0.6, 0.42, 0.24)
    parts = [part("box", (0, 1.5, 0), (34, 1.2, 9), deck), part("box", (0, 2.7, 4.2), (34, 1.2, 0.6), LIGHT_WOOD),
             part("box", (0, 2.7, -4.2), (34, 1.2, 0.6), LIGHT_WOOD)]
    land = {"OnePiece": (-1, 1), "Start": (-1,), "StartDisconnected": (-1,)}.get(piece, ())
    for side in land:
        parts.append(part("box", (side * 15, 0.3, 0), (6, 1.2, 9), ROAD))
    if "Disconnected" in piece:
        for side in (-1, 1):
            if side not in land:
                parts.append(part("box", (side * 16, -6, 0), (2, 8, 9), STONE))
    else:
        parts.append(part("box", (0, -8, 0), (3, 10, 3), STONE))
    return parts


def write_scenery_settings(resources):
    """The season settings of the vegetation, the bank contour and the bridges, naming the models above."""
    designs = scenery_designs()

    def models(prefix):
        return [{"asset": "Realm/Scenery/Models/" + n} for n in sorted(designs) if n.startswith(prefix)]

    def prefab(name, kind, fields):
        return {"format": "engine.prefab/1", "root": {"name": name, "components": [{"type": kind, "fields": fields}]}}

    tint = {"Summer": [0.75, 0.9, 0.55, 1], "Autumn": [0.95, 0.55, 0.2, 1], "Winter": [0.85, 0.9, 0.95, 1],
            "Spring": [0.7, 1.0, 0.6, 1]}
    for season in SEASONS:
        folder = os.path.join(resources, "Realm", "Seasons", season.lower())
        os.makedirs(folder, exist_ok=True)
        leaf = tint[season]
        fields = {"GrassRockModelStartIndex": 0, "SandRockModelStartIndex": 0, "BarrenRockModelStartIndex": 0,
                  "GrassFeatureChancePercent": 12, "SandFeatureChancePercent": 10, "BarrenFeatureChancePercent": 10,
                  "DeciduousTreeVertexBlendColours": [leaf], "DeciduousTreeVertexBlendAmounts": [0.6],
                  "PineTreeVertexBlendColours": [[0.7, 0.85, 0.7, 1]], "PineTreeVertexBlendAmounts": [0.5],
                  "BushVertexBlendColours": [leaf], "BushVertexBlendAmounts": [0.5],
                  "RockVertexBlendColours": [[0.8, 0.78, 0.72, 1]], "RockVertexBlendAmounts": [0.5],
                  "WheatDeadVertexBlendColours": [[0.5, 0.4, 0.25, 1], [0.4, 0.3, 0.2, 1]],
                  "WheatDeadVertexBlendAmounts": [0.6, 1.0]}
        quality = {"DeciduousTreeModels": models("RE_tree_decid"), "PineTreeModels": models("RE_tree_pine"),
                   "BushModelsInDescendingSize": models("RE_bush") + models("RE_daisy"),
                   "RockModelsInDescendingSize": models("RE_rock"),
                   "WheatGrow1Models": models("RE_wheat_grow1"), "WheatGrow2Models": models("RE_wheat_grow2"),
                   "WheatFullModels": models("RE_wheat_full"), "PineStumpModels": models("RE_stump_pine"),
                   "DeciduousStumpModels": models("RE_stump_decid"),
                   "SandBushModelsInDescendingSize": models("RE_sandbush"), "SandRockModelsInDescendingSize": models("RE_rock"),
                   "BarrenBushModelsInDescendingSize": models("RE_barrenbush"),
                   "BarrenRockModelsInDescendingSize": models("RE_rock"), "WaterLilliModelsSize": models("RE_lily"),
                   "WheatFurMaterial": {"asset": "Realm/Materials/Scenery/WheatFur"},
                   "WheatFurColorFull": [0.85, 0.68, 0.3, 1], "WheatFurColorGrowTall": [0.62, 0.66, 0.3, 1],
                   "WheatFurColorGrowSmall": [0.4, 0.58, 0.25, 1], "WheatFurColorDead": [0.42, 0.33, 0.2, 1],
                   "WheatFurColorUp": [0.62, 0.55, 0.4, 1], "WheatFurColorDown": [0.42, 0.38, 0.3, 1]}
        bank = {"BlankPercentage": 20, "ReedPercentage": 45, "EdgeSubdivisions": 4, "NoiseScale": 0.05,
                "MinReedScaleX": 0.8, "MaxReedScaleX": 1.3, "MinReedScaleY": 0.7, "MaxReedScaleY": 1.4, "ReedOffsetY": 0,
                "MinRockScale": 0.7, "MaxRockScale": 1.3, "RockColorA": [0.85, 0.85, 0.8, 1], "RockColorB": [1, 1, 1, 1],
                "ReedsColorA": [0.8, 0.9, 0.6, 1], "ReedsColorB": [1, 1, 0.8, 1]}
        bridges = {"BridgeSections": [{"asset": "Realm/Paths/RE_bridge_" + p} for p in BRIDGE_PIECES],
                   "BridgeTower": {"asset": "Realm/Paths/RE_bridge_tower"},
                   "BridgeTowerArch": {"asset": "Realm/Paths/RE_bridge_tower_arch"}}
        files = {"ClientVegetationSettings": ("ClientVegetationSetup", fields),
                 "ClientBankContourSettings": ("ClientBankContourSetup", bank)}
        for q in ("HQ", "LQ"):
            files["ClientVegetationSettings " + q] = ("ClientVegetationSetupQuality", quality)
            files["ClientBankContourSettings " + q] = ("ClientBankContourSetupQuality",
                                                       {"ReedModels": models("RE_reed"), "BoulderModels": models("RE_boulder")})
            files["ClientPathSettings " + q] = ("ClientPathSetupQuality", bridges)
        for name, (kind, data) in files.items():
            with open(os.path.join(folder, name + ".prefab.json"), "w") as f:
                json.dump(prefab(name, kind, data), f, indent=2)
                f.write("\n")
    sections = {"ConnectedPathSections": [{"Name": "Paths" + l, "Moldexs": [{"asset": f"Realm/Paths/RE_road_{l}"}]}
                                          for l in PATH_LAYOUTS],
                "DisconnectedPathSections": [{"Name": "Paths" + l, "Moldexs": [{"asset": f"Realm/Paths/RE_road_{l}_dis"}]}
                                             for l in PATH_LAYOUTS]}
    with open(os.path.join(resources, "Realm", "ClientPathSettings.prefab.json"), "w") as f:
        json.dump(prefab("ClientPathSettings", "ClientPathSetup", sections), f, indent=2)
        f.write("\n")


def write_scenery(resources):
    models = os.path.join(resources, "Realm", "Scenery", "Models")
    os.makedirs(models, exist_ok=True)
    for name, (parts, material, cells, sway) in scenery_designs().items():
        write_scenery_model(os.path.join(models, name), name, parts, material, cells, sway)
    textures = os.path.join(resources, "Realm", "Textures", "Scenery")
    os.makedirs(textures, exist_ok=True)
    with open(os.path.join(textures, "VegetationAtlas.png"), "wb") as f:
        f.write(atlas_png(VEG_ATLAS, 4))
    with open(os.path.join(textures, "SceneryStones.png"), "wb") as f:
        f.write(atlas_png(STONE_ATLAS, 2))
    materials = os.path.join(resources, "Realm", "Materials", "Scenery")
    os.makedirs(materials, exist_ok=True)
    for name, shader, texture in (("Vegetation", "Hexmarch/ScenerySwayUnlit", "VegetationAtlas"),
                                  ("Stones", "Hexmarch/SceneryRocks", "SceneryStones")):
        with open(os.path.join(materials, name + ".mat.json"), "w") as f:
            json.dump({"format": "engine.material/1", "shader": shader,
                       "properties": {"_MainTex": {"texture": "Realm/Textures/Scenery/" + texture},
                                      "_Color": [0.5, 0.5, 0.5, 1]}}, f, indent=2)
            f.write("\n")
    with open(os.path.join(materials, "WheatFur.mat.json"), "w") as f:
        json.dump({"format": "engine.material/1", "shader": "Hexmarch/WheatFur", "properties": {}}, f, indent=2)
        f.write("\n")
    paths = os.path.join(resources, "Realm", "Paths")
    os.makedirs(paths, exist_ok=True)
    for layout in PATH_LAYOUTS:
        write_plain_model(os.path.join(paths, f"RE_road_{layout}"), f"RE_road_{layout}", road_parts(layout, True))
        write_plain_model(os.path.join(paths, f"RE_road_{layout}_dis"), f"RE_road_{layout}_dis", road_parts(layout, False))
    for piece in BRIDGE_PIECES:
        write_plain_model(os.path.join(paths, "RE_bridge_" + piece), "RE_bridge_" + piece, bridge_parts(piece))
    write_plain_model(os.path.join(paths, "RE_bridge_tower"), "RE_bridge_tower",
                      [part("box", (0, 0, 4.5), (2.4, 8, 2.4), STONE), part("box", (0, 0, -4.5), (2.4, 8, 2.4), STONE)])
    write_plain_model(os.path.join(paths, "RE_bridge_tower_arch"), "RE_bridge_tower_arch",
                      [part("box", (0, 0, 4.5), (2, 7, 2), STONE), part("box", (0, 0, -4.5), (2, 7, 2), STONE),
                       part("box", (0, 7, 0), (2, 1.6, 11), DARK_STONE)])
    write_scenery_settings(resources)


# ---- ambient creatures: sprite atlases, cart and boat models, creature settings ----------

# World units per atlas pixel of the creature sprites, and the offsets of the
# creature meshes' objects that the sprite placements make up for, in pixels.
CREATURE_PIXEL = 0.054
CREATURE_FOOT_X = 127
CREATURE_FOOT_Y = 118
PEOPLE_COLOURS = [[0.8, 0.22, 0.2, 1], [0.22, 0.4, 0.8, 1], [0.9, 0.78, 0.3, 1], [0.3, 0.6, 0.32, 1],
                  [0.6, 0.42, 0.25, 1], [0.85, 0.85, 0.8, 1]]


# The animals' atlas is a row taller than the people's: horses and birds,
# then the herds and ducks, then the deer of the natural food cells.
ANIMALS_ATLAS = (256, 320)


def _creature_canvas(width, height):
    return [[(0, 0, 0, 0)] * width for _ in range(height)]


def _fill(canvas, x0, y0, x1, y1, rgba):
    for y in range(max(0, y0), min(len(canvas), y1)):
        row = canvas[y]
        for x in range(max(0, x0), min(len(row), x1)):
            row[x] = rgba


def _disc(canvas, cx, cy, r, rgba):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= y < len(canvas) and 0 <= x < len(canvas[0]):
                canvas[y][x] = rgba


def _person(canvas, ox, oy, kind, frame):
    """A figure in a 32 x 64 cell: red marks the first colour (shirt), green
    the second (trousers), blue the figure's own shade (head, gear)."""
    outline, head, shirt, legs = (0, 0, 40, 255), (0, 0, 215, 255), (255, 0, 0, 255), (0, 255, 0, 255)
    spread = 2 if frame in (1, 3) else 0
    # legs from y 40 to 62
    _fill(canvas, ox + 11 - spread, oy + 40, ox + 15 - spread, oy + 62, legs)
    _fill(canvas, ox + 17 + spread, oy + 40, ox + 21 + spread, oy + 62, legs)
    _fill(canvas, ox + 9, oy + 20, ox + 23, oy + 42, shirt)
    _fill(canvas, ox + 9, oy + 20, ox + 23, oy + 21, outline)
    _disc(canvas, ox + 16, oy + 13, 6, head)
    if kind == "soldier":
        _fill(canvas, ox + 9, oy + 5, ox + 23, oy + 10, outline)  # helmet
        _fill(canvas, ox + 25, oy + 2, ox + 27, oy + 62, (0, 0, 120, 255))  # spear
    elif kind == "worker":
        up = frame >= 2 and frame % 2 == 0
        _fill(canvas, ox + 23, oy + (10 if up else 24), ox + 26, oy + (34 if up else 48), (0, 0, 110, 255))
        _fill(canvas, ox + 20, oy + (8 if up else 44), ox + 30, oy + (12 if up else 48), (0, 0, 70, 255))
    else:
        _fill(canvas, ox + 7, oy + 4, ox + 25, oy + 8, (0, 0, 90, 255))  # hat


def _horse(canvas, ox, oy, frame):
    """A horse facing right in a 64 x 64 cell, in shades the model's colour tints."""
    body, dark = (200, 200, 200, 255), (90, 90, 90, 255)
    step = 3 if frame == 1 else 0
    for x in (16, 24):
        _fill(canvas, ox + x - step, oy + 38, ox + x + 4 - step, oy + 60, dark)
    for x in (40, 48):
        _fill(canvas, ox + x + step, oy + 38, ox + x + 4 + step, oy + 60, dark)
    _fill(canvas, ox + 12, oy + 22, ox + 54, oy + 40, body)
    _fill(canvas, ox + 48, oy + 8, ox + 56, oy + 28, body)
    _fill(canvas, ox + 52, oy + 6, ox + 62, oy + 14, body)
    _fill(canvas, ox + 46, oy + 6, ox + 50, oy + 24, dark)  # mane
    _fill(canvas, ox + 6, oy + 22, ox + 12, oy + 38, dark)  # tail


def _bird(canvas, ox, oy, frame, shade, wing):
    """A bird seen from above and behind in a 64 x 64 cell: wings up or down."""
    cy = oy + 32
    _fill(canvas, ox + 28, cy - 4, ox + 36, cy + 6, shade)
    lift = -8 if frame == 0 else 6
    for i in range(14):
        y = cy + (lift * i) // 14
        _fill(canvas, ox + 27 - i - 1, y - 1, ox + 27 - i + 1, y + 2, wing)
        _fill(canvas, ox + 36 + i - 1, y - 1, ox + 36 + i + 1, y + 2, wing)
    _disc(canvas, ox + 32, cy - 6, 3, shade)


def _duck(canvas, ox, oy, frame):
    """A duck on the water seen from the side in a 64 x 64 cell, paddling."""
    body, head, bill = (150, 120, 80, 255), (40, 110, 60, 255), (230, 170, 40, 255)
    bob = 1 if frame == 1 else 0
    _fill(canvas, ox + 20, oy + 44 + bob, ox + 44, oy + 56 + bob, body)
    _fill(canvas, ox + 16, oy + 46 + bob, ox + 20, oy + 52 + bob, body)  # tail
    _disc(canvas, ox + 42, oy + 40 + bob, 5, head)
    _fill(canvas, ox + 46, oy + 40 + bob, ox + 52, oy + 43 + bob, bill)


def _atlas_png(canvas):
    return _assets.png_bytes(len(canvas[0]), len(canvas), lambda x, y: canvas[y][x])


def _creature_model(name, cells, cell_size, atlas_size, animations, colours, grounded, actions=()):
    """One sprite model: every frame cell gives three view sprites (mirrored for the other three)."""
    w, h = cell_size
    W, H = atlas_size
    sprites = []
    for (cx, cy) in cells:
        rect = [cx / W, 1 - (cy + h) / H, w / W, h / H]
        pos = [CREATURE_FOOT_X, CREATURE_FOOT_Y + (h / 2 if grounded else 0)]
        sprites += [{"Pos": pos, "Rect": rect}] * 3
    anims = [{"Name": n, "Wrap": 2, "Frames": [3 * f for f in frames], "Lenght": length}
             for (n, frames, length) in animations]
    return {"Name": name, "Animations": anims, "Sprites": sprites, "Colors": colours, "Mirror": True,
            "Behaviour": {"AniMove": 1, "Actions": [{"AniIndex": i, "Percentage": p} for (i, p) in actions]}}


def _deer(canvas, ox, oy, frame):
    """A deer facing right in a 64 x 64 cell: standing, mid-step, or grazing
    with its head down, in shades the model's colour tints."""
    body, dark = (200, 200, 200, 255), (90, 90, 90, 255)
    step = 3 if frame == 1 else 0
    for x in (18, 24):
        _fill(canvas, ox + x - step, oy + 40, ox + x + 3 - step, oy + 60, dark)
    for x in (40, 46):
        _fill(canvas, ox + x + step, oy + 40, ox + x + 3 + step, oy + 60, dark)
    _fill(canvas, ox + 16, oy + 28, ox + 50, oy + 42, body)
    _fill(canvas, ox + 12, oy + 28, ox + 16, oy + 34, (245, 245, 245, 255))  # tail
    if frame == 2:
        _fill(canvas, ox + 48, oy + 34, ox + 54, oy + 52, body)
        _fill(canvas, ox + 52, oy + 50, ox + 60, oy + 56, body)
    else:
        _fill(canvas, ox + 46, oy + 12, ox + 52, oy + 32, body)
        _fill(canvas, ox + 50, oy + 10, ox + 60, oy + 17, body)
        _fill(canvas, ox + 47, oy + 2, ox + 49, oy + 12, dark)  # antlers
        _fill(canvas, ox + 43, oy + 4, ox + 53, oy + 6, dark)


def natural_food_sprites(animals):
    """The deer of the natural food cells, drawn in the animal atlas's bottom row,
    with the herd's walking and idle animations."""
    cells = []
    for frame in range(3):
        ox, oy = 64 * (frame + 1), 256
        _deer(animals, ox, oy, frame)
        cells.append((ox, oy))
    animations = [("Walk", [0, 1, 0], 0.6), ("Moo", [0, 0, 0], 1.0), ("breathe", [0, 0, 0], 1.6),
                  ("eating_grass", [2, 2, 2], 1.4)]
    return [_creature_model(name, cells, (64, 64), ANIMALS_ATLAS, animations, colours, True)
            for name, colours in (("RE_deer01", [[0.62, 0.42, 0.24, 1], [0.45, 0.3, 0.18, 1]]),)]


def creature_sets():
    """The people's and the animals' sprite sets: (atlas canvas, models)."""
    people = _creature_canvas(256, 256)
    people_models = []
    for k, kind in enumerate(("peasant", "soldier", "worker")):
        cells = []
        for frame in range(4):
            i = 4 * k + frame
            ox, oy = 32 * (i % 8), 64 * (i // 8)
            _person(people, ox, oy, kind, frame)
            cells.append((ox, oy))
        # Frame lists repeat their first entry: the last entry is never reached.
        people_models.append(_creature_model("RE_" + kind, cells, (32, 64), (256, 256),
                                             [("walk", [0, 1, 0], 0.6), ("work", [2, 3, 2], 1.0)],
                                             PEOPLE_COLOURS, True, [(2, 100)]))
    animals = _creature_canvas(*ANIMALS_ATLAS)
    animal_models = []
    horse_cells = []
    for frame in range(2):
        _horse(animals, 64 * frame, 0, frame)
        horse_cells.append((64 * frame, 0))
    animal_models.append(_creature_model("RE_horse01", horse_cells, (64, 64), ANIMALS_ATLAS,
                                         [("walk", [0, 1, 0], 0.5)],
                                         [[0.55, 0.36, 0.2, 1], [0.35, 0.24, 0.15, 1], [0.8, 0.75, 0.7, 1]], True))
    birds = [("RE_bird_seagull", (245, 245, 245, 255), (200, 200, 205, 255)),
             ("RE_bird_crow", (70, 70, 75, 255), (40, 40, 45, 255)),
             ("RE_bird_migration", (150, 140, 120, 255), (95, 90, 80, 255))]
    for b, (name, shade, wing) in enumerate(birds):
        cells = []
        for frame in range(2):
            i = 2 + 2 * b + frame
            ox, oy = 64 * (i % 4), 64 * (i // 4)
            _bird(animals, ox, oy, frame, shade, wing)
            cells.append((ox, oy))
        animal_models.append(_creature_model(name, cells, (64, 64), ANIMALS_ATLAS, [("flap", [0, 1, 0], 0.4)],
                                             [[1, 1, 1, 1]], False))
    duck_cells = []
    for frame in range(2):
        _duck(animals, 128 + 64 * frame, 192, frame)
        duck_cells.append((128 + 64 * frame, 192))
    animal_models.append(_creature_model("RE_duck", duck_cells, (64, 64), ANIMALS_ATLAS, [("swim", [0, 1, 0], 1.2)],
                                         [[1, 1, 1, 1]], True))
    animal_models += grazer_sprites(animals)
    animal_models += natural_food_sprites(animals)
    return (people, people_models), (animals, animal_models)


def creature_rules():
    """Which creatures live on which cells (cell types by value), people's and animals'."""
    forests, towns = [11, 12], [14, 21, 22, 23, 25, 26, 27]
    people = [{"Types": [36], "Models": [{"ModelName": "RE_peasant"}, {"ModelName": "RE_soldier"}],
               "Behaviour": 3, "RandomRange": [1, 3], "MaskSeasons": 15},
              {"Types": forests + [13], "Models": [{"ModelName": "RE_worker"}],
               "Behaviour": 2, "RandomRange": [2, 4], "MaskSeasons": 15}]
    animals = [{"Types": towns, "Models": [{"ModelName": "RE_bird_crow"}], "Behaviour": 1,
                "RandomRange": [1, 3], "MaskSeasons": 15},
               {"Types": forests, "Models": [{"ModelName": "RE_bird_seagull"}], "Behaviour": 1,
                "RandomRange": [0, 2], "MaskSeasons": 11}]
    return people, animals


def write_creatures(resources):
    """The creature sprite atlases, the cart and boat models and the three creature settings."""
    textures = os.path.join(resources, "Realm", "Textures", "Creatures")
    os.makedirs(textures, exist_ok=True)
    models = os.path.join(resources, "Realm", "Creatures")
    os.makedirs(models, exist_ok=True)
    sets = dict(zip(("People", "Animals"), creature_sets()))
    for name, (canvas, _) in sets.items():
        with open(os.path.join(textures, "Creatures" + name + ".png"), "wb") as f:
            f.write(_atlas_png(canvas))
    # The cart: chassis first, then its two wheels (the cart turns them), then the load.
    wheel = (0.3, 0.22, 0.14)
    write_plain_model(os.path.join(models, "RE_cart01"), "RE_cart01",
                      [part("box", (0, 1.2, 0), (2.2, 0.5, 3.6), WOOD),
                       part("box", (1.25, 0.9, 0), (0.25, 1.8, 1.8), wheel),
                       part("box", (-1.25, 0.9, 0), (0.25, 1.8, 1.8), wheel),
                       part("box", (0, 1.9, -0.2), (1.8, 1.0, 2.6), LIGHT_WOOD),
                       part("box", (0, 1.4, 2.6), (0.2, 0.2, 2.0), WOOD)])
    write_plain_model(os.path.join(models, "RE_boat01"), "RE_boat01",
                      [part("box", (0, 0.3, 0), (2.2, 0.8, 5.0), WOOD), part("box", (0, 2.4, 0.4), (0.2, 4.0, 0.2), LIGHT_WOOD),
                       part("box", (0, 2.8, 0.7), (0.1, 2.6, 1.6), PLASTER)])
    # The crop fields' scarecrow: a post, a cross-bar with a coat, a straw head.
    write_plain_model(os.path.join(models, "RE_scarecrow01"), "RE_scarecrow01",
                      [part("box", (0, 0, 0), (0.3, 5.0, 0.3), WOOD), part("box", (0, 3.4, 0), (3.0, 0.25, 0.25), WOOD),
                       part("box", (0, 2.6, 0), (1.4, 1.4, 0.6), RED_ROOF), part("box", (0, 4.4, 0), (0.8, 0.8, 0.8), LIGHT_WOOD)])
    rules = dict(zip(("People", "Animals"), creature_rules()))
    for name, (_, creature_models) in sets.items():
        # The model set is a prefab of its own: the creature settings and the
        # reference paths of the positions all point at the one set, which the
        # realm's sprite sets are keyed by.
        doc = {"format": "engine.prefab/1", "root": {
            "name": f"CreatureModels{name}", "components": [{"type": "CreatureModels", "fields": {
                "Models": creature_models, "Texture": {"asset": f"Realm/Textures/Creatures/Creatures{name}"},
                "TextureSize": list(ANIMALS_ATLAS) if name == "Animals" else [256, 256]}}]}}
        with open(os.path.join(models, f"CreatureModels{name}.prefab.json"), "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")
        doc = {"format": "engine.prefab/1", "root": {
            "name": f"ClientCreature{name}Settings",
            "components": [{"type": "ClientCreaturesSetup", "fields": {
                "CellsCreatures": rules[name], "CreatureModels": {"asset": CREATURE_MODEL_SETS[name]}}}]}}
        with open(os.path.join(resources, "Realm", f"ClientCreature{name}Settings.prefab.json"), "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")
    write_positions(resources)
    misc = {"TreeHighMinMax": [7.5, 25], "TreeDistanceMinMax": [12, 24], "TreeTimeMinMax": [3, 5],
            "TreeBirdsMinMax": [3, 7], "BuildingHighMinMax": [10, 16], "BuildingDistanceMinMax": [6, 12],
            "BuildingTimeMinMax": [4, 8], "MigrationModels": ["RE_bird_migration"], "MigrationGroupsMinMax": [1, 3],
            "MigrationHighMinMax": [45, 60], "MigrationDelayMinMax": [30, 90], "MigrationScale": 1.5,
            "DucksPercentage": 50, "Soldiers": ["RE_soldier"], "Carts": [{"asset": "Realm/Creatures/RE_cart01"}],
            "BoatsPercentage": 30, "Boats": [{"asset": "Realm/Creatures/RE_boat01"}],
            "NaturalFood": ["RE_deer01"], "ScarecrowPercentage": 50,
            "Scarecrow": [{"asset": "Realm/Creatures/RE_scarecrow01"}]}
    misc.update(grazer_settings())
    doc = {"format": "engine.prefab/1", "root": {"name": "ClientCreaturesMiscSettings", "components": [
        {"type": "ClientCreaturesMiscSetup", "fields": misc}]}}
    with open(os.path.join(resources, "Realm", "ClientCreaturesMiscSettings.prefab.json"), "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


CREATURE_MODEL_SETS = {"People": "Realm/Creatures/CreatureModelsPeople",
                       "Animals": "Realm/Creatures/CreatureModelsAnimals"}


def _path(name, models, model, kind, points):
    """A marker group: the path's points (local position, stand-by chance,
    stand-by seconds, action, facing yaw or None) under a node that names the
    creature and the way it walks the points ("Path" round, "Random",
    "PingPong")."""
    children = []
    for i, (pos, standby, seconds, action, yaw) in enumerate(points):
        fields = {"StandbyPercentage": standby, "StandbyTime": list(seconds), "AniActionName": action}
        if yaw is not None:
            fields["StandbyAngle"] = True
        node = {"name": (name if name.startswith("pos_") else "P") + f"{i + 1:02d}", "position": list(pos),
                "components": [{"type": "PosBehaviour", "fields": fields}]}
        if yaw is not None:
            node["euler"] = [0, yaw, 0]
        children.append(node)
    return {"name": name, "components": [{"type": "PathBehaviour", "fields": {
        "CreatureModels": {"asset": CREATURE_MODEL_SETS[models]}, "Path": kind, "ModelName": model}}],
        "children": children}


def _walk(points, standby=0, action="default"):
    return [((x, y, z), standby, (2, 4), action, None) for (x, y, z) in points]


def _stand(pos, action, yaw=None):
    return [(pos, 100, (3, 5), action, yaw)]


def _ring(radius, count, y=0.0, start=0.0):
    return [(round(radius * math.cos(math.radians(start + 360 * i / count)), 2), y,
             round(radius * math.sin(math.radians(start + 360 * i / count)), 2)) for i in range(count)]


def reference_objects():
    """The reference objects of the models that carry figures, most particular
    names first (a model takes the first reference whose name, without
    "_ref", its own name contains): (name, marker groups, (paths min, paths
    max, only while worked) or None for every path)."""
    return [
        # The castle: folk round the keep, a guard pacing before it and a
        # soldier at the door towards the south-west.
        ("RE_keep_ref", [_path("PathA", "People", "RE_peasant", "Path", _walk(_ring(12, 8), 20)),
                         _path("PathB", "People", "RE_soldier", "PingPong",
                               _walk([(-7, 0, -12), (0, 0, -12.5), (7, 0, -12)], 40)),
                         _path("pos_I", "People", "RE_soldier", "Path", _stand((-5, 0, -10), "default", 210))],
         None),
        ("RE_houses_block_ref", [_path("PathA", "People", "RE_peasant", "Path",
                                       _walk([(-10, 0, -9), (10, 0, -9), (10, 0, 9), (-10, 0, 9)], 25)),
                                 _path("PathB", "People", "RE_peasant", "PingPong",
                                       _walk([(-9, 0, 5), (0, 0, 0.5), (9, 0, -5)], 30)),
                                 _path("PathC", "People", "RE_soldier", "Random",
                                       _walk([(-11, 0, 0), (0, 0, -10), (11, 0, 1), (0, 0, 10)], 20))],
         (1, 2, False)),
        ("RE_tavern_ref", [_path("PathA", "People", "RE_peasant", "Random", _walk(_ring(10, 5, start=20), 50)),
                           _path("PathB", "People", "RE_peasant", "PingPong",
                                 _walk([(-8, 0, -7), (0, 0, -8), (8, 0, -7)], 30))], None),
        ("RE_market_ref", [_path("PathA", "People", "RE_peasant", "Random", _walk(_ring(9, 6), 60)),
                           _path("PathB", "People", "RE_peasant", "Random", _walk(_ring(5, 4, start=45), 60)),
                           _path("PathC", "People", "RE_soldier", "Path", _walk(_ring(11, 6, start=30), 10))],
         (2, 3, False)),
        # Hunters on the hunting grounds, ducks on still water, diggers at a
        # filling dam.
        ("RE_hunting_ref", [_path("PathA", "People", "RE_peasant", "Random", _walk(_ring(9, 5), 40, "work")),
                            _path("PathB", "People", "RE_soldier", "Random", _walk(_ring(6, 4, start=30), 40))],
         None),
        ("RE_ducks_ref", [_path("PathA", "Animals", "RE_duck", "PingPong",
                                _walk([(-6, 0, -3), (0, 0, 2), (6, 0, -1)], 40, "swim")),
                          _path("PathB", "Animals", "RE_duck", "Random", _walk(_ring(5, 4, start=15), 50, "swim")),
                          _path("PathC", "Animals", "RE_duck", "PingPong", _walk([(-3, 0, 6), (4, 0, 5)], 40, "swim"))],
         (2, 3, False)),
        ("RE_dam_filling_ref", [_path("PathA", "People", "RE_worker", "Path", _stand((-4, 0, -2), "work", 90)),
                                _path("PathB", "People", "RE_worker", "Path", _stand((3, 0, 3), "work", 270)),
                                _path("PathC", "People", "RE_peasant", "PingPong", _walk([(-7, 0, 5), (7, 0, 5)], 30))],
         None),
        # Workers breaking a road's ice (only while the work goes on) and on
        # every other scaffolding.
        ("RE_scaffolding_road_ref", [_path("PathA", "People", "RE_worker", "Path", _stand((-3, 0, 0), "work", 90)),
                                     _path("PathB", "People", "RE_worker", "Path", _stand((3, 0, 1), "work", 270))],
         (2, 2, True)),
        ("scaffolding_ref", [_path("PathA", "People", "RE_worker", "Path", _stand((-8, 0, -8), "work", 45)),
                             _path("PathB", "People", "RE_worker", "Path", _stand((8, 0, 8), "work", 225)),
                             _path("PathC", "People", "RE_worker", "PingPong",
                                   _walk([(-8, 0, 8), (8, 0, -8)], 30, "work"))],
         (2, 3, False)),
        # A bridge's deck: figures and carts crossing it walk at its top.
        ("RE_bridge_ref", [{"name": "RE_ref_pos_high", "position": [0, 2.7, 0]}], None),
        # Guards on the walls' tops; the towers between them have none.
        ("RE_wall_outer_tower_ref", [], None),
        ("RE_walls_inner_tower_ref", [], None),
        ("RE_wall_outer_ref", [_path("PathA", "People", "RE_soldier", "PingPong",
                                     _walk([(0, 8, -7), (0, 8, 0), (0, 8, 7)], 30))], None),
        ("RE_walls_inner_ref", [_path("PathA", "People", "RE_soldier", "PingPong",
                                      _walk([(0, 6, -7), (0, 6, 7)], 30))], None),
    ]


def write_positions(resources):
    """The reference positions: one reference object per model family with figures."""
    children, refs = [], []
    for i, (name, groups, number) in enumerate(reference_objects()):
        node = {"id": 10 + i, "name": name, "children": groups}
        if number is not None:
            node["components"] = [{"type": "PathNumber", "fields": {
                "PathsMin": number[0], "PathsMax": number[1], "Activable": number[2]}}]
        children.append(node)
        refs.append({"ref": 10 + i})
    doc = {"format": "engine.prefab/1", "root": {
        "name": "ClientPositionSettings",
        "components": [{"type": "ClientPositionSetup", "fields": {"PositionRef": refs}}],
        "children": children}}
    with open(os.path.join(resources, "Realm", "ClientPositionSettings.prefab.json"), "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


# ---- herds and fishing boats -----------------------------------------------------------------------
# The sheep (woolly and shorn) and the cattle of the herds, two frames each
# in the free lower half of the animals' atlas: standing, and head down
# with the legs apart (grazing and walking). The harbours' fishing boats,
# one sailing model per berth and the docked boat, with the three berth
# markers added to every harbour model.

GRAZER_WOOL, GRAZER_SHORN, GRAZER_HIDE = (235, 232, 220, 255), (215, 190, 170, 255), (150, 95, 60, 255)


def _grazer(canvas, ox, oy, frame, body, size):
    """A sheep or a cow facing right in a 64 x 64 cell; frame 1 has the head down and the legs apart."""
    dark = (60, 50, 45, 255)
    w = 30 if size == "small" else 40
    top = 30 if size == "small" else 22
    x0 = ox + (64 - w) // 2 - 4
    step = 3 if frame == 1 else 0
    for x in (x0 + 3, x0 + 9):
        _fill(canvas, x - step, oy + 46, x + 4 - step, oy + 60, dark)
    for x in (x0 + w - 12, x0 + w - 6):
        _fill(canvas, x + step, oy + 46, x + 4 + step, oy + 60, dark)
    _fill(canvas, x0, oy + top, x0 + w, oy + 48, body)
    hy = oy + top + (14 if frame == 1 else -4)
    _fill(canvas, x0 + w - 2, hy, x0 + w + 10, hy + 10, dark if size == "small" else body)
    if size != "small":
        _fill(canvas, x0 + 8, oy + top + 4, x0 + 18, oy + top + 14, (250, 250, 245, 255))  # a patch


def grazer_sprites(animals):
    """The herd animals' sprite models, drawn into the animals' atlas (rows from y 128 on)."""
    models = []
    kinds = [("RE_sheep01", GRAZER_WOOL, "small", (0, 128), "Bleat"),
             ("RE_sheep01_sheared", GRAZER_SHORN, "small", (128, 128), "Bleat"),
             ("RE_cow01", GRAZER_HIDE, "large", (0, 192), "Moo")]
    for name, body, size, (ox, oy), call in kinds:
        cells = []
        for frame in range(2):
            _grazer(animals, ox + 64 * frame, oy, frame, body, size)
            cells.append((ox + 64 * frame, oy))
        # The last entry of a frame list is never reached: it repeats one before it.
        models.append(_creature_model(name, cells, (64, 64), ANIMALS_ATLAS,
                                      [("Breathe", [0, 0], 2.0), (call, [0, 0, 0], 1.5),
                                       ("EatingGrass", [1, 0, 1, 0, 1, 1], 3.0), ("Walk", [0, 1, 0], 0.6)],
                                      [[1, 1, 1, 1]], True))
    return models


def grazer_settings():
    """The herds' fields of the creatures' settings: the animal models and how many a herd shows."""
    return {"GrazerSheep": "RE_sheep01", "GrazerSheepSheared": "RE_sheep01_sheared", "GrazerCow": "RE_cow01",
            "GrazerSheepMod": 0.5, "GrazerCattleMod": 0.4}


BOAT_HULLS = [(0.55, 0.36, 0.2), (0.42, 0.3, 0.18), (0.6, 0.45, 0.28)]
BOAT_SAILS = [(0.95, 0.93, 0.85), (0.85, 0.3, 0.25), (0.35, 0.5, 0.8)]
# The berths along the harbour's pier (x, z), the boats lying along it.
HARBOUR_BERTHS = [(5.0, 3.0), (-5.0, 3.0), (5.0, 8.0)]


def boat_parts(hull, sail):
    """A small boat with its bow towards -z: hull, pointed bow, mast and sail."""
    parts = [part("box", (0, 0, 0.6), (2.4, 1.0, 5.0), hull), part("spire", (0, 0, -2.6), (2.4, 1.0, 1.6), hull)]
    if sail:
        parts += [part("box", (0, 1.0, 0.2), (0.2, 4.5, 0.2), LIGHT_WOOD), part("box", (0.12, 2.8, 0.6), (0.08, 3.0, 2.0), sail)]
    return parts


def _add_glb_nodes(path, extra):
    """Appends empty marker nodes (name, translation, yaw degrees) at the scene's top of a written model."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    json_len = struct.unpack("<I", data[12:16])[0]
    doc = json.loads(data[20:20 + json_len])
    rest = data[20 + json_len:]
    for name, at, yaw in extra:
        half = math.radians(yaw) / 2
        doc["nodes"].append({"name": name, "translation": list(at), "rotation": [0, math.sin(half), 0, math.cos(half)]})
        doc["scenes"][0]["nodes"].append(len(doc["nodes"]) - 1)
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    while len(text) % 4:
        text += b" "
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + rest
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def write_fishing_boats(resources):
    """The fishing boats' models and settings, and the berth markers of every harbour model."""
    folder = os.path.join(resources, "Realm", "Boats")
    os.makedirs(folder, exist_ok=True)
    for i in range(3):
        write_plain_model(os.path.join(folder, f"RE_fishing_boat0{i + 1}"), f"RE_fishing_boat0{i + 1}",
                          boat_parts(BOAT_HULLS[i], BOAT_SAILS[i]))
    write_plain_model(os.path.join(folder, "RE_fishing_boat_docked"), "RE_fishing_boat_docked",
                      boat_parts(BOAT_HULLS[0], None))
    doc = {"format": "engine.prefab/1", "root": {"name": "ClientBoatsSettings", "components": [
        {"type": "ClientBoatsSetup", "fields": {
            "FishingBoatModels": [{"asset": f"Realm/Boats/RE_fishing_boat0{i + 1}"} for i in range(3)],
            "DockedBoatModels": [{"asset": "Realm/Boats/RE_fishing_boat_docked"}]}}]}}
    with open(os.path.join(resources, "Realm", "ClientBoatsSettings.prefab.json"), "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
    # A docked boat turns by its berth's yaw less 90 degrees: 90 lays it along the pier.
    for folder_name in catalogue(resources):
        out = os.path.join(resources, *folder_name.split("/"))
        for name in sorted(os.listdir(out)) if os.path.isdir(out) else []:
            if name.startswith("RE_harbour") and name.endswith(".glb"):
                _add_glb_nodes(os.path.join(out, name),
                               [(f"RE_harbour_boat_position_0{k + 1}", (x, 0.4, z), 90)
                                for k, (x, z) in enumerate(HARBOUR_BERTHS)])

# ---- the interface's marks in the realm view -------------------------------------------------------

def octahedron():
    """A diamond: apexes at y 0 and y 1, square waist (-0.5..0.5) at y 0.5."""
    w = [(-0.5, 0.5, 0), (0, 0.5, -0.5), (0.5, 0.5, 0), (0, 0.5, 0.5)]
    top, bottom = (0, 1, 0), (0, 0, 0)
    tris = []
    for i in range(4):
        a, b = w[i], w[(i + 1) % 4]
        tris += [(a, top, b), (a, b, bottom)]
    return _flat(tris)


def inverted_pyramid():
    """A spire pointing down: apex y 0, square base y 1 (-0.5..0.5)."""
    p = [(-0.5, 1, -0.5), (0.5, 1, -0.5), (0.5, 1, 0.5), (-0.5, 1, 0.5)]
    apex = (0, 0, 0)
    tris = [(p[0], p[1], apex), (p[1], p[2], apex), (p[2], p[3], apex), (p[3], p[0], apex), (p[0], p[2], p[1]),
            (p[0], p[3], p[2])]
    return _flat(tris)


MARK_SHAPES = {"box": cube, "spire": pyramid, "down": inverted_pyramid, "diamond": octahedron}


def hex_ring(y, radius, bar, height, colour):
    """Six bars along the edges of a hexagon of that corner radius, its flat sides towards the six neighbour
    directions (+-x and every 60 degrees), as the cells."""
    side = radius
    apothem = radius * math.sqrt(3) / 2
    parts = []
    for i in range(6):
        a = math.radians(60 * i)
        parts.append({"shape": "box", "centre": (apothem * math.cos(a), y, apothem * math.sin(a)),
                      "size": (bar, height, side + bar * 0.6), "colour": colour, "yaw": -60 * i})
    return parts


def write_mark_model(path, name, groups):
    """Top nodes by name, each holding its parts as child nodes; one material per colour, named name_M<i>."""
    g = GlbBuilder()
    prims, materials, material_index, meshes, mesh_index, nodes, roots = {}, [], {}, [], {}, [], []
    for group_name, group_at, parts in groups:
        children = []
        for p in parts:
            key = (p["shape"], p["colour"])
            if key not in mesh_index:
                if p["shape"] not in prims:
                    prims[p["shape"]] = g.mesh_primitive(*MARK_SHAPES[p["shape"]](), material=0)
                if p["colour"] not in material_index:
                    material_index[p["colour"]] = len(materials)
                    c = p["colour"]
                    materials.append({"name": f"{name}_M{len(materials)}",
                                      "pbrMetallicRoughness": {"baseColorFactor": [c[0], c[1], c[2], 1.0],
                                                               "metallicFactor": 0.0}})
                prim = dict(prims[p["shape"]])
                prim["material"] = material_index[p["colour"]]
                mesh_index[key] = len(meshes)
                meshes.append({"name": f"{p['shape']}{len(meshes)}", "primitives": [prim]})
            node = {"name": f"{group_name}_{len(children):02d}", "mesh": mesh_index[key],
                    "translation": list(p["centre"]), "scale": list(p["size"])}
            if p.get("yaw"):
                half = math.radians(p["yaw"]) / 2
                node["rotation"] = [0, math.sin(half), 0, math.cos(half)]
            nodes.append(node)
            children.append(len(nodes) - 1)
        nodes.append({"name": group_name, "translation": list(group_at), "children": children})
        roots.append(len(nodes) - 1)
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": roots}], "nodes": nodes, "meshes": meshes, "materials": materials}
    g.write(path + ".glb", doc)


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


SELECTION_GOLD = (1.0, 0.82, 0.2)
ARROW_WHITE = (1.0, 1.0, 1.0)


def write_interface_marks(resources):
    """The selection highlight (a gold hexagon on the cell and the floating diamond "RE_hex_selector_diamond",
    whose node is the diamond's middle; the model's root stands 51.5 above the cell), the up and down arrows over cells that block a terrain change
    (their material animates them), and the tutorial's ring of a cell to select or hold."""
    folder = os.path.join(resources, "Realm", "UI")
    os.makedirs(folder, exist_ok=True)
    write_mark_model(os.path.join(folder, "SelectedCellHighlight"), "SelectedCellHighlight", [
        ("RE_hex_selector_ring", (0, -51.5, 0), hex_ring(0.2, 17.5, 1.4, 0.8, SELECTION_GOLD)),
        ("RE_hex_selector_diamond", (0, -40, 0), [part("diamond", (0, -5, 0), (7, 10, 7), SELECTION_GOLD)]),
    ])
    # Unlit, so the marker reads the same in every season's light.
    write_json(os.path.join(folder, "SelectedCellHighlight.model.json"),
               {"format": "engine.model/1", "materials": {"SelectedCellHighlight_M0": "Realm/UI/SelectedCellHighlight"}})
    write_json(os.path.join(folder, "SelectedCellHighlight.mat.json"),
               {"format": "engine.material/1", "shader": "Engine/Unlit", "properties": {"_Color": list(SELECTION_GOLD) + [1]}})
    for direction, head in (("Up", [part("box", (0, 2, 0), (1.6, 5, 1.6), ARROW_WHITE),
                                    part("spire", (0, 7, 0), (4.5, 4, 4.5), ARROW_WHITE)]),
                            ("Down", [part("box", (0, 6, 0), (1.6, 5, 1.6), ARROW_WHITE),
                                      part("down", (0, 2, 0), (4.5, 4, 4.5), ARROW_WHITE)])):
        name = "HeightArrow" + direction
        write_mark_model(os.path.join(folder, name), name, [("Arrow", (0, 0, 0), head)])
        write_json(os.path.join(folder, name + ".model.json"),
                   {"format": "engine.model/1", "materials": {name + "_M0": "Realm/UI/" + name}})
        write_json(os.path.join(folder, name + ".mat.json"),
                   {"format": "engine.material/1", "shader": "Hexmarch/HeightArrow",
                    "properties": {"_Color": [1, 1, 1, 1], "_Direction": 1 if direction == "Up" else -1,
                                   "_Cycles": 3, "_Seconds": 0.8, "_StartTime": 0, "_VantorTime": 0}})
    write_mark_model(os.path.join(folder, "TutorialHighlightRing"), "TutorialHighlightRing",
                     [("Ring", (0, 0, 0), hex_ring(0, 17, 2.2, 0.6, ARROW_WHITE))])
    write_json(os.path.join(folder, "TutorialHighlightRing.model.json"),
               {"format": "engine.model/1", "materials": {"TutorialHighlightRing_M0": "Realm/UI/TutorialHighlightRing"}})
    write_json(os.path.join(folder, "TutorialHighlightRing.mat.json"),
               {"format": "engine.material/1", "shader": "Engine/Unlit", "properties": {"_Color": [1, 1, 1, 1]}})
# ---- cloud shadows ------------------------------------------------------------------------------

CLOUD_SHADOW_MODELS = "Realm/Sky/CloudShadows/"
CLOUD_SHADOW_TEXTURE = "Realm/Textures/Sky/CloudShadow"
CLOUD_SHADOW_MATERIAL = "Realm/Materials/Sky/CloudShadow"
# (half width along x, half depth along z) of each flat shadow; the settings scale them by 15 to 20.
CLOUD_SHADOW_SHAPES = [(6.0, 5.0), (7.5, 4.5), (5.0, 6.5)]


def cloud_shadow_png():
    """A soft white blob of three lobes; the alpha carries the shadow and fades to 0 at the edges."""
    size = 64
    lobes = [(0.40, 0.52, 0.24), (0.62, 0.44, 0.22), (0.52, 0.62, 0.18)]

    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        a = 0.0
        for cx, cy, r in lobes:
            d2 = ((u - cx) ** 2 + (v - cy) ** 2) / (r * r)
            a = max(a, math.exp(-2.2 * d2))
        edge = min(u, v, 1 - u, 1 - v) / 0.08
        a *= min(1.0, edge)
        return (255, 255, 255, int(round(min(1.0, a) * 255)))
    return _assets.png_bytes(size, size, pixel)


def write_cloud_shadow_model(path, name, half_x, half_z):
    """A flat quad on y 0 for the shadow material (which draws both faces)."""
    g = GlbBuilder()
    pos = [(-half_x, 0, -half_z), (half_x, 0, -half_z), (half_x, 0, half_z), (-half_x, 0, half_z)]
    uv = [(0, 0), (1, 0), (1, 1), (0, 1)]
    idx = [3, 2, 1, 3, 1, 0]
    prim = g.mesh_primitive(pos, [(0, 1, 0)] * 4, uv, idx, material=0)
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": name + "_mesh", "mesh": 0}],
           "meshes": [{"name": name, "primitives": [prim]}],
           "materials": [{"name": "CloudShadow", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}}]}
    g.write(path + ".glb", doc)
    with open(path + ".model.json", "w") as f:
        json.dump({"format": "engine.model/1", "materials": {"CloudShadow": CLOUD_SHADOW_MATERIAL}}, f, indent=2)
        f.write("\n")


def write_cloud_shadows(resources):
    """The flat cloud-shadow models, their texture and material, and each season's cloud-shadow settings."""
    def out(relative):
        path = os.path.join(resources, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    with open(out(CLOUD_SHADOW_TEXTURE + ".png"), "wb") as f:
        f.write(cloud_shadow_png())
    with open(out(CLOUD_SHADOW_TEXTURE + ".tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "aniso": 1, "readable": False}, f, indent=2)
        f.write("\n")
    with open(out(CLOUD_SHADOW_MATERIAL + ".mat.json"), "w") as f:
        json.dump({"format": "engine.material/1", "shader": "Hexmarch/CloudShadow",
                   "properties": {"_MainTex": {"texture": CLOUD_SHADOW_TEXTURE}, "_Color": [0.04, 0.05, 0.1, 0.45]}},
                  f, indent=2)
        f.write("\n")
    names = []
    for i, (half_x, half_z) in enumerate(CLOUD_SHADOW_SHAPES):
        name = "CloudShadow_%02d" % (i + 1)
        write_cloud_shadow_model(out(CLOUD_SHADOW_MODELS + name), name, half_x, half_z)
        names.append(name)
    # Summer drifts slowly under few clouds, autumn is windy and crowded, winter is still and thin.
    looks = {"Summer": ([2, 0, -0.2], 4, 3, [15, 0, 15], [20, 0, 20]),
             "Autumn": ([3.2, 0, -0.4], 6, 3, [15, 0, 15], [22, 0, 22]),
             "Winter": ([1.4, 0, -0.1], 3, 2, [18, 0, 18], [24, 0, 24]),
             "Spring": ([2.4, 0, -0.3], 5, 3, [14, 0, 14], [19, 0, 19])}
    for season in SEASONS:
        velocity, width, height, smallest, largest = looks[season]
        fields = {"CloudShadowModels": [{"asset": CLOUD_SHADOW_MODELS + n} for n in names],
                  "CloudShadowVelocity": velocity, "CloudShadowScaleMin": smallest, "CloudShadowScaleMax": largest,
                  "RangAngle": 90, "CloudWidth": width, "CloudHeight": height}
        prefab = {"format": "engine.prefab/1", "root": {"name": "ClientCloudShadowSettings", "components": [
            {"type": "ClientCloudShadowSetup", "fields": fields}]}}
        with open(out("Realm/Seasons/%s/ClientCloudShadowSettings.prefab.json" % season.lower()), "w") as f:
            json.dump(prefab, f, indent=2)
            f.write("\n")


# ---- raids and the buildings' named nodes ---------------------------------------------------
#
# The displays look some nodes up by name: a dam's root carries its wall mesh
# with one child, its corner; deposits have rock piles ending "01" to "10";
# workshops carry the three siege engine nodes; raider camps carry a
# trebuchet and a mangonel, each with a "fire" clip and a launch node at
# "Reference/Body/Arm/Projectile". These models are written again here with
# their meshes baked (sizes in the vertices, so nodes with children keep
# unscaled transforms). Beside them: the burning settings of raids (fire and
# smoke, the burning references with their fire points, the siege engines'
# shot and its impact, the noise textures of the burning shader).

RAID_FOLDER = "Realm/Burning"
# The parts of the model names a burning reference fits, and its fire points
# (x, y, z in glTF axes).
BURNING_POINTS_BUILDING = [(-3, 5, -2), (3, 6, 2), (-2, 8, 3), (2, 4, -3)]
BURNING_POINTS_WALL = [(0, 4, -6), (0, 5, 6), (0, 6, -1), (0, 3, 3)]
BURNING_NAME_PARTS = ["keep", "houses_block", "tavern", "church", "abbey", "cathedral", "market", "blacksmith",
                      "farm_crop", "farm_sheep", "farm_cattle", "woodcutter", "quarry", "barracks", "archery_range",
                      "stables", "knight", "workshop", "depot"]
BURNING_WALL_PARTS = ["wall_outer", "walls_inner", "wall_gatehouse"]


def burns(name):
    """Whether a model gets a burning reference (and so a main mesh node bearing its name)."""
    n = name.lower()
    return ("scaffolding" not in n and "ruin" not in n and "trans" not in n
            and any(p in n for p in BURNING_NAME_PARTS))


def _baked(shape, centre, size):
    pos, nrm, uv, idx = SHAPES[shape]()
    pos = [(p[0] * size[0] + centre[0], p[1] * size[1] + centre[1], p[2] * size[2] + centre[2]) for p in pos]
    scaled = []
    for n in nrm:
        v = (n[0] / size[0], n[1] / size[1], n[2] / size[2])
        length = max(1e-6, math.sqrt(v[0] ** 2 + v[1] ** 2 + v[2] ** 2))
        scaled.append((v[0] / length, v[1] / length, v[2] / length))
    return pos, scaled, uv, idx


class _BakedModel:
    """A glTF document of named nodes; each node's parts become one mesh (a
    primitive per part) with the sizes in the vertices."""

    def __init__(self, folder):
        self.g = GlbBuilder()
        self.folder = folder
        self.nodes, self.meshes, self.materials, self.material_index = [], [], [], {}

    def material(self, colour, role):
        colour = seasonal(colour, role, self.folder)
        if colour not in self.material_index:
            self.material_index[colour] = len(self.materials)
            self.materials.append({"name": f"M{len(self.materials)}",
                                   "pbrMetallicRoughness": {"baseColorFactor": [colour[0], colour[1], colour[2], 1.0],
                                                            "metallicFactor": 0.0}})
        return self.material_index[colour]

    def node(self, name, parts=(), translation=(0, 0, 0), children=()):
        node = {"name": name}
        if any(translation):
            node["translation"] = list(translation)
        if parts:
            prims = [self.g.mesh_primitive(*_baked(p["shape"], p["centre"], p["size"]),
                                           material=self.material(p["colour"], p["role"])) for p in parts]
            node["mesh"] = len(self.meshes)
            self.meshes.append({"name": name, "primitives": prims})
        self.nodes.append(node)
        index = len(self.nodes) - 1
        if children:
            node["children"] = list(children)
        return index

    def write(self, path, roots, animations=None, sidecar=None):
        doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
               "scenes": [{"nodes": list(roots)}], "nodes": self.nodes, "meshes": self.meshes,
               "materials": self.materials}
        if animations:
            doc["animations"] = animations
        self.g.write(path, doc)
        sidecar_path = path[:-len(".glb")] + ".model.json"
        if sidecar:
            write_json(sidecar_path, dict({"format": "engine.model/1"}, **sidecar))
        elif os.path.exists(sidecar_path):
            os.remove(sidecar_path)


def _quaternion_x(degrees):
    half = math.radians(degrees) / 2
    return [math.sin(half), 0.0, 0.0, math.cos(half)]


def write_dam_model(path, name, folder, corner_only):
    """A dam wall along the west side of the cell (the display turns each
    piece to its side) with its corner post at the south end; a corner
    model's root is the post alone."""
    h = 10 if "tall" in name else 6
    m = _BakedModel(folder)
    wall = [part("box", (-15.5, 0, 0), (3, h, 19.6), WOOD)]
    if "burst" in name:
        wall = [part("box", (-15.5, 0, -6), (3, h, 7.6), WOOD), part("box", (-15.5, 0, 7), (3, h * 0.5, 5.6), WOOD)]
    post = [part("box", (-16, 0, -9.8), (4, h + 1.5, 4), LIGHT_WOOD)]
    if corner_only:
        root = m.node(name, post)
    else:
        corner = m.node("Corner", post)
        root = m.node(name, wall, children=[corner])
    m.write(path, [root], sidecar={"root_node": True})


def write_deposit_model(path, name, folder):
    parts, _ = design(name)
    m = _BakedModel(folder)
    roots = [m.node("Boulder", parts)]
    n = name.lower()
    tint = (0.85, 0.7, 0.15) if "gold" in n else (0.82, 0.84, 0.9) if "silver" in n else \
        (0.15, 0.15, 0.15) if "coal" in n else (0.6, 0.58, 0.55)
    for i in range(10):
        angle = math.radians(200 + 32 * i)
        x, z = 9.5 * math.cos(angle), 9.5 * math.sin(angle)
        roots.append(m.node(f"RE_pile_{i + 1:02d}", [part("box", (x, 0, z), (2.6, 1.4 + 0.15 * i, 2.6), tint)]))
    m.write(path, roots)


def _siege_engine(m, name, x, trebuchet):
    """Frame and throwing arm; the arm's tip holds the launch node."""
    tall = 7 if trebuchet else 4
    frame = [part("box", (0, 0, 0), (4, 1, 6), WOOD), part("box", (-1.6, 0, 0), (0.6, tall, 0.6), WOOD),
             part("box", (1.6, 0, 0), (0.6, tall, 0.6), WOOD)]
    launch = m.node("Projectile", translation=(0, 0, -(tall + 1)))
    arm = m.node("Arm", [part("box", (0, 0, -tall / 2 - 0.5), (0.5, 0.5, tall + 1), LIGHT_WOOD),
                         part("box", (0, -0.6, 1.2), (1.6, 1.6, 1.6), DARK_STONE)],
                 translation=(0, tall, 0), children=[launch])
    body = m.node("Body", children=[arm])
    reference = m.node("Reference", children=[body])
    return m.node(name, frame, translation=(x, 0, 0), children=[reference]), arm


def write_raider_camp_model(path, name, folder):
    parts, _ = design(name)
    m = _BakedModel(folder)
    camp = m.node("Tents", parts)
    trebuchet, trebuchet_arm = _siege_engine(m, "RE_trebuchet_01", -7, True)
    mangonel, mangonel_arm = _siege_engine(m, "RE_mangonel_01", 7, False)
    # The swing: the arm drops back, throws over the top and settles.
    times = [0.0, 0.35, 0.6, 1.4]
    angles = [-20.0, 75.0, 60.0, -20.0]
    t = m.g.add("f", times, len(times), "SCALAR", 5126, minmax=([times[0]], [times[-1]]))
    rotations = m.g.add("f", [c for a in angles for c in _quaternion_x(a)], len(angles), "VEC4", 5126)
    samplers = [{"input": t, "output": rotations, "interpolation": "LINEAR"}]
    channels = [{"sampler": 0, "target": {"node": arm, "path": "rotation"}} for arm in (trebuchet_arm, mangonel_arm)]
    for arm in (trebuchet_arm, mangonel_arm):
        m.nodes[arm]["rotation"] = _quaternion_x(angles[0])
    m.write(path, [camp, trebuchet, mangonel], animations=[{"name": "fire", "samplers": samplers, "channels": channels}],
            sidecar={"animation": {"add": True, "wrap": "once", "on": ["RE_trebuchet_01", "RE_mangonel_01"]}})


def write_workshop_model(path, name, folder):
    parts, _ = design(name)
    m = _BakedModel(folder)
    roots = [m.node("Workshop", parts)]
    engines = {
        "RE_workshop_ballista": [part("box", (0, 0, 0), (3, 1.5, 4), WOOD), part("box", (0, 1.5, 0), (5, 0.5, 0.5), LIGHT_WOOD)],
        "RE_workshop_mangonel": [part("box", (0, 0, 0), (3.5, 1, 5), WOOD), part("box", (0, 1, -1), (0.5, 4, 0.5), LIGHT_WOOD)],
        "RE_workshop_trebuchet": [part("box", (0, 0, 0), (4, 1, 6), WOOD), part("box", (0, 1, 0), (0.6, 7, 0.6), LIGHT_WOOD),
                                  part("box", (0, 7.5, -1), (0.5, 0.5, 7), LIGHT_WOOD)],
    }
    for engine_name, engine_parts in engines.items():
        roots.append(m.node(engine_name, engine_parts, translation=(0, 0, 8)))
    m.write(path, roots)


def _noise_png(seed, low, high):
    def pixel(x, y):
        v = (math.sin(x * 1.7 + seed) * math.cos(y * 1.3 - seed) + math.sin((x + y) * 0.9 + seed * 2)) * 0.25 + 0.5
        v = min(1.0, max(0.0, v))
        return tuple(int(low[i] + (high[i] - low[i]) * v) for i in range(3)) + (255,)
    return _assets.png_bytes(32, 32, pixel)


def _particles(name, colour, material, rate, size, speed, looping=True, burst=0, lifetime=(0.8, 1.4)):
    emission = {"rate": rate}
    if burst:
        emission = {"rate": 0, "bursts": [{"time": 0, "count": burst}]}
    return {"format": "engine.prefab/1", "root": {
        "name": name, "euler": [-90, 0, 0],
        "components": [
            {"type": "ParticleSystem", "fields": {
                "duration": 2 if looping else 1.2, "looping": looping,
                "lifetime": {"min": lifetime[0], "max": lifetime[1]},
                "start_speed": {"min": speed[0], "max": speed[1]}, "start_size": {"min": size[0], "max": size[1]},
                "start_color": colour, "gravity": -0.05 if looping else 0.4, "space": "world", "max_count": 60,
                "emission": emission, "shape": {"shape": "cone", "radius": 0.8, "angle": 15 if looping else 40},
                "color_over_lifetime": {"enabled": True, "gradient": [
                    {"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
                "size_over_lifetime": {"enabled": True, "curve": [
                    {"time": 0, "value": 1.0}, {"time": 1, "value": 0.4 if looping else 1.8}]}}},
            {"type": "ParticleRenderer", "fields": {
                "materials": [{"asset": material}], "render_mode": "billboard",
                "cast_shadows": "off", "receive_shadows": False}}]}}


def write_raid_effects(resources):
    """The burning settings of raids and what they name."""
    out = os.path.join(resources, *RAID_FOLDER.split("/"))
    os.makedirs(out, exist_ok=True)
    for name, low, high in (("RE_noise_fire", (120, 30, 0), (255, 210, 60)), ("RE_noise_black", (10, 8, 6), (90, 80, 70))):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(_noise_png(len(name), low, high))
        write_json(os.path.join(out, name + ".tex.json"),
                   {"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "repeat"})
    with open(os.path.join(out, "RE_fire_material.mat.json"), "w") as f:
        f.write('{ "format": "engine.material/1", "shader": "Engine/Particles/Additive",'
                ' "properties": { "_TintColor": [1, 1, 1, 1] } }\n')
    with open(os.path.join(out, "RE_trail_material.mat.json"), "w") as f:
        f.write('{ "format": "engine.material/1", "shader": "Engine/Particles/Alpha",'
                ' "properties": { "_TintColor": [0.5, 0.5, 0.5, 0.8] } }\n')
    effects = {
        "RE_burning_fire": _particles("RE_burning_fire", [1.0, 0.55, 0.15, 0.9], RAID_FOLDER + "/RE_fire_material",
                                      18, (3, 5), (2, 4)),
        "RE_burning_fire_smoke": _particles("RE_burning_fire_smoke", [0.25, 0.22, 0.2, 0.7], "Placeholder/SmokeMaterial",
                                            10, (4, 7), (3, 5), lifetime=(1.5, 2.5)),
        "RE_siege_impact": _particles("RE_siege_impact", [0.55, 0.47, 0.36, 0.9], "Placeholder/SmokeMaterial",
                                      0, (1.5, 2.5), (4, 8), looping=False, burst=24),
    }
    for name, doc in effects.items():
        write_json(os.path.join(out, name + ".prefab.json"), doc)
    stone = _BakedModel(RAID_FOLDER)
    stone.write(os.path.join(out, "RE_siege_stone.glb"),
                [stone.node("Stone", [part("box", (0, -1, 0), (2, 2, 2), DARK_STONE)])])
    write_json(os.path.join(out, "RE_siege_projectile.prefab.json"), {"format": "engine.prefab/1", "root": {
        "name": "RE_siege_projectile",
        "components": [{"type": "TrailRenderer", "fields": {
            "time": 0.5, "start_width": 1.5, "end_width": 0, "start_color": [0.6, 0.6, 0.6, 0.8],
            "end_color": [0.6, 0.6, 0.6, 0], "materials": [{"asset": RAID_FOLDER + "/RE_trail_material"}]}}],
        "children": [{"prefab": RAID_FOLDER + "/RE_siege_stone", "name": "Stone"}]}})
    refs = []
    for part_name in BURNING_NAME_PARTS + BURNING_WALL_PARTS:
        name = "RE_Burning_" + part_name
        points = BURNING_POINTS_WALL if part_name in BURNING_WALL_PARTS else BURNING_POINTS_BUILDING
        write_json(os.path.join(out, name + ".prefab.json"), {"format": "engine.prefab/1", "root": {
            "name": name, "children": [{"name": f"Fire{i:02d}", "position": [x, y, -z]}
                                       for i, (x, y, z) in enumerate(points)]}})
        refs.append({"asset": RAID_FOLDER + "/" + name})
    write_json(os.path.join(resources, "Realm", "ClientBurningSettings.prefab.json"), {
        "format": "engine.prefab/1", "root": {"name": "ClientBurningSettings", "components": [
            {"type": "ClientBurningSetup", "fields": {
                "Shader": "Realm/Burning",
                "NoiseFire": {"asset": RAID_FOLDER + "/RE_noise_fire"},
                "NoiseBlack": {"asset": RAID_FOLDER + "/RE_noise_black"},
                "Projectile": {"asset": RAID_FOLDER + "/RE_siege_projectile"},
                "Impact": {"asset": RAID_FOLDER + "/RE_siege_impact"},
                "Particles": [{"asset": RAID_FOLDER + "/RE_burning_fire"},
                              {"asset": RAID_FOLDER + "/RE_burning_fire_smoke"}],
                "BurningRef": refs}}]}})


def write_named_node_models(resources):
    """The dams, deposits, workshops and raider camps of every folder again,
    with the nodes their displays look up."""
    for folder, record in structure_records(resources):
        out = os.path.join(resources, *folder.split("/"))

        def names(*slots):
            found = []
            for slot in slots:
                value = record.get(slot)
                for n in (value if isinstance(value, list) else [value]):
                    if n and n not in found:
                        found.append(n)
            return found
        for n in names("DamModels", "DamModelsTall"):
            write_dam_model(os.path.join(out, n + ".glb"), n, folder, False)
        for n in names("DamCornerModels", "DamCornerModelsTall"):
            write_dam_model(os.path.join(out, n + ".glb"), n, folder, True)
        for n in names("RocksModels", "GoldDepositModels", "SilverDepositModels", "CoalDepositModels"):
            write_deposit_model(os.path.join(out, n + ".glb"), n, folder)
        for n in names("WorkshopModel"):
            if "ruin" not in n:
                write_workshop_model(os.path.join(out, n + ".glb"), n, folder)
        for n in names("RaiderCampModel"):
            write_raider_camp_model(os.path.join(out, n + ".glb"), n, folder)
# ---- the viking boats and the curse effects ------------------------------------------------

SAIL = (0.85, 0.78, 0.62)
VIKING_BOATS = "Realm/Vikings"
CURSE_EFFECTS = "Realm/Effects"


def viking_boat_parts(sail, sail_name, along=0.0):
    """A longship lying along x with its bow towards -x (the displays turn it
    a quarter turn from its heading); sail "up", "down" or "sailing"."""
    parts = [part("box", (0, 0, along), (15, 1.8, 4), WOOD), part("spire", (-8.4, 0, along), (2.4, 3.2, 3.2), WOOD, "roof"),
             part("box", (0, 0, along), (0.4, 9, 0.4), LIGHT_WOOD)]
    if sail == "down":
        parts.append(dict(part("box", (0, 1.8, along), (0.9, 0.9, 5), SAIL), name=sail_name))
    else:
        parts.append(dict(part("box", (0.3, 3, along), (0.3, 5.6, 6.4), SAIL), name=sail_name))
    return parts


def curse_effect(name, colour, speed=(2, 4), radius=4):
    """A rising cloud that plays once for a few seconds."""
    return {"format": "engine.prefab/1", "root": {"name": name, "euler": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 6, "looping": False, "lifetime": {"min": 2, "max": 3},
            "start_speed": {"min": speed[0], "max": speed[1]}, "start_size": {"min": 2, "max": 4},
            "start_rotation": {"min": 0, "max": 360}, "start_color": colour, "start_color_2": colour,
            "gravity": -0.05, "space": "world", "max_count": 60, "emission": {"rate": 12},
            "shape": {"shape": "cone", "radius": radius, "angle": 15},
            "color_over_lifetime": {"enabled": True, "gradient": [{"time": 0, "color": [1, 1, 1, 0]},
                                                                  {"time": 0.2, "color": [1, 1, 1, 1]},
                                                                  {"time": 1, "color": [1, 1, 1, 0]}]},
            "size_over_lifetime": {"enabled": True, "curve": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.6}]}}},
        {"type": "ParticleRenderer", "fields": {"materials": [{"asset": "Placeholder/SmokeMaterial"}],
                                                "render_mode": "billboard", "cast_shadows": "off",
                                                "receive_shadows": False}}]}}


def waterfall_splash(name):
    """The spray where a waterfall meets the pool below: white drops thrown
    up and falling back, looping."""
    return {"format": "engine.prefab/1", "root": {"name": name, "euler": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "fields": {
            "duration": 2, "looping": True, "prewarm": True, "lifetime": {"min": 0.8, "max": 1.4},
            "start_speed": {"min": 3, "max": 6}, "start_size": {"min": 1.5, "max": 3},
            "start_rotation": {"min": 0, "max": 360}, "start_color": [0.92, 0.97, 1.0, 0.7],
            "start_color_2": [0.8, 0.9, 0.98, 0.5], "gravity": 0.6, "space": "world", "max_count": 24,
            "emission": {"rate": 10}, "shape": {"shape": "cone", "radius": 1.5, "angle": 25},
            "color_over_lifetime": {"enabled": True, "gradient": [{"time": 0, "color": [1, 1, 1, 0]},
                                                                  {"time": 0.15, "color": [1, 1, 1, 1]},
                                                                  {"time": 1, "color": [1, 1, 1, 0]}]},
            "size_over_lifetime": {"enabled": True, "curve": [{"time": 0, "value": 0.5}, {"time": 1, "value": 1.4}]}}},
        {"type": "ParticleRenderer", "fields": {"materials": [{"asset": "Placeholder/SmokeMaterial"}],
                                                "render_mode": "billboard", "cast_shadows": "off",
                                                "receive_shadows": False}}]}}


# The straight waterfall (Realm/Water/Waterfalls/WaterfallStraight) falls
# along +x to its foot at x 17 and spans z -7 to 7. Its splashes stand along
# the foot, one marker group per water level of the pool below ("RE_water_lv01"
# the shallowest, with the longest drop and the most spray).
WATERFALL_SPLASHES = {"WaterfallStraight": (17.5, {1: 4, 2: 4, 3: 3, 4: 3, 5: 2}, 12.0)}


def write_waterfall_particles(resources):
    effects = os.path.join(resources, *CURSE_EFFECTS.split("/"))
    os.makedirs(effects, exist_ok=True)
    write_json(os.path.join(effects, "RE_waterfall_splash.prefab.json"), waterfall_splash("RE_waterfall_splash"))
    children, refs = [], []
    for i, (key, (foot, counts, span)) in enumerate(sorted(WATERFALL_SPLASHES.items())):
        groups = []
        for level, count in sorted(counts.items()):
            markers = [{"name": f"M{k + 1:02d}", "position": [foot, 0, round(-span / 2 + span * (k + 0.5) / count, 3)]}
                       for k in range(count)]
            groups.append({"name": f"RE_water_lv{level:02d}", "children": markers})
        children.append({"id": 10 + i, "name": "RE_particle_" + key, "children": groups})
        refs.append({"ref": 10 + i})
    write_json(os.path.join(resources, "Realm", "ClientWaterfallParticlesSettings.prefab.json"),
               {"format": "engine.prefab/1", "root": {
                   "name": "ClientWaterfallParticlesSettings",
                   "components": [{"type": "ClientWaterfallParticlesSetup", "fields": {
                       "WaterfallParticle": {"asset": f"{CURSE_EFFECTS}/RE_waterfall_splash"},
                       "WaterfallParticlesRef": refs}}],
                   "children": children}})


def set_settings_fields(path, component, fields):
    """Sets fields of one component of a settings prefab, leaving the others as they are."""
    with open(path) as f:
        doc = json.load(f)
    for c in doc["root"]["components"]:
        if c["type"] == component:
            c.setdefault("fields", {}).update(fields)
    write_json(path, doc)


def write_vikings_and_curses(resources):
    """The viking boats (sailing, docked with the sail up or down, moored at
    the outpost) with their sail nodes, the tomb's and the plague's effects,
    and the settings that name them."""
    boats = os.path.join(resources, *VIKING_BOATS.split("/"))
    os.makedirs(boats, exist_ok=True)
    for name, sail in (("RE_viking_boat", "sailing"), ("RE_viking_boat_docked_sail_up", "up"),
                       ("RE_viking_boat_docked_sail_down", "down")):
        write_plain_model(os.path.join(boats, name), name, viking_boat_parts(sail, "RE_viking_boat_sail"))
    # The outpost's boat hangs under the outpost model at its origin: it lies
    # off the building's long side.
    write_plain_model(os.path.join(boats, "RE_viking_boat_outpost"), "RE_viking_boat_outpost",
                      viking_boat_parts("down", "RE_viking_outpost_boat_sail", along=-10.5))
    refs = {"VikingBoat": "RE_viking_boat", "VikingBoatDockedSailUp": "RE_viking_boat_docked_sail_up",
            "VikingBoatDockedSailDown": "RE_viking_boat_docked_sail_down", "VikingBoatOutpost": "RE_viking_boat_outpost"}
    for quality in ("HQ", "LQ"):
        set_settings_fields(os.path.join(resources, "Realm", f"ClientVikingsBoatsSettings {quality}.prefab.json"),
                            "ClientVikingsBoatsSetup",
                            {k: {"asset": f"{VIKING_BOATS}/{v}"} for k, v in refs.items()})
    effects = os.path.join(resources, *CURSE_EFFECTS.split("/"))
    os.makedirs(effects, exist_ok=True)
    write_json(os.path.join(effects, "RE_tomb_curse.prefab.json"), curse_effect("RE_tomb_curse", [0.35, 0.9, 0.3, 0.7]))
    write_json(os.path.join(effects, "RE_plague.prefab.json"), curse_effect("RE_plague", [0.55, 0.75, 0.2, 0.6], (8, 11), 9))
    for quality in ("HQ", "LQ"):
        set_settings_fields(os.path.join(resources, "Realm", f"ClientParticleSettings {quality}.prefab.json"),
                            "ClientParticleSetup",
                            {"TombParticleEffect": {"asset": f"{CURSE_EFFECTS}/RE_tomb_curse"},
                             "PlagueParticleEffect": {"asset": f"{CURSE_EFFECTS}/RE_plague"}})


# ---- the celebration popup: its prizes, glass window and building backdrops -----------------
# Drawn by the interface camera, in interface units: each prize is a prefab
# "Realm/CelebrationComponents/Prizes/<name>" whose root holds the designed
# pose (a scale of interface units per model unit and a tilt towards the
# viewer) and an instance of its model "Realm/CelebrationComponents/Models/
# <name>_mesh"; the frames add the widgets their pictures are shown on. The
# glass window "Realm/CelebrationComponents/RE_honour_stained_glass" is one
# node per glass piece, all of one material, coloured per piece. Designs are
# written in the engine's axes (the viewer looks along +z); the model files
# flip z as glTF's axes want.

CELEBRATION = "Realm/CelebrationComponents"
CELEBRATION_COLOURS = {
    "Gold": (0.95, 0.75, 0.2, 1), "DarkGold": (0.75, 0.55, 0.12, 1), "Silver": (0.8, 0.82, 0.86, 1),
    "Bronze": (0.72, 0.45, 0.22, 1), "Wood": (0.5, 0.32, 0.16, 1), "DarkWood": (0.33, 0.2, 0.1, 1),
    "Iron": (0.35, 0.36, 0.4, 1), "Cloth": (0.8, 0.15, 0.12, 1), "BlueCloth": (0.2, 0.3, 0.75, 1),
    "Leather": (0.55, 0.36, 0.2, 1), "Ruby": (0.9, 0.1, 0.2, 1), "Sapphire": (0.15, 0.35, 0.95, 1),
    "Stone": (0.6, 0.6, 0.58, 1), "Parchment": (0.9, 0.82, 0.6, 1), "Grass": (0.35, 0.62, 0.25, 1),
    "Dirt": (0.55, 0.4, 0.25, 1), "Cobble": (0.55, 0.55, 0.55, 1), "Snow": (0.94, 0.95, 1.0, 1),
    "Water": (0.2, 0.45, 0.75, 1), "Sail": (0.9, 0.88, 0.8, 1), "ShieldFace": (1, 1, 1, 1),
    "MapBlank": (0.5, 0.45, 0.38, 1), "MapCrest": (0.8, 0.2, 0.15, 1), "Slot": (0.5, 0.5, 0.5, 1),
    "SlotGlow": (1.0, 0.85, 0.3, 0.45), "Medal": (0.4, 0.4, 0.4, 1), "PvpCenter": (0.3, 0.3, 0.35, 1),
    "Glass": (1, 1, 1, 0.92),
}


def cylinder(sides=16):
    """A round column standing on y 0: radius 0.5, height 1."""
    tris = []
    ring = [(0.5 * math.cos(2 * math.pi * i / sides), 0.5 * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    for i in range(sides):
        (ax, az), (bx, bz) = ring[i], ring[(i + 1) % sides]
        tris += [((ax, 0, az), (bx, 0, bz), (bx, 1, bz)), ((ax, 0, az), (bx, 1, bz), (ax, 1, az)),
                 ((0, 1, 0), (ax, 1, az), (bx, 1, bz)), ((0, 0, 0), (bx, 0, bz), (ax, 0, az))]
    return _flat_centred(tris, (0, 0.5, 0))


def _flat_centred(tris, centre):
    """Flat-shaded triangles facing away from the centre."""
    pos, nrm, uv, idx = [], [], [], []
    for t in tris:
        u = [t[1][i] - t[0][i] for i in range(3)]
        v = [t[2][i] - t[0][i] for i in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        length = max(1e-6, (n[0] ** 2 + n[1] ** 2 + n[2] ** 2) ** 0.5)
        n = tuple(c / length for c in n)
        mid = [sum(p[i] for p in t) / 3 - centre[i] for i in range(3)]
        if sum(n[i] * mid[i] for i in range(3)) < 0:
            t = (t[0], t[2], t[1])
            n = tuple(-c for c in n)
        for p in t:
            idx.append(len(pos))
            pos.append(p)
            nrm.append(n)
            uv.append((p[0] + 0.5, 1 - p[1]))
    return pos, nrm, uv, idx


def centred_box():
    """A unit box about the origin (for pieces placed by their middle)."""
    return box(0.5)


CELEBRATION_SHAPES = {"box": cube, "cbox": centred_box, "roof": prism, "spire": pyramid, "diamond": octahedron,
                      "disc": cylinder, "hex": lambda: cylinder(6)}


def _gltf_rotation(euler):
    """The glTF rotation of an engine rotation given as Euler degrees (z, then x, then y): the
    file's z axis points the other way."""
    x, y, z = (math.radians(a) / 2 for a in euler)
    qx = (math.sin(x), 0, 0, math.cos(x))
    qy = (0, math.sin(y), 0, math.cos(y))
    qz = (0, 0, math.sin(z), math.cos(z))

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)

    q = mul(mul(qy, qx), qz)
    return [-q[0], -q[1], q[2], q[3]]


def piece(shape, centre, size, material, euler=None, name=None):
    return {"shape": shape, "centre": centre, "size": size, "material": material, "euler": euler, "name": name}


def group(name, pieces, at=(0, 0, 0), children=()):
    return {"group": name, "pieces": pieces, "at": at, "children": list(children)}


def write_celebration_model(path, roots):
    """A model of groups (named nodes) holding pieces (mesh nodes); one glTF material per
    material name, each mapped by the sidecar to the popup's material of that name."""
    g = GlbBuilder()
    prims, materials, material_index, meshes, nodes = {}, [], {}, [], []

    def material_of(name):
        if name not in material_index:
            material_index[name] = len(materials)
            materials.append({"name": "Celebration" + name})
        return material_index[name]

    def piece_node(p, label):
        if p["shape"] not in prims:
            prims[p["shape"]] = g.mesh_primitive(*CELEBRATION_SHAPES[p["shape"]](), material=0)
        prim = dict(prims[p["shape"]])
        prim["material"] = material_of(p["material"])
        meshes.append({"name": f"{p['shape']}{len(meshes)}", "primitives": [prim]})
        x, y, z = p["centre"]
        node = {"name": p["name"] or label, "mesh": len(meshes) - 1, "translation": [x, y, -z], "scale": list(p["size"])}
        if p["euler"]:
            node["rotation"] = _gltf_rotation(p["euler"])
        nodes.append(node)
        return len(nodes) - 1

    def group_node(gr):
        children = [piece_node(p, f"{gr['group']}_{i:02d}") for i, p in enumerate(gr["pieces"])]
        children += [group_node(c) for c in gr["children"]]
        x, y, z = gr["at"]
        nodes.append({"name": gr["group"], "translation": [x, y, -z], "children": children})
        return len(nodes) - 1

    top = [group_node(gr) for gr in roots]
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": top}], "nodes": nodes, "meshes": meshes, "materials": materials}
    g.write(path + ".glb", doc)
    folder = CELEBRATION + "/Materials/"
    write_json(path + ".model.json", {"format": "engine.model/1", "layer": "Vistra",
                                      "materials": {m["name"]: folder + m["name"] for m in materials}})


def _ring_pieces(radius, count, size, material, y=0.0, shape="cbox"):
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        out.append(piece(shape, (radius * math.sin(a), y, radius * math.cos(a)), size, material,
                         euler=(0, math.degrees(a), 0)))
    return out


def _chest(lid_open):
    pieces = [piece("cbox", (0, -2, 0), (12, 6, 8), "Wood"), piece("cbox", (0, -2, -4.1), (12.4, 1, 0.4), "Iron"),
              piece("cbox", (-4, -2, -4.15), (1, 6.2, 0.4), "Iron"), piece("cbox", (4, -2, -4.15), (1, 6.2, 0.4), "Iron"),
              piece("cbox", (0, -0.5, -4.3), (1.6, 2, 0.5), "Gold")]
    if lid_open:
        pieces += [piece("cbox", (0, 4.5, 3.6), (12, 7, 1.2), "DarkWood", euler=(-15, 0, 0)),
                   piece("spire", (0, 1, 0), (10, 3, 6), "Gold"), piece("disc", (-3, 3.2, -2), (2.4, 0.4, 2.4), "Gold", euler=(-60, 0, 0)),
                   piece("disc", (2.5, 3.5, -1.5), (2.4, 0.4, 2.4), "Gold", euler=(-50, 20, 0))]
    else:
        pieces += [piece("roof", (0, 1, 0), (12.2, 3, 8.2), "DarkWood")]
    return pieces


def _coins(x, z, count):
    return [piece("disc", (x, -6 + i * 1.1, z), (4.5, 1, 4.5), "Gold" if i % 2 == 0 else "DarkGold") for i in range(count)]


def _sack(scale, material):
    return [piece("diamond", (0, -7 * scale, 0), (12 * scale, 13 * scale, 10 * scale), material),
            piece("disc", (0, 5 * scale, 0), (4 * scale, 1.5 * scale, 4 * scale), "Leather"),
            piece("spire", (0, 6.2 * scale, 0), (5 * scale, 3 * scale, 5 * scale), material),
            piece("disc", (3 * scale, -6.5 * scale, -4.5 * scale), (3 * scale, 0.6 * scale, 3 * scale), "Gold",
                  euler=(-70, 0, 0))]


def _frame(width, height, bar, material):
    w, h = width / 2, height / 2
    return [piece("cbox", (0, h, 0), (width + bar, bar, bar), material), piece("cbox", (0, -h, 0), (width + bar, bar, bar), material),
            piece("cbox", (-w, 0, 0), (bar, height, bar), material), piece("cbox", (w, 0, 0), (bar, height, bar), material),
            piece("cbox", (0, 0, 0.6), (width, height, 0.3), "DarkWood")]


def celebration_prizes():
    """name -> (groups of the model, root scale, root tilt, extra prefab children)."""
    crown = _ring_pieces(6, 10, (4, 3.5, 0.8), "Gold", y=-3)
    crown += [piece("spire", (6 * math.sin(2 * math.pi * i / 5), -1.25, 6 * math.cos(2 * math.pi * i / 5)), (2.2, 4, 1.2), "Gold",
                    euler=(0, math.degrees(2 * math.pi * i / 5), 0)) for i in range(5)]
    crown += [piece("diamond", (0, -3, -6.6), (2, 2.4, 1), "Ruby"), piece("diamond", (-4.2, -3, -4.8), (1.6, 2, 1), "Sapphire"),
              piece("diamond", (4.2, -3, -4.8), (1.6, 2, 1), "Sapphire")]
    bow = []
    for i in range(9):
        a = math.radians(-80 + 20 * i)
        bow.append(piece("cbox", (-3 + -4 * math.cos(a), 8 * math.sin(a), 0), (1.2, 2.4, 1.2), "Wood", euler=(0, 0, math.degrees(a))))
    bow += [piece("cbox", (-3, 0, 0), (0.2, 16, 0.2), "Sail"), piece("cbox", (2, 0, -0.5), (14, 0.5, 0.5), "DarkWood"),
            piece("spire", (9.5, 0, -0.5), (1.6, 2.2, 1.6), "Iron", euler=(0, 0, -90)),
            piece("cbox", (-4.5, 0, -0.5), (2.5, 1.6, 0.2), "Cloth")]
    frame_widgets = lambda sprite_node, texture_node: [
        {"name": n, "position": [0, 0, -1], "components": [c]} for n, c in (
            (sprite_node, {"type": "ui::Sprite", "fields": {"atlas": {"asset": "AtlasAndFontMoldexs/RE_2DUIIconAtlas"},
                                                           "sprite_name": "RE_icon_honour", "width": 15, "height": 19, "depth": 1}}),
            (texture_node, {"type": "ui::TextureWidget", "fields": {"width": 15, "height": 19, "depth": 1}})) if n]
    medals = [group(name, [piece("disc", (0, 0, 0), (4, 1, 4), "Medal", euler=(-90, 0, 0)),
                           piece("cbox", (0, 0, -0.6), (1.5, 1.5, 0.2), "Medal", euler=(0, 0, 45))], at=(x, 7.5, -0.6))
              for name, x in (("RE_pvp_bronze", -5.5), ("RE_pvp_silver", 0), ("RE_pvp_gold", 5.5))]
    slots = []
    for i in range(4):
        name = "RE_slot_%02d" % (6 + i)
        x = -9 + 6 * i
        slots.append(group(name, [piece("cbox", (0, 0, 0), (4.6, 6, 1.2), "Slot"), piece("spire", (0, 3, 0), (4.6, 2, 1.2), "Slot")],
                           at=(x, 0, 0)))
        slots.append(group(name + "_glow", [piece("cbox", (0, 0.5, 0.8), (6, 8.5, 0.2), "SlotGlow")], at=(x, 0, 0)))
    regions = [(-6, 3), (0, 4.5), (6, 3), (-3, -3), (4, -3.5)]
    return {
        "RE_celebration_coins_stack": ([group("Coins", _coins(-5, 1, 5) + _coins(0, -1, 9) + _coins(5, 1, 6))], 11, (-20, 0, 0), []),
        "RE_celebration_crown": ([group("Crown", crown)], 12, (-25, 0, 0), []),
        "RE_celebration_banner": ([group("Banner", [piece("cbox", (0, 0, 0), (0.8, 20, 0.8), "Wood"),
                                                    piece("cbox", (0, 8.5, -0.3), (10, 0.8, 0.8), "Wood"),
                                                    piece("cbox", (0, 2.5, -0.5), (8.5, 11, 0.3), "Cloth"),
                                                    piece("diamond", (0, 1.5, -0.8), (3, 4, 0.6), "Gold"),
                                                    piece("spire", (0, 10, 0), (1.6, 1.6, 1.6), "Gold")])], 10, (0, 0, 0), []),
        "RE_celebration_crafting": ([group("Anvil", [piece("cbox", (0, -5, 0), (6, 4, 5), "Iron"), piece("cbox", (0, -1.5, 0), (3, 3, 3), "Iron"),
                                                     piece("cbox", (0, 1, 0), (11, 2, 4), "Iron"), piece("spire", (6.5, 1, 0), (2, 3, 2), "Iron", euler=(0, 0, -90))]),
                                     group("Hammer", [piece("cbox", (0, 0, 0), (0.8, 9, 0.8), "Wood"), piece("cbox", (0, 4.5, 0), (4, 2, 2), "DarkGold")],
                                           at=(-2, 6, -1))], 11, (-20, -20, 0), []),
        "RE_celebration_bow_and_arrow": ([group("Bow", bow)], 10, (0, 0, 0), []),
        "RE_celebration_backframe": ([group("Frame", _frame(16, 20, 1.6, "DarkGold"))], 10, (0, 0, 0),
                                     frame_widgets("backframeSprite", "backframeTexture")),
        "RE_celebration_masterframe": ([group("Frame", _frame(16, 20, 1.8, "Gold"))], 10, (0, 0, 0),
                                       frame_widgets("masterframeSprite", None)),
        "RE_celebration_map": ([group("Map", [piece("cbox", (0, 0, 0.5), (22, 16, 0.6), "Parchment")],
                                      children=[group("RE_region_map_blank", [piece("hex", (x, y, -0.4), (5.6, 0.5, 5.6), "MapBlank", euler=(-90, 0, 0))
                                                                             for x, y in regions]),
                                                group("RE_region_map_crests", [piece("hex", (x, y, -0.7), (4.6, 0.5, 4.6), "MapCrest", euler=(-90, 0, 0))
                                                                              for x, y in regions])])], 10, (0, 0, 0), []),
        "RE_celebration_shield": ([group("Shield", [piece("cbox", (0, 0, 0.4), (15, 17, 1.2), "Iron"),
                                                    piece("spire", (0, -8.5, 0.4), (15, 5, 1.2), "Iron", euler=(180, 0, 0)),
                                                    piece("cbox", (0, 0.5, -0.4), (13, 15, 0.3), "ShieldFace", name="ShieldFace")])],
                                  8, (0, 0, 0), []),
        "RE_celebration_chest_closed": ([group("Chest", _chest(False))], 12, (-20, -25, 0), []),
        "RE_celebration_chest_open": ([group("Chest", _chest(True))], 12, (-20, -25, 0), []),
        "RE_celebration_pouch": ([group("Pouch", _sack(0.8, "Leather"))], 11, (-10, 0, 0), []),
        "RE_celebration_bag": ([group("Bag", _sack(1.0, "Cloth"))], 11, (-10, 0, 0), []),
        "RE_celebration_box": ([group("Box", [piece("cbox", (0, -2, 0), (12, 10, 10), "Wood"), piece("cbox", (0, 3.2, 0), (12.4, 0.6, 10.4), "DarkWood")]
                                      + _coins(-2, -1, 3) + _coins(3, 1, 2))], 11, (-25, -30, 0), []),
        "RE_starter_pack": ([group("Chest", _chest(True)), group("Coins", _coins(-9, -2, 5) + _coins(9, -2, 4), at=(0, -2, -3))],
                            11, (-20, -20, 0), []),
        "RE_pvp_rank": ([group("Plate", [piece("cbox", (0, 0, 0.5), (18, 20, 1.2), "Stone"), piece("spire", (0, -10, 0.5), (18, 4, 1.2), "Stone", euler=(180, 0, 0))],
                               children=medals + [group("RE_pvp_center", [piece("disc", (0, 0, 0), (9, 1, 9), "PvpCenter", euler=(-90, 0, 0))], at=(0, -2, -0.6))])],
                        7.5, (0, 0, 0), []),
        "RE_slot_unlock": ([group("Slots", [], children=slots)], 10, (0, 0, 0), []),
    }


def _ground(material, winter):
    top = "Snow" if winter else material
    return [piece("hex", (0, -1.5, 0), (36, 1.5, 36), "Dirt"), piece("hex", (0, 0, 0), (34, 0.4, 34), top)]


def celebration_backdrops():
    """The building backdrops: a hexagon of the ground a building stands on, the viking
    camp's with its boat (whose sail the realm's sail material dresses), the harbour's
    water with the harbour itself, one per tier."""
    out = {}
    for ground, material in (("grass", "Grass"), ("dirt", "Dirt"), ("cobble", "Cobble")):
        for winter in (False, True):
            pieces = _ground(material, winter)
            if ground == "cobble":
                pieces += [piece("cbox", (x, 0.4, z), (3, 0.3, 3), "Stone") for x, z in ((-12, 6), (11, -7), (-9, -10), (12, 8))]
            out["RE_building_unlock_" + ground + ("_winter" if winter else "")] = ([group("Ground", pieces)], 6, (-25, 30, 0), [])
    for winter in (False, True):
        boat = group("Boat", [piece("cbox", (0, 0, 0), (3, 1.6, 12), "DarkWood"), piece("cbox", (0, 3.5, 0), (0.4, 7, 0.4), "Wood")],
                     at=(-12, 0.2, 8), children=[group("RE_viking_boat_sail", [piece("cbox", (0, 4.5, 0), (0.2, 4, 6), "Sail", euler=(0, 90, 0))])])
        pieces = _ground("Dirt", winter) + [piece("cbox", (-12, 0.1, 8), (10, 0.3, 16), "Water")]
        out["RE_building_unlock_viking" + ("_winter" if winter else "")] = ([group("Ground", pieces), boat], 6, (-25, 30, 0), [])
    for tier in (1, 2, 3):
        parts, _ = design("re_harbour_tier%02d" % tier)
        harbour = [piece("box", p["centre"], p["size"], {"roof": "BlueCloth"}.get(p["role"], "Wood")) for p in parts]
        if tier > 1:
            harbour += [piece("cbox", (5, 2, 4), (4, 4, 4), "Wood")]
        if tier > 2:
            harbour += [piece("box", (-6, 0, 5), (4, 12, 4), "Stone"), piece("spire", (-6, 12, 5), (5, 4, 5), "BlueCloth")]
        name = "RE_building_unlock_harbour" + ("" if tier == 1 else "_tier_%d" % tier)
        out[name] = ([group("Water", [piece("hex", (0, -0.5, 0), (36, 0.5, 36), "Water")]), group("Harbour", harbour)], 6, (-25, 30, 0), [])
    return out


def celebration_glass():
    """The glass window's panes, one unit apart about its middle, coloured in turn; each is
    turned to face the viewer with its own z axis (the flight tests that axis)."""
    colours = [(0.85, 0.2, 0.2, 0.9), (0.2, 0.4, 0.9, 0.9), (0.95, 0.8, 0.2, 0.9), (0.25, 0.7, 0.3, 0.9)]
    panes = []
    for row in range(4):
        for col in range(4):
            panes.append(piece("quad", (col - 1.5, row - 1.5, 0), (0.93, 0.93, 1), colours[(row + col) % 4],
                               euler=(0, 180, 0), name="Pane%02d" % (row * 4 + col)))
    return panes


def write_celebration_components(resources):
    root = os.path.join(resources, *CELEBRATION.split("/"))
    for sub in ("Models", "Prizes", "Materials"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    for name, colour in CELEBRATION_COLOURS.items():
        write_json(os.path.join(root, "Materials", "Celebration" + name + ".mat.json"),
                   {"format": "engine.material/1", "shader": "Hexmarch/CelebrationPrize", "properties": {"_Color": list(colour)}})
    prizes = dict(celebration_prizes())
    prizes.update(celebration_backdrops())
    for name, (groups, scale, tilt, widgets) in sorted(prizes.items()):
        write_celebration_model(os.path.join(root, "Models", name + "_mesh"), groups)
        children = [{"prefab": CELEBRATION + "/Models/" + name + "_mesh", "name": "Model"}] + widgets
        write_json(os.path.join(root, "Prizes", name + ".prefab.json"),
                   {"format": "engine.prefab/1", "root": {"name": name, "layer": "Vistra", "position": [0, 0, 0], "euler": list(tilt),
                                                           "scale": [scale, scale, scale], "children": children}})
    # The window's panes are the direct children of its root, which stands in
    # the prize area (52 interface units a pane): each pane flies off on its own.
    g = GlbBuilder()
    nodes, meshes = [], []
    for p in celebration_glass():
        # One face each, towards the pane's own z axis (glTF's -z); the glass
        # draws front faces only, so a pane that has turned away is gone.
        positions = [(-0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0), (0.5, -0.5, 0)]
        normals, uvs, indices = [(0, 0, -1)] * 4, [(0, 1), (0, 0), (1, 0), (1, 1)], [0, 1, 2, 0, 2, 3]
        prim = g.mesh_primitive(positions, normals, uvs, indices, 0)
        prim["attributes"]["COLOR_0"] = g.add("f", list(p["material"]) * len(positions), len(positions), "VEC4", 5126, 34962)
        meshes.append({"name": p["name"], "primitives": [prim]})
        x, y, z = p["centre"]
        nodes.append({"name": p["name"], "mesh": len(meshes) - 1, "translation": [x, y, -z], "scale": list(p["size"]),
                      "rotation": _gltf_rotation(p["euler"])})
    nodes.append({"name": "Window", "translation": [0, 110, 0], "scale": [52, 52, 52], "children": list(range(len(nodes)))})
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_models"}, "scene": 0,
           "scenes": [{"nodes": [len(nodes) - 1]}], "nodes": nodes, "meshes": meshes,
           "materials": [{"name": "RE_honour_stained_glass_mat"}]}
    g.write(os.path.join(root, "RE_honour_stained_glass.glb"), doc)
    write_json(os.path.join(root, "RE_honour_stained_glass.model.json"),
               {"format": "engine.model/1", "layer": "Vistra", "root_node": True,
                "materials": {"RE_honour_stained_glass_mat": CELEBRATION + "/RE_honour_stained_glass_mat"}})
    write_json(os.path.join(root, "RE_honour_stained_glass_mat.mat.json"),
               {"format": "engine.material/1", "shader": "Hexmarch/CelebrationGlass",
                "properties": {"_Color": [1, 1, 1, 1], "_GlowAmount": 0}})


def generate(content):
    resources = os.path.join(content, "resources")
    count = 0
    for folder, names in catalogue(resources).items():
        out = os.path.join(resources, *folder.split("/"))
        os.makedirs(out, exist_ok=True)
        wanted = {n + ".glb" for n in names}
        for stale in os.listdir(out):
            if stale.endswith(".glb") and stale not in wanted:
                os.remove(os.path.join(out, stale))
        for name in names:
            write_model(os.path.join(out, name + ".glb"), name, folder)
            count += 1
    banner_dir = os.path.join(resources, "Realm", "MasterBanner")
    os.makedirs(banner_dir, exist_ok=True)
    write_banner(os.path.join(banner_dir, "RE_master_banner.glb"))
    write_scenery(resources)
    write_creatures(resources)
    write_interface_marks(resources)
    write_cloud_shadows(resources)
    write_named_node_models(resources)
    write_raid_effects(resources)
    write_fishing_boats(resources)
    write_vikings_and_curses(resources)
    write_waterfall_particles(resources)
    write_celebration_components(resources)
    print(f"wrote {count} models and the master banner under {resources}")


if __name__ == "__main__":
    sys.exit(drift_check.run("gen_placeholder_models", generate, os.path.join(HERE, os.pardir, "content")))
