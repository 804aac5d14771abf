#!/usr/bin/env python3
"""Draws the fund-backed loan's pictures as @2x PNGs into Resources: the introduction's picture
"fundLoan_introduce" (a shopping bag paid with a coin of the money-market fund, on a pale disc, with a
calendar page for the 30 days the fund is held) and the limits panel's hairline "fundLoan_Line". Plain
Python (zlib only): python3 scripts/make-fund-loan-images.py"""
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


def rounded(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) <= radius


def introduce(x, y):
    # The coin: gold with a lighter face and a "¥"-like bar cross.
    coin = math.hypot(x - 330, y - 250)
    if coin <= 70:
        if coin > 58:
            return (242, 177, 0, 255)
        if (abs(x - 330) < 7 and 215 < y < 290) or (abs(y - 245) < 6 and abs(x - 330) < 28) or (
            abs(y - 265) < 6 and abs(x - 330) < 28
        ):
            return (242, 177, 0, 255)
        if y < 245 and abs(abs(x - 330) - (245 - y) * 0.7) < 7 and y > 205:
            return (242, 177, 0, 255)
        return (255, 210, 89, 255)
    # The bag: blue body, darker handle.
    if rounded(x, y, 110, 170, 270, 340, 18):
        return (45, 131, 211, 255)
    handle = math.hypot(x - 190, y - 170)
    if y < 172 and 38 <= handle <= 50:
        return (30, 100, 170, 255)
    # The calendar page: white with a red top band and two rows of marks.
    if rounded(x, y, 300, 60, 420, 160, 12):
        if y < 88:
            return (230, 67, 64, 255)
        for row in (105, 135):
            for col in (325, 360, 395):
                if abs(x - col) < 9 and abs(y - row) < 7:
                    return (200, 200, 200, 255)
        return (255, 255, 255, 255)
    # The pale disc behind all.
    if math.hypot(x - 240, y - 220) <= 200:
        return (232, 242, 252, 255)
    return CLEAR


def line(x, y):
    return (221, 221, 221, 255)


if __name__ == "__main__":
    save("fundLoan_introduce", 480, 420, introduce)
    save("fundLoan_Line", 2, 1, line)
