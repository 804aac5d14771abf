#!/usr/bin/env python3
"""Draws the red-packet module's pictures (home background, introduction, close and check boxes, sort
arrows, the opening frames, the refresh frames, the network-error picture, the sharing and success
pictures, the hall's and the user's red packets' pictures) as PNGs into Resources/KVRedPaper.bundle/Images, and the four share icons into
Resources/KVCommonLibs.bundle/Images. Python with zlib: python3 scripts/make-redpaper-images.py
The introduction picture keeps the name the pages ask for ("redpaper_alert.jpg"); its content is PNG,
which the image loader recognises by its signature. Its texts are set by pango-view (Debian's
pango1.0-tools) in the system's CJK font."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "KVRedPaper.bundle", "Images")
COMMON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "KVCommonLibs.bundle", "Images")

RED = (241, 86, 65, 255)
GOLD = (255, 201, 70, 255)
CREAM = (255, 246, 229, 255)
WHITE = (255, 255, 255, 255)
GREY = (153, 153, 153, 255)


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.rows = [bytearray(bytes(fill) * w) for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x * 4:x * 4 + 4] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.rows[y]
            lo, hi = max(0, x0), min(self.w, x1)
            if hi > lo:
                row[lo * 4:hi * 4] = bytes(c) * (hi - lo)

    def disc(self, cx, cy, r, c, inner=0):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, width):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2.0, c)

    def save(self, name, folder=None):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(folder or OUT, name), "wb") as f:
            f.write(png)


def background():
    # A red page with a gold coin above the buttons, 640 x 1136.
    c = Canvas(640, 1136)
    for y in range(1136):
        t = y / 1135.0
        col = (int(241 - 30 * t), int(86 - 20 * t), int(65 - 15 * t), 255)
        c.rect(0, y, 640, y + 1, col)
    c.disc(320, 300, 150, GOLD)
    c.disc(320, 300, 120, (255, 220, 120, 255))
    c.rect(250, 290, 390, 312, RED)
    c.rect(309, 220, 331, 380, RED)
    c.save("RedPaper_back@2x.png")


def read_png(path):
    """The pixels of an 8-bit RGBA PNG (as pango-view writes them) as rows of RGBA tuples."""
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, = struct.unpack(">I", data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        if tag == b"IHDR":
            width, height = struct.unpack(">II", data[pos + 8:pos + 16])
        elif tag == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


def text(c, words, px, color, x, y, width=None, bold=False, centred=False):
    """Sets the words with pango-view (Debian's pango1.0-tools) in the system's CJK font, wrapped at
    `width` pixels, its top left at (x, y) or centred on x; returns the height used."""
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "t.png")
        args = ["pango-view", "-q", "--pixels", "--font", "Noto Sans CJK SC %s%d" % ("Bold " if bold else "", px),
                "--foreground", "#%02x%02x%02x" % color[:3], "--background", "transparent", "--margin", "0",
                "--text", words, "-o", out]
        if width:
            args[1:1] = ["--width=%d" % width, "--wrap=word-char"]
        subprocess.run(args, check=True)
        rows = read_png(out)
    w = len(rows[0])
    x0 = int(round(x - w / 2)) if centred else x
    for dy, row in enumerate(rows):
        for dx, (r, g, b, a) in enumerate(row):
            if a and 0 <= x0 + dx < c.w and 0 <= y + dy < c.h:
                old = c.rows[y + dy][(x0 + dx) * 4:(x0 + dx) * 4 + 4]
                t = a / 255.0
                c.put(x0 + dx, y + dy, tuple(int(old[k] + ((r, g, b)[k] - old[k]) * t) for k in range(3)) + (255,))
    return len(rows)


RULES = (
    "发起人设置红包金额和人数，支付成功即发起拼手气任务。",
    "任务生成专属暗号，好友在拼手气红包首页输入暗号即可参与。",
    "人数已满或到达截止时间后，红包随机拆分，先到先得。",
    "任务有效期24小时，超时未完成的资金原路退回。",
    "限额：单笔20元，单日300元，单月3000元。",
    "在“我的红包”查看发起和参与的全部红包。",
)


def introduction():
    # A cream card under a red band: the title, a gold coin and the six rules of the game, 560 x 928.
    c = Canvas(560, 928, CREAM)
    c.rect(0, 0, 560, 160, RED)
    text(c, "拼手气红包玩法", 44, WHITE, 280, 40, bold=True, centred=True)
    c.disc(280, 160, 60, GOLD)
    c.disc(280, 160, 44, (255, 220, 120, 255))
    text(c, "¥", 56, RED, 280, 120, bold=True, centred=True)
    y = 258
    for rule in RULES:
        c.disc(62, y + 17, 11, RED)
        y += text(c, rule, 24, (90, 58, 42, 255), 92, y, width=420) + 30
    c.save("redpaper_alert@2x.jpg")


def close():
    c = Canvas(80, 80)
    c.disc(40, 40, 36, WHITE, 31)
    c.line(26, 26, 54, 54, WHITE, 5)
    c.line(54, 26, 26, 54, WHITE, 5)
    c.save("repaper_close@2x.png")


def boxes():
    yes = Canvas(40, 40)
    yes.rect(2, 2, 38, 38, RED)
    yes.line(10, 20, 17, 28, WHITE, 4)
    yes.line(17, 28, 30, 12, WHITE, 4)
    yes.save("repaper_yes@2x.png")
    no = Canvas(40, 40)
    no.rect(2, 2, 38, 38, GREY)
    no.rect(5, 5, 35, 35, WHITE)
    no.save("repaper_no@2x.png")


def hints():
    info = Canvas(50, 50)
    info.disc(25, 25, 23, WHITE, 19)
    info.disc(25, 15, 3, WHITE)
    info.rect(22, 21, 28, 38, WHITE)
    info.save("repaper_launch_introduce@2x.png")
    alert = Canvas(30, 30)
    alert.disc(15, 15, 14, GREY)
    alert.rect(13, 7, 17, 18, WHITE)
    alert.disc(15, 22, 2.2, WHITE)
    alert.save("repaper_mylaunchalert@2x.png")


def arrows():
    for name, up, colour in (("repaper_assignmentddownyes", False, RED), ("repaper_assignmentdownno", False, GREY),
                             ("repaper_assignmentdupyes", True, RED), ("repaper_assignmentdupno", True, GREY)):
        c = Canvas(20, 20)
        for row in range(8):
            y = 6 + row if not up else 13 - row
            half = 7 - row
            c.rect(10 - half, y, 10 + half, y + 1, colour)
        c.save(name + "@2x.png")


def opening():
    # Nine frames of a red packet opening: the flap rises and a gold light grows, 280 x 464.
    for k in range(1, 10):
        c = Canvas(280, 464)
        c.rect(30, 80, 250, 430, RED)
        flap = int(160 - k * 14)
        c.rect(30, 80, 250, 80 + max(flap, 10), (214, 63, 45, 255))
        c.disc(140, 80 + max(flap, 10), 36 + k * 3, GOLD)
        c.save("repaper_open%02d.png" % k)


def refresh():
    for k in (1, 2):
        c = Canvas(60, 60)
        c.disc(30, 30, 26, RED)
        c.disc(30 + (8 if k == 1 else -8), 24, 8, GOLD)
        c.save("myredpaper_pullrefresh_%d@2x.png" % k)


def network_error():
    c = Canvas(294, 280)
    c.disc(147, 140, 120, (238, 238, 238, 255))
    c.rect(97, 100, 197, 180, RED)
    c.line(112, 115, 182, 165, WHITE, 8)
    c.line(182, 115, 112, 165, WHITE, 8)
    c.save("redpapernetworkerror_icon@2x.png")


def sharing():
    # The share panel's card, the success pictures, the link thumbnail, the micro-blog picture and the
    # two rules beside version two's lead-in.
    card = Canvas(560, 600, WHITE)
    # The headline is white over the red band; the hint and the items sit on white.
    card.rect(0, 0, 560, 340, RED)
    card.disc(280, 130, 60, GOLD)
    card.save("share_back@2x.png")
    for name, colour in (("repaper_launchSucess@2x.png", RED), ("repaper_launchFail@2x.png", GREY)):
        c = Canvas(240, 228)
        c.rect(50, 20, 190, 210, colour)
        c.disc(120, 80, 34, GOLD)
        c.save(name)
    thumb = Canvas(200, 200, RED)
    thumb.disc(100, 90, 50, GOLD)
    thumb.save("repaper_share@2x.png")
    weibo = Canvas(600, 400, CREAM)
    weibo.rect(200, 60, 400, 340, RED)
    weibo.disc(300, 160, 50, GOLD)
    weibo.save("redpaper_shareWeibo_image.jpg")
    for name in ("redpaperleftline@2x.png", "redpaperrightline@2x.png"):
        c = Canvas(160, 2, (221, 221, 221, 255))
        c.save(name)


def detail():
    # The detail page: the letter the header lies on, the buttons' backs, the grab buttons, the badges,
    # the row marks, the ten head pictures, the head band, the divider and the row back.
    letter = Canvas(592, 600, (214, 63, 45, 255))
    letter.rect(16, 16, 576, 584, (241, 86, 65, 255))
    letter.rect(40, 40, 552, 330, CREAM)
    letter.save("redpaper_letter@2x.png")
    btn = Canvas(40, 40, (226, 62, 44, 255))
    btn.rect(0, 0, 40, 4, (250, 120, 90, 255))
    btn.save("repaper_redbtnback@2x.png")
    Canvas(40, 40, (0, 0, 0, 0)).save("repaper_alreadypart@2x.png")
    for name, colour in (("redpaper_detail_btnqiang@2x.png", GOLD), ("redpaper_detail_btnqiangNo@2x.png", GREY)):
        c = Canvas(200, 200)
        c.disc(100, 100, 98, colour)
        c.disc(100, 100, 80, RED)
        c.save(name)
    for name, colour in (("redpaper_detail_shouqixia@2x.png", GOLD), ("redpaper_detail_shousuxia@2x.png", (51, 153, 255, 255)),
                         ("redpaper_detail_beijujun@2x.png", GREY)):
        c = Canvas(360, 304)
        c.disc(290, 70, 60, colour)
        c.save(name)
    for name, colour in (("redpaper_detail_me@2x.png", (51, 153, 255, 255)), ("redpaper_detail_crown@2x.png", GOLD),
                         ("redpaper_detail_best@2x.png", RED)):
        c = Canvas(40, 40)
        c.disc(20, 20, 18, colour)
        c.save(name)
    for k in range(1, 11):
        c = Canvas(80, 80)
        c.disc(40, 40, 38, ((k * 53) % 200 + 40, (k * 97) % 200 + 40, (k * 31) % 200 + 40, 255))
        c.disc(40, 30, 14, WHITE)
        c.save("redpaper_photo%d@2x.png" % k)
    Canvas(640, 60, (214, 63, 45, 255)).save("redepaper_head@2x.png")
    # The divider beside the participants' caption: two rules with the caption's room between them
    # (the caption's label is 100 points wide at the middle), so no rule runs through its text.
    line = Canvas(560, 4)
    line.rect(0, 1, 160, 3, (255, 224, 161, 255))
    line.rect(400, 1, 560, 3, (255, 224, 161, 255))
    line.save("redpaper_detailline@2x.png")
    Canvas(640, 160, (214, 63, 45, 255)).save("redpaper_detailcellback@2x.png")


def share_picture():
    # The secret-code picture's background (640 x 1136, drawn at half size) and the picture page's icons.
    bg = Canvas(640, 1136)
    for y in range(1136):
        t = y / 1135.0
        bg.rect(0, y, 640, y + 1, (int(241 - 40 * t), int(86 - 30 * t), int(65 - 20 * t), 255))
    bg.disc(320, 360, 170, GOLD)
    bg.disc(320, 360, 130, (255, 220, 120, 255))
    bg.save("redpapersharebg.jpg")
    for name in ("redpaper_shareversion2_weixin@2x.png", "redpaper_shareversion2_weixinfriend@2x.png"):
        c = Canvas(44, 44)
        c.disc(22, 22, 18, WHITE)
        c.save(name)


def share_icons():
    # The four share items' icons of the common bundle.
    os.makedirs(COMMON, exist_ok=True)
    for name, colour in (("weixin_icon@2x.png", (67, 186, 84, 255)), ("weixin_friends@2x.png", (67, 186, 84, 255)),
                         ("sinaweibo_icon@2x.png", (230, 22, 45, 255)), ("fuzhi_icon@2x.png", (51, 153, 255, 255))):
        c = Canvas(100, 100)
        c.disc(50, 50, 46, colour)
        c.disc(50, 50, 22, WHITE)
        c.save(name, COMMON)


def hall():
    # The hall: the three tabs' icons (grey off, red on), the kind pictures, the state stamps, the open
    # and grab marks, the hidden-task mark and the picture of an empty list.
    for name, shape in (("notpart", 0), ("mylaunch", 1), ("mypart", 2)):
        for state, colour in (("no", GREY), ("yes", RED)):
            c = Canvas(50, 50)
            if shape == 0:
                c.disc(25, 25, 20, colour, 16)
                c.rect(23, 15, 27, 35, colour)
                c.rect(15, 23, 35, 27, colour)
            elif shape == 1:
                c.rect(10, 8, 40, 42, colour)
                c.rect(14, 12, 36, 20, WHITE)
                c.disc(25, 30, 6, GOLD)
            else:
                c.rect(10, 8, 40, 42, colour)
                c.line(16, 26, 23, 33, WHITE, 4)
                c.line(23, 33, 35, 18, WHITE, 4)
            c.save("repaper_assignment%s%s@2x.png" % (name, state))
    for name, colour in (("redpaper_hall_person", RED), ("redpaper_hall_time", (255, 140, 40, 255))):
        c = Canvas(100, 100)
        c.rect(16, 6, 84, 94, colour)
        c.rect(16, 6, 84, 34, (214, 63, 45, 255))
        c.disc(50, 34, 12, GOLD)
        c.save(name + "@2x.png")
    for name, colour in (("redpaper_tuikuanzhong", (255, 140, 40, 255)), ("redpaper_yiwancheng", RED),
                         ("redpaper_yituikuan", GREY)):
        c = Canvas(80, 80)
        c.disc(40, 40, 38, colour, 33)
        c.disc(40, 40, 28, colour, 25)
        c.rect(8, 34, 72, 46, colour)
        c.save(name + "@2x.png")
    for name, colour in (("redpaper_qiang", GOLD), ("redpaper_chai", RED), ("hall_chai", RED),
                         ("myRedPaper_qiang_icon", GOLD)):
        c = Canvas(36, 36)
        c.disc(18, 18, 17, colour)
        c.disc(18, 18, 7, WHITE)
        c.save(name + "@2x.png")
    hidden = Canvas(28, 28)
    hidden.disc(14, 14, 12, GREY, 9)
    hidden.line(5, 23, 23, 5, GREY, 3)
    hidden.save("myredpaper_hide_iocn@2x.png")
    empty = Canvas(250, 250)
    empty.disc(125, 125, 110, (238, 238, 238, 255))
    empty.rect(80, 70, 170, 180, (246, 170, 160, 255))
    empty.disc(125, 110, 18, WHITE)
    empty.save("repaper_hallNoMoreData@2x.png")


def my_red_packets():
    # The user's red packets: the red header, the drop-down arrow, the gain and loss faces and the
    # kind icons of the rows.
    head = Canvas(640, 440)
    for y in range(440):
        t = y / 439.0
        head.rect(0, y, 640, y + 1, (int(241 - 25 * t), int(86 - 20 * t), int(65 - 15 * t), 255))
    head.save("redpaper_myredhead@2x.png")
    pull = Canvas(20, 12)
    for row in range(6):
        pull.rect(4 + row, 3 + row, 16 - row, 4 + row, WHITE)
    pull.save("myredpaper_pull@2x.png")
    for name, smile in (("myrepaper_yes", True), ("myrepaper_no", False)):
        c = Canvas(120, 120)
        c.disc(60, 60, 56, GOLD)
        c.disc(42, 48, 7, RED)
        c.disc(78, 48, 7, RED)
        for k in range(21):
            x = 38 + 2.2 * k
            bend = (1 - ((k - 10) / 10.0) ** 2) * 12
            c.disc(x, 80 + (bend if smile else 12 - bend), 3, RED)
        c.save(name + "@2x.png")
    for name, colour in (("myRedPaper_person_icon", RED), ("myRedPaper_time_icon", (255, 140, 40, 255))):
        c = Canvas(34, 34)
        c.rect(6, 2, 28, 32, colour)
        c.disc(17, 12, 5, GOLD)
        c.save(name + "@2x.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    background()
    introduction()
    close()
    boxes()
    hints()
    arrows()
    opening()
    refresh()
    network_error()
    sharing()
    share_icons()
    detail()
    share_picture()
    hall()
    my_red_packets()
