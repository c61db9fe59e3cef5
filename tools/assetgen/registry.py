"""Art functions by file-name pattern. An art function receives the canvas, the regex match
of the file name (groups carry pattern numbers) and the manifest row."""

import re

_art = []


def art(*patterns):
    def deco(fn):
        for p in patterns:
            _art.append((re.compile(p + r"\Z"), fn))
        return fn
    return deco


def find(name):
    for rx, fn in _art:
        m = rx.match(name)
        if m:
            return fn, m
    return None
