#!/usr/bin/env python3
"""Checks that every sound name the client's code and content can post
resolves in the shipped banks.

Usage: tools/check_sound_bank.py [--root DIR]   (default: the repository)

Names come from
  - the code: every string literal that follows the event naming convention
    (global_, realm_, battle_, play_ followed by words), wherever it stands:
    on the line that posts it or in a constant or table posted elsewhere.
    A literal on a line that sets a game parameter names a parameter;
    elsewhere, names of a bank's parameters, states and switches are
    those, and any other name is an event. Composed
    names are expanded:
      advice, TriggerAdvice("X"), posts "play_X";
      a literal followed by `+ std::to_string(...)` is a stem completed by a
      number: it stands for every stem+number that names something else in
      the client (a text identifier, a bank name, a code literal), and a
      stem that expands to nothing is reported;
      a macro `#define M(arg) ... "prefix_" arg ...` used as M("x") names
      "prefix_x";
      any other literal ending in "_" is a prefix completed at run time: some
      bank event must start with it.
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
PREFIXES = r"(?:global|realm|battle|play)_"
NAME = re.compile(r'"(' + PREFIXES + r'[A-Za-z0-9_]+)"')
NUMBERED = re.compile(r'"([A-Za-z0-9_]+)"\s*\+\s*std::to_string\(')
ADVICE = re.compile(r'TriggerAdvice\(\s*"([A-Za-z0-9_]+)"(\s*\+\s*std::to_string\()?')
MACRO = re.compile(r'#\s*define\s+(\w+)\((\w+)\)(.*)')
TEXT_ID = re.compile(r'\bV\((\w+)\)')
EVENT_CALLS = ("post_event", "TriggerUISound", "TriggerOneShotSound", "TriggerAdvice")
PARAMETER_CALLS = ("set_parameter",)
CONTENT_EVENT_FIELDS = ("soundEventClick", "soundEventMouseOver", "soundEvent", "startEvent", "stopEvent")
SETTINGS_RECORDS = ("GrazerActionButtonSounds", "StructureActionButtonSounds", "StructureActionDeferredSounds")


def bank_names(sound_dir):
    """(events, parameters, other names: sounds, states, switches and their values)."""
    events, parameters, others = set(), set(), set()
    if not os.path.isdir(sound_dir):
        return events, parameters, others
    for file in sorted(os.listdir(sound_dir)):
        if not file.endswith(".bnk"):
            continue
        with open(os.path.join(sound_dir, file), encoding="utf-8") as f:
            bank = json.load(f)
        events |= {e.lower() for e in bank.get("events", {})}
        parameters |= {p.lower() for p in bank.get("parameters", {})}
        others |= {n.lower() for n in bank.get("sounds", {})}
        for group in ("states", "switches"):
            for name, values in bank.get(group, {}).items():
                others.add(name.lower())
                others |= {v.lower() for v in values if isinstance(v, str)}
    return events, parameters, others


def source_lines(root):
    """(relative path, line number, line) of the code, comment lines left out."""
    for folder in CODE_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, dirs, files in os.walk(base):
            dirs.sort()
            for file in sorted(files):
                if not file.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        if line.lstrip().startswith(("//", "*", "/*")):
                            continue
                        yield os.path.relpath(path, root), number, line


def text_ids(root):
    ids = set()
    path = os.path.join(root, "text", "LocalizedStringID.h")
    if os.path.isfile(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            ids |= set(TEXT_ID.findall(f.read()))
    return ids


def code_names(root, known_words):
    """(kind, name, where) for each name the code posts or sets; kind is
    "event", "parameter", "name" (any bank name, kept in a constant or a
    table), "prefix" (completed at run time) or "stem" (a numbered stem that
    expands to nothing)."""
    lines = list(source_lines(root))
    macros = {}
    for _, _, line in lines:
        m = MACRO.match(line.strip())
        if m:
            name, arg, body = m.groups()
            prefixes = re.findall(r'"([A-Za-z0-9_]+)"\s+' + re.escape(arg) + r'\b', body)
            if prefixes:
                macros[name] = prefixes
    words = {w.lower() for w in known_words}
    for _, _, line in lines:
        words |= {n.lower() for n in re.findall(r'"([A-Za-z0-9_]+)"', line)}

    def numbered(stem):
        pattern = re.compile(re.escape(stem.lower()) + r"([0-9]+)$")
        return sorted({int(m.group(1)) for w in words for m in [pattern.match(w)] if m})

    found = []
    for rel, number, line in lines:
        where = "%s:%d" % (rel, number)
        if any(c in line for c in EVENT_CALLS):
            kind = "event"
        elif any(c in line for c in PARAMETER_CALLS):
            kind = "parameter"
        else:
            kind = "name"  # a constant or table entry: an event or another bank name
        if MACRO.match(line.strip()):
            continue  # the macro's uses name its sounds
        composed = set()
        for stem, with_number in ADVICE.findall(line):
            composed.add(stem)
            if with_number:
                expanded = numbered(stem)
                if not expanded:
                    found.append(("stem", "play_" + stem, where))
                found += [("event", "play_%s%d" % (stem, n), where) for n in expanded]
            else:
                found.append(("event", "play_" + stem, where))
        for stem in NUMBERED.findall(line):
            if stem in composed or not re.match(PREFIXES, stem):
                continue
            composed.add(stem)
            expanded = numbered(stem)
            if not expanded:
                found.append(("stem", stem, where))
            found += [(kind, "%s%d" % (stem, n), where) for n in expanded]
        for macro, prefixes in macros.items():
            for arg in re.findall(r"\b" + re.escape(macro) + r'\(\s*"([A-Za-z0-9_]+)"\s*\)', line):
                found += [(kind, prefix + arg, where) for prefix in prefixes]
        for name in NAME.findall(line):
            if name in composed:
                continue
            found.append(("prefix" if name.endswith("_") else kind, name, where))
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
    events, parameters, others = bank_names(os.path.join(args.root, "content", "sound"))
    names = code_names(args.root, text_ids(args.root) | events | parameters | others) + content_names(args.root)
    missing = []
    for kind, name, where in names:
        key = name.lower()
        if kind == "prefix":
            if not any(e.startswith(key) for e in events):
                missing.append("%s: no bank event starts with \"%s\"" % (where, name))
        elif kind == "stem":
            missing.append("%s: \"%s\" is completed by a number, but nothing names it with one" % (where, name))
        elif kind == "parameter":
            if key not in parameters and key not in others:
                missing.append("%s: parameter \"%s\" is in no bank" % (where, name))
        elif kind == "event":
            if key not in events:
                missing.append("%s: event \"%s\" is in no bank" % (where, name))
        elif key not in events and key not in parameters and key not in others:
            missing.append("%s: event \"%s\" is in no bank" % (where, name))
    for line in missing:
        print(line)
    print("check_sound_bank: %d names, %d unresolved" % (len(names), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
