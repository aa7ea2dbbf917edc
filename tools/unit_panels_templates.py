"""The templates of the unit customisation and unit selection panels and the
army setup's unit requirements popup, written by gen_panel_templates.py.

The panel classes find their widgets by the node names used here; the look
is the placeholder art of the interface atlases.
"""
from battle_launch_templates import (ATLAS, BODY, ICONS, PANEL_DEPTH, TITLE_GOLD, button, clickable, header,
                                     icon_button, label, node, sprite, text_node)

CRAFTING = {"asset": "AtlasAndFontMoldexs/RE_2DUICraftingAtlas"}
GREY_TEXT = [0.75, 0.75, 0.78, 1]
# The tint of the upgradable buttons' and tabs' plates: dark enough that a
# lit (selected) plate stays darker than the white texts on it.
PLATE = [0.45, 0.45, 0.5, 1]
# The attack, defence, charge and range-attack pictures.
STAT_ICONS = [("UI_icon_attack", ATLAS), ("RE_crafting_kiteshield_small", CRAFTING), ("UI_icon_soldier", ATLAS),
              ("UI_icon_ranged", ATLAS)]


def widget(width, height, depth):
    return {"type": "ui::Widget", "fields": {"width": width, "height": height, "depth": depth}}


def vertical_grid(cell_height, sorted_by_name=False, cell_width=200):
    fields = {"arrangement": "Vertical", "cellWidth": cell_width, "cellHeight": cell_height}
    if sorted_by_name:
        fields["sorted"] = True
    return {"type": "UIGridExtended", "fields": fields}


def horizontal_grid(cell_width, cell_height=60):
    return {"type": "UIGridExtended", "fields": {"arrangement": "Horizontal", "cellWidth": cell_width,
                                                 "cellHeight": cell_height}}


def value_button(name, prefix, icon, icon_atlas, size=66, padlock=False):
    # An upgradable: its icon, the "bought/limit" value below it and, for the
    # skills, a padlock over it.
    children = [
        node(prefix + "Icon", (0, 8), [sprite(icon, 40, 40, 6, sliced=False, atlas=icon_atlas)]),
        text_node(prefix + "Value", "0/0", (0, -22), size - 6, 20, 7, size=15, bold=True),
    ]
    if padlock:
        children.append(node(prefix + "PadLock", (18, 18), [sprite("RE_icon_padlock", 24, 24, 8, sliced=False,
                                                                   atlas=ICONS)], active=False))
    # The plate is a child of its own: the selected button's plate lights up
    # without washing out the icon and the value above it.
    plate = node("Back", None, [sprite("UI_slot", size, size, 5, colour=PLATE)])
    return node(name, None, [widget(size, size, 5)] + clickable(size, size), [plate] + children)


def detail_line(name, title_name, value_name, icon=None, atlas=ATLAS):
    children = []
    if title_name:
        children.append(text_node(title_name, "", (-50, 0), 110, 22, 6, size=15, colour=GREY_TEXT))
    else:
        children.append(node(name + "Icon", (-80, 0), [sprite(icon, 22, 22, 6, sliced=False, atlas=atlas)]))
    children.append(text_node(value_name, "", (60, 0), 150, 22, 6, size=16, bold=True))
    return node(name, None, [widget(240, 26, 5)], children)


def unit_details():
    lines = [detail_line("0Status", "0StatusLabel", "StatusValue"),
             detail_line("1Rank", "1RankLabel", "RankValue"),
             detail_line("2Attack", None, "AttackValue", *STAT_ICONS[0]),
             detail_line("3Defence", None, "DefenceValue", *STAT_ICONS[1]),
             detail_line("4Charge", None, "ChargeValue", *STAT_ICONS[2])]
    ranged = node("5RangeAttackIcon", None, [widget(240, 26, 5)], [
        node("Icon", (-80, 0), [sprite(STAT_ICONS[3][0], 22, 22, 6, sliced=False, atlas=STAT_ICONS[3][1])]),
        text_node("RangeAttackValue", "", (60, 0), 110, 22, 6, size=16, bold=True)])
    return node("Content", (-300, 150), [vertical_grid(28)], lines + [ranged])


def left_section():
    return [
        text_node("LeftSectionTitleLabel", "", (-360, 228), 330, 28, 5, size=20, bold=True, colour=TITLE_GOLD),
        node("Thumbnail", (-455, 100), [sprite("portrait_swordsman", 120, 120, 5, sliced=False)]),
        unit_details(),
        text_node("UnitDescriptionLabel", "", (-360, -130), 330, 150, 5, size=15, colour=BODY, overflow="clamp",
                  lines=7),
    ]


def next_skill_description():
    slide = node("Slide", None, [{"type": "ui::Widget", "fields": {"width": 320, "height": 60, "depth": 6}}], [
        text_node("NextSkillTitle", "", (0, 16), 300, 20, 7, size=15, bold=True, colour=TITLE_GOLD),
        text_node("NextSkillText", "", (0, -10), 300, 36, 7, size=14, colour=BODY, overflow="clamp", lines=2),
    ])
    return node("NextSkillDesc", (0, -170), [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 2}}], [slide],
                active=False)


def middle_section():
    stats = [value_button("%dStatButton" % i, "%dStatButton" % i, icon, atlas)
             for i, (icon, atlas) in enumerate(STAT_ICONS)]
    skills = [value_button("%dSkillButton" % i, "%dSkillButton" % i, "RE_skill_none", ICONS, padlock=True)
              for i in range(3)]
    rank = value_button("RankButton", "RankButton", "RE_panel_rank1_icon", CRAFTING)
    upgrade = button("2UpgradeButton", (-40, -245), "Upgrade", width=150, height=50)
    reset = node("ResetSkillButton", (130, -12), [sprite("UI_button", 90, 66, 5)] + clickable(90, 66), [
        node("ResetSkillIcon", (-24, 10), [sprite("RE_skill_none", 28, 28, 6, sliced=False, atlas=ICONS)]),
        text_node("ResetSkillLabel", "", (14, 12), 50, 20, 7, size=12, bold=True),
        text_node("ResetSkillValue", "", (0, -18), 80, 20, 7, size=14, bold=True),
    ])
    return [
        text_node("MiddleTitleLabel", "", (0, 228), 320, 28, 5, size=20, bold=True, colour=TITLE_GOLD),
        text_node("RankTitleLabel", "", (-110, 190), 100, 22, 5, size=15, colour=GREY_TEXT),
        node("RankButtonHolder", (-110, 145), None, [rank]),
        text_node("StatsTitleLabel", "", (40, 190), 200, 22, 5, size=15, colour=GREY_TEXT),
        node("StatsGrid", (-105, 70), [horizontal_grid(72, 72)], stats),
        text_node("SkillsTitleLabel", "", (-40, 30), 240, 22, 5, size=15, colour=GREY_TEXT),
        node("SkillsGrid", (-110, -12), [horizontal_grid(72, 72)], skills),
        reset,
        text_node("UpgradeTitle", "", (0, -70), 320, 24, 5, size=17, bold=True),
        text_node("UpgradeDescriptionLabel", "", (0, -108), 320, 48, 5, size=14, colour=BODY, overflow="clamp",
                  lines=3),
        next_skill_description(),
        upgrade,
        node("UpgradeExp", (90, -245), None, [text_node("UpgradeButtonExpValue", "-", None, 110, 24, 5, size=16,
                                                        bold=True)]),
    ]


def equipment_tab(i):
    d = str(i)
    return node(d + "Equipment", None, [sprite("UI_slot", 60, 52, 5, colour=PLATE)] + clickable(60, 52), [
        node(d + "EquipmentIcon", (0, 2), [sprite("RE_crafting_medal_generic_small", 38, 38, 6, sliced=False,
                                                  atlas=CRAFTING)]),
        node(d + "EquipmentPip", (0, -32), [sprite("UI_icon_bullet", 14, 14, 6, sliced=False)], active=False),
    ])


def row_header(k, text):
    return node("%dRow" % k, None, [widget(330, 30, 5)], [
        text_node("%dRowLabel" % k, text, None, 320, 24, 6, size=15, bold=True, colour=TITLE_GOLD)])


def equipment_row(i):
    d = str(i)
    return node(d + "RowElement", None, [widget(330, 46, 5)], [
        node(d + "RowBackground", None, [sprite("UI_header", 330, 44, 5, colour=[0.3, 0.3, 0.34, 1])]
             + clickable(330, 44)),
        text_node(d + "RowTitle", "", (-40, 0), 230, 24, 6, size=15, bold=True),
        text_node(d + "RowUpgradeValue", "", (120, 0), 80, 24, 6, size=15),
        text_node(d + "RowFlavorText", "", (100, 0), 120, 38, 6, size=11, colour=BODY, overflow="clamp", lines=2),
    ])


def right_section():
    tabs = node("Tabs", (228, 182), [horizontal_grid(66, 56)], [equipment_tab(i) for i in range(5)])
    rows = [row_header(0, "Equipped"), row_header(1, "Equippable"), row_header(2, "Purchasable")]
    rows += [equipment_row(i) for i in range(4)]
    buy = node("4BuyButton", None, [sprite("UI_button", 150, 52, 3)] + clickable(150, 52), [
        node("Icon", (-52, 0), [sprite("RE_icon_buy", 30, 30, 4, sliced=False, atlas=CRAFTING)]),
        text_node("4BuyButtonLabel", "Buy", (8, 10), 90, 22, 4, size=17, bold=True),
        text_node("4BuyButtonValue", "", (8, -12), 90, 20, 4, size=14, bold=True),
        text_node("4BuyButtonStatus", "", (8, 0), 90, 30, 4, size=17, bold=True, active=False),
    ])
    craft = node("CraftButton", None, [sprite("UI_button", 150, 52, 3)] + clickable(150, 52), [
        text_node("Label", "Craft", None, 130, 36, 4, size=18, bold=True),
        node("Padlock", (-56, 0), [sprite("RE_icon_padlock", 26, 26, 5, sliced=False, atlas=ICONS)], active=False),
    ])
    return [
        text_node("RightSectionTitleLabel", "", (360, 228), 330, 28, 5, size=20, bold=True, colour=TITLE_GOLD),
        tabs,
        node("RowGrid", (360, 130), [vertical_grid(46, sorted_by_name=True, cell_width=330)], rows),
        node("Buttons", (280, -245), [horizontal_grid(165, 56)], [buy, craft]),
    ]


def unit_customization():
    root = node("UnitCustomizationNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Background", None, [sprite("UI_panel_frame", 1120, 620, 0),
                                  {"type": "BoxCollider", "fields": {"size": [1120, 620, 0]}}]),
        header("Customise", 282, 380),
        icon_button("BackOrExit", (530, 272), "RE_panel_cancel_button"),
        node("LeftSeparator", (-185, -10), [sprite("UI_white", 2, 500, 2, sliced=False, colour=[1, 1, 1, 0.25])]),
        node("RightSeparator", (185, -10), [sprite("UI_white", 2, 500, 2, sliced=False, colour=[1, 1, 1, 0.25])]),
    ] + left_section() + middle_section() + right_section())
    return {"format": "engine.prefab/1", "root": root}


def unit_item():
    return node("Unit", None, [sprite("UI_slot", 116, 116, 5)] + clickable(116, 116), [
        node("Highlight", None, [sprite("UI_header", 128, 128, 4, colour=[1, 0.85, 0.3, 1])], active=False),
        node("Portrait", None, [sprite("portrait_swordsman", 104, 104, 6, sliced=False)]),
        node("GoldCostSection", (0, -48), [sprite("UI_header", 90, 24, 7)], [
            node("GoldIcon", (-30, 0), [sprite("RE_resource_gold", 18, 18, 8, sliced=False)]),
            text_node("GoldCostValue", "", (10, 0), 60, 20, 8, size=15, bold=True),
        ], active=False),
    ], active=False)


def unit_selection():
    buy = node("Buy", None, [sprite("UI_button", 170, 52, 3)] + clickable(170, 52), [
        text_node("BuyLabel", "Buy", (0, 10), 150, 22, 4, size=18, bold=True),
        text_node("BuyValueLabel", "-", (0, -12), 150, 20, 4, size=15, bold=True),
    ], active=False)
    confirm = button("Confirm", None, "Recruit")
    craft = node("CraftButton", None, [sprite("UI_button", 150, 52, 3)] + clickable(150, 52), [
        text_node("Label", "Craft", None, 130, 66, 4, size=18, bold=True),
        node("Padlock", (0, 12), [sprite("RE_icon_padlock", 24, 24, 5, sliced=False, atlas=ICONS)], active=False),
    ], active=False)
    root = node("UnitSelectionNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Background", None, [sprite("UI_panel_frame", 900, 540, 0),
                                  {"type": "BoxCollider", "fields": {"size": [900, 540, 0]}}]),
        node("Header", (0, 242), [sprite("UI_header", 420, 46, 1)], [
            text_node("HeaderTitle", "", None, 390, 34, 2, size=24, bold=True, colour=TITLE_GOLD)]),
        icon_button("Cancel", (420, 232), "RE_panel_cancel_button"),
        node("Units", (-330, 120), [horizontal_grid(132, 132)], [unit_item()]),
        text_node("UnitNameLabel", "", (0, 22), 600, 30, 5, size=22, bold=True, colour=TITLE_GOLD),
        text_node("UnitInfoLabel", "", (0, -50), 700, 90, 5, size=16, colour=BODY, overflow="clamp", lines=4),
        text_node("UniqueLabel", "", (0, -118), 700, 24, 5, size=15, colour=[1, 0.75, 0.45, 1], active=False),
        node("Grid", (0, -205), [horizontal_grid(190, 60)], [buy, confirm]),
        node("CraftGrid", (330, -205), [horizontal_grid(160, 60)], [craft]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def requirements_popup():
    """The army setup's popup about a unit type still to recruit."""
    return node("UnitRequirementsPopup", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 10}}], [
        node("Back", None, [sprite("UI_panel_frame", 560, 380, 0)]),
        # The placeholder gives the building scene's place and size (UI
        # pixels per model unit); the popup removes it when it is made. The
        # scene's panel keeps a queue free for the models, over the popup's
        # frame and its slot.
        node("BuildingScene", (150, 70),
             [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 11, "reserved_queues": 1}}],
             [dict(node("PREVIEW_SCENE", (0, -28), None), scale=[4.8, 4.8, 4.8])]),
        node("SceneFrame", (150, 70), [sprite("UI_slot", 200, 150, 1)]),
        node("UnitName", (-150, 150), None, [text_node("NameLabel", "", None, 220, 26, 3, size=18, bold=True,
                                                       colour=TITLE_GOLD)]),
        node("Unit", (-150, 70), None, [node("Portrait", None, [sprite("portrait_swordsman", 110, 110, 3,
                                                                       sliced=False)])]),
        text_node("RequiresLabel", "", (150, -20), 240, 24, 3, size=15, bold=True),
        node("GoldCostSection", (-150, -5), [sprite("UI_header", 110, 26, 3)], [
            node("GoldIcon", (-36, 0), [sprite("RE_resource_gold", 18, 18, 4, sliced=False)]),
            text_node("GoldCostValue", "", (10, 0), 70, 22, 4, size=15, bold=True),
        ], active=False),
        text_node("UniqueLabel", "", (0, -45), 500, 22, 3, size=14, colour=[1, 0.75, 0.45, 1], active=False),
        node("Stats", (0, -72), None, [text_node("StatsLabel", "", None, 500, 24, 3, size=15)]),
        text_node("UnitDesc", "", (0, -112), 500, 50, 3, size=14, colour=BODY, overflow="clamp", lines=3),
        button("Confirm", (0, -160), "OK"),
    ], active=False)


def templates():
    """(node name, document) of the two panels; both are modal."""
    docs = [("UnitCustomizationNode", unit_customization()), ("UnitSelectionNode", unit_selection())]
    for _, doc in docs:
        doc["root"]["active"] = False
    return docs
