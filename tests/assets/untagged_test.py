#!/usr/bin/env python3
"""The shipped pictures carry no file-name tags: every picture in assets/ is byte for byte what
the generator draws without them, and the generator's tag option visibly marks the pictures a
player meets first (so the comparison would catch a tagged pack).

Runs the generator with Debian's python3 and PIL (python3-pil) and rsvg-convert (librsvg2-bin),
the generator's own requirements.

    untagged_test.py
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
GENERATOR = ROOT / "tools" / "assetgen" / "generate.py"
GENERATOR_PYTHON = "/usr/bin/python3"
sys.path.insert(0, str(GENERATOR.parent))

import manifest  # noqa: E402

# pictures on the first screens, each large enough for a tag
FIRST_SEEN = ["main_Play.png", "main_title_back.png", "Building.png",
              "lvl1_Bg.png", "phase1_Character_5.png", "Main_Bgipad.png"]


def run_generator(*args):
    done = subprocess.run([GENERATOR_PYTHON, str(GENERATOR), "--jobs", "6", *args],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"generator failed ({done.returncode}):\n{done.stdout}{done.stderr}")


class PackIsUntagged(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.images = [r.file for r in manifest.parse(ASSETS / "manifest") if r.kind == "image"]
        cls.tmp = tempfile.TemporaryDirectory()
        cls.plain = Path(cls.tmp.name) / "plain"
        cls.tagged = Path(cls.tmp.name) / "tagged"
        run_generator("--only", "*.png", "--out", str(cls.plain))
        run_generator("--tags", str(cls.tagged), *[a for f in FIRST_SEEN for a in ("--only", f)])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_shipped_picture_is_the_untagged_drawing(self):
        differing = [f for f in self.images
                     if (ASSETS / f).read_bytes() != (self.plain / f).read_bytes()]
        self.assertEqual(differing, [], "shipped pictures that differ from the generator's "
                                        "untagged drawing (tagged, or not regenerated)")

    def test_the_tag_option_marks_the_first_seen_pictures(self):
        self.assertTrue(set(FIRST_SEEN) <= set(self.images))
        unmarked = [f for f in FIRST_SEEN
                    if (self.tagged / f).read_bytes() == (ASSETS / f).read_bytes()]
        self.assertEqual(unmarked, [], "the tag option left these pictures as shipped")

    def test_tags_never_go_into_the_pack(self):
        done = subprocess.run([GENERATOR_PYTHON, str(GENERATOR), "--tags", str(ASSETS),
                               "--only", "main_Play.png"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("never into it", done.stderr)


if __name__ == "__main__":
    unittest.main()
