#!/usr/bin/env python3
"""Writes the scenes a player walks through before the realm.

Usage: tools/gen_boot_scenes.py [--check] [content_dir]   (default: content/ beside tools/)
    --check   write nothing; exit 1 when a file would differ from the one on disk

Output, under <content>/scenes/:
  Splash.scene.json     the legal notice shown for a few seconds at start
  Loading.scene.json    the loading overlay's camera with the three crest icons
  Login.scene.json      the login scene: start panel, account login panel,
                        message box, e-mail verification panel, spinner,
                        benchmark notice, message bar
  Intro.scene.json      the intro shown once per user before the realm
  Benchmark.scene.json  the first-run frame-rate benchmark's camera
and the benchmark's placeholder materials under <content>/resources/Placeholder/.

The scene scripts find their widgets by the node names used here. The look
is the placeholder art of the interface atlas: framed panels, header
banners, green and red buttons, on a dark backdrop.
"""
import json
import os
import sys

import drift_check

ATLAS = {"asset": "AtlasAndFontMoldexs/UI_Atlas"}
FONT = {"asset": "Fonts/Main"}
FONT_BOLD = {"asset": "Fonts/MainBold"}
SHADOW = {"effect": "shadow", "effect_color": [0, 0, 0, 0.6], "effect_distance": [1, 1]}
UI_LAYER = "Vistra"
# The loading overlay draws on a layer no other camera draws.
OVERLAY_LAYER = "NoView"
BODY = [0.92, 0.92, 0.95, 1]
GOLD = [1, 0.9, 0.62, 1]
BACKDROP = [0.09, 0.1, 0.14, 1]

_next_id = [100]


def new_id():
    _next_id[0] += 1
    return _next_id[0]


def node(name, position=None, components=None, children=None, active=True, layer=UI_LAYER, scale=None, oid=None):
    n = {"name": name, "layer": layer}
    if oid is not None:
        n["id"] = oid
    if not active:
        n["active"] = False
    if position:
        n["position"] = [position[0], position[1], 0]
    if scale:
        n["scale"] = [scale, scale, scale]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(name, width, height, depth, sliced=True, colour=None):
    fields = {"atlas": ATLAS, "sprite_name": name, "type": "sliced" if sliced else "simple",
              "width": width, "height": height, "depth": depth}
    if colour:
        fields["color"] = colour
    return {"type": "ui::Sprite", "fields": fields}


def label(text, width, height, depth, size=20, bold=False, colour=None, overflow="shrink", lines=0, cid=None,
          alignment=None, pivot=None):
    fields = {"font": FONT_BOLD if bold else FONT, "font_size": size, "text": text, "width": width,
              "height": height, "depth": depth, "overflow": overflow}
    if pivot:
        # The node's position is then this point of the label's rectangle.
        fields["pivot"] = pivot
    if lines:
        fields["max_line_count"] = lines
    if alignment:
        fields["alignment"] = alignment
    fields.update(SHADOW)
    if colour:
        fields["color"] = colour
    c = {"type": "ui::Label", "fields": fields}
    if cid is not None:
        c["id"] = cid
    return c


def text_node(name, text, position, width, height, depth, active=True, **style):
    return node(name, position, [label(text, width, height, depth, **style)], active=active)


def clickable(width, height):
    return [{"type": "BoxCollider", "fields": {"size": [width, height, 0]}},
            {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1],
                                              "pressed_color": [0.75, 0.72, 0.68, 1], "duration": 0.1}},
            {"type": "UIButtonClick", "fields": {}},
            {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}}]


def button(name, position, text, label_name="Label", red=False, width=220, height=56, active=True, size=22):
    return node(name, position, [sprite("UI_button_red" if red else "UI_button", width, height, 3)]
                + clickable(width, height),
                [text_node(label_name, text, None, width - 24, height - 16, 4, size=size, bold=True)], active=active)


def query_button(name, position):
    # The small question mark beside a start-panel choice.
    return node(name, position, [sprite("UI_slot", 40, 40, 3)] + clickable(40, 40),
                [text_node("Label", "?", None, 30, 30, 4, size=22, bold=True)])


def input_field(name, position, width, password=False):
    lid = new_id()
    return node(name, position, [sprite("UI_white", width, 44, 3, colour=[0.16, 0.17, 0.22, 1]),
                                 {"type": "BoxCollider", "fields": {"size": [width, 44, 0]}},
                                 {"type": "ui::InputField", "fields": {"label": {"ref": lid}, "password": password,
                                                                       "char_limit": 128}}],
                [node("Text", (-width / 2 + 12, 0),
                      [label("", width - 24, 30, 4, size=20, colour=BODY, alignment="left", cid=lid,
                             pivot="left")])])


def toggle(name, position):
    mark = new_id()
    return node(name, position, [sprite("UI_slot", 40, 40, 3), {"type": "BoxCollider", "fields": {"size": [40, 40, 0]}},
                                 {"type": "ui::Toggle", "fields": {"value": False, "active_sprite": {"ref": mark}}}],
                [node("Checkmark", None, [dict(sprite("UI_checkmark", 30, 30, 4, sliced=False), id=mark)])])


def panel_frame(width, height, depth=0):
    return node("Frame", None, [sprite("UI_panel_frame", width, height, depth)])


def header(name, title, y, width=340):
    return node("Header", (0, y), [sprite("UI_header", width, 50, 1)],
                [text_node(name, title, None, width - 30, 36, 2, size=26, bold=True, colour=GOLD)])


def camera(name, tag=None, clear="solid_color", depth=0, mask=None, ortho=False, extra=None, layer="Default",
           children=None):
    fields = {"clear_mode": clear, "background_color": BACKDROP, "depth": depth}
    if mask:
        fields["culling_mask"] = mask
    if ortho:
        fields.update({"orthographic": True, "ortho_size": 1, "near_clip": -10, "far_clip": 10})
    n = {"name": name, "layer": layer, "components": [{"type": "Camera", "fields": fields}] + (extra or [])}
    if tag:
        n["tag"] = tag
    if children:
        n["children"] = children
    return n


def ui_root(children):
    ui_camera = node("UICamera", None, [
        {"type": "Camera", "fields": {"orthographic": True, "ortho_size": 1, "near_clip": -10, "far_clip": 10,
                                      "clear_mode": "depth_only", "culling_mask": [UI_LAYER], "depth": 10}},
        {"type": "ui::EventCamera", "fields": {"event_receiver_mask": [UI_LAYER]}}])
    return node("UIRoot", None, [{"type": "ui::Root", "fields": {"scaling": "fixed", "manual_height": 1080,
                                                                 "minimum_height": 1080, "maximum_height": 1080}}],
                [ui_camera] + children)


def scene(objects):
    return {"format": "engine.scene/1", "objects": objects}


def backdrop():
    # The dark ground every boot screen stands on, and the game's name.
    return node("Backdrop", None, [{"type": "ui::Panel", "fields": {"depth": 0}}], [
        node("Ground", None, [sprite("UI_white", 4000, 4000, 0, sliced=False, colour=BACKDROP)]),
        node("Band", (0, -20), [sprite("UI_white", 4000, 520, 1, sliced=False, colour=[0.13, 0.15, 0.2, 1])]),
    ])


def title_logo(y=380):
    return node("TitleLogo", (0, y), [{"type": "ui::Panel", "fields": {"depth": 1}}], [
        text_node("Name", "HEXMARCH", None, 900, 130, 2, size=110, bold=True, colour=GOLD),
        text_node("Motto", "Realms of the hex march", (0, -82), 700, 40, 2, size=30, colour=BODY),
    ])


def splash():
    legal = text_node("LegalNoticeLabel", "", (0, -420), 1500, 120, 2, size=22, colour=[0.7, 0.72, 0.78, 1],
                      overflow="clamp", lines=4)
    return scene([
        camera("Main Camera", tag="MainCamera", mask=["Default"]),
        ui_root([backdrop(), title_logo(60),
                 node("Notice", None, [{"type": "ui::Panel", "fields": {"depth": 2}}], [legal])]),
        {"name": "Splash", "components": [{"type": "Splash", "fields": {"WaitingTime": 3}}]},
    ])


def loading():
    # The overlay draws its images at half its opacity: at full opacity they
    # are half transparent, as authored here.
    # One interface unit per pixel of a 1080-pixel-high screen: the camera's
    # orthographic size 1 spans two world units, so the node scales by 2/1080.
    def icon(name, active):
        return node(name, (0, 40), [{"type": "ui::TextureWidget",
                                     "fields": {"width": 300, "height": 300, "depth": 3, "color": [1, 1, 1, 0.5]}}],
                    active=active, layer=OVERLAY_LAYER)
    panel = node("Overlay", None, [{"type": "ui::Panel", "fields": {"depth": 100}}], [
        node("Progress", (0, -300), [sprite("UI_slot", 60, 60, 4)], layer=OVERLAY_LAYER),
        node("Shade", None, [{"type": "ui::TextureWidget",
                              "fields": {"width": 4000, "height": 4000, "depth": 0, "color": [0, 0, 0, 0.5]}}],
             layer=OVERLAY_LAYER),
        icon("BannerIcon", True), icon("RoundShieldIcon", False), icon("KiteShieldIcon", False),
        # Below every boot panel (their lowest edge is 350 units under the
        # centre), so a caption showing through a fade covers none of their buttons.
        node("Caption", (0, -410), [label("Loading", 600, 50, 4, size=34, bold=True, colour=GOLD)],
             layer=OVERLAY_LAYER),
    ], layer=OVERLAY_LAYER, scale=2 / 1080)
    # The camera starts switched off: the overlay is hidden until a scene shows it.
    overlay = camera("LoadingCamera", clear="depth_only", depth=100, mask=[OVERLAY_LAYER], ortho=True,
                     layer=OVERLAY_LAYER, children=[panel])
    overlay["components"][0]["enabled"] = False
    return scene([overlay])


def start_panel():
    grid = node("ButtonGrid", (0, 30), [{"type": "ui::Grid", "fields": {"arrangement": "vertical", "cell_width": 600,
                                                                      "cell_height": 130}}], [
        node("10StartGame", None, None, [
            text_node("StartGameTitleLabel", "New player", (-40, 34), 420, 36, 2, size=24, colour=BODY),
            button("10StartGameButton", (-40, -16), "Start game", label_name="StartGameButtonLabel", width=300),
            query_button("StartGameQuery", (160, -16)),
        ]),
        node("20Facebook", None, None, [
            text_node("FacebookLoginTitleLabel", "Social network", (-40, 34), 420, 36, 2, size=24, colour=BODY),
            button("20FacebookLoginButton", (-40, -16), "Log in", label_name="FacebookLoginButtonLabel", width=300,
                   active=False),
            query_button("FacebookLoginQuery", (160, -16)),
        ], active=False),
        node("30Login", None, None, [
            text_node("LoginTitleLabel", "Registered player", (-40, 34), 420, 36, 2, size=24, colour=BODY),
            button("30LoginButton", (-40, -16), "Log in", label_name="LoginButtonLabel", width=300),
            query_button("LoginQuery", (160, -16)),
        ]),
    ])
    return node("StartGameNode", (0, -130), [{"type": "ui::Panel", "fields": {"depth": 10}}],
                [panel_frame(560, 360), grid], active=False)


def login_panel(name, active):
    return node(name, (0, -130), [{"type": "ui::Panel", "fields": {"depth": 10}}], [
        panel_frame(620, 440),
        text_node("UserNameTitleLabel", "E-mail", (-140, 160), 260, 34, 2, size=22, colour=BODY, alignment="left"),
        input_field("UserNameInput", (0, 120), 520),
        text_node("PasswordTitleLabel", "Password", (-140, 66), 260, 34, 2, size=22, colour=BODY, alignment="left"),
        input_field("PasswordInput", (0, 26), 520, password=True),
        toggle("RememberPasswordCheckBox", (-230, -36)),
        text_node("RememberPasswordLabel", "Remember me", (-40, -36), 320, 34, 2, size=20, colour=BODY,
                  alignment="left"),
        node("ForgotPasswordButton", (0, -86), [label("Forgot your password?", 420, 30, 2, size=18)]
             + clickable(420, 30)),
        button("LoginButton", (120, -160), "Log in", label_name="LoginLabel", width=220),
        button("BackButton", (-140, -160), "Back", red=True, width=180),
    ], active=active)


def message_box():
    return node("MessageBoxNode", (0, -130), [{"type": "ui::Panel", "fields": {"depth": 30}}], [
        panel_frame(640, 380),
        header("HeaderTitle", "Connection error", 170),
        node("Text", (0, 30), [label("", 560, 200, 2, size=22, colour=BODY, overflow="clamp", lines=7)], oid=None),
        button("OKButton", (0, -140), "OK", label_name="OKLabel", width=200),
    ], active=False)


def verify_email():
    return node("VerifyEmailNode", (0, -130), [{"type": "ui::Panel", "fields": {"depth": 20}}], [
        panel_frame(640, 400),
        header("TitleLabel", "Verify your e-mail", 180),
        text_node("MessageLabel", "", (0, 80), 560, 110, 2, size=20, colour=BODY, overflow="clamp", lines=4),
        text_node("EmailLabel", "", (0, 0), 560, 40, 2, size=24, bold=True, colour=GOLD),
        button("ResendButton", (110, -130), "Resend", label_name="ResendLabel", width=240),
        button("Back", (-150, -130), "Back", red=True, width=180),
    ], active=False)


def message_bar():
    return node("MessageBarNode", (0, 470), [{"type": "ui::Panel", "fields": {"depth": 40}}], [
        node("MessageBarPanel", None, [sprite("UI_header", 1400, 60, 1)] + clickable(1400, 60)[:1]
             + [{"type": "UIButtonClick", "fields": {}}]),
        text_node("MessageLabel", "", None, 1300, 44, 2, size=24, colour=BODY),
    ], active=False)


def login():
    # The message box's text label is named "MessageLabel" (found under the box).
    box = message_box()
    box["children"][2]["name"] = "MessageLabel"
    foreground = node("Foreground", None, None, [
        title_logo(),
        node("ScaledPanels", None, None, [start_panel(), login_panel("LoginNode", False),
                                          login_panel("LoginNode_phone", False), box, verify_email()]),
        node("UnscaledPanels", (0, 0), None, [
            text_node("Version", "", (-820, -510), 240, 30, 2, size=18, colour=[0.6, 0.62, 0.7, 1], alignment="left"),
        ]),
        node("SettingsButtonNode", (860, 470), None, [
            node("Options", None, [sprite("UI_slot", 80, 80, 3)] + clickable(80, 80),
                 [text_node("Label", "...", None, 60, 40, 4, size=26, bold=True)])]),
        node("CrossPromoteButtonNode", (760, 470), None, None, active=False),
        text_node("InternetAvailability", "", (700, -510), 460, 30, 2, size=18, colour=[0.6, 0.62, 0.7, 1],
                  alignment="right"),
    ])
    welcome = node("WelcomeBoxNode", (0, -130), [{"type": "ui::Panel", "fields": {"depth": 10}}], [
        panel_frame(620, 200),
        text_node("WelcomeTextLabel", "", None, 560, 120, 2, size=24, colour=BODY, overflow="clamp", lines=3),
    ], active=False)
    spinner = node("LoginProgress", (0, -130), [sprite("UI_slot", 90, 90, 50, colour=[1, 1, 1, 0]),
                                                {"type": "LoginProgressIndicator", "fields": {}}])
    return scene([
        camera("Main Camera", tag="MainCamera", mask=["Default"]),
        ui_root([backdrop(), node("Panels", None, [{"type": "ui::Panel", "fields": {"depth": 5}}],
                                  [foreground, welcome, spinner]),
                 # The game menu, options, credits and the other shared panels go here.
                 node("ModalPanels"), message_bar()]),
        {"name": "Login", "components": [{"type": "Login", "fields": {}}]},
    ])


def intro_panel(name, active):
    return node(name, None, [{"type": "ui::Panel", "fields": {"depth": 10}}], [
        panel_frame(1100, 700),
        text_node("Label1", "", (0, 200), 980, 130, 2, size=26, colour=BODY, overflow="clamp", lines=4),
        text_node("Label2", "", (0, 40), 980, 130, 2, size=26, colour=BODY, overflow="clamp", lines=4),
        text_node("Label3", "", (0, -120), 980, 130, 2, size=26, colour=BODY, overflow="clamp", lines=4),
        button("Continue", (0, -280), "Continue", width=260),
    ], active=active)


def intro():
    return scene([
        camera("Main Camera", tag="MainCamera", mask=["Default"]),
        ui_root([backdrop(), intro_panel("Splash", True), intro_panel("Splash_phone", False)]),
        {"name": "Intro", "components": [{"type": "Intro", "fields": {"ParagraphFadeDetails": [
            {"DelaySeconds": 0.5, "FadeSeconds": 1.5}, {"DelaySeconds": 1.0, "FadeSeconds": 1.5},
            {"DelaySeconds": 1.0, "FadeSeconds": 1.5}]}}]},
    ])


def benchmark():
    return scene([{"name": "Benchmark Camera", "components": [
        {"type": "Camera", "fields": {"clear_mode": "solid_color", "background_color": [0.3, 0.4, 0.5, 1],
                                      "depth": -10, "culling_mask": ["Default"], "field_of_view": 40}},
        {"type": "Benchmark", "fields": {"TerrainMaterial": {"asset": "Placeholder/BenchmarkGround"},
                                         "WaterLQ": {"asset": "Placeholder/BenchmarkWater"},
                                         "BenchmarkTime": 5}}]}])


MATERIALS = {
    "BenchmarkGround": {"format": "engine.material/1", "shader": "Engine/TexturedLit",
                        "properties": {"_Color": [0.35, 0.55, 0.25, 1]}},
    "BenchmarkWater": {"format": "engine.material/1", "shader": "Engine/TexturedLit",
                       "properties": {"_Color": [0.2, 0.35, 0.6, 1]}},
}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def generate(content):
    for name, build in (("Splash", splash), ("Loading", loading), ("Login", login), ("Intro", intro),
                        ("Benchmark", benchmark)):
        _next_id[0] = 100
        path = os.path.join(content, "scenes", name + ".scene.json")
        write(path, build())
        print("wrote", os.path.relpath(path, content))
    for name, doc in MATERIALS.items():
        path = os.path.join(content, "resources", "Placeholder", name + ".mat.json")
        write(path, doc)
        print("wrote", os.path.relpath(path, content))


if __name__ == "__main__":
    sys.exit(drift_check.run("gen_boot_scenes", generate,
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")))
