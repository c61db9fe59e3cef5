#!/usr/bin/env python3
"""Plays a runner script and checks its trace.

usage: run_scenario.py RUNNER CHECK_TRACE SCENARIO.script [runner options...]
                       [--then NEXT.script [runner options...]]...

`--then` starts the runner again after the run before it, in the same folder and with the
same --data-dir, so a later run finds what an earlier one saved (a restart of the game).
Every run checks its trace against the .expect next to its own script.

SCENARIO.expect, next to the script, lists trace lines that must appear in this order (other
lines may come between them). A line starting with `*` matches any time: `* music volume 0`.
`!` lines must not appear anywhere: `! asset missing`. `#` starts a comment.

The runner plays in a fresh folder, so a script's `dump NAME` lands there. `@NAME WORDS` lines
check that dump: some node line of NAME holds every one of the blank-separated WORDS as a whole
word, `@open.txt MenuItemImage pos=(284,711) tag=1001`; the lines of one file are found in the
order given. `@!NAME WORDS` lines must match none of its lines. Every dump named is also
checked against the dump format. `%NAME WxH` lines check a PNG the game wrote into the run's
writable folder: it exists, has that size and an alpha channel.

A time may be given relative to the line the previous expected line matched: `+0.500 effect
stop id=8` is half a second after it. An effect id may be captured by a name: the first
`id=$shower` takes whatever id that line has, and every later `id=$shower` must be the same
one, so one more sound early in a scenario does not renumber the lines after it."""
import os
import re
import struct
import subprocess
import sys
import tempfile


def check_format(check_trace, mode, path):
    """Runs the format checker; on a failure says why, with everything the checker printed."""
    fmt = subprocess.run([sys.executable, check_trace, mode, path], capture_output=True, text=True)
    if fmt.returncode == 0:
        return True
    print("the %s %s does not fit its format (check-trace exit %d):" %
          (mode, os.path.basename(path), fmt.returncode))
    for out in (fmt.stdout, fmt.stderr):
        if out.strip():
            print(out.rstrip())
    return False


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
        if not check_format(check_trace, "dump", path):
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


CAPTURE = re.compile(r"id=\$([A-Za-z_][A-Za-z0-9_]*)")


def millis(text):
    whole, _, frac = text.partition(".")
    return int(whole) * 1000 + int((frac + "000")[:3])


def matcher(wanted, previous_ms, captured):
    """The test for one expected line: a function of a trace line giving the new captures, or
    None when it does not match."""
    any_time = wanted.startswith("* ")
    body = wanted[2:] if any_time else wanted
    if body.startswith("+"):
        delta, _, rest = body[1:].partition(" ")
        if previous_ms is None:
            raise ValueError("a relative time needs an expected line before it: %s" % wanted)
        ms = previous_ms + millis(delta)
        body = "%d.%03d %s" % (ms // 1000, ms % 1000, rest)
    pattern, names, at = "", [], 0
    for m in CAPTURE.finditer(body):
        pattern += re.escape(body[at:m.start()]) + "id="
        name = m.group(1)
        if name in captured:
            pattern += re.escape(captured[name])
        elif name in names:
            pattern += "(?P=%s)" % name
        else:
            pattern += "(?P<%s>[0-9]+)" % name
            names.append(name)
        at = m.end()
    pattern = re.compile(pattern + re.escape(body[at:]))

    def test(trace_line):
        text = trace_line.split(" ", 1)[1] if any_time else trace_line
        m = pattern.fullmatch(text)
        return None if m is None else {n: m.group(n) for n in names}
    return test


def first_missing(wanted, trace):
    """Finds the wanted lines in the trace in order; the complaint about the first one that is
    not there, or None."""
    at, previous_ms, captured = 0, None, {}
    for w in wanted:
        try:
            test = matcher(w, previous_ms, captured)
        except ValueError as e:
            return str(e)
        while at < len(trace):
            t = trace[at]
            at += 1
            found = test(t)
            if found is not None:
                captured.update(found)
                previous_ms = millis(t.split(" ", 1)[0])
                break
        else:
            return "missing (in order): %s" % w
    return None


def split_runs(args):
    """[(script, runner options)] from SCENARIO.script [options] [--then NEXT.script [options]]..."""
    runs = [[args[0], []]]
    i = 1
    while i < len(args):
        if args[i] == "--then":
            if i + 1 == len(args):
                raise ValueError("--then needs a script")
            runs.append([args[i + 1], []])
            i += 2
        else:
            runs[-1][1].append(args[i])
            i += 1
    return [(os.path.abspath(script), options) for script, options in runs]


def read_expect(path):
    wanted, banned, in_dumps, not_in_dumps, pictures = [], [], {}, {}, []
    for line in open(path, encoding="utf-8"):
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
    return wanted, banned, in_dumps, not_in_dumps, pictures


def check_trace_lines(trace, wanted, banned):
    bad = False
    for b in banned:
        for t in trace:
            if b in t:
                print("unexpected: %s" % t)
                bad = True
                break
    missing = first_missing(wanted, trace)
    if missing:
        print(missing)
        bad = True
    return not bad


def play(runner, check_trace, script, extra, tmp, index):
    """Runs one script in `tmp` and checks it; True when all its expectations hold."""
    expect_path = os.path.splitext(script)[0] + ".expect"
    trace_path = os.path.join(tmp, "trace%d.txt" % index)
    cmd = [runner, "--script", script, "--trace", trace_path, "--data-dir", tmp] + extra
    run = subprocess.run(cmd, capture_output=True, text=True, timeout=600, cwd=tmp)
    if run.returncode != 0:
        print("runner failed (%d): %s\n%s" % (run.returncode, " ".join(cmd), run.stderr))
        return False
    if not check_format(check_trace, "trace", trace_path):
        return False
    trace = [l.rstrip("\n") for l in open(trace_path, encoding="utf-8") if l.strip()]
    wanted, banned, in_dumps, not_in_dumps, pictures = read_expect(expect_path)
    good = check_dumps(tmp, in_dumps, not_in_dumps, check_trace)
    good = check_pictures(tmp, pictures) and good
    good = check_trace_lines(trace, wanted, banned) and good
    if not good:
        print("--- trace of %s ---" % os.path.basename(script))
        print("\n".join(trace[:400]))
        return False
    print("%s: %d expected lines found in order, %d dump lines" %
          (os.path.basename(script), len(wanted), sum(len(v) for v in in_dumps.values())))
    return True


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip())
        return 2
    runner, check_trace = (os.path.abspath(a) for a in sys.argv[1:3])
    try:
        runs = split_runs(sys.argv[3:])
    except ValueError as e:
        print(e)
        return 2
    needed = [("runner", runner), ("format checker", check_trace)]
    needed += [("expectation file", os.path.splitext(script)[0] + ".expect") for script, _ in runs]
    for what, path in needed:
        if not os.path.isfile(path):
            print("cannot run %s: the %s %s is missing" % (os.path.basename(runs[0][0]), what, path))
            return 1
    with tempfile.TemporaryDirectory() as tmp:
        for index, (script, extra) in enumerate(runs):
            if not play(runner, check_trace, script, extra, tmp, index):
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
