"""The tailoring level: the thinking cloud, the customer's hair, the clippings and the seam,
and the stitching close-up's stitches. The customer's clothes, moustache and cap, the tailor's
front view and hands at work, the tool slots, the tools on stage and the close-up's backdrop,
shirt, seam and needle hand are SVG sources."""

import math

from registry import art
from draw import RED, WHITE, darker, lighter
import art_common as k
from art_people import C_HEAD

@art(r"Phase2_cloud\.png")
def thinking_cloud(c, m, row):
    puffs = [(250, 170, 150, 110), (150, 170, 90, 80), (350, 170, 90, 80), (200, 100, 90, 70), (310, 100, 90, 70),
             (200, 240, 90, 70), (320, 240, 90, 70)]
    for x, y, rx, ry in puffs:
        c.ellipse(x + 4, y + 6, rx, ry, fill=(0, 0, 0, 40))
    for x, y, rx, ry in puffs:
        c.ellipse(x, y, rx, ry, fill=WHITE, outline=(190, 200, 220), width=5)
    for x, y, rx, ry in puffs:
        c.ellipse(x, y, rx - 8, ry - 8, fill=WHITE)
    for x, y, r in ((420, 296, 24), (458, 326, 16), (484, 346, 10)):
        c.circle(x, y, r, fill=WHITE, outline=(190, 200, 220), width=4)
    c.label = (60, 60)


@art(r"done\.png")
def done_button(c, m, row):
    k.round_button(c, (60, 170, 70))
    k.icon_tick(c, 45, 45, 56, WHITE, 10)
    c.label = None


# the customer: clippings, seam and hair; his clothes, moustache and cap are SVG sources -------

@art(r"Phase2_shawingparticle_([12])\.png")
def clippings(c, m, row):
    f = int(m.group(1))
    rr = c.rand
    for i in range(16):
        x = rr.uniform(8, 82)
        y = rr.uniform(6, 44) + (6 if f == 2 else 0)
        a = rr.uniform(0, math.pi)
        c.line([(x, y), (x + math.cos(a) * 6, y + math.sin(a) * 6)], (60, 40, 30), 2)
    c.label = None


@art(r"Phase2_stichh\.png")
def seam(c, m, row):
    for i in range(9):
        y = 12 + i * 18
        c.line([(54, y), (66, y + 10)], RED, 3)
        c.line([(66, y), (54, y + 10)], RED, 3)
    c.line([(60, 6), (60, 164)], (0, 0, 0, 60), 1.5)
    c.label = None


def customer_head_hair(c, combed, frame=0):
    P = c.P
    col = (110, 66, 36)
    cx, cy = C_HEAD
    if combed:
        c.ellipse(*P(cx - 8 + frame * 4, cy + 10), 60, 58, fill=col, outline=darker(col, 0.3), width=3)
        for i in range(5):
            c.arc(*P(cx - 20 + i * 8 + frame * 6, cy + 20), 40, 30, 200, 320, lighter(col, 0.25), 3)
    else:
        c.ellipse(*P(cx - 8, cy + 6), 58, 56, fill=col, outline=darker(col, 0.3), width=3)
        for i in range(7):
            x = cx - 60 + i * 18
            c.line([P(x, cy - 20), P(x + 6 - (i % 2) * 14, cy - 56)], col, 7)


@art(r"phase2_back_hair\.png")
def back_hair(c, m, row):
    c.place = (459.0, 664.0)
    customer_head_hair(c, combed=True)
    c.label = None


@art(r"Phase2_hairback_([12])\.png")
def back_hair_combing(c, m, row):
    c.place = (459.0, 664.0)
    customer_head_hair(c, combed=m.group(1) == "2", frame=int(m.group(1)))
    c.label = None


@art(r"phase2_front_hair\.png")
def front_hair(c, m, row):
    col = (110, 66, 36)
    c.poly([(10, 30), (40, 8), (90, 6), (114, 26), (100, 44), (84, 30), (64, 44), (44, 30), (24, 46)], fill=col,
           outline=darker(col, 0.3), width=2.5)
    c.label = None


@art(r"main_8shining\.png")
def sparkle_star(c, m, row):
    c.glow(45, 45, 44, (255, 255, 230), 160)
    k.star(c, 45, 45, 42, (255, 250, 220), outline=(255, 230, 140), points=4, deg=0)
    k.star(c, 45, 45, 30, WHITE, outline=(255, 240, 180), points=4, deg=45)
    c.label = None


# stitching close-up -------------------------------------------------------------------------

@art(r"Phase2_zoom-stichh_(right|left)\.png")
def closeup_stitches(c, m, row):
    col = RED if m.group(1) == "right" else (200, 40, 140)
    for i in range(10):
        y = c.h - 10 - i * 18
        c.line([(4, y), (22, y - 14)], col, 4)
        c.line([(22, y), (4, y - 14)], lighter(col, 0.2), 3)
    c.label = None
