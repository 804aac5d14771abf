#!/usr/bin/env python3
"""Draws the pages' small pictures that the other scripts leave out, as @2x PNGs under Resources: the
fields' and cards' backgrounds, hairlines, buttons, check marks and switches, success marks, help and
camera icons, the bank-card pictures of the card and repayment pages, the guide pictures of the top-up
and card pages, and the copies a page reads from another folder of the bundle than the one the picture
was made for. Each is drawn at the size its page lays it out. Uses make-kvshared-images.py's canvas and
make-home-page-images.py's text setting (pango-view):
python3 scripts/make-page-pictures.py"""
import importlib.util
import math
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "Resources")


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
BORDER = (214, 214, 214, 255)
HAIRLINE = (229, 229, 229, 255)
GREY = (153, 153, 153, 255)
LIGHT = (244, 244, 244, 255)
BLUE = (51, 153, 255, 255)
DEEP_BLUE = (31, 134, 237, 255)
GREEN = (76, 196, 100, 255)
ORANGE = (255, 90, 0, 255)
RED = (241, 86, 65, 255)


def save(c, name):
    """Saves under the folder the page names (a bare name goes to the bundle's top)."""
    folder, file = os.path.split(name)
    stem = file[:-4] if file.endswith(".png") else file
    _base.OUT = os.path.join(RES, folder)
    os.makedirs(_base.OUT, exist_ok=True)
    c.save(stem)


def copy(source, name):
    """A picture a page reads from another folder than the one it lives in, as the same drawing."""
    folder, file = os.path.split(name)
    stem = file[:-4] if file.endswith(".png") else file
    os.makedirs(os.path.join(RES, folder), exist_ok=True)
    shutil.copyfile(os.path.join(RES, source), os.path.join(RES, folder, stem + "@2x.png"))


def pt(v):
    return int(round(v * 2))


def disc(c, cx, cy, r, color):
    c.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color, (cx - r, cy - r, cx + r, cy + r))


def ring(c, cx, cy, r, width, color):
    inner = r - width
    c.shape(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color,
            (cx - r, cy - r, cx + r, cy + r))


def tick(c, x0, y0, size, width, color):
    c.line(x0, y0 + size * 0.5, x0 + size * 0.38, y0 + size * 0.85, width, color)
    c.line(x0 + size * 0.36, y0 + size * 0.86, x0 + size, y0 + size * 0.12, width, color)


def framed(w, h, radius, fill, border, width=2):
    c = Canvas(w, h)
    c.rounded(0, 0, w, h, radius, border)
    c.rounded(width, width, w - 2 * width, h - 2 * width, max(0, radius - width), fill)
    return c


def line(name, w_pt, h_pt, color):
    save(Canvas(pt(w_pt), pt(h_pt), color), name)


def success_mark(name, size_pt, color):
    s = pt(size_pt)
    c = Canvas(s, s)
    disc(c, s / 2, s / 2, s / 2, color)
    tick(c, s * 0.26, s * 0.3, s * 0.48, s * 0.09, WHITE)
    save(c, name)


def arrow(name, w_pt, h_pt, direction, color, width_pt=2):
    w, h = pt(w_pt), pt(h_pt)
    c = Canvas(w, h)
    m = pt(width_pt)
    if direction == "right":
        c.line(m, m, w - m, h / 2, m, color)
        c.line(w - m, h / 2, m, h - m, m, color)
    elif direction == "down":
        c.line(m, m, w / 2, h - m, m, color)
        c.line(w / 2, h - m, w - m, m, m, color)
    else:
        c.line(m, h - m, w / 2, m, m, color)
        c.line(w / 2, m, w - m, h - m, m, color)
    save(c, name)


def button(name, w_pt, h_pt, color, radius_pt=4):
    w, h = pt(w_pt), pt(h_pt)
    c = Canvas(w, h)
    c.rounded(0, 0, w, h, pt(radius_pt), color)
    save(c, name)


def check_box(name, size_pt, on):
    s = pt(size_pt)
    c = Canvas(s, s)
    if on:
        c.rounded(0, 0, s, s, s * 0.18, ORANGE)
        tick(c, s * 0.2, s * 0.24, s * 0.6, s * 0.12, WHITE)
    else:
        c.rounded(0, 0, s, s, s * 0.18, BORDER)
        c.rounded(s * 0.08, s * 0.08, s * 0.84, s * 0.84, s * 0.12, WHITE)
    save(c, name)


def radio(name, size_pt, on, color):
    s = pt(size_pt)
    c = Canvas(s, s)
    ring(c, s / 2, s / 2, s / 2 - 1, s * 0.08, color if on else BORDER)
    if on:
        disc(c, s / 2, s / 2, s * 0.26, color)
    save(c, name)


def switch(name, on):
    w, h = pt(31), pt(18)
    c = Canvas(w, h)
    c.rounded(0, 0, w, h, h / 2, GREEN if on else BORDER)
    if not on:
        c.rounded(2, 2, w - 4, h - 4, h / 2 - 2, WHITE)
    disc(c, w - h / 2 if on else h / 2, h / 2, h / 2 - 3, WHITE if on else (200, 200, 200, 255))
    save(c, name)


def help_icon(name, size_pt, color):
    s = pt(size_pt)
    c = Canvas(s, s)
    ring(c, s / 2, s / 2, s * 0.4, s * 0.07, color)
    text(c, "?", int(s * 0.5), color, s / 2, s / 2, bold=True)
    save(c, name)


def info_icon(name, size_pt, color):
    s = pt(size_pt)
    c = Canvas(s, s)
    disc(c, s / 2, s / 2, s / 2, color)
    c.rect(s * 0.44, s * 0.42, s * 0.12, s * 0.36, WHITE)
    disc(c, s / 2, s * 0.27, s * 0.08, WHITE)
    save(c, name)


def camera_icon(name, w_pt, h_pt, color):
    w, h = pt(w_pt), pt(h_pt)
    c = Canvas(w, h)
    bw, bh = w * 0.8, h * 0.56
    x0, y0 = (w - bw) / 2, h * 0.3
    c.rounded(x0 + bw * 0.3, y0 - h * 0.12, bw * 0.4, h * 0.2, h * 0.05, color)
    c.rounded(x0, y0, bw, bh, h * 0.1, color)
    disc(c, w / 2, y0 + bh / 2, bh * 0.32, WHITE)
    disc(c, w / 2, y0 + bh / 2, bh * 0.2, color)
    save(c, name)


def contacts_icon(name, w_pt, h_pt, color):
    w, h = pt(w_pt), pt(h_pt)
    c = Canvas(w, h)
    s = min(w, h) * 0.8
    x0, y0 = (w - s * 0.8) / 2, (h - s) / 2
    c.rounded(x0, y0, s * 0.8, s, s * 0.1, color)
    disc(c, x0 + s * 0.4, y0 + s * 0.36, s * 0.15, WHITE)
    c.shape(lambda x, y: (x - (x0 + s * 0.4)) ** 2 / (s * 0.26) ** 2 + (y - (y0 + s * 0.8)) ** 2 / (s * 0.2) ** 2 <= 1
            and y <= y0 + s * 0.86, WHITE, (x0, y0, x0 + s, y0 + s))
    save(c, name)


def bank_card(c, x, y, w, h, fill, stripe):
    c.rounded(x, y, w, h, h * 0.08, fill)
    c.rect(x, y + h * 0.22, w, h * 0.14, stripe)
    c.rounded(x + w * 0.08, y + h * 0.55, w * 0.16, h * 0.18, h * 0.03, (255, 214, 102, 255))


def card_background(name, w_pt, h_pt, top, bottom):
    """A coloured card face: the page draws its words over it."""
    w, h = pt(w_pt), pt(h_pt)
    c = Canvas(w, h)
    c.vgradient(top, bottom)
    # A soft arc across the right half, as a card's printed pattern.
    cx, cy, r = w * 0.95, h * 1.1, h * 0.9
    c.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (255, 255, 255, 36), (0, 0, w, h))
    save(c, name)


def sawtooth(name, w_pt, h_pt, color, up=True):
    w, h = pt(w_pt), pt(h_pt)
    c = Canvas(w, h)
    tooth = h * 1.5
    pts = [(0, h)] if up else [(0, 0)]
    x = 0.0
    while x <= w:
        pts.append((x + tooth / 2, 0 if up else h))
        pts.append((x + tooth, h if up else 0))
        x += tooth
    pts.append((w, h) if up else (w, 0))
    c.polygon(pts, color)
    if up:
        c.rect(0, h - 1, w, 1, color)
    save(c, name)


def main():
    # Read by pages from another folder of the bundle than the one holding the same picture.
    copy("makesure_button_able@2x.png", "KVCommonLibs.bundle/Images/makesure_button_able")
    copy("makesure_button_disable@2x.png", "KVCommonLibs.bundle/Images/makesure_button_disable")
    copy("Images/navgation_bar_bottom_line@2x.png", "KVCommonLibs.bundle/Images/navgation_bar_bottom_line")
    copy("Images/navgation_bar_bottom_line@2x.png", "navgation_bar_bottom_line")
    copy("setDownCell@2x.png", "KVCommonLibs.bundle/Images/setDownCell")
    copy("setUpCell@2x.png", "KVCommonLibs.bundle/Images/setUpCell")
    copy("textField_frame@2x.png", "KVCommonLibs.bundle/Images/textField_frame")
    for picture in ("tableview_bg_bottom", "tableview_bg_center"):
        copy("KVCommonLibs.bundle/Images/%s@2x.png" % picture, "KVMPay.bundle/images/" + picture)
    for picture in ("tableview_bg_bottom", "tableview_bg_center", "tableview_bg_down_top", "tableview_background"):
        copy("KVCommonLibs.bundle/Images/%s@2x.png" % picture, picture)
    copy("KVMPay.bundle/images/bg_down@2x.png", "bg_down")

    # The payment component's order card: a white strip whose foot is cut like a till receipt.
    sawtooth("KVMPay.bundle/images/cell_background_image_sawtooth", 300, 6, WHITE, up=False)

    # Fields, rows and cards.
    save(framed(pt(300), pt(40), pt(4), WHITE, BORDER), "KVInputbox")
    save(framed(pt(300), pt(30), pt(15), LIGHT, BORDER), "sousuokuang_edit")
    c = Canvas(pt(320), pt(44), WHITE)
    c.rect(0, 0, pt(320), 1, HAIRLINE)
    c.rect(0, pt(44) - 1, pt(320), 1, HAIRLINE)
    save(c, "cellonebg")
    c = Canvas(pt(310), pt(50))
    c.rounded(0, 0, pt(310), pt(50) + 20, pt(5), BORDER)
    c.rounded(2, 2, pt(310) - 4, pt(50) + 16, pt(5) - 2, WHITE)
    save(c, "bank_bg_up")
    c = framed(pt(292), pt(63), pt(10), WHITE, BORDER)
    save(c, "ccr_addcard_bg")
    card_background("ccr_homepage_cellbg", 292, 100, (255, 133, 82, 255), (241, 86, 65, 255))
    card_background("haveCard_bg", 292, 108, (64, 156, 255, 255), (31, 110, 217, 255))
    card_background("repayment_cardbackground", 320, 80, (255, 255, 255, 255), (246, 246, 246, 255))
    card_background("merchant_title", 320, 170, (55, 150, 245, 255), DEEP_BLUE)
    sawtooth("ccr_wave", 320, 8, WHITE)
    # The six-digit field's box: six places of 45 points across its 270 x 44, its dots drawn one in
    # each. Drawn at the field's size, since the field repeats it as a pattern.
    c = Canvas(pt(270), pt(44), WHITE)
    c.rect(0, 0, pt(270), 2, BORDER)
    c.rect(0, pt(44) - 2, pt(270), 2, BORDER)
    c.rect(0, 0, 2, pt(44), BORDER)
    c.rect(pt(270) - 2, 0, 2, pt(44), BORDER)
    for i in range(1, 6):
        c.rect(pt(45) * i - 1, 0, 2, pt(44), BORDER)
    save(c, "passcode_simple_bg")

    # Hairlines.
    line("fund_detail_line", 300, 0.5, HAIRLINE)
    line("home_line", 320, 0.5, HAIRLINE)
    line("transfer_over_line", 300, 0.5, HAIRLINE)
    c = Canvas(pt(296), pt(3))
    for x in range(0, pt(296), 12):
        c.rect(x, 2, 6, 2, BORDER)
    save(c, "smallPayline")
    c = Canvas(pt(166), pt(8))
    c.rect(0, pt(3), pt(166), pt(1), BLUE)
    save(c, "protocolItem")

    # Buttons.
    button("KVnext_button_disable", 290, 44, (204, 204, 204, 255), 5)
    button("get_valide_button_pressed", 85, 35, (41, 128, 220, 255))
    button("get_valide_button_disable", 85, 35, (204, 204, 204, 255))
    contacts_icon("phone_Adress_normal", 30, 30, BLUE)
    contacts_icon("phone_Adress_pressed", 30, 30, (30, 110, 200, 255))
    contacts_icon("transferAccounts_list", 30, 30, BLUE)
    contacts_icon("transferAccounts_list_pressed", 30, 30, (30, 110, 200, 255))
    contacts_icon("mobile_addressbook_icon", 16, 16, BLUE)
    for name, color in (("transfer_select_bank_card", BLUE), ("select_bank_card_pressed", (30, 110, 200, 255))):
        c = Canvas(pt(30), pt(30))
        bank_card(c, pt(3), pt(7), pt(24), pt(16), color, (255, 255, 255, 160))
        save(c, name)
    c = Canvas(pt(50), pt(50))
    c.line(pt(17), pt(17), pt(33), pt(33), pt(2), GREY)
    c.line(pt(33), pt(17), pt(17), pt(33), pt(2), GREY)
    save(c, "passcode_close")

    # Marks, switches and boxes.
    check_box("gouxuan01", 14, True)
    check_box("gouxuan02", 14, False)
    radio("smallPayselect", 20, True, BLUE)
    radio("smallPayUnselect", 20, False, BLUE)
    radio("pay_fund_select", 14, True, WHITE)
    radio("pay_fund_unselect", 14, False, (157, 184, 214, 255))
    switch("KVswitchon", True)
    switch("KVswitchoff", False)
    # The selected offer's corner: a 14-point triangle with its tick, below the price line.
    c = Canvas(pt(14), pt(14))
    c.polygon([(pt(14), 0), (pt(14), pt(14)), (0, pt(14))], ORANGE)
    tick(c, pt(7), pt(7), pt(6), pt(1.4), WHITE)
    save(c, "mobile_selected_mark")
    c = Canvas(pt(22), pt(22))
    c.polygon([(0, 0), (pt(22), 0), (0, pt(22))], ORANGE)
    text(c, "惠", pt(8), WHITE, pt(6), pt(6), bold=True)
    save(c, "mobile_discount_mark")
    c = Canvas(pt(46), pt(12))
    c.rounded(0, 0, pt(46), pt(12), pt(6), (255, 255, 255, 230))
    text(c, "快捷支付", pt(8), DEEP_BLUE, pt(23), pt(6))
    save(c, "cm_quickPayIcon")

    # Success marks.
    for name, size in (("sucess_icon", 30), ("bank_pay_success", 30), ("transfer_pay_success_icon", 40)):
        success_mark(name, size, GREEN)
    c = Canvas(pt(60), pt(60))
    disc(c, pt(30), pt(30), pt(30), BLUE)
    c.rect(pt(28), pt(14), pt(4), pt(18), WHITE)
    c.rect(pt(28), pt(30), pt(12), pt(4), WHITE)
    save(c, "transfer_over_icon")

    # Icons.
    help_icon("chengyu_help_nomal_icon", 30, WHITE)
    info_icon("cm_tipPhone", 18, BLUE)
    info_icon("icon_2", 12, (255, 153, 0, 255))
    # Small enough to sit in its 30-point button clear of the field beside it.
    camera_icon("scan_camera", 18, 15, BLUE)
    c = Canvas(pt(20), pt(20))
    disc(c, pt(10), pt(10), pt(10), ORANGE)
    c.rect(pt(9), pt(4.5), pt(2), pt(11), WHITE)
    c.rect(pt(4.5), pt(9), pt(11), pt(2), WHITE)
    save(c, "ccr_add_havecard")
    c = Canvas(pt(13), pt(16))
    c.polygon([(pt(6.5), 0), (pt(13), pt(3)), (pt(12), pt(10)), (pt(6.5), pt(16)), (pt(1), pt(10)), (0, pt(3))],
              (80, 170, 90, 255))
    tick(c, pt(3.5), pt(4.5), pt(6), pt(1.4), WHITE)
    save(c, "cm_PiratesOfBrushIcon")
    arrow("Help_Bottom", 14, 8, "down", GREY, 1)
    arrow("Help_Top", 14, 8, "up", GREY, 1)
    arrow("repayment_detailsjiantou", 8, 16, "right", GREY, 1)
    arrow("right_arrow_press", 16, 16, "right", GREY, 1)

    # Pictures of a page's own.
    c = Canvas(pt(120), pt(60))
    c.rect(0, pt(10), pt(120), pt(40), (255, 255, 255, 0))
    c.rounded(pt(10), pt(6), pt(100), pt(48), pt(6), WHITE)
    c.rect(pt(10), pt(16), pt(100), pt(8), (64, 156, 255, 255))
    text(c, "以后充值更方便", pt(10), DEEP_BLUE, pt(60), pt(40), bold=True)
    save(c, "low_guide_word")
    c = Canvas(pt(40), pt(40))
    ring(c, pt(20), pt(20), pt(19), pt(2), WHITE)
    c.line(pt(20), pt(30), pt(20), pt(12), pt(3), WHITE)
    c.line(pt(13), pt(18), pt(20), pt(10), pt(3), WHITE)
    c.line(pt(27), pt(18), pt(20), pt(10), pt(3), WHITE)
    save(c, "low_guide_icon")
    c = Canvas(pt(335), pt(120))
    bank_card(c, pt(20), pt(10), pt(170), pt(100), (64, 156, 255, 255), (31, 110, 217, 255))
    for i in range(4):
        c.rect(pt(35 + i * 38), pt(88), pt(28), pt(6), (255, 255, 255, 200))
    save(c, "OCR_NewGuide_Card")
    c = Canvas(pt(80), pt(80))
    disc(c, pt(40), pt(40), pt(40), (238, 238, 238, 255))
    ring(c, pt(40), pt(30), pt(16), pt(3), GREY)
    c.rect(pt(38.5), pt(22), pt(3), pt(10), GREY)
    disc(c, pt(40), pt(36), pt(1.8), GREY)
    c.rect(pt(22), pt(54), pt(36), pt(3), GREY)
    save(c, "webViewError")
    # The transfer-by-code page's head: the receiving account's round picture.
    c = Canvas(pt(50), pt(50))
    disc(c, pt(25), pt(25), pt(25), BLUE)
    disc(c, pt(25), pt(19), pt(8), WHITE)
    c.shape(lambda x, y: (x - pt(25)) ** 2 / pt(14) ** 2 + (y - pt(40)) ** 2 / pt(11) ** 2 <= 1, WHITE,
            (0, 0, pt(50), pt(50)))
    save(c, "transfer_code_header")


if __name__ == "__main__":
    main()
