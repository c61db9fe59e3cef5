#!/usr/bin/env python3
"""The monkey plays the real game through every screen with its invariants holding, writes its
report, and the same seed replays the same run event for event.

usage: monkey_test.py RUNNER CHECK_TRACE EVENTS [RUNNER OPTIONS...]"""
import os
import re
import subprocess
import sys
import tempfile


def play(runner, events, seed, extra, trace):
    # Frame times depend on the machine's load; the suite asserts nothing about wall time.
    env = dict(os.environ, QM_MONKEY_MAX_FRAME_MS="0")
    return subprocess.run([runner, "--monkey", str(events), "--seed", str(seed),
                           "--trace", trace] + extra,
                          capture_output=True, text=True, timeout=1800, env=env)


def main():
    runner, checker, events, extra = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    if not os.path.isfile(checker):
        print("the format checker %s is missing" % checker)
        return 1
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        traces = []
        for run in range(2):
            trace = os.path.join(tmp, "run%d.trace" % run)
            r = play(runner, events, 11, extra, trace)
            sys.stderr.write(r.stderr)
            if r.returncode != 0:
                failures.append("run %d exited %d" % (run, r.returncode))
                continue
            if not re.search(r"^monkey: %d events, seed 11$" % events, r.stderr, re.M):
                failures.append("no event count in the report")
            for screen in ("MainScreen", "LevelScreen", "Spa_View"):
                if not re.search(r"^  %s +[0-9.]+ s +[0-9]+ visits +at most [0-9]+ nodes$" % screen,
                                 r.stderr, re.M):
                    failures.append("the report does not show %s" % screen)
            if not re.search(r"^  peak memory [0-9]+ kB$", r.stderr, re.M):
                failures.append("no peak memory in the report")
            check = subprocess.run([checker, "trace", trace], capture_output=True, text=True)
            if check.returncode != 0:
                failures.append("the trace does not fit its format:\n" + check.stdout)
            # Log lines may print a node's address, which differs from run to run.
            with open(trace, "rb") as f:
                traces.append(re.sub(rb"0x[0-9a-f]+", b"0x?", f.read()))
        if len(traces) == 2 and traces[0] != traces[1]:
            failures.append("the same seed gave two different runs")
        bad = subprocess.run([runner, "--monkey", "0"], capture_output=True, text=True)
        if bad.returncode != 2 or "--monkey needs" not in bad.stderr:
            failures.append("--monkey 0 is not refused as a bad option")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
