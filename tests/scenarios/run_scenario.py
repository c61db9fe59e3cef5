#!/usr/bin/env python3
"""Plays a runner script and checks its trace.

usage: run_scenario.py RUNNER CHECK_TRACE SCENARIO.script [runner options...]

SCENARIO.expect, next to the script, lists trace lines that must appear in this order (other
lines may come between them). A line starting with `*` matches any time: `* music volume 0`.
`!` lines must not appear anywhere: `! asset missing`. `#` starts a comment.

`@FILE NODE` lines check a scene dump that the script wrote with `dump FILE` (the runner works
in a fresh folder): NODE must be one of its lines, indentation aside, and the `@` lines of one
file must appear in that file in their order. Each dump is checked for the dump format too."""
import os
import subprocess
import sys
import tempfile


def dumped_files(script):
    names = []
    for line in open(script, encoding="utf-8"):
        words = line.split("#", 1)[0].split()
        if len(words) == 2 and words[0] == "dump":
            names.append(words[1])
    return names


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip())
        return 2
    # The runner works in a fresh folder, so the paths must not depend on this one.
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
        dumps = {}
        for name in dumped_files(script):
            path = os.path.join(tmp, name)
            if not os.path.exists(path):
                print("the script wrote no dump %s" % name)
                return 1
            fmt = subprocess.run([sys.executable, check_trace, "dump", path],
                                 capture_output=True, text=True)
            if fmt.returncode != 0:
                print(fmt.stdout)
                return 1
            dumps[name] = [l.strip() for l in open(path, encoding="utf-8") if l.strip()]
    wanted, banned, nodes = [], [], []
    for line in open(expect_path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.startswith("@"):
            name, _, node = line[1:].partition(" ")
            nodes.append((name, node.strip()))
        elif line.startswith("! "):
            banned.append(line[2:])
        else:
            wanted.append(line)
    bad = False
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
    at_line, failed_dumps = {}, []
    for name, node in nodes:
        lines = dumps.get(name)
        if lines is None:
            print("no dump %s for: %s" % (name, node))
            bad = True
            continue
        i = at_line.get(name, 0)
        while i < len(lines) and lines[i] != node:
            i += 1
        if i == len(lines):
            print("missing (in order) in %s: %s" % (name, node))
            bad = True
            failed_dumps.append(name)
        else:
            at_line[name] = i + 1
    for name in dict.fromkeys(failed_dumps):
        print("--- %s ---" % name)
        print("\n".join(dumps[name]))
    if bad:
        print("--- trace ---")
        print("\n".join(trace[:400]))
        return 1
    print("%s: %d expected lines and %d dump lines found in order"
          % (os.path.basename(script), len(wanted), len(nodes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
