"""The makeover level: the boy with eye openings, his eyes, and the items he can wear
(hair, eye colours, beards, earrings, goggles) with their list thumbnails, panels and
buttons. The boy shares the spa face, so the spa head ("phase1_Character_1.png") is his hair
base; all parts are drawn in character-layer design coordinates through their placement."""

import math

from registry import art
from draw import (BLACK, CREAM, DARKGOLD, DARKRED, GOLD, GREEN, PURPLE, RED, SKIN, SKIN_SHADE, SNOW, WHITE, Canvas, darker, lighter, star_pts, superellipse_pts)
import art_common as k

# the boy's face, content-layer design units (y up)
FACE_C = (567.0, 440.0)
FACE_A, FACE_B, FACE_N = 160.0, 205.0, 2.4
EAR_L, EAR_R = (410.0, 462.0), (724.0, 470.0)
HAIRLINE = 625.0
EYE_L, EYE_R = (520.0, 478.0), (660.0, 496.0)
MOUTH = (588.0, 330.0)
NOSE = (592.0, 418.0)
BODY_AT = (511.03, 386.92)
HAIR_AT = (514.918274, 522.700439)
BEARD_AT = (561.935425, 313.069031)
GOGGLE_AT = (542.966431, 488.73465)
EARRING_AT = (393.160217, 379.946808)

EYE_COLORS = {0: (88, 56, 36), 1: (60, 130, 230), 2: (50, 160, 80), 3: (150, 110, 50), 4: (140, 80, 200),
              5: (170, 176, 190), 6: (30, 160, 160), 7: (230, 150, 30)}


def face_pts(c, inset=0.0):
    return [c.P(x, y) for x, y in superellipse_pts(FACE_C[0], FACE_C[1], FACE_A - inset, FACE_B - inset, FACE_N)]


def card(c, x0=3, y0=3, x1=None, y1=None, fill=CREAM):
    x1 = c.w - 3 if x1 is None else x1
    y1 = c.h - 3 if y1 is None else y1
    c.rect(x0 + 2, y0 + 3, x1 + 2, y1 + 3, fill=(0, 0, 0, 50), r=14)
    c.rect(x0, y0, x1, y1, fill=GOLD, r=14)
    c.rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, fill=fill, r=11)


# the boy ----------------------------------------------------------------------------------

@art(r"makeup_character\.png")
def boy(c, m, row):
    c.place = BODY_AT
    jumper = (196, 34, 48)
    nx, ny = c.P(585, 250)
    c.poly([(nx - 58, ny - 20), (nx + 56, ny - 20), (nx + 64, ny + 70), (nx - 68, ny + 70)], fill=SKIN, outline=SKIN_SHADE, width=3)
    x0, yb = c.P(236, 20)
    x1, ys = c.P(786, 200)
    c.poly([(x0, yb), (x0 + 10, ys + 40), (x0 + 80, ys - 10), (nx - 70, ys - 28), (nx + 70, ys - 28), (x1 - 80, ys - 10), (x1 - 10, ys + 40),
            (x1, yb)], fill=jumper, outline=darker(jumper, 0.3), width=4)
    c.poly([(nx - 70, ys - 28), (nx, ys + 30), (nx + 70, ys - 28), (nx + 56, ys - 40), (nx, ys + 6), (nx - 56, ys - 40)], fill=GREEN)
    for i in range(5):
        k.snowflake(c, x0 + 70 + i * 104, ys + 100 + (i % 2) * 40, 18, WHITE)
    c.rect(x0 + 4, yb - 60, x1 - 4, yb - 30, fill=WHITE)
    for i in range(20):
        x = x0 + 10 + i * 27
        c.poly([(x, yb - 60), (x + 13, yb - 44), (x, yb - 30)], fill=GREEN)
    for ear in (EAR_L, EAR_R):
        x, y = c.P(*ear)
        c.ellipse(x, y, 24, 36, fill=SKIN, outline=SKIN_SHADE, width=3)
        c.ellipse(x, y, 11, 20, fill=SKIN_SHADE)
    c.poly(face_pts(c), fill=SKIN, outline=SKIN_SHADE, width=3)
    for cheek in ((480, 400), (690, 410)):
        x, y = c.P(*cheek)
        c.ellipse(x, y, 32, 20, fill=(248, 140, 140, 130))
    # soft arched brows well above the big eyes
    for at in (EYE_L, EYE_R):
        x, y = c.P(at[0], at[1] + 44)
        c.arc(x, y + 12, 34, 16, 205, 335, (110, 66, 34), 7)
    # a button nose
    px, py = c.P(*NOSE)
    c.arc(px, py, 13, 9, 20, 160, SKIN_SHADE, 4)
    c.ellipse(px - 2, py - 2, 5, 3, fill=(255, 255, 255, 110))
    mx, my = c.P(*MOUTH)
    upper = [(mx - 44 + 88 * t / 20, my - 4 + 5 * (1 - ((t - 10) / 10) ** 2)) for t in range(21)]
    lower = [(mx + 44 - 88 * t / 20, my - 4 + 30 * (1 - ((t - 10) / 10) ** 2)) for t in range(21)]
    c.poly(upper + lower, fill=(150, 30, 44), outline=DARKRED, width=3)
    c.poly([(mx - 34, my), (mx + 34, my), (mx + 28, my + 9), (mx - 28, my + 9)], fill=WHITE)
    c.ellipse(mx, my + 19, 18, 6, fill=(236, 110, 130))
    # big round eye openings with a lash line over the top
    for at in (EYE_L, EYE_R):
        x, y = c.P(*at)
        c.arc(x, y, 33, 29, 195, 345, BLACK, 4.5)
        c.cut(ellipse=(x, y, 30, 26))
    # the bare scalp stays open so the hair base (or a hair style) shows there
    scalp = [c.P(FACE_C[0] - FACE_A - 20, FACE_C[1] + FACE_B + 20), c.P(FACE_C[0] + FACE_A + 20, FACE_C[1] + FACE_B + 20),
             c.P(FACE_C[0] + FACE_A + 20, HAIRLINE - 30), c.P(FACE_C[0] + 60, HAIRLINE - 4), c.P(FACE_C[0], HAIRLINE),
             c.P(FACE_C[0] - 70, HAIRLINE - 6), c.P(FACE_C[0] - FACE_A - 20, HAIRLINE - 36)]
    c.cut(pts=scalp)
    c.label = "bl"


@art(r"makeup_character_Shadow\.png")
def boy_shadow(c, m, row):
    c.place = BODY_AT
    x, y = c.P(511, 30)
    c.ellipse(x, y, 270, 26, fill=(0, 0, 0, 70))
    c.ellipse(x, y, 200, 16, fill=(0, 0, 0, 50))
    c.label = "tl"


@art(r"makeup_character_eye_white\.png")
def boy_eye_whites(c, m, row):
    c.place = BODY_AT
    for at in (EYE_L, EYE_R):
        x, y = c.P(*at)
        c.ellipse(x, y, 33, 29, fill=WHITE)
        c.arc(x, y + 4, 30, 22, 20, 160, (220, 220, 230), 3)
    c.label = None


def eyeball(c, cx, cy, r, col):
    c.circle(cx, cy, r, fill=darker(col, 0.25))
    c.circle(cx, cy, r * 0.86, fill=col)
    for i in range(10):
        a = 2 * math.pi * i / 10
        c.line([(cx + math.cos(a) * r * 0.4, cy + math.sin(a) * r * 0.4), (cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8)],
               lighter(col, 0.3), max(1, r * 0.08))
    c.circle(cx, cy, r * 0.42, fill=BLACK)
    c.circle(cx - r * 0.3, cy - r * 0.32, r * 0.24, fill=WHITE)
    c.circle(cx + r * 0.34, cy + r * 0.3, r * 0.1, fill=WHITE)


@art(r"makeup_default_eyeball_[LR]\.png", r"makeup_eyeball(\d)_[LR]\.png")
def boy_eyeball(c, m, row):
    n = int(m.group(1)) if m.groups() and m.group(1) else 0
    eyeball(c, 17, 17, 15, EYE_COLORS[n])


# hair -------------------------------------------------------------------------------------

HAIR = {0: (104, 62, 30), 1: (244, 206, 70), 2: (206, 84, 36), 3: (30, 26, 30), 4: (120, 70, 34), 5: (50, 110, 230),
        6: (200, 204, 214)}


def scalp_cap(c, col, top_extra=18, side_drop=40):
    """Hair covering the whole scalp region above the hairline, following the head."""
    pts = []
    for i in range(41):
        t = math.pi * i / 40
        x = FACE_C[0] - (FACE_A + 12) * math.cos(t)
        y = FACE_C[1] + (FACE_B + top_extra) * math.sin(t) ** 0.6
        pts.append(c.P(x, max(y, HAIRLINE - side_drop)))
    pts += [c.P(FACE_C[0] + FACE_A + 12, HAIRLINE - side_drop), c.P(FACE_C[0] + 70, HAIRLINE - 14), c.P(FACE_C[0], HAIRLINE - 8),
            c.P(FACE_C[0] - 80, HAIRLINE - 16), c.P(FACE_C[0] - FACE_A - 12, HAIRLINE - side_drop)]
    c.poly(pts, fill=col, outline=darker(col, 0.3), width=3)


def hair_style(c, n):
    col = HAIR[n]
    dark = darker(col, 0.3)
    cx, top = FACE_C[0], FACE_C[1] + FACE_B
    if n == 0:
        scalp_cap(c, col, 24)
        for i in range(9):
            x = cx - 140 + i * 35
            y = top + 10 - abs(i - 4) * 8
            c.poly([c.P(x - 20, y - 10), c.P(x + 6, y + 34 + (i % 3) * 6), c.P(x + 20, y - 6)], fill=col, outline=dark, width=2)
    elif n == 1:
        scalp_cap(c, col, 16)
        for i in range(11):
            x = cx - 150 + i * 30
            h = 70 + 30 * math.sin(i * 1.3) ** 2
            c.poly([c.P(x - 20, top - 10), c.P(x + (i - 5) * 4, top + h), c.P(x + 20, top - 10)], fill=col, outline=dark, width=2)
    elif n == 2:
        for i in range(16):
            a = math.pi * i / 15
            x = cx - (FACE_A + 20) * math.cos(a)
            y = FACE_C[1] + 40 + (FACE_B - 10) * math.sin(a)
            px, py = c.P(x, y)
            c.circle(px, py, 32, fill=col, outline=dark, width=2)
        scalp_cap(c, col, 30, 50)
        for i in range(8):
            a = math.pi * (i + 0.5) / 8
            px, py = c.P(cx - 130 * math.cos(a), top - 4 + 10 * math.sin(a))
            c.arc(px, py, 16, 16, 0, 300, dark, 3)
    elif n == 3:
        for side in (-1, 1):
            x0 = cx + side * (FACE_A - 10)
            c.poly([c.P(x0, HAIRLINE), c.P(x0 + side * 50, HAIRLINE), c.P(x0 + side * 60, 260), c.P(x0 + side * 10, 250),
                    c.P(x0 - side * 4, 420)], fill=col, outline=dark, width=3)
        scalp_cap(c, col, 22, 30)
        c.poly([c.P(cx - 150, HAIRLINE - 10), c.P(cx - 20, HAIRLINE - 40), c.P(cx + 60, HAIRLINE - 16), c.P(cx + 150, HAIRLINE - 20),
                c.P(cx + 120, top), c.P(cx - 120, top)], fill=col, outline=dark, width=3)
        for i in range(5):
            c.line([c.P(cx - 100 + i * 50, top - 10), c.P(cx - 90 + i * 48, HAIRLINE - 20)], lighter(col, 0.2), 3)
    elif n == 4:
        scalp_cap(c, col, 16)
        c.poly([c.P(cx - 120, top - 20), c.P(cx - 40, top + 60), c.P(cx + 60, top + 96), c.P(cx + 170, top + 70),
                c.P(cx + 110, top + 40), c.P(cx + 150, top + 30), c.P(cx + 80, top - 10)], fill=col, outline=dark, width=3)
        for i in range(4):
            c.arc(*c.P(cx + 30 + i * 20, top + 40), 70 - i * 10, 30, 200, 330, lighter(col, 0.25), 3)
    elif n == 5:
        scalp_cap(c, (70, 56, 50), 6)
        for i in range(8):
            x = cx - 50 + i * 14
            h = 90 + 60 * math.sin(math.pi * i / 7)
            c.poly([c.P(x - 16, top - 20), c.P(x, top + h), c.P(x + 16, top - 20)], fill=col, outline=darker(col, 0.35), width=2)
        c.rect(*c.P(cx - 60, top + 4), *c.P(cx + 60, top - 30), fill=col)
    else:
        scalp_cap(c, col, 22)
        c.poly([c.P(cx - 150, HAIRLINE - 10), c.P(cx - 60, top + 30), c.P(cx + 150, top), c.P(cx + 160, HAIRLINE - 24),
                c.P(cx - 30, HAIRLINE + 20)], fill=col, outline=dark, width=3)
        c.line([c.P(cx - 60, top + 28), c.P(cx - 90, HAIRLINE + 10)], darker(col, 0.4), 4)
        for i in range(5):
            c.arc(*c.P(cx + 10 + i * 24, top - 20), 80, 24, 190, 320, lighter(col, 0.3), 3)


@art(r"makeup_default_hair\.png", r"makeup_hair(\d)\.png")
def hair(c, m, row):
    c.place = HAIR_AT
    n = int(m.group(1)) if m.groups() and m.group(1) else 0
    hair_style(c, n)
    c.label = "tl"


def drawn_boy(c):
    """The boy as the level shows him, from his SVG pictures: eye whites, the default eyeballs
    and the face with its openings over them, on a canvas placed in character-layer units."""
    from types import SimpleNamespace
    from draw import SS
    import images
    whites, face = (images.rasterise(images.svg_source(name), SimpleNamespace(file=name, width=560, height=740), SS)
                    for name in ("makeup_character_eye_white.png", "makeup_character.png"))
    x, y = c.P(BODY_AT[0] - 280, BODY_AT[1] + 370)
    at = (round(x * SS), round(y * SS))
    c.img.alpha_composite(whites, at)
    for eye in (EYE_L, EYE_R):
        eyeball(c, *c.P(*eye), 15, EYE_COLORS[0])
    c.img.alpha_composite(face, at)


def thumb_from(c, draw_fn, region, strip):
    """Draws an item on the full-size boy, crops region (design x0, y0, x1, y1) and fits it
    into strip (x0, y0, x1, y1) of the thumbnail."""
    big = Canvas(760, 900, name=c.name)
    big.place = (FACE_C[0], 480)
    draw_fn(big)
    x0, y0 = big.P(region[0], region[3])
    x1, y1 = big.P(region[2], region[1])
    from draw import SS
    im = big.img.crop((int(x0 * SS), int(y0 * SS), int(x1 * SS), int(y1 * SS)))
    sw, sh = strip[2] - strip[0], strip[3] - strip[1]
    scale = min(sw / (x1 - x0), sh / (y1 - y0))
    sub = Canvas(int(x1 - x0), int(y1 - y0), name=c.name)
    sub.img = im
    c.paste(sub, (strip[0] + strip[2]) / 2, (strip[1] + strip[3]) / 2, scale=scale)


@art(r"makeup_thumb_hair(\d)\.png")
def hair_thumb(c, m, row):
    n = int(m.group(1))
    card(c, 3, 31, c.w - 3, 119)

    def draw_fn(big):
        drawn_boy(big)
        hair_style(big, n)
    thumb_from(c, draw_fn, (380, 470, 760, 800), (14, 34, c.w - 14, 116))
    c.label = (40, 104)


@art(r"makeup_thumb_eyeball(\d)\.png")
def eye_thumb(c, m, row):
    n = int(m.group(1))
    card(c)
    for x in (50, 100):
        c.ellipse(x, 45, 24, 17, fill=WHITE, outline=BLACK, width=2)
        eyeball(c, x, 45, 13, EYE_COLORS[n])


BEARD_COL = {0: (90, 60, 40), 1: (248, 248, 252), 2: (30, 26, 30), 3: (120, 76, 40), 4: (206, 96, 40), 5: (28, 24, 28),
             6: (60, 40, 30), 7: (236, 196, 90)}


def beard_style(c, n):
    col = BEARD_COL[n]
    dark = darker(col, 0.3) if n != 1 else (200, 204, 220)
    mx, my = MOUTH
    if n == 0:
        # a shadow over the jaw that fades out towards the cheeks
        outline = superellipse_pts(FACE_C[0], FACE_C[1], FACE_A - 6, FACE_B - 6, FACE_N)
        for top in range(380, 250, -5):
            c.poly([c.P(x, y) for x, y in outline if y <= top], fill=col + (3,))
        return
    if n in (1, 4, 7):
        pts = [c.P(FACE_C[0] - 160, 430), c.P(FACE_C[0] - 150, 330)]
        bottom = 150 if n == 1 else 200
        for i in range(11):
            t = i / 10
            x = FACE_C[0] - 150 + 300 * t
            pts.append(c.P(x, bottom + 40 * (2 * t - 1) ** 2 + (12 if i % 2 else 0)))
        pts += [c.P(FACE_C[0] + 150, 330), c.P(FACE_C[0] + 160, 440), c.P(FACE_C[0] + 110, 330), c.P(FACE_C[0] - 110, 330)]
        c.poly(pts, fill=col, outline=dark, width=3)
        for i in range(8):
            x = FACE_C[0] - 110 + i * 32
            c.arc(*c.P(x, 260 - abs(i - 3.5) * 6), 18, 14, 20, 160, dark, 2.5)
        if n == 7:
            for x in (FACE_C[0] - 40, FACE_C[0] + 40):
                for j in range(4):
                    c.ellipse(*c.P(x, 190 - j * 16), 10, 9, fill=col, outline=dark, width=2)
                c.rect(*c.P(x - 10, 128), *c.P(x + 10, 118), fill=RED)
    if n == 3:
        c.poly([c.P(mx - 30, 300), c.P(mx + 30, 300), c.P(mx + 20, 230), c.P(mx, 218), c.P(mx - 20, 230)], fill=col, outline=dark, width=3)
    if n == 5:
        pts = []
        for i in range(31):
            t = math.pi * i / 30
            pts.append(c.P(FACE_C[0] - 150 * math.cos(t), FACE_C[1] - 200 * math.sin(t) ** 0.7))
        c.line(pts[2:-2], col, 14)
    if n == 6:
        c.line([c.P(mx - 40, my + 22), c.P(mx, my + 26), c.P(mx + 40, my + 22)], col, 6)
        return
    # moustache
    if n in (1, 2, 3, 4, 7):
        w = 70 if n != 2 else 60
        for side in (-1, 1):
            tip = (mx + side * (w + (30 if n == 2 else 0)), my + (44 if n == 2 else 18))
            c.poly([c.P(mx, my + 34), c.P(mx + side * w * 0.6, my + 40), c.P(*tip), c.P(mx + side * w * 0.7, my + 22), c.P(mx, my + 20)],
                   fill=col, outline=dark, width=3)
            if n == 2:
                c.circle(*c.P(tip[0], tip[1] - 8), 9, outline=col, width=5)
    if n in (1, 4, 7):
        c.cut(ellipse=(*c.P(mx, my - 8), 38, 15))


@art(r"makeup_default_beard\.png", r"makeup_beard(\d)\.png")
def beard(c, m, row):
    c.place = BEARD_AT
    n = int(m.group(1)) if m.groups() and m.group(1) else 0
    beard_style(c, n)
    c.label = "bl" if n else (4, 4)


@art(r"makeup_thumb_beard(\d)\.png")
def beard_thumb(c, m, row):
    n = int(m.group(1))
    card(c)

    def draw_fn(big):
        drawn_boy(big)
        beard_style(big, n)
    thumb_from(c, draw_fn, (400, 110, 740, 450), (8, 6, c.w - 8, c.h - 6))


EARRINGS = ["gold hoop", "silver star", "golden bell", "candy cane", "snowflake", "red bauble", "green tree"]


def earring(c, n, cx, top, s):
    c.circle(cx, top + 4 * s, 4 * s, outline=DARKGOLD, width=2 * s)
    y = top + 8 * s
    c.line([(cx, y), (cx, y + 8 * s)], DARKGOLD, 2 * s)
    y += 8 * s
    if n == 1:
        c.circle(cx, y + 20 * s, 18 * s, outline=GOLD, width=5 * s)
    elif n == 2:
        k.star(c, cx, y + 18 * s, 18 * s, (220, 226, 240))
    elif n == 3:
        k.bell(c, cx, y + 18 * s, 40 * s)
    elif n == 4:
        k.candy_cane(c, cx - 9 * s, y, 50 * s, 18 * s)
    elif n == 5:
        k.snowflake(c, cx, y + 20 * s, 18 * s, (170, 220, 255), width=3.5 * s)
    elif n == 6:
        k.bauble(c, cx, y + 24 * s, 16 * s, RED)
    else:
        k.fir_tree(c, cx, y, 36 * s, 52 * s, snowy=False, trunk=True, star_r=5 * s)


@art(r"makeup_earring(\d)\.png")
def earring_item(c, m, row):
    earring(c, int(m.group(1)), 25, 2, 1.0)
    c.label = None


@art(r"makeup_thumb_earring(\d)\.png")
def earring_thumb(c, m, row):
    n = int(m.group(1))
    card(c)
    earring(c, n, 75, 8, 0.95)


GOGGLES = {1: ((220, 40, 50), "visor"), 2: ((40, 160, 80), "round"), 3: (GOLD, "star"), 4: ((40, 110, 220), "swim"),
           5: ((240, 110, 170), "heart"), 6: ((30, 30, 36), "sun"), 7: ((240, 244, 252), "visor"), 8: (PURPLE, "aviator"),
           9: ((250, 140, 30), "sport"), 10: (RED, "candy")}


def goggles(c, n):
    col, kind = GOGGLES[n]
    lens_alpha = 200 if kind == "sun" else 110
    tint = (40, 40, 60) if kind == "sun" else lighter(col, 0.5)
    (lx, ly), (rx, ry) = c.P(*EYE_L), c.P(*EYE_R)
    strap = darker(col, 0.2) if kind not in ("round", "star", "heart", "aviator", "candy", "sun") else None
    if strap:
        c.line([(2, ly + 4), (lx, ly), (rx, ry), (c.w - 2, ry + 4)], strap, 14)
    else:
        c.line([(lx - 44, ly - 4), (8, ly + 6)], darker(col, 0.2), 6)
        c.line([(rx + 44, ry - 4), (c.w - 8, ry + 6)], darker(col, 0.2), 6)
    if kind == "visor":
        pts = [(lx - 48, ly - 30), (rx + 48, ry - 30), (rx + 52, ry + 24), ((lx + rx) / 2 + 16, (ly + ry) / 2 + 14),
               ((lx + rx) / 2 - 16, (ly + ry) / 2 + 14), (lx - 52, ly + 26)]
        c.poly(pts, fill=tint + (lens_alpha,), outline=col, width=9)
        c.line([(lx - 30, ly - 16), (rx - 20, ry - 20)], (255, 255, 255, 150), 4)
        return
    for x, y in ((lx, ly), (rx, ry)):
        if kind == "star":
            c.poly(star_pts(x, y, 46, 24, 5), fill=tint + (lens_alpha,), outline=col, width=6)
        elif kind == "heart":
            c.poly([(x, y + 34), (x - 42, y - 4), (x - 36, y - 30), (x - 14, y - 34), (x, y - 18), (x + 14, y - 34), (x + 36, y - 30),
                    (x + 42, y - 4)], fill=tint + (lens_alpha,), outline=col, width=6)
        elif kind == "aviator":
            c.poly([(x - 42, y - 26), (x + 42, y - 26), (x + 36, y + 10), (x, y + 30), (x - 34, y + 14)], fill=tint + (lens_alpha,),
                   outline=col, width=5)
        elif kind == "swim":
            c.ellipse(x, y, 40, 28, fill=tint + (lens_alpha,), outline=col, width=8)
        elif kind == "candy":
            c.circle(x, y, 36, fill=tint + (lens_alpha,))
            for i in range(12):
                a0 = 30 * i
                c.arc(x, y, 36, 36, a0, a0 + 15, RED if i % 2 == 0 else WHITE, 8)
        else:
            rw, rh = (38, 34) if kind == "round" else (44, 28)
            c.ellipse(x, y, rw, rh, fill=tint + (lens_alpha,), outline=col, width=7)
        if kind != "candy":
            c.line([(x - 20, y - 12), (x - 4, y - 20)], (255, 255, 255, 160), 4)
    c.line([(lx + 40, ly - 6), ((lx + rx) / 2, (ly + ry) / 2 - 14), (rx - 40, ry - 6)], col, 6)


@art(r"makeup_goggle(\d+)\.png")
def goggles_item(c, m, row):
    c.place = GOGGLE_AT
    goggles(c, int(m.group(1)))
    c.label = "bl"


@art(r"makeup_thumb_goggle(\d+)\.png")
def goggles_thumb(c, m, row):
    n = int(m.group(1))
    card(c)
    g = Canvas(340, 140, name=c.name)
    g.place = GOGGLE_AT
    goggles(g, n)
    c.paste(g, 75, 47, scale=0.4)


# panels and buttons ----------------------------------------------------------------------

@art(r"makeup_panel2\.png")
def list_panel(c, m, row):
    c.rect(8, 10, c.w - 2, c.h - 2, fill=(0, 0, 0, 60), r=30)
    c.rect(2, 2, c.w - 8, c.h - 8, fill=GOLD, r=30)
    c.rect(10, 10, c.w - 16, c.h - 16, fill=DARKRED, r=24)
    c.rect(16, 16, c.w - 22, c.h - 22, fill=(250, 236, 214), r=20)
    for i in range(6):
        y = 60 + i * 95
        c.line([(26, y), (c.w - 32, y)], (230, 210, 180), 2)
    k.holly(c, c.w / 2 - 3, 16, 50)
    c.label = (20, c.h - 40)


@art(r"makeup_(up|down)\.png")
def list_arrow(c, m, row):
    d = -1 if m.group(1) == "up" else 1
    c.rect(4, 4, c.w - 4, c.h - 4, fill=DARKGOLD, r=16)
    c.rect(6, 6, c.w - 6, c.h - 7, fill=RED, r=14)
    cy = c.h / 2
    c.poly([(c.w / 2 - 22, cy - 10 * d), (c.w / 2 + 22, cy - 10 * d), (c.w / 2, cy + 14 * d)], fill=WHITE, outline=DARKGOLD, width=2)
    c.label = None


@art(r"makeup_panel_(hair|eyeball|beard|earring|goggle)\.png")
def category_button(c, m, row):
    kind = m.group(1)
    c.rect(6, 8, c.w - 2, c.h - 2, fill=(0, 0, 0, 60), r=24)
    c.rect(2, 2, c.w - 6, c.h - 8, fill=GOLD, r=24)
    c.rect(8, 8, c.w - 12, c.h - 14, fill=GREEN, r=19)
    cx, cy = c.w / 2 - 2, c.h / 2 - 4
    if kind == "hair":
        for i in range(7):
            x = cx - 30 + i * 10
            c.poly([(x - 8, cy + 16), (x + 2, cy - 22 - (i % 2) * 8), (x + 8, cy + 16)], fill=HAIR[1], outline=DARKGOLD, width=1.5)
        k.comb(c, cx, cy + 20, 64, 0, (230, 120, 60))
    elif kind == "eyeball":
        c.ellipse(cx, cy, 42, 27, fill=WHITE, outline=BLACK, width=3)
        eyeball(c, cx, cy, 19, EYE_COLORS[1])
    elif kind == "beard":
        c.circle(cx, cy - 4, 30, fill=SKIN, outline=SKIN_SHADE, width=2)
        c.circle(cx - 10, cy - 12, 3, fill=BLACK)
        c.circle(cx + 10, cy - 12, 3, fill=BLACK)
        c.poly([(cx - 30, cy - 2), (cx - 18, cy + 4), (cx + 18, cy + 4), (cx + 30, cy - 2), (cx + 24, cy + 22), (cx, cy + 34),
                (cx - 24, cy + 22)], fill=SNOW, outline=(200, 204, 220), width=3)
        c.poly([(cx, cy + 2), (cx - 20, cy + 8), (cx - 14, cy), (cx, cy - 2), (cx + 14, cy), (cx + 20, cy + 8)], fill=SNOW,
               outline=(200, 204, 220), width=2)
    elif kind == "earring":
        earring(c, 3, cx, cy - 38, 1.4)
    else:
        c.circle(cx - 22, cy, 18, fill=(180, 220, 255, 160), outline=BLACK, width=4)
        c.circle(cx + 22, cy, 18, fill=(180, 220, 255, 160), outline=BLACK, width=4)
        c.line([(cx - 6, cy - 4), (cx + 6, cy - 4)], BLACK, 4)
    c.label = None


