#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's sound file, resources/sound/pelmora.wav.

Run from anywhere:

    python3 tools/make_sound.py            # writes resources/sound/pelmora.wav
    python3 tools/make_sound.py OUT.wav    # writes OUT.wav instead

Needs python3 (standard library only) and the Debian programs espeak-ng and
sox (apt-get install espeak-ng sox). The output is the same on every run with
the same espeak-ng.

The file is 11,025 samples a second, mono, 16-bit PCM. The program knows no
index of its own inside it: it plays fixed sample ranges, so every clip below
is built to fit its range (first and last sample, inclusive) and the samples
between clips are silent. Every clip starts and ends at zero with a short fade,
so that none of them clicks on its edges. Peaks stay around -6 dBFS.
"""

import array
import math
import os
import subprocess
import sys
import tempfile
import wave

RATE = 11025
TOTAL_SAMPLES = 187525
PEAK = 0.5  # -6 dBFS
FADE = int(0.006 * RATE)  # short fade on the edges of every clip

# name: (first, last), inclusive
CLIPS = {
    "hot": (0, 4849),
    "quick": (4850, 11711),
    "cold": (11712, 24114),
    "attention": (24115, 41177),
    "no_database": (41178, 56366),
    "wrong_database": (56367, 72773),
    "bad_date": (72774, 91259),
    "click": (101010, 101057),
    "near_win": (101058, 138815),  # its tail is the guarantee fanfare
    "guarantee_valid": (111058, 138815),
    "jackpot": (138816, 159542),
    "small_win": (159543, 166043),
    "startup": (166044, 187524),
}

SPOKEN = {
    "no_database": "no database",
    "wrong_database": "wrong database",
    "bad_date": "please re-enter the date",
}


def length(name):
    first, last = CLIPS[name]
    return last - first + 1


# ---------------------------------------------------------------- synthesis

def note_frequency(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def envelope(i, n, attack, release):
    """Linear attack, exponential body, cosine release; 0 at both ends."""
    if i < attack:
        return i / attack
    if i >= n - release:
        return 0.5 * (1.0 + math.cos(math.pi * (i - (n - release)) / release))
    return 1.0


def tone(freq, seconds, timbre="brass", decay=0.0, vibrato=0.0, level=1.0):
    """One note, band-limited below the Nyquist frequency of the file."""
    n = int(seconds * RATE)
    if timbre == "brass":
        partials = [(k, 1.0 / k) for k in range(1, 9)]
    elif timbre == "square":
        partials = [(k, 1.0 / k) for k in range(1, 10, 2)]
    elif timbre == "bell":
        partials = [(1.0, 1.0), (2.0, 0.35), (2.76, 0.25), (5.4, 0.1)]
    elif timbre == "marimba":
        partials = [(1.0, 1.0), (4.0, 0.25), (10.0, 0.05)]
    else:  # sine
        partials = [(1.0, 1.0)]
    partials = [(k, a) for k, a in partials if freq * k < 0.45 * RATE]
    norm = sum(a for _, a in partials)
    attack = max(1, int(0.008 * RATE))
    release = max(1, min(n // 3, int(0.04 * RATE)))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.2))
        phase += 2 * math.pi * f / RATE
        value = 0.0
        for k, a in partials:
            # higher partials fade faster, which softens the sound as it rings
            value += a * math.exp(-decay * k * t) * math.sin(k * phase)
        out.append(level * value / norm * envelope(i, n, attack, release))
    return out


def chord(names, seconds, **kwargs):
    voices = [tone(note_frequency(n), seconds, **kwargs) for n in names]
    return [sum(v[i] for v in voices) / len(voices) for i in range(len(voices[0]))]


def sequence(parts):
    """parts: (start seconds, samples); overlapping parts are mixed."""
    end = max(int(start * RATE) + len(s) for start, s in parts)
    out = [0.0] * end
    for start, s in parts:
        at = int(start * RATE)
        for i, v in enumerate(s):
            out[at + i] += v
    return out


def melody(notes, step, hold, **kwargs):
    """notes start every `step` seconds and ring for `hold` seconds."""
    return sequence([(i * step, tone(note_frequency(n), hold, **kwargs)) for i, n in enumerate(notes)])


def normalized(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def faded(samples):
    n = len(samples)
    fade = min(FADE, n // 4)
    out = list(samples)
    for i in range(fade):
        g = 0.5 * (1.0 - math.cos(math.pi * i / fade))
        out[i] *= g
        out[n - 1 - i] *= g
    return out


def fitted(name, samples, lead=0.01):
    """The clip with a little silence ahead of it, cut or padded to its range."""
    room = length(name)
    body = [0.0] * int(lead * RATE) + samples
    if len(body) > room:
        raise SystemExit(f"{name}: {len(body)} samples do not fit in {room}")
    return body + [0.0] * (room - len(body))


# ---------------------------------------------------------------- the clips

def hot():
    # a bright rising flourish
    return melody(["C6", "E6", "G6", "C7"], 0.075, 0.16, timbre="square", decay=6.0)


def quick():
    # a fast run up and back
    return melody(["G5", "A5", "B5", "D6", "G6", "D6", "G6"], 0.065, 0.15,
                  timbre="marimba", decay=9.0)


def cold():
    # slow crystal bells falling
    return melody(["E6", "B5", "G5", "E5"], 0.18, 0.5, timbre="bell", decay=4.0)


def attention():
    # two-tone chime, twice
    high, low = note_frequency("B5"), note_frequency("G5")
    parts = []
    for k in range(2):
        parts.append((k * 0.7, tone(high, 0.45, timbre="bell", decay=3.0)))
        parts.append((k * 0.7 + 0.3, tone(low, 0.4, timbre="bell", decay=3.0)))
    return sequence(parts)


def near_win_head():
    # "ta-ta-ta-taaa", leading into the guarantee fanfare
    return sequence([
        (0.0, melody(["C5", "E5", "G5"], 0.14, 0.16, timbre="brass", decay=1.0)),
        (0.42, tone(note_frequency("C6"), 0.4, timbre="brass", decay=1.5)),
    ])


def guarantee_fanfare():
    return sequence([
        (0.00, melody(["G4", "C5", "E5", "G5"], 0.16, 0.2, timbre="brass", decay=1.0)),
        (0.70, chord(["E5", "G5"], 0.3, timbre="brass", decay=1.0)),
        (1.00, chord(["F5", "A5"], 0.3, timbre="brass", decay=1.0)),
        (1.30, chord(["C5", "E5", "G5", "C6"], 1.1, timbre="brass", decay=0.8, vibrato=0.004)),
    ])


def jackpot():
    run = ["C5", "E5", "G5", "C6", "E6", "G6"]
    return sequence([
        (0.00, melody(run, 0.07, 0.14, timbre="brass", decay=1.5)),
        (0.45, chord(["C5", "G5", "C6", "E6"], 0.22, timbre="brass", decay=1.0)),
        (0.70, chord(["C5", "G5", "C6", "E6"], 0.22, timbre="brass", decay=1.0)),
        (0.95, chord(["C4", "C5", "E5", "G5", "C6", "G6"], 0.85, timbre="brass",
                     decay=0.8, vibrato=0.005)),
        (0.95, melody(["G6", "E6", "C7"], 0.12, 0.3, timbre="bell", decay=3.0, level=0.6)),
    ])


def small_win():
    return sequence([
        (0.0, tone(note_frequency("G5"), 0.14, timbre="brass", decay=1.5)),
        (0.15, chord(["C6", "E6"], 0.38, timbre="brass", decay=2.0)),
    ])


def startup():
    tune = melody(["C5", "E5", "G5", "A5", "G5", "E5"], 0.15, 0.22, timbre="marimba", decay=4.0)
    return sequence([
        (0.0, tune),
        (0.92, chord(["C5", "E5", "G5", "C6"], 0.9, timbre="bell", decay=2.0)),
        (0.92, tone(note_frequency("C4"), 0.9, timbre="sine", level=0.4)),
    ])


def click():
    # 48 samples: a damped 1.8 kHz ring under a raised-cosine window
    n = length("click")
    f = 1837.5
    out = []
    for i in range(n):
        window = 0.5 * (1.0 - math.cos(2 * math.pi * (i + 0.5) / n))
        out.append(window * math.exp(-i / 30.0) * math.sin(2 * math.pi * f * i / RATE + 0.6))
    return normalized(out, 0.35)


# ---------------------------------------------------------------- speech

def read_mono16(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise SystemExit(f"{path}: unexpected format")
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return [v / 32768.0 for v in data]


def spoken(name, text, folder):
    """The words by espeak-ng, trimmed and resampled by sox, made to fit."""
    raw = os.path.join(folder, name + "-raw.wav")
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "140", "-p", "45", "-w", raw, text],
                   check=True)
    room = length(name) - int(0.04 * RATE)
    tempo = 1.0
    for _ in range(8):
        out = os.path.join(folder, name + ".wav")
        effects = ["silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%",
                   "reverse"]
        if tempo != 1.0:
            effects += ["tempo", "-s", f"{tempo:.3f}"]
        # even out the syllables, so the words are as loud as the music
        effects += ["compand", "0.001,0.05", "6:-70,-70,-50,-12,-10,-7,0,-6", "0", "-90", "0.005"]
        subprocess.run(["sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", out] + effects
                       + ["rate", "-v", str(RATE)], check=True)
        samples = read_mono16(out)
        if len(samples) <= room:
            return faded(normalized(samples))
        tempo *= len(samples) / room * 1.02
    raise SystemExit(f"{name}: the words do not fit")


# ---------------------------------------------------------------- output

def build(folder):
    pieces = {
        "hot": hot(), "quick": quick(), "cold": cold(), "attention": attention(),
        "jackpot": jackpot(), "small_win": small_win(), "startup": startup(),
    }
    pieces = {k: faded(normalized(v)) for k, v in pieces.items()}
    for name, text in SPOKEN.items():
        pieces[name] = spoken(name, text, folder)

    samples = [0.0] * TOTAL_SAMPLES

    def put(first, clip):
        samples[first:first + len(clip)] = clip

    for name, clip in pieces.items():
        put(CLIPS[name][0], fitted(name, clip))
    put(CLIPS["click"][0], click())

    # The near-win fanfare is its own head followed by the guarantee fanfare,
    # which must also stand on its own from its first sample.
    head_first, tail_first = CLIPS["near_win"][0], CLIPS["guarantee_valid"][0]
    head_room = tail_first - head_first
    head = faded(normalized(near_win_head()))
    lead = int(0.015 * RATE)
    if lead + len(head) > head_room:
        raise SystemExit("near_win: the head does not fit")
    put(head_first, [0.0] * lead + head + [0.0] * (head_room - lead - len(head)))
    put(tail_first, fitted("guarantee_valid", faded(normalized(guarantee_fanfare())), lead=0.0))
    return samples


def write(path, samples):
    data = array.array("h", (max(-32767, min(32767, round(v * 32767))) for v in samples))
    if sys.byteorder == "big":
        data.byteswap()
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "sound",
                                                              "pelmora.wav")
    with tempfile.TemporaryDirectory() as folder:
        samples = build(folder)
    write(path, samples)
    print(f"wrote {path}: {len(samples)} samples at {RATE} Hz")


if __name__ == "__main__":
    main()
