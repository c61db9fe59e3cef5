#!/usr/bin/env python3
"""Checks the property lists, particle files, sounds, fonts and title skeleton of the asset pack
as the game will read them. Standard library only.

    lists_media_test.py ASSETS_DIR
"""

import json
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
SCENARIOS = Path(__file__).resolve().parents[1] / "scenarios"

LANGUAGE_CODES = (
    "ad af ar be bg bn bs ca cs da de el em en eo es et fa fi fr he hi hr hu id it ja ka kn ko lt lv "
    "mk mr nl no pa pl pt px ro ru sk sl sq sr sv ta te th tr uk ur vi zh").split()
HIDDEN_KEYS = ("Fix", "Objects to find", "Level time", "seconds", "failed")
TITLE_KEYS = ("TitleWord1", "TitleWord2", "TitleWord3")
TITLE_ANIMATIONS = ("Idle", "Happy_Eb", "Idle_Eb", "Speech", "speech_Eb", "Animation_1_Eb", "Animation_1_Speech")
PARTICLE_KEYS = (
    "maxParticles", "duration", "emitterType", "particleLifespan", "angle", "angleVariance", "speed",
    "gravityx", "gravityy", "startParticleSize", "finishParticleSize", "startColorRed", "startColorGreen",
    "startColorBlue", "startColorAlpha", "finishColorAlpha", "blendFuncSource", "blendFuncDestination",
    "textureFileName", "sourcePositionVariancex", "sourcePositionVariancey")
PACK_LIMIT = 40 * 1024 * 1024


def manifest_rows():
    rows = []
    header_seen = False
    for line in (ASSETS / "manifest").read_text(encoding="utf-8").split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        if not header_seen:
            header_seen = True
            continue
        rows.append(line.split("\t"))
    return rows


def files_of(*kinds):
    return [r[0] for r in manifest_rows() if r[1] in kinds]


def plist(path):
    """A property list read with a plain XML parser, the way the game's loader sees it."""
    root = ET.parse(path).getroot()
    if root.tag != "plist" or len(root) != 1:
        raise ValueError(f"{path.name}: not a plist with one root value")
    return _value(root[0])


def _value(node):
    if node.tag == "dict":
        items = list(node)
        if len(items) % 2 or any(k.tag != "key" for k in items[::2]):
            raise ValueError("malformed dict")
        return {k.text or "": _value(v) for k, v in zip(items[::2], items[1::2])}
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


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path.name} is not a PNG")
    return struct.unpack(">II", data[16:24])


def font_characters(path):
    """Code points of a TrueType font's Unicode cmap (formats 4 and 12)."""
    data = path.read_bytes()
    if data[:4] != b"\x00\x01\x00\x00":
        raise ValueError(f"{path.name} is not a TrueType font")
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = (offset, length)
    base = tables[b"cmap"][0]
    chars = set()
    for i in range(struct.unpack(">H", data[base + 2:base + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
        if (platform, encoding) not in ((3, 1), (3, 10), (0, 3), (0, 4)):
            continue
        sub = base + offset
        fmt = struct.unpack(">H", data[sub:sub + 2])[0]
        if fmt == 4:
            segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
            ends = struct.unpack(f">{segs}H", data[sub + 14:sub + 14 + 2 * segs])
            starts = struct.unpack(f">{segs}H", data[sub + 16 + 2 * segs:sub + 16 + 4 * segs])
            for start, end in zip(starts, ends):
                if start != 0xFFFF:
                    chars.update(range(start, end + 1))
        elif fmt == 12:
            groups = struct.unpack(">I", data[sub + 12:sub + 16])[0]
            for g in range(groups):
                start, end, _ = struct.unpack(">III", data[sub + 16 + 12 * g:sub + 28 + 12 * g])
                chars.update(range(start, end + 1))
    return chars


def font_tables(path):
    data = path.read_bytes()
    count = struct.unpack(">H", data[4:6])[0]
    return {data[12 + 16 * i:16 + 16 * i] for i in range(count)}


def font_map():
    """Font names to files, and font files to their fallback chains."""
    names, fallbacks = {}, {}
    for line in (ASSETS / "fonts.map").read_text(encoding="utf-8").split("\n"):
        if line.strip() and not line.startswith("#"):
            key, *files = line.split("\t")
            if key.endswith(".ttf"):
                fallbacks[key] = files
            else:
                (file,) = files
                names[key] = file
    return names, fallbacks


def mp3_frames(data):
    """Frame count from the encoder's Xing/Info header of an MPEG-2 layer III file."""
    if data[:3] == b"ID3":
        size = (data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]
        data = data[10 + size:]
    if len(data) < 4 or data[0] != 0xFF or (data[1] & 0xE0) != 0xE0 or (data[1] >> 1) & 3 != 1:
        return None
    for tag in (b"Xing", b"Info"):
        at = data.find(tag, 0, 64)
        if at >= 0 and struct.unpack(">I", data[at + 4:at + 8])[0] & 1:
            return struct.unpack(">I", data[at + 8:at + 12])[0]
    return None


class LocalisedTexts(unittest.TestCase):
    def test_every_key_holds_one_text_per_language(self):
        texts = plist(ASSETS / "MultiLanguage.plist")
        self.assertEqual(set(texts), set(HIDDEN_KEYS) | set(TITLE_KEYS))
        for key, values in texts.items():
            with self.subTest(key=key):
                self.assertEqual(len(values), len(LANGUAGE_CODES))
                self.assertTrue(all(isinstance(v, str) and v.strip() for v in values))

    def test_language_list_follows_the_language_ids(self):
        names = plist(ASSETS / "LanguageName.plist")
        self.assertEqual(names["LanguageCode"], LANGUAGE_CODES)
        self.assertEqual(len(names["Name"]), len(LANGUAGE_CODES))
        self.assertEqual(len(set(names["Name"])), len(LANGUAGE_CODES), "two languages share a name")


class Particles(unittest.TestCase):
    def test_definitions_are_complete_and_emit(self):
        files = files_of("particle")
        self.assertTrue(files)
        for name in files:
            with self.subTest(file=name):
                d = plist(ASSETS / name)
                self.assertFalse([k for k in PARTICLE_KEYS if k not in d], "missing keys")
                self.assertIn(d["emitterType"], (0, 1))
                self.assertGreater(d["maxParticles"], 0)
                self.assertGreater(d["particleLifespan"], 0)
                rate = d.get("emissionRate", d["maxParticles"] / d["particleLifespan"])
                if d["duration"] != -1:
                    self.assertGreaterEqual(rate * d["duration"], 1, "a one-shot burst that emits nothing")
                png_size(ASSETS / d["textureFileName"])


class Sounds(unittest.TestCase):
    def test_every_sound_decodes_as_mp3_or_wav(self):
        for name in files_of("sound", "voice", "music"):
            with self.subTest(file=name):
                data = (ASSETS / name).read_bytes()
                if data[:4] == b"RIFF":
                    self.assertEqual(data[8:12], b"WAVE")
                    continue
                frames = mp3_frames(data)
                self.assertIsNotNone(frames, "neither WAV nor an MPEG-2 layer III file with a frame count")
                self.assertGreater(frames, 0)

    def test_music_loops_last_at_least_a_minute(self):
        for name in files_of("music"):
            with self.subTest(file=name):
                seconds = mp3_frames((ASSETS / name).read_bytes()) * 576 / 22050
                self.assertTrue(60 <= seconds <= 180, f"{seconds:.1f} s")

    def test_the_manifest_marks_the_effects_the_game_loops(self):
        # The loudness rules of assets_sound_tests take the loops from the manifest; the
        # scenarios' traces, which their tests hold the game to, say which effects it loops.
        played = "".join(p.read_text(encoding="utf-8") for p in sorted(SCENARIOS.glob("*.expect")))
        looped = set(re.findall(r'effect play "([^"]+)" id=\S+ loop\b', played))
        marked = {r[0] for r in manifest_rows() if r[1] == "sound" and r[3].endswith("(loops)")}
        self.assertTrue(looped, "no looping effect in the scenarios' traces")
        self.assertEqual(sorted(marked), sorted(looped))

    def test_pack_stays_small(self):
        total = sum(p.stat().st_size for p in ASSETS.rglob("*") if p.is_file())
        self.assertLess(total, PACK_LIMIT)


class Fonts(unittest.TestCase):
    def test_font_names_map_to_fonts_that_draw_their_texts(self):
        texts = plist(ASSETS / "MultiLanguage.plist")
        names = plist(ASSETS / "LanguageName.plist")
        mapping, fallbacks = font_map()
        uses = {
            mapping["Arial Rounded MT Bold"]: [t for k in TITLE_KEYS for t in texts[k]],
            "Big_Bottom_Typeface_Normal.ttf": [t for k in HIDDEN_KEYS for t in texts[k]] + [":", "7", "60"],
            mapping["Arial Bold"]: names["LanguageCode"],
            mapping["Arial"]: names["Name"],
        }
        for file, strings in uses.items():
            with self.subTest(font=file):
                have = set().union(*(font_characters(ASSETS / f) for f in [file] + fallbacks[file]))
                missing = sorted({c for s in strings for c in s if ord(c) not in have and not c.isspace()})
                self.assertEqual(missing, [], f"{file} and its fallbacks cannot draw these characters")

    def test_fonts_keep_their_layout_tables(self):
        _, fallbacks = font_map()
        shaped = {"QuillmereArabic-Regular.ttf", "QuillmereDevanagari-Bold.ttf",
                  "QuillmereThai-Regular.ttf", "QuillmereSans-Regular.ttf"}
        self.assertTrue(shaped <= {f for chain in fallbacks.values() for f in chain} | set(fallbacks))
        for file in sorted(shaped):
            with self.subTest(font=file):
                self.assertTrue({b"GSUB", b"GPOS", b"GDEF"} <= font_tables(ASSETS / file))


class TitleSkeleton(unittest.TestCase):
    def setUp(self):
        self.skeleton = json.loads((ASSETS / "Main.json").read_text(encoding="utf-8"))
        lines = [ln.split() for ln in (ASSETS / "Main.atlas").read_text(encoding="utf-8").split("\n")
                 if ln.strip() and not ln.startswith("#")]
        pages = [ln[1] for ln in lines if ln[0] == "page"]
        self.assertEqual(len(pages), 1)
        self.page = png_size(ASSETS / pages[0])
        self.regions = {ln[1]: tuple(map(int, ln[2:6])) for ln in lines if ln[0] == "region"}

    def test_parts_refer_to_existing_bones_and_regions(self):
        bones = []
        for bone in self.skeleton["bones"]:
            if bones:
                self.assertIn(bone.get("parent"), bones, f"bone {bone['name']} before its parent")
            bones.append(bone["name"])
        for name, (x, y, w, h) in self.regions.items():
            self.assertTrue(0 <= x and 0 <= y and x + w <= self.page[0] and y + h <= self.page[1],
                            f"region {name} leaves the page")
        for slot in self.skeleton["slots"]:
            self.assertIn(slot["bone"], bones)
            attachment = self.skeleton["attachments"][slot["attachment"]]
            self.assertIn(attachment["region"], self.regions)

    def test_title_animations_exist_and_key_known_bones_in_time_order(self):
        animations = self.skeleton["animations"]
        self.assertTrue(set(TITLE_ANIMATIONS) <= set(animations))
        bones = {b["name"] for b in self.skeleton["bones"]}
        poses = set()
        for name in TITLE_ANIMATIONS:
            anim = animations[name]
            with self.subTest(animation=name):
                self.assertGreater(anim["duration"], 0)
                self.assertTrue(set(anim["bones"]) <= bones)
                for timelines in anim["bones"].values():
                    for keys in timelines.values():
                        times = [k["time"] for k in keys]
                        self.assertEqual(times, sorted(times))
                        self.assertLessEqual(times[-1], anim["duration"] + 1e-6)
            poses.add(json.dumps(anim["bones"], sort_keys=True))
        self.assertEqual(len(poses), len(TITLE_ANIMATIONS), "two title animations move alike")


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ASSETS = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
