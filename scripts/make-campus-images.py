#!/usr/bin/env python3
"""Draws the campus card pages' pictures as @2x PNGs into Resources: the confirm button's states, the
other-card button, the school placeholder logo, the row and page backgrounds, the grey line and the
campus zone's two item icons. Plain Python (zlib only): python3 scripts/make-campus-images.py"""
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


def rounded(w, h, r, colour):
    def pixel(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        return colour + (255,) if math.hypot(x - cx, y - cy) <= r else (0, 0, 0, 0)
    return pixel


def plain(colour, border=None, w=1, h=1):
    def pixel(x, y):
        if border and (y == h - 1):
            return border + (255,)
        return colour + (255,)
    return pixel


def other_card(x, y):
    # A white bar with a blue card and a plus on its left half, 640 x 110 pixels.
    w, h = 640, 110
    if y < 2:
        return (220, 220, 220, 255)
    cx, cy = 250, h // 2
    if abs(x - cx) < 36 and abs(y - cy) < 24:
        if (abs(x - cx) < 4 and abs(y - cy) < 14) or (abs(y - cy) < 4 and abs(x - cx) < 14):
            return (255, 255, 255, 255)
        return (51, 153, 255, 255)
    if 310 <= x < 420 and abs(y - cy) < 4:
        return (51, 153, 255, 255)
    return (255, 255, 255, 255)


def school(x, y):
    # A grey disc with a white gable, 90 x 90 pixels.
    c = 44.5
    if math.hypot(x - c, y - c) > 45:
        return (0, 0, 0, 0)
    dx, dy = x - c, y - c
    roof = -22 <= dy <= -4 and abs(dx) <= (dy + 22) * 1.4
    body = -4 < dy <= 20 and abs(dx) <= 20 and not (abs(dx) < 6 and dy > 6)
    return (255, 255, 255, 255) if roof or body else (190, 198, 210, 255)


def icon(colour, mark):
    def pixel(x, y):
        c = 39.5
        d = math.hypot(x - c, y - c)
        if d > 40:
            return (0, 0, 0, 0)
        return (255, 255, 255, 255) if mark(x - c, y - c) else colour + (255,)
    return pixel


def card_mark(dx, dy):
    # A card's outline with its magnetic stripe.
    outline = abs(dx) < 22 and abs(dy) < 15 and not (abs(dx) < 18 and -5 < dy < 11)
    return outline


def gift_mark(dx, dy):
    box = abs(dx) < 18 and -6 < dy < 18
    lid = abs(dx) < 21 and -13 < dy <= -6
    ribbon = abs(dx) < 3
    return (box or lid) and not ribbon


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    save("makesure_button_disable@2x.png", 580, 80, rounded(580, 80, 8, (190, 204, 220)))
    save("makesure_button_pressed@2x.png", 580, 80, rounded(580, 80, 8, (30, 110, 200)))
    save("other_card_recharge_button@2x.png", 640, 110, other_card)
    save("schoolPicture@2x.png", 90, 90, school)
    # The card part of the real-name confirm page: a faint panel behind the card's two rows.
    save("realBackgr@2x.png", 40, 40, rounded(40, 40, 8, (246, 247, 249)))
    save("tableview_white_bg_center@2x.png", 20, 20, plain((255, 255, 255)))
    save("tableview_footer_bg@2x.png", 20, 20, plain((255, 255, 255)))
    save("bg_up@2x.png", 20, 40, plain((255, 255, 255), (225, 225, 225), 20, 40))
    save("KVGrayline@2x.png", 20, 2, plain((221, 221, 221)))
    save("campus_one_card_icon@2x.png", 80, 80, icon((51, 153, 255), card_mark))
    save("students_preference_icon@2x.png", 80, 80, icon((255, 120, 60), gift_mark))
