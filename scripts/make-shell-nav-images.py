#!/usr/bin/env python3
"""Draws the navigation bar's bottom line and the settings-list cell's pictures (row background and
disclosure arrow) as @2x PNGs into Resources/Images. Plain Python (zlib only):
python3 scripts/make-shell-nav-images.py"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Images")


def save(name, w, h, pixel):
    raw = b""
    for y in range(h):
        raw += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def arrow(x, y):
    # A right-pointing chevron, 13 x 20 pixels, two pixels thick.
    cx = 10 - abs(y - 9.5) * 0.9
    d = abs(x + 0.5 - cx)
    if d < 1.4:
        return (170, 170, 170, 255)
    if d < 2.2:
        return (170, 170, 170, 110)
    return (0, 0, 0, 0)


def cell(x, y):
    # White row with a light grey line at its foot, 620 x 88 pixels.
    if y >= 86:
        return (221, 221, 221, 255)
    return (255, 255, 255, 255)


def bottom_line(x, y):
    return (22, 104, 196, 255)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    save("navgation_bar_bottom_line@2x.png", 4, 2, bottom_line)
    save("seting_rightarrow@2x.png", 13, 20, arrow)
    save("setonecell@2x.png", 620, 88, cell)
