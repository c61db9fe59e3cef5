"""Writes a Standard MIDI File (format 0) from a list of notes, for the music loops.

Times are in beats; the file carries one tempo. Standard library only.
"""

import struct
from dataclasses import dataclass

TICKS_PER_BEAT = 480
DRUMS = 9  # the General MIDI percussion channel (channel 10 counted from one)


@dataclass(frozen=True)
class Note:
    channel: int
    key: int
    start: float  # beats
    length: float  # beats
    velocity: int


@dataclass(frozen=True)
class Channel:
    channel: int
    program: int  # General MIDI program, 0-127
    volume: int = 100
    reverb: int = 40
    chorus: int = 0


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key_number(name):
    """'C4' -> 60 (middle C); accepts sharps and flats ('F#4', 'Bb3')."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _ticks(beats):
    return int(round(beats * TICKS_PER_BEAT))


def smf(channels, notes, bpm, end_beats):
    """The bytes of a MIDI file: the channels' set-up at the start, the notes, and nothing
    after end_beats (the last event sits there, so a renderer plays on until then)."""
    events = []  # (tick, order, bytes); at one tick note-offs come before note-ons
    for c in channels:
        events.append((0, 0, bytes([0xC0 | c.channel, c.program])))
        for controller, value in ((7, c.volume), (10, 64), (91, c.reverb), (93, c.chorus)):
            events.append((0, 0, bytes([0xB0 | c.channel, controller, value])))
    for n in notes:
        on = _ticks(n.start)
        off = max(on + 1, _ticks(n.start + n.length))
        events.append((on, 2, bytes([0x90 | n.channel, n.key, n.velocity])))
        events.append((off, 1, bytes([0x80 | n.channel, n.key, 0])))
    end = _ticks(end_beats)
    if any(tick > end for tick, _, _ in events):
        raise ValueError("a note ends after the end of the music")
    # A controller that changes nothing marks the end, so that what rings on is rendered.
    events.append((end, 3, bytes([0xB0 | channels[0].channel, 91, channels[0].reverb])))
    events.sort(key=lambda e: (e[0], e[1]))

    tempo = 60_000_000 // bpm
    track = bytearray(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big"))
    last = 0
    for tick, _, data in events:
        track += _varlen(tick - last) + data
        last = tick
    track += b"\x00\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)
