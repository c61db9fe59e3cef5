"""Art functions for the images that belong to the sound, list and skeleton part of the pack:
the particle textures and the title character's atlas page. They are drawn by plists.py and
skeleton.py, so that the atlas regions and the particle files always match their pictures."""

from PIL import Image

import draw
import plists
import registry
import skeleton


def _show(c, im):
    """Puts a finished picture on the canvas without the file-name label."""
    if im.size != (c.w, c.h):
        raise ValueError(f"{c.name}: drew {im.size}, manifest says {(c.w, c.h)}")
    c.label = None
    c.img = im.resize((c.w * draw.SS, c.h * draw.SS), Image.NEAREST)


@registry.art(*(name.replace(".", r"\.") for name in plists.TEXTURES))
def particle_texture(c, match, row):
    _show(c, plists.draw_texture(row.file))


@registry.art(r"Main\.png")
def skeleton_page(c, match, row):
    _show(c, skeleton.draw_page()[0])
