#!/usr/bin/env python3
"""The Christmas room of the hidden-object and tailoring levels goes on into the margins
without a seam: the margin drawing's room shell is the background picture itself on the design
area, and each strip's line of pixels next to the design area continues the screen's edge there
(the background, with the lamp lights and the valance stretched 1.15 wide about the top centre
as game/helpers/LevelBase.cpp hangs them).

The pixels are read by the generator's own Python with PIL (python3-pil), as the generator
draws them.

    margins_rooms_test.py
"""

import json
import subprocess
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GENERATOR_PYTHON = "/usr/bin/python3"

MEASURE = r"""
import json, sys
sys.path.insert(0, sys.argv[1])
from PIL import Image
import numpy as np
import draw
import art_margins_rooms as M

assets = sys.argv[2]
def pixels(im):
    return np.asarray(im.convert("RGB")).astype(int)

background = Image.open(f"{assets}/Hidden_Bg.png").convert("RGBA")
shell = draw.Canvas(1024, 768, name="Hidden_Bg.png")
s = M.Shifted(shell, 0, 0)
M.wall(s)
M.floor(s)
M.background_furniture(s)
s.rect(M.LEFT, 0, M.RIGHT, 18, fill=draw.DARKGREEN)
out = {"shell": int(np.abs(pixels(shell.finish()) - pixels(background)).max())}

screen = background.copy()
for name in ("Ph1_Light_1.png", "Ph1_Bg-up.png"):
    top = Image.open(f"{assets}/{name}").convert("RGBA")
    w = round(top.width * 1.15)
    wide = top.resize((w, top.height), Image.BILINEAR)
    screen.alpha_composite(wide.crop(((w - 1024) // 2, 0, (w - 1024) // 2 + 1024, top.height)))
screen = pixels(screen)
edges = {"left": screen[:, :1], "right": screen[:, -1:], "top": screen[:1], "bottom": screen[-1:]}
for level in ("hidden", "tailoring"):
    for side, edge in edges.items():
        strip = pixels(Image.open(f"{assets}/margin-{level}-{side}.png"))
        next_to = {"left": strip[299:1067, -1:], "right": strip[299:1067, :1],
                   "top": strip[-1:], "bottom": strip[:1]}[side]
        apart = np.abs(next_to - edge).max(axis=2)
        out[f"{level}-{side}"] = float((apart > 24).mean())
print(json.dumps(out))
"""


class RoomGoesOnIntoTheMargins(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        done = subprocess.run([GENERATOR_PYTHON, "-c", MEASURE, str(ROOT / "tools" / "assetgen"),
                               str(ROOT / "assets")], capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError(f"measuring failed ({done.returncode}):\n{done.stderr}")
        cls.measured = json.loads(done.stdout)

    def test_the_margins_room_is_the_background_on_the_design_area(self):
        self.assertEqual(self.measured["shell"], 0,
                         "the margins' wall and floor no longer draw Hidden_Bg.png: the "
                         "background changed without its continuation, or the other way round")

    def test_each_strip_continues_the_screen_edge_beside_it(self):
        # along an edge the room goes on: only a wallpaper stripe's side or a slanting line may
        # change across the edge (about 1 % of it); a strip moved by 3 pixels changes 4 %
        for level in ("hidden", "tailoring"):
            for side in ("left", "right", "top", "bottom"):
                with self.subTest(level=level, side=side):
                    self.assertLess(self.measured[f"{level}-{side}"], 0.025)


if __name__ == "__main__":
    unittest.main()
