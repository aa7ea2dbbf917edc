"""The templates of the setups group and its tab panels, written by
gen_panel_templates.py: the group's tab strip and header, the battle powers
tab (palette, three slots, information and ranks), the portrait and crest
tabs (a preview beside one row per attribute), and the name entry shown
after the first portrait.

The panel classes find their widgets by the node names used here. The look
is the placeholder art of the interface atlases.
"""
from battle_launch_templates import (BODY, ICONS, PANEL_DEPTH, TITLE_GOLD, button, clickable, icon_button, label,
                                     node, sprite, text_node)

FRAME_W, FRAME_H = 1100, 600
GREY = [0.75, 0.75, 0.78, 1]
TAB_ICONS = ["RE_panel_tab_army_setup_select", "RE_panel_tab_battle_orders_deselect",
             "RE_panel_tab_portrait_deselect", "RE_panel_tab_coat_of_arms_deselect",
             "RE_panel_tab_master_setup_deselect"]


def icon(name, width, height, depth, colour=None):
    return sprite(name, width, height, depth, sliced=False, atlas=ICONS, colour=colour)


def texture_widget(width, height, depth):
    return {"type": "ui::TextureWidget", "fields": {"width": width, "height": height, "depth": depth,
                                                    "color": [1, 1, 1, 1]}}


def frame(name):
    return node(name, None, [sprite("UI_panel_frame", FRAME_W, FRAME_H, 0),
                             {"type": "BoxCollider", "fields": {"size": [FRAME_W, FRAME_H, 0]}},
                             {"type": "UIButtonClick", "fields": {}}])


def setups_group():
    tabs = []
    for i, picture in enumerate(TAB_ICONS):
        tabs.append(node("Tab%d" % i, (i * 84, 0), None, [
            node("Background", None, [icon("RE_panel_tab_select" if i == 0 else "RE_panel_tab_deselect", 78, 58, 1)]),
            node("Icon", None, [icon(picture, 44, 44, 2)] + clickable(78, 58)),
            node("Lock", (24, -16), [icon("RE_icon_padlock", 24, 24, 3)], active=False),
        ]))
    # The strip and the header sit on a panel of their own above the tab panels.
    root = node("SetupsPanelGroupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 1}}], [
        node("TabNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 6}}], [
            node("TabPanel", (-510, 328), [{"type": "UIGridExtended", "fields": {
                "arrangement": "Horizontal", "cellWidth": 84, "cellHeight": 58}}], tabs),
            node("Header", (0, 282), [sprite("UI_header", 380, 46, 1)], [
                text_node("HeaderTitle", "", None, 350, 34, 2, size=24, bold=True, colour=TITLE_GOLD)]),
        ]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def power_item(remove):
    children = [
        node("Highlight", None, [sprite("UI_header", 104, 104, 1, colour=[1, 0.85, 0.3, 1])], active=False),
        node("Icon", None, [icon("RE_power_last_stand", 80, 80, 2)]),
    ]
    if remove:
        children.append(node("Remove", (38, 38), [sprite("RE_panel_cancel_button", 30, 30, 4, sliced=False)] + clickable(30, 30),
                             active=False))
    else:
        children.append(node("Lock", (28, -28), [icon("RE_icon_padlock", 30, 30, 4)], active=False))
    components = [sprite("UI_slot", 96, 96, 0), {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1}}] + \
        clickable(96, 96) + [{"type": "PowerDragDropItem", "fields": {"clone_on_drag": True}}]
    if remove:
        components = [c if c["type"] != "ui::Button" else
                      {"type": "PowerButton", "fields": {"hover_color": [1.0, 0.95, 0.85, 1],
                                                          "pressed_color": [0.75, 0.72, 0.68, 1], "duration": 0.1}}
                      for c in components]
    return node("Item", None, components, children)


def rank_line(r, y):
    return [text_node("RankStarsLabel%d" % r, "", (-150, y), 90, 30, 3, size=18, bold=True, colour=TITLE_GOLD),
            text_node("RankDescriptionLabel%d" % r, "", (60, y), 320, 30, 3, size=16, colour=BODY,
                      overflow="shrink")]


def power_setup():
    grid_fields = {"arrangement": "Horizontal", "maxPerLine": 3, "cellWidth": 110, "cellHeight": 110, "sorted": True}
    root = node("PowerSetupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}},
                                         {"type": "ui::DragDropRoot", "fields": {}}], [
        frame("PowerSetupPanel"),
        icon_button("Confirm", (520, 262), "RE_panel_cancel_button"),
        node("1LeftPanel", (-300, 10), None, [
            node("Back", None, [sprite("UI_slot", 380, 440, 1, colour=[0.55, 0.5, 0.45, 1])]),
            text_node("LeftHeaderLabel", "", (0, 190), 340, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
            node("Grid", (-110, 110), [{"type": "UIGridExtended", "fields": grid_fields}], [power_item(False)]),
        ]),
        node("2RightPanel", (230, 10), None, [
            node("Back", None, [sprite("UI_slot", 540, 440, 1, colour=[0.55, 0.5, 0.45, 1])]),
            text_node("RightTitleLabel", "", (0, 190), 400, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
            node("Grid", (-120, 110), [{"type": "UIGridExtended", "fields": {
                "arrangement": "Horizontal", "cellWidth": 120, "cellHeight": 110}}], [power_item(True)]),
            node("RankSection", (0, -110), None, [
                text_node("RankTitleLabel", "", (0, 70), 300, 28, 3, size=18, bold=True, colour=TITLE_GOLD)]
                + rank_line(0, 30) + rank_line(1, -5) + rank_line(2, -40), active=False),
        ]),
        node("InfoSection", (230, 10), None, [
            node("Info", (0, 0), None, [
                text_node("InfoTitleLabel", "", (0, 20), 480, 30, 3, size=20, bold=True),
                text_node("InfoDescriptionLabel", "", (0, -20), 480, 50, 3, size=15, colour=BODY, overflow="clamp",
                          lines=2)])]),
        button("0Building", (230, -250), "Show church", width=220),
    ])
    return {"format": "engine.prefab/1", "root": root}


def modifier_row(name, y, with_resource):
    buy = button("Buy", (250, 0), "Buy", width=150, height=44)
    buy["children"].append(node("Gold", (0, -34), None, [
        text_node("Label", "", None, 140, 22, 5, size=15, bold=True),
        node("Icon", (-80, 0), [icon(with_resource, 20, 20, 5)])]))
    buy["active"] = False
    return node(name, (0, y), None, [
        # Wide enough for the longest title ("Secondary Colour") at full size.
        text_node("Title", "", (-258, 0), 190, 30, 3, size=17, bold=True, colour=TITLE_GOLD),
        button("Previous", (-130, 0), "<", width=48, height=44),
        text_node("VariationName", "", (0, 0), 200, 30, 3, size=17),
        button("Next", (130, 0), ">", width=48, height=44),
        buy,
    ])


def choices_panel(node_name, background_name, attributes, preview_extra, resource_icon):
    rows = [modifier_row(name, 225 - i * 55, resource_icon) for i, name in enumerate(attributes)]
    root = node(node_name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        frame(background_name),
        node("PreviewArea", (-330, 20), None, [
            node("Back", None, [sprite("UI_slot", 330, 400, 1, colour=[0.55, 0.5, 0.45, 1])]),
            node("CompositeImage", (0, 20), [texture_widget(270, 270, 3)]),
        ] + preview_extra),
        node("Modifiers", (190, 10), None, rows),
        button("Random", (-40, -255), "Random", width=180),
        button("Discard", (160, -255), "Discard", width=180),
        button("Confirm", (380, -255), "Confirm", width=180),
    ])
    return {"format": "engine.prefab/1", "root": root}


def portrait_setup():
    doc = choices_panel("PortraitSetupNode", "PortraitSetupPanel",
                        ["Gender", "Background", "Clothes", "Face", "FacialHair", "HairStyle", "Helmet", "HairColour"],
                        [], "RE_resource_silver")
    return doc


def crest_setup():
    shapes = []
    for i, name in enumerate(("Banner", "KiteShield", "RoundShield")):
        shapes.append(node(name, ((i - 1) * 100, -175), [sprite("UI_button", 92, 40, 3)] + clickable(92, 40), [
            text_node("Label", name.replace("Shield", " shield"), None, 84, 30, 4, size=14, bold=True)]))
    extra = [text_node("Preview", "", (0, -140), 300, 26, 3, size=17, bold=True, colour=TITLE_GOLD)] + shapes
    doc = choices_panel("CrestSetupNode", "CrestSetupPanel",
                        ["Background", "PrimaryColour", "SecondaryColour", "Emblem", "EmblemColour", "Layout"],
                        extra, "RE_resource_gold")
    return doc


def name_setup():
    entry = node("NamePlate", (0, -40), [sprite("UI_white", 340, 48, 3, sliced=False, colour=[0.16, 0.16, 0.2, 1]),
                                         {"type": "BoxCollider", "fields": {"size": [340, 48, 0]}},
                                         {"type": "ui::InputField", "fields": {
                                             "label": {"ref": 341}, "char_limit": 20,
                                             "active_text_color": [0.1, 0.1, 0.12, 1]}}],
                 [node("Text", None, [dict(label("", 320, 34, 4, size=24, bold=True, colour=[0.1, 0.1, 0.12, 1]),
                                           id=341)])])
    root = node("NameSetupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 2}}], [
        node("NameSetupPanel", None, [sprite("UI_panel_frame", 640, 460, 0),
                                      {"type": "BoxCollider", "fields": {"size": [640, 460, 0]}}]),
        node("Header", (0, 205), [sprite("UI_header", 340, 46, 1)], [
            text_node("Title", "", None, 310, 34, 2, size=24, bold=True, colour=TITLE_GOLD)]),
        node("CompositeImage", (0, 95), [texture_widget(150, 150, 3)]),
        text_node("Message", "", (0, 0), 560, 50, 3, size=18, colour=BODY, overflow="clamp", lines=2),
        entry,
        text_node("BackgroundMessage", "", (0, -40), 320, 34, 5, size=20, colour=[0.45, 0.42, 0.38, 1]),
        button("Back", (-130, -160), "Back", width=200),
        button("Confirm", (130, -160), "Confirm", width=200),
    ])
    return {"format": "engine.prefab/1", "root": root}


def templates():
    """(node name, document) of the setups group and its panels; all modal."""
    docs = [("SetupsPanelGroupNode", setups_group()), ("PowerSetupNode", power_setup()),
            ("PortraitSetupNode", portrait_setup()), ("CrestSetupNode", crest_setup()),
            ("NameSetupNode", name_setup())]
    for _, doc in docs:
        doc["root"]["active"] = False
    return docs
