#!/usr/bin/python3
"""Builds the app's small icon font "iconFont" (Resources/Fonts/iconFont.ttf): eleven glyphs of our
own at U+E68F to U+E699 that floor titles of the home and life tabs name by their codes, plus a
space. Needs Debian's python3-fonttools: /usr/bin/python3 scripts/make-icon-font.py"""
import math
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Fonts", "iconFont.ttf")
EM = 1000
ADVANCE = 1000


def polygon(pen, points):
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def circle_points(cx, cy, r, n=32, clockwise=True):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        a = -a if clockwise else a
        pts.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    return pts


def star(pen):
    pts = []
    for i in range(10):
        r = 430 if i % 2 == 0 else 180
        a = math.pi / 2 - i * math.pi / 5
        pts.append((round(500 + r * math.cos(a)), round(380 + r * math.sin(a))))
    polygon(pen, pts)


def coin(pen):
    polygon(pen, circle_points(500, 380, 420))
    polygon(pen, list(reversed(circle_points(500, 380, 330))))
    polygon(pen, [(440, 160), (440, 600), (560, 600), (560, 160)])


def heart(pen):
    pts = [(500, 0)]
    for i in range(0, 181, 12):
        a = math.radians(i)
        pts.append((round(285 - 215 * math.cos(a)), round(560 + 215 * math.sin(a))))
    for i in range(0, 181, 12):
        a = math.radians(i)
        pts.append((round(715 - 215 * math.cos(a)), round(560 + 215 * math.sin(a))))
    polygon(pen, list(reversed(pts)))


def gift(pen):
    polygon(pen, [(120, 0), (120, 480), (880, 480), (880, 0)])
    polygon(pen, [(80, 520), (80, 660), (920, 660), (920, 520)])
    polygon(pen, [(300, 700), (500, 660), (420, 800)])
    polygon(pen, [(700, 700), (580, 800), (500, 660)])


def bolt(pen):
    polygon(pen, [(560, 800), (200, 340), (460, 340), (380, -40), (800, 460), (530, 460)])


def shield(pen):
    polygon(pen, [(500, -40), (840, 180), (840, 640), (500, 780), (160, 640), (160, 180)])


def phone(pen):
    polygon(pen, [(280, -40), (280, 800), (720, 800), (720, -40)])
    polygon(pen, list(reversed([(330, 120), (330, 700), (670, 700), (670, 120)])))


def card(pen):
    polygon(pen, [(60, 60), (60, 700), (940, 700), (940, 60)])
    polygon(pen, list(reversed([(60, 460), (60, 560), (940, 560), (940, 460)])))


def house(pen):
    polygon(pen, [(500, 800), (60, 400), (180, 400), (180, -20), (820, -20), (820, 400), (940, 400)])


def bell(pen):
    polygon(pen, [(500, 780), (760, 600), (780, 160), (880, 80), (120, 80), (220, 160), (240, 600)])
    polygon(pen, circle_points(500, 20, 80, 16))


def flame(pen):
    pts = []
    for i in range(0, 361, 15):
        a = math.radians(i)
        r = 300 + 120 * math.cos(a * 2)
        pts.append((round(500 + r * math.sin(a) * 0.9), round(300 - r * math.cos(a) * 0.8 + (200 if i == 180 else 0))))
    polygon(pen, pts)


SHAPES = [star, coin, heart, gift, bolt, shield, phone, card, house, bell, flame]


def main():
    names = [".notdef", "space"] + ["uni%04X" % (0xE68F + i) for i in range(len(SHAPES))]
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(names)
    cmap = {0x20: "space"}
    for i in range(len(SHAPES)):
        cmap[0xE68F + i] = names[2 + i]
    fb.setupCharacterMap(cmap)
    glyphs = {}
    pen = TTGlyphPen(None)
    polygon(pen, [(100, 0), (100, 700), (600, 700), (600, 0)])
    glyphs[".notdef"] = pen.glyph()
    glyphs["space"] = TTGlyphPen(None).glyph()
    for name, shape in zip(names[2:], SHAPES):
        pen = TTGlyphPen(None)
        shape(pen)
        glyphs[name] = pen.glyph()
    fb.setupGlyf(glyphs)
    metrics = {name: (ADVANCE if name != "space" else 300, 0) for name in names}
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=860, descent=-140)
    fb.setupNameTable({"familyName": "iconFont", "styleName": "Regular", "psName": "iconFont"})
    fb.setupOS2(sTypoAscender=860, sTypoDescender=-140, usWinAscent=860, usWinDescent=140)
    fb.setupPost()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    fb.save(OUT)
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
