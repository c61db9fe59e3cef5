#!/usr/bin/python3
"""Property lists of the asset pack: the localised texts, the language list and the particle
definitions.

Particle files use the widespread particle-designer keys. Angles are degrees counter-clockwise
from +x (90 is up), lengths design points, times seconds, colours 0..1; duration -1 emits for
ever. blendFuncSource/Destination are GL enums: 770/771 is ordinary alpha blending, 770/1 adds
light (sparkles).
"""

import plistlib
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

if __package__ in (None, ""):
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import languages
else:
    from . import languages

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

# The textures are images of the pack (art_menus.py and, from SVG, art_particles.py draw
# them): white or grey, so that the definitions' colours tint them.
TEXTURE_SNOW = "particle_snow.png"
TEXTURE_STAR = "particle_star.png"
TEXTURE_SOFT = "particle_spark.png"
TEXTURE_STEAM = "particle_steam.png"
TEXTURE_DROP = "particle_drop.png"
TEXTURE_BIGSTAR = "particle_bigstar.png"

# Textures that only the particles use and whose manifest rows live in this part's block.
TEXTURE_ROWS = [
    (TEXTURE_DROP, "image", "64x64", "particle texture: a water streak with two drops, blue-rimmed"),
    (TEXTURE_BIGSTAR, "image", "64x64", "particle texture: a chubby star with a grey rim"),
]


BASE = {
    "maxParticles": 50,
    "duration": -1.0,
    "emitterType": 0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0,
    "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "startParticleSize": 16.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 16.0, "finishParticleSizeVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0,
    "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "rotationIsDir": 0,
    "blendFuncSource": GL_SRC_ALPHA,
    "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
    "textureFileName": TEXTURE_SOFT,
}

INTEGER_KEYS = {"maxParticles", "emitterType", "rotationIsDir", "blendFuncSource", "blendFuncDestination"}


def _colour(prefix, rgba, variance=(0, 0, 0, 0)):
    names = ("Red", "Green", "Blue", "Alpha")
    out = {f"{prefix}Color{n}": float(v) for n, v in zip(names, rgba)}
    out.update({f"{prefix}ColorVariance{n}": float(v) for n, v in zip(names, variance)})
    return out


def emitter(what, **fields):
    d = dict(BASE)
    d.update(fields)
    if "emissionRate" not in d:
        d["emissionRate"] = d["maxParticles"] / max(d["particleLifespan"], 0.01)
    for key, value in d.items():
        if key in INTEGER_KEYS:
            d[key] = int(value)
        elif isinstance(value, (int, float)):
            d[key] = float(value)
    unknown = set(d) - set(BASE) - {"emissionRate"}
    if unknown:
        raise ValueError(f"unknown particle keys: {sorted(unknown)}")
    return what, d


ADDITIVE = {"blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE}


def _shine(what, spread_x, spread_y, size, rate, tint):
    return emitter(
        what,
        maxParticles=max(4, int(rate * 2)), emissionRate=rate,
        particleLifespan=1.2, particleLifespanVariance=0.4,
        startParticleSize=size * 0.2, startParticleSizeVariance=size * 0.1,
        finishParticleSize=size, finishParticleSizeVariance=size * 0.3,
        **_colour("start", (*tint, 1.0), (0.0, 0.05, 0.1, 0.0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.0)),
        rotationStart=0, rotationStartVariance=45, rotationEnd=90, rotationEndVariance=45,
        sourcePositionVariancex=spread_x, sourcePositionVariancey=spread_y,
        textureFileName=TEXTURE_STAR, **ADDITIVE)


PARTICLES = {
    "New_Snow_Falling.plist": emitter(
        "snow drifting down from the top edge over the whole width (endless)",
        maxParticles=160, particleLifespan=10.0, particleLifespanVariance=2.0,
        angle=270, angleVariance=12, speed=70, speedVariance=20, gravityx=4, gravityy=-8,
        tangentialAcceleration=0, tangentialAccelVariance=6,
        startParticleSize=14, startParticleSizeVariance=8,
        finishParticleSize=10, finishParticleSizeVariance=6,
        **_colour("start", (1.0, 1.0, 1.0, 0.95), (0.0, 0.0, 0.0, 0.05)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.55), (0.0, 0.0, 0.0, 0.1)),
        rotationStart=0, rotationStartVariance=180, rotationEnd=120, rotationEndVariance=180,
        sourcePositionVariancex=560, sourcePositionVariancey=8,
        textureFileName=TEXTURE_SNOW),
    "ToolCompleteParticle.plist": emitter(
        "a one-shot burst of golden glints (tool step done); its end size is set by the game",
        maxParticles=60, duration=0.15, emissionRate=400,
        particleLifespan=0.9, particleLifespanVariance=0.3,
        angle=90, angleVariance=180, speed=170, speedVariance=60, gravityy=-160,
        startParticleSize=28, startParticleSizeVariance=8,
        finishParticleSize=12, finishParticleSizeVariance=0,
        **_colour("start", (1.0, 0.85, 0.35, 1.0), (0.0, 0.15, 0.3, 0.0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.0)),
        rotationStart=0, rotationStartVariance=180, rotationEnd=180, rotationEndVariance=180,
        sourcePositionVariancex=10, sourcePositionVariancey=10,
        textureFileName=TEXTURE_STAR, **ADDITIVE),
    # Every star its own bright colour: a channel varies by 1.5 about 0.6 and is clamped, so most
    # stars have channels at 0 or 1 and few come out grey; they pale towards white (not towards
    # another colour, which would pass through brown) as they fade. Ordinary blending keeps them
    # coloured over the white towel and the light face.
    "PhaseCompleteParticle.plist": emitter(
        "a big one-shot celebration: 300 stars of every colour fly out, spin and tumble down",
        maxParticles=300, duration=0.45, emissionRate=700,
        particleLifespan=2.4, particleLifespanVariance=0.5,
        angle=90, angleVariance=180, speed=400, speedVariance=170, gravityy=-230,
        radialAcceleration=-150, radialAccelVariance=50, tangentialAccelVariance=80,
        startParticleSize=38, startParticleSizeVariance=14,
        finishParticleSize=24, finishParticleSizeVariance=8,
        **_colour("start", (0.6, 0.6, 0.6, 1.0), (1.5, 1.5, 1.5, 0.0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.3), (0.0, 0.0, 0.0, 0.1)),
        rotationStart=0, rotationStartVariance=180, rotationEnd=360, rotationEndVariance=360,
        sourcePositionVariancex=40, sourcePositionVariancey=40,
        textureFileName=TEXTURE_BIGSTAR),
    "eyebrow_pra.plist": emitter(
        "a tiny one-shot puff where an eyebrow hair is plucked",
        maxParticles=20, duration=0.1, emissionRate=200,
        particleLifespan=0.5, particleLifespanVariance=0.2,
        angle=90, angleVariance=180, speed=45, speedVariance=20, gravityy=-40,
        startParticleSize=12, startParticleSizeVariance=4, finishParticleSize=2,
        **_colour("start", (1.0, 0.95, 0.9, 0.85)), **_colour("finish", (1.0, 1.0, 1.0, 0.0)),
        sourcePositionVariancex=4, sourcePositionVariancey=4,
        textureFileName=TEXTURE_SOFT),
    "New_pimple.plist": emitter(
        "a small one-shot pink-and-white puff where a pimple goes",
        maxParticles=25, duration=0.15, emissionRate=170,
        particleLifespan=0.6, particleLifespanVariance=0.2,
        angle=90, angleVariance=180, speed=60, speedVariance=25, gravityy=-30,
        startParticleSize=16, startParticleSizeVariance=6, finishParticleSize=4,
        **_colour("start", (1.0, 0.8, 0.85, 0.9), (0.0, 0.1, 0.1, 0.0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.0)),
        sourcePositionVariancex=5, sourcePositionVariancey=5,
        textureFileName=TEXTURE_SOFT),
    "shower_view1_particle.plist": emitter(
        "water streaks and drops spraying from the shower head down and to the right, as the hit box "
        "leans, each turned along its flight (endless)",
        maxParticles=180, emissionRate=320, particleLifespan=0.55, particleLifespanVariance=0.12,
        angle=305, angleVariance=11, speed=500, speedVariance=90, gravityy=-500,
        startParticleSize=46, startParticleSizeVariance=14,
        finishParticleSize=36, finishParticleSizeVariance=10,
        **_colour("start", (1.0, 1.0, 1.0, 0.95), (0.0, 0.04, 0.0, 0.05)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.45)),
        rotationIsDir=1,
        sourcePositionVariancex=14, sourcePositionVariancey=10,
        textureFileName=TEXTURE_DROP),
    "steamSp.plist": emitter(
        "thick, faintly blue-white steam billowing up and spreading, lingering after the steamer "
        "is put down (endless)",
        maxParticles=200, emissionRate=75, particleLifespan=2.6, particleLifespanVariance=0.6,
        angle=90, angleVariance=55, speed=65, speedVariance=25, gravityy=12, tangentialAccelVariance=20,
        startParticleSize=110, startParticleSizeVariance=25,
        finishParticleSize=250, finishParticleSizeVariance=50,
        **_colour("start", (0.9, 0.93, 1.0, 0.9), (0.03, 0.03, 0.0, 0.1)),
        **_colour("finish", (0.97, 0.98, 1.0, 0.0)),
        rotationStart=0, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=90,
        sourcePositionVariancex=50, sourcePositionVariancey=10,
        textureFileName=TEXTURE_STEAM),
    "toolhighlightPartical1.plist": emitter(
        "golden glints circling a tool slot (radial, endless)",
        emitterType=1, maxParticles=40, particleLifespan=0.8, particleLifespanVariance=0.2,
        angle=0, angleVariance=180,
        maxRadius=48, maxRadiusVariance=4, minRadius=38, minRadiusVariance=0,
        rotatePerSecond=140, rotatePerSecondVariance=30,
        startParticleSize=20, startParticleSizeVariance=6, finishParticleSize=4,
        **_colour("start", (1.0, 0.9, 0.4, 1.0), (0.0, 0.1, 0.2, 0.0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.0)),
        textureFileName=TEXTURE_STAR, **ADDITIVE),
    "shineOnChandelier.plist": _shine(
        "glints twinkling over the finished dress (endless)", 110, 160, 34, 4, (1.0, 0.95, 0.7)),
    "shineOnChandelier1.plist": _shine(
        "glints twinkling on a chandelier (endless)", 45, 30, 40, 3, (1.0, 0.95, 0.75)),
    "shineOnChandelier2.plist": _shine(
        "a lamp's soft twinkles (endless)", 25, 40, 32, 2.5, (1.0, 0.9, 0.6)),
    "shineOnChandelier4.plist": _shine(
        "a small single twinkle (endless)", 12, 12, 26, 1.5, (1.0, 1.0, 0.85)),
}


def write_plist(path, value):
    with open(path, "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=True)


def _write_lists(assets_dir, names):
    lists = {
        "MultiLanguage.plist": languages.texts,
        "LanguageName.plist": lambda: {
            "Name": [row[1] for row in languages.LANGUAGES],
            "LanguageCode": [row[0] for row in languages.LANGUAGES],
        },
    }
    lists.update({name: (lambda d=definition: d) for name, (_, definition) in PARTICLES.items()})
    unknown = [n for n in names if n not in lists]
    if unknown:
        raise SystemExit(f"plists: no recipe for {unknown}")
    for name in names:
        write_plist(Path(assets_dir) / name, lists[name]())


def build(assets_dir):
    """Writes every list, then checks them against the pack (the particle textures included)."""
    assets_dir = Path(assets_dir)
    assets_dir.mkdir(parents=True, exist_ok=True)
    _write_lists(assets_dir, ["MultiLanguage.plist", "LanguageName.plist", *PARTICLES])
    problems = check(assets_dir)
    if problems:
        raise SystemExit("plists: " + "; ".join(problems))


def generate(rows, out_dir, jobs=1):
    """Entry point of tools/assetgen/generate.py for the plist and particle rows."""
    _write_lists(out_dir, [r.file for r in rows])
    return [(r.file, (Path(out_dir) / r.file).stat().st_size) for r in rows]


def _parse_plist_xml(path):
    """Parse with a plain XML parser (not plistlib) so the check does not trust the writer."""
    root = ET.parse(path).getroot()
    if root.tag != "plist" or len(root) != 1:
        raise ValueError("root element is not a plist with one value")
    return _value(root[0])


def _value(node):
    if node.tag == "dict":
        items = list(node)
        if len(items) % 2:
            raise ValueError("dict with an odd number of children")
        out = {}
        for k, v in zip(items[::2], items[1::2]):
            if k.tag != "key":
                raise ValueError(f"expected <key>, found <{k.tag}>")
            out[k.text or ""] = _value(v)
        return out
    if node.tag == "array":
        return [_value(v) for v in node]
    if node.tag == "string":
        return node.text or ""
    if node.tag == "integer":
        return int(node.text)
    if node.tag == "real":
        return float(node.text)
    if node.tag in ("true", "false"):
        return node.tag == "true"
    raise ValueError(f"unexpected <{node.tag}>")


def check(assets_dir):
    """Every property list parses; text arrays hold one entry per language; particle textures exist."""
    assets_dir = Path(assets_dir)
    problems = []
    count = len(languages.LANGUAGES)
    try:
        texts = _parse_plist_xml(assets_dir / "MultiLanguage.plist")
        wanted = set(languages.TEXT_KEYS) | set(languages.TITLE_KEYS)
        if set(texts) != wanted:
            problems.append(f"MultiLanguage.plist keys {sorted(texts)} are not {sorted(wanted)}")
        for key, values in texts.items():
            if len(values) != count or not all(isinstance(v, str) and v for v in values):
                problems.append(f"MultiLanguage.plist '{key}' does not hold {count} non-empty strings")
        names = _parse_plist_xml(assets_dir / "LanguageName.plist")
        for key in ("Name", "LanguageCode"):
            if len(names.get(key, [])) != count:
                problems.append(f"LanguageName.plist '{key}' does not hold {count} strings")
        for name in PARTICLES:
            d = _parse_plist_xml(assets_dir / name)
            missing = set(BASE) - set(d)
            if missing:
                problems.append(f"{name} lacks {sorted(missing)}")
            texture = d.get("textureFileName", "")
            if not (assets_dir / texture).is_file():
                problems.append(f"{name} names the missing texture '{texture}'")
    except (OSError, ET.ParseError, ValueError) as e:
        problems.append(str(e))
    return problems


def manifest_rows():
    keys = ", ".join(f'"{k}"' for k in (*languages.TEXT_KEYS, *languages.TITLE_KEYS))
    rows = [("MultiLanguage.plist", "plist", "-", f"localised texts, 55 strings per key in language-id order: {keys}"),
            ("LanguageName.plist", "plist", "-", "language list: arrays \"Name\" and \"LanguageCode\", 55 entries each")]
    rows += [(name, "particle", "-", what) for name, (what, _) in PARTICLES.items()]
    return rows + TEXTURE_ROWS


if __name__ == "__main__":
    root = Path(__file__).resolve().parents[2]
    build(Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets")
    print(f"plists: {len(PARTICLES) + 2} property lists")
