"""The salon continued around the design area, for the spa and the makeover on screens of
another shape (engine/scene/MarginArt.h). Each level's room is drawn once as a picture of
1792 x 1366 with the design area in its middle, at offset (384, 299), and cut into the four
strips "margin-NAME-left/-right/-top/-bottom.png".

The pieces that cross the design area's edges are the level's own pictures, drawn by their own
art functions and stretched as the level stretches them: the salon wall ("Ph1_i-pad.png"), the
lights and the valance along the top ("Ph1_Light_1.png", "Ph1_Bg-up.png", both repeat every
1024 pixels) and the tool bar along the bottom ("phase1_Panel_panel.png", a board of the
counter). Beyond the edges the room goes on: the tiled wall with a porthole, a wreath,
a shelf and things on the counter at the sides, a curtain rod, a garland and the cornice above,
the cabinet under the counter and the floor below."""

import math
from functools import lru_cache
from types import SimpleNamespace

from PIL import Image

from registry import art, find
from draw import (BLUE, CREAM, DARKGOLD, DARKGREEN, DARKRED, GOLD, GREEN, ICE, PINK, RED,
                  SNOW, SS, WHITE, WOOD, Canvas, darker, lighter, rgba)
import art_common as k
import art_menus

SIDE, CAP = 384, 299
FULL_W, FULL_H = 1024 + 2 * SIDE, 768 + 2 * CAP
MID_X = FULL_W / 2

# How wide each level draws its room's pictures: the spa's content layer is squeezed to 0.85 and
# its wall, top pictures and bar are 1.2 wide in it; the makeover stretches only the top ones.
LEVELS = {
    "spa": SimpleNamespace(wall=1.02, top=1.02, bar=1.02),
    "makeover": SimpleNamespace(wall=1.0, top=1.15, bar=1.0),
}

def X(x):
    """Design x to the full picture's x."""
    return x + SIDE


def Y(y):
    """Design y (up) to the full picture's y (down)."""
    return CAP + 768 - y


def drawn(name, w, h):
    """The pack's picture name drawn by its own art function, at the painter's doubled size."""
    c = Canvas(w, h, name=name)
    fn, m = find(name)
    fn(c, m, SimpleNamespace(file=name, width=w, height=h))
    return c.img


def stretched(img, origin, sx, top):
    """A full-size layer holding img (a picture at the doubled size whose left edge is picture
    x origin) stretched sx wide about the design area's middle, its top row on the full
    picture's row top, as the level draws it."""
    a = 1 / sx
    c = SS * (512 - origin) - X(512) * SS / sx
    out = img.convert("RGBa").transform((FULL_W * SS, FULL_H * SS), Image.AFFINE,
                                         (a, 0, c, 0, 1, -top * SS), resample=Image.BICUBIC)
    return out.convert("RGBA")


def tiled(img, copies):
    """img repeated side by side, the first copy one picture left of the original."""
    w, h = img.size
    out = Image.new("RGBA", (w * copies, h), (0, 0, 0, 0))
    for i in range(copies):
        out.paste(img, (i * w, 0))
    return out


def lines(c, segments, fill, width):
    """Many straight lines in one layer."""
    def p(d, s):
        for a, b in segments:
            d.line([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], fill=rgba(fill), width=max(1, int(width * s)))
    c._layer(p)


# along the top ------------------------------------------------------------------------------

def cornice(c):
    """The ceiling's moulding along the very top: dentils, a row of beads, a gold line."""
    band = Canvas(c.w, 72, name=c.name + "|cornice")
    band.rect(0, 0, band.w, 44, fill=CREAM)
    blocks = []
    for i in range(-57, 58):
        x = MID_X + i * 16
        blocks += [((x, 0), (x, 12)), ((x, 32), (x, 44))]
    lines(band, blocks, (240, 226, 198), 9)
    lines(band, [((0, 14), (band.w, 14)), ((0, 30), (band.w, 30))], (226, 212, 182), 2)
    for i in range(-28, 29):
        band.circle(MID_X + i * 32, 22, 4, fill=(226, 212, 182))
    band.rect(0, 44, band.w, 52, fill=GOLD)
    band.rect(0, 52, band.w, 60, fill=(236, 226, 204))
    band.vgradient(0, 60, band.w, 72, (200, 214, 214, 140), (200, 214, 214, 0))
    c.paste(band, c.w / 2, band.h / 2)


def garland(c, hooks_y, sag, period):
    """Fir swags hung from bows, a bauble at each swag's lowest point and little lights along it."""
    band = Canvas(c.w, int(hooks_y + sag + 80), name=c.name)
    # the middle swag hangs lowest over the design area's middle
    hooks = [MID_X + (j + 0.5) * period for j in range(-5, 5)]
    rand = c.rand
    for n, x0 in enumerate(hooks):
        x1 = x0 + period
        pts = [(x0 + (x1 - x0) * t / 24, hooks_y + sag * math.sin(math.pi * t / 24)) for t in range(25)]
        band.line(pts, DARKGREEN, 26)
        band.line(pts, (30, 110, 56), 18)
        needles = []
        for px, py in pts:
            for _ in range(5):
                a = rand.uniform(0, 2 * math.pi)
                r = rand.uniform(6, 15)
                needles.append(((px, py), (px + r * math.cos(a), py + r * math.sin(a))))
        lines(band, needles[0::2], (46, 140, 70), 2.5)
        lines(band, needles[1::2], (22, 96, 48), 2)
        for j, (px, py) in enumerate(pts[2:-2:4]):
            k.bulb(band, px, py + 8, 5, [GOLD, RED, ICE, (120, 220, 140)][j % 4])
        k.bauble(band, (x0 + x1) / 2, hooks_y + sag + 30, 15, [RED, GOLD, BLUE][n % 3])
        band.line([((x0 + x1) / 2, hooks_y + sag), ((x0 + x1) / 2, hooks_y + sag + 12)], GOLD, 2)
    for x0 in hooks:
        bow(band, x0, hooks_y)
    c.paste(band, c.w / 2, band.h / 2)


def bow(c, x, y, s=1.0):
    c.ellipse(x - 16 * s, y - 4 * s, 16 * s, 10 * s, fill=RED, outline=DARKRED, width=2, deg=20)
    c.ellipse(x + 16 * s, y - 4 * s, 16 * s, 10 * s, fill=RED, outline=DARKRED, width=2, deg=-20)
    c.poly([(x - 4 * s, y), (x - 14 * s, y + 26 * s), (x - 6 * s, y + 22 * s), (x, y + 2 * s)], fill=RED, outline=DARKRED, width=1.5)
    c.poly([(x + 4 * s, y), (x + 14 * s, y + 26 * s), (x + 6 * s, y + 22 * s), (x, y + 2 * s)], fill=RED, outline=DARKRED, width=1.5)
    c.circle(x, y - 2 * s, 6 * s, fill=darker(RED, 0.15), outline=DARKRED, width=1.5)


def curtain_rod(c, y):
    """The gold rod the valance hangs from, its lowest row on the design area's top, with the
    rings that hold the valance."""
    band = Canvas(c.w, 40, name=c.name + "|rod")
    band.vgradient(0, 18, band.w, 40, (255, 222, 120), DARKGOLD)
    band.rect(0, 22, band.w, 26, fill=(255, 238, 170))
    for i in range(-13, 14):
        x = MID_X + i * 68
        band.ellipse(x, 29, 6, 13, outline=DARKGOLD, width=5)
        band.ellipse(x, 29, 6, 13, outline=GOLD, width=2.5)
    c.paste(band, c.w / 2, y - band.h / 2)


# along the bottom ---------------------------------------------------------------------------

def cabinet(c, top):
    """The wooden cabinet under the counter: doors with knobs, a plinth and the tiled floor."""
    body = darker(WOOD, 0.32)
    c.rect(0, top, c.w, c.h, fill=body)
    c.vgradient(0, top, c.w, top + 16, (0, 0, 0, 90), (0, 0, 0, 0))
    plinth, floor = top + 214, top + 236
    door = 224
    first = MID_X - door * math.ceil(MID_X / door)
    x = first
    i = 0
    while x < c.w:
        c.rect(x + 8, top + 22, x + door - 8, plinth - 12, fill=darker(WOOD, 0.18), outline=darker(WOOD, 0.45), width=3, r=8)
        c.rect(x + 26, top + 40, x + door - 26, plinth - 30, fill=darker(WOOD, 0.26), outline=darker(WOOD, 0.4), width=2, r=6)
        c.line([(x + 30, top + 44), (x + door - 30, top + 44)], lighter(darker(WOOD, 0.26), 0.12), 2)
        grain = []
        for g in range(7):
            gx = x + 44 + g * (door - 88) / 6
            ys = range(int(top + 50), int(plinth - 38), 6)
            grain += [((gx + 3 * math.sin(y / 19 + g), y), (gx + 3 * math.sin((y + 6) / 19 + g), y + 6)) for y in ys]
        lines(c, grain, (0, 0, 0, 34), 2)
        knob_x = x + door - 40 if i % 2 == 0 else x + 40
        c.circle(knob_x, (top + plinth) / 2, 9, fill=GOLD, outline=DARKGOLD, width=2)
        c.circle(knob_x - 3, (top + plinth) / 2 - 3, 3, fill=(255, 236, 170))
        if i % 3 == 1:
            k.holly(c, x + door / 2, top + 70, 72)
        x += door
        i += 1
    c.rect(0, plinth, c.w, floor, fill=darker(WOOD, 0.5))
    c.line([(0, plinth + 3), (c.w, plinth + 3)], darker(WOOD, 0.3), 2)
    floor_tiles(c, floor)


def floor_tiles(c, top):
    """A floor of cream and pink tiles going back to the cabinet, seen a little from above."""
    c.rect(0, top, c.w, c.h, fill=(248, 240, 232))
    rows = [top, top + 16, top + 36, c.h + 24]
    tile, depth = 72, 260

    def x_at(i, y):
        return MID_X + i * tile * (1 + (y - top) / depth)
    for r in range(len(rows) - 1):
        y0, y1 = rows[r], rows[r + 1]
        for i in range(-16, 16):
            if (i + r) % 2 == 0:
                c.poly([(x_at(i, y0), y0), (x_at(i + 1, y0), y0), (x_at(i + 1, y1), y1), (x_at(i, y1), y1)],
                       fill=(242, 200, 206))
    lines(c, [((x_at(i, top), top), (x_at(i, c.h), c.h)) for i in range(-16, 17)], (230, 214, 210), 1.5)
    lines(c, [((0, y), (c.w, y)) for y in rows[1:-1]], (230, 214, 210), 1.5)


# the sides ----------------------------------------------------------------------------------

def porthole(c, cx, cy, r):
    """A round window onto the snowy night street."""
    c.circle(cx + 4, cy + 6, r + 16, fill=(0, 0, 0, 50))
    c.circle(cx, cy, r + 16, fill=darker(WOOD, 0.1))
    c.circle(cx, cy, r + 9, fill=WHITE)
    view = Canvas(int(2 * r), int(2 * r), name=c.name + "|porthole")
    art_menus.night_sky(view, view.h * 0.72)
    art_menus.village(view, view.h * 0.84, 0.45)
    art_menus.snowy_ground(view, view.h * 0.8)
    art_menus.falling_snow(view, 30, 2.2)
    view.keep_only([(r + r * math.cos(t / 60 * 2 * math.pi), r + r * math.sin(t / 60 * 2 * math.pi)) for t in range(60)])
    c.paste(view, cx, cy)
    c.line([(cx - r, cy), (cx + r, cy)], WHITE, 7)
    c.line([(cx, cy - r), (cx, cy + r)], WHITE, 7)
    c.arc(cx, cy, r - 8, r - 8, 200, 250, (255, 255, 255, 120), 5)
    c.ellipse(cx, cy + r + 10, r * 0.8, 7, fill=SNOW)
    bow(c, cx, cy - r - 14, 0.9)


def wreath(c, cx, cy, r):
    ring = Canvas(int(2 * r + 40), int(2 * r + 40), name=c.name + "|wreath")
    m = ring.w / 2
    ring.circle(m, m, r + 8, fill=DARKGREEN)
    ring.circle(m, m, r - 26, fill=(0, 0, 0, 0))
    for i in range(36):
        a = 2 * math.pi * i / 36
        rr = r - 9 + 9 * (i % 2)
        ring.ellipse(m + rr * math.cos(a), m + rr * math.sin(a), 17, 8, fill=GREEN if i % 3 else (46, 160, 80),
                     outline=DARKGREEN, width=1.5, deg=math.degrees(a) + 60)
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        ring.circle(m + (r - 8) * math.cos(a), m + (r - 8) * math.sin(a), 6, fill=RED, outline=DARKRED, width=1.5)
    ring.cut(ellipse=(m, m, r - 28, r - 28))
    ring.shadow_of((4, 6), 4, 60)
    c.paste(ring, cx, cy)
    bow(c, cx, cy + r - 6, 1.3)


def wall_shelf(c, x0, x1, y):
    """A shelf with rolled towels and a jar of candy canes."""
    c.rect(x0, y, x1, y + 14, fill=WOOD)
    c.rect(x0, y + 12, x1, y + 16, fill=darker(WOOD, 0.25))
    for bx in (x0 + 22, x1 - 22):
        c.poly([(bx - 5, y + 16), (bx + 5, y + 16), (bx + 5, y + 46), (bx - 5, y + 30)], fill=darker(WOOD, 0.2))
    for i, col in enumerate([PINK, (150, 206, 246)]):
        tx = x0 + 36 + i * 44
        c.circle(tx, y - 20, 20, fill=col, outline=darker(col, 0.25), width=2)
        c.arc(tx, y - 20, 12, 12, 0, 320, darker(col, 0.18), 2)
        c.arc(tx, y - 20, 5, 5, 0, 300, darker(col, 0.18), 2)
    jx = x1 - 40
    for j, dx in enumerate((-10, 2, 12)):
        k.candy_cane(c, jx + dx, y - 78 + 6 * j, 60, 16, 0)
    c.rect(jx - 22, y - 44, jx + 22, y, fill=(220, 240, 250, 200), outline=(170, 200, 220), width=2, r=6)
    c.rect(jx - 24, y - 48, jx + 24, y - 40, fill=RED, r=3)


def towel_ring(c, cx, cy):
    """A gold ring on the wall with a striped towel hanging from it."""
    c.rect(cx - 8, cy - 34, cx + 8, cy - 18, fill=DARKGOLD, r=4)
    c.circle(cx, cy, 24, outline=DARKGOLD, width=7)
    c.circle(cx, cy, 24, outline=GOLD, width=4)
    towel = [(cx - 34, cy + 22), (cx + 34, cy + 22), (cx + 30, cy + 130), (cx - 30, cy + 130)]
    c.poly([(cx - 24, cy + 4), (cx + 24, cy + 4), (cx + 34, cy + 22), (cx - 34, cy + 22)], fill=darker(CREAM, 0.08))
    c.poly(towel, fill=WHITE, outline=(200, 200, 210), width=2)
    for y in (cy + 96, cy + 110):
        c.rect(cx - 30.5, y, cx + 30.5, y + 7, fill=RED)
    c.line([(cx - 30, cy + 130), (cx + 30, cy + 130)], (200, 200, 210), 3)


def poinsettia(c, cx, base):
    c.poly([(cx - 30, base - 48), (cx + 30, base - 48), (cx + 22, base), (cx - 22, base)], fill=GOLD, outline=DARKGOLD, width=2)
    c.rect(cx - 34, base - 56, cx + 34, base - 46, fill=DARKGOLD, r=3)
    for i in range(7):
        a = math.radians(-90 + (i - 3) * 32)
        c.ellipse(cx + 30 * math.cos(a), base - 80 + 30 * math.sin(a), 26, 10, fill=GREEN, outline=DARKGREEN, width=1.5,
                  deg=math.degrees(a))
    for i in range(8):
        a = math.radians(i * 45 + 10)
        c.ellipse(cx + 22 * math.cos(a), base - 96 + 22 * math.sin(a), 22, 9, fill=RED, outline=DARKRED, width=1.5,
                  deg=math.degrees(a))
    for i in range(5):
        a = math.radians(i * 72)
        c.circle(cx + 5 * math.cos(a), base - 96 + 5 * math.sin(a), 3.5, fill=GOLD)


def lantern(c, cx, base):
    c.rect(cx - 28, base - 10, cx + 28, base, fill=DARKRED, r=3)
    c.rect(cx - 24, base - 94, cx + 24, base - 10, fill=(255, 246, 220, 120), outline=DARKRED, width=5, r=4)
    c.glow(cx, base - 46, 40, (255, 220, 140), 170)
    c.rect(cx - 8, base - 52, cx + 8, base - 12, fill=CREAM, r=3)
    c.ellipse(cx, base - 60, 5, 9, fill=(255, 190, 60))
    c.ellipse(cx, base - 58, 2.5, 5, fill=(255, 246, 200))
    c.poly([(cx - 32, base - 94), (cx + 32, base - 94), (cx, base - 122)], fill=DARKRED)
    c.arc(cx, base - 126, 8, 8, 0, 360, DARKGOLD, 3)


def counter_left(c, counter):
    k.gift(c, X(-350), counter - 70, X(-270), counter, GREEN)
    k.gift(c, X(-338), counter - 112, X(-282), counter - 70, RED)
    k.gift(c, X(-256), counter - 50, X(-200), counter, BLUE)
    poinsettia(c, X(-96), counter)


def counter_right(c, counter):
    lantern(c, X(1100), counter)
    for i, col in enumerate([PINK, WHITE, (120, 200, 160)]):
        y1 = counter - i * 22
        c.rect(X(1220), y1 - 22, X(1316), y1, fill=col, outline=darker(col, 0.25), width=2, r=6)
        c.line([(X(1226), y1 - 8), (X(1310), y1 - 8)], darker(col, 0.12), 2)
    k.gift(c, X(1336), counter - 60, X(1396), counter, (128, 70, 170))


def counter_bar(sx):
    """The tool bar along the bottom, a board of the counter. Drawn exactly design-wide, its
    ends show at the design area's edges, so the margins put the next boards against them;
    drawn wider, its ends are out of sight and the margins carry the same board on, its
    stripes (every 28) in step."""
    if sx == 1:
        return stretched(tiled(drawn("phase1_Panel_panel.png", 1024, 200), 3), -1024, sx, Y(200))
    extra = 28 * 14
    return stretched(drawn("phase1_Panel_panel.png", 1024 + 2 * extra, 200), -extra, sx, Y(200))


def room(level):
    """The whole 1792 x 1366 room of a level, at the painter's doubled size."""
    s = LEVELS[level]
    c = Canvas(FULL_W, FULL_H, name=f"margin-{level}")
    art_menus.salon_wall(c, lambda x: X(512 + (x - 512) * s.wall), CAP)
    # the sides, on the wall between the valance and the counter
    wreath(c, X(-100), Y(470), 56)
    wall_shelf(c, X(-372), X(-190), Y(330))
    porthole(c, X(1110), Y(480), 64)
    towel_ring(c, X(1290), Y(460))
    # above the design area
    cornice(c)
    garland(c, 108, 74, 256)
    curtain_rod(c, CAP)
    # the level's own pictures, as it stretches them
    lights = drawn("Ph1_Light_1.png", 1024, 120)
    c.img.alpha_composite(stretched(tiled(lights, 3), -1024, s.top, CAP))
    valance = drawn("Ph1_Bg-up.png", 1024, 170)
    c.img.alpha_composite(stretched(tiled(valance, 3), -1024, s.top, CAP))
    # things standing on the counter, then the counter itself over their feet
    counter = Y(200) + 4
    counter_left(c, counter)
    counter_right(c, counter)
    c.img.alpha_composite(counter_bar(s.bar))
    under = Canvas(FULL_W, CAP, name=c.name + "|cabinet")
    cabinet(under, 0)
    c.paste(under, c.w / 2, Y(0) + CAP / 2)
    return c.img


@lru_cache(maxsize=2)
def room_of(level):
    return room(level)


BOXES = {
    "left": (0, 0, SIDE, FULL_H),
    "right": (SIDE + 1024, 0, FULL_W, FULL_H),
    "top": (SIDE, 0, SIDE + 1024, CAP),
    "bottom": (SIDE, CAP + 768, SIDE + 1024, FULL_H),
}


@art(r"margin-(spa|makeover)-(left|right|top|bottom)\.png")
def salon_margin(c, m, row):
    x0, y0, x1, y1 = BOXES[m.group(2)]
    c.img = room_of(m.group(1)).crop((x0 * SS, y0 * SS, x1 * SS, y1 * SS))
    c.label = None
