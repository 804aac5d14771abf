#!/usr/bin/env python3
"""Draws the login page's and the slide bar's pictures (our own, simple shapes) into Resources/."""
import math, os, struct, sys, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")

def png(path, w, h, layers, ss=4):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r = g = b = a = 0.0
            for (fn, col) in layers:
                cov = 0
                for sy in range(ss):
                    for sx in range(ss):
                        if fn((x + (sx + 0.5) / ss) / w, (y + (sy + 0.5) / ss) / h):
                            cov += 1
                cov /= ss * ss
                ca = col[3] / 255.0 * cov
                if ca <= 0:
                    continue
                # source over
                na = ca + a * (1 - ca)
                r = (col[0] * ca + r * a * (1 - ca)) / na
                g = (col[1] * ca + g * a * (1 - ca)) / na
                b = (col[2] * ca + b * a * (1 - ca)) / na
                a = na
            row += bytes([int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))])
        rows.append(bytes(row))
    raw = b"".join(rows)
    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)

def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def ring(cx, cy, r, t):
    return lambda x, y: (r - t) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def rrect(x0, y0, x1, y1, rad, aspect=1.0):
    def f(x, y):
        y = y * aspect
        yy0, yy1 = y0 * aspect, y1 * aspect
        if x < x0 or x > x1 or y < yy0 or y > yy1:
            return False
        cx = min(max(x, x0 + rad), x1 - rad)
        cy = min(max(y, yy0 + rad), yy1 - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
    return f

def seg(ax, ay, bx, by, t, aspect=1.0):
    def f(x, y):
        px, py = x - ax, (y - ay) * aspect
        dx, dy = bx - ax, (by - ay) * aspect
        L = dx * dx + dy * dy
        u = max(0.0, min(1.0, (px * dx + py * dy) / L)) if L else 0.0
        qx, qy = px - u * dx, py - u * dy
        return qx * qx + qy * qy <= t * t
    return f

def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)

def minus(f, g):
    return lambda x, y: f(x, y) and not g(x, y)

GREY = hexc("#9AA5B1")
BLUE = hexc("#2E8FFD")
WHITE = hexc("#FFFFFF")

def main():
    R = ROOT
    # Row icons, 19 x 19 points.
    png(f"{R}/user_account@2x.png", 38, 38, [
        (circle(0.5, 0.3, 0.2), GREY),
        (minus(circle(0.5, 1.02, 0.45), lambda x, y: y > 0.95), GREY)])
    png(f"{R}/user_password@2x.png", 38, 38, [
        (minus(ring(0.5, 0.42, 0.26, 0.09), lambda x, y: y > 0.45), GREY),
        (rrect(0.16, 0.42, 0.84, 0.95, 0.08), GREY),
        (circle(0.5, 0.64, 0.07), WHITE), (rrect(0.47, 0.64, 0.53, 0.82, 0.02), WHITE)])
    png(f"{R}/verificationCode@2x.png", 38, 38, [
        (rrect(0.12, 0.08, 0.88, 0.92, 0.18), GREY),
        (union(seg(0.3, 0.52, 0.45, 0.68, 0.06), seg(0.45, 0.68, 0.72, 0.36, 0.06)), WHITE)])
    # Close button and drop-down arrow.
    png(f"{R}/close_22@2x.png", 44, 44, [
        (union(seg(0.25, 0.25, 0.75, 0.75, 0.05), seg(0.75, 0.25, 0.25, 0.75, 0.05)), hexc("#8A939C"))])
    png(f"{R}/Dropdown@2x.png", 60, 60, [
        (union(seg(0.3, 0.4, 0.5, 0.6, 0.04), seg(0.5, 0.6, 0.7, 0.4, 0.04)), GREY)])
    # The eye, open and closed.
    eye = lambda x, y: ((x - 0.5) / 0.38) ** 2 + ((y - 0.5) / 0.22) ** 2 <= 1.0
    eye_in = lambda x, y: ((x - 0.5) / 0.31) ** 2 + ((y - 0.5) / 0.15) ** 2 <= 1.0
    png(f"{R}/secureEye@2x.png", 60, 60, [(minus(eye, eye_in), BLUE), (circle(0.5, 0.5, 0.1), BLUE)])
    png(f"{R}/secureEye_close@2x.png", 60, 60, [
        (minus(eye, eye_in), GREY), (circle(0.5, 0.5, 0.1), GREY), (seg(0.22, 0.78, 0.78, 0.22, 0.035), GREY)])
    # The rows' background: white.
    png(f"{R}/KVPasswordfield@2x.png", 8, 8, [(lambda x, y: True, WHITE)], ss=1)
    # Delete buttons of the stored-names list.
    for name, col in (("KVdelete_icon_button", hexc("#B4BCC4")), ("KVdelete_icon_pressed_", hexc("#7D8790"))):
        png(f"{R}/{name}@2x.png", 80, 80, [
            (circle(0.5, 0.5, 0.2), col),
            (union(seg(0.43, 0.43, 0.57, 0.57, 0.025), seg(0.57, 0.43, 0.43, 0.57, 0.025)), WHITE)])
    # The code picture's placeholder: a refresh arrow on light grey, 100 x 30 points.
    asp = 30 / 100
    arc = lambda x, y: 0.1 ** 2 <= (x - 0.5) ** 2 + ((y - 0.5) * asp / 1.0 * (1 / asp) * asp / asp * asp) ** 2
    png(f"{R}/VerifyPlaceholde@2x.png", 200, 60, [
        (rrect(0.0, 0.0, 1.0, 1.0, 0.03, asp * 1.0), hexc("#EEF1F4")),
        (minus(lambda x, y: 0.075 ** 2 <= (x - 0.5) ** 2 + ((y - 0.5) * 0.3) ** 2 <= 0.105 ** 2,
               lambda x, y: x > 0.5 and y < 0.5), GREY),
        (lambda x, y: 0.5 <= x <= 0.56 and abs((y - 0.5) * 0.3 + 0.09) <= (0.56 - x) * 0.8, GREY)])
    # The logo, 129 x 39 points: a blue badge with a white "P" and a word mark of bars.
    a = 39 / 129
    def badge_p(x, y):
        yy = (y - 0.5) * a
        bowl = (0.09 * a) ** 2 <= (x - 0.16) ** 2 + (yy + 0.1 * a) ** 2 <= (0.2 * a) ** 2 and x >= 0.125
        stem = 0.105 <= x <= 0.135 and -0.3 * a <= yy <= 0.3 * a
        return bowl or stem
    png(f"{R}/plumoraLogo@2x.png", 258, 78, [
        (lambda x, y: (x - 0.15) ** 2 + ((y - 0.5) * a) ** 2 <= (0.46 * a) ** 2, BLUE),
        (badge_p, WHITE),
        (rrect(0.33, 0.22, 0.98, 0.46, 0.03, a), hexc("#1F4E9E")),
        (rrect(0.33, 0.58, 0.78, 0.78, 0.03, a), hexc("#7FB6F7"))])
    # The slide bar's knob and its success picture, 44 x 44 points.
    knob = rrect(0.02, 0.02, 0.98, 0.98, 0.1)
    png(f"{R}/SlideSDK.bundle/slideicon@2x.png", 88, 88, [
        (knob, hexc("#FFFFFF")),
        (minus(knob, rrect(0.04, 0.04, 0.96, 0.96, 0.09)), hexc("#D0D5DA")),
        (union(seg(0.36, 0.32, 0.52, 0.5, 0.035), seg(0.52, 0.5, 0.36, 0.68, 0.035),
               seg(0.5, 0.32, 0.66, 0.5, 0.035), seg(0.66, 0.5, 0.5, 0.68, 0.035)), BLUE)])
    png(f"{R}/SlideSDK.bundle/slideScuessicon@2x.png", 88, 88, [
        (knob, hexc("#FFFFFF")),
        (union(seg(0.3, 0.52, 0.45, 0.66, 0.045), seg(0.45, 0.66, 0.72, 0.36, 0.045)), hexc("#2C9A4B"))])

if __name__ == "__main__":
    main()
