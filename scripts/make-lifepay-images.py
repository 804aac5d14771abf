#!/usr/bin/env python3
"""Draws the utility payments' home pictures as @2x PNGs into Resources: the six bill-type icons of the
grid (normal and pressed) and of the saved-account rows, the bars' shadow strip and button faces, the
row separator, and the bill head's background and amount field. Plain Python (zlib only):
python3 scripts/make-lifepay-images.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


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


def drop(dx, dy):
    # A water drop: a circle below, a point above.
    return math.hypot(dx, dy - 5) < 12 or (dy < 5 and abs(dx) < (dy + 20) * 0.55 and dy > -20)


def bolt(dx, dy):
    return (abs(dx + dy * 0.45) < 5 and abs(dy) < 20) or (abs(dy) < 3 and abs(dx) < 9)


def flame(dx, dy):
    return math.hypot(dx, dy - 6) < 12 or (abs(dx) < (dy + 22) * 0.45 and -22 < dy < 6)


def handset(dx, dy):
    return (abs(dy + 10) < 5 and abs(dx) < 18) or (abs(dx) < 7 and -10 < dy < 18) or \
        (abs(dy - 14) < 5 and abs(dx) < 14)


def globe(dx, dy):
    d = math.hypot(dx, dy)
    return 15 < d < 19 or (d < 19 and (abs(dx) < 2 or abs(dy) < 2))


def tower(dx, dy):
    return (abs(dx) < 3 and -4 < dy < 20) or any(abs(math.hypot(dx, dy + 4) - r) < 2 and dy < -4 for r in (8, 15))


TYPES = [
    ("water", "water", (33, 150, 243), drop),
    ("elec", "elec", (255, 171, 0), bolt),
    ("gas", "gas", (255, 87, 34), flame),
    ("guhua", "guhua", (0, 150, 136), handset),
    ("kuandai", "kuaidai", (103, 58, 183), globe),
    ("tongxun", "tongxun", (76, 175, 80), tower),
]


def disc(size, colour, mark, scale):
    def pixel(x, y):
        c = size / 2 - 0.5
        dx, dy = (x - c) / scale, (y - c) / scale
        if math.hypot(x - c, y - c) > size / 2:
            return (0, 0, 0, 0)
        if mark(dx, dy):
            return (255, 255, 255, 255)
        return colour + (255,)

    return pixel


def flat(colour):
    return lambda x, y: colour


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for grid, listed, colour, mark in TYPES:
        save("LifePay_%s_normal@2x.png" % grid, 96, 96, disc(96, colour, mark, 1.6))
        dark = tuple(int(c * 0.75) for c in colour)
        save("LifePay_%s_pressed@2x.png" % grid, 96, 96, disc(96, dark, mark, 1.6))
        save("LifePayhistory_%s@2x.png" % listed, 52, 52, disc(52, colour, mark, 0.9))
    # The shadow above the bars: transparent to a light grey.
    save("LifePay_shadow@2x.png", 4, 20, lambda x, y: (0, 0, 0, int(40 * y / 19)))
    save("LifePay_Pay_normal@2x.png", 4, 100, flat((255, 90, 0, 255)))
    save("LifePay_Pay_pressed@2x.png", 4, 100, flat((214, 75, 0, 255)))

    # The closing bar: grey with a white chevron pointing down in its middle.
    def back(shade):
        def pixel(x, y):
            dx, dy = x - 320, y - 50
            if abs(dy - (16 - abs(dx) * 0.6)) < 3.5 and abs(dx) < 26:
                return (255, 255, 255, 255)
            return shade
        return pixel

    save("LifePay_Back_normal@2x.png", 640, 100, back((102, 102, 102, 255)))
    save("LifePay_Back_pressed@2x.png", 640, 100, back((80, 80, 80, 255)))
    save("category_cellSeparatorLine@2x.png", 4, 1, flat((221, 221, 221, 255)))
    save("payServiceTop_background@2x.png", 4, 4, flat((255, 255, 255, 255)))
    save("broadBandInputTextFiled@2x.png", 8, 8,
         lambda x, y: (204, 204, 204, 255) if x in (0, 7) or y in (0, 7) else (255, 255, 255, 255))
