#!/usr/bin/env python3
"""Writes the interface's placeholder sprite atlas: a PNG and its atlas file.

Usage: tools/gen_ui_atlas.py [content_dir]   (default: content/ beside tools/)
       tools/gen_ui_atlas.py --check          (exit 1 unless content/ holds
                                               exactly what this writes)

Every sprite is drawn from code here (rounded frames, bevelled buttons, a
header banner, resource icons, the icons that texts show inline, a check mark
and a solid white square), so the widget toolkit has panel art of our own to
draw with. Output:
<content>/resources/AtlasAndFontMoldexs/UI_Atlas_tex.png (+ .tex.json),
<content>/resources/AtlasAndFontMoldexs/UI_Atlas.atlas.json, and the symbol
lists of the interface fonts (<content>/resources/Fonts/*.font.json), which
pair each icon token of the texts ("<FoodSmall>") with its sprite.
"""
import filecmp
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_placeholder_assets import png_bytes  # noqa: E402

SIZE = 256
SAMPLES = 4  # per axis, for anti-aliased edges


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = colour
        a *= coverage
        d = self.px[y * self.w + x]
        out_a = a + d[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            d[i] = (c * a + d[i] * d[3] * (1 - a)) / out_a
        d[3] = out_a

    def shape(self, x0, y0, x1, y1, inside, colour):
        """Fills where inside(px, py) holds, px and py in pixel units."""
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.blend(x, y, c, hits / (SAMPLES * SAMPLES))

    def rgba8(self, x, y):
        r, g, b, a = self.px[y * self.w + x]
        return tuple(max(0, min(255, int(round(v * 255)))) for v in (r, g, b, a))


def rounded(x0, y0, x1, y1, radius):
    def inside(px, py):
        cx = min(max(px, x0 + radius), x1 - radius)
        cy = min(max(py, y0 + radius), y1 - radius)
        return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius and x0 <= px <= x1 and y0 <= py <= y1
    return inside


def circle(cx, cy, r):
    return lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def vertical(top, bottom, y0, y1):
    def colour(px, py):
        t = min(max((py - y0) / max(y1 - y0, 1), 0), 1)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def rgb(hex_text, a=1.0):
    return (int(hex_text[0:2], 16) / 255, int(hex_text[2:4], 16) / 255, int(hex_text[4:6], 16) / 255, a)


def frame(cv, x, y, w, h, radius, rim, body_top, body_bottom, inset):
    cv.shape(x, y, x + w, y + h, rounded(x, y, x + w, y + h, radius), rim)
    cv.shape(x, y, x + w, y + h, rounded(x + 2, y + 2, x + w - 2, y + h - 2, radius - 2), rgb("3a2a18"))
    cv.shape(x, y, x + w, y + h, rounded(x + inset, y + inset, x + w - inset, y + h - inset, max(radius - inset, 2)),
             vertical(body_top, body_bottom, y + inset, y + h - inset))


def button(cv, x, y, w, h, top, bottom, rim):
    cv.shape(x, y, x + w, y + h, rounded(x, y, x + w, y + h, 10), rim)
    cv.shape(x, y, x + w, y + h, rounded(x + 3, y + 3, x + w - 3, y + h - 3, 8), vertical(top, bottom, y + 3, y + h - 3))
    # A soft highlight along the top.
    cv.shape(x, y, x + w, y + h, rounded(x + 6, y + 5, x + w - 6, y + h * 0.45, 5), (1, 1, 1, 0.18))


def coin(cv, cx, cy, r, light, dark, mark):
    cv.shape(cx - r, cy - r, cx + r, cy + r, circle(cx, cy, r), dark)
    cv.shape(cx - r, cy - r, cx + r, cy + r, circle(cx, cy, r - 2.5), vertical(light, dark, cy - r, cy + r))
    cv.shape(cx - r, cy - r, cx + r, cy + r, circle(cx, cy, r - 7), mark)
    cv.shape(cx - r, cy - r, cx + r, cy + r, circle(cx - 3, cy - 4, 3), (1, 1, 1, 0.6))


def segment(ax, ay, bx, by, w):
    """Within w of the segment from (ax, ay) to (bx, by)."""
    def inside(px, py):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2 <= w * w
    return inside


def polygon(points):
    """Inside the polygon (even-odd rule)."""
    def inside(px, py):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def union(*shapes):
    return lambda px, py: any(s(px, py) for s in shapes)


def box(x0, y0, x1, y1):
    return lambda px, py: x0 <= px <= x1 and y0 <= py <= y1


# The icons that texts show inline, 40 x 40 each, drawn around their origin
# (ox, oy). Each has a shape and colours of its own, so that a player tells
# them apart at text size.
def icon_attack(cv, ox, oy):
    # A sword, point up and to the right.
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 13, oy + 27, ox + 33, oy + 7, 3.2), rgb("3d4652"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 13, oy + 27, ox + 32, oy + 8, 2.2), vertical(rgb("ffffff"), rgb("aab4c0"), oy + 7, oy + 27))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 8, oy + 21, ox + 19, oy + 32, 2.6), rgb("d9a93a"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 6, oy + 34, ox + 12, oy + 28, 2.4), rgb("7a4a22"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 6, oy + 34, 3), rgb("d9a93a"))


def icon_ranged(cv, ox, oy):
    # A bow with its string and an arrow across it.
    cx, cy = ox + 12, oy + 20
    cv.shape(ox, oy, ox + 40, oy + 40,
             lambda px, py: px >= cx and 13.5 ** 2 <= (px - cx) ** 2 + (py - cy) ** 2 <= 17 ** 2, rgb("9c6a34"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(cx, oy + 3, cx, oy + 37, 0.9), rgb("f2ead8"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 5, cy, ox + 31, cy, 1.3), rgb("d8c7a0"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 38, cy), (ox + 29, cy - 5), (ox + 29, cy + 5)]), rgb("c9d1db"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 3, cy - 4), (ox + 9, cy), (ox + 3, cy + 4)]), rgb("d8463a"))


def icon_base(cv, ox, oy):
    # A shield: the unit's own strength before any bonus.
    outline = [(ox + 7, oy + 5), (ox + 33, oy + 5), (ox + 33, oy + 19), (ox + 20, oy + 36), (ox + 7, oy + 19)]
    inner = [(ox + 10, oy + 8), (ox + 30, oy + 8), (ox + 30, oy + 18.5), (ox + 20, oy + 32), (ox + 10, oy + 18.5)]
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(outline), rgb("e6e9ee"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(inner), vertical(rgb("4f7fd0"), rgb("233f7a"), oy + 8, oy + 32))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18.5, oy + 10, ox + 21.5, oy + 28), rgb("e6e9ee"))


def icon_soldier(cv, ox, oy):
    # A soldier: a red tunic under a head in a steel helmet.
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 8, oy + 38), (ox + 11, oy + 25), (ox + 29, oy + 25), (ox + 32, oy + 38)]),
             vertical(rgb("d8463a"), rgb("8e2219"), oy + 25, oy + 38))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18.5, oy + 25, ox + 21.5, oy + 38), rgb("f3cf5a"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 16, 7.5), rgb("f0c7a0"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: py <= oy + 14 and circle(ox + 20, oy + 14, 9.5)(px, py),
             vertical(rgb("e6ebf0"), rgb("8a96a3"), oy + 4, oy + 14))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 8.5, oy + 12.5, ox + 31.5, oy + 15.5, 1.5), rgb("5d6772"))


def icon_church(cv, ox, oy):
    # A chapel: stone walls, a blue roof and a cross.
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 9, oy + 20, ox + 31, oy + 37), rgb("e9e0cc"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 6, oy + 21), (ox + 20, oy + 9), (ox + 34, oy + 21)]), rgb("3f63b5"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 17, oy + 27, ox + 23, oy + 37, 3), rgb("6b4a2b"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 18.8, oy + 1, ox + 21.2, oy + 11), box(ox + 16, oy + 3.5, ox + 24, oy + 5.8)),
             rgb("f3cf5a"))


def icon_blacksmith(cv, ox, oy):
    # An anvil.
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 3, oy + 13), (ox + 33, oy + 13), (ox + 37, oy + 11), (ox + 34, oy + 19),
                                               (ox + 26, oy + 21), (ox + 25, oy + 28), (ox + 30, oy + 33), (ox + 10, oy + 33),
                                               (ox + 15, oy + 28), (ox + 14, oy + 21), (ox + 7, oy + 19)]),
             vertical(rgb("8c96a3"), rgb("2f353d"), oy + 11, oy + 33))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 6, oy + 13, ox + 32, oy + 15), (1, 1, 1, 0.35))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 30, oy + 6, 2.5), rgb("ff9b3d"))


def icon_market(cv, ox, oy):
    # A stall under a striped awning.
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 7, oy + 14, ox + 9, oy + 35), rgb("7a4a22"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 31, oy + 14, ox + 33, oy + 35), rgb("7a4a22"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 5, oy + 25, ox + 35, oy + 31), rgb("b07a45"))
    for k in range(5):
        x0 = ox + 4 + k * 6.4
        cv.shape(ox, oy, ox + 40, oy + 40, rounded(x0, oy + 6, x0 + 6.4, oy + 16, 2.5), rgb("d8463a") if k % 2 == 0 else rgb("f4efe4"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 15, oy + 22, 3), rgb("f2b33d"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 23, oy + 22, 3), rgb("7cc45a"))


def icon_tavern(cv, ox, oy):
    # A mug of ale with its foam and handle.
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 5 ** 2 <= (px - ox - 28) ** 2 + (py - oy - 22) ** 2 <= 8 ** 2 and px > ox + 26,
             rgb("8a5a2b"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 8, oy + 11, ox + 28, oy + 36, 3), vertical(rgb("f6b73c"), rgb("b8741a"), oy + 11, oy + 36))
    for x in (13, 18, 23):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + 16, ox + x + 1.2, oy + 33), (1, 1, 1, 0.3))
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 11, oy + 10, 4.5), circle(ox + 18, oy + 8, 5), circle(ox + 25, oy + 10, 4.5)),
             rgb("fbf6ea"))


def icon_houses(cv, ox, oy):
    # Two houses side by side.
    for (x, y, s) in ((ox + 3, oy + 14, 17), (ox + 18, oy + 9, 19)):
        cv.shape(ox, oy, ox + 40, oy + 40, box(x + 2, y + s * 0.5, x + s - 2, y + s * 1.35), rgb("efe3c8"))
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(x, y + s * 0.55), (x + s / 2, y), (x + s, y + s * 0.55)]), rgb("b8432f"))
        cv.shape(ox, oy, ox + 40, oy + 40, box(x + s * 0.4, y + s * 0.9, x + s * 0.6, y + s * 1.35), rgb("6b4a2b"))


def icon_honour(cv, ox, oy):
    # A five-pointed star on a purple medal.
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 17), rgb("5b2a86"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 15), vertical(rgb("9b5fd1"), rgb("4a1f70"), oy + 5, oy + 35))
    pts = []
    for k in range(10):
        r = 12 if k % 2 == 0 else 5
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((ox + 20 + r * math.cos(a), oy + 21 + r * math.sin(a)))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(pts), rgb("ffd75e"))


def icon_crafting_material(cv, ox, oy):
    # A cog.
    cx, cy = ox + 20, oy + 20

    def cog(px, py):
        d2 = (px - cx) ** 2 + (py - cy) ** 2
        if d2 <= 5 ** 2:
            return False
        if d2 <= 12 ** 2:
            return True
        a = math.degrees(math.atan2(py - cy, px - cx)) % 45
        return d2 <= 17 ** 2 and a < 20
    cv.shape(ox, oy, ox + 40, oy + 40, cog, vertical(rgb("7fd3e6"), rgb("2a7f95"), oy + 3, oy + 37))


def icon_rubble(cv, ox, oy):
    # A heap of broken stones.
    for (x, y, r, c) in ((10, 28, 8, "8a7a68"), (29, 29, 8, "766655"), (20, 25, 9, "a39583"), (16, 15, 6, "b8ab98"),
                         (26, 16, 5, "9c8d7a")):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + y, r), rgb(c))
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x - r * 0.35, oy + y - r * 0.35, r * 0.3), (1, 1, 1, 0.25))


# Each icon token of the texts and its sprite. A small token shows the same
# resource as its large one, a little smaller.
ICONS = [
    ("UI_icon_attack", icon_attack),
    ("UI_icon_ranged", icon_ranged),
    ("UI_icon_base", icon_base),
    ("UI_icon_soldier", icon_soldier),
    ("UI_icon_church", icon_church),
    ("UI_icon_blacksmith", icon_blacksmith),
    ("UI_icon_market", icon_market),
    ("UI_icon_tavern", icon_tavern),
    ("UI_icon_houses", icon_houses),
    ("UI_icon_honour", icon_honour),
    ("UI_icon_crafting_material", icon_crafting_material),
    ("UI_icon_rubble", icon_rubble),
]
SYMBOLS = [
    ("<Gold>", "RE_resource_gold", 1.0),
    ("<Silver>", "RE_resource_silver", 1.0),
    ("<Food>", "RE_resource_food", 1.0),
    ("<Stone>", "RE_resource_stone", 1.0),
    ("<Wood>", "RE_resource_wood", 1.0),
    ("<GoldSmall>", "RE_resource_gold", 0.85),
    ("<SilverSmall>", "RE_resource_silver", 0.85),
    ("<FoodSmall>", "RE_resource_food", 0.85),
    ("<StoneSmall>", "RE_resource_stone", 0.85),
    ("<WoodSmall>", "RE_resource_wood", 0.85),
    ("<CraftingMaterialSmall>", "UI_icon_crafting_material", 0.85),
    ("<HonourSmall>", "UI_icon_honour", 0.85),
    ("<RubbleSmall>", "UI_icon_rubble", 0.85),
    ("<Attack>", "UI_icon_attack", 1.0),
    ("<Ranged>", "UI_icon_ranged", 1.0),
    ("<Base>", "UI_icon_base", 1.0),
    ("<Soldier>", "UI_icon_soldier", 1.0),
    ("<Church>", "UI_icon_church", 1.0),
    ("<Blacksmith>", "UI_icon_blacksmith", 1.0),
    ("<Market>", "UI_icon_market", 1.0),
    ("<Tavern>", "UI_icon_tavern", 1.0),
    ("<Houses>", "UI_icon_houses", 1.0),
]
# The interface fonts: their faces in fallback order and their size.
FONTS = [
    ("Main", ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"], 28),
    ("MainBold", ["DejaVuSans-Bold.ttf", "DejaVuSans.ttf"], 28),
]
# Free places in the atlas for the icons: the rest of the check mark's row,
# then two rows below it.
ICON_PLACES = [(x, 120) for x in (84, 128, 172, 216)] + [(x, y) for y in (164, 208) for x in (0, 44, 88, 132, 176)]


# The files this writes, relative to the content folder.
OUTPUTS = [
    "resources/AtlasAndFontMoldexs/UI_Atlas_tex.png",
    "resources/AtlasAndFontMoldexs/UI_Atlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/UI_Atlas.atlas.json",
] + ["resources/Fonts/%s.font.json" % font for font, _, _ in FONTS]


def legal_buttons(cv, add):
    # The round buttons of the legal panels, in the free column at the right
    # edge: a red cancel button with a cross, a green back button with an
    # arrow pointing left.
    def ring(cx, cy, r, top, bottom, rim):
        cv.shape(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, circle(cx, cy, r), rim)
        cv.shape(cx - r, cy - r, cx + r, cy + r, circle(cx, cy, r - 2), vertical(top, bottom, cy - r, cy + r))
    ring(237, 184, 16, rgb("d0604f"), rgb("7a2419"), rgb("3d120c"))
    cv.shape(221, 168, 253, 200, union(segment(230, 177, 244, 191, 2.6), segment(244, 177, 230, 191, 2.6)),
             rgb("fff4e0"))
    add("RE_panel_cancel_button", 220, 167, 34, 34)
    ring(237, 228, 16, rgb("6fbe6f"), rgb("2f6d35"), rgb("1c3d20"))
    cv.shape(221, 212, 253, 244, union(segment(229, 228, 245, 228, 2.6), segment(229, 228, 236, 221, 2.6),
                                       segment(229, 228, 236, 235, 2.6)), rgb("fff4e0"))
    add("RE_menu_button_back", 220, 211, 34, 34)


def check(content):
    """Writes everything into a scratch folder and compares it with content/."""
    with tempfile.TemporaryDirectory() as scratch:
        write(scratch)
        stale = [name for name in OUTPUTS
                 if not os.path.isfile(os.path.join(content, name))
                 or not filecmp.cmp(os.path.join(scratch, name), os.path.join(content, name), shallow=False)]
    for name in stale:
        print("%s differs from what tools/gen_ui_atlas.py writes" % name)
    return 1 if stale else 0


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    if sys.argv[1:] == ["--check"]:
        sys.exit(check(default))
    write(sys.argv[1] if len(sys.argv) > 1 else default)


def write(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    cv = Canvas(SIZE, SIZE)
    sprites = []

    def add(name, x, y, w, h, border=(0, 0, 0, 0)):
        sprites.append({"name": name, "rect": [x, y, w, h], "border": list(border), "padding": [0, 0, 0, 0]})

    # Solid white, for plain fills and tinted bars.
    cv.shape(0, 0, 8, 8, lambda px, py: True, (1, 1, 1, 1))
    add("UI_white", 2, 2, 4, 4)

    # The panel frame: a gilt rim around a dark slate body (sliced).
    frame(cv, 10, 0, 64, 64, 14, vertical(rgb("f2cf6b"), rgb("a8782a"), 0, 64), rgb("3b4656"), rgb("232a35"), 6)
    add("UI_panel_frame", 10, 0, 64, 64, (18, 18, 18, 18))

    # The header banner: a burgundy band with a light rim (sliced).
    cv.shape(76, 0, 136, 32, rounded(76, 0, 136, 32, 8), rgb("e9c46a"))
    cv.shape(76, 0, 136, 32, rounded(78, 2, 134, 30, 6), vertical(rgb("9b2d30"), rgb("5e1719"), 2, 30))
    add("UI_header", 76, 0, 60, 32, (12, 12, 12, 12))

    # Buttons: normal and pressed (sliced).
    button(cv, 140, 0, 60, 40, rgb("5fae63"), rgb("2f6d35"), rgb("1c3d20"))
    add("UI_button", 140, 0, 60, 40, (14, 14, 14, 14))
    button(cv, 204, 0, 52, 40, rgb("b04a3c"), rgb("6e2219"), rgb("3d120c"))
    add("UI_button_red", 204, 0, 52, 40, (14, 14, 14, 14))

    # An icon slot (sliced). Sprites keep a few pixels apart so filtering at
    # their edges never reaches a neighbour.
    frame(cv, 0, 68, 48, 48, 10, rgb("8a7350"), rgb("4b5566"), rgb("2e3540"), 4)
    add("UI_slot", 0, 68, 48, 48, (12, 12, 12, 12))

    # Resource icons, 40 x 40.
    coin(cv, 72, 88, 18, rgb("ffe58a"), rgb("c48a12"), rgb("f5c542"))
    add("RE_resource_gold", 52, 68, 40, 40)
    coin(cv, 116, 88, 18, rgb("ffffff"), rgb("8d98a6"), rgb("d5dbe3"))
    add("RE_resource_silver", 96, 68, 40, 40)
    # Food: a red fruit with a leaf.
    cv.shape(140, 68, 180, 108, circle(160, 91, 15), vertical(rgb("ff6b5b"), rgb("b3261e"), 76, 106))
    cv.shape(140, 68, 180, 108, lambda px, py: ((px - 165) / 7) ** 2 + ((py - 74) / 3.5) ** 2 <= 1, rgb("4caf50"))
    cv.shape(140, 68, 180, 108, circle(155, 85, 3), (1, 1, 1, 0.55))
    add("RE_resource_food", 140, 68, 40, 40)
    # Stone: a grey block.
    cv.shape(184, 68, 224, 108, rounded(188, 76, 220, 104, 6), vertical(rgb("c9ced6"), rgb("6c737d"), 76, 104))
    cv.shape(184, 68, 224, 108, rounded(192, 79, 208, 86, 3), (1, 1, 1, 0.35))
    add("RE_resource_stone", 184, 68, 40, 40)
    # Wood: a log with its rings.
    cv.shape(0, 120, 40, 160, rounded(4, 132, 36, 152, 9), vertical(rgb("b07a45"), rgb("6b4423"), 132, 152))
    cv.shape(0, 120, 40, 160, circle(27, 142, 8), rgb("e8c48f"))
    cv.shape(0, 120, 40, 160, lambda px, py: 4.5 ** 2 <= (px - 27) ** 2 + (py - 142) ** 2 <= 5.5 ** 2, rgb("a0703e"))
    add("RE_resource_wood", 0, 120, 40, 40)

    # A check mark.
    def tick(px, py):
        def near(ax, ay, bx, by, w):
            dx, dy = bx - ax, by - ay
            t = max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            return (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2 <= w * w
        return near(50, 140, 58, 150, 3.2) or near(58, 150, 72, 130, 3.2)
    cv.shape(44, 124, 80, 160, tick, rgb("7ddc6f"))
    add("UI_checkmark", 44, 124, 36, 36)

    legal_buttons(cv, add)

    assert len(ICONS) <= len(ICON_PLACES)
    for (name, draw), (x, y) in zip(ICONS, ICON_PLACES):
        draw(cv, x, y)
        add(name, x, y, 40, 40)

    with open(os.path.join(out_dir, "UI_Atlas_tex.png"), "wb") as f:
        f.write(png_bytes(SIZE, SIZE, cv.rgba8))
    with open(os.path.join(out_dir, "UI_Atlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/UI_Atlas_tex", "pixel_size": 1,
             "sprites": sprites}
    with open(os.path.join(out_dir, "UI_Atlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")

    names = {sprite["name"] for sprite in sprites}
    fonts_dir = os.path.join(content, "resources", "Fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    for font, faces, size in FONTS:
        symbols = []
        for sequence, sprite, scale in SYMBOLS:
            assert sprite in names, sprite
            symbols.append({"sequence": sequence, "atlas": "AtlasAndFontMoldexs/UI_Atlas", "sprite": sprite,
                            "scale": scale, "offset": [0, -1]})
        with open(os.path.join(fonts_dir, font + ".font.json"), "w") as f:
            json.dump({"format": "engine.font/1", "faces": faces, "default_size": size, "symbols": symbols}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
