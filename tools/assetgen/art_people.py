"""Figures: what is still drawn here of the tailor (her floor shadow, ears and working arm, and
the arm helper of the tailoring level's hands) and the tailoring customer's head place."""

from registry import art
from draw import GOLD, RED, SKIN, SKIN_SHADE, WOOD, darker


# the tailor ---------------------------------------------------------------------------------
# Part placements in the character's body layer (design units). Her face, eyes, lids, brows,
# nose and lips (svg/char1_*.svg), her hair (svg/hair.svg), her body, her front view at work and
# her resting, happy and pointing arms are SVG sources; the ears and the working arm are drawn here.
DRESS = (70, 110, 170)


@art(r"Ph3_Char_Shadow\.png")
def floor_shadow(c, m, row):
    c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 6, c.h / 2 - 8, fill=(0, 0, 0, 80))
    c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 40, c.h / 2 - 16, fill=(0, 0, 0, 40))
    c.label = None


def arm(c, shoulder, elbow, hand, sleeve=DRESS, glove=None, width=24):
    c.line([shoulder, elbow, hand], darker(sleeve, 0.3), width + 6)
    c.line([shoulder, elbow, hand], sleeve, width)
    c.circle(hand[0], hand[1], width * 0.62, fill=glove or SKIN, outline=SKIN_SHADE, width=2)


@art(r"clean_H_([123])\.png")
def tailor_working_arm(c, m, row):
    f = int(m.group(1)) - 1
    c.place = (540.0, 575.0 - c.h / 2)
    P = c.P
    swing = [-30, 0, 30][f]
    hand = (560 + swing, 320)
    arm(c, P(585, 556), P(600, 440), P(*hand))
    hx, hy = P(*hand)
    c.line([(hx, hy), (hx - 14 - swing * 0.3, hy + 50)], WOOD, 8)
    for i in range(7):
        c.line([(hx - 14 - swing * 0.3, hy + 50), (hx - 40 + i * 9 - swing * 0.3, hy + 80)], [RED, GOLD, (60, 160, 90)][i % 3], 5)
    c.label = "tl"


@art(r"char1_ear_[LR]\.png")
def tailor_ear(c, m, row):
    c.ellipse(11, 17, 9, 15, fill=SKIN, outline=SKIN_SHADE, width=2)
    c.ellipse(11, 17, 4, 8, fill=SKIN_SHADE)
    c.label = None


# the customer -------------------------------------------------------------------------------
# His body, arms and closed eyes are SVG sources (svg/second_ch_body.svg, character_hand.svg,
# Character_blink.svg), and so are his clothes; the hair in art_tailoring.py fits this head.
C_HEAD = (498.0, 668.0)
