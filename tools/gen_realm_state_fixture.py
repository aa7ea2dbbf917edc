#!/usr/bin/env python3
"""Writes tests/fixtures/realm/mid_game_state.txt: one realm state stream of a
mid-game realm on a 40 x 40 grid (5 x 5 regions of 8 x 8 cells), holding
every section token of the stream in the form the realm server writes it.
The timers and cell lists come from a fixed-seed generator, so the output is
reproducible; run with --check to compare against the committed file."""
import pathlib
import random
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests/fixtures/realm/mid_game_state.txt"
TUTORIAL_OUT = OUT.parent / "tutorial_start_state.txt"
SIZE = 40

# A blacksmith's structure states up to their end token "E".
BLACKSMITH_STATES = "E"

# Two levies stationed nowhere, both in the formation, one power.
LEVY = "v,{id},Levies,0,0,-1,-1,False,0,False,0,0,0,0,0,0,0,0,0,3,0,0,0,6,None,None,None,None,None,None,6,0,0,0,0,0,0,None,0"
ARMY = ("v,False,0,0,2," + LEVY.format(id=1) + "," + LEVY.format(id=2) +
        ",1,v,SlayThemAll,1,0,0,2,v,1,0,0,v,2,0,2,1,v,SlayThemAll,1,0,0,1,Priest")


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
    those of the mid-game realm."""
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
    return build(sections)


def main():
    outputs = {OUT: build(), TUTORIAL_OUT: build_tutorial_start()}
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
