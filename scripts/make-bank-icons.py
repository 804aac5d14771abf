#!/usr/bin/env python3
"""Draws the banks' icons that the sandbox's static host serves under /image/SDKClientBankIcon/: for each
bank (by the short name the card records carry) its mark in the bank's colour, an 80-pixel disc with the
bank's character (80px/), and the same mark white on clear for the coloured card faces (white80px/).
Into Sandbox/Backend/Static/BankIcons. Uses make-kvshared-images.py's canvas and
make-home-page-images.py's text setting (pango-view): python3 scripts/make-bank-icons.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Sandbox", "Backend", "Static", "BankIcons")


def _load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


_base = _load("kvshared_images", "make-kvshared-images.py")
_home = _load("home_page_images", "make-home-page-images.py")
Canvas = _base.Canvas
text = _home.text

WHITE = (255, 255, 255, 255)

# Short name, the character of the bank's name shown in its mark, and its colour.
BANKS = [
    ("ICBC", "工", (199, 22, 44)),
    ("ABC", "农", (0, 146, 119)),
    ("BOC", "中", (178, 26, 46)),
    ("CCB", "建", (0, 82, 164)),
    ("CMB", "招", (200, 16, 46)),
    ("COMM", "交", (0, 64, 140)),
    ("BOCOM", "交", (0, 64, 140)),
    ("PSBC", "邮", (0, 120, 60)),
    ("CIB", "兴", (0, 58, 130)),
    ("CEB", "光", (110, 36, 130)),
    ("CMBC", "民", (0, 104, 170)),
    ("SPDB", "浦", (0, 60, 120)),
    ("CITIC", "信", (200, 30, 40)),
    ("GDB", "广", (190, 20, 40)),
    ("PAB", "平", (240, 100, 20)),
    ("SPAB", "平", (240, 100, 20)),
    ("HXB", "华", (210, 30, 40)),
    ("BOS", "上", (30, 60, 140)),
    ("BJB", "北", (200, 20, 40)),
]


def mark(c, char, disc_color, char_color):
    r = 38
    c.shape(lambda x, y: (x - 40) ** 2 + (y - 40) ** 2 <= r * r, disc_color, (0, 0, 80, 80))
    text(c, char, 40, char_color, 40, 40, bold=True)


def main():
    for folder in ("80px", "white80px"):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    for abbr, char, color in BANKS:
        c = Canvas(80, 80)
        mark(c, char, color + (255,), WHITE)
        _base.OUT = os.path.join(OUT, "80px")
        save(c, abbr)
        c = Canvas(80, 80)
        mark(c, char, (255, 255, 255, 235), color + (255,))
        _base.OUT = os.path.join(OUT, "white80px")
        save(c, abbr)


def save(c, abbr):
    # The server's pictures are plain files, one pixel a point of their 80.
    c.save(abbr)
    os.replace(os.path.join(_base.OUT, abbr + "@2x.png"), os.path.join(_base.OUT, abbr + ".png"))


if __name__ == "__main__":
    main()
