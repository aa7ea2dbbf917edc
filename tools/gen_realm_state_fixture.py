#!/usr/bin/env python3
"""Writes tests/fixtures/realm/mid_game_state.txt: one realm state stream of a
mid-game realm on a 40 x 40 grid (5 x 5 regions of 8 x 8 cells), holding
every section token of the stream in the form the realm server writes it;
tutorial_start_state.txt, a new player's realm on the same layout; and the
town realm the local stand-in servers serve (town_realm_layout.txt,
town_realm_tuning.txt, town_realm_state.txt): a walled town around its
castle with roads out to farms, fields, a sheep farm, a woodcutter in the
forest, a quarry and a bridge over the river, the tutorial done.
The timers and cell lists come from a fixed-seed generator, so the output is
reproducible; run with --check to compare against the committed files."""
import pathlib
import random
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests/fixtures/realm/mid_game_state.txt"
TUTORIAL_OUT = OUT.parent / "tutorial_start_state.txt"
TOWN_LAYOUT_OUT = OUT.parent / "town_realm_layout.txt"
TOWN_TUNING_OUT = OUT.parent / "town_realm_tuning.txt"
TOWN_STATE_OUT = OUT.parent / "town_realm_state.txt"
SIZE = 40

# A blacksmith's structure states up to their end token "E".
BLACKSMITH_STATES = "E"

# Two levies stationed nowhere, both in the formation, one power.
LEVY = "v,{id},Levies,0,0,-1,-1,False,0,False,0,0,0,0,0,0,0,0,0,3,0,0,0,6,None,None,None,None,None,None,6,0,0,0,0,0,0,None,0"
ARMY = ("v,False,0,0,2," + LEVY.format(id=1) + "," + LEVY.format(id=2) +
        ",1,v,SlayThemAll,1,0,0,2,v,1,0,0,v,2,0,2,1,v,SlayThemAll,1,0,0,1,Priest")

# The town's army: five levies, all in the formation, enough to fight.
TOWN_SLOTS = [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1)]
TOWN_ARMY = ("v,False,0,0,5," + ",".join(LEVY.format(id=i + 1) for i in range(5)) +
             ",1,v,SlayThemAll,1,0,0,5," + ",".join(f"v,{i + 1},{x},{y}" for i, (x, y) in enumerate(TOWN_SLOTS)) +
             ",1,v,SlayThemAll,1,0,0,1,Priest")


def timer(rng):
    # The fraction of the time still to run, the whole duration, the paused
    # time and the server's time advance.
    initial = rng.choice([600, 1800, 3600, 7200, 14400])
    return f"{rng.randint(1, 999) / 1000} {initial} 0 0"


def cells(rng, count):
    picked = rng.sample([(x, y) for x in range(SIZE) for y in range(SIZE)], count)
    return sorted(picked)


def terrain_lines(skip):
    """The rest of the realm's ground, from its own fixed-seed generator (so
    the other sections' draws stay as they are): sea along the southern edge
    with a sand shore, rolling land of levels 1 to 4 with dirt patches, ruins
    and trees, a river through a level-2 plateau with wetland beside it, and
    a lake. Only cell types without a structure display."""
    rng = random.Random(41)
    lattice = [[rng.random() for _ in range(7)] for _ in range(7)]

    def smooth(t):
        return t * t * (3 - 2 * t)

    def height(x, y):
        u, v = x / 8.0, y / 8.0
        i, j = int(u), int(v)
        fu, fv = smooth(u - i), smooth(v - j)
        top = lattice[j][i] * (1 - fu) + lattice[j][i + 1] * fu
        bottom = lattice[j + 1][i] * (1 - fu) + lattice[j + 1][i + 1] * fu
        return top * (1 - fv) + bottom * fv

    GRASS, BARREN, CLEARING, RIVERBED, RUINS, SAND, SEA, TREE = 10, 8, 1, 9, 20, 49, 50, 51
    lines = []
    for y in range(SIZE):
        for x in range(SIZE):
            if (x, y) in skip:
                continue
            kind, level, water, wet = GRASS, 2, 0, "I"
            roll = rng.random()
            if y <= 2:
                kind, level, water = SEA, 0, 3
            elif y == 3:
                kind, level = SAND, 0
            elif 18 <= y <= 22 and x <= 30:
                if y == 20:
                    kind, level, water = RIVERBED, 1, 2
                elif y in (19, 21) and 5 <= x <= 9:
                    kind, wet = BARREN, "F"
            elif (x - 30) ** 2 + (y - 31) ** 2 <= 5:
                kind, level, water = RIVERBED, 1, 4
            elif abs(x - 12) <= 3 and abs(y - 14) <= 3:
                kind = TREE if roll < 0.15 else GRASS
            else:
                level = max(1, min(4, int(round(height(x, y) * 4.6 - 0.4))))
                if y == 4:
                    level = 1
                if roll < 0.10:
                    kind = BARREN
                elif roll < 0.16:
                    kind = CLEARING
                elif roll < 0.19:
                    kind = RUINS
                elif roll < 0.27:
                    kind = TREE
            grass = rng.randint(0, 3)
            lines.append(f"B {x} {y} {kind} {level} {grass} 0 {water} {wet} 2 0 15 0")
    return lines


def build(replaced=None):
    """The mid-game stream; `replaced` gives other bodies for some sections
    (the draws stay the same)."""
    rng = random.Random(20261226)
    s = []

    def section(token, body):
        s.append(token)
        s.append(replaced.get(token, body) if replaced else body)

    section("Q", "Normal")
    # The grid's cells that changed: a blacksmith with its item in the
    # crafting section, the grass around it and the ground of every other
    # cell. The grid's own end token "Q" closes the section.
    grid = ["B 12 14 24 2 0 0 0 I 2 0 15 0 " + BLACKSMITH_STATES]
    around = [(11, 14), (13, 14), (12, 13), (12, 15)]
    grid += [f"B {x} {y} 10 2 1 0 0 I 2 0 15 0" for x, y in around]
    grid += terrain_lines({(12, 14)} | set(around))
    section("O", "\n".join(grid) + "\nQ")
    section("C", "Autumn " + timer(rng))
    section("4", "False")
    section("B", "Food 3520 Stone 1875 Silver 940 Wood 2210 CraftingMaterial 12 SilverBracelets 3 Gold 85")
    section("D", "3 2 3 4 6 8 3 10 16 24 3 2 4 6 3 5 8 12")
    section("9", "9 0 1 5 6 2 10 7 11 3 7 8")
    section("J", "7 7 2450 2200 3100 40")
    section("A", "6 5 3")
    section("i", "11")
    section("K", "2 14")
    trees = cells(rng, 420)
    section("E", f"{len(trees)} " + " ".join(f"{x} {y} {timer(rng)}" for x, y in trees))
    grass = cells(rng, 260)
    section("F", f"{len(grass)} " + " ".join(f"{x} {y} {timer(rng)}" for x, y in grass))
    section("H", "False 2 1 3 False -1 8 8 4")
    huts = cells(rng, 12)
    section("M", f"{len(huts)} " + " ".join(f"{x} {y}" for x, y in huts))
    section("u", "2 2 2 9 6")
    section("v", "1 3 2")
    section("w", "1 4 3")
    section("k", "2 2 2 3 3 2 3 3 4 3 9 6 2 9 7 10 6")
    def action(kind, x, y, fraction, seconds):
        # type, version, flags, target x y, source x y, four counters, then
        # the timer
        return f"{kind} 1 0 {x} {y} -1 -1 0 0 0 0 {fraction} {seconds} 0 0 0 "

    # Workers age in the houses and the farms produce; one group per cell.
    workers = cells(rng, 40)
    groups = []
    for x, y in workers:
        group = [action(16, x, y, rng.randint(1, 999) / 1000, 14400), action(6, x, y, rng.randint(1, 999) / 1000, 3600)]
        groups.append(f"{len(group)}\n" + "\n".join(group))
    section("1", f"{len(groups)}\n" + "\n".join(groups))
    # Buildings under construction and upgrade, clearings, one removal.
    busy = cells(rng, 30)
    exclusive = [action(rng.choice([1, 3, 22]), x, y, rng.randint(1, 999) / 1000, rng.choice([600, 3600, 7200]))
                 for x, y in busy]
    section("2", f"{len(exclusive) + 1}\n" + "\n".join(exclusive) + "\nNone 6 5")
    section("3", "2 7 0.5 100 0 0 9 0 0 0 0")
    section("0", "4 7 9 0 0 0 0 0.5 120 0 0 0 0 0 0 2")
    section("5", "Version1 True False 0 3 L2Q1 True False 0 L2Q2 True True 1 P1Q1 DELETE")
    section("6", "True 0")
    section("7", "0 0 10 0")
    section("r", "2 Hunter 0 0 0 0 Shepherd 0.5 3600 0 0")
    section("s", "2 Shepherd 3 4 IrrigationMaster 2 2")
    section("q", "1 Priest")
    section("t", "0.75 7200 0 0")
    section("x", "True False Edmund Valid 0 0 0 2 4 9 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 3")
    section("y", "6 Tavern Market Missions Dueling ArmySlot6 Castle 1 Market")
    section("P", "2 2 7 True 2 Gold 5 Wood 100 True 1 Food 200 False 1 Stone 150 False 0 False 0 False 0 False 0")
    section("f", "True 2 None 0")
    section("h", "v,True,42")
    section("o", "v,1,v,17,Keeper,v;8;1;1;14;4;-1;3;-1;2,v;6;6;13;1;12;5;3,1200,v;False;30,InRealm")
    section("p", "v,Hunter,TrackdownXbeasts,3,2,0")
    section("n", "True SaintProtector 2 Ada_Lovel 2 1 2 1 0 40 3 Bo 0 0 12 19 GreatestDuelist 0 36")
    section("j", "2 True Red_Wolves StartsRaiding 2 3 10 False Grey CompletesLooting 4 1 25 3 Gold 5 Wood 7 Gold 9")
    # One hidden boar spawn tracked once on (6, 6), in (7, 7); then three
    # unread words, 120 hunting seconds, an unread word, the bear, boar and
    # wolf details and three search distances.
    section("l", "1 Boars False 2 1 6 6 0 7 7 0 0 0 120 0 Bears 30 2 4 60 90 1 PineForest Boars 40 3 6 40 70 1 "
                 "DecidForest Wolves 30 2 5 50 80 1 PineForest 3 2 3 4")
    section("8", '"b-17 x" True False True 250 True 2 False True 4 1 3 2 Sir=Bob=Smith False ')
    section("z", "1 2 3 4 5 6 7 8 20 0 17 4")
    section("b", "FishManager 3 spawns")
    section("c", "ForestManager 12 forests")
    section("d", "NaturalResourceManager 4 deposits")
    section("e", "GoldEventControllers 0 running")
    section("I", ARMY)
    # Pickups: a harvest on (5, 7), a tomb's gold and a treasure on (6, 8),
    # two workers for the castle at (2, 2) on (3, 3), a cell whose pickup is
    # gone (7, 7) and a place outside the grid.
    section("G", "5 5 7 1 Food 4 -1 -1 Farm 6 8 2 Gold 1 -1 -1 Tomb 32770 1 -1 -1 Tomb "
                 "3 3 1 Worker 2 2 2 Houses 7 7 0 50 50")
    section("L", "1 12 14 Troopsequipments 0 3 False False Craft 5 6 7 0 0 0 ")
    section("g", "2 Friends TownWallBuilt ")
    section("m", "USD False False True")
    section("R", "4 True 2 True True 600 7200 x 0")
    section("N", "1 Food")
    s.append("a")
    return "\n".join(s) + "\n"


def build_tutorial_start():
    """The realm state a new player's realm starts with, on the same layout:
    the tutorial's starting land (the castle at (4, 7), the river through
    (3, 9) and past (8, 8), trees at (5, 8) and (5, 9), ruins at (7, 8), the
    sea along the south), nothing built or under way, no pickups, the
    starting stores, and the tutorial at the script's third command (the
    server has run the first two, both its own). The player's records are
    those of the mid-game realm, without its pending unlock, master and
    quests."""
    CASTLE_STATES = " F 0 False M 1 2 3 4 65541 E"
    special = {(4, 7): "14 2 0 0 0 I 2 0 15 0" + CASTLE_STATES, (5, 8): "51 2 1 0 0 I 2 0 15 0",
               (5, 9): "51 2 2 0 0 I 2 0 15 0", (7, 8): "20 2 0 0 0 I 2 0 15 0"}
    for x in range(0, 4):
        special[(x, 9)] = "9 1 0 0 2 I 2 0 15 0"
    for x in range(8, 12):
        special[(x, 8)] = "9 1 0 0 2 I 2 0 15 0"
    grid = []
    for y in range(SIZE):
        for x in range(SIZE):
            if (x, y) in special:
                rest = special[(x, y)]
            elif y <= 2:
                rest = "50 0 0 0 3 I 2 0 15 0"
            elif y == 3:
                rest = "49 0 0 0 0 I 2 0 15 0"
            else:
                rest = f"10 2 {(x * 7 + y * 3) % 4} 0 0 I 2 0 15 0"
            grid.append(f"B {x} {y} {rest}")
    sections = {"O": "\n".join(grid) + "\nQ", "B": "Food 500 Stone 300 Silver 100 Wood 400 CraftingMaterial 0 SilverBracelets 0 Gold 10", "7": "0 0 4 2"}
    for empty in ("E", "F", "M", "1", "2", "G", "L"):
        sections[empty] = "0"
    # Nothing waits for a celebration yet: no newly unlocked content, no
    # fulfilled master demand and no realm quest under way.
    sections["y"] = "6 Tavern Market Missions Dueling ArmySlot6 Castle 0"
    sections["q"] = "0"
    sections["5"] = "Version1 True False 0 0"
    return build(sections)


# ---- the town realm of the stand-in servers --------------------------------

T = {"Clearing": 1, "StoneDeposit": 4, "Barren": 8, "Riverbed": 9, "Grass": 10, "PineForest": 11,
     "DecidForest": 12, "Crop": 13, "Base": 14, "Farm": 15, "WoodCutter": 16, "Quarry": 17, "Ruins": 20,
     "Tavern": 21, "Church": 22, "Market": 23, "Blacksmith": 24, "Slums": 25, "Houses": 26, "Mansions": 27,
     "SheepFarm": 28, "Barracks": 31, "BanditCamp": 44, "ArcheryRange": 32, "Path": 36, "Bridge": 39, "Sand": 49, "Sea": 50,
     "Tree": 51}
TOWN_TYPES = {"Base", "Tavern", "Church", "Market", "Blacksmith", "Slums", "Houses", "Mansions"}
# The offset-row grid's neighbours, by direction E, NE, NW, W, SW, SE.
EVEN_DX = (1, 1, 0, -1, 0, 1)
ODD_DX = (1, 0, -1, -1, -1, 0)
DY = (0, 1, 1, 0, -1, -1)
CASTLE = (19, 11)


def neighbour(x, y, direction):
    dx = (ODD_DX if y & 1 else EVEN_DX)[direction]
    return x + dx, y + DY[direction]


def town_grid():
    """The town realm's cells as {(x, y): (type name, level)} and its paths."""
    rng = random.Random(7)
    cells = {}
    for y in range(SIZE):
        for x in range(SIZE):
            if y <= 2:
                cells[(x, y)] = ("Sea", 0)
            elif y == 3:
                cells[(x, y)] = ("Sand", 0)
            elif y == 20 and x <= 30:
                cells[(x, y)] = ("Riverbed", 1)
            else:
                level = 2
                if y >= 27 or x <= 3:
                    level = 3
                if y >= 33 or x <= 1:
                    level = 4
                if y == 4:
                    level = 1
                kind = "Grass"
                roll = rng.random()
                if roll < 0.05:
                    kind = "Tree"
                elif roll < 0.07:
                    kind = "Barren"
                cells[(x, y)] = (kind, level)
    # Forests: pines on the western hills, broadleaves north of the river.
    for y in range(6, 16):
        for x in range(3, 10):
            if (x - 6) ** 2 + (y - 11) ** 2 * 0.6 <= 14 and rng.random() < 0.9:
                cells[(x, y)] = ("PineForest", cells[(x, y)][1])
    for y in range(23, 31):
        for x in range(20, 30):
            if (x - 25) ** 2 * 0.7 + (y - 27) ** 2 <= 12 and rng.random() < 0.9:
                cells[(x, y)] = ("DecidForest", cells[(x, y)][1])
    # The town: the castle, its first ring and part of the second.
    ring1 = [neighbour(*CASTLE, d) for d in range(6)]
    for (x, y), kind in zip(ring1, ["Market", "Houses", "Houses", "Tavern", "Houses", "Church"]):
        cells[(x, y)] = (kind, 2)
    cells[CASTLE] = ("Base", 2)
    ring2 = []
    for c in ring1:
        for d in range(6):
            n = neighbour(*c, d)
            if n != CASTLE and n not in ring1 and n not in ring2:
                ring2.append(n)
    ring2.sort()
    # The road leaves the town eastwards along the castle's row.
    exits = {(CASTLE[0] + 2, CASTLE[1]), (CASTLE[0], CASTLE[1] + 2), (CASTLE[0] - 2, CASTLE[1] - 2)}
    kinds = ["Houses", "Blacksmith", "Houses", "Mansions", "Houses", "Slums", "Houses", "Houses", "Mansions",
             "Houses", "Houses", "Slums"]
    k = 0
    for c in ring2:
        if c in exits:
            continue
        cells[c] = (kinds[k % len(kinds)], 2)
        k += 1
    paths = []

    def road(points):
        for p in points:
            cells[p] = ("Path", cells[p][1] if cells[p][0] != "Riverbed" else 1)
            paths.append(p)

    # East to the farms, north over the river to the woods, south-west to the
    # barracks and the quarry.
    road([(x, CASTLE[1]) for x in range(CASTLE[0] + 2, CASTLE[0] + 9)])
    road([(CASTLE[0], y) for y in range(CASTLE[1] + 2, 20)] + [(CASTLE[0], y) for y in range(21, 24)])
    road([(CASTLE[0] - 2, CASTLE[1] - 2), (CASTLE[0] - 3, CASTLE[1] - 3), (CASTLE[0] - 4, CASTLE[1] - 3),
          (CASTLE[0] - 5, CASTLE[1] - 3), (CASTLE[0] - 6, CASTLE[1] - 3)])
    cells[(CASTLE[0], 20)] = ("Bridge", 1)
    # Farms with their fields at the end of the east road, a sheep farm by
    # the south road.
    for farm in [(CASTLE[0] + 9, CASTLE[1]), (CASTLE[0] + 8, CASTLE[1] + 2)]:
        cells[farm] = ("Farm", 2)
        for d in range(6):
            n = neighbour(*farm, d)
            if cells[n][0] in ("Grass", "Tree", "Barren"):
                cells[n] = ("Crop", 2)
    cells[(CASTLE[0] + 1, CASTLE[1] + 5)] = ("SheepFarm", 2)
    cells[(CASTLE[0], 24)] = ("WoodCutter", 2)
    cells[(CASTLE[0] - 7, CASTLE[1] - 3)] = ("Barracks", 2)
    cells[(CASTLE[0] - 7, CASTLE[1] - 2)] = ("ArcheryRange", 2)
    cells[(CASTLE[0] - 6, CASTLE[1] - 4)] = ("Quarry", 2)
    for p in [(CASTLE[0] - 6, CASTLE[1] - 5), (CASTLE[0] - 7, CASTLE[1] - 5)]:
        cells[p] = ("StoneDeposit", 2)
    cells[(CASTLE[0] + 4, CASTLE[1] - 3)] = ("Ruins", 2)
    # Bandits camp in the clearing west of the pines, past the quarry.
    cells[(CASTLE[0] - 11, CASTLE[1] - 5)] = ("BanditCamp", 2)
    return cells, paths


TOWN_HERDS = [(CASTLE[0] + 2, CASTLE[1] + 6), (CASTLE[0], CASTLE[1] + 6), (CASTLE[0] + 2, CASTLE[1] + 4)]


def town_grid_section(cells, paths):
    path_like = {"Path", "Bridge"}
    lines = []
    for y in range(SIZE):
        for x in range(SIZE):
            kind, level = cells[(x, y)]
            water = {"Sea": 3, "Riverbed": 2}.get(kind, 2 if kind == "Bridge" else 0)
            grass = (x * 7 + y * 3) % 4 if kind == "Grass" else 0
            mobile = 0 if (x, y) in TOWN_HERDS else 2
            words = f"{T[kind]} {level} {grass} 0 {water} I {mobile} 0 15 0"
            if kind == "Base":
                words += " F 0 False M 1 2 3 4 65541 E"
            elif kind == "Blacksmith":
                # Connected to its castle: it may craft.
                words += f" F 0 False N {CASTLE[0]} {CASTLE[1]} None True 0 0 0 0 0 E"
            elif kind in TOWN_TYPES:
                words += " F 0 False N -1 -1 None True 0 0 0 0 0 E"
            elif kind == "Path":
                mask = 0
                for d in range(6):
                    n = neighbour(x, y, d)
                    if n in cells and (cells[n][0] in path_like or cells[n][0] in TOWN_TYPES or
                                       cells[n][0] in ("Farm", "SheepFarm", "WoodCutter", "Barracks", "Quarry")):
                        mask |= 1 << d
                words += f" F 0 False O True {mask} E"
            elif kind == "Bridge":
                words += " F 1 False O True 0 E"
            elif kind in ("PineForest", "DecidForest", "Crop", "Farm", "WoodCutter", "Quarry", "SheepFarm",
                          "Barracks", "ArcheryRange", "StoneDeposit", "BanditCamp"):
                words += " E"
            if mobile == 0:
                words += " F -1 -1 P Sheep 12 20 E"
            lines.append(f"B {x} {y} {words}")
    # Walls between the town and the land around it; where a road leaves,
    # the wall is a gatehouse.
    keys = set()
    for (x, y), (kind, _) in cells.items():
        if kind not in TOWN_TYPES:
            continue
        for d in range(6):
            n = neighbour(x, y, d)
            if n not in cells or cells[n][0] in TOWN_TYPES:
                continue
            a, b = sorted([x | (y << 8), n[0] | (n[1] << 8)])
            keys.add(a | (b << 16))
    lines += [f"C A {key}" for key in sorted(keys)]
    return "\n".join(lines) + "\nQ"


# Regions of 8 x 8 cells, 5 across: the town's (2, 1) is opened last, so the
# camera starts over it.
TOWN_REGION_ORDER = [0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 17, 7, 15, 16, 18, 19, 20, 21, 22, 23, 24]
TOWN_OPENED = 16

# The building records of the layout: one per kind the town holds or the
# construction menu offers. clear, town range, collection range, collected
# resource and grazer, decay, produced resource, collect, rushed,
# acceleration cost, skilled chance, extractable resource, min, max,
# extraction seconds, group count, market age, cattle gold chance, max
# rank, 5 rank seconds, upgrades, 3 skilled workers, 3 extraction values,
# prospect, 3 town sizes, 3 walls, 6 collection values, groups, tributes,
# fill-dam seconds and two costs.
def structure_record(collected="None", produced="None", town_range=0, collect=0, extractable="None"):
    words = [60, town_range, 2,                          # clear seconds, town range, collection range
             collected, "None",                          # collected resource and grazer
             0, produced, collect, collect // 4, 5, 10,  # decay, produced, collect, rushed, cost, skilled chance
             extractable, 1, 3, 600, 0,                  # extracted resource, min, max, seconds, groups
             3600, 0, 3,                                 # market worker age, cattle gold chance, max rank
             600, 900, 1200, 1800, 3600,                 # rank seconds by distance to water
             1, "01:00", 50, 0, 0, 20, 40, 0, 0,         # one upgrade: its time and cost
             0, 0, 0,                                    # skilled workers by tier
             0, 0, 0,                                    # extraction values by tier
             0,                                          # prospect seconds
             6, 10, 16, 3, 5, 8,                         # town sizes and walls by tier
             8, 12, 16, 12, 18, 24,                      # collection values, normal then rushed
             0,                                          # tributes
             0, 0, 0, 0, 0, 0, 0, 0,                     # fill-dam seconds and cost
             0, 0, 0, 5, 0, 0, 0]                        # path connection cost
    return " ".join(str(w) for w in words) + " "


TOWN_STRUCTURES = {
    "Base": structure_record(town_range=2),
    "Farm": structure_record(collected="Food", produced="Food", collect=1800),
    "WoodCutter": structure_record(collected="Wood", produced="Wood", collect=1800),
    "Quarry": structure_record(collected="Stone", produced="Stone", collect=2400, extractable="Stone"),
    "SheepFarm": structure_record(produced="Food", collect=1200),
    "Tavern": structure_record(produced="Gold", collect=3600),
    "Market": structure_record(produced="Gold", collect=3600),
    "Blacksmith": structure_record(produced="Gold", collect=3600),
    "Church": structure_record(),
    "Houses": structure_record(),
    "Slums": structure_record(),
    "Mansions": structure_record(),
    "Barracks": structure_record(),
    "ArcheryRange": structure_record(),
    "Path": structure_record(),
    "Bridge": structure_record(),
}


def build_town_layout():
    regions = f"25 {' '.join(str(r) for r in TOWN_REGION_ORDER)} {TOWN_OPENED - 1} {TOWN_OPENED - 1}"
    records = " ".join(f"{kind} {record}" for kind, record in TOWN_STRUCTURES.items())
    return ("Normal True\n"
            "v,8,0,1,15,0,-1,10,-1,2\n"
            "v,6,6,13,1,12,5,3\n"
            f"{SIZE} {SIZE} 8 8 None\n"
            "0\n"
            f"{len(TOWN_STRUCTURES)} {records}\n"
            "0 \n"
            f"{regions}\n")


def build_town_tuning():
    """The tuning message's sections the town's menus price with: costs
    (gold, silver, food, stone, wood) and times of the buildings. The stand-in
    realm server appends the battle settings section (prices, stat limits,
    masters, rewards and the missions of the state's mission slots 4, 7 and 9),
    built from the battle records in tests/support/stand_in_servers.cpp."""
    kinds = ["Farm", "WoodCutter", "Quarry", "SheepFarm", "Tavern", "Market", "Blacksmith", "Church", "Houses",
             "Slums", "Mansions", "Barracks", "ArcheryRange", "Path", "Base"]
    costs = {"Farm": "0 0 0 20 60", "WoodCutter": "0 0 40 10 0", "Quarry": "0 0 40 0 60", "SheepFarm": "0 0 0 30 80",
             "Tavern": "0 50 0 60 120", "Market": "0 80 0 80 150", "Blacksmith": "0 60 0 120 80",
             "Church": "0 100 0 200 100", "Houses": "0 0 0 40 80", "Slums": "0 0 0 10 30",
             "Mansions": "0 120 0 100 200", "Barracks": "0 40 0 100 150", "ArcheryRange": "0 40 0 80 150",
             "Path": "0 0 0 5 0", "Base": "0 400 0 600 600"}
    lines = ["ConstructionCosts", "1.5", "0.25", str(len(kinds))]
    lines += [f"{kind} {costs[kind]}" for kind in kinds]
    lines += ["0", "0", ""]
    times = " ".join(f"{kind} " + " ".join(["600"] * 12) for kind in kinds)
    lines += ["ConstructionTimes", f"{len(kinds)} {times} "]
    lines += ["CollectionRanges", "2", "Farm 3 1 2 3", "WoodCutter 3 1 2 3"]
    lines += ["DuelValues", "30 "]
    return "\n".join(lines)


def build_town():
    cells, paths = town_grid()
    houses = sorted(p for p, (kind, _) in cells.items() if kind == "Houses")
    farms = sorted(p for p, (kind, _) in cells.items() if kind == "Farm")
    church = next(p for p, (kind, _) in cells.items() if kind == "Church")
    market = next(p for p, (kind, _) in cells.items() if kind == "Market")

    def action(kind, x, y, fraction, seconds):
        return f"{kind} 1 0 {x} {y} -1 -1 0 0 0 0 {fraction} {seconds} 0 0 0 "

    # Workers age in the houses and the farms produce, one group per cell;
    # a house is being built at the end of the south-west road.
    groups = [f"1\n" + action(16, x, y, round(0.2 + 0.1 * (i % 7), 3), 14400) for i, (x, y) in enumerate(houses)]
    groups += [f"1\n" + action(6, x, y, 0.4 + 0.2 * i, 1800) for i, (x, y) in enumerate(farms)]
    site = (CASTLE[0] - 2, CASTLE[1] + 2)
    sections = {
        "O": town_grid_section(cells, paths),
        "E": "0", "F": "0", "M": "0",
        "1": f"{len(groups)}\n" + "\n".join(groups),
        "2": "1\n" + action(3, site[0], site[1], 0.35, 3600),
        "7": "0 1000000 10 0",
        "9": f"25 {' '.join(str(r) for r in TOWN_REGION_ORDER)} {TOWN_OPENED - 1} {TOWN_OPENED - 1}",
        "A": f"{church[0]} {church[1]} 3",
        "H": "False 0",
        "k": f"1 {CASTLE[0]} {CASTLE[1]} 0",
        "u": f"1 {CASTLE[0]} {CASTLE[1]}",
        "v": f"1 {market[0]} {market[1]}",
        "w": "0",
        "g": "0",
        "l": "0",
        # A harvest waits on the first farm, two workers at the castle.
        "G": f"2 {farms[0][0]} {farms[0][1]} 1 Food 4 -1 -1 Farm "
             f"{CASTLE[0]} {CASTLE[1]} 1 Worker 2 {CASTLE[0]} {CASTLE[1]} Houses",
        # The blacksmith has nothing chosen, and crafting is unlocked: its
        # Craft opens the crafting menu.
        "L": "0 ",
        "y": "7 Tavern Market Missions Dueling ArmySlot6 Castle Crafting 1 Market",
        "N": "0",
        "I": TOWN_ARMY,
    }
    # The site under construction is a house whose line says so.
    sections["O"] = sections["O"].replace(f"B {site[0]} {site[1]} ", f"B {site[0]} {site[1]} ", 1)
    return build(sections)


def main():
    outputs = {OUT: build(), TUTORIAL_OUT: build_tutorial_start(), TOWN_LAYOUT_OUT: build_town_layout(),
               TOWN_TUNING_OUT: build_town_tuning(), TOWN_STATE_OUT: build_town()}
    if "--check" in sys.argv:
        for out, text in outputs.items():
            if out.read_text() != text:
                print(f"{out} differs from the generator's output", file=sys.stderr)
                return 1
        return 0
    for out, text in outputs.items():
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
