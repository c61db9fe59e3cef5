"""The spa level: the boy's face in parts, the dirt and masks on it, the tool panel and the
held tools. Every face sprite is drawn in content-layer design coordinates through its
placement, so that all parts line up on one face (docs/assets.md gives the geometry)."""

import math

from registry import art
from draw import DARKGOLD, GOLD, GREY, RED, WHITE

# face geometry of the SVG sources, content-layer design units (y up): the eyes lie under the
# cucumbers' resting places, and the head is tilted so that its eye line runs through both
EYE_L, EYE_R = (514.0, 503.0), (660.0, 520.0)
TILT = 6.6

MASK_COLORS = {1: (104, 164, 238), 2: (120, 196, 104), 3: (244, 156, 188)}

PLACES = {
    "phase1_Mask_Round_1.png": (510.05, 503.73), "phase1_Mask_Round_2.png": (654.67, 510.7),
    "phase1_Mask_Under_1.png": (512.97, 483.71), "phase1_Mask_Under_2.png": (656.78, 507.7),
}
RIGHT_HAIRS = [(616.73, 579.61), (635.7, 591.52), (657.75, 591.52), (633.76, 566.64), (652.73, 574.58),
               (677.69, 571.58), (682.72, 582.61)]
LEFT_HAIRS = [(542.97, 568.58), (512.97, 574.58), (524.97, 548.64), (502.92, 546.61), (479.09, 533.64)]


def placed(c, row):
    c.place = PLACES[row.file]


def head_ellipse(c, at, dx, dy, rx, ry, **kw):
    """An ellipse at (dx, dy) from an eye in the head's own frame (tilted like the head)."""
    t = math.radians(TILT)
    x = at[0] + dx * math.cos(t) - dy * math.sin(t)
    y = at[1] + dx * math.sin(t) + dy * math.cos(t)
    px, py = c.P(x, y)
    c.ellipse(px, py, rx, ry, deg=-TILT, **kw)


# The head, its features, the robe, the masks and the dirt are SVG sources (svg/); what is left
# here are the small overlays the tools remove, drawn against the eyes of those sources.

@art(r"phase1_Mask_Round_([12])\.png")
def eye_puff(c, m, row):
    # swollen pink rims around the eye, seen beside and below the eye white
    placed(c, row)
    at = EYE_L if m.group(1) == "1" else EYE_R
    head_ellipse(c, at, 0, -4, 40, 26, fill=(236, 140, 146, 150))
    head_ellipse(c, at, 0, -4, 36, 22, fill=(244, 170, 170, 120))
    c.label = None


@art(r"phase1_Mask_Under_([12])\.png")
def dark_circle(c, m, row):
    # a tired grey-violet crescent under the eye
    placed(c, row)
    at = EYE_L if m.group(1) == "1" else EYE_R
    head_ellipse(c, at, 0, -20, 32, 14, fill=(128, 100, 150, 150))
    head_ellipse(c, at, 0, -14, 30, 12, fill=(0, 0, 0, 0))
    t = math.radians(TILT)
    x, y = c.P(at[0] + 14 * math.sin(t), at[1] - 14 * math.cos(t))
    c.cut(ellipse=(x, y, 30, 13))
    c.label = None


def eyebrow_hairs(c, points, idx):
    px, py = c.P(*points[idx])
    tilt = [-24, 18, 30, -10, 40, -36, 12][idx % 7]
    dx, dy = math.sin(math.radians(tilt)) * 9, -math.cos(math.radians(tilt)) * 9
    c.line([(px - dx, py - dy), (px + dx, py + dy)], (60, 34, 18), 3)


@art(r"phase1_Mask_right_([1-7])\.png")
def right_hair(c, m, row):
    c.place = (652.73, 580.58)
    eyebrow_hairs(c, RIGHT_HAIRS, int(m.group(1)) - 1)
    c.label = None


@art(r"phase1_Mask_left_([1-5])\.png")
def left_hair(c, m, row):
    c.place = (509.89, 552.61)
    eyebrow_hairs(c, LEFT_HAIRS, int(m.group(1)) - 1)
    c.label = None


@art(r"phase1_Mask_pimpul\.png")
def pimple(c, m, row):
    # a cartoon spot: rosy dot on a soft pink halo
    c.circle(14, 14, 11, fill=(246, 150, 150, 150))
    c.circle(14, 14, 6.5, fill=(232, 92, 96))
    c.circle(12, 12, 2, fill=(255, 255, 255, 220))


@art(r"phase1_Mask_water_bubble\.png")
def water_drop(c, m, row):
    c.circle(16, 16, 14.5, fill=(150, 206, 246))
    c.circle(16, 16, 14.5, outline=(80, 150, 220), width=2)
    c.circle(11, 10, 4.5, fill=WHITE)
    c.arc(16, 16, 10, 10, 20, 110, (220, 240, 255), 2)


# panel items ------------------------------------------------------------------------------

@art(r"phase1_Panel_plate\.png")
def panel_plate(c, m, row):
    c.ellipse(90, 46, 84, 28, fill=(0, 0, 0, 50))
    c.ellipse(90, 40, 84, 28, fill=WHITE, outline=(190, 196, 214), width=3)
    c.ellipse(90, 40, 60, 18, outline=(214, 220, 236), width=3)
    c.label = "tl"


def cucumber(c, cx, cy, r):
    c.circle(cx, cy, r, fill=(60, 140, 60))
    c.circle(cx, cy, r * 0.86, fill=(176, 226, 140))
    c.circle(cx, cy, r * 0.5, fill=(206, 240, 170))
    for i in range(8):
        a = 2 * math.pi * i / 8
        c.ellipse(cx + math.cos(a) * r * 0.32, cy + math.sin(a) * r * 0.32, r * 0.07, r * 0.11, fill=(240, 250, 220))


@art(r"phase1_Panel_cucumber\.png")
def panel_cucumber(c, m, row):
    cucumber(c, 25, 25, 22)


def steamer(c, cx, base, s):
    c.rect(cx - 0.42 * s, base - 0.5 * s, cx + 0.42 * s, base, fill=(240, 244, 252), outline=GREY, width=3, r=0.12 * s)
    c.rect(cx - 0.3 * s, base - 0.4 * s, cx + 0.3 * s, base - 0.18 * s, fill=(150, 206, 246), r=0.06 * s)
    c.line([(cx, base - 0.5 * s), (cx, base - 0.78 * s), (cx + 0.18 * s, base - 0.9 * s)], GREY, 0.08 * s)
    c.poly([(cx + 0.14 * s, base - 0.86 * s), (cx + 0.38 * s, base - 1.02 * s), (cx + 0.44 * s, base - 0.9 * s), (cx + 0.24 * s, base - 0.8 * s)],
           fill=(210, 216, 226), outline=GREY, width=2)
    c.circle(cx - 0.26 * s, base - 0.08 * s, 0.04 * s, fill=RED)


@art(r"phase1_Panel_steam\.png")
def panel_steamer(c, m, row):
    steamer(c, 60, 122, 110)
    for i in range(3):
        c.glow(112 + i * 6, 20 - i * 4, 10, WHITE, 200)


@art(r"phase1_Panel_(prv|next)-button\.png")
def page_button(c, m, row):
    d = -1 if m.group(1) == "prv" else 1
    c.rect(4, 6, 66, 96, fill=(0, 0, 0, 60), r=16)
    c.rect(2, 2, 64, 92, fill=GOLD, outline=DARKGOLD, width=3, r=16)
    c.rect(8, 8, 58, 86, fill=RED, r=12)
    c.poly([(33 - 14 * d, 26), (33 + 16 * d, 47), (33 - 14 * d, 68)], fill=WHITE)
    c.label = None


# held tools -------------------------------------------------------------------------------

@art(r"DummyForShower\.png")
def shower_box(c, m, row):
    c.rect(0, 0, c.w, c.h, fill=(80, 160, 255, 60), outline=(40, 100, 200, 160), width=2)
    c.label = None


@art(r"phase1_Use_cucumber\.png")
def eye_cucumber(c, m, row):
    cucumber(c, 45, 45, 42)


@art(r"phase1_Use_steamer\.png")
def held_steamer(c, m, row):
    c.rect(62, 128, 98, 178, fill=(70, 80, 96), r=10)
    c.rect(22, 62, 138, 132, fill=(240, 244, 252), outline=GREY, width=3, r=18)
    c.rect(36, 78, 124, 112, fill=(150, 206, 246), r=8)
    c.poly([(56, 62), (104, 62), (92, 30), (68, 30)], fill=(210, 216, 226), outline=GREY, width=3)
    c.ellipse(80, 30, 12, 5, fill=(120, 130, 146))
    c.circle(80, 120, 5, fill=RED)
    c.label = "tl"


