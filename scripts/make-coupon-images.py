#!/usr/bin/env python3
"""Draws the coupon and reward pictures as @2x PNGs into Resources: the coupon cards and stamps, the
reward cards, glows, lines and buttons, the rule card backgrounds and the FAQ list's row pieces.
Plain Python (zlib only): python3 scripts/make-coupon-images.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


def save(name, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
        f.write(png)


def rounded(w, h, r, inside):
    def pixel(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        return inside(x, y)
    return pixel


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def card(top, bottom, gold):
    def inside(x, y):
        w, h = 160, 220
        if math.hypot(x - w / 2, y - h * 0.13) < 16:
            return gold + (255,)
        return mix(top, bottom, y / h) + (255,)
    return rounded(160, 220, 14, inside)


def coupon_card(left, right):
    def inside(x, y):
        if abs(x - 200) < 2 and y % 8 < 4:
            return (255, 255, 255, 180)
        return mix(left, right, x / 300) + (255,)
    return rounded(300, 110, 10, inside)


def stamp(colour):
    def pixel(x, y):
        d = math.hypot(x - 70, y - 70)
        if 56 < d < 66 or (40 < d < 44) or (abs(y - 70) < 7 and abs(x - 70) < 50 and d < 56):
            return colour + (220,)
        return (0, 0, 0, 0)
    return pixel


def glow(phase):
    def pixel(x, y):
        d = math.hypot(x - 80, y - 80)
        a = math.atan2(y - 80, x - 80) + phase
        if d < 78 and math.cos(a * 8) > 0.6:
            return (255, 214, 120, int(90 * (1 - d / 78)))
        return (0, 0, 0, 0)
    return pixel


def button(colour):
    return rounded(168, 60, 28, lambda x, y: colour + (255,))


def flat(colour, alpha=255):
    return lambda x, y: colour + (alpha,)


def framed(colour, top, bottom):
    def pixel(x, y):
        if x < 2 or x > 37 or (top and y < 2) or (bottom and y > 37):
            return (221, 221, 221, 255)
        return colour + (255,)
    return pixel


def chevron_down(x, y):
    return (153, 153, 153, 255) if abs(y - 2 - (10 - abs(x - 10)) * 0.6) < 2 else (0, 0, 0, 0)


def envelope(x, y):
    if abs(y - 14 - abs(x - 20) * 0.5) < 2:
        return (255, 214, 120, 255)
    return (229, 57, 53, 255)


def cloud(x, y):
    if math.hypot(x - 38, y - 50) < 30 or math.hypot(x - 22, y - 70) < 20 or math.hypot(x - 54, y - 70) < 20:
        return (255, 217, 125, 255)
    return (0, 0, 0, 0)


def cross(x, y):
    if math.hypot(x - 18, y - 18) > 17:
        return (0, 0, 0, 0)
    if abs(x - y) < 3 or abs(x + y - 36) < 3:
        return (229, 57, 53, 255)
    return (255, 255, 255, 255)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    red, deep, gold = (238, 64, 54), (196, 30, 30), (255, 200, 90)
    save("get_redPacket_success", 160, 220, card(red, deep, gold))
    save("get_redPacket_fail", 160, 220, card((205, 92, 86), (150, 60, 60), (220, 190, 150)))
    for i in range(1, 4):
        save("redpacket_00%d" % i, 160, 160, glow(i * 0.26))
    save("redpacket_leftLine", 66, 2, flat((255, 189, 130)))
    save("redpacket_rightLine", 66, 2, flat((255, 189, 130)))
    save("recharge_onemore", 168, 60, button((255, 200, 90)))
    save("share_Friend", 168, 60, button((255, 160, 60)))
    save("showOrder", 168, 60, button((255, 200, 90)))
    save("internet_error", 76, 116, cloud)
    save("getRedpacket_success", 40, 44, envelope)
    save("redpacket_rule_close", 36, 36, cross)
    for name in ("redpacket_rule_bg_close_4.0", "redpacket_rule_bg_close_3.5", "Redpackt_rule_bg_4.0",
                 "Redpackt_rule_bg_3.5"):
        save(name, 140, 200, rounded(140, 200, 12, lambda x, y: (mix(red, deep, y / 200) + (255,))
                                     if y > 24 else deep + (255,)))
    save("licaibg", 300, 110, coupon_card((255, 140, 50), (255, 94, 58)))
    save("plumorabg", 300, 110, coupon_card((60, 150, 255), (34, 110, 230)))
    save("coupon_used_icon_whole", 140, 140, stamp((153, 153, 153)))
    save("coupon_overdue_icon_whole", 140, 140, stamp((204, 120, 120)))
    save("setUpCell", 40, 40, framed((255, 255, 255), True, False))
    save("setMiddleCell", 40, 40, framed((255, 255, 255), True, False))
    save("setDownCell", 40, 40, framed((255, 255, 255), True, True))
    save("helpGrayBg", 20, 20, flat((245, 245, 245)))
    save("seting_downarrow", 20, 11, chevron_down)
    # The coupon received page: the confetti, the red card, the kind's ribbon and the button.
    save("sahua", 183, 219, lambda x, y: ((255, 214, 90, 255) if (x * 7 + y * 13) % 53 == 0 else
                                          (255, 120, 120, 255) if (x * 11 + y * 5) % 61 == 0 else (0, 0, 0, 0)))
    save("getCouponSucess", 138, 188, rounded(138, 188, 10, lambda x, y: mix((236, 72, 58), (205, 40, 36), y / 188) + (255,)))
    save("CouponNameBg", 79, 13, rounded(79, 13, 6, lambda x, y: (180, 30, 30, 255)))
    save("watchCoupon", 88, 22, rounded(88, 22, 10, lambda x, y: (255, 214, 90, 255)))
    save("redpacket_share", 120, 120, rounded(120, 120, 16, lambda x, y: envelope(x // 3, y // 3)))
