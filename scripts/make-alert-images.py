#!/usr/bin/env python3
"""Draws the common alert's box of its titled layouts as @2x PNGs into Resources/KVCommonLibs.bundle/Images:
the box, its title area, its title mark and its buttons. The box is 300 points wide; its title area is
laid 270 wide and its button row reaches 7 points below the box, so the title area is drawn clear (the
box shows through it) and the buttons bring the box's rounded bottom corners with them.
Plain Python (zlib only): python3 scripts/make-alert-images.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kvshared_images", os.path.join(HERE, "make-kvshared-images.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
Canvas = _base.Canvas

WHITE = (255, 255, 255, 255)
PRESSED = (232, 236, 241, 255)
HAIRLINE = (221, 221, 221, 255)
BLUE = (34, 143, 255, 255)
RADIUS = 12  # pixels: the box's 6-point corners


def box():
    # 300 x 122 points, the height of a one-line message alert, so the usual one is drawn unscaled.
    c = Canvas(600, 244)
    c.rounded(0, 0, 600, 244, RADIUS, WHITE)
    c.save("KValert_bg")


def title_area():
    # Clear: the box's own white is the title area, whatever width the layout gives it.
    Canvas(80, 46).save("alert_title_bg")


def title_mark():
    # A 13-point mark in the right part of its 20-point frame: laid at the box's left edge, where its
    # frame starts 7 points outside the box, it still lies inside.
    c = Canvas(40, 40)
    c.rounded(14, 7, 26, 26, 13, BLUE)
    c.rect(25.5, 11.5, 3, 11, WHITE)
    c.rect(25.5, 25, 3, 3, WHITE)
    c.save("alert_title_tip")


def button(name, width, fill, left_corner, right_corner, divider):
    """A button of the row: a hairline along its top, the rounded bottom corner(s) of the box, and
    the hairline between a pair on the left button's right edge."""
    h = 88
    c = Canvas(width, h)

    def inside(px, py):
        if not (0 <= px < width and 0 <= py < h):
            return False
        r = RADIUS
        if py > h - r:
            if left_corner and px < r:
                return (px - r) ** 2 + (py - (h - r)) ** 2 <= r * r
            if right_corner and px > width - r:
                return (px - (width - r)) ** 2 + (py - (h - r)) ** 2 <= r * r
        return True

    c.shape(inside, fill)
    c.rect(0, 0, width, 1, HAIRLINE)
    if divider:
        c.rect(width - 1, 1, 1, h - 1, HAIRLINE)
    c.save(name)


def main():
    os.makedirs(_base.OUT, exist_ok=True)
    box()
    title_area()
    title_mark()
    for suffix, fill in (("", WHITE), ("_pressed", PRESSED)):
        button("KVAlertButton" + suffix + "_left", 300, fill, True, False, True)
        button("KVAlertButton" + suffix + "_right", 300, fill, False, True, False)
    button("KValert_do_button", 600, WHITE, True, True, False)
    button("KValert_do_pressed", 600, PRESSED, True, True, False)


if __name__ == "__main__":
    main()
