#!/usr/bin/env python3
"""Draws the device lock's and the launch picture's images (our own, simple shapes) into Resources/."""
import importlib.util, os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("loginpics", os.path.join(HERE, "make-login-pictures.py"))
pics = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pics)
png, hexc, circle, ring, union, minus, seg, rrect = (
    pics.png, pics.hexc, pics.circle, pics.ring, pics.union, pics.minus, pics.seg, pics.rrect)
R = pics.ROOT
BLUE = hexc("2e8ffd")
GREY = hexc("c8ccd2")
SLATE = hexc("353d44")


def finger(x, y):
    # Concentric arcs of a fingertip, open at the bottom.
    for r in (0.12, 0.22, 0.32, 0.42):
        d = ((x - 0.5) ** 2 + (y - 0.55) ** 2) ** 0.5
        if abs(d - r) < 0.025 and (y < 0.72 or abs(x - 0.5) > 0.18):
            return True
    return False


def avatar(x, y):
    return circle(0.5, 0.38, 0.18)(x, y) or (circle(0.5, 1.0, 0.38)(x, y) and y < 0.92)


def main():
    png(f"{R}/touchID_midFinger@2x.png", 140, 140, [(circle(0.5, 0.5, 0.5), hexc("eaf3ff")), (finger, BLUE)])
    png(f"{R}/gesture_patternindicator_grid_normal@2x.png", 26, 26, [(ring(0.5, 0.5, 0.48, 0.1), GREY)])
    png(f"{R}/gesture_patternindicator_grid_focused@2x.png", 26, 26, [(circle(0.5, 0.5, 0.48), BLUE)])
    for name in ("userDefaultAvatar", "assert_newguideFace"):
        png(f"{R}/{name}@2x.png", 130, 130, [(circle(0.5, 0.5, 0.5), hexc("dfe6ee")), (avatar, hexc("9aa7b4"))])
    png(f"{R}/alert_textfeild_bg@2x.png", 480, 70, [
        (rrect(0.0, 0.0, 1.0, 1.0, 0.02, 480 / 70), hexc("d7dbe0")),
        (rrect(0.004, 0.03, 0.996, 0.97, 0.018, 480 / 70), hexc("ffffff"))])
    png(f"{R}/common_back_icon@2x.png", 24, 42, [(union(seg(0.8, 0.1, 0.2, 0.5, 0.12, 42 / 24),
                                                         seg(0.2, 0.5, 0.8, 0.9, 0.12, 42 / 24)), SLATE)])
    # The launch pictures: the brand's blue with a white ring, one per screen class.
    for name, w, h in (("LaunchImage-700", 160, 240), ("LaunchImage-700-568h", 160, 284),
                       ("LaunchImage-800-667h", 188, 334), ("LaunchImage-800-Portrait-736h", 207, 368)):
        png(f"{R}/{name}@2x.png", w, h, [(lambda x, y: True, BLUE),
                                         (ring(0.5, 0.4, 0.18, 0.03), hexc("ffffff"))], ss=1)


if __name__ == "__main__":
    main()
