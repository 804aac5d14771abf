#!/usr/bin/env python3
"""Draws the common library's images of the pickers, keypads, text inputs, menus, segments and the
calendar page as @2x PNGs into Resources/KVCommonLibs.bundle/Images. Plain Python (zlib only), so it
runs anywhere: python3 scripts/make-kvshared-images.py"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "KVCommonLibs.bundle", "Images")
SS = 4  # samples per pixel side


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, color, cover):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        r, g, b, a = color
        a = a / 255.0 * cover
        p = self.px[y * self.w + x]
        pa = p[3] / 255.0
        oa = a + pa * (1 - a)
        if oa <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = int(round((c * a + p[i] * pa * (1 - a)) / oa))
        p[3] = int(round(oa * 255))

    def shape(self, inside, color, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            n += 1
                self.blend(x, y, color, n / (SS * SS))

    def rect(self, x, y, w, h, color):
        self.shape(lambda px, py: x <= px < x + w and y <= py < y + h, color, (x, y, x + w, y + h))

    def rounded(self, x, y, w, h, r, color):
        def inside(px, py):
            if not (x <= px < x + w and y <= py < y + h):
                return False
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, color, (x, y, x + w, y + h))

    def polygon(self, pts, color):
        def inside(px, py):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def line(self, x0, y0, x1, y1, width, color):
        import math
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def vgradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(4))
            for x in range(self.w):
                self.px[y * self.w + x] = list(c)

    def save(self, name):
        raw = b"".join(b"\0" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p) for y in range(self.h))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
            f.write(png)


WHITE = (255, 255, 255, 255)
GREY_KEY = (209, 213, 219, 255)
BLUE = (43, 131, 254, 255)
DARK = (60, 66, 72, 255)


def delete_key(name, body, mark):
    c = Canvas(64, 44)
    c.polygon([(8, 22), (22, 6), (56, 6), (56, 38), (22, 38)], body)
    c.line(30, 14, 46, 30, 3, mark)
    c.line(46, 14, 30, 30, 3, mark)
    c.save(name)


def segment(name, fill, border, left, right):
    # 42 x 42 points: larger than the 20-point caps on every side that the segments stretch with.
    c = Canvas(84, 84)
    c.rounded(1, 1, 82, 82, 10, border)
    c.rounded(3, 3, 78, 78, 8, fill)
    if not left:
        c.rect(0, 1, 12, 82, border)
        c.rect(0, 3, 12, 78, fill)
    if not right:
        c.rect(72, 1, 12, 82, border)
        c.rect(72, 3, 12, 78, fill)
        c.rect(82, 1, 2, 82, border)
    c.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    Canvas(20, 20, WHITE).save("kv_keyboardwhite")
    Canvas(20, 20, GREY_KEY).save("kv_keyboardgray")
    delete_key("kv_keyboardwhitedelete", (90, 90, 90, 255), WHITE)
    delete_key("kv_keyboardblackdelete", (30, 30, 30, 255), WHITE)

    for name, top, bottom in (("DoneUp3", (250, 250, 250, 255), (215, 218, 222, 255)),
                              ("DoneDown3", (170, 175, 182, 255), (140, 146, 154, 255))):
        c = Canvas(212, 106)
        c.vgradient(top, bottom)
        # A tick for "done" in the middle of the key.
        c.line(84, 54, 100, 70, 6, DARK)
        c.line(98, 70, 130, 36, 6, DARK)
        c.save(name)

    c = Canvas(40, 88)
    c.vgradient((247, 247, 248, 255), (222, 225, 230, 255))
    c.rect(0, 0, 40, 1, (170, 174, 180, 255))
    c.save("keyboard_top")

    c = Canvas(40, 40)
    c.rounded(0, 0, 40, 40, 10, (40, 44, 50, 200))
    c.rounded(6, 6, 28, 28, 5, (255, 255, 255, 255))
    c.save("search_tablePicker_backBorder")

    c = Canvas(36, 20)
    c.polygon([(0, 20), (18, 0), (36, 20)], (71, 78, 84, 255))
    c.save("table_bg_arrow")

    segment("segmented_one", BLUE, BLUE, True, True)
    for kind, left, right in (("segmented_left_btn", True, False), ("segmented_right_btn", False, True),
                              ("segmented_btn", False, False)):
        segment(kind + "_normal", WHITE, BLUE, left, right)
        segment(kind + "_selected", BLUE, BLUE, left, right)

    c = Canvas(40, 20)
    c.rounded(0, 0, 40, 40, 8, (210, 214, 220, 255))
    c.rounded(2, 2, 36, 40, 6, WHITE)
    c.save("tableview_bg_down_top")
    c = Canvas(40, 20)
    c.rect(0, 0, 40, 20, (210, 214, 220, 255))
    c.rect(2, 0, 36, 20, WHITE)
    c.save("tableview_bg_center")
    c = Canvas(40, 20)
    c.rounded(0, -20, 40, 40, 8, (210, 214, 220, 255))
    c.rounded(2, -20, 36, 38, 6, WHITE)
    c.save("tableview_bg_bottom")

    c = Canvas(40, 40, (236, 238, 241, 255))
    c.rect(0, 0, 20, 20, (242, 243, 245, 255))
    c.rect(20, 20, 20, 20, (242, 243, 245, 255))
    c.save("home_system_background")

    c = Canvas(42, 64)
    c.polygon([(36, 4), (6, 32), (36, 60), (36, 48), (20, 32), (36, 16)], (120, 124, 130, 255))
    c.save("plane_left_arrow")
    c = Canvas(42, 64)
    c.polygon([(6, 4), (36, 32), (6, 60), (6, 48), (22, 32), (6, 16)], (120, 124, 130, 255))
    c.save("plane_right_arrow")

    c = Canvas(200, 44)
    c.polygon([(0, 22), (20, 2), (196, 2), (196, 42), (20, 42)], (255, 255, 255, 90))
    c.save("ios7_backToMyMarto")

    c = Canvas(40, 88)
    c.vgradient((232, 80, 60, 255), (200, 52, 40, 255))
    c.save("home_title")


if __name__ == "__main__":
    main()
