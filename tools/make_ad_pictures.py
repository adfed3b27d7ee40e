#!/usr/bin/env python3
"""Writes the desktop host's sample advertisement pictures, assets/host/pictures/*.png.

The host simulator serves them from a loopback web server, so the game's native-ad views
download real pictures on the desktop. Flat posters drawn pixel by pixel: a sunset street, a
noodle bowl, a drink, three tiles, an app icon and a video still. No text: the cards carry theirs.
"""
import argparse
import math
import os
import sys

from make_sprites import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "host", "pictures")


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


def picture(name, w, h, paint):
    rows = [[paint(x, y, w, h) for x in range(w)] for y in range(h)]
    write_png(os.path.join(OUT, name + ".png"), w, h, rows)
    print("host/pictures/%s.png" % name)


def street(x, y, w, h):
    sky = mix((255, 176, 102), (86, 70, 140), y / (h * 0.75))
    if math.hypot(x - w * 0.7, y - h * 0.45) < h * 0.16:
        sky = (255, 226, 140, 255)
    # Blocks of houses against the sky, a little taller towards the middle.
    column = x // (w // 10)
    top = h * (0.42 + 0.18 * math.sin(column * 1.7) ** 2)
    if y > top:
        sky = (58, 52, 78, 255) if column % 2 else (72, 62, 92, 255)
        if (x % 24) in range(6, 14) and (int(y) % 28) in range(8, 18) and y < h * 0.8:
            sky = (255, 214, 120, 255)
    if y > h * 0.8:
        sky = (58, 61, 66, 255)
        if abs(y - h * 0.9) < 3 and (x // 30) % 2 == 0:
            sky = (232, 228, 216, 255)
    return sky


def noodles(x, y, w, h):
    colour = mix((246, 224, 180), (226, 140, 90), y / h)
    d = math.hypot((x - w / 2) / (w * 0.34), (y - h * 0.56) / (h * 0.36))
    if d < 1.0 and y > h * 0.5:
        colour = (196, 52, 46, 255)
    if abs(y - h * 0.52) < h * 0.05 and abs(x - w / 2) < w * 0.34:
        colour = (240, 206, 120, 255)
    for i in range(4):
        if abs(y - (h * 0.1 + i * 5)) < 2 and w * 0.55 < x < w * 0.9 - i * 12:
            colour = (120, 80, 50, 255)
    return colour


def drink(x, y, w, h):
    colour = mix((120, 210, 230), (40, 120, 190), y / h)
    if abs(x - w / 2) < w * 0.16 - (y - h * 0.2) * 0.05 and h * 0.2 < y < h * 0.9:
        colour = (250, 250, 255, 255) if y < h * 0.32 else (255, 140, 60, 255)
    if abs(x - w * 0.56) < 3 and h * 0.05 < y < h * 0.3:
        colour = (230, 60, 80, 255)
    return colour


def tile(hue):
    def paint(x, y, w, h):
        colour = mix(hue, (255, 255, 255), 0.25 + 0.25 * (y / h))
        if math.hypot(x - w / 2, y - h / 2) < min(w, h) * 0.3:
            colour = mix(hue, (0, 0, 0), 0.25)
        return colour
    return paint


def app_icon(x, y, w, h):
    r = w * 0.2
    qx = max(abs(x - w / 2) - (w / 2 - r), 0)
    qy = max(abs(y - h / 2) - (h / 2 - r), 0)
    if math.hypot(qx, qy) > r:
        return (0, 0, 0, 0)
    colour = mix((95, 138, 139), (40, 80, 90), y / h)
    if math.hypot(x - w / 2, y - h / 2) < w * 0.28:
        colour = (240, 190, 60, 255)
    if math.hypot(x - w / 2, y - h / 2) < w * 0.18:
        colour = (214, 160, 40, 255)
    return colour


def video_still(x, y, w, h):
    colour = street(x, y, w, h)
    colour = mix(colour, (0, 0, 0), 0.35)
    cx, cy = w / 2, h / 2
    if math.hypot(x - cx, y - cy) < h * 0.18:
        colour = (250, 250, 250, 230)
        # A play triangle pointing right.
        if x > cx - h * 0.06 and abs(y - cy) < (cx + h * 0.09 - x) * 0.6:
            colour = (40, 40, 40, 255)
    return colour


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Writes the desktop host's sample advertisement pictures.")
    parser.add_argument("--out", help="the assets folder to write into (default: the repository's)")
    out = parser.parse_args().out
    if out:
        OUT = os.path.join(out, "host", "pictures")
    os.makedirs(OUT, exist_ok=True)
    picture("poster_street", 640, 360, street)
    picture("poster_noodles", 640, 360, noodles)
    picture("small_drink", 240, 180, drink)
    for i, hue in enumerate([(224, 96, 80), (90, 160, 90), (80, 120, 210)], start=1):
        picture("tile_%d" % i, 200, 150, tile(hue))
    picture("app_icon", 128, 128, app_icon)
    picture("video_still", 640, 360, video_still)
    return 0


if __name__ == "__main__":
    sys.exit(main())
