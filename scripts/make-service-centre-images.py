#!/usr/bin/env python3
"""Draws the service centre's pictures as @2x images into Resources: the service centre's and the About
page's header pictures, the feedback thank-you icon, the blue and grey button backgrounds, the chat
input bar's two button icons, the attachment panel's three item icons and the share-the-app picture "shareImage.jpg" (a JPEG, written through
libjpeg by a small C helper compiled on the fly: cc and libjpeg-dev are needed only to run this).
python3 scripts/make-service-centre-images.py"""
import math
import os
import struct
import subprocess
import tempfile
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")


def png_bytes(w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    return png + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def save(name, w, h, pixel):
    with open(os.path.join(OUT, name + "@2x.png"), "wb") as f:
        f.write(png_bytes(w, h, pixel))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def header(w, h, top, bottom):
    def pixel(x, y):
        base = mix(top, bottom, y / h)
        # Soft rings to the right give the picture some depth.
        d = math.hypot(x - w * 0.85, y - h * 0.2)
        if int(d) % 60 < 2:
            base = mix(base, (255, 255, 255), 0.25)
        return base + (255,)
    return pixel


def rounded(w, h, r, colour):
    def pixel(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        return colour + (255,)
    return pixel


def check_icon(size, colour):
    def pixel(x, y):
        c = size / 2
        if math.hypot(x - c, y - c) > c - 1:
            return (0, 0, 0, 0)
        # A white tick across the disc.
        u, v = x / size, y / size
        on_short = abs((v - 0.52) - (u - 0.28)) < 0.06 and 0.26 < u < 0.45
        on_long = abs((v - 0.70) + (u - 0.45) * 1.2) < 0.06 and 0.42 < u < 0.76
        if on_short or on_long:
            return (255, 255, 255, 255)
        return colour + (255,)
    return pixel


def keyboard_icon(size):
    def pixel(x, y):
        if not (6 <= x < size - 6 and 14 <= y < size - 14):
            return (0, 0, 0, 0)
        if x in (6, size - 7) or y in (14, size - 15):
            return (133, 142, 153, 255)
        if (x - 10) % 8 < 5 and (y - 18) % 8 < 5 and y < size - 18:
            return (133, 142, 153, 255)
        return (0, 0, 0, 0)
    return pixel


def smile_icon(size):
    def pixel(x, y):
        c = size / 2
        d = math.hypot(x - c, y - c)
        if abs(d - (c - 4)) < 1.5:
            return (133, 142, 153, 255)
        if math.hypot(x - c * 0.7, y - c * 0.75) < 2.5 or math.hypot(x - c * 1.3, y - c * 0.75) < 2.5:
            return (133, 142, 153, 255)
        if y > c and abs(d - c * 0.5) < 1.5:
            return (133, 142, 153, 255)
        return (0, 0, 0, 0)
    return pixel


def item_icon(size, colour, mark):
    def pixel(x, y):
        r = 14
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        u, v = x / size, y / size
        white = False
        if mark == "photo":
            white = (0.22 < u < 0.78 and 0.3 < v < 0.72) and not (0.27 < u < 0.73 and 0.35 < v < 0.67)
            white = white or math.hypot(u - 0.4, v - 0.47) < 0.06
        elif mark == "camera":
            white = (0.2 < u < 0.8 and 0.35 < v < 0.72) or (0.38 < u < 0.62 and 0.28 < v < 0.36)
            if math.hypot(u - 0.5, v - 0.53) < 0.12:
                white = False
        else:
            d = math.hypot(u - 0.5, v - 0.42)
            white = (abs(d - 0.16) < 0.045 and not (v > 0.42 and u < 0.5)) or (0.46 < u < 0.54 and 0.56 < v < 0.64)
            white = white or math.hypot(u - 0.5, v - 0.74) < 0.045
        return (255, 255, 255, 255) if white else colour + (255,)
    return pixel


JPEG_HELPER = r"""
#include <stdio.h>
#include <stdlib.h>
#include <jpeglib.h>
int main(int argc, char** argv) {
    int w = atoi(argv[1]), h = atoi(argv[2]);
    unsigned char* rgb = malloc((size_t)w * h * 3);
    if (fread(rgb, 1, (size_t)w * h * 3, stdin) != (size_t)w * h * 3) return 1;
    FILE* out = fopen(argv[3], "wb");
    struct jpeg_compress_struct c; struct jpeg_error_mgr e;
    c.err = jpeg_std_error(&e); jpeg_create_compress(&c); jpeg_stdio_dest(&c, out);
    c.image_width = w; c.image_height = h; c.input_components = 3; c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c); jpeg_set_quality(&c, 85, TRUE); jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = rgb + (size_t)c.next_scanline * w * 3; jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c); fclose(out); return 0;
}
"""


def save_jpeg(name, w, h, pixel):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "jpeg.c")
        binary = os.path.join(tmp, "jpeg")
        with open(source, "w") as f:
            f.write(JPEG_HELPER)
        subprocess.run(["cc", "-O1", "-o", binary, source, "-ljpeg"], check=True)
        raw = bytearray()
        for y in range(h):
            for x in range(w):
                raw.extend(pixel(x, y)[:3])
        subprocess.run([binary, str(w), str(h), os.path.join(OUT, name)], input=bytes(raw), check=True)


def share_picture(w, h):
    def pixel(x, y):
        base = mix((255, 120, 60), (230, 40, 60), (x + y) / (w + h))
        # A gift box in the middle.
        if abs(x - w / 2) < w * 0.22 and h * 0.38 < y < h * 0.8:
            base = (255, 215, 90)
            if abs(x - w / 2) < w * 0.04 or abs(y - h * 0.5) < h * 0.035:
                base = (210, 30, 50)
        return base + (255,)
    return pixel


save("serviceCenterHead", 640, 394, header(640, 394, (46, 150, 240), (31, 110, 220)))
save("aoubtUsNew", 640, 310, header(640, 310, (31, 134, 237), (70, 170, 245)))
save("icon_userFeedback", 60, 60, check_icon(60, (31, 134, 237)))
# The full-width action buttons take these as plain backgrounds, drawn over the whole button: drawn at a
# button's own size (290 x 41 points) so the 5-point corners stay round at any of their widths.
save("button_normal", 580, 82, rounded(580, 82, 10, (31, 134, 237)))
save("button_pressed", 580, 82, rounded(580, 82, 10, (22, 104, 190)))
save("bank_button_disable", 580, 82, rounded(580, 82, 10, (190, 196, 204)))
save("online_icon_jianpan", 64, 64, keyboard_icon(64))
save("online_icon_expression", 64, 64, smile_icon(64))
save("online_icon_photos", 116, 116, item_icon(116, (46, 143, 253), "photo"))
save("online_icon_camera", 116, 116, item_icon(116, (53, 181, 88), "camera"))
save("online_icon_question", 116, 116, item_icon(116, (242, 148, 0), "question"))
save_jpeg("shareImage.jpg", 300, 300, share_picture(300, 300))
