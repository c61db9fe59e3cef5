"""Drawing pieces used on several screens: buttons, icons, Christmas things, tools."""

import math

from PIL import ImageChops

from draw import (BLUE, BROWN, CREAM, DARKGOLD, DARKGREEN, DARKRED, GOLD, GREEN,
                  ICE, PINK, RED, SNOW, WHITE, WOOD, Canvas, darker, lighter, rot, star_pts)


# buttons and icons -------------------------------------------------------------------------

def round_button(c, color, ring=GOLD, cx=None, cy=None, r=None):
    cx = c.w / 2 if cx is None else cx
    cy = c.h / 2 if cy is None else cy
    r = min(c.w, c.h) / 2 - 3 if r is None else r
    c.circle(cx + 1.5, cy + 2.5, r, fill=(0, 0, 0, 70))
    c.circle(cx, cy, r, fill=ring)
    c.circle(cx, cy, r * 0.86, fill=darker(color, 0.15))
    c.circle(cx, cy - r * 0.05, r * 0.80, fill=color)
    c.ellipse(cx - r * 0.2, cy - r * 0.45, r * 0.42, r * 0.2, fill=(255, 255, 255, 90), deg=-20)


def icon_note(c, cx, cy, s, color=WHITE):
    c.line([(cx - 0.1 * s, cy + 0.32 * s), (cx - 0.1 * s, cy - 0.38 * s), (cx + 0.32 * s, cy - 0.48 * s),
            (cx + 0.32 * s, cy + 0.22 * s)], color, 0.09 * s)
    c.ellipse(cx - 0.23 * s, cy + 0.33 * s, 0.16 * s, 0.12 * s, fill=color, deg=-20)
    c.ellipse(cx + 0.19 * s, cy + 0.23 * s, 0.16 * s, 0.12 * s, fill=color, deg=-20)


def icon_speaker(c, cx, cy, s, color=WHITE, waves=True):
    c.poly([(cx - 0.42 * s, cy - 0.14 * s), (cx - 0.2 * s, cy - 0.14 * s), (cx + 0.06 * s, cy - 0.38 * s),
            (cx + 0.06 * s, cy + 0.38 * s), (cx - 0.2 * s, cy + 0.14 * s), (cx - 0.42 * s, cy + 0.14 * s)], fill=color)
    if waves:
        for k in (1, 2):
            c.arc(cx + 0.06 * s, cy, 0.16 * s * k + 0.04 * s, 0.16 * s * k + 0.04 * s, -50, 50, color, 0.07 * s)


def slash(c, cx, cy, r, color=RED):
    c.line([(cx - r * 0.7, cy - r * 0.7), (cx + r * 0.7, cy + r * 0.7)], WHITE, r * 0.32)
    c.line([(cx - r * 0.7, cy - r * 0.7), (cx + r * 0.7, cy + r * 0.7)], color, r * 0.2)


def icon_gear(c, cx, cy, r, color=WHITE, hole=None):
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        rr = r if (i // 3) % 2 == 0 else r * 0.74
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    c.poly(pts, fill=color)
    c.circle(cx, cy, r * 0.34, fill=hole or (0, 0, 0, 0))


def icon_house(c, cx, cy, s, color=WHITE, door=None):
    c.poly([(cx - 0.45 * s, cy - 0.02 * s), (cx, cy - 0.45 * s), (cx + 0.45 * s, cy - 0.02 * s)], fill=color)
    c.rect(cx - 0.32 * s, cy - 0.06 * s, cx + 0.32 * s, cy + 0.38 * s, fill=color)
    c.rect(cx - 0.09 * s, cy + 0.1 * s, cx + 0.09 * s, cy + 0.38 * s, fill=door or RED)


def icon_arrow(c, cx, cy, s, direction=1, color=WHITE):
    d = direction
    c.poly([(cx - 0.36 * s * d, cy - 0.12 * s), (cx + 0.02 * s * d, cy - 0.12 * s), (cx + 0.02 * s * d, cy - 0.32 * s),
            (cx + 0.4 * s * d, cy), (cx + 0.02 * s * d, cy + 0.32 * s), (cx + 0.02 * s * d, cy + 0.12 * s),
            (cx - 0.36 * s * d, cy + 0.12 * s)], fill=color)


def icon_globe(c, cx, cy, r, color=WHITE, sea=BLUE):
    c.circle(cx, cy, r, fill=sea, outline=color, width=r * 0.1)
    c.ellipse(cx, cy, r * 0.45, r * 0.95, outline=color, width=r * 0.07)
    c.line([(cx - r * 0.95, cy), (cx + r * 0.95, cy)], color, r * 0.07)
    c.arc(cx, cy - r * 1.25, r * 1.15, r * 0.85, 50, 130, color, r * 0.06)
    c.arc(cx, cy + r * 1.25, r * 1.15, r * 0.85, 230, 310, color, r * 0.06)


def icon_share(c, cx, cy, s, color=WHITE, back=GREEN):
    c.rect(cx - 0.36 * s, cy - 0.2 * s, cx + 0.26 * s, cy + 0.36 * s, fill=color, r=0.05 * s)
    c.rect(cx - 0.3 * s, cy - 0.14 * s, cx + 0.2 * s, cy + 0.24 * s, fill=ICE)
    c.poly([(cx - 0.3 * s, cy + 0.24 * s), (cx - 0.12 * s, cy + 0.02 * s), (cx + 0.02 * s, cy + 0.16 * s),
            (cx + 0.1 * s, cy + 0.08 * s), (cx + 0.2 * s, cy + 0.24 * s)], fill=GREEN)
    c.circle(cx + 0.1 * s, cy - 0.04 * s, 0.05 * s, fill=GOLD)
    c.line([(cx + 0.06 * s, cy - 0.02 * s), (cx + 0.36 * s, cy - 0.4 * s)], back, 0.16 * s)
    c.line([(cx + 0.06 * s, cy - 0.02 * s), (cx + 0.36 * s, cy - 0.4 * s)], color, 0.08 * s)
    c.poly([(cx + 0.44 * s, cy - 0.48 * s), (cx + 0.2 * s, cy - 0.44 * s), (cx + 0.4 * s, cy - 0.24 * s)], fill=color)


def icon_tick(c, cx, cy, s, color=WHITE, width=None):
    c.line([(cx - 0.32 * s, cy), (cx - 0.08 * s, cy + 0.26 * s), (cx + 0.36 * s, cy - 0.3 * s)], color, width or 0.14 * s)


# Christmas things ---------------------------------------------------------------------------

def snowflake(c, cx, cy, r, color=SNOW, width=None):
    wd = width or max(1.0, r * 0.16)
    for k in range(3):
        a = math.radians(60 * k + 90)
        dx, dy = math.cos(a) * r, math.sin(a) * r
        c.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], color, wd)
        for sgn in (-1, 1):
            bx, by = cx + sgn * dx * 0.6, cy + sgn * dy * 0.6
            for turn in (-45, 45):
                t = a + math.radians(turn) + (math.pi if sgn < 0 else 0)
                c.line([(bx, by), (bx - math.cos(t) * r * 0.3 * -1, by - math.sin(t) * r * 0.3 * -1)], color, wd * 0.8)


def snow_dots(c, count, area=None, rmin=1.0, rmax=3.0, alpha=220):
    x0, y0, x1, y1 = area or (0, 0, c.w, c.h)
    for _ in range(count):
        x, y = c.rand.uniform(x0, x1), c.rand.uniform(y0, y1)
        c.circle(x, y, c.rand.uniform(rmin, rmax), fill=(255, 255, 255, alpha))


def star(c, cx, cy, r, color=GOLD, outline=None, deg=-90, points=5):
    c.poly(star_pts(cx, cy, r, r * 0.45, points, deg), fill=color, outline=outline or darker(color, 0.25),
           width=max(1, r * 0.08))


def bulb(c, cx, cy, r, color, lit=True, deg=0):
    if lit:
        c.glow(cx, cy, r * 2.6, color, 150)
    body = color if lit else darker(color, 0.55)
    c.rect(cx - r * 0.45, cy - r * 1.45, cx + r * 0.45, cy - r * 0.8, fill=(90, 90, 96))
    c.ellipse(cx, cy, r * 0.75, r, fill=body, deg=deg)
    if lit:
        c.ellipse(cx - r * 0.25, cy - r * 0.3, r * 0.22, r * 0.32, fill=(255, 255, 255, 170))


def string_lights(c, y, sag, count, frame, colors, r=9, phase=0, lit_every=2):
    """A wire along the top with bulbs; which bulbs glow depends on the frame."""
    pts = []
    seg = c.w / count
    for i in range(count * 8 + 1):
        x = i * c.w / (count * 8)
        t = (x % seg) / seg
        pts.append((x, y + sag * 4 * t * (1 - t)))
    c.line(pts, (40, 60, 40), 3)
    for i in range(count):
        x = (i + 0.5) * seg
        by = y + sag + r * 1.1
        col = colors[(i + phase) % len(colors)]
        lit = (i + frame) % lit_every == 0 if lit_every > 1 else True
        bulb(c, x, by, r, col, lit)


def fir_tree(c, cx, top, w, h, snowy=True, lights=0, frame=0, star_r=None, trunk=True, rng=None, blink=3):
    layers = 4
    if trunk:
        c.rect(cx - w * 0.07, top + h * 0.86, cx + w * 0.07, top + h, fill=BROWN)
    for i in range(layers):
        t0 = top + h * (0.05 + 0.2 * i)
        t1 = top + h * (0.36 + 0.17 * i)
        half = w * (0.22 + 0.095 * i)
        green = GREEN if i % 2 == 0 else mix_green(i)
        c.poly([(cx, t0), (cx - half, t1), (cx - half * 0.4, t1 - h * 0.03), (cx, t1 + h * 0.01),
                (cx + half * 0.4, t1 - h * 0.03), (cx + half, t1)], fill=green, outline=DARKGREEN, width=2)
        if snowy:
            c.poly([(cx - half * 0.95, t1 - 2), (cx - half * 0.5, t1 - h * 0.045), (cx, t1 - h * 0.015),
                    (cx + half * 0.5, t1 - h * 0.045), (cx + half * 0.95, t1 - 2), (cx + half * 0.5, t1 - h * 0.015),
                    (cx, t1 + 3), (cx - half * 0.5, t1 - h * 0.015)], fill=(255, 255, 255, 230))
    if lights:
        cols = [RED, GOLD, BLUE, PINK, (120, 230, 120)]
        r = rng or c.rand
        spots = []
        for i in range(lights):
            yy = top + h * (0.2 + 0.62 * (i + 0.5) / lights)
            span = w * (0.12 + 0.33 * (yy - top) / h)
            spots.append((cx + r.uniform(-span, span), yy))
        for i, (x, yy) in enumerate(spots):
            col = cols[i % len(cols)]
            on = (i + frame) % blink != 0
            if on:
                c.glow(x, yy, w * 0.035, col, 180)
            c.circle(x, yy, w * 0.018, fill=col if on else darker(col, 0.5))
    if star_r:
        star(c, cx, top + h * 0.04, star_r, GOLD)


def mix_green(i):
    return (40, 150 - 8 * i, 70)


def gift(c, x0, y0, x1, y1, color, ribbon=GOLD, bow=True):
    c.rect(x0, y0, x1, y1, fill=color, outline=darker(color, 0.3), width=2)
    c.rect(x0 - 3, y0, x1 + 3, y0 + (y1 - y0) * 0.22, fill=lighter(color, 0.1), outline=darker(color, 0.3), width=2)
    mx = (x0 + x1) / 2
    rw = max(3, (x1 - x0) * 0.1)
    c.rect(mx - rw, y0, mx + rw, y1, fill=ribbon)
    if bow:
        s = (x1 - x0) * 0.22
        c.ellipse(mx - s * 0.7, y0 - s * 0.35, s * 0.7, s * 0.42, fill=ribbon, outline=darker(ribbon, 0.3), width=1.5, deg=20)
        c.ellipse(mx + s * 0.7, y0 - s * 0.35, s * 0.7, s * 0.42, fill=ribbon, outline=darker(ribbon, 0.3), width=1.5, deg=-20)
        c.circle(mx, y0 - s * 0.2, s * 0.28, fill=darker(ribbon, 0.1))


def candy_cane(c, x, top, h, w, deg=0):
    """A cane with a hook, red stripes wound round it and a dark edge, so it reads at any size."""
    pts = [(x, top + h), (x, top + w * 0.5)] + [(x + w * 0.5 + w * 0.5 * math.cos(math.radians(180 - a)),
                                                top + w * 0.5 - w * 0.5 * math.sin(math.radians(180 - a))) for a in range(0, 181, 12)]
    thick = max(3.0, w * 0.42)
    cane = Canvas(c.w, c.h)
    cane.line(pts, DARKRED, thick + 2)
    cane.line(pts, WHITE, thick)
    stripes = Canvas(c.w, c.h)
    step = thick * 1.6
    y = top - w
    while y < top + h + w:
        stripes.poly([(x - w * 2, y), (x + w * 2, y - w * 1.2), (x + w * 2, y - w * 1.2 + step * 0.5), (x - w * 2, y + step * 0.5)],
                     fill=RED)
        y += step
    inner = Canvas(c.w, c.h)
    inner.line(pts, WHITE, thick)
    stripes.img.putalpha(ImageChops.multiply(stripes.img.getchannel("A"), inner.img.getchannel("A")))
    cane.img.alpha_composite(stripes.img)
    cane.line([(px - thick * 0.2, py) for px, py in pts[:2]], (255, 255, 255, 150), max(1.0, thick * 0.18))
    c.img.alpha_composite(cane.img)


def bell(c, cx, cy, s, color=GOLD):
    c.poly([(cx - 0.42 * s, cy + 0.3 * s), (cx - 0.3 * s, cy - 0.05 * s), (cx - 0.22 * s, cy - 0.32 * s),
            (cx, cy - 0.42 * s), (cx + 0.22 * s, cy - 0.32 * s), (cx + 0.3 * s, cy - 0.05 * s), (cx + 0.42 * s, cy + 0.3 * s)],
           fill=color, outline=darker(color, 0.3), width=0.04 * s)
    c.rect(cx - 0.46 * s, cy + 0.26 * s, cx + 0.46 * s, cy + 0.36 * s, fill=darker(color, 0.15), r=0.04 * s)
    c.circle(cx, cy + 0.42 * s, 0.09 * s, fill=darker(color, 0.3))
    c.ellipse(cx - 0.14 * s, cy - 0.12 * s, 0.06 * s, 0.18 * s, fill=(255, 255, 255, 140), deg=-15)
    c.ellipse(cx + 0.12 * s, cy - 0.48 * s, 0.12 * s, 0.06 * s, fill=RED)
    c.ellipse(cx - 0.12 * s, cy - 0.48 * s, 0.12 * s, 0.06 * s, fill=RED)


def stocking(c, cx, cy, s, color=RED):
    c.poly([(cx - 0.2 * s, cy - 0.34 * s), (cx + 0.16 * s, cy - 0.34 * s), (cx + 0.16 * s, cy + 0.12 * s),
            (cx + 0.02 * s, cy + 0.42 * s), (cx - 0.34 * s, cy + 0.42 * s), (cx - 0.42 * s, cy + 0.3 * s),
            (cx - 0.2 * s, cy + 0.14 * s)], fill=color, outline=darker(color, 0.3), width=0.04 * s)
    c.rect(cx - 0.26 * s, cy - 0.46 * s, cx + 0.22 * s, cy - 0.28 * s, fill=SNOW, r=0.06 * s)
    c.circle(cx - 0.3 * s, cy + 0.33 * s, 0.08 * s, fill=SNOW)


def bauble(c, cx, cy, r, color=BLUE):
    c.rect(cx - r * 0.25, cy - r * 1.25, cx + r * 0.25, cy - r * 0.88, fill=GOLD)
    c.arc(cx, cy - r * 1.35, r * 0.14, r * 0.14, 0, 360, DARKGOLD, r * 0.06)
    c.circle(cx, cy, r, fill=color, outline=darker(color, 0.3), width=r * 0.06)
    c.line([(cx - r * 0.95, cy - r * 0.1), (cx + r * 0.95, cy - r * 0.1)], GOLD, r * 0.12)
    c.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.18, r * 0.3, fill=(255, 255, 255, 150), deg=30)


def gingerbread(c, cx, cy, s, color=(190, 110, 50)):
    c.circle(cx, cy - 0.28 * s, 0.17 * s, fill=color)
    c.poly([(cx - 0.13 * s, cy - 0.14 * s), (cx + 0.13 * s, cy - 0.14 * s), (cx + 0.38 * s, cy - 0.1 * s),
            (cx + 0.38 * s, cy + 0.02 * s), (cx + 0.16 * s, cy + 0.02 * s), (cx + 0.3 * s, cy + 0.42 * s),
            (cx + 0.12 * s, cy + 0.44 * s), (cx, cy + 0.2 * s), (cx - 0.12 * s, cy + 0.44 * s), (cx - 0.3 * s, cy + 0.42 * s),
            (cx - 0.16 * s, cy + 0.02 * s), (cx - 0.38 * s, cy + 0.02 * s), (cx - 0.38 * s, cy - 0.1 * s)], fill=color)
    for dy in (-0.02, 0.1):
        c.circle(cx, cy + dy * s, 0.03 * s, fill=RED)
    c.circle(cx - 0.06 * s, cy - 0.31 * s, 0.025 * s, fill=WHITE)
    c.circle(cx + 0.06 * s, cy - 0.31 * s, 0.025 * s, fill=WHITE)
    c.arc(cx, cy - 0.27 * s, 0.07 * s, 0.05 * s, 20, 160, WHITE, 0.02 * s)
    c.line([(cx - 0.33 * s, cy - 0.08 * s), (cx - 0.25 * s, cy - 0.02 * s)], WHITE, 0.02 * s)
    c.line([(cx + 0.33 * s, cy - 0.08 * s), (cx + 0.25 * s, cy - 0.02 * s)], WHITE, 0.02 * s)


def holly(c, cx, cy, s):
    for deg in (-30, 30):
        c.poly(rot([(cx - 0.45 * s, cy), (cx - 0.3 * s, cy - 0.12 * s), (cx - 0.2 * s, cy - 0.04 * s),
                    (cx - 0.1 * s, cy - 0.14 * s), (cx, cy)], cx, cy, deg + (180 if deg > 0 else 0)),
               fill=GREEN, outline=DARKGREEN, width=max(1, 0.02 * s))
    for dx, dy in ((-0.06, 0.02), (0.06, 0.02), (0, -0.06)):
        c.circle(cx + dx * s, cy + dy * s, 0.07 * s, fill=RED, outline=DARKRED, width=max(1, 0.015 * s))


# tools --------------------------------------------------------------------------------------

def comb(c, cx, cy, s, deg=0, color=(230, 120, 60)):
    back = [(cx - 0.45 * s, cy - 0.12 * s), (cx + 0.45 * s, cy - 0.12 * s), (cx + 0.45 * s, cy), (cx - 0.45 * s, cy)]
    c.poly(rot(back, cx, cy, deg), fill=color, outline=darker(color, 0.3), width=max(1, 0.02 * s))
    for i in range(12):
        x = cx - 0.42 * s + i * 0.075 * s
        c.poly(rot([(x, cy), (x + 0.04 * s, cy), (x + 0.03 * s, cy + 0.22 * s), (x + 0.01 * s, cy + 0.22 * s)], cx, cy, deg), fill=color)


def broom(c, cx, top, h, w):
    c.line([(cx, top), (cx, top + h * 0.62)], WOOD, w * 0.12)
    c.line([(cx - w * 0.02, top), (cx - w * 0.02, top + h * 0.62)], lighter(WOOD, 0.3), w * 0.03)
    c.rect(cx - w * 0.28, top + h * 0.58, cx + w * 0.28, top + h * 0.66, fill=RED, r=3)
    c.poly([(cx - w * 0.26, top + h * 0.64), (cx + w * 0.26, top + h * 0.64), (cx + w * 0.48, top + h), (cx - w * 0.48, top + h)],
           fill=(226, 186, 92), outline=DARKGOLD, width=2)
    for i in range(9):
        t = i / 8
        c.line([(cx - w * 0.22 + w * 0.44 * t, top + h * 0.66), (cx - w * 0.44 + w * 0.88 * t, top + h - 2)], DARKGOLD, 1.5)


def parchment(c, x0, y0, x1, y1, border=GOLD, fill=CREAM):
    c.rect(x0 + 4, y0 + 6, x1 + 4, y1 + 6, fill=(0, 0, 0, 70), r=24)
    c.rect(x0, y0, x1, y1, fill=border, r=24)
    c.rect(x0 + 8, y0 + 8, x1 - 8, y1 - 8, fill=RED, r=18)
    c.rect(x0 + 16, y0 + 16, x1 - 16, y1 - 16, fill=fill, r=12)

