"""Language flags "FlagNo_1.png" ... "FlagNo_55.png", in the order of the language ids. Where
a language has no country of its own the flag is the one most players connect with it, and
the code stands small in the corner of every flag."""

import math

from registry import art
from draw import BLACK, WHITE, darker, star_pts

CODES = ["ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es",
         "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv",
         "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta",
         "te", "th", "tr", "uk", "ur", "vi", "zh"]

R = (206, 17, 38)
B = (0, 56, 168)
LB = (0, 114, 206)
G = (0, 122, 61)
Y = (252, 209, 22)
K = (20, 20, 20)
Wt = WHITE
SAFFRON = (255, 153, 51)


def hstripes(c, cols, weights=None):
    weights = weights or [1] * len(cols)
    total = sum(weights)
    y = 0
    for col, wgt in zip(cols, weights):
        h = c.h * wgt / total
        c.rect(0, y, c.w, y + h + 1, fill=col)
        y += h


def vstripes(c, cols, weights=None):
    weights = weights or [1] * len(cols)
    total = sum(weights)
    x = 0
    for col, wgt in zip(cols, weights):
        w = c.w * wgt / total
        c.rect(x, 0, x + w + 1, c.h, fill=col)
        x += w


def nordic(c, bg, cross, inner=None):
    c.rect(0, 0, c.w, c.h, fill=bg)
    t = c.h * 0.22
    cx = c.w * 0.36
    c.rect(cx - t / 2, 0, cx + t / 2, c.h, fill=cross)
    c.rect(0, c.h / 2 - t / 2, c.w, c.h / 2 + t / 2, fill=cross)
    if inner:
        t2 = t * 0.5
        c.rect(cx - t2 / 2, 0, cx + t2 / 2, c.h, fill=inner)
        c.rect(0, c.h / 2 - t2 / 2, c.w, c.h / 2 + t2 / 2, fill=inner)


def disc(c, x, y, r, col):
    c.circle(x, y, r, fill=col)


def five_star(c, x, y, r, col, deg=-90):
    c.poly(star_pts(x, y, r, r * 0.38, 5, deg), fill=col)


def union_jack(c):
    c.rect(0, 0, c.w, c.h, fill=(1, 33, 105))
    for a, b in (((0, 0), (c.w, c.h)), ((c.w, 0), (0, c.h))):
        c.line([a, b], Wt, c.h * 0.2, curve=False)
        c.line([a, b], (200, 16, 46), c.h * 0.07, curve=False)
    c.rect(c.w / 2 - c.h * 0.17, 0, c.w / 2 + c.h * 0.17, c.h, fill=Wt)
    c.rect(0, c.h * 0.33, c.w, c.h * 0.67, fill=Wt)
    c.rect(c.w / 2 - c.h * 0.1, 0, c.w / 2 + c.h * 0.1, c.h, fill=(200, 16, 46))
    c.rect(0, c.h * 0.4, c.w, c.h * 0.6, fill=(200, 16, 46))


def usa(c):
    for i in range(13):
        c.rect(0, c.h * i / 13, c.w, c.h * (i + 1) / 13 + 1, fill=(178, 34, 52) if i % 2 == 0 else Wt)
    c.rect(0, 0, c.w * 0.42, c.h * 7 / 13, fill=(60, 59, 110))
    for r in range(4):
        for s in range(5):
            c.circle(c.w * (0.05 + 0.08 * s + 0.04 * (r % 2)), c.h * (0.07 + 0.12 * r), 2.2, fill=Wt)


def india(c):
    hstripes(c, [SAFFRON, Wt, (19, 136, 8)])
    c.circle(c.w / 2, c.h / 2, c.h * 0.13, outline=(0, 0, 128), width=2.5)
    for i in range(12):
        a = math.pi * i / 12
        c.line([(c.w / 2 - math.cos(a) * c.h * 0.13, c.h / 2 - math.sin(a) * c.h * 0.13),
                (c.w / 2 + math.cos(a) * c.h * 0.13, c.h / 2 + math.sin(a) * c.h * 0.13)], (0, 0, 128), 1)


def crescent(c, x, y, r, col, bg, off=0.25):
    c.circle(x, y, r, fill=col)
    c.circle(x + r * off * 1.4, y, r * 0.8, fill=bg)


def emblem(c, x, y, s, col=R, trim=Wt):
    c.poly([(x - s, y - s), (x + s, y - s), (x + s, y + s * 0.3), (x, y + s * 1.2), (x - s, y + s * 0.3)],
           fill=col, outline=trim, width=2)


FLAGS = {
    "ad": lambda c: (vstripes(c, [B, Y, R]), emblem(c, c.w / 2, c.h / 2 - 4, 10, Y, (150, 110, 20))),
    "af": lambda c: (hstripes(c, [(222, 56, 49), Wt, (0, 35, 149)], [2, 1, 2]),
                     c.rect(0, c.h * 0.36, c.w, c.h * 0.64, fill=(0, 119, 73)),
                     c.poly([(0, 0), (c.w * 0.45, c.h / 2), (0, c.h)], fill=Y),
                     c.poly([(0, c.h * 0.12), (c.w * 0.34, c.h / 2), (0, c.h * 0.88)], fill=K)),
    "ar": lambda c: (c.rect(0, 0, c.w, c.h, fill=(0, 108, 53)), c.text(c.w / 2, c.h * 0.42, "عربي", 22, Wt),
                     c.line([(c.w * 0.25, c.h * 0.72), (c.w * 0.75, c.h * 0.72)], Wt, 3)),
    "be": lambda c: (hstripes(c, [(200, 49, 59), (77, 153, 81)], [2, 1]),
                     c.rect(0, 0, c.w * 0.16, c.h, fill=Wt),
                     [c.poly([(c.w * 0.08, c.h * (i + 0.1) / 6), (c.w * 0.13, c.h * (i + 0.5) / 6), (c.w * 0.08, c.h * (i + 0.9) / 6),
                              (c.w * 0.03, c.h * (i + 0.5) / 6)], fill=(200, 49, 59)) for i in range(6)]),
    "bg": lambda c: hstripes(c, [Wt, (0, 150, 110), (214, 38, 18)]),
    "bn": lambda c: (c.rect(0, 0, c.w, c.h, fill=(0, 106, 78)), disc(c, c.w * 0.45, c.h / 2, c.h * 0.3, (244, 42, 65))),
    "bs": lambda c: (c.rect(0, 0, c.w, c.h, fill=(0, 35, 149)),
                     c.poly([(c.w * 0.28, 0), (c.w * 0.78, 0), (c.w * 0.78, c.h)], fill=Y),
                     [five_star(c, c.w * (0.22 + 0.075 * i), c.h * (0.08 + 0.14 * i), 5, Wt) for i in range(7)]),
    "ca": lambda c: hstripes(c, [Y, R, Y, R, Y, R, Y, R, Y]),
    "cs": lambda c: (hstripes(c, [Wt, (215, 20, 26)]), c.poly([(0, 0), (c.w * 0.5, c.h / 2), (0, c.h)], fill=(17, 69, 126))),
    "da": lambda c: nordic(c, (200, 16, 46), Wt),
    "de": lambda c: hstripes(c, [K, (221, 0, 0), (255, 206, 0)]),
    "el": lambda c: (hstripes(c, [(13, 94, 175) if i % 2 == 0 else Wt for i in range(9)]),
                     c.rect(0, 0, c.w * 0.37, c.h * 5 / 9, fill=(13, 94, 175)),
                     c.rect(c.w * 0.15, 0, c.w * 0.22, c.h * 5 / 9, fill=Wt),
                     c.rect(0, c.h * 2 / 9, c.w * 0.37, c.h * 3 / 9, fill=Wt)),
    "em": union_jack,
    "en": usa,
    "eo": lambda c: (c.rect(0, 0, c.w, c.h, fill=(0, 153, 0)), c.rect(0, 0, c.w * 0.4, c.h / 2, fill=Wt),
                     five_star(c, c.w * 0.2, c.h * 0.25, c.h * 0.17, (0, 153, 0))),
    "es": lambda c: (hstripes(c, [(170, 21, 27), (241, 191, 0), (170, 21, 27)], [1, 2, 1]),
                     emblem(c, c.w * 0.3, c.h / 2 - 4, 8, (170, 21, 27), Y)),
    "et": lambda c: hstripes(c, [(0, 114, 206), K, Wt]),
    "fa": lambda c: (hstripes(c, [(35, 159, 64), Wt, (218, 0, 0)]), c.circle(c.w / 2, c.h / 2, 8, outline=(218, 0, 0), width=3)),
    "fi": lambda c: nordic(c, Wt, (0, 47, 108)),
    "fr": lambda c: vstripes(c, [(0, 35, 149), Wt, (237, 41, 57)]),
    "he": lambda c: (c.rect(0, 0, c.w, c.h, fill=Wt), c.rect(0, c.h * 0.1, c.w, c.h * 0.24, fill=(0, 56, 184)),
                     c.rect(0, c.h * 0.76, c.w, c.h * 0.9, fill=(0, 56, 184)),
                     c.poly([(c.w / 2, c.h * 0.3), (c.w / 2 + 13, c.h * 0.6), (c.w / 2 - 13, c.h * 0.6)], outline=(0, 56, 184), width=3),
                     c.poly([(c.w / 2, c.h * 0.7), (c.w / 2 + 13, c.h * 0.4), (c.w / 2 - 13, c.h * 0.4)], outline=(0, 56, 184), width=3)),
    "hi": india,
    "hr": lambda c: (hstripes(c, [(255, 0, 0), Wt, (23, 23, 150)]), emblem(c, c.w / 2, c.h / 2 - 5, 12, (255, 0, 0), Wt)),
    "hu": lambda c: hstripes(c, [(206, 41, 57), Wt, (71, 112, 80)]),
    "id": lambda c: hstripes(c, [(255, 0, 0), Wt]),
    "it": lambda c: vstripes(c, [(0, 146, 70), Wt, (206, 43, 55)]),
    "ja": lambda c: (c.rect(0, 0, c.w, c.h, fill=Wt), disc(c, c.w / 2, c.h / 2, c.h * 0.3, (188, 0, 45))),
    "ka": lambda c: (c.rect(0, 0, c.w, c.h, fill=Wt), c.rect(c.w / 2 - 7, 0, c.w / 2 + 7, c.h, fill=(255, 0, 0)),
                     c.rect(0, c.h / 2 - 7, c.w, c.h / 2 + 7, fill=(255, 0, 0)),
                     [c.rect(x - 6, y - 2, x + 6, y + 2, fill=(255, 0, 0)) or c.rect(x - 2, y - 6, x + 2, y + 6, fill=(255, 0, 0))
                      for x in (c.w * 0.22, c.w * 0.78) for y in (c.h * 0.22, c.h * 0.78)]),
    "kn": lambda c: hstripes(c, [(255, 215, 0), (214, 24, 31)]),
    "ko": lambda c: (c.rect(0, 0, c.w, c.h, fill=Wt), c.ellipse(c.w / 2, c.h / 2, 18, 18, fill=(205, 46, 58)),
                     c.poly([(c.w / 2 - 18, c.h / 2), (c.w / 2 + 18, c.h / 2)] +
                            [(c.w / 2 + 18 * math.cos(t / 10 * math.pi), c.h / 2 + 18 * math.sin(t / 10 * math.pi)) for t in range(11)],
                            fill=(0, 71, 160)),
                     c.circle(c.w / 2 - 9, c.h / 2, 9, fill=(205, 46, 58)), c.circle(c.w / 2 + 9, c.h / 2, 9, fill=(0, 71, 160)),
                     [c.rect(x - 6, y - 9, x + 6, y + 9, fill=K) for x, y in ((18, 16), (102, 16), (18, 64), (102, 64))]),
    "lt": lambda c: hstripes(c, [(253, 185, 19), (0, 106, 68), (193, 39, 45)]),
    "lv": lambda c: hstripes(c, [(158, 48, 57), Wt, (158, 48, 57)], [2, 1, 2]),
    "mk": lambda c: (c.rect(0, 0, c.w, c.h, fill=(206, 32, 39)),
                     [c.line([(c.w / 2, c.h / 2), (c.w / 2 + math.cos(a) * 80, c.h / 2 + math.sin(a) * 80)], (248, 233, 45), 7, curve=False)
                      for a in [i * math.pi / 4 for i in range(8)]],
                     disc(c, c.w / 2, c.h / 2, 13, (248, 233, 45))),
    "mr": lambda c: (c.rect(0, 0, c.w, c.h, fill=(255, 103, 0)), c.poly([(8, 8), (c.w - 20, c.h / 2), (8, c.h - 8)], fill=(255, 140, 30))),
    "nl": lambda c: hstripes(c, [(174, 28, 40), Wt, (33, 70, 139)]),
    "no": lambda c: nordic(c, (186, 12, 47), Wt, (0, 32, 91)),
    "pa": lambda c: (c.rect(0, 0, c.w, c.h, fill=(255, 153, 51)), c.circle(c.w / 2, c.h / 2, 16, outline=(0, 0, 128), width=4),
                     c.line([(c.w / 2, c.h * 0.15), (c.w / 2, c.h * 0.85)], (0, 0, 128), 4)),
    "pl": lambda c: hstripes(c, [Wt, (220, 20, 60)]),
    "pt": lambda c: (vstripes(c, [(0, 102, 0), (255, 0, 0)], [2, 3]),
                     c.circle(c.w * 0.4, c.h / 2, 14, fill=Y, outline=(150, 110, 0), width=2),
                     emblem(c, c.w * 0.4, c.h / 2 - 3, 7, (255, 0, 0), Wt)),
    "px": lambda c: (c.rect(0, 0, c.w, c.h, fill=(0, 156, 59)),
                     c.poly([(c.w / 2, 8), (c.w - 10, c.h / 2), (c.w / 2, c.h - 8), (10, c.h / 2)], fill=(255, 223, 0)),
                     disc(c, c.w / 2, c.h / 2, 18, (0, 39, 118)),
                     c.arc(c.w / 2, c.h / 2 + 14, 24, 16, 220, 320, Wt, 3)),
    "ro": lambda c: vstripes(c, [(0, 43, 127), (252, 209, 22), (206, 17, 38)]),
    "ru": lambda c: hstripes(c, [Wt, (0, 57, 166), (213, 43, 30)]),
    "sk": lambda c: (hstripes(c, [Wt, (11, 78, 162), (238, 28, 37)]), emblem(c, c.w * 0.34, c.h / 2, 13, (238, 28, 37), Wt),
                     c.rect(c.w * 0.34 - 2, c.h / 2 - 9, c.w * 0.34 + 2, c.h / 2 + 7, fill=Wt),
                     c.rect(c.w * 0.34 - 7, c.h / 2 - 4, c.w * 0.34 + 7, c.h / 2 - 1, fill=Wt)),
    "sl": lambda c: (hstripes(c, [Wt, (0, 91, 187), (237, 28, 36)]), emblem(c, c.w * 0.3, c.h * 0.34, 10, (0, 91, 187), (237, 28, 36)),
                     c.poly([(c.w * 0.3 - 8, c.h * 0.4), (c.w * 0.3, c.h * 0.26), (c.w * 0.3 + 8, c.h * 0.4)], fill=Wt)),
    "sq": lambda c: (c.rect(0, 0, c.w, c.h, fill=(228, 30, 32)),
                     c.poly([(c.w / 2, c.h * 0.2), (c.w / 2 + 22, c.h * 0.3), (c.w / 2 + 30, c.h * 0.2), (c.w / 2 + 18, c.h * 0.55),
                             (c.w / 2 + 6, c.h * 0.8), (c.w / 2 - 6, c.h * 0.8), (c.w / 2 - 18, c.h * 0.55), (c.w / 2 - 30, c.h * 0.2),
                             (c.w / 2 - 22, c.h * 0.3)], fill=K)),
    "sr": lambda c: (hstripes(c, [(198, 54, 60), (12, 64, 118), Wt]), emblem(c, c.w * 0.33, c.h / 2 - 4, 11, (198, 54, 60), Y)),
    "sv": lambda c: nordic(c, (0, 106, 167), (254, 204, 0)),
    "ta": lambda c: (c.rect(0, 0, c.w, c.h, fill=(255, 190, 41)), c.rect(6, 6, c.w - 6, c.h - 6, fill=(141, 21, 58)),
                     c.rect(12, 12, 30, c.h - 12, fill=(0, 122, 61)), c.rect(34, 12, 52, c.h - 12, fill=(255, 130, 0)),
                     c.ellipse(c.w * 0.7, c.h / 2, 20, 22, fill=(255, 190, 41))),
    "te": india,
    "th": lambda c: hstripes(c, [(165, 25, 49), Wt, (45, 42, 74), Wt, (165, 25, 49)], [1, 1, 2, 1, 1]),
    "tr": lambda c: (c.rect(0, 0, c.w, c.h, fill=(227, 10, 23)), crescent(c, c.w * 0.38, c.h / 2, c.h * 0.26, Wt, (227, 10, 23)),
                     five_star(c, c.w * 0.58, c.h / 2, c.h * 0.12, Wt, deg=180)),
    "uk": lambda c: hstripes(c, [(0, 87, 183), (255, 215, 0)]),
    "ur": lambda c: (c.rect(0, 0, c.w, c.h, fill=(1, 65, 28)), c.rect(0, 0, c.w * 0.25, c.h, fill=Wt),
                     crescent(c, c.w * 0.62, c.h / 2, c.h * 0.3, Wt, (1, 65, 28), 0.3),
                     five_star(c, c.w * 0.72, c.h * 0.36, c.h * 0.1, Wt)),
    "vi": lambda c: (c.rect(0, 0, c.w, c.h, fill=(218, 37, 29)), five_star(c, c.w / 2, c.h / 2 + 2, c.h * 0.32, (255, 255, 0))),
    "zh": lambda c: (c.rect(0, 0, c.w, c.h, fill=(222, 41, 16)), five_star(c, c.w * 0.17, c.h * 0.27, c.h * 0.16, (255, 222, 0)),
                     [five_star(c, c.w * x, c.h * y, c.h * 0.06, (255, 222, 0)) for x, y in ((0.33, 0.1), (0.4, 0.2), (0.4, 0.36), (0.33, 0.46))]),
}


@art(r"FlagNo_(\d+)\.png")
def flag(c, m, row):
    c.label = None
    code = CODES[int(m.group(1)) - 1]
    FLAGS[code](c)
    c.rect(0, 0, c.w, c.h, outline=darker((120, 120, 130), 0.2), width=2)

