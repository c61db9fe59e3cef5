#!/usr/bin/env python3
"""Drawing frames does not make the runner grow: the title drawn through GLES2 for 40 game
seconds peaks no more than 64 MB above the same title drawn for 5.

usage: render_memory_test.py RUNNER"""
import os
import sys
import tempfile


def peak_kb(runner, script):
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        # Under AddressSanitizer freed memory waits in a quarantine of 256 MB, which would read
        # as growth; a small one leaves only what the runner keeps.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8"
        os.execve(runner, [runner, "--script", script, "--trace", os.devnull], env)
    _, status, usage = os.wait4(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise SystemExit("the runner failed on %s (status %d)" % (script, status))
    return usage.ru_maxrss


def main():
    runner = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        peaks = {}
        for seconds in (5, 40):
            script = os.path.join(tmp, "wait%d.script" % seconds)
            with open(script, "w") as f:
                f.write("wait %d\n" % seconds)
            peaks[seconds] = peak_kb(runner, script)
    growth = peaks[40] - peaks[5]
    print("peak after 5 s: %d kB, after 40 s: %d kB" % (peaks[5], peaks[40]))
    if growth > 64 * 1024:
        print("FAIL: drawing 35 s more frames took %d kB more" % growth)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
