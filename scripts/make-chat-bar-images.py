#!/usr/bin/env python3
"""Draws the chat's bar and row pictures as @2x PNGs into Resources: the input field's background
"online_bg_Text", the more button "online_icon_add", the robot's avatar "online_icon_intelligent", the
robot rows' bubbles "online_dialogbox" and "online_dialogbox_self", the time line's "chat_timeline_bg"
and the message bubbles "chatfrom_bg_*" and "chatto_bg_*". Plain Python (zlib only):
python3 scripts/make-chat-bar-images.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
CLEAR = (0, 0, 0, 0)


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


def inside_rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return math.hypot(x - cx, y - cy) <= r


def field(w, h, r, fill, border):
    def pixel(x, y):
        if not inside_rounded(x, y, w, h, r):
            return CLEAR
        if not inside_rounded(x - 2, y - 2, w - 4, h - 4, r - 2) or x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return border + (255,)
        return fill + (255,)
    return pixel


def plus_icon(size, colour):
    def pixel(x, y):
        c = size / 2 - 0.5
        d = math.hypot(x - c, y - c)
        if abs(d - (c - 4)) < 1.6:
            return colour + (255,)
        if (abs(x - c) < 1.6 and abs(y - c) < c * 0.5) or (abs(y - c) < 1.6 and abs(x - c) < c * 0.5):
            return colour + (255,)
        return CLEAR
    return pixel


def robot_avatar(size):
    def pixel(x, y):
        c = size / 2 - 0.5
        if math.hypot(x - c, y - c) > c:
            return CLEAR
        u, v = x / size, y / size
        # A white face with two eyes on a green disc.
        if 0.25 < u < 0.75 and 0.3 < v < 0.72 and inside_rounded(x - size * 0.25, y - size * 0.3, size * 0.5, size * 0.42, 8):
            if math.hypot(u - 0.39, v - 0.48) < 0.05 or math.hypot(u - 0.61, v - 0.48) < 0.05:
                return (60, 179, 113, 255)
            return (255, 255, 255, 255)
        if abs(u - 0.5) < 0.03 and 0.18 < v < 0.3:
            return (255, 255, 255, 255)
        return (60, 179, 113, 255)
    return pixel


def bubble(w, h, fill, border, tail_right):
    """A rounded bubble with a small tail 18 pixels down on one side; the tail sits in the cap."""
    body_left, body_right = (0, w - 8) if tail_right else (8, w)

    def pixel(x, y):
        bx = x - body_left
        if 0 <= bx < body_right - body_left and inside_rounded(bx, y, body_right - body_left, h, 12):
            edge = not inside_rounded(bx - 2, y - 2, body_right - body_left - 4, h - 4, 10)
            return (border if edge else fill) + (255,)
        # The tail: a triangle pointing out of the body at y 18..34.
        t = (w - 1 - x) if tail_right else x
        if 0 <= t < 9 and 18 <= y <= 34 and abs(y - 26) <= t:
            return fill + (255,)
        return CLEAR
    return pixel


save("online_bg_Text", 30, 64, field(30, 64, 10, (255, 255, 255), (210, 214, 220)))
save("online_icon_add", 64, 64, plus_icon(64, (133, 142, 153)))
save("online_icon_intelligent", 90, 90, robot_avatar(90))
save("online_dialogbox", 72, 72, bubble(72, 72, (255, 255, 255), (222, 226, 230), False))
save("online_dialogbox_self", 72, 72, bubble(72, 72, (166, 214, 255), (140, 196, 245), True))
save("chat_timeline_bg", 40, 40, field(40, 40, 10, (205, 208, 212), (205, 208, 212)))
save("chatfrom_bg_normal", 80, 80, bubble(80, 80, (255, 255, 255), (222, 226, 230), False))
save("chatfrom_bg_focused", 80, 80, bubble(80, 80, (235, 238, 242), (210, 214, 220), False))
save("chatto_bg_normal", 80, 80, bubble(80, 80, (166, 214, 255), (140, 196, 245), True))
save("chatto_bg_focused", 80, 80, bubble(80, 80, (140, 196, 245), (120, 180, 235), True))
