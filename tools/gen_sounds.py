#!/usr/bin/env python3
# Writes the atmosphere, Vossa's sounds, door creaks, music and stingers into
# content/sounds.json (recipes as engine/audio/ClipSynthesizer.h reads them).
# The hand-written clips of the file are kept as they are. Run after editing.
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILE = os.path.join(ROOT, "content", "sounds.json")

NOTES = {"C": -9, "C#": -8, "Db": -8, "D": -7, "D#": -6, "Eb": -6, "E": -5, "F": -4, "F#": -3,
         "Gb": -3, "G": -2, "G#": -1, "Ab": -1, "A": 0, "A#": 1, "Bb": 1, "B": 2}

def hz(note):
    """'A4' -> 440.0"""
    name, octave = note[:-1], int(note[-1])
    return round(440.0 * 2 ** ((NOTES[name] + 12 * (octave - 4)) / 12), 2)

def tone(freq, start, duration, gain, wave="sine", **env):
    p = {"kind": "tone", "wave": wave, "freq": freq, "start": round(start, 4), "duration": round(duration, 4),
         "gain": gain}
    p.update(env)
    return p

def sweep(a, b, start, duration, gain, wave="sine", **env):
    p = {"kind": "sweep", "wave": wave, "from": a, "to": b, "start": round(start, 4),
         "duration": round(duration, 4), "gain": gain}
    p.update(env)
    return p

def noise(start, duration, gain, smooth, seed, **env):
    p = {"kind": "noise", "smooth": smooth, "start": round(start, 4), "duration": round(duration, 4),
         "gain": gain, "seed": seed}
    p.update(env)
    return p

def length(seconds):
    """A silent part that makes a loop exactly this long."""
    return tone(1, seconds - 0.01, 0.01, 0.0)

def chord(notes, start, duration, gain, wave="sine", **env):
    return [tone(hz(n), start, duration, gain, wave, **env) for n in notes]

clips = {}

# ---- Room tones of the three areas (looped, heard within their area) -----------------------
clips["amb_house"] = [tone(60, 0, 8, 0.04, attack=0, release=0), tone(120, 0, 8, 0.015, attack=0, release=0),
                      noise(0, 8, 0.16, 0.995, 101, attack=0.6, release=0.6)]
clips["amb_lawn"] = [noise(0, 8, 0.18, 0.985, 111, attack=2.5, release=2.5),
                     noise(0, 8, 0.08, 0.95, 112, attack=0.8, release=0.8), length(8)]
clips["amb_street"] = [noise(0, 8, 0.22, 0.997, 121, attack=1.0, release=1.0),
                       tone(48, 0, 8, 0.03, attack=0, release=0), tone(96, 0, 8, 0.012, attack=0, release=0)]

# ---- Things that happen now and then ---------------------------------------------------------
clips["creak_1"] = [sweep(190, 150, 0, 0.7, 0.12, "saw", attack=0.08, release=0.3),
                    sweep(22, 31, 0, 0.7, 0.1, "square", attack=0.08, release=0.3)]
clips["creak_2"] = [sweep(260, 310, 0, 0.45, 0.1, "saw", attack=0.05, release=0.2),
                    sweep(28, 18, 0, 0.45, 0.09, "square", attack=0.05, release=0.2),
                    sweep(240, 200, 0.55, 0.3, 0.07, "saw", attack=0.03, release=0.15)]
clips["wind_gust"] = [noise(0, 3.2, 0.35, 0.975, 131, attack=1.3, release=1.6),
                      sweep(380, 300, 0.4, 2.4, 0.02, "sine", attack=1.0, release=1.2)]
clips["car_pass"] = [noise(0, 3.5, 0.3, 0.992, 141, attack=1.6, release=1.7),
                     sweep(130, 85, 0, 3.5, 0.05, "saw", attack=1.6, release=1.7)]

# ---- Vossa: steps, breathing, murmurs ----------------------------------------------------------
clips["vossa_step"] = [noise(0, 0.12, 0.6, 0.94, 151, attack=0.002, release=0.1),
                       sweep(90, 55, 0, 0.1, 0.45, "sine", attack=0.002, release=0.08)]
clips["vossa_breath"] = [noise(0, 1.1, 0.16, 0.92, 161, attack=0.6, release=0.4),
                         noise(1.4, 1.3, 0.22, 0.88, 162, attack=0.15, release=0.9), length(3.2)]
def murmur(pitches, seed):
    parts, t = [], 0.0
    for i, (a, b) in enumerate(pitches):
        d = 0.22 + 0.06 * (i % 2)
        parts += [sweep(a, b, t, d, 0.1, "triangle", attack=0.04, release=0.08),
                  sweep(a * 2, b * 2, t, d, 0.04, "saw", attack=0.04, release=0.08),
                  noise(t, d, 0.03, 0.9, seed + i, attack=0.04, release=0.08)]
        t += d + 0.08
    return parts
clips["vossa_murmur_1"] = murmur([(130, 118), (124, 110), (140, 104)], 171)
clips["vossa_murmur_2"] = murmur([(118, 124), (112, 100), (126, 116), (108, 92)], 181)
clips["vossa_growl"] = [sweep(95, 70, 0, 0.8, 0.18, "saw", attack=0.05, release=0.4),
                        noise(0, 0.8, 0.12, 0.8, 191, attack=0.05, release=0.4)]

# ---- Doors ------------------------------------------------------------------------------------
clips["door_creak"] = [sweep(300, 430, 0, 0.9, 0.1, "saw", attack=0.08, release=0.35),
                       sweep(17, 29, 0, 0.9, 0.09, "square", attack=0.08, release=0.35),
                       sweep(620, 700, 0.1, 0.7, 0.03, "sine", attack=0.1, release=0.3)]

# ---- Music: the menu theme and the three layers of a level ------------------------------------
def music_box(melody, beat, gain, start=0.0):
    parts, t = [], start
    for note, beats in melody:
        if note != "-":
            parts.append(tone(hz(note), t, min(beats * beat + 0.4, 1.6), gain, "triangle",
                              attack=0.004, decay=0.25, sustain=0.35, release=0.5))
        t += beats * beat
    return parts

menu = []
for i, c in enumerate([["A2", "E3", "C4"], ["F2", "C3", "A3"], ["C3", "G3", "E4"], ["E2", "B2", "G#3"]]):
    menu += chord(c, i * 4, 4, 0.08, attack=0.9, release=1.2)
menu += music_box([("E5", 1), ("A4", 1), ("C5", 1), ("B4", 1), ("A4", 2), ("E4", 2),
                   ("F4", 1), ("A4", 1), ("C5", 1), ("D5", 1), ("C5", 2), ("A4", 2),
                   ("G4", 1), ("C5", 1), ("E5", 1), ("D5", 1), ("C5", 2), ("G4", 2),
                   ("G#4", 1), ("B4", 1), ("E5", 1), ("D5", 1), ("B4", 2), ("-", 2)], 0.5, 0.15)
clips["menu_theme"] = menu + [length(16)]

calm = []
for i, c in enumerate([["A2", "E3", "A3"], ["F2", "C3", "F3"], ["D2", "A2", "F3"], ["E2", "B2", "G#3"]]):
    calm += chord(c, i * 4, 4, 0.08, attack=1.2, release=1.4)
calm += music_box([("-", 3), ("E5", 1), ("-", 3), ("C5", 1), ("-", 2), ("A4", 2), ("-", 4),
                   ("D5", 2), ("F5", 2), ("-", 4), ("B4", 2), ("G#4", 6)], 0.5, 0.08)
clips["music_calm"] = calm + [length(16)]

tension = [tone(hz("A3"), 0, 8, 0.06, "triangle", attack=2.0, release=2.0),
           tone(hz("Bb3"), 0, 8, 0.05, "triangle", attack=2.5, release=2.0),
           sweep(1760, 1720, 0, 8, 0.012, "sine", attack=3.0, release=2.0)]
for beat in range(8):  # a slow heart under it
    tension += [tone(52, beat, 0.12, 0.32, attack=0.005, release=0.09),
                tone(46, beat + 0.27, 0.12, 0.22, attack=0.005, release=0.09)]
clips["music_tension"] = tension + [length(8)]

chase, beat = [], 0.4  # 150 beats a minute, ten beats a loop
for i in range(20):
    chase.append(tone(55 if i % 2 == 0 else 110, i * beat / 2, beat / 2, 0.22, "triangle", attack=0.003, release=0.05))
for b in range(10):
    chase.append(sweep(150, 50, b * beat, 0.12, 0.4, "sine", attack=0.002, release=0.08))
    if b % 2 == 1:
        chase.append(noise(b * beat, 0.1, 0.2, 0.6, 201 + b, attack=0.001, release=0.08))
    if b % 2 == 0:
        chase += chord(["A3", "C4", "Eb4"], b * beat + 0.2, 0.16, 0.07, "triangle", attack=0.005, release=0.08)
clips["music_chase"] = chase + [length(4)]

# ---- Stingers ----------------------------------------------------------------------------------
clips["caught"] = [sweep(900, 180, 0, 0.7, 0.25, "saw", attack=0.002, release=0.4),
                   noise(0, 0.35, 0.35, 0.5, 211, attack=0.001, release=0.3),
                   tone(48, 0, 1.4, 0.4, attack=0.005, release=1.1),
                   *chord(["A2", "Eb3", "A3"], 0.05, 1.6, 0.06, "saw", attack=0.01, release=1.2)]

with open(FILE) as f:
    doc = json.load(f)
doc["clips"].update({name: {"parts": parts} for name, parts in clips.items()})

def one(v):
    return json.dumps(v, separators=(", ", ": "))

lines = ["{", '  "clips": {']
names = list(doc["clips"])
for i, name in enumerate(names):
    parts = doc["clips"][name]["parts"]
    lines.append(f'    "{name}": {{ "parts": [')
    for j, p in enumerate(parts):
        lines.append("      " + one(p).replace("{", "{ ", 1)[:-1] + " }" + ("," if j + 1 < len(parts) else " ] }" +
                                                                          ("," if i + 1 < len(names) else "")))
lines += ["  }", "}"]
text = "\n".join(lines) + "\n"
assert json.loads(text) == doc
with open(FILE, "w") as f:
    f.write(text)
