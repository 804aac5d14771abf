#!/usr/bin/env python3
"""Draws the payment component's images (page bases, keypads, pay-password field, loading view, cashier) as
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

    # The cashier's close cross and back arrow, 20 x 20 points, grey on the white sheet.
    c = Canvas(40, 40)
    c.line(10, 10, 30, 30, 3, (120, 120, 120, 255))
    c.line(30, 10, 10, 30, 3, (120, 120, 120, 255))
    c.save("wq2_cashierclose")
    c = Canvas(40, 40)
    c.line(26, 8, 13, 20, 3, (120, 120, 120, 255))
    c.line(13, 20, 26, 32, 3, (120, 120, 120, 255))
    c.save("wq2_navback")

    # The row arrow, 8 x 13 points.
    c = Canvas(16, 26)
    c.line(3, 3, 12, 13, 2.4, (190, 190, 190, 255))
    c.line(12, 13, 3, 23, 2.4, (190, 190, 190, 255))
    c.save("wq2_cashierarrow")

    # The success check mark, 34 x 26 points, white on the green disc.
    c = Canvas(68, 52)
    c.line(8, 27, 26, 44, 7, WHITE)
    c.line(25, 44, 60, 8, 7, WHITE)
    c.save("wq2_checkMark")

    # The logo of the cashier's loading view, 30 x 30 points: a blue ring with the platform's check.
    c = Canvas(60, 60)
    c.rounded(0, 0, 60, 60, 30, (31, 134, 237, 255))
    c.rounded(7, 7, 46, 46, 23, (64, 64, 64, 255))
    c.line(17, 31, 27, 41, 5, WHITE)
    c.line(26, 41, 44, 20, 5, WHITE)
    c.save("pm_log")

    # The check of the chosen row in the pay-method and instalment lists, 18 x 18 points, blue.
    c = Canvas(36, 36)
    c.rounded(0, 0, 36, 36, 18, (51, 153, 255, 255))
    c.line(9, 18, 15, 25, 3.5, WHITE)
    c.line(14, 25, 27, 11, 3.5, WHITE)
    c.save("selected_icon")

    # The arrow at the right of a row, 19.5 x 58 points with the mark in its middle.
    c = Canvas(39, 116)
    c.line(14, 48, 24, 58, 2.4, (190, 190, 190, 255))
    c.line(24, 58, 14, 68, 2.4, (190, 190, 190, 255))
    c.save("wq_right_icon")

    # The coupon-won card: confetti round it, the red card, the type tag and the light button.
    c = Canvas(730, 875)
    for i, (x, y) in enumerate([(40, 90), (660, 140), (80, 700), (640, 760), (30, 420), (690, 480)]):
        c.rounded(x, y, 18, 18, 9, [(255, 228, 0, 255), (255, 120, 90, 255), (120, 200, 255, 255)][i % 3])
    c.save("sahua")
    c = Canvas(550, 750)
    c.rounded(0, 0, 550, 750, 24, (233, 64, 52, 255))
    c.rounded(0, 0, 550, 300, 24, (243, 86, 64, 255))
    c.save("getCouponSucess")
    c = Canvas(316, 50)
    c.rounded(0, 0, 316, 50, 25, (190, 36, 28, 255))
    c.save("CouponNameBg")
    c = Canvas(350, 88)
    c.rounded(0, 0, 350, 88, 44, (255, 228, 0, 255))
    c.save("watchCoupon")

    # The segment switch: blue outlined tabs, filled when selected; the single tab filled.
    BLUE = (43, 131, 254, 255)
    for kind in ("segmented_left_btn", "segmented_btn", "segmented_right_btn"):
        c = Canvas(160, 70)
        c.rect(0, 0, 160, 70, BLUE)
        c.rect(2, 2, 156, 66, WHITE)
        c.save(kind + "_normal")
        Canvas(160, 70, BLUE).save(kind + "_selected")
    c = Canvas(80, 70)
    c.rounded(0, 0, 80, 70, 8, BLUE)
    c.save("segmented_one")

    # The form fields: the bar above the keyboard and the field's light background.
    c = Canvas(40, 88, (246, 246, 246, 255))
    c.rect(0, 0, 40, 2, BORDER)
    c.save("keyboard_top")
    c = Canvas(40, 40, WHITE)
    c.rect(0, 38, 40, 2, BORDER)
    c.save("textfield_bg")


    # The SMS pages: the sent mark (a green disc with a check, 25 x 25 points) and the resend button,
    # outlined when it can be tapped, filled grey while it counts down (its white title shows), darker
    # when pressed; stretched at the centre.
    c = Canvas(50, 50)
    c.rounded(0, 0, 50, 50, 25, (0, 202, 116, 255))
    c.line(13, 26, 21, 34, 4.5, WHITE)
    c.line(20, 34, 37, 16, 4.5, WHITE)
    c.save("icon_success")
    c = Canvas(40, 40)
    c.rounded(0, 0, 40, 40, 8, BORDER)
    c.rounded(2, 2, 36, 36, 7, WHITE)
    c.save("fetch_verify_code_button")
    button("fetch_verify_code_button_disable", (190, 194, 200, 255))
    c = Canvas(40, 40)
    c.rounded(0, 0, 40, 40, 8, (200, 200, 200, 255))
    c.rounded(2, 2, 36, 36, 7, (236, 236, 236, 255))
    c.save("fetch_verify_code_button_pressed")

    # The legacy cashier's close cross (20 x 20 points) and the white panels of its schemes and of the
    # help card, stretched at the centre.
    c = Canvas(40, 40)
    c.line(10, 10, 30, 30, 3, (150, 150, 150, 255))
    c.line(30, 10, 10, 30, 3, (150, 150, 150, 255))
    c.save("close_icon")
    # The legacy panels: the back arrow (20 x 20 points), the white panel of the pay-method and
    # instalment lists, the light band behind the pay-method line, the rows' hairline and the small
    # no-password mark (a green disc with a lightning bolt, 14 x 14 points).
    c = Canvas(40, 40)
    c.line(26, 8, 13, 20, 3, (150, 150, 150, 255))
    c.line(13, 20, 26, 32, 3, (150, 150, 150, 255))
    c.save("select_back_icon")
    c = Canvas(40, 40)
    c.rounded(0, 0, 40, 40, 10, WHITE)
    c.save("select_pay_mode_bg")
    c = Canvas(40, 40, (247, 247, 247, 255))
    c.rect(0, 0, 40, 2, BORDER)
    c.save("select_pay_method_bg")
    Canvas(600, 2, BORDER).save("select_paymethod_line")
    c = Canvas(28, 28)
    c.rounded(0, 0, 28, 28, 14, (0, 202, 116, 255))
    c.polygon([(16, 4), (8, 16), (13, 16), (11, 24), (20, 11), (15, 11)], WHITE)
    c.save("small_amount_icon")
    for name in ("complex_view_bg", "sample_view_bg"):
        c = Canvas(40, 40)
        c.rounded(0, 0, 40, 40, 10, WHITE)
        c.save(name)


if __name__ == "__main__":
    main()
