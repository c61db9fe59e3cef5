"""Faces and figures: the little faces of the level previews, the tailor (body, arms and
face parts) and the tailoring level's customer."""

import math

from registry import art
from draw import (BLACK, DARKGOLD, DARKRED, GOLD, GREY, PINK, RED, SKIN, SKIN_SHADE, WHITE, WOOD,
                  darker)


def mini_face(c, cx, cy, r, eyes_closed=False, wink=False, smile=True, mouth_open=False, glasses=False,
              bun=False):
    """A small round face for the level previews."""
    if bun:
        c.circle(cx, cy - r * 1.05, r * 0.38, fill=(200, 200, 210), outline=GREY, width=2)
        c.ellipse(cx, cy - r * 0.55, r * 1.02, r * 0.62, fill=(200, 200, 210))
    c.circle(cx - r, cy + r * 0.05, r * 0.2, fill=SKIN, outline=SKIN_SHADE, width=2)
    c.circle(cx + r, cy + r * 0.05, r * 0.2, fill=SKIN, outline=SKIN_SHADE, width=2)
    c.circle(cx, cy, r, fill=SKIN, outline=SKIN_SHADE, width=2)
    ey = cy - r * 0.05
    for side, dx in ((-1, -0.36), (1, 0.36)):
        ex = cx + dx * r
        closed = eyes_closed or (wink and side > 0)
        if closed:
            c.arc(ex, ey, r * 0.14, r * 0.1, 10, 170, BLACK, max(2, r * 0.06))
        else:
            c.ellipse(ex, ey, r * 0.14, r * 0.17, fill=WHITE, outline=BLACK, width=max(1, r * 0.03))
            c.circle(ex, ey + r * 0.02, r * 0.08, fill=(60, 40, 30))
        if glasses:
            c.circle(ex, ey, r * 0.24, outline=DARKGOLD, width=max(2, r * 0.06))
    c.circle(cx - r * 0.55, cy + r * 0.35, r * 0.14, fill=(250, 150, 150, 140))
    c.circle(cx + r * 0.55, cy + r * 0.35, r * 0.14, fill=(250, 150, 150, 140))
    if mouth_open:
        c.ellipse(cx, cy + r * 0.45, r * 0.22, r * 0.16, fill=DARKRED)
        c.ellipse(cx, cy + r * 0.52, r * 0.12, r * 0.06, fill=PINK)
    elif smile:
        c.arc(cx, cy + r * 0.3, r * 0.32, r * 0.22, 20, 160, DARKRED, max(2, r * 0.07))
    else:
        c.arc(cx, cy + r * 0.55, r * 0.3, r * 0.18, 200, 340, DARKRED, max(2, r * 0.07))


# the tailor ---------------------------------------------------------------------------------
# Part placements in the character's body layer (design units). Her face, eyes, lids, brows,
# nose and lips (svg/char1_*.svg) and her hair (svg/hair.svg) are SVG sources; the ears are drawn here.
DRESS = (70, 110, 170)
APRON = (246, 240, 226)
TAILOR_HAIR = (196, 198, 208)
TAPE = (250, 226, 110)


def tailor_figure(c, cx=521.0, base=22.0):
    """The tailor's body from the neck down, seen from the front, in design units through c.P."""
    P = c.P
    shoe = (60, 40, 30)
    for dx in (-34, 34):
        c.rect(*P(cx + dx - 14, base + 110), *P(cx + dx + 14, base + 10), fill=(90, 80, 80))
        c.ellipse(*P(cx + dx + 6, base + 8), 26, 12, fill=shoe)
    c.poly([P(cx - 70, 548), P(cx + 70, 548), P(cx + 96, 300), P(cx + 112, base + 108), P(cx - 112, base + 108), P(cx - 96, 300)],
           fill=DRESS, outline=darker(DRESS, 0.3), width=4)
    c.poly([P(cx - 22, 560), P(cx + 22, 560), P(cx + 18, 540), P(cx - 18, 540)], fill=SKIN)
    c.poly([P(cx - 56, 500), P(cx + 56, 500), P(cx + 84, base + 130), P(cx - 84, base + 130)], fill=APRON,
           outline=(200, 190, 170), width=3)
    c.rect(*P(cx - 34, 360), *P(cx + 34, 310), fill=(230, 222, 204), outline=(200, 190, 170), width=2, r=6)
    for i, col in enumerate((RED, GOLD, (60, 160, 90))):
        c.line([P(cx - 24 + i * 16, 378), P(cx - 22 + i * 16, 350)], col, 4)
    c.line([P(cx - 40, 548), P(cx - 30, 420), P(cx - 34, 380)], TAPE, 8)
    c.line([P(cx + 40, 548), P(cx + 32, 440), P(cx + 36, 400)], TAPE, 8)
    for y in range(400, 540, 14):
        c.line([P(cx - 44 + (540 - y) * 0.04, y), P(cx - 30 + (540 - y) * 0.04, y)], BLACK, 1.5)
    for i in range(3):
        c.circle(*P(cx, 480 - i * 30), 4, fill=GOLD)


@art(r"Ph3_Char_Shadow\.png")
def floor_shadow(c, m, row):
    c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 6, c.h / 2 - 8, fill=(0, 0, 0, 80))
    c.ellipse(c.w / 2, c.h / 2, c.w / 2 - 40, c.h / 2 - 16, fill=(0, 0, 0, 40))
    c.label = None


def arm(c, shoulder, elbow, hand, sleeve=DRESS, glove=None, width=24):
    c.line([shoulder, elbow, hand], darker(sleeve, 0.3), width + 6)
    c.line([shoulder, elbow, hand], sleeve, width)
    c.circle(hand[0], hand[1], width * 0.62, fill=glove or SKIN, outline=SKIN_SHADE, width=2)


@art(r"normal_hand\.png")
def tailor_hands_rest(c, m, row):
    c.place = (513.0, 512.0)
    P = c.P
    arm(c, P(450, 546), P(424, 470), P(500, 430))
    arm(c, P(590, 546), P(614, 470), P(530, 432))
    c.label = "tl"


@art(r"hand_12\.png")
def tailor_hands_happy(c, m, row):
    c.place = (509.0, 547.0)
    P = c.P
    arm(c, P(452, 546), P(404, 580), P(396, 650))
    arm(c, P(588, 546), P(630, 586), P(622, 654))
    for x, y in ((396, 650), (622, 654)):
        for a in (-40, 0, 40):
            px, py = P(x, y)
            c.line([(px, py), (px + math.sin(math.radians(a)) * 20, py - math.cos(math.radians(a)) * 20)], SKIN_SHADE, 7)
    c.label = "bl"


@art(r"hand_2\.png")
def tailor_hand_point(c, m, row):
    c.place = (508.0, 538.0)
    P = c.P
    arm(c, P(452, 546), P(430, 470), P(470, 440))
    arm(c, P(588, 546), P(612, 590), P(622, 636))
    x, y = P(622, 636)
    c.line([(x, y), (x + 10, y - 26)], SKIN_SHADE, 9)
    c.line([(x, y), (x + 10, y - 26)], SKIN, 6)
    c.label = "bl"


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
