"""The hidden-object level: the seven Christmas things, their panel icons, the clock, the
dust and broom, the target marker and the two popups."""

import math

from registry import art
from draw import (BLACK, BLUE, DARKGOLD, DARKRED, GOLD, GREEN, GREY, RED, SNOW, WHITE,
                  Canvas)
import art_common as k

OBJECT_COLORS = {1: GOLD, 2: RED, 3: RED, 4: GOLD, 5: GREEN, 6: BLUE, 7: (190, 110, 50)}


def christmas_thing(c, n, cx, cy, s):
    if n == 1:
        k.bell(c, cx, cy, s)
    elif n == 2:
        k.stocking(c, cx, cy, s)
    elif n == 3:
        k.candy_cane(c, cx - s * 0.18, cy - s * 0.44, s * 0.86, s * 0.42)
    elif n == 4:
        k.star(c, cx, cy + s * 0.04, s * 0.46, GOLD)
    elif n == 5:
        k.gift(c, cx - s * 0.34, cy - s * 0.16, cx + s * 0.34, cy + s * 0.42, GREEN, RED)
    elif n == 6:
        k.bauble(c, cx, cy + s * 0.08, s * 0.34, BLUE)
    else:
        k.gingerbread(c, cx, cy, s)


@art(r"Phase3_panelUse([1-7])\.png")
def hidden_object(c, m, row):
    christmas_thing(c, int(m.group(1)), 40, 40, 74)
    c.shadow_of((2, 3), 2, 80)
    c.label = None


def silhouette(src):
    a = src.img.getchannel("A")
    from PIL import Image
    out = Image.new("RGBA", src.img.size, (46, 40, 60, 255))
    out.putalpha(a.point(lambda v: min(255, v * 2) if v > 8 else 0))
    return out


@art(r"Phase3_panel_tool([1-7])_(on|off)\.png")
def panel_icon(c, m, row):
    n, state = int(m.group(1)), m.group(2)
    c.circle(38, 38, 35, fill=(255, 248, 230) if state == "on" else (214, 206, 196), outline=GOLD if state == "on" else GREY, width=3)
    thing = Canvas(c.w, c.h, name=c.name)
    christmas_thing(thing, n, 38, 38, 58)
    if state == "off":
        thing.img = silhouette(thing)
    c.paste(thing, c.w / 2, c.h / 2)
    c.label = None


@art(r"Phase3_yes\.png")
def tick(c, m, row):
    c.circle(20, 20, 18, fill=(40, 170, 70), outline=WHITE, width=3)
    k.icon_tick(c, 20, 21, 26, WHITE, 5)


@art(r"Phase3_panel\.png")
def side_panel(c, m, row):
    c.rect(8, 10, c.w - 2, c.h - 2, fill=(0, 0, 0, 70), r=30)
    c.rect(2, 2, c.w - 8, c.h - 8, fill=GOLD, r=30)
    c.rect(10, 10, c.w - 16, c.h - 16, fill=(120, 70, 36), r=24)
    c.rect(18, 18, c.w - 24, c.h - 24, fill=(176, 118, 66), r=20)
    for i in range(1, 14):
        y = 18 + i * 50
        c.line([(22, y), (c.w - 28, y)], (150, 98, 52), 2)
    k.holly(c, c.w / 2 - 3, 14, 60)
    c.label = (22, c.h - 40)


@art(r"phase3_light\.png")
def clock_glow(c, m, row):
    c.glow(100, 100, 100, (255, 226, 120), 210)
    c.label = None


@art(r"Phase3_clock\.png")
def clock_face(c, m, row):
    c.circle(55, 57, 52, fill=(0, 0, 0, 60))
    c.circle(55, 55, 52, fill=RED, outline=DARKRED, width=3)
    c.circle(55, 55, 43, fill=SNOW)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 34 if i % 3 else 30
        c.line([(55 + math.sin(a) * r0, 55 - math.cos(a) * r0), (55 + math.sin(a) * 40, 55 - math.cos(a) * 40)], BLACK, 2.5 if i % 3 == 0 else 1.5)
    for txt, x, y in (("60", 55, 24), ("15", 84, 55), ("30", 55, 86), ("45", 26, 55)):
        c.text(x, y, txt, 9, DARKRED)
    c.circle(55, 55, 4, fill=BLACK)
    c.circle(82, 10, 10, fill=GOLD, outline=DARKGOLD, width=2)
    c.circle(28, 10, 10, fill=GOLD, outline=DARKGOLD, width=2)
    c.label = None


@art(r"Phase3_clock_1\.png")
def clock_hand(c, m, row):
    c.poly([(6, 1), (10.5, 12), (7.5, 12), (7.5, 44), (4.5, 44), (4.5, 12), (1.5, 12)], fill=(200, 20, 30))
    c.circle(6, 44, 4, fill=(200, 20, 30))
    c.circle(6, 44, 1.6, fill=GOLD)
    c.label = None


@art(r"Phase3_dust\.png")
def floor_dust(c, m, row):
    c.ellipse(150, 96, 140, 36, fill=(120, 110, 100, 150))
    for _ in range(40):
        x, y = c.rand.uniform(30, 270), c.rand.uniform(70, 120)
        c.ellipse(x, y, c.rand.uniform(8, 22), c.rand.uniform(5, 10), fill=(150, 140, 130, 170))
    for _ in range(60):
        x, y = c.rand.uniform(20, 280), c.rand.uniform(60, 126)
        c.circle(x, y, c.rand.uniform(1, 3), fill=(80, 70, 64, 220))
    for i in range(5):
        x = 60 + i * 45
        c.line([(x, 90), (x + c.rand.uniform(-10, 10), 60)], (170, 160, 150, 200), 1.5)
    c.label = "tl"


@art(r"Phase3_dust_cleaner\.png")
def broom_sprite(c, m, row):
    k.broom(c, 45, 4, 184, 80)
    c.label = None


@art(r"Indication\.png")
def target_marker(c, m, row):
    c.glow(100, 100, 100, (255, 240, 160), 170)
    c.circle(100, 100, 76, outline=GOLD, width=14)
    c.circle(100, 100, 76, outline=WHITE, width=4)
    c.circle(100, 100, 44, outline=RED, width=10)
    c.circle(100, 100, 16, fill=RED, outline=WHITE, width=4)
    c.label = None


@art(r"phase3_dust_([12])\.png")
def sweep_cloud(c, m, row):
    f = int(m.group(1))
    rr = c.rand
    for i in range(9):
        x = 30 + i * 18 + (12 if f == 2 and i % 2 else 0)
        y = 64 - (i % 3) * 12 - (10 if f == 2 else 0)
        c.circle(x, y, 18 + (i % 3) * 6 + (6 if f == 2 else 0), fill=(200, 190, 176, 150))
    for _ in range(24):
        c.circle(rr.uniform(10, 190), rr.uniform(10, 90), rr.uniform(1, 3), fill=(110, 100, 90, 200))
    c.label = None


@art(r"level1_black-image\.png")
def popup_black(c, m, row):
    c.rect(0, 0, c.w, c.h, fill=(0, 0, 0, 150))


@art(r"level1_black-image\.pngpop_up_board\.png")
def popup_board(c, m, row):
    k.parchment(c, 4, 20, c.w - 8, c.h - 8)
    c.rect(c.w / 2 - 150, 4, c.w / 2 + 150, 52, fill=GREEN, outline=GOLD, width=4, r=14)
    k.holly(c, c.w / 2 - 170, 28, 60)
    k.holly(c, c.w / 2 + 170, 28, 60)
    for i in range(3):
        k.star(c, c.w / 2 - 60 + i * 60, 28, 16 if i == 1 else 12, GOLD)
    c.label = (28, c.h - 44)


@art(r"level1_([123])s\.png")
def popup_button(c, m, row):
    n = int(m.group(1))
    col = {1: (60, 170, 70), 2: (40, 120, 200), 3: (230, 130, 30)}[n]
    c.rect(4, 6, c.w - 2, c.h - 2, fill=(0, 0, 0, 70), r=22)
    c.rect(2, 2, c.w - 6, c.h - 8, fill=GOLD, r=22)
    c.rect(8, 8, c.w - 12, c.h - 14, fill=col, r=17)
    cx, cy = c.w / 2 - 2, c.h / 2 - 3
    if n == 1:
        c.poly([(cx - 14, cy - 20), (cx - 14, cy + 20), (cx + 20, cy)], fill=WHITE)
    elif n == 2:
        k.icon_house(c, cx, cy, 50, WHITE, door=col)
    else:
        c.arc(cx, cy, 20, 20, 60, 380, WHITE, 8)
        c.poly([(cx + 16, cy - 28), (cx + 26, cy - 8), (cx + 4, cy - 10)], fill=WHITE)
    c.label = None


