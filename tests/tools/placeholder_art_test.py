"""The generated placeholder art tells its names apart: every name of the
interface's icon table, every skill, relic and unit portrait shows a picture
of its own (not blank, not another name's), and every unit kind's battle
sprite sheet is its own, the riders' with their horses."""
import json
import os
import struct
import sys
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import gen_placeholder_assets  # noqa: E402
import gen_ui_atlas  # noqa: E402

ATLASES = os.path.join(ROOT, "content", "resources", "AtlasAndFontMoldexs")
SPRITES = os.path.join(ROOT, "content", "resources", "Battle", "BA_character", "sprite")


def read_png(path):
    """(width, height, rows of RGBA bytes) of an unfiltered 8-bit RGBA PNG,
    as the generators write them."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
            assert body[8:10] == b"\x08\x06", "not 8-bit RGBA: %s" % path
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, "filtered row in %s" % path
        rows.append(line[1:])
    return width, height, rows


class Atlas:
    def __init__(self, name):
        with open(os.path.join(ATLASES, name + ".atlas.json")) as f:
            self.rects = {s["name"]: s["rect"] for s in json.load(f)["sprites"]}
        _, _, self.rows = read_png(os.path.join(ATLASES, name + "_tex.png"))

    def picture(self, name):
        x, y, w, h = self.rects[name]
        return b"".join(self.rows[row][x * 4:(x + w) * 4] for row in range(y, y + h))

    def drawn_pixels(self, name):
        picture = self.picture(name)
        return sum(1 for i in range(3, len(picture), 4) if picture[i] > 128)


class PicturesOfTheirOwn(unittest.TestCase):
    def assert_distinct(self, atlas, names, least_drawn):
        missing = [n for n in names if n not in atlas.rects]
        self.assertEqual(missing, [], "names without a sprite")
        by_picture = {}
        for name in names:
            by_picture.setdefault(atlas.picture(name), []).append(name)
        shared = [group for group in by_picture.values() if len(group) > 1]
        self.assertEqual(shared, [], "names that show the same picture")
        faint = [n for n in names if atlas.drawn_pixels(n) < least_drawn]
        self.assertEqual(faint, [], "pictures with almost nothing drawn")

    def test_every_icon_table_name_has_a_picture_of_its_own(self):
        table = gen_ui_atlas.icon_type_sprites()
        # The table is read whole: one sprite per icon type up to the last.
        self.assertGreater(len(table), 160)
        self.assertEqual(table[-1][1], "RE_icon_prospect")
        names = sorted({sprite for _enum, sprite in table})
        self.assert_distinct(Atlas("RE_2DUIIconAtlas"), names, 60)

    def test_progress_strip_names_show_their_icon_types_pictures(self):
        atlas = Atlas("RE_2DUIIconAtlas")
        for enum, sprite in gen_ui_atlas.icon_type_sprites():
            if enum != "None":
                self.assertEqual(atlas.picture(enum), atlas.picture(sprite), enum)
        for _resource, name in gen_ui_atlas.resource_sprite_names():
            self.assertGreater(atlas.drawn_pixels(name), 60, name)

    def test_skills_relics_and_portraits_each_have_their_own(self):
        stems = gen_ui_atlas.skill_stems()
        self.assertEqual(len(stems), 12)
        realm = Atlas("RE_2DUIIconAtlas")
        self.assert_distinct(realm, ["RE_skill_" + s for s in stems] + ["RE_skill_%s_army_setup" % s for s in stems]
                             + ["RE_skill_none"], 60)
        relics = gen_ui_atlas.artifact_sprites()
        self.assertEqual(len(relics), 9)
        self.assert_distinct(realm, relics, 200)
        small = gen_ui_atlas.small_portrait_stems()
        self.assert_distinct(realm, ["RE_panel_unit_portrait_" + s for s in small], 200)
        battle = Atlas("BA_2DUIBattleAtlas")
        self.assert_distinct(battle, ["BA_skill_" + s for s in stems], 60)
        self.assert_distinct(battle, ["BA_panel_unit_portrait_" + s for s in small], 200)
        large = gen_ui_atlas.portrait_names()
        self.assertIn("portrait_knight_cavalry_gold", large)
        self.assert_distinct(Atlas("UI_Atlas"), large, 400)


class SpriteSheets(unittest.TestCase):
    HORSE = bytes((125, 80, 45, 255))

    def test_each_unit_kind_has_its_own_sheet_and_riders_have_horses(self):
        sheets = {}
        for unit in gen_placeholder_assets.SPRITE_UNIT_TYPES:
            path = os.path.join(SPRITES, unit, unit + "_Texture.png")
            with open(path, "rb") as f:
                sheets.setdefault(f.read(), []).append(unit)
            width, height, rows = read_png(path)
            with open(os.path.join(SPRITES, unit, unit + "_Animations.txt")) as f:
                self.assertIn("Size { %d %d }" % (width, height), f.read(), unit)
            horse = sum(row.count(self.HORSE) for row in rows)
            if "Cavalry" in unit:
                self.assertGreater(width / 16, height / 4 * 0.7, unit + ": a rider's cell is wide enough for a horse")
                self.assertGreater(horse, 1000, unit + " is drawn on a horse")
            else:
                self.assertEqual(horse, 0, unit + " is on foot")
        self.assertEqual([group for group in sheets.values() if len(group) > 1], [])


if __name__ == "__main__":
    unittest.main()
