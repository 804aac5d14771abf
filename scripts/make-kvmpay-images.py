#!/usr/bin/env python3
"""Draws the payment component's images (page bases, keypads, pay-password field, loading view) as
@2x PNGs into Resources/KVMPay.bundle/images, with the drawing routines of make-kvshared-images.py.
Plain Python (zlib only): python3 scripts/make-kvmpay-images.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_definition = importlib.util.spec_from_file_location("kvshared_images", os.path.join(HERE, "make-kvshared-images.py"))
shared = importlib.util.module_from_spec(_definition)
_definition.loader.exec_module(shared)
shared.OUT = os.path.join(HERE, "..", "Resources", "KVMPay.bundle", "images")
Canvas = shared.Canvas

WHITE = (255, 255, 255, 255)
RED = (233, 84, 62, 255)
RED_DARK = (196, 60, 44, 255)
GREY = (200, 203, 208, 255)
KEY_GREY = (209, 213, 219, 255)
BORDER = (221, 221, 221, 255)


def delete_key(name, body, mark):
    # 32 x 22 points: a left-pointing key cap with a cross.
    c = Canvas(64, 44)
    c.polygon([(4, 22), (20, 4), (60, 4), (60, 40), (20, 40)], body)
    c.line(30, 14, 46, 30, 3, mark)
    c.line(46, 14, 30, 30, 3, mark)
    c.save(name)


def button(name, fill):
    # 20 x 20 points with 4-point corners, stretched at the centre.
    c = Canvas(40, 40)
    c.rounded(0, 0, 40, 40, 8, fill)
    c.save(name)


def main():
    os.makedirs(shared.OUT, exist_ok=True)

    c = Canvas(40, 128)
    c.vgradient((240, 96, 72, 255), (220, 72, 52, 255))
    c.save("navigationbar_bg_new")

    c = Canvas(20, 32)
    c.line(17, 2, 4, 16, 3.2, WHITE)
    c.line(4, 16, 17, 30, 3.2, WHITE)
    c.save("order_backbtn_icon")

    c = Canvas(40, 40)
    c.rounded(0, 0, 40, 40, 8, BORDER)
    c.rounded(2, 2, 36, 36, 7, WHITE)
    c.save("bg_down")

    button("button", RED)
    button("button_pressed", RED_DARK)
    button("button_disable", GREY)

    Canvas(20, 20, WHITE).save("wq_keyboardwhite")
    Canvas(20, 20, KEY_GREY).save("wq_keyboardgray")
    delete_key("wq_keyboardwhitedelete", (90, 90, 90, 255), WHITE)
    delete_key("wq_keyboardblackdelete", (30, 30, 30, 255), WHITE)

    # Six places of 45 points in a 270 x 44 box, one dot centred in each.
    c = Canvas(540, 88, WHITE)
    c.rect(0, 0, 540, 2, BORDER)
    c.rect(0, 86, 540, 2, BORDER)
    c.rect(0, 0, 2, 88, BORDER)
    c.rect(538, 0, 2, 88, BORDER)
    for i in range(1, 6):
        c.rect(90 * i - 1, 0, 2, 88, BORDER)
    c.save("sample_passcode_bg")

    # The platform's mark (a ring with a check) and a word mark of three bars, white on the dark overlay.
    c = Canvas(158, 44)
    c.rounded(2, 2, 40, 40, 20, WHITE)
    c.rounded(7, 7, 30, 30, 15, RED)
    c.line(13, 23, 20, 30, 4, WHITE)
    c.line(19, 30, 32, 14, 4, WHITE)
    c.rounded(52, 8, 100, 8, 4, WHITE)
    c.rounded(52, 20, 76, 6, 3, (255, 255, 255, 210))
    c.rounded(52, 31, 88, 6, 3, (255, 255, 255, 170))
    c.save("qav_logo_activity")


if __name__ == "__main__":
    main()
