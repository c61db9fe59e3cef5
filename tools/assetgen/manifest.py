"""Reading and checking the asset manifest (format in docs/assets.md).

Standard library only: the asset test imports this module on machines without PIL.
"""

import re
from dataclasses import dataclass

HEADER = ("file", "kind", "size", "description")

# kind -> module of tools/assetgen that generates it
KINDS = {
    "image": "images",
    "sound": "sounds",
    "voice": "sounds",
    "music": "sounds",
    "plist": "plists",
    "particle": "plists",
    "font": "fonts",
    "skeleton": "skeleton",
    "atlas": "skeleton",
}

MAX_SIDE = 4096
_SIZE = re.compile(r"([1-9][0-9]*)x([1-9][0-9]*)\Z")


@dataclass(frozen=True)
class Row:
    line: int
    text: str
    file: str
    kind: str
    size: tuple | None
    description: str

    @property
    def width(self):
        return self.size[0]

    @property
    def height(self):
        return self.size[1]


class ManifestError(Exception):
    def __init__(self, path, problems):
        self.path = path
        self.problems = problems
        super().__init__("\n".join(f"{path}:{line}: {msg}: {text!r}" for line, text, msg in problems))


def _check_row(fields):
    file, kind, size, description = fields
    if not file:
        return None, "empty file name"
    if file != file.strip():
        return None, "file name starts or ends with white space"
    if "/" in file or "\\" in file:
        return None, "file name must not contain a path"
    if kind not in KINDS:
        return None, f"unknown kind {kind!r} (known: {', '.join(sorted(KINDS))})"
    if kind == "image":
        m = _SIZE.match(size)
        if not m:
            return None, f"bad size {size!r} for an image (want WxH, e.g. 1024x768)"
        w, h = int(m.group(1)), int(m.group(2))
        if w > MAX_SIDE or h > MAX_SIDE:
            return None, f"size {size} exceeds {MAX_SIDE} pixels"
        if not file.endswith(".png"):
            return None, "image file name must end in .png"
        parsed = (w, h)
    else:
        if size != "-":
            return None, f"size must be '-' for kind {kind!r}, not {size!r}"
        parsed = None
    if not description.strip():
        return None, "empty description"
    return parsed, None


def parse_text(text, path="manifest"):
    """Returns the rows; raises ManifestError listing every bad line."""
    rows, problems, seen = [], [], {}
    header_seen = False
    for number, raw in enumerate(text.split("\n"), start=1):
        line = raw[:-1] if raw.endswith("\r") else raw
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if not header_seen:
            header_seen = True
            if tuple(fields) != HEADER:
                problems.append((number, line, "expected the header " + "<TAB>".join(HEADER)))
            continue
        if len(fields) != 4:
            problems.append((number, line, f"expected 4 TAB-separated fields, found {len(fields)}"))
            continue
        size, msg = _check_row(fields)
        if msg:
            problems.append((number, line, msg))
            continue
        if fields[0] in seen:
            problems.append((number, line, f"duplicate file name, first on line {seen[fields[0]]}"))
            continue
        seen[fields[0]] = number
        rows.append(Row(number, line, fields[0], fields[1], size, fields[3]))
    if not header_seen:
        problems.append((0, "", "no header line"))
    if problems:
        raise ManifestError(path, problems)
    return rows


def parse(path):
    with open(path, encoding="utf-8") as f:
        return parse_text(f.read(), str(path))
