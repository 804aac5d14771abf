#!/usr/bin/env python3
"""Draws the real-name home's header pictures as @2x PNGs into Resources: a shield with a person in it,
grey for "NotRealnameHeader" (not verified), blue with one star for "PrimaryRealnameHeader" and gold with
two stars for "SeniorRealnameHeader" (83 x 77.5 points), and the refused association's red disc with a
white cross "icon_wrong" (30 x 30 points). Plain Python (zlib only):
python3 scripts/make-realname-images.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
W, H = 166, 155


def save(name, pixel, w=W, h=H):
    raw = b""
    for y in range(h):
        raw += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def in_shield(x, y):
    # Flat top with rounded shoulders, sides narrowing to a point at the bottom.
    cx, top, bottom, half = W / 2, 8, H - 6, 62
    if y < top or y > bottom:
        return False
    t = (y - top) / (bottom - top)
    width = half if t < 0.55 else half * math.cos((t - 0.55) / 0.45 * math.pi / 2)
    return abs(x + 0.5 - cx) <= width


def in_person(x, y):
    cx = W / 2
    if math.hypot(x - cx, y - 56) <= 17:
        return True
    return y >= 80 and y <= 112 and math.hypot((x - cx) / 34, (y - 112) / 32) <= 1


def in_star(x, y, sx, sy, r):
    # A five-pointed star by angle: the radius between the points shrinks to 40 %.
    dx, dy = x - sx, y - sy
    d = math.hypot(dx, dy)
    if d > r:
        return False
    a = (math.atan2(dy, dx) + math.pi / 2) % (2 * math.pi / 5)
    edge = r * (0.4 + 0.6 * abs(a - math.pi / 5) / (math.pi / 5))
    return d <= edge


def picture(colour, stars):
    def pixel(x, y):
        if not in_shield(x, y):
            return (0, 0, 0, 0)
        for sx in stars:
            if in_star(x, y, sx, 128, 11):
                return (255, 255, 255, 255)
        if in_person(x, y) and y < 116:
            return (255, 255, 255, 255)
        return colour

    return pixel


for name, colour, stars in (
    ("NotRealnameHeader@2x.png", (176, 184, 192, 255), ()),
    ("PrimaryRealnameHeader@2x.png", (51, 153, 255, 255), (W / 2,)),
    ("SeniorRealnameHeader@2x.png", (242, 170, 40, 255), (W / 2 - 14, W / 2 + 14)),
):
    save(name, picture(colour, stars))


def wrong(x, y):
    c = 29.5
    if math.hypot(x - c, y - c) > 30:
        return (0, 0, 0, 0)
    # Two strokes 6 pixels wide along the diagonals, inside the middle 60 %.
    u, v = x - c, y - c
    if max(abs(u), abs(v)) <= 13 and (abs(u - v) <= 4.2 or abs(u + v) <= 4.2):
        return (255, 255, 255, 255)
    return (235, 80, 70, 255)


save("icon_wrong@2x.png", wrong, 60, 60)
