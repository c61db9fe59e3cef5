#!/usr/bin/env python3
"""Fails when the game's files include each other in a cycle.

usage: check_include_cycles.py GAME_DIR

A component is a header with its source (game/app/Navigation.h and .cpp); component A uses
component B when a file of A includes a header of B. Any cycle of uses is printed."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/[^"]+)"', re.M)


def components(game_dir):
    root = os.path.dirname(os.path.abspath(game_dir))
    uses = {}
    for folder, _, files in os.walk(game_dir):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            me = os.path.splitext(os.path.relpath(path, root))[0]
            text = open(path, encoding="utf-8").read()
            for inc in INCLUDE.findall(text):
                other = os.path.splitext(inc)[0]
                if other != me:
                    uses.setdefault(me, set()).add(other)
            uses.setdefault(me, set())
    return uses


def find_cycle(uses):
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(uses.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(uses):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print(__doc__.strip())
        return 2
    uses = components(sys.argv[1])
    cycle = find_cycle(uses)
    if cycle:
        print("include cycle: " + " -> ".join(cycle))
        return 1
    print("%d components, no include cycle" % len(uses))
    return 0


if __name__ == "__main__":
    sys.exit(main())
