#!/usr/bin/python3
"""The title screen's character: an elf girl as a skeleton ("Main.json"), its atlas
("Main.atlas") and the atlas page ("Main.png"), in the formats of docs/skeleton.md.

The skeleton is loaded at scale 1 (design scale) with its origin at (439, 1.5) on the title
screen; the figure itself stands 200 points to the right of the origin, so that she is beside
the tree and under no button, and is about 560 points tall.
"""

import json
import sys
from pathlib import Path

SS = 3  # parts are drawn this many times larger, then scaled down for smooth edges

SKIN = (255, 222, 196, 255)
SKIN_SHADE = (240, 190, 165, 255)
HAIR = (176, 84, 38, 255)
HAIR_DARK = (130, 58, 26, 255)
RED = (214, 38, 52, 255)
RED_DARK = (170, 24, 40, 255)
FUR = (250, 250, 246, 255)
GREEN = (38, 150, 72, 255)
GREEN_DARK = (24, 110, 52, 255)
GOLD = (250, 204, 60, 255)
GOLD_DARK = (200, 150, 30, 255)
OUTLINE = (70, 30, 30, 255)
BLACK = (40, 26, 26, 255)
WHITE = (255, 255, 255, 255)
CHEEK = (255, 150, 160, 200)
MOUTH = (190, 40, 70, 255)
TONGUE = (255, 120, 130, 255)


def _canvas(w, h):
    from PIL import Image, ImageDraw
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def _finish(img, w, h):
    from PIL import Image
    return img.resize((w, h), Image.LANCZOS)


def _box(cx, cy, rx, ry):
    return [(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS]


def _pts(points):
    return [(x * SS, y * SS) for x, y in points]


def draw_head():
    w, h = 220, 190
    img, d = _canvas(w, h)
    cx, cy = 110, 105
    # pigtails behind the face, with green ribbons
    for side in (-1, 1):
        px = cx + side * 82
        d.ellipse(_box(px, cy + 28, 26, 40), fill=HAIR, outline=OUTLINE, width=2 * SS)
        d.ellipse(_box(px + side * 4, cy + 52, 16, 22), fill=HAIR_DARK)
        d.polygon(_pts([(px - 14, cy - 8), (px + 14, cy - 8), (px, cy + 6)]), fill=RED, outline=OUTLINE)
        d.ellipse(_box(px, cy - 3, 6, 6), fill=RED_DARK)
    # pointed elf ears
    for side in (-1, 1):
        ex = cx + side * 66
        d.polygon(_pts([(ex, cy - 4), (ex + side * 34, cy - 30), (ex + side * 6, cy + 22)]),
                  fill=SKIN, outline=OUTLINE)
        d.polygon(_pts([(ex + side * 4, cy + 2), (ex + side * 24, cy - 20), (ex + side * 8, cy + 14)]),
                  fill=SKIN_SHADE)
    d.ellipse(_box(cx, cy, 70, 72), fill=SKIN, outline=OUTLINE, width=2 * SS)
    # fringe
    d.chord(_box(cx, cy - 18, 72, 58), 180, 360, fill=HAIR, outline=OUTLINE, width=2 * SS)
    for k in range(-3, 4):
        x = cx + k * 18
        d.polygon(_pts([(x - 11, cy - 20), (x + 11, cy - 20), (x + 2, cy - 2)]), fill=HAIR)
    # cheeks and nose
    for side in (-1, 1):
        d.ellipse(_box(cx + side * 42, cy + 30, 13, 9), fill=CHEEK)
    d.ellipse(_box(cx, cy + 20, 7, 6), fill=SKIN_SHADE, outline=(200, 140, 120, 255))
    return _finish(img, w, h)


def draw_eyes():
    w, h = 96, 34
    img, d = _canvas(w, h)
    # big eyes with green irises and two highlights, a lash at each outer corner only (inner
    # ones read as frowning brows)
    for cx, outer in ((24, -1), (72, 1)):
        d.ellipse(_box(cx, 18, 12, 14.5), fill=WHITE, outline=BLACK, width=int(1.5 * SS))
        d.ellipse(_box(cx + 1, 19, 8.5, 9.5), fill=(60, 140, 80, 255))
        d.ellipse(_box(cx + 1, 19, 4.5, 5), fill=BLACK)
        d.ellipse(_box(cx - 2, 14, 3, 3), fill=WHITE)
        d.ellipse(_box(cx + 4, 23, 1.3, 1.3), fill=WHITE)
        d.line(_pts([(cx + outer * 11, 9), (cx + outer * 17, 4)]), fill=BLACK, width=2 * SS)
    return _finish(img, w, h)


def draw_mouth():
    w, h = 40, 26
    img, d = _canvas(w, h)
    d.chord(_box(20, 6, 17, 18), 0, 180, fill=MOUTH, outline=OUTLINE, width=2 * SS)
    d.chord(_box(20, 19, 9, 5), 180, 360, fill=TONGUE)
    d.rectangle(_box(20, 7, 12, 2), fill=WHITE)
    return _finish(img, w, h)


def draw_hat():
    w, h = 170, 150
    img, d = _canvas(w, h)
    # a floppy cone leaning to the right, with a fur band and a bell on the tip
    d.polygon(_pts([(18, 128), (152, 128), (112, 60), (150, 20), (96, 40)]), fill=RED, outline=OUTLINE)
    d.polygon(_pts([(60, 124), (110, 120), (100, 64), (84, 66)]), fill=RED_DARK)
    d.rounded_rectangle([10 * SS, 112 * SS, 160 * SS, 142 * SS], radius=12 * SS, fill=FUR,
                        outline=OUTLINE, width=2 * SS)
    for x in range(22, 160, 18):
        d.ellipse(_box(x, 127, 5, 4), fill=(232, 232, 228, 255))
    d.ellipse(_box(150, 20, 14, 14), fill=GOLD, outline=GOLD_DARK, width=2 * SS)
    d.line(_pts([(144, 22), (156, 22)]), fill=GOLD_DARK, width=2 * SS)
    d.ellipse(_box(150, 26, 3, 3), fill=GOLD_DARK)
    return _finish(img, w, h)


def draw_body():
    w, h = 200, 220
    img, d = _canvas(w, h)
    # a green dress flaring from the chest to the knees, fur hem and collar, a belt with a buckle
    d.polygon(_pts([(66, 10), (134, 10), (150, 100), (190, 196), (10, 196), (50, 100)]),
              fill=GREEN, outline=OUTLINE)
    d.polygon(_pts([(100, 104), (120, 104), (160, 194), (120, 194)]), fill=GREEN_DARK)
    d.rounded_rectangle([4 * SS, 184 * SS, 196 * SS, 214 * SS], radius=14 * SS, fill=FUR,
                        outline=OUTLINE, width=2 * SS)
    d.rounded_rectangle([52 * SS, 92 * SS, 148 * SS, 110 * SS], radius=4 * SS, fill=BLACK)
    d.rectangle([88 * SS, 88 * SS, 112 * SS, 114 * SS], outline=GOLD, width=4 * SS)
    d.ellipse(_box(100, 14, 40, 12), fill=FUR, outline=OUTLINE, width=2 * SS)
    for y in (40, 62):
        d.ellipse(_box(100, y, 6, 6), fill=GOLD, outline=GOLD_DARK)
    return _finish(img, w, h)


def draw_arm(facing):
    """A green sleeve with fur cuff and a mitten-like hand; the shoulder is at the top."""
    w, h = 50, 134
    img, d = _canvas(w, h)
    d.rounded_rectangle([8 * SS, 2 * SS, 42 * SS, 96 * SS], radius=16 * SS, fill=GREEN,
                        outline=OUTLINE, width=2 * SS)
    d.rounded_rectangle([5 * SS, 84 * SS, 45 * SS, 104 * SS], radius=9 * SS, fill=FUR,
                        outline=OUTLINE, width=2 * SS)
    d.ellipse(_box(25, 116, 15, 16), fill=SKIN, outline=OUTLINE, width=2 * SS)
    thumb_x = 25 + facing * 14
    d.ellipse(_box(thumb_x, 110, 6, 8), fill=SKIN, outline=OUTLINE, width=2 * SS)
    return _finish(img, w, h)


def draw_leg():
    """A striped stocking with a curly green shoe; the hip is at the top."""
    w, h = 64, 140
    img, d = _canvas(w, h)
    d.rectangle([18 * SS, 0, 44 * SS, 116 * SS], fill=WHITE, outline=OUTLINE, width=2 * SS)
    for y in range(0, 116, 22):
        d.rectangle([19 * SS, y * SS, 43 * SS, (y + 11) * SS], fill=RED)
    d.polygon(_pts([(12, 112), (48, 112), (58, 126), (62, 110), (64, 126), (52, 138), (12, 138)]),
              fill=GREEN, outline=OUTLINE)
    d.ellipse(_box(62, 108, 3, 3), fill=GOLD)
    return _finish(img, w, h)


PARTS = {
    "head": draw_head,
    "eyes": draw_eyes,
    "mouth": draw_mouth,
    "hat": draw_hat,
    "body": draw_body,
    "arm_left": lambda: draw_arm(1),
    "arm_right": lambda: draw_arm(-1),
    "leg": draw_leg,
}

PAGE_WIDTH = 512


def pack(images):
    """Shelf packing, tallest first, with a 2-pixel gutter against bleeding."""
    gutter = 2
    order = sorted(images, key=lambda n: (-images[n].height, n))
    x = y = shelf = 0
    places = {}
    for name in order:
        im = images[name]
        if x + im.width + gutter > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf + gutter, 0
        places[name] = (x, y, im.width, im.height)
        x += im.width + gutter
        shelf = max(shelf, im.height)
    height = 1
    while height < y + shelf:
        height *= 2
    return places, height


BONES = [
    {"name": "root"},
    {"name": "hips", "parent": "root", "x": 200, "y": 128},
    {"name": "leg_left", "parent": "hips", "x": -26, "y": 8, "rotation": -3},
    {"name": "leg_right", "parent": "hips", "x": 26, "y": 8, "rotation": 3},
    {"name": "body", "parent": "hips", "x": 0, "y": 0},
    {"name": "arm_left", "parent": "body", "x": -58, "y": 176, "rotation": -12},
    {"name": "arm_right", "parent": "body", "x": 58, "y": 176, "rotation": 12},
    {"name": "head", "parent": "body", "x": 0, "y": 186},
    {"name": "eyes", "parent": "head", "x": 0, "y": 86},
    {"name": "mouth", "parent": "head", "x": 0, "y": 42, "scaleY": 0.5},
    {"name": "hat", "parent": "head", "x": 0, "y": 134},
]

# slot, bone, region, centre of the picture in the bone's space; listed in drawing order
SLOTS = [
    ("leg_left", "leg_left", "leg", (0, -62)),
    ("leg_right", "leg_right", "leg", (0, -62)),
    ("body", "body", "body", (0, 84)),
    ("arm_left", "arm_left", "arm_left", (0, -56)),
    ("arm_right", "arm_right", "arm_right", (0, -56)),
    ("head", "head", "head", (0, 80)),
    ("eyes", "eyes", "eyes", (0, 0)),
    ("mouth", "mouth", "mouth", (0, 0)),
    ("hat", "hat", "hat", (8, 40)),
]


def _keys(kind, points):
    if kind == "rotate":
        return [{"time": round(t, 3), "value": v} for t, v in points]
    return [{"time": round(t, 3), "x": x, "y": y} for t, x, y in points]


def _blink(at):
    return [(0, 1, 1), (at, 1, 1), (at + 0.07, 1, 0.1), (at + 0.15, 1, 1)]


def _talk(duration):
    """Mouth openings, multiplying the half-open smile of the setup pose."""
    pattern = [1, 2.2, 1.2, 2.5, 1, 2.0, 1.3, 2.4, 1]
    step = 0.11
    points, t = [], 0.0
    while t + step * (len(pattern) - 1) <= duration - 0.05:
        for i, v in enumerate(pattern):
            points.append((t + i * step, 1, v))
        t += step * len(pattern) + 0.12
    points.append((duration, 1, 1))
    seen, out = set(), []
    for p in points:
        if p[0] not in seen:
            seen.add(p[0])
            out.append(p)
    return out


def _idle(duration):
    h = duration / 2
    return {
        "body": {"scale": _keys("scale", [(0, 1, 1), (h, 1.01, 1.025), (duration, 1, 1)])},
        "head": {"rotate": _keys("rotate", [(0, 0), (h / 2, 3), (h * 1.5, -3), (duration, 0)])},
        "hat": {"rotate": _keys("rotate", [(0, 0), (h / 2 + 0.15, -5), (h * 1.5 + 0.15, 4), (duration, 0)])},
        "arm_left": {"rotate": _keys("rotate", [(0, 0), (h, -5), (duration, 0)])},
        "arm_right": {"rotate": _keys("rotate", [(0, 0), (h, 5), (duration, 0)])},
    }


def _happy(duration):
    q = duration / 4
    return {
        "hips": {"translate": _keys("translate", [(0, 0, 0), (q, 0, 42), (2 * q, 0, 0), (3 * q, 0, 42),
                                                  (duration, 0, 0)])},
        "body": {"scale": _keys("scale", [(0, 1.05, 0.93), (q, 0.97, 1.04), (2 * q, 1.05, 0.93),
                                          (3 * q, 0.97, 1.04), (duration, 1.05, 0.93)])},
        "arm_left": {"rotate": _keys("rotate", [(0, -120), (q, -150), (2 * q, -120), (3 * q, -150),
                                                (duration, -120)])},
        "arm_right": {"rotate": _keys("rotate", [(0, 120), (q, 150), (2 * q, 120), (3 * q, 150),
                                                 (duration, 120)])},
        "leg_left": {"rotate": _keys("rotate", [(0, 0), (q, -14), (2 * q, 0), (3 * q, -14), (duration, 0)])},
        "leg_right": {"rotate": _keys("rotate", [(0, 0), (q, 14), (2 * q, 0), (3 * q, 14), (duration, 0)])},
        "head": {"rotate": _keys("rotate", [(0, -5), (2 * q, 5), (duration, -5)])},
        "hat": {"rotate": _keys("rotate", [(0, 6), (q, -8), (2 * q, 6), (3 * q, -8), (duration, 6)])},
        "mouth": {"scale": _keys("scale", [(0, 1.2, 2.2)])},
    }


def _wave(duration):
    up, down = 130, 100
    arm = [(0, 0), (0.3, up)]
    t, high = 0.3, False
    while t + 0.2 < duration - 0.4:
        t += 0.2
        arm.append((t, up if high else down))
        high = not high
    arm += [(duration - 0.3, up), (duration, 0)]
    return {
        "arm_right": {"rotate": _keys("rotate", arm)},
        "arm_left": {"rotate": _keys("rotate", [(0, 0), (duration / 2, -6), (duration, 0)])},
        "hips": {"rotate": _keys("rotate", [(0, 0), (duration / 4, 3), (3 * duration / 4, -3), (duration, 0)])},
        "head": {"rotate": _keys("rotate", [(0, 0), (0.4, -7), (duration - 0.4, -7), (duration, 0)])},
        "hat": {"rotate": _keys("rotate", [(0, 0), (0.5, 6), (duration / 2, -4), (duration - 0.3, 6), (duration, 0)])},
    }


def _speech(duration):
    bones = _idle(duration)
    bones["arm_right"] = {"rotate": _keys("rotate", [(0, 0), (0.3, 38), (0.7, 24), (1.0, 40), (duration - 0.2, 20),
                                                     (duration, 0)])}
    bones["head"] = {"rotate": _keys("rotate", [(0, 0), (0.25, 4), (0.5, -2), (0.8, 4), (1.1, -2), (duration, 0)])}
    bones["mouth"] = {"scale": _keys("scale", _talk(duration))}
    return bones


def _with(bones, **extra):
    out = {name: dict(timelines) for name, timelines in bones.items()}
    for name, timelines in extra.items():
        out.setdefault(name, {}).update(timelines)
    return out


def animations():
    blink = lambda at: {"scale": _keys("scale", _blink(at))}
    speech = _speech(1.6)
    wave = _wave(2.0)
    talking_wave = _with(wave, mouth={"scale": _keys("scale", _talk(2.0))})
    return {
        "Idle": {"duration": 2.0, "bones": _idle(2.0)},
        "Idle_Eb": {"duration": 2.0, "bones": _with(_idle(2.0), eyes=blink(1.1))},
        "Happy_Eb": {"duration": 1.2, "bones": _with(_happy(1.2), eyes=blink(0.55))},
        "Speech": {"duration": 1.6, "bones": speech},
        "speech_Eb": {"duration": 1.6, "bones": _with(speech, eyes=blink(0.8))},
        "Animation_1_Eb": {"duration": 2.0,
                           "bones": _with(wave, eyes=blink(1.2), mouth={"scale": _keys("scale", [(0, 1.2, 1.9)])})},
        "Animation_1_Speech": {"duration": 2.0, "bones": talking_wave},
    }


def draw_page():
    """The atlas page and where each part sits on it."""
    from PIL import Image
    images = {name: make() for name, make in PARTS.items()}
    places, height = pack(images)
    page = Image.new("RGBA", (PAGE_WIDTH, height), (0, 0, 0, 0))
    for name, (x, y, _, _) in places.items():
        page.alpha_composite(images[name], (x, y))
    return page, places


def write_skeleton(assets_dir, places):
    atlas = ["# The title character's parts; regions are x y w h from the page's top-left corner.",
             "page Main.png"]
    atlas += [f"region {name} {x} {y} {w} {h}" for name, (x, y, w, h) in sorted(places.items())]
    (assets_dir / "Main.atlas").write_text("\n".join(atlas) + "\n", encoding="utf-8")

    attachments = {}
    slots = []
    for slot, bone, region, (ax, ay) in SLOTS:
        _, _, w, h = places[region]
        attachments[slot] = {"region": region, "x": ax, "y": ay, "rotation": 0, "width": w, "height": h}
        slots.append({"name": slot, "bone": bone, "attachment": slot})
    skeleton = {"bones": BONES, "slots": slots, "attachments": attachments, "animations": animations()}
    (assets_dir / "Main.json").write_text(json.dumps(skeleton, indent=1, ensure_ascii=False) + "\n",
                                          encoding="utf-8")


def build(assets_dir):
    """Writes "Main.json" and "Main.atlas"; the page "Main.png" is an image row of the manifest,
    drawn through art_sound.py from the same packing."""
    assets_dir = Path(assets_dir)
    assets_dir.mkdir(parents=True, exist_ok=True)
    _, places = draw_page()
    write_skeleton(assets_dir, places)


def generate(rows, out_dir, jobs=1):
    """Entry point of tools/assetgen/generate.py for the skeleton and atlas rows."""
    build(out_dir)
    return [(r.file, (Path(out_dir) / r.file).stat().st_size) for r in rows]


def manifest_rows():
    page_size = draw_page()[0].size
    return [
        ("Main.json", "skeleton", "-", "title character (elf girl): 11 bones, 9 slots, animations "
         + ", ".join(animations())),
        ("Main.atlas", "atlas", "-", "regions of Main.png for the title character"),
        ("Main.png", "image", f"{page_size[0]}x{page_size[1]}", "atlas page: the elf girl's head, eyes, mouth, hat, "
         "dress, two arms and a leg"),
    ]


if __name__ == "__main__":
    root = Path(__file__).resolve().parents[2]
    build(Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets")
    print("skeleton: Main.json, Main.atlas")
