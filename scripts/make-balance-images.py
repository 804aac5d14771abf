#!/usr/bin/env python3
"""Draws the balance home's pictures as @2x PNGs into Resources: the help mark, the forward arrow, the
withdraw button's two backgrounds, the account-upgrade arrow and the safety shield; and the records
mark that the "more" menus put beside their records item. Plain Python
(zlib only): python3 scripts/make-balance-images.py"""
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


def question(x, y):
    c = 15.5
    d = math.hypot(x - c, y - c)
    if 13 <= d <= 15.5:
        return (255, 255, 255, 255)
    # A "?" of an arc and a dot.
    a = math.hypot(x - c, y - 12)
    if 4.5 <= a <= 7 and (y < 13 or x > c):
        return (255, 255, 255, 255)
    if abs(x - c) <= 1.5 and 15 <= y <= 19:
        return (255, 255, 255, 255)
    if math.hypot(x - c, y - 23) <= 1.8:
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def records(x, y):
    # A white sheet with three lines of text, 32 x 32, beside the menu's records item.
    left, right, top, bottom = 7, 24, 4, 27
    inside = left <= x <= right and top <= y <= bottom
    if not inside:
        return (0, 0, 0, 0)
    if x <= left + 1 or x >= right - 1 or y <= top + 1 or y >= bottom - 1:
        return (255, 255, 255, 255)
    if 11 <= x <= 20 and any(abs(y - line) <= 0.5 for line in (10, 15, 20)):
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def forward(x, y):
    # A chevron pointing right, 16 x 26.
    t = abs(y - 12.5) * 0.6
    if abs(x - (12 - t)) <= 1.6:
        return (255, 210, 82, 255)
    return (0, 0, 0, 0)


def rounded(fill, border):
    def pixel(x, y):
        w = h = 40
        r = 10
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return (0, 0, 0, 0)
        if d > r - 2 or x < 2 or y < 2 or x > w - 3 or y > h - 3:
            return border + (255,)
        return fill + (255,)

    return pixel


def upgrade(x, y):
    # An upward arrow in a blue disc, 30 x 30.
    c = 14.5
    if math.hypot(x - c, y - c) > 15:
        return (0, 0, 0, 0)
    if (abs(x - c) <= 2 and 10 <= y <= 23) or (6 <= y <= 14 and abs(x - c) <= (y - 5) * 0.9 and y <= 14):
        return (255, 255, 255, 255)
    return (31, 134, 237, 255)


def shield(x, y):
    # A grey shield, 26 x 32.
    top = 4
    half = 12 - max(0, y - 16) * 0.75
    if y < top or y > 31 or abs(x - 12.5) > half:
        return (0, 0, 0, 0)
    return (202, 202, 202, 255)


save("question_mark_icon@2x.png", 32, 32, question)
save("home_order_navi_icon@2x.png", 32, 32, records)
save("ForWard@2x.png", 16, 26, forward)
save("bt_takecash_bg_enable@2x.png", 40, 40, rounded((255, 255, 255), (34, 143, 255)))
save("bt_takecash_bg_noable@2x.png", 40, 40, rounded((200, 200, 200), (200, 200, 200)))
save("accountUpdate@2x.png", 30, 30, upgrade)
save("cm_safeIcon@2x.png", 26, 32, shield)
