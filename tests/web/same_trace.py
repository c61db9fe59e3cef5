#!/usr/bin/env python3
"""Plays a runner script with the native runner and with the wasm runner under Node, and checks
that the two traces are the same line for line.

usage: same_trace.py NATIVE_RUNNER NODE WEB_RUNNER.js ASSETS SCENARIO.script [runner options...]
                     [--then NEXT.script [runner options...]]...

`--then` plays the next script in the same folder afterwards, as run_scenario.py does (a restart
of the game that finds what the run before saved). Each runner plays in a fresh folder of its
own; both get the same pack, ASSETS, since the wasm runner has no installed layout to find it
from. The wall time of each side is printed, as a figure only."""
import os
import subprocess
import sys
import tempfile
import time


def split_runs(args):
    runs = [[args[0], []]]
    i = 1
    while i < len(args):
        if args[i] == "--then":
            if i + 1 == len(args):
                raise ValueError("--then needs a script")
            runs.append([args[i + 1], []])
            i += 2
            continue
        runs[-1][1].append(args[i])
        i += 1
    return runs


def play(command, runs, assets, folder):
    """The traces of every run, or None (with the reason printed) when a run fails."""
    traces = []
    for index, (script, extra) in enumerate(runs):
        trace = os.path.join(folder, "trace-%d.txt" % index)
        cmd = command + ["--script", script, "--trace", trace, "--data-dir", folder,
                         "--assets", assets] + extra
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600, cwd=folder)
        if run.returncode != 0:
            print("runner failed (%d): %s\n%s" % (run.returncode, " ".join(cmd), run.stderr))
            return None
        with open(trace, encoding="utf-8") as f:
            traces.append(f.read().splitlines())
    return traces


def first_difference(native, web):
    for i, (a, b) in enumerate(zip(native, web)):
        if a != b:
            return i
    return min(len(native), len(web)) if len(native) != len(web) else None


def main():
    if len(sys.argv) < 6:
        print(__doc__.strip())
        return 2
    native_runner, node, web_runner, assets = (os.path.abspath(a) for a in sys.argv[1:5])
    runs = [(os.path.abspath(script), extra) for script, extra in split_runs(sys.argv[5:])]
    for what, path in [("native runner", native_runner), ("node", node),
                       ("wasm runner", web_runner), ("asset pack", assets)] + \
                      [("script", s) for s, _ in runs]:
        if not os.path.exists(path):
            print("cannot compare: the %s %s is missing" % (what, path))
            return 1
    results = {}
    for side, command in (("native", [native_runner]), ("web", [node, web_runner])):
        with tempfile.TemporaryDirectory() as folder:
            start = time.monotonic()
            traces = play(command, runs, assets, folder)
            seconds = time.monotonic() - start
        if traces is None:
            return 1
        results[side] = traces
        print("%s: %.2f s" % (side, seconds))
    good = True
    for (script, _), native, web in zip(runs, results["native"], results["web"]):
        at = first_difference(native, web)
        name = os.path.basename(script)
        if at is None:
            print("%s: %d trace lines, the same in both" % (name, len(native)))
            continue
        good = False
        print("%s: the traces part at line %d (native %d lines, web %d lines)" %
              (name, at + 1, len(native), len(web)))
        for label, lines in (("native", native), ("web", web)):
            print("--- %s ---" % label)
            print("\n".join(lines[max(0, at - 3):at + 5]))
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
