#!/usr/bin/python3
"""Fonts of the asset pack and the map from the font names the game asks for to files.

The game draws every label with a single font file, so each pack font carries, besides the
glyphs of its Latin base face, the glyphs of every other script the localised texts and the
language list use, copied from free Debian fonts (Noto for the Indic, Thai, Arabic, Hebrew and
Georgian scripts, Nanum for Hangul, Droid Sans Fallback for Han and kana). The result is a new
font under a new family name, as the fonts' licences ask of modified versions; the licence texts
go to assets/licences/.
"""

import shutil
import sys
from dataclasses import dataclass
from pathlib import Path

if __package__ in (None, ""):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import languages
else:
    from . import languages

UPEM = 1000
NOTO = "/usr/share/fonts/truetype/noto/NotoSans{script}-{weight}.ttf"
SCRIPTS = ("Arabic", "Hebrew", "Devanagari", "Bengali", "Gurmukhi", "Tamil", "Telugu", "Kannada",
           "Thai", "Georgian")
CHERRY = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf"
COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
LIBERATION = "/usr/share/fonts/truetype/liberation2/LiberationSans-{weight}.ttf"
NANUM = "/usr/share/fonts/truetype/nanum/NanumGothic{weight}.ttf"
DROID = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"

PACKAGES = {
    CHERRY: "fonts-cherrybomb",
    COMFORTAA: "fonts-comfortaa",
    LIBERATION: "fonts-liberation2",
    NOTO: "fonts-noto-core",
    NANUM: "fonts-nanum",
    DROID: "fonts-droid-fallback",
}


def _fallbacks(weight):
    noto = [NOTO.format(script=s, weight=weight) for s in SCRIPTS]
    return noto + [NANUM.format(weight="Bold" if weight == "Bold" else ""), DROID]


@dataclass
class Face:
    file: str
    family: str
    style: str
    what: str
    sources: list


FACES = [
    Face("Big_Bottom_Typeface_Normal.ttf", "Quillmere Bubble", "Regular",
         "fat bubbly display face (Cherry Bomb One), Cyrillic and Greek from Comfortaa Bold, "
         "other scripts from Noto Sans Bold, Nanum Gothic Bold and Droid Sans Fallback",
         [CHERRY, COMFORTAA] + _fallbacks("Bold")),
    Face("QuillmereRounded-Bold.ttf", "Quillmere Rounded", "Bold",
         "rounded bold face (Comfortaa Bold) with the other scripts from Noto Sans Bold, Nanum "
         "Gothic Bold and Droid Sans Fallback; stands for \"Arial Rounded MT Bold\"",
         [COMFORTAA] + _fallbacks("Bold")),
    Face("QuillmereSans-Regular.ttf", "Quillmere Sans", "Regular",
         "plain sans (Liberation Sans, Arial's metrics) with the other scripts from Noto Sans, "
         "Nanum Gothic and Droid Sans Fallback; stands for \"Arial\"",
         [LIBERATION.format(weight="Regular")] + _fallbacks("Regular")),
    Face("QuillmereSans-Bold.ttf", "Quillmere Sans", "Bold",
         "bold sans (Liberation Sans Bold, Arial's metrics) with the other scripts from Noto Sans "
         "Bold, Nanum Gothic Bold and Droid Sans Fallback; stands for \"Arial Bold\"",
         [LIBERATION.format(weight="Bold")] + _fallbacks("Bold")),
]

FONT_MAP = [
    ("Arial", "QuillmereSans-Regular.ttf"),
    ("Arial Bold", "QuillmereSans-Bold.ttf"),
    ("Arial Rounded MT Bold", "QuillmereRounded-Bold.ttf"),
]


def _package_of(path):
    for pattern, package in PACKAGES.items():
        head = pattern.split("{")[0]
        if path == pattern or (head != pattern and path.startswith(head)):
            return package
    raise KeyError(path)


class _Source:
    def __init__(self, path):
        from fontTools.ttLib import TTFont
        self.path = path
        self.font = TTFont(path, lazy=True)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.scale = UPEM / self.font["head"].unitsPerEm
        self.cubic = "CFF " in self.font

    def outline(self, name):
        from fontTools.pens.cu2quPen import Cu2QuPen
        from fontTools.pens.recordingPen import DecomposingRecordingPen
        from fontTools.pens.transformPen import TransformPen
        from fontTools.pens.ttGlyphPen import TTGlyphPen
        recording = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(recording)
        pen = TTGlyphPen(None)
        # CFF outlines are cubic and run counter-clockwise; TrueType wants quadratic, clockwise.
        target = Cu2QuPen(pen, max_err=1.0, reverse_direction=True) if self.cubic else pen
        recording.replay(TransformPen(target, (self.scale, 0, 0, self.scale, 0, 0)))
        return pen.glyph(), round(self.glyphs[name].width * self.scale)


def needed_characters():
    chars = languages.all_characters() | {chr(c) for c in range(0x20, 0x7F)}
    return {ord(c) for c in chars if not c.isspace() or c == " "}


def _glyph_name(cp):
    return f"uni{cp:04X}" if cp <= 0xFFFF else f"u{cp:05X}"


def compose(face, out_path, needed):
    """Builds one font: all of the base face's characters plus the needed ones from the others."""
    from fontTools.fontBuilder import FontBuilder
    sources = [_Source(p) for p in face.sources]
    base = sources[0]
    wanted = set(base.cmap) | set(needed)
    picked = {}
    missing = []
    for cp in sorted(wanted):
        for src in sources:
            if cp in src.cmap:
                picked[cp] = (src, src.cmap[cp])
                break
        else:
            missing.append(cp)

    order = [".notdef"]
    glyphs, advances, cmap = {}, {}, {}
    glyphs[".notdef"], advances[".notdef"] = base.outline(".notdef")
    shared = {}
    for cp, (src, gname) in picked.items():
        key = (src.path, gname)
        if key not in shared:
            new_name = _glyph_name(cp)
            shared[key] = new_name
            order.append(new_name)
            glyphs[new_name], advances[new_name] = src.outline(gname)
        cmap[cp] = shared[key]

    fb = FontBuilder(UPEM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    top, bottom = 0, 0
    for name in order:
        g = glyf[name]
        g.recalcBounds(glyf)
        lsb = getattr(g, "xMin", 0) if g.numberOfContours else 0
        metrics[name] = (advances[name], lsb)
        if g.numberOfContours:
            top, bottom = max(top, g.yMax), min(bottom, g.yMin)
    fb.setupHorizontalMetrics(metrics)
    hhea = base.font["hhea"]
    ascent = max(round(hhea.ascent * base.scale), top)
    descent = min(round(hhea.descent * base.scale), bottom)
    gap = round(hhea.lineGap * base.scale)
    fb.setupHorizontalHeader(ascent=ascent, descent=descent, lineGap=gap)
    ps_name = (face.family + "-" + face.style).replace(" ", "")
    fb.setupNameTable({
        "familyName": face.family,
        "styleName": face.style,
        "uniqueFontIdentifier": f"{ps_name} 1.0 (Quillmere asset pack)",
        "fullName": f"{face.family} {face.style}",
        "psName": ps_name,
        "version": "Version 1.000",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, "
                              "Version 1.1; parts come from fonts under the Apache License, "
                              "Version 2.0. See licences/fonts.md in the asset pack.",
    })
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, sTypoLineGap=gap,
                usWinAscent=ascent, usWinDescent=-descent, fsType=0,
                usWeightClass=700 if face.style == "Bold" else 400,
                fsSelection=0x20 if face.style == "Bold" else 0x40)
    fb.setupPost()
    fb.font["head"].macStyle = 1 if face.style == "Bold" else 0
    stamp = base.font["head"].created
    fb.font["head"].created = stamp
    fb.font["head"].modified = stamp
    fb.font.recalcTimestamp = False
    fb.save(str(out_path))
    return len(order), missing


LICENCE_NOTE = """# Font licences

The fonts of the asset pack are modified versions of free fonts shipped by Debian: each pack
font holds the glyphs of a base face plus, for the scripts the base face lacks, glyphs copied
(outlines only, scaled to 1000 units per em, hinting and layout tables dropped) from other free
fonts. As the SIL Open Font License asks of modified versions, they carry new family names
("Quillmere Bubble", "Quillmere Rounded", "Quillmere Sans") and none of the reserved font names.
They are distributed under the SIL Open Font License 1.1; the glyphs taken from Droid Sans
Fallback remain under the Apache License 2.0 ("Apache-2.0" here).

| pack font | made from (Debian package) |
|---|---|
{rows}

The Debian copyright files of those packages, with their full licence texts, are copied next to
this note as `<package>.copyright`.
"""


def build(assets_dir):
    assets_dir = Path(assets_dir)
    licences = assets_dir / "licences"
    licences.mkdir(parents=True, exist_ok=True)
    needed = needed_characters()
    report = []
    for face in FACES:
        count, missing = compose(face, assets_dir / face.file, needed)
        lacking = sorted(chr(cp) for cp in missing if cp in needed)
        if lacking:
            raise SystemExit(f"fonts: {face.file} has no glyph for {''.join(lacking)!r}")
        report.append((face, count))
    lines = ["# Font names the game asks for -> font files of the pack (NAME<TAB>FILE)."]
    lines += [f"{name}\t{file}" for name, file in FONT_MAP]
    (assets_dir / "fonts.map").write_text("\n".join(lines) + "\n", encoding="utf-8")

    packages = sorted({_package_of(p) for face in FACES for p in face.sources})
    for package in packages:
        shutil.copyfile(f"/usr/share/doc/{package}/copyright", licences / f"{package}.copyright")
    shutil.copyfile("/usr/share/common-licenses/Apache-2.0", licences / "Apache-2.0")
    rows = "\n".join(
        f'| "{face.file}" | ' + ", ".join(dict.fromkeys(
            f"{Path(p).stem} ({_package_of(p)})" for p in face.sources)) + " |"
        for face in FACES)
    (licences / "fonts.md").write_text(LICENCE_NOTE.format(rows=rows), encoding="utf-8")
    return report


def generate(rows, out_dir, jobs=1):
    """Entry point of tools/assetgen/generate.py for the font rows (the faces and fonts.map)."""
    known = {face.file for face in FACES} | {"fonts.map"}
    unknown = [r.file for r in rows if r.file not in known]
    if unknown:
        raise SystemExit(f"fonts: no recipe for {unknown}")
    build(out_dir)
    return [(r.file, (Path(out_dir) / r.file).stat().st_size) for r in rows]


def manifest_rows():
    rows = [(face.file, "font", "-", face.what) for face in FACES]
    rows.append(("fonts.map", "font", "-", "font names to pack fonts: " + "; ".join(
        f'"{name}" -> {file}' for name, file in FONT_MAP)))
    return rows


if __name__ == "__main__":
    root = Path(__file__).resolve().parents[2]
    for face, count in build(Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets"):
        print(f"fonts: {face.file}: {count} glyphs")
