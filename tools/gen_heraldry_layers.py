#!/usr/bin/env python3
"""Writes the placeholder layers of the portrait and crest compositors.

Usage: tools/gen_heraldry_layers.py [--check] [content_dir]   (default: content/ beside tools/)
    --check   write nothing; exit 1 when a file would differ from the one on disk

Portraits: a background, a base head and shoulders per gender, clothes, faces,
beards, hair styles (grey: the hair material tints them) and helmets, each a
128 x 128 RGBA image of flat shapes, under resources/Avatar/, with the text
asset "PortraitTextureDictionary" that lists them and holds the hair palette.
Crests: background patterns (red channel: 0 the first tone, 1 the second),
emblems (white shapes in the alpha channel), the art of the three crest shapes
(shape, inner area, light and translucence), the layout templates and the
text asset "CrestTextureDictionary", under resources/Crest/.
"""
import json
import math
import os
import struct
import sys
import zlib

import drift_check

SIZE = 128


def png_bytes(width, height, pixel):
    """A RGBA PNG; pixel(x, y) gives (r, g, b, a) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def clamp(v):
    return max(0, min(255, int(round(v))))


def layer(shapes):
    """A pixel function of shapes drawn in order: each (inside(x, y), colour(x, y))."""
    def pixel(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        out = (0, 0, 0, 0)
        for inside, colour in shapes:
            if inside(u, v):
                out = colour(u, v)
        return out
    return pixel


def flat(r, g, b, a=255):
    return lambda u, v: (r, g, b, a)


def shaded(r, g, b, light=0.25):
    # Lighter to the top left.
    return lambda u, v: (clamp(r * (1 + light * (0.5 - u) + light * (0.5 - v))),
                         clamp(g * (1 + light * (0.5 - u) + light * (0.5 - v))),
                         clamp(b * (1 + light * (0.5 - u) + light * (0.5 - v))), 255)


def ellipse(cx, cy, rx, ry):
    return lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def both(a, b):
    return lambda u, v: a(u, v) and b(u, v)


def minus(a, b):
    return lambda u, v: a(u, v) and not b(u, v)


def either(*shapes):
    return lambda u, v: any(s(u, v) for s in shapes)


# ---- portraits ----------------------------------------------------------------------

AVATAR = "Assets/Resources/Avatar/"
HEAD = {"Male": (0.5, 0.45, 0.2, 0.25), "Female": (0.5, 0.46, 0.18, 0.24)}
SKIN = (226, 182, 146)


def backgrounds():
    hues = [(70, 90, 140), (120, 60, 50)]
    out = {}
    for i, (r, g, b) in enumerate(hues):
        def pixel(x, y, r=r, g=g, b=b, i=i):
            t = y / SIZE
            ring = ((x // 16) + (y // 16) + i) % 2 * 10
            return (clamp(r * (1.2 - 0.5 * t) + ring), clamp(g * (1.2 - 0.5 * t) + ring),
                    clamp(b * (1.2 - 0.5 * t) + ring), 255)
        out["POR_BG_%02d.png" % i] = pixel
    return out


def base(gender):
    cx, cy, rx, ry = HEAD[gender]
    shoulders = 0.45 if gender == "Male" else 0.38
    return layer([
        (either(rect(0.5 - shoulders, 0.85, 0.5 + shoulders, 1.0), ellipse(0.5, 0.95, shoulders, 0.15)),
         shaded(*[c - 30 for c in SKIN])),
        (rect(0.42, 0.6, 0.58, 0.88), shaded(*[c - 15 for c in SKIN])),
        (ellipse(cx, cy, rx, ry), shaded(*SKIN)),
        (either(ellipse(cx - rx, cy + 0.02, 0.03, 0.05), ellipse(cx + rx, cy + 0.02, 0.03, 0.05)), shaded(*SKIN)),
    ])


def clothes(gender):
    colours = [(150, 30, 30), (40, 60, 150), (60, 110, 50), (110, 90, 60)]
    out = {}
    for i, c in enumerate(colours):
        width = 0.47 if gender == "Male" else 0.40
        body = either(rect(0.5 - width, 0.84, 0.5 + width, 1.0), ellipse(0.5, 0.93, width, 0.12))
        collar = [ellipse(0.5, 0.84, 0.12, 0.05), rect(0.47, 0.84, 0.53, 1.0),
                  ellipse(0.5, 0.88, 0.2, 0.04), rect(0.2, 0.9, 0.8, 0.93)][i]
        out["POR_%s_CLOTHES_%02d.png" % (gender[0], i)] = layer([
            (body, shaded(*c)), (both(body, collar), flat(220, 200, 120))])
    return out


def faces(gender):
    cx, cy, rx, ry = HEAD[gender]
    irises = [(60, 90, 160), (90, 60, 30), (60, 120, 60), (40, 40, 40)]
    out = {}
    for i, iris in enumerate(irises):
        eye_ry = 0.022 + 0.006 * (i % 2)
        eyes = either(ellipse(cx - 0.08, cy - 0.02, 0.045, eye_ry), ellipse(cx + 0.08, cy - 0.02, 0.045, eye_ry))
        pupils = either(ellipse(cx - 0.08, cy - 0.02, 0.018, 0.018), ellipse(cx + 0.08, cy - 0.02, 0.018, 0.018))
        brow_y = cy - 0.07 - 0.01 * i
        brows = either(rect(cx - 0.12, brow_y, cx - 0.04, brow_y + 0.012), rect(cx + 0.04, brow_y, cx + 0.12, brow_y + 0.012))
        nose = ellipse(cx, cy + 0.05, 0.02 + 0.005 * i, 0.035)
        mouth_w = 0.05 + 0.012 * i
        mouth = ellipse(cx, cy + 0.13, mouth_w, 0.012)
        lips = (200, 90, 90) if gender == "Female" else (170, 100, 90)
        out["POR_%s_FACE_%02d.png" % (gender[0], i)] = layer([
            (eyes, flat(250, 250, 250)), (pupils, flat(*iris)), (brows, flat(70, 50, 40)),
            (nose, flat(205, 160, 125)), (mouth, flat(*lips))])
    return out


def grey(level):
    # Hair art is grey: the hair material maps its brightness onto the three hair colours.
    return lambda u, v: (clamp(level * 255 * (1.1 - 0.3 * v)),) * 3 + (255,)


def hair(gender):
    cx, cy, rx, ry = HEAD[gender]
    top = ellipse(cx, cy - 0.1, rx + 0.03, ry * 0.75)
    above = lambda u, v: v < cy - 0.08
    styles = [
        either(both(top, above), rect(cx - rx - 0.02, cy - 0.15, cx - rx + 0.03, cy + 0.02),
               rect(cx + rx - 0.03, cy - 0.15, cx + rx + 0.02, cy + 0.02)),
        either(both(top, above), *[ellipse(cx - rx + k * 0.08, cy - ry + 0.02, 0.04, 0.08) for k in range(6)]),
        either(both(top, above), rect(cx - rx - 0.04, cy - 0.15, cx - rx + 0.04, cy + 0.35),
               rect(cx + rx - 0.04, cy - 0.15, cx + rx + 0.04, cy + 0.35)),
        either(both(top, lambda u, v: v < cy - 0.12), ellipse(cx + rx + 0.04, cy - 0.05, 0.06, 0.1)),
    ]
    out = {}
    for i, shape in enumerate(styles):
        out["POR_%s_HAIR_%02d.png" % (gender[0], i)] = layer([(shape, grey(0.35 + 0.15 * i))])
    if gender == "Female":
        # What shows below a helmet that leaves the hair out.
        out["POR_FEM_HAIR_FOR_HELMET.png"] = layer([
            (either(rect(cx - rx - 0.05, cy, cx - rx + 0.04, cy + 0.38),
                    rect(cx + rx - 0.04, cy, cx + rx + 0.05, cy + 0.38)), grey(0.6))])
    return out


def beards(gender):
    cx, cy, rx, ry = HEAD[gender]
    chin = ellipse(cx, cy + 0.16, rx * 0.9, 0.12)
    shapes = [
        minus(chin, ellipse(cx, cy + 0.13, 0.07, 0.03)),
        ellipse(cx, cy + 0.25, 0.06, 0.06),
        either(rect(cx - 0.09, cy + 0.1, cx + 0.09, cy + 0.125), ellipse(cx, cy + 0.26, 0.05, 0.04)),
    ]
    return {"POR_M_BEARD_%02d.png" % i: layer([(s, grey(0.45 + 0.1 * i))]) for i, s in enumerate(shapes)}


def hats(gender):
    cx, cy, rx, ry = HEAD[gender]
    steel = shaded(160, 165, 175, 0.6)
    gold = shaded(200, 160, 60, 0.5)
    rim = rect(cx - rx - 0.04, cy - 0.13, cx + rx + 0.04, cy - 0.09)
    dome = both(ellipse(cx, cy - 0.12, rx + 0.03, ry * 0.85), lambda u, v: v <= cy - 0.1)
    cone = lambda u, v: cy - 0.38 <= v <= cy - 0.1 and abs(u - cx) <= (v - (cy - 0.38)) * 0.9
    crown = either(rect(cx - rx, cy - 0.2, cx + rx, cy - 0.1),
                   *[both(rect(cx - rx + k * 0.09, cy - 0.28, cx - rx + k * 0.09 + 0.05, cy - 0.2),
                          lambda u, v: True) for k in range(5)])
    closed = either(dome, rect(cx - rx - 0.04, cy - 0.12, cx - rx + 0.04, cy + 0.2),
                    rect(cx + rx - 0.04, cy - 0.12, cx + rx + 0.04, cy + 0.2))
    names = [("HAT_00", [(dome, steel), (rim, steel)]), ("HAT_01", [(cone, steel), (rim, gold)]),
             ("HAT_02", [(crown, gold)])]
    if gender == "Female":
        names.append(("HAT_03_no_hair", [(closed, steel), (rim, gold)]))
    return {"POR_%s_%s.png" % (gender[0], n): layer(s) for n, s in names}


HAIR_COLOURS = [  # light, medium, dark
    ((0.55, 0.42, 0.30), (0.30, 0.20, 0.12), (0.12, 0.08, 0.05)),
    ((0.98, 0.90, 0.62), (0.85, 0.68, 0.35), (0.50, 0.36, 0.16)),
    ((0.95, 0.55, 0.30), (0.72, 0.28, 0.10), (0.36, 0.12, 0.05)),
    ((0.92, 0.92, 0.92), (0.65, 0.65, 0.68), (0.30, 0.30, 0.33)),
]
HAIR_PIVOTS = [0.5, 0.45, 0.5, 0.55]


def portrait_files():
    """{folder project path: {file name: pixel function}} in dictionary order."""
    folders = {AVATAR + "POR_backgrounds/": backgrounds()}
    for gender in ("Male", "Female"):
        g = AVATAR + "POR_%s/" % gender
        folders[g + "Base/"] = {"POR_%s_BASE.png" % gender.upper(): base(gender)}
        folders[g + "Clothes/"] = clothes(gender)
        folders[g + "Face/"] = faces(gender)
        if gender == "Male":
            folders[g + "Beard/"] = beards(gender)
        folders[g + "Hair/"] = hair(gender)
        folders[g + "Hat/"] = hats(gender)
    return folders


def portrait_dictionary(folders):
    """The words of "PortraitTextureDictionary": a folder of two files, the
    hair pivots, the hair palette, the two base folders, then the rest."""
    words = []
    first = AVATAR + "POR_backgrounds/"
    names = list(folders[first])
    # The first entry is the shared background folder, of exactly two files.
    assert len(names) == 2
    words += [first] + names
    words += [str(len(HAIR_PIVOTS))] + ["%g" % p for p in HAIR_PIVOTS]
    words += [str(3 * len(HAIR_COLOURS))] + ["%g" % c for triple in HAIR_COLOURS for colour in triple for c in colour]
    for gender in ("Male", "Female"):
        folder = AVATAR + "POR_%s/Base/" % gender
        words += [folder] + list(folders[folder])
    rest = [f for f in folders if f != first and not f.endswith("/Base/")]
    words.append(str(len(rest)))
    for folder in rest:
        words += [folder, str(len(folders[folder]))] + list(folders[folder])
    return words


# ---- crests -------------------------------------------------------------------------

CREST = "Assets/Resources/Crest/"


def patterns():
    two = lambda test: (lambda x, y: (255, 255, 255, 255) if test((x + 0.5) / SIZE, (y + 0.5) / SIZE)
                        else (0, 0, 0, 255))
    tests = [
        lambda u, v: False,
        lambda u, v: u >= 0.5,
        lambda u, v: v >= 0.5,
        lambda u, v: u + v >= 1,
        lambda u, v: (u >= 0.5) != (v >= 0.5),
        lambda u, v: v >= 0.35 + abs(u - 0.5) * 0.8,
        lambda u, v: int(u * 6) % 2 == 1,
        lambda u, v: 0.35 <= v <= 0.65 or 0.38 <= u <= 0.62,
    ]
    return {"CRE_PATTERN_%02d.png" % i: two(t) for i, t in enumerate(tests)}


def star(cx, cy, outer, inner, points=5):
    def inside(u, v):
        a = math.atan2(v - cy, u - cx) + math.pi / 2
        r = math.hypot(u - cx, v - cy)
        sector = (a % (2 * math.pi / points)) / (2 * math.pi / points)
        edge = inner + (outer - inner) * abs(1 - 2 * sector)
        return r <= edge
    return inside


def emblems():
    c = 0.5
    shapes = [
        either(rect(0.42, 0.1, 0.58, 0.9), rect(0.1, 0.32, 0.9, 0.48)),
        star(c, c, 0.45, 0.19),
        minus(ellipse(c, c, 0.42, 0.42), ellipse(c, c, 0.28, 0.28)),
        lambda u, v: abs(u - c) + abs(v - c) <= 0.42,
        minus(ellipse(c, c, 0.4, 0.4), ellipse(0.63, 0.42, 0.33, 0.33)),
        either(rect(0.25, 0.35, 0.75, 0.9), *[rect(0.25 + k * 0.2, 0.18, 0.35 + k * 0.2, 0.35) for k in range(3)]),
        either(rect(0.45, 0.3, 0.55, 0.9), lambda u, v: 0.08 <= v <= 0.35 and abs(u - c) <= (v - 0.08) * 0.9),
        either(rect(0.46, 0.08, 0.54, 0.7), rect(0.3, 0.66, 0.7, 0.72), rect(0.45, 0.72, 0.55, 0.92)),
        # Enough more that every index the default crest names ("v,6,6,13,1,12,5,3") is there.
        lambda u, v: abs(u - v) <= 0.09 or abs(u + v - 1) <= 0.09,
        rect(0.3, 0.3, 0.7, 0.7),
        lambda u, v: 0.1 <= v <= 0.85 and abs(u - c) <= (0.85 - v) * 0.55,
        either(*[rect(0.12, 0.16 + k * 0.26, 0.88, 0.3 + k * 0.26) for k in range(3)]),
        star(c, c, 0.45, 0.3, 8),
        either(ellipse(c, 0.38, 0.3, 0.22), rect(0.42, 0.5, 0.58, 0.9)),
        either(*[ellipse(0.3 + k * 0.2, 0.5, 0.09, 0.09) for k in range(3)]),
        minus(rect(0.15, 0.15, 0.85, 0.85), rect(0.3, 0.3, 0.7, 0.7)),
    ]
    white = lambda inside: (lambda x, y: (255, 255, 255, 255) if inside((x + 0.5) / SIZE, (y + 0.5) / SIZE)
                            else (255, 255, 255, 0))
    return {"CRE_EMBLEM_%02d.png" % i: white(s) for i, s in enumerate(shapes)}


# Each shape: the outline, and the borders of its emblem area in pixels.
SHAPES = {
    "Banner": (lambda u, v: 0.12 <= u <= 0.88 and 0.04 <= v <= 0.96 - 0.14 * (1 - abs(u - 0.5) * 2 / 0.76),
               (22, 22, 14, 30)),
    "KiteShield": (lambda u, v: (v <= 0.45 and abs(u - 0.5) <= 0.4 and v >= 0.05)
                   or (0.45 < v <= 0.97 and abs(u - 0.5) <= 0.4 * (1 - ((v - 0.45) / 0.52) ** 1.6)),
                   (24, 24, 14, 28)),
    "RoundShield": (ellipse(0.5, 0.5, 0.46, 0.46), (24, 24, 24, 24)),
}
BORDER = 0.05


def shape_images(outline):
    inner = lambda u, v: all(outline(u + du, v + dv) for du in (-BORDER, BORDER) for dv in (-BORDER, BORDER))

    def art(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        if not outline(u, v):
            return (0, 0, 0, 0)
        if not inner(u, v):
            return shaded(210, 170, 70, 0.7)(u, v)
        s = 1.05 - 0.25 * math.hypot(u - 0.4, v - 0.35)
        return (clamp(255 * s), clamp(255 * s), clamp(255 * s), 255)

    def inner_mask(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        return (255, 255, 255, 255 if inner(u, v) else 0)

    def light(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        g = clamp(128 + 70 * (0.5 - v) + 30 * (0.5 - u))
        return (g, g, g, 255)

    def translucence(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        g = clamp(60 * max(0.0, 1 - math.hypot(u - 0.35, v - 0.25) / 0.3))
        return (g, g, g, 255)

    return {"Background": art, "InnerMask": inner_mask, "Light": light, "Translucence": translucence}


# The emblem arrangements of every layout: name, grid size, scales, positions.
ARRANGEMENTS = [
    ("Single", 1, [1.0], [[0, 0]]),
    ("Small", 1, [0.6], [[0, 0]]),
    ("Pair", 2, [1, 0, 0, 1], [[0, 0]] * 4),
    ("Four", 2, [0.8] * 4, [[0, 0]] * 4),
    ("Corner", 2, [1, 0, 0, 0.5], [[0, 0]] * 4),
    ("Row", 3, [0, 0, 0, 1, 1, 1, 0, 0, 0], [[0, 0]] * 9),
]


def layout_prefab(shape, borders):
    left, right, top, bottom = borders
    art = "Crest/Shapes/%s_" % shape
    fields = {
        "BorderLeft": left, "BorderRight": right, "BorderTop": top, "BorderBottom": bottom,
        "ClearMaterial": {"asset": "Crest/Materials/CrestClear"},
        "BackgroundTexture": {"asset": art + "Background"},
        "EmblemMaterial": {"asset": "Crest/Materials/CrestEmblem"},
        "TwoToneMaterial": {"asset": "Crest/Materials/CrestTwoTone"},
        "TwoToneVerticalUVEnd": 1, "TwoToneXScale": 1,
        "InnerMask": {"asset": art + "InnerMask"},
        "TranslucenceTexture": {"asset": art + "Translucence"},
        "LightTexture": {"asset": art + "Light"},
        "MaskMixerMaterial": {"asset": "Crest/Materials/CrestMaskMixer"},
        "MaskRemoverMaterial": {"asset": "Crest/Materials/CrestMaskRemover"},
        "EmblemConfigs": [{"Name": n, "GridSize": g, "Scales": s, "Positions": p} for n, g, s, p in ARRANGEMENTS],
    }
    return {"format": "engine.prefab/1",
            "root": {"name": "CrestLayout" + shape, "components": [{"type": "CrestLayout", "fields": fields}]}}


def crest_dictionary(folders):
    """The words of "CrestTextureDictionary": N, then N + 1 folder entries."""
    words = [str(len(folders) - 1)]
    for folder, names in folders.items():
        words += [folder, str(len(names))] + list(names)
    return words


MATERIALS = {
    "Avatar/Materials/AttributeMaterial": "Hexmarch/Portrait/Attribute",
    "Avatar/Materials/HairMaterial": "Hexmarch/Portrait/Hair",
    "Avatar/Materials/ClearAlpha": "Hexmarch/Portrait/ClearAlpha",
    "Crest/Materials/CrestClear": "Hexmarch/Crest/Clear",
    "Crest/Materials/CrestTwoTone": "Hexmarch/Crest/TwoTone",
    "Crest/Materials/CrestEmblem": "Hexmarch/Crest/Emblem",
    "Crest/Materials/CrestMaskMixer": "Hexmarch/Crest/MaskMixer",
    "Crest/Materials/CrestMaskRemover": "Hexmarch/Crest/MaskRemover",
    "Realm/Materials/CrestFlags": "Engine/Unlit",
    "Realm/Materials/CrestFlagsComposite": "Hexmarch/Crest/FlagComposite",
    # What the setup panels show a composed portrait or crest through.
    "Avatar/Materials/CompositeMaterial": "Engine/UI/Widget",
    "Crest/Materials/CR_CompositeMaterial": "Engine/UI/Widget",
}


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_text(path, text):
    write_bytes(path, text.encode("utf-8"))


def resource_path(resources, project_folder, name):
    relative = project_folder[len("Assets/Resources/"):]
    return os.path.join(resources, relative, name)


def generate(content):
    resources = os.path.join(content, "resources")
    portraits = portrait_files()
    for folder, files in portraits.items():
        for name, pixel in files.items():
            write_bytes(resource_path(resources, folder, name), png_bytes(SIZE, SIZE, pixel))
    write_text(os.path.join(resources, "PortraitTextureDictionary.txt"), " ".join(portrait_dictionary(portraits)))

    crest = {CREST + "Background/": patterns(), CREST + "Emblem/": emblems()}
    for folder, files in crest.items():
        for name, pixel in files.items():
            write_bytes(resource_path(resources, folder, name), png_bytes(SIZE, SIZE, pixel))
    write_text(os.path.join(resources, "CrestTextureDictionary.txt"), " ".join(crest_dictionary(crest)))

    for shape, (outline, borders) in SHAPES.items():
        for part, pixel in shape_images(outline).items():
            write_bytes(os.path.join(resources, "Crest", "Shapes", "%s_%s.png" % (shape, part)),
                        png_bytes(SIZE, SIZE, pixel))
        write_text(os.path.join(resources, "Crest", "Layouts", "CrestLayout%s.prefab.json" % shape),
                   json.dumps(layout_prefab(shape, borders), indent=1) + "\n")

    for path, shader in MATERIALS.items():
        write_text(os.path.join(resources, path + ".mat.json"),
                   json.dumps({"format": "engine.material/1", "shader": shader}) + "\n")


if __name__ == "__main__":
    sys.exit(drift_check.run("gen_heraldry_layers", generate,
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")))
