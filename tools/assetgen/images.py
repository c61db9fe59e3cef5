"""Image generation: a manifest row of kind image is rasterised from its SVG source
(svg/NAME.svg, NAME the picture's file name without ".png") with rsvg-convert, or else drawn by
the art function whose pattern matches its file name (see registry.py and the art_*.py modules).
"""

import io
import shutil
import subprocess
from multiprocessing import Pool
from pathlib import Path

from PIL import Image

import manifest
import registry
import draw

# importing the art modules fills the registry
import art_menus  # noqa: F401
import art_flags  # noqa: F401
import art_spa  # noqa: F401
import art_makeover  # noqa: F401
import art_people  # noqa: F401
import art_hidden  # noqa: F401
import art_tailoring  # noqa: F401
import art_sound  # noqa: F401
import art_particles  # noqa: F401
import art_margins_title  # noqa: F401
import art_margins_hub  # noqa: F401
import art_margins_salon  # noqa: F401
import art_margins_rooms  # noqa: F401


SVG_DIR = Path(__file__).resolve().parent / "svg"
RSVG = "rsvg-convert"


def svg_source(name):
    path = SVG_DIR / (name[:-len(".png")] + ".svg")
    return path if path.is_file() else None


def rasterise(path, row, scale):
    if shutil.which(RSVG) is None:
        raise RuntimeError(f"{row.file}: {RSVG} is missing (apt-get install librsvg2-bin)")
    done = subprocess.run([RSVG, "--width", str(row.width * scale), "--height", str(row.height * scale),
                           "--format", "png", str(path)], capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{row.file}: {RSVG} failed on {path.name}: {done.stderr.decode().strip()}")
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA")


def render(row, tags=False):
    c = draw.Canvas(row.width, row.height, name=row.file, tags=tags)
    svg = svg_source(row.file)
    if svg is not None:
        # rasterised at the canvas's doubled size, reduced like every drawn picture
        c.img = rasterise(svg, row, draw.SS)
    else:
        fn, match = registry.find(row.file)
        fn(c, match, row)
    im = c.finish()
    if im.size != (row.width, row.height):
        raise ValueError(f"{row.file}: drew {im.size}, manifest says {row.size}")
    return im


def encode(im):
    """Smallest of a few lossless encodings; palette when the picture has few colours."""
    buf = io.BytesIO()
    alpha = im.getchannel("A").getextrema()
    base = im if alpha[0] < 255 else im.convert("RGB")
    base.save(buf, "PNG", optimize=True)
    best = buf.getvalue()
    colours = im.getcolors(256)
    if colours is not None:
        pal = Image.new("P", im.size)
        table, index = [], {}
        for _, c in sorted(colours, key=lambda t: t[1]):
            index[c] = len(table)
            table.append(c)
        pal.putdata([index[p] for p in im.getdata()])
        pal.putpalette([v for c in table for v in c[:3]])
        trns = bytes(c[3] for c in table)
        b2 = io.BytesIO()
        if alpha[0] < 255:
            pal.save(b2, "PNG", optimize=True, transparency=trns)
        else:
            pal.save(b2, "PNG", optimize=True)
        if len(b2.getvalue()) < len(best):
            best = b2.getvalue()
    return best


def _job(args):
    row, out, tags = args
    data = encode(render(row, tags))
    path = Path(out) / row.file
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
    return row.file, len(data)


def generate(rows, out_dir, jobs=1, tags=False):
    missing = [(r.line, r.text, "no SVG source or art function draws this image") for r in rows
               if svg_source(r.file) is None and registry.find(r.file) is None]
    if missing:
        raise manifest.ManifestError("assets/manifest", missing)
    work = [(r, str(out_dir), tags) for r in rows]
    if jobs > 1 and len(work) > 1:
        with Pool(jobs) as pool:
            results = pool.map(_job, work, chunksize=1)
    else:
        results = [_job(w) for w in work]
    return results
