#!/usr/bin/env python3
"""The hub's margin pictures go on from its background: along each edge of the design area, the
line of the strip next to it matches the edge line of "bgipad.png" (the street continued, no
seam), except where the corner presents, which the hub draws over its bottom right corner, go
on over the edge.

    hub_margins_test.py
"""

import unittest
from pathlib import Path

from spa_face_test import decode_png

ASSETS = Path(__file__).resolve().parents[2] / "assets"
DESIGN_W, DESIGN_H = 1024, 768
SIDE, CAP = 384, 299
# "Part.png" (300 x 200) at (1024, 0), anchored at (0.85, 0.1): its box in picture pixels of
# the design area (x from the left, y from the top)
PRESENTS = (1024 - 255, DESIGN_H - 180, 1024 + 45, DESIGN_H + 20)


class Strip:
    def __init__(self, name):
        self.w, self.h, self.rows = decode_png((ASSETS / name).read_bytes())

    def rgb(self, x, y):
        return tuple(self.rows[y][x * 4:x * 4 + 3])


def under_presents(x, y):
    x0, y0, x1, y1 = PRESENTS
    return x0 <= x < x1 and y0 <= y < y1


class HubMarginsContinueTheStreet(unittest.TestCase):
    def test_each_strip_goes_on_from_the_background_at_its_edge(self):
        bg = Strip("bgipad.png")
        # side: (strip, the background's edge pixel -> the strip's pixel beside it)
        cases = {
            "left": ("margin-hub-left.png", [((0, y), (SIDE - 1, CAP + y)) for y in range(DESIGN_H)]),
            "right": ("margin-hub-right.png", [((DESIGN_W - 1, y), (0, CAP + y)) for y in range(DESIGN_H)]),
            "top": ("margin-hub-top.png", [((x, 0), (x, CAP - 1)) for x in range(DESIGN_W)]),
            "bottom": ("margin-hub-bottom.png", [((x, DESIGN_H - 1), (x, 0)) for x in range(DESIGN_W)]),
        }
        for side, (name, pairs) in cases.items():
            with self.subTest(side):
                strip = Strip(name)
                diffs = [max(abs(a - b) for a, b in zip(bg.rgb(*inside), strip.rgb(*outside)))
                         for inside, outside in pairs if not under_presents(*inside)]
                self.assertGreater(len(diffs), DESIGN_H // 2)
                # the same drawing on both sides: nearly every pixel within 2 levels (with the
                # sky's gradient 20 pixels off, a tenth of them are 3 or more off); stars, flakes
                # and roofs that cross the edge differ more at a few places
                close = sum(d <= 2 for d in diffs)
                self.assertGreaterEqual(close, 0.95 * len(diffs), f"{name} does not go on from the background")
                self.assertLessEqual(sum(d > 24 for d in diffs), 0.03 * len(diffs))

if __name__ == "__main__":
    unittest.main()
