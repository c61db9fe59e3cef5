#!/usr/bin/env python3
"""The format checker accepts what the runner writes and refuses lines a careless change to the
trace or dump writer would produce.

usage: check_trace_test.py CHECK_TRACE"""
import os
import subprocess
import sys
import tempfile

FIELDS = 'pos=(0,0) anchor=(0.5,0.5) scale=(1,1) rot=0 op=255 vis=1 z=0 tag=-1 actions=0'
NODE = ('Sprite img="a b.png" pos=(10.5,-3.25) anchor=(0,1) scale=(2,0.5) rot=-45 op=150 vis=0 '
        'z=3 tag=12 actions=2')
CASES = [
    # mode, lines, fits
    ("trace", ['0.000 music play "Title music.mp3" loop', '0.017 scene MainScreen',
               '0.050 effect play "Click.mp3" id=3 once', '0.050 effect stop id=3',
               '1.000 host call_multilang "10"', '1.000 host ExitRequest',
               '1.000 settings set MyMultiLanguageID 10', '1.000 settings flush',
               '1.000 log "say \\"hi\\""', '1.000 messagebox "t" "x"', '2.000 save "Image_Save.png"',
               '2.000 asset missing "x.png"', '2.000 music volume 0.5', '2.000 effect stopall'], True),
    ("trace", ['1.000 scene A', '0.983 scene B'], False),     # time goes back
    ("trace", ['1.0 scene A'], False),                         # not three decimals
    ("trace", ['1.000 sound play "x"'], False),                # unknown kind
    ("trace", ['1.000 effect play "x.mp3" id=1'], False),      # loop or once missing
    ("trace", ['1.000 log unquoted'], False),
    ("trace", ['1.000 log "open'], False),
    ("dump", ["Scene " + FIELDS, "  " + NODE, "    " + NODE, "  " + NODE], True),
    ("dump", ["Scene " + FIELDS, "      " + NODE], False),   # skips a depth
    ("dump", [NODE.replace("rot=-45", "rot=-0")], False),
    ("dump", [NODE.replace("scale=(2,0.5)", "scale=(2,0.50)")], False),
    ("dump", [NODE.replace("op=150", "op=256")], False),
    ("dump", [NODE.replace(" actions=2", "")], False),
]


def main():
    checker = sys.argv[1]
    if not os.path.isfile(checker):
        print("the format checker %s is missing" % checker)
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "input.txt")
        for mode, lines, fits in CASES:
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            run = subprocess.run([sys.executable, checker, mode, path], capture_output=True, text=True)
            if (run.returncode == 0) != fits:
                failures += 1
                print("check-trace %s gave %d for %s:\n  %s\n%s" % (
                    mode, run.returncode, "fitting lines" if fits else "a bad line",
                    "\n  ".join(lines), run.stdout + run.stderr))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
