#!/usr/bin/env python3
"""Fails when the game's files include each other in a cycle, or a floor of the game includes
one above it.

usage: check_include_cycles.py GAME_DIR

A component is a header with its source (game/app/Navigation.h and .cpp); component A uses
component B when a file of A includes a header of B. Any cycle of uses is printed.

The game's folders are floors, from the top: main (the composition root) > levels > menus >
helpers > ui > app (the ground). A file may include its own floor and the floors below it;
an include that runs upwards is printed. One level never includes another."""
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


FLOORS = ["main", "levels", "menus", "helpers", "ui", "app"]


def floor_of(component):
    parts = component.split("/")
    return parts[1] if len(parts) > 2 and parts[1] in FLOORS else None


def level_of(component):
    parts = component.split("/")
    return parts[2] if len(parts) > 3 and parts[1] == "levels" else None


def upward_includes(uses):
    """The uses that run up a floor or across from one level into another."""
    found = []
    for me, others in sorted(uses.items()):
        mine = floor_of(me)
        for other in sorted(others):
            theirs = floor_of(other)
            if mine is None or theirs is None:
                found.append((me, other, "outside the floors"))
            elif FLOORS.index(theirs) < FLOORS.index(mine):
                found.append((me, other, "%s includes %s" % (mine, theirs)))
            elif mine == "levels" and theirs == "levels" and level_of(me) != level_of(other):
                found.append((me, other, "one level includes another"))
    return found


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
    failed = False
    cycle = find_cycle(uses)
    if cycle:
        print("include cycle: " + " -> ".join(cycle))
        failed = True
    for me, other, why in upward_includes(uses):
        print("upward include: %s -> %s (%s)" % (me, other, why))
        failed = True
    if failed:
        return 1
    counts = {f: sum(1 for c in uses if floor_of(c) == f) for f in FLOORS}
    print("%d components, no include cycle, no upward include; floors %s" %
          (len(uses), " > ".join("%s %d" % (f, counts[f]) for f in FLOORS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
