#!/usr/bin/env python3
"""Writes the placeholder animation-sound tags of the soldiers' battle clips:
one text asset per clip that makes sound, one tag per line, the time in
seconds from the clip's start, a comma and the kind of sound.

Usage: tools/gen_animation_sounds.py [--check] [CONTENT_DIR]   (default: content/ beside tools/)
    --check   write nothing; exit 1 when a file would differ from the one on disk

Output:
  <content>/resources/Battle/AnimationSounds/<clip>.txt
"""
import os
import sys

import drift_check

# Clip name (as in resources/Battle/AllAnims/) -> (seconds, kind) in clip order.
TAGS = {
    # A blow: the swing's shout, then the weapon meets its target.
    "AttackHitMidCentre": [(0.15, "VocalHumanMeleeSwing"), (0.4, "WeaponImpact")],
    # A parry on the soldier's own shield.
    "DefendBlockMidCentre": [(0.25, "ShieldImpact")],
    # Deaths: the cry, then the body meets the ground.
    "DefendDieMid": [(0.1, "VocalHumanDeath"), (0.85, "BodyfallHuman")],
    "ChargeDie": [(0.05, "VocalHumanDeath"), (0.7, "BodyfallHuman")],
    # Waiting in melee: taunts now and then (the clip loops).
    "LocomoMeleeFightIdle": [(0.6, "VocalHumanTaunt")],
    # Out of breath after the run.
    "LocomoPanicEnd": [(0.3, "VocalHumanWinded")],
}


def generate(content):
    folder = os.path.join(content, "resources", "Battle", "AnimationSounds")
    os.makedirs(folder, exist_ok=True)
    for clip, tags in sorted(TAGS.items()):
        with open(os.path.join(folder, clip + ".txt"), "w", encoding="utf-8", newline="\n") as f:
            for seconds, kind in tags:
                f.write("%s,%s\n" % (seconds, kind))


if __name__ == "__main__":
    sys.exit(drift_check.run("gen_animation_sounds", generate,
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")))
