"""The front end's sprites: the splash artwork, the day cards with their lock and highlight, and
the menu's icons (settings, video, more games, paging chevrons, music, volume, check).

Called from make_sprites.py, which owns the PNG writer and the distance functions.
"""
import math
import random

from make_sprites import circle, polygon, rounded_box, segment, write_png

WHITE = (255, 255, 255, 255)


def gear(x, y):
    r = math.hypot(x - 32, y - 32)
    a = math.atan2(y - 32, x - 32)
    teeth = 22 + 6 * (1 if math.cos(8 * a) > 0.2 else 0)
    return max(r - teeth, -(r - 9))


def icons(save):
    save("gear", 64, 64, [(gear, WHITE)])
    # A screen with a play triangle: the rewarded video.
    save("video", 64, 64, [
        (lambda x, y: max(rounded_box(x, y, 32, 32, 28, 22, 6), -rounded_box(x, y, 32, 32, 23, 17, 3)), WHITE),
        (lambda x, y: polygon(x, y, [(26, 21), (44, 32), (26, 43)]), WHITE),
    ])
    # Four tiles: more games.
    save("more", 64, 64, [
        (lambda x, y: min(rounded_box(x, y, 20, 20, 11, 11, 3), rounded_box(x, y, 44, 20, 11, 11, 3),
                          rounded_box(x, y, 20, 44, 11, 11, 3), rounded_box(x, y, 44, 44, 11, 11, 3)), WHITE),
    ])
    save("chevron_right", 64, 64, [
        (lambda x, y: min(segment(x, y, 24, 12, 44, 32, 6), segment(x, y, 44, 32, 24, 52, 6)), WHITE)])
    save("chevron_left", 64, 64, [
        (lambda x, y: min(segment(x, y, 40, 12, 20, 32, 6), segment(x, y, 20, 32, 40, 52, 6)), WHITE)])
    save("music", 64, 64, [
        (lambda x, y: min(circle(x, y, 20, 48, 9), circle(x, y, 46, 42, 9), segment(x, y, 28, 48, 28, 12, 3),
                          segment(x, y, 54, 42, 54, 8, 3), polygon(x, y, [(26, 10), (56, 4), (56, 14), (26, 20)])), WHITE)])
    save("volume", 64, 64, [
        (lambda x, y: polygon(x, y, [(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)]), WHITE),
        (lambda x, y: max(abs(circle(x, y, 34, 32, 14)) - 3, 36 - x), WHITE),
        (lambda x, y: max(abs(circle(x, y, 34, 32, 24)) - 3, 38 - x), WHITE),
    ])
    save("check", 64, 64, [(lambda x, y: min(segment(x, y, 12, 34, 26, 48, 6), segment(x, y, 26, 48, 52, 16, 6)), WHITE)])
    save("close", 64, 64, [(lambda x, y: min(segment(x, y, 16, 16, 48, 48, 6), segment(x, y, 48, 16, 16, 48, 6)), WHITE)])
    save("door", 64, 64, [
        (lambda x, y: max(rounded_box(x, y, 26, 32, 16, 26, 3), -rounded_box(x, y, 26, 32, 11, 21, 1)), WHITE),
        (lambda x, y: min(segment(x, y, 30, 32, 56, 32, 4), polygon(x, y, [(50, 22), (60, 32), (50, 42)])), WHITE),
    ])


def day_cards(save):
    # A day card: a rounded card, white so each kind of day tints its own.
    save("day_card", 140, 180, [
        (lambda x, y: rounded_box(x, y, 70, 90, 69, 89, 18), (200, 200, 200, 255)),
        (lambda x, y: rounded_box(x, y, 70, 88, 66, 85, 16), WHITE),
    ])
    # The lock overlay: the card darkened, a padlock in the middle.
    save("day_lock", 140, 180, [
        (lambda x, y: rounded_box(x, y, 70, 90, 69, 89, 18), (16, 20, 26, 190)),
        (lambda x, y: max(abs(rounded_box(x, y, 70, 48, 18, 20, 16)) - 5, y - 54), (236, 236, 236, 255)),
        (lambda x, y: rounded_box(x, y, 70, 74, 28, 22, 5), (236, 236, 236, 255)),
        (lambda x, y: min(circle(x, y, 70, 70, 6), rounded_box(x, y, 70, 80, 3, 8, 1)), (16, 20, 26, 255)),
    ])
    # The highlight frame on the chosen day: a bright outline just inside the card's edge.
    save("day_frame", 140, 180, [(lambda x, y: abs(rounded_box(x, y, 70, 90, 65, 85, 16)) - 4, WHITE)])


def splash(path):
    """The splash picture: the city at dusk, lit windows, and the man on his bench by the kerb."""
    w, h = 480, 270
    rng = random.Random(11)
    # Flat shapes with their bounding boxes, painted in order: (x0, y0, x1, y1, sdf, colour).
    shapes = []

    def add(box, sdf, colour):
        shapes.append((box, sdf, colour))

    add((372, 96, 428, 152), lambda x, y: circle(x, y, 400, 124, 26), (255, 196, 120, 255))
    for layer, (base, top, colour, lit) in enumerate([(210, 90, (74, 60, 92, 255), (255, 214, 140, 140)),
                                                      (222, 120, (46, 40, 62, 255), (255, 220, 150, 230))]):
        x = -10
        while x < w:
            bw = rng.randint(34, 64) if layer else rng.randint(26, 48)
            bh = rng.randint(top, base - 30)
            add((x, bh, x + bw, base + 1), (lambda x0, y0, x1, y1: lambda px, py: max(x0 - px, px - x1, y0 - py, py - y1))(
                x, bh, x + bw, base), colour)
            for wy in range(bh + 8, base - 12, 14):
                for wx in range(x + 6, x + bw - 8, 12):
                    if rng.random() < (0.55 if layer else 0.35):
                        add((wx, wy, wx + 6, wy + 8),
                            (lambda a, b: lambda px, py: max(a - px, px - a - 6, b - py, py - b - 8))(wx, wy), lit)
            x += bw + rng.randint(0, 6)
    # Pavement and road.
    add((0, 218, w, 236), lambda x, y: max(218 - y, y - 236), (150, 144, 136, 255))
    add((0, 236, w, h), lambda x, y: 236 - y, (48, 50, 56, 255))
    for k in range(0, w, 48):
        add((k + 8, 250, k + 32, 254), (lambda a: lambda x, y: max(a + 8 - x, x - a - 32, 250 - y, y - 254))(k),
            (220, 214, 196, 255))
    # A street lamp with its glow.
    add((96, 150, 170, 190), lambda x, y: circle(x, y, 126, 162, 30), (255, 236, 170, 60))
    add((118, 150, 134, 222), lambda x, y: min(segment(x, y, 126, 222, 126, 158, 2.5), segment(x, y, 126, 158, 120, 156, 2)),
        (40, 40, 46, 255))
    add((116, 154, 136, 166), lambda x, y: rounded_box(x, y, 126, 160, 8, 4, 2), (255, 240, 190, 255))
    # The bench and the man on it, in his brown coat and grey beanie.
    bench = (70, 60, 52, 255)
    add((190, 192, 290, 222), lambda x, y: min(rounded_box(x, y, 240, 206, 46, 3, 1), rounded_box(x, y, 240, 194, 46, 3, 1),
                                               segment(x, y, 200, 206, 198, 222, 2), segment(x, y, 280, 206, 282, 222, 2)),
        bench)
    add((222, 170, 262, 222), lambda x, y: min(rounded_box(x, y, 242, 208, 12, 6, 3), segment(x, y, 250, 210, 256, 221, 3.5)),
        (46, 48, 54, 255))
    add((224, 166, 258, 206), lambda x, y: rounded_box(x, y, 240, 188, 13, 18, 7), (123, 94, 59, 255))
    add((236, 176, 256, 206), lambda x, y: segment(x, y, 246, 182, 252, 198, 4), (104, 78, 48, 255))
    add((232, 150, 252, 172), lambda x, y: circle(x, y, 241, 162, 8), (217, 162, 122, 255))
    add((230, 146, 254, 164), lambda x, y: max(circle(x, y, 241, 160, 9), y - 158), (74, 78, 87, 255))
    add((228, 168, 256, 176), lambda x, y: rounded_box(x, y, 241, 172, 10, 3, 1.5), (139, 46, 46, 255))
    # A coin in the gutter catching the lamp light.
    add((298, 214, 312, 228), lambda x, y: circle(x, y, 305, 221, 5), (247, 200, 60, 255))

    top_sky, low_sky = (38, 44, 84), (232, 132, 92)
    rows = []
    ss = 2
    for y in range(h):
        t = min(1.0, y / 210.0)
        sky = tuple(int(top_sky[i] + (low_sky[i] - top_sky[i]) * t * t) for i in range(3))
        row = []
        for x in range(w):
            here = [s for s in shapes if s[0][0] - 1 <= x <= s[0][2] + 1 and s[0][1] - 1 <= y <= s[0][3] + 1]
            acc = [0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    fx, fy = x + (sx + 0.5) / ss, y + (sy + 0.5) / ss
                    col = [c / 255.0 for c in sky]
                    for _, sdf, c in here:
                        if sdf(fx, fy) <= 0.0:
                            a = c[3] / 255.0
                            col = [c[i] / 255.0 * a + col[i] * (1 - a) for i in range(3)]
                    for i in range(3):
                        acc[i] += col[i]
            row.append(tuple(int(round(acc[i] / (ss * ss) * 255)) for i in range(3)) + (255,))
        rows.append(row)
    write_png(path, w, h, rows)


def draw(save, out):
    import os
    icons(save)
    day_cards(save)
    splash(os.path.join(out, "splash.png"))
    print("sprites/splash.png")
