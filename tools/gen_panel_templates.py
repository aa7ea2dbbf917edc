#!/usr/bin/env python3
"""Writes the panel templates of the generic dialogs.

Usage: tools/gen_panel_templates.py [--check] [content_dir]   (default: content/ beside tools/)
    --check   write nothing; exit 1 when a file would differ from the one on disk

Each template is a node tree in the prefab format whose root bears the
panel's node name; the panel classes look their widgets up by the node
names used here (ui/framework/PanelTemplateNodes.cpp lists them, and the
template check of the tests resolves every one). Output:
<content>/resources/Realm/ModalPanels/<Node>.prefab.json for modal panels,
<content>/resources/Realm/NonModalPanels/<Node>.prefab.json for the advisor
strips and the realm interface's options panels and popup, and
<content>/resources/UI/Realm/ for the option-button templates.

The look is the placeholder art of the interface atlas: a framed body, a
header banner with the title, the text, and green and red buttons.
"""
import json
import os
import sys

import battle_launch_templates
import army_setup_templates
import unit_panels_templates
import building_panel_templates
import setups_templates
import realm_records_templates
import registration_templates
import social_building_templates
import drift_check

ATLAS = {"asset": "AtlasAndFontMoldexs/UI_Atlas"}
FONT = {"asset": "Fonts/Main"}
FONT_BOLD = {"asset": "Fonts/MainBold"}
SHADOW = {"effect": "shadow", "effect_color": [0, 0, 0, 0.6], "effect_distance": [1, 1]}
PANEL_DEPTH = 20
NORMAL_LAYER = "Vistra"
OVERLAY_LAYER = "Vistra2"
LAYER = NORMAL_LAYER


def node(name, position=None, components=None, children=None, active=True):
    # Every node on its panel's interface layer (the normal one unless the
    # panel is an overlay): its colliders take touches there.
    n = {"name": name, "layer": LAYER}
    if not active:
        n["active"] = False
    if position:
        n["position"] = [position[0], position[1], 0]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(name, width, height, depth, sliced=True):
    return {"type": "ui::Sprite", "fields": {"atlas": ATLAS, "sprite_name": name,
                                             "type": "sliced" if sliced else "simple",
                                             "width": width, "height": height, "depth": depth}}


def label(text, width, height, depth, size=20, bold=False, colour=None, overflow="shrink", lines=0):
    fields = {"font": FONT_BOLD if bold else FONT, "font_size": size, "text": text, "width": width,
              "height": height, "depth": depth, "overflow": overflow}
    if lines:
        fields["max_line_count"] = lines
    fields.update(SHADOW)
    if colour:
        fields["color"] = colour
    return {"type": "ui::Label", "fields": fields}


def text_node(name, text, position, width, height, depth, active=True, **style):
    return node(name, position, [label(text, width, height, depth, **style)], active=active)


def button(name, position, text, red=False, width=170, height=52):
    return node(name, position, [
        sprite("UI_button_red" if red else "UI_button", width, height, 3),
        {"type": "BoxCollider", "fields": {"size": [width, height, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1],
                                          "pressed_color": [0.75, 0.72, 0.68, 1], "duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
    ], [text_node("Label", text, None, width - 20, height - 16, 4, size=20, bold=True)])


def header(title, y):
    return node("Header", (0, y), [sprite("UI_header", 320, 46, 1)],
                [text_node("Title", title, None, 290, 34, 2, size=24, bold=True, colour=[1, 0.9, 0.62, 1])])


def dialog(node_name, height, children):
    root = node(node_name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}],
                [node("Frame", None, [sprite("UI_panel_frame", 460, height, 0)])] + children)
    return {"format": "engine.prefab/1", "root": root}


BODY = [0.92, 0.92, 0.95, 1]


def strip(node_name, inner_name, text, width, children=()):
    # A non-modal strip along the bottom of the screen: a portrait slot and
    # one line of instruction, under a node the small-screen layout moves.
    inner = node(inner_name, (0, -105), None, [
        node("Frame", None, [sprite("UI_panel_frame", width, 96, 0)]),
        node("Portrait", (-width / 2 + 52, 0), [sprite("UI_slot", 72, 72, 1)],
             [node("Face", None, [icon_sprite("RE_advisor_portrait", 62, 62, 2)])]),
        text_node("Label", text, (-10, 0), width - 200, 72, 2, size=18, colour=BODY, overflow="clamp", lines=3),
    ] + list(children))
    root = node(node_name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 5}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def advisor():
    # The large advisor: a portrait beside a framed page of text and the
    # dismiss button, under a node the small-screen layout moves and scales.
    inner = node("AdvisorPanel", (0, 0), None, [
        node("Frame", None, [sprite("UI_panel_frame", 460, 250, 0)]),
        node("Portrait", (-160, 30), [sprite("UI_slot", 100, 100, 1)],
             [node("Face", None, [icon_sprite("RE_advisor_portrait", 84, 84, 2)])]),
        text_node("Label", "Welcome to your realm.", (55, 30), 300, 150, 2, size=20, colour=BODY,
                  overflow="clamp", lines=6),
        button("Confirm", (110, -80), "Continue"),
    ])
    root = node("AdvisorNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def templates():
    yield "WarningNode", dialog("WarningNode", 300, [
        header("Warning", 130),
        text_node("Info", "Something needs your attention.", (0, 28), 400, 120, 2, size=20, colour=BODY,
                  overflow="clamp", lines=5),
        button("Accept", (-100, -100), "Accept"),
        button("Cancel", (100, -100), "Cancel", red=True),
    ])
    yield "SimpleConfirmationNode", dialog("SimpleConfirmationNode", 300, [
        header("Confirm", 130),
        text_node("Message", "Are you sure?", (0, 28), 400, 120, 2, size=20, colour=BODY, overflow="clamp", lines=5),
        button("Confirm", (-100, -100), "Confirm"),
        button("Cancel", (100, -100), "Cancel", red=True),
    ])
    yield "ReturnToRealmNode", dialog("ReturnToRealmNode", 300, [
        header("Return home", 130),
        text_node("Message", "Leave the outpost and return to your realm?", (0, 28), 400, 120, 2, size=20,
                  colour=BODY, overflow="clamp", lines=5),
        button("Confirm", (-100, -100), "Return"),
        button("Cancel", (100, -100), "Stay", red=True),
    ])
    # As tall as the other dialogs (300): on the smallest screen (320 high)
    # its header stays on screen.
    yield "AdvanceConfirmationNode", dialog("AdvanceConfirmationNode", 300, [
        header("Confirm", 130),
        text_node("Message", "Are you sure?", (0, 66), 400, 64, 2, size=20, colour=BODY, overflow="clamp", lines=2),
        node("Unit", (0, -16), None, [
            node("UnitSprite", (-140, 0), [sprite("UI_slot", 72, 72, 2)]),
            text_node("UnitNameLabel", "Unit", (40, 14), 240, 30, 2, size=20, bold=True),
            text_node("UnitRankLabel", "", (40, -16), 240, 26, 2, size=18),
        ]),
        node("Equipment", (0, -16), None, [
            node("IconSprite", (-140, 0), [sprite("UI_slot", 72, 72, 2)]),
            text_node("EquipmentLabel", "Item", (40, 0), 240, 30, 2, size=20, bold=True),
        ], active=False),
        node("Buttons", (0, -100), None, [
            button("Confirm", (-100, 0), "Confirm"),
            button("Cancel", (100, 0), "Cancel", red=True),
        ]),
    ])

    yield "DisconnectNode", disconnect()


def disconnect():
    # An overlay panel: every node on the overlay layer. A dimmed backdrop
    # over the whole realm (its own node, which goes once the reconnect
    # starts), then the dialog with the reconnect button.
    global LAYER
    LAYER = OVERLAY_LAYER
    doc = dialog("DisconnectNode", 280, [
        header("Connection lost", 120),
        text_node("Info", "The connection to the realm was lost.", (0, 24), 400, 110, 2, size=20, colour=BODY,
                  overflow="clamp", lines=4),
        button("ConfirmReconnect", (0, -90), "Return to the realm", width=240),
    ])
    shade = sprite("UI_white", 4000, 4000, -1, sliced=False)
    shade["fields"]["color"] = [0, 0, 0, 0.6]
    backdrop = node("Background", None, [shade])
    doc["root"]["children"].insert(0, backdrop)
    LAYER = NORMAL_LAYER
    return doc


NON_MODAL = {"AdvisorSmallNode", "AdvisorVerySmallNode"}


def more_templates():
    yield "AdvisorNode", advisor()
    yield "AdvisorSmallNode", strip("AdvisorSmallNode", "AdvisorSmallPanel", "Tap the meadow to build a farm.", 440, [
        button("AdvisorPanelFocus", (170, 0), "Show", width=80, height=44),
    ])
    yield "AdvisorVerySmallNode", strip("AdvisorVerySmallNode", "AdvisorVerySmallPanel", "Choose a unit.", 320)


# ---- legal consent: the consent window and the consent scene's background,
# written to <content>/resources/Legal/. Object and component ids let the
# window's fields name their nodes.

LEGAL_DEPTH = 40


def with_id(thing, ident):
    thing["id"] = ident
    return thing


def ref(ident):
    return {"ref": ident}


def legal_toggle_row(prefix, ids, y, text):
    # A check box (the toggle, its tick shown while on) and the row's text,
    # whose click opens the document's page.
    box_id, toggle_id, tick_id, link_id = ids
    tick = with_id(sprite("UI_checkmark", 34, 34, LEGAL_DEPTH + 4, sliced=False), tick_id)
    box = node(prefix + "Toggle", (-215, 0), [
        sprite("UI_slot", 40, 40, LEGAL_DEPTH + 3),
        {"type": "BoxCollider", "fields": {"size": [40, 40, 0]}},
        with_id({"type": "ui::Toggle", "fields": {"active_sprite": ref(tick_id)}}, toggle_id),
    ], [node("Check", None, [tick])])
    with_id(box, box_id)
    row_label = label(text, 420, 44, LEGAL_DEPTH + 3, size=18, colour=BODY, overflow="shrink", lines=2)
    row_label["fields"]["alignment"] = "left"
    link = node(prefix + "Link", (30, 0), [
        row_label,
        {"type": "BoxCollider", "fields": {"size": [420, 44, 0]}},
        {"type": "UIButtonClick", "fields": {}},
    ])
    with_id(link, link_id)
    return node(prefix + "Row", (0, y), None, [box, link])


def raised(tree, by):
    # The generic buttons draw at depths for dialogs; above the window's frame here.
    for component in tree.get("components", []):
        if "depth" in component.get("fields", {}):
            component["fields"]["depth"] += by
    for child in tree.get("children", []):
        raised(child, by)
    return tree


def legal_window():
    global LAYER
    LAYER = NORMAL_LAYER
    shade = with_id(sprite("UI_white", 4000, 4000, LEGAL_DEPTH - 2, sliced=False), 3)
    shade["fields"]["color"] = [0.07, 0.09, 0.13, 1]
    background = node("Background", None, [shade])
    banner = with_id(sprite("UI_header", 440, 64, LEGAL_DEPTH - 1), 5)
    background_title = node("BackgroundTitle", (0, 270), [banner],
                            [text_node("Label", "Hexmarch", None, 400, 48, LEGAL_DEPTH, size=34, bold=True,
                                       colour=[1, 0.9, 0.62, 1])])
    title = with_id(sprite("UI_header", 360, 52, LEGAL_DEPTH + 1), 11)
    message = with_id(node("MessageBox", (0, 0), None, [
        node("Text", (0, 20), [with_id(label("Contacting server", 460, 90, LEGAL_DEPTH + 2, size=22, colour=BODY,
                                             overflow="clamp", lines=3), 21)]),
        raised(with_id(button("RetryButton", (0, -80), "OK", width=200), 22), LEGAL_DEPTH),
    ]), 20)
    message["children"][1]["active"] = False
    privacy = legal_toggle_row("Privacy", (31, 32, 33, 34), 50, "I accept the Privacy Policy.")
    eula = legal_toggle_row("EULA", (41, 42, 43, 44), -10, "I accept the End User Licence Agreement.")
    accept = raised(button("AcceptButton", (0, -100), "Continue", width=240), LEGAL_DEPTH)
    accept["components"][2] = with_id(accept["components"][2], 51)
    buttons = with_id(node("Buttons", (0, 0), None, [privacy, eula, accept]), 30)
    buttons["active"] = False
    panels = with_id(node("ScaledPanels", None, None, [
        node("Frame", None, [sprite("UI_panel_frame", 580, 360, LEGAL_DEPTH)]),
        node("Title", (0, 150), [title], [text_node("Label", "Privacy", None, 320, 38, LEGAL_DEPTH + 2, size=24,
                                                    bold=True, colour=[1, 0.9, 0.62, 1])]),
        message,
        buttons,
    ]), 10)
    window = {"type": "UILegalServiceCheck", "fields": {
        "m_buttonsRoot": ref(30),
        "m_buttons": [{"m_button": ref(34), "m_toggle": ref(32), "m_type": "PrivacyPolicy"},
                      {"m_button": ref(44), "m_toggle": ref(42), "m_type": "EULA"}],
        "m_acceptButton": ref(51),
        "m_messageBox": {"m_root": ref(20), "m_text": ref(21), "m_retryButton": ref(22)},
        "m_background": {"m_backgroundImage": ref(3), "m_backgroundTitle": ref(5)},
        "m_title": ref(11),
        "m_scaledPanels": ref(10),
    }}
    root = node("UILegalServicesCheck", None, [{"type": "ui::Panel", "fields": {"depth": LEGAL_DEPTH}}, window],
                [background, background_title, panels])
    return {"format": "engine.prefab/1", "root": root}


def legal_background():
    # The consent scene draws its own backdrop and title under the window.
    shade = sprite("UI_white", 4000, 4000, 0, sliced=False)
    shade["fields"]["color"] = [0.1, 0.13, 0.19, 1]
    banner = with_id(sprite("UI_header", 440, 64, 1), 2)
    root = node("BootGameLegalBackground", None, [
        {"type": "ui::Panel", "fields": {"depth": 1}},
        {"type": "BootGameLegalBackground", "fields": {"m_title": ref(2)}},
    ], [node("Backdrop", None, [shade]),
        node("Title", (0, 270), [banner], [text_node("Label", "Hexmarch", None, 400, 48, 2, size=34, bold=True,
                                                      colour=[1, 0.9, 0.62, 1])])])
    return {"format": "engine.prefab/1", "root": root}


def legal_components():
    # The templates of the consent components; their timing settings come
    # from one asset.
    settings = {"format": "engine.asset/1", "type": "LegalServiceVinx_scriptableObj",
                "fields": {"m_artificialPolicyCheckDelay": 0.75, "m_blockOnTimeout": False,
                           "m_timeoutReconnectionTime": 5}}
    yield "LegalServiceSettings.asset.json", settings
    for name in ("LegalServicesCheckDevice", "LegalServicesCheckLogin", "AutomaticLegalServiceUpdater"):
        file = {"AutomaticLegalServiceUpdater": "LegalServiceUpdaters"}.get(name, name)
        yield file + ".prefab.json", {"format": "engine.prefab/1", "root": {"name": file, "components": [
            {"type": name, "fields": {"m_connectionData": {"asset": "Legal/LegalServiceSettings"}}}]}}


def legal_link_button(name, position, text, width=300):
    # A link: blue underlined text over a touch area (its widget gives the
    # grid the item's size).
    return node(name, position, [
        {"type": "ui::Widget", "fields": {"width": width, "height": 44, "depth": 3}},
        {"type": "BoxCollider", "fields": {"size": [width, 44, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [0.8, 0.9, 1, 1], "duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
    ], [text_node("Label", "[0066FF][u]" + text + "[/u]", None, width, 40, 4, size=22, overflow="grow_both")])


def terms_of_service():
    # An overlay panel: the title, a row of up to five link buttons (the
    # grid lays out the shown ones) and the back or cancel button.
    global LAYER
    LAYER = OVERLAY_LAYER
    links = [legal_link_button("%dButton" % i, None, text, width=170)
             for i, text in enumerate(["Terms of Service", "EULA", "Privacy Policy", "Legal", "Legal"])]
    # The grid spreads the shown links over its widget, whose width the
    # panel sets to the width of their titles.
    grid = node("TopButtons", (0, 10), [
        {"type": "ui::Widget", "fields": {"width": 560, "height": 60, "depth": 2}},
        {"type": "UIGridExtended", "fields": {"arrangement": "HorizontalUniformDistribution", "cellWidth": 180,
                                              "cellHeight": 60}},
    ], links)
    back = node("Back", (0, -90), [
        sprite("RE_panel_cancel_button", 64, 64, 3, sliced=False),
        {"type": "BoxCollider", "fields": {"size": [64, 64, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1], "duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
    ])
    doc = dialog("TermsOfServiceNode", 280, [header("Legal", 115), grid, back])
    doc["root"]["components"][0]["fields"]["depth"] = PANEL_DEPTH + 10
    for frame in doc["root"]["children"][:1]:
        frame["components"][0]["fields"]["width"] = 680
    LAYER = NORMAL_LAYER
    return doc


def accept_conditions():
    global LAYER
    LAYER = OVERLAY_LAYER
    shade = sprite("UI_white", 4000, 4000, -1, sliced=False)
    shade["fields"]["color"] = [0, 0, 0, 0.6]
    accept = button("AcceptButton", (-100, -110), "", width=180)
    accept["children"] = []
    doc = dialog("AcceptConditionsNode", 330, [
        text_node("AcceptTermsTitle", "Please read and accept our terms:", (0, 115), 420, 40, 2, size=22, bold=True,
                  colour=[1, 0.9, 0.62, 1]),
        text_node("AcceptTermsLink1", "Terms of Service", (0, 60), 400, 36, 2, size=22),
        text_node("AcceptTermsLink2", "EULA", (0, 15), 400, 36, 2, size=22),
        text_node("AcceptTermsLink3", "Privacy Policy", (0, -30), 400, 36, 2, size=22),
        accept,
        text_node("AcceptButtonLabel", "Accept", (-100, -110), 160, 36, 5, size=20, bold=True),
        button("ExitButton", (100, -110), "Exit", red=True, width=180),
    ])
    for link in doc["root"]["children"][2:5]:
        link["components"].append({"type": "BoxCollider", "fields": {"size": [400, 36, 0]}})
        link["components"].append({"type": "UIButtonClick", "fields": {}})
    doc["root"]["children"].insert(0, node("Background", None, [shade]))
    doc["root"]["components"][0]["fields"]["depth"] = PANEL_DEPTH + 10
    LAYER = NORMAL_LAYER
    return doc


def legal_files():
    yield "UILegalServicesCheck.prefab.json", legal_window()
    yield "BootGameLegalBackground.prefab.json", legal_background()
    yield from legal_components()


def write_legal(content):
    out_dir = os.path.join(content, "resources", "Legal")
    os.makedirs(out_dir, exist_ok=True)
    for name, doc in legal_files():
        path = os.path.join(out_dir, name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, content))
# ---- the realm interface on the client's interface root ----------------------------------------
# The client fixes its interface root at 1080 units high whatever the
# screen (ClientComponent::UIReferenceHeight). The realm interface below is
# drawn on a grid of 720 lines, so each of its lengths is written out in root
# units: 1.5 units a line. Positions, widget and collider sizes, letter
# sizes, grid cells and anchor offsets scale; depths, colours and counts do
# not. The panel classes' own lengths (ui/realm) are given in root units.
ROOT_UNITS_PER_LINE = 1080 / 720
SCALED_FIELDS = {"width", "height", "font_size", "cellWidth", "cellHeight", "cell_width", "cell_height"}
SCALED_VECTORS = {"size", "pixel_offset", "effect_distance"}


def in_root_units(length):
    scaled = length * ROOT_UNITS_PER_LINE
    return int(round(scaled)) if isinstance(length, int) else scaled


def to_root_units(tree):
    # A node tree (or a prefab document) with its lengths in root units.
    if "root" in tree:
        to_root_units(tree["root"])
        return tree
    if "position" in tree:
        tree["position"] = [in_root_units(v) for v in tree["position"][:2]] + tree["position"][2:]
    for component in tree.get("components", []):
        fields = component.get("fields", {})
        for key, value in fields.items():
            if key in SCALED_FIELDS and isinstance(value, (int, float)):
                fields[key] = in_root_units(value)
            elif key in SCALED_VECTORS and isinstance(value, list):
                fields[key] = [in_root_units(v) for v in value]
    for child in tree.get("children", []):
        to_root_units(child)
    return tree


# ---- the realm interface's panels -------------------------------------------------------------
# The construction menu along the bottom of the screen, the construction
# popup card, the herd options row and the option-button template they
# use. Building pictures, tabs and option icons come from the realm icon
# atlas; frames, buttons and resource icons from the interface atlas.
ICONS = {"asset": "AtlasAndFontMoldexs/RE_2DUIIconAtlas"}


def icon_sprite(name, width, height, depth, sliced=False):
    fields = {"atlas": ICONS, "sprite_name": name, "type": "sliced" if sliced else "simple",
              "width": width, "height": height, "depth": depth}
    return {"type": "ui::Sprite", "fields": fields}


def grid(cell_width, cell_height=100, arrangement="Horizontal"):
    return {"type": "UIGridExtended", "fields": {"arrangement": arrangement, "cellWidth": cell_width,
                                                 "cellHeight": cell_height}}


def clickable(width, height, duration=0.2):
    return [
        {"type": "BoxCollider", "fields": {"size": [width, height, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1], "pressed_color": [0.75, 0.72, 0.68, 1],
                                          "duration": duration}},
        {"type": "UIButtonClick", "fields": {}},
    ]


def construction_options():
    tabs = []
    for i, (name, picture, title) in enumerate((("0CityTab", "RE_tab_city", "Town"),
                                                ("1RuralTab", "RE_tab_rural", "Country"),
                                                ("2MilitaryTab", "RE_tab_military", "Military"),
                                                ("3ConstructionTab", "RE_tab_construction", "Landscape"))):
        tabs.append(node(name, (-390 + 96 * i, 112), [icon_sprite("RE_construction_tab_click", 88, 56, 1, sliced=True)]
                         + clickable(88, 56), [
            node("Foreground", (0, 2), [icon_sprite(picture, 40, 40, 2)]),
            text_node("Label", title, (0, 0), 80, 24, 3, size=16, bold=True),
        ]))
    building = node("Button", None, [sprite("UI_slot", 96, 96, 3)] + clickable(96, 96), [
        node("Icon", (0, 6), [icon_sprite("RE_building_normal", 72, 72, 4)]),
        node("Lock", (30, 30), [icon_sprite("RE_icon_padlock", 30, 30, 6)], active=False),
        # Two lines of the name fit on the plate ("Sheep Farm"), so no name shrinks.
        node("LabelPlate", (0, -54), [sprite("UI_white", 96, 36, 4, sliced=False)]),
        text_node("Label", "Building", (0, -54), 94, 36, 5, size=14, bold=True),
    ])
    root = node("ConstructionOptionsNode", (0, -265), [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 8}}], [
        node("ConstructionOptionsPanel", None, [sprite("UI_panel_frame", 900, 190, 0)]),
    ] + tabs + [
        node("Buttons", (-367, 4), [grid(105, 100)], [building]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def resource_slot(name, x):
    # The slot's own widget (an empty label) gives the icon grid its size.
    return node(name, (x, 0), [label("", 100, 36, 3)], [
        node(name + "Icon", (-22, 0), [sprite("RE_resource_gold", 34, 34, 4, sliced=False)]),
        text_node(name + "Label", "0", (18, 0), 56, 30, 4, size=22, bold=True),
    ])


def construction_popup():
    confirm = node("ActionConfirm", (0, -70), [sprite("UI_button", 170, 52, 3)] + clickable(170, 52) + [
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}}],
        [text_node("Label", "Build", None, 150, 36, 4, size=20, bold=True)])
    root = node("ConstructionPopupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 4}}], [
        node("Background", None, [sprite("UI_panel_frame", 300, 230, 0)]),
        text_node("Title", "Building", (0, 80), 270, 34, 2, size=24, bold=True, colour=[1, 0.9, 0.62, 1]),
        node("IconGrid", (-75, 30), [grid(90, 40)], [resource_slot("Resource1", 0), resource_slot("Resource2", 0)]),
        node("Time", (-30, -16), None, [
            node("TimeIcon", (0, 0), [icon_sprite("RE_icon_time", 30, 30, 4)]),
            text_node("TimeLabel", "", (52, 0), 80, 28, 4, size=20, colour=BODY),
        ]),
        confirm,
        node("BonusButton", (120, 90), [sprite("UI_slot", 40, 40, 3)] + clickable(40, 40),
             [node("Arrow", None, [icon_sprite("RE_popup_arrow", 24, 24, 4)])], active=False),
        text_node("Bonuses", "", (0, -150), 270, 150, 2, size=16, colour=BODY, overflow="clamp", lines=6),
        node("BottomArrow", (0, -128), [icon_sprite("RE_popup_arrow", 40, 30, 1)]),
    ])
    root["children"][6]["active"] = False
    return {"format": "engine.prefab/1", "root": root}


def grazer_options():
    root = node("GrazerOptionsNode", (0, -250), [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 8}}], [
        node("Background", None, [sprite("UI_white", 600, 120, 0, sliced=False)]),
        # The row centred under the middle of the view, where a tapped cell is.
        node("GrazerOptionsPanel", (0, 0), [grid(110, 110, "HorizontalCentered")]),
    ])
    root["children"][0]["components"][0]["fields"]["color"] = [0, 0, 0, 0.45]
    return {"format": "engine.prefab/1", "root": root}


def structure_options():
    root = node("StructureOptionsNode", (0, -250), [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 8}}], [
        # Behind the rings and the names above them (up to three lines).
        node("Background", (0, 14), [sprite("UI_white", 900, 148, 0, sliced=False)]),
        # The row centred under the middle of the view, where a tapped cell is.
        node("StructureOptionsPanel", (0, 0), [grid(110, 110, "HorizontalCentered")]),
    ])
    root["children"][0]["components"][0]["fields"]["color"] = [0, 0, 0, 0.45]
    return {"format": "engine.prefab/1", "root": root}


def options_button(name, size):
    root = node(name, None, [icon_sprite("RE_options_ring", size, size, 3)] + clickable(size, size), [
        node("Icon", None, [], [node("IconSprite", None, [icon_sprite("RE_icon_clear", int(size * 0.6), int(size * 0.6), 4)])]),
        # Three lines of 16 px fit above the ring ("Organisation des ordres",
        # "Facharbeiter einsetzen"): a name wraps rather than shrinks, and only
        # a word wider than the label shrinks it, never below 12 px. The label
        # keeps within the row's 110 px cell, so neighbouring names keep apart,
        # and its lower edge stays where it was.
        text_node("Label", "Option", (0, 60), 106, 56, 5, size=16, bold=True),
        # The count sits on the ring's lower left, clear of the name above and
        # of the padlock on the lower right.
        node("CountRing", (-int(size * 0.36), -int(size * 0.3)), [sprite("UI_slot", 30, 30, 5)],
             [text_node("CountLabel", "", None, 26, 22, 6, size=14, bold=True)], active=False),
        text_node("GoldLabel", "", (0, -int(size * 0.62)), 110, 24, 5, size=16, bold=True),
        node("Padlock", (int(size * 0.3), -int(size * 0.3)), [icon_sprite("RE_icon_padlock", 28, 28, 6)], active=False),
    ])
    return {"format": "engine.prefab/1", "root": root}


# ---- the cell information panel -------------------------------------------------------------------

CELL_INFO_WIDTH = 340
TITLE_GOLD = [1, 0.9, 0.62, 1]


def left_label(text, width, height, depth, size=18, bold=False, colour=None, lines=0):
    fields = label(text, width, height, depth, size=size, bold=bold, colour=colour, overflow="clamp", lines=lines)
    fields["fields"]["alignment"] = "left"
    fields["fields"]["pivot"] = "left"
    return fields


def info_line(node_name, word, y):
    # One line of the minimized strip: its title and its text.
    return node(node_name, (0, y), None, [
        node(word + "Title", (-150, 0), [left_label(word, 130, 26, 6, size=16, bold=True, colour=TITLE_GOLD)]),
        node(word + "Text", (-10, 0), [left_label("", 170, 26, 6, size=16, colour=BODY)]),
    ], active=False)


def bar(name, position, width, height, slider_id, fg_id, depth):
    return node(name, position, [
        with_id({"type": "ui::Slider", "fields": {"foreground": ref(fg_id), "value": 0.5}}, slider_id),
    ], [
        node("Background", None, [sprite("UI_white", width, height, depth, sliced=False)]),
        node("Foreground", (-width / 2, 0), [with_id({"type": "ui::Sprite", "fields": {
            "atlas": ATLAS, "sprite_name": "UI_white", "type": "simple", "width": width, "height": height,
            "depth": depth + 1, "pivot": "left", "color": [0.45, 0.85, 0.4, 1]}}, fg_id)]),
    ])


def worker_slots():
    slots = []
    for k in range(1, 6):
        x = -140 + (k - 1) * 56
        slots.append(node("Dude%d" % k, (x, 8), [icon_sprite("RE_thumbnail_worker", 44, 44, 6)] + clickable(44, 44)))
        slots.append(text_node("Label%d" % k, "", (x, -30), 50, 18, 7, size=12))
        slots.append(bar("Slider%d" % k, (x, -22), 40, 6, 100 + k, 110 + k, 6))
    # Above the progress strip: its label ("Workers required") keeps clear of
    # the slots' lifetimes and bars.
    return node("04Workers", (0, 12), None, slots, active=False)


def progress_strip():
    # The arrow's slider fills its "Background" sprite, which the panel
    # colours by the time left.
    arrow = node("3Arrow", (0, 0), [with_id({"type": "ui::Slider", "fields": {"foreground": ref(121), "value": 0.5}}, 120)], [
        node("Frame", (0, 0), [sprite("UI_slot", 164, 34, 5)]),
        node("Track", (0, 0), [sprite("UI_white", 150, 24, 6, sliced=False)]),
        node("Background", (-75, 0), [with_id({"type": "ui::Sprite", "fields": {
            "atlas": ATLAS, "sprite_name": "UI_white", "type": "simple", "width": 150, "height": 24, "depth": 7,
            "pivot": "left", "color": [0.45, 0.85, 0.4, 1]}}, 121)]),
        text_node("TimeRemaining", "", (0, 0), 150, 24, 9, size=16, bold=True),
        text_node("ProgressLabel", "", (0, -24), 220, 20, 9, size=14, colour=BODY),
    ])
    arrow["children"][1]["components"][0]["fields"]["color"] = [0.1, 0.12, 0.16, 1]
    return node("Progress", (0, -46), None, [
        node("0Left", (-120, 0), None, [node("IconLeft", None, [icon_sprite("RE_thumbnail_worker", 44, 44, 7)]),
                                        node("FilterLeft", None, [icon_sprite("RE_progress_frost", 44, 44, 8)])]),
        node("1Right", (120, 0), None, [node("IconRight", None, [icon_sprite("RE_thumbnail_worker", 44, 44, 7)]),
                                        node("FilterRight", None, [icon_sprite("RE_progress_frost", 44, 44, 8)])]),
        node("2Center", (0, 0), None, [node("Icon", (-90, 0), [icon_sprite("RE_thumbnail_worker", 44, 44, 7)]),
                                       node("Filter", (-90, 0), [icon_sprite("RE_progress_frost", 44, 44, 8)]),
                                       node("Label", (20, 0), [left_label("", 180, 26, 8, size=16, colour=BODY)])]),
        arrow,
    ])


def info_section(k):
    # Each node's widget stands on its bottom edge: the grid stacks them
    # upward by their heights, and a text grows upward from that edge.
    title = node("%02d0 Title" % k, None, [{"type": "ui::Widget", "fields": {"width": 300, "height": 30, "depth": 5,
                                                                            "pivot": "bottom"}}], [
        node("TitleLabel", (-120, 15), [left_label("", 260, 26, 6, size=17, bold=True, colour=TITLE_GOLD)]),
        node("TitleIcon", (-140, 15), [icon_sprite("Irrigated", 22, 22, 6)], active=False),
    ], active=False)
    text = node("%02d1 Text" % k, None, [{"type": "ui::Widget", "fields": {"width": 300, "height": 40, "depth": 5,
                                                                           "pivot": "bottom"}}], [
        node("TextLabel", (-145, 0), [left_label("", 290, 40, 6, size=15, colour=BODY, lines=8)]),
    ], active=False)
    text["children"][0]["components"][0]["fields"]["overflow"] = "grow_height"
    text["children"][0]["components"][0]["fields"]["pivot"] = "bottom_left"
    return [title, text]


def cell_info_page():
    w = CELL_INFO_WIDTH
    sections = []
    for k in range(1, 8):
        sections += info_section(k)
    power_title = node("012 Title", None, [{"type": "ui::Widget", "fields": {"width": 300, "height": 30, "depth": 5,
                                                                            "pivot": "bottom"}}], [
        node("TitleLabel", (-120, 15), [left_label("", 260, 26, 6, size=17, bold=True, colour=TITLE_GOLD)]),
        node("IconSprite", (-140, 15), [icon_sprite("RE_thumbnail_worker", 26, 26, 6)]),
        node("RankGrid", (100, 15), [grid(16, 16)], [node("Star%d" % i, None, [icon_sprite("RE_thumbnail_worker", 14, 14, 6)])
                                                    for i in range(3)]),
    ], active=False)
    power_text = node("013 Text", None, [{"type": "ui::Widget", "fields": {"width": 300, "height": 40, "depth": 5,
                                                                           "pivot": "bottom"}}], [
        node("TextLabel", (-145, 0), [left_label("", 290, 40, 6, size=15, colour=BODY, lines=8)]),
    ], active=False)
    power_text["children"][0]["components"][0]["fields"]["overflow"] = "grow_height"
    power_text["children"][0]["components"][0]["fields"]["pivot"] = "bottom_left"
    # The sections stack upward from just above the strip, in name order
    # reversed, so that they read from the top: 010 Title, 011 Text, ...
    maximized = node("MaximizedContent", (0, 100), [
        {"type": "ui::Widget", "fields": {"width": w - 20, "height": 300, "depth": 4}},
        {"type": "UIGridExtended", "fields": {"arrangement": "VerticalVariableSizedItems", "cellWidth": 300,
                                              "cellHeight": 30, "invertOrder": True, "sorted": True}},
    ], [node("NameMarkers", (110, 270), None, [
        node("MaximizedNameIrrigatedIcon", (0, 0), [icon_sprite("Irrigated", 24, 24, 6)], active=False),
        node("MaximizedNameWetlandsIcon", (26, 0), [icon_sprite("WetlandsSmall", 24, 24, 6)], active=False)])]
        + sections + [power_title, power_text], active=False)
    minimized = node("MinimizedContent", (0, 0), None, [
        node("MinimizedNameIrrigatedIcon", (125, 55), [icon_sprite("Irrigated", 24, 24, 6)], active=False),
        node("MinimizedNameWetlandsIcon", (150, 55), [icon_sprite("WetlandsSmall", 24, 24, 6)], active=False),
        info_line("06TerrainHeight", "TerrainHeight", 15),
        info_line("10ResourceCapacity", "ResourceCapacity", 15),
        info_line("07CollectionLimit", "CollectionLimit", 15),
        info_line("08RecruitedUnit", "RecruitedUnit", 15),
        info_line("09SelectedPower", "SelectedPower", 15),
        info_line("11HerdSize", "HerdSize", 15),
        info_line("12CastleBuildings", "CastleBuildings", 15),
        worker_slots(),
        node("05WorkForce", (0, -40), None, [
            node("SkilledIcon", (-90, 0), [icon_sprite("RE_thumbnail_skilled_worker", 30, 30, 6)]),
            node("ValueLeft", (-50, 0), [left_label("0", 60, 26, 6, size=18, bold=True)]),
            node("WorkerIcon", (30, 0), [icon_sprite("RE_thumbnail_worker", 30, 30, 6)]),
            node("ValueRight", (70, 0), [left_label("0", 60, 26, 6, size=18, bold=True)]),
        ], active=False),
    ])
    # Maximized, the page stands CellInfoPanel::MaximizedDrop (36) lower: its
    # background reaches from the page's foot (-80) to 378, which keeps its
    # top under the status bar (below 290 of the 720 units' screen).
    max_bg = node("MaximizedBackground", (0, 149), [sprite("UI_panel_frame", w, 458, 0)] + clickable(w, 458)[:1] +
                  [{"type": "UIButtonClick", "fields": {}}], active=False)
    return node("Page", None, None, [
        node("MinimizedBackground", None, [sprite("UI_panel_frame", w, 160, 0)]),
        max_bg,
        node("01SharedName", (0, 55), None, [text_node("SharedNameLabel", "", None, w - 40, 30, 6, size=20, bold=True,
                                                        colour=TITLE_GOLD)]),
        node("02Separator", (0, 84), [sprite("UI_white", w - 40, 2, 5, sliced=False)], active=False),
        minimized,
        maximized,
        progress_strip(),
        node("MaximizedTab", (w / 2 - 22, 356), [icon_sprite("RE_popup_arrow", 30, 30, 7)] + clickable(30, 30),
             active=False),
        node("MinimizedTab", (w / 2 - 20, 62), [icon_sprite("RE_popup_arrow", 30, 30, 7)] + clickable(30, 30)),
    ])


def cell_info():
    # Bottom left, above the options row; maximized it grows upward.
    root = node("CellInfoNode", (-300, -60), [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 10}}],
                [cell_info_page()])
    return {"format": "engine.prefab/1", "root": root}


def realm_interface_templates():
    # The panels start hidden: a copy loaded before its panel class takes it
    # over (or by a manager without that class) is not drawn.
    for name, doc in (("ConstructionOptionsNode", construction_options()),
                      ("ConstructionPopupNode", construction_popup()),
                      ("GrazerOptionsNode", grazer_options()),
                      ("StructureOptionsNode", structure_options()),
                      ("CellInfoNode", cell_info())):
        doc["root"]["active"] = False
        yield "NonModalPanels", name, doc


def write_realm_interface(content):
    for folder, name, doc in realm_interface_templates():
        write_doc(os.path.join(content, "resources", "Realm", folder), name, to_root_units(doc), content)
    out_dir = os.path.join(content, "resources", "UI", "Realm")
    write_doc(out_dir, "OptionsButton", to_root_units(options_button("OptionsButton", 96)), content)
    write_doc(out_dir, "OptionsButtonSmall", to_root_units(options_button("OptionsButtonSmall", 80)), content)


def write_doc(out_dir, name, doc, content):
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, name + ".prefab.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, content))


# ---- the status bar and the realm menu bar -----------------------------------------------------
# The status bar along the top of the screen: a counter (icon and number) per
# resource, the season dial at its right end and the unblock-water button
# under it; the realm menu bar: a column of round buttons along the right
# edge. Both hang from anchors to the screen's sides. Their art is the kit
# atlas; the resource icons are the interface atlas's.
KIT = {"asset": "AtlasAndFontMoldexs/RE_2DUIKitAtlas"}
BAR_RESOURCES = [("Gold", "RE_resource_gold"), ("Silver", "RE_resource_silver"), ("Food", "RE_resource_food"),
                 ("Stone", "RE_resource_stone"), ("Wood", "RE_resource_wood")]


def kit_sprite(name, width, height, depth):
    return {"type": "ui::Sprite", "fields": {"atlas": KIT, "sprite_name": name, "type": "simple",
                                             "width": width, "height": height, "depth": depth}}


def anchor(side, x, y):
    return {"type": "ui::SideAnchor", "fields": {"side": side, "pixel_offset": [x, y]}}


def touch(width, height):
    return [{"type": "BoxCollider", "fields": {"size": [width, height, 0]}}, {"type": "UIButtonClick", "fields": {}}]


def counter(name, icon, x, atlas_sprite=None, active=True):
    glow = node("Bright", None, [kit_sprite("RE_glow", 64, 64, 2)], active=False)
    icon_node = node(name + "Icon", (x, 0), [atlas_sprite or sprite(icon, 40, 40, 3, sliced=False)] + touch(44, 44),
                     [glow], active=active)
    number = label("0", 100, 30, 3, size=20, bold=True)
    number["fields"]["alignment"] = "left"
    return [icon_node, node(name + "Label", (x + 70, 0), [number], active=active)]


def status_bar():
    counters = []
    for i, (name, icon) in enumerate(BAR_RESOURCES):
        counters += counter(name, icon, -335 + 130 * i)
    crafting = icon_sprite("UI_icon_crafting_material", 40, 40, 3)
    crafting["fields"]["atlas"] = ATLAS
    counters += counter("CraftingMaterial", None, 315, crafting, active=False)
    outpost = sprite("UI_panel_frame", 800, 62, 0)
    outpost["fields"]["color"] = [0.75, 0.85, 1.0, 1]
    wheel = node("SeasonsWheel", (430, -20), [{"type": "ui::Widget", "fields": {"width": 96, "height": 96, "depth": 4}}]
                 + touch(96, 96), [
        node("Background", None, [kit_sprite("RE_season_wheel", 96, 96, 5)]),
        node("Pointer", (0, 46), [kit_sprite("RE_season_pointer", 24, 20, 6)]),
    ])
    unblock = node("UnblockWaterButton", (-330, -64), [kit_sprite("RE_water_unblock", 52, 52, 3)] + clickable(52, 52) + [
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}}])
    inner = node("TopPanel", None, [anchor("top", 0, -40)], [
        node("Background", (10, 0), [sprite("UI_panel_frame", 710, 62, 0)]),
        node("OutpostBackground", (50, 0), [outpost], active=False),
    ] + counters + [wheel, unblock])
    root = node("TopNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def menu_button(name, picture, y, active=True):
    return node(name, (0, y), [kit_sprite(picture, 64, 64, 3)] + clickable(64, 64, 0.1) + [
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}}], active=active)


def realm_menu():
    inner = node("RealmMenuPanel", None, [anchor("right", -56, 0)], [
        menu_button("OptionsButton", "RE_menu_options", 200),
        menu_button("BattlesButton", "RE_menu_battles", 120),
        menu_button("BackToRealmButton", "RE_menu_home", 120, active=False),
        menu_button("SetupsButton", "RE_menu_setups", 40),
        menu_button("RecordsButton", "RE_menu_records", -40),
        menu_button("FinancesButton", "RE_menu_finances", -120),
        node("BattleXPx2Icon", (-26, 145), [kit_sprite("RE_xp_x2", 40, 26, 5)], active=False),
        node("BattleXPx3Icon", (-26, 145), [kit_sprite("RE_xp_x3", 40, 26, 5)], active=False),
        node("CrossPromoteButtonNode", (-80, -120)),
    ])
    root = node("RealmMenuNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def write_bars(content):
    # Hidden until their panels show them, as the other realm panels.
    for name, doc in (("TopNode", status_bar()), ("RealmMenuNode", realm_menu())):
        doc["root"]["active"] = False
        write_doc(os.path.join(content, "resources", "Realm", "NonModalPanels"), name, to_root_units(doc), content)


def consumables_panel():
    # The battle's consumables offer: the time left along the top, the grid
    # of offered supports (one template item, copied per offer), the
    # selected one's title and description with the player's balance, and
    # the buy and cancel buttons.
    item = node("Item", None, [sprite("UI_slot", 96, 96, 3)] + clickable(96, 96), [
        node("Highlight", None, [sprite("UI_header", 104, 104, 2)]),
        node("Icon", None, [ba_sprite("BA_consumables_flamearrows", 72, 72, 4)]),
    ])
    buy = node("BuyButton", (110, -120), [sprite("UI_button", 190, 56, 3)] + clickable(190, 56) + [
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}}], [
        text_node("BuyLabel", "Buy", (-40, 0), 80, 36, 4, size=20, bold=True),
        text_node("BuyValue", "0 <Gold>", (40, 0), 90, 36, 4, size=20, bold=True),
    ])
    root = node("ConsumablesPanel", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}}], [
        node("Frame", None, [sprite("UI_panel_frame", 520, 340, 0)]),
        node("TimeSection", (0, 140), [sprite("UI_header", 300, 46, 1)], [
            text_node("TimerLabel", "Time Left", (-50, 0), 150, 32, 2, size=20, bold=True, colour=[1, 0.9, 0.62, 1]),
            text_node("TimerValue", "", (80, 0), 90, 32, 2, size=22, bold=True),
        ]),
        node("ConsumableGrid", (-165, 60), [grid(110, 100)], [item]),
        node("InfoSection", (0, -40), [sprite("UI_white", 480, 90, 1, sliced=False)], [
            text_node("ConsumableTitle", "Battle Support", (-30, 26), 380, 30, 2, size=22, bold=True,
                      colour=[1, 0.9, 0.62, 1]),
            text_node("ConsumableDescription", "", (0, -14), 460, 48, 2, size=16, colour=BODY,
                      overflow="clamp", lines=2),
            node("GoldSection", (200, 26), None, [
                node("BraceletSprite", (-26, 0), [sprite("UI_icon_bracelet", 26, 26, 3, sliced=False)], active=False),
                text_node("GoldLabel", "0", (12, 0), 50, 26, 3, size=18, bold=True),
            ]),
        ]),
        buy,
        button("CancelButton", (-110, -120), "Cancel", red=True, width=190, height=56),
    ])
    root["children"][3]["components"][0]["fields"]["color"] = [0, 0, 0, 0.35]
    root["active"] = False
    return {"format": "engine.prefab/1", "root": root}


def write_battle_panels(content):
    write_doc(os.path.join(content, "resources", "Battle", "Panels"), "ConsumablesPanel", consumables_panel(), content)


# ---- the battle's heads-up panels --------------------------------------------------------------
# The fight's panels over the battlefield: the row of power and artillery
# buttons along the bottom (one template button, copied per power and piece),
# the selected unit's orders above it, the unit and power cards at the left,
# the zoom button, the two commanders along the top, and the surrender,
# outcome, experience and advisor panels in the middle.
BATTLE = {"asset": "AtlasAndFontMoldexs/BA_2DUIBattleAtlas"}
GOLD = [1, 0.9, 0.62, 1]


def ba_sprite(name, width, height, depth, sliced=False, colour=None, filled=False):
    fields = {"atlas": BATTLE, "sprite_name": name, "type": "sliced" if sliced else "simple",
              "width": width, "height": height, "depth": depth}
    if filled:
        fields.update({"type": "filled", "fill_direction": "radial_360"})
    if colour:
        fields["color"] = colour
    return {"type": "ui::Sprite", "fields": fields}


def ba_button(name, position, behaviour, icon, size=84, active=True, recharge=True, glow=False):
    children = [node("Background", None, [ba_sprite("BA_button_round", size, size, 3)]),
                node("Icon", None, [ba_sprite(icon, size - 24, size - 24, 4)])]
    if glow:
        children.append(node("Glow", None, [ba_sprite("BA_glow", size + 24, size + 24, 2, colour=[1, 1, 1, 0])]))
    if recharge:
        children.append(node("Recharge", None, [ba_sprite("BA_disc", size - 20, size - 20, 5,
                                                          colour=[0, 0, 0, 0.55], filled=True)]))
    return node(name, position, [
        {"type": "ui::Widget", "fields": {"width": size, "height": size, "depth": 3}},
        {"type": "BoxCollider", "fields": {"size": [size, size, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1], "pressed_color": [0.75, 0.72, 0.68, 1],
                                          "duration": 0.1}},
        {"type": behaviour, "fields": {}},
    ], children, active=active)


def ba_panel(name, anchor_side, offset, children, depth=PANEL_DEPTH - 8):
    inner = node("Anchor", None, [anchor(anchor_side, offset[0], offset[1])], children)
    root = node(name, None, [{"type": "ui::Panel", "fields": {"depth": depth}}], [inner])
    root["active"] = False
    return {"format": "engine.prefab/1", "root": root}


def buttons_panel():
    return ba_panel("ButtonsPanel", "bottom", (220, 70), [
        ba_button("Button", None, "ButtonsBattlePanelButton", "BA_power_warcry", size=96, glow=True)])


def unit_actions_panel():
    grid_fields = {"arrangement": "Horizontal", "cellWidth": 96, "cellHeight": 96}
    orders = [("ChangeSlot", "BA_order_change_slot"), ("StartRange", "BA_order_start_range"),
              ("StopRange", "BA_order_stop_range"), ("Taunt", "BA_order_taunt"), ("ActiveSkill", "BA_order_skill")]
    buttons = [ba_button(n, None, "UnitActionBattleButton", icon) for n, icon in orders]
    return ba_panel("UnitActionsPanel", "bottom", (-200, 180), [
        node("ButtonGrid", None, [{"type": "UIGridExtended", "fields": grid_fields}], buttons)])


def card(name, anchor_offset, rows):
    return ba_panel(name, "left", anchor_offset, [
        node("Plate", None, [ba_sprite("BA_panel_plate", 340, 120, 0, sliced=True)]),
        node("HouseColour", (0, 50), [ba_sprite("BA_white", 330, 12, 1, colour=[0.5, 0.1, 0.1, 1])]),
    ] + rows)


def unit_info_panel():
    return card("UnitInfoPanel", (200, -60), [
        node("Icon", (-120, -6), [ba_sprite("BA_panel_unit_portrait_swordsman", 80, 80, 2)]),
        text_node("Name", "", (10, 18), 170, 30, 2, size=22, bold=True, colour=GOLD),
        node("Rank", (-120, -44), [ba_sprite("BA_panel_rank1_icon", 32, 32, 3)]),
        text_node("Count", "", (10, -18), 170, 28, 2, size=20, bold=True),
        node("PowerBase", (120, -6), [ba_sprite("BA_white", 64, 64, 2, colour=[0, 0, 0, 0])]),
        node("Power", (120, -6), [ba_sprite("", 56, 56, 3), {"type": "BoxCollider", "fields": {"size": [64, 64, 0]}},
                                  {"type": "UIButtonClick", "fields": {}}]),
    ])


def power_info_panel():
    return card("PowerInfoPanel", (200, -200), [
        node("IconBackground", (-120, -6), [ba_sprite("BA_white", 84, 84, 1)]),
        node("Icon", (-120, -6), [ba_sprite("BA_power_warcry", 76, 76, 2)]),
        text_node("Name", "", (30, 10), 210, 32, 2, size=22, bold=True, colour=GOLD),
        node("Rank", (30, -30), [ba_sprite("BA_panel_rank1_icon", 32, 32, 3)]),
    ])


def zoom_panel():
    return ba_panel("ZoomPanel", "bottom_right", (-80, 80), [
        ba_button("ZoomButton", None, "BattleButton", "BA_zoom_out", size=88, recharge=False)])


def pvp_flag(grid_x, with_consumable):
    flag = node("Flag0", None, [ba_sprite("BA_panel_plate", 70, 60, 2, sliced=True)], [
        text_node("RankLabel", "0", (0, 8), 60, 28, 3, size=20, bold=True),
        node("Pip0", (-18, -16), [ba_sprite("BA_pvp_pip", 16, 16, 3)]),
        node("Pip1", (0, -16), [ba_sprite("BA_pvp_pip", 16, 16, 3)]),
        node("Pip2", (18, -16), [ba_sprite("BA_pvp_pip", 16, 16, 3)]),
    ], active=False)
    flags = [flag]
    if with_consumable:
        flags.append(node("Flag1", None, [ba_sprite("BA_panel_plate", 70, 60, 2, sliced=True)], [
            node("LeftConsumableIcon", None, [ba_sprite("BA_consumables_tactician_small", 44, 44, 3)])], active=False))
    fields = {"arrangement": "Horizontal", "cellWidth": 80, "cellHeight": 60}
    return node("FlagGrid", (grid_x, -70), [{"type": "UIGridExtended", "fields": fields}], flags)


def players_side(side, x, flip):
    prefix = "Left" if side == "Left" else "Right"
    children = [
        node(prefix + "NameBackground", None, [ba_sprite("BA_white", 300, 46, 1, colour=[0.5, 0.1, 0.1, 1])]),
        node("NameBorder", None, [ba_sprite("BA_panel_plate", 310, 56, 0, sliced=True)], [
            node("Rank", (flip * 120, 0), [ba_sprite("BA_panel_rank1_icon", 32, 32, 4)], active=False)]),
        text_node(prefix + "NameLabel", "", (flip * -20, 0), 220, 36, 3, size=22, bold=True),
        node(prefix + "PortraitIcon", (flip * -190, 0), [{"type": "ui::TextureWidget", "fields": {
            "width": 70, "height": 90, "depth": 3, "color": [1, 1, 1, 0]}}]),
        pvp_flag(flip * -80, side == "Left"),
    ]
    if side == "Left":
        children.append(ba_button("SurrenderButton", (-230, -70), "BattleButton", "BA_order_stop_range", size=56,
                                  recharge=False, active=False))
    return node(side, (x, 0), None, children, active=False)


def players_info_panel():
    return ba_panel("PlayersInfoPanel", "top", (0, -60), [players_side("Left", -360, 1), players_side("Right", 360, -1)])


def outcome_banner(colour):
    # The title's banner: a band in the outcome's colour inside a framed plate.
    return [node("Banner", None, [ba_sprite("BA_panel_plate", 560, 124, 1, sliced=True)]),
            node("Band", None, [ba_sprite("BA_white", 524, 96, 2, colour=colour)])]


def outcome_panel():
    return ba_panel("OutcomePanel", "center", (0, 120), [
        node("Victory", None, None, outcome_banner([0.16, 0.3, 0.55, 0.92]) + [
            text_node("VictoryTitle", "Victory", None, 500, 90, 3, size=64, bold=True, colour=GOLD)], active=False),
        node("Defeat", None, None, outcome_banner([0.4, 0.1, 0.08, 0.92]) + [
            text_node("DefeatTitle", "Defeat", None, 500, 90, 3, size=64, bold=True, colour=[0.95, 0.75, 0.7, 1])],
             active=False),
    ], depth=PANEL_DEPTH - 4)


def surrender_panel():
    invisible = node("Invisible", None, [{"type": "BoxCollider", "fields": {"size": [4000, 4000, 0]}},
                                         {"type": "UIButtonClick", "fields": {}}])
    return ba_panel("SurrenderPanel", "center", (0, 0), [
        invisible,
        node("Frame", None, [sprite("UI_panel_frame", 560, 300, 1)]),
        text_node("Title", "Surrender?", (0, 110), 400, 40, 2, size=28, bold=True, colour=GOLD),
        text_node("Message", "", (0, 20), 500, 110, 2, size=18, colour=BODY, overflow="clamp", lines=4),
        button("Surrender", (110, -100), "Surrender", red=True),
        button("Cancel", (-110, -100), "Cancel"),
    ], depth=PANEL_DEPTH - 2)


def statistics_panel():
    item = node("ContentItem", None, [{"type": "ui::Widget", "fields": {"width": 480, "height": 34, "depth": 3}}], [
        text_node("LeftLabel", "", (-90, 0), 300, 30, 3, size=18),
        text_node("RightLabel", "", (170, 0), 120, 30, 3, size=18, bold=True),
    ])
    grid_fields = {"arrangement": "Vertical", "cellWidth": 480, "cellHeight": 34}
    return ba_panel("StatisticsPanel", "center", (0, 0), [
        node("Frame", None, [sprite("UI_panel_frame", 540, 420, 0)]),
        node("HeaderBackground", (0, 180), [ba_sprite("BA_white", 500, 50, 1)]),
        node("HeaderHighlight", (0, 158), [ba_sprite("BA_white", 500, 6, 2)]),
        text_node("HeaderTitle", "Experience", (0, 182), 400, 40, 3, size=28, bold=True),
        text_node("CenterLabel", "", (0, 20), 460, 120, 3, size=20, colour=BODY, overflow="clamp", lines=4),
        node("ContentGrid", (0, 130), [{"type": "UIGridExtended", "fields": grid_fields}], [item]),
        node("Total", (0, -110), [ba_sprite("BA_white", 460, 3, 2, colour=GOLD)]),
        text_node("TotalLeftLabel", "Total", (-90, -135), 300, 32, 3, size=22, bold=True, colour=GOLD),
        text_node("TotalRightLabel", "", (170, -135), 120, 32, 3, size=22, bold=True, colour=GOLD),
        button("Confirm", (0, -180), "OK"),
    ], depth=PANEL_DEPTH - 3)


def advisor_panel(name, big):
    width, height = (620, 220) if big else (520, 110)
    children = [
        node("Frame", None, [sprite("UI_panel_frame", width, height, 0)]),
        text_node("Message", "", (0, 20 if big else 0), width - 60, height - (90 if big else 30), 2, size=20,
                  colour=BODY, overflow="clamp", lines=5 if big else 3),
    ]
    confirm = button("Confirm", (0, -70), "OK")
    confirm["components"] = [c if c["type"] != "UIButtonClick" else {"type": "FlashingButton", "fields": {}}
                             for c in confirm["components"]]
    children.append(confirm)
    return ba_panel(name, "center" if big else "top", (0, -40) if big else (0, -170), children,
                    depth=PANEL_DEPTH - 1)


def write_battle_hud_panels(content):
    out = os.path.join(content, "resources", "Battle", "Panels")
    for name, doc in (("ButtonsPanel", buttons_panel()), ("UnitActionsPanel", unit_actions_panel()),
                      ("UnitInfoPanel", unit_info_panel()), ("PowerInfoPanel", power_info_panel()),
                      ("ZoomPanel", zoom_panel()), ("PlayersInfoPanel", players_info_panel()),
                      ("OutcomePanel", outcome_panel()), ("SurrenderPanel", surrender_panel()),
                      ("StatisticsPanel", statistics_panel()),
                      ("TutorialAdvisorBig", advisor_panel("TutorialAdvisorBig", True)),
                      ("TutorialAdvisorSmall", advisor_panel("TutorialAdvisorSmall", False))):
        write_doc(out, name, doc, content)
# ---- cell icons and the building dialogs ----------------------------------------------------------
# The icon that floats over a cell (frame, picture, count label), the
# region's name plate, and the worker training, church relic and
# demolition dialogs.
def grid_cell_icon():
    root = node("GridCellIcon", None, [icon_sprite("RE_resource_frame", 56, 56, 0)] + clickable(56, 56), [
        # The halo behind a taken pickup's icon (shown, turned and faded by the pickup).
        node("Bright", None, [kit_sprite("RE_glow", 96, 96, -1)], active=False),
        node("Icon", None, [icon_sprite("RE_icon_exclamation", 40, 40, 1)]),
        text_node("Label", "", (16, -16), 30, 24, 2, size=18, bold=True),
    ])
    return {"format": "engine.prefab/1", "root": root}


def region_plate_icon():
    root = node("RegionPlateGridCellIcon", None, [icon_sprite("RE_resource_frame", 56, 56, 0)], [
        node("Icon", None, [icon_sprite("RE_realm_unlock_acorn", 40, 40, 1)]),
        node("Background", (0, -44), [sprite("UI_header", 220, 36, 2)]),
        text_node("Label", "", (0, -44), 200, 28, 3, size=18, bold=True, colour=TITLE_GOLD),
    ])
    return {"format": "engine.prefab/1", "root": root}


def small_button(name, position, text):
    return button(name, position, text, width=64, height=52)


def train_workers():
    inner = node("TrainWorkersPanel", None, None, [
        node("Frame", None, [sprite("UI_panel_frame", 460, 330, 0)]),
        header("Train Peasants", 140),
        text_node("WorkersAvailableText", "Available peasants", (-80, 90), 260, 30, 2, size=18, colour=BODY),
        text_node("PeasantCount", "0", (120, 90), 80, 30, 2, size=22, bold=True),
        text_node("SelectText", "Select peasants", (0, 50), 300, 30, 2, size=18, colour=BODY),
        small_button("LessButton", (-110, 5), "-"),
        text_node("InAmountLabel", "0", (0, 5), 100, 36, 2, size=26, bold=True),
        small_button("MoreButton", (110, 5), "+"),
        text_node("ReceiveText", "You receive", (-60, -45), 200, 30, 2, size=18, colour=BODY),
        text_node("OutAmountLabel", "0", (90, -45), 80, 30, 2, size=22, bold=True),
        button("TrainButton", (80, -115), "", width=170, height=52),
        text_node("TrainLabel", "Train", (80, -115), 150, 36, 5, size=20, bold=True),
        button("Exit", (-110, -115), "Close", red=True, width=150, height=52),
    ])
    root = node("TrainWorkersNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def church():
    options = []
    for k in range(3):
        options.append(node("Option%d" % (k + 1), None, [sprite("UI_slot", 96, 96, 3)] + clickable(96, 96), [
            node("Highlight", None, [sprite("UI_header", 104, 104, 2)], active=False),
            node("Icon", None, [icon_sprite("RE_icon_clear", 72, 72, 4)]),
        ]))
    root = node("ChurchNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 520, 420, 0)]),
        header("Church", 185),
        node("1Thumbs", (-110, 110), [grid(110, 100)], options),
        text_node("1NameLabel", "Choose a relic", (0, 40), 460, 32, 2, size=22, bold=True, colour=TITLE_GOLD),
        text_node("2FlavorTextLabel", "", (0, 0), 460, 44, 2, size=16, colour=BODY, overflow="clamp", lines=2),
        node("5PowerSprite", (-190, -60), [icon_sprite("RE_icon_clear", 56, 56, 3)]),
        text_node("3PowerNameLabel", "", (30, -45), 380, 30, 2, size=20, bold=True),
        text_node("6PowerFlavorTextLabel", "", (30, -85), 380, 48, 2, size=16, colour=BODY, overflow="clamp", lines=2),
        button("Confirm", (110, -165), "Confirm"),
        button("Cancel", (-110, -165), "Cancel", red=True),
    ])
    return {"format": "engine.prefab/1", "root": root}


def demolish():
    item = node("Item", None, [sprite("RE_resource_gold", 36, 36, 3, sliced=False)], [
        text_node("Label", "0", (40, 0), 60, 30, 3, size=20, bold=True),
    ])
    # Letters of 18 units and more (12 px on a 720-line screen); the question
    # takes up to three lines, the two refund lines up to four between them
    # (the advisor's line wraps in French and German).
    root = node("DemolishNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 560, 490, 0)]),
        header("Demolish", 220),
        text_node("TopText", "", (0, 152), 520, 72, 2, size=20, colour=BODY, overflow="clamp", lines=3),
        node("Icon", (-200, 78), [icon_sprite("RE_building_normal", 72, 72, 3)]),
        text_node("BuildingLabel", "", (40, 78), 360, 32, 2, size=22, bold=True),
        text_node("Refund", "Refund", (0, 26), 360, 30, 2, size=22, bold=True, colour=TITLE_GOLD),
        text_node("RefundText", "", (0, -36), 520, 88, 2, size=18, overflow="clamp", lines=4),
        node("Resources", (-100, -112), [grid(110, 40)], [item]),
        button("DemolishButton", (130, -190), "Demolish", red=True),
        button("Cancel", (-130, -190), "Cancel"),
    ])
    return {"format": "engine.prefab/1", "root": root}


def write_cell_icons_and_building_dialogs(content):
    out_dir = os.path.join(content, "resources", "UI", "Realm")
    write_doc(out_dir, "GridCellIcon", to_root_units(grid_cell_icon()), content)
    write_doc(out_dir, "RegionPlateGridCellIcon", to_root_units(region_plate_icon()), content)
    for name, doc in (("TrainWorkersNode", train_workers()), ("ChurchNode", church()), ("DemolishNode", demolish())):
        doc["root"]["active"] = False
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)


# ---- the battle menus: the battle type menu, the post-battle panel and
# the two friendly duel prompts (overlays) ----------------------------------------------------------
def battle_type_button(index, icon, text):
    return node("BattleType%d" % index, (-225 + 150 * index, 15), [
        sprite("UI_slot", 136, 170, 3)] + clickable(136, 170, 0.1) + [
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
    ], [
        node("Icon", (0, 22), [icon_sprite(icon, 88, 88, 4)]),
        text_node("Label", text, (0, -56), 124, 50, 5, size=18, bold=True, lines=2, overflow="shrink"),
        node("Padlock%d" % index, (42, 62), [icon_sprite("RE_icon_padlock", 44, 44, 6)], active=False),
    ])


def battle_type():
    root = node("BattleTypeNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 660, 400, 0)]),
        header("Battles", 175),
        battle_type_button(0, "RE_icon_battle", "Missions"),
        battle_type_button(1, "RE_advisor_quest", "Battle quests"),
        battle_type_button(2, "RE_icon_battle_brutal", "Duels"),
        battle_type_button(3, "RE_icon_raider", "Outposts"),
        node("Footer", (0, -150), None, [button("Exit", (0, 0), "Close", red=True)]),
    ], active=False)
    return {"format": "engine.prefab/1", "root": root}


def post_battle_section(name, children):
    # A section's frame and title; its "Dark" children are the dim
    # placeholders shown until its count starts.
    return node(name, None, [{"type": "ui::Widget", "fields": {"width": 210, "height": 150, "depth": 2}}], [
        node("DarkFrame", None, [sprite("UI_slot", 206, 146, 2)]),
        text_node("Title", "Section", (0, 52), 190, 30, 4, size=20, bold=True, colour=TITLE_GOLD),
    ] + children)


def reward_row(k, y):
    return node("Rewards%d" % k, (0, y), None, [
        node("Icon%d" % k, (-40, 0), [icon_sprite("RE_icon_clear", 44, 44, 5)], [
            node("Image", None, [icon_sprite("RE_icon_gold_deposit", 40, 40, 5)]),
            node("Bright", None, [sprite("UI_header", 60, 60, 4)], active=False),
        ]),
        text_node("Value%d" % k, "0", (30, 0), 90, 34, 5, size=24, bold=True),
    ], active=False)


def post_battle():
    xp = post_battle_section("XPSection", [
        text_node("DarkValue", "-", (0, -10), 150, 40, 3, size=26, colour=[0.4, 0.4, 0.4, 1]),
        text_node("Value", "0", (0, -10), 180, 44, 5, size=30, bold=True, active=False),
    ])
    rewards = post_battle_section("RewardsSection", [
        node("IconsPanel", (0, -14), [sprite("UI_white", 180, 90, 3, sliced=False)], active=False),
        reward_row(1, 6),
        reward_row(2, -40),
    ])
    rewards["children"][2]["components"][0]["fields"]["color"] = [0, 0, 0, 0.25]
    pips = [node("Pip%d" % i, (-50 + 50 * i, 12), [sprite("UI_header", 36, 36, 5)]) for i in range(3)]
    pvp = post_battle_section("PVPSection", [
        node("Display", (0, 0), None, [node("Medals", (0, 12), [sprite("UI_slot", 170, 48, 4)])] + pips,
             active=False),
        text_node("Value", "20", (0, -40), 120, 36, 5, size=26, bold=True, active=False),
    ])
    card = node("UnitCard", None, [sprite("UI_slot", 84, 84, 3)], [
        node("Image", (0, 6), [sprite("portrait_swordsman", 70, 70, 4, sliced=False)]),
        text_node("Rank", "<Star>", (0, -32), 80, 22, 5, size=16),
    ])
    heal = node("HealSquareButton", (-190, -222), [
        sprite("UI_button", 220, 56, 3)] + clickable(220, 56, 0.1) + [
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
    ], [
        text_node("HealAllLabel", "Heal all", (-30, 0), 130, 36, 4, size=18, bold=True),
        text_node("HealValue", "0 <Gold>", (62, 0), 80, 36, 4, size=18, bold=True),
    ])
    highlight = sprite("UI_white", 430, 60, 0, sliced=False)
    root = node("PostBattleNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 720, 560, 0)]),
        node("Header", (0, 245), [sprite("UI_header", 400, 50, 2)], [
            node("Highlight", None, [highlight]),
            text_node("Title", "Victory", None, 370, 38, 3, size=28, bold=True, colour=TITLE_GOLD),
        ]),
        text_node("BattleName", "", (0, 196), 620, 34, 2, size=20, colour=BODY),
        node("Sections", (0, 90), [grid(225, 150, "HorizontalCentered")], [xp, rewards, pvp]),
        text_node("WoundedHeader", "Wounded units", (0, -10), 400, 30, 2, size=20, bold=True, colour=TITLE_GOLD),
        node("UnitsGrid", (0, -88), [grid(90, 90, "HorizontalCentered")], [card]),
        text_node("NoWoundedMessage", "", (0, -88), 600, 60, 2, size=18, colour=BODY, overflow="clamp", lines=2),
        heal,
        button("Confirm", (190, -222), "Confirm", width=200, height=56),
    ], active=False)
    return {"format": "engine.prefab/1", "root": root}


def friendly_duel(name, with_buttons):
    # An overlay: every node on the overlay layer.
    global LAYER
    LAYER = OVERLAY_LAYER
    children = [
        header("Friendly duel", 130),
        text_node("Message", "A friend challenges you.", (0, 50), 410, 72, 2, size=19, colour=BODY,
                  overflow="clamp", lines=3),
        text_node("TimeTitle", "Time left", (-50, -18), 200, 30, 2, size=18, colour=BODY),
        text_node("Time", "0", (90, -18), 80, 34, 2, size=26, bold=True),
    ]
    if with_buttons:
        children.append(node("Buttons", (0, -95), [grid(146, 60, "HorizontalCentered")], [
            button("Decline", None, "Decline", red=True, width=140),
            button("NotReady", None, "Not ready", width=140),
            button("Accept", None, "Accept", width=140),
        ]))
    doc = dialog(name, 300 if with_buttons else 230, children)
    doc["root"]["active"] = False
    LAYER = NORMAL_LAYER
    return doc


def write_battle_menus(content):
    out_dir = os.path.join(content, "resources", "Realm", "ModalPanels")
    for name, doc in (("BattleTypeNode", battle_type()), ("PostBattleNode", post_battle()),
                      ("FriendlyDuelConfirmNode", friendly_duel("FriendlyDuelConfirmNode", True)),
                      ("FriendlyDuelRequestNode", friendly_duel("FriendlyDuelRequestNode", False))):
        write_doc(out_dir, name, doc, content)


def generate(content):
    for name, doc in list(templates()) + list(more_templates()):
        folder = "NonModalPanels" if name in NON_MODAL else "ModalPanels"
        out_dir = os.path.join(content, "resources", "Realm", folder)
        os.makedirs(out_dir, exist_ok=True)
        path = os.path.join(out_dir, name + ".prefab.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, content))
    write_legal(content)
    panels = os.path.join(content, "resources", "Realm", "ModalPanels")
    for name, doc in (("TermsOfServiceNode", terms_of_service()), ("AcceptConditionsNode", accept_conditions())):
        path = os.path.join(panels, name + ".prefab.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, content))
    write_realm_interface(content)
    write_bars(content)
    write_battle_panels(content)
    write_battle_hud_panels(content)
    write_cell_icons_and_building_dialogs(content)
    write_battle_effect_icons(content)
    write_realm_animated_icons(content)
    write_cell_icon_plates(content)
    write_battle_menus(content)
    write_quest_panels(content)
    for name, doc in battle_launch_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    for name, doc in army_setup_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    for name, doc in unit_panels_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    for name, doc in setups_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    write_system_panels(content)
    write_crafting_panels(content)
    write_finances_panels(content)
    for name, doc in building_panel_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    write_outpost_panels(content)
    for name, doc in realm_records_templates.templates():
        doc["root"]["active"] = False
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    for name, doc in registration_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)
    for name, doc in social_building_templates.templates():
        write_doc(os.path.join(content, "resources", "Realm", "ModalPanels"), name, doc, content)


# ---- the quest panels ------------------------------------------------------------------------------
# The quests side panel along the left edge: a row of three tabs over one
# page each (the realm quests' scrolling list, the battle quest's objective
# rows, the master's demand, the outpost's shipments); the quest details
# dialog; the king's path choice with its list of two or three quests.
GOLD_BODY = [1, 0.9, 0.62, 1]


def quest_tab(name, icon):
    return node(name, None, [icon_sprite("RE_quest_button_click", 64, 52, 2, sliced=True)] + clickable(64, 52, 0.1), [
        node("Foreground", None, [icon_sprite(icon, 36, 36, 4)]),
    ])


def realm_quest_item():
    # One list entry: the quest's icon, its title and the first objective's count.
    return node("Item", None, [sprite("UI_slot", 290, 54, 3)] + clickable(290, 54, 0.1), [
        node("GoldBackground", (118, 0), [sprite("UI_header", 60, 34, 4)], active=False),
        node("CountBackground", (118, 0), [sprite("UI_slot", 60, 34, 4)]),
        node("Icon", (-118, 0), [icon_sprite("RE_icon_honour", 40, 40, 5)]),
        text_node("Instruction", "", (-5, 0), 180, 44, 5, size=15, colour=BODY, overflow="clamp", lines=2),
        text_node("Count", "0/0", (118, 0), 56, 28, 6, size=16, bold=True),
    ])


def objective_row(k):
    row = label("", 230, 40, 4, size=15, colour=BODY, overflow="clamp", lines=2)
    row["fields"]["alignment"] = "left"
    return node("Objective%d" % k, (15, 70 - 48 * (k - 1)), [row], [
        node("Check", (-135, 0), [sprite("UI_slot", 28, 28, 4)], active=False),
        node("Tick", (-135, 0), [sprite("UI_checkmark", 26, 26, 5, sliced=False)], active=False),
    ])


def quest_page_title(y):
    return text_node("Title", "", (0, y), 280, 30, 4, size=19, bold=True, colour=GOLD_BODY)


def quests_info():
    realm_page = node("RealmQuestsPage", None, None, [
        node("Container", (0, 0), [
            {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 3, "clipping": "soft_clip",
                                             "clip_region": [0, 0, 300, 280], "clip_softness": [4, 6]}},
            {"type": "ui::ScrollView", "fields": {"movement": "vertical", "disable_drag_if_fits": True}},
        ], [
            node("RealmQuestGrid", (0, 110), [
                {"type": "UIGridExtended", "fields": {"arrangement": "Vertical", "cellWidth": 290, "cellHeight": 58,
                                                      "sorted": True}},
                {"type": "ui::CenterOnChild", "fields": {"spring_strength": 8}},
            ], [realm_quest_item()]),
        ]),
    ])
    battle_page = node("BattleQuestPage", None, None, [
        quest_page_title(115),
        node("Separator", (0, 95), [sprite("UI_white", 260, 2, 4)], active=False),
    ] + [objective_row(k) for k in range(1, 5)] + [
        button("BattleQuestButton", (0, -125), "Battle Quests", width=200, height=44),
    ], active=False)
    master_page = node("MasterQuestPage", None, None, [
        quest_page_title(115),
        text_node("Objective", "", (0, 20), 270, 150, 4, size=16, colour=BODY, overflow="clamp", lines=6),
        button("MasterQuestButton", (0, -125), "Masters", width=200, height=44),
    ], active=False)
    outpost_page = node("OutpostQuestPage", None, None, [
        node("Shipment", (0, 110), None, [text_node("Title", "Shipment", None, 270, 30, 4, size=18, bold=True,
                                                    colour=GOLD_BODY)]),
        node("Resources", (-90, 50), [grid(90, 40)], [
            node("Item", None, None, [
                node("Icon", (-22, 0), [icon_sprite("RE_resource_gold", 36, 36, 5)]),
                text_node("Amount", "0", (22, 0), 50, 28, 5, size=18, bold=True),
            ], active=False),
        ]),
        node("Shipped", (0, -60), None, [
            text_node("Title", "Shipments made", (-40, 0), 190, 30, 4, size=17, colour=BODY),
            text_node("Amount", "0", (100, 0), 60, 30, 4, size=20, bold=True),
        ]),
    ], active=False)
    inner = node("QuestsInfoPanel", None, [anchor("left", 175, 40)], [
        node("Frame", None, [sprite("UI_panel_frame", 320, 310, 0)]),
        node("Tabs", (-96, 185), [grid(70, 52, "Horizontal")], [
            quest_tab("RealmQuestsTab", "RE_quest_icon_diplomacy_click"),
            quest_tab("BattleQuestsTab", "RE_quest_icon_battle_click"),
            quest_tab("MasterQuestsTab", "RE_quest_icon_realm_click"),
        ]),
        realm_page, battle_page, master_page, outpost_page,
    ])
    root = node("QuestsInfoNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def quest_details():
    reward = label("0", 120, 34, 3, size=24, bold=True)
    reward["fields"]["alignment"] = "left"
    root = node("QuestDetailsNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 520, 400, 0)]),
        header("Quest", 175),
        node("QuestIcon", (-200, 110), [icon_sprite("RE_icon_honour", 64, 64, 3)]),
        text_node("QuestTitle", "", (30, 110), 400, 56, 2, size=22, bold=True, colour=GOLD_BODY, overflow="clamp",
                  lines=2),
        text_node("QuestText", "", (0, 10), 460, 130, 2, size=18, colour=BODY, overflow="clamp", lines=6),
        text_node("RewardTitle", "Reward", (-120, -90), 180, 32, 2, size=20, bold=True, colour=GOLD_BODY),
        node("RewardIcon", (10, -90), [icon_sprite("RE_resource_gold", 40, 40, 3)]),
        node("RewardText", (100, -90), [reward]),
        button("Confirm", (0, -160), "OK"),
    ])
    return {"format": "engine.prefab/1", "root": root}


def kings_path_item():
    objective = label("", 300, 44, 4, size=17, colour=BODY, overflow="clamp", lines=2)
    objective["fields"]["alignment"] = "left"
    return node("Item", None, [sprite("UI_slot", 480, 60, 2)] + clickable(480, 60, 0.1), [
        node("Highlight", None, [sprite("UI_header", 492, 70, 1)], active=False),
        node("Objective", (-60, 0), [objective]),
        text_node("Reward", "", (170, 0), 110, 34, 4, size=20, bold=True),
    ])


def kings_path():
    root = node("KingsPathNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 560, 480, 0)]),
        node("Banner", (0, 215), [sprite("UI_header", 360, 50, 1)]),
        text_node("Title", "The King's Path", (0, 215), 330, 36, 2, size=26, bold=True, colour=GOLD_BODY),
        node("Portrait", (-205, 130), [sprite("UI_slot", 96, 96, 1)],
             [node("Face", None, [icon_sprite("RE_advisor_portrait", 84, 84, 2)])]),
        text_node("Text", "", (55, 130), 390, 110, 2, size=17, colour=BODY, overflow="clamp", lines=5),
        text_node("Header1", "Objective", (-110, 55), 260, 30, 2, size=18, bold=True, colour=GOLD_BODY),
        text_node("Header2", "Reward", (170, 55), 120, 30, 2, size=18, bold=True, colour=GOLD_BODY),
        node("Grid", (0, 0), [grid(480, 68, "Vertical")], [kings_path_item()]),
        button("Confirm", (0, -200), "Confirm"),
    ])
    return {"format": "engine.prefab/1", "root": root}


# ---- the celebration popup ------------------------------------------------------------------------
# A full-screen shade that takes touches, a glow where the prize stands, the
# title banner, the content's title on one of two backgrounds, the text with
# its bullet points, the reward lines and the confirm button. The prizes are
# loaded into "Prizes" when a celebration needs them.
def celebration():
    def line(name, icon, y):
        return node(name, (0, y), None, [
            node("SpriteResource" if name == "Reward" else "Icon", (-40, 0), [icon_sprite(icon, 40, 40, 6)]),
            text_node("RewardAmount" if name == "Reward" else "Amount", "0", (30, 0), 100, 34, 6, size=24, bold=True),
        ], active=False)

    starter = node("StarterPackRewards", (0, -150), None, [
        node("GoldIcon", (-190, 0), [icon_sprite("RE_resource_gold", 36, 36, 6)]),
        text_node("GoldAmount", "0", (-130, 0), 80, 30, 6, size=22, bold=True),
        node("SilverIcon", (-40, 0), [icon_sprite("RE_resource_silver", 36, 36, 6)]),
        text_node("SilverAmount", "0", (20, 0), 80, 30, 6, size=22, bold=True),
        text_node("AdvisorDuration", "", (150, 0), 140, 30, 6, size=20, bold=True),
    ], active=False)
    # Two columns over the block's widget when three or more lines are shown.
    voucher_grid = grid(190, 40, "Vertical")
    voucher_grid["fields"]["maxPerLine"] = 2
    vouchers = node("VoucherRewards", (0, -150), [
        {"type": "ui::Widget", "fields": {"width": 300, "height": 80, "depth": 5}}, voucher_grid], [
        node(str(i), None, [{"type": "ui::Widget", "fields": {"width": 185, "height": 34, "depth": 6}}],
             [text_node("Value", "", None, 185, 34, 6, size=20, bold=True)], active=False)
        for i in range(4)
    ], active=False)
    bullets = node("BulletPoints", (0, -95), [grid(460, 26, "Vertical")], [
        text_node("BulletPoint%d" % i, "", None, 460, 24, 6, size=16, colour=BODY, overflow="clamp", lines=1,
                  active=False)
        for i in range(1, 6)
    ], active=False)
    shade = {"type": "ui::Sprite", "fields": {"atlas": ATLAS, "sprite_name": "UI_white", "type": "simple",
                                              "width": 1400, "height": 800, "depth": 0, "color": [0.02, 0.02, 0.05, 0.78]}}
    glow = {"type": "ui::Sprite", "fields": {"atlas": ATLAS, "sprite_name": "UI_white", "type": "simple",
                                             "width": 260, "height": 260, "depth": 1, "color": [1, 0.85, 0.4, 0.35]}}
    # Everything stands on "Base" below the background, where the tutorial's
    # highlight finds the confirm button ("CelebrationPanel/Base/Confirm").
    base = node("Base", None, None, [
        node("RE_celebration_glow", (0, 110), [glow]),
        # The prizes and the glass window are models: they draw in the queue the
        # prizes' panel keeps free, over the shade and the glow and under the
        # pictures of the frames, the number and the texts.
        node("Prizes", (0, 110), [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 6, "reserved_queues": 1}}]),
        node("Numbers", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 7}}], [
            text_node("StainedNumber", "", (0, 110), 120, 80, 5, size=60, bold=True, colour=GOLD_BODY)]),
        node("Banner", (0, 310), [sprite("UI_header", 420, 56, 2)]),
        text_node("PanelTitle", "", (0, 310), 390, 40, 3, size=28, bold=True, colour=GOLD_BODY),
        node("ContentTitleBackground", (0, -20), [sprite("UI_header", 460, 48, 2)]),
        node("ContentTitleBackgroundLevelUp", (0, -20), [sprite("UI_button", 460, 48, 2)], active=False),
        text_node("ContentTitle", "", (0, -20), 430, 36, 3, size=24, bold=True, colour=GOLD_BODY),
        # The level-up's line is a sentence: up to three lines of a smaller size.
        text_node("ContentTitleLevelUp", "", (0, -20), 450, 48, 3, size=13, bold=True, overflow="clamp", lines=3),
        node("Desc", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 8}}], [
            text_node("Description", "", (0, -65), 480, 75, 4, size=18, colour=BODY, overflow="clamp", lines=4),
            text_node("DescriptionPVP", "", (0, -115), 480, 40, 4, size=18, colour=BODY, overflow="clamp", lines=2),
            bullets,
        ]),
        line("Reward", "RE_resource_gold", -150),
        starter,
        vouchers,
        button("Confirm", (0, -250), "Confirm"),
    ])
    # The background takes touches on a plain widget: a tint of its own would
    # carry over to everything standing on it. The shade is drawn below.
    background = [{"type": "ui::Widget", "fields": {"width": 1400, "height": 800, "depth": 0}},
                  {"type": "BoxCollider", "fields": {"size": [1400, 800, 0]}},
                  {"type": "ui::Button", "fields": {"hover_color": [1, 1, 1, 1], "pressed_color": [1, 1, 1, 1],
                                                    "duration": 0.0}},
                  {"type": "UIButtonClick", "fields": {}}]
    root = node("CelebrationNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 5}}], [
        node("CelebrationPanel", None, background, [node("Shade", None, [shade]), base]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def write_quest_panels(content):
    # Hidden until the panel manager shows them, as the other realm panels.
    realm = os.path.join(content, "resources", "Realm")
    for folder, name, doc in (("NonModalPanels", "QuestsInfoNode", quests_info()),
                              ("ModalPanels", "QuestDetailsNode", quest_details()),
                              ("ModalPanels", "KingsPathNode", kings_path()),
                              ("ModalPanels", "CelebrationNode", celebration())):
        doc["root"]["active"] = False
        write_doc(os.path.join(realm, folder), name, doc, content)


# ---- the battle's effect icons --------------------------------------------------------------------
# The group the pip icons rise in (its two templates, hidden, copied for
# each icon), drawn over the battlefield at the interface's centre, and the
# tutorial's pointer arrow that bobs over the unit it points at.
EFFECTS = {"asset": "AtlasAndFontMoldexs/BA_2DUIEffectIconsAtlas"}


def effect_sprite(name, width, height, depth):
    return {"type": "ui::Sprite", "fields": {"atlas": EFFECTS, "sprite_name": name, "type": "simple",
                                             "width": width, "height": height, "depth": depth}}


def pip_icons():
    root = node("PipIcons", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 12}}], [
        node("Exclamation", None, [effect_sprite("BA_pip_exclamation", 40, 40, 1)], active=False),
        node("Warcry", None, [effect_sprite("BA_pip_warcry", 40, 40, 1)], active=False)])
    return {"format": "engine.prefab/1", "root": root}


def tutorial_indicator_arrow():
    root = node("TutorialIndicatorArrow", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}},
                                                  effect_sprite("BA_tutorial_arrow", 48, 52, 1)], active=False)
    return {"format": "engine.prefab/1", "root": root}


def write_battle_effect_icons(content):
    out = os.path.join(content, "resources", "Battle", "Panels")
    write_doc(out, "PipIcons", pip_icons(), content)
    write_doc(out, "TutorialIndicatorArrow", tutorial_indicator_arrow(), content)


# ---- the realm's animated icons -------------------------------------------------------------------
# The amount a building yielded, rising off its cell: the resource's
# picture (its own sprite) with the amount beside it.
def bonus_collected():
    root = node("BonusCollected", None, [icon_sprite("RE_resource_gold", 44, 44, 3)], [
        text_node("Value", "0", (44, 0), 80, 30, 4, size=22, bold=True),
    ])
    return {"format": "engine.prefab/1", "root": root}


# The bar over a cell while a timed action runs on it: a dark back and a
# light fill, copied for each bar (the template itself stays hidden).
def construction_progress():
    width, height = 200, 14
    back = with_id({"type": "ui::Sprite", "fields": {
        "atlas": ATLAS, "sprite_name": "UI_white", "type": "simple", "width": width, "height": height, "depth": 1,
        "color": [0.12, 0.1, 0.08, 0.85]}}, 2)
    fill = with_id({"type": "ui::Sprite", "fields": {
        "atlas": ATLAS, "sprite_name": "UI_white", "type": "simple", "width": width - 4, "height": height - 4,
        "depth": 2, "pivot": "left"}}, 3)
    bar = {"type": "ui::Slider", "fields": {"foreground": ref(3), "background": ref(2), "value": 0}}
    root = node("StructureConstructionProgress", None, [bar], [
        node("Background", None, [back]),
        node("Foreground", (-(width - 4) / 2, 0), [fill]),
    ], active=False)
    return {"format": "engine.prefab/1", "root": root}


def write_realm_animated_icons(content):
    write_doc(os.path.join(content, "resources", "UI", "Realm"), "BonusCollected", to_root_units(bonus_collected()),
              content)
    write_doc(os.path.join(content, "resources", "UI", "Realm"), "StructureConstructionProgress",
              construction_progress(), content)



# ---- the blocked water source's plate and the worker-change badge -------------------------------
# The plate over a blocked water source: a title and an unblock button under
# the icon. The badge that rises over a town when its workers change: the
# worker, a ring behind it and the amount.
def water_source_blocked_icon():
    root = node("WaterSourceBlockedGridCellIcon", None, [icon_sprite("RE_resource_frame", 56, 56, 0)], [
        node("Icon", None, [icon_sprite("RE_icon_cross", 40, 40, 1)]),
        node("TitleBackground", (0, 48), [sprite("UI_header", 200, 34, 2)]),
        text_node("Title", "", (0, 48), 184, 26, 3, size=18, bold=True, colour=TITLE_GOLD),
        node("UnblockButton", (0, -50), [
            sprite("UI_button", 150, 44, 2),
            {"type": "BoxCollider", "fields": {"size": [150, 44, 0]}},
            {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1],
                                              "pressed_color": [0.75, 0.72, 0.68, 1], "duration": 0.1}},
            {"type": "UIButtonClick", "fields": {}},
            {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
        ], [text_node("UnblockLabel", "", None, 134, 30, 3, size=18, bold=True)]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def worker_added_icon():
    root = node("WorkerAdded", None, [{"type": "ui::Widget", "fields": {"width": 60, "height": 60, "depth": 0}}], [
        node("Ring", None, [icon_sprite("RE_worker_change_ring", 52, 52, 1)]),
        node("Icon", None, [icon_sprite("RE_icon_worker", 40, 40, 2)]),
        text_node("Label", "", (42, -12), 48, 28, 3, size=22, bold=True),
    ])
    return {"format": "engine.prefab/1", "root": root}


def write_cell_icon_plates(content):
    out_dir = os.path.join(content, "resources", "UI", "Realm")
    write_doc(out_dir, "WaterSourceBlockedGridCellIcon", to_root_units(water_source_blocked_icon()), content)
    write_doc(out_dir, "WorkerAdded", to_root_units(worker_added_icon()), content)


# ---- the game menu, the options dialog, the resolution confirmation and the credits -------------
# The menu: a column of buttons centred by its grid over a background that the
# panel sizes to the buttons shown, three round link buttons below and a
# close button in the corner. The options dialog (the form without the
# desktop toggles): the language and quality rows, the two volume sliders
# and the four buttons. The credits: the crest over the scrolling text, and
# a Back button that shows while the player touches the panel.
MENU_CELL = 56


def value_row(name, y, title):
    return node(name, (0, y), None, [
        text_node("Title", title, (-110, 0), 170, 34, 3, size=19, bold=True, colour=GOLD_BODY),
        node("Previous", (10, 0), [sprite("UI_button", 44, 44, 3)] + clickable(44, 44, 0.1),
             [text_node("Label", "<", None, 30, 30, 4, size=22, bold=True)]),
        text_node("Value", "", (100, 0), 130, 34, 3, size=19, colour=BODY),
        node("Next", (190, 0), [sprite("UI_button", 44, 44, 3)] + clickable(44, 44, 0.1),
             [text_node("Label", ">", None, 30, 30, 4, size=22, bold=True)]),
    ])


def volume_slider(name, y, title, slider_id, fg_id):
    width = 200
    track = bar(name, (40, y), width, 16, slider_id, fg_id, 3)
    track["components"] += [{"type": "BoxCollider", "fields": {"size": [width, 40, 0]}},
                            {"type": "UISliderHandle", "fields": {}}]
    track["children"] += [text_node("Title", title, (-190, 0), 150, 34, 3, size=19, bold=True, colour=GOLD_BODY),
                          text_node("Value", "50%", (150, 0), 70, 30, 3, size=19, colour=BODY)]
    return track


def game_menu():
    items = [button("10WebGLFullscreen", None, "", width=240, height=48),
             button("20Register", None, "Register", width=240, height=48),
             button("30Options", None, "Options", width=240, height=48),
             button("50Help", None, "Help", width=240, height=48),
             button("60RateUs", None, "Rate the game", width=240, height=48),
             button("70LogOut", None, "Log out", width=240, height=48),
             button("80ExitGame", None, "Exit game", red=True, width=240, height=48)]
    items[0]["active"] = False
    items[0]["children"][0]["name"] = "WebGLFullscreenLabel"
    for i, item in enumerate(items):
        item["position"] = [0, -i * MENU_CELL, 0]
    grid_fields = grid(240, MENU_CELL, "VerticalCentered")
    grid_fields["fields"]["sorted"] = True
    links = [button(name, (x, 0), "", width=56, height=56) for name, x in
             (("Facebook", -80), ("Twitter", 0), ("Youtube", 80))]
    for link, mark in zip(links, ("a", "b", "c")):
        link["children"][0]["components"][0]["fields"]["text"] = mark
    root = node("GameMenuNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("GameMenuPanel", None, [sprite("UI_panel_frame", 320, 500, 0)]),
        header("Menu", 235),
        node("Buttons", (0, 10), [grid_fields], items),
        node("Links", (0, -215), None, links),
        button("Exit", (140, 235), "X", red=True, width=48, height=48),
    ])
    return {"format": "engine.prefab/1", "root": root}


def game_options():
    root = node("GameOptionsNodeMobile", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 560, 440, 0)]),
        header("Options", 195),
        node("1", (-40, 110), None, [value_row("LanguageSetting", 0, "Language"),
                                     value_row("QualitySetting", -56, "Quality")]),
        node("2", (0, -30), None, [volume_slider("MusicVolumeSlider", 0, "Music", 211, 212),
                                   volume_slider("SFXVolumeSlider", -56, "Sound effects", 213, 214)]),
        button("EULA", (-180, -160), "Legal", width=150),
        button("Credits", (0, -160), "Credits", width=150),
        button("Apply", (180, -160), "Apply", width=150),
        button("Back", (-240, 195), "<", red=True, width=48, height=48),
    ])
    return {"format": "engine.prefab/1", "root": root}


def confirm_resolution():
    return dialog("ConfirmResolutionNode", 300, [
        header("Screen resolution", 130),
        text_node("Message", "Keep this screen resolution?", (0, 50), 400, 80, 2, size=20, colour=BODY,
                  overflow="clamp", lines=3),
        text_node("CountDown", "15", (0, -20), 120, 44, 2, size=30, bold=True, colour=GOLD_BODY),
        button("Confirm", (-100, -100), "Keep"),
        button("Exit", (100, -100), "Revert", red=True),
    ])


def game_credits():
    shade = sprite("UI_white", 4000, 4000, -1, sliced=False)
    shade["fields"]["color"] = [0.05, 0.04, 0.03, 0.92]
    credits = label("", 600, 1400, 3, size=22, colour=BODY, overflow="clamp")
    root = node("GameCreditsNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 2}}], [
        node("Shade", None, [shade] + clickable(4000, 4000, 0.1)[:1]),
        node("Texture", (0, 0), [{"type": "ui::TextureWidget", "fields": {
            "width": 300, "height": 300, "depth": 1, "color": [1, 1, 1, 0.35]}}]),
        node("Label", (0, 0), [credits]),
        button("Back", (-520, 300), "Back", width=130, height=48),
    ])
    return {"format": "engine.prefab/1", "root": root}


def rate_us():
    cancel = node("Cancel", (195, 125), [sprite("RE_panel_cancel_button", 48, 48, 3, sliced=False)] +
                  clickable(48, 48, 0.1))
    return dialog("RateUsNode", 300, [
        header("Rate the game", 130),
        text_node("Info", "Enjoying your realm? Tell others.", (0, 60), 400, 70, 2, size=20, colour=BODY,
                  overflow="clamp", lines=3),
        node("Stars", (0, -10), [sprite("UI_header", 260, 50, 2)] + clickable(260, 50, 0.1),
             [text_node("Label", "* * * * *", None, 240, 40, 3, size=28, bold=True, colour=GOLD_BODY)]),
        button("Rate", (0, -100), "Rate"),
        cancel,
    ])


def motd():
    return dialog("MotdNode", 300, [
        header("News", 130),
        text_node("Info", "", (0, 28), 400, 150, 2, size=20, colour=BODY, overflow="clamp", lines=6),
        button("Accept", (0, -100), "Accept"),
    ])


def confirm_lower_quality():
    confirm = button("ConfirmButton", (0, -100), "Confirm")
    confirm["children"][0]["name"] = "ConfirmLabel"
    return dialog("ConfirmLowerQualityNode", 300, [
        text_node("Title", "Performance", (0, 120), 400, 40, 2, size=26, bold=True, colour=GOLD_BODY),
        text_node("Message", "Lower the graphics quality for a smoother realm?", (0, 40), 400, 90, 2, size=20,
                  colour=BODY, overflow="clamp", lines=4),
        node("Exit", (195, 125), [sprite("RE_panel_cancel_button", 48, 48, 3, sliced=False)] +
             clickable(48, 48, 0.1)),
        confirm,
    ])


def splash_screen():
    # A bare panel: its node and a backdrop over the whole screen.
    backdrop = sprite("UI_white", 4000, 4000, 0, sliced=False)
    backdrop["fields"]["color"] = [0.09, 0.1, 0.14, 1]
    return {"format": "engine.prefab/1",
            "root": node("SplashScreenNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}],
                         [node("Background", None, [backdrop])])}


def write_system_panels(content):
    out = os.path.join(content, "resources", "Realm", "ModalPanels")
    for name, doc in (("GameMenuNode", game_menu()), ("GameOptionsNodeMobile", game_options()),
                      ("ConfirmResolutionNode", confirm_resolution()), ("GameCreditsNode", game_credits()),
                      ("RateUsNode", rate_us()), ("MotdNode", motd()),
                      ("ConfirmLowerQualityNode", confirm_lower_quality())):
        doc["root"]["active"] = False
        write_doc(out, name, doc, content)
    doc = splash_screen()
    doc["root"]["active"] = False
    write_doc(os.path.join(content, "resources", "Realm", "NonModalPanels"), "SplashScreenNode", doc, content)


# ---- the blacksmith's panels -----------------------------------------------------------------------
# The crafting menu (four collapsible sections stacked in a scrolling list,
# the selected entry's title and description, Start), the workbench of one
# item (its icon and name, the quality scale with a segment per finished
# stage and the grade boundaries, the five-stage progress bar with a
# countdown per stage, the craft and master craft buttons with their costs),
# and the outcome dialogs: scrap, a crafted unit or bracelet, crafted
# equipment or a medal with the units that can take it, and the sale.
CRAFTING = {"asset": "AtlasAndFontMoldexs/RE_2DUICraftingAtlas"}


def craft_sprite(name, width, height, depth, sliced=False, pivot=None):
    fields = {"atlas": CRAFTING, "sprite_name": name, "type": "sliced" if sliced else "simple",
              "width": width, "height": height, "depth": depth}
    if pivot:
        fields["pivot"] = pivot
    return {"type": "ui::Sprite", "fields": fields}


def spacer(width, height, pivot="top"):
    # A widget the list layouts measure that draws nothing (no picture, so
    # its children keep their alpha).
    return {"type": "ui::Sprite", "fields": {"atlas": ATLAS, "sprite_name": "", "type": "simple",
                                             "width": width, "height": height, "depth": 1, "pivot": pivot}}


def labelled_button(name, position, label_name, text, value_name=None, width=190, height=56, red=False):
    children = [text_node(label_name, text, (0, 9 if value_name else 0), width - 20, 24, 4, size=19, bold=True)]
    if value_name:
        children.append(text_node(value_name, "", (0, -13), width - 20, 22, 4, size=15, colour=BODY))
    return node(name, position, [sprite("UI_button_red" if red else "UI_button", width, height, 3)]
                + clickable(width, height, 0.1), children)


def scroll_bar(name, position, height, bar_id, fg_id):
    background = with_id(sprite("UI_white", 8, height, 4, sliced=False), bar_id + 100)
    background["fields"]["color"] = [0.2, 0.22, 0.27, 1]
    return node(name, position, [
        with_id({"type": "ui::ScrollBar", "fields": {"foreground": ref(fg_id), "background": ref(bar_id + 100),
                                                     "value": 0, "fill_direction": "top_to_bottom"}}, bar_id),
        background,
    ], [node("Foreground", None, [with_id({"type": "ui::Sprite", "fields": {
        "atlas": ATLAS, "sprite_name": "UI_white", "type": "simple", "width": 8, "height": height // 3,
        "depth": 5, "color": [0.95, 0.8, 0.4, 1]}}, fg_id)])])


def crafting_menu_section(k, header, label_text, pip, content, grid_name, template, atlas_icon):
    icon = craft_sprite("", 56, 56, 6) if not atlas_icon else icon_sprite("", 56, 56, 6)
    if atlas_icon:
        icon["fields"]["atlas"] = ATLAS
    entry = node(template, None, [sprite("UI_slot", 84, 84, 4)] + clickable(84, 84, 0.1), [
        node("Frame", None, [sprite("UI_header", 90, 90, 3)], active=False),
        node("Icon", (0, 8), [icon]),
        text_node("NameLabel", "", (0, -30), 82, 20, 7, size=13, colour=BODY),
    ], active=False)
    head = node(header, None, [spacer(372, 40)] + clickable(372, 40, 0.1), [
        node("Bar", (0, -20), [sprite("UI_header", 372, 36, 2)]),
        text_node(label_text, "", (-20, -20), 280, 28, 3, size=19, bold=True, colour=GOLD_BODY),
        node(pip, (165, -20), [icon_sprite("RE_icon_arrow", 22, 22, 3)]),
    ])
    body = node(content, None, [spacer(372, 92)], [
        node(grid_name, (-135, -46), [spacer(372, 92), {"type": "UIGridExtended", "fields": {
            "arrangement": "Horizontal", "cellWidth": 90, "cellHeight": 90, "maxPerLine": 4, "sorted": True}}],
             [entry]),
    ])
    return [head, body]


def crafting_menu():
    sections = []
    for args in ((0, "0Equipments", "0EquipmentsLabel", "0EquipmentsPip", "1EquipmentOptions", "EquipmentsGrid",
                  "Equipment", False),
                 (2, "2Medals", "2MedalsLabel", "2MedalsPip", "3MedalsOptions", "MedalsGrid", "Medal", False),
                 (4, "4Units", "4UnitsLabel", "4UnitsPip", "5UnitsOptions", "UnitsGrid", "Unit", True),
                 (6, "6BattleSupport", "6BattleSupportLabel", "6BattlePip", "7BattleSupportOptions",
                  "BattleSupportGrid", "BattleSupport", False)):
        sections += crafting_menu_section(*args)
    description = label("", 200, 200, 3, size=16, colour=BODY, overflow="clamp", lines=9)
    description["fields"]["alignment"] = "left"
    root = node("CraftingMenuNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("CraftingMenuPanel", None, [sprite("UI_panel_frame", 660, 520, 0)] + clickable(660, 520, 0.1)),
        node("Banner", (0, 235), [sprite("UI_header", 340, 48, 1)]),
        text_node("PanelTitle", "Choose an item", (0, 235), 290, 34, 3, size=24, bold=True, colour=GOLD_BODY),
        node("Exit", (300, 235), [sprite("RE_panel_cancel_button", 44, 44, 3, sliced=False)] + clickable(44, 44, 0.1)),
        node("Container", (-115, -15), [
            {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1, "clipping": "soft_clip",
                                             "clip_region": [0, 0, 390, 420], "clip_softness": [4, 6]}},
            {"type": "ui::ScrollView", "fields": {"movement": "vertical", "disable_drag_if_fits": True}},
        ], [
            node("Grid", (0, 205), [{"type": "UIGridExtended", "fields": {
                "arrangement": "VerticalVariableSizedItems", "cellWidth": 372, "cellHeight": 40, "sorted": True}}],
                 sections),
        ]),
        scroll_bar("BarBackground", (90, -15), 420, 9501, 9502),
        node("SelectionNameBackground", (195, 165), [sprite("UI_header", 220, 44, 1)], active=False),
        text_node("SelectionTitleLabel", "", (195, 165), 200, 34, 2, size=19, bold=True, colour=GOLD_BODY),
        node("SelectionDescriptionLabel", (195, 20), [description]),
        button("Start", (195, -195), "Start"),
    ])
    return {"format": "engine.prefab/1", "root": root}


def quality_bar_segment(j):
    return node("QualityBar%d" % j, None, [craft_sprite("RE_crafting_bar_segment_min", 2, 30, 4, sliced=True,
                                                        pivot="left")], active=False)


def crafting_item():
    grades = [text_node("QualityName%d" % q, t, (-225 + 150 * q, -2), 140, 26, 3, size=16, bold=q == 0)
              for q, t in enumerate(("Scrap", "Normal", "Good", "Perfect"))]
    timers = [text_node("StageTimer%d" % j, "", (-200 + 100 * j, -72), 96, 22, 4, size=15, colour=BODY,
                        active=False) for j in range(5)]
    portrait = icon_sprite("", 80, 80, 3)
    portrait["fields"]["atlas"] = ATLAS
    root = node("CraftingItemNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 620, 500, 0)]),
        node("Banner", (0, 225), [sprite("UI_header", 340, 48, 1)]),
        text_node("PanelTitle", "Crafting", (0, 225), 290, 34, 3, size=24, bold=True, colour=GOLD_BODY),
        node("Slot", (-240, 150), [sprite("UI_slot", 88, 88, 1)]),
        node("EquipmentSprite", (-240, 150), [craft_sprite("RE_crafting_sword_steel", 72, 72, 3)]),
        node("UnitSprite", (-240, 150), [portrait], active=False),
        text_node("TitleLabel", "Item being crafted", (-40, 165), 280, 32, 2, size=22, bold=True, colour=GOLD_BODY),
        text_node("StageLabel", "", (-40, 132), 280, 26, 2, size=17, colour=BODY),
        text_node("QualityHeaderLabel", "Weapon quality", (0, 82), 400, 28, 2, size=19, bold=True, colour=GOLD_BODY),
        node("QualityFrame", (-150, 45), [dict(sprite("UI_slot", 300, 40, 2), fields=dict(
            sprite("UI_slot", 300, 40, 2)["fields"], pivot="left"))], [
            quality_bar_segment(j) for j in range(5)] + [
            node("QualityDivider%d" % k, None, [sprite("UI_white", 2, 44, 6, sliced=False)]) for k in range(3)]),
        node("Grades", (0, 0), None, grades),
        node("StageScrollBar", (0, -45), [
            with_id({"type": "ui::ScrollBar", "fields": {"foreground": ref(9511), "background": ref(9512), "value": 0,
                                                         "bar_size": 0}}, 9510),
            with_id(dict(sprite("UI_white", 500, 16, 2, sliced=False), fields=dict(
                sprite("UI_white", 500, 16, 2, sliced=False)["fields"], color=[0.2, 0.22, 0.27, 1])), 9512),
        ], [node("Foreground", None, [with_id({"type": "ui::Sprite", "fields": {
            "atlas": ATLAS, "sprite_name": "UI_white", "type": "simple", "width": 500, "height": 16, "depth": 3,
            "color": [0.45, 0.85, 0.4, 1]}}, 9511)])]),
        node("Timers", (0, 0), None, timers),
        text_node("CraftingMaterialLabel", "Crafting material", (-170, -110), 200, 28, 2, size=17, colour=BODY),
        node("CraftingMaterialValueLabel", (-20, -110), [label("0 <Craft>", 110, 28, 3, size=18, bold=True)]
             + clickable(110, 28, 0.1)),
        labelled_button("DestroyButton", (200, -110), "DestroyLabel", "Destroy", width=150, height=44, red=True),
        button("Back", (200, -110), "Back", width=150, height=44),
        labelled_button("CraftButton", (-110, -170), "CraftButtonLabel", "Craft", "CraftButtonValueLabel"),
        labelled_button("MasterCraftButton", (110, -170), "MasterCraftLabel", "Master craft",
                        "MasterCraftValueLabel"),
        button("Confirm", (0, -222), "Confirm", width=150, height=40),
    ])
    return {"format": "engine.prefab/1", "root": root}


def crafting_failed():
    return dialog("CraftingFailedNode", 320, [
        header("Scrap", 135),
        text_node("CraftingType", "", (0, 60), 400, 34, 2, size=22, bold=True, colour=GOLD_BODY),
        text_node("FailedCraftingMessage", "", (0, 0), 400, 70, 2, size=18, colour=BODY, overflow="clamp", lines=3),
        button("Confirm", (0, -110), "Confirm"),
    ])


def crafting_result():
    portrait = icon_sprite("", 110, 110, 3)
    portrait["fields"]["atlas"] = ATLAS
    return dialog("CraftingResultNode", 440, [
        header("Crafted", 195),
        node("UnitPortrait", (-140, 80), [portrait]),
        node("BraceletIcon", (-140, 80), [craft_sprite("RE_crafting_bracelet_portrait", 100, 100, 3)], active=False),
        text_node("CraftingItemType", "", (70, 125), 240, 32, 2, size=21, bold=True, colour=GOLD_BODY),
        text_node("InfoText", "", (70, 55), 240, 100, 2, size=16, colour=BODY, overflow="clamp", lines=5),
        node("CraftingResultBonus", (0, -60), None, [
            text_node("BonusText", "", (-70, 0), 200, 30, 2, size=18, colour=BODY),
            text_node("BonusAmount", "", (110, 0), 150, 30, 2, size=20, bold=True),
        ]),
        button("Confirm", (0, -170), "Confirm"),
    ])


def equipment_result_row():
    portrait = icon_sprite("", 44, 44, 5)
    return node("Item", None, [sprite("UI_slot", 540, 52, 2)] + clickable(540, 52, 0.1), [
        node("Color", None, [sprite("UI_white", 530, 44, 3, sliced=False)]),
        node("Unit", (-240, 0), [portrait]),
        text_node("NameLabel", "", (-120, 0), 180, 26, 5, size=16, bold=True),
        text_node("RankLabel", "", (40, 0), 110, 26, 5, size=15),
        text_node("Stats", "", (180, 0), 150, 26, 5, size=15),
    ], active=False)


def equipment_result():
    return dialog("EquipmentCraftingResultNode", 500, [
        header("Crafted", 225),
        node("Slot", (-190, 155), [sprite("UI_slot", 76, 76, 1)]),
        node("EquipmentSprite", (-190, 155), [craft_sprite("RE_crafting_sword_steel", 64, 64, 3)]),
        text_node("EquipmentTitle", "", (10, 172), 280, 30, 2, size=20, bold=True, colour=GOLD_BODY),
        text_node("BonusText", "Weapon quality", (-30, 138), 200, 26, 2, size=16, colour=BODY),
        text_node("BonusAmount", "", (110, 138), 120, 26, 2, size=18, bold=True),
        text_node("SelectUnit", "", (0, 95), 420, 26, 2, size=17, colour=BODY),
        text_node("Header1", "Unit", (-120, 65), 180, 24, 2, size=15, bold=True, colour=GOLD_BODY),
        text_node("Header2", "Rank", (40, 65), 110, 24, 2, size=15, bold=True, colour=GOLD_BODY),
        text_node("Header3", "Statistics", (180, 65), 150, 24, 2, size=15, bold=True, colour=GOLD_BODY),
        node("Container", (0, -45), [
            {"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 1, "clipping": "soft_clip",
                                             "clip_region": [0, 0, 550, 190], "clip_softness": [4, 6]}},
            {"type": "ui::ScrollView", "fields": {"movement": "vertical", "disable_drag_if_fits": True}},
        ], [node("Grid", (0, 68), [grid(540, 56, "Vertical")], [equipment_result_row()])]),
        text_node("NoValidUnitsLabel", "", (0, -45), 420, 60, 2, size=18, colour=BODY, active=False),
        scroll_bar("BarBackground", (285, -45), 190, 9521, 9522),
        button("Sell", (-190, -205), "Sell", red=True, width=160, height=48),
        button("Equip", (0, -205), "Equip", width=160, height=48),
        button("Confirm", (190, -205), "Confirm", width=160, height=48),
    ])


def sell_crafting_item():
    return dialog("SellCraftingItemNode", 420, [
        header("Sell", 185),
        text_node("Label", "", (0, 145), 400, 26, 2, size=16, colour=BODY),
        node("CraftingItemSprite", (0, 90), [craft_sprite("RE_crafting_sword_steel", 64, 64, 3)]),
        text_node("CraftingName", "", (0, 42), 400, 30, 2, size=20, bold=True, colour=GOLD_BODY),
        text_node("BonusText", "", (-80, 8), 200, 26, 2, size=16, colour=BODY),
        text_node("BonusAmount", "", (100, 8), 140, 26, 2, size=18, bold=True),
        text_node("SellValueText", "", (-70, -28), 200, 26, 2, size=16, colour=BODY),
        text_node("Value", "", (100, -28), 140, 28, 2, size=19, bold=True),
        text_node("ConfirmMessageQuestion", "", (0, -75), 400, 44, 2, size=16, colour=BODY, overflow="clamp", lines=2),
        button("Confirm", (-100, -150), "Sell"),
        button("Cancel", (100, -150), "Cancel", red=True),
    ])


def write_crafting_panels(content):
    out = os.path.join(content, "resources", "Realm", "ModalPanels")
    for name, doc in (("CraftingMenuNode", crafting_menu()), ("CraftingItemNode", crafting_item()),
                      ("CraftingFailedNode", crafting_failed()), ("CraftingResultNode", crafting_result()),
                      ("EquipmentCraftingResultNode", equipment_result()),
                      ("SellCraftingItemNode", sell_crafting_item())):
        doc["root"]["active"] = False
        write_doc(out, name, doc, content)


# ---- the finances group, its shop, exchange and voucher tabs, the market exchange and the shortcuts popup ----
# The group: a row of three tab buttons (a background and an icon each)
# above the tab panels, which draw their own frame. The shop: five item
# cards in a row, a busy wheel and the line that says why nothing can be
# bought. The exchanges: the sources over the targets, the amount between
# its less and more buttons, what the exchange yields and its button. The
# popup: the short resources, a title and the button to the shop or the
# exchange.
RESOURCE_ICON = {"Gold": "RE_resource_gold", "Silver": "RE_resource_silver", "Food": "RE_resource_food",
                 "Stone": "RE_resource_stone", "Wood": "RE_resource_wood"}


def finances_group():
    tabs = []
    for i, icon in enumerate(("RE_panel_tab_merchant_guild", "RE_panel_tab_resource_exchange_deselect",
                              "RE_panel_tab_redeem_code_deselect")):
        tabs.append(node("Tab%d" % i, (i * 96, 0), None, [
            node("Background", None, [icon_sprite("RE_panel_tab_select" if i == 0 else "RE_panel_tab_deselect",
                                                  88, 64, 1, sliced=True)]),
            node("Icon", None, [icon_sprite(icon, 44, 44, 2)] + clickable(88, 64, 0.1)),
        ]))
    root = node("FinancesPanelGroupNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 1}}], [
        node("TabNode", (-96, 262), None, [node("TabPanel", None, [grid(96, 64)], tabs)]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def finances_frame(title):
    return [node("tiled_background", None, [sprite("UI_panel_frame", 760, 470, 0)]), header(title, 215)]


def shop_item(name, title, banner=None, starter=False):
    children = [
        text_node("Name", title, (0, 95), 130, 30, 4, size=17, bold=True, colour=GOLD_BODY),
        node("GoldIcon", (0, 45), [icon_sprite("RE_resource_gold", 40, 40, 4)]),
        text_node("GoldValue", "0", (0, 5), 120, 30, 4, size=22, bold=True),
        node("BonusSection", (0, -40), None, [
            text_node("Advisor" if starter else "Label", "", None, 130, 44, 4, size=14, colour=BODY,
                      overflow="clamp", lines=3)]),
        button("CostButton", (0, -110), "", width=120, height=44),
    ]
    children[-1]["children"].append(text_node("Cost", "", None, 104, 30, 5, size=18, bold=True))
    if starter:
        children.append(node("SilverSection", (0, -72), None, [
            text_node("SilverValue", "", None, 130, 24, 4, size=14, colour=BODY)]))
    if banner:
        children.append(node(banner, (0, 128), [sprite("UI_header", 130, 28, 5)], [
            text_node("Label", "", None, 120, 22, 6, size=14, bold=True, colour=GOLD_BODY)]))
    return node(name, None, [sprite("UI_slot", 140, 280, 2)], children)


def shop():
    items = [shop_item("StarterPack", "Starter pack", "OneTimeBanner", starter=True),
             shop_item("GoldPack0", "Pouch of gold"), shop_item("GoldPack1", "Bag of gold"),
             shop_item("GoldPack2", "Chest of gold", "BestValueBanner"), shop_item("GoldPack3", "Cart of gold"),
             shop_item("GoldPack4", "Vault of gold")]
    for i, item in enumerate(items):
        item["position"] = [(i - 2) * 146, 0, 0]
    root = node("ShopNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], finances_frame("Shop") + [
        node("Grid", (-292, -10), [grid(146, 290)], items),
        node("UnavailableLabel", (0, 0), None, [
            text_node("Label", "", None, 600, 60, 3, size=22, colour=BODY, overflow="clamp", lines=2)], active=False),
        node("WaitingIcon", (0, 0), [icon_sprite("RE_icon_shop_busy", 64, 64, 4)], active=False),
        button("Exit", (350, 215), "X", red=True, width=48, height=48),
    ])
    return {"format": "engine.prefab/1", "root": root}


def voucher():
    entry = node("CodeEntry", (0, 0), [sprite("UI_white", 320, 48, 3, sliced=False),
                                       {"type": "BoxCollider", "fields": {"size": [320, 48, 0]}},
                                       {"type": "ui::InputField", "fields": {"label": {"ref": 231}, "char_limit": 11,
                                                                            "active_text_color": [0.1, 0.1, 0.12, 1]}}],
                 [node("Text", None, [with_id(label("", 300, 34, 4, size=24, bold=True,
                                                    colour=[0.1, 0.1, 0.12, 1]), 231)])])
    entry["components"][0]["fields"]["color"] = [0.93, 0.9, 0.82, 1]
    root = node("ShopVoucherNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}],
                [node("tiled_background", None, [sprite("UI_panel_frame", 760, 470, 0)]),
                 node("Banner", (0, 215), [sprite("UI_header", 320, 46, 1)])] + [
        node("Body", (0, 0), None, [
            text_node("Title", "Redeem a code", (0, 215), 500, 36, 3, size=24, bold=True, colour=GOLD_BODY),
            text_node("Message", "", (0, 70), 560, 60, 3, size=18, colour=BODY, overflow="clamp", lines=2),
            entry,
            text_node("BackgroundMessage", "", (0, 0), 300, 34, 5, size=20, colour=[0.45, 0.42, 0.38, 1]),
            button("RedeemCodeButton", (0, -90), "Redeem", width=200),
        ]),
        node("UnavailableLabel", (0, 0), None, [
            text_node("Label", "", None, 600, 60, 3, size=22, colour=BODY, overflow="clamp", lines=2)], active=False),
        button("Exit", (350, 215), "X", red=True, width=48, height=48),
    ])
    return {"format": "engine.prefab/1", "root": root}


def exchange_item(index, kind, resource):
    return node("%d%s%s" % (index, kind, resource), (index * 84, 0),
                [icon_sprite("RE_resource_frame", 72, 72, 2)] + clickable(72, 72, 0.1),
                [node("Icon", None, [icon_sprite(RESOURCE_ICON[resource], 48, 48, 3)])])


def exchange(name, sources, targets, header_node):
    top = [exchange_item(i, "Initial", r) for i, r in enumerate(sources)]
    bottom = [exchange_item(i, "Desired", r) for i, r in enumerate(targets)]
    arrows = [button("LessButton", (-110, 0), "-", width=52, height=48),
              text_node("ExchangeAmountLabel", "1", (0, 0), 150, 40, 3, size=26, bold=True),
              button("MoreButton", (110, 0), "+", width=52, height=48)]
    children = [node("tiled_background", None, [sprite("UI_panel_frame", 760, 470, 0)]), header_node,
                text_node("InitialResourceTitle", "", (-190, 160), 330, 30, 3, size=18, bold=True, colour=GOLD_BODY),
                node("InitialResourceGrid", (-310, 105), [grid(84, 84)], top),
                text_node("DesiredResourceTitle", "", (-190, 40), 330, 30, 3, size=18, bold=True, colour=GOLD_BODY),
                node("DesiredResourceGrid", (-310, -15), [grid(84, 84)], bottom),
                text_node("InfoTitle", "", (190, 160), 300, 30, 3, size=18, bold=True, colour=GOLD_BODY),
                node("Amount", (190, 105), None, arrows),
                text_node("ExchangePercentageLabel", "", (190, 60), 200, 28, 3, size=18, colour=BODY),
                node("Receiving", (190, 0), None, [
                    text_node("ReceivingTitle", "", (0, 0), 240, 28, 3, size=18, bold=True, colour=GOLD_BODY),
                    node("ReceivingIcon", (-40, -45), [icon_sprite("RE_resource_silver", 44, 44, 3)]),
                    text_node("ReceivingValueLabel", "0", (30, -45), 100, 36, 3, size=24, bold=True)],
                     active=False),
                text_node("ExchangeInfoLabel", "", (-130, -120), 460, 70, 3, size=16, colour=BODY,
                          overflow="clamp", lines=3),
                button("ExchangeButton", (190, -150), "", width=200),
                button("Exit", (350, 215), "X", red=True, width=48, height=48)]
    exchange_button = children[-2]
    exchange_button["children"][0]["name"] = "ExchangeButtonLabel"
    root = node(name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], children)
    return {"format": "engine.prefab/1", "root": root}


def gold_exchange():
    return exchange("GoldExchangeNode", ["Gold"], ["Silver", "Food", "Stone", "Wood"], header("Exchange", 215))


def market_exchange():
    title = node("Header", (0, 215), [sprite("UI_header", 320, 46, 1)],
                 [text_node("HeaderTitle", "Exchange", None, 290, 34, 2, size=24, bold=True, colour=GOLD_BODY)])
    return exchange("MarketExchangeNode", ["Silver", "Food", "Stone", "Wood"], ["Silver", "Food", "Stone", "Wood"],
                    title)


def shop_shortcuts():
    rows = [node("Row%d" % i, (i * 70, 0), None, [
        node("ResourceIcon", (0, 8), [icon_sprite("RE_resource_silver", 34, 34, 3)]),
        text_node("Label", "0", (0, -20), 66, 24, 3, size=17, bold=True)]) for i in range(4)]
    ok = node("OK", (0, -70), [sprite("UI_button", 210, 48, 3)] + clickable(210, 48, 0.1), [
        node("Icon", (-78, 0), [icon_sprite("RE_icon_exchange_arrows", 36, 36, 4)]),
        text_node("Info", "", (20, 0), 150, 34, 4, size=17, bold=True)])
    root = node("ShopShortcutsNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 4}}], [
        node("Frame", None, [sprite("UI_panel_frame", 300, 200, 0)]),
        text_node("Title", "", (0, 70), 270, 30, 2, size=19, bold=True, colour=GOLD_BODY),
        node("IconGrid", (-105, 10), [grid(70, 70)], rows),
        ok,
    ], active=False)
    return {"format": "engine.prefab/1", "root": root}


def write_finances_panels(content):
    realm = os.path.join(content, "resources", "Realm")
    for folder, name, doc in (("ModalPanels", "FinancesPanelGroupNode", finances_group()),
                              ("ModalPanels", "ShopNode", shop()), ("ModalPanels", "ShopVoucherNode", voucher()),
                              ("ModalPanels", "GoldExchangeNode", gold_exchange()),
                              ("ModalPanels", "MarketExchangeNode", market_exchange()),
                              ):
        doc["root"]["active"] = False
        write_doc(os.path.join(realm, folder), name, doc, content)
    # The popup is no panel: its template sits with the interface's own pieces.
    write_doc(os.path.join(content, "resources", "UI", "Realm"), "ShopShortcutsNode", shop_shortcuts(), content)


# ---- the player information panel and the outpost event's panels ----
# The corner panel of the home realm: the portrait in its frame, the level
# disc over the honour bar with its crown and edge glow, the advisor button
# and a row of two flags (the duel rank with three medal pips, the outpost's
# time left); the "+N" template rises from the bar. Its outpost twin holds
# the portrait and one flag. The hub, the join panel, the cargo hold, the
# island's discovery, the event's end and the leaderboard are dialogs; a
# shipment requirement is a grid whose first row (icon and amount) is the
# template the panels copy.
def texture_widget(width, height, depth):
    return {"type": "ui::TextureWidget", "fields": {"width": width, "height": height, "depth": depth}}


def shipment_block(position, width=360, grid_x=-105):
    row = node("Item", None, [{"type": "ui::Widget", "fields": {"width": 66, "height": 66, "depth": 3}}],
               [node("Icon", (0, 8), [icon_sprite("RE_resource_silver", 34, 34, 4)]),
                                    text_node("Amount", "0", (0, -22), 66, 24, 4, size=17, bold=True)])
    shipment_grid = grid(70, 70)
    shipment_grid["fields"]["hideInactive"] = True
    return node("Shipment", position, None, [
        text_node("Title", "", (0, 40), width, 28, 3, size=18, bold=True, colour=GOLD_BODY),
        node("Resources", (grid_x, -10), None, [node("Grid", None, [shipment_grid], [row])]),
    ])


def exit_button(name, position):
    return node(name, position, [sprite("RE_panel_cancel_button", 44, 44, 3, sliced=False)] + clickable(44, 44, 0.1))


def user_info():
    pips = [node("Pip%d" % i, (-22 + 22 * i, -22), [ba_sprite("BA_pvp_pip", 18, 18, 6)]) for i in range(3)]
    flag0 = node("Flag0", (0, 0), [sprite("UI_header", 96, 70, 3)] + clickable(96, 70, 0.1),
                 [text_node("Flag0Label", "20", (0, 8), 80, 30, 5, size=20, bold=True, colour=GOLD_BODY)] + pips,
                 active=False)
    flag1 = node("Flag1", (104, 0), [sprite("UI_header", 96, 70, 3)] + clickable(96, 70, 0.1),
                 [text_node("Flag1Label", "", (0, 0), 88, 30, 5, size=16, bold=True)], active=False)
    bar = dict(sprite("UI_white", 170, 16, 4, sliced=False))
    bar["fields"] = dict(bar["fields"], pivot="left", color=[0.95, 0.78, 0.3, 1])
    gained = node("GainedXP", (165, -30), [label("+0", 90, 30, 9, size=22, bold=True, colour=GOLD_BODY)], active=False)
    inner = node("UserInfoPanel", None, [anchor("top_left", 96, -112)], [
        node("AvatarBorder", (0, 0), [sprite("UI_slot", 124, 156, 1)] + clickable(124, 156, 0.1)),
        node("PortraitTexture", (0, 0), [texture_widget(112, 144, 2)]),
        node("BarBackground", (165, -62), [sprite("UI_slot", 180, 24, 2)]),
        node("HonorLevel", (80, -62), [bar]),
        node("EdgeGlow", (250, -62), [sprite("UI_white", 10, 22, 5, sliced=False)], active=False),
        node("LevelDisc", (75, -62), [sprite("UI_slot", 48, 48, 6)], [
            text_node("Level", "1", None, 40, 30, 7, size=22, bold=True)]),
        node("Crown", (75, -30), [sprite("UI_header", 40, 14, 7)]),
        node("Advisors", (-40, -96), [sprite("UI_slot", 56, 56, 3)] + clickable(56, 56, 0.1), [
            node("Icon", None, [icon_sprite("RE_advisor_portrait", 48, 48, 4)] + clickable(48, 48, 0.1))]),
        node("FlagGrid", (125, -125), [grid(104, 76)], [flag0, flag1]),
        gained,
    ])
    root = node("UserInfoNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def outpost_user_info():
    inner = node("OutpostUserInfoPanel", None, [anchor("top_left", 96, -112)], [
        node("AvatarBorder", (0, 0), [sprite("UI_slot", 124, 156, 1)] + clickable(124, 156, 0.1)),
        node("PortraitTexture", (0, 0), [texture_widget(112, 144, 2)]),
        node("Flag", (120, 30), [sprite("UI_header", 110, 60, 3)] + clickable(110, 60, 0.1),
             [text_node("Label", "", None, 100, 30, 5, size=16, bold=True)]),
    ])
    root = node("OutpostUserInfoNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 6}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def titled_block(name, position, title, children, width=300, height=150):
    return node(name, position, [sprite("UI_slot", width, height, 1)], [
        node("TitleBase", (0, height / 2 - 18), [sprite("UI_header", width - 40, 34, 2)], [
            text_node("Title", title, None, width - 60, 28, 3, size=18, bold=True, colour=GOLD_BODY)])] + children)


def waiting_section():
    return node("UpdatingSection", None, None, [
        node("WaitingIcon", (0, 0), [icon_sprite("RE_icon_shop_busy", 64, 64, 4)])], active=False)


def viking_outposts():
    main = node("MainSection", None, None, [
        node("ObjectiveBase", (0, 140), None, [
            text_node("Title", "", (0, 20), 500, 28, 3, size=19, bold=True, colour=GOLD_BODY),
            text_node("Text", "", (0, -12), 640, 40, 3, size=17, colour=BODY, overflow="clamp", lines=2)]),
        titled_block("OutpostSection", (-230, 10), "", [button("DetailsButton", (0, -40), "", width=150, height=44)],
                     width=220),
        titled_block("NextOutpostSection", (0, 10), "", [
            node("MapFrame", (0, 0), None, [
                text_node("Text", "", None, 200, 50, 3, size=15, colour=BODY, overflow="clamp", lines=3)]),
            button("JoinButton", (0, -40), "", width=150, height=44)], width=220),
        titled_block("PreviousWinnerSection", (230, 10), "", [
            node("PortraitImage", (-60, -5), [texture_widget(56, 72, 3)]),
            node("EmptyPortraitImage", (-60, -5), [sprite("UI_slot", 56, 72, 3)], active=False),
            node("CrestImage", (-60, -5), [texture_widget(36, 36, 4)]),
            node("Details", (30, 10), None, [
                text_node("Name", "", (0, 10), 130, 26, 3, size=16, bold=True),
                text_node("ActionDesc", "", (0, -14), 130, 24, 3, size=14, colour=BODY)]),
            button("DetailsButton", (30, -48), "", width=130, height=40)], width=220),
        text_node("Timer", "", (0, -85), 300, 30, 3, size=20, bold=True, colour=GOLD_BODY),
        button("GoToOutpostButton", (0, -165), "", width=220),
    ])
    return dialog_wide("VikingOutpostsNode", 720, 460, "", [main, waiting_section(),
                                                         exit_button("ExitOrBack", (335, 205))])


def dialog_wide(name, width, height, title, children):
    root = node(name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}],
                [node("Frame", None, [sprite("UI_panel_frame", width, height, 0)]), header(title, height / 2 - 25)]
                + children)
    return {"format": "engine.prefab/1", "root": root}


def join_outpost():
    sections = []
    for i, name in enumerate(("Longship", "SmallFleet", "LargeFleet")):
        rewards = [node(p, (-40, 40 - 24 * k), [label("", 110, 22, 3, size=14, colour=BODY)],
                        [text_node("Value", "0 <Gold2>", (100, 0), 90, 22, 3, size=14, bold=True)])
                   for k, p in enumerate(("First", "Second", "Third", "Top10", "Top35"))]
        sections.append(titled_block(name, (-230 + 230 * i, 5), "", [
            node("RewardsBase", (0, 75), None, [text_node("Title", "", None, 180, 24, 3, size=16, bold=True)]),
            node("Rewards", (0, -5), None, rewards),
            button("BuyButton", (0, -120), "", width=170, height=56)], width=220, height=330))
    return dialog_wide("JoinOutpostNode", 720, 460, "", sections + [button("Back", (0, -200), "Back", width=150,
                                                                           height=40)])


def outpost_cargo():
    return dialog_wide("OutpostCargoNode", 560, 440, "", [
        text_node("Message", "", (0, 140), 500, 50, 3, size=16, colour=BODY, overflow="clamp", lines=2),
        shipment_block((0, 50)),
        node("ShipmentsMade", (0, -60), None, [
            text_node("Title", "", (-60, 0), 220, 28, 3, size=18, bold=True, colour=GOLD_BODY),
            text_node("Amount", "0", (90, 0), 80, 34, 3, size=26, bold=True)]),
        button("MakeShipmentButton", (0, -150), "", width=220),
        exit_button("Exit", (255, 195)),
    ])


def outpost_discovered():
    return dialog_wide("OutpostDiscoveredNode", 560, 440, "", [
        text_node("TopText", "", (0, 140), 500, 50, 3, size=17, colour=BODY, overflow="clamp", lines=2),
        shipment_block((0, 40)),
        text_node("BottomText", "", (0, -70), 500, 50, 3, size=16, colour=BODY, overflow="clamp", lines=2),
        button("Confirm", (0, -160), "OK"),
    ])


def outpost_complete():
    return dialog_wide("OutpostCompleteNode", 560, 460, "", [
        node("TitleBase", (0, 150), [sprite("UI_header", 220, 36, 2)], [
            text_node("Title", "", None, 200, 30, 3, size=20, bold=True, colour=GOLD_BODY)]),
        text_node("Text", "", (0, 95), 500, 50, 3, size=16, colour=BODY, overflow="clamp", lines=2),
        node("PortraitImage", (-120, -10), [texture_widget(112, 144, 3)]),
        node("CrestImage", (0, -10), [texture_widget(72, 72, 3)]),
        node("Details", (130, 10), None, [text_node("Name", "", None, 200, 30, 3, size=20, bold=True)]),
        text_node("ActionDesc", "", (130, -30), 200, 26, 3, size=16, colour=BODY),
        button("Confirm", (0, -180), "OK"),
    ])


def outpost_leaderboard():
    row = node("Item", None, [{"type": "ui::Widget", "fields": {"width": 440, "height": 30, "depth": 3}}], [
        text_node("Pos", "", (-180, 0), 60, 26, 4, size=17, bold=True),
        text_node("Name", "", (-20, 0), 240, 26, 4, size=17),
        text_node("BundleCount", "", (170, 0), 80, 26, 4, size=17, bold=True)], active=False)
    main = node("MainSection", None, None, [node("Grid", (-60, 90), [grid(440, 30, "Vertical")], [row])])
    return dialog_wide("OutpostLeaderboardNode", 760, 480, "", [
        shipment_block((250, 60), width=220, grid_x=-35),
        node("ShipmentsMade", (250, -90), None, [
            text_node("Title", "", (0, 20), 200, 28, 3, size=17, bold=True, colour=GOLD_BODY),
            text_node("Amount", "0", (0, -14), 80, 34, 3, size=26, bold=True)]),
        text_node("Header1", "", (-240, 130), 100, 26, 3, size=16, bold=True, colour=GOLD_BODY),
        text_node("Header2", "", (-80, 130), 240, 26, 3, size=16, bold=True, colour=GOLD_BODY),
        text_node("Header3", "", (110, 130), 100, 26, 3, size=16, bold=True, colour=GOLD_BODY),
        main, waiting_section(), exit_button("Exit", (355, 215)),
    ])


def write_outpost_panels(content):
    realm = os.path.join(content, "resources", "Realm")
    for folder, name, doc in (("NonModalPanels", "UserInfoNode", to_root_units(user_info())),
                              ("NonModalPanels", "OutpostUserInfoNode", to_root_units(outpost_user_info())),
                              ("ModalPanels", "VikingOutpostsNode", viking_outposts()),
                              ("ModalPanels", "JoinOutpostNode", join_outpost()),
                              ("ModalPanels", "OutpostCargoNode", outpost_cargo()),
                              ("ModalPanels", "OutpostDiscoveredNode", outpost_discovered()),
                              ("ModalPanels", "OutpostCompleteNode", outpost_complete()),
                              ("ModalPanels", "OutpostLeaderboardNode", outpost_leaderboard())):
        doc["root"]["active"] = False
        write_doc(os.path.join(realm, folder), name, doc, content)


if __name__ == "__main__":
    sys.exit(drift_check.run("gen_panel_templates", generate,
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")))
