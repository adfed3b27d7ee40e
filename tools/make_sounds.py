#!/usr/bin/env python3
"""Synthesizes the game's sound clips as 16-bit mono WAV files under assets/sounds/.

Every clip is made here from sine, square and noise voices with simple envelopes: nothing is
recorded or downloaded. Remake them with `python3 tools/make_sounds.py`. The noise uses a fixed
seed so the files are the same on every run.
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def note(freq, dur, vol=0.5, shape="sine", attack=0.005, release=0.05, slide=0.0):
    """One voice; `slide` moves the frequency by that many Hz over the note."""
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq + slide * (t / dur)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "tri":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.25 * math.sin(3 * phase)
            s /= 1.75
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (dur - t) / release) if release > 0 else 1.0
        out.append(s * vol * env)
    return out


def noise(dur, vol=0.5, rng=None, lowpass=0.3, release=0.1):
    rng = rng or random.Random(7)
    out, y = [], 0.0
    n = int(dur * RATE)
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        t = i / RATE
        out.append(y * vol * min(1.0, (dur - t) / release))
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def melody(notes, shape="tri", vol=0.4, gap=0.0):
    """notes: (midi, seconds); midi 0 rests."""
    out = []
    for m, d in notes:
        if m == 0:
            out += silence(d)
        else:
            out += note(440 * 2 ** ((m - 69) / 12), d, vol, shape, release=min(0.08, d / 2))
        out += silence(gap)
    return out


def save(name, samples):
    path = os.path.join(OUT, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))
    print("sounds/" + name + ".wav")


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Writes the game's sounds.")
    parser.add_argument("--out", help="the assets folder to write into (default: the repository's)")
    out = parser.parse_args().out
    if out:
        OUT = os.path.join(out, "sounds")
    os.makedirs(OUT, exist_ok=True)
    save("buttonClick", mix(note(1400, 0.04, 0.5, "square", release=0.03), noise(0.02, 0.2, lowpass=0.8, release=0.02)))
    save("selection", seq(note(880, 0.05, 0.4, "tri"), note(1320, 0.08, 0.4, "tri")))
    # Menu music: a calm four-bar loop in C major, bass under a tune; it ends where it began.
    tune = [(72, 0.3), (76, 0.3), (79, 0.3), (76, 0.3), (74, 0.3), (77, 0.3), (81, 0.6),
            (79, 0.3), (76, 0.3), (72, 0.3), (74, 0.3), (76, 0.6), (0, 0.6)]
    bass = [(48, 1.2), (53, 1.2), (55, 1.2), (48, 1.2)]
    save("mainmenu", mix(melody(tune, "tri", 0.35), melody(bass, "sine", 0.3)))
    save("levelComplete", melody([(72, 0.12), (76, 0.12), (79, 0.12), (84, 0.45)], "square", 0.3))
    save("levelFailed", melody([(67, 0.2), (66, 0.2), (65, 0.2), (64, 0.6)], "tri", 0.4))
    save("xpIncreament", note(600, 0.25, 0.4, "sine", slide=700))
    save("xpDecreament", note(900, 0.25, 0.4, "sine", slide=-600))
    save("coincollect", seq(note(988, 0.07, 0.4, "square"), note(1319, 0.25, 0.4, "square", release=0.2)))
    save("parkingComplete", melody([(76, 0.1), (79, 0.1), (84, 0.3)], "tri", 0.4))
    save("successfullyPurchased", mix(melody([(72, 0.1), (79, 0.1), (84, 0.1), (88, 0.35)], "sine", 0.4),
                                      noise(0.1, 0.1, lowpass=0.9, release=0.1)))
    save("timerWarning", seq(note(1000, 0.06, 0.5, "square"), silence(0.1), note(1000, 0.06, 0.5, "square")))
    # A car horn: two detuned rich tones.
    save("horn", mix(note(392, 0.6, 0.3, "rich", release=0.05), note(494, 0.6, 0.3, "rich", release=0.05)))
    # A shout: a falling vowel-like buzz with breath.
    save("shout", mix(note(260, 0.45, 0.5, "rich", attack=0.03, release=0.15, slide=-80),
                      note(780, 0.45, 0.15, "sine", attack=0.03, release=0.15, slide=-200),
                      noise(0.45, 0.08, lowpass=0.5, release=0.2)))
    # A scream: a high, wavering, rising tone.
    out = []
    for i in range(int(0.9 * RATE)):
        t = i / RATE
        out.append(t)
    phase, scream = 0.0, []
    for t in out:
        f = 900 + 300 * t + 40 * math.sin(2 * math.pi * 7 * t)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.05) * min(1.0, (0.9 - t) / 0.3)
        scream.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * 0.5 * env)
    save("scream", mix(scream, noise(0.9, 0.06, lowpass=0.6, release=0.3)))
    front_end_sounds()
    return 0


def front_end_sounds():
    # The splash: a warm rising chime over a soft pad, under two seconds.
    save("splash", mix(melody([(67, 0.16), (72, 0.16), (76, 0.16), (79, 0.9)], "sine", 0.35),
                       melody([(48, 1.38)], "tri", 0.2)))
    # A dialog comes or goes: a short soft sweep.
    save("dialog", mix(note(520, 0.14, 0.3, "sine", slide=260, release=0.08), noise(0.08, 0.05, lowpass=0.4, release=0.06)))
    # The day's music: a slow street loop in A minor, quieter than the menu's; it ends where it began.
    tune = [(69, 0.4), (72, 0.4), (76, 0.8), (74, 0.4), (72, 0.4), (71, 0.8), (69, 0.4), (67, 0.4), (69, 1.6)]
    bass = [(45, 1.6), (41, 1.6), (43, 1.6), (45, 1.6)]
    save("gameplay", mix(melody(tune, "tri", 0.25), melody(bass, "sine", 0.3)))


if __name__ == "__main__":
    sys.exit(main())
