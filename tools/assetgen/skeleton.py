#!/usr/bin/python3
"""The title screen's character: an elf girl as a skeleton ("Main.json"), its atlas
("Main.atlas") and the atlas page ("Main.png"), in the formats of docs/skeleton.md.

The skeleton is loaded at scale 1 (design scale) with its origin at (439, 1.5) on the title
screen; the figure itself stands 200 points to the right of the origin, so that she is beside
the tree and under no button, and is about 560 points tall. Her parts are SVG sources in
svg/Main/, rasterised with rsvg-convert and packed onto the page.
"""

import io
import json
import shutil
import subprocess
import sys
from pathlib import Path

SS = 3  # parts are rasterised this many times larger, then scaled down for smooth edges
PART_DIR = Path(__file__).resolve().parent / "svg" / "Main"
RSVG = "rsvg-convert"

# the parts, each drawn in svg/Main/NAME.svg at this size
PARTS = {
    "head": (220, 190),
    "eyes": (96, 34),
    "mouth": (40, 26),
    "hat": (170, 150),
    "body": (200, 220),
    "arm_left": (50, 134),
    "arm_right": (50, 134),
    "leg": (64, 140),
}


def draw_part(name):
    from PIL import Image
    w, h = PARTS[name]
    if shutil.which(RSVG) is None:
        raise RuntimeError(f"Main.png: {RSVG} is missing (apt-get install librsvg2-bin)")
    done = subprocess.run([RSVG, "--width", str(w * SS), "--height", str(h * SS), "--format", "png",
                           str(PART_DIR / f"{name}.svg")], capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"Main.png: {RSVG} failed on {name}.svg: {done.stderr.decode().strip()}")
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA").resize((w, h), Image.LANCZOS)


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
    images = {name: draw_part(name) for name in PARTS}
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
