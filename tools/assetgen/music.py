"""The pack's two music loops: the title's and the level selection's.

Each tune is arranged here as MIDI notes (melody, bass, chords and sleigh bells) and played by
FluidSynth on the FluidR3 General MIDI SoundFont (Debian's fluid-soundfont-gm, MIT licence),
offline and with fixed reverb and no chorus, so two runs give the same samples. Both loops are
in G major at 120 beats a minute, 32 bars (64 s) long: the switch from the title to the level
selection keeps key and pulse. FluidSynth plays on for a few seconds past the end; what rings
there is added back onto the start, so the end runs into the start as if the tune went on.
"""

import shutil
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

import numpy as np

if __package__ in (None, ""):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import midi
    import synth as s
else:
    from . import midi
    from . import synth as s

SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
BPM = 120
BAR = 4  # beats
TAIL_BEATS = 8  # rendered past the end and folded back onto the start
# FluidSynth's own reverb, fixed here so that a new default cannot change the pack.
FLUIDSYNTH = ["-R", "1", "-C", "0", "-g", "0.6",
              "-o", "synth.reverb.room-size=0.45", "-o", "synth.reverb.damp=0.3",
              "-o", "synth.reverb.width=0.8", "-o", "synth.reverb.level=0.7",
              "-o", "synth.polyphony=128"]

# General MIDI programs (numbered from 0) and the sleigh bells of the percussion kit.
CELESTA, GLOCKENSPIEL, MUSIC_BOX = 8, 9, 10
ACOUSTIC_BASS, PIZZICATO, HARP, STRINGS, SLOW_STRINGS = 32, 45, 46, 48, 49
FLUTE = 73
JINGLE_BELL = 83

CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def chord_keys(name, octave):
    """'D7' in octave 3 -> the keys of D3 F#3 A3 C4, from the root upward."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    base = midi.key_number(f"{root}{octave}")
    return [base + step for step in CHORD_SHAPES[name[len(root):]]]


@dataclass(frozen=True)
class Tune:
    """A melody of (note or None, beats) and its harmony, one chord per half bar."""
    melody: list
    chords: list

    @property
    def beats(self):
        return len(self.chords) * BAR // 2


def _check(tune):
    total = sum(beats for _, beats in tune.melody)
    if total != tune.beats:
        raise ValueError(f"melody of {total} beats over {tune.beats} beats of chords")


# --- the parts, each a list of notes for one pass of a tune starting at beat `at` ---

def lead(tune, channel, at, octave=0, velocity=96, legato=0.92):
    out, beat = [], at
    for note, beats in tune.melody:
        if note:
            accent = 8 if (beat - at) % BAR == 0 else 0
            out.append(midi.Note(channel, midi.key_number(note) + 12 * octave, beat, beats * legato,
                                 min(127, velocity + accent)))
        beat += beats
    return out


def _halves(tune, at):
    """(start beat, chord, chord of the half before) for each half bar."""
    return [(at + 2 * i, c, tune.chords[i - 1] if i else tune.chords[-1]) for i, c in enumerate(tune.chords)]


def bass_root_fifth(tune, channel, at, velocity=88, octave=2):
    """Root at a new chord, else the fifth, on the first beat of each half bar."""
    out = []
    for beat, chord, before in _halves(tune, at):
        keys = chord_keys(chord, octave)
        key = keys[0] if chord != before or (beat - at) % BAR == 0 else keys[2] - 12
        out.append(midi.Note(channel, key, beat, 1.6, velocity))
    return out


def bass_walk(tune, channel, at, velocity=86, octave=2):
    """A walking bass: root and fifth, then a step towards the next chord's root."""
    out = []
    halves = _halves(tune, at)
    for i, (beat, chord, _) in enumerate(halves):
        keys = chord_keys(chord, octave)
        following = chord_keys(tune.chords[(i + 1) % len(tune.chords)], octave)[0]
        step = following + (1 if following < keys[0] else -1) * 2
        second = keys[2] - 12 if (i % 2 == 0) else step
        out.append(midi.Note(channel, keys[0], beat, 0.9, velocity))
        out.append(midi.Note(channel, second, beat + 1, 0.9, velocity - 10))
    return out


def offbeat_chords(tune, channel, at, velocity=62, octave=3):
    """Short chords on the second beat of each half bar (the 'pah' after the bass's 'oom')."""
    return [midi.Note(channel, key, beat + 1, 0.5, velocity)
            for beat, chord, _ in _halves(tune, at) for key in chord_keys(chord, octave)]


def held_chords(tune, channel, at, velocity=52, octave=3):
    """The chords held, one note per chord tone, tied over while the chord stays."""
    out = []
    halves = _halves(tune, at)
    i = 0
    while i < len(halves):
        beat, chord, _ = halves[i]
        j = i + 1
        while j < len(halves) and halves[j][1] == chord and (halves[j][0] - at) % BAR != 0:
            j += 1
        length = 2 * (j - i) - 0.05
        out += [midi.Note(channel, key, beat, length, velocity) for key in chord_keys(chord, octave)[:3]]
        i = j
    return out


def arpeggio(tune, channel, at, velocity=56, octave=4):
    """Eighth notes up and down through each chord."""
    out = []
    for beat, chord, _ in _halves(tune, at):
        keys = chord_keys(chord, octave)[:3]
        for k, key in enumerate(keys + [keys[0] + 12]):
            out.append(midi.Note(channel, key, beat + 0.5 * k, 0.45, velocity - (0 if k == 0 else 8)))
    return out


def sleigh_bells(tune, at, velocity=60, every=0.5):
    """Sleigh bells shaken on every eighth (or beat), stronger on the beat."""
    out = []
    steps = int(tune.beats / every)
    for k in range(steps):
        beat = at + k * every
        strong = (k * every) % 1 == 0
        out.append(midi.Note(midi.DRUMS, JINGLE_BELL, beat, 0.25, velocity if strong else velocity - 18))
    return out


# --- the tunes ---

# The sleigh-ride carol of 1857, verse and chorus, in G.
SLEIGH_VERSE = Tune(
    melody=[("D4", 1), ("B4", 1), ("A4", 1), ("G4", 1), ("D4", 3), ("D4", 0.5), ("D4", 0.5),
            ("D4", 1), ("B4", 1), ("A4", 1), ("G4", 1), ("E4", 4),
            ("E4", 1), ("C5", 1), ("B4", 1), ("A4", 1), ("F#4", 4),
            ("D5", 1), ("D5", 1), ("C5", 1), ("A4", 1), ("B4", 4),
            ("D4", 1), ("B4", 1), ("A4", 1), ("G4", 1), ("D4", 4),
            ("D4", 1), ("B4", 1), ("A4", 1), ("G4", 1), ("E4", 3), ("E4", 1),
            ("E4", 1), ("C5", 1), ("B4", 1), ("A4", 1), ("D5", 1), ("D5", 1), ("D5", 1), ("D5", 1),
            ("E5", 1), ("D5", 1), ("C5", 1), ("A4", 1), ("G4", 3), (None, 1)],
    chords=["G", "G", "G", "G", "G", "G", "C", "C", "C", "C", "D", "D", "D7", "D7", "G", "G",
            "G", "G", "G", "G", "G", "G", "C", "C", "C", "C", "D", "D", "D7", "D7", "G", "G"],
)
SLEIGH_CHORUS = Tune(
    melody=[("B4", 1), ("B4", 1), ("B4", 2), ("B4", 1), ("B4", 1), ("B4", 2),
            ("B4", 1), ("D5", 1), ("G4", 1.5), ("A4", 0.5), ("B4", 4),
            ("C5", 1), ("C5", 1), ("C5", 1.5), ("C5", 0.5), ("C5", 1), ("B4", 1), ("B4", 1), ("B4", 0.5), ("B4", 0.5),
            ("B4", 1), ("A4", 1), ("A4", 1), ("B4", 1), ("A4", 2), ("D5", 2),
            ("B4", 1), ("B4", 1), ("B4", 2), ("B4", 1), ("B4", 1), ("B4", 2),
            ("B4", 1), ("D5", 1), ("G4", 1.5), ("A4", 0.5), ("B4", 4),
            ("C5", 1), ("C5", 1), ("C5", 1.5), ("C5", 0.5), ("C5", 1), ("B4", 1), ("B4", 1), ("B4", 0.5), ("B4", 0.5),
            ("D5", 1), ("D5", 1), ("C5", 1), ("A4", 1), ("G4", 4)],
    chords=["G", "G", "G", "G", "G", "G", "G", "G", "C", "C", "G", "G", "A7", "A7", "D", "D7",
            "G", "G", "G", "G", "G", "G", "G", "G", "C", "C", "G", "G", "D7", "D7", "G", "G"],
)

# The Welsh 'fa la la' carol, in G.
FA_LA_LA = Tune(
    melody=[("D5", 1.5), ("C5", 0.5), ("B4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("B4", 1), ("G4", 1),
            ("A4", 0.5), ("B4", 0.5), ("C5", 0.5), ("A4", 0.5), ("B4", 1.5), ("A4", 0.5), ("G4", 1), ("F#4", 1), ("G4", 2),
            ("D5", 1.5), ("C5", 0.5), ("B4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("B4", 1), ("G4", 1),
            ("A4", 0.5), ("B4", 0.5), ("C5", 0.5), ("A4", 0.5), ("B4", 1.5), ("A4", 0.5), ("G4", 1), ("F#4", 1), ("G4", 2),
            ("A4", 1.5), ("B4", 0.5), ("C5", 1), ("A4", 1), ("B4", 1.5), ("C5", 0.5), ("D5", 1), ("A4", 1),
            ("B4", 0.5), ("C#5", 0.5), ("D5", 1), ("E5", 0.5), ("F#5", 0.5), ("G5", 1), ("F#5", 1), ("E5", 1), ("D5", 2),
            ("D5", 1.5), ("C5", 0.5), ("B4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("B4", 1), ("G4", 1),
            ("E5", 0.5), ("E5", 0.5), ("E5", 0.5), ("E5", 0.5), ("D5", 1.5), ("C5", 0.5), ("B4", 1), ("A4", 1), ("G4", 2)],
    chords=["G", "G", "G", "G", "D7", "G", "D", "G", "G", "G", "G", "G", "D7", "G", "D", "G",
            "D7", "D7", "G", "D", "A7", "A7", "D", "D7", "G", "G", "G", "G", "C", "D7", "G", "G"],
)


def _title():
    """Verse and chorus of the sleigh-ride carol: a flute and glockenspiel over pizzicato
    strings in the verse; then the glockenspiel and celesta with strings in the chorus, a
    walking bass and the sleigh bells shaken harder."""
    channels = [midi.Channel(0, FLUTE, 92, 50), midi.Channel(1, GLOCKENSPIEL, 104, 50),
                midi.Channel(2, PIZZICATO, 96, 40), midi.Channel(3, PIZZICATO, 80, 40),
                midi.Channel(4, STRINGS, 88, 60), midi.Channel(5, CELESTA, 90, 50),
                midi.Channel(midi.DRUMS, 0, 96, 30)]
    verse, chorus = SLEIGH_VERSE, SLEIGH_CHORUS
    at = verse.beats
    notes = (lead(verse, 0, 0, octave=1, velocity=90) + lead(verse, 1, 0, octave=1, velocity=60)
             + bass_root_fifth(verse, 2, 0, velocity=76) + offbeat_chords(verse, 3, 0)
             + sleigh_bells(verse, 0, velocity=70, every=1)
             + lead(chorus, 1, at, octave=1, velocity=104) + lead(chorus, 5, at, octave=1, velocity=70)
             + lead(chorus, 0, at, velocity=70) + held_chords(chorus, 4, at)
             + bass_walk(chorus, 2, at, velocity=76) + arpeggio(chorus, 3, at, octave=3, velocity=50)
             + sleigh_bells(chorus, at, velocity=84))
    return channels, notes, verse.beats + chorus.beats


def _level():
    """The 'fa la la' carol twice: a music box over a harp and soft strings, then the strings
    sing the tune with the celesta above them over pizzicato and a walking bass."""
    channels = [midi.Channel(0, MUSIC_BOX, 96, 50), midi.Channel(1, HARP, 96, 50),
                midi.Channel(2, PIZZICATO, 96, 40), midi.Channel(3, SLOW_STRINGS, 84, 60),
                midi.Channel(4, STRINGS, 88, 60), midi.Channel(5, CELESTA, 76, 50),
                midi.Channel(6, PIZZICATO, 76, 40), midi.Channel(midi.DRUMS, 0, 96, 30)]
    tune = FA_LA_LA
    at = tune.beats
    notes = (lead(tune, 0, 0, velocity=92) + arpeggio(tune, 1, 0, octave=3)
             + bass_root_fifth(tune, 2, 0, velocity=76) + held_chords(tune, 3, 0, velocity=46)
             + sleigh_bells(tune, 0, velocity=64, every=2)
             + lead(tune, 4, at, velocity=88) + lead(tune, 5, at, octave=1, velocity=62)
             + bass_walk(tune, 2, at, velocity=76) + offbeat_chords(tune, 6, at)
             + arpeggio(tune, 1, at, octave=5, velocity=40)
             + sleigh_bells(tune, at, velocity=70, every=1))
    return channels, notes, 2 * tune.beats


def _check_tools():
    if not shutil.which("fluidsynth"):
        raise SystemExit("music: fluidsynth is missing (apt-get install -y fluidsynth)")
    if not SOUNDFONT.is_file():
        raise SystemExit(f"music: {SOUNDFONT} is missing (apt-get install -y fluid-soundfont-gm)")


def render(arrangement, tmp, name):
    """Plays an arrangement (channels, notes, length in beats) into a loop of mono samples."""
    _check_tools()
    channels, notes, beats = arrangement
    mid = Path(tmp) / f"{name}.mid"
    wav = Path(tmp) / f"{name}.wav"
    mid.write_bytes(midi.smf(channels, notes, BPM, beats + TAIL_BEATS))
    subprocess.run(["fluidsynth", "-q", "-n", "-i", *FLUIDSYNTH, "-r", str(s.RATE),
                    "-F", str(wav), "-T", "wav", "-O", "s16", str(SOUNDFONT), str(mid)],
                   check=True, capture_output=True)
    played, rate = s.read_wav(wav)
    if rate != s.RATE:
        raise SystemExit(f"music: fluidsynth wrote {rate} Hz, not {s.RATE}")
    return fold(played, int(round(beats * 60 / BPM * s.RATE)))


def fold(played, n):
    """The first n samples with everything after them added back onto the start."""
    loop = np.zeros(n)
    loop[: min(n, len(played))] = played[:n]
    tail = played[n:]
    while len(tail):
        loop[: min(n, len(tail))] += tail[:n]
        tail = tail[n:]
    return loop


def music_title(tmp):
    for tune in (SLEIGH_VERSE, SLEIGH_CHORUS):
        _check(tune)
    return render(_title(), tmp, "title")


def music_level(tmp):
    _check(FA_LA_LA)
    return render(_level(), tmp, "level")


MUSIC = [
    ("main screen  music.mp3",
     "title music: the sleigh-ride carol on flute, glockenspiel and celesta over pizzicato and strings, "
     "with sleigh bells (loops)", music_title),
    ("level screen  music.mp3",
     "level selection music: the 'fa la la' carol on a music box and harp, then strings and celesta (loops)",
     music_level),
]

LICENCE_NOTE = """# Music licences

The two music loops, "main screen  music.mp3" and "level screen  music.mp3", are public-domain
carols (a sleigh-ride song of 1857 and a Welsh New Year's carol), arranged for the game and
played by FluidSynth (Debian's fluidsynth) with the instruments of the FluidR3 General MIDI
SoundFont (Debian's fluid-soundfont-gm), which its author released under the MIT licence:
flute, glockenspiel, celesta, music box, harp, pizzicato strings, string ensembles and the
sleigh bells of its percussion kit. FluidSynth is a tool here; none of it is in the pack.

The Debian copyright files of those packages, with their licence texts, are copied next to this
note as `<package>.copyright`.
"""


def write_licences(assets_dir):
    licences = Path(assets_dir) / "licences"
    licences.mkdir(parents=True, exist_ok=True)
    for package in ("fluid-soundfont-gm", "fluidsynth"):
        shutil.copyfile(f"/usr/share/doc/{package}/copyright", licences / f"{package}.copyright")
    (licences / "music.md").write_text(LICENCE_NOTE, encoding="utf-8")
