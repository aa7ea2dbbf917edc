"""The template of the army setup panel, written by gen_panel_templates.py:
the 3 x 3 army grid with its cards, the action buttons below it, the sorted
unit list beside it, the drag image and the detached-unit popup.

The panel class finds its widgets by the node names used here; each card
carries the grid coordinates (X, Y) of its drop surface. The look is the
placeholder art of the interface atlases.
"""
from unit_panels_templates import requirements_popup
from battle_launch_templates import (ATLAS, BODY, ICONS, PANEL_DEPTH, TITLE_GOLD, button, clickable, header,
                                     icon_button, label, node, sprite, text_node)

CARD = 92
STEP = 102
GRID_CENTRE = (-250, 50)
ROW_WIDTH = 520
ROW_HEIGHT = 58
LIST_CENTRE = (228, -20)
LIST_HEIGHT = 440
# Where each column of the unit list stands (x from the row's centre); the
# sort headers stand over their columns.
COLUMNS = {"name": -125, "rank": -20, "stats": 75, "skill": 157, "xp": 198, "status": 248}
SCROLL_BAR_ID = 9601
SCROLL_FOREGROUND_ID = 9602


def card_coordinates(i):
    # Card i shows line 2 - i // 3 and lane 2 - i % 3.
    return 2 - i // 3, 2 - i % 3


def card(i):
    x, y = card_coordinates(i)
    # The front line (X = 0) at the bottom, the artillery line (X = 2) at
    # the top; the lanes from left to right.
    position = (GRID_CENTRE[0] + (y - 1) * STEP, GRID_CENTRE[1] + (x - 1) * STEP)
    d = str(i)
    children = [
        node("background" + d, None, [sprite("UI_slot", CARD, CARD, 4)]),
        node("frame" + d, None, [sprite("UI_header", CARD + 4, CARD + 4, 3, colour=[0.8, 0.7, 0.45, 1])]),
        node("highlight" + d, None, [sprite("UI_header", CARD + 12, CARD + 12, 5, colour=[1, 0.85, 0.3, 1])],
             active=False),
        node("icon" + d, None, [sprite("portrait_swordsman", CARD - 10, CARD - 10, 6, sliced=False)], active=False),
        node("warning" + d, (-30, 30), [sprite("RE_icon_exclamation", 26, 26, 8, sliced=False, atlas=ICONS)],
             active=False),
        node("padLock" + d, None, [sprite("RE_icon_padlock", 40, 40, 8, sliced=False, atlas=ICONS)], active=False),
        node("remove" + d, (34, 34), [sprite("RE_panel_cancel_button", 28, 28, 9, sliced=False)] + clickable(28, 28),
             active=False),
        node("rank" + d, (0, -34), [label("", CARD - 8, 22, 9, size=16, bold=True, colour=TITLE_GOLD)],
             active=False),
    ]
    if x == 2:
        children.append(node("catapult", (30, -30), [sprite("UI_icon_attack", 22, 22, 7, sliced=False)]))
    components = [
        {"type": "ui::Widget", "fields": {"width": CARD, "height": CARD, "depth": 4}},
        {"type": "BoxCollider", "fields": {"size": [CARD, CARD, 0]}},
        {"type": "MilitaryUnitButton", "fields": {"hover_color": [1.0, 0.95, 0.85, 1],
                                                  "pressed_color": [0.75, 0.72, 0.68, 1], "duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
        {"type": "MilitaryUnitDragDropSurface", "fields": {"X": x, "Y": y}},
        {"type": "MilitaryUnitDragDropItem", "fields": {"clone_on_drag": True}},
    ]
    return node("card" + d, position, components, children)


def ghosts():
    return [node("ghost%d" % i, None, [sprite("portrait_swordsman", CARD - 10, CARD - 10, 12, sliced=False)],
                 active=False) for i in range(9)]


def drag_image():
    return node("DragItem", None, [sprite("UI_slot", CARD, CARD, 14)], [
        node("DragHighlight", None, [sprite("UI_header", CARD + 12, CARD + 12, 13, colour=[1, 0.85, 0.3, 1])]),
        node("DragIcon", None, [sprite("portrait_swordsman", CARD - 10, CARD - 10, 15, sliced=False)]),
        node("DragWarning", (-30, 30), [sprite("RE_icon_exclamation", 26, 26, 16, sliced=False, atlas=ICONS)],
             active=False),
        node("Rank", (0, -34), [label("", CARD - 8, 22, 16, size=16, bold=True, colour=TITLE_GOLD)]),
    ], active=False)


def action_buttons():
    heal = button("2Heal", None, "Heal", width=110, height=52)
    heal["children"] += [
        node("HealIcon", (-30, -36), [sprite("RE_resource_gold", 20, 20, 5, sliced=False)]),
        text_node("HealValue", "0", (10, -36), 60, 20, 5, size=16, bold=True),
    ]
    heal_all = button("3HealAll", None, "Heal all", width=110, height=52)
    heal_all["children"] += [
        node("HealAllIcon", (-30, -36), [sprite("RE_resource_gold", 20, 20, 5, sliced=False)]),
        text_node("HealAllValue", "0", (10, -36), 60, 20, 5, size=16, bold=True),
    ]
    return node("CenterButtons", (GRID_CENTRE[0] - 180, -190),
                [{"type": "UIGridExtended", "fields": {"arrangement": "Horizontal", "cellWidth": 120,
                                                       "cellHeight": 60}}], [
        button("0Details", None, "Customise", width=110, height=52),
        button("1Locate", None, "Locate", width=110, height=52),
        heal, heal_all,
    ])


# (node, placeholder text, column, width): each header as wide as its column.
HEADERS = [("Header1", "Unit", "name", 160), ("Header2", "Rank", "rank", 64), ("Header3", "Stats", "stats", 136),
           ("Header3.5", "Skill", "skill", 56), ("Header4", "EXP", "xp", 36), ("Header5", "Status", "status", 80)]


def headers(x, y):
    items = []
    for name, text, column, width in HEADERS:
        items.append(node(name, (COLUMNS[column], 0), [label(text, width, 28, 6, size=17, bold=True),
                                                       {"type": "BoxCollider", "fields": {"size": [width, 28, 0]}},
                                                       {"type": "ui::Button", "fields": {"duration": 0.1}},
                                                       {"type": "UIButtonClick", "fields": {}}]))
    return node("Headers", (x, y), None, items)


def row_template():
    w = ROW_WIDTH
    return node("Item", None, [
        {"type": "ui::Widget", "fields": {"width": w, "height": ROW_HEIGHT - 4, "depth": 5}},
        {"type": "BoxCollider", "fields": {"size": [w, ROW_HEIGHT - 4, 0]}},
        {"type": "ui::Button", "fields": {"duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
        {"type": "MilitaryUnitDragDropItem", "fields": {"clone_on_drag": True, "restriction": "horizontal"}},
    ], [
        node("Color", None, [sprite("UI_white", w, ROW_HEIGHT - 4, 5, sliced=False, colour=[0.3, 0.3, 0.35, 1])]),
        node("Unit", (-w / 2 + 28, 0), [sprite("RE_panel_unit_portrait_swordsman", 46, 46, 6, sliced=False,
                                               atlas=ICONS)]),
        # A long unit name or a long line of statistics takes a second line
        # rather than shrinking out of reading.
        node("NameLabel", (COLUMNS["name"], 0), [label("", 160, 50, 7, size=20, bold=True, lines=2)]),
        node("RankLabel", (COLUMNS["rank"], 0), [label("", 48, 26, 7, size=19)]),
        node("Stats", (COLUMNS["stats"], 0), [label("", 140, 50, 7, size=19, lines=2)]),
        node("Skill", (COLUMNS["skill"], 8), [sprite("UI_icon_base", 28, 28, 7, sliced=False)]),
        # The status (a wounded unit's healing time, "DETACHED", ...) runs
        # under the skill and experience columns.
        node("ExperienceLabel", (COLUMNS["xp"], 8), [label("~", 36, 26, 7, size=19)]),
        node("StatusLabel", (COLUMNS["status"] - 36, -16), [label("", 104, 22, 7, size=16, bold=True)]),
    ], active=False)


def separator(name, text):
    return node(name, None, [
        {"type": "ui::Widget", "fields": {"width": ROW_WIDTH, "height": 34, "depth": 5}},
        {"type": "BoxCollider", "fields": {"size": [ROW_WIDTH, 34, 0]}},
        {"type": "ui::Button", "fields": {"duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
    ], [
        node("Back", None, [sprite("UI_header", ROW_WIDTH, 34, 5)]),
        node("Pip", (-ROW_WIDTH / 2 + 20, 0), [sprite("UI_icon_bullet", 18, 18, 6, sliced=False)]),
        node("Label", None, [label(text, ROW_WIDTH - 60, 30, 6, size=20, bold=True, colour=TITLE_GOLD)]),
    ])


def scroll_bar(x, y, height):
    """"ScrollBar": the list's position, drawn as a thumb on a track."""
    track = sprite("UI_white", 8, height, 6, sliced=False, colour=[0.2, 0.22, 0.27, 1])
    track["id"] = SCROLL_BAR_ID + 100
    thumb = sprite("UI_white", 8, height // 3, 7, sliced=False, colour=[0.95, 0.8, 0.4, 1])
    thumb["id"] = SCROLL_FOREGROUND_ID
    return node("ScrollBar", (x, y), [
        {"type": "ui::ScrollBar", "id": SCROLL_BAR_ID,
         "fields": {"foreground": {"ref": SCROLL_FOREGROUND_ID}, "background": {"ref": SCROLL_BAR_ID + 100},
                    # A vertical bar that is not inverted has value 0 at the top.
                    "value": 0, "fill_direction": "bottom_to_top"}},
        track,
    ], [node("Foreground", None, [thumb])])


def unit_list(x, y):
    width, height = ROW_WIDTH + 20, LIST_HEIGHT
    grid = node("Grid", (0, height / 2 - 30), [
        {"type": "UIGridExtended", "fields": {"arrangement": "Vertical", "cellWidth": ROW_WIDTH,
                                              "cellHeight": ROW_HEIGHT, "sorted": True}},
    ], [
        row_template(),
        separator("000 AttentionSeparator", "In the army"),
        separator("100 BasicSeparator", "Militia"),
        separator("200 RecruitedSeparator", "Recruited"),
        separator("300 NonPurchasedSeparator", "Not recruited"),
    ])
    return node("Container", (x, y), [
        {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1, "clipping": "soft_clip",
                                         "clip_region": [0, 0, width, height], "clip_softness": [4, 6]}},
        {"type": "ui::ScrollView", "fields": {"movement": "vertical", "disable_drag_if_fits": True,
                                              "vertical_bar": {"ref": SCROLL_BAR_ID}}},
    ], [grid])


def detached_popup():
    return node("DetachedUnitPopup", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 10}}], [
        node("Back", None, [sprite("UI_panel_frame", 460, 320, 0)]),
        text_node("DetachedLabel", "", (0, 120), 420, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        text_node("UnitDesc", "", (60, 40), 300, 110, 3, size=15, colour=BODY, overflow="clamp", lines=5),
        node("UnitName", (-150, 80), None, [text_node("NameLabel", "", None, 140, 24, 3, size=16, bold=True)]),
        node("Unit", (-150, 20), None, [node("Portrait", None, [sprite("portrait_swordsman", 80, 80, 3,
                                                                       sliced=False)])]),
        node("Stats", (-150, -50), None, [text_node("StatsLabel", "", None, 140, 30, 3, size=15)]),
        button("Confirm", (0, -120), "OK"),
    ], active=False)


def army_setup():
    root = node("ArmySetupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}},
                                        {"type": "ui::DragDropRoot", "fields": {}}], [
        node("ArmySetupPanel", None, [sprite("UI_panel_frame", 1100, 620, 0),
                                      {"type": "BoxCollider", "fields": {"size": [1100, 620, 0]}},
                                      {"type": "UIButtonClick", "fields": {}}]),
        header("Army", 282, 380),
        icon_button("Confirm", (520, 272), "RE_panel_cancel_button"),
        text_node("ArmyTitle", "Your army", (GRID_CENTRE[0], 210), 300, 28, 5, size=18, bold=True),
    ] + [card(i) for i in range(9)] + [
        action_buttons(),
        button("4Disband", (GRID_CENTRE[0] + 30, -255), "Disband", red=True, width=150, height=46),
        headers(LIST_CENTRE[0], 215),
        unit_list(*LIST_CENTRE),
        scroll_bar(LIST_CENTRE[0] + ROW_WIDTH / 2 + 20, LIST_CENTRE[1], LIST_HEIGHT),
    ] + ghosts() + [drag_image(), detached_popup(), requirements_popup()])
    return {"format": "engine.prefab/1", "root": root}


def templates():
    """(node name, document) of the army setup panel; it is modal."""
    docs = [("ArmySetupNode", army_setup())]
    for _, doc in docs:
        doc["root"]["active"] = False
    return docs
