#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into this folder.

Every sound is made here from tones, sweeps and seeded noise, so running the
script again gives the same files. Output: 22,050 Hz, mono, 16-bit WAV.
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
HERE = Path(__file__).resolve().parent


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    semitones = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4,
                 "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((semitones[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, shape="sine", attack=0.005, decay=None, start_freq=None):
    """One voice: a wave whose pitch glides from start_freq to freq, with a
    short attack and an exponential (decay given) or linear fade."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq if start_freq is None else start_freq + (freq - start_freq) * i / count
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:
            raise ValueError(shape)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else 1.0 - i / count
        out.append(v * env)
    return out


def noise(seconds, decay, seed, smooth=0.0):
    rng = random.Random(seed)
    out = []
    last = 0.0
    for i in range(int(seconds * RATE)):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(last * math.exp(-(i / RATE) / decay))
    return out


def mix(*layers):
    length = max(len(layer) for layer, _ in layers)
    out = [0.0] * length
    for layer, gain in layers:
        for i, v in enumerate(layer):
            out[i] += v * gain
    return out


def then(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def at(offset, samples):
    return silence(offset) + samples


def write(name, samples, peak=0.8):
    top = max(abs(v) for v in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(v / top * peak * 32767))) for v in samples)
    with wave.open(str(HERE / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def music_loop():
    """Two bars at 120 beats a minute (4 s) that loop without a seam: every
    note fades out inside its own beat."""
    beat = 0.5
    bass = ["C3", "C3", "G2", "G2", "A2", "A2", "F2", "G2"]
    lead = ["E5", "G5", "C6", "G5", "A5", "C6", "F5", "D5"]
    track = silence(8 * beat)
    for i in range(8):
        start = int(i * beat * RATE)
        low = tone(note(bass[i]), beat * 0.95, "triangle", attack=0.01, decay=0.25)
        high = tone(note(lead[i]), beat * 0.45, "square", attack=0.005, decay=0.12)
        echo = tone(note(lead[i]), beat * 0.45, "square", attack=0.005, decay=0.08)
        for j, v in enumerate(low):
            track[start + j] += 0.9 * v
        for j, v in enumerate(high):
            track[start + j] += 0.25 * v
        for j, v in enumerate(echo):
            track[start + int(beat * 0.5 * RATE) + j] += 0.08 * v
        for j, v in enumerate(noise(0.03, 0.01, seed=i, smooth=0.0)):
            track[start + j] += 0.15 * v
    return track


def main():
    write("click", mix((tone(2000, 0.03, "sine", attack=0.001, decay=0.006), 1.0),
                       (noise(0.03, 0.004, seed=1), 0.3)))
    write("coin", then(tone(note("B5"), 0.07, "square", decay=0.05),
                       tone(note("E6"), 0.22, "square", decay=0.08)))
    write("connect", tone(880, 0.12, "sine", attack=0.003, decay=0.06, start_freq=440))
    # A figure bursting: a bright pitch drop and a puff of noise, short enough to stack.
    write("pop", mix((tone(180, 0.12, "sine", attack=0.001, decay=0.04, start_freq=1100), 1.0),
                     (tone(90, 0.12, "triangle", attack=0.001, decay=0.05, start_freq=300), 0.5),
                     (noise(0.06, 0.015, seed=2, smooth=0.3), 0.45)))
    write("punch", mix((tone(60, 0.15, "sine", attack=0.001, decay=0.05, start_freq=160), 1.0),
                       (noise(0.12, 0.02, seed=3, smooth=0.6), 0.7)))
    write("death", mix((tone(90, 0.5, "triangle", attack=0.002, decay=0.2, start_freq=600), 1.0),
                       (noise(0.4, 0.1, seed=4, smooth=0.8), 0.4)))
    # A guard's blow: a dull thud under a short metal clank.
    write("hit", mix((tone(70, 0.18, "sine", attack=0.001, decay=0.05, start_freq=220), 1.0),
                     (noise(0.1, 0.015, seed=5, smooth=0.2), 0.5),
                     (tone(1320, 0.12, "triangle", attack=0.001, decay=0.03), 0.25),
                     (tone(1870, 0.1, "triangle", attack=0.001, decay=0.025), 0.15)))
    # A bomb: a crack, then a low rumble that rolls off.
    write("bomb", mix((noise(0.05, 0.01, seed=6), 0.9),
                      (noise(0.9, 0.25, seed=7, smooth=0.93), 1.6),
                      (tone(45, 0.8, "sine", attack=0.002, decay=0.25, start_freq=120), 0.9)))
    write("upgrade", then(*[tone(note(n), 0.1, "square", decay=0.06) for n in ("C5", "E5", "G5")],
                          tone(note("C6"), 0.25, "square", decay=0.1)))
    # The victory fanfare: a pick-up of three short notes, a held chord in two
    # voices over a bass, and a drum roll under it.
    lead = [("G4", 0.0, 0.14), ("G4", 0.16, 0.14), ("G4", 0.32, 0.14), ("C5", 0.48, 0.5), ("G4", 1.0, 0.18),
            ("C5", 1.2, 0.18), ("E5", 1.4, 1.2)]
    harmony = [("E4", 0.48, 0.5), ("E4", 1.0, 0.18), ("G4", 1.2, 0.18), ("G4", 1.4, 1.2), ("C5", 1.4, 1.2)]
    layers = [(at(t, tone(note(n), d, "square", attack=0.01, decay=d * 0.7)), 0.5) for n, t, d in lead]
    layers += [(at(t, tone(note(n), d, "triangle", attack=0.01, decay=d * 0.7)), 0.35) for n, t, d in harmony]
    layers += [(at(0.48, tone(note("C3"), 0.5, "triangle", decay=0.3)), 0.6),
               (at(1.4, tone(note("C3"), 1.2, "triangle", decay=0.6)), 0.6)]
    layers += [(at(i * 0.06, noise(0.05, 0.015, seed=20 + i, smooth=0.5)), 0.25) for i in range(8)]
    layers += [(at(1.4, noise(0.3, 0.1, seed=40, smooth=0.4)), 0.3)]
    write("win", mix(*layers))
    write("lose", then(*[tone(note(n), 0.22, "triangle", attack=0.01, decay=0.15)
                         for n in ("G4", "F#4", "F4")],
                       tone(note("E4"), 0.5, "triangle", attack=0.01, decay=0.25)))
    write("music", music_loop(), peak=0.6)


if __name__ == "__main__":
    main()
