#!/usr/bin/env python3
"""Draws the built-in app-item icons of the home feature (40 x 40 points, @2x) into
Resources/: a coloured round tile with a white sign of its own per item. Uses the plain-Python
canvas of make-kvshared-images.py: python3 scripts/make-home-item-images.py"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kvshared_images", os.path.join(HERE, "make-kvshared-images.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
_base.OUT = os.path.join(HERE, "..", "Resources")
Canvas = _base.Canvas

WHITE = (255, 255, 255, 255)


def disc(c, cx, cy, r, color):
    c.shape(lambda px, py: math.hypot(px - cx, py - cy) <= r, color, (cx - r, cy - r, cx + r, cy + r))


def ring(c, cx, cy, r, width, color):
    c.shape(lambda px, py: abs(math.hypot(px - cx, py - cy) - r) <= width / 2, color,
            (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def sign_coin(c):
    ring(c, 40, 40, 16, 4, WHITE)
    c.rect(32, 36, 16, 3, WHITE)
    c.rect(32, 43, 16, 3, WHITE)


def sign_arrows(c):
    c.line(22, 32, 56, 32, 4, WHITE)
    c.polygon([(56, 24), (64, 32), (56, 40)], WHITE)
    c.line(24, 48, 58, 48, 4, WHITE)
    c.polygon([(24, 40), (16, 48), (24, 56)], WHITE)


def sign_phone(c):
    c.rounded(28, 18, 24, 44, 5, WHITE)
    c.rect(31, 24, 18, 28, (0, 0, 0, 0))
    c.rect(31, 24, 18, 28, (255, 255, 255, 90))
    disc(c, 40, 57, 2.5, (0, 0, 0, 60))


def sign_card(c):
    c.rounded(16, 24, 48, 32, 5, WHITE)
    c.rect(16, 30, 48, 6, (0, 0, 0, 70))


def sign_leaf(c):
    c.shape(lambda px, py: (px - 40) ** 2 / 256 + (py - 40) ** 2 / 576 <= 1, WHITE, (24, 16, 56, 64))


def sign_chart(c):
    for i, h in enumerate((14, 24, 34)):
        c.rect(22 + i * 13, 60 - h, 9, h, WHITE)


def sign_shield(c):
    c.polygon([(40, 16), (60, 24), (56, 50), (40, 64), (24, 50), (20, 24)], WHITE)


def sign_people(c):
    disc(c, 32, 30, 7, WHITE)
    disc(c, 50, 30, 7, WHITE)
    c.rounded(20, 40, 24, 20, 8, WHITE)
    c.rounded(38, 40, 24, 20, 8, WHITE)


def sign_bulb(c):
    disc(c, 40, 34, 14, WHITE)
    c.rect(34, 46, 12, 12, WHITE)


def sign_cap(c):
    c.polygon([(40, 20), (66, 32), (40, 44), (14, 32)], WHITE)
    c.rect(28, 38, 24, 14, WHITE)


def sign_cloud(c):
    disc(c, 32, 44, 10, WHITE)
    disc(c, 46, 38, 13, WHITE)
    c.rect(32, 44, 22, 10, WHITE)


def sign_bag(c):
    c.rounded(20, 30, 40, 30, 5, WHITE)
    ring(c, 40, 30, 9, 4, WHITE)


def sign_book(c):
    c.rect(18, 22, 20, 36, WHITE)
    c.rect(42, 22, 20, 36, WHITE)


def sign_candles(c):
    c.line(24, 56, 36, 36, 4, WHITE)
    c.line(36, 36, 46, 46, 4, WHITE)
    c.line(46, 46, 58, 24, 4, WHITE)


def sign_city(c):
    c.rect(18, 34, 12, 26, WHITE)
    c.rect(34, 20, 12, 40, WHITE)
    c.rect(50, 28, 12, 32, WHITE)


def sign_ticket(c):
    c.rounded(16, 26, 48, 28, 4, WHITE)
    disc(c, 16, 40, 5, (0, 0, 0, 0))
    c.rect(38, 28, 3, 24, (0, 0, 0, 50))


def sign_train(c):
    c.rounded(24, 18, 32, 38, 6, WHITE)
    c.line(28, 62, 34, 56, 3, WHITE)
    c.line(52, 62, 46, 56, 3, WHITE)


def sign_packet(c):
    c.rounded(24, 16, 32, 48, 4, WHITE)
    disc(c, 40, 36, 6, (230, 70, 60, 255))


def sign_headset(c):
    ring(c, 40, 40, 16, 4, WHITE)
    c.rect(20, 40, 8, 14, WHITE)
    c.rect(52, 40, 8, 14, WHITE)


def sign_dots(c):
    for x in (26, 40, 54):
        disc(c, x, 40, 5, WHITE)


ICONS = [
    ("chengyuan_icon", (242, 153, 74), sign_coin),
    ("fundloan_icon", (86, 148, 236), sign_coin),
    ("chongzhi_icon", (76, 175, 80), sign_phone),
    ("transfer_icon", (31, 134, 237), sign_arrows),
    ("xinyongka_icon", (239, 108, 84), sign_card),
    ("home_qinghe_icon", (102, 187, 106), sign_leaf),
    ("home_licai_icon", (255, 167, 38), sign_chart),
    ("baoxian_icon", (92, 107, 192), sign_shield),
    ("zhongchou_icon", (171, 71, 188), sign_people),
    ("lifepay_icon", (38, 166, 154), sign_bulb),
    ("campus_area_icon", (66, 133, 244), sign_cap),
    ("yunling_icon", (3, 169, 244), sign_cloud),
    ("bazaro_icon", (233, 84, 30), sign_bag),
    ("orBook_icon", (121, 85, 72), sign_book),
    ("stock_icon", (229, 57, 53), sign_candles),
    ("CityCard", (0, 150, 136), sign_city),
    ("tesSaroCard", (255, 112, 67), sign_ticket),
    ("home_huochepiao_icon", (63, 81, 181), sign_train),
    ("pinshouqi_icon", (230, 70, 60), sign_packet),
    ("home_kefu_icon", (0, 172, 193), sign_headset),
    ("home_more", (158, 158, 158), sign_dots),
]


def main():
    os.makedirs(_base.OUT, exist_ok=True)
    for name, color, sign in ICONS:
        c = Canvas(80, 80)
        disc(c, 40, 40, 38, color + (255,))
        sign(c)
        c.save(name)


if __name__ == "__main__":
    main()
