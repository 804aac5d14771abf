#!/usr/bin/env python3
"""Draws the home page's own pictures (header and shortcut icons, close buttons, the bottom row,
the default advert, the footer text, the guide pages and their buttons) as @2x PNGs into Resources/.
Shapes use the plain-Python canvas of make-kvshared-images.py; texts are set by pango-view (Debian's
pango1.0-tools) in the system's CJK font: python3 scripts/make-home-page-images.py"""
import importlib.util
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("kvshared_images", os.path.join(HERE, "make-kvshared-images.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
_base.OUT = os.path.join(HERE, "..", "Resources")
Canvas = _base.Canvas

WHITE = (255, 255, 255, 255)
BLUE = (31, 134, 237, 255)
ORANGE = (245, 126, 38, 255)
GREY = (176, 180, 186, 255)
CLEAR = (0, 0, 0, 0)


def disc(c, cx, cy, r, color):
    c.shape(lambda px, py: math.hypot(px - cx, py - cy) <= r, color, (cx - r, cy - r, cx + r, cy + r))


def ring(c, cx, cy, r, width, color):
    c.shape(lambda px, py: abs(math.hypot(px - cx, py - cy) - r) <= width / 2, color,
            (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of RGBA tuples."""
    data = open(path, "rb").read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 6
    while pos < len(data):
        length, = struct.unpack(">I", data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), "8-bit RGB(A) only"
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            cc = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - cc
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - cc)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else cc)) & 255
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        prev = line
    return rows


def text(c, words, size_px, color, cx, cy, bold=False):
    """Sets the words centred on (cx, cy) in pixels."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "t.png")
        hexcolor = "#%02x%02x%02x" % color[:3]
        font = "Noto Sans CJK SC %s%d" % ("Bold " if bold else "", size_px)
        subprocess.run(["pango-view", "-q", "--pixels", "--font", font, "--foreground", hexcolor,
                        "--background", "transparent", "--margin", "0", "--text", words, "-o", out],
                       check=True)
        rows = read_png(out)
    h, w = len(rows), len(rows[0])
    x0, y0 = int(round(cx - w / 2)), int(round(cy - h / 2))
    for y, row in enumerate(rows):
        for x, (r, g, b, a) in enumerate(row):
            if a:
                c.blend(x0 + x, y0 + y, (r, g, b, 255), a / 255.0)


def scan_icon():
    c = Canvas(72, 72)
    for (x, y, dx, dy) in ((8, 8, 1, 1), (64, 8, -1, 1), (8, 64, 1, -1), (64, 64, -1, -1)):
        c.line(x, y, x + 16 * dx, y, 4, WHITE)
        c.line(x, y, x, y + 16 * dy, 4, WHITE)
    c.line(12, 36, 60, 36, 4, WHITE)
    c.save("home_top_scan")


def paycode_icon():
    c = Canvas(72, 72)
    c.rounded(6, 8, 60, 56, 6, WHITE)
    for i, w in enumerate((3, 2, 4, 2, 3, 5, 2, 3, 2, 4, 3)):
        x = 12 + sum((3, 2, 4, 2, 3, 5, 2, 3, 2, 4, 3)[:i]) + i * 1.6
        c.rect(x, 16, w, 40, BLUE)
    c.save("home_top_paycode")


def bankcard_icon():
    c = Canvas(72, 72)
    c.rounded(4, 14, 64, 44, 6, WHITE)
    c.rect(4, 24, 64, 8, BLUE)
    c.rect(12, 44, 20, 5, BLUE)
    c.save("home_top_bankcard")


def bill_icon():
    c = Canvas(44, 44)
    c.rounded(8, 4, 28, 36, 3, WHITE)
    for y in (13, 20, 27):
        c.rect(13, y, 18, 3, BLUE)
    c.save("home_header_bill")


def message_icon():
    c = Canvas(44, 44)
    c.polygon([(22, 5), (33, 12), (34, 30), (38, 34), (6, 34), (10, 30), (11, 12)], WHITE)
    disc(c, 22, 37, 4, WHITE)
    c.save("home_header_message")


def close_icons():
    c = Canvas(40, 40)
    disc(c, 20, 20, 18, (0, 0, 0, 110))
    c.line(13, 13, 27, 27, 3.5, WHITE)
    c.line(27, 13, 13, 27, 3.5, WHITE)
    c.save("home_floatingbox_close_icon")
    c = Canvas(32, 32)
    c.line(9, 9, 23, 23, 3, GREY)
    c.line(23, 9, 9, 23, 3, GREY)
    c.save("home_notice_close")
    c = Canvas(14, 24)
    c.line(2, 2, 12, 12, 2.6, GREY)
    c.line(12, 12, 2, 22, 2.6, GREY)
    c.save("home_more_arrow")


def bottom_icons():
    c = Canvas(88, 88)
    disc(c, 44, 44, 42, ORANGE)
    c.polygon([(28, 60), (32, 48), (56, 24), (64, 32), (40, 56)], WHITE)
    c.rect(26, 64, 36, 4, WHITE)
    c.save("home_feedback")
    c = Canvas(88, 88)
    disc(c, 44, 44, 42, BLUE)
    ring(c, 44, 44, 20, 5, WHITE)
    c.rounded(18, 42, 12, 18, 4, WHITE)
    c.rounded(58, 42, 12, 18, 4, WHITE)
    c.save("home_service_center")


def banner_default():
    c = Canvas(640, 180)
    c.vgradient((235, 243, 252, 255), (214, 230, 248, 255))
    disc(c, 90, 90, 44, (31, 134, 237, 60))
    text(c, "普路摩钱包", 40, BLUE, 360, 78, bold=True)
    text(c, "安全 · 便捷 · 随时随地", 24, (90, 130, 180, 255), 360, 126)
    c.save("home_banner_default")


def footer_text():
    c = Canvas(428, 25)
    text(c, "普路摩钱包  ·  让支付更简单", 20, (176, 180, 186, 255), 214, 12)
    c.save("home_bottom_text")


def floor4_background():
    c = Canvas(320, 420)
    c.vgradient((255, 255, 255, 255), (250, 246, 240, 255))
    c.save("home_floor4_background")


def guide_pictures():
    # The overlay's highlights: light rings around the entries, and white words beside them.
    for name, w, h in (("home_newguide_firstlogin_img", 200, 220), ("home_newguide_newuser_img", 640, 150),
                       ("home_newguide_feedback_img", 120, 120)):
        c = Canvas(w, h)

        def in_rounded(px, py, x, y, rw, rh, r):
            if not (x <= px < x + rw and y <= py < y + rh):
                return False
            cx = min(max(px, x + r), x + rw - r)
            cy = min(max(py, y + r), y + rh - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r

        c.rounded(8, 8, w - 16, h - 16, 12, (255, 255, 255, 40))
        c.shape(lambda px, py: in_rounded(px, py, 2, 2, w - 4, h - 4, 16)
                and not in_rounded(px, py, 8, 8, w - 16, h - 16, 12), (255, 255, 255, 235))
        c.save(name)
    for name, words in (("home_newguide_firstlogin_text", "精选好物都在这里，点开看看"),
                        ("home_newguide_newuser_text", "新用户专享福利，别错过"),
                        ("home_newguide_feedback_text", "有问题？随时告诉我们")):
        c = Canvas(420, 56)
        text(c, words, 28, WHITE, 210, 28, bold=True)
        c.save(name)


GUIDE_PAGES = [
    ("转账实时到账", "手机号、银行卡都能转", (31, 134, 237), (92, 176, 255)),
    ("生活缴费一键搞定", "水电燃气，足不出户", (38, 166, 154), (110, 210, 190)),
    ("理财稳健收益", "澄苑、青禾，随存随取", (255, 152, 0), (255, 204, 102)),
    ("红包好礼不停", "拼手气红包，天天都有惊喜", (229, 57, 53), (255, 128, 110)),
    ("安全放心", "资金由合作银行全程监管", (63, 81, 181), (121, 134, 203)),
]


def guide_pages():
    for height, prefix in ((1136, "guide_image_"), (960, "guide_image_4s_")):
        for i, (title, line, top, bottom) in enumerate(GUIDE_PAGES):
            c = Canvas(640, height)
            c.vgradient(top + (255,), bottom + (255,))
            disc(c, 320, height * 0.34, 150, (255, 255, 255, 60))
            disc(c, 320, height * 0.34, 100, (255, 255, 255, 90))
            text(c, str(i + 1), 120, WHITE, 320, height * 0.34, bold=True)
            text(c, title, 52, WHITE, 320, height * 0.60, bold=True)
            text(c, line, 30, (255, 255, 255, 230), 320, height * 0.60 + 70)
            c.save(prefix + str(i + 1))
    c = Canvas(338, 80)
    c.rounded(0, 0, 338, 80, 40, (255, 255, 255, 255))
    c.rounded(4, 4, 330, 72, 36, (255, 152, 0, 255))
    c.save("guide_next_btn")


def piggy_bank():
    c = Canvas(30, 30)
    disc(c, 15, 15, 14, (255, 193, 7, 255))
    ring(c, 15, 15, 10, 2, (255, 160, 0, 255))
    c.save("home_pig_money")
    c = Canvas(100, 80)
    c.shape(lambda px, py: (px - 50) ** 2 / 1600 + (py - 44) ** 2 / 900 <= 1, (244, 143, 177, 255))
    c.polygon([(30, 22), (38, 6), (46, 20)], (240, 98, 146, 255))
    c.rect(28, 66, 10, 12, (240, 98, 146, 255))
    c.rect(62, 66, 10, 12, (240, 98, 146, 255))
    disc(c, 86, 44, 8, (240, 98, 146, 255))
    disc(c, 34, 36, 3, (60, 60, 60, 255))
    c.rect(44, 18, 14, 4, (173, 20, 87, 255))
    c.save("home_pig")


def bazaro_card():
    # The install card of the shopping app: a white card, the app's icon and the install button.
    c = Canvas(600, 800)
    c.rounded(0, 0, 600, 800, 16, (226, 230, 236, 255))
    c.rounded(2, 2, 596, 796, 14, WHITE)
    c.save("whiteCardBg")
    c = Canvas(360, 360)
    c.rounded(0, 0, 360, 360, 72, (229, 57, 53, 255))
    c.polygon([(90, 130), (270, 130), (250, 270), (110, 270)], WHITE)
    ring(c, 180, 130, 44, 14, WHITE)
    c.save("tessaroMarto")
    c = Canvas(580, 80)
    c.rounded(0, 0, 580, 80, 10, BLUE)
    c.save("makesure_button_able")


def notice_bar_icons():
    # The function notice bar: a horn and a close cross, white on the dark bar and orange on the
    # bank-card list's light bar.
    for name, color in (("horn_icon", WHITE), ("bkList_notify", (253, 116, 62, 255))):
        c = Canvas(32, 32)
        c.polygon([(4, 12), (11, 12), (22, 4), (22, 28), (11, 20), (4, 20)], color)
        ring(c, 22, 16, 7, 2.2, color)
        c.save(name)
    for name, color in (("close_notice", WHITE), ("bkList_notifyClose", (253, 116, 62, 255))):
        c = Canvas(24, 24)
        c.line(6, 6, 18, 18, 2.4, color)
        c.line(18, 6, 6, 18, 2.4, color)
        c.save(name)


def main():
    os.makedirs(_base.OUT, exist_ok=True)
    for make in (scan_icon, paycode_icon, bankcard_icon, bill_icon, message_icon, close_icons, bottom_icons,
                 banner_default, footer_text, floor4_background, guide_pictures, guide_pages, piggy_bank,
                 bazaro_card, notice_bar_icons):
        # Names on the command line draw only those makers ("bazaro_card").
        if len(sys.argv) < 2 or make.__name__ in sys.argv[1:]:
            make()


if __name__ == "__main__":
    main()
