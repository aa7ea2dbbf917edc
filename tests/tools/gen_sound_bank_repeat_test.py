"""The sound bank generator writes the same bytes on every run: two runs into
two scratch folders, from other working folders, with other hash seeds and
time zones, give identical trees (banks, media, settings, test tones)."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import drift_check  # noqa: E402


class SoundBankRepeatTest(unittest.TestCase):
    def test_two_runs_write_the_same_bytes(self):
        script = os.path.abspath(os.path.join(TOOLS, "gen_sound_bank.py"))
        with tempfile.TemporaryDirectory(prefix="sound-repeat-") as scratch:
            runs = []
            for name, hash_seed, zone in (("first", "1", "UTC"), ("second", "2", "Pacific/Auckland")):
                root = os.path.join(scratch, name)
                os.makedirs(root)
                env = dict(os.environ, PYTHONHASHSEED=hash_seed, TZ=zone)
                # Both runs at once: what they share (the clock, the machine's
                # load) must not reach the output either.
                runs.append((root, subprocess.Popen(
                    [sys.executable, script, "--content", os.path.join(root, "content"), "--fixtures",
                     os.path.join(root, "fixtures")], cwd=root, env=env)))
            for root, run in runs:
                self.assertEqual(run.wait(), 0, root)
            first, second = runs[0][0], runs[1][0]
            files = drift_check._files(first)
            self.assertGreater(len([f for f in files if f.endswith(".ogg")]), 100)
            self.assertTrue(any(f.endswith(".bnk") for f in files))
            self.assertEqual(drift_check.differences(first, second), [])


if __name__ == "__main__":
    unittest.main()
