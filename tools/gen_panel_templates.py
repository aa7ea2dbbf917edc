#!/usr/bin/env python3
"""Writes the panel templates of the generic dialogs.

Usage: tools/gen_panel_templates.py [content_dir]   (default: content/ beside tools/)

Each template is a node tree in the prefab format whose root bears the
panel's node name; the panel classes look their widgets up by the node
names used here (ui/framework/PanelTemplateNodes.cpp lists them, and the
template check of the tests resolves every one). Output:
<content>/resources/Realm/ModalPanels/<Node>.prefab.json for modal panels,
<content>/resources/Realm/NonModalPanels/<Node>.prefab.json for the advisor
strips.

The look is the placeholder art of the interface atlas: a framed body, a
header banner with the title, the text, and green and red buttons.
"""
import json
import os
import sys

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


def text_node(name, text, position, width, height, depth, **style):
    return node(name, position, [label(text, width, height, depth, **style)])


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
        node("Portrait", (-width / 2 + 52, 0), [sprite("UI_slot", 72, 72, 1)]),
        text_node("Label", text, (-10, 0), width - 200, 72, 2, size=18, colour=BODY, overflow="clamp", lines=3),
    ] + list(children))
    root = node(node_name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH - 5}}], [inner])
    return {"format": "engine.prefab/1", "root": root}


def advisor():
    # The large advisor: a portrait beside a framed page of text and the
    # dismiss button, under a node the small-screen layout moves and scales.
    inner = node("AdvisorPanel", (0, 0), None, [
        node("Frame", None, [sprite("UI_panel_frame", 460, 250, 0)]),
        node("Portrait", (-160, 30), [sprite("UI_slot", 100, 100, 1)]),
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
    yield "AdvanceConfirmationNode", dialog("AdvanceConfirmationNode", 340, [
        header("Confirm", 150),
        text_node("Message", "Are you sure?", (0, 80), 400, 64, 2, size=20, colour=BODY, overflow="clamp", lines=2),
        node("Unit", (0, -8), None, [
            node("UnitSprite", (-140, 0), [sprite("UI_slot", 72, 72, 2)]),
            text_node("UnitNameLabel", "Unit", (40, 14), 240, 30, 2, size=20, bold=True),
            text_node("UnitRankLabel", "", (40, -16), 240, 26, 2, size=18),
        ]),
        node("Equipment", (0, -8), None, [
            node("IconSprite", (-140, 0), [sprite("UI_slot", 72, 72, 2)]),
            text_node("EquipmentLabel", "Item", (40, 0), 240, 30, 2, size=20, bold=True),
        ], active=False),
        node("Buttons", (0, -118), None, [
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    for name, doc in list(templates()) + list(more_templates()):
        folder = "NonModalPanels" if name in NON_MODAL else "ModalPanels"
        out_dir = os.path.join(content, "resources", "Realm", folder)
        os.makedirs(out_dir, exist_ok=True)
        path = os.path.join(out_dir, name + ".prefab.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, content))


if __name__ == "__main__":
    main()
