#!/usr/bin/env python3
"""Draws the red-packet how-to-play pictures: the four list rows ("repaper_introducetablecell01"-"04",
a full-width banner 90 points high), the four topic heads ("repaper_introducedetail01"-"04") and the
four 14-point section icons ("repaper_introducedetailicon01"-"04") and the settings page's picture
("redpaper_set_showname", 375 x 250 points), as @2x PNGs into
Resources/KVRedPaper.bundle/Images. Plain Python: python3 scripts/make-redpaper-introduce-images.py"""
import importlib.util
import math
import os

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("redpaper_images", os.path.join(_here, "make-redpaper-images.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
Canvas, RED, GOLD, CREAM, WHITE = _base.Canvas, _base.RED, _base.GOLD, _base.CREAM, _base.WHITE

ORANGE = (255, 150, 80, 255)
DARK = (200, 60, 45, 255)


def packet(c, x, y, s):
    # A red packet: a body with a gold flap disc.
    c.rect(x, y, x + s, y + int(s * 1.3), RED)
    c.rect(x, y, x + s, y + int(s * 0.35), DARK)
    c.disc(x + s / 2, y + s * 0.35, s * 0.18, GOLD)


def rows():
    # 375 x 90 points at 2x; each banner has its own motif on the right.
    for i in range(4):
        c = Canvas(750, 180, (0, 0, 0, 0))
        c.rect(20, 0, 730, 180, RED)
        c.rect(20, 0, 730, 12, DARK)
        c.rect(40, 40, 60, 140, GOLD)
        for k in range(i + 1):
            c.rect(90 + k * 40, 70, 120 + k * 40, 110, CREAM)
        if i == 0:
            for k in range(4):
                c.disc(520 + k * 45, 90, 16, GOLD)
        elif i == 1:
            for k in range(3):
                c.disc(540 + k * 55, 75, 18, CREAM)
                c.rect(522 + k * 55, 100, 558 + k * 55, 140, CREAM)
        elif i == 2:
            c.disc(600, 90, 55, CREAM, inner=44)
            c.line(600, 90, 600, 55, CREAM, 8)
            c.line(600, 90, 628, 104, CREAM, 8)
        else:
            packet(c, 560, 30, 90)
        c.save("repaper_introducetablecell0%d@2x.png" % (i + 1))


def heads():
    for i in range(4):
        c = Canvas(750, 440, RED)
        c.rect(0, 380, 750, 440, CREAM)
        for k in range(5):
            c.disc(80 + k * 150, 60 + (k % 2) * 40, 10 + k % 3 * 4, GOLD)
        packet(c, 300, 120, 150)
        for k in range(i + 1):
            c.disc(150 + k * 150, 330, 18, WHITE)
        c.save("repaper_introducedetail0%d@2x.png" % (i + 1))


def icons():
    for i in range(4):
        c = Canvas(28, 28)
        c.disc(14, 14, 13, RED)
        if i == 0:
            c.disc(14, 14, 5, WHITE)
        elif i == 1:
            c.rect(7, 12, 21, 16, WHITE)
            c.rect(12, 7, 16, 21, WHITE)
        elif i == 2:
            c.line(8, 14, 12, 19, WHITE, 3)
            c.line(12, 19, 20, 9, WHITE, 3)
        else:
            c.rect(12, 6, 16, 17, WHITE)
            c.rect(12, 19, 16, 22, WHITE)
        c.save("repaper_introducedetailicon0%d@2x.png" % (i + 1))


def settings():
    # A name card between two packets: whether others see the real name.
    c = Canvas(750, 500, RED)
    c.rect(0, 440, 750, 500, CREAM)
    c.rect(215, 140, 535, 340, CREAM)
    c.disc(300, 220, 40, RED)
    c.rect(260, 270, 340, 310, RED)
    c.rect(370, 190, 500, 210, GOLD)
    c.rect(370, 240, 480, 256, GOLD)
    c.rect(370, 285, 460, 301, GOLD)
    packet(c, 80, 200, 80)
    packet(c, 590, 200, 80)
    c.save("redpaper_set_showname@2x.png")


if __name__ == "__main__":
    os.makedirs(_base.OUT, exist_ok=True)
    rows()
    heads()
    icons()
    settings()
