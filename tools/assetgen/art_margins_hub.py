"""The level selection's street continued into the margins of a frame of another shape.

One wide picture of 1792 x 1366 holds the design area at (SIDE, CAP) and the street around it:
the same sky, village, snowy ground, lamps and falling snow as "bgipad.png", drawn by the same
code (the design area's part through a shifted view, with the background's own random
sequence, so that whatever crosses its edges goes on beyond them), then more of the street on
every side, and the hub's scenery that crosses the edges (the corner presents) at its place on
the screen. The four strips ("margin-hub-left.png" ...) are cut from it.
"""

import functools
import math

from registry import art
from draw import BLUE, BROWN, DEEPNIGHT, GOLD, GREEN, PURPLE, RED, SNOW, Canvas, darker, ellipse_pts, rng
import art_common as k
import art_menus as menus

# the wide picture: 21:9 wide, 3:4 tall, the design area in the middle (engine MarginArt)
SIDE, CAP = 384, 299
DESIGN_W, DESIGN_H = 1024, 768
WIDE_W, WIDE_H = DESIGN_W + 2 * SIDE, DESIGN_H + 2 * CAP

# what "bgipad.png" draws, in the design area's picture coordinates (y down)
HORIZON = 560
VILLAGE_BASE = 610
GROUND_TOP = 600
GROUND_SHADE_TOP = 620
SKY_LOW = (48, 62, 130)
GROUND_LIGHT = (236, 242, 255)
GROUND_SHADE = (196, 212, 240)
LAMPS = (190, 870)
# village() starts its row with a roof this far left of its x = 0
ROW_START = 28
MOON_GLOW = (932, 86, 160, (255, 250, 210), 70)

# strip name -> its box in the wide picture
STRIPS = {
    "left": (0, 0, SIDE, WIDE_H),
    "right": (SIDE + DESIGN_W, 0, WIDE_W, WIDE_H),
    "top": (SIDE, 0, SIDE + DESIGN_W, CAP),
    "bottom": (SIDE, CAP + DESIGN_H, SIDE + DESIGN_W, WIDE_H),
}


class Shifted:
    """A design-area-sized view of the wide canvas for the background's drawing functions:
    their point (x, y) is painted at (ox + x, oy + y), or at (ox - x, oy + y) when mirrored.
    Nothing is cut at the view's edges. `right` is the furthest x painted so far."""

    def __init__(self, wide, ox, oy, w, h, rand, mirror=False):
        self.wide, self.ox, self.oy, self.w, self.h = wide, ox, oy, w, h
        self.rand, self.mirror = rand, mirror
        self.right = -math.inf

    def at(self, x, y):
        self.right = max(self.right, x)
        return (self.ox - x if self.mirror else self.ox + x), self.oy + y

    def rect(self, x0, y0, x1, y1, **kw):
        (a, b), (c, d) = self.at(x0, y0), self.at(x1, y1)
        self.wide.rect(a, b, c, d, **kw)

    def poly(self, pts, **kw):
        self.wide.poly([self.at(x, y) for x, y in pts], **kw)

    def circle(self, cx, cy, r, **kw):
        self.wide.circle(*self.at(cx, cy), r, **kw)

    def line(self, pts, fill, width=2, **kw):
        self.wide.line([self.at(x, y) for x, y in pts], fill, width, **kw)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        (a, b), (c, d) = self.at(x0, y0), self.at(x1, y1)
        self.wide.vgradient(min(a, c), b, max(a, c), d, top, bottom)

    def glow(self, cx, cy, r, color, strength=255):
        self.wide.glow(*self.at(cx, cy), r, color, strength)


def dots(c, spots):
    """Many small round dots in one layer: (x, y, r, colour) each."""
    def paint(d, s):
        for x, y, r, col in spots:
            d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], fill=col)
    c._layer(paint)


def in_margin(x, y, pad=0):
    """Whether a point lies outside the design area (by at least pad)."""
    return (x < SIDE - pad or x > SIDE + DESIGN_W + pad or
            y < CAP - pad or y > CAP + DESIGN_H + pad)


def scatter(rand, count, box, pad, make):
    """count spots made by make(x, y) at random points of box that lie in the margins."""
    x0, y0, x1, y1 = box
    spots = []
    while len(spots) < count:
        x, y = rand.uniform(x0, x1), rand.uniform(y0, y1)
        if in_margin(x, y, pad):
            spots.append(make(x, y))
    return spots


def lamp(c, x, y):
    """A street lamp as the background draws them, its post standing on (x, y + 220)."""
    c.rect(x - 5, y, x + 5, y + 220, fill=(40, 40, 50))
    c.glow(x, y, 50, (255, 220, 140), 180)
    c.rect(x - 14, y - 20, x + 14, y + 10, fill=(255, 226, 150), outline=(40, 40, 50), width=3)


def drawn(fn, w, h, name):
    """The canvas (at drawing size) a pack picture's art function paints."""
    c = Canvas(w, h, name=name)
    fn(c, None, None)
    return c


def sky(c, rand):
    # the design area's gradient runs the full width; above it the night deepens, below the
    # horizon it goes on behind the houses of the margins
    c.vgradient(0, 0, WIDE_W, CAP, (4, 6, 22), DEEPNIGHT)
    c.vgradient(0, CAP, WIDE_W, CAP + HORIZON, DEEPNIGHT, SKY_LOW)
    for x0, x1 in ((0, SIDE), (SIDE + DESIGN_W, WIDE_W)):
        c.vgradient(x0, CAP + HORIZON, x1, CAP + GROUND_TOP + 40, SKY_LOW, (58, 72, 140))
    # stars as dense as the background's (90 over the top of its sky)
    density = 90 / (DESIGN_W * HORIZON * 0.8)
    box = (0, 0, WIDE_W, CAP + HORIZON * 0.8)
    count = int(density * (WIDE_W * (CAP + HORIZON * 0.8) - DESIGN_W * HORIZON * 0.8))
    dots(c, scatter(rand, count, box, 2, lambda x, y: (x, y, rand.uniform(0.6, 1.8),
                                                         (255, 255, 230, rand.randint(120, 255)))))
    # far, faint stars, more of them the higher the sky
    far = []
    while len(far) < 320:
        x, y = rand.uniform(0, WIDE_W), rand.uniform(0, CAP - 2)
        if rand.random() < 0.35 + 0.65 * (CAP - y) / CAP:
            far.append((x, y, rand.uniform(0.5, 1.0), (230, 235, 255, rand.randint(70, 170))))
    dots(c, far)
    # a few bright stars that twinkle in the deep sky above the street
    for x, y, r in ((520, 70, 7), (830, 160, 5), (1130, 52, 6), (1560, 120, 7), (230, 150, 6),
                    (1000, 235, 4), (90, 330, 5), (1700, 400, 5)):
        c.glow(x, y, r * 4, (255, 250, 210), 90)
        k.star(c, x, y, r, (255, 250, 220), outline=(255, 236, 170), points=4, deg=0)


def village_sides(c, centre, rand):
    """More houses of the same kind to the left and the right of the design area's row."""
    right_ox = SIDE + centre.right + rand.uniform(10, 40) + ROW_START
    menus.village(Shifted(c, right_ox, CAP, WIDE_W - right_ox + ROW_START, DESIGN_H, rand),
                  VILLAGE_BASE, 1.0)
    # mirrored, the row grows leftwards from the design area's first house
    left_ox = SIDE - ROW_START - rand.uniform(10, 40) - ROW_START
    menus.village(Shifted(c, left_ox, CAP, left_ox + ROW_START, DESIGN_H, rand, mirror=True),
                  VILLAGE_BASE, 1.0)


def ground(c):
    # the background's wavy snow line, the same function of x on beyond its edges
    pts = [(0, WIDE_H)]
    for i in range(-SIDE // 32, (DESIGN_W + SIDE) // 32 + 1):
        pts.append((SIDE + i * 32, CAP + GROUND_TOP + 14 * math.sin(i * 0.9) + 8 * math.sin(i * 2.3)))
    pts.append((WIDE_W, WIDE_H))
    c.poly(pts, fill=GROUND_LIGHT)
    c.vgradient(0, CAP + GROUND_SHADE_TOP, WIDE_W, CAP + DESIGN_H, GROUND_LIGHT + (0,), GROUND_SHADE)
    # nearer the viewer the snow lies in the lamps' shadow a little more
    c.vgradient(0, CAP + DESIGN_H, WIDE_W, WIDE_H, GROUND_SHADE, (178, 196, 234))


def drift(c, cx, cy, rx, ry):
    """A bank of snow rising from the field, its foot on cy: lit on top, a blue shadow below."""
    c.ellipse(cx + rx * 0.08, cy + ry * 0.1, rx * 0.98, ry * 0.24, fill=(150, 172, 222, 120))
    c.vgradient(cx - rx, cy - ry, cx + rx, cy + 1, (252, 253, 255), (218, 229, 250),
                mask_pts=ellipse_pts(cx, cy, rx, ry, start=180, end=360))
    c.ellipse(cx - rx * 0.3, cy - ry * 0.62, rx * 0.36, ry * 0.14, fill=(255, 255, 255, 210))


def sled_tracks(c, top):
    """Two runners' furrows sweeping across the field from its near left to its far right."""
    y0, y1 = WIDE_H + 10, top + 70
    for off in (0, 18):
        pts = []
        for i in range(41):
            t = i / 40
            pts.append((160 + 1700 * t, y0 - (y0 - y1) * t + 24 * math.sin(t * 2 * math.pi) + off * (1 - 0.5 * t)))
        c.line(pts, (160, 180, 224, 130), 3.5 - 1.5 * (off > 0))


def footprints(c, start, end, steps):
    """Steps from start (near the viewer) to end, smaller and fainter with distance, as if the
    falling snow were filling them."""
    (x0, y0), (x1, y1) = start, end
    for i in range(steps):
        t = i / (steps - 1)
        x = x0 + (x1 - x0) * t + 26 * math.sin(t * 5.0)
        y = y0 + (y1 - y0) * t
        side = -1 if i % 2 else 1
        s = 1.1 - 0.4 * t
        c.ellipse(x + side * 10 * s, y, 6 * s, 11 * s, fill=(140, 162, 214, int(220 - 130 * t)), deg=side * 8)


def buried_gift(c, x0, y0, x1, y1, color, ribbon):
    """A present sunk a little into the snow, a rim of snow round its foot."""
    k.gift(c, x0, y0, x1, y1, color, ribbon)
    c.ellipse((x0 + x1) / 2, y1, (x1 - x0) * 0.62, 9, fill=(240, 245, 255))


def near_snow(c, rand):
    """The snow field below the design area (and the corners beside it)."""
    top = CAP + DESIGN_H
    # the field is not quite even: soft hollows and rises
    for i in range(16):
        rx, ry = rand.uniform(100, 260), rand.uniform(10, 22)
        cx, cy = rand.uniform(0, WIDE_W), rand.uniform(top + ry + 12, WIDE_H)
        shade = (250, 252, 255, 50) if i % 2 else (150, 170, 222, 40)
        c.ellipse(cx, cy, rx, ry, fill=shade)
    sled_tracks(c, top)
    for cx, cy, rx, ry in ((140, top + 90, 170, 34), (640, top + 200, 230, 40), (1180, top + 120, 200, 32),
                           (1640, top + 210, 190, 38), (420, top + 270, 160, 26), (1480, top + 40, 120, 18),
                           (920, top + 60, 140, 20), (60, top + 240, 120, 30)):
        drift(c, cx, cy, rx, ry)
    # someone walked up to the house
    footprints(c, (880, WIDE_H - 10), (930, top + 40), 12)
    # candy canes stuck in the snow along the walk, presents beside it
    for x, y, h in ((760, top + 140, 70), (1080, top + 100, 64), (720, top + 200, 76), (1120, top + 190, 74)):
        k.candy_cane(c, x, y, h, 20)
        c.ellipse(x, y + h, 16, 6, fill=(240, 245, 255))
    buried_gift(c, 430, top + 150, 500, top + 206, RED, GOLD)
    buried_gift(c, 505, top + 172, 552, top + 210, BLUE, SNOW)
    buried_gift(c, 1290, top + 160, 1360, top + 218, GREEN, RED)
    buried_gift(c, 1250, top + 190, 1290, top + 222, PURPLE, GOLD)
    # glints where the moonlight catches the snow
    sparkle = scatter(rand, 180, (0, top + 10, WIDE_W, WIDE_H), 6,
                      lambda x, y: (x, y, rand.uniform(0.8, 1.8), (255, 255, 255, rand.randint(170, 255))))
    dots(c, sparkle)


def side_scenery(c):
    """A fir tree, a lamp and presents on each side of the street. The lamps stand beyond what a
    16:9 screen shows (170 on each side), so that none is cut in half at its edge."""
    base = CAP + GROUND_TOP
    tree = drawn(menus.street_tree, 200, 300, "Tree1.png")
    for x, lamp_x in ((SIDE - 300, SIDE - 205), (SIDE + DESIGN_W + 300, SIDE + DESIGN_W + 205)):
        lamp(c, lamp_x, base - 180)
        c.paste(tree, x, base - 45, scale=0.9)
    # a sled with presents on the left, a heap of presents on the right
    sx, sy = 300, base + 110
    c.line([(sx - 60, sy + 22), (sx + 60, sy + 22), (sx + 74, sy + 8)], (150, 30, 36), 5)
    for dx in (-40, 36):
        c.line([(sx + dx, sy + 22), (sx + dx, sy + 6)], (150, 30, 36), 4)
    c.rect(sx - 56, sy - 4, sx + 58, sy + 8, fill=BROWN, outline=darker(BROWN, 0.3), width=2, r=3)
    k.gift(c, sx - 44, sy - 44, sx + 4, sy - 4, GREEN, GOLD)
    k.gift(c, sx + 8, sy - 30, sx + 46, sy - 4, GOLD, RED)
    gx, gy = SIDE + DESIGN_W + 80, base + 130
    k.gift(c, gx - 30, gy - 52, gx + 34, gy, BLUE, SNOW)
    k.gift(c, gx + 30, gy - 34, gx + 72, gy, RED, GREEN)
    c.ellipse(gx + 20, gy, 64, 10, fill=(240, 245, 255))


def falling(c, rand):
    # as thick as the background's 160 flakes
    density = 160 / (DESIGN_W * DESIGN_H)
    count = int(density * (WIDE_W * WIDE_H - DESIGN_W * DESIGN_H))
    dots(c, scatter(rand, count, (0, 0, WIDE_W, WIDE_H), 4,
                    lambda x, y: (x, y, rand.uniform(1.0, 3.5), (255, 255, 255, rand.randint(150, 240)))))


def corner_presents(c):
    """"Part.png" where the hub puts it: at (1024, 0), its anchor at (0.85, 0.1) of its size."""
    w, h = 300, 200
    part = drawn(menus.corner_part, w, h, "Part.png")
    cx, cy = DESIGN_W + (0.5 - 0.85) * w, (0.5 - 0.1) * h
    c.paste(part, SIDE + cx, CAP + DESIGN_H - cy)


@functools.lru_cache(maxsize=1)
def street():
    """The whole wide picture, reduced to its pixel size."""
    c = Canvas(WIDE_W, WIDE_H, name="margin-hub")
    mine = rng("margin-hub")
    # the background's own steps, in its order, with its random sequence
    centre = Shifted(c, SIDE, CAP, DESIGN_W, DESIGN_H, rng("bgipad.png"))
    sky(c, mine)
    menus.night_sky(centre, HORIZON)
    centre.glow(*MOON_GLOW)
    centre.right = -math.inf
    menus.village(centre, VILLAGE_BASE, 1.0)
    village_sides(c, centre, mine)
    ground(c)
    near_snow(c, mine)
    for x in LAMPS:
        lamp(centre, x, 420)
    side_scenery(c)
    falling(c, mine)
    menus.falling_snow(centre, 160)
    corner_presents(c)
    return c.finish()


@art(r"margin-hub-(left|right|top|bottom)\.png")
def hub_margin(c, m, row):
    # the strip is cut from the finished wide picture: already at its size, so the canvas's
    # own reduction leaves it as it is
    c.img = street().crop(STRIPS[m.group(1)])
    c.label = None
