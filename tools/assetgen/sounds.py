#!/usr/bin/python3
"""Voice lines, sound effects and music loops of the asset pack.

Voice lines are spoken by voices.py; effects are synthesised here, the music is played in
music.py. Every file is brought to the loudness of its class, the voices the loudest. Everything
is encoded with lame at 64 kbps mono (22050 Hz), which adds no timestamps, so two runs give
identical files.
"""

import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

import numpy as np

if __package__ in (None, ""):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import music
    import synth as s
    import voices
else:
    from . import music
    from . import synth as s
    from . import voices

BITRATE = 64
# Gated loudness in dBFS (synth.loudness), everything beneath the voices (voices.VOICE_LOUDNESS).
# The mix asks the looping effects to stay 6 dB, the short ones 3 dB and the music 8 dB under the
# voices' median; each is set 2.5 dB further down, so that their plain RMS keeps to it too (a
# voice line's pauses make its plain RMS 1-2 dB lower than its gated loudness).
LOOP_LOUDNESS = voices.VOICE_LOUDNESS - 8.5
EFFECT_LOUDNESS = voices.VOICE_LOUDNESS - 5.5
MUSIC_LOUDNESS = voices.VOICE_LOUDNESS - 10.5


def _pling(freq, duration, brightness=0.5):
    """A bell-like ping: a few inharmonic partials with quick decays."""
    partials = ((1.0, 1.0, 6.0), (2.76, 0.5 * brightness, 10.0), (5.4, 0.25 * brightness, 16.0))
    out = np.zeros(len(s.seconds(duration)))
    for ratio, amp, rate in partials:
        out += amp * s.tone(freq * ratio, duration) * s.decay(duration, rate)
    return s.fade_edges(out, 0.001, 0.01)


def _sparkle(seed, duration, base, count, spread=2.0):
    """Random high pings, like glitter catching the light."""
    r = s.rng(seed)
    track = s.silence(duration)
    for i in range(count):
        at = (i / count) * duration * 0.75 + r.uniform(0, duration * 0.1)
        freq = base * 2 ** r.uniform(0, spread)
        track = s.place(track, 0.5 * _pling(freq, 0.35, 0.8), at)
    shimmer = s.band(s.noise(duration, seed + 1), 6000, 10000) * s.swell(duration, 0.2) * 0.06
    return track[: len(shimmer)] + shimmer


def _click(freq, duration=0.08, seed=1):
    body = s.tone(s.glide(freq * 1.6, freq, duration), duration, (1.0, 0.3)) * s.decay(duration, 55)
    tick = s.band(s.noise(duration, seed), 2000, 8000) * s.decay(duration, 300) * 0.5
    return s.fade_edges(body + tick, 0.0005, 0.005)


def fx_tap_button():
    return _click(900, 0.12)


def fx_other_button():
    a = _click(620, 0.1, seed=2)
    b = _click(930, 0.1, seed=3)
    return s.place(a, 0.8 * b, 0.055)


def fx_particle_small():
    return _sparkle(11, 0.9, 1400, 9)


def fx_particle_big():
    track = s.silence(1.6)
    for i, note in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        track = s.place(track, 0.45 * _pling(s.note_freq(note), 0.9, 0.6), i * 0.09)
    return track + 0.7 * _sparkle(12, 1.6, 1800, 14)[: len(track)]


def fx_whoosh(duration, seed, low, high, rising=True):
    n = s.noise(duration, seed)
    halves = np.array_split(n, 6)
    parts = []
    for i, chunk in enumerate(halves):
        k = i / 5 if rising else 1 - i / 5
        lo = low + (high - low) * k
        parts.append(s.band(chunk, lo, lo * 2.2))
    swish = np.concatenate(parts) * s.swell(duration, 0.6 if rising else 0.35)
    return s.fade_edges(swish)


def fx_title_entry():
    whoosh = fx_whoosh(0.7, 21, 300, 2500)
    chime = np.zeros(len(s.seconds(1.0)))
    chime = s.place(chime, 0.5 * _pling(s.note_freq("G5"), 0.5), 0.55)
    chime = s.place(chime, 0.5 * _pling(s.note_freq("C6"), 0.45), 0.65)
    return s.place(chime, 0.9 * whoosh, 0.0)


def fx_entry_effect():
    return fx_whoosh(0.6, 22, 400, 3000)


def fx_after_activity():
    track = s.silence(0.9)
    for i, note in enumerate(["E5", "G5", "C6"]):
        track = s.place(track, 0.5 * _pling(s.note_freq(note), 0.5, 0.4), i * 0.11)
    return track


def fx_object_sparkle():
    return _sparkle(31, 0.7, 2000, 7)


def fx_popup():
    rise = s.tone(s.glide(300, 900, 0.25), 0.25, (1.0, 0.2)) * s.swell(0.25, 0.7) * 0.5
    track = s.place(fx_whoosh(0.5, 41, 500, 2500) * 0.5, rise, 0.05)
    return s.place(track, _click(1200, 0.1, seed=4), 0.3)


def fx_clock_tick():
    """One second of tick-tock; the game loops it for the last fifteen seconds."""
    def tick(freq, seed):
        d = 0.05
        return (s.band(s.noise(d, seed), freq, freq * 1.5) * s.decay(d, 120)
                + 0.4 * s.tone(freq / 2, d) * s.decay(d, 90))
    track = s.silence(1.0)
    track = s.place(track, tick(3200, 51), 0.0)
    return s.place(track, 0.8 * tick(2400, 52), 0.5)[: len(s.seconds(1.0))]


def fx_broom():
    """Two bristly sweeps per loop."""
    track = s.silence(1.2)
    for i, at in enumerate((0.0, 0.6)):
        sweep = s.band(s.noise(0.5, 61 + i), 1500, 7000) * s.swell(0.5, 0.3)
        grit = (s.rng(63 + i).random(len(sweep)) > 0.997) * s.rng(65 + i).uniform(-1, 1, len(sweep))
        track = s.place(track, 0.7 * sweep + 0.3 * s.band(grit, 2000, 9000), at)
    return track[: len(s.seconds(1.2))]


def fx_comb():
    """Teeth flicking through hair: fast clicks in two strokes."""
    track = s.silence(1.0)
    r = s.rng(71)
    for stroke in (0.0, 0.5):
        for k in range(18):
            at = stroke + k * 0.02 + r.uniform(0, 0.004)
            click = s.band(s.noise(0.012, 72 + k), 3000, 9000) * s.decay(0.012, 400)
            track = s.place(track, click * (0.4 + 0.6 * np.sin(np.pi * k / 18)), at)
    return track[: len(s.seconds(1.0))]


def fx_hair_trimmer():
    d = 1.0
    t = s.seconds(d)
    buzz = np.sign(np.sin(2 * np.pi * 118 * t)) * 0.3 + s.tone(236, d, (0.5, 0.3, 0.2, 0.1))
    buzz = s.band(buzz, 100, 4000) * (1 + 0.15 * np.sin(2 * np.pi * 7 * t))
    return s.fade_edges(buzz + 0.15 * s.band(s.noise(d, 81), 3000, 8000), 0.01, 0.01)


def fx_scissors():
    def snip(seed):
        d = 0.12
        scrape = s.band(s.noise(d, seed), 2500, 9000) * s.decay(d, 30) * 0.6
        ring = s.tone(4200, d, (1.0, 0.3)) * s.decay(d, 45) * 0.25
        clack = _click(1800, 0.04, seed) * 0.7
        return s.place(scrape + ring, clack, 0.09)
    track = s.silence(1.0)
    for i, at in enumerate((0.05, 0.3, 0.55, 0.8)):
        track = s.place(track, snip(91 + i), at)
    return track[: len(s.seconds(1.0))]


def fx_spray():
    track = s.silence(1.0)
    for i, at in enumerate((0.0, 0.5)):
        hiss = s.band(s.noise(0.4, 101 + i), 3500, 10000) * s.adsr(0.4, 0.01, 0.15)
        track = s.place(track, 0.8 * hiss, at)
    return track[: len(s.seconds(1.0))]


def fx_tape():
    """The ratchet of a tape measure being pulled out and let back."""
    track = s.silence(1.0)
    for k in range(30):
        at = 0.02 + k * 0.03 if k < 15 else 0.55 + (k - 15) * 0.025
        click = s.band(s.noise(0.01, 111 + k), 2000, 6000) * s.decay(0.01, 500)
        track = s.place(track, 0.6 * click, at)
    zip_ = s.tone(s.glide(500, 900, 0.45), 0.45, (0.3, 0.1)) * s.swell(0.45, 0.5) * 0.2
    return s.place(track, zip_, 0.02)[: len(s.seconds(1.0))]


def fx_magic_wand():
    d = 1.2
    base = s.tone(s.glide(800, 1600, d), d, (0.2, 0.05)) * s.swell(d, 0.5)
    return base + _sparkle(121, d, 1800, 12, 1.5)[: len(base)]


def fx_needle(up):
    d = 0.3
    thread = s.band(s.noise(d, 131 if up else 132), 1500, 6000) * s.swell(d, 0.4) * 0.5
    pitch = s.tone(s.glide(500, 1100, d) if up else s.glide(1100, 500, d), d, (0.3,)) * s.swell(d, 0.5)
    poke = _click(1500 if up else 1000, 0.05, 133) * 0.6
    return s.place(thread + pitch, poke, 0.0 if not up else 0.22)


def fx_shower():
    """Two seconds of running water with droplets, made to loop."""
    d = 2.0
    water = s.band(s.noise(d, 141), 800, 9000) * 0.35
    r = s.rng(142)
    drops = s.silence(d)
    for _ in range(60):
        at = r.uniform(0, d - 0.05)
        f = r.uniform(900, 2500)
        drop = s.tone(s.glide(f, f * 1.8, 0.03), 0.03) * s.decay(0.03, 120) * 0.25
        drops = s.place(drops, drop, at)
    return s.fade_edges(water + drops[: len(water)], 0.02, 0.02)


def fx_towel():
    track = s.silence(0.8)
    for i, at in enumerate((0.0, 0.4)):
        rub = s.band(s.noise(0.35, 151 + i), 300, 2500) * s.swell(0.35, 0.5)
        track = s.place(track, 0.8 * rub, at)
    return track[: len(s.seconds(0.8))]


def fx_plucker():
    pluck = _click(2200, 0.05, 161)
    twang = s.tone(s.glide(1400, 900, 0.2), 0.2, (0.4, 0.2)) * s.decay(0.2, 25)
    return s.place(pluck, twang, 0.03)


def fx_pop(freq, seed):
    d = 0.25
    body = s.tone(s.glide(freq, freq * 3, 0.06), 0.06, (1.0, 0.4)) * s.decay(0.06, 40)
    squish = s.band(s.noise(d, seed), 200, 1500) * s.decay(d, 25) * 0.4
    return s.place(squish, body, 0.01)


def fx_pimple():
    return fx_pop(260, 171)


def fx_dark_circle():
    d = 1.0
    rub = s.band(s.noise(d, 181), 400, 3000) * (0.5 + 0.5 * np.sin(2 * np.pi * 3 * s.seconds(d)) ** 2) * 0.5
    return s.fade_edges(rub, 0.02, 0.1) + 0.5 * _sparkle(182, d, 1600, 4)[: len(rub)]


def fx_cucumber_put():
    d = 0.3
    plop = s.tone(s.glide(420, 180, 0.12), 0.12, (1.0, 0.3)) * s.decay(0.12, 30)
    wet = s.band(s.noise(d, 191), 500, 3000) * s.decay(d, 35) * 0.3
    return s.place(wet, plop, 0.0)


def fx_cucumber_out():
    d = 0.4
    slurp = s.tone(s.glide(200, 700, 0.2), 0.2, (1.0, 0.3)) * s.swell(0.2, 0.7) * 0.7
    wet = s.band(s.noise(d, 192), 600, 3500) * s.swell(d, 0.3) * 0.3
    return s.place(wet, slurp, 0.05)


def fx_steam():
    d = 2.0
    t = s.seconds(d)
    hiss = s.band(s.noise(d, 201), 2000, 9000) * 0.4 * (1 + 0.2 * np.sin(2 * np.pi * 1.5 * t))
    hum = s.tone(100, d, (0.3, 0.15, 0.05))
    return s.fade_edges(hiss + hum, 0.02, 0.02)


def fx_mask(seed, duration, low):
    """Gooey brush strokes: slow squelchy noise swells with bubbly pops."""
    track = s.silence(duration)
    strokes = 2 if duration >= 0.9 else 1
    length = duration / strokes
    for i in range(strokes):
        goo = s.band(s.noise(length, seed + i), low, low * 5) * s.swell(length, 0.4) * 0.6
        track = s.place(track, goo, i * length)
    r = s.rng(seed + 9)
    for _ in range(5):
        f = r.uniform(low * 1.5, low * 4)
        bubble = s.tone(s.glide(f, f * 2, 0.04), 0.04) * s.decay(0.04, 80) * 0.3
        track = s.place(track, bubble, r.uniform(0, duration - 0.05))
    return track[: len(s.seconds(duration))]


def fx_makeover_sparkle(base, seed):
    return _sparkle(seed, 1.0, base, 8, 1.2)


EFFECTS = [
    ("tap button.mp3", "a short soft tap", fx_tap_button),
    ("Other button.mp3", "a two-step button click", fx_other_button),
    ("PARTICLE 1.mp3", "a small glitter sparkle (tool complete)", fx_particle_small),
    ("PARTICLE.mp3", "a rising chime with sparkles (phase complete)", fx_particle_big),
    ("Title entry.mp3", "a whoosh ending in two chimes (title card lands)", fx_title_entry),
    ("entry effect.mp3", "a rising whoosh (panels slide in)", fx_entry_effect),
    ("after any activity.mp3", "a happy three-note chime", fx_after_activity),
    ("object tap sparkle.mp3", "a quick sparkle (object found)", fx_object_sparkle),
    ("open window pop up.mp3", "a whoosh with a rising pop (popup opens)", fx_popup),
    ("Time clock.mp3", "a clock ticking, tick-tock per second", fx_clock_tick),
    ("comb.mp3", "comb teeth flicking through hair", fx_comb),
    ("hair trimmer.mp3", "an electric trimmer buzzing", fx_hair_trimmer),
    ("scissor cut.mp3", "scissors snipping", fx_scissors),
    ("spray.mp3", "two spray bursts", fx_spray),
    ("tailor tape.mp3", "a tape measure ratcheting out and back", fx_tape),
    ("magic tool L-hand.mp3", "a magic wand twinkle", fx_magic_wand),
    ("needle up.mp3", "thread pulled up through cloth", lambda: fx_needle(True)),
    ("needle down.mp3", "a needle poked down with thread", lambda: fx_needle(False)),
    ("shower.mp3", "running shower water with droplets", fx_shower),
    ("towel.mp3", "a towel rubbing twice", fx_towel),
    ("plucker.mp3", "a tweezer pluck", fx_plucker),
    ("pimple remove.mp3", "a small squishy pop", fx_pimple),
    ("dark circle Remove.mp3", "soft rubbing with a sparkle", fx_dark_circle),
    ("Cucumber put.mp3", "a wet plop", fx_cucumber_put),
    ("Cucumber pick out.mp3", "a slurpy lift", fx_cucumber_out),
    ("steam machine.mp3", "a steamer hissing over a hum", fx_steam),
    ("blue mask.mp3", "gooey mask brushing", lambda: fx_mask(211, 1.0, 250)),
    ("green mask.mp3", "gooey mask brushing, a little brighter", lambda: fx_mask(221, 1.0, 350)),
    ("pink mask.mp3", "gooey mask brushing, short", lambda: fx_mask(231, 0.68, 450)),
    ("1. sparkle for hair.mp3", "a sparkle (hair chosen)", lambda: fx_makeover_sparkle(1200, 241)),
    ("2. sparkle for eye color.mp3", "a sparkle (goggles chosen)", lambda: fx_makeover_sparkle(1500, 242)),
    ("3. sparkle for mustache.mp3", "a sparkle (beard chosen)", lambda: fx_makeover_sparkle(1000, 243)),
    ("4. sparkle for earring.mp3", "a sparkle (earring chosen)", lambda: fx_makeover_sparkle(1800, 244)),
    ("5. sparkle for glares.mp3", "a sparkle (eye colour chosen)", lambda: fx_makeover_sparkle(1350, 245)),
]

# The effects the game plays looping (a tool's work, the shower and steamer, the broom, the
# last seconds' tick): whole cycles, and quieter than the short ones. Their manifest rows end in
# LOOP_MARK, which the loudness test reads; a game test checks it against what the game loops.
LOOPS = {
    "Time clock.mp3", "comb.mp3", "hair trimmer.mp3", "scissor cut.mp3", "spray.mp3", "tailor tape.mp3",
    "magic tool L-hand.mp3", "shower.mp3", "steam machine.mp3", "broom1.m4a",
}
LOOP_MARK = " (loops)"

# Decoded by content: SDL2_mixer reads the RIFF header, whatever the file is called.
WAV_EFFECTS = [
    ("broom1.m4a", "a broom sweeping twice; 16-bit PCM WAV data", fx_broom),
]




@dataclass
class Sound:
    file: str
    kind: str
    what: str
    seconds: float
    size: int


def encode_mp3(wav_path, mp3_path):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(BITRATE), str(wav_path), str(mp3_path)], check=True)


def recipes(speak=None):
    """file -> (manifest kind, what it is, maker(tmp dir) -> signal, container)."""
    out = {}
    for name, text in voices.VOICE_LINES:
        out[name] = ("voice", f'says "{text}"', voices.recipe(name, speak), "mp3")
    for effects, container in ((EFFECTS, "mp3"), (WAV_EFFECTS, "wav")):
        for name, what, make in effects:
            level, mark = (LOOP_LOUDNESS, LOOP_MARK) if name in LOOPS else (EFFECT_LOUDNESS, "")
            out[name] = ("sound", what + mark,
                         lambda tmp, make=make, level=level: s.set_loudness(make(), level), container)
    for name, what, make in music.MUSIC:
        out[name] = ("music", what, lambda tmp, make=make: s.set_loudness(make(tmp), MUSIC_LOUDNESS), "mp3")
    return out


def build(assets_dir, only=None):
    assets_dir = Path(assets_dir)
    assets_dir.mkdir(parents=True, exist_ok=True)
    if not shutil.which("lame"):
        raise SystemExit("sounds: lame is missing (apt-get install -y lame)")
    names = list(recipes()) if only is None else list(only)
    table = recipes(voices.speaker() if set(names) & set(voices.SPOKEN) else None)
    unknown = [n for n in names if n not in table]
    if unknown:
        raise SystemExit(f"sounds: no recipe for {unknown}")
    if set(names) & {name for name, _, _ in music.MUSIC}:
        music.write_licences(assets_dir)
    made = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        for name in names:
            kind, what, make, container = table[name]
            signal = make(tmp)
            if container == "wav":
                s.write_wav(assets_dir / name, signal)
            else:
                wav = tmp / "clip.wav"
                s.write_wav(wav, signal)
                encode_mp3(wav, assets_dir / name)
            made.append(Sound(name, kind, what, len(signal) / s.RATE, (assets_dir / name).stat().st_size))
    return made


def generate(rows, out_dir, jobs=1):
    """Entry point of tools/assetgen/generate.py for the sound, voice and music rows."""
    made = build(out_dir, [r.file for r in rows])
    if len(made) == len(recipes()):
        write_doc(made)
    return [(m.file, m.size) for m in made]


def manifest_rows():
    return [(name, kind, "-", what) for name, (kind, what, _, _) in recipes().items()]


def sounds_doc(sounds):
    lines = [
        "# Sounds",
        "",
        "Every sound, voice line and music loop the game plays, as generated by",
        "`tools/assetgen/sounds.py` and `tools/assetgen/voices.py`. Voice lines are spoken by Festival",
        f"with its HTS US English female voice, all at one loudness ({voices.VOICE_LOUDNESS:g} dBFS gated RMS; see",
        "Voice lines below). Effects are synthesised; the music is two public-domain carols played by",
        "FluidSynth on the FluidR3 General MIDI SoundFont, both in G major at 120 beats a minute. Gated",
        f"loudness: short effects {EFFECT_LOUDNESS:g}, looping effects {LOOP_LOUDNESS:g}, music {MUSIC_LOUDNESS:g} dBFS, all beneath the",
        "voices (`docs/assets-sound.md`). All MP3 files are 64 kbps mono at 22050 Hz;",
        "\"broom1.m4a\" holds WAV data, which the mixer recognises by its header.",
        "",
    ]
    for kind, title in (("music", "Music"), ("sound", "Sound effects"), ("voice", "Voice lines")):
        lines += [f"## {title}", ""]
        if kind == "voice":
            lines += voices.DOC + [""]
        lines += ["| file | what | seconds |", "|---|---|---|"]
        for snd in sorted((x for x in sounds if x.kind == kind), key=lambda x: x.file.lower()):
            shown = snd.file.replace("|", "\\|")
            lines.append(f'| "{shown}" | {snd.what} | {snd.seconds:.2f} |')
        lines.append("")
    return "\n".join(lines)


def write_doc(sounds):
    root = Path(__file__).resolve().parents[2]
    (root / "docs").mkdir(exist_ok=True)
    (root / "docs" / "sounds.md").write_text(sounds_doc(sounds), encoding="utf-8")


if __name__ == "__main__":
    root = Path(__file__).resolve().parents[2]
    made = build(Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets")
    write_doc(made)
    print(f"sounds: {len(made)} files, {sum(x.size for x in made) / 1024:.0f} KiB")
