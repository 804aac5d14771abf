#!/usr/bin/env python3
"""Draws the message centre's pictures as @2x PNGs into Resources: the default type icon "infoType"
(a blue disc with a white envelope) and the empty-list picture "empty_message" (a grey envelope).
Plain Python (zlib only): python3 scripts/make-message-images.py"""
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


def envelope(dx, dy, half_w, half_h, stroke):
    """Whether (dx, dy) lies on an envelope's outline or its flap, centred on 0."""
    inside = abs(dx) <= half_w and abs(dy) <= half_h
    if not inside:
        return False
    edge = abs(dx) > half_w - stroke or abs(dy) > half_h - stroke
    # The flap: a V from the top corners down to the middle.
    v = 0.1 * half_h - abs(dx) * (1.1 * half_h / half_w)
    return edge or abs(dy - v) < stroke * 0.8


def info_type(x, y):
    size = 40
    cx = cy = size / 2 - 0.5
    dx, dy = x - cx, y - cy
    if math.hypot(dx, dy) > size / 2:
        return (0, 0, 0, 0)
    if envelope(dx, dy, 11, 8, 2.2):
        return (255, 255, 255, 255)
    return (46, 143, 253, 255)


def empty_message(x, y):
    w, h = 200, 150
    dx, dy = x - (w / 2 - 0.5), y - (h / 2 - 0.5)
    if envelope(dx, dy, 70, 50, 5):
        return (204, 204, 204, 255)
    return (0, 0, 0, 0)


save("infoType@2x.png", 40, 40, info_type)
save("empty_message@2x.png", 200, 150, empty_message)
