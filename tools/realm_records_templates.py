"""The templates of the realm's records and season tab groups, the
end-of-decade announcement and the masters panel, written by
gen_panel_templates.py.

The tab groups are a row of tab buttons ("TabNode"/"TabPanel"/"Tab<i>" with
"Background" and "Icon") above the frame their tab panels bring. The panel
classes find their widgets by the node names used here. The look is the
placeholder art of the interface atlases.
"""
from battle_launch_templates import (BODY, ICONS, PANEL_DEPTH, TITLE_GOLD, button, clickable, header, label, node,
                                     sprite, text_node)

MASTER_ROW_WIDTH = 430
MASTER_ROW_HEIGHT = 60


def tab_group(name, icons):
    tabs = []
    for i, icon in enumerate(icons):
        selected = i == 0
        tabs.append(node("Tab%d" % i, (i * 96, 0), None, [
            node("Background", None, [sprite("RE_panel_tab_select" if selected else "RE_panel_tab_deselect",
                                             88, 64, 1, atlas=ICONS)]),
            node("Icon", None, [sprite(icon if selected else icon + "_deselect", 44, 44, 2, sliced=False,
                                       atlas=ICONS)] + clickable(88, 64)),
        ]))
    grid = {"type": "UIGridExtended", "fields": {"arrangement": "Horizontal", "cellWidth": 96, "cellHeight": 64}}
    root = node(name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 1}}], [
        node("TabNode", (-96, 262), None, [node("TabPanel", None, [grid], tabs)]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def hero_display(name, x):
    picture = {"type": "ui::TextureWidget", "fields": {"width": 120, "height": 120, "depth": 3}}
    return node(name, (x, 30), None, [
        node("Back", None, [sprite("UI_slot", 330, 300, 1)]),
        text_node("TitleName", "", (0, 125), 300, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        node("PortraitImage", (-75, 35), [sprite("UI_header", 128, 128, 2), dict(picture)]),
        node("CrestImage", (75, 35), [dict(picture)]),
        node("Details", (0, -80), None, [
            text_node("Name", "", (0, 20), 300, 30, 3, size=20, bold=True),
            text_node("ActionDesc", "", (0, -20), 300, 44, 3, size=15, colour=BODY, overflow="clamp", lines=2),
        ]),
    ])


def decade_end():
    root = node("DecadeEndNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 760, 520, 0)]),
        header("The archive", 240),
        hero_display("SaintProtector", -180),
        hero_display("GreatestDuelist", 180),
        text_node("Result", "", (0, -165), 680, 50, 3, size=17, colour=BODY, overflow="clamp", lines=2),
        button("Confirm", (0, -225), "Confirm"),
    ])
    return {"format": "engine.prefab/1", "root": root}


def master_item():
    w, h = MASTER_ROW_WIDTH, MASTER_ROW_HEIGHT - 4
    return node("Item", None, [
        {"type": "ui::Widget", "fields": {"width": w, "height": h, "depth": 5}},
        {"type": "BoxCollider", "fields": {"size": [w, h, 0]}},
        {"type": "ui::Button", "fields": {"duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
    ], [
        node("Color", None, [sprite("UI_white", w, h, 5, sliced=False, colour=[0.3, 0.3, 0.35, 1])]),
        node("Image", (-w / 2 + 30, 0), [sprite("RE_master_priest", 48, 48, 6, sliced=False, atlas=ICONS)]),
        node("Name", (-110, 8), [label("", 150, 24, 7, size=15, bold=True)]),
        node("Effects", (-110, -14), [label("", 150, 20, 7, size=12)]),
        node("Status", (110, 0), [label("", 170, 44, 7, size=13, overflow="clamp", lines=2)]),
        node("InProgressIcon", (w / 2 - 16, 14), [sprite("RE_icon_exclamation", 20, 20, 8, sliced=False,
                                                         atlas=ICONS)], active=False),
        node("AssignedIcon", (w / 2 - 16, -14), [sprite("RE_icon_tick", 20, 20, 8, sliced=False, atlas=ICONS)],
             active=False),
    ], active=False)


def section_header():
    return node("SectionHeader", None, [
        {"type": "ui::Widget", "fields": {"width": MASTER_ROW_WIDTH, "height": 34, "depth": 5}},
    ], [
        node("Back", None, [sprite("UI_header", MASTER_ROW_WIDTH, 34, 5)]),
        node("Label", None, [label("", MASTER_ROW_WIDTH - 40, 26, 6, size=16, bold=True, colour=TITLE_GOLD)]),
    ], active=False)


def masters_setup():
    width, height = MASTER_ROW_WIDTH + 10, 380
    grid = node("Grid", (0, height / 2 - 20), [
        {"type": "UIGridExtended", "fields": {"arrangement": "Vertical", "cellWidth": MASTER_ROW_WIDTH,
                                              "cellHeight": MASTER_ROW_HEIGHT}},
    ], [master_item(), section_header()])
    left = node("LeftSection", (-150, 0), None, [
        text_node("Header1", "", (-120, 215), 150, 26, 3, size=16, bold=True, colour=TITLE_GOLD),
        text_node("Header2", "", (-20, 215), 100, 26, 3, size=16, bold=True, colour=TITLE_GOLD),
        text_node("Header3", "", (110, 215), 150, 26, 3, size=16, bold=True, colour=TITLE_GOLD),
        node("Container", (0, -5), [
            {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1, "clipping": "soft_clip",
                                             "clip_region": [0, 0, width, height], "clip_softness": [4, 6]}},
            {"type": "ui::ScrollView", "fields": {"movement": "vertical", "disable_drag_if_fits": True}},
        ], [grid]),
    ])
    right = node("RightSection", (245, 0), None, [
        node("Back", None, [sprite("UI_slot", 300, 470, 1)]),
        text_node("NameLabel", "", (0, 205), 280, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        node("Image", (0, 125), [sprite("RE_master_priest", 110, 110, 3, sliced=False, atlas=ICONS)]),
        text_node("Flavour", "", (0, 20), 270, 90, 3, size=14, colour=BODY, overflow="clamp", lines=5),
        text_node("DemandsTitle", "", (0, -45), 270, 26, 3, size=16, bold=True, colour=TITLE_GOLD),
        text_node("DemandsDesc", "", (0, -90), 270, 60, 3, size=14, colour=BODY, overflow="clamp", lines=3),
        button("StartObjective", (0, -150), "", width=220, height=46),
        button("Locate", (0, -200), "", width=220, height=46),
    ])
    root = node("MastersSetupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 1000, 560, 0)]),
        header("Masters", 262),
        button("Confirm", (455, 255), "X", red=True, width=48, height=48),
        left,
        right,
    ])
    return {"format": "engine.prefab/1", "root": root}


def templates():
    return [
        ("RecordsPanelGroupNode", tab_group("RecordsPanelGroupNode", ("RE_panel_tab_chronicle",
                                                                       "RE_panel_tab_friends"))),
        ("SeasonsPanelGroupNode", tab_group("SeasonsPanelGroupNode", ("RE_panel_tab_season",
                                                                       "RE_panel_tab_season_cards"))),
        ("DecadeEndNode", decade_end()),
        ("MastersSetupNode", masters_setup()),
    ]
