#!/usr/bin/env python3
"""The game survives a broken pack: for every kind of asset in the manifest and the atlas pages,
every file of that kind deleted, cut to half its size or replaced by garbage, and then hostile
inputs that once aborted the game or ate its memory (pages and pictures of impossible sizes in
the atlas index, an index of 512 MB, a language name of 20,000,000 letters, every picture
missing and listed at 4096 x 4096). Each broken pack plays the scripted way from the title
through the hub into the spa and back, then a short monkey: no crash, peak resident memory
under a bound (200 MB in a plain build), the damage is reported (`asset missing` or a log line naming a damaged file or
the fault; sounds only when they are missing, as the runner does not decode them), and the
game goes on.

usage: broken_pack_test.py RUNNER CHECK_TRACE ASSETS SCRIPT MONKEY_EVENTS MAX_PEAK_MB"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading

DAMAGES = ("deleted", "truncated", "garbage")
# The runner records sounds without decoding them, so only their absence can show in its trace;
# the desktop's audio backend logs the ones it cannot decode.
UNDECODED = ("sound", "voice", "music")


def manifest(assets):
    kinds = {}
    with open(os.path.join(assets, "manifest"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    for row in rows[1:]:
        kinds.setdefault(row[1], []).append(row[0])
    # Most pictures are drawn from the atlas pages, which the manifest does not list: the pages
    # and their index are a kind of their own.
    pages = os.path.join(assets, "atlases")
    if os.path.isdir(pages):
        kinds["atlas"] = ["atlases/" + f for f in sorted(os.listdir(pages))]
    return kinds


def damage(path, how, rng):
    if how == "deleted":
        os.remove(path)
    elif how == "truncated":
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[: len(data) // 2])
    else:
        size = max(64, os.path.getsize(path))
        with open(path, "wb") as f:
            f.write(bytes(rng.randrange(256) for _ in range(min(size, 4096))))


def replace_line(path, start, new):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    at = [i for i, line in enumerate(lines) if line.startswith(start)]
    if not at:
        raise SystemExit("%s has no line starting %r: the case would damage nothing" % (path, start))
    lines[at[0]] = new
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def long_language_name(letters):
    def damage(pack):
        path = os.path.join(pack, "LanguageName.plist")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        names = text.index("<key>Name</key>")
        first = re.compile(r"<string>[^<]*</string>").search(text, names)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text[: first.start()] + "<string>" + "W" * letters + "</string>" + text[first.end():])
    return damage


def every_picture_missing_at_4096(pack):
    path = os.path.join(pack, "manifest")
    with open(path, encoding="utf-8") as f:
        rows = f.read().split("\n")
    for i, row in enumerate(rows):
        fields = row.split("\t")
        if len(fields) == 4 and fields[1] == "image":
            fields[2] = "4096x4096"
            rows[i] = "\t".join(fields)
            os.remove(os.path.join(pack, fields[0]))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(rows))
    shutil.rmtree(os.path.join(pack, "atlases"))


def index_of_512_mb(pack):
    # Sparse: the index's own lines, then zeros that take no disk.
    with open(os.path.join(pack, "atlases", "index"), "r+b") as f:
        f.truncate(512 << 20)


def hub_page(size_and_bands):
    return lambda pack: replace_line(os.path.join(pack, "atlases", "index"), "page\thub-1.png\t",
                                     "page\thub-1.png\t" + size_and_bands)


# Each with a pattern a log line must match, naming the fault, and the screen the script must
# reach. These runs open the language popup on the title first, where the language names are
# drawn. With every picture a square of 4096 each button covers the screen, so the hub's first
# tap lands on its back button rather than a window: that pack reaches the hub only.
HOSTILE = (
    ("hub page 60000x60000", hub_page("60000x60000\tbands 60000"),
     r"atlas page atlases/hub-1\.png is 60000x60000", "Spa_View"),
    ("hub page 2147483647 a side", hub_page("2147483647x2147483647\tbands 130"),
     r"atlas page atlases/hub-1\.png is 2147483647x2147483647", "Spa_View"),
    ("hub page 8192x8192", hub_page("8192x8192\tbands 130"),
     r"atlas page atlases/hub-1\.png is 8192x8192", "Spa_View"),
    ("Building.png past an int",
     lambda pack: replace_line(os.path.join(pack, "atlases", "index"), "Building.png\t",
                               "Building.png\t2147483647 2 1 1\t0 2\t640x720\tblend"),
     r"line left out: Building\.png", "Spa_View"),
    ("index of 512 MB", index_of_512_mb,
     r"atlases/index is 536870912 bytes, over the atlas index limit", "Spa_View"),
    ("language name of 20,000,000", long_language_name(20000000),
     r"LanguageName\.plist is \d+ bytes, over the property list limit", "Spa_View"),
    ("language name of 200,000", long_language_name(200000),
     r"label: a text of 200000 bytes is cut to its first 4096", "Spa_View"),
    ("pictures missing at 4096", every_picture_missing_at_4096,
     r"is drawn as a 4096x4096 placeholder", "LevelScreen"),
)
POPUP_FIRST = "wait 2\ntap 777.5 725.4\nwait 1\ntap 850 680\nwait 1\n"


def run_measured(args, env=None):
    """The runner's exit code, standard error and peak resident memory in MB."""
    with tempfile.TemporaryFile() as err:
        p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=err, env=env)
        timer = threading.Timer(600, p.kill)
        timer.start()
        try:
            _, status, usage = os.wait4(p.pid, 0)
        finally:
            timer.cancel()
        p.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        return p.returncode, err.read().decode("utf-8", "replace"), usage.ru_maxrss / 1024


def reported(trace, names):
    quoted = ['"%s"' % n for n in names]
    for line in trace.splitlines():
        if " asset missing " in line or " log " in line:
            if any(q in line or n in line for q, n in zip(quoted, names)):
                return True
    return False


def play(runner, checker, pack, script, events, max_peak_mb, tmp, reaches="Spa_View"):
    """Plays the pack: the failures found, the trace of the scripted run and the peak memory."""
    failures = []
    trace = os.path.join(tmp, "trace")
    # German, so that the language lists and the fonts are read on the way.
    code, err, peak = run_measured([runner, "--script", script, "--assets", pack, "--no-render",
                                    "--lang", "de", "--trace", trace])
    with open(trace, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if code != 0:
        return ["the script run exited %d\n%s" % (code, err[-2000:])], text, peak
    if " scene %s" % reaches not in text:
        failures.append("the game did not reach %s" % reaches)
    check = subprocess.run([checker, "trace", trace], capture_output=True, text=True)
    if check.returncode != 0:
        failures.append("the trace does not fit its format\n%s" % check.stdout)
    code, err, monkey_peak = run_measured([runner, "--monkey", events, "--seed", "20", "--assets", pack,
                                           "--lang", "de", "--no-render", "--trace", os.devnull],
                                          env=dict(os.environ, QM_MONKEY_MAX_FRAME_MS="0"))
    if code != 0:
        failures.append("the monkey failed\n%s" % err[-2000:])
    peak = max(peak, monkey_peak)
    if peak >= max_peak_mb:
        failures.append("peak resident memory %.0f MB, not under %d" % (peak, max_peak_mb))
    return failures, text, peak


def main():
    runner, checker, assets, script, events = sys.argv[1:6]
    max_peak_mb = int(sys.argv[6])
    for tool in (checker, runner):
        if not os.path.isfile(tool):
            print("missing:", tool)
            return 1
    rng = random.Random(20)
    failures = []
    kinds = manifest(assets)
    with tempfile.TemporaryDirectory() as tmp:
        pack = os.path.join(tmp, "pack")

        def fresh_pack():
            shutil.rmtree(pack, ignore_errors=True)
            shutil.copytree(assets, pack)

        for kind, names in sorted(kinds.items()):
            for how in DAMAGES:
                fresh_pack()
                for name in names:
                    damage(os.path.join(pack, name), how, rng)
                case = "%s %s" % (how, kind)
                found, text, peak = play(runner, checker, pack, script, events, max_peak_mb, tmp)
                # Without its atlas pages and index a pack is whole: every picture is read
                # from its own file, and nothing needs reporting.
                silent = kind in UNDECODED and how != "deleted" or kind == "atlas" and how == "deleted"
                if not silent and not reported(text, names):
                    found.append("no log line names a damaged file")
                failures += ["%s: %s" % (case, f) for f in found]
                print("%-34s %s, peak %3.0f MB" % (case, "failed" if found else "survived", peak))
        popup_script = os.path.join(tmp, "popup_first.script")
        with open(script, encoding="utf-8") as f:
            steps = f.read()
        with open(popup_script, "w", encoding="utf-8") as f:
            f.write(POPUP_FIRST + steps)
        for case, make, pattern, reaches in HOSTILE:
            fresh_pack()
            make(pack)
            found, text, peak = play(runner, checker, pack, popup_script, events, max_peak_mb, tmp,
                                     reaches)
            if not any(re.search(pattern, line) for line in text.splitlines() if " log " in line):
                found.append("no log line matches %r" % pattern)
            failures += ["%s: %s" % (case, f) for f in found]
            print("%-34s %s, peak %3.0f MB" % (case, "failed" if found else "survived", peak))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
