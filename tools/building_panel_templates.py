"""The templates of the building upgrade, masters assignment and season
panels, written by gen_panel_templates.py.

The upgrade: the next rank's building on its backdrop with a glow behind it,
its name and upgrade time, the benefit lines and the requirement lines, and
the upgrade button. The masters: a clipped list of five rows copied from one
template row (picture, name, effect, status), Assign and Confirm. The
fortune teller: four season cards, the chosen season and the price. The
season's effects: its picture, up to nine effect lines and the time it has
left.

The panel classes find their widgets by the node names used here. The look
is the placeholder art of the interface atlases; the masters' and seasons'
pictures come from the building panels' atlas.
"""
from battle_launch_templates import (BODY, ICONS, PANEL_DEPTH, TITLE_GOLD, button, clickable, header, label, node,
                                     sprite, text_node)

KIT = {"asset": "AtlasAndFontMoldexs/RE_2DUIKitAtlas"}
PICTURES = {"asset": "AtlasAndFontMoldexs/RE_2DUIBuildingPanelsAtlas"}
SEASONS = ("Summer", "Autumn", "Winter", "Spring")


def left_label(text, width, height, depth, size=18, bold=False, colour=None, lines=1):
    fields = label(text, width, height, depth, size=size, bold=bold, colour=colour, overflow="clamp", lines=lines)
    fields["fields"]["alignment"] = "left"
    fields["fields"]["pivot"] = "left"
    return fields


def bullet_grid(name, position, lines, line_height=30, width=330, wrap=1, size=17):
    # A column of left-aligned lines (each of up to `wrap` rows); the panel
    # centres the column on its parent by its widest line.
    rows = [node("Line%d" % i, None, [left_label("", width, line_height - 4, 4, size=size, colour=BODY, lines=wrap)])
            for i in range(lines)]
    return node(name, position, [
        {"type": "UIGridExtended", "fields": {"arrangement": "Vertical", "cellWidth": width,
                                              "cellHeight": line_height}},
        {"type": "ui::Widget", "fields": {"width": width, "height": line_height * lines, "depth": 3}},
    ], rows)


def frame(width, height):
    return node("tiled_background", None, [sprite("UI_panel_frame", width, height, 0)])


def close_button(position):
    return button("Exit", position, "X", red=True, width=48, height=48)


def panel_root(name, children):
    root = node(name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], children, active=False)
    return {"format": "engine.prefab/1", "root": root}


def upgrade_building():
    display = node("BuildingDisplay", (-170, 40), None, [
        node("RE_celebration_glow", None, [sprite("RE_glow", 230, 230, 1, sliced=False, atlas=KIT)], active=False),
        # Where the next rank's backdrop stands, the model in it; its panel
        # keeps a queue free for the models, over the glow.
        node("Backdrop", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1, "reserved_queues": 1}}],
             active=False),
    ])
    children = [
        frame(720, 480), header("Upgrade", 215),
        text_node("BuildingName", "", (-170, 155), 300, 34, 3, size=22, bold=True, colour=TITLE_GOLD),
        display,
        text_node("Time", "", (-170, -75), 300, 30, 3, size=20, bold=True),
        node("Effects", (170, 165), None, [bullet_grid("EffectBulletPoints", (0, 0), 5, width=300)]),
        text_node("RequirementsTitle", "Requirements", (170, 0), 300, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        node("Requirements", (170, -40), None, [bullet_grid("RequirementBulletPoints", (0, 0), 3, line_height=44,
                                                            width=300, wrap=2, size=16)]),
        button("UpgradeButton", (170, -190), "Upgrade", width=200),
        close_button((330, 215)),
    ]
    return panel_root("UpgradeBuildingNode", children)


def master_row():
    return node("Item", None, [sprite("UI_slot", 640, 48, 2)] + clickable(640, 48), [
        node("Color", None, [sprite("UI_white", 630, 42, 3, sliced=False)]),
        node("Image", (-290, 0), [sprite("RE_master_priest", 40, 40, 5, sliced=False, atlas=PICTURES)]),
        node("Name", (-260, 0), [left_label("", 160, 26, 5, size=17, bold=True)]),
        node("AssignedIcon", (-95, 0), [sprite("RE_icon_tick", 26, 26, 6, sliced=False, atlas=ICONS)], active=False),
        node("Effects", (-75, 0), [left_label("", 215, 42, 5, size=13, lines=2)]),
        node("Status", (232, 0), [label("", 160, 42, 5, size=13, overflow="clamp", lines=2)]),
    ], active=False)


def masters_assignment():
    children = [
        frame(720, 480),
        node("Header", (0, 215), [sprite("UI_header", 360, 46, 1)],
             [text_node("Title", "Masters", None, 330, 34, 2, size=24, bold=True, colour=TITLE_GOLD)]),
        text_node("Header1", "Master", (-200, 165), 160, 26, 3, size=17, bold=True, colour=TITLE_GOLD),
        text_node("Header2", "Effect", (32, 165), 215, 26, 3, size=17, bold=True, colour=TITLE_GOLD),
        text_node("Header3", "Status", (232, 165), 160, 26, 3, size=17, bold=True, colour=TITLE_GOLD),
        node("LeftSection", (0, 20), [
            {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1, "clipping": "soft_clip",
                                             "clip_region": [0, 0, 660, 260], "clip_softness": [4, 6]}},
        ], [node("Grid", (0, 100), [{"type": "UIGridExtended", "fields": {
            "arrangement": "Vertical", "cellWidth": 640, "cellHeight": 52}}], [master_row()])]),
        button("Confirm", (-130, -190), "Confirm", width=190),
        button("Assign", (130, -190), "Assign", width=190),
    ]
    return panel_root("MastersAssignmentNode", children)


def season_card(index, season):
    components = [sprite("UI_slot", 130, 170, 3)] + clickable(130, 170) + [
        {"type": "ButtonSeason", "fields": {"Season": season}}]
    return node("%dSeason" % (index + 1), ((index - 1.5) * 150, -15), components, [
        node("EdgeGlow", None, [sprite("UI_header", 142, 182, 2, colour=[1, 0.85, 0.3, 1])], active=False),
        node("Picture", (0, 15), [sprite("RE_season_window_" + season.lower(), 96, 96, 4, sliced=False,
                                         atlas=PICTURES)]),
        text_node("SeasonName", season, (0, -60), 120, 28, 5, size=18, bold=True, colour=TITLE_GOLD),
    ])


def season_header():
    return [node("Highlight", (0, 190), [sprite("UI_white", 640, 8, 1, sliced=False)]), header("Seasons", 215)]


def set_season():
    children = [frame(720, 480)] + season_header() + [
        text_node("FortuneTellerTitleLabel", "", (0, 160), 600, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        text_node("FortuneTellerTextLabel", "", (0, 118), 620, 48, 3, size=16, colour=BODY, overflow="clamp",
                  lines=2),
    ] + [season_card(i, s) for i, s in enumerate(SEASONS)] + [
        text_node("SeasonsTitleLabel", "", (0, -130), 400, 32, 3, size=22, bold=True),
        text_node("BuyCost", "", (60, -190), 140, 32, 3, size=20, bold=True),
        button("BuyButton", (230, -190), "Buy", width=170),
        close_button((330, 215)),
    ]
    return panel_root("SetSeasonNode", children)


def season_info():
    children = [frame(720, 480)] + season_header() + [
        text_node("SeasonEffectTitle", "", (120, 160), 400, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        node("SeasonIcon", (-220, 60), [sprite("RE_season_window_summer", 150, 150, 3, sliced=False,
                                               atlas=PICTURES)]),
        node("Effects", (120, 125), None, [bullet_grid("BulletPoints", (0, 0), 9, line_height=32, width=400)]),
        text_node("SeasonTimeTitle", "", (-220, -60), 260, 30, 3, size=18, bold=True, colour=TITLE_GOLD),
        text_node("Time", "", (-220, -100), 260, 30, 3, size=20, bold=True),
        close_button((330, 215)),
    ]
    return panel_root("SeasonInfoNode", children)


def templates():
    yield "UpgradeBuildingNode", upgrade_building()
    yield "MastersAssignmentNode", masters_assignment()
    yield "SetSeasonNode", set_season()
    yield "SeasonInfoNode", season_info()
