#!/usr/bin/env python3
"""Writes the game's placeholder sound banks, the sound settings resource and
the audio test tones. Every sound is synthesised here (tones, noise through
filters, a formant voice); sox only encodes the samples as Ogg Vorbis.

Usage: tools/gen_sound_bank.py [--check] [--content DIR] [--fixtures DIR]
  --check     write nothing; exit 1 when a file would differ from the one on disk
  --content   the content folder (default: content/ beside tools/)
  --fixtures  the audio test fixtures (default: tests/fixtures/audio/)

Runs give the same bytes every time: the noise and the voices' patterns come
from generators seeded by each sound's name, and sox runs in its repeatable
mode (fixed Ogg stream serial numbers instead of the clock).

Every sound is brought to one level (a loop's RMS, a one-shot's loudest
100 ms at TARGET_DB), one-shots start at zero with a 2 ms rise, and loops run
on from their last sample into their first: tones of whole cycles, noise beds
crossfaded over their ends, struck sounds wrapping round the seam.
tools/analyse_sound_bank.py measures the result.

Output:
  <content>/sound/<Bank>.bnk            bank descriptions (engine.bank/1)
  <content>/sound/media/...             Ogg Vorbis media (mono, 22050 Hz)
  <content>/resources/Sound/ClientSoundSettings.prefab.json
  <content>/resources/Sound/SoundEngineInstance.prefab.json
  <fixtures>/tone440.ogg, tone660.ogg, tone440_long.ogg

Every event name the client posts is listed in this file; the bank checker
(tools/check_sound_bank.py) holds the code and content to it.
"""
import argparse
import array
import json
import math
import multiprocessing
import os
import random
import shutil
import subprocess
import sys
import zlib

import drift_check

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
    # -R: fixed seeds and serial numbers, so that the output is the same every run.
    cmd = ["sox", "-R", "-c", str(channels), "-r", RATE, "-n", out] + [str(e) for e in effects]
    subprocess.run(cmd, check=True)


def seed_of(name):
    """A fixed seed per name: the noise and the voices' patterns are the same every run."""
    return zlib.crc32(name.encode())


# ---- synthesis: mono float samples at RATE, lists of floats in -1..1.

SR = int(RATE)
TAU = 2 * math.pi
# The level every sound is brought to: a loop's RMS, a one-shot's loudest
# 100 ms, in dB of full scale; peaks stay below PEAK.
TARGET_DB = -20.0
PEAK = 0.89

# Timbres as partials (ratio to the fundamental, amplitude), each clearly
# brighter than the one before, so that sounds of one pitch still differ.
PURE = ((1, 1.0),)
HOLLOW = ((1, 1.0), (3, 0.4), (5, 0.2))
BRIGHT = ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.4), (5, 0.3), (6, 0.25))
BELL = ((1, 1.0), (2.76, 0.9), (5.4, 0.6), (8.93, 0.4))
TIMBRES = (PURE, HOLLOW, BRIGHT, BELL)


def n_of(seconds):
    return int(round(seconds * SR))


def semitones(freq, steps):
    return freq * 2 ** (steps / 12)


def tone(freq, seconds, partials=PURE, glide=1.0, vibrato=(0.0, 0.0)):
    """Partials on one phase; the frequency glides exponentially to freq * glide."""
    n = n_of(seconds)
    top = freq * max(glide, 1.0) * (1 + vibrato[1])
    parts = [(r, a) for r, a in partials if r * top < SR * 0.45]
    rate, depth = vibrato
    if glide == 1.0 and not depth:
        w = TAU * freq / SR
        phases = [w * (i + 1) for i in range(n)]
    else:
        phases = [0.0] * n
        phase = 0.0
        for i in range(n):
            f = freq * glide ** (i / n)
            if depth:
                f *= 1 + depth * math.sin(TAU * rate * i / SR)
            phase += TAU * f / SR
            phases[i] = phase
    out = [0.0] * n
    sin = math.sin
    for r, a in parts:
        out = [o + a * sin(r * p) for o, p in zip(out, phases)]
    return out


def noise(seconds, seed):
    draw = random.Random(seed).random
    return [2 * draw() - 1 for _ in range(n_of(seconds))]


def lowpass(x, fc):
    a = math.exp(-TAU * fc / SR)
    out, y = [0.0] * len(x), 0.0
    for i, v in enumerate(x):
        y = (1 - a) * v + a * y
        out[i] = y
    return out


def highpass(x, fc):
    return [v - l for v, l in zip(x, lowpass(x, fc))]


def bandpass(x, fc, q=2.0, fc_end=None):
    """A resonant band (unity gain at its centre), optionally sweeping to fc_end."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    n = len(x)
    block = 64
    for start in range(0, n, block):
        f = fc if fc_end is None else fc * (fc_end / fc) ** (start / max(n, 1))
        w = TAU * min(f, SR * 0.45) / SR
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2, a1, a2 = alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0
        for i in range(start, min(start + block, n)):
            v = x[i]
            y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
    return out


def perc(x, attack=0.003, decay=0.05):
    """A struck envelope: a raised-cosine rise from zero, then an exponential
    fall, which the last 5 ms bring down to zero (no tick where it is cut)."""
    na = max(1, n_of(attack))
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        if i < na:
            g = 0.5 - 0.5 * math.cos(math.pi * i / na)
        else:
            g = math.exp(-(i - na) / (decay * SR))
        out[i] = v * g
    return swell(out, 0, 0.005)


def swell(x, attack, release):
    """Raised-cosine rise and fall at the ends, full level between."""
    n = len(x)
    na, nr = max(1, n_of(attack)), max(1, n_of(release))
    out = list(x)
    for i in range(min(na, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / na)
    for i in range(min(nr, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / nr)
    return out


def am(x, rate, depth, phase=0.0):
    """Amplitude modulation; whole cycles over a loop keep it seamless."""
    return [v * (1 - depth * (0.5 + 0.5 * math.sin(TAU * rate * i / SR + phase))) for i, v in enumerate(x)]


def scale(x, gain):
    return [v * gain for v in x]


def mix(*parts):
    """Sums (signal, start seconds, gain) parts into one signal as long as the longest."""
    n = max(n_of(at) + len(sig) for sig, at, _ in parts)
    out = [0.0] * n
    for sig, at, gain in parts:
        o = n_of(at)
        for i, v in enumerate(sig):
            out[o + i] += v * gain
    return out


def ring(out, sig, at, gain=1.0):
    """Adds sig into a loop at `at` seconds, its tail wrapping round to the start."""
    n = len(out)
    o = n_of(at) % n
    for i, v in enumerate(sig):
        out[(o + i) % n] += v * gain


def bed_loop(make, seconds, fade=0.3):
    """A seamless loop of a continuous sound: make(s) renders s seconds; the
    first 0.1 s (filters settling) are dropped and the tail past `seconds` is
    crossfaded (equal power) into the head, so the last sample runs on into
    the first."""
    pre, n, nf = n_of(0.1), n_of(seconds), n_of(fade)
    x = make(seconds + fade + 0.1)[pre:pre + n + nf]
    out = x[:n]
    for i in range(nf):
        w = (i + 0.5) / nf
        out[i] = x[i] * math.sin(w * math.pi / 2) + x[n + i] * math.cos(w * math.pi / 2)
    return out


def finish_one_shot(x):
    """A one-shot starts at zero and rises over 2 ms, and ends at zero."""
    return swell([0.0] + list(x), 0.002, 0.01)


def levelled(x, loop):
    if loop:
        rms = math.sqrt(sum(v * v for v in x) / max(len(x), 1))
    else:
        size = SR // 10
        rms = max(math.sqrt(sum(v * v for v in x[s:s + size]) / len(x[s:s + size])) for s in range(0, len(x), size))
    peak = max(abs(v) for v in x)
    if rms <= 0 or peak <= 0:
        return x
    gain = min(10 ** (TARGET_DB / 20) / rms, PEAK / peak)
    return [v * gain for v in x]


def write_ogg(path, x, loop=False):
    """Encodes mono samples as Ogg Vorbis; one-shots get their clean start and
    end, every sound the common level."""
    if not loop:
        x = finish_one_shot(x)
    x = levelled(x, loop)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("f", (max(-1.0, min(1.0, v)) for v in x))
    if sys.byteorder != "little":
        data.byteswap()
    # -R: fixed serial numbers, so that the output is the same every run.
    # The encoders run beside the synthesis; finish_encoding() waits for them.
    while len(ENCODERS) >= 8:
        _wait(ENCODERS.pop(0))
    encoder = subprocess.Popen(["sox", "-R", "-t", "f32", "-e", "floating-point", "-b", "32", "-L", "-c", "1", "-r",
                                RATE, "-", path], stdin=subprocess.PIPE)
    encoder.stdin.write(data.tobytes())
    encoder.stdin.close()
    ENCODERS.append(encoder)


ENCODERS = []
# Media whose synthesis waits for generate(), which renders them side by side:
# (path, make, arguments, loop).
RENDERS = []


def render_later(path, make, *args, loop=False):
    RENDERS.append((path, make, args, loop))


def _render(job):
    path, make, args, loop = job
    write_ogg(path, make(*args), loop)
    finish_encoding()


def _wait(encoder):
    if encoder.wait() != 0:
        raise subprocess.CalledProcessError(encoder.returncode, encoder.args)


def finish_encoding():
    while ENCODERS:
        _wait(ENCODERS.pop(0))


# ---- sound recipes

def click(freq, timbre=PURE, seconds=0.07):
    return perc(tone(freq, seconds, timbre), 0.002, 0.018)


def double_click(freq, timbre=PURE):
    return mix((click(freq, timbre, 0.05), 0, 1), (click(freq * 1.06, timbre, 0.05), 0.07, 0.8))


def notes(freqs, timbre=PURE, step=0.07, length=0.09, decay=0.03):
    return mix(*((perc(tone(f, length, timbre), 0.003, decay), i * step, 1.0) for i, f in enumerate(freqs)))


def knock(freq, decay, seed, noise_gain=0.4, band=1500):
    """A struck body: a falling tone and a short burst of noise."""
    body = perc(tone(freq, decay * 6, HOLLOW, glide=0.8), 0.002, decay)
    hit = perc(bandpass(noise(0.04, seed), band, 1.2), 0.001, 0.008)
    return mix((body, 0, 1), (hit, 0, noise_gain))


def clang(freq, decay, seed, partials=BELL):
    ringing = perc(tone(freq, decay * 5, partials), 0.001, decay)
    return mix((ringing, 0, 1), (perc(highpass(noise(0.02, seed), 3000), 0.001, 0.005), 0, 0.5))


def whoosh(seconds, seed, fc, fc_end):
    """Noise through a sweeping band, swelling and fading: a thing flying past."""
    x = bandpass(noise(seconds, seed), fc, 2.5, fc_end)
    n = len(x)
    return [v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(x)]


def crackle(seconds, seed, density, band=2500):
    """Sparse pops of fire or gravel."""
    rng = random.Random(seed)
    out = [0.0] * n_of(seconds)
    for _ in range(int(seconds * density)):
        at = rng.uniform(0, seconds)
        pop = perc(bandpass(noise(0.02, rng.getrandbits(32)), band * rng.uniform(0.6, 1.6), 1.5), 0.0005, 0.004)
        ring(out, pop, at, rng.uniform(0.3, 1.0))
    return out


# Vowels as their three formants (Hz).
VOWELS = {"a": (730, 1090, 2440), "e": (530, 1840, 2480), "i": (270, 2290, 3010), "o": (570, 840, 2410),
          "u": (300, 870, 2240), "ae": (660, 1720, 2410)}


def voice(syllables, f0, breath=0.05, seed=0, vibrato=0.0):
    """Voice-like sound: a pulse train through three formant bands.
    syllables: (start s, length s, vowel, pitch from, pitch to, loudness, consonant)
    where consonant is "" (none), "s" (hiss before), "t" (burst before) or "m"
    (a hummed start)."""
    end = max(s + l for s, l, *_ in syllables) + 0.1
    n = n_of(end)
    f0s, amps, form = [0.0] * n, [0.0] * n, [VOWELS["a"]] * n
    extra = []
    rng = random.Random(seed)
    for start, length, vowel, p_from, p_to, loud, consonant in syllables:
        a, m = n_of(start), n_of(length)
        for i in range(m):
            t = i / m
            f0s[a + i] = f0 * p_from * (p_to / p_from) ** t
            rise = min(1.0, i / (0.02 * SR), (m - i) / (0.05 * SR))
            amps[a + i] = loud * rise * (0.6 if consonant == "m" and i < 0.06 * SR else 1)
            form[a + i] = VOWELS["u"] if consonant == "m" and i < 0.06 * SR else VOWELS[vowel]
        if consonant in ("s", "t"):
            burst = 0.07 if consonant == "s" else 0.025
            sig = perc(highpass(noise(burst, rng.getrandbits(32)), 3000 if consonant == "s" else 1800), 0.004,
                       burst / 2)
            extra.append((sig, max(0.0, start - burst * 0.8), 0.35 * loud))
    source = [0.0] * n
    phase = 0.0
    rng_src = random.Random(seed + 1)
    for i in range(n):
        f = f0s[i] * (1 + vibrato * math.sin(TAU * 5.5 * i / SR))
        if f > 0:
            phase = (phase + f / SR) % 1.0
            pulse = 1.0 - 2.0 * phase
        else:
            pulse = 0.0
        source[i] = (pulse + breath * rng_src.uniform(-1, 1)) * amps[i]
    out = [0.0] * n
    for k, gain in ((0, 1.0), (1, 0.55), (2, 0.3)):
        band = formant_band(source, [f[k] for f in form], 6.0 + 2 * k)
        for i in range(n):
            out[i] += band[i] * gain
    return mix((out, 0, 1), *extra) if extra else out


def formant_band(x, centres, q):
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fc = centres[0] if centres else 500
    for start in range(0, len(x), 64):
        fc += (centres[start] - fc) * 0.35
        w = TAU * fc / SR
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2, a1, a2 = alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0
        for i in range(start, min(start + 64, len(x))):
            v = x[i]
            y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
    return out


def spoken_line(name, words, f0, pace=1.0):
    """A placeholder spoken line: a pattern of syllables, vowels, consonants
    and pitch drawn from the line's name, so each line has its own rhythm and
    melody. `words` is a list of syllable counts."""
    rng = random.Random(seed_of(name))
    syllables, t = [], 0.02
    vowels = sorted(VOWELS)
    fall = rng.choice((0.8, 0.9, 1.12))
    count = sum(words)
    k = 0
    for w, size in enumerate(words):
        for s in range(size):
            length = rng.uniform(0.09, 0.2) * pace
            level = 1.0 if s == 0 else rng.uniform(0.6, 0.9)
            base = 1 + 0.25 * rng.uniform(-1, 1)
            drift = fall ** (k / max(count - 1, 1))
            syllables.append((t + (0.05 if s == 0 else 0), length, rng.choice(vowels), base * drift,
                              base * drift * rng.uniform(0.9, 1.1), level, rng.choice(("", "", "s", "t", "m"))))
            t += length + (0.05 if s == 0 else 0) + rng.uniform(0.01, 0.04)
            k += 1
        t += rng.uniform(0.08, 0.25) * pace
    return voice(syllables, f0, 0.06, seed_of(name) + 7, vibrato=0.01)


def shout(f0, vowel, seconds, p_from=1.0, p_to=1.0, seed=0, consonant="", vibrato=0.02, breath=0.15):
    return voice([(0.02, seconds, vowel, p_from, p_to, 1.0, consonant)], f0, breath, seed, vibrato)


def crowd(f0, vowel, seconds, seed, people=3, p_from=1.0, p_to=1.0, consonant=""):
    rng = random.Random(seed)
    parts = []
    for k in range(people):
        parts.append((shout(f0 * rng.uniform(0.8, 1.25), vowel, seconds * rng.uniform(0.85, 1.0), p_from, p_to,
                            seed + k, consonant), rng.uniform(0, 0.05), 1.0))
    return mix(*parts)


def chord_pad(freqs, seconds, partials=HOLLOW, swell_rate=0.25):
    """A held chord for a music loop: each frequency is rounded to whole
    cycles over the loop, and the swell too, so the loop has no seam.
    The partials' ratios are whole numbers."""
    n = n_of(seconds)
    table = [math.sin(TAU * j / n) for j in range(n)]
    out = [0.0] * n
    for f in freqs:
        cycles = round(f * seconds)
        for r, a in partials:
            step = cycles * r
            if step * 2 < n * 0.9:
                out = [o + a * table[step * i % n] for i, o in enumerate(out)]
    rate = round(swell_rate * seconds) / seconds
    return am(out, rate, 0.4)


def music_loop(chord, melody, seconds, step, partials, drums=()):
    """A pad with a melody of struck notes and optional drum beats, every
    note's tail wrapping round the seam."""
    out = scale(chord_pad(chord, seconds), 0.15)
    for i, f in enumerate(melody):
        if f:
            ring(out, perc(tone(f, 1.2, partials), 0.005, 0.25), i * step, 0.5)
    for at, freq in drums:
        ring(out, perc(tone(freq, 0.5, PURE, glide=0.5), 0.002, 0.09), at, 0.9)
    return out


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


class Voices:
    """Hands out (pitch, timbre) pairs so that no two sounds of a family are
    near in pitch: sound k sits k * 0.6 semitones above the family's base (more
    than a quarter tone from every other), and the timbres take turns."""

    def __init__(self, base):
        self.base, self.count = base, 0

    def next(self):
        k = self.count
        self.count += 1
        return semitones(self.base, 0.6 * k), TIMBRES[k % len(TIMBRES)]


def global_bank(media_dir):
    sounds, events = {}, {}

    def one_shot(event, sound, file, samples, bus="sfx"):
        write_ogg(os.path.join(media_dir, file), samples)
        sounds[sound] = {"file": file, "bus": bus}
        events[event] = [{"action": "play", "target": sound}]

    one_shot("global_ui_button_click", "ui_click", "ui_click.ogg", click(1000))
    one_shot("global_ui_popup_open", "ui_popup", "ui_popup.ogg", perc(tone(600, 0.12, HOLLOW, glide=1.5), 0.004, 0.04))
    # A low, short buzz: the button is there but cannot be used now.
    one_shot("realm_ui_action_disabled_button_clicked", "ui_disabled", "ui_disabled.ogg",
             perc(tone(140, 0.14, BRIGHT), 0.004, 0.06))

    # The structure's actions: each its own pitch and timbre.
    actions = Voices(262)
    for cap in STRUCTURE_BUTTON:
        freq, timbre = actions.next()
        one_shot(button_event(cap), "action_" + cap.lower(), "action_" + cap.lower() + ".ogg", click(freq, timbre))
    # A deferred order: a rising fourth.
    orders = Voices(262)
    for cap in STRUCTURE_DEFERRED:
        freq, timbre = orders.next()
        one_shot(deferred_event(cap), "order_" + cap.lower(), "order_" + cap.lower() + ".ogg",
                 notes([freq, freq * 4 / 3], timbre))
    # The herd's actions: a double click.
    herds = Voices(523)
    for cap in GRAZER_BUTTON:
        freq, timbre = herds.next()
        one_shot(grazer_event(cap), "herd_" + cap.lower(), "herd_" + cap.lower() + ".ogg", double_click(freq, timbre))

    # The realm interface's construction sounds: a road's direction picked,
    # a building, upgrade or herd purchase confirmed.
    for event, chord, timbre in (("realm_ui_action_build_road", (330, 392), HOLLOW),
                                 ("realm_ui_action_build_confirm", (392, 494, 587), PURE),
                                 ("realm_ui_action_upgrade_confirm", (440, 554, 659, 880), BELL),
                                 ("realm_ui_action_build_mobile_confirm", (349, 440, 523), BRIGHT)):
        file = event[len("realm_ui_action_"):] + ".ogg"
        one_shot(event, event[len("realm_ui_"):], file, notes(chord, timbre, 0.06, 0.12, 0.05))

    # The army setup panel: a unit picked up from the grid or the list, and
    # put down again.
    for event, chord, timbre in (("realm_ui_army_drag", (392, 523), PURE),
                                 ("realm_ui_army_drop", (523, 392), HOLLOW)):
        file = event[len("realm_ui_"):] + ".ogg"
        one_shot(event, event[len("realm_ui_"):], file, notes(chord, timbre, 0.04, 0.08, 0.04))

    # The battle powers tab: a power picked up, put down, cleared from its
    # slot or refused, and one short call per power (and the empty slot).
    for event, chord, timbre in (("realm_ui_power_drag", (440, 587), PURE),
                                 ("realm_ui_power_drop", (587, 440), HOLLOW),
                                 ("realm_ui_power_clear", (392, 330), HOLLOW),
                                 ("realm_ui_power_locked", (220, 208), HOLLOW),
                                 ("realm_ui_power_none", (330,), PURE)):
        file = event[len("realm_ui_"):] + ".ogg"
        one_shot(event, event[len("realm_ui_"):], file, notes(chord, timbre, 0.04, 0.08, 0.04))
    for i, power in enumerate(("laststand", "overwhelm", "reinforce", "scout", "shieldwall", "slaythemall", "swarm",
                               "takeaim", "warcry")):
        event = "realm_ui_power_" + power
        file = event[len("realm_ui_"):] + ".ogg"
        one_shot(event, event[len("realm_ui_"):], file, notes((392 + 22 * i, 523 + 22 * i), BELL, 0.04, 0.1, 0.05))

    # Entering and leaving the realm and a battle (posted before their banks
    # load and after they are gone): rising and falling calls.
    for event, chord, timbre in (("global_join_realm", (262, 330, 392, 523), HOLLOW),
                                 ("global_leave_realm", (523, 392, 330, 262), HOLLOW),
                                 ("global_join_battle", (196, 294, 392), BRIGHT),
                                 ("global_leave_battle", (392, 294, 196), BRIGHT)):
        file = event[len("global_"):] + ".ogg"
        one_shot(event, event[len("global_"):], file, notes(chord, timbre, 0.1, 0.25, 0.08))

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


# The intro's narrated paragraphs: (line, words as syllable counts).
NARRATION = (("Dravik_Into1", (2, 3, 1, 4, 2, 3)), ("Dravik_Into2", (3, 1, 2, 2, 4, 1, 3)),
             ("Dravik_Into3", (1, 4, 3, 2, 2, 5)))


def localised_bank(media_dir):
    # The intro's narration, one line per paragraph, on the voice bus.
    sounds, events = {}, {}
    for line, words in NARRATION:
        stem = "narration_" + line.lower()
        render_later(os.path.join(media_dir, stem + ".ogg"), spoken_line, line, words, 105, 1.3)
        sounds[stem] = {"file": stem + ".ogg", "bus": "voice"}
        events["play_" + line] = [{"action": "play", "target": stem}]
    return {"format": "engine.bank/1", "localised": True, "media": "global", "sounds": sounds, "events": events}


def menu_music_bank(media_dir):
    a = (220, 277.18, 329.63)
    melody = (440, 0, 554.37, 0, 659.26, 0, 554.37, 0, 493.88, 0, 440, 0, 329.63, 0, 0, 0)
    write_ogg(os.path.join(media_dir, "menu_theme.ogg"), music_loop(a, melody, 8, 0.5, BELL), loop=True)
    # The credits' slower theme, in the relative major.
    c = (261.63, 329.63, 392.0)
    credits = (523.25, 0, 0, 659.26, 0, 0, 587.33, 0, 523.25, 0, 0, 0, 392.0, 0, 0, 0)
    write_ogg(os.path.join(media_dir, "credits_theme.ogg"), music_loop(c, credits, 8, 0.5, HOLLOW), loop=True)
    return {
        "format": "engine.bank/1",
        "media": "music",
        "sounds": {"menu_theme": {"file": "menu_theme.ogg", "loop": True, "bus": "music"},
                   "credits_theme": {"file": "credits_theme.ogg", "loop": True, "bus": "music"}},
        "events": {
            "global_music_menu_start": [{"action": "play", "target": "menu_theme", "fade_ms": 1000}],
            "global_music_menu_stop": [{"action": "stop", "target": "menu_theme", "everywhere": True,
                                        "fade_ms": 1500}],
            "global_music_credits_start": [{"action": "play", "target": "credits_theme", "fade_ms": 1000}],
            "global_music_credits_stop": [{"action": "stop", "target": "credits_theme", "everywhere": True,
                                           "fade_ms": 1500}],
        },
    }


# ---- the realm's banks: music by season, wind and rain, the unpositioned
# sea, lake and forest loops, the positioned loops of buildings and fires,
# the ambient one-shots and the selection sounds.

REALM_SEASONS = ["summer", "autumn", "winter", "spring", "none"]
# Each season: its chord, its melody (0 rests) and the melody's step.
REALM_MUSIC = {
    "summer": ((261.63, 329.63, 392.0), (523.25, 659.26, 783.99, 659.26, 587.33, 0, 523.25, 0), 1.0, BELL),
    "autumn": ((220.0, 261.63, 329.63), (440, 0, 392, 349.23, 329.63, 0, 293.66, 0, 329.63, 0, 0, 0, 261.63, 0, 0, 0),
               0.5, HOLLOW),
    "winter": ((196.0, 233.08, 293.66), (587.33, 0, 0, 466.16, 0, 0, 392, 0), 1.0, PURE),
    "spring": ((293.66, 369.99, 440.0), (587.33, 739.99, 880, 739.99) * 4, 0.5, BRIGHT),
}
# Positioned loops: (kind stem, event stem, size parameter or None).
REALM_LOOPS = [
    ("town", "realm_building_ambience_town", "realm_town_amount"),
    ("town_panic", "realm_building_ambience_town_panic", None),
    ("windmill", "realm_building_ambience_windmill", None),
    ("farm_crickets", "realm_ambience_farm_crickets", None),
    ("woodcutter", "realm_building_ambience_woodcutter", None),
    ("port", "realm_building_ambience_port", None),
    ("fire_viking_barracks", "realm_element_fire_viking_barracks", None),
    ("fire_watch_tower", "realm_element_fire_watch_tower", None),
    ("fire_city", "realm_element_fire_city", "realm_fire_amount"),
    ("fire_bell", "realm_building_ambience_fire_bell", None),
    ("waterfall", "realm_element_waterfall", None),
    ("quarry", "realm_building_ambience_quarry", None),
]
REALM_ONE_SHOTS = [
    "realm_ambience_oneshot_constructing", "realm_ambience_oneshot_demolishing",
    "realm_ambience_oneshot_constructing_road", "realm_ambience_oneshot_demolishing_road",
    "realm_ambience_oneshot_port", "realm_ambience_oneshot_farm", "realm_ambience_oneshot_cow",
    "realm_ambience_oneshot_sheep", "realm_ambience_oneshot_deer", "realm_ambience_oneshot_bear",
    "realm_ambience_oneshot_boar", "realm_ambience_oneshot_wolf", "realm_ambience_oneshot_decid_tree",
    "realm_ambience_oneshot_pine_tree", "realm_ambience_oneshot_woodcutter", "realm_ambience_oneshot_tree_chop",
    "realm_ambience_oneshot_blacksmith", "realm_ambience_oneshot_church", "realm_ambience_oneshot_market",
    "realm_ambience_oneshot_tavern", "realm_ambience_oneshot_workshop", "realm_ambience_oneshot_stables",
    "realm_ambience_oneshot_coastal_wave", "realm_ambience_oneshot_riverside", "realm_ambience_oneshot_demolished",
    # A tomb's treasure arriving as a pickup.
    "realm_ambience_oneshot_tomb_positive",
    # A tomb's curse starting, and the castle it falls on.
    "realm_ambience_oneshot_tomb_negative", "realm_ambience_oneshot_castle_curse",
]
# Selection and reselect sounds, written as the driver posts them.
REALM_SELECTIONS = [
    ("realm_ui_building_selection_" + n, "realm_ui_building_reselect_" + n)
    for n in ("cow", "sheep", "farm_crop", "sawmill", "quarry", "workshop", "farm_sheep", "farm_cow",
              "stables", "port", "deer", "merchant", "bear", "boar", "wolf", "city")
] + [
    ("realm_ui_building_selection_tavern", "realm_ui_Building_reselect_tavern"),
    ("realm_ui_building_selection_church", "realm_ui_Building_reselect_church"),
    ("realm_ui_Building_selection_market", "realm_ui_Building_reselect_market"),
    ("realm_ui_building_selection_military", "realm_ui_Building_reselect_military"),
]
LOOP_SECONDS = 4


def beats(seconds, every, make, jitter=0.0, seed=0, gain=1.0, out=None):
    """A loop of struck sounds every `every` seconds (wrapping round the seam)."""
    rng = random.Random(seed)
    out = out if out is not None else [0.0] * n_of(seconds)
    t = 0.0
    k = 0
    while t < seconds - 1e-6:
        ring(out, make(k, rng), t + rng.uniform(0, jitter), gain * rng.uniform(0.8, 1.0))
        t += every
        k += 1
    return out


def realm_loop(stem, seed):
    s = LOOP_SECONDS

    def bed(fc, q=1.0, colour=None, rate=0.5, depth=0.3):
        def make(seconds):
            x = noise(seconds, seed)
            x = lowpass(x, colour) if colour else x
            return bandpass(x, fc, q)
        return am(bed_loop(make, s), rate, depth)

    if stem == "town":
        out = scale(bed(600, 0.8, rate=0.25), 0.6)
        return beats(s, 0.5, lambda k, r: shout(r.uniform(140, 240), r.choice("aeo"), 0.15, 1, r.uniform(0.8, 1.2),
                                                r.getrandbits(16)), 0.3, seed, 0.25, out)
    if stem == "town_panic":
        out = scale(bed(900, 0.8, rate=1.0, depth=0.5), 0.6)
        return beats(s, 0.25, lambda k, r: shout(r.uniform(250, 420), r.choice("aei"), 0.2, 1.1, 0.8,
                                                 r.getrandbits(16)), 0.1, seed, 0.3, out)
    if stem == "windmill":
        out = scale(bed(350, 0.7, rate=0.5, depth=0.7), 0.8)
        return beats(s, 2.0, lambda k, r: perc(tone(95, 0.6, BRIGHT, glide=1.25), 0.05, 0.2), 0, seed, 0.4, out)
    if stem == "farm_crickets":
        out = scale(bed(4000, 2.0, rate=0.25), 0.2)
        return beats(s, 0.25, lambda k, r: am(perc(tone(4400, 0.06), 0.003, 0.03), 60, 0.9), 0.05, seed, 0.6, out)
    if stem == "woodcutter":
        out = scale(bed(1200, 1.5, rate=1.0, depth=0.8), 0.5)
        return beats(s, 1.0, lambda k, r: knock(170, 0.05, r.getrandbits(16), 0.6, 900), 0.0, seed, 1.0, out)
    if stem == "port":
        out = bed(450, 0.7, colour=900, rate=0.25, depth=0.6)
        return beats(s, 2.0, lambda k, r: perc(tone(120, 0.5, BRIGHT, glide=0.9), 0.06, 0.15), 0.2, seed, 0.3, out)
    if stem.startswith("fire"):
        fc = {"fire_viking_barracks": 500, "fire_watch_tower": 900, "fire_city": 350, "fire_bell": 0}[stem]
        if stem == "fire_bell":
            out = scale(bed(700, 1.0), 0.2)
            return beats(s, 1.0, lambda k, r: clang(660, 0.35, r.getrandbits(16)), 0, seed, 1.0, out)
        out = bed(fc, 0.6, colour=fc * 2, rate=0.75, depth=0.4)
        pops = crackle(s, seed, {500: 25, 900: 40, 350: 60}[fc], fc * 4)
        return [a + 0.6 * b for a, b in zip(out, pops)]
    if stem == "waterfall":
        def make(seconds):
            return [a + b for a, b in zip(bandpass(noise(seconds, seed), 1500, 0.5),
                                          lowpass(noise(seconds, seed + 1), 200))]
        return bed_loop(make, s)
    if stem == "quarry":
        out = scale(bed(800, 1.0, rate=0.25), 0.3)
        return beats(s, 0.8, lambda k, r: clang(r.uniform(1800, 2600), 0.04, r.getrandbits(16), HOLLOW), 0.2,
                     seed, 0.8, out)
    raise ValueError(stem)


def realm_one_shot(stem, seed):
    rng = random.Random(seed)
    r = lambda: rng.getrandbits(16)
    if stem == "constructing":
        return mix(*((knock(260, 0.03, r(), 0.5, 1800), 0.18 * k, 1) for k in range(3)))
    if stem == "demolishing":
        return mix((perc(lowpass(noise(0.8, r()), 500), 0.005, 0.2), 0, 1), (knock(90, 0.12, r()), 0, 0.8))
    if stem == "constructing_road":
        return mix(*((perc(bandpass(noise(0.15, r()), 2200, 1.0), 0.01, 0.05), 0.2 * k, 1) for k in range(2)))
    if stem == "demolishing_road":
        return mix((perc(bandpass(noise(0.5, r()), 1100, 0.8), 0.005, 0.12), 0, 1), (crackle(0.5, r(), 30, 3000), 0, 0.7))
    if stem == "port":
        return notes((196, 196 * 1.5), BRIGHT, 0.35, 0.5, 0.2)
    if stem == "farm":
        # A rooster: a glide up and down.
        return mix((shout(500, "o", 0.18, 1.0, 1.3, r(), "t"), 0, 1), (shout(650, "a", 0.45, 1.1, 0.8, r()), 0.2, 1))
    if stem == "cow":
        return shout(110, "u", 0.9, 1.0, 0.85, r(), "m", 0.01, 0.1)
    if stem == "sheep":
        return shout(310, "ae", 0.6, 1.0, 0.95, r(), "", 0.06, 0.2)
    if stem == "deer":
        return shout(420, "e", 0.2, 1.2, 0.8, r(), "t", 0.0, 0.4)
    if stem == "bear":
        return am(shout(75, "o", 0.9, 1.0, 0.9, r(), "", 0.03, 0.6), 18, 0.5)
    if stem == "boar":
        return mix(*((shout(130, "u", 0.12, 1.0, 0.8, r(), "", 0.0, 0.5), 0.16 * k, 1) for k in range(3)))
    if stem == "wolf":
        return shout(420, "u", 1.2, 1.0, 1.35, r(), "", 0.01, 0.05)
    if stem == "decid_tree":
        return swell(am(highpass(noise(0.9, r()), 2500), 7, 0.7), 0.2, 0.4)
    if stem == "pine_tree":
        return mix((swell(bandpass(noise(0.9, r()), 1300, 0.7), 0.25, 0.4), 0, 0.7),
                   (perc(tone(180, 0.7, BRIGHT, glide=1.2), 0.1, 0.2), 0.1, 0.5))
    if stem == "woodcutter":
        return mix((knock(210, 0.04, r(), 0.8, 1200), 0, 1), (knock(230, 0.04, r(), 0.8, 1200), 0.45, 0.8))
    if stem == "tree_chop":
        return mix((knock(140, 0.08, r(), 0.6, 700), 0, 1), (swell(bandpass(noise(0.6, r()), 900, 0.8), 0.2, 0.3),
                                                           0.1, 0.3))
    if stem == "blacksmith":
        # The anvil: a hard, ringing strike, twice.
        return mix((clang(1250, 0.12, r()), 0, 1), (clang(1250, 0.1, r()), 0.3, 0.7))
    if stem == "church":
        return perc(tone(294, 1.5, BELL), 0.003, 0.5)
    if stem == "market":
        return mix(*((shout(rng.uniform(160, 260), rng.choice("aeio"), 0.18, 1.0, 1.1, r(), "t"), 0.25 * k, 0.9)
                     for k in range(3)))
    if stem == "tavern":
        return mix((clang(2900, 0.05, r(), HOLLOW), 0, 1), (clang(3300, 0.05, r(), HOLLOW), 0.12, 0.8),
                   (shout(170, "o", 0.3, 1.0, 1.2, r(), "", 0.0, 0.2), 0.25, 0.6))
    if stem == "workshop":
        return am(swell(bandpass(noise(0.8, r()), 2000, 1.2), 0.05, 0.1), 5, 0.9)
    if stem == "stables":
        return shout(600, "i", 0.8, 1.3, 0.8, r(), "", 0.08, 0.15)
    if stem == "coastal_wave":
        return swell(lowpass(noise(1.4, r()), 700), 0.5, 0.8)
    if stem == "riverside":
        return mix(*((perc(tone(rng.uniform(500, 900), 0.06, PURE, glide=1.8), 0.004, 0.02), 0.09 * k, 0.8)
                     for k in range(5)))
    if stem == "demolished":
        return mix((crackle(1.0, r(), 40, 1500), 0, 1), (perc(lowpass(noise(1.0, r()), 300), 0.01, 0.3), 0, 0.8))
    if stem == "tomb_positive":
        return notes((523.25, 659.26, 783.99, 1046.5), BELL, 0.08, 0.4, 0.15)
    if stem == "tomb_negative":
        return mix((notes((392, 311.13, 261.63, 196), HOLLOW, 0.14, 0.5, 0.18), 0, 1),
                   (perc(lowpass(noise(1.0, r()), 150), 0.1, 0.4), 0, 0.8))
    if stem == "castle_curse":
        return swell(mix((tone(98, 1.4, BRIGHT), 0, 0.5), (tone(104, 1.4, BRIGHT), 0, 0.5)), 0.3, 0.6)
    raise ValueError(stem)


def realm_bank(media_dir):
    sounds, containers, events = {}, {}, {}
    spatial = {"spatial": "3d", "min_distance": 60, "max_distance": 2000}

    def media(name):
        return os.path.join(media_dir, name)

    # Music: one loop per season, chosen by the "season" state.
    cases = {}
    for season, (chord, melody, step, timbre) in REALM_MUSIC.items():
        render_later(media("music_" + season + ".ogg"), music_loop, chord, melody, 8, step, timbre, loop=True)
        sounds["music_" + season] = {"file": "music_" + season + ".ogg", "loop": True, "bus": "music",
                                     "volume": 0.5}
        cases[season] = "music_" + season
    containers["realm_music"] = {"type": "state", "state": "season", "cases": cases, "default": "music_summer"}
    events["realm_music_start"] = [{"action": "play", "target": "realm_music", "fade_ms": 1000}]
    events["realm_music_stop"] = [{"action": "stop", "target": "realm_music", "everywhere": True, "fade_ms": 1000}]

    # Wind and rain over the whole realm.
    write_ogg(media("wind.ogg"), am(bed_loop(lambda t: bandpass(lowpass(noise(t, 11), 800), 400, 0.7), 6),
                                    1 / 3, 0.6), loop=True)
    write_ogg(media("rain.ogg"), bed_loop(lambda t: [a + 0.5 * b for a, b in zip(
        highpass(noise(t, 12), 1500), crackle(t, 13, 120, 4000))], 4), loop=True)
    for stem, file in (("wind", "wind.ogg"), ("rain", "rain.ogg")):
        sounds[stem] = {"file": file, "loop": True, "bus": "sfx", "volume": 0.4}
        events["realm_element_" + stem + "_play"] = [{"action": "play", "target": stem, "fade_ms": 1000}]
        events["realm_element_" + stem + "_stop"] = [{"action": "stop", "target": stem, "everywhere": True,
                                                      "fade_ms": 1000}]

    # The unpositioned loops: level from the amount of cells, balance from
    # the panning, and the forest's two loops from the crossfade.
    write_ogg(media("sea.ogg"), am(bed_loop(lambda t: lowpass(noise(t, 14), 700), 6), 1 / 6, 0.7), loop=True)
    write_ogg(media("lake.ogg"), am(bed_loop(lambda t: bandpass(noise(t, 15), 420, 0.8), 5), 0.4, 0.4), loop=True)
    forest = am(bed_loop(lambda t: bandpass(noise(t, 16), 3000, 1.0), 5), 0.4, 0.5)
    beats(5, 1.25, lambda k, r: perc(tone(r.uniform(2500, 3500), 0.12, PURE, glide=1.3), 0.005, 0.04), 0.3, 17,
          0.4, forest)
    write_ogg(media("forest.ogg"), forest, loop=True)
    for stem, play, stop in (("sea", "realm_element_sea_play", "realm_element_sea_stop"),
                             ("lake", "realm_element_lake_play", "realm_element_lake_stop"),
                             ("forest", "realm_building_ambience_forest_play",
                              "realm_building_ambience_forest_stop")):
        curves = [{"parameter": "realm_" + stem + "_amount", "property": "volume",
                   "points": [[0, 0], [1, 0.4], [12, 1]]},
                  {"parameter": "realm_" + stem + "_panning", "property": "pan", "points": [[-1, -1], [1, 1]]}]
        if stem == "forest":
            curves.append({"parameter": "realm_forest_crossfade", "property": "volume", "points": [[0, 0], [1, 1]]})
        sounds[stem + "_loop"] = {"file": stem + ".ogg", "loop": True, "bus": "sfx", "curves": curves}
        events[play] = [{"action": "play", "target": stem + "_loop", "fade_ms": 500}]
        events[stop] = [{"action": "stop", "target": stem + "_loop", "fade_ms": 500}]

    # The positioned loops, one kind each; the size parameters swell towns
    # and fires.
    for stem, event, size in REALM_LOOPS:
        file = "loop_" + stem + ".ogg"
        render_later(media(file), realm_loop, stem, seed_of(stem), loop=True)
        sound = {"file": file, "loop": True, "bus": "sfx", **spatial}
        if size:
            sound["curves"] = [{"parameter": size, "property": "volume", "points": [[1, 0.6], [12, 1]]}]
        sounds["loop_" + stem] = sound
        events[event + "_play"] = [{"action": "play", "target": "loop_" + stem, "fade_ms": 300}]
        events[event + "_stop"] = [{"action": "stop", "target": "loop_" + stem, "fade_ms": 300}]

    # The ambient one-shots at their cells, each its own sound.
    for event in REALM_ONE_SHOTS:
        stem = event[len("realm_ambience_oneshot_"):]
        render_later(media("oneshot_" + stem + ".ogg"), realm_one_shot, stem, seed_of(stem))
        sounds["oneshot_" + stem] = {"file": "oneshot_" + stem + ".ogg", "bus": "sfx", **spatial}
        events[event] = [{"action": "play", "target": "oneshot_" + stem}]
    # The raider camp's siege engines: a shot thrown and its landing; a
    # raiders' ship running aground.
    for event, samples in (
            ("realm_projectile_fire", mix((knock(90, 0.1, 21, 0.8, 600), 0, 1), (whoosh(0.5, 22, 500, 1500), 0.05, 0.6))),
            ("realm_projectile_impact", mix((perc(lowpass(noise(0.7, 23), 400), 0.003, 0.15), 0, 1),
                                            (knock(60, 0.15, 24), 0, 0.8))),
            ("realm_ship_landing", mix((knock(75, 0.2, 25, 0.4, 400), 0, 1),
                                       (swell(highpass(noise(1.2, 26), 1200), 0.05, 0.9), 0.02, 0.5),
                                       (perc(tone(150, 0.8, BRIGHT, glide=0.8), 0.05, 0.25), 0.15, 0.3)))):
        stem = event[len("realm_"):]
        write_ogg(media(stem + ".ogg"), samples)
        sounds[stem] = {"file": stem + ".ogg", "bus": "sfx", **spatial}
        events[event] = [{"action": "play", "target": stem}]
    # The thunder rumbles far off.
    write_ogg(media("distant_thunder.ogg"), am(swell(lowpass(noise(2.5, 27), 150), 0.1, 2.0), 3, 0.5))
    sounds["distant_thunder"] = {"file": "distant_thunder.ogg", "bus": "sfx", "spatial": "3d", "min_distance": 400,
                                 "max_distance": 4000}
    events["realm_element_distant_thunder"] = [{"action": "play", "target": "distant_thunder"}]

    # Selection clicks (interface) and the sounds heard at a selected cell.
    for event, freq, timbre in (("realm_ui_select_building", 900, HOLLOW), ("realm_ui_select_cell", 1200, PURE),
                                ("realm_ui_pickup_generic", 1050, BELL)):
        stem = event[len("realm_ui_"):]
        write_ogg(media(stem + ".ogg"), click(freq, timbre))
        sounds[stem] = {"file": stem + ".ogg", "bus": "sfx"}
        events[event] = [{"action": "play", "target": stem}]
    # The celebration popup: its level-up glass shattering (a burst and high
    # tinkles) and the arpeggio of a newly available building.
    write_ogg(media("popup_glass_shatter.ogg"),
              mix((perc(highpass(noise(0.6, 349), 2500), 0.002, 0.2), 0, 0.9),
                  (perc(tone(2600, 0.5, BELL), 0.002, 0.15), 0.03, 0.4),
                  (perc(tone(3300, 0.5, BELL), 0.002, 0.12), 0.09, 0.3),
                  (perc(tone(2100, 0.5, BELL), 0.002, 0.1), 0.16, 0.25)))
    sounds["popup_glass_shatter"] = {"file": "popup_glass_shatter.ogg", "bus": "sfx"}
    events["realm_ui_popup_glass_shatter"] = [{"action": "play", "target": "popup_glass_shatter"}]
    write_ogg(media("new_building_available_popup.ogg"), notes((523, 659, 784, 1047), BRIGHT, step=0.11, length=0.16))
    sounds["new_building_available_popup"] = {"file": "new_building_available_popup.ogg", "bus": "sfx"}
    events["realm_ui_new_building_available_popup"] = [{"action": "play", "target": "new_building_available_popup"}]
    # A selection rises, a reselect falls; each cell kind its own pitch and timbre.
    chosen = Voices(349)
    for selection, reselect in REALM_SELECTIONS:
        for event, rise in ((selection, 1.5), (reselect, 0.75)):
            stem = event.lower()[len("realm_ui_building_"):]
            freq, timbre = chosen.next()
            write_ogg(media(stem + ".ogg"), notes((freq, freq * rise), timbre))
            sounds[stem] = {"file": stem + ".ogg", "bus": "sfx", **spatial}
            events[event] = [{"action": "play", "target": stem}]

    # The plain interface click of a structure's cost popup opening.
    write_ogg(media("generic_click.ogg"), click(860, BRIGHT))
    sounds["generic_click"] = {"file": "generic_click.ogg", "bus": "sfx"}
    events["realm_ui_generic_click"] = [{"action": "play", "target": "generic_click"}]

    # The post-battle panel's counts: a run of quick ticks as a count starts,
    # a chord as it ends (the experience low and hollow, the loot bright).
    for stem, base, timbre in (("xp", 523, HOLLOW), ("loot", 784, BELL)):
        start, stop = "post_battle_" + stem + "_start", "post_battle_" + stem + "_stop"
        write_ogg(media(start + ".ogg"), notes([base, base * 9 / 8, base * 5 / 4, base * 4 / 3], timbre, 0.05, 0.06, 0.02))
        write_ogg(media(stop + ".ogg"), notes([base, base * 5 / 4, base * 3 / 2], timbre, 0.03, 0.2, 0.08))
        for name in (start, stop):
            sounds[name] = {"file": name + ".ogg", "bus": "sfx"}
            events["realm_ui_post_battle_animation_" + name[len("post_battle_"):]] = [{"action": "play", "target": name}]

    parameters = {"realm_camera_height": {"min": 0, "max": 100, "default": 100}}
    for stem in ("sea", "lake", "forest"):
        parameters["realm_" + stem + "_amount"] = {"min": 0, "max": 1000, "default": 0}
        parameters["realm_" + stem + "_panning"] = {"min": -1, "max": 1, "default": 0}
    parameters["realm_forest_crossfade"] = {"min": 0, "max": 1, "default": 1}
    parameters["realm_town_amount"] = {"min": 0, "max": 10000, "default": 1}
    parameters["realm_fire_amount"] = {"min": 0, "max": 10000, "default": 1}
    return {
        "format": "engine.bank/1",
        "media": "realm",
        "parameters": parameters,
        "states": {"season": REALM_SEASONS},
        "sounds": sounds,
        "containers": containers,
        "events": events,
    }


def realm_localised_bank():
    # The realm has no voice lines yet; the bank is there so the pair loads.
    return {"format": "engine.bank/1", "localised": True, "media": "realm"}


# ---- the battle's banks: music, weather and ground ambience, group loops,
# volleys, orders and selections, voices and the soldiers' animation events.
BATTLE_SEASONS = ("spring", "summer", "autumn", "winter")
BATTLE_PROJECTILES = ("arrow", "arrow_flaming", "javelin", "crossbow")
BATTLE_ARTILLERY = (("ballista", "ballista_bolt"), ("trebuchet", "trebuchet_rock"), ("mangonel", "mangonel_jar"))
BATTLE_POWERS = ("laststand", "overwhelm", "reinforce", "scout", "shieldwall", "slaythemall", "swarm", "takeaim",
                 "warcry")
# The unit types as the selection voice lines name them.
BATTLE_UNIT_TYPES = ("Levies", "Hunters", "SaxonMercenaries", "PictMercenaries", "VikingMercenaries", "Swordsmen",
                     "Macemen", "Axemen", "Spearmen", "LongswordKnights", "GreatswordKnights", "GreataxeKnights",
                     "LightCavalry", "MediumCavalry", "KnightsCavalry", "LongbowArchers", "CompositeBowArchers",
                     "Crossbowmen", "JavelinThrowers", "Ballista", "Mangonel", "Trebuchet", "Marauders", "Poachers",
                     "Deserters", "Plunderers", "VikingAxemen", "VikingSwordsmen", "VikingArchers", "VikingHunters",
                     "VikingLords", "PictHunters", "PictLords", "PictWarriors")
BATTLE_SURFACES = ("shield", "metal", "leather", "cloth")
BATTLE_VOCALS = ("human_cheer", "human_taunt", "human_melee_swing", "human_winded", "human_onfire",
                 "human_onfire_long", "human_knocked_flying", "human_death", "horse_snort", "horse_death",
                 "human_idle", "horse_idle", "human_charge")
# The five placeholder actors of the spoken lines, as pitch factors.
ACTOR_PITCH = (1.0, 0.84, 1.19, 0.92, 1.09)


def surface_layer(surface, seed, pitch=1.0):
    """What a blow sounds like on what it meets; `pitch` sets it apart per weapon."""
    if surface == "shield":
        return knock(410 * pitch, 0.05, seed, 0.5, 1100)
    if surface == "metal":
        return clang(1480 * pitch, 0.09, seed)
    if surface == "leather":
        return perc(bandpass(noise(0.3, seed), 700 * pitch, 4.0), 0.003, 0.06)
    return swell(highpass(noise(0.1, seed), 2500 * pitch), 0.02, 0.06)


# Each weapon's blows sit apart from the others' (3 to 4 semitones).
WEAPON_PITCH = {"sword": 1.0, "axe": 0.8, "mace": 0.63, "spear": 1.19}


def weapon_layer(weapon, seed):
    if weapon == "sword":
        return clang(2350, 0.06, seed, BRIGHT)
    if weapon == "axe":
        return mix((perc(bandpass(noise(0.15, seed), 900, 1.5), 0.001, 0.03), 0, 1), (knock(150, 0.04, seed + 1), 0, 0.7))
    if weapon == "mace":
        return mix((knock(85, 0.07, seed, 0.3, 500), 0, 1), (perc(lowpass(noise(0.2, seed + 1), 400), 0.002, 0.04), 0, 0.5))
    return mix((perc(highpass(noise(0.08, seed), 2500), 0.0005, 0.012), 0, 1), (click(1200, HOLLOW, 0.05), 0, 0.5))


def bodyfall(kind, armour, ground, seed):
    # The thud's pitch by the armour and the ground, a semitone or more apart.
    low, tail = ({"metal": 80, "leather": 95, "cloth": 110}.get(armour, 55), 0.09 if kind == "human" else 0.16)
    low *= 1.0 if ground == "grass" else 0.89
    thud = mix((perc(tone(low, 0.6, PURE, glide=0.6), 0.003, tail), 0, 1),
               (perc(tone(low * 1.3, 0.4, PURE, glide=0.6), 0.003, tail * 0.6), 0.14, 0.45))
    if ground == "grass":
        floor = perc(lowpass(noise(0.4, seed), 1500), 0.005, 0.08)
    else:
        floor = crackle(0.35, seed, 60, 3200)
    parts = [(thud, 0, 1), (floor, 0, 0.9)]
    if armour == "metal":
        parts.append((clang(3100, 0.05, seed + 1), 0.01, 0.35))
        parts.append((clang(3700, 0.04, seed + 2), 0.15, 0.25))
    elif armour == "leather":
        parts.append((perc(bandpass(noise(0.2, seed + 1), 800, 2.0), 0.01, 0.05), 0.02, 0.5))
    return mix(*parts)


def twang(freq, seed, decay=0.12):
    return mix((perc(tone(freq, decay * 5, BRIGHT, glide=0.97), 0.001, decay), 0, 1),
               (perc(highpass(noise(0.03, seed), 2000), 0.0005, 0.006), 0, 0.6))


def volley(centre, seed, count=5, spread=0.25):
    rng = random.Random(seed)
    return mix(*((whoosh(0.35, rng.getrandbits(16), centre * rng.uniform(0.8, 1.0), centre * 2.2),
                  rng.uniform(0, spread), rng.uniform(0.6, 1.0)) for _ in range(count)))


def horn(freqs, seconds):
    """A horn call: one held note per frequency, one after the other."""
    step = seconds / len(freqs)
    return mix(*((swell(lowpass(tone(f, step * 0.95, BRIGHT), 1800), 0.03, 0.05), i * step, 1 if f else 0)
                 for i, f in enumerate(freqs)))


def vocal(stem, seed):
    if stem == "human_cheer":
        return voice([(0.02, 0.15, "a", 1.0, 1.1, 0.8, "t"), (0.22, 0.35, "e", 1.3, 1.5, 1.0, "")], 220, 0.1, seed, 0.02)
    if stem == "human_taunt":
        return voice([(0.02, 0.14, "o", 1.0, 0.95, 1.0, "t"), (0.22, 0.14, "o", 1.0, 0.95, 0.9, "t"),
                      (0.42, 0.3, "a", 1.1, 0.8, 1.0, "t")], 140, 0.1, seed)
    if stem == "human_melee_swing":
        return shout(120, "u", 0.16, 1.1, 0.8, seed, "t", 0.0, 0.35)
    if stem == "human_winded":
        return mix((swell(bandpass(noise(0.35, seed), 1200, 1.0), 0.1, 0.2), 0, 1),
                   (swell(bandpass(noise(0.45, seed + 1), 900, 1.0), 0.1, 0.3), 0.45, 0.8))
    if stem == "human_onfire":
        return shout(420, "a", 0.7, 1.0, 1.1, seed, "", 0.06, 0.3)
    if stem == "human_onfire_long":
        return voice([(0.02, 0.7, "a", 1.0, 1.15, 1.0, ""), (0.8, 0.8, "e", 1.2, 0.9, 0.9, "")], 380, 0.3, seed, 0.07)
    if stem == "human_knocked_flying":
        return shout(340, "o", 0.6, 1.2, 0.6, seed, "", 0.03, 0.2)
    if stem == "human_death":
        return shout(250, "a", 0.9, 1.05, 0.55, seed, "", 0.02, 0.25)
    if stem == "horse_snort":
        return mix((perc(bandpass(noise(0.3, seed), 600, 3.0), 0.01, 0.06), 0, 1),
                   (perc(bandpass(noise(0.3, seed + 1), 1400, 3.0), 0.01, 0.05), 0.12, 0.7))
    if stem == "horse_death":
        return shout(520, "i", 1.1, 1.1, 0.5, seed, "", 0.09, 0.25)
    if stem == "human_idle":
        return voice([(0.02, 0.2, "u", 1.0, 0.95, 0.7, "m"), (0.3, 0.25, "o", 0.95, 0.85, 0.6, "m")], 115, 0.05, seed)
    if stem == "horse_idle":
        return perc(bandpass(noise(0.5, seed), 420, 4.0), 0.05, 0.12)
    if stem == "human_charge":
        return shout(200, "a", 0.8, 0.9, 1.2, seed, "", 0.04, 0.35)
    raise ValueError(stem)


def battle_loop(stem, seed):
    s = LOOP_SECONDS

    def bed(fc, q=1.0, colour=None, rate=0.5, depth=0.3, seconds=s):
        def make(t):
            x = noise(t, seed)
            x = lowpass(x, colour) if colour else x
            return bandpass(x, fc, q)
        return am(bed_loop(make, seconds), rate, depth)

    def steps(every, make, jitter, bed_gain=0.3, fc=300):
        out = scale(bed(fc, 0.8), bed_gain)
        return beats(s, every, make, jitter, seed, 1.0, out)

    if stem == "human_walk":
        return steps(0.5, lambda k, r: perc(lowpass(noise(0.12, r.getrandbits(16)), 400), 0.004, 0.03), 0.05)
    if stem == "human_run":
        return steps(0.25, lambda k, r: perc(bandpass(noise(0.1, r.getrandbits(16)), 700, 1.0), 0.003, 0.02), 0.04,
                     0.4, 500)
    if stem == "horse_walk":
        return steps(0.25, lambda k, r: knock(450 if k % 2 else 380, 0.02, r.getrandbits(16), 0.3, 1500), 0.02)
    if stem == "horse_run":
        # A gallop: three hooves close together, then a gap.
        return steps(0.4, lambda k, r: mix(*((knock(400 + 40 * j, 0.015, r.getrandbits(16), 0.3, 1500), 0.07 * j, 1)
                                            for j in range(3))), 0.01, 0.4, 250)
    if stem == "vocals_melee":
        out = scale(bed(700, 0.8, rate=0.5), 0.4)
        return beats(s, 0.33, lambda k, r: shout(r.uniform(150, 300), r.choice("aeo"), r.uniform(0.15, 0.35),
                                                 1.0, r.uniform(0.7, 1.2), r.getrandbits(16), "t"), 0.15, seed,
                     0.4, out)
    if stem == "melee_spears":
        return steps(0.2, lambda k, r: knock(r.uniform(350, 600), 0.02, r.getrandbits(16), 0.5, 1200), 0.1, 0.3, 900)
    if stem == "melee_swords":
        return steps(0.2, lambda k, r: clang(r.uniform(1800, 2800), 0.05, r.getrandbits(16), BRIGHT), 0.1, 0.25,
                     1500)
    if stem == "taunt":
        return beats(s, 1.0, lambda k, r: crowd(150, "o" if k % 2 else "a", 0.3, r.getrandbits(16), 3, 1.0, 0.9, "t"),
                     0, seed, 1.0, scale(bed(500, 0.8), 0.15))
    if stem == "taunt_barb":
        out = scale(bed(300, 0.8), 0.15)
        beats(s, 0.5, lambda k, r: perc(tone(70, 0.4, PURE, glide=0.6), 0.002, 0.08), 0, seed, 1.0, out)
        return beats(s, 1.0, lambda k, r: crowd(105, "u" if k % 2 else "o", 0.35, r.getrandbits(16), 3, 1.0, 0.85),
                     0, seed + 1, 1.0, out)
    # Flight loops.
    if stem in ("arrow", "arrow_flaming", "javelin", "crossbow"):
        fc = {"arrow": 2000, "arrow_flaming": 1700, "javelin": 900, "crossbow": 3000}[stem]
        out = bed(fc, 1.5, rate=1.0, depth=0.5)
        if stem == "arrow_flaming":
            out = [a + 0.5 * b for a, b in zip(out, crackle(s, seed, 50, 1200))]
        return beats(s, 0.5, lambda k, r: whoosh(0.4, r.getrandbits(16), fc * 0.8, fc * 1.6), 0.2, seed, 0.7, out)
    if stem == "ballista_bolt":
        return [a + 0.3 * b for a, b in zip(am(tone(1200, s, PURE, vibrato=(4, 0.01)), 2, 0.3), bed(2500, 2.0))]
    if stem == "trebuchet_rock":
        return am(bed(350, 0.8, colour=700), 6, 0.8)
    if stem == "mangonel_jar":
        return [a + 0.4 * b for a, b in zip(am(tone(600, s, HOLLOW, vibrato=(9, 0.03)), 3, 0.4), bed(1200, 1.0))]
    # Weather and ground.
    if stem == "wind_warm":
        return bed(400, 0.7, colour=800, rate=0.25, depth=0.6)
    if stem == "wind_cold":
        return [a + 0.3 * b for a, b in zip(bed(900, 3.0, rate=0.5, depth=0.7),
                                            am(tone(1760, s, PURE, vibrato=(0.5, 0.05)), 0.25, 0.8))]
    if stem == "rain":
        return [a + 0.5 * b for a, b in zip(bed(3000, 0.5), crackle(s, seed, 150, 4000))]
    if stem == "distant_thunder":
        return am(bed(90, 0.7, colour=200), 0.5, 0.8)
    season, beach = stem.split("_")[-1], stem.startswith("beach_")
    base = {"spring": bed(1800, 0.8, rate=0.25), "summer": bed(4200, 2.5, rate=0.5),
            "autumn": bed(700, 0.6, colour=1500, rate=0.25, depth=0.6), "winter": bed(1100, 2.0, rate=0.25, depth=0.7)}[season]
    base = scale(base, 0.5)
    if season == "spring":
        beats(s, 1.0, lambda k, r: notes((r.uniform(2500, 3200), r.uniform(3300, 4000)), PURE, 0.06, 0.08, 0.03),
              0.4, seed, 0.6, base)
    elif season == "summer":
        beats(s, 0.25, lambda k, r: am(perc(tone(4700, 0.05), 0.003, 0.025), 50, 0.9), 0.05, seed, 0.5, base)
    if beach:
        base = [a + b for a, b in zip(base, am(bed(500, 0.6, colour=900), 0.25, 0.8))]
    return base


def battle_one_shot(stem, seed):
    """Every one-shot of the battle bank by its sound name."""
    r = random.Random(seed)
    for weapon in ("sword", "axe", "mace", "spear"):
        for surface in BATTLE_SURFACES:
            if stem == "battle_weapon_%s_impact_%s" % (weapon, surface):
                return mix((weapon_layer(weapon, seed), 0, 0.6),
                           (surface_layer(surface, seed + 1, WEAPON_PITCH[weapon]), 0.005, 1))
    for surface in BATTLE_SURFACES:
        if stem == "battle_shield_impact_" + surface:
            return mix((knock(330, 0.06, seed, 0.4, 800), 0, 0.6), (surface_layer(surface, seed + 1, 0.9), 0.004, 1))
        if stem == "battle_punch_" + surface:
            return mix((perc(tone(130, 0.2, PURE, glide=0.7), 0.002, 0.03), 0, 0.6),
                       (surface_layer(surface, seed + 1, 1.12), 0.003, 1))
    if stem.startswith("battle_animation_bodyfall_"):
        words = stem[len("battle_animation_bodyfall_"):].split("_")
        return bodyfall(words[0], words[1] if len(words) == 3 else "", words[-1], seed)
    table = {
        "battle_animation_bow_release": lambda: twang(196, seed),
        "battle_animation_crossbow_release": lambda: mix((click(900, BRIGHT, 0.03), 0, 1), (twang(330, seed, 0.06), 0.01, 0.8)),
        "battle_projectile_arrow_fire": lambda: whoosh(0.3, seed, 900, 2600),
        "battle_projectile_arrow_flaming_fire": lambda: mix((whoosh(0.4, seed, 700, 2000), 0, 1),
                                                            (crackle(0.4, seed + 1, 60, 1500), 0, 0.6)),
        "battle_projectile_javelin_fire": lambda: whoosh(0.45, seed, 400, 1000),
        "battle_projectile_bolt_fire": lambda: whoosh(0.2, seed, 1600, 3800),
        "battle_projectile_group_arrow_fire": lambda: mix((twang(190, seed), 0, 0.6), (volley(1100, seed), 0.02, 1)),
        "battle_projectile_group_arrow_flaming_fire": lambda: mix((volley(800, seed), 0, 1),
                                                                  (crackle(0.5, seed + 1, 80, 1300), 0, 0.6)),
        "battle_projectile_group_javelin_fire": lambda: volley(450, seed, 4, 0.3),
        "battle_projectile_group_crossbow_fire": lambda: mix(*((click(900 + 60 * k, BRIGHT, 0.03), 0.05 * k, 1)
                                                               for k in range(4)), (volley(1700, seed, 4), 0.02, 0.7)),
        # The artillery's shots.
        "battle_animation_fire_ballista": lambda: mix((twang(110, seed, 0.2), 0, 1), (knock(70, 0.08, seed + 1), 0.02, 0.8)),
        "battle_animation_fire_trebuchet": lambda: mix((perc(tone(62, 0.9, BRIGHT, vibrato=(7, 0.05)), 0.05, 0.25), 0, 0.6),
                                                       (whoosh(0.9, seed, 250, 700), 0.15, 1)),
        "battle_animation_fire_mangonel": lambda: mix((knock(75, 0.1, seed), 0, 1),
                                                      (am(perc(bandpass(noise(0.5, seed + 1), 900, 1.0), 0.01, 0.15), 25, 0.9), 0.05, 0.6)),
        "battle_projectile_ballista_bolt_impact": lambda: mix((knock(240, 0.04, seed, 0.9, 2000), 0, 1),
                                                              (crackle(0.3, seed + 1, 50, 2500), 0.01, 0.6)),
        "battle_projectile_trebuchet_rock_impact": lambda: mix((perc(lowpass(noise(1.0, seed), 300), 0.003, 0.25), 0, 1),
                                                               (knock(50, 0.2, seed + 1), 0, 0.9)),
        "battle_projectile_mangonel_jar_impact": lambda: mix((perc(highpass(noise(0.5, seed), 2500), 0.001, 0.06), 0, 1),
                                                             (swell(lowpass(noise(0.9, seed + 1), 900), 0.08, 0.6), 0.05, 0.6)),
        "battle_projectile_trebuchet_rock_incoming": lambda: mix((swell(tone(900, 1.2, PURE, glide=0.55), 0.3, 0.2), 0, 0.6),
                                                                 (whoosh(1.2, seed, 600, 300), 0, 1)),
        "battle_projectile_mangonel_jar_incoming": lambda: swell(tone(1200, 1.0, HOLLOW, glide=0.6, vibrato=(9, 0.04)), 0.3, 0.2),
        # A swarm of bees bursting over the unit it was set on.
        "battle_projectile_bees_impact": lambda: swell(am(tone(220, 1.0, BRIGHT, vibrato=(13, 0.04)), 11, 0.5), 0.05, 0.4),
        "battle_group_collision": lambda: mix(*((knock(r.uniform(120, 300), 0.05, seed + k, 0.6, 900), r.uniform(0, 0.25), 1)
                                                for k in range(6))),
        # Calls at the unit: horns and voices of the group.
        "battle_musician_horse_charge": lambda: horn((392, 494, 587, 784), 0.6),
        "battle_musician_human_charge": lambda: horn((262, 330, 392), 0.75),
        "battle_musician_human_fire": lambda: horn((349, 0, 349), 0.45),
        "battle_musician_horse_move": lambda: horn((523,), 0.5),
        "battle_musician_human_move": lambda: horn((294, 262), 0.6),
        "battle_group_vocal_charge": lambda: crowd(180, "a", 0.9, seed, 4, 0.9, 1.15),
        "battle_group_vocal_taunt": lambda: mix((crowd(150, "o", 0.2, seed, 3, 1, 0.9, "t"), 0, 1),
                                                (crowd(150, "a", 0.3, seed + 5, 3, 1.1, 0.8, "t"), 0.3, 1)),
        "battle_group_vocal_taunt_barb": lambda: mix((crowd(100, "u", 0.3, seed, 3, 1, 0.9), 0, 1),
                                                     (crowd(100, "o", 0.4, seed + 5, 3, 1, 0.8), 0.4, 1)),
        "battle_group_vocal_response": lambda: crowd(165, "i", 0.3, seed, 3, 1.0, 1.2, "t"),
        "battle_group_vocal_response_barb": lambda: crowd(110, "a", 0.45, seed, 3, 1.0, 0.8, "t"),
    }
    for kind in BATTLE_PROJECTILES:
        centre = {"arrow": 1.0, "arrow_flaming": 0.85, "javelin": 0.6, "crossbow": 1.3}[kind]
        base = "battle_projectile_group_" + kind + "_impact_"
        table[base + "flesh"] = (lambda c: lambda: mix(*((perc(lowpass(noise(0.1, seed + k), 600 * c), 0.002, 0.02),
                                                          0.06 * k, 1) for k in range(3))))(centre)
        table[base + "metal"] = (lambda c: lambda: mix(*((clang(2600 * c * (1 + 0.07 * k), 0.03, seed + k, HOLLOW),
                                                          0.07 * k, 1) for k in range(3))))(centre)
    ui = Voices(600)
    for event in BATTLE_UI_EVENTS:
        freq, timbre = ui.next()
        table[event] = (lambda f, t: lambda: click(f, t, 0.08))(freq, timbre)
    table["battle_ui"] = lambda: notes((392, 494, 587, 784), BELL, 0.12, 0.4, 0.15)
    if stem.startswith("battle_vocalisation_"):
        return vocal(stem[len("battle_vocalisation_"):], seed)
    return table[stem]()


BATTLE_UI_EVENTS = (["battle_ui_select_power", "battle_ui_charge", "battle_ui_attack", "battle_ui_taunt",
                     "battle_ui_move", "battle_ui_select", "battle_ui_deselect"] +
                    ["battle_ui_power_" + p for p in BATTLE_POWERS] +
                    [kind + piece for piece, _ in BATTLE_ARTILLERY
                     for kind in ("battle_ui_select_artillery_", "battle_ui_fire_artillery_")])


def battle_bank(media_dir):
    sounds, events = {}, {}
    spatial = {"spatial": "3d", "min_distance": 10, "max_distance": 400}

    def media(name):
        return os.path.join(media_dir, name)

    def loop(event_play, event_stop, recipe, bus="sfx", sized=False, play_ms=300):
        sound = event_play
        render_later(media(sound + ".ogg"), battle_loop, recipe, seed_of(sound), loop=True)
        sounds[sound] = {"file": sound + ".ogg", "loop": True, "bus": bus, **({} if bus == "music" else spatial)}
        if sized:
            sounds[sound]["curves"] = [{"parameter": "battle_group_size", "property": "volume",
                                        "points": [[1, 0.4], [60, 1]]}]
        events[event_play] = [{"action": "play", "target": sound, "fade_ms": play_ms}]
        if event_stop:
            events[event_stop] = [{"action": "stop", "target": sound, "fade_ms": 300}]

    def one(event, bus="sfx", placed=True):
        render_later(media(event + ".ogg"), battle_one_shot, event, seed_of(event))
        sounds[event] = {"file": event + ".ogg", "bus": bus, **(spatial if placed else {})}
        events[event] = [{"action": "play", "target": event}]

    # Music and its end.
    render_later(media("battle_theme.ogg"), music_loop,
                 (196, 233.08, 293.66), (392, 0, 0, 392, 466.16, 0, 392, 0, 349.23, 0, 0, 349.23, 311.13, 0, 293.66, 0),
                 8, 0.5, BRIGHT, [(k * 0.5, 80 if k % 2 == 0 else 110) for k in range(16)], loop=True)
    sounds["battle_music"] = {"file": "battle_theme.ogg", "loop": True, "bus": "music", "volume": 0.5}
    events["battle_music_start"] = [{"action": "play", "target": "battle_music", "fade_ms": 1000}]
    events["battle_music_stop"] = [{"action": "stop", "target": "battle_music", "everywhere": True,
                                    "fade_ms": 1000}]
    for outcome in ("win", "lose"):
        events["battle_music_transition_" + outcome] = [
            {"action": "stop", "target": "battle_music", "everywhere": True, "fade_ms": 2000},
            {"action": "play", "target": "battle_ui", "delay_ms": 500}]
    write_ogg(media("battle_ui.ogg"), battle_one_shot("battle_ui", 0))
    sounds["battle_ui"] = {"file": "battle_ui.ogg", "bus": "sfx"}

    # Weather and ground ambience on the camera.
    for stem in ("wind_warm", "wind_cold", "rain", "distant_thunder"):
        loop("battle_element_" + stem + "_play", "battle_element_" + stem + "_stop", stem, play_ms=1000)
    for season in BATTLE_SEASONS:
        for place in ("", "beach_"):
            stem = "battle_ambience_" + place + season
            loop(stem + "_play", stem + "_stop", place + season, play_ms=1000)

    # Group loops, sized by their soldiers.
    for kind in ("human", "horse"):
        for gait in ("walk", "run"):
            stem = "battle_group_movement_" + kind + "_" + gait
            loop(stem + "_start", stem + "_stop", kind + "_" + gait, sized=True)
    loop("battle_group_vocals_melee_start", "battle_group_vocals_melee_stop", "vocals_melee", sized=True)
    loop("battle_group_melee_spears_start", "battle_group_melee_spears_stop", "melee_spears", sized=True)
    loop("battle_group_melee_swords_start", "battle_group_melee_swords_stop", "melee_swords", sized=True)
    loop("battle_group_vocal_taunt_play", "battle_group_vocal_taunt_stop", "taunt", sized=True)
    loop("battle_group_vocal_taunt_play_barb", "battle_group_vocal_taunt_stop_barb", "taunt_barb", sized=True)
    one("battle_group_vocal_charge")
    one("battle_group_collision")

    # Volleys: flight loops, impacts, releases; the artillery's shots.
    for stem in BATTLE_PROJECTILES:
        base = "battle_projectile_group_" + stem
        loop(base + "_inflight_play", base + "_inflight_stop", stem, sized=True)
        for surface in ("flesh", "metal"):
            one(base + "_impact_" + surface)
        one(base + "_fire")
    for piece, shot in BATTLE_ARTILLERY:
        base = "battle_projectile_" + shot
        loop(base + "_inflight_play", base + "_inflight_stop", shot)
        one(base + "_impact")
        one("battle_animation_fire_" + piece)
    for shot in ("trebuchet_rock", "mangonel_jar"):
        one("battle_projectile_" + shot + "_incoming")
    one("battle_projectile_bees_impact")

    # Orders and selections: interface sounds and the calls at the unit.
    for event in BATTLE_UI_EVENTS:
        one(event, placed=False)
    for event in ("battle_musician_horse_charge", "battle_musician_human_charge", "battle_musician_human_fire",
                  "battle_musician_horse_move", "battle_musician_human_move", "battle_group_vocal_taunt",
                  "battle_group_vocal_taunt_barb", "battle_group_vocal_response", "battle_group_vocal_response_barb"):
        one(event)

    # Voices of single soldiers and the soldiers' animation events.
    for vocal_stem in BATTLE_VOCALS:
        one("battle_vocalisation_" + vocal_stem)
    for family in ("sword", "axe", "mace", "spear"):
        for surface in BATTLE_SURFACES:
            one("battle_weapon_" + family + "_impact_" + surface)
    for surface in BATTLE_SURFACES:
        one("battle_shield_impact_" + surface)
        one("battle_punch_" + surface)
    for ground in ("grass", "snow"):
        for armour in ("metal", "leather", "cloth"):
            one("battle_animation_bodyfall_human_" + armour + "_" + ground)
        one("battle_animation_bodyfall_horse_" + ground)
    for event in ("battle_animation_bow_release", "battle_animation_crossbow_release", "battle_projectile_arrow_fire",
                  "battle_projectile_arrow_flaming_fire", "battle_projectile_javelin_fire",
                  "battle_projectile_bolt_fire"):
        one(event)
    events["battle_animation_stop_sounds"] = [{"action": "stop"}]

    return {
        "format": "engine.bank/1",
        "media": "battle",
        "parameters": {
            "battle_camera_height": {"min": 0, "max": 1000, "default": 30},
            "battle_group_size": {"min": 0, "max": 10000, "default": 1},
            "group_sound_size": {"min": 0, "max": 10000, "default": 1},
        },
        "states": {"paused": ["true", "false"]},
        "switches": {"Battle_Actor": ["Battle_Actor_%d" % i for i in range(5)]},
        "sounds": sounds,
        "events": events,
    }


def battle_localised_bank(media_dir):
    # The spoken lines: each line its own pattern of syllables and melody;
    # five actors, chosen by the "Battle_Actor" switch, speak it at their
    # own pitch.
    sounds, containers, events = {}, {}, {}
    lines = [("selection_" + unit, 1 + seed_of(unit) % 3) for unit in BATTLE_UNIT_TYPES]
    lines += [("fighting", 2), ("taunting", 3), ("won", 3), ("lost", 2)]
    for line, words in lines:
        stem = "vo_" + line.lower()
        rng = random.Random(seed_of(stem))
        render_later(os.path.join(media_dir, stem + ".ogg"), spoken_line, stem,
                     [rng.randint(1, 3) for _ in range(words)], 125)
        cases = {}
        for actor, pitch in enumerate(ACTOR_PITCH):
            sound = "%s_actor_%d" % (stem, actor)
            sounds[sound] = {"file": stem + ".ogg", "bus": "voice", "spatial": "3d", "min_distance": 10,
                             "max_distance": 400, "pitch": pitch}
            cases["Battle_Actor_%d" % actor] = sound
        containers[stem] = {"type": "switch", "switch": "Battle_Actor", "cases": cases, "default": stem + "_actor_0"}
        events["battle_vo_" + line] = [{"action": "play", "target": stem}]
    return {"format": "engine.bank/1", "localised": True, "media": "battle", "sounds": sounds,
            "containers": containers, "events": events}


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


def generate(sound, resources, fixtures_dir):
    """Writes the banks and media into `sound` (content/sound), the settings
    prefabs into `resources` (content/resources/Sound) and the test tones into
    `fixtures_dir`."""
    if os.path.isdir(os.path.join(sound, "media")):
        shutil.rmtree(os.path.join(sound, "media"))
    media = os.path.join(sound, "media")
    del RENDERS[:]
    write_json(os.path.join(sound, "Global.bnk"), global_bank(os.path.join(media, "global")))
    write_json(os.path.join(sound, "GlobalLocalised.bnk"), localised_bank(os.path.join(media, "English(UK)", "global")))
    write_json(os.path.join(sound, "MenuMusic.bnk"), menu_music_bank(os.path.join(media, "music")))
    write_json(os.path.join(sound, "Realm.bnk"), realm_bank(os.path.join(media, "realm")))
    write_json(os.path.join(sound, "RealmLocalised.bnk"), realm_localised_bank())
    write_json(os.path.join(sound, "Battle.bnk"), battle_bank(os.path.join(media, "battle")))
    write_json(os.path.join(sound, "BattleLocalised.bnk"),
               battle_localised_bank(os.path.join(media, "English(UK)", "battle")))
    write_json(os.path.join(resources, "ClientSoundSettings.prefab.json"), settings_prefab())
    write_json(os.path.join(resources, "SoundEngineInstance.prefab.json"), engine_prefab())
    fixtures(fixtures_dir)
    finish_encoding()
    # The longer sounds are made side by side; each is the same whatever
    # runs beside it.
    with multiprocessing.get_context("fork").Pool(4) as pool:
        pool.map(_render, RENDERS, chunksize=2)
    del RENDERS[:]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk instead of writing")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--fixtures", default=os.path.join(ROOT, "tests", "fixtures", "audio"))
    args = parser.parse_args()
    if shutil.which("sox") is None:
        sys.exit("gen_sound_bank: sox is needed (scripts/install-deps installs it)")
    roots = [os.path.join(args.content, "sound"), os.path.join(args.content, "resources", "Sound"), args.fixtures]
    if args.check:
        # Only the folders written here are copied and compared.
        sys.exit(drift_check.check("gen_sound_bank", roots, lambda copies: generate(*copies)))
    generate(*roots)


if __name__ == "__main__":
    main()
