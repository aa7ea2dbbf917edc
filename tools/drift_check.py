"""The drift check of the generators that write straight into a tree.

A generator's --check runs the generator on a scratch copy of each folder it
writes into and compares the copy with the original afterwards: a file the
generator would change, add or remove is out of date. The committed tree is
never touched. Files of the folders that the generator does not write stay
equal in the copy, so the whole folder is compared.

    import drift_check
    sys.exit(drift_check.check("gen_x", [content], lambda copies: generate(copies[0])))

Generators that write into one content folder take the common command line
through run(): [--check] [content_dir].
"""
import contextlib
import filecmp
import io
import os
import shutil
import sys
import tempfile


def _files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def differences(original, copy):
    """(relative path, "changed" | "new" | "removed") for every file in which the two folders differ."""
    before = _files(original) if os.path.isdir(original) else set()
    after = _files(copy) if os.path.isdir(copy) else set()
    found = [(rel, "new") for rel in after - before] + [(rel, "removed") for rel in before - after]
    found += [(rel, "changed") for rel in before & after
              if not filecmp.cmp(os.path.join(original, rel), os.path.join(copy, rel), shallow=False)]
    return sorted(found)


def check(name, roots, generate):
    """Runs generate(copies), copies[i] standing for roots[i], and reports what
    differs from the roots. Returns the exit status: 0 when nothing does, else 1."""
    stale = []
    with tempfile.TemporaryDirectory(prefix=name + "-check-") as scratch:
        copies = []
        for i, root in enumerate(roots):
            copy = os.path.join(scratch, str(i))
            if os.path.isdir(root):
                shutil.copytree(root, copy, symlinks=True)
            else:
                os.makedirs(copy)
            copies.append(copy)
        # What the generator says about its writes would name the scratch copies.
        with contextlib.redirect_stdout(io.StringIO()):
            generate(copies)
        for root, copy in zip(roots, copies):
            stale += [(os.path.join(root, rel), how) for rel, how in differences(root, copy)]
    for path, how in stale:
        print("%s: out of date (%s): %s" % (name, how, os.path.normpath(path)))
    return 1 if stale else 0


def run(name, generate, default_content, argv=None):
    """The command line [--check] [content_dir] of a generator that writes
    into one content folder with generate(content_dir). Returns the exit status."""
    argv = sys.argv[1:] if argv is None else argv
    rest = [a for a in argv if a != "--check"]
    if len(rest) > 1 or any(a.startswith("-") for a in rest):
        print("usage: %s [--check] [content_dir]" % name, file=sys.stderr)
        return 2
    content = rest[0] if rest else default_content
    if "--check" in argv:
        return check(name, [content], lambda copies: generate(copies[0]))
    generate(content)
    return 0
