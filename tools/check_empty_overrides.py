#!/usr/bin/env python3
"""Lists the overrides that do nothing in the realm scene's product classes.

Usage: tools/check_empty_overrides.py --allow LIST FILE...

The realm scene's interfaces are pure, so a product class must override
every method; what the compiler cannot see is an override whose body does
nothing: `{}` or a bare `return` of a constant (`false`, `true`, `nullptr`,
`0`, `{}`, `std::nullopt`, `""`). Such a body is either a part of the game
not built yet or a method the class truly has no work for; each must stand
in LIST with its reason, one per line as `Class::Method  reason` (lines
starting with # are comments). Only methods declared and defined inside
their class are seen (the form these classes use for such bodies).

Exits 1 naming every do-nothing override missing from LIST and every LIST
entry that no longer names one (so the list stays short and true).
"""
import argparse
import re
import sys

CONSTANT = r"(?:false|true|nullptr|0|\{\}|std::nullopt|\"\")"
# `... Name(args) [const] [noexcept] override {}` or `{ return CONSTANT; }`,
# the arguments on one or more lines.
OVERRIDE = re.compile(
    r"\b([A-Za-z_]\w*)\s*\(([^;{}]*?)\)\s*(?:const\s*)?(?:noexcept\s*)?override\s*"
    r"\{\s*(?:return\s+" + CONSTANT + r"\s*;\s*)?\}", re.S)
CLASS = re.compile(r"\b(?:class|struct)\s+((?:\w+::)*[A-Za-z_]\w*)(?:\s+final)?\s*(?::(?!:)[^{;]*)?\{")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def enclosing_class(text, offset):
    """The innermost class or struct whose braces hold offset."""
    best = None
    for m in CLASS.finditer(text, 0, offset):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        if i > offset:
            best = m.group(1)
    return best


def do_nothing_overrides(path):
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    for m in OVERRIDE.finditer(text):
        cls = enclosing_class(text, m.start()) or "?"
        line = text.count("\n", 0, m.start()) + 1
        yield f"{cls}::{m.group(1)}", line


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--allow", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    allowed = {}
    with open(args.allow, encoding="utf-8") as f:
        for raw in f:
            entry = raw.strip()
            if entry and not entry.startswith("#"):
                name, _, reason = entry.partition(" ")
                allowed[name] = reason.strip()
    found = set()
    failures = []
    for path in args.files:
        for name, line in do_nothing_overrides(path):
            found.add(name)
            if name not in allowed:
                failures.append(f"{path}:{line}: {name} does nothing and is not on the list")
    for name in sorted(set(allowed) - found):
        failures.append(f"{args.allow}: {name} is listed but no longer does nothing")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} problem(s)")
        return 1
    print(f"{len(found)} do-nothing override(s), each listed with its reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
