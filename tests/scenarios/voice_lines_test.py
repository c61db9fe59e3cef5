#!/usr/bin/env python3
"""Plays every level's full scenario and finds the voice lines that sound at once.

usage: voice_lines_test.py RUNNER ASSETS SCENARIOS

The voice lines are the files of the manifest's rows of kind `voice`, as the pack holds them
when the check runs; each one's length is what `soxi -D` says of its file. A line sounds from
its `effect play` until that length has passed, or until an `effect stop id=` of its id or an
`effect stopall` ends it. No two lines may sound at once, except the pair the tailoring's spray
starts together: the first two lines after the spray's loop stops, when they start within
0.1 s of each other.

`soxi -D` reckons an MP3's length from its size and bitrate (or from its info frame's frame
count), so it counts the info frame and the encoder's delay and padding that the decoder never
plays: 0.08 to 0.10 s on the pack's 64 kbps voices. The game leaves a breath of 0.15 s between
a line and the one waiting for it, so even by that reckoning no two lines meet."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

LEVELS = ["spa", "makeover", "hidden", "tailoring"]
ALLOWANCE = 0.0
SPRAY_LOOP = "spray.mp3"
# The spray's praise and its appreciation line, 0.02 s later.
SPRAY_PAIR_WITHIN = 0.1

PLAY = re.compile(r'([0-9.]+) effect play "((?:[^"\\]|\\.)*)" id=([0-9]+) (once|loop)$')
STOP = re.compile(r"([0-9.]+) effect stop id=([0-9]+)$")
STOPALL = re.compile(r"([0-9.]+) effect stopall$")


def voice_files(assets):
    with open(os.path.join(assets, "manifest"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    return {row[0] for row in rows if len(row) > 1 and row[1] == "voice"}


def soxi_seconds(path):
    out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True)
    if out.returncode != 0 or not out.stdout.strip():
        raise SystemExit("soxi cannot read %s: %s" % (path, out.stderr.strip()))
    return float(out.stdout)


def unquote(text):
    return re.sub(r"\\(.)", r"\1", text)


def play(runner, assets, script, folder):
    trace = os.path.join(folder, "trace")
    run = subprocess.run([runner, "--script", script, "--assets", assets, "--data-dir",
                          os.path.join(folder, "data"), "--trace", trace, "--no-render"],
                         capture_output=True, text=True, cwd=folder)
    if run.returncode != 0:
        raise SystemExit("the runner failed on %s (exit %d):\n%s" %
                         (script, run.returncode, run.stderr))
    with open(trace, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def voice_lines(trace, voices, length_of):
    """[{start, end, file, id}] of the voice lines in the order they start, each ended by its
    length or by the stop that came first; and the starts of the spray's pair."""
    lines, playing, loops = [], {}, {}
    spray_stops = []
    for event in trace:
        m = PLAY.match(event)
        if m:
            t, name, sound_id = float(m.group(1)), unquote(m.group(2)), m.group(3)
            if name in voices:
                line = {"start": t, "end": t + length_of(name), "file": name, "id": sound_id}
                lines.append(line)
                playing[sound_id] = line
            elif name == SPRAY_LOOP:
                loops[sound_id] = name
            continue
        m = STOP.match(event)
        if m:
            t, sound_id = float(m.group(1)), m.group(2)
            if sound_id in playing:
                playing[sound_id]["end"] = min(playing[sound_id]["end"], t)
            if sound_id in loops:
                spray_stops.append(t)
            continue
        m = STOPALL.match(event)
        if m:
            t = float(m.group(1))
            for line in playing.values():
                line["end"] = min(line["end"], t)
            playing.clear()
    allowed = set()
    for stop in spray_stops:
        after = [i for i, l in enumerate(lines) if l["start"] >= stop][:2]
        if len(after) == 2 and lines[after[1]]["start"] - lines[after[0]]["start"] <= SPRAY_PAIR_WITHIN:
            allowed.add(tuple(after))
    return lines, allowed


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    runner, assets, scenarios = (os.path.abspath(a) for a in sys.argv[1:])
    if not shutil.which("soxi"):
        raise SystemExit("soxi is not installed: the check measures the voice files with it "
                         "(packages sox and libsox-fmt-mp3; tools/qm test installs them)")
    voices = voice_files(assets)
    if not voices:
        raise SystemExit("the manifest in %s has no voice rows" % assets)
    lengths = {}

    def length_of(name):
        if name not in lengths:
            lengths[name] = soxi_seconds(os.path.join(assets, name))
        return lengths[name]

    faults = []
    for level in LEVELS:
        with tempfile.TemporaryDirectory(prefix="qm-voice-lines-") as folder:
            trace = play(runner, assets, os.path.join(scenarios, level + "_full.script"), folder)
        lines, allowed = voice_lines(trace, voices, length_of)
        if not lines:
            faults.append("%s: no voice line in the whole play" % level)
        if level == "tailoring" and not allowed:
            faults.append("tailoring: no pair of lines as the spray's loop stops")
        print("%s: %d voice lines (start, end, gap to the next line, file)" % (level, len(lines)))
        for i, line in enumerate(lines):
            gap = "%7.3f" % (lines[i + 1]["start"] - line["end"]) if i + 1 < len(lines) else "      -"
            print("  %8.3f %8.3f %s  %s" % (line["start"], line["end"], gap, line["file"]))
        for i, a in enumerate(lines):
            for j in range(i + 1, len(lines)):
                b = lines[j]
                over = a["end"] - b["start"]
                if over <= ALLOWANCE:
                    continue
                if (i, j) in allowed:
                    print("  the spray's pair overlaps, as the level has it: %s and %s by %.3f s"
                          % (a["file"], b["file"], over))
                    continue
                faults.append("%s: %.3f %s starts %.3f s before %s (from %.3f) ends" %
                              (level, b["start"], b["file"], over, a["file"], a["start"]))
    for fault in faults:
        print("FAIL " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
