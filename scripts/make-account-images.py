#!/usr/bin/env python3
"""Draws the account settings' pictures as @2x PNGs into Resources: the account page's row icons
(coloured discs with a white mark), the settings arrow "seting_rightarrow", the six-digit password's
picture "phonepayment_bg" (a phone with six dots), the QR icon "qr_code_icon" and the default avatars
"assets_face" and "assets_face_hightLight". Plain Python (zlib only):
python3 scripts/make-account-images.py"""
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


CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def disc_icon(colour, mark):
    size = 44

    def pixel(x, y):
        c = size / 2 - 0.5
        dx, dy = (x - c) / (size / 2), (y - c) / (size / 2)
        if math.hypot(dx, dy) > 1:
            return CLEAR
        return WHITE if mark(dx, dy) else colour

    return size, pixel


def person(dx, dy):
    return math.hypot(dx, dy + 0.2) < 0.22 or (dy > 0.1 and dy < 0.5 and abs(dx) < 0.45 - (0.5 - dy) * 0.3)


def card(dx, dy):
    return abs(dx) < 0.5 and abs(dy) < 0.32 and not (abs(dx) < 0.42 and -0.05 < dy < 0.24)


def lock(dx, dy):
    body = abs(dx) < 0.38 and -0.02 < dy < 0.45
    ring = abs(math.hypot(dx, dy + 0.05) - 0.25) < 0.07 and dy < -0.05
    return body or ring


def coin(dx, dy):
    return abs(math.hypot(dx, dy) - 0.42) < 0.08 or (abs(dx) < 0.06 and abs(dy) < 0.25)


def shield(dx, dy):
    return abs(dx) < 0.4 - max(0.0, dy) * 0.6 and -0.45 < dy < 0.5


def gift(dx, dy):
    return (abs(dx) < 0.42 and -0.1 < dy < 0.42) and not (abs(dx) < 0.05)


def bell(dx, dy):
    return (abs(dx) < 0.15 + (dy + 0.4) * 0.35 and -0.4 < dy < 0.3) or math.hypot(dx, dy - 0.4) < 0.09


def headset(dx, dy):
    return abs(math.hypot(dx, dy) - 0.38) < 0.07 and dy < 0.1 or (abs(abs(dx) - 0.36) < 0.1 and 0 < dy < 0.35)


ICONS = [
    ("account_userface", (46, 143, 253, 255), person),
    ("account_realName", (255, 153, 51, 255), card),
    ("account_loginAdministration", (72, 187, 120, 255), lock),
    ("payManage_iconNew", (240, 90, 80, 255), coin),
    ("security_setting", (90, 120, 230, 255), shield),
    ("inviteFriends_icon", (236, 80, 150, 255), gift),
    ("newMessage_icon", (250, 180, 40, 255), bell),
    ("onlineService_icon", (40, 180, 200, 255), headset),
]

for name, colour, mark in ICONS:
    size, pixel = disc_icon(colour, mark)
    save(name + "@2x.png", size, size, pixel)


def arrow(x, y):
    # A thin chevron pointing right, 13 x 20 pixels.
    cx = 4 + (10 - abs(y - 9.5)) * 0.7
    return (199, 199, 204, 255) if abs(x - cx) < 1.6 else CLEAR


save("seting_rightarrow@2x.png", 13, 20, arrow)


def phone_picture(x, y):
    w, h = 240, 220
    cx = w / 2 - 0.5
    # The phone's body and screen.
    left, right, top, bottom = cx - 60, cx + 60, 10, 210
    on_body = left <= x <= right and top <= y <= bottom
    corner = min(x - left, right - x) < 12 and min(y - top, bottom - y) < 12
    if on_body and corner and math.hypot(min(x - left, right - x) - 12, min(y - top, bottom - y) - 12) > 12:
        on_body = False
    if not on_body:
        return CLEAR
    if left + 8 <= x <= right - 8 and top + 26 <= y <= bottom - 30:
        # Six dots in two rows of three.
        for row in range(2):
            for col in range(3):
                if math.hypot(x - (cx - 30 + col * 30), y - (85 + row * 40)) < 9:
                    return (46, 143, 253, 255)
        return (234, 243, 255, 255)
    if math.hypot(x - cx, y - (bottom - 15)) < 8:
        return (220, 230, 240, 255)
    return (70, 90, 120, 255)


save("phonepayment_bg@2x.png", 240, 220, phone_picture)


def qr_icon(x, y):
    size = 40
    cell = size // 8
    cx, cy = x // cell, y // cell
    finder = lambda a, b: (a in (0, 6) or b in (0, 6)) or (2 <= a <= 4 and 2 <= b <= 4)
    for ox, oy in ((0, 0), (5, 0), (0, 5)):
        if ox <= cx < ox + 3 and oy <= cy < oy + 3:
            lx, ly = (x - ox * cell) * 7 // (3 * cell), (y - oy * cell) * 7 // (3 * cell)
            return (60, 60, 60, 255) if finder(lx, ly) else CLEAR
    return (60, 60, 60, 255) if (cx * 3 + cy * 5) % 4 == 0 else CLEAR


save("qr_code_icon@2x.png", 40, 40, qr_icon)


def face(colour):
    def pixel(x, y):
        size = 102
        c = size / 2 - 0.5
        dx, dy = (x - c) / (size / 2), (y - c) / (size / 2)
        if math.hypot(dx, dy) > 1:
            return CLEAR
        return WHITE if person(dx, dy) else colour

    return pixel


save("assets_face@2x.png", 102, 102, face((190, 198, 210, 255)))
save("assets_face_hightLight@2x.png", 102, 102, face((46, 143, 253, 255)))
