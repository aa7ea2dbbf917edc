#!/usr/bin/env python3
"""Writes the panel templates of the generic dialogs.

Usage: tools/gen_panel_templates.py [content_dir]   (default: content/ beside tools/)

Each template is a node tree in the prefab format whose root bears the
panel's node name; the panel classes look their widgets up by the node
names used here (ui/framework/PanelTemplateNodes.cpp lists them, and the
template check of the tests resolves every one). Output:
<content>/resources/Realm/ModalPanels/<Node>.prefab.json.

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
LAYER = "Vistra"


def node(name, position=None, components=None, children=None, active=True):
    # Every node on the normal interface layer: its colliders take touches there.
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
    ], [text_node("Label", text, None, width - 20, height - 16, 4, size=20, bold=True)])


def header(title, y):
    return node("Header", (0, y), [sprite("UI_header", 320, 46, 1)],
                [text_node("Title", title, None, 290, 34, 2, size=24, bold=True, colour=[1, 0.9, 0.62, 1])])


def dialog(node_name, height, children):
    root = node(node_name, None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}],
                [node("Frame", None, [sprite("UI_panel_frame", 460, height, 0)])] + children)
    return {"format": "engine.prefab/1", "root": root}


BODY = [0.92, 0.92, 0.95, 1]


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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content")
    out_dir = os.path.join(content, "resources", "Realm", "ModalPanels")
    os.makedirs(out_dir, exist_ok=True)
    for name, doc in templates():
        path = os.path.join(out_dir, name + ".prefab.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, content))


if __name__ == "__main__":
    main()
