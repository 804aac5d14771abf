#!/usr/bin/env python3
"""Draws the transfer pages' default face of a wallet-account payee as an @2x PNG into Resources: a
34-point blue disc with a white head and shoulders, at the size its rows show it, so it is not scaled.
Plain Python (zlib only): python3 scripts/make-transfer-face.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kvshared_images", os.path.join(HERE, "make-kvshared-images.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
_base.OUT = os.path.join(HERE, "..", "Resources")

DISC = (122, 168, 230, 255)
WHITE = (255, 255, 255, 255)
SIZE = 68  # pixels: 34 points at 2x


def main():
    c = _base.Canvas(SIZE, SIZE)
    r = SIZE / 2
    c.rounded(0, 0, SIZE, SIZE, r, DISC)

    def on_disc(px, py):
        return (px - r) ** 2 + (py - r) ** 2 <= (r - 0.5) ** 2

    # The head, and the shoulders as the top of a wide ellipse cut by the disc.
    c.shape(lambda px, py: (px - r) ** 2 + (py - 25) ** 2 <= 10.5 ** 2, WHITE, (20, 12, 48, 38))
    c.shape(lambda px, py: on_disc(px, py) and ((px - r) / 19) ** 2 + ((py - 60) / 20) ** 2 <= 1,
            WHITE, (14, 39, 54, SIZE))
    c.save("transferAccounts_historyFace")


if __name__ == "__main__":
    main()
