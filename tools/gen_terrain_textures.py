#!/usr/bin/env python3
"""Generates the realm ground's placeholder content: per season a texture
atlas of the 16 ground texture types (4 x 4 tiles of 32 pixels, type t in
column t % 4 and row t // 4 from the top), four grey detail textures for the
low-quality slots, the high- and low-quality terrain materials, and the
season's terrain material, water and render settings assets; and the water's
own: per season the lake, sea, wave, wetland, wet-grass and reflection-sky
materials, one sky texture for reflections that are off, and the three
waterfall models (straight, outer corner, inner corner).

    tools/gen_terrain_textures.py           write everything under content/
    tools/gen_terrain_textures.py --check   exit 1 when a file differs

All patterns are tileable value noise from a fixed seed, so every run writes
the same bytes.
"""
import importlib.util
import json
import math
import os
import struct
import sys
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "resources")
SEASONS = ["Summer", "Autumn", "Winter", "Spring"]
TILE = 32
TYPES = ["Dirt1", "Dirt2", "Dirt3", "Dirt4", "Dirt5", "DirtDark", "Sand", "Cobbles",
         "Grass1", "Grass2", "Grass3", "Grass4", "Grass5", "Highest", "Mud", "unused_3"]
SLOTS = {"Dirt1": 0, "Dirt2": 0, "Dirt3": 0, "Dirt4": 0, "Dirt5": 0, "DirtDark": 0, "Sand": 1,
         "Cobbles": 2, "Grass1": 3, "Grass2": 3, "Grass3": 3, "Grass4": 3, "Grass5": 3, "Highest": 2}


# ---- PNG ------------------------------------------------------------------------------

def png_bytes(width, height, rows, alpha=False):
    """rows: list of bytes, each width * 3 (RGB), or width * 4 (RGBA) with alpha."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# ---- noise -------------------------------------------------------------------------------

def hash01(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, period, seed):
    """Smooth noise in 0..1 that repeats every `period` lattice cells."""
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - x0, y - y0
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return hash01(i % period, j % period, seed)

    top = at(x0, y0) * (1 - sx) + at(x0 + 1, y0) * sx
    bottom = at(x0, y0 + 1) * (1 - sx) + at(x0 + 1, y0 + 1) * sx
    return top * (1 - sy) + bottom * sy


def fractal(u, v, seed, base=4, octaves=3):
    """Tileable over u, v in 0..1."""
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        period = base << o
        total += amplitude * value_noise(u * period, v * period, period, seed + o)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def cobble(u, v, seed):
    """Rounded stones with dark joints: distance to the nearest of a jittered
    grid of points, repeating across the tile."""
    cells = 4
    best, second = 9.0, 9.0
    for j in range(-1, 2):
        for i in range(-1, 2):
            cx, cy = int(u * cells) + i, int(v * cells) + j
            px = (cx + 0.2 + 0.6 * hash01(cx % cells, cy % cells, seed)) / cells
            py = (cy + 0.2 + 0.6 * hash01(cx % cells, cy % cells, seed + 7)) / cells
            d = math.hypot(u - px, v - py)
            if d < best:
                best, second = d, best
            elif d < second:
                second = d
    edge = (second - best) * cells
    return min(1.0, edge * 3.0)


# ---- colours per season ---------------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def base_colours(season):
    dirt_light, dirt_dark = (0.62, 0.50, 0.36), (0.38, 0.28, 0.19)
    grass_high, grass_low = (0.58, 0.64, 0.30), (0.22, 0.45, 0.16)
    highest = (0.62, 0.60, 0.56)
    sand = (0.84, 0.76, 0.54)
    cobbles = (0.55, 0.54, 0.52)
    mud = (0.30, 0.22, 0.15)
    if season == "Autumn":
        grass_high, grass_low = (0.66, 0.58, 0.28), (0.42, 0.44, 0.18)
        dirt_light, dirt_dark = (0.60, 0.46, 0.31), (0.36, 0.25, 0.16)
    elif season == "Winter":
        grass_high, grass_low = (0.90, 0.92, 0.95), (0.78, 0.82, 0.86)
        dirt_light, dirt_dark = (0.66, 0.64, 0.62), (0.48, 0.45, 0.42)
        highest = (0.95, 0.96, 0.98)
        sand = (0.80, 0.78, 0.72)
    elif season == "Spring":
        grass_high, grass_low = (0.52, 0.72, 0.30), (0.20, 0.52, 0.18)
    colours = {}
    for i in range(5):
        t = i / 4.0
        colours["Dirt%d" % (i + 1)] = mix(dirt_light, dirt_dark, t)
        colours["Grass%d" % (i + 1)] = mix(grass_high, grass_low, t)
    colours["DirtDark"] = (0.26, 0.19, 0.13) if season != "Winter" else (0.40, 0.37, 0.35)
    colours["Sand"] = sand
    colours["Cobbles"] = cobbles
    colours["Highest"] = highest
    colours["Mud"] = mud
    colours["unused_3"] = (0.5, 0.5, 0.5)
    return colours


def tile_pixel(kind, colour, u, v, index):
    seed = 11 + index * 31
    if kind == "Cobbles":
        stone = cobble(u, v, seed)
        shade = 0.55 + 0.45 * stone
        n = fractal(u, v, seed, 8, 2)
        return tuple(c * (shade * (0.85 + 0.3 * n)) for c in colour)
    if kind.startswith("Grass"):
        n = fractal(u, v, seed, 8, 3)
        blades = fractal(u, v, seed + 5, 16, 1)
        shade = 0.78 + 0.34 * n + 0.12 * (blades - 0.5)
        return tuple(c * shade for c in colour)
    if kind == "Sand":
        n = fractal(u, v, seed, 16, 2)
        return tuple(c * (0.9 + 0.18 * n) for c in colour)
    if kind == "Highest":
        n = fractal(u, v, seed, 4, 4)
        patch = 1.0 if n > 0.58 else 0.0
        base = tuple(c * (0.8 + 0.35 * n) for c in colour)
        return mix(base, (0.85, 0.85, 0.86), 0.35 * patch)
    if kind == "Mud":
        n = fractal(u, v, seed, 4, 3)
        return tuple(c * (0.75 + 0.45 * n) for c in colour)
    if kind == "unused_3":
        return colour
    n = fractal(u, v, seed, 4, 4)
    return tuple(c * (0.72 + 0.5 * n) for c in colour)


def atlas_png(season):
    colours = base_colours(season)
    size = TILE * 4
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            t = (y // TILE) * 4 + x // TILE
            u, v = (x % TILE + 0.5) / TILE, (y % TILE + 0.5) / TILE
            kind = TYPES[t]
            pixel = tile_pixel(kind, colours[kind], u, v, t)
            row += bytes(max(0, min(255, int(round(c * 255)))) for c in pixel)
        rows.append(bytes(row))
    return png_bytes(size, size, rows)


DETAIL_SIZE = 32
PACKED_DETAIL_TEXTURE = "Realm/Textures/Terrain/TerrainDetailPacked"


def detail_greys(slot):
    """The detail texture of a slot: rows of grey bytes around 0.5 (the low-quality shader doubles it)."""
    size = DETAIL_SIZE
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            if slot == 2:
                g = 0.32 + 0.36 * cobble(u, v, 91)
            elif slot == 1:
                g = 0.42 + 0.16 * fractal(u, v, 71, 16, 2)
            elif slot == 3:
                g = 0.36 + 0.28 * fractal(u, v, 81, 8, 3)
            else:
                g = 0.34 + 0.32 * fractal(u, v, 61, 4, 4)
            row.append(max(0, min(255, int(round(g * 255)))))
        rows.append(row)
    return rows


def detail_png(slot):
    return png_bytes(DETAIL_SIZE, DETAIL_SIZE, [bytes(b for g in row for b in (g, g, g)) for row in detail_greys(slot)])


def packed_detail_png():
    """The four slots' detail textures in one: slot i in channel i (r, g, b, a), so that the
    low-quality ground reads all four with one texture fetch."""
    slots = [detail_greys(slot) for slot in range(4)]
    rows = []
    for y in range(DETAIL_SIZE):
        rows.append(bytes(slots[slot][y][x] for x in range(DETAIL_SIZE) for slot in range(4)))
    return png_bytes(DETAIL_SIZE, DETAIL_SIZE, rows, alpha=True)


# ---- assets ----------------------------------------------------------------------------------

def dumps(obj):
    return json.dumps(obj, indent=2) + "\n"


def texture_sidecar(wrap):
    return dumps({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": wrap,
                  "aniso": 1, "readable": False})


def colour4(rgb):
    return [round(rgb[0], 4), round(rgb[1], 4), round(rgb[2], 4), 1]


def settings_prefab(name, component, fields):
    return dumps({"format": "engine.prefab/1",
                  "root": {"name": name, "components": [{"type": component, "fields": fields}]}})


def season_files(season):
    files = {}
    tex = "Realm/Textures/Terrain/%s/TerrainAtlas" % season
    files[tex + ".png"] = atlas_png(season)
    files[tex + ".tex.json"] = texture_sidecar("clamp").encode()
    materials = "Realm/Materials/Terrain/%s/" % season
    files[materials + "TerrainHQ.mat.json"] = dumps({
        "format": "engine.material/1", "shader": "Tarvo/TerrainMultiTex",
        "properties": {"_MainTex": {"texture": tex, "scale": [1, 1], "offset": [0, 0]}, "_TileSize": 24,
                       "_Color": [1, 1, 1, 1]}}).encode()
    files[materials + "TerrainLQ.mat.json"] = dumps({
        "format": "engine.material/1", "shader": "Tarvo/TerrainMultiTexLQ",
        "properties": {"_SplatPacked": {"texture": PACKED_DETAIL_TEXTURE, "scale": [1, 1], "offset": [0, 0]},
                       "_TileSize": 24, "_Color": [1, 1, 1, 1]}}).encode()

    colours = base_colours(season)
    folder = "Realm/Seasons/%s/" % season.lower()
    for quality in ("HQ", "LQ"):
        fields = {"TerrainMaterial": {"asset": materials + "Terrain" + quality}, "MinMaxMudRandom": [0, 0.5]}
        for kind in TYPES[:14]:
            fields["Index" + kind] = SLOTS[kind]
            fields["Color" + kind] = colour4(colours[kind])
        fields["ColorDeadGrass"] = colour4(mix(colours["Grass1"], colours["Dirt1"], 0.6))
        files[folder + "ClientTerrainMaterial %s.prefab.json" % quality] = settings_prefab(
            "ClientTerrainMaterial " + quality, "ClientTerrainMaterialSetup", fields).encode()

    files[folder + "ClientWaterSettings.prefab.json"] = settings_prefab(
        "ClientWaterSettings", "ClientWaterSetup", {"RiverWidth": 6, "RiverRandomness": 0.6,
                                                    "WaterSeaColorDistance": 60}).encode()
    winter = season == "Winter"
    water = {
        "WaterDeepColor": [0.20, 0.42, 0.55, 0.85] if not winter else [0.70, 0.80, 0.86, 0.95],
        "WaterDeepColorDeep": [0.08, 0.24, 0.38, 0.92] if not winter else [0.55, 0.68, 0.78, 0.95],
        "WaterBankColor": [0.30, 0.50, 0.52, 0.6],
        "WaterFallColor": [0.70, 0.82, 0.88, 0.8],
        "WaterShallowColor": [0.36, 0.60, 0.62, 0.5],
        "SeaWaterShallowColor": [0.32, 0.58, 0.64, 0.55],
        "WaterSeaColorSummer": [0.10, 0.30, 0.46, 1],
        "WetColor": [0.30, 0.36, 0.28, 0.7],
        "WetGrassColorUp": [0.46, 0.58, 0.26, 1],
        "WetGrassColorDown": [0.20, 0.32, 0.14, 1],
    }
    water_materials = "Realm/Materials/Water/%s/" % season
    files.update(water_material_files(season, water_materials))
    water.update({
        "WaterMaterial": {"asset": water_materials + "Lake"},
        "WaterWavesMaterial": {"asset": water_materials + "LakeWaves"},
        "MaterialSkyReflection": {"asset": water_materials + "SkyReflection"},
        "TextureSkyReflection": {"asset": SKY_TEXTURE},
        "SeaWaterMaterial": {"asset": water_materials + "Sea"},
        "SeaWavesMaterial": {"asset": water_materials + "SeaWaves"},
        "WetMaterial": {"asset": water_materials + "Wetland"},
        "WetGrassMaterial": {"asset": water_materials + "WetGrass"},
        "WaterfallOuterCornerMoldex": [{"asset": WATERFALLS + "WaterfallOuterCorner"}],
        "WaterfallInnerCornerMoldex": [{"asset": WATERFALLS + "WaterfallInnerCorner"}],
        "WaterfallStraightMoldex": [{"asset": WATERFALLS + "WaterfallStraight"}],
    })
    for quality in ("LQ Batch", "MQ", "HQ"):
        files[folder + "ClientWaterSettings %s.prefab.json" % quality] = settings_prefab(
            "ClientWaterSettings " + quality, "ClientWaterSetupQuality", water).encode()

    fog = {"Summer": [0.70, 0.78, 0.86, 1], "Autumn": [0.72, 0.68, 0.60, 1],
           "Winter": [0.84, 0.86, 0.90, 1], "Spring": [0.74, 0.82, 0.86, 1]}[season]
    ambient = {"Summer": [0.92, 0.90, 0.86, 1], "Autumn": [0.90, 0.84, 0.76, 1],
               "Winter": [0.86, 0.90, 0.96, 1], "Spring": [0.90, 0.92, 0.88, 1]}[season]
    files[folder + "ClientRenderSettings.prefab.json"] = settings_prefab(
        "ClientRenderSettings", "ClientRenderSetup",
        {"Fog": True, "FogColor": fog, "FogMode": "exponential_squared", "FogDensity": 0.0015,
         "LinearFogStart": 0, "LinearFogEnd": 900, "AmbientColor": ambient}).encode()
    return files


# ---- water ----------------------------------------------------------------------------------

SKY_TEXTURE = "Realm/Textures/Water/SkyReflection"
WATERFALLS = "Realm/Water/Waterfalls/"


def sky_png():
    """A tileable sky seen in the water: blue with soft light clouds."""
    size = 64
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cloud = max(0.0, fractal(x / size, y / size, 71, base=3, octaves=3) - 0.45) * 1.8
            r, g, b = mix((0.42, 0.62, 0.82), (0.95, 0.96, 0.98), min(1.0, cloud))
            row += bytes((int(r * 255), int(g * 255), int(b * 255)))
        rows.append(bytes(row))
    return png_bytes(size, size, rows)


def material(shader, properties):
    return dumps({"format": "engine.material/1", "shader": shader, "properties": properties}).encode()


def water_material_files(season, folder):
    winter = season == "Winter"
    sky = {"Summer": ([0.30, 0.52, 0.82, 1], [0.82, 0.88, 0.92, 1]),
           "Autumn": ([0.36, 0.50, 0.70, 1], [0.84, 0.80, 0.72, 1]),
           "Winter": ([0.55, 0.64, 0.76, 1], [0.90, 0.92, 0.95, 1]),
           "Spring": ([0.34, 0.56, 0.84, 1], [0.84, 0.90, 0.92, 1])}[season]
    reflection = {"texture": SKY_TEXTURE, "scale": [1, 1], "offset": [0, 0]}
    files = {
        folder + "Lake.mat.json": material("Tarvo/Water/Water", {
            "_ReflectionTex": reflection, "_Color": [1, 1, 1, 0.92 if not winter else 1],
            "_Speed": [0.01, 0.006, 0, 0]}),
        folder + "Sea.mat.json": material("Tarvo/Water/SeaWater", {
            "_ReflectionTex": reflection, "_Color": [1, 1, 1, 0.95], "_Speed": [0.012, 0.008, 0, 0]}),
        folder + "LakeWaves.mat.json": material("Tarvo/Water/Waves", {"_Color": [0.9, 0.95, 0.95, 0.5],
                                                                       "_Period": 5}),
        folder + "SeaWaves.mat.json": material("Tarvo/Water/Waves", {"_Color": [1, 1, 1, 0.8], "_Period": 4}),
        folder + "Wetland.mat.json": material("Tarvo/Water/Wetland", {
            "_ReflectionTex": reflection, "_Color": [1, 1, 1, 1], "_Speed": [0.01, 0.006, 0, 0]}),
        folder + "WetGrass.mat.json": material("Tarvo/Water/WetGrass", {"_Density": 1.6}),
        folder + "SkyReflection.mat.json": material("Engine/Skybox", {
            "_SkyColor": sky[0], "_HorizonColor": sky[1], "_GroundColor": [0.3, 0.32, 0.3, 1]}),
    }
    return files


def _glb_tools():
    here = os.path.dirname(os.path.abspath(__file__))
    found = importlib.util.spec_from_file_location("gen_placeholder_assets",
                                                   os.path.join(here, "gen_placeholder_assets.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.GlbBuilder


def _sheet(width, segments):
    """A falling sheet along +x: from the lip (x 8, y 2.5) down to y -9 at x 17,
    width along z, both faces; positions, normals, uvs, indices."""
    profile = [(8 + 9 * (i / segments) ** 0.7, 2.5 - 11.5 * (i / segments) ** 1.6) for i in range(segments + 1)]
    pos, nrm, uv, idx = [], [], [], []
    for side in (1, -1):
        base = len(pos)
        for i, (x, y) in enumerate(profile):
            a = profile[max(0, i - 1)]
            b = profile[min(segments, i + 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dy) or 1
            n = (side * -dy / length, side * dx / length, 0)
            for z in (-width / 2, width / 2):
                pos.append((x, y, z))
                nrm.append(n)
                uv.append((0 if z < 0 else 1, i / segments))
        for i in range(segments):
            q = base + 2 * i
            tris = [(q, q + 1, q + 2), (q + 1, q + 3, q + 2)]
            for t in tris:
                idx += list(t) if side == 1 else [t[0], t[2], t[1]]
    return pos, nrm, uv, idx


def waterfall_glb(width):
    GlbBuilder = _glb_tools()
    g = GlbBuilder()
    prim = g.mesh_primitive(*_sheet(width, 6), material=0)
    doc = {"asset": {"version": "2.0", "generator": "hexmarch gen_terrain_textures"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": "Fall", "mesh": 0}],
           "meshes": [{"name": "Fall", "primitives": [prim]}],
           "materials": [{"name": "Waterfall", "pbrMetallicRoughness": {
               "baseColorFactor": [0.78, 0.9, 0.96, 1.0], "metallicFactor": 0.0}}]}
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "fall.glb")
        g.write(path, doc)
        with open(path, "rb") as f:
            return f.read()


def water_files():
    files = {SKY_TEXTURE + ".png": sky_png(), SKY_TEXTURE + ".tex.json": texture_sidecar("repeat").encode()}
    for name, width in (("WaterfallStraight", 14), ("WaterfallOuterCorner", 5), ("WaterfallInnerCorner", 5)):
        files[WATERFALLS + name + ".glb"] = waterfall_glb(width)
    return files


# ---- sky ------------------------------------------------------------------------------------

CLOUD_TEXTURE = "Realm/Textures/Sky/Clouds"


def clouds_png():
    """Soft tileable cloud puffs: white, the alpha carrying the cloud."""
    size = 64
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cloud = min(1.0, max(0.0, fractal(x / size, y / size, 113, base=3, octaves=4) - 0.25) * 1.9)
            shade = int((0.86 + 0.14 * cloud) * 255)
            row += bytes((shade, shade, min(255, shade + 6), int(cloud * 255)))
        rows.append(bytes(row))
    return rgba_png_bytes(size, size, rows)


def rgba_png_bytes(width, height, rows):
    """rows: list of bytes, each width * 4 (RGBA)."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def sky_files():
    """The cloud bank's texture, material and settings."""
    files = {CLOUD_TEXTURE + ".png": clouds_png(), CLOUD_TEXTURE + ".tex.json": texture_sidecar("repeat").encode()}
    files["Realm/Materials/Sky/Clouds.mat.json"] = material("Tarvo/Clouds", {
        "_MainTex": {"texture": CLOUD_TEXTURE, "scale": [1, 1], "offset": [0, 0]},
        "_Color": [1, 1, 1, 0.92]})
    files["Realm/ClientCloudSettings.prefab.json"] = settings_prefab(
        "ClientCloudSettings", "ClientCloudSetup",
        {"PositionOffsetX": 0, "PositionOffsetY": 28, "PositionOffsetZ": 0,
         "ExtrusionDistance1": 60, "ExtrusionDistance2": 220, "ExtrusionDistance3": 520,
         "Material_": {"asset": "Realm/Materials/Sky/Clouds"}}).encode()
    return files


# ---- the season cameras' fake distance fog -----------------------------------------------------

FAKE_FOG_TEXTURE = "Realm/Textures/Sky/FakeFog"
FAKE_FOG_HAZE = {"Summer": (0.78, 0.86, 0.94), "Autumn": (0.82, 0.76, 0.66),
                 "Winter": (0.90, 0.93, 0.98), "Spring": (0.80, 0.90, 0.92)}


def fake_fog_png(season):
    """A vertical ramp for the overlay blend: neutral grey (no change) over the lower half,
    rising to the season's haze at the top of the screen."""
    width, height = 4, 64
    haze = FAKE_FOG_HAZE[season]
    rows = []
    for y in range(height):
        v = 1.0 - (y + 0.5) / height  # 0 at the bottom row, 1 at the top
        t = max(0.0, min(1.0, (v - 0.5) / 0.5)) ** 1.5
        r, g, b = mix((0.5, 0.5, 0.5), haze, t)
        rows.append(bytes((int(r * 255), int(g * 255), int(b * 255))) * width)
    return png_bytes(width, height, rows)


def fake_fog_files():
    files = {}
    for season in SEASONS:
        name = FAKE_FOG_TEXTURE + season
        files[name + ".png"] = fake_fog_png(season)
        files[name + ".tex.json"] = texture_sidecar("clamp").encode()
    return files


# ---- the seasons' weather around the camera ----------------------------------------------------

WEATHER_TEXTURE = "Realm/Textures/Sky/Weather"
WEATHER_MATERIAL = "Realm/Materials/Sky/Weather"


def leaf_png():
    """A falling leaf: a pointed oval turned across the picture with a darker
    midrib, white (the particle's colour tints it) on clear ground, so a
    particle never shows its square."""
    size = 32
    rows = []
    c, s = math.cos(math.radians(35)), math.sin(math.radians(35))
    for y in range(size):
        row = bytearray()
        for x in range(size):
            u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            a, b = u * c + v * s, -u * s + v * c  # a along the leaf, b across it
            half_width = 0.42 * max(0.0, 1 - a * a) ** 0.8
            edge = 1 - abs(b) / half_width if half_width > 0 and abs(a) < 0.95 else -1
            alpha = max(0.0, min(1.0, edge * 4))
            shade = 0.72 if abs(b) < 0.04 and abs(a) < 0.8 else 1.0
            g = int(255 * shade)
            row += bytes((g, g, g, int(alpha * 255)))
        rows.append(bytes(row))
    return rgba_png_bytes(size, size, rows)


def flake_png():
    """A snowflake: a soft round dot, clear at the corners."""
    size = 32
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            alpha = max(0.0, 1 - r) ** 1.2
            row += bytes((255, 255, 255, int(alpha * 255)))
        rows.append(bytes(row))
    return rgba_png_bytes(size, size, rows)


def weather_files():
    files = {}
    for name, png in (("Leaf", leaf_png()), ("Snowflake", flake_png())):
        files[WEATHER_TEXTURE + name + ".png"] = png
        files[WEATHER_TEXTURE + name + ".tex.json"] = texture_sidecar("clamp").encode()
        files[WEATHER_MATERIAL + name + ".mat.json"] = material("Engine/Particles/Alpha", {
            "_MainTex": {"texture": WEATHER_TEXTURE + name}, "_TintColor": [1, 1, 1, 1]})
    return files


def all_files():
    files = water_files()
    files.update(sky_files())
    files.update(fake_fog_files())
    files.update(weather_files())
    for slot in range(4):
        name = "Realm/Textures/Terrain/TerrainDetail%d" % slot
        files[name + ".png"] = detail_png(slot)
        files[name + ".tex.json"] = texture_sidecar("repeat").encode()
    files[PACKED_DETAIL_TEXTURE + ".png"] = packed_detail_png()
    files[PACKED_DETAIL_TEXTURE + ".tex.json"] = texture_sidecar("repeat").encode()
    for season in SEASONS:
        files.update(season_files(season))
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for relative, data in all_files().items():
        path = os.path.join(ROOT, relative)
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(relative)
            except OSError:
                stale.append(relative)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if check and stale:
        print("gen_terrain_textures: out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
