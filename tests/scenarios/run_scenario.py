#!/usr/bin/env python3
"""Plays a runner script and checks its trace.

usage: run_scenario.py RUNNER CHECK_TRACE SCENARIO.script [runner options...]

SCENARIO.expect, next to the script, lists trace lines that must appear in this order (other
lines may come between them). A line starting with `*` matches any time: `* music volume 0`.
`!` lines must not appear anywhere: `! asset missing`. `#` starts a comment.

`@ FILE WORD...` checks a scene dump the script wrote with `dump FILE` (the runner plays in a
folder of its own, so relative dump paths land there): some line of it holds every WORD as a whole
blank-separated word, `@ open.txt MenuItemImage pos=(284,711) tag=1001`. Each dump named this
way must also fit the dump format."""
import os
import subprocess
import sys
import tempfile


def read_dumps(check_trace, folder, expect_path):
    """The `@` lines of the expectations and the dumps they name, checked against the format."""
    wanted, files, bad = [], {}, False
    for line in open(expect_path, encoding="utf-8"):
        if not line.startswith("@ "):
            continue
        name, *words = line[2:].split()
        wanted.append((name, words))
        if name in files:
            continue
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print("the script wrote no dump %s" % name)
            bad = True
            files[name] = []
            continue
        fmt = subprocess.run([sys.executable, check_trace, "dump", path],
                             capture_output=True, text=True)
        if fmt.returncode != 0:
            print(fmt.stdout)
            bad = True
        files[name] = [l.strip() for l in open(path, encoding="utf-8")]
    return {"wanted": wanted, "files": files}, bad


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip())
        return 2
    runner, check_trace, script = sys.argv[1], sys.argv[2], sys.argv[3]
    extra = sys.argv[4:]
    expect_path = os.path.splitext(script)[0] + ".expect"
    with tempfile.TemporaryDirectory() as tmp:
        trace_path = os.path.join(tmp, "trace.txt")
        play_dir = os.path.join(tmp, "play")
        os.mkdir(play_dir)
        cmd = [os.path.abspath(runner), "--script", os.path.abspath(script), "--trace", trace_path,
               "--data-dir", tmp] + extra
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600, cwd=play_dir)
        if run.returncode != 0:
            print("runner failed (%d): %s\n%s" % (run.returncode, " ".join(cmd), run.stderr))
            return 1
        fmt = subprocess.run([sys.executable, check_trace, "trace", trace_path],
                             capture_output=True, text=True)
        if fmt.returncode != 0:
            print(fmt.stdout)
            return 1
        trace = [l.rstrip("\n") for l in open(trace_path, encoding="utf-8") if l.strip()]
        dumps, dump_bad = read_dumps(check_trace, play_dir, expect_path)
    if dump_bad:
        return 1
    wanted, banned = [], []
    for line in open(expect_path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.startswith("@ "):
            continue
        if line.startswith("! "):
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
    for name, words in dumps["wanted"]:
        lines = dumps["files"][name]
        if not any(all(w in l.split() for w in words) for l in lines):
            print("missing in dump %s: %s" % (name, " ".join(words)))
            bad = True
    if bad:
        print("--- trace ---")
        print("\n".join(trace[:400]))
        return 1
    print("%s: %d expected lines found in order" % (os.path.basename(script), len(wanted)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
