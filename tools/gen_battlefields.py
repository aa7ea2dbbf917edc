#!/usr/bin/env python3
"""Writes the battlefields every battle scene is built on: per field and season
a ground model (the flat fighting ground with its own colours, rising to low
hills at the rim), a sky dome with the season's colours, and the scene prefab
that places them with the sun, the scene's ambient light and the main
camera's starting pose. Also the battle's ground markers (the selection
ring the unit icons project onto the ground, the tutorial's unit marker, the
range markers, the artillery target markers and the scout ring) and the unit
banners: a pole, a flag and two pennants, one flag colour per banner kind,
side and shade.

Usage: tools/gen_battlefields.py [--check] [content_dir]
    --check   exit 1 when a written file would differ from the one on disk

Everything is drawn from code here: noise-free shapes and flat colours.
Output goes under <content>/resources/Battle/Battlefields/,
<content>/resources/Battle/Icons/ and <content>/resources/Battle/Banners/.
"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_placeholder_assets import GlbBuilder, box, png_bytes  # noqa: E402

# The field words and season words of the battle scenes' names
# ("BA_<field>_<season><quality>").
FIELDS = ["woodland", "grassland", "village", "beach"]
SEASONS = ["summer", "autumn", "winter", "spring"]

# What the battle's main camera draws: every layer of the project but the
# interface's ("Vistra", "Vistra2") and the reflection-only "NoView".
WORLD_LAYERS = ["Default", "Ignore Raycast", "Water", "Terrain", "Reflection", "Particles"]

# The fighting ground: flat (height 0, where the soldiers stand) inside this
# half-size; beyond it the ground rises to low hills at the rim.
FLAT_X, FLAT_Z = 90.0, 48.0
HALF = 280.0
GRID = 36
SKY_RADIUS = 300.0

SEASON_GRASS = {
    "summer": ((0.36, 0.55, 0.24), (0.30, 0.48, 0.20)),
    "autumn": ((0.52, 0.50, 0.24), (0.45, 0.40, 0.20)),
    "winter": ((0.86, 0.88, 0.92), (0.78, 0.80, 0.86)),
    "spring": ((0.42, 0.62, 0.28), (0.36, 0.56, 0.24)),
}
SEASON_SKY = {
    # zenith, horizon, clear colour below the horizon
    "summer": ((0.30, 0.52, 0.86), (0.72, 0.82, 0.92)),
    "autumn": ((0.42, 0.52, 0.70), (0.80, 0.76, 0.68)),
    "winter": ((0.55, 0.62, 0.74), (0.86, 0.88, 0.92)),
    "spring": ((0.36, 0.60, 0.90), (0.78, 0.88, 0.94)),
}
SEASON_SUN = {
    "summer": ((1.0, 0.96, 0.88), 0.85, (0.92, 0.92, 0.92)),
    "autumn": ((1.0, 0.88, 0.72), 0.8, (0.86, 0.84, 0.82)),
    "winter": ((0.92, 0.95, 1.0), 0.7, (0.96, 0.96, 1.0)),
    "spring": ((1.0, 0.97, 0.90), 0.85, (0.92, 0.92, 0.92)),
}
# What lies on each field besides grass: a colour and a test of where.
SAND = (0.82, 0.74, 0.52)
DIRT = (0.50, 0.40, 0.28)
WATER = (0.24, 0.42, 0.62)
DARK_WOOD = (0.16, 0.30, 0.14)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rim(x, z):
    """0 on the fighting ground, rising towards 1 at the model's edge."""
    dx = max(0.0, abs(x) - FLAT_X) / (HALF - FLAT_X)
    dz = max(0.0, abs(z) - FLAT_Z) / (HALF - FLAT_Z)
    return min(1.0, math.sqrt(dx * dx + dz * dz))


def height(x, z):
    r = rim(x, z)
    if r <= 0:
        return 0.0
    wave = 0.6 + 0.4 * math.sin(x * 0.031 + 1.3) * math.cos(z * 0.027)
    return 34.0 * (r ** 1.6) * wave


def ground_colour(field, season, x, z):
    light, dark = SEASON_GRASS[season]
    # Large checks of two grass shades keep the ground from reading as one flat colour.
    c = light if (int(math.floor(x / 24.0)) + int(math.floor(z / 24.0))) % 2 == 0 else dark
    r = rim(x, z)
    if field == "beach" and z > FLAT_Z * 0.7:
        c = mix(SAND, WATER, min(1.0, max(0.0, (z - FLAT_Z) / 60.0))) if season != "winter" else mix(c, SAND, 0.4)
    elif field == "village" and abs(z + x * 0.15) < 5.0:
        c = DIRT if season != "winter" else mix(c, DIRT, 0.3)
    elif field == "woodland" and r > 0.05:
        c = mix(c, DARK_WOOD if season != "winter" else (0.70, 0.74, 0.72), min(1.0, r * 3.0))
    elif r > 0:
        c = mix(c, dark, min(1.0, r * 2.0))
    return c


def write_ground(path, field, season):
    g = GlbBuilder()
    n = GRID + 1
    pos, nrm, uv, col = [], [], [], []
    step = 2 * HALF / GRID

    def coord(i):
        # Finer cells near the middle are not needed: the ground is flat there.
        return -HALF + i * step

    for j in range(n):
        for i in range(n):
            x, z = coord(i), coord(j)
            y = height(x, z)
            pos.append((x, y, z))
            e = 0.5
            nx = height(x - e, z) - height(x + e, z)
            nz = height(x, z - e) - height(x, z + e)
            length = math.sqrt(nx * nx + (2 * e) ** 2 + nz * nz)
            nrm.append((nx / length, 2 * e / length, nz / length))
            uv.append((i / GRID, j / GRID))
            c = ground_colour(field, season, x, z)
            col.append((c[0], c[1], c[2], 1.0))
    idx = []
    for j in range(GRID):
        for i in range(GRID):
            a = j * n + i
            # Counter-clockwise seen from above (+y).
            idx += [a, a + n, a + 1, a + 1, a + n, a + n + 1]
    prim = g.mesh_primitive(pos, nrm, uv, idx, 0)
    prim["attributes"]["COLOR_0"] = g.add("f", [c for v in col for c in v], len(col), "VEC4", 5126, 34962)
    doc = {"asset": {"version": "2.0", "generator": "gen_battlefields.py"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": "Ground", "mesh": 0}],
           "meshes": [{"name": "Ground", "primitives": [prim]}], "materials": [{"name": "Ground"}]}
    g.write(path, doc)


def write_sky(path):
    """A dome seen from inside: v runs 0 at the bottom of its skirt to 1 at the top."""
    g = GlbBuilder()
    segments, rings = 24, 8
    pos, nrm, uv = [], [], []
    # Ring 0 hangs below the horizon so the rim hills meet sky, never the clear colour.
    angles = [-0.25] + [math.pi / 2 * k / (rings - 1) for k in range(rings)]
    for k, a in enumerate(angles):
        for s in range(segments + 1):
            t = 2 * math.pi * s / segments
            x = SKY_RADIUS * math.cos(a) * math.cos(t)
            z = SKY_RADIUS * math.cos(a) * math.sin(t)
            y = SKY_RADIUS * math.sin(a)
            pos.append((x, y, z))
            nrm.append((-x / SKY_RADIUS, -y / SKY_RADIUS, -z / SKY_RADIUS))
            uv.append((s / segments, 1.0 - max(0.0, a) / (math.pi / 2)))
    idx = []
    w = segments + 1
    for k in range(len(angles) - 1):
        for s in range(segments):
            a = k * w + s
            # Counter-clockwise seen from the centre.
            idx += [a, a + 1, a + w, a + 1, a + w + 1, a + w]
    prim = g.mesh_primitive(pos, nrm, uv, idx, 0)
    doc = {"asset": {"version": "2.0", "generator": "gen_battlefields.py"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": "Sky", "mesh": 0}],
           "meshes": [{"name": "Sky", "primitives": [prim]}], "materials": [{"name": "Sky"}]}
    g.write(path, doc)


def sky_gradient(season):
    zenith, horizon = SEASON_SKY[season]

    def pixel(x, y):
        # Row 0 (v = 1 after the flip of image rows) is the zenith.
        t = y / 63.0
        c = mix(zenith, horizon, t ** 1.8)
        return tuple(int(round(255 * v)) for v in c) + (255,)
    return png_bytes(4, 64, pixel)


def ring_picture():
    size = 64

    def pixel(x, y):
        dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        r = math.sqrt(dx * dx + dy * dy)
        a = max(0.0, 1.0 - abs(r - 0.8) / 0.12)
        return (255, 255, 255, int(round(255 * min(1.0, a * 1.6))))
    return png_bytes(size, size, pixel)


def colour(c, a=1.0):
    return [round(c[0], 4), round(c[1], 4), round(c[2], 4), a]


# ---- ground markers ----------------------------------------------------------------
# Each marker is a white picture the projector lays on the ground; the
# material's colour (or the battle, for the markers it tints) colours it.
# Every picture keeps a transparent border: the projector clamps its edge.

def picture(size, alpha):
    """A white picture whose alpha is alpha(u, v), u and v in -1 .. 1 (v down)."""
    def pixel(x, y):
        u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        a = max(0.0, min(1.0, alpha(u, v)))
        return (255, 255, 255, int(round(255 * a)))
    return png_bytes(size, size, pixel)


def band(d, centre, half_width):
    """1 on a band of the given half width around centre, fading over 0.04."""
    return max(0.0, min(1.0, (half_width - abs(d - centre)) / 0.04 + 0.5))


def tutorial_marker(u, v):
    # A thick ring with four wedges pointing in at the unit.
    r = math.hypot(u, v)
    a = band(r, 0.8, 0.07)
    for du, dv in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        along = u * du + v * dv
        across = abs(u * dv - v * du)
        if 0.4 < along < 0.7 and across < (along - 0.4) * 0.6:
            a = 1.0
    return a


def range_arc(u, v):
    # A stretch of the range circle: an arc bowing along the diagonal.
    d = math.hypot(u + 1.6, v + 1.6)
    fade = max(0.0, min(1.0, (0.9 - max(abs(u), abs(v))) / 0.1))
    return band(d, 2.26, 0.07) * fade


def range_line(u, v):
    # A straight bar across the line of fire with a tick at each end.
    bar = band(v, 0.0, 0.06) if abs(u) < 0.8 else 0.0
    ticks = band(abs(u), 0.76, 0.05) if abs(v) < 0.3 else 0.0
    return max(bar, ticks)


def target_cross(u, v):
    r = math.hypot(u, v)
    cross = (band(u, 0, 0.05) if abs(v) < 0.62 else 0) + (band(v, 0, 0.05) if abs(u) < 0.62 else 0)
    return max(band(r, 0.8, 0.06), min(1.0, cross))


def target_disc(u, v):
    r = math.hypot(u, v)
    return max(band(r, 0.8, 0.06), 0.35 if r < 0.78 else 0.0)


def target_rings(u, v):
    r = math.hypot(u, v)
    return max(band(r, 0.8, 0.06), band(r, 0.45, 0.05), 1.0 if r < 0.08 else 0.0)


def scout_ring(u, v):
    # A dashed ring: 24 dashes round the circle.
    r = math.hypot(u, v)
    dash = (math.atan2(v, u) / (2 * math.pi) * 24) % 1.0
    return band(r, 0.88, 0.04) * (1.0 if dash < 0.6 else 0.0)


# (template name, picture, picture size, orthographic size, material colour)
MARKERS = [
    ("TutorialIndicateUnitIcon", tutorial_marker, 64, 7, [1.0, 0.85, 0.2, 1]),
    ("RangeMarkerIcon", range_arc, 64, 13, [1, 1, 1, 1]),
    ("RangeMarkerCrossbowIcon", range_line, 64, 6, [1, 1, 1, 1]),
    ("BallistaTargetPosition", target_cross, 64, 3, [1, 1, 1, 1]),
    ("MangonelTargetPosition", target_disc, 64, 3, [1, 1, 1, 1]),
    ("TrebuchetTargetPosition", target_rings, 64, 3, [1, 1, 1, 1]),
    ("ScoutRingFriendly", scout_ring, 128, 20, [0.35, 0.75, 1.0, 0.9]),
    ("ScoutRingEnemy", scout_ring, 128, 20, [1.0, 0.35, 0.3, 0.9]),
]


def projector_prefab(name, size, material):
    return {"format": "engine.prefab/1", "root": {"name": name, "euler": [90, 0, 0], "components": [
        {"type": "Projector", "fields": {
            "orthographic": True, "ortho_size": size, "near_clip": 0.1, "far_clip": 80,
            "material": {"asset": material},
            # Only the ground (the Terrain layer) takes the marker.
            "ignore_layers": 0xFFFFFFFF & ~(1 << 8)}}]}}


# ---- banners -------------------------------------------------------------------------
# A banner stands behind its unit: a pole (lowered 0.9 while no power runs,
# raised to carry the pennants), a flag on the side away from the enemy and
# the power and skill pennants near the pole's top.
BANNER_KINDS = ["Sword", "Cavalry", "Melee", "Pike", "Ranged", "Javelin"]
BANNER_VARIANTS = ["LeftLight", "LeftDark", "RightLight", "RightDark"]
BANNER_HUES = {
    "Sword": (0.80, 0.22, 0.18), "Cavalry": (0.20, 0.45, 0.85), "Melee": (0.88, 0.62, 0.15),
    "Pike": (0.25, 0.65, 0.30), "Ranged": (0.58, 0.30, 0.78), "Javelin": (0.12, 0.66, 0.70),
}
POLE_HALF_HEIGHT = 2.3
FLAG_HALF = (0.8, 0.5, 0.03)
FLAG_OFFSET_X, FLAG_Y = 0.85, 3.1
PENNANT_HALF = (0.3, 0.12, 0.03)


def banner_colour(kind, variant):
    c = BANNER_HUES[kind]
    if variant.startswith("Right"):
        c = mix(c, (0.95, 0.92, 0.80), 0.18)
    c = mix(c, (1, 1, 1), 0.35) if variant.endswith("Light") else tuple(v * 0.55 for v in c)
    return colour(c)


def block(half, offset=(0, 0, 0)):
    """A box of the given half sizes, moved by offset."""
    pos, nrm, uv, idx = box(1.0)
    pos = [tuple(p[i] * half[i] + offset[i] for i in range(3)) for p in pos]
    return pos, nrm, uv, idx


FLAG_COLUMNS, FLAG_ROWS = 16, 4


def flag_sheet(pole_side):
    """A flag as a sheet of FLAG_COLUMNS x FLAG_ROWS quads in the xy plane,
    drawn from both sides. u runs from 0 at the pole edge (local x =
    pole_side * half width) to 1 at the free end, v from 0 at the bottom to 1
    at the top (written as 1 - v: a glTF texture's v runs down): the flag
    shader waves and tears the cloth by them."""
    hx, hy = FLAG_HALF[0], FLAG_HALF[1]
    pos, nrm, uv, idx = [], [], [], []
    for j in range(FLAG_ROWS + 1):
        for i in range(FLAG_COLUMNS + 1):
            u, v = i / FLAG_COLUMNS, j / FLAG_ROWS
            pos.append((pole_side * hx * (1 - 2 * u), hy * (2 * v - 1), 0.0))
            nrm.append((0.0, 0.0, 1.0))
            uv.append((u, 1 - v))
    row = FLAG_COLUMNS + 1
    for j in range(FLAG_ROWS):
        for i in range(FLAG_COLUMNS):
            a, b, c, d = j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i
            # Counter-clockwise seen from +z whichever way u runs.
            quad = (a, b, c, a, c, d) if pole_side > 0 else (a, c, b, a, d, c)
            idx.extend(quad)
    return pos, nrm, uv, idx


def write_mesh(path, node, mesh):
    g = GlbBuilder()
    prim = g.mesh_primitive(*mesh, material=0)
    doc = {"asset": {"version": "2.0", "generator": "gen_battlefields.py"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": node, "mesh": 0}],
           "meshes": [{"name": node, "primitives": [prim]}], "materials": [{"name": node}]}
    g.write(path, doc)


def banner_prefab(kind, variant):
    name = "Banner%s%s" % (kind, variant)
    side = -1 if variant.startswith("Left") else 1

    def part(model, node, position, material):
        return {"prefab": "Battle/Banners/" + model, "name": node, "position": position,
                "fields": {"MeshRenderer": {"materials": [{"asset": "Battle/Banners/" + material}]}}}
    # A unit on the left of the screen faces right: its flag flies to the left of the pole.
    return {"format": "engine.prefab/1", "root": {"name": name, "children": [
        part("BannerPole", "BA_banner_pole", [0, 0, 0], "BannerPoleMaterial"),
        part("BannerFlagLeft" if side < 0 else "BannerFlagRight", "BA_banner_flag", [side * FLAG_OFFSET_X, FLAG_Y, 0], name + "Flag"),
        part("BannerPennant", "BA_banner_pennant", [side * 0.35, 4.3, 0], "BannerPennantMaterial"),
        part("BannerPennant", "BA_banner_pennant02", [side * 0.35, 3.95, 0], "BannerPennantMaterial"),
    ]}}


def scene_prefab(field, season):
    light_colour, intensity, ambient = SEASON_SUN[season]
    zenith, horizon = SEASON_SKY[season]
    name = "BA_%s_%s" % (field, season)
    return {"format": "engine.prefab/1", "root": {"name": name, "children": [
        # The camera rig: its name carries the season the battlefield's wind reads.
        {"name": "BA_Camera_" + season},
        # The main camera's starting pose: behind the middle of the field looking
        # down at it; the battle's framing keeps this pitch and moves it to fit the armies.
        # The interface's layers have their own camera: drawn by this one too,
        # the interface root at the world's origin showed as a small picture
        # of the interface in the middle of the field.
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 34, -66], "euler": [28, 0, 0],
         "components": [{"type": "Camera", "fields": {
             "field_of_view": 60, "near_clip": 0.5, "far_clip": 700,
             "clear_mode": "solid_color", "background_color": colour(horizon),
             "culling_mask": WORLD_LAYERS}}]},
        {"name": "Directional light", "euler": [50, 30, 0],
         "components": [{"type": "Light", "fields": {"color": colour(light_colour), "intensity": intensity}}]},
        {"name": "RenderSettings", "components": [{"type": "ClientRenderSetup", "fields": {
            "Fog": False, "AmbientColor": colour(ambient)}}]},
        {"prefab": "Battle/Battlefields/Ground_%s_%s" % (field, season), "name": "Ground"},
        {"prefab": "Battle/Battlefields/Sky_" + season, "name": "Sky"},
    ]}}


def outputs():
    """Every file: relative path -> bytes."""
    files = {}

    def text(rel, doc):
        files[rel] = (json.dumps(doc, indent=2) + "\n").encode("utf-8")

    tmp = os.path.join(os.path.dirname(os.path.abspath(__file__)), ".gen_battlefields.tmp")
    try:
        for field in FIELDS:
            for season in SEASONS:
                write_ground(tmp, field, season)
                with open(tmp, "rb") as f:
                    files["Battle/Battlefields/Ground_%s_%s.glb" % (field, season)] = f.read()
                text("Battle/Battlefields/Ground_%s_%s.model.json" % (field, season),
                     {"format": "engine.model/1", "layer": "Terrain", "colliders": "mesh", "root_node": True,
                      "materials": {"Ground": "Battle/Battlefields/Ground"}})
                text("Battle/Battlefields/BA_%s_%s.prefab.json" % (field, season), scene_prefab(field, season))
        write_sky(tmp)
        with open(tmp, "rb") as f:
            sky = f.read()
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)
    text("Battle/Battlefields/Ground.mat.json", {"format": "engine.material/1", "shader": "Engine/VertexColorLit",
                                                 "properties": {"_Color": [1, 1, 1, 1]}})
    for season in SEASONS:
        files["Battle/Battlefields/Sky_%s.glb" % season] = sky
        text("Battle/Battlefields/Sky_%s.model.json" % season,
             {"format": "engine.model/1", "root_node": True, "materials": {"Sky": "Battle/Battlefields/Sky_" + season}})
        files["Battle/Battlefields/SkyGradient_%s.png" % season] = sky_gradient(season)
        text("Battle/Battlefields/SkyGradient_%s.tex.json" % season,
             {"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp"})
        text("Battle/Battlefields/Sky_%s.mat.json" % season,
             {"format": "engine.material/1", "shader": "Engine/Unlit",
              "properties": {"_MainTex": {"texture": "Battle/Battlefields/SkyGradient_" + season},
                             "_Color": [1, 1, 1, 1]}})
    # The selection ring and the markers made from it: a white ring the battle tints.
    files["Battle/Icons/SelectionRing.png"] = ring_picture()
    text("Battle/Icons/SelectionRing.tex.json",
         {"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp"})
    for name, size in (("SelectedUnitIcon", 7), ("SelectedUnitRangeEnemyIcon", 7), ("HighlightedUnitIcon", 6),
                       ("TargetedUnitValidIcon", 6), ("TargetedPositionInvalidIcon", 3)):
        text("Battle/Icons/%sMaterial.mat.json" % name,
             {"format": "engine.material/1", "shader": "Engine/Projector",
              "properties": {"_MainTex": {"texture": "Battle/Icons/SelectionRing"}, "_Color": [1, 1, 1, 1]}})
        text("Battle/Icons/%s.prefab.json" % name,
             {"format": "engine.prefab/1", "root": {"name": name, "euler": [90, 0, 0], "components": [
                 {"type": "Projector", "fields": {
                     "orthographic": True, "ortho_size": size, "near_clip": 0.1, "far_clip": 80,
                     "material": {"asset": "Battle/Icons/%sMaterial" % name},
                     # Only the ground (the Terrain layer) takes the ring.
                     "ignore_layers": 0xFFFFFFFF & ~(1 << 8)}}]}})
    for name, draw, size, ortho, tint in MARKERS:
        files["Battle/Icons/%sPicture.png" % name] = picture(size, draw)
        text("Battle/Icons/%sPicture.tex.json" % name,
             {"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp"})
        text("Battle/Icons/%sMaterial.mat.json" % name,
             {"format": "engine.material/1", "shader": "Engine/Projector",
              "properties": {"_MainTex": {"texture": "Battle/Icons/%sPicture" % name}, "_Color": tint}})
        text("Battle/Icons/%s.prefab.json" % name,
             projector_prefab(name, ortho, "Battle/Icons/%sMaterial" % name))
    tmp = os.path.join(os.path.dirname(os.path.abspath(__file__)), ".gen_battlefields.tmp")
    try:
        # A left banner's flag flies to the left of its pole: its pole edge is at +x.
        for model, mesh, material in (
                ("BannerPole", block((0.05, POLE_HALF_HEIGHT, 0.05), (0, POLE_HALF_HEIGHT, 0)), "BannerPoleMaterial"),
                ("BannerFlagLeft", flag_sheet(1), "BannerFlagMaterial"),
                ("BannerFlagRight", flag_sheet(-1), "BannerFlagMaterial"),
                ("BannerPennant", block(PENNANT_HALF), "BannerPennantMaterial")):
            write_mesh(tmp, model, mesh)
            with open(tmp, "rb") as f:
                files["Battle/Banners/%s.glb" % model] = f.read()
            text("Battle/Banners/%s.model.json" % model,
                 {"format": "engine.model/1", "root_node": True,
                  "materials": {model: "Battle/Banners/" + material}})
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)
    text("Battle/Banners/BannerPoleMaterial.mat.json",
         {"format": "engine.material/1", "shader": "Engine/TexturedLit", "properties": {"_Color": [0.42, 0.30, 0.18, 1]}})
    # The unit view colours the flag (_Colour, the army's colour) and the pennants
    # (_Colour, the power's or skill's colour) on its own copies of these.
    text("Battle/Banners/BannerFlagMaterial.mat.json",
         {"format": "engine.material/1", "shader": "Battle/BannerFlag",
          "properties": {"_Colour": [1, 1, 1, 1], "_Color": [1, 1, 1, 1]}})
    text("Battle/Banners/BannerPennantMaterial.mat.json",
         {"format": "engine.material/1", "shader": "Battle/BannerPennant",
          "properties": {"_Colour": [0.96, 0.90, 0.62, 1]}})
    for kind in BANNER_KINDS:
        for variant in BANNER_VARIANTS:
            name = "Banner%s%s" % (kind, variant)
            # _Color is the stripe of the banner's kind: light on a dark army colour, dark on a light one.
            text("Battle/Banners/%sFlag.mat.json" % name,
                 {"format": "engine.material/1", "shader": "Battle/BannerFlag",
                  "properties": {"_Colour": [1, 1, 1, 1], "_Color": banner_colour(kind, variant),
                                 "_TornInvert": [1 if variant.startswith("Left") else -1, 0.7, 0, 0]}})
            text("Battle/Banners/%s.prefab.json" % name, banner_prefab(kind, variant))
    return files


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    content = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    resources = os.path.join(content, "resources")
    stale = []
    for rel, data in sorted(outputs().items()):
        path = os.path.join(resources, rel)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if check:
        for rel in stale:
            print("gen_battlefields: out of date:", rel)
        sys.exit(1 if stale else 0)
    print("gen_battlefields: %d files written" % len(stale))


if __name__ == "__main__":
    main()
