"""The pack's two music loops: the title's and the level selection's."""

import sys
from dataclasses import dataclass
from pathlib import Path

import numpy as np

if __package__ in (None, ""):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import synth as s
else:
    from . import synth as s


def _pling(freq, duration, brightness=0.5):
    """A bell-like ping: a few inharmonic partials with quick decays."""
    partials = ((1.0, 1.0, 6.0), (2.76, 0.5 * brightness, 10.0), (5.4, 0.25 * brightness, 16.0))
    out = np.zeros(len(s.seconds(duration)))
    for ratio, amp, rate in partials:
        out += amp * s.tone(freq * ratio, duration) * s.decay(duration, rate)
    return s.fade_edges(out, 0.001, 0.01)


def _bell(freq, duration):
    partials = ((1.0, 1.0, 3.0), (2.0, 0.35, 5.0), (3.0, 0.15, 8.0), (4.2, 0.08, 12.0))
    out = np.zeros(len(s.seconds(duration)))
    for ratio, amp, rate in partials:
        out += amp * s.tone(freq * ratio, duration) * s.decay(duration, rate)
    return s.fade_edges(out, 0.002, 0.03)


def _celesta(freq, duration):
    return 0.8 * _pling(freq, min(duration, 0.8), 0.4)


def _organ(freq, duration):
    out = s.tone(freq, duration, (1.0, 0.45, 0.25, 0.1))
    vib = 1 + 0.04 * np.sin(2 * np.pi * 5 * s.seconds(duration))
    return out * vib * s.adsr(duration, 0.02, min(0.2, duration / 2)) * 0.7


def _flute(freq, duration):
    t = s.seconds(duration)
    vibrato = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.3, 0, 1)
    breath = s.band(s.noise(duration, int(freq)), freq, freq * 3) * 0.05
    return (s.tone(freq * vibrato, duration, (1.0, 0.2, 0.06)) + breath) * s.adsr(duration, 0.05, min(0.15, duration / 2)) * 0.8


def _pad(freq, duration):
    """Soft strings holding a chord note: slow swell, slow release."""
    detune = s.tone(freq * 1.003, duration, (1.0, 0.3, 0.12)) + s.tone(freq * 0.997, duration, (1.0, 0.3, 0.12))
    return detune * s.adsr(duration, 0.35, min(0.5, duration / 2)) * 0.25


def _pluck_bass(freq, duration):
    return s.tone(freq, duration, (1.0, 0.5, 0.2)) * s.decay(duration, 4.0) * s.adsr(duration, 0.005, 0.05)


def _jingle(seed):
    d = 0.12
    return s.band(s.noise(d, seed), 5000, 10000) * s.decay(d, 35)


TRIADS = {"C": ("C", "E", "G"), "D": ("D", "F#", "A"), "F": ("F", "A", "C"), "G": ("G", "B", "D")}


def _chord(root, octave):
    """The frequencies of a major triad in close position, from its root upward."""
    names = TRIADS[root]
    out, last = [], -1
    for name in names:
        f = s.note_freq(f"{name}{octave}")
        while f <= last:
            f *= 2
        out.append(f)
        last = f
    return out


@dataclass
class Verse:
    """How one pass through the tune is played."""
    lead: object
    lead_octave: int = 0
    double: object = None
    pad: bool = False
    bass: str = "pluck"  # "pluck": root and fifth; "walk": root, third, fifth, octave
    arpeggio: bool = False
    jingles: float = 1.0


def _verse(melody, chords, beat, seed, v, bells_on):
    """One pass: melody is a list of (note or None, beats), chords one root letter a bar."""
    bar = 4 * beat
    total = sum(b for _, b in melody) * beat
    track = s.silence(total)
    at = 0.0
    for note, beats in melody:
        if note:
            f = s.note_freq(note) * 2 ** v.lead_octave
            length = min(beats * beat * 1.6, 1.5)
            track = s.place(track, 0.45 * v.lead(f, length), at)
            if v.double:
                track = s.place(track, 0.25 * v.double(f * 2, length), at)
        at += beats * beat
    for i, root in enumerate(chords):
        start = i * bar
        low = _chord(root, 2)
        steps = [(low[0], 2), (low[2], 2)] if v.bass == "pluck" else [(low[0], 1), (low[1], 1), (low[2], 1), (low[0] * 2, 1)]
        offset = 0.0
        for f, beats in steps:
            track = s.place(track, 0.3 * _pluck_bass(f, beats * beat * 0.95), start + offset * beat)
            offset += beats
        if v.pad:
            for f in _chord(root, 4):
                track = s.place(track, 0.5 * _pad(f, bar * 1.05), start)
        if v.arpeggio:
            notes = _chord(root, 5)
            for k in range(8):
                f = notes[(0, 1, 2, 1)[k % 4]] * (2 if k >= 4 else 1)
                track = s.place(track, 0.12 * _celesta(f, beat), start + k * beat / 2)
    r = s.rng(seed)
    for k in range(int(round(total / (beat / 2)))):
        accent = 0.12 if (k // 2) % 4 in bells_on and k % 2 == 0 else 0.06
        track = s.place(track, v.jingles * accent * _jingle(int(r.integers(1 << 30))), k * beat / 2)
    return track, total


def arrange(melody, chords, beat, verses, seed, bells_on=(0, 2)):
    """The verses one after another; whatever rings past the end wraps round to the start, so
    the loop's end runs on into its beginning with no seam."""
    track, at = s.silence(0), 0.0
    for i, v in enumerate(verses):
        verse, length = _verse(melody, chords, beat, seed + i, v, bells_on)
        track = s.place(track, verse, at)
        at += length
    n = int(round(at * s.RATE))
    loop = track[:n].copy()
    tail = track[n:]
    while len(tail):
        loop[: min(n, len(tail))] += tail[:n]
        tail = tail[n:]
    return loop


def music_title():
    """The chorus of a public-domain sleigh-ride carol (1857), 8 bars at 132 bpm, five times over:
    bells, then flute with strings, celesta an octave up over a walking bass, everything with
    sparkling arpeggios, and bells again, calmer, leading back to the start."""
    melody = [("E5", 1), ("E5", 1), ("E5", 2), ("E5", 1), ("E5", 1), ("E5", 2),
              ("E5", 1), ("G5", 1), ("C5", 1.5), ("D5", 0.5), ("E5", 4),
              ("F5", 1), ("F5", 1), ("F5", 1.5), ("F5", 0.5), ("F5", 1), ("E5", 1), ("E5", 1), ("E5", 0.5),
              ("E5", 0.5), ("G5", 1), ("G5", 1), ("F5", 1), ("D5", 1), ("C5", 4)]
    chords = ["C", "C", "C", "C", "F", "C", "G", "C"]
    verses = [
        Verse(_bell, jingles=0.7),
        Verse(_flute, pad=True),
        Verse(_celesta, lead_octave=1, pad=True, bass="walk"),
        Verse(_flute, double=_bell, pad=True, bass="walk", arpeggio=True, jingles=1.2),
        Verse(_bell, pad=True, jingles=0.6),
    ]
    return arrange(melody, chords, 60 / 132, verses, 301)


def music_level():
    """A public-domain Welsh carol (the 'fa la la' one), 8 bars at 120 bpm, four times over:
    soft organ, flute with strings and arpeggios, bells an octave up over a walking bass, and
    organ and flute together."""
    phrase = [("D5", 1.5), ("C5", 0.5), ("B4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("B4", 1), ("G4", 1),
              ("A4", 0.5), ("B4", 0.5), ("C5", 0.5), ("A4", 0.5), ("B4", 1.5), ("A4", 0.5), ("G4", 1), ("F#4", 1),
              ("G4", 2)]
    chords = ["G", "G", "D", "G"] * 2
    verses = [
        Verse(_organ, jingles=0.5),
        Verse(_flute, pad=True, arpeggio=True, jingles=0.7),
        Verse(_bell, lead_octave=1, pad=True, bass="walk"),
        Verse(_organ, double=_flute, pad=True, bass="walk", arpeggio=True, jingles=0.8),
    ]
    return arrange(phrase * 2, chords, 0.5, verses, 302, bells_on=(0,))


MUSIC = [
    ("main screen  music.mp3", "title music: sleigh-ride carol chorus on bells with jingles (loops)", music_title),
    ("level screen  music.mp3", "level selection music: 'fa la la' carol on a soft organ (loops)", music_level),
]
