"""The generators' drift check: it finds every kind of difference between what
a generator writes and the tree on disk, names the file, and leaves the tree
as it was."""
import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import drift_check  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read_tree(root):
    out = {}
    for folder, _, names in os.walk(root):
        for name in names:
            with open(os.path.join(folder, name)) as f:
                out[os.path.relpath(os.path.join(folder, name), root)] = f.read()
    return out


def generator(root):
    """Writes a.txt and sub/b.txt, and removes the stale file old.txt."""
    write(os.path.join(root, "a.txt"), "a\n")
    write(os.path.join(root, "sub", "b.txt"), "b\n")
    if os.path.exists(os.path.join(root, "old.txt")):
        os.remove(os.path.join(root, "old.txt"))


class DriftCheckTest(unittest.TestCase):
    def test_each_kind_of_drift_is_found_and_named_and_the_tree_is_left_alone(self):
        cases = [
            # (what the tree holds besides the generated files, the difference expected)
            ("up to date", {}, None),
            ("a file differs", {"a.txt": "edited by hand\n"}, ("a.txt", "changed")),
            ("a generated file is missing", {"sub/b.txt": None}, ("sub/b.txt", "new")),
            ("a stale file the generator removes", {"old.txt": "x\n"}, ("old.txt", "removed")),
        ]
        for label, edits, expected in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as tree:
                generator(tree)
                for rel, text in edits.items():
                    if text is None:
                        os.remove(os.path.join(tree, rel))
                    else:
                        write(os.path.join(tree, rel), text)
                before = read_tree(tree)
                said = io.StringIO()
                with contextlib.redirect_stdout(said):
                    status = drift_check.check("gen_test", [tree], lambda copies: generator(copies[0]))
                self.assertEqual(read_tree(tree), before, "the check writes nothing")
                if expected is None:
                    self.assertEqual((status, said.getvalue()), (0, ""))
                else:
                    rel, how = expected
                    self.assertEqual(status, 1)
                    self.assertEqual(said.getvalue(), "gen_test: out of date (%s): %s\n"
                                     % (how, os.path.normpath(os.path.join(tree, rel))))

    def test_a_generator_command_line_checks_the_folder_it_is_given(self):
        script = os.path.join(TOOLS, "gen_animation_sounds.py")
        with tempfile.TemporaryDirectory() as content:
            subprocess.run([sys.executable, script, content], check=True)
            check = [sys.executable, script, "--check", content]
            self.assertEqual(subprocess.run(check, capture_output=True).returncode, 0)
            folder = os.path.join(content, "resources", "Battle", "AnimationSounds")
            victim = sorted(os.listdir(folder))[0]
            write(os.path.join(folder, victim), "0.5,nothing\n")
            result = subprocess.run(check, capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("out of date (changed)", result.stdout)
            self.assertIn(victim, result.stdout)
            with open(os.path.join(folder, victim)) as f:
                self.assertEqual(f.read(), "0.5,nothing\n", "the check left the file as it was")


if __name__ == "__main__":
    unittest.main()
