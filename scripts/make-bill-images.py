#!/usr/bin/env python3
"""Draws the bill list's pictures as @2x PNGs into Resources: the kind icons (a coloured disc
with a white mark), the filter arrows, the chosen-kind tick and the empty-list picture. Plain Python
(zlib only): python3 scripts/make-bill-images.py"""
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


def disc(colour, mark):
    size = 80

    def pixel(x, y):
        cx = cy = size / 2 - 0.5
        d = math.hypot(x - cx, y - cy)
        if d > size / 2:
            return (0, 0, 0, 0)
        if mark(x - cx, y - cy):
            return (255, 255, 255, 255)
        return colour + (255,)

    return size, size, pixel


def bars(dx, dy):
    return abs(dy) < 18 and any(abs(dx - c) < 4 for c in (-12, 0, 12))


def ring(dx, dy):
    return 11 < math.hypot(dx, dy) < 17


def plus(dx, dy):
    return (abs(dx) < 4 and abs(dy) < 18) or (abs(dy) < 4 and abs(dx) < 18)


def arrows(dx, dy):
    return (abs(dy + 8) < 3 and abs(dx) < 18) or (abs(dy - 8) < 3 and abs(dx) < 18) or \
        (abs(dx - 12) + abs(dy + 8) < 8) or (abs(dx + 12) + abs(dy - 8) < 8)


def card(dx, dy):
    return (abs(dx) < 20 and abs(dy) < 13) and not (abs(dx) < 16 and -3 < dy < 9)


def bag(dx, dy):
    return (abs(dx) < 16 and -6 < dy < 18) or (8 < math.hypot(dx, dy + 8) < 12 and dy < -6)


def phone(dx, dy):
    return abs(dx) < 12 and abs(dy) < 20 and not (abs(dx) < 8 and -14 < dy < 12)


def bolt(dx, dy):
    return abs(dx + dy * 0.4) < 5 and abs(dy) < 20


def school(dx, dy):
    return (abs(dy + 6) < 3 and abs(dx) < 20) or (abs(dx) < 14 and 0 < dy < 16 and abs(dx) % 9 < 3)


def envelope(dx, dy):
    return abs(dx) < 14 and abs(dy) < 18 and not (abs(dx) < 10 and -14 < dy < 14 and dy > -4) \
        or (abs(dx) < 5 and abs(dy + 2) < 5)


def arrow(up):
    def pixel(x, y):
        yy = (11 - y) if up else y
        if 3 <= yy <= 8 and abs(x - 9.5) <= (8 - yy) * 1.3:
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)

    return 20, 12, pixel


def tick(x, y):
    cx = cy = 15.5
    if math.hypot(x - cx, y - cy) > 15.5:
        return (0, 0, 0, 0)
    on = (abs((y - 16) - (x - 8)) < 2.5 and 8 <= x <= 14) or (abs((y - 22) + (x - 14)) < 2.5 and 14 <= x <= 24)
    return (255, 255, 255, 255) if on else (76, 157, 255, 255)


def empty(x, y):
    # A sheet with three grey lines, 200 x 200 pixels.
    if 40 <= x < 160 and 20 <= y < 180:
        if 60 <= x < 140 and any(c <= y < c + 8 for c in (60, 90, 120)):
            return (204, 204, 204, 255)
        if x < 44 or x >= 156 or y < 24 or y >= 176:
            return (204, 204, 204, 255)
        return (245, 245, 245, 255)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    kinds = {
        "icon_bill_all": ((76, 157, 255), bars),
        "icon_bill_mobilePay": ((255, 153, 0), phone),
        "icon_bill_lifepay": ((0, 188, 140), bolt),
        "icon_bill_schoolCard": ((120, 100, 230), school),
        "icon_bill_transfer": ((33, 150, 243), arrows),
        "icon_bill_credit": ((255, 102, 0), card),
        "icon_bill_gouWu": ((244, 67, 54), bag),
        "icon_bill_redPacket": ((229, 57, 53), envelope),
    }
    for name, (colour, mark) in kinds.items():
        w, h, pixel = disc(colour, mark)
        save(name + "@2x.png", w, h, pixel)
        # The chosen state of a built-in kind is the same picture in a darker tone.
        dark = tuple(int(c * 0.75) for c in colour)
        w, h, pixel = disc(dark, mark)
        save(name + "_selected@2x.png", w, h, pixel)
    w, h, pixel = arrow(False)
    save("orer_rigntbtn_down_icon@2x.png", w, h, pixel)
    w, h, pixel = arrow(True)
    save("orer_rigntbtn_up_icon@2x.png", w, h, pixel)
    save("redeem_success@2x.png", 32, 32, tick)
    save("empty_order@2x.png", 200, 200, empty)
