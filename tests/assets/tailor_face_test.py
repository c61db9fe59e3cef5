#!/usr/bin/env python3
"""The tailor's face pictures agree with where the game puts them: each picture is rasterised
from its SVG source with rsvg-convert (librsvg2-bin) and read back as pixels at the places
game/helpers/Tailor_Character.cpp gives them (face-layer units, y up, copied from there).

    tailor_face_test.py
"""

import math
import shutil
import subprocess
import unittest
from pathlib import Path

from spa_face_test import decode_png

ROOT = Path(__file__).resolve().parents[2]
SVG = ROOT / "tools" / "assetgen" / "svg"

# picture: (place, size, horizontal stretch)
PLACES = {
    "char1_face": ((514, 610), (70, 90), 1.15),
    "char1_white_part_L": ((493, 607), (22, 16), 1),
    "char1_white_part_R": ((530, 609), (22, 16), 1),
    "char1_eye_ani_L_1": ((495, 607), (26, 18), 1.12),
    "char1_eye_ani_R_1": ((529, 608), (26, 18), 1.12),
    "char1_eye_ani_L_10": ((495, 607), (26, 18), 1.12),
    "char1_eye_ani_R_10": ((529, 608), (26, 18), 1.12),
    "hair": ((513, 609), (120, 140), 1.01),
}
EYES = {"L": (493, 607), "R": (530, 609)}
# the eyeballs at rest and looking down
EYEBALLS = {"L": [(494, 608), (494, 605.5)], "R": [(530, 609), (530, 607)]}
# every brow place of every expression: (left brow, right brow); in the first face, while she
# speaks her first line, the game lowers the brows onto the lashes (a frown), so there they may
# touch the eye openings
EXPRESSIONS = {
    "normal": (("char1_eyebrow_L_5", (492, 614)), ("char1_eyebrow_R_5", (531, 616))),
    "sad": (("char1_eyebrow_L_3", (491, 614)), ("char1_eyebrow_R_3", (532, 616))),
    "first": (("char1_eyebrow_L_5", (491, 611)), ("char1_eyebrow_R_5", (532, 611))),
    "happy": (("char1_eyebrow_L_5", (493, 620)), ("char1_eyebrow_R_5", (527, 620))),
    "final": (("char1_eyebrow_L_5", (493, 619)), ("char1_eyebrow_R_5", (527, 620))),
}
LIPS = ["char1_lips_5", "char1_lips_12", "char1_lips_14", "char1_lips_17"]
LIPS_AT, LIPS_TURN = (513, 579), -5
NOSE_AT = (513, 605)


class Picture:
    def __init__(self, name, at=None, stretch=None, turn=0):
        done = subprocess.run(["rsvg-convert", "--format", "png", str(SVG / f"{name}.svg")],
                              capture_output=True, check=True)
        self.w, self.h, self.rows = decode_png(done.stdout)
        if name in PLACES:
            at, size, stretch = PLACES[name]
            assert (self.w, self.h) == size, f"{name}: {self.w}x{self.h}, the pack has {size}"
        self.name, (self.x, self.y), self.sx, self.turn = name, at, stretch or 1, math.radians(turn)

    def _to_pixel(self, x, y):
        # the game turns a sprite clockwise by its rotation
        dx, dy = x - self.x, y - self.y
        c, s = math.cos(self.turn), math.sin(self.turn)
        dx, dy = dx * c - dy * s, dx * s + dy * c
        return dx / self.sx + self.w / 2, self.h / 2 - dy

    def alpha(self, x, y):
        px, py = (int(math.floor(v)) for v in self._to_pixel(x, y))
        if not (0 <= px < self.w and 0 <= py < self.h):
            return 0
        return self.rows[py][px * 4 + 3]

    def ink(self, threshold=128):
        """The face-layer points of every pixel centre drawn more than half opaque."""
        c, s = math.cos(-self.turn), math.sin(-self.turn)
        for py, row in enumerate(self.rows):
            for px in range(self.w):
                if row[px * 4 + 3] > threshold:
                    dx, dy = (px + 0.5 - self.w / 2) * self.sx, self.h / 2 - (py + 0.5)
                    yield self.x + dx * c - dy * s, self.y + dx * s + dy * c


def opening_top(face, eye):
    """The highest point of the face's eye opening straight above the eye's place."""
    x, y = eye
    while face.alpha(x, y + 0.5) < 128:
        y += 0.5
    return y


class TailorFaceMatchesTheGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("rsvg-convert") is None:
            raise AssertionError("rsvg-convert is missing (apt-get install librsvg2-bin)")
        cls.pic = {name: Picture(name) for name in PLACES}

    def test_the_eyeballs_show_through_the_openings_on_their_whites(self):
        face = self.pic["char1_face"]
        for side, places in EYEBALLS.items():
            white = self.pic[f"char1_white_part_{side}"]
            for x, y in places:
                self.assertEqual(face.alpha(x, y), 0, f"the face covers the {side} eyeball at {x},{y}")
                self.assertGreater(white.alpha(x, y), 200, f"no white behind the {side} eyeball at {x},{y}")

    def test_the_lids_fit_the_openings(self):
        face = self.pic["char1_face"]
        for side, (ex, ey) in EYES.items():
            closed, open_lid = self.pic[f"char1_eye_ani_{side}_10"], self.pic[f"char1_eye_ani_{side}_1"]
            white = self.pic[f"char1_white_part_{side}"]
            peeking = [(x, y) for x, y in white.ink(0) if face.alpha(x, y) < 255 and closed.alpha(x, y) < 200]
            self.assertEqual(peeking[:3], [], f"the {side} eye shows beside its closed lid")
            top = opening_top(face, (ex, ey))
            self.assertTrue(any(open_lid.alpha(ex, top + d / 2) > 128 for d in range(-4, 5)),
                            f"the {side} lash line is off the opening's top at {top}")

    def test_every_brow_place_lies_between_the_eye_and_the_fringe(self):
        face, hair = self.pic["char1_face"], self.pic["hair"]
        for name, brows in EXPRESSIONS.items():
            for (brow_name, at), side in zip(brows, "LR"):
                brow = Picture(brow_name, at)
                ink = list(brow.ink())
                on_eye = [(x, y) for x, y in ink if min(face.alpha(x, y), face.alpha(x, y - 1)) < 128]
                if name != "first":
                    self.assertEqual(on_eye[:3], [], f"{name}: the {side} brow reaches into the eye opening")
                hidden = [(x, y) for x, y in ink if hair.alpha(x, y) > 128]
                self.assertEqual(hidden[:3], [], f"{name}: the fringe covers the {side} brow")
                off = [(x, y) for x, y in ink
                       if face.alpha(x, y) < 255 and min(math.dist((x, y), e) for e in EYES.values()) > 14]
                self.assertEqual(off[:3], [], f"{name}: the {side} brow leaves the face")

    def test_the_sad_brows_rise_towards_the_nose(self):
        for side, at, inward in (("L", (491, 614), 1), ("R", (532, 616), -1)):
            ink = list(Picture(f"char1_eyebrow_{side}_3", at).ink())
            inner = max(ink, key=lambda p: p[0] * inward)
            outer = min(ink, key=lambda p: p[0] * inward)
            self.assertGreater(inner[1], outer[1] + 2, f"the sad {side} brow does not rise inwards")

    def test_the_nose_and_every_mouth_lie_on_the_face_the_mouths_below_the_nose(self):
        face = self.pic["char1_face"]
        nose = Picture("char1_nose", NOSE_AT)
        nose_tip = min(y for x, y in nose.ink())
        for pic in [nose] + [Picture(n, LIPS_AT, turn=LIPS_TURN) for n in LIPS]:
            ink = list(pic.ink())
            off = [(x, y) for x, y in ink if face.alpha(x, y) < 255]
            self.assertEqual(off[:3], [], f"{pic.name} leaves the face")
            if pic is not nose:
                self.assertLess(max(y for x, y in ink), nose_tip - 2, f"{pic.name} touches the nose")


if __name__ == "__main__":
    unittest.main()
