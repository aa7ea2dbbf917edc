#!/usr/bin/env python3
"""Writes the interface's placeholder sprite atlas: a PNG and its atlas file.

Usage: tools/gen_ui_atlas.py [content_dir]   (default: content/ beside tools/)

Every sprite is drawn from code here (rounded frames, bevelled buttons, a
header banner, resource icons, a check mark and a solid white square), so the
widget toolkit has panel art of our own to draw with. Output:
<content>/resources/AtlasAndFontMoldexs/UI_Atlas_tex.png (+ .tex.json) and
<content>/resources/AtlasAndFontMoldexs/UI_Atlas.atlas.json.
"""
import json
import math
import os
import sys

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


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "content")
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


if __name__ == "__main__":
    main()
