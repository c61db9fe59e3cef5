"""Atlas pages: the last step of the generator. Reads the pack's finished PNGs (never the
drawing code) and packs the pictures of each manifest section (one screen, or the pieces
several screens share) into pages of at most PAGE_SIDE x PAGE_SIDE, with the index
atlases/index (format in docs/assets.md). Each picture is trimmed to its box of texels with
alpha above 0 and keeps its logical size and the offset of that box.

    python3 tools/assetgen/atlases.py [--assets DIR]    repack the pack as it is now

Left out, and still loaded from their own files: full-screen pictures, the margin pictures
("margin-*.png", shown only around the design area of a frame of another shape), pictures too large
for a page to gain from them, fully transparent ones, and the pages of skeleton atlases
(their regions are mapped by the skeleton itself).
"""

import argparse
import re
import sys
from pathlib import Path

from PIL import Image

import manifest

PAGE_SIDE = 2048
# Texels around every region: the picture's own neighbours where it was trimmed, its edge
# repeated where it was not, so that linear filtering one texel beyond a cropped quad samples
# what it would sample in the loose file.
PAD = 2
FULL_SCREEN = (1024, 768)
# The rooms around the design area are loaded only on screens of another shape: a page would
# load them on every screen.
MARGIN_PREFIX = "margin-"
# A picture that would fill more than this much of a page saves no draw call worth its place.
MAX_AREA = PAGE_SIDE * PAGE_SIDE // 2
# A page is stored as bands of rows, one PNG file each, so that the game can decode a page's
# bands on several threads at once (a PNG's zlib stream can only be inflated from its start):
# as many bands as the game's decoding threads (kMaxParallelThreads in engine/base/
# ParallelFor.h), of one height but the last, and none under MIN_BAND_ROWS, below which a band
# costs more in its own setting up than it saves. A page of up to MIN_BAND_ROWS rows is one file.
BANDS = 8
MIN_BAND_ROWS = 64
FOLDER = "atlases"
INDEX = "index"


def sections(manifest_path):
    """Picture file name -> the manifest section it is listed under."""
    group, out = "", {}
    for line in Path(manifest_path).read_text(encoding="utf-8").split("\n"):
        if line.startswith("# "):
            title = line[2:].strip(" -")
            if title and not title.startswith("end of"):
                group = title
            continue
        if line and not line.startswith("#"):
            out[line.split("\t")[0]] = group
    return out


def skeleton_pages(rows, assets):
    """Pages named by the pack's skeleton atlases: the skeleton maps their regions itself."""
    pages = set()
    for r in rows:
        if r.kind != "atlas":
            continue
        for line in (assets / r.file).read_text(encoding="utf-8").split("\n"):
            if line.startswith("page "):
                pages.add(line[len("page "):].strip())
    return pages


# Manifest section -> page name. The pieces every screen shows (settings panel, hint, particle
# textures) share one page; a section missing here gets a page of its own.
PAGE_OF_SECTION = {
    "splash and title screen": "title",
    "level selection": "hub",
    "language popup": "languages",
    "settings panel and shared buttons": "shared",
    "hint and particle textures": "shared",
    "images (the title character's atlas page, particle textures)": "shared",
    "shared rooms": "rooms",
    "spa level": "spa",
    "makeover level": "makeover",
    "tailor character": "tailor",
    "hidden-object level": "hidden",
    "tailoring level": "tailoring",
}


def page_name(section):
    return PAGE_OF_SECTION.get(section) or re.sub(r"[^a-z0-9]+", "-", section.lower()).strip("-") or "pictures"


def padded(im, box):
    """The trimmed box of `im` with PAD texels around it, clamped to the picture's edge."""
    w, h = im.size
    ext = Image.new("RGBA", (w + 2 * PAD, h + 2 * PAD))
    ext.paste(im, (PAD, PAD))
    ext.paste(im.crop((0, 0, 1, h)).resize((PAD, h), Image.NEAREST), (0, PAD))
    ext.paste(im.crop((w - 1, 0, w, h)).resize((PAD, h), Image.NEAREST), (w + PAD, PAD))
    ext.paste(ext.crop((0, PAD, w + 2 * PAD, PAD + 1)).resize((w + 2 * PAD, PAD), Image.NEAREST), (0, 0))
    ext.paste(ext.crop((0, h + PAD - 1, w + 2 * PAD, h + PAD)).resize((w + 2 * PAD, PAD), Image.NEAREST),
              (0, h + PAD))
    x0, y0, x1, y1 = box
    return ext.crop((x0, y0, x1 + 2 * PAD, y1 + 2 * PAD))


class Shelves:
    """Rows of cells, tallest first, left to right; a new row when one is full."""

    def __init__(self):
        self.x = self.y = self.row_h = 0
        self.used_w = 0

    def place(self, w, h):
        if self.x + w > PAGE_SIDE:
            self.y += self.row_h
            self.x = self.row_h = 0
        if self.y + h > PAGE_SIDE:
            return None
        at = (self.x, self.y)
        self.x += w
        self.row_h = max(self.row_h, h)
        self.used_w = max(self.used_w, self.x)
        return at

    def size(self):
        return self.used_w, self.y + self.row_h


def candidates(rows, assets, manifest_path):
    group_of = sections(manifest_path)
    skip = skeleton_pages(rows, assets)
    out = []
    for r in rows:
        if r.kind != "image" or r.file in skip:
            continue
        if r.width >= FULL_SCREEN[0] and r.height >= FULL_SCREEN[1]:
            continue
        if r.file.startswith(MARGIN_PREFIX):
            continue
        im = Image.open(assets / r.file).convert("RGBA")
        box = im.getchannel("A").getbbox()
        if box is None:
            continue
        tw, th = box[2] - box[0], box[3] - box[1]
        if tw * th > MAX_AREA or tw + 2 * PAD > PAGE_SIDE or th + 2 * PAD > PAGE_SIDE:
            continue
        opaque = box == (0, 0, im.width, im.height) and im.getchannel("A").getextrema()[0] == 255
        out.append((page_name(group_of.get(r.file, "")), r.file, im, box, opaque))
    return out


def band_rows(height):
    """Rows of each band of a page taller than MIN_BAND_ROWS."""
    bands = min(BANDS, -(-height // MIN_BAND_ROWS))
    return -(-height // bands)


def page_files(name, height):
    """[(file, top row, bottom row)] a page is stored in: "NAME.png" whole, or, taller than
    MIN_BAND_ROWS, its bands "NAME-band1.png", "NAME-band2.png"..."""
    if height <= MIN_BAND_ROWS:
        return [(name, 0, height)]
    stem, rows = name[:-len(".png")], band_rows(height)
    return [(f"{stem}-band{i + 1}.png", top, min(top + rows, height))
            for i, top in enumerate(range(0, height, rows))]


def pack(assets, manifest_path):
    """Writes the pages and the index into assets/atlases; returns the index's lines."""
    import images
    rows = manifest.parse(manifest_path)
    pictures = candidates(rows, assets, manifest_path)
    groups = {}
    for p in pictures:
        groups.setdefault(p[0], []).append(p)
    folder = assets / FOLDER
    folder.mkdir(exist_ok=True)
    lines = ["# Atlas pages of the pack and the pictures on them (docs/assets.md); written by",
             "# tools/assetgen/atlases.py from the pack's pictures."]
    written = set()
    for title in sorted(groups):
        # tallest first, then by name, so that the same pictures always land in the same place
        todo = sorted(groups[title], key=lambda p: (-(p[3][3] - p[3][1]), p[1]))
        number = 0
        while todo:
            number += 1
            shelves, placed, left = Shelves(), [], []
            for p in todo:
                box = p[3]
                at = shelves.place(box[2] - box[0] + 2 * PAD, box[3] - box[1] + 2 * PAD)
                (placed if at else left).append((p, at))
            todo = [p for p, _ in left]
            w, h = shelves.size()
            page = Image.new("RGBA", (w, h))
            name = f"{title}-{number}.png"
            lines.append(f"page\t{name}\t{w}x{h}" + (f"\tbands {band_rows(h)}" if h > MIN_BAND_ROWS else ""))
            for (_, file, im, box, opaque), (x, y) in placed:
                page.paste(padded(im, box), (x, y))
                lines.append(f"{file}\t{x + PAD} {y + PAD} {box[2] - box[0]} {box[3] - box[1]}\t"
                             f"{box[0]} {box[1]}\t{im.width}x{im.height}\t{'opaque' if opaque else 'blend'}")
            for file, top, bottom in page_files(name, h):
                data = images.encode(page.crop((0, top, w, bottom)))
                path = folder / file
                if not path.exists() or path.read_bytes() != data:
                    path.write_bytes(data)
                written.add(file)
    text = "\n".join(lines) + "\n"
    index = folder / INDEX
    if not index.exists() or index.read_text(encoding="utf-8") != text:
        index.write_text(text, encoding="utf-8")
    for old in folder.iterdir():
        if old.name not in written and old.name != INDEX:
            old.unlink()
    return lines


def main(argv=None):
    root = Path(__file__).resolve().parent.parent.parent
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=str(root / "assets"))
    args = ap.parse_args(argv)
    assets = Path(args.assets)
    lines = pack(assets, assets / "manifest")
    pages = sum(1 for line in lines if line.startswith("page\t"))
    pictures = sum(1 for line in lines if not line.startswith(("page\t", "#")))
    print(f"atlases: {pictures} pictures on {pages} pages in {assets / FOLDER}")
    return 0


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    sys.exit(main())
