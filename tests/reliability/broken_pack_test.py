#!/usr/bin/env python3
"""The game survives a broken pack: for every kind of asset in the manifest and the atlas pages,
every file of that kind deleted, cut to half its size or replaced by garbage. Each broken pack plays the scripted
way from the title through the hub into the spa and back, then a short monkey: no crash, the
damage is reported (`asset missing` or a log line naming a damaged file; sounds only when they
are missing, as the runner does not decode them), and the game goes on.

usage: broken_pack_test.py RUNNER CHECK_TRACE ASSETS SCRIPT MONKEY_EVENTS"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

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


def reported(trace, names):
    quoted = ['"%s"' % n for n in names]
    for line in trace.splitlines():
        if " asset missing " in line or " log " in line:
            if any(q in line or n in line for q, n in zip(quoted, names)):
                return True
    return False


def main():
    runner, checker, assets, script, events = sys.argv[1:6]
    for tool in (checker, runner):
        if not os.path.isfile(tool):
            print("missing:", tool)
            return 1
    rng = random.Random(20)
    failures = []
    kinds = manifest(assets)
    with tempfile.TemporaryDirectory() as tmp:
        for kind, names in sorted(kinds.items()):
            for how in DAMAGES:
                pack = os.path.join(tmp, "pack")
                shutil.rmtree(pack, ignore_errors=True)
                shutil.copytree(assets, pack)
                for name in names:
                    damage(os.path.join(pack, name), how, rng)
                case = "%s %s" % (how, kind)
                trace = os.path.join(tmp, "trace")
                # German, so that the language lists and the fonts are read on the way.
                r = subprocess.run([runner, "--script", script, "--assets", pack, "--no-render",
                                    "--lang", "de", "--trace", trace], capture_output=True, text=True, timeout=600)
                with open(trace, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                if r.returncode != 0:
                    failures.append("%s: the script run exited %d\n%s" % (case, r.returncode, r.stderr[-2000:]))
                    continue
                if " scene Spa_View" not in text:
                    failures.append("%s: the game did not reach the spa" % case)
                # Without its atlas pages and index a pack is whole: every picture is read
                # from its own file, and nothing needs reporting.
                silent = kind in UNDECODED and how != "deleted" or kind == "atlas" and how == "deleted"
                if not silent and not reported(text, names):
                    failures.append("%s: no log line names a damaged file" % case)
                check = subprocess.run([checker, "trace", trace], capture_output=True, text=True)
                if check.returncode != 0:
                    failures.append("%s: the trace does not fit its format\n%s" % (case, check.stdout))
                m = subprocess.run([runner, "--monkey", events, "--seed", "20", "--assets", pack,
                                    "--lang", "de", "--no-render", "--trace", os.devnull],
                                   capture_output=True, text=True, timeout=600,
                                   env=dict(os.environ, QM_MONKEY_MAX_FRAME_MS="0"))
                if m.returncode != 0:
                    failures.append("%s: the monkey failed\n%s" % (case, m.stderr[-2000:]))
                print("%-22s survived" % case)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
