"""Figures: what is still drawn here of the tailor (her floor shadow and ears) and the tailoring
customer's head place."""

from registry import art
from draw import SKIN, SKIN_SHADE


# the tailor ---------------------------------------------------------------------------------
# Her face, eyes, lids, brows, nose and lips (svg/char1_*.svg), her hair (svg/hair.svg), her
# body, her front view at work and all her arms are SVG sources; her ears and floor shadow are
# drawn here.

@art(r"Ph3_Char_Shadow\.png")
def floor_shadow(c, m, row):
    c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 6, c.h / 2 - 8, fill=(0, 0, 0, 80))
    c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 40, c.h / 2 - 16, fill=(0, 0, 0, 40))
    c.label = None


@art(r"char1_ear_[LR]\.png")
def tailor_ear(c, m, row):
    c.ellipse(11, 17, 9, 15, fill=SKIN, outline=SKIN_SHADE, width=2)
    c.ellipse(11, 17, 4, 8, fill=SKIN_SHADE)
    c.label = None


# the customer -------------------------------------------------------------------------------
# His body, arms and closed eyes are SVG sources (svg/second_ch_body.svg, character_hand.svg,
# Character_blink.svg), and so are his clothes; the hair in art_tailoring.py fits this head.
C_HEAD = (498.0, 668.0)
