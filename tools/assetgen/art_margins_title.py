"""The margins of the splash and the title screen: each screen's picture drawn 1792 x 1366 with
its design area at (384, 299), from the same drawing code as its 1024 x 768 background, and
cut into the four strips the game shows around the design area on a frame of another shape
("BASE-left.png", "BASE-right.png", "BASE-top.png", "BASE-bottom.png", see MarginArt)."""

import math

from registry import art
from draw import (BLUE, BROWN, DARKGREEN, DARKRED, DEEPNIGHT, GOLD, GREEN, PINK, RED, SNOW,
                  WHITE, WOOD, Canvas, darker, lighter, mix, rng)
import art_common as k
import art_menus as menus

# the whole picture and where the design area lies in it (pixels, y down)
WIDE_W, WIDE_H = 1792, 1366
OX, OY = 384, 299
AREA_W, AREA_H = 1024, 768

STRIPS = {
    "left": (0, 0, OX, WIDE_H),
    "right": (OX + AREA_W, 0, WIDE_W, WIDE_H),
    "top": (OX, 0, OX + AREA_W, OY),
    "bottom": (OX, OY + AREA_H, OX + AREA_W, WIDE_H),
}


class Shifted:
    """The design area of a wide canvas, for drawing code written for the 1024 x 768 picture:
    it draws at its own coordinates and lands at (OX, OY). Shapes wholly inside the design
    area are left out when `edges_only` is set: the background itself covers them there."""

    def __init__(self, wide, rand, edges_only=False):
        self.wide, self.rand, self.edges_only = wide, rand, edges_only
        self.w, self.h, self.name = AREA_W, AREA_H, wide.name

    @staticmethod
    def _inside(pts, pad=0):
        return all(pad < x < AREA_W - pad and pad < y < AREA_H - pad for x, y in pts)

    def _skip(self, pts, pad=4):
        return self.edges_only and self._inside(pts, pad)

    @staticmethod
    def _move(pts):
        return [(x + OX, y + OY) for x, y in pts]

    def poly(self, pts, *a, **kw):
        pts = list(pts)
        if not self._skip(pts):
            self.wide.poly(self._move(pts), *a, **kw)

    def line(self, pts, *a, **kw):
        pts = list(pts)
        if not self._skip(pts):
            self.wide.line(self._move(pts), *a, **kw)

    def rect(self, x0, y0, x1, y1, *a, **kw):
        if not self._skip([(x0, y0), (x1, y1)]):
            self.wide.rect(x0 + OX, y0 + OY, x1 + OX, y1 + OY, *a, **kw)

    def ellipse(self, cx, cy, rx, ry, *a, **kw):
        if not self._skip([(cx - rx, cy - ry), (cx + rx, cy + ry)]):
            self.wide.ellipse(cx + OX, cy + OY, rx, ry, *a, **kw)

    def circle(self, cx, cy, r, *a, **kw):
        self.ellipse(cx, cy, r, r, *a, **kw)

    def glow(self, cx, cy, r, *a, **kw):
        if not self._skip([(cx - r, cy - r), (cx + r, cy + r)]):
            self.wide.glow(cx + OX, cy + OY, r, *a, **kw)

    def vgradient(self, x0, y0, x1, y1, top, bottom, mask_pts=None):
        self.wide.vgradient(x0 + OX, y0 + OY, x1 + OX, y1 + OY, top, bottom,
                            None if mask_pts is None else self._move(mask_pts))


class Silent:
    """Takes the drawing calls of the 1024 x 768 picture and draws nothing, so that its random
    choices can be replayed up to the part the margins continue."""

    def __init__(self, name):
        self.w, self.h, self.name, self.rand = AREA_W, AREA_H, name, rng(name)

    def __getattr__(self, attr):
        return lambda *a, **kw: None


def area(x, y):
    """A point of the 1024 x 768 picture (y down) on the wide canvas."""
    return x + OX, y + OY


def cut_strip(c, wide, side):
    x0, y0, x1, y1 = STRIPS[side]
    s = wide.img.width // WIDE_W
    c.img = wide.img.crop((x0 * s, y0 * s, x1 * s, y1 * s))
    c.label = None


_wide = {}


def wide_picture(base, draw_fn):
    if base not in _wide:
        wide = Canvas(WIDE_W, WIDE_H, name=base)
        draw_fn(wide)
        _wide[base] = wide
    return _wide[base]


# splash: the snowy village at night ----------------------------------------------------------

SPLASH_HORIZON = 560
SPLASH_GROUND = 590
SPLASH_BASE = 600
SPLASH_HOUSE_SCALE = 1.3
HOUSE_COLOURS = [(70, 50, 90), (60, 60, 100), (90, 50, 60), (50, 70, 80)]
SKY_LOW = (48, 62, 130)
SKY_HIGH = (5, 8, 26)
SNOW_FAR = (236, 242, 255)
SNOW_NEAR = (196, 212, 240)


def house(c, x, base, w, h, col, rand, scale):
    """One house of the village, as art_menus.village draws it."""
    c.rect(x, base - h, x + w, base, fill=col)
    c.poly([(x - 8, base - h), (x + w / 2, base - h - 50 * scale), (x + w + 8, base - h)], fill=darker(col, 0.3))
    c.poly([(x - 8, base - h), (x + w / 2, base - h - 50 * scale), (x + w + 8, base - h),
            (x + w / 2, base - h - 38 * scale)], fill=(240, 245, 255))
    for wx in range(2):
        for wy in range(2):
            if rand.random() < 0.7:
                x0 = x + w * (0.2 + 0.4 * wx)
                y0 = base - h + h * (0.2 + 0.38 * wy)
                c.rect(x0, y0, x0 + w * 0.18, y0 + h * 0.2, fill=(255, 214, 120))


def splash_village_ends():
    """The first and the last house of the splash's village: where the margins' houses go on."""
    silent = Silent("Default.png")
    menus.night_sky(silent, SPLASH_HORIZON)
    rand = silent.rand
    x, i, first, last = -20, 0, None, None
    s = SPLASH_HOUSE_SCALE
    while x < AREA_W:
        w = rand.uniform(90, 150) * s
        rand.uniform(70, 130)
        for _ in range(4):
            rand.random()
        if first is None:
            first = (x, i)
        last = (x + w, i)
        x += w + rand.uniform(10, 40) * s
        i += 1
    return first, last


def ground_y(x):
    """The top of the splash's snow at x of the 1024 x 768 picture (art_menus.snowy_ground)."""
    i = x * 32 / AREA_W
    return SPLASH_GROUND + 14 * math.sin(i * 0.9) + 8 * math.sin(i * 2.3)


def draw_splash_wide(c):
    rand = rng(c.name, "splash")
    # the sky: darker towards the top, the splash's own gradient over the design area's rows
    c.vgradient(0, 0, WIDE_W, OY, SKY_HIGH, DEEPNIGHT)
    c.vgradient(0, OY, WIDE_W, OY + SPLASH_HORIZON, DEEPNIGHT, SKY_LOW)
    c.rect(0, OY + SPLASH_HORIZON, WIDE_W, OY + SPLASH_BASE + 10, fill=SKY_LOW)
    for _ in range(220):
        x, y = rand.uniform(0, WIDE_W), rand.uniform(0, OY + SPLASH_HORIZON * 0.8)
        if OX < x < OX + AREA_W and y > OY:
            continue
        c.circle(x, y, rand.uniform(0.6, 1.8), fill=(255, 255, 230, rand.randint(120, 255)))
    # a few bigger stars twinkling high up, for a tall screen
    for x, y, r in ((120, 80, 7), (560, 150, 6), (1010, 60, 8), (1330, 190, 6), (1650, 110, 7),
                    (260, 420, 5), (1540, 470, 5)):
        c.glow(x, y, r * 4, (255, 250, 210), 110)
        k.star(c, x, y, r, (255, 250, 225), outline=(255, 236, 170), points=4, deg=0)
    # the moon's glow reaches a little over the top edge
    Shifted(c, rand, edges_only=True).glow(860, 120, 140, (255, 250, 210), 90)

    # the village: the splash's own houses at both ends, more of them further out
    s = SPLASH_HOUSE_SCALE
    silent = Silent("Default.png")
    menus.night_sky(silent, SPLASH_HORIZON)
    menus.village(Shifted(c, silent.rand, edges_only=True), SPLASH_BASE, s)
    (x_first, i_first), (x_last, i_last) = splash_village_ends()
    x, i = x_first + OX, i_first
    while x > 0:
        i -= 1
        w = rand.uniform(90, 150) * s
        h = rand.uniform(70, 130) * s
        x -= w + rand.uniform(10, 40) * s
        house(c, x, OY + SPLASH_BASE, w, h, HOUSE_COLOURS[i % 4], rand, s)
    x, i = x_last + OX + rand.uniform(10, 40) * s, i_last
    while x < WIDE_W:
        i += 1
        w = rand.uniform(90, 150) * s
        h = rand.uniform(70, 130) * s
        house(c, x, OY + SPLASH_BASE, w, h, HOUSE_COLOURS[i % 4], rand, s)
        x += w + rand.uniform(10, 40) * s

    # the snow, the splash's hills going on both ways, then down to the near snow
    pts = [(0, WIDE_H)]
    for i in range(-12, 45):
        pts.append(area(i * 32, ground_y(i * 32)))
    pts.append((WIDE_W, WIDE_H))
    c.poly(pts, fill=SNOW_FAR)
    c.vgradient(0, OY + SPLASH_GROUND + 20, WIDE_W, OY + AREA_H, SNOW_FAR + (0,), SNOW_NEAR)
    c.vgradient(0, OY + AREA_H, WIDE_W, OY + AREA_H + 90, SNOW_NEAR, (188, 205, 238))
    c.vgradient(0, OY + AREA_H + 90, WIDE_W, WIDE_H, (188, 205, 238), (214, 226, 248))
    # snow banks coming closer, each whiter than the one behind, with a small fir or two
    firs = {0: ((560, 110, 170), (1250, 120, 180)), 1: (), 2: ((262, 130, 140), (1480, 130, 140))}
    for j, (base, amp, col) in enumerate(((1120, 16, (228, 236, 252)), (1200, 20, (240, 245, 255)),
                                          (1290, 18, (250, 252, 255)))):
        phase = 1.3 * j + 0.4
        top = [(x, base + amp * math.sin(x / 170 + phase) + amp * 0.5 * math.sin(x / 61 + 2 * phase))
               for x in range(-20, WIDE_W + 21, 12)]
        for x, w, h in firs[j]:
            y = base + amp * math.sin(x / 170 + phase) + amp * 0.5 * math.sin(x / 61 + 2 * phase)
            k.fir_tree(c, x, y - h + 12, w * 0.62, h)
        c.poly([(x, y + 7) for x, y in top] + [(WIDE_W + 20, WIDE_H + 5), (-20, WIDE_H + 5)],
               fill=(170, 190, 228, 150))
        c.poly(top + [(WIDE_W + 20, WIDE_H + 5), (-20, WIDE_H + 5)], fill=col)
    for _ in range(60):
        x, y = rand.uniform(0, WIDE_W), rand.uniform(OY + AREA_H + 40, WIDE_H)
        k.star(c, x, y, rand.uniform(2.5, 4.5), (255, 255, 255, 230), outline=(200, 220, 255), points=4, deg=0)

    # fir trees in the side margins, lit like the splash's two
    k.fir_tree(c, 150, OY + 400, 190, 290, lights=12, frame=2, rng=rng(c.name, "tree-left"))
    k.fir_tree(c, 300, OY + 470, 110, 170, lights=6, frame=1, rng=rng(c.name, "tree-left-small"))
    k.fir_tree(c, 1650, OY + 390, 200, 300, lights=12, frame=0, rng=rng(c.name, "tree-right"))
    k.fir_tree(c, 1500, OY + 480, 100, 160, lights=6, frame=2, rng=rng(c.name, "tree-right-small"))

    # falling snow over all of it
    for _ in range(520):
        x, y = rand.uniform(0, WIDE_W), rand.uniform(0, WIDE_H)
        r = rand.uniform(1.0, 3.5)
        c.circle(x, y, r, fill=(255, 255, 255, rand.randint(150, 240)))


@art(r"margin-splash-(left|right|top|bottom)\.png")
def splash_margin(c, m, row):
    cut_strip(c, wide_picture("margin-splash", draw_splash_wide), m.group(1))


# title: the living room ------------------------------------------------------------------------

WALL = (150, 28, 40)
WALL_STRIPE = (162, 36, 48)
WALL_STAR = (250, 214, 120, 140)
RAIL_TOP, FLOOR_TOP = 540, 566
CEILING = (246, 236, 222)
# the lights hang from (512, 783) of the design, 1.15 times as wide as their picture
WIRE_TOP = AREA_H - 783
WIRE_STRETCH = 1.15
WIRE_PERIOD = 128


def title_wall(c):
    """The title's wallpaper over the whole height above the rail, stripes and stars in
    step with art_menus.wallpaper."""
    c.rect(0, 0, WIDE_W, OY + RAIL_TOP + 20, fill=WALL)
    x = 0
    while x < WIDE_W:
        c.rect(x, 0, x + 32, OY + RAIL_TOP + 20, fill=WALL_STRIPE)
        x += 64
    for n in range(-3, 5):
        yy = 40 + 110 * n
        for xx in range(48 + (n % 2) * 32 - 4 * 128, AREA_W + 4 * 128, 128):
            wx, wy = area(xx, yy)
            if 0 <= wx <= WIDE_W and 0 <= wy:
                k.star(c, wx, wy, 9, WALL_STAR)


def title_floor(c):
    """The title's floor (art_menus.wood_floor) going on to both sides and to the bottom."""
    top, bottom = FLOOR_TOP, AREA_H
    dark, near = darker(WOOD, 0.15), WOOD
    c.vgradient(0, OY + top, WIDE_W, OY + bottom, dark, near)
    rows_below = (WIDE_H - OY - bottom) / (bottom - top)
    nearest = tuple(min(255, int(round(n + (n - d) * rows_below))) for n, d in zip(near, dark))
    c.vgradient(0, OY + bottom, WIDE_W, WIDE_H, near, nearest)
    line_col = darker(WOOD, 0.35)
    i = 1
    while True:
        y = top + (bottom - top) * (i / 9) ** 1.3
        if y + OY > WIDE_H + 2:
            break
        if i == 9:
            # this joint lies on the design area's bottom edge, where the background stops
            # short of it: the margin shows it whole, just below
            y += 1
        c.line([(0, y + OY), (WIDE_W, y + OY)], line_col, 2)
        i += 1
    seam_col = darker(WOOD, 0.25)
    mid = AREA_W / 2
    far = (WIDE_H - OY - top) / (bottom - top)
    for i in range(-60, 80):
        x = i * 70
        xt = mid + (x - mid) * 0.55
        xb = xt + (x - xt) * far
        if max(xt, xb) < -OX - 10 or min(xt, xb) > AREA_W + OX + 10:
            continue
        c.line([area(xt, top), area(xb, top + (bottom - top) * far)], seam_col, 1.5)


def title_ceiling(c):
    """Where the wall meets the ceiling, high above the lights: a moulding and a fir garland
    with red bows."""
    c.vgradient(0, 0, WIDE_W, 30, darker(CEILING, 0.06), CEILING)
    c.rect(0, 30, WIDE_W, 46, fill=lighter(WOOD, 0.15))
    c.rect(0, 46, WIDE_W, 54, fill=darker(WOOD, 0.2))
    c.rect(0, 54, WIDE_W, 60, fill=(120, 20, 30))
    swag = 224
    for j in range(WIDE_W // swag + 1):
        x0 = j * swag
        pts = [(x0 + t * swag / 16, 66 + 54 * math.sin(math.pi * t / 16)) for t in range(17)]
        c.line(pts, (24, 96, 46), 22)
        c.line(pts, (40, 130, 64), 12)
        for t in range(1, 16, 2):
            x, y = pts[t]
            c.circle(x, y + 4, 4, fill=[RED, GOLD, WHITE][(j + t) % 3])
    for j in range(WIDE_W // swag + 2):
        x = j * swag
        c.ellipse(x - 13, 70, 13, 9, fill=RED, outline=DARKRED, width=2, deg=20)
        c.ellipse(x + 13, 70, 13, 9, fill=RED, outline=DARKRED, width=2, deg=-20)
        c.poly([(x - 3, 72), (x - 14, 104), (x - 5, 100)], fill=RED, outline=DARKRED, width=2)
        c.poly([(x + 3, 72), (x + 14, 104), (x + 5, 100)], fill=RED, outline=DARKRED, width=2)
        c.circle(x, 71, 7, fill=DARKRED)


def wire_y(ix):
    """The lights' wire at x of their picture (art_menus.title_wire)."""
    t = (ix % WIRE_PERIOD) / WIRE_PERIOD
    return 22 + 40 * 4 * t * (1 - t)


def title_lights(c):
    """The string of lights the title hangs along its top edge, going on to both sides: drawn
    in the lights' own picture units, then stretched like the sprite. The bulbs shine as in the
    lights' first frame."""
    cols = [RED, GOLD, (90, 210, 120), BLUE, PINK, (255, 140, 40)]
    ix0, ix1 = -512, 1536
    strip = Canvas(ix1 - ix0, 140, name=c.name)
    pts = [(ix - ix0, wire_y(ix)) for ix in range(ix0, ix1 + 1, 8)]
    strip.line(pts, (30, 70, 40), 4)
    for i in range(ix0 // 64, ix1 // 64):
        ix = (i + 0.5) * 64
        k.bulb(strip, ix - ix0, wire_y(ix) + 16, 11, cols[i % len(cols)], lit=i % 3 != 2)
    s = c.img.width // WIDE_W
    img = strip.img.resize((int(strip.img.width * WIRE_STRETCH), strip.img.height))
    # picture x 512 is design x 512; picture y 0 is design y 783
    left = (OX + AREA_W / 2 - (AREA_W / 2 - ix0) * WIRE_STRETCH) * s
    c.img.alpha_composite(img, (int(round(left)), int(round((OY + WIRE_TOP) * s))))


def title_corners(c):
    """What stands in the side margins: a wreath and a pile of gifts on the left, a framed
    snowy picture and a little potted tree on the right."""
    # left wall: a wreath with a bow
    wx, wy = area(-200, 250)
    for a in range(0, 360, 15):
        r = math.radians(a)
        c.circle(wx + 62 * math.cos(r), wy + 62 * math.sin(r), 22, fill=GREEN if a % 30 else (30, 120, 56),
                 outline=DARKGREEN, width=2)
    for a in range(10, 360, 40):
        r = math.radians(a)
        c.circle(wx + 64 * math.cos(r), wy + 64 * math.sin(r), 7, fill=RED, outline=DARKRED, width=1.5)
    c.ellipse(wx - 18, wy + 62, 20, 12, fill=RED, outline=DARKRED, width=2, deg=20)
    c.ellipse(wx + 18, wy + 62, 20, 12, fill=RED, outline=DARKRED, width=2, deg=-20)
    c.circle(wx, wy + 62, 9, fill=DARKRED)
    c.line([(wx, wy - 70), (wx, wy - 100)], GOLD, 3)
    c.circle(wx, wy - 102, 4, fill=GOLD)
    # left floor: gifts
    gx, gy = area(-250, 640)
    k.gift(c, gx + 110, gy - 70, gx + 190, gy + 6, RED, SNOW)
    k.gift(c, gx - 10, gy - 96, gx + 100, gy, GREEN, GOLD, bow=False)
    k.gift(c, gx + 20, gy - 150, gx + 90, gy - 96, GOLD, RED)
    c.ellipse(gx + 90, gy + 6, 120, 10, fill=(60, 30, 10, 60))
    # right wall: a framed picture of a snowman on a hill
    px, py = area(1024 + 160, 210)
    c.rect(px - 92, py - 112, px + 92, py + 112, fill=GOLD, outline=darker(GOLD, 0.35), width=3, r=6)
    c.paste(snowman_picture(c.name), px, py)
    # right floor: a little tree in a pot
    tx, ty = area(1024 + 300, 580)
    k.fir_tree(c, tx, ty - 230, 150, 210, lights=10, frame=1, star_r=12, trunk=False,
               rng=rng(c.name, "potted"))
    c.poly([(tx - 44, ty - 30), (tx + 44, ty - 30), (tx + 34, ty + 40), (tx - 34, ty + 40)],
           fill=RED, outline=DARKRED, width=3)
    c.rect(tx - 50, ty - 36, tx + 50, ty - 18, fill=GOLD, outline=darker(GOLD, 0.35), width=2)
    c.ellipse(tx, ty + 44, 70, 9, fill=(60, 30, 10, 70))


def snowman_picture(name):
    """The picture in the frame on the right wall: a snowman on a hill under a night sky."""
    p = Canvas(152, 192, name=name)
    p.vgradient(0, 0, 152, 192, (24, 34, 90), (70, 90, 160))
    p.ellipse(76, 230, 130, 80, fill=SNOW)
    x, y = 76, 96
    p.circle(x, y + 30, 30, fill=WHITE, outline=(200, 210, 230), width=2)
    p.circle(x, y - 18, 21, fill=WHITE, outline=(200, 210, 230), width=2)
    p.circle(x - 7, y - 22, 2.5, fill=(30, 30, 30))
    p.circle(x + 7, y - 22, 2.5, fill=(30, 30, 30))
    p.poly([(x, y - 16), (x + 16, y - 13), (x, y - 11)], fill=(240, 130, 40))
    p.rect(x - 22, y - 2, x + 22, y + 5, fill=RED)
    p.rect(x - 16, y - 58, x + 16, y - 38, fill=(30, 30, 40))
    p.rect(x - 24, y - 40, x + 24, y - 35, fill=(30, 30, 40))
    for sx, sy in ((-50, -70), (40, -75), (-30, -40), (55, -20), (-60, 10), (20, -85), (60, 40)):
        p.circle(x + sx, y + sy, 2.5, fill=WHITE)
    return p


def draw_title_wide(c):
    title_wall(c)
    title_ceiling(c)
    c.rect(0, OY + RAIL_TOP, WIDE_W, OY + FLOOR_TOP, fill=darker(WOOD, 0.2))
    title_floor(c)
    title_corners(c)
    title_lights(c)


@art(r"margin-title-(left|right|top|bottom)\.png")
def title_margin(c, m, row):
    cut_strip(c, wide_picture("margin-title", draw_title_wide), m.group(1))
