#!/usr/bin/env python3
"""Writes the game's placeholder sound banks, the sound settings resource and
the audio test tones, all synthesised here with sox (tones and chords).

Usage: tools/gen_sound_bank.py [--check] [--content DIR] [--fixtures DIR]
  --check     write nothing; exit 1 when a file would differ from the one on disk
  --content   the content folder (default: content/ beside tools/)
  --fixtures  the audio test fixtures (default: tests/fixtures/audio/)

Runs give the same bytes every time: sox runs in its repeatable mode, which
seeds the noise generators and the Ogg stream serial numbers with fixed
values instead of the clock.

Output:
  <content>/sound/<Bank>.bnk            bank descriptions (engine.bank/1)
  <content>/sound/media/...             Ogg Vorbis media
  <content>/resources/Sound/ClientSoundSettings.prefab.json
  <content>/resources/Sound/SoundEngineInstance.prefab.json
  <fixtures>/tone440.ogg, tone660.ogg, tone440_long.ogg

Every event name the client posts is listed in this file; the bank checker
(tools/check_sound_bank.py) holds the code and content to it.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import zlib

import drift_check

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
RATE = "22050"

# The capabilities of the realm's option dialogs that have a sound field, in
# the settings record's order.
STRUCTURE_BUTTON = (
    "AdvisorsMenu TrainWorkersMenu PowersSetupMenu CustomiseUnitMenu Battle BuySheep BuyCattle ShearSheep "
    "ButcherSheep TradeCattle SkinCattle AssignSkilledWorker ReplaceSkilledWorker AssignWorker ReplaceWorker "
    "ExchangeMenu Complete CraftMenu PledgeMenu Harvest RushedHarvest Fell RushedFell Mine Track Upgrade Hunt "
    "FillDam ExtractFish ExtractFishFromHut ExtractTombTreasure ExtractNaturalFood ExtractNaturalWood "
    "ExtractNaturalStone ExtractNaturalSilver ConnectPath Clear CancelBuySheep CancelBuyCattle CancelDemolish "
    "CancelConstruction CancelFillDam CancelClear CancelUpgrade CancelCollect CancelExtract CancelTracking "
    "CancelHunting AssignMasterMenu UnassignMaster BuildWall DestroyWall ModifyWalls Demolish Prospect Dig "
    "CancelDigging").split()
STRUCTURE_DEFERRED = ("ShearSheep ButcherSheep TradeCattle SkinCattle Harvest Fell Mine Track FillDam ConnectPath "
                      "BuildWall DestroyWall").split()
GRAZER_BUTTON = "Clear CancelClear CancelShearing CancelButchering CancelSkinning CancelTrading Complete".split()


def button_event(capability):
    return "realm_ui_action_" + capability.lower()


def deferred_event(capability):
    return "realm_order_" + capability.lower()


def grazer_event(capability):
    return "realm_ui_herd_" + capability.lower()


def sox(out, *effects, channels=1):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # -R: fixed seeds and serial numbers, so that the output is the same every run.
    cmd = ["sox", "-R", "-c", str(channels), "-r", RATE, "-n", out] + [str(e) for e in effects]
    subprocess.run(cmd, check=True)


def pitch_of(name, low=300, high=1400):
    """A stable frequency per name, so each capability sounds a little different."""
    return low + zlib.crc32(name.encode()) % (high - low)


def click(out, freq):
    sox(out, "synth", "0.06", "sine", freq, "fade", "0", "0.06", "0.05", "vol", "0.5")


def two_notes(out, freq):
    # A rising pair of short notes: an order was sent.
    sox(out, "synth", "0.12", "sine", freq, "sine", freq * 1.5, "remix", "1", "fade", "0", "0.12", "0.08",
        "pad", "0", "0.02", "vol", "0.5", channels=2)


def chord_loop(out, freqs, seconds):
    sox(out, "synth", seconds, *sum((["sine", f] for f in freqs), []), "remix", "1-3", "1-3", "tremolo", "0.25",
        "30", "vol", "0.3", channels=3)


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def global_bank(media_dir):
    sounds, events = {}, {}

    def one_shot(event, sound, file, bus="sfx"):
        sounds[sound] = {"file": file, "bus": bus}
        events[event] = [{"action": "play", "target": sound}]

    click(os.path.join(media_dir, "ui_click.ogg"), 1000)
    one_shot("global_ui_button_click", "ui_click", "ui_click.ogg")
    click(os.path.join(media_dir, "ui_popup.ogg"), 700)
    one_shot("global_ui_popup_open", "ui_popup", "ui_popup.ogg")
    # A low, short buzz: the button is there but cannot be used now.
    sox(os.path.join(media_dir, "ui_disabled.ogg"), "synth", "0.12", "square", "140", "fade", "0", "0.12", "0.06",
        "vol", "0.3")
    one_shot("realm_ui_action_disabled_button_clicked", "ui_disabled", "ui_disabled.ogg")

    for cap in STRUCTURE_BUTTON:
        file = "action_" + cap.lower() + ".ogg"
        click(os.path.join(media_dir, file), pitch_of(cap))
        one_shot(button_event(cap), "action_" + cap.lower(), file)
    for cap in STRUCTURE_DEFERRED:
        file = "order_" + cap.lower() + ".ogg"
        two_notes(os.path.join(media_dir, file), pitch_of(cap, 250, 700))
        one_shot(deferred_event(cap), "order_" + cap.lower(), file)
    for cap in GRAZER_BUTTON:
        file = "herd_" + cap.lower() + ".ogg"
        click(os.path.join(media_dir, file), pitch_of("herd" + cap))
        one_shot(grazer_event(cap), "herd_" + cap.lower(), file)

    # The realm interface's construction sounds: a road's direction picked,
    # a building, upgrade or herd purchase confirmed.
    for event, pitch in (("realm_ui_action_build_road", 520), ("realm_ui_action_build_confirm", 640),
                         ("realm_ui_action_upgrade_confirm", 760), ("realm_ui_action_build_mobile_confirm", 580)):
        file = event[len("realm_ui_action_"):] + ".ogg"
        two_notes(os.path.join(media_dir, file), pitch)
        one_shot(event, event[len("realm_ui_"):], file)

    # Entering and leaving the realm (posted before the realm banks load and
    # after they are gone).
    for event, pitch in (("global_join_realm", 440), ("global_leave_realm", 330)):
        file = event[len("global_"):] + ".ogg"
        two_notes(os.path.join(media_dir, file), pitch)
        one_shot(event, event[len("global_"):], file)

    # Entering and leaving a battle (posted before the battle banks load and
    # after the battle music stops).
    for event, pitch in (("global_join_battle", 392), ("global_leave_battle", 294)):
        file = event[len("global_"):] + ".ogg"
        two_notes(os.path.join(media_dir, file), pitch)
        one_shot(event, event[len("global_"):], file)

    # Narration plays on the voice bus; one stop silences it.
    events["global_stop_advice"] = [{"action": "stop_bus", "bus": "voice", "fade_ms": 200}]
    return {
        "format": "engine.bank/1",
        "media": "global",
        "buses": {
            "music": {"parameter": "global_music_volume", "curve": [[0, 0], [100, 1]]},
            "sfx": {"parameter": "global_sfx_volume", "curve": [[0, 0], [100, 1]]},
            "voice": {"parameter": "global_sfx_volume", "curve": [[0, 0], [100, 1]]},
        },
        "parameters": {
            "global_music_volume": {"min": 0, "max": 100, "default": 100},
            "global_sfx_volume": {"min": 0, "max": 100, "default": 100},
        },
        "sounds": sounds,
        "events": events,
    }


def localised_bank():
    # The voice lines of narration come with the scenes that narrate; the
    # bank is there so the pair loads.
    return {"format": "engine.bank/1", "localised": True, "media": "global"}


def menu_music_bank(media_dir):
    chord_loop(os.path.join(media_dir, "menu_theme.ogg"), [220, 277.18, 329.63], 8)
    return {
        "format": "engine.bank/1",
        "media": "music",
        "sounds": {"menu_theme": {"file": "menu_theme.ogg", "loop": True, "bus": "music"}},
        "events": {
            "global_music_menu_start": [{"action": "play", "target": "menu_theme", "fade_ms": 1000}],
            "global_music_menu_stop": [{"action": "stop", "target": "menu_theme", "everywhere": True,
                                        "fade_ms": 1500}],
        },
    }


# ---- the realm's banks: music by season, wind and rain, the unpositioned
# sea, lake and forest loops, the positioned loops of buildings and fires,
# the ambient one-shots and the selection sounds.

REALM_SEASONS = ["summer", "autumn", "winter", "spring", "none"]
REALM_MUSIC_CHORDS = {"summer": [261.63, 329.63, 392.0], "autumn": [220.0, 261.63, 329.63],
                      "winter": [196.0, 233.08, 293.66], "spring": [293.66, 369.99, 440.0]}
# Positioned loops: (kind stem, play event, stop event, size parameter or None).
REALM_LOOPS = [
    ("town", "realm_building_ambience_town", "realm_town_amount"),
    ("town_panic", "realm_building_ambience_town_panic", None),
    ("windmill", "realm_building_ambience_windmill", None),
    ("farm_crickets", "realm_ambience_farm_crickets", None),
    ("woodcutter", "realm_building_ambience_woodcutter", None),
    ("port", "realm_building_ambience_port", None),
    ("fire_viking_barracks", "realm_element_fire_viking_barracks", None),
    ("fire_watch_tower", "realm_element_fire_watch_tower", None),
    ("fire_city", "realm_element_fire_city", "realm_fire_amount"),
    ("fire_bell", "realm_building_ambience_fire_bell", None),
    ("waterfall", "realm_element_waterfall", None),
    ("quarry", "realm_building_ambience_quarry", None),
]
REALM_ONE_SHOTS = [
    "realm_ambience_oneshot_constructing", "realm_ambience_oneshot_demolishing",
    "realm_ambience_oneshot_constructing_road", "realm_ambience_oneshot_demolishing_road",
    "realm_ambience_oneshot_port", "realm_ambience_oneshot_farm", "realm_ambience_oneshot_cow",
    "realm_ambience_oneshot_sheep", "realm_ambience_oneshot_deer", "realm_ambience_oneshot_bear",
    "realm_ambience_oneshot_boar", "realm_ambience_oneshot_wolf", "realm_ambience_oneshot_decid_tree",
    "realm_ambience_oneshot_pine_tree", "realm_ambience_oneshot_woodcutter", "realm_ambience_oneshot_tree_chop",
    "realm_ambience_oneshot_blacksmith", "realm_ambience_oneshot_church", "realm_ambience_oneshot_market",
    "realm_ambience_oneshot_tavern", "realm_ambience_oneshot_workshop", "realm_ambience_oneshot_stables",
    "realm_ambience_oneshot_coastal_wave", "realm_ambience_oneshot_riverside", "realm_ambience_oneshot_demolished",
    # A tomb's treasure arriving as a pickup.
    "realm_ambience_oneshot_tomb_positive",
    # A tomb's curse starting, and the castle it falls on.
    "realm_ambience_oneshot_tomb_negative", "realm_ambience_oneshot_castle_curse",
]
# Selection and reselect sounds, written as the driver posts them.
REALM_SELECTIONS = [
    ("realm_ui_building_selection_" + n, "realm_ui_building_reselect_" + n)
    for n in ("cow", "sheep", "farm_crop", "sawmill", "quarry", "workshop", "farm_sheep", "farm_cow",
              "stables", "port", "deer", "merchant", "bear", "boar", "wolf", "city")
] + [
    ("realm_ui_building_selection_tavern", "realm_ui_Building_reselect_tavern"),
    ("realm_ui_building_selection_church", "realm_ui_Building_reselect_church"),
    ("realm_ui_Building_selection_market", "realm_ui_Building_reselect_market"),
    ("realm_ui_building_selection_military", "realm_ui_Building_reselect_military"),
]


def noise_loop(out, colour, seconds, *effects):
    # A seamless-enough loop of filtered noise, faded at both ends.
    sox(out, "synth", seconds, colour, *effects, "fade", "q", "0.3", seconds, "0.3", "vol", "0.4")


def tone_loop(out, freq, seconds, shape="sine", *effects):
    sox(out, "synth", seconds, shape, freq, *effects, "fade", "q", "0.2", seconds, "0.2", "vol", "0.3")


def one_shot_tone(out, freq, seconds=0.35):
    sox(out, "synth", seconds, "triangle", freq, "sine", freq * 2, "remix", "1", "fade", "0", seconds,
        str(seconds * 0.6), "vol", "0.5", channels=2)


def realm_bank(media_dir):
    sounds, containers, events = {}, {}, {}
    spatial = {"spatial": "3d", "min_distance": 60, "max_distance": 2000}

    def media(name):
        return os.path.join(media_dir, name)

    # Music: one loop per season, chosen by the "season" state.
    cases = {}
    for season, chord in REALM_MUSIC_CHORDS.items():
        chord_loop(media("music_" + season + ".ogg"), chord, 8)
        sounds["music_" + season] = {"file": "music_" + season + ".ogg", "loop": True, "bus": "music",
                                     "volume": 0.5}
        cases[season] = "music_" + season
    containers["realm_music"] = {"type": "state", "state": "season", "cases": cases, "default": "music_summer"}
    events["realm_music_start"] = [{"action": "play", "target": "realm_music", "fade_ms": 1000}]
    events["realm_music_stop"] = [{"action": "stop", "target": "realm_music", "everywhere": True, "fade_ms": 1000}]

    # Wind and rain over the whole realm.
    noise_loop(media("wind.ogg"), "brownnoise", 6, "lowpass", "400", "tremolo", "0.2", "60")
    noise_loop(media("rain.ogg"), "pinknoise", 4, "highpass", "1500")
    for stem, file in (("wind", "wind.ogg"), ("rain", "rain.ogg")):
        sounds[stem] = {"file": file, "loop": True, "bus": "sfx", "volume": 0.4}
        events["realm_element_" + stem + "_play"] = [{"action": "play", "target": stem, "fade_ms": 1000}]
        events["realm_element_" + stem + "_stop"] = [{"action": "stop", "target": stem, "everywhere": True,
                                                      "fade_ms": 1000}]

    # The unpositioned loops: level from the amount of cells, balance from
    # the panning, and the forest's two loops from the crossfade.
    noise_loop(media("sea.ogg"), "brownnoise", 6, "lowpass", "700", "tremolo", "0.15", "70")
    noise_loop(media("lake.ogg"), "pinknoise", 5, "lowpass", "900", "tremolo", "0.3", "30")
    noise_loop(media("forest.ogg"), "pinknoise", 5, "bandpass", "3000", "1000", "tremolo", "0.4", "50")
    for stem, play, stop in (("sea", "realm_element_sea_play", "realm_element_sea_stop"),
                             ("lake", "realm_element_lake_play", "realm_element_lake_stop"),
                             ("forest", "realm_building_ambience_forest_play",
                              "realm_building_ambience_forest_stop")):
        curves = [{"parameter": "realm_" + stem + "_amount", "property": "volume",
                   "points": [[0, 0], [1, 0.4], [12, 1]]},
                  {"parameter": "realm_" + stem + "_panning", "property": "pan", "points": [[-1, -1], [1, 1]]}]
        if stem == "forest":
            curves.append({"parameter": "realm_forest_crossfade", "property": "volume", "points": [[0, 0], [1, 1]]})
        sounds[stem + "_loop"] = {"file": stem + ".ogg", "loop": True, "bus": "sfx", "curves": curves}
        events[play] = [{"action": "play", "target": stem + "_loop", "fade_ms": 500}]
        events[stop] = [{"action": "stop", "target": stem + "_loop", "fade_ms": 500}]

    # The positioned loops, one kind each; the size parameters swell towns
    # and fires.
    for index, (stem, event, size) in enumerate(REALM_LOOPS):
        file = "loop_" + stem + ".ogg"
        if stem.startswith("fire"):
            noise_loop(media(file), "pinknoise", 3, "lowpass", str(800 + 150 * index), "tremolo", "7", "60")
        elif stem in ("waterfall", "town", "town_panic"):
            noise_loop(media(file), "whitenoise", 3, "bandpass", str(500 + 200 * index), "600")
        else:
            tone_loop(media(file), pitch_of(stem, 150, 600), 3, "triangle", "tremolo", str(2 + index), "50")
        sound = {"file": file, "loop": True, "bus": "sfx", **spatial}
        if size:
            sound["curves"] = [{"parameter": size, "property": "volume", "points": [[1, 0.6], [12, 1]]}]
        sounds["loop_" + stem] = sound
        events[event + "_play"] = [{"action": "play", "target": "loop_" + stem, "fade_ms": 300}]
        events[event + "_stop"] = [{"action": "stop", "target": "loop_" + stem, "fade_ms": 300}]

    # The ambient one-shots at their cells; the thunder rumbles far off.
    for event in REALM_ONE_SHOTS:
        stem = event[len("realm_ambience_oneshot_"):]
        one_shot_tone(media("oneshot_" + stem + ".ogg"), pitch_of(stem, 200, 900))
        sounds["oneshot_" + stem] = {"file": "oneshot_" + stem + ".ogg", "bus": "sfx", **spatial}
        events[event] = [{"action": "play", "target": "oneshot_" + stem}]
    # The raider camp's siege engines: a shot thrown and its landing.
    for event, low, high in (("realm_projectile_fire", 150, 300), ("realm_projectile_impact", 60, 120)):
        stem = event[len("realm_"):]
        one_shot_tone(media(stem + ".ogg"), pitch_of(stem, low, high), 0.3)
        sounds[stem] = {"file": stem + ".ogg", "bus": "sfx", **spatial}
        events[event] = [{"action": "play", "target": stem}]
    sox(media("distant_thunder.ogg"), "synth", "2.5", "brownnoise", "lowpass", "150", "fade", "0.1", "2.5", "2",
        "vol", "0.8")
    sounds["distant_thunder"] = {"file": "distant_thunder.ogg", "bus": "sfx", "spatial": "3d", "min_distance": 400,
                                 "max_distance": 4000}
    events["realm_element_distant_thunder"] = [{"action": "play", "target": "distant_thunder"}]

    # Selection clicks (interface) and the sounds heard at a selected cell.
    for event, pitch in (("realm_ui_select_building", 900), ("realm_ui_select_cell", 1200),
                         ("realm_ui_pickup_generic", 1050)):
        stem = event[len("realm_ui_"):]
        click(media(stem + ".ogg"), pitch)
        sounds[stem] = {"file": stem + ".ogg", "bus": "sfx"}
        events[event] = [{"action": "play", "target": stem}]
    for selection, reselect in REALM_SELECTIONS:
        for event, low, high in ((selection, 400, 800), (reselect, 800, 1300)):
            stem = event.lower()[len("realm_ui_building_"):]
            two_notes(media(stem + ".ogg"), pitch_of(stem, low, high))
            sounds[stem] = {"file": stem + ".ogg", "bus": "sfx", **spatial}
            events[event] = [{"action": "play", "target": stem}]

    # The plain interface click of a structure's cost popup opening.
    click(media("generic_click.ogg"), 860)
    sounds["generic_click"] = {"file": "generic_click.ogg", "bus": "sfx"}
    events["realm_ui_generic_click"] = [{"action": "play", "target": "generic_click"}]

    parameters = {"realm_camera_height": {"min": 0, "max": 100, "default": 100}}
    for stem in ("sea", "lake", "forest"):
        parameters["realm_" + stem + "_amount"] = {"min": 0, "max": 1000, "default": 0}
        parameters["realm_" + stem + "_panning"] = {"min": -1, "max": 1, "default": 0}
    parameters["realm_forest_crossfade"] = {"min": 0, "max": 1, "default": 1}
    parameters["realm_town_amount"] = {"min": 0, "max": 10000, "default": 1}
    parameters["realm_fire_amount"] = {"min": 0, "max": 10000, "default": 1}
    return {
        "format": "engine.bank/1",
        "media": "realm",
        "parameters": parameters,
        "states": {"season": REALM_SEASONS},
        "sounds": sounds,
        "containers": containers,
        "events": events,
    }


def realm_localised_bank():
    # The realm has no voice lines yet; the bank is there so the pair loads.
    return {"format": "engine.bank/1", "localised": True, "media": "realm"}


# ---- the battle's banks: music, weather and ground ambience, group loops,
# volleys, orders and selections, voices and the soldiers' animation events.
BATTLE_SEASONS = ("spring", "summer", "autumn", "winter")
BATTLE_PROJECTILES = ("arrow", "arrow_flaming", "javelin", "crossbow")
BATTLE_ARTILLERY = (("ballista", "ballista_bolt"), ("trebuchet", "trebuchet_rock"), ("mangonel", "mangonel_jar"))
BATTLE_POWERS = ("laststand", "overwhelm", "reinforce", "scout", "shieldwall", "slaythemall", "swarm", "takeaim",
                 "warcry")
# The unit types as the selection voice lines name them.
BATTLE_UNIT_TYPES = ("Levies", "Hunters", "SaxonMercenaries", "PictMercenaries", "VikingMercenaries", "Swordsmen",
                     "Macemen", "Axemen", "Spearmen", "LongswordKnights", "GreatswordKnights", "GreataxeKnights",
                     "LightCavalry", "MediumCavalry", "KnightsCavalry", "LongbowArchers", "CompositeBowArchers",
                     "Crossbowmen", "JavelinThrowers", "Marauders", "Poachers", "Deserters", "Plunderers",
                     "VikingAxemen", "VikingSwordsmen", "VikingArchers", "VikingHunters", "VikingLords", "PictHunters",
                     "PictLords", "PictWarriors")
BATTLE_SURFACES = ("shield", "metal", "leather", "cloth")
BATTLE_VOCALS = ("human_cheer", "human_taunt", "human_melee_swing", "human_winded", "human_onfire",
                 "human_onfire_long", "human_knocked_flying", "human_death", "horse_snort", "horse_death",
                 "human_idle", "horse_idle", "human_charge")


def battle_bank(media_dir):
    sounds, events = {}, {}
    spatial = {"spatial": "3d", "min_distance": 10, "max_distance": 400}

    def media(name):
        return os.path.join(media_dir, name)

    # A few shared placeholder voices: every event plays one of them.
    noise_loop(media("march.ogg"), "brownnoise", 2, "lowpass", "300", "tremolo", "3", "80")
    noise_loop(media("melee.ogg"), "pinknoise", 2, "bandpass", "2500", "800", "tremolo", "9", "70")
    noise_loop(media("flight.ogg"), "whitenoise", 2, "highpass", "2000", "tremolo", "5", "40")
    noise_loop(media("ambience.ogg"), "brownnoise", 6, "lowpass", "500", "tremolo", "0.2", "50")
    chord_loop(media("battle_theme.ogg"), [196, 246.94, 293.66], 8)
    one_shot_tone(media("impact.ogg"), 180, 0.25)
    one_shot_tone(media("voice.ogg"), 330, 0.4)
    click(media("ui.ogg"), 880)

    def loop(event_play, event_stop, file, bus="sfx", sized=False, play_ms=300):
        sound = event_play
        sounds[sound] = {"file": file, "loop": True, "bus": bus, **({} if bus == "music" else spatial)}
        if sized:
            sounds[sound]["curves"] = [{"parameter": "battle_group_size", "property": "volume",
                                        "points": [[1, 0.4], [60, 1]]}]
        events[event_play] = [{"action": "play", "target": sound, "fade_ms": play_ms}]
        if event_stop:
            events[event_stop] = [{"action": "stop", "target": sound, "fade_ms": 300}]

    def one(event, file, bus="sfx", placed=True):
        sounds[event] = {"file": file, "bus": bus, **(spatial if placed else {})}
        events[event] = [{"action": "play", "target": event}]

    # Music and its end.
    sounds["battle_music"] = {"file": "battle_theme.ogg", "loop": True, "bus": "music", "volume": 0.5}
    events["battle_music_start"] = [{"action": "play", "target": "battle_music", "fade_ms": 1000}]
    events["battle_music_stop"] = [{"action": "stop", "target": "battle_music", "everywhere": True,
                                    "fade_ms": 1000}]
    for outcome in ("win", "lose"):
        events["battle_music_transition_" + outcome] = [
            {"action": "stop", "target": "battle_music", "everywhere": True, "fade_ms": 2000},
            {"action": "play", "target": "battle_ui", "delay_ms": 500}]
    sounds["battle_ui"] = {"file": "ui.ogg", "bus": "sfx"}

    # Weather and ground ambience on the camera.
    for stem in ("wind_warm", "wind_cold", "rain", "distant_thunder"):
        loop("battle_element_" + stem + "_play", "battle_element_" + stem + "_stop", "ambience.ogg", play_ms=1000)
    for season in BATTLE_SEASONS:
        for place in ("", "beach_"):
            stem = "battle_ambience_" + place + season
            loop(stem + "_play", stem + "_stop", "ambience.ogg", play_ms=1000)

    # Group loops, sized by their soldiers.
    for kind in ("human", "horse"):
        for gait in ("walk", "run"):
            stem = "battle_group_movement_" + kind + "_" + gait
            loop(stem + "_start", stem + "_stop", "march.ogg", sized=True)
    loop("battle_group_vocals_melee_start", "battle_group_vocals_melee_stop", "melee.ogg", sized=True)
    loop("battle_group_melee_spears_start", "battle_group_melee_spears_stop", "melee.ogg", sized=True)
    loop("battle_group_melee_swords_start", "battle_group_melee_swords_stop", "melee.ogg", sized=True)
    loop("battle_group_vocal_taunt_play", "battle_group_vocal_taunt_stop", "voice.ogg", sized=True)
    loop("battle_group_vocal_taunt_play_barb", "battle_group_vocal_taunt_stop_barb", "voice.ogg", sized=True)
    one("battle_group_vocal_charge", "voice.ogg")
    one("battle_group_collision", "impact.ogg")

    # Volleys: flight loops, impacts, releases; the artillery's shots.
    for stem in BATTLE_PROJECTILES:
        base = "battle_projectile_group_" + stem
        loop(base + "_inflight_play", base + "_inflight_stop", "flight.ogg", sized=True)
        for surface in ("flesh", "metal"):
            one(base + "_impact_" + surface, "impact.ogg")
        one(base + "_fire", "impact.ogg")
    for piece, shot in BATTLE_ARTILLERY:
        base = "battle_projectile_" + shot
        loop(base + "_inflight_play", base + "_inflight_stop", "flight.ogg")
        one(base + "_impact", "impact.ogg")
        one("battle_animation_fire_" + piece, "impact.ogg")
    for shot in ("trebuchet_rock", "mangonel_jar"):
        one("battle_projectile_" + shot + "_incoming", "voice.ogg")
    # A swarm of bees bursting over the unit it was set on.
    one("battle_projectile_bees_impact", "impact.ogg")

    # Orders and selections: interface sounds and the calls at the unit.
    for event in ("battle_ui_select_power", "battle_ui_charge", "battle_ui_attack", "battle_ui_taunt",
                  "battle_ui_move", "battle_ui_select", "battle_ui_deselect"):
        one(event, "ui.ogg", placed=False)
    for power in BATTLE_POWERS:
        one("battle_ui_power_" + power, "ui.ogg", placed=False)
    for piece, _ in BATTLE_ARTILLERY:
        one("battle_ui_select_artillery_" + piece, "ui.ogg", placed=False)
        one("battle_ui_fire_artillery_" + piece, "ui.ogg", placed=False)
    for event in ("battle_musician_horse_charge", "battle_musician_human_charge", "battle_musician_human_fire",
                  "battle_musician_horse_move", "battle_musician_human_move", "battle_group_vocal_taunt",
                  "battle_group_vocal_taunt_barb", "battle_group_vocal_response", "battle_group_vocal_response_barb"):
        one(event, "voice.ogg")

    # Voices of single soldiers and the soldiers' animation events.
    for vocal in BATTLE_VOCALS:
        one("battle_vocalisation_" + vocal, "voice.ogg")
    for family in ("sword", "axe", "mace", "spear"):
        for surface in BATTLE_SURFACES:
            one("battle_weapon_" + family + "_impact_" + surface, "impact.ogg")
    for surface in BATTLE_SURFACES:
        one("battle_shield_impact_" + surface, "impact.ogg")
        one("battle_punch_" + surface, "impact.ogg")
    for ground in ("grass", "snow"):
        for armour in ("metal", "leather", "cloth"):
            one("battle_animation_bodyfall_human_" + armour + "_" + ground, "impact.ogg")
        one("battle_animation_bodyfall_horse_" + ground, "impact.ogg")
    for event in ("battle_animation_bow_release", "battle_animation_crossbow_release", "battle_projectile_arrow_fire",
                  "battle_projectile_arrow_flaming_fire", "battle_projectile_javelin_fire",
                  "battle_projectile_bolt_fire"):
        one(event, "impact.ogg")
    events["battle_animation_stop_sounds"] = [{"action": "stop"}]

    return {
        "format": "engine.bank/1",
        "media": "battle",
        "parameters": {
            "battle_camera_height": {"min": 0, "max": 1000, "default": 30},
            "battle_group_size": {"min": 0, "max": 10000, "default": 1},
            "group_sound_size": {"min": 0, "max": 10000, "default": 1},
        },
        "states": {"paused": ["true", "false"]},
        "switches": {"Battle_Actor": ["Battle_Actor_%d" % i for i in range(5)]},
        "sounds": sounds,
        "events": events,
    }


def battle_localised_bank(media_dir):
    # The spoken lines: five placeholder actors chosen by the "Battle_Actor"
    # switch, the same line for every unit type.
    sounds, containers, events = {}, {}, {}
    for actor in range(5):
        file = "actor_%d.ogg" % actor
        one_shot_tone(os.path.join(media_dir, file), 220 + 40 * actor, 0.5)
        sounds["actor_%d" % actor] = {"file": file, "bus": "voice", "spatial": "3d", "min_distance": 10,
                                      "max_distance": 400}
    containers["battle_actor"] = {"type": "switch", "switch": "Battle_Actor",
                                  "cases": {"Battle_Actor_%d" % a: "actor_%d" % a for a in range(5)},
                                  "default": "actor_0"}
    for unit in BATTLE_UNIT_TYPES:
        events["battle_vo_selection_" + unit] = [{"action": "play", "target": "battle_actor"}]
    for line in ("fighting", "taunting", "won", "lost"):
        events["battle_vo_" + line] = [{"action": "play", "target": "battle_actor"}]
    return {"format": "engine.bank/1", "localised": True, "media": "battle", "sounds": sounds,
            "containers": containers, "events": events}


def settings_prefab():
    def record(fields, event):
        return {cap: event(cap) for cap in fields}

    return {
        "format": "engine.prefab/1",
        "root": {
            "name": "ClientSoundSettings",
            "components": [{
                "type": "ClientSoundSettings",
                "fields": {
                    "GrazerActionButtonSounds": record(GRAZER_BUTTON, grazer_event),
                    "StructureActionButtonSounds": record(STRUCTURE_BUTTON, button_event),
                    "StructureActionDeferredSounds": record(STRUCTURE_DEFERRED, deferred_event),
                },
            }],
        },
    }


def engine_prefab():
    return {
        "format": "engine.prefab/1",
        "root": {
            "name": "SoundEngineInstance",
            "components": [{"type": "audio::EngineSettings",
                            "fields": {"output": "OpenAL", "max_voices": 48, "media_root": "sound"}}],
        },
    }


def fixtures(folder):
    sox(os.path.join(folder, "tone440.ogg"), "synth", "1", "sine", "440", "vol", "0.5")
    sox(os.path.join(folder, "tone660.ogg"), "synth", "0.5", "sine", "660", "vol", "0.5")
    sox(os.path.join(folder, "tone440_long.ogg"), "synth", "6", "sine", "440", "vol", "0.5")


def generate(sound, resources, fixtures_dir):
    """Writes the banks and media into `sound` (content/sound), the settings
    prefabs into `resources` (content/resources/Sound) and the test tones into
    `fixtures_dir`."""
    if os.path.isdir(os.path.join(sound, "media")):
        shutil.rmtree(os.path.join(sound, "media"))
    write_json(os.path.join(sound, "Global.bnk"), global_bank(os.path.join(sound, "media", "global")))
    write_json(os.path.join(sound, "GlobalLocalised.bnk"), localised_bank())
    write_json(os.path.join(sound, "MenuMusic.bnk"), menu_music_bank(os.path.join(sound, "media", "music")))
    write_json(os.path.join(sound, "Realm.bnk"), realm_bank(os.path.join(sound, "media", "realm")))
    write_json(os.path.join(sound, "RealmLocalised.bnk"), realm_localised_bank())
    write_json(os.path.join(sound, "Battle.bnk"), battle_bank(os.path.join(sound, "media", "battle")))
    write_json(os.path.join(sound, "BattleLocalised.bnk"),
               battle_localised_bank(os.path.join(sound, "media", "English(UK)", "battle")))
    write_json(os.path.join(resources, "ClientSoundSettings.prefab.json"), settings_prefab())
    write_json(os.path.join(resources, "SoundEngineInstance.prefab.json"), engine_prefab())
    fixtures(fixtures_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk instead of writing")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--fixtures", default=os.path.join(ROOT, "tests", "fixtures", "audio"))
    args = parser.parse_args()
    if shutil.which("sox") is None:
        sys.exit("gen_sound_bank: sox is needed (scripts/install-deps installs it)")
    roots = [os.path.join(args.content, "sound"), os.path.join(args.content, "resources", "Sound"), args.fixtures]
    if args.check:
        # Only the folders written here are copied and compared.
        sys.exit(drift_check.check("gen_sound_bank", roots, lambda copies: generate(*copies)))
    generate(*roots)


if __name__ == "__main__":
    main()
