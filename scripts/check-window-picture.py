#!/usr/bin/env python3
"""Checks kirimine.exe's picture of the example's window.

The example's layout sizes the window 339 x 288; a picture with next to
nothing drawn fails.
    check-window-picture.py WINDOW.png
"""
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
width, height = struct.unpack(">II", data[16:24])
pixels, at = b"", 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        pixels += data[at + 8:at + 8 + length]
    at += 12 + length
distinct = len(set(zlib.decompress(pixels)))
print(f"test-windows-window: picture {width} x {height}, {distinct} distinct byte values")
if (width, height) != (339, 288) or distinct < 16:
    sys.exit("test-windows-window: the picture is not the example's window")
