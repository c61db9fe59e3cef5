#!/usr/bin/env python3
"""The atlas pages of the pack agree with its pictures: every picture in the index has the
manifest's size and lies inside its page, every file of a page (the page whole, or its bands of
rows) has the size the index gives it, the folder holds nothing the index does not name,
and packing the pack's pictures again gives the committed pages byte for byte (so a picture
redrawn without repacking, or a packer that is not deterministic, is caught).

Repacks with Debian's python3 and PIL (python3-pil), the generator's own requirement.

    atlases_test.py
"""

import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
ATLASES = ASSETS / "atlases"
PACKER = ROOT / "tools" / "assetgen" / "atlases.py"
GENERATOR_PYTHON = "/usr/bin/python3"
sys.path.insert(0, str(PACKER.parent))

import manifest  # noqa: E402


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[12:16] == b"IHDR" else None


def files_of(page, size, bands):
    """[(file, (w, h))] a page is stored in, as docs/assets.md says: the page's own file, or
    "bands ROWS" of it, "NAME-band1.png" from the top, all ROWS high but the last."""
    w, h = size
    if not bands:
        return [(page, size)]
    rows = int(bands.removeprefix("bands "))
    stem = page.removesuffix(".png")
    return [(f"{stem}-band{i + 1}.png", (w, min(rows, h - top)))
            for i, top in enumerate(range(0, h, rows))]


def read_index():
    """[(page, (w, h), [(file, (w, h))], [(picture, (x, y, w, h), (ox, oy), (lw, lh))])]"""
    pages = []
    for line in (ATLASES / "index").read_text(encoding="utf-8").split("\n"):
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        if f[0] == "page":
            size = tuple(int(v) for v in f[2].split("x"))
            pages.append((f[1], size, files_of(f[1], size, f[3] if len(f) > 3 else ""), []))
        else:
            pages[-1][3].append((f[0], tuple(int(v) for v in f[1].split()),
                                 tuple(int(v) for v in f[2].split()),
                                 tuple(int(v) for v in f[3].split("x"))))
    return pages


class AtlasesMatchThePack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sizes = {r.file: r.size for r in manifest.parse(ASSETS / "manifest") if r.kind == "image"}
        cls.pages = read_index()

    def test_every_picture_keeps_the_manifest_size_and_lies_inside_its_page(self):
        wrong = []
        for page, (pw, ph), stored, pictures in self.pages:
            for file, size in stored:
                if png_size(ATLASES / file) != size:
                    wrong.append(f"{file} of {page}: index {size}, file {png_size(ATLASES / file)}")
            for name, (x, y, w, h), (ox, oy), logical in pictures:
                if self.sizes.get(name) != logical:
                    wrong.append(f"{name}: index {logical}, manifest {self.sizes.get(name)}")
                if x + w > pw or y + h > ph or ox + w > logical[0] or oy + h > logical[1]:
                    wrong.append(f"{name}: outside its page or its picture")
        self.assertEqual(wrong, [])
        self.assertGreater(sum(len(p[3]) for p in self.pages), 0)
        self.assertTrue(any(len(p[2]) > 1 for p in self.pages), "no page is stored in bands")

    def test_the_folder_holds_the_index_and_its_pages_only(self):
        named = {file for p in self.pages for file, _ in p[2]} | {"index"}
        self.assertEqual(sorted(p.name for p in ATLASES.iterdir() if p.name not in named), [])

    def test_packing_the_pictures_again_gives_the_committed_pages(self):
        with tempfile.TemporaryDirectory() as tmp:
            pack = Path(tmp)
            for f in ASSETS.iterdir():
                if f.is_file() and (f.suffix in (".png", ".atlas") or f.name == "manifest"):
                    shutil.copy(f, pack / f.name)
            done = subprocess.run([GENERATOR_PYTHON, str(PACKER), "--assets", str(pack)],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            fresh = sorted(p.name for p in (pack / "atlases").iterdir())
            self.assertEqual(fresh, sorted(p.name for p in ATLASES.iterdir()))
            differing = [n for n in fresh
                         if (pack / "atlases" / n).read_bytes() != (ATLASES / n).read_bytes()]
            self.assertEqual(differing, [], "pages that differ from a fresh packing: run "
                                            "tools/assetgen/atlases.py")


if __name__ == "__main__":
    unittest.main()
