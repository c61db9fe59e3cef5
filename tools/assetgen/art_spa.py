"""The spa level: the boy's face in parts, the dirt and masks on it, the tool panel and the
held tools. Every face sprite is drawn in content-layer design coordinates through its
placement, so that all parts line up on one face (docs/assets.md gives the geometry)."""

import math

from registry import art
from draw import (BLACK, DARKGOLD, DARKGREEN, DARKRED, GOLD, GREY, RED, SKIN, SKIN_SHADE, SNOW,
                  WHITE, WOOD, Canvas, darker, lighter, superellipse_pts)
import art_common as k

# face geometry, content-layer design units (y up)
FACE_C = (567.0, 440.0)
FACE_A, FACE_B, FACE_N = 160.0, 205.0, 2.4
EYE_L, EYE_R = (514.0, 512.0), (660.0, 526.0)
NOSE = (592.0, 440.0)
MOUTH = (585.0, 335.0)
EAR_L, EAR_R = (410.0, 462.0), (724.0, 470.0)
HAIRLINE = 625.0
HAIR_COL = (96, 58, 30)

MASK_COLORS = {1: (104, 164, 238), 2: (120, 196, 104), 3: (244, 156, 188)}

PLACES = {
    "phase1_Character_1.png": (514.92, 517.67), "phase1_Character_3.png": (514.92, 517.67),
    "phase1_Character_2.png": (511.03, 386.92), "phase1_Character_5.png": (511.03, 386.92),
    "phase1_Character_6.png": (511.03, 386.92), "phase1_Character_8.png": (511.03, 386.92),
    "phase1_Character_4.png": (537.94, 647.46), "phase1_Character_7.png": (541.02, 361.95),
    "phase1_Mask_dust_mask.png": (548.97, 448.77), "phase1_Mask_dote_mask.png": (580.9, 443.83),
    "phase1_Mask_julri_mask.png": (574.91, 472.77),
    "phase1_Mask_mask_1.png": (558.96, 437.8), "phase1_Mask_mask_2.png": (558.96, 437.8),
    "phase1_Mask_mask_3.png": (558.96, 437.8),
    "phase1_Mask_Round_1.png": (510.05, 503.73), "phase1_Mask_Round_2.png": (654.67, 510.7),
    "phase1_Mask_Under_1.png": (512.97, 483.71), "phase1_Mask_Under_2.png": (656.78, 507.7),
}
RIGHT_HAIRS = [(616.73, 579.61), (635.7, 591.52), (657.75, 591.52), (633.76, 566.64), (652.73, 574.58),
               (677.69, 571.58), (682.72, 582.61)]
LEFT_HAIRS = [(542.97, 568.58), (512.97, 574.58), (524.97, 548.64), (502.92, 546.61), (479.09, 533.64)]


def face_pts(c, inset=0.0):
    pts = superellipse_pts(FACE_C[0], FACE_C[1], FACE_A - inset, FACE_B - inset, FACE_N)
    return [c.P(x, y) for x, y in pts]


def inside_face(x, y, inset=0.0):
    dx = abs(x - FACE_C[0]) / (FACE_A - inset)
    dy = abs(y - FACE_C[1]) / (FACE_B - inset)
    return dx ** FACE_N + dy ** FACE_N <= 1.0


def placed(c, row):
    c.place = PLACES[row.file]


def eye_open(c, at, scale=1.0):
    x, y = c.P(*at)
    c.ellipse(x, y, 27 * scale, 17 * scale, fill=WHITE, outline=darker(SKIN_SHADE, 0.3), width=2)
    c.circle(x + 2, y + 1, 11 * scale, fill=(90, 150, 90))
    c.circle(x + 2, y + 1, 5.5 * scale, fill=BLACK)
    c.circle(x - 2, y - 3, 3 * scale, fill=WHITE)
    c.arc(x, y + 2, 29 * scale, 20 * scale, 195, 345, BLACK, 3.5)


def eye_closed(c, at):
    x, y = c.P(*at)
    c.ellipse(x, y, 30, 20, fill=SKIN)
    c.arc(x, y - 4, 28, 16, 20, 160, BLACK, 3.5)
    for dx in (-16, -6, 5, 15):
        c.line([(x + dx, y + 10), (x + dx * 1.2, y + 17)], BLACK, 2)


# the character ----------------------------------------------------------------------------

@art(r"phase1_Character_1\.png")
def spa_head(c, m, row):
    placed(c, row)
    for ear in (EAR_L, EAR_R):
        x, y = c.P(*ear)
        c.ellipse(x, y, 24, 36, fill=SKIN, outline=SKIN_SHADE, width=3)
        c.ellipse(x, y, 11, 20, fill=SKIN_SHADE)
    c.poly(face_pts(c), fill=SKIN, outline=SKIN_SHADE, width=3)
    scalp = blank_like(c)
    scalp.poly(face_pts(c, 2), fill=(84, 52, 30))
    for _ in range(220):
        x, y = c.rand.uniform(FACE_C[0] - FACE_A, FACE_C[0] + FACE_A), c.rand.uniform(HAIRLINE - 20, FACE_C[1] + FACE_B)
        px, py = c.P(x, y)
        scalp.circle(px, py, 1.6, fill=(60, 36, 20))
    hx0, hy0 = c.P(FACE_C[0] - FACE_A - 5, FACE_C[1] + FACE_B + 5)
    hx1, _ = c.P(FACE_C[0] + FACE_A + 5, 0)
    mid = c.P(FACE_C[0], HAIRLINE)
    scalp.keep_only([(hx0, hy0), (hx1, hy0), (hx1, mid[1] + 40), (mid[0] + 60, mid[1] + 4), (mid[0], mid[1]),
                     (mid[0] - 70, mid[1] + 6), (hx0, mid[1] + 46)])
    c.paste(scalp, c.w / 2, c.h / 2)
    for cheek in ((480, 420), (680, 430)):
        x, y = c.P(*cheek)
        c.ellipse(x, y, 30, 18, fill=(250, 150, 150, 90))
    c.label = "bl"


def blank_like(c):
    s = Canvas(c.w, c.h, name=c.name)
    s.place = c.place
    return s


@art(r"phase1_Character_2\.png")
def spa_body(c, m, row):
    placed(c, row)
    nx, ny = c.P(585, 262)
    c.poly([(nx - 62, ny - 10), (nx + 58, ny - 10), (nx + 70, ny + 120), (nx - 74, ny + 120)], fill=SKIN, outline=SKIN_SHADE, width=3)
    c.arc(nx, ny - 6, 50, 20, 20, 160, SKIN_SHADE, 4)
    sx0, sy = c.P(300, 205)
    sx1, _ = c.P(860, 205)
    c.poly([(sx0, sy + 40), (sx0 + 60, sy - 20), (nx - 80, sy - 40), (nx + 80, sy - 40), (sx1 - 60, sy - 20), (sx1, sy + 40),
            (sx1, c.h), (sx0, c.h)], fill=SNOW, outline=(200, 210, 226), width=4)
    c.poly([(nx - 80, sy - 40), (nx, sy + 110), (nx + 80, sy - 40)], fill=SKIN, outline=(200, 210, 226), width=4)
    for i in range(6):
        x = sx0 + 40 + i * 90
        c.line([(x, sy + 60), (x + 20, c.h)], (220, 228, 240), 3)
    c.label = "bl"


@art(r"phase1_Character_3\.png")
def spa_front_hair(c, m, row):
    placed(c, row)
    for i, (x, y) in enumerate(((540, 634), (560, 628), (610, 630), (632, 636), (500, 640))):
        px, py = c.P(x, y)
        c.poly([(px - 12, py - 18), (px + 10, py - 20), (px + 4 + (i % 2) * 6, py + 16), (px - 4, py + 6)], fill=HAIR_COL,
               outline=darker(HAIR_COL, 0.3), width=1.5)
    c.label = "tr"


@art(r"phase1_Character_4\.png")
def spa_turban(c, m, row):
    placed(c, row)
    body = (240, 246, 255)
    edge = (196, 206, 228)
    x0, y0 = c.P(395, 735)
    x1, y1 = c.P(735, 600)
    c.ellipse((x0 + x1) / 2, (y0 + y1) / 2 + 10, (x1 - x0) / 2, (y1 - y0) / 2, fill=body, outline=edge, width=4)
    bx, by = c.P(567, 620)
    c.poly([(x0 + 4, by - 30), (bx - 60, by - 4), (bx, by + 2), (bx + 70, by - 6), (x1 - 4, by - 36), (x1 - 20, by - 80),
            (x0 + 20, by - 80)], fill=body, outline=edge, width=4)
    for i in range(4):
        c.arc((x0 + x1) / 2 + 10, (y0 + y1) / 2 + 40 - i * 22, 150 - i * 20, 40, 200, 340, edge, 3)
    kx, ky = c.P(672, 718)
    c.circle(kx, ky, 36, fill=body, outline=edge, width=4)
    c.arc(kx, ky, 20, 20, 30, 300, edge, 3)
    c.label = "tl"


@art(r"phase1_Character_5\.png")
def spa_features(c, m, row):
    placed(c, row)
    eye_open(c, EYE_L)
    eye_open(c, EYE_R)
    for a, b, bend in (((478, 547), (548, 566), 10), ((616, 580), (692, 584), 12)):
        ax, ay = c.P(*a)
        bx, by = c.P(*b)
        mx, my = (ax + bx) / 2, (ay + by) / 2 - bend
        c.line([(ax, ay), (mx, my), (bx, by)], (74, 44, 24), 8)
    nx, ny = c.P(*NOSE)
    c.line([(nx, ny - 30), (nx + 12, ny + 6), (nx - 8, ny + 12)], SKIN_SHADE, 5)
    mx, my = c.P(*MOUTH)
    upper = [(mx - 48 + 96 * t / 20, my - 6 + 6 * (1 - ((t - 10) / 10) ** 2)) for t in range(21)]
    lower = [(mx + 48 - 96 * t / 20, my - 6 + 34 * (1 - ((t - 10) / 10) ** 2)) for t in range(21)]
    c.poly(upper + lower, fill=(150, 30, 44), outline=DARKRED, width=3)
    c.poly([(mx - 36, my - 2), (mx + 36, my - 2), (mx + 30, my + 8), (mx - 30, my + 8)], fill=WHITE)
    c.ellipse(mx, my + 20, 20, 7, fill=(236, 110, 130))
    for x, y in (upper[0], upper[-1]):
        c.arc(x, y, 6, 6, 200, 340, SKIN_SHADE, 3)
    c.label = "bl"


@art(r"phase1_Character_6\.png")
def spa_closed_eyes(c, m, row):
    placed(c, row)
    eye_closed(c, EYE_L)
    eye_closed(c, EYE_R)
    c.label = "tl"


@art(r"phase1_Character_7\.png")
def spa_collar(c, m, row):
    placed(c, row)
    pts = []
    for x in range(380, 801, 20):
        dx = (x - 590) / 210
        pts.append(c.P(x, 230 + 32 * dx * dx))
    c.poly(pts + [c.P(800, 180), c.P(380, 180)], fill=(246, 200, 216), outline=(220, 150, 176), width=4)
    for i in range(1, len(pts) - 1, 2):
        x, y = pts[i]
        c.line([(x, y + 10), (x + 4, y + 40)], (230, 170, 196), 3)
    c.label = "br"


@art(r"phase1_Character_8\.png")
def spa_back_hair(c, m, row):
    placed(c, row)
    cx, cy = c.P(567, 520)
    c.ellipse(cx, cy, 200, 200, fill=HAIR_COL)
    c.ellipse(cx - 150, cy + 120, 60, 110, fill=HAIR_COL)
    c.ellipse(cx + 150, cy + 110, 60, 110, fill=HAIR_COL)
    c.label = "tl"


# dirt, masks, drops -----------------------------------------------------------------------

def speckle(c, count, color_fn, rmin, rmax, inset=14, avoid_eyes=False):
    for _ in range(count):
        while True:
            x = c.rand.uniform(FACE_C[0] - FACE_A, FACE_C[0] + FACE_A)
            y = c.rand.uniform(FACE_C[1] - FACE_B, HAIRLINE - 8)
            if not inside_face(x, y, inset):
                continue
            if avoid_eyes and any(abs(x - ex) < 34 and abs(y - ey) < 22 for ex, ey in (EYE_L, EYE_R)):
                continue
            break
        px, py = c.P(x, y)
        r = c.rand.uniform(rmin, rmax)
        col = color_fn()
        c.ellipse(px, py, r, r * c.rand.uniform(0.7, 1.0), fill=col, deg=c.rand.uniform(0, 180))


@art(r"phase1_Mask_dust_mask\.png")
def dust_layer(c, m, row):
    placed(c, row)
    speckle(c, 22, lambda: (150, 120, 90, c.rand.randint(50, 90)), 12, 26)
    speckle(c, 90, lambda: (110, 84, 60, c.rand.randint(140, 200)), 1.5, 4)
    c.label = "tl"


@art(r"phase1_Mask_dote_mask\.png")
def dots_layer(c, m, row):
    placed(c, row)
    speckle(c, 70, lambda: (34, 28, 28, c.rand.randint(180, 240)), 2, 4.2, avoid_eyes=True)
    c.label = "bl"


@art(r"phase1_Mask_julri_mask\.png")
def spots_layer(c, m, row):
    placed(c, row)
    speckle(c, 16, lambda: (222, 60, 70, c.rand.randint(90, 130)), 10, 20, avoid_eyes=True)
    speckle(c, 30, lambda: (200, 40, 50, c.rand.randint(150, 210)), 2, 5, avoid_eyes=True)
    c.label = "tr"


@art(r"phase1_Mask_mask_([123])\.png")
def face_mask(c, m, row):
    placed(c, row)
    n = int(m.group(1))
    col = MASK_COLORS[n]
    # a little larger than the face, so that the checkpoints at its edge are under the mask too
    c.poly(face_pts(c, -4), fill=col + (238,), outline=darker(col, 0.2), width=4)
    for i in range(26):
        x = c.rand.uniform(FACE_C[0] - 130, FACE_C[0] + 130)
        y = c.rand.uniform(FACE_C[1] - 170, FACE_C[1] + 170)
        if inside_face(x, y, 30):
            px, py = c.P(x, y)
            c.arc(px, py, c.rand.uniform(14, 30), c.rand.uniform(6, 12), 200, 340, lighter(col, 0.35), 3)
    if n == 2:
        for x, y in ((500, 420), (640, 410), (560, 600), (600, 300)):
            px, py = c.P(x, y)
            c.circle(px, py, 15, fill=(100, 170, 60, 200))
            c.circle(px, py, 11, fill=(160, 220, 120, 220))
    if n == 3:
        for x, y in ((480, 440), (670, 450), (560, 590)):
            px, py = c.P(x, y)
            k.star(c, px, py, 12, (255, 230, 240), outline=(220, 120, 160))
    for at in (EYE_L, EYE_R):
        x, y = c.P(*at)
        c.cut(ellipse=(x, y, 34, 23))
    c.label = "tl"


@art(r"phase1_Mask_Round_([12])\.png")
def eye_puff(c, m, row):
    placed(c, row)
    at = EYE_L if m.group(1) == "1" else EYE_R
    x, y = c.P(*at)
    c.ellipse(x, y + 12, 36, 14, fill=(232, 150, 150, 170))
    c.arc(x, y + 10, 30, 10, 20, 160, (190, 100, 110, 220), 3)
    c.arc(x, y + 17, 26, 8, 30, 150, (190, 100, 110, 180), 2)
    c.label = None


@art(r"phase1_Mask_Under_([12])\.png")
def dark_circle(c, m, row):
    placed(c, row)
    at = EYE_L if m.group(1) == "1" else EYE_R
    x, y = c.P(at[0], at[1] - (26 if m.group(1) == "1" else 16))
    c.ellipse(x, y, 34, 13, fill=(110, 80, 124, 160))
    c.ellipse(x, y - 6, 30, 8, fill=(0, 0, 0, 0))
    c.cut(ellipse=(x, y - 9, 30, 8))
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
    c.circle(14, 14, 12, fill=(236, 110, 110, 200))
    c.circle(14, 14, 8, fill=(214, 60, 60))
    c.circle(12.5, 12, 3.5, fill=(255, 246, 214))


@art(r"phase1_Mask_water_bubble\.png")
def water_drop(c, m, row):
    c.circle(16, 16, 14.5, fill=(150, 206, 246))
    c.circle(16, 16, 14.5, outline=(80, 150, 220), width=2)
    c.circle(11, 10, 4.5, fill=WHITE)
    c.arc(16, 16, 10, 10, 20, 110, (220, 240, 255), 2)


# panel items ------------------------------------------------------------------------------

def pot(c, col, n):
    c.ellipse(65, 96, 52, 10, fill=(0, 0, 0, 60))
    c.rect(16, 40, 114, 98, fill=(240, 244, 250), outline=(160, 170, 190), width=3, r=14)
    c.ellipse(65, 40, 49, 13, fill=col, outline=darker(col, 0.3), width=3)
    c.ellipse(65, 38, 30, 7, fill=lighter(col, 0.3))
    c.rect(26, 58, 104, 84, fill=col, r=6)
    c.text(65, 71, f"MASK {n}", 13, WHITE, stroke=2, stroke_fill=darker(col, 0.4))


@art(r"phase1_Panel_mask_([123])\.png")
def panel_pot(c, m, row):
    n = int(m.group(1))
    pot(c, MASK_COLORS[n], n)
    c.label = "tl"


@art(r"phase1_Panel_brush_([123])\.png")
def panel_brush(c, m, row):
    col = MASK_COLORS[int(m.group(1))]
    c.line([(22, 106), (28, 38)], WOOD, 9)
    c.line([(20, 104), (26, 40)], lighter(WOOD, 0.3), 3)
    c.rect(18, 24, 38, 42, fill=GREY, outline=darker(GREY, 0.3), width=2, r=3)
    c.poly([(19, 26), (37, 26), (42, 4), (16, 6)], fill=col, outline=darker(col, 0.3), width=2)


def shower_head(c, cx, cy, r, deg=0):
    c.circle(cx, cy, r, fill=(210, 216, 226), outline=(120, 130, 146), width=3)
    c.circle(cx, cy, r * 0.72, fill=(180, 188, 200))
    for i in range(3):
        for j in range(3):
            c.circle(cx + (i - 1) * r * 0.3, cy + (j - 1) * r * 0.3, r * 0.07, fill=(80, 130, 200))


@art(r"phase1_Panel_shower\.png")
def panel_shower(c, m, row):
    c.line([(36, 100), (58, 70), (76, 50)], (180, 188, 200), 12)
    c.line([(16, 104), (30, 92), (36, 100)], (150, 160, 176), 6)
    shower_head(c, 90, 36, 28)
    c.circle(108, 80, 6, fill=(150, 206, 246))
    c.circle(118, 96, 5, fill=(150, 206, 246))


@art(r"phase1_Panel_towel\.png")
def panel_towel(c, m, row):
    for i, col in enumerate([(240, 170, 196), (250, 220, 230), (236, 150, 180)]):
        y = 70 - i * 22
        c.rect(14 + i * 2, y, 116 - i * 2, y + 26, fill=col, outline=darker(col, 0.2), width=2, r=8)
        c.line([(20, y + 18), (110, y + 18)], WHITE, 2)


def tweezers(c, tip, back, spread):
    (tx, ty), (bx, by) = tip, back
    for s in (-1, 1):
        c.poly([(tx, ty + s * 1.5), (bx, by + s * spread), (bx, by + s * spread + s * 14), (tx + 6, ty + s * 4)],
               fill=(200, 206, 218), outline=(110, 118, 134), width=2)
    c.rect(bx - 4, by - spread - 10, bx + 8, by + spread + 10, fill=(150, 158, 176), r=4)


def tool_plate(c):
    c.ellipse(65, 60, 58, 44, fill=(255, 255, 255, 150), outline=(255, 255, 255, 220), width=3)


@art(r"phase1_Panel_twizzer\.png")
def panel_tweezers(c, m, row):
    tool_plate(c)
    tweezers(c, (14, 60), (114, 50), 14)


@art(r"phase1_Panel_pimpul_remover\.png")
def panel_pimple_tool(c, m, row):
    tool_plate(c)
    c.line([(20, 90), (110, 24)], (200, 206, 218), 8)
    c.line([(50, 68), (80, 46)], (60, 130, 200), 12)
    c.circle(16, 93, 8, outline=(130, 138, 154), width=3)
    c.circle(114, 21, 6, outline=(130, 138, 154), width=3)


def roller(c, tip, back, scale=1.0):
    (tx, ty), (bx, by) = tip, back
    c.line([(tx + 10 * scale, ty + 10 * scale), (bx, by)], GOLD, 8 * scale)
    c.ellipse(tx, ty, 20 * scale, 11 * scale, fill=(110, 200, 150), outline=DARKGREEN, width=3, deg=-40)
    c.ellipse(tx - 4 * scale, ty - 4 * scale, 8 * scale, 4 * scale, fill=(200, 250, 220), deg=-40)


@art(r"phase1_Panel_undereye_remover\.png")
def panel_roller(c, m, row):
    tool_plate(c)
    roller(c, (34, 34), (112, 96))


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

def held_brush(c, finger, tip, col):
    (fx, fy), (tx, ty) = finger, tip
    c.line([(fx + 2, fy - 4), (tx - (tx - fx) * 0.22, ty + (fy - ty) * 0.22)], WOOD, 14)
    c.line([(fx, fy - 6), (tx - (tx - fx) * 0.24, ty + (fy - ty) * 0.24)], lighter(WOOD, 0.35), 4)
    mx, my = tx - (tx - fx) * 0.2, ty + (fy - ty) * 0.2
    c.line([(mx, my), (tx - (tx - fx) * 0.1, ty + (fy - ty) * 0.1)], GREY, 18)
    c.line([(tx - (tx - fx) * 0.1, ty + (fy - ty) * 0.1), (tx, ty)], col, 22)
    c.circle(tx, ty, 10, fill=lighter(col, 0.2))


@art(r"phase1_Use_brush_([123])\.png")
def held_brushes(c, m, row):
    n = int(m.group(1))
    w, h = c.w, c.h
    finger = {1: (0.1 * w, h - 4), 2: (0.9 * w, h - 4), 3: (0.1 * w, h - 4)}[n]
    tip = {1: (0.1 * w + 85, h - 165), 2: (0.9 * w - 50, h - 190), 3: (0.1 * w + 42, h - 150)}[n]
    held_brush(c, finger, tip, MASK_COLORS[n])
    c.label = "tr" if n == 2 else "bl"


@art(r"phase1_Use_shower\.png")
def held_shower(c, m, row):
    c.line([(38, 250), (24, 214), (40, 180), (62, 168)], (150, 160, 176), 10)
    c.line([(62, 168), (118, 82)], (190, 198, 210), 20)
    c.line([(60, 164), (114, 80)], WHITE, 5)
    shower_head(c, 148, 50, 44)
    c.label = "br"


@art(r"DummyForShower\.png")
def shower_box(c, m, row):
    c.rect(0, 0, c.w, c.h, fill=(80, 160, 255, 60), outline=(40, 100, 200, 160), width=2)
    c.label = None


@art(r"phase1_Use_towel\.png")
def held_towel(c, m, row):
    col = (240, 170, 196)
    c.poly([(30, 60), (70, 18), (130, 14), (176, 50), (186, 110), (150, 170), (100, 192), (48, 164), (18, 110)],
           fill=col, outline=darker(col, 0.25), width=4)
    for i in range(5):
        c.arc(100, 100 + i * 8, 70 - i * 8, 40, 200 + i * 5, 330, darker(col, 0.15), 3)
    c.rect(30, 70, 170, 84, fill=(250, 220, 230), r=6)
    c.label = "tl"


@art(r"phase1_Use_twizzer_([12])\.png")
def held_tweezers(c, m, row):
    tip = (6, c.h - 50)
    tweezers(c, tip, (206, c.h - 58), 20 if m.group(1) == "1" else 3)
    c.label = "tr"


@art(r"phase1_Use_pimpul_remover\.png")
def held_pimple_tool(c, m, row):
    tip = (5 + 6, c.h - 105 + 4)
    c.line([(188, c.h - 6), (tip[0] + 8, tip[1] + 6)], (200, 206, 218), 10)
    c.line([(120, c.h - 50), (160, c.h - 26)], (60, 130, 200), 16)
    c.circle(tip[0], tip[1], 9, outline=(110, 118, 134), width=4)
    c.label = "tr"


@art(r"phase1_Use_EyeBlakege_Remove\.png")
def held_roller(c, m, row):
    roller(c, (22, 28), (140, c.h - 6), 1.4)
    c.label = "br"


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


