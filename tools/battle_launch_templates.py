"""The templates of the battle-launch panels, written by gen_panel_templates.py:
the missions map with its pips, the enemy army cards and the two actions.

Each panel is a node tree in the prefab format whose root bears the panel's
node name; the panel classes find their widgets by the node names used here.
The look is the placeholder art of the interface atlas.
"""
ATLAS = {"asset": "AtlasAndFontMoldexs/UI_Atlas"}
ICONS = {"asset": "AtlasAndFontMoldexs/RE_2DUIIconAtlas"}
FONT = {"asset": "Fonts/Main"}
FONT_BOLD = {"asset": "Fonts/MainBold"}
SHADOW = {"effect": "shadow", "effect_color": [0, 0, 0, 0.6], "effect_distance": [1, 1]}
LAYER = "Vistra"
PANEL_DEPTH = 20
BODY = [0.92, 0.92, 0.95, 1]
TITLE_GOLD = [1, 0.9, 0.62, 1]


def node(name, position=None, components=None, children=None, active=True):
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


def sprite(name, width, height, depth, sliced=True, atlas=ATLAS, colour=None):
    fields = {"atlas": atlas, "sprite_name": name, "type": "sliced" if sliced else "simple",
              "width": width, "height": height, "depth": depth}
    if colour:
        fields["color"] = colour
    return {"type": "ui::Sprite", "fields": fields}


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


def clickable(width, height):
    return [
        {"type": "BoxCollider", "fields": {"size": [width, height, 0]}},
        {"type": "ui::Button", "fields": {"hover_color": [1.0, 0.95, 0.85, 1], "pressed_color": [0.75, 0.72, 0.68, 1],
                                          "duration": 0.1}},
        {"type": "UIButtonClick", "fields": {}},
        {"type": "SONQUIButtonSound", "fields": {"soundEventClick": "global_ui_button_click"}},
    ]


def button(name, position, text, red=False, width=170, height=52, active=True):
    return node(name, position, [sprite("UI_button_red" if red else "UI_button", width, height, 3)]
                + clickable(width, height),
                [text_node("Label", text, None, width - 20, height - 16, 4, size=20, bold=True)], active=active)


def icon_button(name, position, picture, size=44):
    return node(name, position, [sprite(picture, size, size, 6, sliced=False)] + clickable(size, size))


def grid(cell_width, cell_height=60):
    return {"type": "UIGridExtended", "fields": {"arrangement": "Horizontal", "cellWidth": cell_width,
                                                 "cellHeight": cell_height}}


def header(title, y, width=360):
    return node("Header", (0, y), [sprite("UI_header", width, 46, 1)],
                [text_node("Title", title, None, width - 30, 34, 2, size=24, bold=True, colour=TITLE_GOLD)])


def card(name, position, size=64, with_button=True):
    # An army card: its slot, the unit's portrait and a highlight ring.
    components = [sprite("UI_slot", size, size, 4)] + (clickable(size, size) if with_button else [])
    return node(name, position, components, [
        node("highlight", None, [sprite("UI_header", size + 10, size + 10, 3, colour=[1, 0.85, 0.3, 1])],
             active=False),
        node("icon", None, [sprite("portrait_swordsman", size - 6, size - 6, 5, sliced=False)], active=False),
    ])


def army_cards(prefix, centre, size=64, gap=8, with_button=True):
    # Card X * 3 + Y: the line X from left (front) to right, the lane Y from
    # top to bottom.
    cards = []
    step = size + gap
    for x in range(3):
        for y in range(3):
            cards.append(card(f"{prefix}{x * 3 + y}", (centre[0] + (x - 1) * step, centre[1] - (y - 1) * step),
                              size, with_button))
    return cards


def reinforcement_markers(centre, size=64, gap=8):
    step = size + gap
    markers = []
    for lane in range(3):
        markers.append(node(f"Reinforcements{lane}", (centre[0] + 2 * step - 10, centre[1] - (lane - 1) * step),
                            [sprite("UI_slot", 34, 34, 4, colour=[0.75, 0.55, 0.35, 1])] + clickable(34, 34),
                            [text_node("Label", "+", None, 30, 30, 5, size=22, bold=True)], active=False))
    return markers


def pip(name, position, pip_type):
    # A mission pip on the map: a coloured disc, the battle icon and the
    # selection ring; hidden until the panel gives it a mission.
    return node(name, position, [
        {"type": "ui::Widget", "fields": {"width": 52, "height": 52, "depth": 6}},
        {"type": "BattlePip", "fields": {"PipType": pip_type}},
    ] + clickable(52, 52), [
        node("Highlight", None, [sprite("UI_header", 64, 64, 6, colour=[1, 0.9, 0.4, 1])], active=False),
        node("Background", None, [sprite("UI_slot", 48, 48, 7)]),
        node("Icon", None, [sprite("RE_icon_battle", 34, 34, 8, sliced=False, atlas=ICONS)]),
    ], active=False)


# Inland pips over the land, beach pips along the coast at the map's bottom.
LAND_PIPS = [(-330, 130), (-190, 165), (-90, 80), (-260, 30), (-140, -20), (-330, -70)]
BEACH_PIPS = [(-360, -120), (-230, -125), (-100, -118)]


def land_map():
    # The map picture: green land above a sandy coast and the sea.
    return node("Map", (-225, 0), None, [
        node("MapFrame", None, [sprite("UI_slot", 432, 432, 1)]),
        node("Sea", (0, -150), [sprite("UI_white", 410, 110, 2, sliced=False, colour=[0.25, 0.45, 0.7, 1])]),
        node("Land", (0, 55), [sprite("UI_white", 410, 300, 3, sliced=False, colour=[0.38, 0.55, 0.3, 1])]),
        node("Coast", (0, -120), [sprite("UI_white", 410, 50, 4, sliced=False, colour=[0.85, 0.75, 0.5, 1])]),
    ])


def missions_battle():
    pips = [pip(f"Pip{i}", p, "InLand") for i, p in enumerate(LAND_PIPS)]
    pips += [pip(f"Pip{len(LAND_PIPS) + i}", p, "Beach") for i, p in enumerate(BEACH_PIPS)]
    right = 230
    root = node("MissionsBattleNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 940, 600, 0)]),
        node("Header", (0, 272), [sprite("UI_header", 380, 46, 1)],
             [text_node("Title", "Missions", None, 350, 34, 2, size=24, bold=True, colour=TITLE_GOLD)]),
        icon_button("Exit", (430, 262), "RE_panel_cancel_button"),
        land_map(),
        text_node("MapTitle", "Select a mission", (-225, 228), 420, 30, 5, size=20, bold=True),
        node("Pips", None, None, pips),
        node("BattleHeader", (right, 210), None, [
            text_node("BattleTitle", "", None, 420, 34, 5, size=24, bold=True, colour=TITLE_GOLD),
        ], active=False),
        text_node("BattleDescription", "", (right, 160), 420, 60, 5, active=False, size=16, colour=BODY,
                  overflow="clamp", lines=3),
        node("Separator", (right, 122), [sprite("UI_white", 400, 3, 5, sliced=False, colour=[0.8, 0.7, 0.45, 1])],
             active=False),
        node("Difficulty", (right, 102), None, [
            text_node("DifficultyLabel", "Difficulty", (-105, 0), 190, 28, 5, active=False, size=18, colour=BODY),
            text_node("DifficultyValue", "", (105, 0), 190, 28, 5, active=False, size=18, bold=True),
        ], active=False),
        node("Reward", (right, 72), None, [
            text_node("RewardLabel", "Reward", (-105, 0), 190, 28, 5, active=False, size=18, colour=BODY),
            text_node("RewardValue", "", (50, 0), 110, 28, 5, active=False, size=18, bold=True),
            text_node("RewardExpValue", "", (160, 0), 100, 28, 5, active=False, size=18, bold=True),
        ], active=False),
        text_node("OpposingArmyTitle", "Opposing army", (right, 42), 420, 28, 5, size=18, bold=True),
    ] + army_cards("card", (right - 30, -84)) + reinforcement_markers((right - 30, -84)) + [
        text_node("UnitTitle", "", (right, -192), 420, 28, 5, size=18, bold=True, active=False),
        node("Buttons", (right - 90, -250), [grid(190, 60)], [
            button("ChangeButton", None, "Change", active=False),
            button("BattleButton", None, "Battle", active=False),
        ]),
    ])
    return {"format": "engine.prefab/1", "root": root}


LOOT_ROWS = [("Gold", "RE_resource_gold"), ("Silver", "RE_resource_silver"), ("Food", "RE_resource_food"),
             ("Stone", "RE_resource_stone"), ("Wood", "RE_resource_wood")]


def raiders_invaders():
    # The notice: the army's picture beside its name and the text; below it
    # the locate button (an attack) or the rows of what was taken (a looting).
    rows = [node(name, None, [sprite(picture, 36, 36, 4, sliced=False)],
                 [text_node("Label", "0", (42, 0), 60, 30, 5, size=20, bold=True)]) for name, picture in LOOT_ROWS]
    root = node("RaidersInvadersNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 620, 400, 0)]),
        header("", 172),
        node("Image", (-200, 40), [sprite("RE_icon_raider", 140, 140, 3, sliced=False, atlas=ICONS)]),
        node("Info", (80, 50), None, [
            node("Header", (0, 70), None, [text_node("Label", "", None, 380, 34, 4, size=22, bold=True,
                                                     colour=TITLE_GOLD)]),
            text_node("Text", "", (0, -10), 380, 110, 4, size=18, colour=BODY, overflow="clamp", lines=5),
        ]),
        node("BottomSection", (0, -100), None, [
            button("LocateButton", (0, 0), "Locate"),
            node("Grid", (-200, 0), [grid(100, 44)], rows, active=False),
        ]),
        button("Confirm", (0, -165), "OK"),
    ])
    return {"format": "engine.prefab/1", "root": root}


def invader_card(d, position, size=64):
    # A camp army card: its background, the unit's portrait and a highlight,
    # each named with the card's number.
    return node(f"card{d}", position, [sprite("UI_slot", size, size, 4)] + clickable(size, size), [
        node(f"background{d}", None, [sprite("UI_slot", size - 4, size - 4, 4)]),
        node(f"highlight{d}", None, [sprite("UI_header", size + 10, size + 10, 3, colour=[1, 0.85, 0.3, 1])],
             active=False),
        node(f"icon{d}", None, [sprite("portrait_swordsman", size - 6, size - 6, 5, sliced=False)], active=False),
    ])


def enemy_invader():
    # Left: the camp's picture, its army's name, the text and the time left;
    # right: the army, its difficulty and rewards; below, pay or fight.
    left, right, size, gap = -220, 200, 64, 8
    step = size + gap
    cards = [invader_card(x * 3 + y, (right + (x - 1) * step, -30 - (y - 1) * step), size)
             for x in range(3) for y in range(3)]
    root = node("EnemyInvaderNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 900, 560, 0)]),
        node("TitleHeader", (0, 250), [sprite("UI_header", 380, 46, 1)],
             [text_node("Title", "", None, 350, 34, 2, size=24, bold=True, colour=TITLE_GOLD)]),
        icon_button("EnemyTowerExit", (410, 240), "RE_panel_cancel_button"),
        node("Portrait", (left, 130), [sprite("RE_icon_raider", 130, 130, 3, sliced=False, atlas=ICONS)]),
        text_node("LeftTitle", "", (left, 45), 380, 32, 4, size=22, bold=True, colour=TITLE_GOLD),
        text_node("Text", "", (left, -20), 380, 90, 4, size=17, colour=BODY, overflow="clamp", lines=4),
        text_node("TimeLabel", "Time left", (left - 80, -90), 200, 28, 4, size=18, colour=BODY),
        text_node("TimeValue", "", (left + 90, -90), 160, 28, 4, size=18, bold=True),
        text_node("RightTitle", "Opposing army", (right, 190), 380, 30, 4, size=20, bold=True),
        text_node("DifficultyLabel", "Difficulty", (right - 100, 150), 180, 28, 4, size=18, colour=BODY),
        text_node("DifficultyValue", "", (right + 90, 150), 180, 28, 4, size=18, bold=True),
        text_node("RewardLabel", "Reward", (right - 100, 118), 180, 28, 4, size=18, colour=BODY),
        text_node("RewardValue", "", (right + 50, 118), 110, 28, 4, size=18, bold=True),
        text_node("RewardExpValue", "", (right + 150, 118), 100, 28, 4, size=18, bold=True),
    ] + cards + reinforcement_markers((right, -30)) + [
        text_node("UnitTitle", "", (right, -140), 380, 28, 4, size=18, bold=True),
        node("Tribute", (-120, -220), [sprite("UI_button", 220, 56, 3)] + clickable(220, 56), [
            text_node("Label", "Tribute", (0, 10), 200, 24, 4, size=18, bold=True),
            text_node("Amount", "", (0, -12), 200, 24, 4, size=18, bold=True),
        ]),
        button("Battle", (120, -220), "Battle", red=True, width=220, height=56),
    ])
    return {"format": "engine.prefab/1", "root": root}


COST_LABELS = ["Gold", "Silver", "Food", "Stone", "Wood"]
COST_PICTURES = {"Gold": "RE_resource_gold", "Silver": "RE_resource_silver", "Food": "RE_resource_food",
                 "Stone": "RE_resource_stone", "Wood": "RE_resource_wood"}


def enemy_tower():
    # The lord's portrait and speech, then the two routes to the region:
    # the tribute with its cost, or the renown with its requirement.
    cost_items = []
    for name in COST_LABELS:
        cost_items.append(node(f"{name}Cost", None, [sprite(COST_PICTURES[name], 32, 32, 4, sliced=False)],
                               [text_node(f"{name}Amount", "0", (40, 0), 70, 28, 5, size=18, bold=True)]))
    root = node("EnemyTowerNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 760, 540, 0)]),
        header("", 240),
        icon_button("Exit", (345, 230), "RE_panel_cancel_button"),
        node("Portrait", (-260, 120), [sprite("RE_advisor_portrait", 130, 130, 3, sliced=False, atlas=ICONS)]),
        text_node("LordSectionTitleLabel", "", (80, 170), 480, 32, 4, size=22, bold=True, colour=TITLE_GOLD),
        text_node("LordSectionTextLabel", "", (80, 100), 480, 100, 4, size=17, colour=BODY, overflow="clamp",
                  lines=4),
        node("OpenOptions", (0, -60), [grid(360, 200)], [
            node("TributeSection", None, None, [
                text_node("TributeSectionTitleLabel", "Pay tribute", (0, 60), 320, 30, 4, size=20, bold=True),
                node("Costs", (-110, 10), [grid(110, 40)], cost_items),
            ]),
            node("RenownSection", None, None, [
                text_node("RenownSectionTitleLabel", "Use renown", (0, 60), 320, 30, 4, size=20, bold=True),
                text_node("RenownSectionTextLabel", "", (0, 10), 320, 60, 4, size=16, colour=BODY, overflow="clamp",
                          lines=3),
            ]),
        ]),
        text_node("OrLabel", "or", (0, -50), 80, 30, 4, size=20, bold=True),
        node("CenterButtons", (0, -215), [grid(360, 60)], [
            button("1 TributeButton", None, "Pay tribute", width=220),
            button("2 RenownButton", None, "Use renown", width=220),
        ]),
    ])
    return {"format": "engine.prefab/1", "root": root}


def quest_pip(j, position):
    return node(f"Pip{j}", position, [
        {"type": "ui::Widget", "fields": {"width": 56, "height": 56, "depth": 6}},
        {"type": "BattleIndex", "fields": {"Index": j}},
    ] + clickable(56, 56), [
        node("Highlight", None, [sprite("UI_header", 68, 68, 6, colour=[1, 0.9, 0.4, 1])], active=False),
        node("Background", None, [sprite("UI_slot", 52, 52, 7)]),
        node("Icon", None, [sprite("RE_icon_battle", 36, 36, 8, sliced=False, atlas=ICONS)]),
    ])


def road(j, a, b):
    # A road piece halfway between two pips, leading to pip j + 1.
    return node(f"Arrow{j}", ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2),
                [sprite("UI_white", 40, 8, 5, sliced=False, colour=[0.85, 0.75, 0.5, 1])])


QUEST_ROUTES = [[(-330, 120), (-220, 40), (-300, -60), (-160, -130)],
                [(-340, -120), (-240, -20), (-120, 60), (-200, 150)]]


def quest_map(i):
    points = QUEST_ROUTES[i % len(QUEST_ROUTES)]
    children = [node("Land", (-240, 0), [sprite("UI_white", 400, 400, 2, sliced=False, colour=[0.45, 0.55, 0.32, 1])])]
    children += [road(j, points[j], points[j + 1]) for j in range(3)]
    children += [quest_pip(j, p) for j, p in enumerate(points)]
    return node(f"Map{i}", None, None, children, active=False)


def quest_battle(maps=3):
    right = 230
    root = node("QuestBattleNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 940, 600, 0)]),
        header("Battle Quests", 272, 380),
        icon_button("Exit", (430, 262), "RE_panel_cancel_button"),
        node("MapFrame", (-240, 0), [sprite("UI_slot", 420, 420, 1)]),
    ] + [quest_map(i) for i in range(maps)] + [
        text_node("QuestTitleLabel", "", (-240, 228), 420, 30, 5, size=20, bold=True),
        node("BattleHeader", (right, 210), None, [
            text_node("BattleTitleLabel", "", None, 420, 34, 5, size=24, bold=True, colour=TITLE_GOLD),
        ], active=False),
        text_node("BattleDescription", "", (right, 160), 420, 60, 5, active=False, size=16, colour=BODY,
                  overflow="clamp", lines=3),
        node("Separator", (right, 122), [sprite("UI_white", 400, 3, 5, sliced=False, colour=[0.8, 0.7, 0.45, 1])],
             active=False),
        node("DescriptionSection", (right, 0), None, [
            node("Difficulty", (0, 102), None, [
                text_node("DifficultyLabel", "Difficulty", (-105, 0), 190, 28, 5, active=False, size=18,
                          colour=BODY),
                text_node("DifficultyValue", "", (105, 0), 190, 28, 5, active=False, size=18, bold=True),
            ], active=False),
            node("Reward", (0, 72), None, [
                text_node("RewardLabel", "Reward", (-105, 0), 190, 28, 5, active=False, size=18, colour=BODY),
                text_node("RewardValue", "", (50, 0), 110, 28, 5, active=False, size=18, bold=True),
                text_node("RewardExpValue", "", (160, 0), 100, 28, 5, active=False, size=18, bold=True),
            ], active=False),
        ]),
        node("ArmySection", (right, 0), None, [
            text_node("OpposingArmyTitle", "Opposing army", (0, 42), 420, 28, 5, size=18, bold=True),
            text_node("UnitTitle", "", (0, -192), 420, 28, 5, size=18, bold=True, active=False),
        ]),
    ] + army_cards("card", (right - 30, -84)) + reinforcement_markers((right - 30, -84)) + [
        button("BattleButton", (right, -250), "Battle", active=False),
    ])
    return {"format": "engine.prefab/1", "root": root}


def sword(name, position, angle):
    # A blade with its cross-guard, leaning by the angle; hidden until it flies in.
    blade = node(name, position, [sprite("UI_white", 10, 110, 7, sliced=False, colour=[0.86, 0.88, 0.92, 1])], [
        node("Guard", (0, -32), [sprite("UI_white", 36, 8, 8, sliced=False, colour=TITLE_GOLD)]),
        node("Grip", (0, -46), [sprite("UI_white", 8, 20, 8, sliced=False, colour=[0.45, 0.3, 0.18, 1])]),
    ], active=False)
    blade["euler"] = [0, 0, angle]
    return blade


def duel_battle():
    # The player's army on the left, the opponent's on the right, the search
    # button, the connection pips and the countdown between them.
    pips = [node(f"Pip{i}", ((i - 2) * 26, 0), [sprite("UI_white", 20, 20, 6, sliced=False)]) for i in range(5)]
    root = node("DuelBattleNode", None, [{"type": "ui::Panel", "fields": {"depth": PANEL_DEPTH}}], [
        node("Frame", None, [sprite("UI_panel_frame", 940, 600, 0)]),
        header("Duel", 272, 380),
        text_node("TopMessage", "", (0, 215), 600, 32, 5, size=22, bold=True),
        node("Player", (-270, 0), None, [
            node("PlayerPortrait", (0, 140), [{"type": "ui::TextureWidget", "fields": {"width": 112, "height": 144,
                                                                                     "depth": 4, "color": [0.2, 0.22, 0.28, 1]}}]),
            text_node("PlayerName", "", (0, 52), 300, 30, 5, size=20, bold=True, colour=TITLE_GOLD),
            text_node("PlayerArmyTitle", "Your army", (0, 20), 300, 28, 5, size=18, bold=True),
        ] + army_cards("PlayerCard", (0, -90), with_button=False)),
        node("Opponent", (270, 0), None, [
            node("OpponentPortrait", (0, 140), [{"type": "ui::TextureWidget", "fields": {"width": 112, "height": 144,
                                                                                       "depth": 4, "color": [0.2, 0.22, 0.28, 1]}}]),
            text_node("OpponentName", "", (0, 52), 300, 30, 5, size=20, bold=True, colour=TITLE_GOLD),
        ], active=False),
        text_node("OpposingArmyTitle", "Enemy army", (270, 20), 300, 28, 5, size=18, bold=True),
    ] + army_cards("EnemyCard", (270, -90)) + [
        node("SearchIcon", (0, 60), [sprite("RE_icon_prospect", 60, 60, 6, sliced=False, atlas=ICONS,
                                            colour=[1, 1, 1, 0])]),
        node("Glow", (0, 60), [{"type": "ui::TextureWidget", "fields": {"width": 48, "height": 48, "depth": 4,
                                                                          "color": [1, 1, 1, 0.75]}}], active=False),
        node("Shield", (0, 60), [sprite("RE_icon_battle", 90, 90, 5, sliced=False, atlas=ICONS)]),
        sword("LeftSword", (-18, 60), -40),
        sword("RightSword", (18, 60), 40),
        text_node("Connection", "Checking connection", (0, -40), 240, 28, 5, size=16, colour=BODY),
        node("ConnectionPips", (0, -70), None, pips),
        text_node("CountDown", "", (0, -40), 120, 80, 7, size=60, bold=True, active=False),
        node("Search", (0, -160), [sprite("UI_button", 200, 56, 3)] + clickable(200, 56), [
            text_node("Label", "Search", (15, 0), 150, 36, 4, size=20, bold=True),
            node("Icon", (-75, 0), [sprite("RE_icon_prospect", 34, 34, 5, sliced=False, atlas=ICONS)]),
        ]),
        button("Cancel", (0, -235), "Close", red=True),
    ])
    # The pips are the first child of the connection label.
    connection = next(c for c in root["children"] if c["name"] == "Connection")
    holder = next(c for c in root["children"] if c["name"] == "ConnectionPips")
    root["children"].remove(holder)
    holder["position"] = [0, -30, 0]
    connection["children"] = [holder]
    return {"format": "engine.prefab/1", "root": root}


def templates():
    """(node name, document) of each battle-launch panel; all are modal."""
    docs = [("MissionsBattleNode", missions_battle()), ("RaidersInvadersNode", raiders_invaders()),
            ("EnemyInvaderNode", enemy_invader()), ("EnemyTowerNode", enemy_tower()),
            ("QuestBattleNode", quest_battle()), ("DuelBattleNode", duel_battle())]
    for _, doc in docs:
        doc["root"]["active"] = False
    return docs
