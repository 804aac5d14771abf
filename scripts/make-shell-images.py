#!/usr/bin/env python3
"""Draws the application shell's images (the five tab icons in both states, the version alert's
background, close and update button and its tick box) as @2x PNGs into Resources/. Uses the same
plain-Python canvas as make-kvshared-images.py: python3 scripts/make-shell-images.py"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kvshared_images", os.path.join(HERE, "make-kvshared-images.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
_base.OUT = os.path.join(HERE, "..", "Resources")
Canvas = _base.Canvas

GREY = (136, 136, 136, 255)
BLUE = (31, 134, 237, 255)
WHITE = (255, 255, 255, 255)
LIGHT = (232, 241, 252, 255)


def fill(c, x, y, w, h, color):
    """A solid, pixel-aligned rectangle, without sampling (large areas)."""
    for yy in range(max(0, y), min(c.h, y + h)):
        for xx in range(max(0, x), min(c.w, x + w)):
            c.px[yy * c.w + xx] = list(color)


def ring(c, cx, cy, r, width, color):
    c.shape(lambda px, py: abs(math.hypot(px - cx, py - cy) - r) <= width / 2, color,
            (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def disc(c, cx, cy, r, color):
    c.shape(lambda px, py: math.hypot(px - cx, py - cy) <= r, color, (cx - r, cy - r, cx + r, cy + r))


# Tab icons: 25 x 25 points (50 px), outline when normal, filled when selected.
def icon_home(c, color, solid):
    c.polygon([(25, 6), (45, 24), (40, 24), (40, 44), (10, 44), (10, 24), (5, 24)], color)
    if not solid:
        c.polygon([(25, 11), (36, 21), (36, 40), (14, 40), (14, 21)], WHITE)
    c.rect(21, 30, 8, 14, WHITE if solid else color)


def icon_licai(c, color, solid):
    (disc if solid else (lambda c, x, y, r, col: ring(c, x, y, r, 3.5, col)))(c, 25, 25, 19, color)
    ink = WHITE if solid else color
    c.line(17, 14, 25, 24, 3, ink)
    c.line(33, 14, 25, 24, 3, ink)
    c.rect(17, 25, 16, 3, ink)
    c.rect(17, 31, 16, 3, ink)
    c.rect(23.5, 24, 3, 14, ink)


def icon_life(c, color, solid):
    # A heart.
    def inside(px, py):
        x = (px - 25) / 19.0
        y = -(py - 26) / 19.0
        return (x * x + y * y - 0.55) ** 3 - x * x * y * y * y <= 0
    c.shape(inside, color, (4, 4, 46, 46))
    if not solid:
        def inner(px, py):
            x = (px - 25) / 14.0
            y = -(py - 26) / 14.0
            return (x * x + y * y - 0.55) ** 3 - x * x * y * y * y <= 0
        c.shape(inner, WHITE, (8, 8, 42, 42))


def icon_info(c, color, solid):
    c.rounded(7, 6, 36, 38, 5, color)
    if not solid:
        c.rounded(10.5, 9.5, 29, 31, 3, WHITE)
    ink = WHITE if solid else color
    for y in (16, 23, 30):
        c.rect(15, y, 20, 3, ink)


def icon_mine(c, color, solid):
    if solid:
        disc(c, 25, 17, 9, color)
        c.shape(lambda px, py: py >= 30 and math.hypot(px - 25, py - 46) <= 18 and py <= 45, color, (5, 28, 45, 46))
    else:
        ring(c, 25, 17, 8, 3.5, color)
        c.shape(lambda px, py: 30 <= py <= 45 and 14.5 <= math.hypot(px - 25, py - 46) <= 18, color, (5, 28, 45, 46))
        c.rect(7, 42, 36, 3, color)


TABS = [("home_icon", icon_home), ("tabbar_licai_icon", icon_licai), ("tabbar_life_icon", icon_life),
        ("tabbar_information_icon", icon_info), ("tabbar_zichan_icon", icon_mine)]


def version_alert():
    # The background: a white card of 280 x 420 points with a blue head band and a rocket; the text
    # starts 199 points down, the tick box and the update button sit in the lower third.
    w, h = 560, 840
    c = Canvas(w, h)
    c.rounded(0, 0, w, h, 24, WHITE)
    fill(c, 0, 24, w, 300, BLUE)
    c.rounded(0, 0, w, 60, 24, BLUE)
    for i in range(6):
        disc(c, 60 + i * 90, 320 + (i % 2) * 12, 34, (60, 152, 242, 255))
    c.polygon([(280, 70), (316, 140), (316, 220), (244, 220), (244, 140)], WHITE)
    disc(c, 280, 150, 16, BLUE)
    c.polygon([(244, 180), (214, 234), (244, 220)], LIGHT)
    c.polygon([(316, 180), (346, 234), (316, 220)], LIGHT)
    c.polygon([(262, 226), (298, 226), (280, 256)], (255, 170, 60, 255))
    c.save("version_alert_back")

    close = Canvas(60, 60)
    disc(close, 30, 30, 22, (255, 255, 255, 200))
    close.line(20, 20, 40, 40, 4, BLUE)
    close.line(40, 20, 20, 40, 4, BLUE)
    close.save("version_alert_delete")

    update = Canvas(214, 68)
    update.rounded(0, 0, 214, 68, 34, BLUE)
    update.save("version_alert_update")

    box = Canvas(30, 30)
    box.rounded(1, 1, 28, 28, 5, GREY)
    box.rounded(4, 4, 22, 22, 3, WHITE)
    box.save("unSelectedIcon")
    ticked = Canvas(30, 30)
    ticked.rounded(1, 1, 28, 28, 5, BLUE)
    ticked.line(7, 15, 13, 21, 3.5, WHITE)
    ticked.line(12, 21, 23, 9, 3.5, WHITE)
    ticked.save("selectedIcon")


def main():
    for name, draw in TABS:
        normal = Canvas(50, 50)
        draw(normal, GREY, False)
        normal.save(name)
        selected = Canvas(50, 50)
        draw(selected, BLUE, True)
        selected.save(name + "_selected")
    version_alert()


if __name__ == "__main__":
    main()
