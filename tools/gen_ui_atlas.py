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
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_placeholder_assets import png_bytes  # noqa: E402

SIZE = 256
PORTRAIT_CELL = 64  # the units' portraits: 60 pixels and a gap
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


def icon_time(cv, ox, oy):
    # An hourglass in a wooden frame.
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 9, oy + 4, ox + 31, oy + 8), box(ox + 9, oy + 32, ox + 31, oy + 36)),
             rgb("8a5a2b"))
    glass = polygon([(ox + 12, oy + 8), (ox + 28, oy + 8), (ox + 21.5, oy + 20), (ox + 28, oy + 32), (ox + 12, oy + 32),
                     (ox + 18.5, oy + 20)])
    cv.shape(ox, oy, ox + 40, oy + 40, glass, rgb("d8ecf4"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 14, oy + 31), (ox + 26, oy + 31), (ox + 20, oy + 24)]), rgb("e9c46a"))


def icon_rubble(cv, ox, oy):
    # A heap of broken stones.
    for (x, y, r, c) in ((10, 28, 8, "8a7a68"), (29, 29, 8, "766655"), (20, 25, 9, "a39583"), (16, 15, 6, "b8ab98"),
                         (26, 16, 5, "9c8d7a")):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + y, r), rgb(c))
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x - r * 0.35, oy + y - r * 0.35, r * 0.3), (1, 1, 1, 0.25))


def icon_defence(cv, ox, oy):
    # A steel kite shield with a gilt rim and boss: what the armour and the
    # shield add to a unit's defence.
    outline = [(ox + 6, oy + 4), (ox + 34, oy + 4), (ox + 34, oy + 16), (ox + 20, oy + 38), (ox + 6, oy + 16)]
    inner = [(ox + 9, oy + 7), (ox + 31, oy + 7), (ox + 31, oy + 15.5), (ox + 20, oy + 33.5), (ox + 9, oy + 15.5)]
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(outline), rgb("d9a93a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(inner), vertical(rgb("f4f6f8"), rgb("7d8793"), oy + 7, oy + 34))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 16, 4), rgb("d9a93a"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 19, oy + 15, 1.5), (1, 1, 1, 0.7))


def icon_charge(cv, ox, oy):
    # A couched lance with its red guard, rushing right past three streaks.
    for k, y in enumerate((13, 20, 27)):
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 2 + 2 * k, oy + y, ox + 11 + 2 * k, oy + y, 1.3), rgb("f2b33d"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 13, oy + 27, ox + 31, oy + 14, 2.0), rgb("8a5a2b"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 38, oy + 8), (ox + 28.5, oy + 12.5), (ox + 32, oy + 17)]),
             rgb("d5dbe3"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 14, oy + 20), (ox + 21, oy + 30), (ox + 13, oy + 31)]),
             rgb("c8372d"))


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
    ("UI_icon_time", icon_time),
    ("UI_icon_defence", icon_defence),
    ("UI_icon_charge", icon_charge),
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
# The bracelet currency, the list bullet and the rank star (one per rank
# step), drawn by symbol_icons.
SYMBOLS += [
    ("<Bracelet>", "UI_icon_bracelet", 1.0),
    ("<BULLET>", "UI_icon_bullet", 1.0),
    ("<RANK0>", "UI_icon_rank_star", 0.85),
    # The army panels' rank star (the same star under the army layout's tag).
    ("<Star>", "UI_icon_rank_star", 0.85),
    # The upgrade panel's time, the requirements' tick and the fortune
    # teller's price.
    ("<TIME>", "UI_icon_time", 0.85),
    ("<Tick>", "UI_checkmark", 0.8),
    ("<GOLD>", "RE_resource_gold", 0.85),
    # The crafting texts' crafting material (the cost lines' tag), the unit
    # stats' defence and charge, and the rank star of a rank not reached.
    ("<Craft>", "UI_icon_crafting_material", 1.0),
    ("<Defence>", "UI_icon_defence", 1.0),
    ("<Charge>", "UI_icon_charge", 1.0),
    ("<StarDisabled>", "UI_icon_rank_star_disabled", 0.85),
]
# The interface fonts: their faces in fallback order and their size.
FONTS = [
    ("Main", ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"], 28),
    ("MainBold", ["DejaVuSans-Bold.ttf", "DejaVuSans.ttf"], 28),
]
# Free places in the atlas for the icons: the rest of the check mark's row,
# then two rows below it; the icons past these go in a row of their own
# below the portraits (ICON_ROW_HEIGHT).
ICON_PLACES = [(x, 120) for x in (84, 128, 172, 216)] + [(x, y) for y in (164, 208) for x in (0, 44, 88, 132, 176)]
ICON_ROW_HEIGHT = 44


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


def symbol_icons(cv, add):
    # In the free band below the header banner and the buttons: the bracelet
    # (a silver band with a blue stone), the bullet (a light dot, narrower
    # than tall so that the text after it keeps close) and the rank star.
    def band(px, py):
        d = ((px - 93) / 12.5) ** 2 + ((py - 52) / 9) ** 2
        return 0.55 <= d <= 1
    cv.shape(78, 35, 108, 65, band, vertical(rgb("f4f7fb"), rgb("7d8a99"), 42, 62))
    cv.shape(78, 35, 108, 65, rounded(87, 37, 99, 47, 4), rgb("2a3a66"))
    cv.shape(78, 35, 108, 65, rounded(88.5, 38.5, 97.5, 45.5, 3), vertical(rgb("9fd3ff"), rgb("2f6fd0"), 38, 46))
    cv.shape(78, 35, 108, 65, circle(91, 40.5, 1.3), (1, 1, 1, 0.8))
    add("UI_icon_bracelet", 78, 35, 30, 30)
    cv.shape(142, 43, 156, 65, circle(149, 55, 4), rgb("f3ead6"))
    add("UI_icon_bullet", 142, 43, 14, 22)
    star = polygon([(170 + 13 * math.cos(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45) + 14,
                     43 + 13 * math.sin(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45) + 12)
                    for k in range(10)])
    cv.shape(160, 42, 200, 66, star, vertical(rgb("ffe58a"), rgb("c48a12"), 43, 65))
    add("UI_icon_rank_star", 170, 42, 28, 24)
    # The same star, dim and grey, for a rank not reached yet.
    dim = polygon([(212 + 13 * math.cos(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45) + 14,
                    43 + 13 * math.sin(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45) + 12)
                   for k in range(10)])
    cv.shape(202, 42, 242, 66, dim, vertical(rgb("a7abb2"), rgb("5b6068"), 43, 65))
    add("UI_icon_rank_star_disabled", 212, 42, 28, 24)


def check(content):
    """Writes everything into a scratch folder and compares it with content/."""
    with tempfile.TemporaryDirectory() as scratch:
        write(scratch)
        write_realm_icons(scratch)
        write_kit_atlas(scratch)
        write_battle_atlas(scratch)
        write_height_levels(scratch)
        write_battle_effect_icons(scratch)
        write_crafting_atlas(scratch)
        write_building_panels_atlas(scratch)
        stale = [name for name in OUTPUTS + REALM_ICON_OUTPUTS + KIT_OUTPUTS + BATTLE_OUTPUTS
                 + HEIGHT_LEVEL_OUTPUTS + BATTLE_EFFECT_OUTPUTS + CRAFTING_OUTPUTS + BUILDING_PANELS_OUTPUTS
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
    write_realm_icons(sys.argv[1] if len(sys.argv) > 1 else default)
    write_kit_atlas(sys.argv[1] if len(sys.argv) > 1 else default)
    write_battle_atlas(sys.argv[1] if len(sys.argv) > 1 else default)
    write_height_levels(sys.argv[1] if len(sys.argv) > 1 else default)
    write_battle_effect_icons(sys.argv[1] if len(sys.argv) > 1 else default)
    write_crafting_atlas(sys.argv[1] if len(sys.argv) > 1 else default)
    write_building_panels_atlas(sys.argv[1] if len(sys.argv) > 1 else default)


def write(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    portraits = portrait_names()
    height = SIZE + PORTRAIT_CELL * ((len(portraits) + 3) // 4)
    icon_places = ICON_PLACES + [(x, height + 2) for x in range(0, SIZE - 40, 44)]
    if len(ICONS) > len(ICON_PLACES):
        height += ICON_ROW_HEIGHT
    cv = Canvas(SIZE, height)
    sprites = []

    def add(name, x, y, w, h, border=(0, 0, 0, 0)):
        sprites.append({"name": name, "rect": [x, y, w, h], "border": list(border), "padding": [0, 0, 0, 0]})

    # The units' portraits (the confirmation panels' unit pictures), four to
    # a row below the rest.
    stems = [s[0] for s in portrait_stems()]
    for i, name in enumerate(portraits):
        stem = name[len("portrait_"):]
        gold = stem.endswith("_gold") and stem[:-len("_gold")] in stems
        if gold:
            stem = stem[:-len("_gold")]
        x, y = 2 + PORTRAIT_CELL * (i % 4), SIZE + 2 + PORTRAIT_CELL * (i // 4)
        portrait_picture(cv, x, y, PORTRAIT_CELL - 4, stem, stems.index(stem), gold)
        add(name, x, y, PORTRAIT_CELL - 4, PORTRAIT_CELL - 4)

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
    symbol_icons(cv, add)

    assert len(ICONS) <= len(icon_places)
    for (name, draw), (x, y) in zip(ICONS, icon_places):
        draw(cv, x, y)
        add(name, x, y, 40, 40)

    with open(os.path.join(out_dir, "UI_Atlas_tex.png"), "wb") as f:
        f.write(png_bytes(SIZE, height, cv.rgba8))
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


# ---- the realm interface's icon atlas ---------------------------------------------------------
# The building pictures of the construction menu, its tabs, the herd option
# icons and the construction popup's time and pointer, in an atlas of their
# own ("AtlasAndFontMoldexs/RE_2DUIIconAtlas"): 40 x 40 tiles, 12 to a row.
REALM_ICON_SIZE = (512, 2048)
REALM_ICON_OUTPUTS = [
    "resources/AtlasAndFontMoldexs/RE_2DUIIconAtlas_tex.png",
    "resources/AtlasAndFontMoldexs/RE_2DUIIconAtlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/RE_2DUIIconAtlas.atlas.json",
]
# Tile colours by construction page.
PAGE_COLOURS = {"city": ("5b7fb8", "2f4f82"), "rural": ("6fae5a", "3c7030"), "military": ("b85a4f", "7a2a24"),
                "land": ("a8865a", "6b5230"), "plain": ("7d8794", "4a525c")}


def g_house(cv, ox, oy, x=10, y=12, w=20, light="f3ead6", roof="b8432f"):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x + 2, oy + y + w * 0.45, ox + x + w - 2, oy + y + w * 1.2), rgb(light))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + x, oy + y + w * 0.5), (ox + x + w / 2, oy + y),
                                                (ox + x + w, oy + y + w * 0.5)]), rgb(roof))


def g_castle(cv, ox, oy, light="e6e2da"):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 9, oy + 14, ox + 31, oy + 33), rgb(light))
    for x in (9, 15, 21, 27):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + 9, ox + x + 4, oy + 14), rgb(light))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 17, oy + 22, ox + 23, oy + 33, 3), rgb("4a3a2a"))


def g_tower(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 14, oy + 12, ox + 26, oy + 33), rgb("e6e2da"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 12, oy + 13), (ox + 20, oy + 5), (ox + 28, oy + 13)]), rgb("8c2d27"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18, oy + 17, ox + 22, oy + 22), rgb("4a3a2a"))


def g_field(cv, ox, oy):
    for i, y in enumerate((12, 18, 24, 30)):
        cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 7, oy + y, ox + 33, oy + y + 4, 2),
                 rgb("f2d46b" if i % 2 == 0 else "c9a23a"))


def g_tree(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18, oy + 24, ox + 22, oy + 34), rgb("6b4423"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 9, oy + 27), (ox + 20, oy + 6), (ox + 31, oy + 27)]), rgb("d9f0c4"))


def g_rock(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 7, oy + 32), (ox + 13, oy + 16), (ox + 22, oy + 11),
                                                (ox + 31, oy + 19), (ox + 34, oy + 32)]), rgb("d5d9df"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 16, oy + 22, ox + 24, oy + 27, 1.2), rgb("6c737d"))


def g_mug(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 11, oy + 13, ox + 27, oy + 33, 3), rgb("f6c15a"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 4 ** 2 <= (px - ox - 28) ** 2 + (py - oy - 23) ** 2 <= 6.5 ** 2
             and px > ox + 27, rgb("f6c15a"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 14, oy + 12, 4), circle(ox + 20, oy + 10, 4.5),
                                             circle(ox + 25, oy + 12, 4)), rgb("fbf6ea"))


def g_cross(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 17, oy + 7, ox + 23, oy + 34), box(ox + 10, oy + 14, ox + 30, oy + 20)),
             rgb("f7e7a8"))


def g_stall(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 9, oy + 20, ox + 31, oy + 33), rgb("f3ead6"))
    for i, x in enumerate(range(7, 33, 5)):
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + x, oy + 20), (ox + x + 2.5, oy + 10), (ox + x + 5, oy + 20)]),
                 rgb("e04b3c" if i % 2 == 0 else "fbf6ea"))


def g_anvil(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 6, oy + 15), (ox + 33, oy + 15), (ox + 27, oy + 22), (ox + 25, oy + 27),
                                                (ox + 30, oy + 33), (ox + 10, oy + 33), (ox + 15, oy + 27), (ox + 14, oy + 21)]),
             rgb("cfd4dc"))


def g_sheep(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 15, oy + 20, 6), circle(ox + 22, oy + 18, 7), circle(ox + 27, oy + 23, 6),
                                             circle(ox + 18, oy + 25, 6)), rgb("fbf8f0"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 10, oy + 19, 3.5), rgb("3a3a3a"))
    for x in (15, 25):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + 29, ox + x + 2, oy + 34), rgb("3a3a3a"))


def g_cow(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 10, oy + 15, ox + 32, oy + 28, 5), rgb("f3ead6"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 3.5), rgb("4a3a2a"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 4, oy + 13, ox + 12, oy + 22, 3), rgb("e9d9bd"))
    for x in (12, 28):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + 27, ox + x + 2.5, oy + 34), rgb("f3ead6"))


def g_target(cv, ox, oy):
    for r, c in ((13, "fbf6ea"), (9.5, "d6453a"), (6, "fbf6ea"), (2.5, "d6453a")):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, r), rgb(c))


def g_horseshoe(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 6 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 18) ** 2 <= 11 ** 2
             and py < oy + 30, rgb("dfe3ea"))


def g_shield(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 9, oy + 8), (ox + 31, oy + 8), (ox + 31, oy + 20), (ox + 20, oy + 34),
                                                (ox + 9, oy + 20)]), rgb("f2d46b"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 18.5, oy + 10, ox + 21.5, oy + 30), box(ox + 11, oy + 15, ox + 29, oy + 18)),
             rgb("8c2d27"))


def g_gear(cv, ox, oy):
    def gear(px, py):
        dx, dy = px - ox - 20, py - oy - 20
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        outer = 12 if math.cos(8 * a) > 0 else 9.5
        return 4 <= r <= outer
    cv.shape(ox, oy, ox + 40, oy + 40, gear, rgb("dfe3ea"))


def g_road(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 15, oy + 6), (ox + 25, oy + 6), (ox + 32, oy + 34), (ox + 8, oy + 34)]),
             rgb("d9c39a"))
    for y in (9, 18, 27):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 19, oy + y, ox + 21, oy + y + 5), rgb("fbf6ea"))


def g_dam(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 6, oy + 24, ox + 34, oy + 33), rgb("6fb6e0"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 6, oy + 12, ox + 34, oy + 24), rgb("d5d9df"))
    for x in (12, 20, 28):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x - 0.6, oy + 12, ox + x + 0.6, oy + 24), rgb("6c737d"))


def g_bridge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 5, oy + 28, ox + 35, oy + 34), rgb("6fb6e0"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: py >= oy + 14 and py <= oy + 28 and ox + 5 <= px <= ox + 35 and
             (px - ox - 20) ** 2 + (py - oy - 30) ** 2 >= 9 ** 2, rgb("c9a06a"))


def g_boat(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 6, oy + 24), (ox + 34, oy + 24), (ox + 28, oy + 32), (ox + 12, oy + 32)]),
             rgb("c9a06a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 6), (ox + 20, oy + 22), (ox + 31, oy + 22)]), rgb("fbf6ea"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 19, oy + 6, ox + 20.5, oy + 24), rgb("6b4423"))


def g_arrow(cv, ox, oy, up=True):
    pts = [(ox + 20, oy + 6), (ox + 32, oy + 19), (ox + 24, oy + 19), (ox + 24, oy + 34), (ox + 16, oy + 34),
           (ox + 16, oy + 19), (ox + 8, oy + 19)]
    if not up:
        pts = [(x, 2 * oy + 40 - y) for x, y in pts]
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(pts), rgb("fbf6ea"))


def g_two_houses(cv, ox, oy):
    g_house(cv, ox, oy, 4, 14, 16)
    g_house(cv, ox, oy, 19, 9, 18)


def g_mansion(cv, ox, oy):
    g_house(cv, ox, oy, 6, 10, 28, roof="4f3a8a")


def g_slums(cv, ox, oy):
    g_house(cv, ox, oy, 11, 15, 17, light="c9b58f", roof="7a6548")


BUILDINGS = [
    ("RE_building_landfill", "land", g_rock), ("RE_building_castle", "city", g_castle),
    ("RE_building_farm", "rural", g_field), ("RE_building_woodcutter", "rural", g_tree),
    ("RE_building_quarry", "rural", g_rock), ("RE_building_tavern", "city", g_mug),
    ("RE_building_church", "military", g_cross), ("RE_building_market", "city", g_stall),
    ("RE_building_blacksmith", "city", g_anvil), ("RE_building_slums", "city", g_slums),
    ("RE_building_houses", "city", g_two_houses), ("RE_building_mansion", "city", g_mansion),
    ("RE_building_sheep", "rural", g_sheep), ("RE_building_cattle", "rural", g_cow),
    ("RE_building_barracks", "military", g_tower), ("RE_building_archery_range", "military", g_target),
    ("RE_building_stable", "military", g_horseshoe), ("RE_building_knights_manor", "military", g_shield),
    ("RE_building_workshop", "military", g_gear), ("RE_building_road", "land", g_road),
    ("RE_building_dam", "land", g_dam), ("RE_building_bridge", "land", g_bridge),
    ("RE_building_harbour", "rural", g_boat), ("RE_building_raise_terrain", "land", lambda cv, x, y: g_arrow(cv, x, y, True)),
    ("RE_building_lower_terrain", "land", lambda cv, x, y: g_arrow(cv, x, y, False)),
    ("RE_building_viking_barracks", "military", g_boat), ("RE_building_normal", "plain", g_house),
]
TABS = [("RE_tab_city", "city", g_castle), ("RE_tab_rural", "rural", g_field), ("RE_tab_military", "military", g_shield),
        ("RE_tab_construction", "land", g_road)]


def g_clear(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 10, oy + 30, ox + 30, oy + 10, 3), rgb("c9a06a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 6, oy + 26), (ox + 14, oy + 34), (ox + 18, oy + 30), (ox + 10, oy + 22)]),
             rgb("f2d46b"))


def g_x(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 11, oy + 11, ox + 29, oy + 29, 3.2),
                                             segment(ox + 29, oy + 11, ox + 11, oy + 29, 3.2)), rgb("f06a5a"))


def g_gold(cv, ox, oy):
    coin(cv, ox + 20, oy + 20, 15, rgb("ffe58a"), rgb("c48a12"), rgb("f5c542"))


def g_time(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 15), rgb("fbf6ea"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 12.5), rgb("3b4656"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 20, oy + 20, ox + 20, oy + 11, 1.6),
                                             segment(ox + 20, oy + 20, ox + 26, oy + 23, 1.6)), rgb("fbf6ea"))


def g_padlock(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 4.5 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 17) ** 2 <= 7.5 ** 2
             and py < oy + 19, rgb("cfd4dc"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 10, oy + 18, ox + 30, oy + 34, 3), rgb("f2c23a"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 25, 2.5), rgb("6b4a12"))


def g_pointer(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 4, oy + 6), (ox + 36, oy + 6), (ox + 20, oy + 30)]), rgb("e9c46a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 9, oy + 6), (ox + 31, oy + 6), (ox + 20, oy + 24)]), rgb("2e3540"))


def g_ring(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 19), rgb("e9c46a"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 16.5), vertical(rgb("4b5566"), rgb("2e3540"), oy + 3, oy + 37))


# The pictures of the features a celebration announces in its frame: the
# missions (a sword over green fields), the battle quests (a scroll on blue),
# the duels (two shields face to face on red) and the viking outposts (a
# longship's striped sail on the sea).
def g_feature_ground(cv, ox, oy, top, bottom):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 1, oy + 1, ox + 39, oy + 39, 5), vertical(rgb(top), rgb(bottom), oy + 1, oy + 39))


def g_feature_missions(cv, ox, oy):
    g_feature_ground(cv, ox, oy, "9fd07a", "3c7030")
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 12, oy + 30, ox + 29, oy + 9, 2.2), rgb("e6e9ee"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 11, oy + 22, ox + 20, oy + 31, 2), rgb("8a5a2b"))


def g_feature_quests(cv, ox, oy):
    g_feature_ground(cv, ox, oy, "86a9dc", "2f4f82")
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 10, oy + 9, ox + 30, oy + 31, 3), rgb("f3e6c4"))
    for y in (15, 20, 25):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 14, oy + y, ox + 26, oy + y + 1.5), rgb("7a5a3a"))


def g_feature_duels(cv, ox, oy):
    g_feature_ground(cv, ox, oy, "e08a7a", "7a2a24")
    for cx, colour in ((13, "d9dde4"), (27, "f2c14e")):
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + cx - 7, oy + 10), (ox + cx + 7, oy + 10), (ox + cx + 7, oy + 22),
                                                     (ox + cx, oy + 31), (ox + cx - 7, oy + 22)]), rgb(colour))


def g_feature_vikings(cv, ox, oy):
    g_feature_ground(cv, ox, oy, "5a7fa8", "1f3550")
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 7, oy + 28), (ox + 33, oy + 28), (ox + 28, oy + 33), (ox + 12, oy + 33)]), rgb("6b4a2a"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 19, oy + 7, ox + 21, oy + 28), rgb("4a3420"))
    for i, colour in enumerate(("c0392b", "f3ead6", "c0392b")):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 11 + 6 * i, oy + 9, ox + 17 + 6 * i, oy + 24), rgb(colour))


OTHER_ICONS = [("RE_icon_clear", g_clear), ("RE_icon_cross", g_x), ("RE_resource_gold", g_gold), ("RE_icon_time", g_time),
               ("RE_icon_padlock", g_padlock), ("RE_popup_arrow", g_pointer), ("RE_options_ring", g_ring),
               ("RE_backgrounds_singleplayer", g_feature_missions), ("RE_backgrounds_battle_quests", g_feature_quests),
               ("RE_backgrounds_pvp", g_feature_duels), ("RE_backgrounds_viking_outposts", g_feature_vikings)]


# ---- the cell information panel's icons: worker thumbnails, frost, crops ----

def g_person(cv, ox, oy, body, head="f0d2b0", empty=False):
    if empty:
        cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 9 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 14) ** 2 <= 7 ** 2 * 1.0
                 or 8 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 14) ** 2 <= 9 ** 2, rgb(body, 0.8))
        cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 9, oy + 24, ox + 31, oy + 37, 5), rgb(body, 0.35))
        return
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 13, 7), rgb(head))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 9, oy + 22, ox + 31, oy + 38, 6), rgb(body))


def g_soldier_thumb(cv, ox, oy):
    g_person(cv, ox, oy, "8a97a8")
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 12, oy + 10), (ox + 28, oy + 10), (ox + 20, oy + 3)]), rgb("cfd4dc"))


def g_either_empty(cv, ox, oy):
    g_person(cv, ox, oy, "9aa3b0", empty=True)
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 30, oy + 6, ox + 10, oy + 34, 1.6), rgb("e9c46a"))


def g_frost(cv, ox, oy):
    for ax, ay, bx, by in ((20, 4, 20, 36), (6, 12, 34, 28), (6, 28, 34, 12)):
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + ax, oy + ay, ox + bx, oy + by, 1.8), rgb("dff4ff", 0.9))


def g_sprout(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 19, oy + 16, ox + 21, oy + 34), rgb("4f8f3a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 22), (ox + 9, oy + 14), (ox + 12, oy + 24)]), rgb("7cc653"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 18), (ox + 31, oy + 10), (ox + 28, oy + 21)]), rgb("7cc653"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 8, oy + 33, ox + 32, oy + 37, 2), rgb("7a5a3a"))


def g_wheat(cv, ox, oy):
    for x in (13, 20, 27):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x - 0.8, oy + 14, ox + x + 0.8, oy + 36), rgb("b8923a"))
        for k in range(4):
            cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + 6 + k * 3, 2.4), rgb("f2cf6b"))


def g_grass_tuft(cv, ox, oy):
    for a, b in ((8, 14), (14, 6), (20, 10), (26, 5), (32, 13)):
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + a - 3, oy + 36), (ox + a + 3, oy + 36), (ox + a, oy + b)]),
                 rgb("6fbf4a"))


def g_mud(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 5, oy + 22, ox + 35, oy + 36, 7), rgb("7a5a3a"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 14, oy + 27, 2.5), rgb("5b4128"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 25, oy + 30, 2), rgb("5b4128"))


def g_drop(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 20, oy + 25, 10),
                                             polygon([(ox + 20, oy + 4), (ox + 11, oy + 21), (ox + 29, oy + 21)])),
             rgb("5aa9e6"))


def g_reeds(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 4, oy + 30, ox + 36, oy + 37, 3), rgb("3f7fb0"))
    for x, top in ((12, 8), (20, 4), (28, 10)):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x - 1, oy + top, ox + x + 1, oy + 32), rgb("6f9a3a"))
        cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + x - 2.5, oy + top, ox + x + 2.5, oy + top + 8, 2), rgb("7a5230"))


CELL_INFO_ICONS = [
    ("RE_thumbnail_worker", lambda cv, x, y: g_person(cv, x, y, "a6784a")),
    ("RE_thumbnail_skilled_worker", lambda cv, x, y: g_person(cv, x, y, "3f6fb0")),
    ("RE_thumbnail_soldier", g_soldier_thumb),
    ("RE_thumbnail_skilled_worker_empty", lambda cv, x, y: g_person(cv, x, y, "6f8fc0", empty=True)),
    ("RE_thumbnail_skilled_slash_worker_empty", g_either_empty),
    ("RE_progress_frost", g_frost),
    ("WheatSprout", g_sprout), ("Wheat", g_wheat), ("Grass", g_grass_tuft), ("Mud", g_mud),
    ("Irrigated", g_drop), ("WetlandsSmall", g_reeds),
]


# ---- the cell icons' frames and badges ---------------------------------------------------------
# The round and the diamond frame every cell icon stands in, and the badges
# the realm's warnings, work and hunting tracks show in them.
def g_round_frame(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 19), rgb("f2d46b"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 16), vertical(rgb("3d4a5e"), rgb("1f2733"), oy + 4, oy + 36))


def g_diamond_frame(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 1), (ox + 39, oy + 20), (ox + 20, oy + 39), (ox + 1, oy + 20)]),
             rgb("f2d46b"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 5), (ox + 35, oy + 20), (ox + 20, oy + 35), (ox + 5, oy + 20)]),
             vertical(rgb("5e3a3a"), rgb("2e1c1c"), oy + 5, oy + 35))


def g_exclamation(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 20, oy + 8, ox + 20, oy + 24, 3.5), rgb("ffd23f"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 31, 3.2), rgb("ffd23f"))


def g_paw(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 25, 7), rgb("c9a06a"))
    for dx, dy in ((-9, 14), (-3, 11), (3, 11), (9, 14)):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20 + dx, oy + dy, 2.8), rgb("c9a06a"))


def g_axe(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 12, oy + 32, ox + 26, oy + 12, 2.2), rgb("a8865a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 22, oy + 8), (ox + 33, oy + 12), (ox + 28, oy + 21), (ox + 21, oy + 16)]),
             rgb("d8dde3"))


def g_no_worker(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 14, 5), rgb("f0d2b0"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 13, oy + 20, ox + 27, oy + 33, 4), rgb("a6784a"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 9, oy + 9, ox + 31, oy + 31, 2.5), rgb("f06a5a"))


CELL_ICON_SPRITES = [("RE_resource_frame", g_round_frame), ("RE_resource_frame_diamond", g_diamond_frame),
                     ("RE_icon_exclamation", g_exclamation), ("RE_icon_hunt_track_count", g_paw),
                     ("RE_icon_felling", g_axe), ("RE_icon_no_worker", g_no_worker)]



# ---- marks over cells: the tutorial's arrow and the neighbour-bonus star ----
# The arrow is white, so the tutorial's colour tints it, with a dark rim that
# keeps it readable on bright ground; it points down at the cell. The star
# marks a neighbour that adds to the selected cell's bonus.
def g_tutorial_arrow(cv, ox, oy):
    rim = [(ox + 12, oy + 2), (ox + 28, oy + 2), (ox + 28, oy + 18), (ox + 37, oy + 18), (ox + 20, oy + 38),
           (ox + 3, oy + 18), (ox + 12, oy + 18)]
    body = [(ox + 15, oy + 5), (ox + 25, oy + 5), (ox + 25, oy + 21), (ox + 31, oy + 21), (ox + 20, oy + 34),
            (ox + 9, oy + 21), (ox + 15, oy + 21)]
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(rim), rgb("2e3540"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(body), rgb("ffffff"))


def g_placement_bonus(cv, ox, oy):
    def star(r_out, r_in):
        pts = []
        for i in range(10):
            r = r_out if i % 2 == 0 else r_in
            a = math.pi / 2 + i * math.pi / 5
            pts.append((ox + 20 + r * math.cos(a), oy + 21 - r * math.sin(a)))
        return polygon(pts)
    cv.shape(ox, oy, ox + 40, oy + 40, star(18, 8), rgb("6b4a10"))
    cv.shape(ox, oy, ox + 40, oy + 40, star(14.5, 6.2), vertical(rgb("ffe27a"), rgb("e0a020"), oy + 4, oy + 36))


MARK_SPRITES = [("RE_TutorialArrow", g_tutorial_arrow), ("RE_icon_placement_bonus", g_placement_bonus)]


# ---- the worker-change badge: a worker, a craftsman and the ring around them ----
def g_worker_change(cv, ox, oy):
    g_person(cv, ox, oy, "c8a064")


def g_skilled_change(cv, ox, oy):
    g_person(cv, ox, oy, "5f86c8")
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 11, oy + 8), (ox + 29, oy + 8), (ox + 20, oy + 1)]), rgb("e9c46a"))


def g_change_ring(cv, ox, oy):
    # Only the rim: the ring draws over the worker it surrounds.
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 16 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 20) ** 2 <= 19 ** 2,
             rgb("f2cf6b"))


# The resources a pickup shows over its cell (gold is among OTHER_ICONS):
# the same pictures as the status bar's, on the icon atlas's 40 x 40 tiles.
def g_silver(cv, ox, oy):
    coin(cv, ox + 20, oy + 20, 15, rgb("ffffff"), rgb("8d98a6"), rgb("d5dbe3"))


def g_food(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 23, 15), vertical(rgb("ff6b5b"), rgb("b3261e"), oy + 8, oy + 38))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 25) / 7) ** 2 + ((py - oy - 6) / 3.5) ** 2 <= 1,
             rgb("4caf50"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 15, oy + 17, 3), (1, 1, 1, 0.55))


def g_stone(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 4, oy + 8, ox + 36, oy + 36, 6),
             vertical(rgb("c9ced6"), rgb("6c737d"), oy + 8, oy + 36))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 8, oy + 11, ox + 24, oy + 18, 3), (1, 1, 1, 0.35))


def g_wood(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 4, oy + 12, ox + 36, oy + 32, 9),
             vertical(rgb("b07a45"), rgb("6b4423"), oy + 12, oy + 32))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 27, oy + 22, 8), rgb("e8c48f"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 4.5 ** 2 <= (px - ox - 27) ** 2 + (py - oy - 22) ** 2 <= 5.5 ** 2,
             rgb("a0703e"))


PICKUP_RESOURCE_SPRITES = [("RE_resource_silver", g_silver), ("RE_resource_food", g_food),
                           ("RE_resource_stone", g_stone), ("RE_resource_wood", g_wood)]

WORKER_CHANGE_SPRITES = [("RE_icon_worker", g_worker_change), ("RE_icon_worker_skilled", g_skilled_change),
                         ("RE_worker_change_ring", g_change_ring)]

# ---- the height levels' digits and the outline of highlighted cells -------------------------------
# A 3 x 3 atlas of the level digits 0 to 6 drawn as seven segments (level n
# in tile 7 - n, counted from the top right, three to a row; mirrored, as
# the squares take them with u running against x), the material of
# the selected cell's height-level squares, and that of the outline walls.
HEIGHT_LEVEL_OUTPUTS = [
    "resources/Realm/UI/HeightLevels_tex.png",
    "resources/Realm/UI/HeightLevels_tex.tex.json",
    "resources/Realm/UI/HeightLevels.mat.json",
    "resources/Realm/UI/AreaHighlight.mat.json",
]
SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc"}


def write_height_levels(content):
    out_dir = os.path.join(content, "resources", "Realm", "UI")
    os.makedirs(out_dir, exist_ok=True)
    tile_size = 64
    cv = Canvas(tile_size * 3, tile_size * 3)
    for level, lit in SEGMENTS.items():
        k = 7 - level
        # The texture's rows count from the bottom, as its coordinates do.
        ox, oy = tile_size * (2 - k % 3), tile_size * (2 - k // 3)
        cv.shape(ox, oy, ox + tile_size, oy + tile_size, rounded(ox + 6, oy + 6, ox + 58, oy + 58, 12), rgb("1f2733", 0.8))
        x0, x1, y0, y1, y2 = ox + 42, ox + 22, oy + 14, oy + 32, oy + 50
        bars = {"a": (x0, y0, x1, y0), "b": (x1, y0, x1, y1), "c": (x1, y1, x1, y2), "d": (x0, y2, x1, y2),
                "e": (x0, y1, x0, y2), "f": (x0, y0, x0, y1), "g": (x0, y1, x1, y1)}
        for name in lit:
            ax, ay, bx, by = bars[name]
            cv.shape(ox, oy, ox + tile_size, oy + tile_size, segment(ax, ay, bx, by, 3.2), rgb("fbf1c7"))
    with open(os.path.join(out_dir, "HeightLevels_tex.png"), "wb") as f:
        f.write(png_bytes(cv.w, cv.h, cv.rgba8))
    with open(os.path.join(out_dir, "HeightLevels_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    for name, properties in (("HeightLevels", {"_MainTex": {"texture": "Realm/UI/HeightLevels_tex"},
                                               "_Color": [1, 1, 1, 1]}),
                             ("AreaHighlight", {"_Color": [1.0, 0.84, 0.3, 0.75]})):
        with open(os.path.join(out_dir, name + ".mat.json"), "w") as f:
            json.dump({"format": "engine.material/1", "shader": "Engine/UnlitTransparent", "properties": properties},
                      f, indent=1)
            f.write("\n")


# ---- the options' and the cell icons' pictures ----------------------------------------------------
# Every option button of a selected cell and every icon a cell, a progress
# strip or a title shows names a sprite of this atlas. The pictures are our
# own simple shapes: a subject (a sheep, a pick, a tree) and, where the
# option is a variant, a corner badge (a bolt for the rushed work, a plus for
# an addition, a double mark for "all", a cross for a removal).
def g_plus_badge(cv, ox, oy, colour="5fd35a"):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 31, 8), rgb("1f2733"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 29.5, oy + 25, ox + 32.5, oy + 37), box(ox + 25, oy + 29.5, ox + 37, oy + 32.5)),
             rgb(colour))


def g_bolt_badge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 9, 8.5), rgb("1f2733"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 33, oy + 1.5), (ox + 26, oy + 10.5), (ox + 30.5, oy + 10.5), (ox + 28, oy + 17),
                                                (ox + 36, oy + 7.5), (ox + 31.5, oy + 7.5)]), rgb("ffd23f"))


def g_all_badge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 22, oy + 26, ox + 39, oy + 39, 4), rgb("1f2733"))
    for x in (25, 31):
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + x, oy + 28), (ox + x + 5, oy + 32.5), (ox + x, oy + 37)]), rgb("f2d46b"))


def g_cross_badge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 31, 8), rgb("1f2733"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 27, oy + 27, ox + 35, oy + 35, 1.8),
                                             segment(ox + 35, oy + 27, ox + 27, oy + 35, 1.8)), rgb("f06a5a"))


def g_tick(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 8, oy + 21, ox + 16, oy + 30, 3.2),
                                             segment(ox + 16, oy + 30, ox + 32, oy + 10, 3.2)), rgb("6fdc5a"))


def g_question(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 5 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 14) ** 2 <= 9 ** 2
             and not (px < ox + 20 and py > oy + 14), rgb("ffd23f"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18, oy + 20, ox + 22, oy + 27), rgb("ffd23f"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 32, 2.8), rgb("ffd23f"))


def g_hammer(cv, ox, oy, head="cfd4dc"):
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 11, oy + 33, ox + 25, oy + 15, 2.4), rgb("a8865a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 18, oy + 8), (ox + 26, oy + 3), (ox + 36, oy + 16), (ox + 28, oy + 21)]),
             rgb(head))


def g_pick(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 10, oy + 34, ox + 26, oy + 12, 2.2), rgb("a8865a"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 13 ** 2 <= (px - ox - 22) ** 2 + (py - oy - 22) ** 2 <= 16 ** 2
             and py < oy + 14 and px > ox + 10, rgb("cfd4dc"))


def g_sickle(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 10 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 17) ** 2 <= 13 ** 2
             and not (px < ox + 20 and py > oy + 17), rgb("dfe3ea"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 8, oy + 20, ox + 8, oy + 35, 2.4), rgb("8a5a2b"))
    for x in (26, 30):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x - 0.8, oy + 26, ox + x + 0.8, oy + 37), rgb("c9a23a"))
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + 25, 2.2), rgb("f2cf6b"))


def g_shears(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 12, oy + 30, ox + 30, oy + 8, 2),
                                             segment(ox + 28, oy + 30, ox + 10, oy + 8, 2)), rgb("dfe3ea"))
    for x in (12, 28):
        cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py, x=x: 2.5 ** 2 <= (px - ox - x) ** 2 + (py - oy - 32) ** 2 <= 5 ** 2,
                 rgb("d8463a"))


def g_knife(cv, ox, oy, blade="dfe3ea"):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 8, oy + 30), (ox + 30, oy + 8), (ox + 33, oy + 10), (ox + 14, oy + 31)]),
             rgb(blade))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 6, oy + 34, ox + 11, oy + 29, 2.6), rgb("6b4423"))


def g_fish(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 18) / 12) ** 2 + ((py - oy - 20) / 7) ** 2 <= 1, rgb("7fb9e0"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 28, oy + 20), (ox + 37, oy + 12), (ox + 37, oy + 28)]), rgb("5a9acb"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 11, oy + 18, 1.8), rgb("1f2733"))


def g_net(cv, ox, oy):
    g_fish(cv, ox, oy)
    for k in range(5):
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 4 + k * 8, oy + 4, ox + 4 + k * 8, oy + 36, 0.7), rgb("e9d9bd"))
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 4, oy + 4 + k * 8, ox + 36, oy + 4 + k * 8, 0.7), rgb("e9d9bd"))


def g_swords(cv, ox, oy):
    for a, b, c, d in ((8, 32, 32, 8), (32, 32, 8, 8)):
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + a, oy + b, ox + c, oy + d, 2), rgb("e6ebf0"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 7, oy + 27, ox + 13, oy + 33, 2), segment(ox + 33, oy + 27, ox + 27, oy + 33, 2)),
             rgb("d9a93a"))


def g_exchange(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 7, oy + 12, ox + 28, oy + 16),
                                             polygon([(ox + 27, oy + 6), (ox + 35, oy + 14), (ox + 27, oy + 22)])), rgb("6fdc5a"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 12, oy + 24, ox + 33, oy + 28),
                                             polygon([(ox + 13, oy + 18), (ox + 5, oy + 26), (ox + 13, oy + 34)])), rgb("f2d46b"))


def g_coins(cv, ox, oy):
    for y, c in ((27, "c48a12"), (21, "e0a820"), (15, "f5c542")):
        cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py, y=y: ((px - ox - 20) / 12) ** 2 + ((py - oy - y) / 5) ** 2 <= 1, rgb(c))


def g_chain(cv, ox, oy):
    for cx, cy in ((14, 26), (26, 14)):
        cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py, cx=cx, cy=cy: 4 ** 2 <= (px - ox - cx) ** 2 + (py - oy - cy) ** 2 <= 7.5 ** 2,
                 rgb("dfe3ea"))


def g_tomb(cv, ox, oy, colour="b8b2a6"):
    cv.shape(ox, oy, ox + 40, oy + 40, union(rounded(ox + 10, oy + 8, ox + 30, oy + 40, 9), box(ox + 10, oy + 18, ox + 30, oy + 34)),
             rgb(colour))
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 19, oy + 13, ox + 21, oy + 27), box(ox + 15, oy + 17, ox + 25, oy + 19)),
             rgb("6c737d"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 5, oy + 33, ox + 35, oy + 36), rgb("6b8f3a"))


def g_eye(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 20) / 15) ** 2 + ((py - oy - 20) / 8) ** 2 <= 1, rgb("fbf6ea"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 5.5), rgb("3f6fb0"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 2.5), rgb("1f2733"))


def g_flame(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 20, oy + 26, 10),
                                             polygon([(ox + 20, oy + 2), (ox + 10.5, oy + 23), (ox + 29.5, oy + 23)])), rgb("f07a2a"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 20, oy + 29, 5.5),
                                             polygon([(ox + 20, oy + 14), (ox + 14.8, oy + 28), (ox + 25.2, oy + 28)])), rgb("ffd23f"))


def g_waves(cv, ox, oy, colour="5aa9e6"):
    for y in (13, 21, 29):
        cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py, y=y: abs(py - (oy + y + 2.5 * math.sin((px - ox) / 4))) <= 1.8,
                 rgb(colour))


def g_sand(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: py >= oy + 22 + 4 * math.sin((px - ox) / 7) and py <= oy + 36
             and ox + 3 <= px <= ox + 37, rgb("e9d08f"))
    for x, y in ((12, 30), (22, 32), (29, 29)):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + y, 1.2), rgb("b8984f"))


def g_deer(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 9, oy + 20, ox + 29, oy + 29, 4), rgb("b07a45"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 30, oy + 17, 4), rgb("b07a45"))
    for x in (11, 26):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + 28, ox + x + 2, oy + 36), rgb("8a5a2b"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 30, oy + 13, ox + 27, oy + 4, 1), segment(ox + 31, oy + 13, ox + 35, oy + 5, 1),
                                             segment(ox + 28, oy + 8, ox + 24, oy + 7, 0.9)), rgb("e9d9bd"))


def g_beast(cv, ox, oy, fur, ears=True, tusks=False):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 21, 12), rgb(fur))
    if ears:
        for x in (10, 30):
            cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + 10, 4.5), rgb(fur))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 14, oy + 23, ox + 26, oy + 32, 4), rgb("e9d9bd"))
    for x in (15, 25):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + 18, 1.8), rgb("1f2733"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 25, 2), rgb("1f2733"))
    if tusks:
        for x in (14, 26):
            cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + x, oy + 30, ox + x + (-2 if x < 20 else 2), oy + 24, 1.1), rgb("fbf6ea"))


def g_wolf(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, union(polygon([(ox + 8, oy + 4), (ox + 16, oy + 12), (ox + 9, oy + 16)]),
                                             polygon([(ox + 32, oy + 4), (ox + 24, oy + 12), (ox + 31, oy + 16)])), rgb("8a929c"))
    g_beast(cv, ox, oy, "8a929c", ears=False)


def g_pin(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 28, 6), rgb("d8463a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 26, oy + 30), (ox + 36, oy + 30), (ox + 31, oy + 39)]), rgb("d8463a"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 28, 2.2), rgb("fbf6ea"))


def g_wall(cv, ox, oy, colour="c9ced6"):
    for row, y in enumerate((12, 19, 26)):
        for k in range(4):
            x = 5 + k * 8 + (4 if row % 2 else 0)
            cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + y, ox + min(x + 7, 36), oy + y + 6), rgb(colour))


def g_scaffold(cv, ox, oy):
    for x in (9, 20, 31):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x - 1, oy + 6, ox + x + 1, oy + 36), rgb("c9a06a"))
    for y in (12, 24):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 6, oy + y - 1, ox + 34, oy + y + 1), rgb("c9a06a"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 9, oy + 24, ox + 31, oy + 12, 1), rgb("a8865a"))


def g_ruin(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 8, oy + 34), (ox + 8, oy + 12), (ox + 14, oy + 18), (ox + 19, oy + 10),
                                                (ox + 24, oy + 20), (ox + 32, oy + 16), (ox + 32, oy + 34)]), rgb("9c8d7a"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 16, oy + 24, ox + 23, oy + 34, 3), rgb("3a2a18"))


def g_worker_plus(cv, ox, oy, body):
    g_person(cv, ox - 4, oy, body)
    g_plus_badge(cv, ox, oy)


def g_stump(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 12, oy + 20, ox + 28, oy + 34), rgb("8a5a2b"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 20) / 8) ** 2 + ((py - oy - 20) / 3.5) ** 2 <= 1, rgb("e8c48f"))


def g_oak(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18, oy + 22, ox + 22, oy + 36), rgb("6b4423"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 14, oy + 18, 8), circle(ox + 26, oy + 18, 8), circle(ox + 20, oy + 11, 8)),
             rgb("5fa845"))


def g_pine(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 18, oy + 28, ox + 22, oy + 36), rgb("6b4423"))
    for top, base in ((4, 16), (10, 23), (16, 30)):
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + top), (ox + 8, oy + base), (ox + 32, oy + base)]), rgb("2f7a3a"))


def g_udder(cv, ox, oy, full):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 20) / 13) ** 2 + ((py - oy - 16) / 9) ** 2 <= 1
             and py >= oy + 10, rgb("f2b8c0" if full else "b89aa0"))
    for x in (12, 18, 24, 30):
        cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + x - 1.6, oy + 22, ox + x + 1.6, oy + 32, 1.5), rgb("e88f9c"))
    if full:
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 18, oy + 36, 2), rgb("fbf6ea"))


def g_keep(cv, ox, oy):
    tile(cv, ox, oy, "city")
    g_castle(cv, ox, oy)


def g_bandit_camp(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 6), (ox + 5, oy + 34), (ox + 35, oy + 34)]), rgb("8a6a3a"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 16), (ox + 14, oy + 34), (ox + 26, oy + 34)]), rgb("2e2418"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 19.2, oy + 2, ox + 20.8, oy + 8), rgb("6b4423"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 21, oy + 2), (ox + 30, oy + 4.5), (ox + 21, oy + 7)]), rgb("d8463a"))


def g_mask(cv, ox, oy, colour):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 19, 13), rgb("f0c7a0"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 6, oy + 13, ox + 34, oy + 21, 3), rgb(colour))
    for x in (14, 26):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + 17, 2.2), rgb("fbf6ea"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 14, oy + 26, ox + 26, oy + 28, 1), rgb("6b2a24"))


def g_horned(cv, ox, oy):
    g_mask(cv, ox, oy, "3a3a3a")
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: py <= oy + 12 and circle(ox + 20, oy + 13, 12)(px, py), rgb("8a96a3"))
    for sx in (-1, 1):
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20 + sx * 9, oy + 8), (ox + 20 + sx * 17, oy + 1), (ox + 20 + sx * 12, oy + 11)]),
                 rgb("fbf6ea"))


def g_chest(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 6, oy + 12, ox + 34, oy + 22, 5), rgb("a0703e"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 6, oy + 20, ox + 34, oy + 34), rgb("8a5a2b"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 6, oy + 19, ox + 34, oy + 22), rgb("f2cf6b"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 17, oy + 18, ox + 23, oy + 26), rgb("f2cf6b"))


def g_deposit(cv, ox, oy, fleck):
    g_rock(cv, ox, oy)
    for x, y in ((15, 25), (23, 19), (27, 28)):
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + y, 2.6), rgb(fleck))


def g_ice(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 20, oy + 4), (ox + 34, oy + 14), (ox + 30, oy + 34), (ox + 10, oy + 34),
                                                (ox + 6, oy + 14)]), rgb("cfefff"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 14, oy + 12, ox + 22, oy + 26, 1), rgb("ffffff"))


def g_spring(cv, ox, oy):
    g_waves(cv, ox, oy + 8)
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 20, oy + 13, 6), polygon([(ox + 20, oy + 1), (ox + 14.5, oy + 11),
                                                                                   (ox + 25.5, oy + 11)])), rgb("5aa9e6"))


def g_flood(cv, ox, oy):
    g_house(cv, ox, oy, 11, 5, 18)
    g_waves(cv, ox, oy + 6)


def g_region(cv, ox, oy, colour):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 9, oy + 5, ox + 11, oy + 36), rgb("6b4423"))
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ox + 11 <= px <= ox + 34 and oy + 6 <= py <= oy + 22 - 3 * math.sin((px - ox) / 4),
             rgb(colour))


def g_acorn(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 20) / 9) ** 2 + ((py - oy - 24) / 11) ** 2 <= 1, rgb("c98a45"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 9, oy + 10, ox + 31, oy + 19, 4), rgb("7a5230"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 19, oy + 5, ox + 21, oy + 11), rgb("5b4128"))


def g_bird(cv, ox, oy, body, neck=False):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: ((px - ox - 18) / 12) ** 2 + ((py - oy - 26) / 7) ** 2 <= 1, rgb(body))
    if neck:
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 27, oy + 23, ox + 30, oy + 8, 2.2), rgb(body))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 30, oy + (9 if neck else 19), 4.5), rgb(body))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 34, oy + (8 if neck else 18)), (ox + 39, oy + (10 if neck else 20)),
                                                (ox + 34, oy + (12 if neck else 22))]), rgb("f2a23a"))


def g_stag(cv, ox, oy):
    g_deer(cv, ox, oy)
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 27, oy + 4, ox + 22, oy + 2, 0.9), segment(ox + 35, oy + 5, ox + 38, oy + 2, 0.9)),
             rgb("e9d9bd"))


def g_keys(cv, ox, oy):
    for dx in (0, 6):
        cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py, dx=dx: 2.5 ** 2 <= (px - ox - 12 - dx) ** 2 + (py - oy - 12) ** 2 <= 6 ** 2,
                 rgb("f2cf6b"))
        cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 16 + dx, oy + 16, ox + 30 + dx * 0.3, oy + 32, 1.6), rgb("f2cf6b"))
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 26 + dx * 0.3, oy + 27, ox + 30 + dx * 0.3, oy + 29), rgb("f2cf6b"))


def g_book(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 8, oy + 5, ox + 32, oy + 35, 3), rgb("8c2d27"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 12, oy + 8, ox + 30, oy + 32), rgb("fbf6ea"))
    for y in (13, 18, 23):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 15, oy + y, ox + 27, oy + y + 1.6), rgb("6c737d"))


# The quests panel's tab icons, each bright for the tab in view ("_pressed")
# and dimmed for the others ("_click"): the realm quests' book, the battle
# quest's swords, the master's castle.
QUEST_TAB_ICONS = [("RE_quest_icon_diplomacy", g_book), ("RE_quest_icon_battle", g_swords),
                   ("RE_quest_icon_realm", g_castle)]


def g_star(cv, ox, oy, colour="ffd75e"):
    pts = []
    for k in range(10):
        r = 15 if k % 2 == 0 else 6.5
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((ox + 20 + r * math.cos(a), oy + 21 + r * math.sin(a)))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(pts), rgb(colour))


def g_skulls(cv, ox, oy, count, colour):
    for k in range(count):
        x = 20 + (k - (count - 1) / 2) * 11
        cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x, oy + 18, 5.5), rgb(colour))
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x - 3, oy + 21, ox + x + 3, oy + 27), rgb(colour))
        for d in (-2, 2):
            cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + x + d, oy + 18, 1.4), rgb("1f2733"))


def g_xp(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 20, 16), rgb("3f6fb0"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(segment(ox + 10, oy + 13, ox + 18, oy + 27, 1.8), segment(ox + 18, oy + 13, ox + 10, oy + 27, 1.8),
                                             box(ox + 22, oy + 13, ox + 24, oy + 27),
                                             lambda px, py: 3 ** 2 <= (px - ox - 25) ** 2 + (py - oy - 17) ** 2 <= 5 ** 2 and px > ox + 24),
             rgb("fbf6ea"))


def g_zzz(cv, ox, oy):
    for x, y, s in ((10, 24, 9), (20, 14, 7), (28, 6, 5)):
        cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + x, oy + y, ox + x + s, oy + y + 1.6),
                                                 box(ox + x, oy + y + s - 1.6, ox + x + s, oy + y + s),
                                                 segment(ox + x + s, oy + y + 0.8, ox + x, oy + y + s - 0.8, 0.9)), rgb("c9ced6"))


def g_bracelet(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, lambda px, py: 10 ** 2 <= (px - ox - 20) ** 2 + (py - oy - 20) ** 2 <= 14 ** 2, rgb("d5dbe3"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 20, oy + 7, 4), rgb("5fb8e6"))


def g_sheep_sheared(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 11, oy + 16, ox + 31, oy + 28, 5), rgb("f0d8c8"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 10, oy + 19, 3.5), rgb("3a3a3a"))
    for x in (15, 25):
        cv.shape(ox, oy, ox + 40, oy + 40, box(ox + x, oy + 27, ox + x + 2, oy + 34), rgb("3a3a3a"))


def g_land(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 4, oy + 26, ox + 36, oy + 34), rgb("5aa9e6"))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 6, oy + 30), (ox + 14, oy + 18), (ox + 26, oy + 16), (ox + 34, oy + 30)]),
             rgb("a8865a"))


def g_arrow_right(cv, ox, oy, colour="fbf6ea"):
    cv.shape(ox, oy, ox + 40, oy + 40, union(box(ox + 6, oy + 17, ox + 24, oy + 23),
                                             polygon([(ox + 22, oy + 8), (ox + 35, oy + 20), (ox + 22, oy + 32)])), rgb(colour))


def with_badge(draw, badge):
    def both(cv, ox, oy):
        draw(cv, ox, oy)
        badge(cv, ox, oy)
    return both


def on_tile(page, draw):
    def both(cv, ox, oy):
        tile(cv, ox, oy, page)
        draw(cv, ox, oy)
    return both


def g_dam_burst(cv, ox, oy):
    g_dam(cv, ox, oy)
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 18, oy + 12), (ox + 23, oy + 12), (ox + 20, oy + 18), (ox + 24, oy + 24),
                                                (ox + 17, oy + 24), (ox + 20, oy + 18)]), rgb("1f2733"))


def g_watchtower(cv, ox, oy, done=True):
    cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 13, oy + 36), (ox + 16, oy + 14), (ox + 24, oy + 14), (ox + 27, oy + 36)]),
             rgb("a0703e" if done else "6b5230"))
    cv.shape(ox, oy, ox + 40, oy + 40, box(ox + 11, oy + 10, ox + 29, oy + 15), rgb("c9a06a"))
    if done:
        cv.shape(ox, oy, ox + 40, oy + 40, polygon([(ox + 10, oy + 10), (ox + 20, oy + 2), (ox + 30, oy + 10)]), rgb("8c2d27"))


def g_advisor_portrait(cv, ox, oy):
    """The advisor's face, 84 x 84: an old counsellor in a blue cap, white
    beard and a gold-trimmed red robe, on a pale sky."""
    s = 84
    cv.shape(ox, oy, ox + s, oy + s, rounded(ox, oy, ox + s, oy + s, 8), vertical(rgb("a9c8e8"), rgb("6f93bf"), oy, oy + s))
    # Robe and its gold trim.
    cv.shape(ox, oy, ox + s, oy + s, lambda px, py: py >= oy + 58 and ((px - ox - 42) / 36) ** 2 + ((py - oy - 90) / 32) ** 2 <= 1,
             rgb("9c2f2a"))
    cv.shape(ox, oy, ox + s, oy + s, polygon([(ox + 34, oy + 60), (ox + 50, oy + 60), (ox + 44, oy + 84), (ox + 40, oy + 84)]),
             rgb("e9c46a"))
    # Face, ears and nose.
    cv.shape(ox, oy, ox + s, oy + s, lambda px, py: ((px - ox - 42) / 15) ** 2 + ((py - oy - 38) / 18) ** 2 <= 1, rgb("f0c9a4"))
    for x in (27, 57):
        cv.shape(ox, oy, ox + s, oy + s, circle(ox + x, oy + 38, 4), rgb("e4b48c"))
    cv.shape(ox, oy, ox + s, oy + s, lambda px, py: ((px - ox - 42) / 3) ** 2 + ((py - oy - 41) / 5) ** 2 <= 1, rgb("dba07a"))
    # Eyes under white brows.
    for x in (36, 48):
        cv.shape(ox, oy, ox + s, oy + s, circle(ox + x, oy + 35, 1.8), rgb("2a2a30"))
        cv.shape(ox, oy, ox + s, oy + s, rounded(ox + x - 5, oy + 29, ox + x + 5, oy + 32, 1.5), rgb("f4f4f4"))
    # Beard and moustache.
    cv.shape(ox, oy, ox + s, oy + s, lambda px, py: py >= oy + 44 and ((px - ox - 42) / 16) ** 2 + ((py - oy - 48) / 22) ** 2 <= 1
             and not (((px - ox - 42) / 6) ** 2 + ((py - oy - 49) / 3) ** 2 <= 1), rgb("f4f4f4"))
    cv.shape(ox, oy, ox + s, oy + s, lambda px, py: ((px - ox - 42) / 10) ** 2 + ((py - oy - 46) / 2.5) ** 2 <= 1, rgb("e2e2e2"))
    # Cap with its brim.
    cv.shape(ox, oy, ox + s, oy + s, lambda px, py: py <= oy + 26 and ((px - ox - 42) / 18) ** 2 + ((py - oy - 26) / 17) ** 2 <= 1,
             rgb("2f4f9a"))
    cv.shape(ox, oy, ox + s, oy + s, rounded(ox + 23, oy + 23, ox + 61, oy + 28, 2.5), rgb("e9c46a"))


ADVISOR_PORTRAIT = ("RE_advisor_portrait", 84)


ACTION_ICONS = [
    ("RE_icon_add_worker", lambda cv, x, y: g_worker_plus(cv, x, y, "a6784a")),
    ("RE_icon_add_skilled", lambda cv, x, y: g_worker_plus(cv, x, y, "3f6fb0")),
    ("RE_icon_train_worker", lambda cv, x, y: (g_person(cv, x - 4, y, "a6784a"), g_star_badge(cv, x, y))),
    ("RE_icon_exchange", g_exchange), ("RE_icon_trade", g_coins),
    ("RE_icon_wall_build", with_badge(g_wall, g_plus_badge)), ("RE_icon_wall_destroy", with_badge(g_wall, g_cross_badge)),
    ("RE_icon_demolish", lambda cv, x, y: (g_ruin(cv, x, y), g_hammer(cv, x, y))),
    ("RE_icon_upgrade", lambda cv, x, y: g_arrow(cv, x, y, True)),
    ("RE_icon_harvesting", g_sickle), ("RE_icon_rushed_harvesting", with_badge(g_sickle, g_bolt_badge)),
    ("RE_icon_rushed_felling", with_badge(g_axe, g_bolt_badge)),
    ("RE_icon_mining", g_pick), ("RE_icon_rushed_mining", with_badge(g_pick, g_bolt_badge)),
    ("RE_icon_prospect", g_eye), ("RE_icon_sheep", g_sheep), ("RE_icon_shearing", g_shears),
    ("RE_icon_butchering", g_knife), ("RE_icon_cattle", g_cow),
    ("RE_icon_skinning", lambda cv, x, y: g_knife(cv, x, y, "e9c46a")), ("RE_icon_connect", g_chain),
    ("RE_icon_tomb_explore", with_badge(g_tomb, g_plus_badge)), ("RE_icon_tomb_destroy", with_badge(g_tomb, g_cross_badge)),
    ("RE_icon_tomb", g_tomb), ("RE_icon_fishing", g_fish), ("RE_icon_trawling", g_net), ("RE_icon_battle", g_swords),
    ("RE_icon_soldier", icon_soldier), ("RE_icon_church", icon_church), ("RE_advisor_quest", g_book),
    ("RE_icon_masters", lambda cv, x, y: g_star(cv, x, y, "f2cf6b")),
    ("RE_icon_resource_deer", g_deer), ("RE_icon_resource_deer_collect", with_badge(g_deer, g_plus_badge)),
    ("RE_icon_resource_deer_collect_all", with_badge(g_deer, g_all_badge)),
    ("RE_icon_resource_merchant", lambda cv, x, y: g_purse(cv, x, y)), ("RE_icon_resource_merchant_collect", with_badge(g_coins, g_plus_badge)),
    ("RE_icon_resource_merchant_collect_all", with_badge(g_coins, g_all_badge)),
    ("RE_icon_resource_stones", icon_rubble), ("RE_icon_resource_stones_collect", with_badge(icon_rubble, g_plus_badge)),
    ("RE_icon_resource_stones_collect_all", with_badge(icon_rubble, g_all_badge)),
    ("RE_icon_resource_deadwood", lambda cv, x, y: g_deadwood(cv, x, y)), ("RE_icon_resource_deadwood_collect", with_badge(g_stump, g_plus_badge)),
    ("RE_icon_resource_deadwood_collect_all", with_badge(g_stump, g_all_badge)),
    ("RE_icon_hunt_track", lambda cv, x, y: g_paw_trail(cv, x, y)), ("RE_icon_hunt", icon_ranged), ("RE_icon_land", g_land),
    ("RE_icon_blacksmith", icon_blacksmith), ("RE_icon_pledge", with_badge(icon_church, g_plus_badge)),
    ("RE_icon_harbour", g_boat), ("RE_icon_details", g_book),
    ("RE_icon_question_mark", g_question), ("RE_icon_tick", g_tick), ("RE_icon_burning", g_flame),
    ("RE_icon_building", g_hammer), ("RE_icon_building_ruin", g_ruin), ("RE_icon_building_scaffolding", g_scaffold),
    ("RE_icon_add_tree", with_badge(g_sprout, g_plus_badge)), ("RE_icon_tree_stump", g_stump),
    ("RE_icon_oak_tree", g_oak), ("RE_icon_pine_tree", g_pine),
    ("RE_icon_cattle_max", with_badge(g_cow, g_tick)), ("RE_icon_sheep_max", with_badge(g_sheep, g_tick)),
    ("RE_icon_sheep_sheard", g_sheep_sheared),
    ("RE_icon_udder_empty", lambda cv, x, y: g_udder(cv, x, y, False)), ("RE_icon_udder_full", lambda cv, x, y: g_udder(cv, x, y, True)),
    ("RE_icon_wheat_decayed", lambda cv, x, y: (g_wheat(cv, x, y), g_cross_badge(cv, x, y))),
    ("RE_icon_water", g_waves), ("RE_icon_sea", lambda cv, x, y: g_waves(cv, x, y, "2f6fb0")),
    ("RE_icon_water_source", g_spring), ("RE_icon_flood", g_flood), ("RE_icon_ice", g_ice), ("RE_icon_sand", g_sand),
    ("RE_icon_gold_deposit", lambda cv, x, y: g_deposit(cv, x, y, "f5c542")),
    ("RE_icon_silver_deposit", lambda cv, x, y: g_deposit(cv, x, y, "ffffff")),
    ("RE_icon_coal_deposit", lambda cv, x, y: g_deposit(cv, x, y, "2a2a2a")),
    ("RE_icon_dam_burst", g_dam_burst), ("RE_icon_watchtower", g_watchtower),
    ("RE_icon_watchtower_incomplete", lambda cv, x, y: g_watchtower(cv, x, y, False)),
    ("RE_icon_bandit_camp", g_bandit_camp), ("RE_icon_looting", with_badge(g_chest, g_cross_badge)),
    ("RE_icon_under_seige", lambda cv, x, y: (g_castle(cv, x, y), g_flame_badge(cv, x, y))),
    ("RE_icon_hunt_bear", lambda cv, x, y: g_beast(cv, x, y, "7a5230")),
    ("RE_icon_hunt_boar", lambda cv, x, y: g_beast(cv, x, y, "5b4128", tusks=True)), ("RE_icon_hunt_wolf", g_wolf),
    ("RE_icon_hunt_bear_location", lambda cv, x, y: (g_beast(cv, x - 3, y, "7a5230"), g_pin(cv, x, y))),
    ("RE_icon_hunt_boar_location", lambda cv, x, y: (g_beast(cv, x - 3, y, "5b4128", tusks=True), g_pin(cv, x, y))),
    ("RE_icon_hunt_wolf_location", lambda cv, x, y: (g_wolf(cv, x - 3, y), g_pin(cv, x, y))),
    ("RE_icon_hunt_track_out_of_range", with_badge(g_paw, g_cross_badge)), ("RE_icon_inactive", g_zzz),
    ("RE_resource_xp", g_xp),
    ("RE_icon_battle_normal", lambda cv, x, y: g_skulls(cv, x, y, 1, "e6e2da")),
    ("RE_icon_battle_challenging", lambda cv, x, y: g_skulls(cv, x, y, 2, "f2cf6b")),
    ("RE_icon_battle_brutal", lambda cv, x, y: g_skulls(cv, x, y, 3, "f06a5a")),
    ("RE_icon_region_Avamore", lambda cv, x, y: g_region(cv, x, y, "8c2d27")),
    ("RE_icon_region_brookshire", lambda cv, x, y: g_region(cv, x, y, "3f6fb0")),
    ("RE_icon_region_grasswell", lambda cv, x, y: g_region(cv, x, y, "5fa845")),
    ("RE_icon_region_leythorpe", lambda cv, x, y: g_region(cv, x, y, "e0a820")),
    ("RE_icon_region_wedgeford", lambda cv, x, y: g_region(cv, x, y, "7a4fa8")),
    ("RE_realm_unlock_acorn", g_acorn), ("RE_realm_unlock_swan", lambda cv, x, y: g_bird(cv, x, y, "fbf8f0", neck=True)),
    ("RE_realm_unlock_stag", g_stag), ("RE_realm_unlock_keys", g_keys),
    ("RE_realm_unlock_crow", lambda cv, x, y: g_bird(cv, x, y, "2e2e36")),
    ("RE_icon_honour", icon_honour), ("RE_icon_crafting_materials", icon_crafting_material),
    ("RE_blacksmith_exclamation", lambda cv, x, y: (icon_blacksmith(cv, x, y), g_exclamation_badge(cv, x, y))),
    ("RE_icon_crafting_results", lambda cv, x, y: (g_bracelet(cv, x, y), g_star_badge(cv, x, y))), ("RE_icon_treasure", g_chest),
    ("RE_icon_raider", lambda cv, x, y: g_mask(cv, x, y, "3a3a3a")), ("RE_icon_invader", g_horned),
    ("BA_bracelet_consumables", g_bracelet), ("RE_icon_arrow", g_arrow_right),
    ("pathArrow", lambda cv, x, y: g_arrow_right(cv, x, y, "d9c39a")),
    ("bridgeArrow", lambda cv, x, y: g_arrow_right(cv, x, y, "c9a06a")),
    ("RE_icon_landfill_full", with_badge(g_rock, g_tick)),
]


def g_star_badge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 31, 8), rgb("1f2733"))
    pts = []
    for k in range(10):
        r = 6.5 if k % 2 == 0 else 2.8
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((ox + 31 + r * math.cos(a), oy + 31.5 + r * math.sin(a)))
    cv.shape(ox, oy, ox + 40, oy + 40, polygon(pts), rgb("ffd75e"))


def g_flame_badge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 30, 8.5), rgb("1f2733"))
    cv.shape(ox, oy, ox + 40, oy + 40, union(circle(ox + 31, oy + 33, 4.5),
                                             polygon([(ox + 31, oy + 22), (ox + 26.8, oy + 32), (ox + 35.2, oy + 32)])), rgb("f07a2a"))


def g_exclamation_badge(cv, ox, oy):
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 9, 8), rgb("1f2733"))
    cv.shape(ox, oy, ox + 40, oy + 40, segment(ox + 31, oy + 4, ox + 31, oy + 10, 1.6), rgb("ffd23f"))
    cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + 31, oy + 14, 1.6), rgb("ffd23f"))


# Icons that show the same picture as another sprite of the atlas: the
# building a cell holds, a crop or ground of the cell information panel.
ICON_ALIASES = [
    ("RE_icon_keep", "RE_building_castle"), ("RE_icon_farm", "RE_building_farm"),
    ("RE_icon_woodcutter", "RE_building_woodcutter"), ("RE_icon_landfill_site", "RE_building_landfill"),
    ("RE_icon_quarry", "RE_building_quarry"), ("RE_icon_tavern", "RE_building_tavern"),
    ("RE_icon_church_building", "RE_building_church"), ("RE_icon_market", "RE_building_market"),
    ("RE_icon_slums", "RE_building_slums"), ("RE_icon_houses", "RE_building_houses"),
    ("RE_icon_mansions", "RE_building_mansion"), ("RE_icon_barracks", "RE_building_barracks"),
    ("RE_icon_viking_barracks", "RE_building_viking_barracks"), ("RE_icon_archery_range", "RE_building_archery_range"),
    ("RE_icon_stable", "RE_building_stable"), ("RE_icon_knights_manor", "RE_building_knights_manor"),
    ("RE_icon_workshop", "RE_building_workshop"), ("RE_icon_road", "RE_building_road"), ("RE_icon_dam", "RE_building_dam"),
    ("RE_icon_bridge", "RE_building_bridge"), ("RE_icon_fishing_shack", "RE_building_harbour"),
    ("RE_icon_terrain_raise", "RE_building_raise_terrain"), ("RE_icon_terrain_lower", "RE_building_lower_terrain"),
    ("RE_icon_grass", "Grass"), ("RE_icon_mud", "Mud"),
    ("RE_icon_wheat", "Wheat"), ("RE_icon_wheat_sprout", "WheatSprout"),
    ("RE_icon_irrigated", "Irrigated"), ("RE_icon_wetlands_small", "WetlandsSmall"),
    ("RE_icon_worker_slash_skilled", "RE_thumbnail_skilled_slash_worker_empty"),
]


# ---- the names the code asks for ---------------------------------------------------------------
# The sprite names the game composes are read from the same tables its code
# reads (the icon types' sprites and enum names, the resources, the skills'
# stems, the relics and the unit portraits' stems), so that a name added
# there gets its picture here without a second list to keep in step.
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)


def _source(relative):
    with open(os.path.join(ROOT, *relative.split("/")), encoding="utf-8") as f:
        return f.read()


def _array_body(text, name):
    start = text.index(name)
    return text[text.index("{", start):text.index("};", start)]


def enum_values(header, macro):
    """(name, value) of an ENGINE_ENUM's value list, in order."""
    text = _source(header)
    body = text[text.index("#define " + macro):]
    body = body[:body.index("// clang-format on")]
    return [(n, int(v)) for n, v in re.findall(r"A\((\w+),\s*(-?\d+)\)", body)]


def icon_type_sprites():
    """(enum name, sprite name) per icon type, by value, as the icon table
    of the interface gives them."""
    sprites = re.findall(r'"([^"]*)"', _array_body(_source("ui/realm/IconTypeInfo.cpp"), "kSprites"))
    names = {v: n for n, v in enum_values("quests/shared/IconType.h", "ICON_TYPE_VALUES")}
    return [(names[i], s) for i, s in enumerate(sprites) if i in names]


def resource_sprite_names():
    """The progress strip's resource pictures: "RE_resource_" and the
    resource's name in lower case, for every real resource."""
    skip = {"None", "Count", "Any", "Treasure"}
    return [(n, "RE_resource_" + n.lower()) for n, _ in enum_values("tuning/ResourceType.h", "RESOURCE_TYPE_VALUES")
            if n not in skip]


def skill_stems():
    return re.findall(r'"([^"]*)"', _array_body(_source("tuning/SkillTypeInfo.cpp"), "kStems"))


def artifact_sprites():
    return re.findall(r'\{"(RE_artifact_\w+)"', _array_body(_source("tuning/ArtifactTypeInfo.cpp"), "kArtifacts"))


def portrait_stems():
    """(large stem, small stem, has a gold variant) per unit type with a portrait."""
    body = _array_body(_source("tuning/UnitTypeInfo.cpp"), "kPortraits")
    rows = re.findall(r'\{\s*(nullptr|"[^"]*")\s*,\s*(nullptr|"[^"]*")\s*,\s*(true|false)\s*\}', body)
    return [(a.strip('"'), b.strip('"'), p == "true") for a, b, p in rows if a != "nullptr"]


def portrait_names():
    """The large portraits' names ("portrait_" + stem, and "_gold" for the
    premium ones), each once."""
    out = []
    for large, _small, premium in portrait_stems():
        for name in ["portrait_" + large] + (["portrait_" + large + "_gold"] if premium else []):
            if name not in out:
                out.append(name)
    return out


def small_portrait_stems():
    out = []
    for _large, small, _premium in portrait_stems():
        if small not in out:
            out.append(small)
    return out


class Pen:
    """Draws on a square of `size` pixels at (ox, oy), in units of 40 across
    (the icon tiles' size), so one picture serves any size."""

    def __init__(self, cv, ox, oy, size=40):
        self.cv, self.ox, self.oy, self.size, self.k = cv, ox, oy, size, size / 40.0

    def fill(self, inside, colour):
        ox, oy, k = self.ox, self.oy, self.k
        paint = (lambda px, py: colour((px - ox) / k, (py - oy) / k)) if callable(colour) else colour
        self.cv.shape(ox, oy, ox + self.size, oy + self.size, lambda px, py: inside((px - ox) / k, (py - oy) / k), paint)


def ring(cx, cy, r0, r1):
    return lambda px, py: r0 * r0 <= (px - cx) ** 2 + (py - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1


def star_points(cx, cy, outer, inner, points=5):
    return [(cx + (outer if k % 2 == 0 else inner) * math.cos(-math.pi / 2 + k * math.pi / points),
             cy + (outer if k % 2 == 0 else inner) * math.sin(-math.pi / 2 + k * math.pi / points)) for k in range(2 * points)]


def arrow_shape(ax, ay, bx, by, w=1.2, head=5):
    """A shaft from (ax, ay) with its head at (bx, by)."""
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    nx, ny = -uy, ux
    hx, hy = bx - ux * head, by - uy * head
    return union(segment(ax, ay, hx, hy, w),
                 polygon([(bx, by), (hx + nx * head * 0.6, hy + ny * head * 0.6), (hx - nx * head * 0.6, hy - ny * head * 0.6)]))


# The skills' pictures: a mark each on a disc of its colour (the realm's
# army setup shows the same on a square tile).
def _skill_rally(p):
    p.fill(segment(13, 6, 13, 34, 1.4), rgb("7a4a22"))
    p.fill(polygon([(14, 7), (32, 11.5), (14, 19)]), rgb("e0493a"))
    p.fill(circle(13, 6, 2), rgb("f2cf6b"))


def _skill_rider(p):
    p.fill(lambda px, py: ring(20, 18, 6.5, 12)(px, py) and py < 29, rgb("e6ebf0"))
    for a in (200, 240, 300, 340):
        p.fill(circle(20 + 9.2 * math.cos(math.radians(a)), 18 - 9.2 * math.sin(math.radians(a)), 1.1), rgb("4a525c"))


def _skill_feather(p):
    p.fill(lambda px, py: ellipse(0, 0, 6, 15)(*_rot(px - 21, py - 18, -35)), rgb("fbf6ea"))
    p.fill(segment(12, 31, 29, 6, 0.9), rgb("9c8a6a"))


def _rot(x, y, degrees):
    a = math.radians(degrees)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def _skill_precision(p):
    for r, c in ((14, "fbf6ea"), (10.5, "d6453a"), (7, "fbf6ea"), (3.5, "d6453a")):
        p.fill(circle(20, 20, r), rgb(c))
    p.fill(arrow_shape(36, 4, 21, 19, 1.2, 5), rgb("3a2a18"))


def _skill_flurry(p):
    for d in (-7, 0, 7):
        p.fill(arrow_shape(6 + d, 30 - d * 0.2 + d, 32 + d * 0.2, 8 + d, 1.0, 4.5), rgb("fbf6ea"))


def _skill_wild_shot(p):
    p.fill(union(segment(5, 30, 12, 22, 1.2), segment(12, 22, 17, 27, 1.2), segment(17, 27, 24, 17, 1.2)), rgb("fbf6ea"))
    p.fill(arrow_shape(24, 17, 35, 6, 1.2, 6), rgb("f2cf6b"))


def _skill_enrage(p):
    p.fill(union(circle(20, 25, 10), polygon([(20, 3), (11, 22), (29, 22)]), polygon([(12, 8), (10, 22), (18, 20)]),
                 polygon([(29, 9), (30, 22), (23, 20)])), rgb("ff8a2a"))
    p.fill(union(segment(13, 21, 18, 24, 1.3), segment(27, 21, 22, 24, 1.3)), rgb("3a1008"))
    p.fill(box(15, 29, 25, 31), rgb("3a1008"))


def _skill_critical(p):
    p.fill(polygon(star_points(20, 20, 17, 7, 8)), rgb("ffd75e"))
    p.fill(segment(10, 30, 30, 10, 2), rgb("e6ebf0"))
    p.fill(segment(8, 24, 16, 32, 1.8), rgb("7a4a22"))


def _skill_battle_cry(p):
    p.fill(polygon([(6, 16), (16, 16), (26, 8), (26, 32), (16, 24), (6, 24)]), rgb("e8c48f"))
    for r in (5, 9):
        p.fill(lambda px, py, r=r: ring(27, 20, r, r + 1.6)(px, py) and px > 29, rgb("fbf6ea"))


def _skill_invictus(p):
    p.fill(polygon([(8, 6), (32, 6), (32, 19), (20, 35), (8, 19)]), rgb("e6e9ee"))
    p.fill(polygon([(11, 9), (29, 9), (29, 18.5), (20, 31), (11, 18.5)]), rgb("8a2d8c"))
    p.fill(polygon(star_points(20, 18, 7, 3)), rgb("ffd75e"))


def _skill_spear_wall(p):
    for x in (10, 20, 30):
        p.fill(segment(x, 36, x, 12, 1.2), rgb("9c6a34"))
        p.fill(polygon([(x, 3), (x - 3, 12), (x + 3, 12)]), rgb("e6ebf0"))
    p.fill(box(5, 24, 35, 28), rgb("6b4a2b"))


def _skill_savior(p):
    p.fill(union(circle(14, 16, 7), circle(26, 16, 7), polygon([(7.5, 19), (32.5, 19), (20, 33)])), rgb("e0493a"))
    p.fill(union(box(18, 10, 22, 26), box(12, 16, 28, 20)), rgb("fbf6ea"))


SKILL_MARKS = {"rally": (_skill_rally, "3f63b5"), "rider_brotherhood": (_skill_rider, "8a5a2a"),
               "feather_brotherhood": (_skill_feather, "3f7f6a"), "precision": (_skill_precision, "4a525c"),
               "flurry": (_skill_flurry, "2f6f3a"), "wild_shot": (_skill_wild_shot, "6a3f8f"),
               "enrage": (_skill_enrage, "8f2d2d"), "critical_strike": (_skill_critical, "5a3a1a"),
               "battle_cry": (_skill_battle_cry, "b4562a"), "invictus": (_skill_invictus, "2a2a4a"),
               "spear_wall": (_skill_spear_wall, "556b2f"), "savior": (_skill_savior, "2f5f8f")}


def skill_picture(cv, ox, oy, size, stem, square=False):
    """A skill's mark on its disc (or, for the army setup, a square tile)."""
    p = Pen(cv, ox, oy, size)
    if stem is None:
        # No skill: a dashed grey ring.
        p.fill(lambda px, py: ring(20, 20, 13, 16)(px, py) and int((math.degrees(math.atan2(py - 20, px - 20)) + 360) // 20) % 2 == 0,
               rgb("9aa3ad"))
        return
    mark, colour = SKILL_MARKS.get(stem, (None, "555555"))
    outline = rounded(1, 1, 39, 39, 7) if square else circle(20, 20, 19.5)
    inner = rounded(3, 3, 37, 37, 5) if square else circle(20, 20, 17.5)
    p.fill(outline, rgb("e9c46a") if square else rgb("1f2733"))
    p.fill(inner, vertical(rgb(colour), rgb("1a1a22"), -12, 60))
    if mark:
        mark(p)


# The church relics, each on a dark purple disc with a gilt rim.
def _relic_blood(p):
    p.fill(rounded(14, 8, 26, 34, 5), rgb("e9f1f7", 0.9))
    p.fill(rounded(15.5, 16, 24.5, 32.5, 4), rgb("b3161e"))
    p.fill(box(15, 5, 25, 9), rgb("8a6a3a"))


def _relic_chalice(p):
    p.fill(lambda px, py: py <= 18 and ellipse(20, 10, 11, 10)(px, py) and py >= 6, rgb("f2cf6b"))
    p.fill(box(18.5, 17, 21.5, 28), rgb("d9a93a"))
    p.fill(ellipse(20, 31, 8, 3), rgb("d9a93a"))
    p.fill(circle(20, 12, 2), rgb("d6453a"))


def _relic_cross(p):
    p.fill(polygon([(17, 5), (23, 5), (23, 13), (31, 13), (31, 19), (23, 19), (24, 27), (20, 30), (21, 33), (17, 34),
                    (17, 19), (9, 19), (9, 13), (17, 13)]), rgb("9c6a34"))
    p.fill(segment(19, 8, 19, 30, 0.5), rgb("6b4423"))


def _relic_iron_crown(p):
    p.fill(union(box(8, 20, 32, 30), polygon([(8, 20), (11, 10), (14, 20)]), polygon([(17, 20), (20, 8), (23, 20)]),
                 polygon([(26, 20), (29, 10), (32, 20)])), rgb("8c96a3"))
    for x in (12, 20, 28):
        p.fill(circle(x, 25, 2), rgb("3aa35a"))


def _relic_lance(p):
    p.fill(segment(8, 34, 28, 12, 1.4), rgb("8a6a3a"))
    p.fill(polygon([(34, 4), (25, 10), (27, 12), (29, 14), (31, 13)]), rgb("dfe3ea"))
    p.fill(segment(22, 13, 28, 19, 1.2), rgb("d9a93a"))


def _relic_nail(p):
    p.fill(polygon([(18, 9), (22, 9), (21, 32), (20, 36), (19, 32)]), rgb("8c96a3"))
    p.fill(ellipse(20, 8, 7, 2.5), rgb("5d6772"))


def _relic_robe(p):
    p.fill(polygon([(14, 6), (26, 6), (34, 14), (30, 17), (28, 14), (30, 34), (10, 34), (12, 14), (10, 17), (6, 14)]),
           rgb("c8b8a0"))
    p.fill(polygon([(17, 6), (23, 6), (20, 12)]), rgb("6a5a48"))
    p.fill(box(19, 14, 21, 34), rgb("a0402a"))


def _relic_thorns(p):
    p.fill(lambda px, py: ((px - 20) / 13) ** 2 + ((py - 21) / 8) ** 2 <= 1 and ((px - 20) / 9) ** 2 + ((py - 21) / 4.5) ** 2 >= 1,
           rgb("6b7a2a"))
    for k in range(9):
        a = math.radians(k * 40)
        x, y = 20 + 12 * math.cos(a), 21 + 7.5 * math.sin(a)
        p.fill(polygon([(x - 1, y), (x + 1, y), (x + 3 * math.cos(a + 0.6), y + 3 * math.sin(a + 0.6) - 2)]), rgb("c9b87a"))


def _relic_veil(p):
    p.fill(lambda px, py: 9 <= px <= 31 and 7 + 1.5 * math.sin(px * 0.6) <= py <= 33 + 1.5 * math.sin(px * 0.5),
           vertical(rgb("ffffff", 0.95), rgb("c9d1e0", 0.95), 7, 34))
    for x in (14, 20, 26):
        p.fill(segment(x, 10, x + 1, 31, 0.5), rgb("9aa3b8"))


RELIC_MARKS = {"RE_artifact_holy_blood": _relic_blood, "RE_artifact_challice": _relic_chalice,
               "RE_artifact_fragment_cross": _relic_cross, "RE_artifact_iron_crown": _relic_iron_crown,
               "RE_artifact_lance": _relic_lance, "RE_artifact_holy_nail": _relic_nail, "RE_artifact_robe": _relic_robe,
               "RE_artifact_crown_thorns": _relic_thorns, "RE_artifact_veil": _relic_veil}


def relic_picture(cv, ox, oy, size, name):
    p = Pen(cv, ox, oy, size)
    p.fill(circle(20, 20, 19.5), rgb("e9c46a"))
    p.fill(circle(20, 20, 17.5), vertical(rgb("5a3a7a"), rgb("2a1a3a"), 2, 38))
    mark = RELIC_MARKS.get(name)
    if mark:
        mark(p)
    else:  # a relic added to the table before its picture: a question mark
        p.fill(ring(20, 15, 4, 7), rgb("fbf6ea"))
        p.fill(circle(20, 30, 2), rgb("fbf6ea"))


# The unit portraits: a head and shoulders on a disc of the kind's colour,
# the headgear by kind (hood, cap, nasal helm, great helm, horned helm,
# painted face), the weapon beside it, a horse's head behind the riders, an
# engine for the siege kinds; the premium variants carry a gilt rim.
def _portrait_traits(stem):
    s = stem.lower()
    if any(k in s for k in ("ballista", "mangonel", "onager", "trebuchet")):
        return "engine", None
    if "viking" in s:
        gear = "horned"
    elif "pict" in s:
        gear = "painted"
    elif "lord" in s or "knight" in s:
        gear = "greathelm"
    elif "cavalry" in s:
        gear = "kettle"
    elif any(k in s for k in ("archer", "hunter", "poacher", "long_bow", "comp", "javelin")):
        gear = "hood"
    elif any(k in s for k in ("peasant", "deserter", "plunderer")):
        gear = "bare"
    elif any(k in s for k in ("mercenary", "marauder")):
        gear = "cap"
    else:
        gear = "nasal"
    for key, weapon in (("crossbow", "crossbow"), ("javelin", "javelin"), ("bow", "bow"), ("archer", "bow"),
                        ("hunter", "bow"), ("poacher", "bow"), ("axe", "axe"), ("mace", "mace"), ("spear", "spear"),
                        ("sword", "sword"), ("cavalry", "spear"), ("lord", "sword"), ("peasant", "pitchfork"),
                        ("mercenary", "sword"), ("pict", "spear"), ("marauder", "axe"), ("deserter", "sword"),
                        ("plunderer", "mace")):
        if key in s:
            return gear, weapon
    return gear, "sword"


def _portrait_weapon(p, weapon):
    steel, wood = rgb("dfe3ea"), rgb("8a5a2a")
    if weapon == "sword":
        p.fill(segment(31, 30, 31, 6, 1.3), steel)
        p.fill(segment(27, 26, 35, 26, 1.2), rgb("d9a93a"))
    elif weapon == "axe":
        p.fill(segment(31, 34, 31, 6, 1.1), wood)
        p.fill(polygon([(31, 7), (37, 4), (37, 16), (31, 13)]), steel)
    elif weapon == "mace":
        p.fill(segment(31, 34, 31, 12, 1.1), wood)
        p.fill(circle(31, 10, 3.6), steel)
        for a in range(0, 360, 60):
            p.fill(circle(31 + 4.2 * math.cos(math.radians(a)), 10 + 4.2 * math.sin(math.radians(a)), 1), steel)
    elif weapon in ("spear", "javelin"):
        p.fill(segment(32, 36, 32, 6 if weapon == "spear" else 12, 0.9), wood)
        p.fill(polygon([(32, 1 if weapon == "spear" else 7), (29.5, 8 if weapon == "spear" else 13),
                        (34.5, 8 if weapon == "spear" else 13)]), steel)
    elif weapon == "pitchfork":
        p.fill(segment(32, 36, 32, 10, 0.9), wood)
        p.fill(union(segment(29, 10, 35, 10, 0.8), segment(29, 10, 29, 4, 0.7), segment(32, 10, 32, 3, 0.7),
                     segment(35, 10, 35, 4, 0.7)), steel)
    elif weapon == "bow":
        p.fill(lambda px, py: ring(27, 20, 12, 14)(px, py) and px > 31, rgb("9c6a34"))
        p.fill(segment(34.5, 8.5, 34.5, 31.5, 0.4), rgb("f2ead8"))
    elif weapon == "crossbow":
        p.fill(box(28, 19, 38, 22), wood)
        p.fill(lambda px, py: ring(33, 26, 8, 9.6)(px, py) and py < 22, rgb("5d6772"))


def _portrait_head(p, gear, cloth):
    skin = rgb("f0c7a0")
    # Shoulders in the kind's cloth, then the head.
    p.fill(polygon([(6, 40), (9, 30), (16, 27), (24, 27), (31, 30), (34, 40)]), cloth)
    p.fill(circle(20, 19, 7.5), skin)
    p.fill(union(circle(17.3, 19, 0.9), circle(22.7, 19, 0.9)), rgb("2a2018"))
    if gear == "hood":
        p.fill(lambda px, py: ring(20, 19, 7.5, 10.5)(px, py) and py < 27, rgb("3f6a2a"))
        p.fill(polygon([(13, 12), (20, 5), (27, 12)]), rgb("3f6a2a"))
    elif gear == "cap":
        p.fill(lambda px, py: circle(20, 15, 8.5)(px, py) and py < 15, rgb("8a3a2a"))
        p.fill(box(11, 14, 29, 16), rgb("5a2418"))
    elif gear == "bare":
        p.fill(lambda px, py: circle(20, 17, 8)(px, py) and py < 14, rgb("6b4423"))
    elif gear == "painted":
        p.fill(lambda px, py: circle(20, 17, 9.5)(px, py) and py < 15, rgb("c0602a"))
        p.fill(union(segment(14, 21, 18, 22, 0.9), segment(22, 22, 26, 21, 0.9)), rgb("2f5fd0"))
    elif gear == "greathelm":
        p.fill(rounded(12, 10, 28, 27, 3), vertical(rgb("e6ebf0"), rgb("7a8592"), 10, 27))
        p.fill(box(13.5, 17, 26.5, 19), rgb("1f2733"))
        p.fill(union(box(19, 20, 21, 26)), rgb("5d6772"))
    elif gear == "horned":
        p.fill(lambda px, py: circle(20, 16, 8.5)(px, py) and py < 16, vertical(rgb("e6ebf0"), rgb("8a96a3"), 7, 16))
        p.fill(union(polygon([(12, 14), (5, 5), (10, 15)]), polygon([(28, 14), (35, 5), (30, 15)])), rgb("f3ead6"))
        p.fill(box(19, 15, 21, 21), rgb("8a96a3"))
    elif gear == "kettle":
        p.fill(lambda px, py: circle(20, 15, 8.5)(px, py) and py < 15, rgb("b9c2cc"))
        p.fill(ellipse(20, 15, 12, 1.8), rgb("8a96a3"))
    else:  # nasal helm
        p.fill(lambda px, py: circle(20, 16, 8.5)(px, py) and py < 16, vertical(rgb("e6ebf0"), rgb("8a96a3"), 7, 16))
        p.fill(box(19, 15, 21, 22), rgb("8a96a3"))


def _portrait_engine(p, stem):
    wood, dark = rgb("9c6a34"), rgb("5a3f2a")
    p.fill(box(6, 27, 34, 31), wood)
    p.fill(union(circle(11, 32, 3.5), circle(29, 32, 3.5)), dark)
    s = stem.lower()
    if "ballista" in s:
        p.fill(lambda px, py: ring(20, 26, 11, 13)(px, py) and py < 20, wood)
        p.fill(arrow_shape(8, 20, 36, 14, 1, 4), rgb("dfe3ea"))
    elif "trebuchet" in s:
        p.fill(union(segment(14, 27, 20, 10, 1.3), segment(26, 27, 20, 10, 1.3)), dark)
        p.fill(segment(8, 6, 32, 16, 1.3), wood)
        p.fill(box(29, 16, 35, 22), rgb("6c737d"))
    else:  # mangonel
        p.fill(segment(14, 26, 30, 8, 1.4), wood)
        p.fill(ellipse(30, 8, 4, 2.5), dark)
        p.fill(circle(30, 6, 2.5), rgb("f07a2a"))


def portrait_picture(cv, ox, oy, size, stem, index, gold=False):
    p = Pen(cv, ox, oy, size)
    hue = (index * 137.5) % 360
    colour = "%02x%02x%02x" % tuple(int(120 + 90 * math.cos(math.radians(hue + k))) for k in (0, 120, 240))
    dark = "%02x%02x%02x" % tuple(int(50 + 35 * math.cos(math.radians(hue + k))) for k in (0, 120, 240))
    p.fill(circle(20, 20, 19.8), rgb("f5c542") if gold else rgb("2a2018"))
    p.fill(circle(20, 20, 17.6 if gold else 18.6), vertical(rgb(colour), rgb(dark), 1, 39))
    gear, weapon = _portrait_traits(stem)
    cloth = rgb(dark)
    clip = circle(20, 20, 17.6 if gold else 18.6)

    class Clipped:  # keeps every part inside the disc
        def fill(self, inside, paint):
            p.fill(lambda px, py: clip(px, py) and inside(px, py), paint)
    q = Clipped()
    if gear == "engine":
        _portrait_engine(q, stem)
        return
    if "cavalry" in stem:
        # The horse's head and neck behind the rider, to the left.
        q.fill(union(polygon([(4, 38), (6, 22), (9, 13), (13, 12), (14, 20), (12, 38)]), ellipse(6.5, 14, 4, 2.6)),
               rgb("7a5230"))
        q.fill(polygon([(9, 13), (10, 8), (12, 12)]), rgb("7a5230"))
        q.fill(polygon([(9, 14), (14, 13), (14, 27), (11, 30)]), rgb("3a2414"))
        q.fill(circle(8, 13, 0.8), rgb("111111"))
    _portrait_head(q, gear, cloth)
    if weapon:
        _portrait_weapon(q, weapon)


# Icons whose pictures were shared with another name: their own now.
def g_sapling(cv, ox, oy):
    p = Pen(cv, ox, oy)
    p.fill(box(5, 30, 35, 34), rgb("8a6a3a"))
    p.fill(segment(20, 31, 20, 14, 1.3), rgb("7a5230"))
    p.fill(lambda px, py: ellipse(0, 0, 3.5, 7)(*_rot(px - 15, py - 15, 45)), rgb("5fbf4a"))
    p.fill(lambda px, py: ellipse(0, 0, 3.5, 7)(*_rot(px - 25, py - 13, -45)), rgb("4ca83a"))
    p.fill(circle(20, 10, 3), rgb("74d35c"))


def g_rocks(cv, ox, oy):
    p = Pen(cv, ox, oy)
    for cx, cy, r, c in ((13, 25, 8, "8c96a3"), (26, 24, 9, "6c737d"), (20, 16, 7, "a6aeb8")):
        p.fill(polygon([(cx + r * math.cos(math.radians(a)), cy + r * 0.8 * math.sin(math.radians(a))) for a in range(0, 360, 60)]),
               rgb(c))
    p.fill(segment(17, 14, 22, 13, 0.8), (1, 1, 1, 0.5))


def g_marsh(cv, ox, oy):
    p = Pen(cv, ox, oy)
    p.fill(ellipse(20, 29, 16, 6), rgb("4a8fb8"))
    p.fill(ellipse(20, 29, 12, 3.5), rgb("6fb6e0"))
    for x, top in ((10, 10), (15, 6), (26, 8), (31, 12)):
        p.fill(segment(x, 30, x, top, 0.9), rgb("5a8f3a"))
        p.fill(ellipse(x, top + 2, 1.6, 3.2), rgb("7a5230"))


def g_failed_item(cv, ox, oy):
    g_bracelet(cv, ox, oy)
    g_cross_badge(cv, ox, oy)


def g_purse(cv, ox, oy):
    p = Pen(cv, ox, oy)
    p.fill(union(ellipse(20, 25, 12, 10), polygon([(14, 10), (26, 10), (23, 17), (17, 17)])), rgb("9c6a34"))
    p.fill(box(14, 15, 26, 18), rgb("d9a93a"))
    p.fill(circle(20, 26, 5), rgb("f5c542"))
    p.fill(circle(20, 26, 2.5), rgb("c48a12"))


def g_deadwood(cv, ox, oy):
    p = Pen(cv, ox, oy)
    p.fill(lambda px, py: ellipse(0, 0, 15, 4.5)(*_rot(px - 19, py - 25, -12)), rgb("8a7a66"))
    p.fill(segment(22, 22, 29, 12, 1.5), rgb("8a7a66"))
    p.fill(segment(12, 25, 9, 16, 1.2), rgb("8a7a66"))
    p.fill(ellipse(33.5, 21.5, 2.6, 4.3), rgb("d8c39a"))


def g_paw_trail(cv, ox, oy):
    p = Pen(cv, ox, oy)
    for cx, cy in ((13, 28), (27, 13)):
        p.fill(ellipse(cx, cy + 2, 4, 3.3), rgb("fbf6ea"))
        for dx, dy in ((-4, -3), (-1.4, -5), (1.4, -5), (4, -3)):
            p.fill(circle(cx + dx, cy + dy, 1.4), rgb("fbf6ea"))
    for k in range(3):
        p.fill(circle(17 + 2 * k, 22 - 2.5 * k, 0.7), rgb("fbf6ea", 0.7))


DISTINCT_ICONS = [("RE_icon_tree_sprout", g_sapling), ("RE_icon_rocks", g_rocks), ("RE_icon_wetlands", g_marsh)]
# The progress strip's resource pictures that no other sprite shows.
RESOURCE_PICTURES = {"RE_resource_failedcrafteditem": g_failed_item}
# The resource pictures that are another sprite's (the same meaning).
RESOURCE_ALIASES = {"RE_resource_worker": "RE_thumbnail_worker", "RE_resource_skilledworker": "RE_thumbnail_skilled_worker",
                    "RE_resource_soldier": "RE_icon_soldier", "RE_resource_church": "RE_icon_church_building",
                    "RE_resource_honour": "RE_icon_honour", "RE_resource_craftingmaterial": "RE_icon_crafting_materials",
                    "RE_resource_silverbracelets": "BA_bracelet_consumables",
                    "RE_resource_crafteditem": "RE_icon_crafting_results"}


def tile(cv, ox, oy, page, dim=False):
    top, bottom = PAGE_COLOURS[page]
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 1, oy + 1, ox + 39, oy + 39, 8), rgb("e9c46a"))
    cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + 3, oy + 3, ox + 37, oy + 37, 6), vertical(rgb(top), rgb(bottom), oy + 3, oy + 37))


def write_realm_icons(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    w, h = REALM_ICON_SIZE
    cv = Canvas(w, h)
    sprites = []
    # The advisor's portrait takes the first two tiles of rows 16 and 17.
    places = iter([(2 + 42 * c, 2 + 42 * r) for r in range(h // 42) for c in range(12)
                   if not (r in (16, 17) and c < 2)])

    def add(name, x, y, sw=40, sh=40, border=(0, 0, 0, 0)):
        sprites.append({"name": name, "rect": [x, y, sw, sh], "border": list(border), "padding": [0, 0, 0, 0]})

    for name, page, draw in BUILDINGS:
        x, y = next(places)
        tile(cv, x, y, page)
        draw(cv, x, y)
        add(name, x, y)
    for name, page, draw in TABS:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
        # The tab's picture while its page is not shown: the same, dimmed.
        x2, y2 = next(places)
        draw(cv, x2, y2)
        for py in range(y2, y2 + 40):
            for px in range(x2, x2 + 40):
                d = cv.px[py * cv.w + px]
                d[0], d[1], d[2], d[3] = d[0] * 0.55, d[1] * 0.55, d[2] * 0.6, d[3] * 0.8
        add(name + "_click", x2, y2)
    for name, draw in OTHER_ICONS:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    # The tab backgrounds (sliced): raised while its page shows, sunk otherwise.
    x, y = next(places)
    frame(cv, x, y, 40, 40, 10, rgb("f2cf6b"), rgb("4b5a70"), rgb("2e3a4c"), 4)
    add("RE_construction_tab_pressed", x, y, border=(12, 12, 12, 12))
    x, y = next(places)
    frame(cv, x, y, 40, 40, 10, rgb("8a7350"), rgb("2e3540"), rgb("20252e"), 4)
    add("RE_construction_tab_click", x, y, border=(12, 12, 12, 12))
    for name, draw in CELL_INFO_ICONS:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for name, draw in CELL_ICON_SPRITES:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for name, draw in MARK_SPRITES:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for name, draw in WORKER_CHANGE_SPRITES:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for name, draw in PICKUP_RESOURCE_SPRITES:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for name, draw in ACTION_ICONS:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for name, draw in DISTINCT_ICONS:
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    # The skills' pictures, each also in its army setup's form, and "none".
    x, y = next(places)
    skill_picture(cv, x, y, 40, None)
    add("RE_skill_none", x, y)
    for stem in skill_stems():
        for square in (False, True):
            x, y = next(places)
            skill_picture(cv, x, y, 40, stem, square)
            add("RE_skill_" + stem + ("_army_setup" if square else ""), x, y)
    for name in artifact_sprites():
        x, y = next(places)
        relic_picture(cv, x, y, 40, name)
        add(name, x, y)
    for i, stem in enumerate(small_portrait_stems()):
        x, y = next(places)
        portrait_picture(cv, x, y, 40, stem, i)
        add("RE_panel_unit_portrait_" + stem, x, y)
    have = {s["name"] for s in sprites}
    for _resource, name in resource_sprite_names():
        if name in RESOURCE_PICTURES and name not in have:
            x, y = next(places)
            RESOURCE_PICTURES[name](cv, x, y)
            add(name, x, y)
    for name, draw in QUEST_TAB_ICONS:
        for suffix, dim in (("_pressed", False), ("_click", True)):
            x, y = next(places)
            draw(cv, x, y)
            if dim:
                for py in range(y, y + 40):
                    for px in range(x, x + 40):
                        d = cv.px[py * cv.w + px]
                        d[0], d[1], d[2], d[3] = d[0] * 0.55, d[1] * 0.55, d[2] * 0.6, d[3] * 0.8
            add(name + suffix, x, y)
    # The battle launch panels' pictures: the missions' and battle quests'
    # pips, the raiders' and invaders' banners and the enemy towers'
    # captains.
    for name, draw in (("RE_panel_battle_icon_2", g_swords), ("RE_panel_battle_quest_icon_2", g_swords),
                       ("RE_battle_quest_complete", g_star),
                       ("RE_enemy_raiders", lambda cv, x, y: g_skulls(cv, x, y, 1, "e6e2da")),
                       ("RE_enemy_invaders", lambda cv, x, y: g_skulls(cv, x, y, 2, "d9b36b"))):
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    for i, stem in enumerate(("01", "02", "03", "04", "fem_01")):
        x, y = next(places)
        portrait_picture(cv, x, y, 40, stem, 7 + 3 * i)
        add("RE_npc_portrait_" + stem, x, y)
    # The quests panel's tab backgrounds: those of the construction menu.
    x, y = next(places)
    frame(cv, x, y, 40, 40, 10, rgb("f2cf6b"), rgb("4b5a70"), rgb("2e3a4c"), 4)
    add("RE_quest_button_pressed", x, y, border=(12, 12, 12, 12))
    x, y = next(places)
    frame(cv, x, y, 40, 40, 10, rgb("8a7350"), rgb("2e3540"), rgb("20252e"), 4)
    add("RE_quest_button_click", x, y, border=(12, 12, 12, 12))
    # The finances group's tabs (the current tab's picture and a dimmed one
    # for the others, and their two backgrounds), the shortcuts popup's
    # button pictures and the shop's busy wheel.
    def dimmed(x, y):
        for py in range(y, y + 40):
            for px in range(x, x + 40):
                d = cv.px[py * cv.w + px]
                d[0], d[1], d[2], d[3] = d[0] * 0.5, d[1] * 0.5, d[2] * 0.55, d[3] * 0.85
    for name, draw in (("RE_panel_tab_merchant_guild", g_stall), ("RE_panel_tab_resource_exchange", g_exchange),
                       ("RE_panel_tab_redeem_code", g_book)):
        for suffix, dim in (("", False), ("_deselect", True)):
            x, y = next(places)
            draw(cv, x, y)
            if dim:
                dimmed(x, y)
            add(name + suffix, x, y)
    x, y = next(places)
    frame(cv, x, y, 40, 40, 10, rgb("f2cf6b"), rgb("6b4f2a"), rgb("3f2d18"), 4)
    add("RE_panel_tab_select", x, y, border=(12, 12, 12, 12))
    x, y = next(places)
    frame(cv, x, y, 40, 40, 10, rgb("8a7350"), rgb("3a3128"), rgb("262019"), 4)
    add("RE_panel_tab_deselect", x, y, border=(12, 12, 12, 12))
    # The records and seasons groups' tabs (current and dimmed, as the
    # finances tabs) and the masters' portraits.
    def g_friends(cv, ox, oy):
        for cx, body in ((13, "4f7cac"), (27, "8a5a9e")):
            cv.shape(ox, oy, ox + 40, oy + 40, circle(ox + cx, oy + 13, 6), rgb("f0d2b0"))
            cv.shape(ox, oy, ox + 40, oy + 40, rounded(ox + cx - 8, oy + 22, ox + cx + 8, oy + 37, 5), rgb(body))
    for name, draw in (("RE_panel_tab_chronicle", g_book), ("RE_panel_tab_friends", g_friends),
                       ("RE_panel_tab_season", g_tree), ("RE_panel_tab_season_cards", g_time)):
        for suffix, dim in (("", False), ("_deselect", True)):
            x, y = next(places)
            draw(cv, x, y)
            if dim:
                dimmed(x, y)
            add(name + suffix, x, y)
    for index, name in enumerate(("RE_master_priest", "RE_master_overseer", "RE_master_old_sea_captain",
                                  "RE_master_recruiting_sergent", "RE_master_townplanner", "RE_master_carpenter",
                                  "RE_master_ferryman", "RE_master_master_brewer", "RE_master_pict",
                                  "RE_master_gambler", "RE_master_knight_instructor", "RE_master_irrigation",
                                  "RE_master_bishop", "RE_hunter", "RE_shepherd")):
        x, y = next(places)
        portrait_picture(cv, x, y, 40, name, 3 + 5 * index)
        add(name, x, y)
    for name, draw in (("RE_advisor_financial", g_purse), ("RE_icon_exchange_arrows", g_exchange),
                       ("RE_icon_shop_busy", g_gear)):
        x, y = next(places)
        draw(cv, x, y)
        add(name, x, y)
    # The setups group's tabs (current and dimmed pictures) and the battle
    # powers' realm icons: a tinted disc with a mark each.
    setups_tabs = (("RE_panel_tab_army_setup", lambda c, x, y: g_swords(c, x + 20, y + 20)),
                   ("RE_panel_tab_battle_orders", lambda c, x, y: battle_mark(c, *kit_disc(c, x, y, 40, "b4562a",
                                                                                         "5a2a14"), 3)),
                   ("RE_panel_tab_portrait", lambda c, x, y: g_person(c, x, y, "4b6fa8")),
                   ("RE_panel_tab_portrait_female", lambda c, x, y: g_person(c, x, y, "b0507a")),
                   ("RE_panel_tab_coat_of_arms", g_shield),
                   ("RE_panel_tab_master_setup", g_book))
    for name, draw in setups_tabs:
        for picture, dim in ((name.replace("_female", "") + "_select" + ("_female" if "_female" in name else ""),
                              False),
                             (name.replace("_female", "") + "_deselect" + ("_female" if "_female" in name else ""),
                              True)):
            if picture == "RE_panel_tab_master_setup_select":
                picture = "RE_panel_tab_master_setup"
            x, y = next(places)
            draw(cv, x, y)
            if dim:
                dimmed(x, y)
            add(picture, x, y)
    for i, (stem, colour) in enumerate(BATTLE_POWERS):
        x, y = next(places)
        cx, cy = kit_disc(cv, x, y, 40, colour, "221a12")
        battle_mark(cv, cx, cy, i)
        add("RE_power_" + stem, x, y)
    # The advisor's portrait, on the free rows below the icons.
    name, size = ADVISOR_PORTRAIT
    x, y = 2, 2 + 42 * 16
    g_advisor_portrait(cv, x, y)
    add(name, x, y, size, size)
    rects = {s["name"]: s["rect"] for s in sprites}
    for name, same in ICON_ALIASES:
        x, y, sw, sh = rects[same]
        add(name, x, y, sw, sh)
    # The progress strip names its pictures by the icon types' enum names
    # and its resources as "RE_resource_<resource>": each the picture of the
    # icon table's sprite for that type, or of the resource's own icon.
    rects = {s["name"]: s["rect"] for s in sprites}
    for enum, sprite in icon_type_sprites():
        if enum != "None" and enum not in rects and sprite in rects:
            add(enum, *rects[sprite])
            rects[enum] = rects[sprite]
    for _resource, name in resource_sprite_names():
        if name not in rects and RESOURCE_ALIASES.get(name) in rects:
            add(name, *rects[RESOURCE_ALIASES[name]])
            rects[name] = rects[RESOURCE_ALIASES[name]]

    with open(os.path.join(out_dir, "RE_2DUIIconAtlas_tex.png"), "wb") as f:
        f.write(png_bytes(w, h, cv.rgba8))
    with open(os.path.join(out_dir, "RE_2DUIIconAtlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/RE_2DUIIconAtlas_tex", "pixel_size": 1,
             "sprites": sprites}
    with open(os.path.join(out_dir, "RE_2DUIIconAtlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


# ---- the blacksmith's atlas -----------------------------------------------------------------------
# The crafted items in an atlas of their own ("AtlasAndFontMoldexs/
# RE_2DUICraftingAtlas"), 40 x 40 tiles: the troop equipment in its three
# grades (iron, steel, silver: the metal's colour), the four medals (a disc on
# a ribbon of the saint's colour), the silver bracelet and its portrait, and
# the quality bar's three segments.
CRAFTING_SIZE = 256
CRAFTING_OUTPUTS = [
    "resources/AtlasAndFontMoldexs/RE_2DUICraftingAtlas_tex.png",
    "resources/AtlasAndFontMoldexs/RE_2DUICraftingAtlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/RE_2DUICraftingAtlas.atlas.json",
]
CRAFT_METALS = {"iron": ("8d8f94", "4d4f55"), "steel": ("c9d3de", "7d8a99"), "silver": ("f4f6fa", "a9b3c2")}


def _craft_sword(p, light, dark):
    p.fill(segment(12, 29, 29, 8, 2.2), vertical(rgb(light), rgb(dark), 8, 30))
    p.fill(segment(9, 24, 17, 32, 1.6), rgb("b8862f"))
    p.fill(segment(8, 33, 11, 30, 1.6), rgb("6a4420"))


def _craft_kiteshield(p, light, dark):
    p.fill(polygon([(9, 8), (31, 8), (31, 20), (20, 34), (9, 20)]), vertical(rgb(light), rgb(dark), 8, 34))
    p.fill(polygon([(18.5, 10), (21.5, 10), (21.5, 30), (18.5, 30)]), rgb("9b2d2a"))


def _craft_breastplate(p, light, dark):
    p.fill(polygon([(10, 9), (16, 7), (20, 11), (24, 7), (30, 9), (29, 31), (20, 34), (11, 31)]),
           vertical(rgb(light), rgb(dark), 7, 34))
    p.fill(segment(20, 13, 20, 31, 0.7), rgb(dark))


def _craft_arrows(p, light, dark):
    for dx in (-5, 0, 5):
        p.fill(arrow_shape(14 + dx, 33, 24 + dx, 8, 1.0, 5), rgb(light))
        p.fill(segment(13 + dx, 34, 15 + dx, 29, 1.4), rgb("9b2d2a"))
    p.fill(segment(10, 30, 30, 30, 0.8), rgb(dark))


def _craft_medal(ribbon):
    def draw(p):
        p.fill(polygon([(13, 4), (19, 4), (21, 18), (15, 18)]), rgb(ribbon))
        p.fill(polygon([(21, 4), (27, 4), (25, 18), (19, 18)]), rgb(ribbon))
        p.fill(circle(20, 25, 10), rgb("e9c46a"))
        p.fill(circle(20, 25, 7.5), rgb("c9962f"))
        p.fill(polygon(star_points(20, 25, 6, 2.6)), rgb("fbf3d0"))
    return draw


def _craft_bracelet(p):
    p.fill(ring(20, 21, 9, 13), vertical(rgb("f4f6fa"), rgb("a9b3c2"), 8, 34))
    p.fill(circle(20, 8.5, 3.2), rgb("5fb3e0"))


def _craft_bracelet_portrait(p):
    p.fill(circle(20, 20, 19.5), rgb("3a4c66"))
    _craft_bracelet(p)


def _craft_bar_segment(colour):
    def draw(p):
        p.fill(box(0, 4, 40, 36), vertical(rgb(colour), rgb(colour, 0.8), 4, 36))
    return draw


def crafting_pictures():
    """(name, drawing on a Pen) of every crafting sprite."""
    out = []
    for stem, draw in (("sword", _craft_sword), ("kiteshield", _craft_kiteshield),
                       ("breastplate", _craft_breastplate), ("arrows", _craft_arrows)):
        for grade, (light, dark) in CRAFT_METALS.items():
            out.append(("RE_crafting_%s_%s" % (stem, grade), lambda p, d=draw, l=light, k=dark: d(p, l, k)))
    for saint, ribbon in (("andrew", "3f6fc4"), ("david", "e0c23a"), ("eustace", "3f9a4f"), ("george", "c43f3f")):
        out.append(("RE_crafting_medal_" + saint, _craft_medal(ribbon)))
    out.append(("RE_crafting_bracelet", _craft_bracelet))
    out.append(("RE_crafting_bracelet_portrait", _craft_bracelet_portrait))
    for grade, colour in (("min", "d98c3a"), ("normal", "6cc04a"), ("max", "f2cf4b")):
        out.append(("RE_crafting_bar_segment_" + grade, _craft_bar_segment(colour)))
    out += unit_customisation_pictures()
    return out


# ---- the unit customisation panel's tab, rank and buy icons ----------------------------------------
# The equipment tabs' small icons (the crafting pictures in iron, a plain
# medal and each saint's medal), the three rank badges (one to three
# chevrons on a shield) and the purse of the buy button.
def _rank_badge(chevrons):
    def draw(p):
        p.fill(polygon([(8, 5), (32, 5), (32, 22), (20, 35), (8, 22)]), vertical(rgb("5b7fb8"), rgb("2f4f82"), 5, 35))
        for k in range(chevrons):
            y = 12 + 7 * k
            p.fill(union(segment(12, y, 20, y + 5, 1.8), segment(20, y + 5, 28, y, 1.8)), rgb("f2cf4b"))
    return draw


def _buy_purse(p):
    p.fill(circle(20, 24, 11), vertical(rgb("c9962f"), rgb("7a5a1f"), 13, 35))
    p.fill(polygon([(14, 8), (26, 8), (23, 14), (17, 14)]), rgb("a77a2a"))
    p.fill(segment(15, 14, 25, 14, 1.4), rgb("5a3f17"))
    p.fill(circle(20, 25, 4), rgb("f4e3a1"))


def unit_customisation_pictures():
    light, dark = CRAFT_METALS["iron"]
    out = [("RE_crafting_sword_small", lambda p: _craft_sword(p, light, dark)),
           ("RE_crafting_breastplate_small", lambda p: _craft_breastplate(p, light, dark)),
           ("RE_crafting_kiteshield_small", lambda p: _craft_kiteshield(p, light, dark)),
           ("RE_crafting_arrows_small", lambda p: _craft_arrows(p, light, dark)),
           ("RE_crafting_medal_generic_small", _craft_medal("8d8f94"))]
    for saint, ribbon in (("andrew", "3f6fc4"), ("david", "e0c23a"), ("eustace", "3f9a4f"), ("george", "c43f3f")):
        out.append(("RE_crafting_medal_%s_small" % saint, _craft_medal(ribbon)))
    for rank in (1, 2, 3):
        out.append(("RE_panel_rank%d_icon" % rank, _rank_badge(rank)))
    out.append(("RE_icon_buy", _buy_purse))
    return out


def write_crafting_atlas(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    cv = Canvas(CRAFTING_SIZE, CRAFTING_SIZE)
    sprites = []
    for i, (name, draw) in enumerate(crafting_pictures()):
        x, y = 2 + 42 * (i % 6), 2 + 42 * (i // 6)
        draw(Pen(cv, x, y, 40))
        # The bar segments stretch: their ends stay square, their middle widens.
        border = [4, 0, 4, 0] if name.startswith("RE_crafting_bar_segment_") else [0, 0, 0, 0]
        sprites.append({"name": name, "rect": [x, y, 40, 40], "border": border, "padding": [0, 0, 0, 0]})
    with open(os.path.join(out_dir, "RE_2DUICraftingAtlas_tex.png"), "wb") as f:
        f.write(png_bytes(CRAFTING_SIZE, CRAFTING_SIZE, cv.rgba8))
    with open(os.path.join(out_dir, "RE_2DUICraftingAtlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/RE_2DUICraftingAtlas_tex", "pixel_size": 1,
             "sprites": sprites}
    with open(os.path.join(out_dir, "RE_2DUICraftingAtlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


# ---- the status bar's and the realm menu bar's atlas ---------------------------------------------
# The season dial (a quarter for each season: summer at the bottom, autumn
# on the right, winter at the top, spring on the left, so that the dial's
# starting angle of a season puts the start of its quarter under the pointer
# at the top), the pointer, the glow of a rising counter, the unblock-water
# button, the round menu buttons with their pictures and the battle bonus
# badges.
KIT_SIZE = 256
KIT_OUTPUTS = [
    "resources/AtlasAndFontMoldexs/RE_2DUIKitAtlas_tex.png",
    "resources/AtlasAndFontMoldexs/RE_2DUIKitAtlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/RE_2DUIKitAtlas.atlas.json",
]
SEASON_COLOURS = [  # (from, to) in degrees, counter-clockwise from the right, y up
    (-45, 45, "d9822b", "8f4a12"),    # autumn
    (45, 135, "dfeaf5", "8fa7c2"),    # winter
    (135, 225, "9fd46a", "4f8f33"),   # spring
    (225, 315, "f3d250", "b08a1c"),   # summer
]


def kit_dial(cv, x, y, size):
    cx, cy, r = x + size / 2, y + size / 2, size / 2 - 1
    cv.shape(x, y, x + size, y + size, circle(cx, cy, r), rgb("3a2a18"))
    for a0, a1, light, dark in SEASON_COLOURS:
        def inside(px, py, a0=a0, a1=a1):
            a = math.degrees(math.atan2(-(py - cy), px - cx)) % 360
            return (px - cx) ** 2 + (py - cy) ** 2 <= (r - 3) ** 2 and (a0 % 360 <= a < a1 % 360 if a0 >= 0 else
                                                                         a >= a0 % 360 or a < a1)
        cv.shape(x, y, x + size, y + size, inside, vertical(rgb(light), rgb(dark), y, y + size))
    # The quarters' borders and a hub.
    for deg in (45, 135, 225, 315):
        ex, ey = cx + math.cos(math.radians(deg)) * (r - 3), cy - math.sin(math.radians(deg)) * (r - 3)
        cv.shape(x, y, x + size, y + size, segment(cx, cy, ex, ey, 1.2), rgb("3a2a18"))
    # A mark in each quarter: sun, leaf, snowflake, flower.
    def at(deg, dist):
        return cx + math.cos(math.radians(deg)) * dist, cy - math.sin(math.radians(deg)) * dist
    sx, sy = at(270, r * 0.58)
    cv.shape(x, y, x + size, y + size, circle(sx, sy, 7), rgb("fff3b0"))
    for k in range(8):
        a = math.radians(k * 45)
        cv.shape(x, y, x + size, y + size, segment(sx + math.cos(a) * 9, sy + math.sin(a) * 9,
                                                   sx + math.cos(a) * 13, sy + math.sin(a) * 13, 1.3), rgb("fff3b0"))
    lx, ly = at(0, r * 0.58)
    cv.shape(x, y, x + size, y + size, lambda px, py: ((px - lx) / 10) ** 2 + ((py - ly) / 5.5) ** 2 <= 1, rgb("6b2e0c"))
    wx, wy = at(90, r * 0.58)
    for k in range(3):
        a = math.radians(k * 60)
        cv.shape(x, y, x + size, y + size, segment(wx - math.cos(a) * 10, wy - math.sin(a) * 10,
                                                   wx + math.cos(a) * 10, wy + math.sin(a) * 10, 1.6), rgb("3d6fa3"))
    fx, fy = at(180, r * 0.58)
    for k in range(5):
        a = math.radians(k * 72)
        cv.shape(x, y, x + size, y + size, circle(fx + math.cos(a) * 5.5, fy + math.sin(a) * 5.5, 4), rgb("f7a8c8"))
    cv.shape(x, y, x + size, y + size, circle(fx, fy, 3), rgb("ffe066"))
    cv.shape(x, y, x + size, y + size, circle(cx, cy, 6), rgb("e9c46a"))
    cv.shape(x, y, x + size, y + size, circle(cx, cy, 3), rgb("3a2a18"))


def kit_disc(cv, x, y, size, top, bottom):
    cx, cy, r = x + size / 2, y + size / 2, size / 2 - 1
    cv.shape(x, y, x + size, y + size, circle(cx, cy, r), rgb("e9c46a"))
    cv.shape(x, y, x + size, y + size, circle(cx, cy, r - 2.5), rgb("3a2a18"))
    cv.shape(x, y, x + size, y + size, circle(cx, cy, r - 4), vertical(rgb(top), rgb(bottom), y, y + size))
    cv.shape(x, y, x + size, y + size, lambda px, py: ((px - cx) / (r * 0.7)) ** 2 + ((py - cy + r * 0.38) / (r * 0.34)) ** 2 <= 1,
             (1, 1, 1, 0.16))
    return cx, cy


INK = rgb("fff4e0")


def g_swords(cv, cx, cy):
    for s in (1, -1):
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, segment(cx - 14 * s, cy + 14, cx + 12 * s, cy - 12, 2.8), INK)
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, segment(cx - 16 * s, cy + 6, cx - 6 * s, cy + 16, 2.2), INK)


def g_helmet(cv, cx, cy):
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, polygon([(cx - 14, cy + 14), (cx - 14, cy - 4), (cx - 8, cy - 14),
                                                          (cx + 8, cy - 14), (cx + 14, cy - 4), (cx + 14, cy + 14),
                                                          (cx + 4, cy + 14), (cx + 4, cy + 2), (cx - 4, cy + 2),
                                                          (cx - 4, cy + 14)]), INK)
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, box(cx - 12, cy - 4, cx + 12, cy - 1), rgb("3a2a18"))


def g_scroll(cv, cx, cy):
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, box(cx - 11, cy - 13, cx + 11, cy + 13), INK)
    for dy in (-13, 13):
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, rounded(cx - 15, cy + dy - 3, cx + 15, cy + dy + 3, 3), rgb("e9c46a"))
    for dy in (-6, 0, 6):
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, box(cx - 7, cy + dy - 1, cx + 7, cy + dy + 1), rgb("6b4423"))


def g_coins(cv, cx, cy):
    for i, dy in enumerate((9, 2, -5)):
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, lambda px, py, dy=dy: ((px - cx) / 13) ** 2 + ((py - cy - dy) / 5) ** 2 <= 1,
                 rgb("c48a12"))
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, lambda px, py, dy=dy: ((px - cx) / 11) ** 2 + ((py - cy - dy + 1) / 3.5) ** 2 <= 1,
                 rgb("ffe58a"))


def g_cog(cv, cx, cy):
    def cog(px, py):
        a = math.atan2(py - cy, px - cx)
        d = math.hypot(px - cx, py - cy)
        outer = 14 if (math.degrees(a) % 45) < 22.5 else 11
        return 5 <= d <= outer
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, cog, INK)


def g_home(cv, cx, cy):
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, polygon([(cx - 16, cy), (cx, cy - 15), (cx + 16, cy)]), rgb("d0604f"))
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, box(cx - 11, cy, cx + 11, cy + 14), INK)
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, box(cx - 3, cy + 5, cx + 3, cy + 14), rgb("6b4423"))


def g_drop(cv, cx, cy):
    def drop(px, py):
        if py >= cy + 2:
            return (px - cx) ** 2 + (py - cy - 6) ** 2 <= 10 ** 2 or False
        return abs(px - cx) <= (py - (cy - 16)) * 0.55 and py >= cy - 16
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, drop, rgb("bfe3ff"))
    cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, circle(cx - 4, cy + 5, 3), (1, 1, 1, 0.7))


MENU_BUTTONS = [("RE_menu_battles", "b85a4f", "7a2a24", g_swords), ("RE_menu_setups", "5b7fb8", "2f4f82", g_helmet),
                ("RE_menu_records", "8a6d4b", "4f3a22", g_scroll), ("RE_menu_finances", "6fae5a", "3c7030", g_coins),
                ("RE_menu_options", "6c737d", "3b4048", g_cog), ("RE_menu_home", "5b7fb8", "2f4f82", g_home)]


def kit_badge(cv, x, y, digit):
    w, h = 40, 26
    cv.shape(x, y, x + w, y + h, rounded(x, y, x + w, y + h, 8), rgb("3a2a18"))
    cv.shape(x, y, x + w, y + h, rounded(x + 2, y + 2, x + w - 2, y + h - 2, 6),
             vertical(rgb("ffe58a"), rgb("c48a12"), y, y + h))
    ink = rgb("5e1719")
    # "x", then the digit as strokes.
    cv.shape(x, y, x + w, y + h, union(segment(x + 7, y + 9, x + 15, y + 19, 1.8), segment(x + 15, y + 9, x + 7, y + 19, 1.8)), ink)
    ox = x + 20
    if digit == 2:
        strokes = [(0, 6, 3, 4), (3, 4, 9, 4), (9, 4, 11, 7), (11, 7, 0, 20), (0, 20, 12, 20)]
    else:
        strokes = [(0, 4, 11, 4), (11, 4, 5, 11), (5, 11, 11, 14), (11, 14, 9, 19), (9, 19, 1, 20)]
    for ax, ay, bx, by in strokes:
        cv.shape(x, y, x + w, y + h, segment(ox + ax, y + ay + 1, ox + bx, y + by + 1, 1.8), ink)
    return w, h


def write_kit_atlas(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    cv = Canvas(KIT_SIZE, KIT_SIZE)
    sprites = []

    def add(name, x, y, w, h):
        sprites.append({"name": name, "rect": [x, y, w, h], "border": [0, 0, 0, 0], "padding": [0, 0, 0, 0]})

    kit_dial(cv, 2, 2, 96)
    add("RE_season_wheel", 2, 2, 96, 96)
    # The pointer over the dial's top, pointing down into it.
    cv.shape(102, 2, 126, 22, polygon([(103, 3), (125, 3), (114, 21)]), rgb("3a2a18"))
    cv.shape(102, 2, 126, 22, polygon([(106, 5), (122, 5), (114, 18)]), rgb("e9c46a"))
    add("RE_season_pointer", 102, 2, 24, 20)
    # A soft white glow, brightest in the middle.
    cv.shape(130, 2, 178, 50, circle(154, 26, 23),
             lambda px, py: (1, 1, 1, max(0.0, 1 - math.hypot(px - 154, py - 26) / 23) ** 1.5))
    add("RE_glow", 130, 2, 48, 48)
    cx, cy = kit_disc(cv, 182, 2, 52, "4f8fd6", "1f4f8f")
    g_drop(cv, cx, cy)
    add("RE_water_unblock", 182, 2, 52, 52)
    places = [(2, 104), (64, 104), (126, 104), (188, 104), (2, 166), (64, 166)]
    for (name, top, bottom, draw), (x, y) in zip(MENU_BUTTONS, places):
        cx, cy = kit_disc(cv, x, y, 60, top, bottom)
        draw(cv, cx, cy)
        add(name, x, y, 60, 60)
    for digit, (x, y) in ((2, (126, 166)), (3, (170, 166))):
        w, h = kit_badge(cv, x, y, digit)
        add("RE_xp_x%d" % digit, x, y, w, h)

    with open(os.path.join(out_dir, "RE_2DUIKitAtlas_tex.png"), "wb") as f:
        f.write(png_bytes(KIT_SIZE, KIT_SIZE, cv.rgba8))
    with open(os.path.join(out_dir, "RE_2DUIKitAtlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/RE_2DUIKitAtlas_tex", "pixel_size": 1,
             "sprites": sprites}
    with open(os.path.join(out_dir, "RE_2DUIKitAtlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


# ---- the battle interface's atlas -------------------------------------------------------------
# The battle panels' sprites: a round button face, a white fill for the
# recharge overlays, a glow, the power and artillery buttons' emblems (a
# coloured disc with a simple mark each), the unit orders' emblems, the
# rank badges, the medal pips lit and dark, and one small portrait per unit
# kind (a disc in the kind's colour with a helmet shape).
BATTLE_SIZE = 512
BATTLE_HEIGHT = 640  # the last portraits and the skills below the square
BATTLE_OUTPUTS = [
    "resources/AtlasAndFontMoldexs/BA_2DUIBattleAtlas_tex.png",
    "resources/AtlasAndFontMoldexs/BA_2DUIBattleAtlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/BA_2DUIBattleAtlas.atlas.json",
]
BATTLE_POWERS = [("last_stand", "8f2d2d"), ("overwhelm", "b4562a"), ("reinforce", "3f7f3a"), ("scout", "3a6d9a"),
                 ("shield_wall", "6a6f7a"), ("slay_them_all", "7a1f4f"), ("swarm", "5d7a1f"),
                 ("take_aim", "2f5f8f"), ("warcry", "a8761f")]
BATTLE_SIEGE = [("ballista", "6b4a2b"), ("mangonel", "5a3f2a"), ("trebuchet", "4e3a26")]
BATTLE_ORDERS = [("BA_order_change_slot", "5b7fb8"), ("BA_order_start_range", "6fae5a"),
                 ("BA_order_stop_range", "a35050"), ("BA_order_taunt", "b48a2a"), ("BA_order_skill", "7a5ab4"),
                 ("BA_zoom_out", "6c737d")]
BATTLE_CONSUMABLES = [("blacksmith", "6c737d"), ("flamearrows", "c0502a"), ("pictmercenaries", "3f6f8f"),
                      ("saxonmercenaries", "8a6d4b"), ("tactician", "5b7fb8"), ("vikingmercenaries", "6a4f8f")]


def battle_mark(cv, cx, cy, index):
    # One of a few simple marks, picked by index, in the light ink.
    r = 9
    marks = [
        lambda: circle(cx, cy, r * 0.6),
        lambda: polygon([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)]),
        lambda: box(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7),
        lambda: union(segment(cx - r, cy, cx + r, cy, 2.2), segment(cx, cy - r, cx, cy + r, 2.2)),
        lambda: polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)]),
        lambda: union(segment(cx - r, cy - r, cx + r, cy + r, 2.2), segment(cx + r, cy - r, cx - r, cy + r, 2.2)),
    ]
    shape = marks[index % len(marks)]()
    cv.shape(cx - r - 3, cy - r - 3, cx + r + 3, cy + r + 3, shape, INK)


def consumable_icons(cv, add):
    # The consumables panel's offer icons, 60 pixels each in the free row
    # after the last emblems: the consumable's colour with a picture of its
    # own (a burning arrow, an anvil and hammer, a helmet for each band of
    # mercenaries with its band's mark, a battle plan).
    def flame_arrow(cx, cy):
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, segment(cx - 13, cy + 13, cx + 9, cy - 9, 2.2), INK)
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, polygon([(cx + 15, cy - 15), (cx + 4, cy - 11), (cx + 11, cy - 4)]), INK)
        for dx, dy, r, colour in ((-13, 13, 6, "ff9a2a"), (-9, 9, 5, "ffcf4a"), (-15, 8, 4, "ff6a1a"), (-8, 15, 4, "ff6a1a")):
            cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, circle(cx + dx, cy + dy, r), rgb(colour))

    def anvil(cx, cy):
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, polygon([(cx - 15, cy - 1), (cx + 14, cy - 1), (cx + 8, cy + 5),
                                                              (cx + 6, cy + 9), (cx + 11, cy + 15), (cx - 9, cy + 15),
                                                              (cx - 4, cy + 9), (cx - 5, cy + 4)]), INK)
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, segment(cx - 2, cy - 5, cx + 10, cy - 17, 2), rgb("b07a45"))
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, polygon([(cx - 10, cy - 13), (cx - 3, cy - 20), (cx + 3, cy - 14),
                                                              (cx - 4, cy - 7)]), INK)

    def plan(cx, cy):
        g_scroll(cv, cx, cy)
        cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, union(segment(cx - 6, cy - 6, cx + 6, cy + 6, 1.6),
                                                           segment(cx + 6, cy - 6, cx - 6, cy + 6, 1.6)), rgb("b3261e"))

    def mercenaries(mark):
        def draw(cx, cy):
            g_helmet(cv, cx, cy - 2)
            cv.shape(cx - 30, cy - 30, cx + 30, cy + 30, mark(cx, cy + 19), rgb("e9c46a"))
        return draw

    pictures = {
        "blacksmith": anvil,
        "flamearrows": flame_arrow,
        "pictmercenaries": mercenaries(lambda x, y: polygon([(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)])),
        "saxonmercenaries": mercenaries(lambda x, y: circle(x, y, 3.5)),
        "tactician": plan,
        "vikingmercenaries": mercenaries(lambda x, y: polygon([(x, y - 4), (x + 4.5, y + 3.5), (x - 4.5, y + 3.5)])),
    }
    for i, (stem, colour) in enumerate(BATTLE_CONSUMABLES):
        x = 128 + 62 * i
        cx, cy = kit_disc(cv, x, 226, 60, colour, "221a12")
        pictures[stem](cx, cy)
        add("BA_consumables_%s" % stem, x, 226, 60, 60)


def write_battle_atlas(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    cv = Canvas(BATTLE_SIZE, BATTLE_HEIGHT)
    sprites = []

    def add(name, x, y, w, h, border=0):
        sprites.append({"name": name, "rect": [x, y, w, h], "border": [border] * 4, "padding": [0, 0, 0, 0]})

    # The round button face and the panels' plate.
    kit_disc(cv, 2, 2, 96, "7a6a52", "3f3426")
    add("BA_button_round", 2, 2, 96, 96)
    cv.shape(100, 2, 132, 34, box(100, 2, 132, 34), (1, 1, 1, 1))
    add("BA_white", 100, 2, 32, 32)
    cv.shape(136, 2, 200, 66, circle(168, 34, 31),
             lambda px, py: (1, 0.95, 0.8, max(0.0, 1 - math.hypot(px - 168, py - 34) / 31) ** 1.5))
    add("BA_glow", 136, 2, 64, 64)
    frame(cv, 204, 2, 96, 64, 12, rgb("c9a96e"), rgb("3b2f22"), rgb("211a12"), 3)
    add("BA_panel_plate", 204, 2, 96, 64, 16)
    # Rank badges: one to three chevrons on a dark shield.
    for i in range(3):
        x = 304 + 34 * i
        cv.shape(x, 2, x + 32, 34, rounded(x, 2, x + 32, 34, 6), rgb("2b2218"))
        for c in range(i + 1):
            y = 8 + 7 * c
            cv.shape(x, 2, x + 32, 34, union(segment(x + 6, y, x + 16, y + 6, 1.8), segment(x + 16, y + 6, x + 26, y, 1.8)),
                     rgb("e9c46a"))
        add("BA_panel_rank%d_icon" % (i + 1), x, 2, 32, 32)
    # The medal pips.
    for name, colour, x in (("BA_pvp_pip", "e9c46a", 408), ("BA_pvp_pip_dark", "4a4036", 430)):
        cv.shape(x, 2, x + 20, 22, circle(x + 10, 12, 9), rgb(colour))
        add(name, x, 2, 20, 20)
    # Powers, siege engines and orders: discs with marks, 60 pixels a cell.
    emblems = [("BA_power_" + n, c) for n, c in BATTLE_POWERS] + [("BA_siege_" + n, c) for n, c in BATTLE_SIEGE] + \
        BATTLE_ORDERS
    for i, (name, colour) in enumerate(emblems):
        x, y = 2 + 62 * (i % 8), 100 + 62 * (i // 8)
        cx, cy = kit_disc(cv, x, y, 60, colour, "221a12")
        battle_mark(cv, cx, cy, i)
        add(name, x, y, 60, 60)
    # A white disc for the round recharge overlays.
    cv.shape(452, 2, 500, 50, circle(476, 26, 23), (1, 1, 1, 1))
    add("BA_disc", 452, 2, 48, 48)
    # The consumables' small icons for the commanders' flag: a tinted disc each.
    for i, (stem, colour) in enumerate(BATTLE_CONSUMABLES):
        x = 2 + 42 * i
        cx, cy = kit_disc(cv, x, 460, 40, colour, "221a12")
        battle_mark(cv, cx, cy, i + 2)
        add("BA_consumables_%s_small" % stem, x, 460, 40, 40)
    consumable_icons(cv, add)
    # Portraits: 48-pixel discs, the kind's colour from its name.
    # Portraits (the realm's small portraits' stems, as the unit panels ask
    # for them), 48 pixels, ten to a row.
    for i, stem in enumerate(small_portrait_stems()):
        x, y = 2 + 50 * (i % 10), (300, 350, 400, 514, 564)[i // 10]
        portrait_picture(cv, x, y, 48, stem, i)
        add("BA_panel_unit_portrait_" + stem, x, y, 48, 48)
    # The units' active skills, 40 pixels, on the free row under the
    # consumables' small icons.
    for i, stem in enumerate(skill_stems()):
        x, y = 2 + 42 * i, 596
        skill_picture(cv, x, y, 40, stem)
        add("BA_skill_" + stem, x, y, 40, 40)

    with open(os.path.join(out_dir, "BA_2DUIBattleAtlas_tex.png"), "wb") as f:
        f.write(png_bytes(BATTLE_SIZE, BATTLE_HEIGHT, cv.rgba8))
    with open(os.path.join(out_dir, "BA_2DUIBattleAtlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/BA_2DUIBattleAtlas_tex", "pixel_size": 1,
             "sprites": sprites}
    with open(os.path.join(out_dir, "BA_2DUIBattleAtlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


# ---- the battle's effect icons -----------------------------------------------------------------
# The pip icons that rise over soldiers and banners (an exclamation mark on
# a yellow disc over taunted soldiers, a shout's jagged burst on a red disc
# over fleeing soldiers and frightened banners) and the tutorial's pointer
# arrow (pointing down at the unit), in an atlas of their own.
BATTLE_EFFECT_SIZE = 128
BATTLE_EFFECT_OUTPUTS = [
    "resources/AtlasAndFontMoldexs/BA_2DUIEffectIconsAtlas_tex.png",
    "resources/AtlasAndFontMoldexs/BA_2DUIEffectIconsAtlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/BA_2DUIEffectIconsAtlas.atlas.json",
]


def write_battle_effect_icons(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    cv = Canvas(BATTLE_EFFECT_SIZE, BATTLE_EFFECT_SIZE)
    sprites = []

    def add(name, x, y, w, h):
        sprites.append({"name": name, "rect": [x, y, w, h], "border": [0] * 4, "padding": [0, 0, 0, 0]})

    cx, cy = kit_disc(cv, 2, 2, 48, "f2c94c", "9a6f12")
    cv.shape(2, 2, 50, 50, union(box(cx - 3, cy - 14, cx + 3, cy + 4), circle(cx, cy + 10, 3.5)), rgb("3a2a10"))
    add("BA_pip_exclamation", 2, 2, 48, 48)
    cx, cy = kit_disc(cv, 54, 2, 48, "d9543f", "7a1f14")
    burst = []
    for k in range(16):
        r = 15 if k % 2 == 0 else 7
        a = math.radians(k * 22.5)
        burst.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    cv.shape(54, 2, 102, 50, polygon(burst), rgb("fff3d0"))
    add("BA_pip_warcry", 54, 2, 48, 48)
    arrow = union(box(20, 56, 36, 80), polygon([(6, 78), (50, 78), (28, 104)]))
    cv.shape(2, 54, 56, 106, arrow, rgb("f2c94c"))
    add("BA_tutorial_arrow", 4, 54, 48, 52)

    with open(os.path.join(out_dir, "BA_2DUIEffectIconsAtlas_tex.png"), "wb") as f:
        f.write(png_bytes(BATTLE_EFFECT_SIZE, BATTLE_EFFECT_SIZE, cv.rgba8))
    with open(os.path.join(out_dir, "BA_2DUIEffectIconsAtlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/BA_2DUIEffectIconsAtlas_tex",
             "pixel_size": 1, "sprites": sprites}
    with open(os.path.join(out_dir, "BA_2DUIEffectIconsAtlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


# ---- the building panels' atlas -------------------------------------------------------------------
# The masters' portraits and the seasons' pictures in an atlas of their own
# ("AtlasAndFontMoldexs/RE_2DUIBuildingPanelsAtlas"), 40 x 40 tiles: a master
# is a figure on a disc of his own colour with the mark of his trade; a
# season is a small window on its landscape.
BUILDING_PANELS_SIZE = 256
BUILDING_PANELS_OUTPUTS = [
    "resources/AtlasAndFontMoldexs/RE_2DUIBuildingPanelsAtlas_tex.png",
    "resources/AtlasAndFontMoldexs/RE_2DUIBuildingPanelsAtlas_tex.tex.json",
    "resources/AtlasAndFontMoldexs/RE_2DUIBuildingPanelsAtlas.atlas.json",
]


def _shade(hex_text, k):
    r, g, b, a = rgb(hex_text)
    return (r * k, g * k, b * k, a)


def _mark_cross(p, c):
    p.fill(union(box(30, 5, 33, 15), box(27, 8, 36, 11)), rgb(c))


def _mark_star(p, c):
    p.fill(polygon(star_points(31.5, 10, 6, 2.6)), rgb(c))


def _mark_ring(p, c):
    p.fill(ring(31.5, 10, 3, 5.5), rgb(c))


def _mark_bar(p, c):
    p.fill(segment(27, 15, 36, 5, 1.6), rgb(c))


def _mark_dot(p, c):
    p.fill(circle(31.5, 10, 4.5), rgb(c))


def _master(disc, robe, mark_colour, mark):
    def draw(p):
        p.fill(circle(20, 20, 19.5), vertical(rgb(disc), _shade(disc, 0.75), 0, 40))
        p.fill(ellipse(20, 37, 13, 11), vertical(rgb(robe), _shade(robe, 0.8), 26, 40))
        p.fill(circle(20, 17, 7.5), rgb("f0c9a0"))
        p.fill(circle(17.3, 16.5, 1.1), rgb("3a2a20"))
        p.fill(circle(22.7, 16.5, 1.1), rgb("3a2a20"))
        mark(p, mark_colour)
    return draw


MASTER_PICTURES = [
    ("RE_master_priest", "4a5e8c", "2a2a34", "f2d36b", _mark_cross),
    ("RE_master_overseer", "8c6a3a", "5a3e22", "e6e2da", _mark_bar),
    ("RE_master_old_sea_captain", "2f6f9a", "1f3550", "f4f6fa", _mark_ring),
    ("RE_master_recruiting_sergent", "9a2f2f", "5a1c1c", "f2d36b", _mark_star),
    ("RE_master_townplanner", "5f8c4a", "36502a", "f4f6fa", _mark_bar),
    ("RE_master_carpenter", "a8743a", "6b4423", "e8c48f", _mark_bar),
    ("RE_master_ferryman", "3a8c8c", "1f4f50", "f4f6fa", _mark_ring),
    ("RE_master_master_brewer", "b8862f", "6a4420", "fbf3d0", _mark_dot),
    ("RE_master_pict", "3f5f9a", "2a3a66", "9fd3ff", _mark_star),
    ("RE_master_gambler", "6a3a8c", "3a1f50", "f2d36b", _mark_dot),
    ("RE_master_knight_instructor", "7d8a99", "4d4f55", "f4f6fa", _mark_cross),
    ("RE_master_irrigation", "2f8c6a", "1f5040", "9fd3ff", _mark_dot),
    ("RE_master_bishop", "c9c2b0", "8c2f2f", "f2d36b", _mark_cross),
    ("RE_hunter", "4f6a2f", "36421f", "e8c48f", _mark_bar),
    ("RE_shepherd", "8ca84a", "5f6f3a", "f4f6fa", _mark_ring),
]


def _season_window(sky, ground, draw_feature):
    def draw(p):
        p.fill(rounded(1, 1, 39, 39, 6), rgb("6b4423"))
        p.fill(rounded(4, 4, 36, 36, 4), vertical(rgb(sky), _shade(sky, 0.85), 4, 26))
        p.fill(box(4, 26, 36, 36), rgb(ground))
        draw_feature(p)
    return draw


def _sun(p):
    p.fill(circle(20, 15, 6), rgb("ffd75e"))


def _autumn_tree(p):
    p.fill(box(19, 20, 21.5, 30), rgb("6b4423"))
    p.fill(circle(20.3, 16, 7), rgb("d9773a"))


def _snowflake(p):
    for a in (0, 60, 120):
        r = math.radians(a)
        p.fill(segment(20 - 7 * math.cos(r), 15 - 7 * math.sin(r), 20 + 7 * math.cos(r), 15 + 7 * math.sin(r), 1.1),
               rgb("ffffff"))


def _flower(p):
    for k in range(5):
        a = math.radians(k * 72)
        p.fill(circle(20 + 3.6 * math.cos(a), 17 + 3.6 * math.sin(a), 2.6), rgb("f29bc4"))
    p.fill(circle(20, 17, 2), rgb("ffd75e"))
    p.fill(box(19.4, 20, 20.6, 30), rgb("3f9a4f"))


SEASON_PICTURES = [
    ("RE_season_window_summer", _season_window("7fc3ef", "6cc04a", _sun)),
    ("RE_season_window_autumn", _season_window("c9b48f", "a8743a", _autumn_tree)),
    ("RE_season_window_winter", _season_window("b8cfe0", "f4f6fa", _snowflake)),
    ("RE_season_window_spring", _season_window("9fd3ff", "8fd16a", _flower)),
]


def building_panels_pictures():
    """(name, drawing on a Pen) of every sprite of the building panels' atlas."""
    return [(name, _master(*rest)) for name, *rest in MASTER_PICTURES] + SEASON_PICTURES


def write_building_panels_atlas(content):
    out_dir = os.path.join(content, "resources", "AtlasAndFontMoldexs")
    os.makedirs(out_dir, exist_ok=True)
    cv = Canvas(BUILDING_PANELS_SIZE, BUILDING_PANELS_SIZE)
    sprites = []
    for i, (name, draw) in enumerate(building_panels_pictures()):
        x, y = 2 + 42 * (i % 6), 2 + 42 * (i // 6)
        draw(Pen(cv, x, y, 40))
        sprites.append({"name": name, "rect": [x, y, 40, 40], "border": [0, 0, 0, 0], "padding": [0, 0, 0, 0]})
    with open(os.path.join(out_dir, "RE_2DUIBuildingPanelsAtlas_tex.png"), "wb") as f:
        f.write(png_bytes(BUILDING_PANELS_SIZE, BUILDING_PANELS_SIZE, cv.rgba8))
    with open(os.path.join(out_dir, "RE_2DUIBuildingPanelsAtlas_tex.tex.json"), "w") as f:
        json.dump({"format": "engine.texture/1", "mipmap": False, "filter": "bilinear", "wrap": "clamp",
                   "readable": False}, f)
        f.write("\n")
    atlas = {"format": "engine.atlas/1", "texture": "AtlasAndFontMoldexs/RE_2DUIBuildingPanelsAtlas_tex",
             "pixel_size": 1, "sprites": sprites}
    with open(os.path.join(out_dir, "RE_2DUIBuildingPanelsAtlas.atlas.json"), "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
