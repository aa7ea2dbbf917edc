#!/usr/bin/env python3
"""Checks that every sound name the client's code and content can post
resolves in the shipped banks.

Usage: tools/check_sound_bank.py [--root DIR]   (default: the repository)

Names come from
  - the code: string literals that follow the event naming convention
    (global_, realm_, battle_, play_ followed by lower-case words) on a line
    that posts an event or sets a game parameter, state or switch;
  - the content: the sound fields of scene components in resources/ and
    scenes/ (button, popup and looping sounds, and every capability sound of
    the sound settings).
Event names must be events of some bank in content/sound/; names given to
set_parameter must be game parameters of some bank. Names compare without
regard to letter case, as the engine's ids do. Exits 1 and lists every name
that does not resolve.
"""
import argparse
import json
import os
import re
import sys

CODE_FOLDERS = ["audio", "shell", "realm", "battle", "ui", "quests", "tutorial", "app"]
NAME = re.compile(r'"((?:global|realm|battle|play)_[A-Za-z0-9_]+)"')
EVENT_CALLS = ("post_event", "TriggerUISound", "TriggerOneShotSound", "TriggerAdvice")
PARAMETER_CALLS = ("set_parameter",)
CONTENT_EVENT_FIELDS = ("soundEventClick", "soundEventMouseOver", "soundEvent", "startEvent", "stopEvent")
SETTINGS_RECORDS = ("GrazerActionButtonSounds", "StructureActionButtonSounds", "StructureActionDeferredSounds")


def bank_names(sound_dir):
    events, parameters = set(), set()
    if not os.path.isdir(sound_dir):
        return events, parameters
    for file in sorted(os.listdir(sound_dir)):
        if not file.endswith(".bnk"):
            continue
        with open(os.path.join(sound_dir, file), encoding="utf-8") as f:
            bank = json.load(f)
        events |= {e.lower() for e in bank.get("events", {})}
        parameters |= {p.lower() for p in bank.get("parameters", {})}
    return events, parameters


def code_names(root):
    """(kind, name, where) for each name the code posts or sets."""
    found = []
    for folder in CODE_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        kind = None
                        if any(c in line for c in EVENT_CALLS):
                            kind = "event"
                        elif any(c in line for c in PARAMETER_CALLS):
                            kind = "parameter"
                        if not kind:
                            continue
                        for name in NAME.findall(line):
                            found.append((kind, name, "%s:%d" % (os.path.relpath(path, root), number)))
    return found


def content_names(root):
    found = []

    def walk(value, where):
        if isinstance(value, dict):
            for key, item in value.items():
                if key in CONTENT_EVENT_FIELDS and isinstance(item, str) and item:
                    found.append(("event", item, where))
                elif key in SETTINGS_RECORDS and isinstance(item, dict):
                    for cap, name in item.items():
                        if isinstance(name, str) and name:
                            found.append(("event", name, "%s (%s.%s)" % (where, key, cap)))
                else:
                    walk(item, where)
        elif isinstance(value, list):
            for item in value:
                walk(item, where)

    for folder in ("resources", "scenes"):
        base = os.path.join(root, "content", folder)
        for dirpath, _, files in os.walk(base):
            for file in sorted(files):
                if not file.endswith(".json"):
                    continue
                path = os.path.join(dirpath, file)
                with open(path, encoding="utf-8") as f:
                    try:
                        doc = json.load(f)
                    except ValueError:
                        continue  # the content checker reports unreadable files
                walk(doc, os.path.relpath(path, root))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    events, parameters = bank_names(os.path.join(args.root, "content", "sound"))
    names = code_names(args.root) + content_names(args.root)
    missing = []
    for kind, name, where in names:
        known = events if kind == "event" else parameters
        if name.lower() not in known:
            missing.append("%s: %s \"%s\" is in no bank" % (where, kind, name))
    for line in missing:
        print(line)
    print("check_sound_bank: %d names, %d unresolved" % (len(names), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
