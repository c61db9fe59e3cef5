#!/usr/bin/python3
"""Fonts of the asset pack and the map from the font names the game asks for to files.

A label is drawn with the face its font name gives and, for each run of text that face has no
glyphs for, the first face of that face's fallback chain that has them. So the pack holds the
named faces (Latin, Cyrillic and Greek) and one face per other script the localised texts and
the language list use, each cut from one free Debian font (Noto for the Indic, Thai, Arabic,
Hebrew and Georgian scripts, Nanum for Hangul, Droid Sans Fallback for Han and kana) with its
OpenType layout tables kept for the shaper. Each gets a new family name, as the fonts' licences
ask of modified versions; the licence texts go to assets/licences/.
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


@dataclass
class Face:
    file: str
    family: str
    style: str
    what: str
    source: str
    # Every character of the source (a face a label names), or only those the pack's texts use
    # (a fallback face).
    whole: bool = False


BASE_FACES = [
    Face("Big_Bottom_Typeface_Normal.ttf", "Quillmere Bubble", "Regular",
         "fat bubbly display face (Cherry Bomb One), Latin", CHERRY, whole=True),
    Face("QuillmereRounded-Bold.ttf", "Quillmere Rounded", "Bold",
         "rounded bold face (Comfortaa Bold), Latin, Cyrillic and Greek; stands for "
         "\"Arial Rounded MT Bold\"", COMFORTAA, whole=True),
    Face("QuillmereSans-Regular.ttf", "Quillmere Sans", "Regular",
         "plain sans (Liberation Sans, Arial's metrics), Latin, Cyrillic, Greek and Hebrew; stands for "
         "\"Arial\"", LIBERATION.format(weight="Regular"), whole=True),
    Face("QuillmereSans-Bold.ttf", "Quillmere Sans", "Bold",
         "bold sans (Liberation Sans Bold, Arial's metrics), Latin, Cyrillic, Greek and Hebrew; stands "
         "for \"Arial Bold\"", LIBERATION.format(weight="Bold"), whole=True),
]


def _script_faces(weight):
    faces = [Face(f"Quillmere{s}-{weight}.ttf", f"Quillmere {s}", weight,
                  f"{s} script fallback face (Noto Sans {s} {weight}), the pack's characters",
                  NOTO.format(script=s, weight=weight)) for s in SCRIPTS]
    faces.append(Face(f"QuillmereHangul-{weight}.ttf", "Quillmere Hangul", weight,
                      f"Hangul fallback face (Nanum Gothic {weight}), the pack's characters",
                      NANUM.format(weight="Bold" if weight == "Bold" else "")))
    return faces


HAN = Face("QuillmereHan-Regular.ttf", "Quillmere Han", "Regular",
           "Han and kana fallback face (Droid Sans Fallback), the pack's characters", DROID)
FALLBACK_FACES = _script_faces("Regular") + _script_faces("Bold") + [HAN]
FACES = BASE_FACES + FALLBACK_FACES


def _chain(weight):
    return [f.file for f in _script_faces(weight)] + [HAN.file]


# The faces tried, in order, for the characters a face a label names does not have.
FALLBACKS = {
    "Big_Bottom_Typeface_Normal.ttf": ["QuillmereRounded-Bold.ttf", "QuillmereSans-Bold.ttf"]
                                      + _chain("Bold"),
    "QuillmereRounded-Bold.ttf": ["QuillmereSans-Bold.ttf"] + _chain("Bold"),
    "QuillmereSans-Regular.ttf": _chain("Regular"),
    "QuillmereSans-Bold.ttf": _chain("Bold"),
}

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


def _names(face):
    ps_name = (face.family + "-" + face.style).replace(" ", "")
    return {
        "familyName": face.family,
        "styleName": face.style,
        "uniqueFontIdentifier": f"{ps_name} 1.0 (Quillmere asset pack)",
        "fullName": f"{face.family} {face.style}",
        "psName": ps_name,
        "version": "Version 1.000",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, "
                              "Version 1.1, or the Apache License, Version 2.0. See "
                              "licences/fonts.md in the asset pack.",
    }


def compose(face, out_path):
    """Rebuilds a CFF face as a TrueType one: every character's outline, no layout tables (the
    source has none but an old-style kerning table)."""
    from fontTools.fontBuilder import FontBuilder
    src = _Source(face.source)
    order = [".notdef"]
    glyphs, advances, cmap = {}, {}, {}
    glyphs[".notdef"], advances[".notdef"] = src.outline(".notdef")
    shared = {}
    for cp in sorted(src.cmap):
        gname = src.cmap[cp]
        if gname not in shared:
            shared[gname] = _glyph_name(cp)
            order.append(shared[gname])
            glyphs[shared[gname]], advances[shared[gname]] = src.outline(gname)
        cmap[cp] = shared[gname]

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
    hhea = src.font["hhea"]
    ascent = max(round(hhea.ascent * src.scale), top)
    descent = min(round(hhea.descent * src.scale), bottom)
    gap = round(hhea.lineGap * src.scale)
    fb.setupHorizontalHeader(ascent=ascent, descent=descent, lineGap=gap)
    fb.setupNameTable(_names(face))
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, sTypoLineGap=gap,
                usWinAscent=ascent, usWinDescent=-descent, fsType=0,
                usWeightClass=700 if face.style == "Bold" else 400,
                fsSelection=0x20 if face.style == "Bold" else 0x40)
    fb.setupPost()
    fb.font["head"].macStyle = 1 if face.style == "Bold" else 0
    stamp = src.font["head"].created
    fb.font["head"].created = stamp
    fb.font["head"].modified = stamp
    fb.font.recalcTimestamp = False
    fb.save(str(out_path))
    return set(cmap), len(order)


# Names that say which font this is; the subset gets new ones (the licences ask modified fonts
# not to carry the original names). Copyright, licence and designer records stay.
_RENAMED_IDS = (1, 2, 3, 4, 6, 7, 16, 17, 18, 21, 22, 25)


def subset(face, out_path, needed):
    """Cuts a face down to its characters (all, or the needed ones), keeping its OpenType layout
    tables (GSUB, GPOS, GDEF) with every feature, so a shaper joins, reorders and places marks."""
    from fontTools import subset as fts
    from fontTools.ttLib import TTFont
    options = fts.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = TTFont(face.source, recalcTimestamp=False)
    have = set(font.getBestCmap())
    chars = have if face.whole else have & needed
    subsetter = fts.Subsetter(options)
    subsetter.populate(unicodes=sorted(chars))
    subsetter.subset(font)
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in _RENAMED_IDS]
    values = _names(face)
    for name_id, key in ((1, "familyName"), (2, "styleName"), (3, "uniqueFontIdentifier"),
                         (4, "fullName"), (5, "version"), (6, "psName"),
                         (13, "licenseDescription")):
        names.names = [n for n in names.names if n.nameID != name_id]
        names.setName(values[key], name_id, 3, 1, 0x409)
        names.setName(values[key], name_id, 1, 0, 0)
    font.recalcTimestamp = False
    font.save(str(out_path))
    return set(font.getBestCmap()), len(font.getGlyphOrder())


LICENCE_NOTE = """# Font licences

The fonts of the asset pack are modified versions of free fonts shipped by Debian. Each pack
font is made from one source font: the faces a label names keep every character of their
source, the script fallback faces only the characters the pack's texts use. Subsetting keeps
the OpenType layout tables (GSUB, GPOS, GDEF) with all their features, so that Arabic joins,
Indic vowel signs reorder and marks sit on their letters; Cherry Bomb One, which has no layout
tables, is rebuilt with TrueType outlines at 1000 units per em. As the SIL Open Font License
asks of modified versions, the fonts carry new family names ("Quillmere Bubble", "Quillmere
Rounded", "Quillmere Sans", "Quillmere Arabic" and so on) and none of the reserved font names.
They are distributed under the licence of their source: the SIL Open Font License 1.1, and
the Apache License 2.0 ("Apache-2.0" here) for the one made from Droid Sans Fallback.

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
    covers = {}
    for face in FACES:
        out = assets_dir / face.file
        if face.source == CHERRY:
            chars, count = compose(face, out)
        else:
            chars, count = subset(face, out, needed)
        covers[face.file] = chars
        report.append((face, count))
    for file, chain in FALLBACKS.items():
        have = set().union(*(covers[f] for f in [file] + chain))
        lacking = sorted(chr(cp) for cp in needed - have)
        if lacking:
            raise SystemExit(f"fonts: {file} and its fallbacks have no glyph for {''.join(lacking)!r}")

    lines = ["# Font names the game asks for -> font files of the pack (NAME<TAB>FILE).",
             "# A line naming a font file lists the faces tried, in order, for the characters",
             "# that file lacks (FILE<TAB>FALLBACK<TAB>FALLBACK...)."]
    lines += [f"{name}\t{file}" for name, file in FONT_MAP]
    lines += ["\t".join([file] + chain) for file, chain in FALLBACKS.items()]
    (assets_dir / "fonts.map").write_text("\n".join(lines) + "\n", encoding="utf-8")

    packages = sorted({_package_of(face.source) for face in FACES})
    for package in packages:
        shutil.copyfile(f"/usr/share/doc/{package}/copyright", licences / f"{package}.copyright")
    shutil.copyfile("/usr/share/common-licenses/Apache-2.0", licences / "Apache-2.0")
    rows = "\n".join(f'| "{face.file}" | {Path(face.source).stem} ({_package_of(face.source)}) |'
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
        f'"{name}" -> {file}' for name, file in FONT_MAP) + "; and each named face's fallbacks"))
    return rows


if __name__ == "__main__":
    root = Path(__file__).resolve().parents[2]
    for face, count in build(Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets"):
        print(f"fonts: {face.file}: {count} glyphs")
