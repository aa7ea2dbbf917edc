#!/usr/bin/env python3
"""Writes the game's placeholder sound banks, the sound settings resource and
the audio test tones, all synthesised here with sox (tones and chords).

Usage: tools/gen_sound_bank.py [--content DIR] [--fixtures DIR]
  --content   the content folder (default: content/ beside tools/)
  --fixtures  the audio test fixtures (default: tests/fixtures/audio/)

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
    cmd = ["sox", "-c", str(channels), "-r", RATE, "-n", out] + [str(e) for e in effects]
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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--fixtures", default=os.path.join(ROOT, "tests", "fixtures", "audio"))
    args = parser.parse_args()
    if shutil.which("sox") is None:
        sys.exit("gen_sound_bank: sox is needed (scripts/install-deps installs it)")

    sound = os.path.join(args.content, "sound")
    if os.path.isdir(os.path.join(sound, "media")):
        shutil.rmtree(os.path.join(sound, "media"))
    write_json(os.path.join(sound, "Global.bnk"), global_bank(os.path.join(sound, "media", "global")))
    write_json(os.path.join(sound, "GlobalLocalised.bnk"), localised_bank())
    write_json(os.path.join(sound, "MenuMusic.bnk"), menu_music_bank(os.path.join(sound, "media", "music")))
    resources = os.path.join(args.content, "resources", "Sound")
    write_json(os.path.join(resources, "ClientSoundSettings.prefab.json"), settings_prefab())
    write_json(os.path.join(resources, "SoundEngineInstance.prefab.json"), engine_prefab())
    fixtures(args.fixtures)


if __name__ == "__main__":
    main()
