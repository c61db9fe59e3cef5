#!/usr/bin/env python3
"""Plays a runner script and checks its trace.

usage: run_scenario.py RUNNER CHECK_TRACE SCENARIO.script [runner options...]

SCENARIO.expect, next to the script, lists trace lines that must appear in this order (other
lines may come between them). A line starting with `*` matches any time: `* music volume 0`.
`!` lines must not appear anywhere: `! asset missing`. `#` starts a comment.

The runner plays in a fresh folder, so a script's `dump NAME` lands there. `@NAME WORDS` lines
check that dump: some node line of NAME holds every one of the blank-separated WORDS as a whole
word, `@open.txt MenuItemImage pos=(284,711) tag=1001`; the lines of one file are found in the
order given. `@!NAME WORDS` lines must match none of its lines. Every dump named is also
checked against the dump format. `%NAME WxH` lines check a PNG the game wrote into the run's
writable folder: it exists, has that size and an alpha channel."""
import os
import struct
import subprocess
import sys
import tempfile


def check_dumps(folder, in_dumps, not_in_dumps, check_trace):
    good = True
    for name in not_in_dumps:
        in_dumps.setdefault(name, [])
    for name, texts in in_dumps.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print("the script wrote no dump %s" % name)
            good = False
            continue
        fmt = subprocess.run([sys.executable, check_trace, "dump", path],
                             capture_output=True, text=True)
        if fmt.returncode != 0:
            print(fmt.stdout)
            good = False
            continue
        nodes = [l.strip() for l in open(path, encoding="utf-8") if l.strip()]
        def holds(node, text):
            have = node.split()
            return all(w in have for w in text.split())

        for text in not_in_dumps.get(name, []):
            for node in nodes:
                if holds(node, text):
                    print("unexpected in %s: %s" % (name, node))
                    good = False
                    break
        at = 0
        for text in texts:
            while at < len(nodes) and not holds(nodes[at], text):
                at += 1
            if at == len(nodes):
                print("missing in %s (in order): %s" % (name, text))
                print("--- %s ---\n%s" % (name, "\n".join(nodes)))
                good = False
                break
            at += 1
    return good


def check_pictures(folder, pictures):
    good = True
    for name, size in pictures:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print("the game wrote no picture %s" % name)
            good = False
            continue
        with open(path, "rb") as f:
            head = f.read(26)
        if len(head) < 26 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
            print("%s is not a PNG" % name)
            good = False
            continue
        width, height = struct.unpack(">II", head[16:24])
        has_alpha = head[25] in (4, 6)
        if "%dx%d" % (width, height) != size or not has_alpha:
            print("%s is %dx%d%s, expected %s with alpha" %
                  (name, width, height, "" if has_alpha else " without alpha", size))
            good = False
    return good


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip())
        return 2
    runner, check_trace, script = (os.path.abspath(a) for a in sys.argv[1:4])
    extra = sys.argv[4:]
    expect_path = os.path.splitext(script)[0] + ".expect"
    with tempfile.TemporaryDirectory() as tmp:
        trace_path = os.path.join(tmp, "trace.txt")
        cmd = [runner, "--script", script, "--trace", trace_path, "--data-dir", tmp] + extra
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600, cwd=tmp)
        if run.returncode != 0:
            print("runner failed (%d): %s\n%s" % (run.returncode, " ".join(cmd), run.stderr))
            return 1
        fmt = subprocess.run([sys.executable, check_trace, "trace", trace_path],
                             capture_output=True, text=True)
        if fmt.returncode != 0:
            print(fmt.stdout)
            return 1
        trace = [l.rstrip("\n") for l in open(trace_path, encoding="utf-8") if l.strip()]
        wanted, banned, in_dumps, not_in_dumps, pictures = [], [], {}, {}, []
        for line in open(expect_path, encoding="utf-8"):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("! "):
                banned.append(line[2:])
            elif line.startswith("%"):
                name, _, size = line[1:].partition(" ")
                pictures.append((name, size.strip()))
            elif line.startswith("@!"):
                name, _, text = line[2:].partition(" ")
                not_in_dumps.setdefault(name, []).append(text)
            elif line.startswith("@"):
                name, _, text = line[1:].partition(" ")
                in_dumps.setdefault(name, []).append(text)
            else:
                wanted.append(line)
        bad = not check_dumps(tmp, in_dumps, not_in_dumps, check_trace)
        bad = not check_pictures(tmp, pictures) or bad
    for b in banned:
        for t in trace:
            if b in t:
                print("unexpected: %s" % t)
                bad = True
                break
    at = 0
    for w in wanted:
        any_time = w.startswith("* ")
        body = w[2:] if any_time else w
        while at < len(trace):
            t = trace[at]
            at += 1
            if (t.split(" ", 1)[1] if any_time else t) == body:
                break
        else:
            print("missing (in order): %s" % w)
            bad = True
            break
    if bad:
        print("--- trace ---")
        print("\n".join(trace[:400]))
        return 1
    print("%s: %d expected lines found in order, %d dump lines" %
          (os.path.basename(script), len(wanted), sum(len(v) for v in in_dumps.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
