#!/usr/bin/env python3
"""Measures the media of the shipped sound banks, per event family.

Usage: tools/analyse_sound_bank.py [--content DIR] [--files] [--check]
  --content  the content folder (default: content/ beside tools/)
  --files    one row per media file as well as the per-family summary
  --check    exit 1 when a measure shows a fault (listed below)

Every sound of every bank in <content>/sound/ is decoded (sox) and measured:
  length   seconds
  RMS      dBFS over the whole file
  active   dBFS, the RMS of the loudest 100 ms (a one-shot's level)
  peak     dBFS
  onset    the largest sample of the first 0.25 ms (a click when high)
  seam     loops: the jump from the last sample to the first, and that jump
           over the largest step inside the loop (about 1 or less: no click)
  dip      loops: the RMS of the 100 ms around the seam against the median
           100 ms window, in dB (a loop faded at both ends dips here)
  pitch    the strongest spectral peak (Hz) and the brightness (spectral
           centroid over that peak), to tell neighbouring sounds apart, with
           the one-shots' loudness envelope (20 ms steps) for their rhythm
  near     per family: neighbours in pitch order within a quarter tone
  alike    per family: pairs within a quarter tone whose brightness and
           rhythm match too (see below)

The faults --check refuses: a one-shot whose first 0.25 ms reach over 0.05
of full scale; a loop whose seam jump is over twice its largest inner step
(and over 0.02), or whose seam dips more than 6 dB; a level (a loop's RMS, a
one-shot's active level) more than 4 dB from the common level; two sounds
of one family that play the same file, or that sound alike where the family
must be told apart: peaks within a quarter tone, brightness within 15 % and,
for one-shots, loudness envelopes that correlate over 0.9.
"""
import argparse
import array
import cmath
import json
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
RATE = 22050
# The first quarter millisecond: a sound that starts with a 2 ms rise from
# zero is still near zero here; one that starts at half scale is not.
ONSET_SAMPLES = 5
TARGET_DB = -20.0
LEVEL_TOLERANCE_DB = 4.0

# Sound name -> family, first match wins. Families marked True must sound
# apart from each other sound of the family (not only be other files).
FAMILIES = [
    (r"^vo_(selection|fighting|taunting|won|lost)", "battle voiced lines", True),
    (r"^narration_", "narration", True),
    (r"^(music_|menu_theme$|battle_music$)", "music loops", False),
    (r"^battle_weapon_", "weapon impacts", True),
    (r"^battle_(shield_impact|punch)_", "shield blows and punches", True),
    (r"^battle_animation_bodyfall_", "body falls", True),
    (r"^battle_(animation_bow_release|animation_crossbow_release|projectile_[a-z_]*_fire$|projectile_group_[a-z_]*_fire$)",
     "bow and crossbow releases", True),
    (r"^battle_animation_fire_", "artillery shots", True),
    (r"^battle_projectile_[a-z_]*_impact", "projectile impacts", True),
    (r"^battle_projectile_[a-z_]*_inflight", "projectile flight loops", True),
    (r"^battle_projectile_[a-z_]*_incoming", "incoming artillery", True),
    (r"^battle_vocalisation_", "soldiers' voices", True),
    (r"^battle_(musician_|group_vocal)", "calls and group voices", True),
    (r"^battle_group_", "group loops", True),
    (r"^battle_(element|ambience)_", "battle ambience loops", True),
    (r"^battle_ui", "battle interface", True),
    (r"^action_(build_|upgrade_confirm)", "construction sounds", True),
    (r"^action_", "realm action clicks", True),
    (r"^herd_", "herd action clicks", True),
    (r"^order_", "order sounds", True),
    (r"^oneshot_", "realm one-shots", True),
    (r"^loop_|_loop$|^(wind|rain)$", "realm loops", True),
    (r"^(selection|reselect)_", "realm selections", True),
    (r"", "other", False),
]


def family_of(sound):
    for pattern, family, apart in FAMILIES:
        if re.search(pattern, sound):
            return family, apart
    return "other", False


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "f32", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(RATE),
                          "-"], check=True, capture_output=True).stdout
    samples = array.array("f")
    samples.frombytes(raw[:len(raw) // 4 * 4])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def db(value):
    return 20 * math.log10(value) if value > 1e-9 else -180.0


def window_rms(x, size):
    """RMS of consecutive windows of `size` samples (the last partial one too)."""
    out = []
    for start in range(0, max(len(x), 1), size):
        part = x[start:start + size]
        if part:
            out.append(math.sqrt(sum(v * v for v in part) / len(part)))
    return out


def correlation(a, b):
    """Pearson correlation of two envelopes, the shorter padded with silence."""
    n = max(len(a), len(b))
    a, b = list(a) + [0.0] * (n - len(a)), list(b) + [0.0] * (n - len(b))
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va, vb = sum((x - ma) ** 2 for x in a), sum((y - mb) ** 2 for y in b)
    return cov / math.sqrt(va * vb) if va > 0 and vb > 0 else 1.0


def fft(values):
    n = len(values)
    a = [complex(v) for v in values]
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    size = 2
    while size <= n:
        step = cmath.exp(-2j * math.pi / size)
        half = size // 2
        for start in range(0, n, size):
            w = 1
            for k in range(start, start + half):
                t = a[k + half] * w
                a[k + half] = a[k] - t
                a[k] += t
                w *= step
        size *= 2
    return a


def spectrum_peak(x):
    """(strongest frequency in Hz, centroid over it) of the loudest 4096 samples."""
    n = 4096
    start = 0
    if len(x) > n:
        best = -1
        for s in range(0, len(x) - n + 1, 512):
            e = sum(v * v for v in x[s:s + n:4])
            if e > best:
                best, start = e, s
    part = list(x[start:start + n]) + [0.0] * max(0, n - len(x))
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1)) for i in range(n)]
    mags = [abs(c) for c in fft([p * h for p, h in zip(part, hann)])[:n // 2]]
    low = int(60 * n / RATE)
    k = max(range(low, n // 2 - 1), key=lambda i: mags[i])
    # A parabola through the peak and its neighbours places it between bins.
    a, b, c = mags[k - 1], mags[k], mags[k + 1]
    shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0
    peak = (k + shift) * RATE / n
    power = [m * m for m in mags]
    total = sum(power[low:]) or 1
    centroid = sum(i * p for i, p in enumerate(power) if i >= low) / total * RATE / n
    return peak, centroid / peak if peak > 0 else 0


def measure(path, loop):
    x = decode(path)
    n = len(x)
    m = {"length": n / RATE, "rms": db(math.sqrt(sum(v * v for v in x) / max(n, 1))),
         "peak": db(max((abs(v) for v in x), default=0))}
    windows = window_rms(x, RATE // 10)
    m["active"] = db(max(windows) if windows else 0)
    m["onset"] = max((abs(v) for v in x[:ONSET_SAMPLES]), default=0)
    m["envelope"] = window_rms(x, RATE // 50)
    if loop and n > 2:
        inner = max(abs(x[i + 1] - x[i]) for i in range(n - 1))
        m["seam"] = abs(x[0] - x[-1])
        m["seam_ratio"] = m["seam"] / inner if inner > 0 else 0
        half = RATE // 20
        seam = list(x[-half:]) + list(x[:half])
        seam_rms = math.sqrt(sum(v * v for v in seam) / len(seam))
        median = sorted(windows)[len(windows) // 2]
        m["dip"] = db(seam_rms) - db(median)
    m["pitch"], m["bright"] = spectrum_peak(x)
    return m


def bank_sounds(sound_dir):
    """(bank, sound name, media path, loop) of every sound, banks in name order."""
    found = []
    for file in sorted(os.listdir(sound_dir)):
        if not file.endswith(".bnk"):
            continue
        with open(os.path.join(sound_dir, file), encoding="utf-8") as f:
            bank = json.load(f)
        media = os.path.join(sound_dir, "media")
        if bank.get("localised"):
            media = os.path.join(media, "English(UK)")
        media = os.path.join(media, bank.get("media", ""))
        for name, sound in bank.get("sounds", {}).items():
            found.append((file[:-4], name, os.path.join(media, sound["file"]), bool(sound.get("loop")),
                          sound.get("pitch", 1.0)))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--files", action="store_true")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    sounds = bank_sounds(os.path.join(args.content, "sound"))
    measured = {}
    for _, _, path, loop, _ in sounds:
        if path not in measured:
            measured[path] = measure(path, loop)

    faults = []
    families = {}
    loop_files = {r[2] for r in sounds if r[3]}
    for bank, name, path, loop, pitch in sounds:
        family, apart = family_of(name)
        families.setdefault(family, {"apart": apart, "rows": []})["rows"].append((bank, name, path, loop, pitch))

    rel = lambda p: os.path.relpath(p, os.path.join(args.content, "sound", "media"))
    print("%-26s %4s %5s %11s %13s %13s %6s %6s %7s %6s %6s %7s %5s  %s" % (
        "family", "snds", "files", "length s", "RMS dBFS", "active dBFS", "peak", "onset", "seam", "seam/", "dip",
        "near", "alike", "e.g."))
    for family, group in families.items():
        rows = group["rows"]
        files = sorted({r[2] for r in rows})
        ms = [measured[f] for f in files]
        loops = [measured[r[2]] for r in rows if r[3]]
        shots = [measured[r[2]] for r in rows if not r[3]]
        span = lambda key: (min(m[key] for m in ms), max(m[key] for m in ms))
        length, rms, active = span("length"), span("rms"), span("active")
        # Neighbours in pitch order within a quarter tone (pitch alone), and
        # the pairs that also match in brightness and rhythm.
        voices = sorted(((measured[f]["pitch"], measured[f]["bright"], f) for f in files))
        near = sum(1 for (p1, _, _), (p2, _, _) in zip(voices, voices[1:]) if abs(1200 * math.log2(p2 / p1)) < 50)
        alike = []
        for i in range(len(voices)):
            for j in range(i + 1, len(voices)):
                (p1, b1, f1), (p2, b2, f2) = voices[i], voices[j]
                if abs(1200 * math.log2(p2 / p1)) < 50 and abs(b1 - b2) <= 0.15 * max(b1, b2) and \
                        ((f1 in loop_files and f2 in loop_files) or
                         (f1 not in loop_files and f2 not in loop_files and
                          correlation(measured[f1]["envelope"], measured[f2]["envelope"]) > 0.9)):
                    alike.append("%s: %s and %s sound alike (%.0f / %.0f Hz)" % (family, rel(f1), rel(f2), p1, p2))
        print("%-26s %4d %5d %5.2f-%-5.2f %6.1f..%-5.1f %6.1f..%-5.1f %6.1f %6s %7s %6s %6s %7s %5d  %s" % (
            family, len(rows), len(files), length[0], length[1], rms[0], rms[1], active[0], active[1],
            max(m["peak"] for m in ms), "%.3f" % max(m["onset"] for m in shots) if shots else "-",
            "%.4f" % max(m["seam"] for m in loops) if loops else "-",
            "%.2f" % max(m["seam_ratio"] for m in loops) if loops else "-",
            "%.1f" % min(m["dip"] for m in loops) if loops else "-", "%d/%d" % (near, max(len(voices) - 1, 0)),
            len(alike), rel(files[0])))
        # Sounds that must be told apart: each its own file (or its own pitch),
        # and no two alike.
        if group["apart"]:
            by_file = {}
            for r in rows:
                by_file.setdefault((r[2], r[4]), []).append(r[1])
            for (path, _), names in by_file.items():
                if len(names) > 1:
                    faults.append("%s: %s share %s" % (family, ", ".join(names), rel(path)))
            faults += alike
    if args.files:
        print()
        print("%-52s %6s %7s %7s %7s %7s %8s %6s %7s %7s %5s" % (
            "file", "length", "RMS", "active", "peak", "onset", "seam", "seam/", "dip", "pitch", "brt"))
        for path in sorted(measured):
            m = measured[path]
            print("%-52s %6.2f %7.1f %7.1f %7.1f %7.3f %8s %6s %7s %7.0f %5.2f" % (
                rel(path), m["length"], m["rms"], m["active"], m["peak"], m["onset"],
                "%.4f" % m["seam"] if "seam" in m else "-", "%.2f" % m["seam_ratio"] if "seam" in m else "-",
                "%.1f" % m["dip"] if "dip" in m else "-", m["pitch"], m["bright"]))

    for path, m in sorted(measured.items()):
        if path in loop_files:
            if m["seam"] > 0.02 and m["seam_ratio"] > 2:
                faults.append("%s: the loop's seam jumps %.3f (%.1f times its largest step)" % (
                    rel(path), m["seam"], m["seam_ratio"]))
            if m["dip"] < -6:
                faults.append("%s: the loop dips %.1f dB at its seam" % (rel(path), m["dip"]))
        elif m["onset"] > 0.05:
            faults.append("%s: starts at %.2f of full scale" % (rel(path), m["onset"]))
        level = m["rms"] if path in loop_files else m["active"]
        if abs(level - TARGET_DB) > LEVEL_TOLERANCE_DB:
            faults.append("%s: level %.1f dBFS, not %.0f" % (rel(path), level, TARGET_DB))
    if args.check:
        faults = list(dict.fromkeys(faults))
        for fault in faults:
            print("fault: " + fault)
        print("analyse_sound_bank: %d sounds, %d files, %d faults" % (len(sounds), len(measured), len(faults)))
        return 1 if faults else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
