"""Splash, title screen, level selection, language popup, settings panel, hint, particle
textures and the rooms shared by the levels."""

import math

from registry import art
from draw import (BLACK, BLUE, BROWN, CREAM, DARKGOLD, DARKGREEN, DARKRED, DEEPNIGHT, FONT_SERIF,
                  GOLD, GREEN, GREY, ICE, PINK, PURPLE, RED, SNOW, WHITE,
                  WOOD, Canvas, darker, lighter)
import art_common as k

TITLE = ("Quillmere", "Christmas", "Makeover", "Salon")


# night sky, snow, village ------------------------------------------------------------------

def night_sky(c, horizon):
    c.vgradient(0, 0, c.w, horizon, DEEPNIGHT, (48, 62, 130))
    for _ in range(90):
        x, y = c.rand.uniform(0, c.w), c.rand.uniform(0, horizon * 0.8)
        c.circle(x, y, c.rand.uniform(0.6, 1.8), fill=(255, 255, 230, c.rand.randint(120, 255)))


def snowy_ground(c, top):
    pts = [(0, c.h)]
    for i in range(33):
        x = i * c.w / 32
        pts.append((x, top + 14 * math.sin(i * 0.9) + 8 * math.sin(i * 2.3)))
    pts.append((c.w, c.h))
    c.poly(pts, fill=(236, 242, 255))
    c.vgradient(0, top + 20, c.w, c.h, (236, 242, 255, 0), (196, 212, 240))


def village(c, base, scale=1.0, lit=True):
    x = -20
    i = 0
    while x < c.w:
        w = c.rand.uniform(90, 150) * scale
        h = c.rand.uniform(70, 130) * scale
        col = [(70, 50, 90), (60, 60, 100), (90, 50, 60), (50, 70, 80)][i % 4]
        c.rect(x, base - h, x + w, base, fill=col)
        c.poly([(x - 8, base - h), (x + w / 2, base - h - 50 * scale), (x + w + 8, base - h)], fill=darker(col, 0.3))
        c.poly([(x - 8, base - h), (x + w / 2, base - h - 50 * scale), (x + w + 8, base - h), (x + w / 2, base - h - 38 * scale)],
               fill=(240, 245, 255))
        if lit:
            for wx in range(2):
                for wy in range(2):
                    if c.rand.random() < 0.7:
                        x0 = x + w * (0.2 + 0.4 * wx)
                        y0 = base - h + h * (0.2 + 0.38 * wy)
                        c.rect(x0, y0, x0 + w * 0.18, y0 + h * 0.2, fill=(255, 214, 120))
        x += w + c.rand.uniform(10, 40) * scale
        i += 1


def falling_snow(c, count, rmax=3.5):
    for _ in range(count):
        x, y = c.rand.uniform(0, c.w), c.rand.uniform(0, c.h)
        r = c.rand.uniform(1.0, rmax)
        c.circle(x, y, r, fill=(255, 255, 255, c.rand.randint(150, 240)))


def title_words(c, cx, cy, lines, sizes, deg=0):
    y = cy
    for text, size, col, shadow in zip(lines, sizes, [(228, 19, 2), (243, 194, 44), (248, 228, 51)],
                                        [(131, 10, 18), (118, 10, 0), (221, 0, 250)]):
        c.text(cx + 4, y + 5, text, size, shadow, face=FONT_SERIF, deg=deg)
        c.text(cx, y, text, size, col, face=FONT_SERIF, stroke=max(2, size // 14), stroke_fill=WHITE, deg=deg)
        y += size * 1.05


@art(r"Default\.png")
def splash(c, m, row):
    night_sky(c, 560)
    c.glow(860, 120, 140, (255, 250, 210), 90)
    c.circle(860, 120, 52, fill=(250, 246, 220))
    village(c, 600, 1.3)
    snowy_ground(c, 590)
    k.fir_tree(c, 110, 380, 200, 300, lights=14)
    k.fir_tree(c, 930, 400, 170, 260, lights=10, frame=1)
    c.rect(232, 150, 792, 470, fill=(0, 0, 0, 90), r=40)
    title_words(c, 512, 220, ["Quillmere", "Christmas Makeover", "Salon"], [104, 60, 60])
    falling_snow(c, 220)


# title screen -----------------------------------------------------------------------------

def wallpaper(c, x0, y0, x1, y1, base, stripe, motif=None):
    c.rect(x0, y0, x1, y1, fill=base)
    step = 64
    x = x0
    i = 0
    while x < x1:
        if i % 2 == 0:
            c.rect(x, y0, x + step / 2, y1, fill=stripe)
        x += step / 2
        i += 1
    if motif:
        for yy in range(int(y0) + 40, int(y1), 110):
            for xx in range(int(x0) + 48 + (yy // 110 % 2) * 32, int(x1), 128):
                motif(xx, yy)


def wood_floor(c, top, bottom=None, color=WOOD):
    bottom = bottom or c.h
    c.vgradient(0, top, c.w, bottom, darker(color, 0.15), color)
    for i in range(1, 9):
        y = top + (bottom - top) * (i / 9) ** 1.3
        c.line([(0, y), (c.w, y)], darker(color, 0.35), 2)
    for i in range(-8, 24):
        x = i * 70
        c.line([(c.w / 2 + (x - c.w / 2) * 0.55, top), (x, bottom)], darker(color, 0.25), 1.5)


def window_view(c, x0, y0, x1, y1, frame=WHITE):
    c.rect(x0 - 14, y0 - 14, x1 + 14, y1 + 14, fill=darker(WOOD, 0.1), r=6)
    c.rect(x0 - 8, y0 - 8, x1 + 8, y1 + 8, fill=frame, r=4)
    sub = Canvas(int(x1 - x0), int(y1 - y0), name=c.name)
    night_sky(sub, sub.h * 0.75)
    village(sub, sub.h * 0.85, 0.5)
    snowy_ground(sub, sub.h * 0.82)
    falling_snow(sub, 40, 2.5)
    c.paste(sub, (x0 + x1) / 2, (y0 + y1) / 2)
    c.line([((x0 + x1) / 2, y0), ((x0 + x1) / 2, y1)], frame, 8)
    c.line([(x0, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], frame, 8)
    c.poly([(x0 - 10, y1 + 6), (x1 + 10, y1 + 6), (x1 + 10, y1 + 2), (x0 - 10, y1 + 2)], fill=SNOW)


def fireplace(c, x0, y0, x1, y1, fire=0):
    c.rect(x0 - 20, y0 - 30, x1 + 20, y0, fill=darker(WOOD, 0.1), r=4)
    c.rect(x0, y0, x1, y1, fill=(168, 70, 54))
    for row in range(int((y1 - y0) / 22)):
        y = y0 + row * 22
        c.line([(x0, y), (x1, y)], (130, 50, 40), 2)
        off = 0 if row % 2 else 22
        for x in range(int(x0 + off), int(x1), 44):
            c.line([(x, y), (x, y + 22)], (130, 50, 40), 2)
    mx = (x0 + x1) / 2
    hw = (x1 - x0) * 0.3
    c.rect(mx - hw, y0 + (y1 - y0) * 0.3, mx + hw, y1, fill=(30, 16, 14), r=30)
    c.glow(mx, y1 - 30, hw * 0.9, (255, 150, 40), 200)
    for i, col in enumerate([(255, 90, 20), (255, 170, 40), (255, 230, 120)]):
        s = 1 - i * 0.28
        c.poly([(mx - hw * 0.6 * s, y1 - 10), (mx - hw * 0.3 * s, y1 - 70 * s - fire), (mx, y1 - 40 * s),
                (mx + hw * 0.2 * s, y1 - 95 * s - fire), (mx + hw * 0.6 * s, y1 - 10)], fill=col)
    c.rect(mx - hw * 0.7, y1 - 16, mx + hw * 0.7, y1 - 4, fill=BROWN, r=4)


@art(r"Main_Bgipad\.png")
def title_background(c, m, row):
    def motif(x, y):
        k.star(c, x, y, 9, (250, 214, 120, 140))
    wallpaper(c, 0, 0, c.w, 560, (150, 28, 40), (162, 36, 48), motif)
    c.rect(0, 540, c.w, 566, fill=darker(WOOD, 0.2))
    wood_floor(c, 566)
    window_view(c, 620, 120, 860, 330)
    fireplace(c, 640, 420, 960, 566)
    for i, col in enumerate([RED, GREEN, GOLD, BLUE]):
        k.stocking(c, 690 + i * 80, 430, 60, col)
    k.holly(c, 800, 392, 60)
    c.glow(420, 470, 300, (255, 220, 150), 60)
    k.snow_dots(c, 0)


@art(r"Main_wire-animation(\d)\.png")
def title_wire(c, m, row):
    f = int(m.group(1)) - 1
    cols = [RED, GOLD, (90, 210, 120), BLUE, PINK, (255, 140, 40)]
    pts = []
    n = 8
    for i in range(n * 10 + 1):
        x = i * c.w / (n * 10)
        t = (x % (c.w / n)) / (c.w / n)
        pts.append((x, 22 + 40 * 4 * t * (1 - t)))
    c.line(pts, (30, 70, 40), 4)
    for i in range(n * 2):
        x = (i + 0.5) * c.w / (n * 2)
        t = (x % (c.w / n)) / (c.w / n)
        y = 22 + 40 * 4 * t * (1 - t) + 16
        col = cols[(i + f) % len(cols)]
        k.bulb(c, x, y, 11, col, lit=(i + f) % 3 != 2)
    c.label = (c.w // 2 - 60, 2)


@art(r"Main_Tree(\d)\.png")
def title_tree(c, m, row):
    f = int(m.group(1)) - 1
    k.fir_tree(c, c.w / 2, 18, c.w * 0.92, c.h - 22, lights=26, frame=f, rng=c.rand.__class__(7), blink=2)
    for i in range(9):
        rr = c.rand.__class__(100 + i)
        x = c.w / 2 + rr.uniform(-0.3, 0.3) * c.w * (0.4 + i / 12)
        y = 80 + i * 34
        k.bauble(c, x, y, 9, [RED, GOLD, BLUE][(i + f) % 3])
    glow = [120, 200, 255, 200, 150][f]
    c.glow(c.w / 2, 26, 46, (255, 240, 160), glow)
    k.star(c, c.w / 2, 26, 24 + (f % 2) * 3, GOLD)


@art(r"Main_gifts\.png")
def title_gifts(c, m, row):
    k.gift(c, 20, 50, 110, 140, RED, GOLD)
    k.gift(c, 180, 30, 285, 140, GREEN, RED)
    k.gift(c, 100, 80, 190, 146, BLUE, SNOW)


@art(r"main_Play\.png")
def play_button(c, m, row):
    k.round_button(c, (60, 170, 70))
    c.poly([(58, 42), (58, 108), (112, 75)], fill=WHITE, outline=DARKGREEN, width=3)


@art(r"main_SOundon\.png", r"main_SOunondoff\.png")
def title_music(c, m, row):
    k.round_button(c, RED)
    k.icon_note(c, 45, 45, 44, WHITE)
    if "off" in row.file:
        k.slash(c, 45, 45, 30)


SETTING_COLORS = {"setting": GREEN, "menu": GREEN, "sound-on": RED, "sound-off": RED, "sound-on_SFX": RED,
                  "sound-off_SFX": RED, "share": GREEN, "next": (40, 120, 200), "prev": (40, 120, 200), "multy": (40, 120, 200)}


@art(r"Setting_(setting|menu|sound-on|sound-off|sound-on_SFX|sound-off_SFX|share|next|prev|multy)\.png")
def setting_button(c, m, row):
    kind = m.group(1)
    k.round_button(c, SETTING_COLORS[kind])
    cx = cy = 40
    if kind == "setting":
        k.icon_gear(c, cx, cy, 22, WHITE, hole=SETTING_COLORS[kind])
    elif kind == "menu":
        k.icon_house(c, cx, cy, 44)
    elif kind.startswith("sound") and not kind.endswith("SFX"):
        k.icon_note(c, cx, cy, 40)
    elif kind.endswith("SFX"):
        k.icon_speaker(c, cx + 3, cy, 42)
    elif kind == "share":
        k.icon_share(c, cx, cy, 44, back=GREEN)
    elif kind == "next":
        k.icon_arrow(c, cx, cy, 46, 1)
    elif kind == "prev":
        k.icon_arrow(c, cx, cy, 46, -1)
    elif kind == "multy":
        k.icon_globe(c, cx, cy, 24)
    if "off" in kind:
        k.slash(c, cx, cy, 26)


@art(r"main_title_back\.png")
def title_card(c, m, row):
    c.rect(6, 16, c.w - 2, c.h - 2, fill=(0, 0, 0, 80), r=30)
    c.rect(0, 10, c.w - 8, c.h - 10, fill=GOLD, r=30)
    c.rect(8, 18, c.w - 16, c.h - 18, fill=DARKRED, r=24)
    c.rect(16, 26, c.w - 24, c.h - 26, fill=RED, r=20)
    for i in range(14):
        x = 30 + i * 32
        k.snowflake(c, x, 60 + (i % 3) * 90 + 30, 7, (255, 255, 255, 60))
    pts = [(0, 40)]
    for i in range(25):
        x = i * (c.w - 8) / 24
        pts.append((x, 22 + 8 * math.sin(i * 1.7)))
    pts += [(c.w - 8, 40), (c.w - 8, 48)]
    for i in range(24, -1, -1):
        x = i * (c.w - 8) / 24
        pts.append((x, 40 + 10 * abs(math.sin(i * 1.3))))
    c.poly(pts, fill=SNOW)
    k.holly(c, 36, 38, 56)
    k.holly(c, c.w - 44, 38, 56)
    c.label = "br"


@art(r"main_Hoy\.png")
def title_hoy(c, m, row):
    c.poly([(14, 92), (70, 10), (118, 92)], fill=RED, outline=DARKRED, width=3)
    c.circle(76, 14, 14, fill=SNOW)
    c.rect(6, 84, 124, 108, fill=SNOW, r=12)
    c.circle(92, 98, 28, fill=GOLD, outline=DARKGOLD, width=3)
    k.star(c, 92, 98, 18, RED)
    c.label = None


@art(r"main_Tailorback\.png")
def title_ribbon(c, m, row):
    c.poly([(0, 20), (40, 20), (40, 80), (0, 80), (16, 50)], fill=DARKGREEN)
    c.poly([(c.w, 20), (c.w - 40, 20), (c.w - 40, 80), (c.w, 80), (c.w - 16, 50)], fill=DARKGREEN)
    c.rect(26, 8, c.w - 26, 72, fill=GREEN, outline=GOLD, width=4, r=6)
    for i in range(20):
        x = 40 + i * 12
        c.line([(x, 14), (x + 6, 14)], (255, 255, 255, 120), 2)
        c.line([(x, 66), (x + 6, 66)], (255, 255, 255, 120), 2)
    c.label = None


@art(r"main_title_(Quillmere|Christmas|Makeover|Salon)\.png")
def title_word(c, m, row):
    word = m.group(1)
    front, shadow = {"Quillmere": ((228, 19, 2), (131, 10, 18)), "Christmas": ((243, 194, 44), (118, 10, 0)),
                     "Makeover": ((243, 194, 44), (118, 10, 0)), "Salon": ((248, 228, 51), (221, 0, 250))}[word]
    size = 84 if word == "Quillmere" else 50
    while c.text_width(word, size, FONT_SERIF) > c.w * 0.86 - 10:
        size -= 1
    c.text(c.w / 2 + 3, c.h / 2 + 4, word, size, shadow, face=FONT_SERIF, deg=8, stroke=2, stroke_fill=shadow)
    # as on the labels of the other languages: a light rim round the red word, a dark one round
    # the light words
    rim = WHITE if word == "Quillmere" else (92, 14, 8)
    c.text(c.w / 2, c.h / 2, word, size, front, face=FONT_SERIF, stroke=3, stroke_fill=rim, deg=8)
    c.label = None


# level selection --------------------------------------------------------------------------

@art(r"bgipad\.png")
def street_background(c, m, row):
    night_sky(c, 560)
    c.glow(932, 86, 160, (255, 250, 210), 70)
    village(c, 610, 1.0)
    snowy_ground(c, 600)
    for x in (190, 870):
        c.rect(x - 5, 420, x + 5, 640, fill=(40, 40, 50))
        c.glow(x, 420, 50, (255, 220, 140), 180)
        c.rect(x - 14, 400, x + 14, 430, fill=(255, 226, 150), outline=(40, 40, 50), width=3)
    falling_snow(c, 160)


WINDOW_ROOMS = {1: ((150, 220, 230), (110, 190, 205)), 2: ((250, 190, 215), (230, 160, 190)),
                3: ((150, 200, 150), (110, 170, 120)), 4: ((245, 210, 140), (220, 180, 110))}


# Window centres (design units) and the building's openings for them: the two windows of the
# lower row stand 21 apart in height, so their openings share the height both pictures cover.
WINDOWS = {1: (392.187469, 495.705505), 2: (656.806213, 494.733368), 3: (393.160217, 249.167831),
           4: (659.806213, 228.195053)}
OPENING_H = {1: 200, 2: 200, 3: 196, 4: 196}


def opening_y(n):
    if n > 2:
        return (WINDOWS[3][1] - 110 + WINDOWS[4][1] + 110) / 2
    return WINDOWS[n][1]


@art(r"lvl([1-4])_Bg\.png")
def window_room(c, m, row):
    n = int(m.group(1))
    room = Canvas(c.w, c.h, name=c.name)
    draw_room(room, n)
    # drawn about the opening's middle rather than the picture's
    c.paste(room, c.w / 2, c.h / 2 + WINDOWS[n][1] - opening_y(n))
    c.label = (14, 14)


def draw_room(c, n):
    top, bottom = WINDOW_ROOMS[n]
    c.vgradient(0, 0, c.w, c.h, lighter(top, 0.2), bottom)
    c.glow(c.w / 2, c.h * 0.35, 130, (255, 250, 220), 110)
    if n == 1:
        for x in range(0, c.w, 24):
            c.line([(x, 0), (x, c.h)], (255, 255, 255, 70), 1.5)
        for y in range(0, c.h, 24):
            c.line([(0, y), (c.w, y)], (255, 255, 255, 70), 1.5)
        c.ellipse(190, 60, 30, 38, fill=ICE, outline=WHITE, width=4)
    elif n == 2:
        c.rect(150, 30, 220, 120, fill=ICE, outline=GOLD, width=5, r=8)
        for i in range(5):
            c.circle(150 + i * 17, 26, 4, fill=(255, 250, 200))
    elif n == 3:
        c.rect(14, 60, 90, 66, fill=WOOD)
        k.bauble(c, 30, 44, 9, RED)
        k.gift(c, 54, 36, 82, 60, BLUE, GOLD, bow=False)
        k.candy_cane(c, 196, 40, 60, 20)
    else:
        for i, col in enumerate([RED, GREEN, BLUE, PURPLE]):
            c.rect(14 + i * 20, 150, 30 + i * 20, 210, fill=col, outline=darker(col, 0.3), width=2, r=6)
        c.ellipse(200, 70, 22, 30, fill=(200, 190, 170))
        c.rect(196, 100, 204, 190, fill=BROWN)
    c.rect(0, c.h - 34, c.w, c.h + 30, fill=darker(bottom, 0.2))
    c.text(c.w - 24, 26, str(n), 22, WHITE, stroke=3, stroke_fill=darker(bottom, 0.5))


@art(r"Building\.png")
def building(c, m, row):
    W, H = c.w, c.h
    # design (x, y) of the window centres -> image coordinates of the building at (528, 392)
    def img(x, y):
        return x - 528 + W / 2, 392 - y + H / 2
    holes = [(n, img(WINDOWS[n][0], opening_y(n)), OPENING_H[n]) for n in (1, 2, 3, 4)]
    c.rect(30, 140, W - 30, H - 20, fill=(150, 64, 52), outline=(96, 40, 34), width=4)
    for row_ in range(30):
        y = 150 + row_ * 20
        c.line([(32, y), (W - 32, y)], (120, 50, 42), 2)
        off = 0 if row_ % 2 else 20
        for x in range(32 + off, W - 32, 40):
            c.line([(x, y), (x, y + 20)], (120, 50, 42), 2)
    c.poly([(0, 150), (W / 2, 10), (W, 150)], fill=(70, 40, 60), outline=(40, 24, 36), width=4)
    c.poly([(-4, 154), (W / 2, 4), (W + 4, 154), (W - 30, 154), (W / 2, 30), (30, 154)], fill=SNOW)
    # the sign over the door: a wreath between two stars
    c.rect(W / 2 - 110, 84, W / 2 + 110, 136, fill=DARKGREEN, outline=GOLD, width=4, r=10)
    c.circle(W / 2, 110, 18, outline=GREEN, width=9)
    for a in range(0, 360, 60):
        c.circle(W / 2 + 18 * math.cos(math.radians(a)), 110 + 18 * math.sin(math.radians(a)), 3.5, fill=RED)
    for dx in (-62, 62):
        k.star(c, W / 2 + dx, 110, 16, GOLD, outline=DARKGOLD)
    for i in range(12):
        k.bulb(c, 50 + i * 50, 166, 6, [RED, GOLD, GREEN, BLUE][i % 4])
    for i, ((hx, hy), h) in enumerate((xy, h) for _, xy, h in holes):
        x0, y0, x1, y1 = hx - 110, hy - h / 2, hx + 110, hy + h / 2
        c.rect(x0 - 16, y0 - 16, x1 + 16, y1 + 16, fill=CREAM, outline=DARKGOLD, width=3, r=6)
        c.rect(x0 - 24, y1 + 8, x1 + 24, y1 + 20, fill=SNOW, r=6)
        c.cut(pts=[(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
        if i < 2:
            c.circle(hx, y0 - 30, 14, outline=GREEN, width=7)
            c.circle(hx, y0 - 17, 4, fill=RED)
    c.rect(30, H - 36, W - 30, H - 12, fill=SNOW, r=8)
    c.label = (40, H - 34)


@art(r"Part\.png")
def corner_part(c, m, row):
    k.gift(c, 20, 100, 120, 190, RED, GOLD)
    k.gift(c, 130, 70, 250, 190, GREEN, SNOW)
    k.candy_cane(c, 100, 20, 110, 24)
    k.holly(c, 200, 60, 70)
    c.label = "tl"


@art(r"Moon\.png")
def moon(c, m, row):
    c.glow(60, 60, 60, (255, 250, 210), 120)
    c.circle(60, 60, 42, fill=(252, 246, 214))
    for x, y, r in ((44, 48, 8), (72, 70, 10), (70, 40, 5)):
        c.circle(x, y, r, fill=(232, 224, 190))
    c.label = None


@art(r"Sleigh\.png")
def sleigh(c, m, row):
    team = Canvas(c.w, c.h, name=c.name)
    sleigh_team(team)
    # the picture's right tenth lies beyond the screen's edge
    c.paste(team, c.w * 0.44, c.h / 2, scale=0.88)
    c.label = None


def sleigh_team(c):
    sil = (30, 30, 50)
    c.poly([(120, 60), (210, 60), (200, 90), (130, 90)], fill=sil)
    c.line([(110, 96), (214, 96), (218, 88)], sil, 4)
    c.circle(186, 46, 12, fill=sil)
    c.poly([(176, 50), (196, 50), (200, 62), (172, 62)], fill=sil)
    c.poly([(140, 54), (170, 50), (172, 62), (138, 62)], fill=RED)
    c.ellipse(60, 62, 34, 14, fill=sil)
    c.line([(36, 70), (30, 92)], sil, 4)
    c.line([(48, 72), (46, 94)], sil, 4)
    c.line([(76, 72), (80, 94)], sil, 4)
    c.line([(86, 68), (92, 90)], sil, 4)
    c.line([(26, 60), (16, 40)], sil, 6)
    c.circle(14, 36, 8, fill=sil)
    c.line([(12, 30), (4, 14)], sil, 2.5)
    c.line([(16, 28), (20, 12)], sil, 2.5)
    c.circle(8, 36, 3, fill=RED)
    c.line([(94, 60), (130, 66)], (200, 170, 90), 2)


@art(r"Tree1\.png")
def street_tree(c, m, row):
    k.fir_tree(c, 100, 10, 190, 285, lights=12, star_r=16)


@art(r"Snowman\.png")
def snowman(c, m, row):
    c.circle(70, 138, 40, fill=SNOW, outline=(190, 200, 225), width=2)
    c.circle(70, 80, 30, fill=SNOW, outline=(190, 200, 225), width=2)
    c.circle(70, 36, 22, fill=SNOW, outline=(190, 200, 225), width=2)
    c.rect(48, 8, 92, 18, fill=BLACK)
    c.rect(56, -6, 84, 12, fill=BLACK)
    c.rect(56, 4, 84, 8, fill=RED)
    c.circle(62, 32, 2.5, fill=BLACK)
    c.circle(78, 32, 2.5, fill=BLACK)
    c.poly([(70, 38), (90, 42), (70, 43)], fill=(240, 130, 40))
    c.rect(44, 54, 96, 64, fill=RED, r=4)
    c.rect(80, 58, 92, 86, fill=RED, r=4)
    for y in (76, 92, 130):
        c.circle(70, y, 3, fill=BLACK)
    c.line([(42, 80), (12, 62)], BROWN, 3)
    c.line([(98, 80), (128, 60)], BROWN, 3)
    c.label = None


@art(r"pre\.png")
def back_button(c, m, row):
    k.round_button(c, RED)
    k.icon_arrow(c, 40, 40, 48, -1)


# level selection previews ------------------------------------------------------------------

@art(r"lvl1_Brush\.png")
def preview_brush(c, m, row):
    c.line([(16, 84), (42, 26)], WOOD, 8)
    c.rect(36, 14, 54, 32, fill=GREY, r=3)
    c.poly([(38, 16), (52, 16), (56, 2), (36, 4)], fill=(120, 200, 120))
    c.label = None


@art(r"lvl2_comb\.png")
def preview_comb(c, m, row):
    k.comb(c, 40, 22, 70, deg=-10)
    c.label = None


# language popup ---------------------------------------------------------------------------

@art(r"Complete_PopupBg\.png")
def popup_backdrop(c, m, row):
    c.label = None
    c.rect(0, 0, c.w, c.h, fill=(8, 12, 36, 170))
    for _ in range(40):
        k.snowflake(c, c.rand.uniform(0, c.w), c.rand.uniform(0, c.h), c.rand.uniform(6, 16), (255, 255, 255, 50))


@art(r"PopUp_Box\.png")
def popup_box(c, m, row):
    k.parchment(c, 6, 6, c.w - 10, c.h - 10)
    for x, y in ((40, 40), (c.w - 46, 40), (40, c.h - 46), (c.w - 46, c.h - 46)):
        k.snowflake(c, x, y, 18, GOLD)
    c.label = None


@art(r"PopUp_Close\.png")
def popup_close(c, m, row):
    c.label = None
    k.round_button(c, RED)
    c.line([(26, 26), (54, 54)], WHITE, 9)
    c.line([(54, 26), (26, 54)], WHITE, 9)


@art(r"RoundBox\.png")
def language_cell(c, m, row):
    c.rect(4, 6, c.w - 4, c.h - 4, fill=(0, 0, 0, 40), r=24)
    c.rect(4, 4, c.w - 6, c.h - 8, fill=(250, 250, 252), outline=(200, 204, 214), width=3, r=24)
    c.rect(12, 10, c.w - 14, 30, fill=(255, 255, 255, 200), r=12)
    c.label = None


@art(r"scrollbar_(vertical|horizontal)\.png")
def scrollbar(c, m, row):
    c.rect(0.5, 0.5, 10.5, 10.5, fill=(255, 255, 255, 200), outline=(120, 130, 150, 220), width=1, r=4)


# hint and particles -----------------------------------------------------------------------

@art(r"Indication_Hand\.png")
def hint_hand(c, m, row):
    outline, glove = BLACK, WHITE
    # palm low right, index finger to the top-left corner
    c.ellipse(78, 82, 32, 28, fill=glove, outline=outline, width=3, deg=-45)
    for dx, dy in ((20, -10), (26, 2), (28, 16)):
        c.ellipse(78 + dx, 82 + dy, 13, 9, fill=glove, outline=outline, width=3, deg=-45)
    c.line([(68, 70), (14, 14)], outline, 22)
    c.line([(68, 70), (14, 14)], glove, 16)
    c.ellipse(58, 100, 10, 16, fill=glove, outline=outline, width=3, deg=30)
    c.rect(90, 96, 118, 118, fill=RED, outline=outline, width=3, r=6)
    c.label = None


@art(r"round-indication\.png")
def round_indicator(c, m, row):
    c.glow(50, 50, 50, (255, 240, 180), 140)
    c.circle(50, 50, 40, outline=(255, 236, 150), width=9)
    c.circle(50, 50, 40, outline=WHITE, width=3)
    c.label = None


@art(r"particle_(snow|star|spark|bubble)\.png")
def particle_texture(c, m, row):
    kind = m.group(1)
    mid = c.w / 2
    if kind == "snow":
        k.snowflake(c, mid, mid, 13, WHITE, width=2.4)
        c.glow(mid, mid, 8, WHITE, 160)
    elif kind == "star":
        c.glow(mid, mid, 16, WHITE, 140)
        k.star(c, mid, mid, 14, WHITE, outline=WHITE)
    elif kind == "spark":
        c.glow(mid, mid, 16, WHITE, 255)
    else:
        c.circle(mid, mid, 12, fill=(255, 255, 255, 60), outline=(255, 255, 255, 230), width=2)
        c.circle(mid - 4, mid - 4, 3, fill=WHITE)
    c.label = None


# rooms shared by the levels ---------------------------------------------------------------

def salon_wall(c, column=lambda x: x, top=0):
    """The salon's tiled wall over the whole canvas: a gradient over the picture's 768 rows,
    tiles every 64, the band and the lower wall. column maps a column of the picture to the
    canvas's and top is the canvas row of the picture's first row; past the picture's edges the
    gradient and the tiles carry on (the spa and makeover margins)."""
    def colour(q):
        return tuple(round(a + (b - a) * q / 768) for a, b in zip((196, 232, 236), (150, 206, 214)))
    c.vgradient(0, 0, c.w, c.h, colour(-top), colour(c.h - top))
    for i in range(-32, 48):
        x = column(64 * i)
        if -4 <= x <= c.w + 4:
            c.line([(x, 0), (x, c.h)], (255, 255, 255, 110), 3)
    for i in range(-32, 48):
        y = top + 64 * i
        if -4 <= y <= c.h + 4:
            c.line([(0, y), (c.w, y)], (255, 255, 255, 110), 3)
    c.rect(0, top + 520, c.w, top + 540, fill=(120, 180, 190))
    c.rect(0, top + 540, c.w, c.h, fill=(130, 190, 200))


@art(r"Ph1_i-pad\.png")
def salon_background(c, m, row):
    salon_wall(c)
    window_view(c, 40, 200, 220, 420)
    c.rect(312, 120, 712, 500, fill=GOLD, r=180)
    c.rect(326, 134, 698, 486, fill=(220, 240, 250), r=170)
    c.ellipse(450, 220, 50, 90, fill=(255, 255, 255, 110), deg=-20)
    for i in range(9):
        a = math.radians(200 + i * 17.5)
        k.bulb(c, 512 + 214 * math.cos(a), 300 + 200 * math.sin(a), 8, (255, 246, 200))
    for i, col in enumerate([PINK, (120, 200, 160), BLUE]):
        c.rect(830, 260 + i * 4, 980, 276 + i * 4, fill=darker(WOOD, 0.1))
    c.rect(820, 270, 990, 284, fill=WOOD)
    for i, col in enumerate([PINK, (120, 200, 160), ICE, GOLD]):
        c.rect(836 + i * 38, 210, 866 + i * 38, 270, fill=col, outline=darker(col, 0.3), width=2, r=6)
    c.rect(820, 400, 990, 414, fill=WOOD)
    for i, col in enumerate([WHITE, PINK, WHITE]):
        c.rect(834 + i * 52, 350, 880 + i * 52, 400, fill=col, outline=GREY, width=2, r=8)
    k.fir_tree(c, 910, 460, 120, 180, lights=8)


@art(r"Ph1_Light_([123])\.png")
def salon_lights(c, m, row):
    f = int(m.group(1)) - 1
    k.string_lights(c, 12, 34, 12, f, [RED, GOLD, (90, 210, 120), BLUE], r=10, phase=f, lit_every=3)
    c.label = "tr"


@art(r"Ph1_Bg-up\.png")
def valance(c, m, row):
    n = 6
    for i in range(n):
        x0 = i * c.w / n
        x1 = (i + 1) * c.w / n
        pts = [(x0, 0), (x1, 0)] + [(x1 - (x1 - x0) * t / 20, 40 + 70 * math.sin(math.pi * t / 20)) for t in range(21)]
        c.poly(pts, fill=DARKRED, outline=darker(DARKRED, 0.3), width=2)
        c.line([(x1 - (x1 - x0) * t / 20, 40 + 70 * math.sin(math.pi * t / 20)) for t in range(21)], GOLD, 6)
    c.rect(0, 0, c.w, 30, fill=RED)
    c.rect(0, 26, c.w, 34, fill=GOLD)
    for i in range(n + 1):
        x = i * c.w / n
        k.bauble(c, x, 130, 14, [GOLD, GREEN, RED][i % 3])
        c.line([(x, 36), (x, 112)], GOLD, 2)
        k.holly(c, x, 44, 44)
    c.label = "bl"


@art(r"phase1_Panel_panel\.png")
def tool_bar(c, m, row):
    c.vgradient(0, 22, c.w, c.h, lighter(WOOD, 0.1), darker(WOOD, 0.3))
    for i in range(6):
        y = 40 + i * 28
        c.line([(0, y), (c.w, y)], darker(WOOD, 0.2), 2)
    c.rect(0, 8, c.w, 30, fill=GOLD, outline=DARKGOLD, width=3)
    for x in range(-20, c.w + 20, 28):
        c.poly([(x, 8), (x + 14, 8), (x + 2, 30), (x - 12, 30)], fill=RED)
    c.rect(0, 0, c.w, 10, fill=SNOW, r=4)
    c.label = "br"


@art(r"Hidden_Bg\.png")
def christmas_room(c, m, row):
    def motif(x, y):
        k.snowflake(c, x, y, 10, (255, 255, 255, 70))
    wallpaper(c, 0, 0, c.w, 400, (36, 110, 70), (44, 124, 80), motif)
    c.rect(0, 380, c.w, 400, fill=darker(WOOD, 0.2))
    wood_floor(c, 400, color=(186, 128, 74))
    c.ellipse(540, 520, 300, 70, fill=(170, 40, 50))
    c.ellipse(540, 520, 270, 56, fill=(200, 60, 64), outline=GOLD, width=4)
    # shelf top left, window, armchair, side table, tree
    c.rect(40, 190, 300, 204, fill=WOOD)
    c.rect(60, 120, 100, 190, fill=(230, 220, 200), outline=BROWN, width=2)
    c.rect(230, 150, 280, 190, fill=(160, 60, 60), outline=BROWN, width=2)
    window_view(c, 420, 70, 640, 270)
    c.rect(600, 330, 720, 400, fill=BROWN, r=6)
    c.rect(590, 320, 730, 336, fill=darker(WOOD, 0.1), r=4)
    c.rect(150, 330, 420, 420, fill=(120, 40, 80), r=30)
    c.rect(170, 290, 400, 350, fill=(140, 50, 92), r=26)
    c.rect(130, 320, 180, 430, fill=(110, 36, 72), r=20)
    c.rect(390, 320, 440, 430, fill=(110, 36, 72), r=20)
    k.fir_tree(c, 930, 170, 160, 260, lights=10, star_r=14)
    k.gift(c, 880, 420, 930, 460, RED)
    k.gift(c, 950, 410, 1000, 460, BLUE)
    c.rect(0, 0, c.w, 18, fill=DARKGREEN)
