#!/usr/bin/env python3
"""Draws the Mine tab's pictures as @2x PNGs into Resources: the asset kinds' icons (coloured discs
with a white mark), the analysis dots "point_1" to "point_5", the eye "assets_eye" and its closed form
"assets_eye_biyan", and the first-use guide's pictures "assert_newguide*" (white hints on the guide's dark
veil: the captions are set by pango-view, from Debian's libpango1.0-tools, in Noto Sans CJK). Plain Python
otherwise (zlib only): python3 scripts/make-assets-images.py"""
import math
import os
import struct
import subprocess
import tempfile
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
    with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
        f.write(png)


CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def disc(name, size, colour, mark=None):
    def pixel(x, y):
        c = size / 2 - 0.5
        dx, dy = (x - c) / (size / 2), (y - c) / (size / 2)
        if math.hypot(dx, dy) > 1:
            return CLEAR
        if mark and mark(dx, dy):
            return WHITE
        return colour + (255,)

    save(name, size, size, pixel)


def bar(dx, dy):
    return abs(dy) < 0.12 and abs(dx) < 0.5


def ring(dx, dy):
    return 0.35 < math.hypot(dx, dy) < 0.5


def cross(dx, dy):
    return (abs(dx) < 0.1 or abs(dy) < 0.1) and abs(dx) < 0.5 and abs(dy) < 0.5


KINDS = [
    ("assets_yuer", (255, 140, 60), ring),
    ("assets_chengyuan", (59, 160, 230), bar),
    ("assets_dingqilicai", (250, 110, 110), cross),
    ("assets_jijin", (120, 110, 230), ring),
    ("assetszhongchou", (250, 170, 40), cross),
    ("assets_qinghe", (60, 190, 130), bar),
    ("assets_baoxian", (70, 150, 240), cross),
    ("assets_xinzhan", (230, 90, 150), ring),
    ("assets_trainTicket", (40, 170, 200), bar),
]
POINTS = [(59, 210, 144), (250, 132, 129), (255, 186, 0), (204, 123, 219), (130, 173, 239)]


def eye(name, closed):
    w, h = 44, 28

    def pixel(x, y):
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        grey = (160, 160, 160, 255)
        if closed:
            return grey if abs(dy - 0.1 - 0.4 * dx * dx) < 0.12 and abs(dx) < 0.9 else CLEAR
        d = dx * dx + dy * dy * 1.4
        if 0.7 < d < 0.95 or math.hypot(dx * 2, dy) < 0.45:
            return grey
        return CLEAR

    save(name, w, h, pixel)


def read_png(path):
    """The pixels of an 8-bit RGBA PNG (what pango-view writes) as rows of RGBA tuples."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, w, h = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "pango-view wrote no 8-bit RGBA picture"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(w)])
        prev = line
    return w, h, rows


def caption(text, points):
    """White text on clear at @2x (144 dpi), centred line by line."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "text.png")
        subprocess.run(["pango-view", "--no-display", "--backend=cairo", "--background=transparent",
                        "--foreground=white", "--font=Noto Sans CJK SC Bold %g" % points, "--dpi=144",
                        "--margin=0", "--align=center", "--output=" + out, "--text=" + text], check=True)
        return read_png(out)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[CLEAR] * w for _ in range(h)]

    def put(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h and rgba[3]:
            r, g, b, a = self.px[y][x]
            alpha = rgba[3] / 255
            out = a / 255 * (1 - alpha) + alpha
            mix = [round((rgba[i] * alpha + (r, g, b)[i] * a / 255 * (1 - alpha)) / out) for i in range(3)]
            self.px[y][x] = tuple(mix) + (round(out * 255),)

    def paste(self, image, ox, oy):
        w, h, rows = image
        for y in range(h):
            for x in range(w):
                self.put(ox + x, oy + y, rows[y][x])

    def fill(self, inside):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, WHITE)

    def save(self, name):
        save(name, self.w, self.h, lambda x, y: self.px[y][x])


def guide_caption(name, w, h, text, points, align, low=False):
    """A hint set in its picture; a low one sits at the picture's foot, clear of what is above it."""
    canvas = Canvas(w, h)
    image = caption(text, points)
    x = {"left": 0, "centre": (w - image[0]) // 2, "right": w - image[0]}[align]
    canvas.paste(image, x, h - image[1] if low else (h - image[1]) // 2)
    canvas.save(name)


def guide_arrow(name, w, h):
    """A dashed line down the middle ending in an arrow head: from the hints to the assets below."""
    canvas, mid, head = Canvas(w, h), w / 2, 34
    canvas.fill(lambda x, y: abs(x - mid) < 2.5 and 8 < y < h - head and int(y) % 28 < 16)
    canvas.fill(lambda x, y: h - head <= y < h - 2 and abs(x - mid) < (h - 2 - y) * 0.62)
    canvas.save(name)


def guide_button(name, w, h):
    """The "我知道了" button: a white rounded outline with its text, centred in the picture."""
    canvas = Canvas(w, h)
    bw, bh, radius, line = 300, 84, 42, 3
    left, top = (w - bw) / 2, (h - bh) / 2

    def outline(x, y):
        cx = min(max(x, left + radius), left + bw - radius)
        cy = min(max(y, top + radius), top + bh - radius)
        distance = math.hypot(x - cx, y - cy)
        return radius - line <= distance <= radius

    canvas.fill(outline)
    image = caption("我知道了", 15)
    canvas.paste(image, (w - image[0]) // 2, (h - image[1]) // 2)
    canvas.save(name)


def guide_bill(name, size):
    """The bill button ringed: a white circle around it, its own title showing through."""
    canvas, c = Canvas(size, size), size / 2
    canvas.fill(lambda x, y: size / 2 - 5 <= math.hypot(x - c, y - c) <= size / 2 - 1)
    canvas.save(name)


def main():
    for name, colour, mark in KINDS:
        disc(name, 60, colour, mark)
    for i, colour in enumerate(POINTS, 1):
        disc("point_%d" % i, 16, colour)
    eye("assets_eye", False)
    eye("assets_eye_biyan", True)
    guide_caption("assert_newguideImg01", 381, 61, "点这里，查看账单 →", 12, "right", low=True)
    guide_caption("assert_newguideImg02", 331, 125, "↖ 点头像\n进入账户与安全设置", 13, "left")
    guide_arrow("assert_newguideImg03", 316, 536)
    guide_button("assert_newguideBT", 428, 167)
    guide_bill("assert_newguideBill", 126)


if __name__ == "__main__":
    main()
