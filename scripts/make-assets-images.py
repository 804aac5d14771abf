#!/usr/bin/env python3
"""Draws the Mine tab's pictures as @2x PNGs into Resources: the asset kinds' icons (coloured discs
with a white mark), the analysis dots "point_1" to "point_5", the eye "assets_eye" and its closed form
"assets_eye_biyan", and the first-use guide's pictures "assert_newguide*". Plain Python (zlib only):
python3 scripts/make-assets-images.py"""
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
    with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
        f.write(png)


CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def disc(name, size, colour, mark=None):
    def pixel(x, y):
        c = size / 2 - 0.5
        dx, dy = (x - c) / (size / 2), (y - c) / (size / 2)
        if math.hypot(dx, dy) > 1:
            return CLEAR
        if mark and mark(dx, dy):
            return WHITE
        return colour + (255,)

    save(name, size, size, pixel)


def bar(dx, dy):
    return abs(dy) < 0.12 and abs(dx) < 0.5


def ring(dx, dy):
    return 0.35 < math.hypot(dx, dy) < 0.5


def cross(dx, dy):
    return (abs(dx) < 0.1 or abs(dy) < 0.1) and abs(dx) < 0.5 and abs(dy) < 0.5


KINDS = [
    ("assets_yuer", (255, 140, 60), ring),
    ("assets_chengyuan", (59, 160, 230), bar),
    ("assets_dingqilicai", (250, 110, 110), cross),
    ("assets_jijin", (120, 110, 230), ring),
    ("assetszhongchou", (250, 170, 40), cross),
    ("assets_qinghe", (60, 190, 130), bar),
    ("assets_baoxian", (70, 150, 240), cross),
    ("assets_xinzhan", (230, 90, 150), ring),
    ("assets_trainTicket", (40, 170, 200), bar),
]
POINTS = [(59, 210, 144), (250, 132, 129), (255, 186, 0), (204, 123, 219), (130, 173, 239)]


def eye(name, closed):
    w, h = 44, 28

    def pixel(x, y):
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        grey = (160, 160, 160, 255)
        if closed:
            return grey if abs(dy - 0.1 - 0.4 * dx * dx) < 0.12 and abs(dx) < 0.9 else CLEAR
        d = dx * dx + dy * dy * 1.4
        if 0.7 < d < 0.95 or math.hypot(dx * 2, dy) < 0.45:
            return grey
        return CLEAR

    save(name, w, h, pixel)


def panel(name, w, h, colour):
    def pixel(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if edge < 3:
            return WHITE
        return colour + (230,)

    save(name, w, h, pixel)


def main():
    for name, colour, mark in KINDS:
        disc(name, 60, colour, mark)
    for i, colour in enumerate(POINTS, 1):
        disc("point_%d" % i, 16, colour)
    eye("assets_eye", False)
    eye("assets_eye_biyan", True)
    panel("assert_newguideImg01", 381, 61, (255, 160, 40))
    panel("assert_newguideImg02", 331, 125, (255, 160, 40))
    panel("assert_newguideImg03", 316, 536, (60, 150, 240))
    panel("assert_newguideBT", 428, 167, (255, 90, 0))
    disc("assert_newguideBill", 126, (255, 255, 255), ring)


if __name__ == "__main__":
    main()
