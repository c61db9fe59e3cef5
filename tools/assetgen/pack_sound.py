#!/usr/bin/python3
"""Builds the sound, list, font and skeleton part of the pack on its own and keeps its block
of manifest rows up to date.

    /usr/bin/python3 tools/assetgen/pack_sound.py [ASSETS_DIR]

Needs espeak-ng, lame, python3-pil, python3-numpy, python3-fonttools and the font packages
named in fonts.py. The block starts with BLOCK in assets/manifest (and is kept in
manifest-sound.part beside this file); it runs to the end of the manifest or to the next
"# --- ... ---" line that is not one of its own group headings.
"""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import fonts  # noqa: E402
import plists  # noqa: E402
import skeleton  # noqa: E402
import sounds  # noqa: E402

BLOCK = "# --- sounds, lists, fonts, skeleton ---"
GROUPS = [
    ("sound", "# --- sounds ---"),
    ("voice", "# --- voices ---"),
    ("music", "# --- music ---"),
    ("plist", "# --- plists ---"),
    ("particle", "# --- particles ---"),
    ("font", "# --- fonts ---"),
    ("skeleton", "# --- skeletons ---"),
    ("atlas", "# --- atlases ---"),
    ("image", "# --- images (particle textures, title character page) ---"),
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
    return "\n".join(lines) + "\n"


def merge_block(manifest_text, block):
    """Replaces the block in a manifest, or appends it."""
    lines = manifest_text.split("\n")
    own = {BLOCK} | {heading for _, heading in GROUPS}
    if BLOCK not in lines:
        body = manifest_text.rstrip("\n")
        return (body + "\n\n" if body else "") + block
    start = lines.index(BLOCK)
    end = start + 1
    while end < len(lines) and not (lines[end].startswith("# ---") and lines[end] not in own):
        end += 1
    before = "\n".join(lines[:start]).rstrip("\n")
    after = "\n".join(lines[end:]).strip("\n")
    out = (before + "\n\n" if before else "") + block
    return out + ("\n" + after + "\n" if after else "")


def main(argv):
    root = HERE.parent.parent
    assets = Path(argv[1]) if len(argv) > 1 else root / "assets"
    made = sounds.build(assets)
    sounds.write_doc(made)
    plists.build(assets)
    faces = fonts.build(assets)
    page = skeleton.build(assets)
    block = block_text()
    (HERE / "manifest-sound.part").write_text(block, encoding="utf-8")
    manifest = assets / "manifest"
    if manifest.exists():
        manifest.write_text(merge_block(manifest.read_text(encoding="utf-8"), block), encoding="utf-8")
    print(f"pack_sound: {len(made)} sounds, {len(plists.PARTICLES) + 2} property lists, "
          f"{len(plists.TEXTURES)} particle textures, {len(faces)} fonts, skeleton page {page[0]}x{page[1]}")


if __name__ == "__main__":
    main(sys.argv)
