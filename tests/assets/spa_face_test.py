#!/usr/bin/env python3
"""The spa girl's pictures agree with where the level puts things on her face: each picture is
rasterised from its SVG source with rsvg-convert (librsvg2-bin) and read back as pixels at the
places the level uses (content-layer units, y up, copied from game/levels/spa).

    spa_face_test.py
"""

import math
import shutil
import struct
import subprocess
import unittest
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SVG = ROOT / "tools" / "assetgen" / "svg"

# picture: (centre in the content layer, size)
PLACES = {
    "phase1_Character_1": ((514.92, 517.67), (440, 600)),
    "phase1_Character_3": ((514.92, 517.67), (440, 600)),
    "phase1_Character_4": ((537.94, 647.46), (360, 200)),
    "phase1_Character_5": ((511.03, 386.92), (640, 620)),
    "phase1_Character_6": ((511.03, 386.92), (640, 620)),
    "phase1_Character_8": ((511.03, 386.92), (640, 620)),
    "phase1_Mask_mask_1": ((558.96, 437.8), (360, 440)),
    "phase1_Mask_mask_2": ((558.96, 437.8), (360, 440)),
    "phase1_Mask_mask_3": ((558.96, 437.8), (360, 440)),
}
# where the cucumbers rest on the eyes, and the eye rectangles they are dropped into
CUCUMBER_RESTS = [(665.7, 522.67), (515.89, 500.7)]
EYE_RECTS = [(565.7, 476.67, 200, 100), (415.89, 454.7, 200, 100)]
PLUCK_POINTS = [(616.73, 579.61), (635.7, 591.52), (657.75, 591.52), (633.76, 566.64), (652.73, 574.58),
                (677.69, 571.58), (682.72, 582.61), (542.97, 568.58), (512.97, 574.58), (524.97, 548.64),
                (502.92, 546.61), (479.09, 533.64)]
PIMPLES = [(601.82, 600.52), (516.05, 428.83), (482.01, 342.98), (617.87, 284.13), (692.77, 450.8)]
# lower left corners of the 5 x 5 squares the brush has to cover
CHECKPOINTS = [(674.78, 598.58), (648.67, 611.55), (619.82, 618.52), (586.9, 616.49), (552.86, 613.49),
               (532.91, 597.52), (549.94, 577.58), (573.93, 591.52), (605.87, 584.55), (588.85, 559.58),
               (579.93, 531.7), (603.76, 507.7), (589.82, 482.74), (623.87, 473.74), (638.78, 440.83),
               (614.79, 432.8), (594.85, 456.8), (656.78, 469.77), (691.64, 479.74), (673.8, 441.8),
               (701.69, 446.82), (694.72, 410.83), (695.69, 372.98), (679.8, 339.01), (666.83, 315.01),
               (636.84, 314.04), (656.78, 285.1), (633.76, 259.16), (593.87, 257.13), (610.9, 288.1),
               (577.99, 323.04), (571.99, 292.07), (541.02, 271.08), (490.11, 289.07), (524, 304.07),
               (541.99, 339.01), (453.15, 319.07), (491.09, 335.04), (519.94, 372.98), (438.07, 355.95),
               (425.1, 393.89), (474.06, 367.95), (465.15, 408.89), (501.95, 404.91), (544.91, 415.86),
               (548.97, 449.82), (508.92, 443.83), (472.12, 450.8), (435.15, 438.8), (439.04, 472.77),
               (437.1, 519.7)]


def decode_png(data):
    """RGBA rows of an 8-bit RGBA PNG, as rsvg-convert writes it, or of an 8-bit RGB one (each
    pixel then fully opaque)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, bpp = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "expected 8-bit RGB or RGBA"
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = bytearray(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        rows.append(line)
    return width, height, rows


class Picture:
    def __init__(self, name):
        done = subprocess.run(["rsvg-convert", "--format", "png", str(SVG / f"{name}.svg")],
                              capture_output=True, check=True)
        (self.cx, self.cy), size = PLACES[name]
        self.w, self.h, self.rows = decode_png(done.stdout)
        assert (self.w, self.h) == size, f"{name}: {self.w}x{self.h}, the pack has {size}"

    def at(self, x, y):
        """The colour at a content-layer point; transparent outside the picture."""
        px, py = int(round(x - (self.cx - self.w / 2))), int(round(self.cy + self.h / 2 - y))
        if not (0 <= px < self.w and 0 <= py < self.h):
            return (0, 0, 0, 0)
        return tuple(self.rows[py][px * 4:px * 4 + 4])

    def points(self):
        """Every pixel centre as a content-layer point with its alpha."""
        x0, y0 = self.cx - self.w / 2, self.cy + self.h / 2
        for py, row in enumerate(self.rows):
            for px in range(self.w):
                yield x0 + px, y0 - py, row[px * 4 + 3]


def is_skin(c):
    return c[3] > 200 and c[0] > 235 and 180 < c[1] < 225 and 150 < c[2] < 200


def is_dark(c):
    return c[3] > 200 and sum(c[:3]) < 300


class SpaFaceMatchesTheLevel(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("rsvg-convert") is None:
            raise AssertionError("rsvg-convert is missing (apt-get install librsvg2-bin)")
        cls.pic = {name: Picture(name) for name in PLACES}

    def test_the_cucumbers_rest_on_the_drawn_eyes(self):
        features = self.pic["phase1_Character_5"]
        for (x, y), (rx, ry, rw, rh) in zip(CUCUMBER_RESTS, EYE_RECTS):
            self.assertTrue(rx <= x <= rx + rw and ry <= y <= ry + rh)
            self.assertTrue(is_dark(features.at(x, y)), f"no pupil under the cucumber at {x},{y}")
            for dx in (-20, 20):
                c = features.at(x + dx, y)
                self.assertTrue(c[3] > 200 and not is_skin(c), f"no eye at {x + dx},{y}: {c}")

    def test_the_closed_lids_cover_the_eyes_and_stay_inside_every_mask_hole(self):
        lids, features = self.pic["phase1_Character_6"], self.pic["phase1_Character_5"]
        for ex, ey in CUCUMBER_RESTS:
            peeking = [(x, y) for x, y, a in features.points()
                       if a > 0 and math.hypot(x - ex, y - ey) < 38 and lids.at(x, y)[3] < 255]
            self.assertEqual(peeking[:3], [], f"the open eye at {ex},{ey} shows beside its lid")
        for n in (1, 2, 3):
            mask = self.pic[f"phase1_Mask_mask_{n}"]
            for x, y in CUCUMBER_RESTS:
                self.assertEqual(mask.at(x, y)[3], 0, f"mask {n} covers the eye at {x},{y}")
            overlap = [(x, y) for x, y, a in lids.points() if a > 0 and mask.at(x, y)[3] > 0]
            self.assertEqual(overlap[:3], [], f"the lids would punch holes in mask {n}")

    def test_every_pluck_point_lies_on_a_drawn_brow(self):
        features = self.pic["phase1_Character_5"]
        for x, y in PLUCK_POINTS:
            near = [features.at(x + dx, y + dy) for dx in range(-16, 17, 2) for dy in range(-16, 17, 2)
                    if math.hypot(dx, dy) <= 16]
            self.assertTrue(any(c[3] > 200 and c[0] < 140 and c[2] < 80 for c in near),
                            f"no brow within 16 of the pluck point {x},{y}")

    def test_the_face_holds_the_pimples_and_every_mask_the_brush_places(self):
        head = self.pic["phase1_Character_1"]
        for x, y in PIMPLES:
            self.assertTrue(is_skin(head.at(x, y)), f"pimple {x},{y} is off the face")
        for n in (1, 2, 3):
            mask = self.pic[f"phase1_Mask_mask_{n}"]
            bare = [(x, y) for x, y in CHECKPOINTS
                    if any(mask.at(x + dx, y + dy)[3] < 200 for dx in (0, 5) for dy in (0, 5))]
            self.assertEqual(bare, [], f"mask {n} leaves these brush places bare")
            on_face = [(x, y) for x, y in CHECKPOINTS if head.at(x + 2.5, y + 2.5)[3] < 255]
            self.assertEqual(on_face, [], "brush places off the face")

    def test_no_character_picture_is_cut_by_its_own_edge(self):
        for name, pic in self.pic.items():
            if name.startswith("phase1_Mask"):
                continue
            edge = [pic.rows[0][i + 3] for i in range(0, pic.w * 4, 4)]
            edge += [pic.rows[-1][i + 3] for i in range(0, pic.w * 4, 4)]
            edge += [row[3] for row in pic.rows] + [row[-1] for row in pic.rows]
            self.assertEqual(max(edge), 0, f"{name} is cut by its edge")


if __name__ == "__main__":
    unittest.main()
