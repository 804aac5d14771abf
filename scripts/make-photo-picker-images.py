#!/usr/bin/env python3
"""Draws the photo picker's select marks as @2x PNGs into Resources: "photo_Nomal" (a white ring on a
faint shade, not chosen) and "photo_Fouce" (a blue disc with a white tick, chosen). Plain Python
(zlib only): python3 scripts/make-photo-picker-images.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
SIZE = 48


def save(name, pixel):
    raw = b""
    for y in range(SIZE):
        raw += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def normal(x, y):
    d = math.hypot(x - 23.5, y - 23.5)
    if 19 < d <= 22:
        return (255, 255, 255, 255)
    if d <= 19:
        return (0, 0, 0, 70)
    return (0, 0, 0, 0)


def focus(x, y):
    d = math.hypot(x - 23.5, y - 23.5)
    if d > 22:
        return (0, 0, 0, 0)
    tick = min(distance_to_segment(x, y, 13, 24, 21, 32), distance_to_segment(x, y, 21, 32, 35, 16))
    if tick < 2.6:
        return (255, 255, 255, 255)
    return (46, 143, 253, 255)


save("photo_Nomal@2x.png", normal)
save("photo_Fouce@2x.png", focus)
