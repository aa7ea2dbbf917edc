"""The templates of the friends panel, the hero chronicle, the church's pledge,
the court's advisors and the daily reward calendar, written by
gen_panel_templates.py.

Each panel is a node tree in the prefab format whose root bears the panel's
node name; the panel classes find their widgets by the node names used here.
The look is the placeholder art of the interface and realm icon atlases.
"""
from battle_launch_templates import (ATLAS, BODY, ICONS, PANEL_DEPTH, TITLE_GOLD, button, clickable, header, label,
                                     node, sprite, text_node)

KIT = {"asset": "AtlasAndFontMoldexs/RE_2DUIKitAtlas"}
WHITE_FIELD = [0.93, 0.9, 0.82, 1]
DARK_TEXT = [0.1, 0.1, 0.12, 1]


def icon(name, width, height, depth, colour=None):
    return sprite(name, width, height, depth, sliced=False, atlas=ICONS, colour=colour)


def grid(cell_width, cell_height, arrangement="Horizontal"):
    return {"type": "UIGridExtended", "fields": {"arrangement": arrangement, "cellWidth": cell_width,
                                                 "cellHeight": cell_height}}


def texture(width, height, depth, colour=(0.2, 0.22, 0.28, 1)):
    return {"type": "ui::TextureWidget", "fields": {"width": width, "height": height, "depth": depth,
                                                    "color": list(colour)}}


def panel_root(name, children, depth=PANEL_DEPTH):
    root = node(name, None, [{"type": "ui::Panel", "fields": {"depth": depth}}], children, active=False)
    return {"format": "engine.prefab/1", "root": root}


def frame(width=760, height=470, name="FrameBackground"):
    return node(name, None, [sprite("UI_panel_frame", width, height, 0)])


def exit_button(position=(350, 215)):
    return button("Exit", position, "X", red=True, width=48, height=48)


def waiting_section(name):
    return node(name, None, None, [
        node("WaitingIcon", (0, 0), [icon("RE_icon_shop_busy", 72, 72, 5)]),
    ], active=False)


# ---- friends ----------------------------------------------------------------------------------------

def friend_item():
    # The item's slot gives the grid its size; the background takes the selection's colour.
    return node("Item", None, [sprite("UI_slot", 300, 58, 3)] + clickable(300, 58), [
        node("Background", None, [sprite("UI_white", 292, 50, 4, sliced=False, colour=[0.3, 0.32, 0.4, 1])]),
        node("Crest", (-120, 0), [texture(40, 48, 6)]),
        text_node("Name", "", (10, 9), 190, 24, 6, size=17, bold=True),
        text_node("Status", "", (10, -13), 190, 20, 6, size=14, colour=BODY),
    ])


def name_entry_popup():
    entry = node("NamePlate", (0, 0), [sprite("UI_white", 320, 48, 23, sliced=False, colour=WHITE_FIELD),
                                       {"type": "BoxCollider", "fields": {"size": [320, 48, 0]}},
                                       {"type": "ui::InputField", "fields": {"label": {"ref": 961}, "char_limit": 20,
                                                                            "active_text_color": DARK_TEXT}}],
                 [node("Text", None, [dict(label("", 300, 34, 24, size=22, bold=True, colour=DARK_TEXT), id=961)])])
    return node("FriendsNameSetupNode", None, None, [
        node("Frame", None, [sprite("UI_panel_frame", 460, 300, 20)]),
        node("Header", (0, 140), [sprite("UI_header", 320, 46, 21)],
             [text_node("Title", "Add a friend", None, 290, 34, 22, size=24, bold=True, colour=TITLE_GOLD)]),
        text_node("Message", "", (0, 70), 400, 60, 22, size=18, colour=BODY, overflow="clamp", lines=2),
        entry,
        text_node("BackgroundMessage", "", (0, 0), 300, 34, 25, size=20, colour=[0.45, 0.42, 0.38, 1]),
        raise_button(button("Back", (-100, -100), "Back", red=True, width=160)),
        raise_button(button("Confirm", (100, -100), "Add", width=160)),
    ], active=False)


def raise_button(tree, by=20):
    # The popups draw above the panel's own widgets.
    for component in tree.get("components", []):
        if "depth" in component.get("fields", {}):
            component["fields"]["depth"] += by
    for child in tree.get("children", []):
        raise_button(child, by)
    return tree


def confirm_popup():
    back = raise_button(button("Back", (0, 0), "Back", red=True, width=160))
    confirm = raise_button(button("Confirm", (180, 0), "Confirm", width=160))
    return node("ConfirmCancelNode", None, None, [
        node("Frame", None, [sprite("UI_panel_frame", 460, 300, 20)]),
        text_node("Title", "", (0, 115), 400, 36, 22, size=24, bold=True, colour=TITLE_GOLD),
        text_node("Message", "", (0, 30), 400, 90, 22, size=18, colour=BODY, overflow="clamp", lines=3),
        node("Buttons", (-90, -90), [grid(180, 60)], [back, confirm]),
    ], active=False)


def friends():
    actions = [button("AddButton", (0, 0), "Add friend", width=150, height=44),
               button("AcceptButton", (0, 0), "Accept", width=150, height=44),
               button("RemoveButton", (0, 0), "Remove", red=True, width=150, height=44),
               button("BlockButton", (0, 0), "Block", red=True, width=150, height=44),
               button("DuelButton", (0, 0), "Duel", width=150, height=44)]
    actions[-1]["children"].append(node("Lock", (60, 0), [icon("RE_icon_padlock", 26, 26, 6)], active=False))
    main = node("MainSection", None, None, [
        node("LeftSection", (-190, 0), None, [
            text_node("Title", "Friends", (0, 165), 300, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
            node("Grid", (0, 120), [grid(300, 62, "Vertical")], [friend_item()]),
            node("Buttons", (-80, -165), [grid(160, 50, "Horizontal")] , actions),
        ]),
        node("RightSection", (190, 0), [sprite("UI_slot", 330, 390, 2)], [
            text_node("Name", "", (0, 165), 300, 30, 3, size=22, bold=True, colour=TITLE_GOLD),
        ]),
        node("PortraitImage1", (120, 60), [texture(112, 144, 4)]),
        node("PortraitImage2", (120, 60), [texture(112, 144, 5)]),
        node("CrestImage1", (260, 60), [texture(100, 120, 4)]),
        node("CrestImage2", (260, 60), [texture(100, 120, 5)]),
        text_node("HonorTitle", "", (140, -60), 200, 26, 3, size=17, colour=BODY),
        text_node("Honor", "-", (280, -60), 80, 26, 3, size=20, bold=True),
        text_node("DuelRankTitle", "", (140, -100), 200, 26, 3, size=17, colour=BODY),
        text_node("DuelRank", "-", (280, -100), 80, 26, 3, size=20, bold=True),
    ], active=False)
    # The buttons stack in two rows.
    main["children"][0]["children"][2]["components"][0]["fields"]["maxPerLine"] = 3
    return panel_root("FriendsSetupNode", [
        frame(),
        node("FriendsSetupPanel", None, [sprite("UI_slot", 740, 450, 1)]),
        header("Friends", 215),
        exit_button(),
        waiting_section("UpdatingSection"),
        main,
        name_entry_popup(),
        confirm_popup(),
    ])


# ---- the hero chronicle -----------------------------------------------------------------------------

def hero_display(name, x, title):
    return node(name, (x, 20), [sprite("UI_slot", 340, 330, 2)], [
        text_node("TitleName", title, (0, 140), 320, 30, 3, size=20, bold=True, colour=TITLE_GOLD),
        node("PortraitImage", (-75, 40), [texture(112, 144, 4)]),
        node("CrestImage", (85, 40), [texture(100, 120, 4)]),
        node("Details", (0, -65), None, [
            text_node("Name", "", (0, 0), 320, 30, 3, size=20, bold=True),
            text_node("ActionDesc", "", (0, -30), 320, 26, 3, size=16, colour=BODY),
        ]),
        button("DetailsButton", (0, -135), "Details", width=170, height=44),
    ])


def ranking_row(columns):
    children = [text_node(name, "", (x, 0), width, 26, 5, size=16, bold=(name == "Name"))
                for name, x, width in columns]
    return node("Item", None, [sprite("UI_slot", 680, 34, 3)], children)


def ranking_section(name, top, headers, columns):
    children = list(top)
    for i, (text, x) in enumerate(headers):
        children.append(text_node("Header%d" % (i + 1), text, (x, 90), 150, 26, 3, size=16, bold=True,
                                  colour=TITLE_GOLD))
    children += [
        node("Grid", (0, 55), [grid(680, 36, "Vertical")], [ranking_row(columns)]),
        text_node("InfoText", "", (-60, -190), 520, 36, 3, size=14, colour=BODY, overflow="clamp", lines=2),
        button("Back", (300, -190), "Back", red=True, width=120, height=44),
    ]
    return node(name, None, None, children, active=False)


def heroes():
    saint_columns = [("Pos", -300, 60), ("Name", -120, 260), ("Pledges", 110, 120), ("Prize", 260, 140)]
    duel_columns = [("Pos", -300, 60), ("Name", -140, 240), ("Rank", 40, 100), ("Won", 150, 100), ("Prize", 270, 130)]
    saints = ranking_section("SaintProtectorSection", [
        text_node("YourPledgesTitle", "", (-200, 160), 220, 26, 3, size=16, colour=BODY),
        text_node("YourPledges", "0", (-200, 130), 120, 28, 3, size=20, bold=True),
        text_node("MostPledgesTitle", "", (200, 160), 220, 26, 3, size=16, colour=BODY),
        text_node("MostPledges", "0", (200, 130), 120, 28, 3, size=20, bold=True),
    ], [("Pos", -300), ("Name", -120), ("Pledges", 110), ("Prize", 260)], saint_columns)
    duelists = ranking_section("GreatestDuelistSection", [
        text_node("CurrentTitle", "", (-200, 160), 260, 26, 3, size=16, colour=BODY),
        text_node("CurrentBest", "", (-200, 130), 260, 28, 3, size=18, bold=True),
        text_node("BestTitle", "", (200, 160), 260, 26, 3, size=16, colour=BODY),
        text_node("AllTimeBest", "", (200, 130), 260, 28, 3, size=18, bold=True),
    ], [("Pos", -300), ("Name", -140), ("Rank", 40), ("Won", 150), ("Prize", 270)], duel_columns)
    main = node("MainSection", None, None, [
        hero_display("SaintProtector", -180, "Saint protector"),
        hero_display("GreatestDuelist", 180, "Greatest duelist"),
        node("TimeLeft", (0, -185), None, [
            text_node("Title", "", (-110, 0), 220, 28, 3, size=17, colour=BODY),
        ], active=False),
        text_node("Time", "", (110, -185), 240, 28, 3, size=19, bold=True),
    ], active=False)
    return panel_root("HeroesNode", [
        frame(),
        header("Heroes", 215),
        exit_button(),
        waiting_section("UpdatingSection"),
        main,
        saints,
        duelists,
    ])


# ---- the church's pledge and the court's advisors --------------------------------------------------

RESOURCES = [("Silver", "RE_resource_silver"), ("Food", "RE_resource_food"),
             ("Stone", "RE_resource_stone"), ("Wood", "RE_resource_wood")]


def cost_row(y):
    # One slot per resource: the panel base shows the parent of each amount it fills.
    slots = []
    for i, (name, picture) in enumerate(RESOURCES):
        slots.append(node(name + "Cost", (-120 + i * 80, 0), None, [
            node("Icon", (0, 12), [icon(picture, 34, 34, 4)]),
            text_node(name + "Amount", "0", (0, -20), 76, 24, 4, size=17, bold=True),
        ], active=False))
    return node("Cost", (0, y), None, slots)


def church_pledge():
    pledge = button("PledgeButton", (0, -160), "Pledge", width=200)
    pledge["children"].append(node("Icon", (-75, 0), [icon("RE_icon_pledge", 32, 32, 5)]))
    pledge["children"][0]["position"] = [15, 0, 0]
    return panel_root("ChurchPledgeNode", [
        frame(560, 420),
        header("Pledge", 190),
        exit_button((250, 190)),
        text_node("PledgesMadeTitle", "", (-120, 130), 240, 26, 3, size=17, colour=BODY),
        text_node("PledgesMadeCount", "0", (-120, 100), 120, 30, 3, size=22, bold=True),
        text_node("OrderBonusTitle", "", (120, 130), 240, 26, 3, size=17, colour=BODY),
        text_node("OrderBonusInfo", "", (120, 100), 240, 30, 3, size=18, bold=True),
        text_node("Text", "", (0, 35), 480, 70, 3, size=16, colour=BODY, overflow="clamp", lines=3),
        text_node("PledgeCostTitle", "", (0, -30), 300, 28, 3, size=18, bold=True, colour=TITLE_GOLD),
        cost_row(-80),
        text_node("TimeRemainingInfo", "", (0, -80), 300, 34, 3, size=24, bold=True, active=False),
        pledge,
    ])


def court_advisors():
    offers = []
    for i in range(3):
        offer = node(str(i), None, [sprite("UI_slot", 150, 150, 3)] + clickable(150, 150), [
            text_node("Label", "", (0, 40), 140, 30, 4, size=18, bold=True),
            node("Icon", (-25, -20), [icon("RE_resource_gold", 32, 32, 4)]),
            text_node("Cost", "0", (20, -20), 70, 30, 4, size=20, bold=True),
        ])
        offers.append(offer)
    return panel_root("CourtAdvisorsNode", [
        frame(600, 440),
        node("Banner", (0, 200), [sprite("UI_header", 320, 46, 1)]),
        text_node("Title", "Court advisors", (0, 200), 290, 34, 2, size=24, bold=True, colour=TITLE_GOLD),
        exit_button((270, 200)),
        node("Portrait", (-200, 100), [icon("RE_advisor_portrait", 90, 90, 3)]),
        text_node("Benefits", "", (60, 150), 380, 28, 3, size=18, bold=True, colour=TITLE_GOLD),
        text_node("BenefitsList", "", (60, 85), 400, 100, 3, size=15, colour=BODY, overflow="clamp", lines=4),
        text_node("Duration", "", (0, 10), 400, 28, 3, size=18, bold=True, colour=TITLE_GOLD),
        text_node("TimeLeft", "", (0, -90), 300, 40, 3, size=26, bold=True, active=False),
        node("BuyButtons", (-160, -90), [grid(160, 160)], offers),
    ])


# ---- the daily reward calendar ----------------------------------------------------------------------

def day_card(n):
    rewards = [node(str(k), ((k - 1) * 50, 0), None, [
        node("Icon", (0, 6), [icon("RE_resource_gold", 30, 30, 7)]),
        text_node("Value", "", (0, -17), 48, 18, 7, size=13, bold=True),
    ]) for k in range(3)]
    return node("Day%d" % n, (-300 + (n - 1) * 120, 10), None, [
        node("ResizeableContainer", None, [sprite("UI_slot", 112, 220, 2)] + clickable(112, 220)),
        node("RE_celebration_glow", None, [sprite("RE_glow", 150, 260, 1, sliced=False, atlas=KIT)], active=False),
        node("TitleSection", (0, 90), None, [text_node("Name", "", None, 100, 26, 4, size=17, bold=True,
                                                       colour=TITLE_GOLD)]),
        node("3DSection", (0, 30), None, [node("Model", None, [icon("RE_icon_treasure", 60, 60, 4)])]),
        node("Rewards", (0, -40), None, rewards),
        node("OverlayPanel", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 2}}], [
            node("Cover", None, [sprite("UI_white", 108, 216, 0, sliced=False, colour=[0, 0, 0, 0.55])]),
        ]),
        node("Lock", (0, 30), [icon("RE_icon_padlock", 40, 40, 30)]),
        # The banner hangs from its foot: raised it is clipped away above the card,
        # lowered it covers the card.
        node("Awarded", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH + 4, "clipping": "soft_clip",
                                                                "clip_region": [0, 0, 112, 220],
                                                                "clip_softness": [2, 2]}}], [
            node("Banner", (0, 360), [dict(sprite("UI_header", 108, 214, 1), fields=dict(
                sprite("UI_header", 108, 214, 1)["fields"], pivot="bottom"))]),
            text_node("Claimed", "", (0, -20), 100, 30, 3, size=17, bold=True, colour=TITLE_GOLD, active=False),
        ]),
        node("Bottombanner", (0, -95), [sprite("UI_header", 112, 30, 8)], [
            text_node("Name", "", None, 104, 22, 9, size=13, bold=True, colour=TITLE_GOLD)], active=False),
    ])


def daily_reward():
    return panel_root("DailyRewardNode", [
        frame(780, 480),
        node("Banner", (0, 215), [sprite("UI_header", 360, 46, 1)]),
        text_node("Title", "Daily reward", (0, 215), 330, 34, 2, size=24, bold=True, colour=TITLE_GOLD),
        text_node("TopText", "", (0, 170), 700, 30, 3, size=17, colour=BODY),
        node("RewardTitle", (0, -140), None, [
            text_node("Title", "", (0, 10), 600, 28, 3, size=19, bold=True, colour=TITLE_GOLD),
            text_node("Text", "", (0, -18), 600, 26, 3, size=15, colour=BODY),
        ]),
        button("Claim", (0, -200), "Claim", width=200),
        button("Confirm", (0, -200), "OK", width=200, active=False),
    ] + [day_card(n) for n in range(1, 7)])


def templates():
    """(node name, document) of each panel here; all are modal."""
    return [("FriendsSetupNode", friends()), ("HeroesNode", heroes()), ("ChurchPledgeNode", church_pledge()),
            ("CourtAdvisorsNode", court_advisors()), ("DailyRewardNode", daily_reward())]
