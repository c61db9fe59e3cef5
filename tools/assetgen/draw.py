"""A small painter on top of PIL: shapes composited "over", drawn at twice the size and
reduced at the end for smooth edges. Coordinates are image pixels, origin top left, y down,
unless a canvas is given a design placement (see Canvas.P)."""

import math
import random
import zlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 2
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"

# the festive palette (docs/assets.md)
RED = (204, 32, 46)
DARKRED = (128, 16, 28)
GREEN = (34, 139, 64)
DARKGREEN = (16, 82, 42)
GOLD = (242, 190, 48)
DARKGOLD = (176, 124, 20)
SNOW = (250, 251, 255)
CREAM = (255, 244, 222)
ICE = (186, 222, 250)
NIGHT = (22, 30, 74)
DEEPNIGHT = (10, 14, 40)
SKIN = (250, 208, 176)
SKIN_SHADE = (222, 164, 132)
BROWN = (118, 72, 38)
WOOD = (176, 114, 62)
PINK = (238, 136, 168)
BLUE = (66, 128, 220)
PURPLE = (128, 70, 170)
GREY = (150, 150, 160)
BLACK = (30, 26, 30)
WHITE = (255, 255, 255)

_fonts = {}


def font(size, face=FONT_BOLD):
    key = (face, int(size))
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(face, max(1, int(size)))
    return _fonts[key]


def rng(name, salt=""):
    return random.Random(zlib.crc32((name + "|" + salt).encode()))


def rgba(c, a=None):
    if len(c) == 4:
        return c if a is None else (c[0], c[1], c[2], a)
    return (c[0], c[1], c[2], 255 if a is None else a)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def lighter(c, t=0.35):
    return mix(c[:3], (255, 255, 255), t)


def darker(c, t=0.35):
    return mix(c[:3], (0, 0, 0), t)


def rot(points, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def ellipse_pts(cx, cy, rx, ry, deg=0, n=72, start=0, end=360):
    pts = []
    for i in range(n + 1):
        t = math.radians(start + (end - start) * i / n)
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return rot(pts, cx, cy, deg) if deg else pts


def superellipse_pts(cx, cy, a, b, n=2.4, count=120):
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count
        c, s = math.cos(t), math.sin(t)
        pts.append((cx + a * math.copysign(abs(c) ** (2 / n), c), cy + b * math.copysign(abs(s) ** (2 / n), s)))
    return pts


def star_pts(cx, cy, r_out, r_in, points=5, deg=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        t = math.radians(deg + 180 * i / points)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


class Canvas:
    """w x h image; every shape is painted over what is there. place=(x, y) gives the design
    position of the image's centre (design units, y up) so that P() maps design points."""

    def __init__(self, w, h, bg=(0, 0, 0, 0), place=None, name="", tags=False):
        self.w, self.h, self.name, self.tags = w, h, name, tags
        self.img = Image.new("RGBA", (w * SS, h * SS), rgba(bg))
        self.place = place
        self.label = "bl"
        self.rand = rng(name)

    # design point -> image point
    def P(self, x, y):
        px, py = self.place
        return (x - px + self.w / 2, py - y + self.h / 2)

    def _layer(self, painter):
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        painter(ImageDraw.Draw(layer), SS)
        self.img.alpha_composite(layer)

    @staticmethod
    def _s(pts):
        return [(x * SS, y * SS) for x, y in pts]

    def poly(self, pts, fill=None, outline=None, width=0):
        pts = list(pts)

        def p(d, s):
            if fill is not None:
                d.polygon(self._s(pts), fill=rgba(fill))
            if outline is not None and width:
                d.line(self._s(pts + pts[:1]), fill=rgba(outline), width=int(width * s), joint="curve")
        self._layer(p)

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0, deg=0):
        if deg:
            self.poly(ellipse_pts(cx, cy, rx, ry, deg), fill, outline, width)
            return

        def p(d, s):
            d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s],
                      fill=rgba(fill) if fill is not None else None,
                      outline=rgba(outline) if outline is not None else None, width=int(width * s))
        self._layer(p)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0, r=0):
        x0, x1 = min(x0, x1), max(x0, x1)
        y0, y1 = min(y0, y1), max(y0, y1)

        def p(d, s):
            box = [x0 * s, y0 * s, x1 * s, y1 * s]
            kw = dict(fill=rgba(fill) if fill is not None else None,
                      outline=rgba(outline) if outline is not None else None, width=int(width * s))
            if r:
                d.rounded_rectangle(box, radius=r * s, **kw)
            else:
                d.rectangle(box, **kw)
        self._layer(p)

    def line(self, pts, fill, width=2, curve=True):
        pts = list(pts)

        def p(d, s):
            d.line(self._s(pts), fill=rgba(fill), width=max(1, int(width * s)), joint="curve" if curve else None)
            if curve and width >= 3:
                for x, y in (pts[0], pts[-1]):
                    r = width * s / 2
                    d.ellipse([x * s - r, y * s - r, x * s + r, y * s + r], fill=rgba(fill))
        self._layer(p)

    def arc(self, cx, cy, rx, ry, start, end, fill, width=2):
        self.line(ellipse_pts(cx, cy, rx, ry, 0, 48, start, end), fill, width)

    def text(self, x, y, s, size, fill=WHITE, anchor="mm", face=FONT_BOLD, stroke=0, stroke_fill=BLACK, deg=0):
        f = font(size * SS, face)
        if not deg:
            def p(d, sc):
                d.text((x * sc, y * sc), s, font=f, fill=rgba(fill), anchor=anchor,
                       stroke_width=int(stroke * sc), stroke_fill=rgba(stroke_fill))
            self._layer(p)
            return
        box = f.getbbox(s, anchor="mm", stroke_width=int(stroke * SS))
        tw, th = box[2] - box[0] + 8, box[3] - box[1] + 8
        t = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
        ImageDraw.Draw(t).text((tw / 2, th / 2), s, font=f, fill=rgba(fill), anchor="mm",
                               stroke_width=int(stroke * SS), stroke_fill=rgba(stroke_fill))
        t = t.rotate(deg, resample=Image.BICUBIC, expand=True)
        self.img.alpha_composite(t, (int(x * SS - t.width / 2), int(y * SS - t.height / 2)))

    def text_width(self, s, size, face=FONT_BOLD):
        b = font(size * SS, face).getbbox(s)
        return (b[2] - b[0]) / SS

    def fit_text(self, x, y, s, size, max_w, **kw):
        while size > 6 and self.text_width(s, size, kw.get("face", FONT_BOLD)) > max_w:
            size -= 1
        self.text(x, y, s, size, **kw)

    def vgradient(self, x0, y0, x1, y1, top, bottom, mask_pts=None):
        h = max(1, int((y1 - y0) * SS))
        w = max(1, int((x1 - x0) * SS))
        g = Image.linear_gradient("L").resize((w, h))
        a = Image.new("RGBA", (w, h), rgba(top))
        b = Image.new("RGBA", (w, h), rgba(bottom))
        layer = Image.composite(b, a, g)
        self._paste_masked(layer, x0, y0, mask_pts)

    def glow(self, cx, cy, r, color, strength=255):
        size = max(2, int(2 * r * SS))
        g = Image.radial_gradient("L").resize((size, size))
        # the gradient reaches 181 at the middle of an edge, the circle the glow fills
        alpha = g.point(lambda v: int(strength * max(0.0, 1 - v / 181.0) ** 1.6))
        layer = Image.new("RGBA", (size, size), rgba(color))
        layer.putalpha(alpha)
        self.img.alpha_composite(layer, (int((cx - r) * SS), int((cy - r) * SS)))

    def _paste_masked(self, layer, x0, y0, mask_pts=None):
        ox, oy = int(x0 * SS), int(y0 * SS)
        if mask_pts is not None:
            m = Image.new("L", layer.size, 0)
            ImageDraw.Draw(m).polygon([(x * SS - ox, y * SS - oy) for x, y in mask_pts], fill=255)
            la = layer.getchannel("A")
            layer.putalpha(Image.composite(la, m, m))
        full = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        full.paste(layer, (ox, oy))
        self.img.alpha_composite(full)

    def cut(self, pts=None, ellipse=None):
        """Makes the given polygon or ellipse (cx, cy, rx, ry) fully transparent."""
        m = Image.new("L", self.img.size, 0)
        d = ImageDraw.Draw(m)
        if pts is not None:
            d.polygon(self._s(pts), fill=255)
        if ellipse is not None:
            cx, cy, rx, ry = ellipse
            d.ellipse([(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS], fill=255)
        a = self.img.getchannel("A")
        self.img.putalpha(Image.composite(Image.new("L", self.img.size, 0), a, m))

    def keep_only(self, pts):
        """Clears everything outside the polygon."""
        m = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(m).polygon(self._s(pts), fill=255)
        a = self.img.getchannel("A")
        self.img.putalpha(Image.composite(a, m, m))

    def sub(self, w, h):
        c = Canvas(w, h, name=self.name)
        return c

    def paste(self, other, cx, cy, deg=0, scale=1.0, alpha=1.0):
        """Paints another canvas centred on (cx, cy), turned deg counter-clockwise."""
        im = other.img
        if scale != 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
        if deg:
            im = im.rotate(deg, resample=Image.BICUBIC, expand=True)
        if alpha < 1.0:
            a = im.getchannel("A").point(lambda v: int(v * alpha))
            im = im.copy()
            im.putalpha(a)
        full = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        full.paste(im, (int(cx * SS - im.width / 2), int(cy * SS - im.height / 2)))
        self.img.alpha_composite(full)

    def blur(self, radius):
        self.img = self.img.filter(ImageFilter.GaussianBlur(radius * SS))

    def shadow_of(self, offset=(4, 5), radius=4, opacity=90):
        """Adds a soft drop shadow under what is drawn so far."""
        a = self.img.getchannel("A").filter(ImageFilter.GaussianBlur(radius * SS))
        a = a.point(lambda v: v * opacity // 255)
        sh = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        sh.putalpha(a)
        moved = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        moved.paste(sh, (int(offset[0] * SS), int(offset[1] * SS)))
        moved.alpha_composite(self.img)
        self.img = moved

    def finish(self):
        im = self.img.resize((self.w, self.h), Image.LANCZOS)
        if self.tags and self.label and self.name:
            _label(im, self.name, self.label)
        return im


def _label(im, name, where):
    """The file name, small, in a corner, for finding a picture on a screen during development
    (never in the pack); skipped where it would not fit."""
    w, h = im.size
    if w < 64 or h < 40:
        return
    size = 10 if w >= 160 and h >= 100 else 8
    f = font(size, FONT_REGULAR)
    b = f.getbbox(name)
    tw, th = b[2] - b[0], b[3] - b[1]
    if tw + 6 > w:
        return
    if isinstance(where, tuple):
        x, y = where
    else:
        # corners of what is drawn, so that labels of sparse overlays stay on their picture
        x0, y0, x1, y1 = im.getchannel("A").point(lambda v: 255 if v > 40 else 0).getbbox() or (0, 0, w, h)
        if x1 - x0 < tw + 6:
            x0, x1 = max(0, min(x0, w - tw - 6)), min(w, max(x1, x0 + tw + 6))
        if y1 - y0 < th + 6:
            y0, y1 = max(0, min(y0, h - th - 6)), min(h, max(y1, y0 + th + 6))
        x = x0 + 2 if "l" in where else x1 - tw - 5
        y = y1 - th - 5 if "b" in where else y0 + 2
    layer = Image.new("RGBA", im.size, (0, 0, 0, 0))
    ld = ImageDraw.Draw(layer)
    ld.rounded_rectangle([x, y, x + tw + 4, y + th + 4], radius=2, fill=(20, 20, 30, 150))
    ld.text((x + 2 - b[0], y + 2 - b[1]), name, font=f, fill=(255, 255, 255, 230))
    im.alpha_composite(layer)
