"""Synthesises one game sound with sox and encodes it with lame: sounds.py NAME OUT.mp3

A sound is a list of voices. A voice is one sox `synth` line (with its own effects) that starts at a given time; the
voices are mixed, shaped by the sound's final effects, normalised and encoded as mono MP3.
"""

import os
import shutil
import subprocess
import sys
import tempfile

RATE = "44100"


def voice(start, *synth, effects=()):
    return (start, list(synth), list(effects))


def note(start, length, wave, pitch, level=0.6, decay="l"):
    """A plucked or struck tone: quick attack, the whole length to fade out."""
    return [voice(start, str(length), wave, str(pitch), effects=["fade", decay, "0.005", str(length), str(length * 0.95),
                                                                  "vol", str(level)])]


def melody(start, beat, wave, notes, level=0.5, decay="l", hold=1.6):
    """Notes one after another; each (pitch, beats) rings for `hold` of its beats so the line sounds legato."""
    voices, t = [], start
    for pitch, beats in notes:
        if pitch:
            voices += note(round(t, 4), round(beat * beats * hold, 4), wave, pitch, level, decay)
        t += beat * beats
    return voices


def chord(start, length, wave, pitches, level=0.3):
    return [v for p in pitches for v in note(start, length, wave, p, level, "q")]


def card_hit(start, length, low, high, level, body=None):
    """A card meeting a surface: a burst of noise, band-limited, dying fast; `body` adds a low thump."""
    voices = [voice(start, str(length), "brownnoise",
                    effects=["vol", "0.4", "sinc", f"{low}-{high}", "fade", "l", "0", str(length), str(length * 0.97),
                             "vol", str(level * 2.5)])]
    if body:
        voices.append(voice(start, str(length * 0.6), "sine", f"{body}-{body * 0.6}",
                            effects=["fade", "l", "0", str(length * 0.6), str(length * 0.55), "vol", str(level * 0.8)]))
    return voices


SOUNDS = {
    # The card hits cards already on the floor: a loud slap with body.
    "game_pye_02": (card_hit(0, 0.16, 150, 6000, 0.9, body=180) + card_hit(0.012, 0.05, 2500, 9000, 0.5), []),
    # The card lands on an empty spot of felt: softer, duller, shorter.
    "game_pye_03": (card_hit(0, 0.11, 120, 2500, 0.7, body=140), []),
    # The card slides onto a capture pile: a light brush.
    "game_pye_04": (card_hit(0, 0.09, 1500, 7000, 0.5) + card_hit(0.05, 0.06, 2000, 8000, 0.35), []),
    # Dealing: a quick flick from the deck.
    "game_pye_01": ([voice(0, "0.07", "pinknoise", effects=["sinc", "3000-10000", "fade", "h", "0.02", "0.07", "0.04",
                                                            "vol", "0.6"])] + card_hit(0.05, 0.05, 800, 5000, 0.4), []),
    # The question prompt: a two-note chime.
    "game_popup": (note(0, 0.35, "sine", "E6", 0.6) + note(0.09, 0.45, "sine", "B6", 0.5)
                   + note(0, 0.35, "sine", "E7", 0.12) + note(0.09, 0.45, "sine", "B7", 0.1), []),
    # Full-screen effects, three colours picked at random: a rising whoosh with a bell ...
    "game_ani_00": ([voice(0, "0.35", "sine", "300-1400", effects=["fade", "q", "0.05", "0.35", "0.12", "vol", "0.4"]),
                     voice(0, "0.3", "pinknoise", effects=["sinc", "1000-8000", "fade", "p", "0.2", "0.3", "0.1",
                                                           "vol", "0.3"])]
                    + note(0.3, 0.6, "sine", "G6", 0.5) + note(0.3, 0.6, "sine", "D7", 0.2), []),
    # ... a bright arpeggio ...
    "game_ani_01": (melody(0, 0.06, "square", [("C5", 1), ("E5", 1), ("G5", 1), ("C6", 4)], 0.25, hold=2.5)
                    + melody(0, 0.06, "sine", [("C6", 1), ("E6", 1), ("G6", 1), ("C7", 4)], 0.35, hold=2.5), ["lowpass", "6000"]),
    # ... and a punchy drum hit with a shimmer.
    "game_ani_02": ([voice(0, "0.4", "sine", "160-45", effects=["fade", "l", "0", "0.4", "0.38", "vol", "0.9"])]
                    + card_hit(0, 0.25, 60, 4000, 0.6)
                    # Full-scale noise clips in the filter: half before it, twice after.
                    + [voice(0.05, "0.5", "whitenoise", effects=["vol", "0.5", "sinc", "6000-14000", "fade", "l", "0",
                                                                 "0.5", "0.45", "vol", "0.3"])], []),
    # Nagari: a sagging trombone "wah wah wah waaah".
    "game_nagari": (melody(0, 0.28, "sawtooth", [("G3", 1), ("F#3", 1), ("F3", 1), ("E3", 3)], 0.45, decay="t", hold=0.95),
                    ["lowpass", "1400", "tremolo", "5", "30"]),
    # The mission board zooms in: a soft roll rising to a ping.
    "game_mission_start": ([voice(0, "0.6", "brownnoise", effects=["sinc", "200-3000", "tremolo", "24", "90", "fade", "p",
                                                                   "0.5", "0.6", "0.1", "vol", "0.5"]),
                            voice(0, "0.6", "sine", "220-660", effects=["fade", "q", "0.4", "0.6", "0.1", "vol", "0.3"])]
                           + note(0.58, 0.5, "sine", "A6", 0.5) + note(0.58, 0.5, "sine", "E7", 0.2), []),
    # A mission cleared: a sparkling rising arpeggio.
    "game_mission_clear": (melody(0, 0.07, "sine", [("C6", 1), ("E6", 1), ("G6", 1), ("C7", 1), ("E7", 5)], 0.5, hold=3)
                           + melody(0, 0.07, "triangle", [("C5", 1), ("E5", 1), ("G5", 1), ("C6", 1), ("E6", 5)], 0.3, hold=3),
                           []),
    # Win music: a short bright fanfare in C with a chordal close (about 3 s).
    "game_win": (melody(0, 0.16, "square", [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 2), ("E5", 1), ("G5", 1), ("C6", 6)],
                        0.22, decay="t", hold=1.1)
                 + melody(0, 0.16, "triangle", [("C4", 3), ("G3", 3), ("C4", 2), ("C3", 5)], 0.45, decay="t", hold=1.05)
                 + chord(1.28, 1.7, "sine", ["C5", "E5", "G5", "C6"], 0.25),
                 ["lowpass", "7000", "reverb", "30"]),
    # Lose music: a slow falling line in minor (about 3 s).
    "game_lose": (melody(0, 0.3, "triangle", [("E5", 1), ("D5", 1), ("C5", 1), ("B4", 1), ("A4", 1), ("G#4", 1), ("A4", 4)],
                         0.45, decay="t", hold=1.1)
                  + melody(0, 0.3, "sine", [("A3", 2), ("E3", 2), ("F3", 2), ("E3", 4)], 0.45, decay="t", hold=1.05),
                  ["lowpass", "4000", "reverb", "40"]),
}


# -R seeds sox's noise and dither the same on every run, so a build gives the same bytes for the
# same recipes.
SOX = ["sox", "-R"]


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def render(name, out_path):
    voices, final_effects = SOUNDS[name]
    work = tempfile.mkdtemp(prefix=name + ".", dir=os.path.dirname(os.path.abspath(out_path)))
    try:
        parts = []
        for index, (start, synth, effects) in enumerate(voices):
            part = os.path.join(work, f"v{index}.wav")
            run([*SOX, "-n", "-r", RATE, "-c", "1", "-b", "16", part, "synth", *synth, *effects, "pad", str(start)])
            parts.append(part)
        mixed = os.path.join(work, "mix.wav")
        inputs = ["-m", *parts] if len(parts) > 1 else parts
        run([*SOX, *inputs, mixed, *final_effects, "norm", "-1"])
        run(["lame", "--quiet", "-m", "m", "-b", "96", mixed, out_path])
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    if len(argv) != 3 or argv[1] not in SOUNDS:
        sys.stderr.write("usage: sounds.py NAME OUT.mp3 (NAME one of: " + ", ".join(sorted(SOUNDS)) + ")\n")
        return 2
    render(argv[1], argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
