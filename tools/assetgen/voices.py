#!/usr/bin/python3
"""The voice lines of the asset pack: their files, what each says and how it is spoken.

Festival speaks them with its HTS US English female voice and sox shapes the result; every
line is brought to one loudness. Festival gives identical output on every run.
"""

import shutil
import subprocess
import sys
from pathlib import Path

if __package__ in (None, ""):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import synth as s
else:
    from . import synth as s

FESTIVAL_VOICE = "(voice_cmu_us_slt_arctic_hts)"
# Festival spells out a word without a vowel ("hm" as "aitch em"); these are hummed instead.
FESTIVAL_WORDS = "".join(f"(lex.add.entry '(\"{w}\" n (((hh m m) 1))))" for w in ("hm", "hmm"))
# Three semitones up, a little quicker and a brighter top: a cheerful helper, not a newsreader.
CHEER = ["pitch", "300", "tempo", "-s", "1.05", "treble", "+5", "3000", "0.7q"]
# Only where Festival is missing; the pack as committed is spoken by Festival.
ESPEAK_VOICE = ["-v", "en-us+f3", "-s", "150", "-p", "62"]
# Gated loudness in dBFS (synth.loudness): every voice line alike, the music well beneath them.
VOICE_LOUDNESS = -18.0

VOICE_LINES = [
    "QUILLMERE.mp3",
    # spa
    "YOU SHOULD TAKE UP THE SPA TREATMENT BEFORE THE CHRISTMAS PARTY.mp3",
    "YOU WILL LOVE IT .mp3",
    "VERY REFRESHING .mp3",
    "SO REFRESHING .mp3",
    "THAT'S BETTER .mp3",
    "HOPE YOU LOVED IT .mp3",
    "GOOD .mp3",
    "THE EYE BROWS ARE TRIMMED NOW .mp3",
    "THIS MASK IS VERY NICE .mp3",
    "IT'S A NATURAL MASK .mp3",
    "YOU 'LL LOVE THE MASK .mp3",
    "A AW IT HURTS .mp3",
    "HEY NO MORE PIMPLES ON YOUR FACE .mp3",
    "ALL THE DARK CIRCLES ARE GONE .mp3",
    "MASK FOR YOUR EYES .mp3",
    "HOPE YOU LOVE THE STEAM .mp3",
    "HEY YOUR FACE IS GLOWING NOW .mp3",
    # makeover
    "YOU NEED TO HAVE MAKE OVER BEFORE THE CHRISTMAS.mp3",
    "WOW YOU LOOK TOO GOOD FOR THE CHRISTMAS .mp3",
    "FANTASTIC .mp3",
    "GOOD 1 .mp3",
    "HM LOVELY CHOICE .mp3",
    "LOVING IT.mp3",
    "SO SMART .mp3",
    "THAT'S SO FUNKY .mp3",
    "SUPER COOL .mp3",
    "VERY NICE .mp3",
    "VERY STYLISH .mp3",
    "WONDEFUL.mp3",
    "AMAZING .mp3",
    "THAT'S SMART .mp3",
    "WOW .mp3",
    "YOU GOING TO ROCK THIS CHRISTMAS .mp3",
    # tailoring
    "TIME TO MAKE BEAUTIFUL COSTUME.mp3",
    "LET'S MAKE A NEW DREE FOR YOU BEFORE THE CHRISTMAS PARTY.mp3",
    "time to do the cutting .mp3",
    "the measurments are perfect.mp3",
    "WOW THIS DRESS IS PERFECT FOR THE CHRISTMAS .mp3",
    "very good .mp3",
    "wonderful.mp3",
    "this is beautiful .mp3",
    "superb.mp3",
    "marvelous .mp3",
    "it's looking awesome .mp3",
    "hmm that's nice.mp3",
    "hmm that'a a great job .mp3",
    "hey it looks awesome .mp3",
    "great color choice .mp3",
    "hey the decorative piece looks so nice .mp3",
    "THAT'S NICE .mp3",
    "GOOD GOING .mp3",
    "SO PRECIOUS .mp3",
    "WOW IT LOOKS NICE NOW.mp3",
    "LOOKING MUCH BETTER .mp3",
    "HEY YOU ARE READY .mp3",
    # hidden objects
    "TIME TO FIND THE HIDDEN OBJECTS BEFORE THE CHRISTMAS.mp3",
    "GREAT YOU FOUND ALL THE RELATED THINGS OF THE CHRISTMAS .mp3",
    "TIME TO SWIP THE FLOOR .mp3",
    "VERY GOOD .mp3",
    "THAT'S NCIE .mp3",
    "SO QUICK .mp3",
    "LOVELY .mp3",
    "HMM YOU FOUND IT .mp3",
    "GOOD JOB .mp3",
    "KEEP IT UP .mp3",
]

# The file names keep the game's spellings; the speaker says what the line means.
SPOKEN_FIXES = {
    "NCIE": "nice",
    "DREE": "dress",
    "SWIP": "sweep",
    "WONDEFUL": "wonderful",
    "measurments": "measurements",
    "that'a": "that's",
    "YOU 'LL": "you'll",
    "A AW": "ah, ow,",
    "MAKE OVER": "a makeover",
    "GOOD 1": "good one",
    "EYE BROWS": "eyebrows",
    "QUILLMERE": "Quillmere!",
    # a thinking pause after the hum
    "HM ": "hm, ",
    "HMM ": "hmm, ",
    "hmm ": "hmm, ",
}


def spoken_text(file_name):
    text = Path(file_name).stem.strip()
    for wrong, right in SPOKEN_FIXES.items():
        text = text.replace(wrong, right)
    return text.lower()


def _festival_ready():
    """True when text2wave is there and knows the voice (its package may be missing alone)."""
    if not shutil.which("text2wave"):
        return False
    probe = subprocess.run(["festival", "--batch", FESTIVAL_VOICE], capture_output=True, text=True)
    return probe.returncode == 0


def speaker():
    """The function that speaks a line into a WAV file at the pack's rate; fails naming what is missing."""
    if not shutil.which("sox"):
        raise SystemExit("sounds: sox is missing (apt-get install -y sox)")
    if _festival_ready():
        return _speak_festival
    if not shutil.which("espeak-ng"):
        raise SystemExit("sounds: neither Festival with festvox-us-slt-hts nor espeak-ng is installed "
                         "(apt-get install -y festival festvox-us-slt-hts)")
    print("sounds: Festival or its voice festvox-us-slt-hts is missing; speaking with espeak-ng instead",
          file=sys.stderr)
    return _speak_espeak


def _speak_festival(text, wav_path):
    raw = wav_path.with_suffix(".festival.wav")
    subprocess.run(["text2wave", "-eval", f"(begin {FESTIVAL_VOICE} {FESTIVAL_WORDS})", "-o", str(raw)],
                   input=text, text=True, check=True, capture_output=True)
    # -D: no dither, whose noise would change from run to run.
    subprocess.run(["sox", str(raw), "-D", "-r", str(s.RATE), "-c", "1", "-b", "16", str(wav_path), *CHEER],
                   check=True)


def _speak_espeak(text, wav_path):
    raw = wav_path.with_suffix(".espeak.wav")
    subprocess.run(["espeak-ng", *ESPEAK_VOICE, "-w", str(raw), text], check=True)
    subprocess.run(["sox", str(raw), "-D", "-r", str(s.RATE), "-c", "1", "-b", "16", str(wav_path)], check=True)


def recipe(name, speak):
    """maker(tmp dir) -> the signal of one voice line, spoken by speak (see speaker)."""
    def make(tmp):
        wav = tmp / "voice.wav"
        speak(spoken_text(name), wav)
        signal, _ = s.read_wav(wav)
        return s.fade_edges(s.set_loudness(signal, VOICE_LOUDNESS))
    return make
