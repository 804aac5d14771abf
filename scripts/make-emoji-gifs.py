#!/usr/bin/env python3
"""Draws the chat's 62 emoji (001-006, 008-063) as small animated GIFs into Resources ("NNN@2x.gif",
64 x 64 pixels, two frames looping): a face whose colour, eyes, mouth and extra mark follow from its
number, the second frame blinking or moving the mouth. Plain Python (no imaging library):
python3 scripts/make-emoji-gifs.py"""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
SIZE = 64

# Palette: 0 clear, then the colours the faces use.
PALETTE = [
    (0, 0, 0),  # 0 transparent
    (255, 204, 51),  # 1 face yellow
    (255, 170, 60),  # 2 face orange
    (255, 150, 150),  # 3 face pink
    (150, 210, 255),  # 4 face blue
    (170, 230, 150),  # 5 face green
    (70, 50, 40),  # 6 dark features
    (230, 60, 60),  # 7 red (mouth, hearts)
    (255, 255, 255),  # 8 white
    (90, 160, 240),  # 9 tear blue
    (240, 120, 140),  # 10 cheek
    (200, 140, 30),  # 11 outline
]
while len(PALETTE) < 16:
    PALETTE.append((0, 0, 0))


def lzw(indices, min_code_size):
    """GIF's variable-length LZW, codes packed least significant bit first."""
    clear = 1 << min_code_size
    end = clear + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    size = min_code_size + 1
    out = bytearray()
    bits = 0
    nbits = 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    current = (indices[0],)
    for value in indices[1:]:
        candidate = current + (value,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            size = min_code_size + 1
        current = (value,)
    emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def gif(frames, delay_cs):
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", SIZE, SIZE, 0xF3, 0, 0)  # global table of 16 colours
    for colour in PALETTE:
        out += bytes(colour)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for frame in frames:
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)  # restore, transparent 0
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        out.append(4)
        out += sub_blocks(lzw(frame, 4))
    out += b"\x3B"
    return bytes(out)


def face(number, second):
    """The pixels (palette indices) of one frame of emoji `number`."""
    skin = 1 + number % 5
    eyes = (number // 5) % 4  # dots, arcs, hearts, crosses
    mouth = (number // 20) % 3 + (number % 2)  # smile, open, flat, frown
    extra = number % 7  # 0 cheeks, 1 tear, 2 sweat, 3 none, 4 brows, 5 cheeks, 6 star
    blink = second and number % 3 != 0
    talk = second and not blink
    pixels = []
    c = SIZE / 2 - 0.5
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - c, y - c
            d = math.hypot(dx, dy)
            p = 0
            if d <= 28:
                p = 11 if d > 26 else skin
                # Eyes at (+-10, -6).
                for ex in (-10, 10):
                    ux, uy = dx - ex, dy + 6
                    if blink:
                        if abs(uy) < 1.5 and abs(ux) < 5:
                            p = 6
                    elif eyes == 0 and math.hypot(ux, uy) < 4:
                        p = 6
                    elif eyes == 1 and 3 < math.hypot(ux, uy + 2) < 5 and uy < -1:
                        p = 6
                    elif eyes == 2:
                        hx, hy = abs(ux), uy + 1
                        if (math.hypot(hx - 2.2, hy + 1.5) < 2.6) or (hy >= -1 and hx + hy < 4.5 and hy < 4):
                            p = 7
                    elif eyes == 3 and (abs(ux - uy) < 1.5 or abs(ux + uy) < 1.5) and abs(ux) < 4:
                        p = 6
                # The mouth around (0, 10).
                mx, my = dx, dy - 10
                open_mouth = mouth == 1 or talk
                if open_mouth:
                    if (mx / 8) ** 2 + (my / (6 if talk else 5)) ** 2 < 1:
                        p = 7 if my > 1 else 6
                elif mouth == 0 and 7 < math.hypot(mx, my + 6) < 9 and my > -2:
                    p = 6
                elif mouth == 2 and abs(my) < 1.5 and abs(mx) < 8:
                    p = 6
                elif mouth == 3 and 7 < math.hypot(mx, my - 8) < 9 and my < 2:
                    p = 6
                if extra in (0, 5) and math.hypot(abs(dx) - 17, dy - 4) < 4 and p == skin:
                    p = 10
                if extra == 1 and math.hypot(dx - 12, dy - (3 + (3 if second else 0))) < 3:
                    p = 9
                if extra == 2 and math.hypot(dx - 19, dy + 16) < 3.5:
                    p = 9
                if extra == 4 and abs(dy + 13) < 1.2 and 5 < abs(dx) < 14:
                    p = 6
            if extra == 6 and d > 26:
                sx, sy = dx - 22, dy + 22
                if abs(sx) + abs(sy) < (6 if second else 4):
                    p = 1
            pixels.append(p)
    return pixels


def names():
    return ["%03d" % n for n in range(1, 64) if n != 7]


if __name__ == "__main__":
    for name in names():
        number = int(name)
        data = gif([face(number, False), face(number, True)], 40 + (number % 4) * 10)
        with open(os.path.join(OUT, name + "@2x.gif"), "wb") as f:
            f.write(data)
    print("wrote %d emoji" % len(names()))
