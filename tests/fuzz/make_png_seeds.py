#!/usr/bin/env python3
"""Writes the PNG fuzz seeds: every colour type and bit depth PNG allows, plain and interlaced,
with and without transparency and gamma chunks, each a few pixels of a gradient, in the manner
of the public PNG test suite (which is not copied).

usage: make_png_seeds.py OUT_DIR"""
import os
import struct
import sys
import zlib

# colour type: (channels, allowed bit depths)
TYPES = {0: (1, (1, 2, 4, 8, 16)), 2: (3, (8, 16)), 3: (1, (1, 2, 4, 8)), 4: (2, (8, 16)),
         6: (4, (8, 16))}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def sample(x, y, c, depth, palette_size):
    top = palette_size - 1 if palette_size else (1 << depth) - 1
    return (x * 7 + y * 13 + c * 29) % (top + 1)


def row_bytes(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def image(width, height, ctype, depth, interlace, extras):
    channels = TYPES[ctype][0]
    palette = 1 << depth if ctype == 3 else 0
    raw = bytearray()
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        for y in range(y0, height, dy):
            if not xs:
                continue
            samples = [sample(x, y, c, depth, palette) for x in xs for c in range(channels)]
            raw += b"\0" + row_bytes(samples, depth)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth,
                                                            ctype, 0, 0, interlace))
    if "gama" in extras:
        png += chunk(b"gAMA", struct.pack(">I", 45455))
    if ctype == 3:
        png += chunk(b"PLTE", bytes((i * 37) % 256 for i in range(palette * 3)))
        if "trns" in extras:
            png += chunk(b"tRNS", bytes(range(0, 256, 256 // palette))[:palette])
    elif "trns" in extras and ctype in (0, 2):
        png += chunk(b"tRNS", struct.pack(">" + "H" * channels, *([1] * channels)))
    return png + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for ctype, (_, depths) in TYPES.items():
        for depth in depths:
            for interlace in (0, 1):
                for extras in ((), ("trns", "gama")):
                    name = "t%d_%02d%s%s.png" % (ctype, depth, "i" if interlace else "n",
                                                 "_tg" if extras else "")
                    with open(os.path.join(out, name), "wb") as f:
                        f.write(image(9, 7, ctype, depth, interlace, extras))


if __name__ == "__main__":
    main()
