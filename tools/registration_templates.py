"""The templates of the account panels, written by gen_panel_templates.py: the
in-realm account panel (an overlay: its opening page with the reward, the two
ways in and the consent toggles, the sign-in page, the register page and its
message box) and the registration-success notice.

The panel classes find their widgets by the node names used here. The look
is the placeholder art of the interface atlas.
"""
import battle_launch_templates as kit
from battle_launch_templates import BODY, PANEL_DEPTH, TITLE_GOLD, button, clickable, header, label, node, sprite, \
    text_node

OVERLAY_LAYER = "Vistra2"
FIELD_TEXT = [0.1, 0.1, 0.12, 1]


class Ids:
    """Object and component ids of one document, for the fields that name a node."""

    def __init__(self, start):
        self.next = start

    def take(self):
        self.next += 1
        return self.next


def with_id(thing, ident):
    thing["id"] = ident
    return thing


def input_field(ids, name, position, prompt, password=False, width=420):
    text = ids.take()
    field_label = with_id(label("", width - 24, 30, 5, size=20, colour=FIELD_TEXT), text)
    field_label["fields"]["alignment"] = "left"
    background = sprite("UI_white", width, 44, 4, sliced=False)
    background["fields"]["color"] = [0.93, 0.9, 0.82, 1]
    prompt_label = label(prompt, width, 24, 4, size=16, colour=BODY)
    prompt_label["fields"]["alignment"] = "left"
    return node(name, position, [
        background,
        {"type": "BoxCollider", "fields": {"size": [width, 44, 0]}},
        {"type": "ui::InputField", "fields": {"label": {"ref": text}, "password": password, "char_limit": 128,
                                              "active_text_color": FIELD_TEXT}},
    ], [node("Text", None, [field_label]), node("Prompt", (0, 36), [prompt_label])])


def toggle(ids, name, position):
    mark = ids.take()
    return node(name, position, [
        sprite("UI_slot", 36, 36, 4),
        {"type": "BoxCollider", "fields": {"size": [36, 36, 0]}},
        {"type": "ui::Toggle", "fields": {"value": False, "active_sprite": {"ref": mark}}},
        {"type": "UIToggleClick", "fields": {}},
    ], [node("Check", None, [with_id(sprite("UI_checkmark", 30, 30, 5, sliced=False), mark)])])


def toggle_text(name, text, position, width, height, size, link):
    # A toggle's text; the legal ones open their document when touched.
    text_label = label(text, width, height, 4, size=size, colour=BODY, overflow="shrink", lines=4)
    text_label["fields"]["alignment"] = "left"
    components = [text_label]
    if link:
        components += [{"type": "BoxCollider", "fields": {"size": [width, height, 0]}},
                       {"type": "UIButtonClick", "fields": {}}]
    return node(name, position, components)


def query(name, position):
    return node(name, position, [sprite("UI_slot", 40, 40, 4)] + clickable(40, 40),
                [text_node("Label", "?", None, 30, 30, 5, size=22, bold=True)])


def opening_page(ids):
    return node("OpeningPage", None, None, [
        text_node("PleaseRegisterLabel", "", (0, 180), 640, 56, 3, size=20, colour=BODY, overflow="clamp", lines=2),
        query("SignInQuery", (-290, 110)),
        button("SignInPageButton", (-150, 110), "Sign in", width=200),
        text_node("OR", "or", (0, 110), 60, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        button("RegisterPageButton", (150, 110), "Register", width=200),
        query("RegisterQuery", (290, 110)),
        button("FacebookButton", (0, 50), "Social log in", width=240, active=False),
        query("FacebookQuery", (150, 50)),
        toggle(ids, "MarketingToggle", (-330, -10)),
        toggle_text("MarketingText", "", (20, -10), 620, 76, 13, False),
        toggle(ids, "PrivacyToggle", (-330, -75)),
        toggle_text("PrivacyText", "", (20, -75), 620, 36, 17, True),
        toggle(ids, "TOSToggle", (-330, -120)),
        toggle_text("TOSText", "", (20, -120), 620, 36, 17, True),
        text_node("SkipRegistrationWarning", "", (0, -175), 640, 44, 3, size=15, colour=[1, 0.8, 0.6, 1],
                  overflow="clamp", lines=2),
    ])


def link_button(name, position, width=300):
    return node(name, position, [
        {"type": "ui::Widget", "fields": {"width": width, "height": 36, "depth": 3}},
        {"type": "BoxCollider", "fields": {"size": [width, 36, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [0.8, 0.9, 1, 1], "duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
    ], [text_node("Label", "", None, width, 32, 4, size=18)])


def login_page(ids):
    return node("LoginPage", None, None, [
        text_node("SignInLabel", "", (0, 175), 600, 34, 3, size=20, bold=True, colour=BODY),
        input_field(ids, "EmailInput", (0, 100), "E-mail"),
        input_field(ids, "PasswordInput", (0, 15), "Password", password=True),
        button("SignInButton", (0, -65), "Sign in", width=220),
        link_button("ForgotPassword", (0, -130)),
    ], active=False)


def register_page(ids):
    submit = button("RegisterButton", (0, -120), "", width=220)
    submit["children"][0]["name"] = "RegisterLabel"
    return node("RegisterPage", None, None, [
        input_field(ids, "EmailInput", (0, 150), "E-mail"),
        input_field(ids, "ConfirmEmailInput", (0, 70), "Confirm e-mail"),
        input_field(ids, "PasswordInput", (0, -10), "Password", password=True),
        query("PasswordQuery", (250, -10)),
        submit,
    ], active=False)


def message_box():
    shade = sprite("UI_white", 760, 540, 20, sliced=False)
    shade["fields"]["color"] = [0, 0, 0, 0.55]
    ok = button("OKButton", (0, -80), "", width=160)
    ok["children"][0]["name"] = "OKLabel"
    for tree in [ok] + ok["children"]:
        for component in tree.get("components", []):
            if "depth" in component.get("fields", {}):
                component["fields"]["depth"] += 21
    # The frame's middle lets the page through: an opaque backing below it.
    backing = sprite("UI_white", 470, 250, 21, sliced=False)
    backing["fields"]["color"] = [0.17, 0.19, 0.24, 1]
    # A panel of its own, drawn after the pages.
    return node("MessageBox", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 12}}, shade,
                                     {"type": "BoxCollider", "fields": {"size": [760, 540, 0]}}], [
        node("Backing", None, [backing]),
        node("Frame", None, [sprite("UI_panel_frame", 480, 260, 22)]),
        text_node("HeaderTitle", "", (0, 95), 420, 34, 23, size=22, bold=True, colour=TITLE_GOLD),
        text_node("MessageLabel", "", (0, 15), 420, 110, 23, size=18, colour=BODY, overflow="clamp", lines=5),
        ok,
    ], active=False)


def on_layer(tree, layer):
    tree["layer"] = layer
    for child in tree.get("children", []):
        on_layer(child, layer)
    return tree


def new_registration():
    ids = Ids(600)
    close = button("CloseButton", (0, -235), "", width=180)
    close["children"][0]["name"] = "CloseLabel"
    back = node("CancelOrBack", (345, 235), [sprite("RE_panel_cancel_button", 44, 44, 6, sliced=False)]
                + clickable(44, 44))
    root = node("NewRegistrationNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 10}}], [
        node("Frame", None, [sprite("UI_panel_frame", 760, 540, 0)]),
        header("Registration", 235, width=420),
        back,
        opening_page(ids),
        login_page(ids),
        register_page(ids),
        close,
        message_box(),
    ])
    return {"format": "engine.prefab/1", "root": on_layer(root, OVERLAY_LAYER)}


def registration_successful():
    root = node("RegistrationSuccessfulNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 460, 260, 0)]),
        header("Registration complete", 105),
        text_node("MessageLabel", "", (0, 15), 400, 90, 2, size=20, colour=BODY, overflow="clamp", lines=3),
        button("CloseButton", (0, -85), "Close", width=180),
    ])
    return {"format": "engine.prefab/1", "root": root}


def templates():
    """(node name, document) of each account panel."""
    docs = [("NewRegistrationNode", new_registration()), ("RegistrationSuccessfulNode", registration_successful())]
    for _, doc in docs:
        doc["root"]["active"] = False
    return docs
