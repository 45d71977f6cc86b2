#!/usr/bin/env python3
"""Draws the program's icon, a peak above bands of mist (the name 霧峰 is
"misty peak"), and writes kirimine.png (256 px, for the Linux window) and
kirimine.ico (16, 32, 48 and 256 px, for the Windows program) beside this
script. Run it again after changing the drawing; both files are committed."""
import os
import struct
import zlib

SKY = (24, 56, 96)
PEAK = (236, 240, 244)
SHADE = (150, 170, 190)
MIST = (120, 190, 130)


def colour_at(x, y):
    """The colour at a point of the unit square (y grows downwards), or None."""
    if (x - 0.5) ** 2 + (y - 0.5) ** 2 > 0.5 ** 2:
        return None  # outside the round badge
    for top in (0.62, 0.74, 0.86):  # three bands of mist over the foot
        if top <= y < top + 0.06 and 0.12 < x < 0.88:
            return MIST
    if y > 0.2 and abs(x - 0.5) < (y - 0.2) * 0.75:  # the peak
        return SHADE if x > 0.5 else PEAK
    return SKY


def pixels(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row += bytes([r // a, g // a, b // a, 255 * a // n] if a else [0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels(size), 9)) + chunk(b"IEND", b"")


def ico(sizes):
    images = [png(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "kirimine.png"), "wb") as f:
    f.write(png(256))
with open(os.path.join(here, "kirimine.ico"), "wb") as f:
    f.write(ico([16, 32, 48, 256]))
