"""Particle textures drawn as SVG in svg/ (named as the pack names them, for any SVG editor)
and rasterised with rsvg-convert. They are white or grey, so that the particle definitions'
colours tint them."""

import io
import shutil
import subprocess
from pathlib import Path

from PIL import Image

import draw
from registry import art

SVG_DIR = Path(__file__).resolve().parent / "svg"


@art(r"particle_(steam|drop|bigstar)\.png")
def particle_svg(c, m, row):
    if not shutil.which("rsvg-convert"):
        raise RuntimeError("art_particles: rsvg-convert is missing (apt-get install -y librsvg2-bin)")
    source = SVG_DIR / f"particle_{m.group(1)}.svg"
    png = subprocess.run(["rsvg-convert", "-w", str(c.w * draw.SS), "-h", str(c.h * draw.SS), str(source)],
                         check=True, capture_output=True).stdout
    c.img = Image.open(io.BytesIO(png)).convert("RGBA")
    c.label = None
