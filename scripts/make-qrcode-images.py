#!/usr/bin/env python3
"""Draws the QR pages' pictures as PNGs into Resources (the scan page's buttons and sweep line, the pay
container's tab icons, the order card and its button, the receiving code's menu) and writes the scan
sound "scan_qrcode.au" (a short 8-bit mu-law beep). Plain Python (zlib only):
python3 scripts/make-qrcode-images.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
WHITE = (255, 255, 255)
BLUE = (31, 134, 237)


def save(name, w, h, pixel):
    raw = b""
    for y in range(h):
        raw += b"\x00" + b"".join(bytes(pixel(x + 0.5, y + 0.5)) for x in range(w))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def icon(name, size, shapes, colour=WHITE, disc=None):
    """A square icon: `shapes(x, y)` in a -1..1 box says where the mark is; an optional disc behind."""
    def pixel(x, y):
        u, v = (x / size) * 2 - 1, (y / size) * 2 - 1
        if shapes(u, v):
            return colour + (255,)
        if disc and math.hypot(u, v) < 0.95:
            return disc
        return (0, 0, 0, 0)
    save(name, size, size, pixel)


def back_arrow(u, v):
    return segment(u, v, 0.15, -0.4, -0.25, 0.0) < 0.09 or segment(u, v, -0.25, 0.0, 0.15, 0.4) < 0.09


def torch(u, v):
    body = abs(u) < 0.16 and 0.0 < v < 0.55
    head = -0.45 < v <= 0.0 and abs(u) < 0.16 + (-v) * 0.45
    return body or head or (abs(u) < 0.38 and abs(v + 0.5) < 0.06)


def album(u, v):
    frame = abs(u) < 0.5 and abs(v) < 0.38 and not (abs(u) < 0.42 and abs(v) < 0.3)
    hill = v > 0.3 - 0.35 * max(0, 1 - abs(u + 0.1) * 2.2) and abs(u) < 0.42 and v < 0.3
    sun = math.hypot(u - 0.22, v + 0.12) < 0.09
    return frame or hill or sun


def code_icon(u, v):
    def square(cx, cy):
        return abs(u - cx) < 0.28 and abs(v - cy) < 0.28 and not (abs(u - cx) < 0.18 and abs(v - cy) < 0.18)
    dot = abs(u - 0.35) < 0.08 and abs(v - 0.35) < 0.08
    return square(-0.42, -0.42) or square(0.42, -0.42) or square(-0.42, 0.42) or dot


def scan_icon(u, v):
    corner = False
    for sx in (-1, 1):
        for sy in (-1, 1):
            cu, cv = u * sx, v * sy
            if (0.45 < cu < 0.7 and 0.6 < cv < 0.7) or (0.6 < cu < 0.7 and 0.45 < cv < 0.7):
                corner = True
    return corner or (abs(v) < 0.05 and abs(u) < 0.6)


def dots(u, v):
    return any(math.hypot(u - c, v) < 0.14 for c in (-0.5, 0, 0.5))


def tab_icon(name, mark, colour):
    """The pay container's footer icons: 36 × 56 points, the mark above a clear space for the title."""
    w, h = 72, 112

    def pixel(x, y):
        u, v = (x / w) * 2 - 1, (y / w) * 2 - 1
        if y < w and mark(u, v):
            return colour + (255,)
        return (0, 0, 0, 0)
    save(name, w, h, pixel)


def refresh_arrow(u, v):
    """A circle open at the upper right with the arrow head at its end: the code renews itself."""
    r = math.hypot(u, v)
    angle = math.atan2(v, u)
    ring = abs(r - 0.62) < 0.13 and not (-1.45 < angle < -0.35)
    head = segment(u, v, 0.2, -0.62, 0.62, -0.62) < 0.12 or segment(u, v, 0.62, -0.62, 0.62, -0.2) < 0.12
    return ring or head


def tick(u, v):
    """A check mark: the code has just been renewed."""
    return segment(u, v, -0.62, 0.0, -0.18, 0.45) < 0.14 or segment(u, v, -0.18, 0.45, 0.66, -0.45) < 0.14


def scan_line():
    # The sweep: a bright band fading upwards, 240 × 50 points at the scan window's width.
    w, h = 480, 100

    def pixel(x, y):
        edge = min(x, w - x) / (w * 0.15)
        fade = max(0.0, min(1.0, edge))
        alpha = (y / h) ** 2.2 * fade
        if y > h - 4:
            alpha = fade
        return (80, 220, 120, int(255 * alpha))
    save("QRScanLine@2x.png", w, h, pixel)


def order_card():
    # The order card's face: white with a soft grey edge and a dashed rule above the order number.
    w, h = 620, 472

    def pixel(x, y):
        if x < 2 or y < 2 or x > w - 2 or y > h - 2:
            return (220, 220, 220, 255)
        if abs(y - 370) < 1 and int(x / 12) % 2 == 0 and 20 < x < w - 20:
            return (210, 210, 210, 255)
        return (255, 255, 255, 255)
    save("conformorderbg@2x.png", w, h, pixel)


def next_button(name, colour):
    # The order card's wide button, drawn small and stretched by the button.
    w, h = 580, 82

    def pixel(x, y):
        r = 10
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        return colour + (255,)
    save(name, w, h, pixel)


def beep():
    rate, seconds, hz = 8000, 0.12, 1760
    samples = []
    for i in range(int(rate * seconds)):
        s = math.sin(2 * math.pi * hz * i / rate) * 0.5 * min(1, (rate * seconds - i) / 300)
        # mu-law
        sign = 0x80 if s < 0 else 0
        m = int(math.log1p(255 * min(1.0, abs(s))) / math.log1p(255) * 127)
        samples.append((~(sign | m)) & 0xFF)
    header = struct.pack(">4sIIIII", b".snd", 24, len(samples), 1, rate, 1)
    with open(os.path.join(OUT, "scan_qrcode.au"), "wb") as f:
        f.write(header + bytes(samples))


icon("scan_back_btn@2x.png", 60, back_arrow, disc=(0, 0, 0, 110))
icon("scan_flashlight_nomal@2x.png", 60, torch, disc=(0, 0, 0, 110))
icon("scan_flashlight_selected@2x.png", 60, torch, colour=(255, 214, 0), disc=(0, 0, 0, 110))
icon("scan_blum@2x.png", 60, album, disc=(0, 0, 0, 110))
icon("more_bank@2x.png", 48, dots, colour=(90, 90, 90))
# The payment code's refresh button, drawn in its title's grey.
icon("qr_code_refresh@2x.png", 24, refresh_arrow, colour=(153, 153, 153))
icon("qr_code_endrefresh@2x.png", 24, tick, colour=(153, 153, 153))
tab_icon("payCodeNorIcon@2x.png", code_icon, (200, 225, 250))
tab_icon("payCodeIconSelect@2x.png", code_icon, WHITE)
tab_icon("scanCodeIcon@2x.png", scan_icon, (200, 225, 250))
tab_icon("scanCodeIconSelect@2x.png", scan_icon, WHITE)
scan_line()
order_card()
next_button("KVnext_button@2x.png", BLUE)
next_button("KVnext_button_pressed@2x.png", (22, 100, 190))
beep()
