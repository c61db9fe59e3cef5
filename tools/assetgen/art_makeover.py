"""The makeover level: the pictures still drawn here (the boy's shadow, the list panel and
arrows, and the hair, beard and goggles thumbnails composed over the boy). The boy, his eyes,
the hair styles, beards, earrings and goggles, the eye colour and earring thumbnails and the
bar's category buttons are SVG sources (svg/makeup_*.svg). The boy shares the spa face, so the
spa head ("phase1_Character_1.png") is his hair base; all parts are drawn in character-layer
design coordinates through their placement."""

from registry import art
from draw import CREAM, DARKGOLD, DARKRED, GOLD, RED, WHITE, Canvas
import art_common as k

# the boy's face, content-layer design units (y up)
FACE_C = (567.0, 440.0)
EYE_L, EYE_R = (520.0, 478.0), (660.0, 496.0)
BODY_AT = (511.03, 386.92)
HAIR_AT = (514.918274, 522.700439)
BEARD_AT = (561.935425, 313.069031)
GOGGLE_AT = (542.966431, 488.73465)


def card(c, x0=3, y0=3, x1=None, y1=None, fill=CREAM):
    x1 = c.w - 3 if x1 is None else x1
    y1 = c.h - 3 if y1 is None else y1
    c.rect(x0 + 2, y0 + 3, x1 + 2, y1 + 3, fill=(0, 0, 0, 50), r=14)
    c.rect(x0, y0, x1, y1, fill=GOLD, r=14)
    c.rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, fill=fill, r=11)


# the boy ----------------------------------------------------------------------------------

@art(r"makeup_character_Shadow\.png")
def boy_shadow(c, m, row):
    c.place = BODY_AT
    x, y = c.P(511, 30)
    c.ellipse(x, y, 270, 26, fill=(0, 0, 0, 70))
    c.ellipse(x, y, 200, 16, fill=(0, 0, 0, 50))
    c.label = "tl"


def placed_svg(c, name, size, at):
    """Paints the pack's SVG picture name (w, h) centred on its design place at, on a canvas
    placed in character-layer units."""
    from types import SimpleNamespace
    from draw import SS
    import images
    im = images.rasterise(images.svg_source(name), SimpleNamespace(file=name, width=size[0], height=size[1]), SS)
    x, y = c.P(at[0] - size[0] / 2, at[1] + size[1] / 2)
    c.img.alpha_composite(im, (round(x * SS), round(y * SS)))


def drawn_boy(c):
    """The boy as the level shows him, from his SVG pictures: eye whites, the default eyeballs
    and the face with its openings over them, on a canvas placed in character-layer units."""
    placed_svg(c, "makeup_character_eye_white.png", (560, 740), BODY_AT)
    for side, eye in (("L", EYE_L), ("R", EYE_R)):
        placed_svg(c, f"makeup_default_eyeball_{side}.png", (34, 34), eye)
    placed_svg(c, "makeup_character.png", (560, 740), BODY_AT)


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
        placed_svg(big, f"makeup_hair{n}.png", (440, 560), HAIR_AT)
    thumb_from(c, draw_fn, (380, 470, 760, 800), (14, 34, c.w - 14, 116))
    c.label = (40, 104)


@art(r"makeup_thumb_beard(\d)\.png")
def beard_thumb(c, m, row):
    n = int(m.group(1))
    card(c)

    def draw_fn(big):
        drawn_boy(big)
        placed_svg(big, f"makeup_beard{n}.png", (300, 220), BEARD_AT)
    thumb_from(c, draw_fn, (400, 110, 740, 450), (8, 6, c.w - 8, c.h - 6))


@art(r"makeup_thumb_goggle(\d+)\.png")
def goggles_thumb(c, m, row):
    n = int(m.group(1))
    card(c)
    g = Canvas(340, 140, name=c.name)
    g.place = GOGGLE_AT
    placed_svg(g, f"makeup_goggle{n}.png", (340, 140), GOGGLE_AT)
    c.paste(g, 75, 47, scale=0.42)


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
