"""Art function for the title character's atlas page, drawn by skeleton.py so that the page
always matches the regions of "Main.atlas"."""

from PIL import Image

import draw
import registry
import skeleton


@registry.art(r"Main\.png")
def skeleton_page(c, match, row):
    page = skeleton.draw_page()[0]
    if page.size != (c.w, c.h):
        raise ValueError(f"{c.name}: drew {page.size}, manifest says {(c.w, c.h)}")
    c.label = None
    c.img = page.resize((c.w * draw.SS, c.h * draw.SS), Image.NEAREST)
