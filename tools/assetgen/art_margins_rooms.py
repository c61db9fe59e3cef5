"""The Christmas room of the hidden-object and tailoring levels continued around the design
area, for frames of another shape: "margin-hidden-*.png" and "margin-tailoring-*.png".

The room is drawn as one picture of 1792 x 1366 with the design area (1024 x 768) at (384, 299):
the background of "Hidden_Bg.png" (wallpaper, skirting board, wooden floor) and the room
pictures the levels hang along the top ("Ph1_Light_1.png" and "Ph1_Bg-up.png", both stretched
1.15 wide about the top centre) carried on beyond the edges, a curtain rod and a cornice above the
valance, and furniture of the room's own in the side margins: a fireplace and a door for the
hidden objects, the tailor's fabric shelf, dress form and mirror for the tailoring. Nothing in
the margins looks like one of the seven things to find, since a touch there does nothing.
Each strip is drawn straight onto its own canvas through `Shifted`, which moves the room's
design-picture coordinates (origin at the design area's top left, y down) onto the strip."""

import math
import random

from PIL import Image

from registry import art
from draw import (BROWN, CREAM, DARKGOLD, DARKGREEN, DARKRED, GOLD, GREEN, ICE, PINK, RED, SNOW,
                  WHITE, WOOD, BLUE, Canvas, darker, lighter)
from art_menus import fireplace, wallpaper, window_view
import art_common as k

DESIGN_W, DESIGN_H = 1024, 768
SIDE_W, CAP_H = 384, 299
ROOM_W, ROOM_H = DESIGN_W + 2 * SIDE_W, DESIGN_H + 2 * CAP_H
# Each strip's box in the room picture.
STRIPS = {
    "left": (0, 0, SIDE_W, ROOM_H),
    "right": (SIDE_W + DESIGN_W, 0, ROOM_W, ROOM_H),
    "top": (SIDE_W, 0, SIDE_W + DESIGN_W, CAP_H),
    "bottom": (SIDE_W, CAP_H + DESIGN_H, SIDE_W + DESIGN_W, ROOM_H),
}
# The room's extent in design-picture coordinates.
LEFT, TOP, RIGHT, BOTTOM = -SIDE_W, -CAP_H, DESIGN_W + SIDE_W, DESIGN_H + CAP_H

WALL, WALL_STRIPE = (36, 110, 70), (44, 124, 80)
FLOOR = (186, 128, 74)
SKIRTING = darker(WOOD, 0.2)
WALL_FOOT = 400  # the floor starts here, under the skirting board (380..400)
FLOOR_TOP = 400
# The stretched pictures along the top: 1.15 wide about the design area's top centre.
TOP_STRETCH = 1.15
TOP_PICTURE_W = 1024
# Above the design area's top edge the valance's band goes on up to BAND_TOP, hung by rings
# from a curtain rod at ROD_Y; the top pictures' canvas starts VALANCE_UP above the edge.
VALANCE_UP = 40
BAND_TOP = -16
ROD_Y = -24


class Shifted:
    """Draws design-picture coordinates onto a canvas whose design origin lies at (ox, oy);
    shapes wholly off the canvas are left out, which changes nothing that shows."""

    PAD = 60

    def __init__(self, c, ox, oy):
        self.c, self.ox, self.oy = c, ox, oy
        self.name, self.rand = c.name, c.rand
        self.w, self.h = c.w, c.h

    def _off(self, x0, y0, x1, y1):
        p = self.PAD
        return (x1 + self.ox < -p or x0 + self.ox > self.c.w + p or
                y1 + self.oy < -p or y0 + self.oy > self.c.h + p)

    def _pts(self, pts):
        return [(x + self.ox, y + self.oy) for x, y in pts]

    def _box_off(self, pts):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return self._off(min(xs), min(ys), max(xs), max(ys))

    def poly(self, pts, *a, **kw):
        pts = list(pts)
        if not self._box_off(pts):
            self.c.poly(self._pts(pts), *a, **kw)

    def line(self, pts, *a, **kw):
        pts = list(pts)
        if not self._box_off(pts):
            self.c.line(self._pts(pts), *a, **kw)

    def rect(self, x0, y0, x1, y1, *a, **kw):
        if not self._off(min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)):
            self.c.rect(x0 + self.ox, y0 + self.oy, x1 + self.ox, y1 + self.oy, *a, **kw)

    def ellipse(self, cx, cy, rx, ry, *a, **kw):
        r = max(rx, ry)
        if not self._off(cx - r, cy - r, cx + r, cy + r):
            self.c.ellipse(cx + self.ox, cy + self.oy, rx, ry, *a, **kw)

    def circle(self, cx, cy, r, *a, **kw):
        self.ellipse(cx, cy, r, r, *a, **kw)

    def arc(self, cx, cy, rx, ry, *a, **kw):
        r = max(rx, ry)
        if not self._off(cx - r, cy - r, cx + r, cy + r):
            self.c.arc(cx + self.ox, cy + self.oy, rx, ry, *a, **kw)

    def glow(self, cx, cy, r, *a, **kw):
        if not self._off(cx - r, cy - r, cx + r, cy + r):
            self.c.glow(cx + self.ox, cy + self.oy, r, *a, **kw)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        if not self._off(x0, y0, x1, y1):
            self.c.vgradient(x0 + self.ox, y0 + self.oy, x1 + self.ox, y1 + self.oy, top, bottom)

    def paste(self, other, cx, cy, **kw):
        hw, hh = other.w * kw.get("scale", 1.0) / 2, other.h * kw.get("scale", 1.0) / 2
        if not self._off(cx - hw, cy - hh, cx + hw, cy + hh):
            self.c.paste(other, cx + self.ox, cy + self.oy, **kw)


# the room's shell: wall, skirting board, floor ---------------------------------------------

def wall(s):
    def motif(x, y):
        k.snowflake(s, x, y, 10, (255, 255, 255, 70))
    # the stripes and the rows of snowflakes keep the background's phase: 384 is six stripe
    # pairs, and the rows (every 110 from 40) alternate their offset as they do there
    wallpaper(s, LEFT, 40 - 110 * 4 - 40, RIGHT, WALL_FOOT, WALL, WALL_STRIPE, motif)
    s.rect(LEFT, 380, RIGHT, WALL_FOOT, fill=SKIRTING)


def floor(s):
    """The background's floor boards (art_menus.wood_floor on the design area) carried on below
    and to the sides: the same gradient and the same lines from the same vanishing line, each
    drawn as the background draws it down to the design area's bottom edge and continued from
    there, so that the two meet on the edge."""
    dark = darker(FLOOR, 0.15)
    span = DESIGN_H - FLOOR_TOP
    t = (BOTTOM - DESIGN_H) / span
    far = tuple(min(255, int(round(f + (f - d) * t))) for d, f in zip(dark, FLOOR))
    s.vgradient(LEFT, FLOOR_TOP, RIGHT, DESIGN_H, dark, FLOOR)
    s.vgradient(LEFT, DESIGN_H, RIGHT, BOTTOM, FLOOR, far)
    line = darker(FLOOR, 0.35)
    for i in range(1, 15):
        y = FLOOR_TOP + span * (i / 9) ** 1.3
        if i == 9:
            # the joint the formula puts on the design area's bottom edge moves a little below
            # it, so that no line runs along the edge
            y = DESIGN_H + 8
        s.line([(LEFT, y), (RIGHT, y)], line, 2)
    joint = darker(FLOOR, 0.25)
    mid = DESIGN_W / 2
    for i in range(-17, 33):
        x = i * 70
        xt = mid + (x - mid) * 0.55
        xb = x + (x - xt) * (BOTTOM - DESIGN_H) / span
        s.line([(xt, FLOOR_TOP), (x, DESIGN_H)], joint, 1.5)
        s.line([(x, DESIGN_H), (xb, BOTTOM)], joint, 1.5)


def background_furniture(s):
    """What "Hidden_Bg.png" holds inside the design area, in its order (art_menus.christmas_room):
    drawn so that the room's centre can be held against the background."""
    s.ellipse(540, 520, 300, 70, fill=(170, 40, 50))
    s.ellipse(540, 520, 270, 56, fill=(200, 60, 64), outline=GOLD, width=4)
    s.rect(40, 190, 300, 204, fill=WOOD)
    s.rect(60, 120, 100, 190, fill=(230, 220, 200), outline=BROWN, width=2)
    s.rect(230, 150, 280, 190, fill=(160, 60, 60), outline=BROWN, width=2)
    window_view(s, 420, 70, 640, 270)
    s.rect(600, 330, 720, 400, fill=BROWN, r=6)
    s.rect(590, 320, 730, 336, fill=darker(WOOD, 0.1), r=4)
    s.rect(150, 330, 420, 420, fill=(120, 40, 80), r=30)
    s.rect(170, 290, 400, 350, fill=(140, 50, 92), r=26)
    s.rect(130, 320, 180, 430, fill=(110, 36, 72), r=20)
    s.rect(390, 320, 440, 430, fill=(110, 36, 72), r=20)
    k.fir_tree(s, 930, 170, 160, 260, lights=10, star_r=14)
    k.gift(s, 880, 420, 930, 460, RED)
    k.gift(s, 950, 410, 1000, 460, BLUE)


# the top: lamp lights, valance, curtain rod, cornice ----------------------------------------

def top_pictures(s, valance_top):
    """The lamp lights (frame 1; the margins do not flicker) behind the valance, carried on to
    the room's sides, then the valance with its garland and baubles, as art_menus draws them on
    1024 x 170 (six swags, a bauble every swag). They are drawn in the pictures' own
    coordinates (u across the 1024 wide picture, y down from the top edge) on a canvas of their
    own, then stretched TOP_STRETCH wide, so that round things come out as the same ovals as
    in the level."""
    u0 = int(math.floor(u_of(LEFT))) - 40
    u1 = int(math.ceil(u_of(RIGHT))) + 40
    h = 200
    pic = Canvas(u1 - u0, h + valance_top, name=s.name)
    p = Shifted(pic, -u0, valance_top)
    # the lamp lights: k.string_lights(c, 12, 34, 12, 0, colours, r=10, phase=0, lit_every=3)
    colours = [RED, GOLD, (90, 210, 120), BLUE]
    count, seg = 12, TOP_PICTURE_W / 12
    i0, i1 = int(math.floor(u0 / seg)) - 1, int(math.ceil(u1 / seg)) + 1
    pts = []
    for j in range(i0 * 8, i1 * 8 + 1):
        x = j * seg / 8
        t = (x % seg) / seg
        pts.append((x, 12 + 34 * 4 * t * (1 - t)))
    p.line(pts, (40, 60, 40), 3)
    for i in range(i0, i1):
        k.bulb(p, (i + 0.5) * seg, 12 + 34 + 11, 10, colours[i % len(colours)], i % 3 == 0)
    # the valance: art_menus.valance with swags to both sides
    n = 6
    sw = TOP_PICTURE_W / n
    j0, j1 = int(math.floor(u0 / sw)) - 1, int(math.ceil(u1 / sw)) + 1
    for i in range(j0, j1):
        x0, x1 = i * sw, (i + 1) * sw
        edge = [(x1 - (x1 - x0) * t / 20, 40 + 70 * math.sin(math.pi * t / 20)) for t in range(21)]
        p.poly([(x0, 0), (x1, 0)] + edge, fill=DARKRED, outline=darker(DARKRED, 0.3), width=2)
        p.line(edge, GOLD, 6)
    # the band the valance hangs from, taller above the design area's top edge, on its rod
    p.rect(u0, BAND_TOP, u1, 30, fill=RED)
    p.rect(u0, 26, u1, 34, fill=GOLD)
    for i in range(j0, j1 + 1):
        x = i * sw
        k.bauble(p, x, 130, 14, [GOLD, GREEN, RED][i % 3])
        p.line([(x, 36), (x, 112)], GOLD, 2)
        k.holly(p, x, 44, 44)
    # rings of the rod over the band
    for i in range(j0 * 4, j1 * 4 + 1):
        x = i * sw / 4
        p.rect(x - 5, ROD_Y - 12, x + 5, -4, fill=DARKGOLD, r=4)
        p.rect(x - 2, ROD_Y - 8, x + 2, -8, fill=GOLD, r=2)
    wide = pic.img.resize((round(pic.img.width * TOP_STRETCH), pic.img.height), resample=Image.LANCZOS)
    pic.img, pic.w = wide, wide.width // 2
    s.paste(pic, x_of(u0) + pic.w / 2, pic.h / 2 - valance_top)


def u_of(x):
    return (x - DESIGN_W / 2) / TOP_STRETCH + TOP_PICTURE_W / 2


def x_of(u):
    return DESIGN_W / 2 + (u - TOP_PICTURE_W / 2) * TOP_STRETCH


def rod_and_cornice(s):
    s.rect(LEFT, ROD_Y - 8, RIGHT, ROD_Y + 8, fill=GOLD, outline=DARKGOLD, width=2, r=8)
    s.line([(LEFT, ROD_Y - 3), (RIGHT, ROD_Y - 3)], lighter(GOLD, 0.5), 3)
    # the cornice under the ceiling: moulding with dentils and a grain, and an evergreen
    # garland swagged along it with paper snowflakes hanging from it
    rand = random.Random("cornice")
    wood = darker(WOOD, 0.15)
    s.rect(LEFT, TOP - 10, RIGHT, TOP + 34, fill=wood)
    s.rect(LEFT, TOP + 20, RIGHT, TOP + 26, fill=lighter(wood, 0.15))
    for _ in range(120):
        x, y = rand.uniform(LEFT, RIGHT), rand.uniform(TOP - 4, TOP + 28)
        s.line([(x, y), (x + rand.uniform(30, 90), y + rand.uniform(-1, 1))], darker(wood, 0.12), 1.5)
    s.rect(LEFT, TOP + 30, RIGHT, TOP + 46, fill=darker(WOOD, 0.3))
    for x in range(LEFT - 20, RIGHT + 20, 22):
        s.rect(x, TOP + 30, x + 13, TOP + 44, fill=WOOD)
        s.rect(x, TOP + 30, x + 13, TOP + 33, fill=lighter(WOOD, 0.2))
    s.rect(LEFT, TOP + 44, RIGHT, TOP + 50, fill=darker(WOOD, 0.4))
    sw = 128
    for i in range(int(LEFT // sw) - 1, int(RIGHT // sw) + 2):
        x0, x1 = i * sw, (i + 1) * sw
        pts = [(x0 + (x1 - x0) * t / 16, TOP + 52 + 40 * math.sin(math.pi * t / 16)) for t in range(17)]
        s.line(pts, DARKGREEN, 20)
        s.line(pts, GREEN, 12)
        for j, (x, y) in enumerate(pts[1:-1:3]):
            s.circle(x, y + 2, 5, fill=[RED, GOLD, WHITE][(i + j) % 3])
        k.holly(s, x0, TOP + 50, 46)
        cx = x0 + sw / 2
        if i % 2 == 0:
            cy = TOP + 150 + 40 * (i // 2 % 2)
            s.line([(cx, TOP + 90), (cx, cy - 24)], (240, 240, 240), 1.5)
            k.snowflake(s, cx, cy, 24, SNOW, width=4)
            s.circle(cx, cy, 6, fill=SNOW)


# furniture of the side margins -----------------------------------------------------------

def shadow(s, cx, y, rx):
    s.ellipse(cx, y, rx, rx * 0.14, fill=(60, 30, 10, 70))


def floor_lamp(s, cx):
    shadow(s, cx, 448, 48)
    s.glow(cx, 170, 120, (255, 226, 150), 120)
    s.rect(cx - 4, 190, cx + 4, 440, fill=DARKGOLD)
    s.ellipse(cx, 442, 34, 9, fill=darker(WOOD, 0.4))
    s.poly([(cx - 30, 130), (cx + 30, 130), (cx + 50, 200), (cx - 50, 200)], fill=(250, 226, 170),
           outline=DARKGOLD, width=3)
    s.rect(cx - 52, 194, cx + 52, 204, fill=RED, r=4)
    s.poly([(cx - 24, 140), (cx - 8, 140), (cx - 18, 194), (cx - 38, 194)], fill=(255, 246, 220, 150))


def painting(s, x0, y0, x1, y1):
    s.rect(x0 - 10, y0 - 10, x1 + 10, y1 + 10, fill=DARKGOLD, r=4)
    s.rect(x0 - 6, y0 - 6, x1 + 6, y1 + 6, fill=GOLD, r=3)
    w, h = int(x1 - x0), int(y1 - y0)
    pic = Canvas(w, h, name=s.name)
    pic.vgradient(0, 0, w, h * 0.7, (120, 170, 220), (200, 226, 246))
    pic.poly([(0, h * 0.62), (w * 0.3, h * 0.3), (w * 0.55, h * 0.6), (w * 0.75, h * 0.35), (w, h * 0.6), (w, h), (0, h)],
             fill=(236, 242, 255))
    pic.poly([(w * 0.3, h * 0.3), (w * 0.22, h * 0.42), (w * 0.38, h * 0.42)], fill=WHITE)
    for i, x in enumerate((0.15, 0.78, 0.9)):
        k.fir_tree(pic, w * x, h * 0.45, w * 0.16, h * 0.42, lights=0, trunk=True)
    pic.rect(0, h * 0.82, w, h, fill=(224, 234, 252))
    s.paste(pic, (x0 + x1) / 2, (y0 + y1) / 2)


def hearth(s, x0, x1):
    """A fireplace against the wall with a garland on the mantel and a painting above."""
    painting(s, x0 + 14, 160, x1 - 14, 240)
    fireplace(s, x0, 290, x1, WALL_FOOT)
    s.rect(x0 - 30, WALL_FOOT, x1 + 30, WALL_FOOT + 18, fill=(150, 60, 48))
    s.rect(x0 - 30, WALL_FOOT + 14, x1 + 30, WALL_FOOT + 20, fill=(120, 46, 38))
    pts = [(x0 - 16 + (x1 - x0 + 32) * t / 24, 262 + 10 * math.sin(math.pi * t / 6) ** 2) for t in range(25)]
    s.line(pts, DARKGREEN, 16)
    s.line(pts, GREEN, 9)
    for j, (x, y) in enumerate(pts[2::4]):
        s.circle(x, y + 3, 4, fill=[RED, GOLD][j % 2])
    for x in (x0 + 6, x1 - 6):
        s.rect(x - 6, 222, x + 6, 258, fill=CREAM, outline=(220, 200, 170), width=1)
        s.glow(x, 214, 16, (255, 210, 110), 200)
        s.ellipse(x, 215, 3, 7, fill=(255, 200, 80))


def door(s, x0, x1):
    """A door to the hall with a wreath and a mat before it."""
    top = 140
    s.rect(x0 - 16, top - 16, x1 + 16, WALL_FOOT, fill=darker(WOOD, 0.25))
    s.rect(x0 - 8, top - 8, x1 + 8, WALL_FOOT, fill=lighter(WOOD, 0.15))
    s.rect(x0, top, x1, WALL_FOOT, fill=(150, 84, 44))
    for y0, y1 in ((top + 20, top + 120), (top + 140, WALL_FOOT - 20)):
        for a, b in ((x0 + 16, (x0 + x1) / 2 - 8), ((x0 + x1) / 2 + 8, x1 - 16)):
            s.rect(a, y0, b, y1, fill=(136, 74, 38), outline=darker((150, 84, 44), 0.3), width=2, r=3)
    s.circle(x1 - 18, 290, 7, fill=GOLD, outline=DARKGOLD, width=2)
    cx, cy = (x0 + x1) / 2, top + 70
    s.circle(cx, cy, 44, outline=DARKGREEN, width=26)
    s.circle(cx, cy, 44, outline=GREEN, width=16)
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(cx + 44 * math.cos(a), cy + 44 * math.sin(a), 4.5, fill=[RED, GOLD, WHITE][i % 3])
    s.poly([(cx, cy + 40), (cx - 26, cy + 26), (cx - 26, cy + 56)], fill=RED, outline=DARKRED, width=2)
    s.poly([(cx, cy + 40), (cx + 26, cy + 26), (cx + 26, cy + 56)], fill=RED, outline=DARKRED, width=2)
    s.poly([(cx - 6, cy + 42), (cx - 16, cy + 76), (cx - 4, cy + 70)], fill=RED)
    s.poly([(cx + 6, cy + 42), (cx + 16, cy + 76), (cx + 4, cy + 70)], fill=RED)
    s.circle(cx, cy + 40, 7, fill=DARKRED)
    s.poly([(x0 - 24, WALL_FOOT + 40), (x1 + 24, WALL_FOOT + 40), (x1 + 10, WALL_FOOT + 6), (x0 - 10, WALL_FOOT + 6)],
           fill=(170, 40, 50), outline=darker((170, 40, 50), 0.3), width=2)
    for x in range(int(x0), int(x1), 18):
        s.line([(x, WALL_FOOT + 12), (x - 4, WALL_FOOT + 34)], (200, 60, 64), 2)


def bookcase(s, x0, x1):
    shadow(s, (x0 + x1) / 2, WALL_FOOT + 36, (x1 - x0) * 0.6)
    top = 210
    s.rect(x0, top, x1, WALL_FOOT + 30, fill=darker(WOOD, 0.2), r=4)
    s.rect(x0 + 8, top + 8, x1 - 8, WALL_FOOT + 22, fill=darker(WOOD, 0.45))
    colours = [RED, GREEN, GOLD, BLUE, PINK, CREAM, (120, 60, 140)]
    shelves = 3
    hgt = (WALL_FOOT + 22 - top - 8) / shelves
    for j in range(shelves):
        y1 = top + 8 + hgt * (j + 1)
        x = x0 + 12
        i = j * 3
        while x < x1 - 22:
            bw = 10 + (i * 7) % 9
            bh = hgt - 14 - (i * 5) % 12
            col = colours[i % len(colours)]
            s.rect(x, y1 - 4 - bh, x + bw, y1 - 4, fill=col, outline=darker(col, 0.35), width=1.5)
            s.line([(x + 2, y1 - 4 - bh * 0.7), (x + bw - 2, y1 - 4 - bh * 0.7)], GOLD, 1.5)
            x += bw + 2
            i += 1
        s.rect(x0 + 6, y1 - 5, x1 - 6, y1 + 3, fill=darker(WOOD, 0.1))
    s.rect(x0 - 6, top - 10, x1 + 6, top + 2, fill=WOOD, r=3)
    k.holly(s, (x0 + x1) / 2, top - 8, 40)


def fabric_shelf(s, x0, x1):
    """The tailor's shelf of fabric bolts, rolled cloth standing end on in rows."""
    shadow(s, (x0 + x1) / 2, WALL_FOOT + 36, (x1 - x0) * 0.6)
    top = 180
    s.rect(x0, top, x1, WALL_FOOT + 30, fill=darker(WOOD, 0.15), r=4)
    s.rect(x0 + 8, top + 8, x1 - 8, WALL_FOOT + 22, fill=darker(WOOD, 0.45))
    cloths = [RED, (90, 170, 230), GOLD, GREEN, PINK, (150, 90, 190), CREAM, (240, 140, 60)]
    shelves = 3
    hgt = (WALL_FOOT + 22 - top - 8) / shelves
    for j in range(shelves):
        y1 = top + 8 + hgt * (j + 1)
        n = 4
        bw = (x1 - x0 - 24) / n
        for i in range(n):
            col = cloths[(j * 3 + i) % len(cloths)]
            bx0 = x0 + 12 + i * bw
            by0 = y1 - 4 - (hgt - 22)
            s.rect(bx0 + 1, by0, bx0 + bw - 1, y1 - 4, fill=col, outline=darker(col, 0.3), width=2, r=6)
            s.line([(bx0 + bw * 0.3, by0 + 3), (bx0 + bw * 0.3, y1 - 7)], lighter(col, 0.3), 3)
            if (i + j) % 2:
                for yy in range(int(by0 + 10), int(y1 - 8), 14):
                    s.line([(bx0 + 4, yy), (bx0 + bw - 4, yy + 6)], darker(col, 0.18), 2)
        s.rect(x0 + 6, y1 - 5, x1 - 6, y1 + 3, fill=darker(WOOD, 0.1))
    s.rect(x0 - 6, top - 10, x1 + 6, top + 2, fill=WOOD, r=3)
    # thread spools along the top, clear of the valance's bauble over the shelf's right end
    for i, col in enumerate([RED, GREEN, GOLD, BLUE]):
        x = x0 + 24 + i * 30
        s.rect(x - 9, top - 34, x + 9, top - 10, fill=col, outline=darker(col, 0.3), width=1.5)
        s.rect(x - 12, top - 38, x + 12, top - 32, fill=lighter(WOOD, 0.2), r=2)
        s.rect(x - 12, top - 12, x + 12, top - 8, fill=lighter(WOOD, 0.2), r=2)


def dress_form(s, cx):
    """A dress form on its stand wearing a red Christmas coat with golden buttons."""
    shadow(s, cx, 470, 62)
    s.rect(cx - 4, 330, cx + 4, 452, fill=darker(WOOD, 0.3))
    for dx in (-46, 0, 46):
        s.line([(cx, 446), (cx + dx, 466)], darker(WOOD, 0.3), 7)
    s.circle(cx, 142, 12, fill=darker(WOOD, 0.3))
    s.rect(cx - 8, 146, cx + 8, 168, fill=(210, 190, 160))
    body = [(cx - 30, 166), (cx + 30, 166), (cx + 58, 188), (cx + 52, 250), (cx + 38, 280), (cx + 56, 340),
            (cx + 60, 360), (cx - 60, 360), (cx - 56, 340), (cx - 38, 280), (cx - 52, 250), (cx - 58, 188)]
    s.poly(body, fill=RED, outline=DARKRED, width=3)
    s.poly([(cx - 30, 166), (cx, 210), (cx + 30, 166)], fill=SNOW, outline=(210, 214, 230), width=2)
    s.rect(cx - 60, 346, cx + 60, 362, fill=SNOW, r=7)
    s.rect(cx - 40, 270, cx + 40, 284, fill=(40, 30, 30))
    s.rect(cx - 10, 268, cx + 10, 286, fill=GOLD, outline=DARKGOLD, width=2)
    for y in (226, 250, 310, 330):
        s.circle(cx, y, 4.5, fill=GOLD, outline=DARKGOLD, width=1.5)
    # a tape measure over the shoulders
    s.line([(cx - 44, 176), (cx - 40, 230), (cx - 36, 300)], (250, 220, 80), 6)
    s.line([(cx + 44, 176), (cx + 40, 230), (cx + 36, 300)], (250, 220, 80), 6)
    for y in range(184, 300, 10):
        s.line([(cx - 45 + (y - 184) * 0.07, y), (cx - 40 + (y - 184) * 0.07, y)], BROWN, 1)


def mirror(s, cx):
    """A tall mirror on feet, in a gold frame."""
    shadow(s, cx, 462, 56)
    s.line([(cx - 40, 458), (cx - 30, 330)], DARKGOLD, 8)
    s.line([(cx + 40, 458), (cx + 30, 330)], DARKGOLD, 8)
    s.ellipse(cx, 316, 50, 120, fill=DARKGOLD)
    s.ellipse(cx, 316, 44, 114, fill=GOLD)
    s.ellipse(cx, 316, 36, 106, fill=(200, 226, 240))
    s.poly([(cx - 18, 226), (cx - 4, 218), (cx - 24, 346), (cx - 30, 320)], fill=(255, 255, 255, 150))
    s.poly([(cx + 8, 250), (cx + 15, 245), (cx - 2, 366), (cx - 8, 360)], fill=(255, 255, 255, 110))
    k.star(s, cx, 196, 14, GOLD)


def margin_furniture(s, level):
    floor_lamp(s, -335)
    if level == "hidden":
        hearth(s, -210, -60)
        door(s, 1130, 1250)
        bookcase(s, 1290, 1390)
    else:
        fabric_shelf(s, -230, -50)
        dress_form(s, 1140)
        mirror(s, 1280)


def wide_room(s, level, with_background=True):
    """The whole room on `s` (design-picture coordinates); with_background adds what the
    design area's own background holds."""
    wall(s)
    floor(s)
    if with_background:
        background_furniture(s)
    margin_furniture(s, level)
    s.rect(LEFT, 0, RIGHT, 18, fill=DARKGREEN)
    rod_and_cornice(s)
    top_pictures(s, VALANCE_UP)


@art(r"margin-(hidden|tailoring)-(left|right|top|bottom)\.png")
def room_margin(c, m, row):
    x0, y0, x1, y1 = STRIPS[m.group(2)]
    s = Shifted(c, SIDE_W - x0, CAP_H - y0)
    # the design area's own pieces never reach a strip
    wide_room(s, m.group(1), with_background=False)
    c.label = None
