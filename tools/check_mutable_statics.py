#!/usr/bin/env python3
"""Lists the mutable static variables of C++ headers and fails when there is one.

Usage: tools/check_mutable_statics.py HEADER...

A static variable is any declaration whose specifiers hold `static` and that
declares no function: class members (`static inline int Count = 0;`,
`static std::string Name;`) as well as statics at namespace scope or inside
an inline function's body. It counts as immutable when it is `constexpr`, or
`const` with no pointer after the last `const` (`static const int`, `static
const char* const`); a pointer to const (`static const char* Label`) is
still mutable. Function declarations and definitions are not variables,
whatever their return type. Comments, string literals and preprocessor
lines are ignored. Exits 1 and names every mutable static with its line.
"""
import re
import sys

SPECIFIERS = {"static", "inline", "thread_local", "constexpr", "constinit", "const", "volatile", "extern"}
ACCESS = re.compile(r"^(?:(?:public|private|protected)\s*:\s*)+")


def blank_out(text):
    """The text with comments, string and character literals and preprocessor
    lines replaced by blanks; newlines stay, so offsets keep their lines."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                j = j + 2 if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n" else j + 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_template_arguments(declaration):
    """The declaration with every <...> (nested too) removed."""
    out, depth = [], 0
    for c in declaration:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif not depth:
            out.append(c)
    return "".join(out)


def is_mutable_static(declaration):
    words = declaration.split()
    specifiers = []
    for word in words:
        if word not in SPECIFIERS:
            break
        specifiers.append(word)
    if "static" not in specifiers:
        return False
    plain = without_template_arguments(declaration)
    parenthesis, assignment = plain.find("("), plain.find("=")
    if parenthesis >= 0 and (assignment < 0 or parenthesis < assignment):
        return False  # a function
    head = plain if assignment < 0 else plain[:assignment]
    tokens = re.findall(r"[A-Za-z_]\w*|\*", head)
    if "constexpr" in tokens:
        return False
    if "const" in tokens:
        last_const = len(tokens) - 1 - tokens[::-1].index("const")
        last_pointer = len(tokens) - 1 - tokens[::-1].index("*") if "*" in tokens else -1
        if last_pointer < last_const:
            return False
    return True


def mutable_statics(path):
    with open(path, encoding="utf-8") as f:
        text = blank_out(f.read())
    found = []
    start = 0
    for match in re.finditer(r"[;{}]", text + ";"):
        chunk = text[start:match.start()]
        offset = start + len(chunk) - len(chunk.lstrip())
        start = match.end()
        declaration = ACCESS.sub("", chunk.strip())
        offset += len(chunk.strip()) - len(declaration)
        if declaration and is_mutable_static(declaration):
            found.append((text.count("\n", 0, offset) + 1, " ".join(declaration.split())))
    return found


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    count = 0
    for path in paths:
        for line, declaration in mutable_statics(path):
            print(f"{path}:{line}: mutable static: {declaration}")
            count += 1
    print(f"check_mutable_statics: {count} mutable static(s)")
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
