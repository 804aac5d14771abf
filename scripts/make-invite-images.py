#!/usr/bin/env python3
"""Draws the invitation programme's and the new-user area's pictures as @2x PNGs into Resources: the
invitation page's background and code badge, the share picture, the download pictures with their
code-like patterns, the new-user area's rule tab and coming-soon picture, and the share sheet's cancel
button. Plain Python (zlib only): python3 scripts/make-invite-images.py"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


def save(name, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rounded(w, h, r, inside):
    def pixel(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        return inside(x, y)
    return pixel


def background():
    # A deep red sky with soft gold coins scattered over it.
    w, h = 640, 1008
    rng = random.Random(7)
    coins = [(rng.randint(0, w), rng.randint(0, h), rng.randint(10, 34)) for _ in range(26)]

    def pixel(x, y):
        base = mix((214, 51, 43), (150, 24, 32), y / h)
        for cx, cy, r in coins:
            d = math.hypot(x - cx, y - cy)
            if d < r:
                return mix(base, (255, 215, 103), 0.35 * (1 - d / r)) + (255,)
        return base + (255,)
    return w, h, pixel


def badge():
    w, h = 300, 96

    def inside(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if edge < 5:
            return (255, 215, 103, 255)
        return (255, 250, 236, 255)
    return w, h, rounded(w, h, 40, inside)


def share_icon():
    w, h = 120, 120

    def inside(x, y):
        if abs(x - 60) < 34 and abs(y - 66) < 26:
            return (255, 215, 103, 255) if abs(y - 52) < 4 or abs(x - 60) < 4 else (232, 64, 52, 255)
        return mix((255, 96, 80), (214, 51, 43), y / h) + (255,)
    return w, h, rounded(w, h, 24, inside)


def download(colour):
    # A card with a code-like square pattern in its middle.
    w, h = 560, 800
    rng = random.Random(colour[0])
    cells = [[rng.random() < 0.5 for _ in range(25)] for _ in range(25)]

    def inside(x, y):
        qx, qy = x - 105, y - 300
        if 0 <= qx < 350 and 0 <= qy < 350:
            cx, cy = qx // 14, qy // 14
            finder = (cx < 7 and cy < 7) or (cx > 17 and cy < 7) or (cx < 7 and cy > 17)
            if finder:
                ring = max(abs(cx % 18 - 3), abs(cy % 18 - 3)) if cx < 7 or cy < 7 else 0
                return (40, 40, 40, 255) if ring in (0, 1, 3) else (255, 255, 255, 255)
            return (40, 40, 40, 255) if cells[cy][cx] else (255, 255, 255, 255)
        if y < 240:
            return mix(colour, (255, 215, 103), y / 600) + (255,)
        return (255, 255, 255, 255)
    return w, h, rounded(w, h, 24, inside)


def rule_tab():
    w, h = 70, 112

    def pixel(x, y):
        if y > 96 - abs(x - 35) * 0.5:
            return (0, 0, 0, 0)
        if 18 <= x <= 52 and y in range(30, 86) and (y - 30) % 14 < 4:
            return (255, 255, 255, 255)
        return (255, 150, 40, 240)
    return w, h, pixel


def coming_soon():
    w, h = 246, 246

    def pixel(x, y):
        d = math.hypot(x - 123, y - 123)
        if d > 118:
            return (0, 0, 0, 0)
        if abs(x - 123) < 60 and 100 < y < 180:
            return (255, 255, 255, 255) if abs(x - 123) < 8 else (230, 120, 100, 255)
        if abs(x - 123) < 70 and 80 < y <= 100:
            return (255, 255, 255, 255) if abs(x - 123) < 8 else (240, 140, 120, 255)
        return (246, 220, 214, 255)
    return w, h, pixel


def cancel_button():
    w, h = 640, 90
    return w, h, lambda x, y: (255, 255, 255, 255) if y > 1 else (221, 221, 221, 255)


def main():
    for name, made in [("SignalCode_Backimage", background()), ("signalCode_back", badge()),
                       ("iconShare", share_icon()), ("downinvite", download((214, 51, 43))),
                       ("downredbag", download((240, 90, 60))), ("newuserarea_rule", rule_tab()),
                       ("newUserArea_default", coming_soon()),
                       ("repayment_lijihuankuanbutton", cancel_button())]:
        w, h, pixel = made
        save(name, w, h, pixel)


if __name__ == "__main__":
    main()
