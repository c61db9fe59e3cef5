#!/usr/bin/env python3
"""The asset pack matches its manifest (every row's file is there, images have the size the
manifest gives), and the generator refuses broken manifests, naming the bad line.
Standard library only: PNG sizes come from the IHDR chunk.

    manifest_test.py
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
GENERATOR = ROOT / "tools" / "assetgen" / "generate.py"
sys.path.insert(0, str(GENERATOR.parent))

import manifest  # noqa: E402

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
HEADER = "file\tkind\tsize\tdescription"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class PackMatchesManifest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = manifest.parse(ASSETS / "manifest")

    def test_every_row_has_its_file(self):
        missing = [r.file for r in self.rows if not (ASSETS / r.file).is_file()]
        self.assertEqual(missing, [], "files named in the manifest but absent from assets/")

    def test_images_are_pngs_of_the_manifest_size(self):
        wrong = []
        for r in self.rows:
            if r.kind != "image" or not (ASSETS / r.file).is_file():
                continue
            size = png_size(ASSETS / r.file)
            if size != r.size:
                wrong.append(f"{r.file}: manifest {r.size[0]}x{r.size[1]}, file {size or 'not a PNG'}")
        self.assertEqual(wrong, [])

    def test_no_file_is_left_out_of_the_manifest(self):
        listed = {r.file for r in self.rows} | {"manifest"}
        stray = sorted(p.name for p in ASSETS.iterdir() if p.is_file() and p.name not in listed)
        self.assertEqual(stray, [], "files in assets/ that the manifest does not list")


def run_check(text, env=None):
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / "manifest"
        path.write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(GENERATOR), "--check", "--manifest", str(path)],
                              capture_output=True, text=True, env=env, timeout=60)


GOOD_ROWS = ["Default.png\timage\t1024x768\tsplash picture", "tap button.mp3\tsound\t-\ta short tap"]

# (why it is wrong, the offending row); each is placed on line 5 of a small manifest
BAD_ROWS = [
    ("size without a height", "Moon.png\timage\t120x\tfull moon"),
    ("zero width", "Moon.png\timage\t0x120\tfull moon"),
    ("no size for an image", "Moon.png\timage\t-\tfull moon"),
    ("size with units", "Moon.png\timage\t120pxx120px\tfull moon"),
    ("oversized", "Moon.png\timage\t5000x120\tfull moon"),
    ("size for a sound", "tap.mp3\tsound\t64x64\ta tap"),
    ("unknown kind", "Moon.png\tpicture\t120x120\tfull moon"),
    ("kind in capitals", "Moon.png\tImage\t120x120\tfull moon"),
    ("image that is no PNG", "Moon.jpg\timage\t120x120\tfull moon"),
    ("fields split by spaces", "Moon.png image 120x120 full moon"),
    ("missing description", "Moon.png\timage\t120x120"),
    ("file name with a path", "img/Moon.png\timage\t120x120\tfull moon"),
    ("duplicate file", "Default.png\timage\t1024x768\tsplash again"),
]


class GeneratorRefusesBadRows(unittest.TestCase):
    def test_small_valid_manifest_passes(self):
        result = run_check("# a comment\n" + HEADER + "\n" + "\n".join(GOOD_ROWS) + "\n")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_bad_row_is_refused_with_its_line_and_text(self):
        for why, bad in BAD_ROWS:
            with self.subTest(why):
                result = run_check(HEADER + "\n" + "\n".join(GOOD_ROWS) + "\n\n" + bad + "\n")
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(":5:", result.stderr)
                self.assertIn(repr(bad), result.stderr)

    def test_missing_header_is_refused(self):
        result = run_check("\n".join(GOOD_ROWS) + "\n")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(":1:", result.stderr)

    def test_check_runs_without_the_imaging_library(self):
        with tempfile.TemporaryDirectory() as fake:
            (Path(fake) / "PIL").mkdir()
            (Path(fake) / "PIL" / "__init__.py").write_text("raise ImportError('no PIL here')\n")
            env = dict(os.environ, PYTHONPATH=fake)
            result = run_check(HEADER + "\n" + GOOD_ROWS[0] + "\n", env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            result = run_check(HEADER + "\n" + BAD_ROWS[0][1] + "\n", env=env)
            self.assertNotEqual(result.returncode, 0)


if __name__ == "__main__":
    unittest.main()
