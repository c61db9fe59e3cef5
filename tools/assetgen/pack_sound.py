#!/usr/bin/python3
"""Keeps the manifest block of the sound, list, font and skeleton part of the pack up to date
and regenerates that part (with the particle textures it uses) through generate.py.

    /usr/bin/python3 tools/assetgen/pack_sound.py [ASSETS_DIR]

Needs festival, festvox-us-slt-hts, sox, lame, fluidsynth, fluid-soundfont-gm, librsvg2-bin,
python3-pil, python3-numpy, python3-fonttools and the font packages named in fonts.py. The block
runs from BLOCK to BLOCK_END in assets/manifest and is kept in manifest-sound.part beside this
file too.
"""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import fonts  # noqa: E402
import generate  # noqa: E402
import plists  # noqa: E402
import skeleton  # noqa: E402
import sounds  # noqa: E402

BLOCK = "# --- sounds, lists, fonts, skeleton ---"
BLOCK_END = "# --- end of sounds, lists, fonts, skeleton ---"
GROUPS = [
    ("sound", "# --- sounds ---"),
    ("voice", "# --- voices ---"),
    ("music", "# --- music ---"),
    ("plist", "# --- plists ---"),
    ("particle", "# --- particles ---"),
    ("font", "# --- fonts ---"),
    ("skeleton", "# --- skeletons ---"),
    ("atlas", "# --- atlases ---"),
    ("image", "# --- images (the title character's atlas page, particle textures) ---"),
]


def rows():
    return sounds.manifest_rows() + plists.manifest_rows() + fonts.manifest_rows() + skeleton.manifest_rows()


def block_text():
    all_rows = rows()
    lines = [BLOCK]
    for kind, heading in GROUPS:
        group = [r for r in all_rows if r[1] == kind]
        if group:
            lines.append(heading)
            lines += ["\t".join(r) for r in group]
    lines.append(BLOCK_END)
    return "\n".join(lines) + "\n"


def merge_block(manifest_text, block):
    """Replaces the block in a manifest, or appends it."""
    lines = manifest_text.split("\n")
    if BLOCK not in lines:
        body = manifest_text.rstrip("\n")
        return (body + "\n\n" if body else "") + block
    start = lines.index(BLOCK)
    if BLOCK_END not in lines[start:]:
        raise SystemExit(f"pack_sound: the manifest has {BLOCK!r} but not {BLOCK_END!r}")
    end = lines.index(BLOCK_END, start) + 1
    before = "\n".join(lines[:start]).rstrip("\n")
    after = "\n".join(lines[end:]).strip("\n")
    out = (before + "\n\n" if before else "") + block
    return out + ("\n" + after + "\n" if after else "")


def main(argv):
    root = HERE.parent.parent
    assets = Path(argv[1]) if len(argv) > 1 else root / "assets"
    block = block_text()
    (HERE / "manifest-sound.part").write_text(block, encoding="utf-8")
    manifest = assets / "manifest"
    text = manifest.read_text(encoding="utf-8") if manifest.exists() else ""
    manifest.write_text(merge_block(text, block), encoding="utf-8")
    names = [r[0] for r in rows()]
    textures = sorted({d["textureFileName"] for _, d in plists.PARTICLES.values()})

    args = ["--manifest", str(manifest), "--out", str(assets), "--no-sheets"]
    for name in textures + names:
        args += ["--only", name]
    return generate.main(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
