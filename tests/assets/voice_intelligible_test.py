#!/usr/bin/env python3
"""A child who cannot read follows the game by its voice, so a recogniser must follow it too.

Every English voice line of the pack (all but "QUILLMERE.mp3", the game's own name, which no
recogniser knows) is decoded to 16 kHz mono with sox and transcribed by pocketsphinx with its
US-English model, default language model and dictionary, nothing tailored to the lines. The
transcript is compared with the text the manifest says the line speaks (`says "..."`) by word
error rate. Passes when at least 58 of the 65 lines are within 25 % and at most 10 % of all
words are wrong. Prints each line's text, transcript and WER, and the totals.

    voice_intelligible_test.py [ASSETS_DIR]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
NOT_ENGLISH = {"QUILLMERE.mp3"}
LINE_WER = 0.25
LINES_NEEDED = 58
WORDS_WRONG = 0.10
TOOLS = {"sox": "sox and libsox-fmt-mp3", "pocketsphinx_continuous": "pocketsphinx and pocketsphinx-en-us"}


def voice_lines(assets):
    """(file, spoken text) of every voice row of the manifest."""
    out = []
    for line in (assets / "manifest").read_text(encoding="utf-8").split("\n"):
        fields = line.split("\t")
        if len(fields) == 4 and fields[1] == "voice":
            said = re.fullmatch(r'says "(.*)"', fields[3])
            if not said:
                raise SystemExit(f"voice row without its spoken text: {line!r}")
            out.append((fields[0], said.group(1)))
    return out


def words(text):
    """Lower case, no punctuation; apostrophes stay inside words, as the dictionary spells
    contractions ("you're", "that's")."""
    text = re.sub(r"[^a-z' ]+", " ", text.lower().replace("-", " "))
    return [w.strip("'") for w in text.split() if w.strip("'")]


def errors(ref, hyp):
    """Word-level edit distance: substitutions, deletions and insertions."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[-1]


def transcribe(mp3, tmp):
    wav = Path(tmp) / (mp3.stem.strip().replace(" ", "_") + ".wav")
    subprocess.run(["sox", str(mp3), "-D", "-r", "16000", "-c", "1", "-b", "16", str(wav)], check=True,
                   capture_output=True)
    done = subprocess.run(["pocketsphinx_continuous", "-infile", str(wav), "-logfn", os.devnull],
                          check=True, capture_output=True, text=True)
    return " ".join(done.stdout.split())


def main(argv):
    missing = [f"{tool} ({pkg})" for tool, pkg in TOOLS.items() if not shutil.which(tool)]
    if missing:
        print("voice_intelligible: missing " + ", ".join(missing), file=sys.stderr)
        return 2
    assets = Path(argv[1]) if len(argv) > 1 else ASSETS
    lines = [(f, t) for f, t in voice_lines(assets) if f not in NOT_ENGLISH]
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(min(4, os.cpu_count() or 1)) as pool:
        heard = list(pool.map(lambda line: transcribe(assets / line[0], tmp), lines))
    good = wrong = total = 0
    for (file, text), said in zip(lines, heard):
        ref = words(text)
        miss = errors(ref, words(said))
        wer = miss / len(ref)
        good += wer <= LINE_WER
        wrong += miss
        total += len(ref)
        mark = "  " if wer <= LINE_WER else "!!"
        print(f"{mark} {wer:4.0%}  {text!r:52} heard {said!r}")
    share = wrong / total
    print(f"voice_intelligible: {good} of {len(lines)} lines within {LINE_WER:.0%} WER "
          f"(need {LINES_NEEDED}); {wrong} of {total} words wrong, {share:.1%} (at most {WORDS_WRONG:.0%})")
    ok = good >= LINES_NEEDED and share <= WORDS_WRONG
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
