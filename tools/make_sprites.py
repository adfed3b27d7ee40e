#!/usr/bin/env python3
"""Draws the game's UI sprites as PNG files under assets/sprites/.

Shapes are described by signed distance functions and sampled with 4x4 supersampling, so the
edges are smooth at any size the HUD shows them. Only the standard library is used (zlib and
struct write the PNG), so anyone can remake the sprites with `python3 tools/make_sprites.py`.
Most sprites are white or light grey: the scene tints them with the Image colour.
"""
import argparse
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def write_png(path, w, h, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) in 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- distance functions: negative inside, in pixels ---------------------------------------

def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def segment(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - r


def polygon(px, py, pts):
    """Signed distance to a simple polygon."""
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, segment(px, py, ax, ay, bx, by, 0.0))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def render(w, h, layers):
    """layers: list of (sdf(x, y) -> float, (r, g, b, a)); later layers paint over earlier ones."""
    rows = []
    ss = 4
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    fx = x + (sx + 0.5) / ss
                    fy = y + (sy + 0.5) / ss
                    col = (0.0, 0.0, 0.0, 0.0)
                    for sdf, c in layers:
                        if sdf(fx, fy) <= 0.0:
                            # premultiplied "over"
                            a = c[3] / 255.0
                            col = tuple(c[i] / 255.0 * a + col[i] * (1 - a) for i in range(3)) + (a + col[3] * (1 - a),)
                    for i in range(4):
                        acc[i] += col[i]
            n = ss * ss
            a = acc[3] / n
            if a > 0:
                row.append(tuple(int(round(min(1.0, acc[i] / n / a) * 255)) for i in range(3)) + (int(round(a * 255)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def save(name, w, h, layers):
    write_png(os.path.join(OUT, name + ".png"), w, h, render(w, h, layers))
    print("sprites/" + name + ".png")


WHITE = (255, 255, 255, 255)


def items(save):
    crust, crumb = (196, 132, 62, 255), (240, 212, 160, 255)
    save("item_bread", 96, 96, [
        (lambda x, y: min(rounded_box(x, y, 48, 58, 38, 22, 10), circle(x, y, 48, 40, 30)), crust),
        (lambda x, y: min(segment(x, y, 32, 36, 40, 52, 2.5), segment(x, y, 48, 32, 56, 50, 2.5),
                          segment(x, y, 62, 36, 68, 50, 2.5)), crumb),
    ])
    save("item_apple", 96, 96, [
        (lambda x, y: min(circle(x, y, 36, 56, 26), circle(x, y, 60, 56, 26)), (210, 38, 42, 255)),
        (lambda x, y: segment(x, y, 48, 32, 52, 14, 3), (100, 66, 36, 255)),
        (lambda x, y: max(circle(x, y, 62, 20, 10), -circle(x, y, 56, 28, 10)), (86, 160, 58, 255)),
        (lambda x, y: circle(x, y, 34, 48, 6), (246, 130, 124, 255)),
    ])
    save("item_water", 96, 96, [
        (lambda x, y: min(rounded_box(x, y, 48, 58, 18, 32, 8), polygon(x, y, [(38, 30), (58, 30), (54, 18), (42, 18)])),
         (150, 206, 240, 255)),
        (lambda x, y: rounded_box(x, y, 48, 13, 8, 5, 2), (40, 96, 200, 255)),
        (lambda x, y: rounded_box(x, y, 48, 58, 18, 9, 1), (40, 96, 200, 255)),
    ])
    save("item_shoe", 96, 96, [
        (lambda x, y: min(rounded_box(x, y, 50, 62, 38, 12, 8), rounded_box(x, y, 30, 44, 16, 22, 6)), (120, 72, 40, 255)),
        (lambda x, y: rounded_box(x, y, 50, 74, 40, 5, 3), (40, 30, 24, 255)),
        (lambda x, y: min(segment(x, y, 36, 40, 46, 44, 1.8), segment(x, y, 36, 48, 48, 52, 1.8)), (236, 224, 200, 255)),
    ])
    save("item_coat", 96, 96, [
        (lambda x, y: min(polygon(x, y, [(30, 12), (66, 12), (80, 84), (16, 84)]),
                          segment(x, y, 28, 18, 12, 70, 8), segment(x, y, 68, 18, 84, 70, 8)), (70, 84, 120, 255)),
        (lambda x, y: segment(x, y, 48, 16, 48, 84, 1.5), (40, 48, 72, 255)),
        (lambda x, y: min(circle(x, y, 54, 34, 3), circle(x, y, 54, 50, 3), circle(x, y, 54, 66, 3)), (230, 200, 90, 255)),
    ])
    save("item_can", 96, 96, [
        (lambda x, y: rounded_box(x, y, 48, 50, 24, 32, 5), (176, 180, 186, 255)),
        (lambda x, y: rounded_box(x, y, 48, 50, 24, 16, 1), (200, 50, 40, 255)),
        (lambda x, y: rounded_box(x, y, 48, 50, 12, 6, 2), (250, 230, 200, 255)),
    ])
    save("item_banana", 96, 96, [
        (lambda x, y: max(circle(x, y, 48, 24, 52), -circle(x, y, 48, 8, 50), 18 - y), (246, 208, 60, 255)),
        (lambda x, y: min(circle(x, y, 10, 42, 4), circle(x, y, 86, 42, 4)), (92, 66, 30, 255)),
    ])
    save("item_sandwich", 96, 96, [
        (lambda x, y: polygon(x, y, [(10, 70), (86, 70), (48, 18)]), (232, 200, 140, 255)),
        (lambda x, y: polygon(x, y, [(20, 66), (76, 66), (48, 28)]), (250, 236, 200, 255)),
        (lambda x, y: rounded_box(x, y, 48, 66, 34, 4, 2), (96, 180, 70, 255)),
        (lambda x, y: rounded_box(x, y, 48, 74, 38, 5, 2), (200, 72, 60, 255)),
    ])


def main():
    global OUT
    parser = argparse.ArgumentParser(description="Writes the game's sprites.")
    parser.add_argument("--out", help="the assets folder to write into (default: the repository's)")
    out = parser.parse_args().out
    if out:
        OUT = os.path.join(out, "sprites")
    os.makedirs(OUT, exist_ok=True)
    # Dialog panel: rounded corners, a light border band that the tint keeps lighter.
    save("panel", 128, 128, [
        (lambda x, y: rounded_box(x, y, 64, 64, 63, 63, 24), (225, 225, 225, 255)),
        (lambda x, y: rounded_box(x, y, 64, 64, 58, 58, 20), WHITE),
    ])
    # Dialog-sized panel: drawn at the dialogs' shape so the corners stay round when stretched.
    save("panel_wide", 330, 180, [
        (lambda x, y: rounded_box(x, y, 165, 90, 164, 89, 22), (214, 200, 178, 255)),
        (lambda x, y: rounded_box(x, y, 165, 90, 160, 85, 19), WHITE),
    ])
    # Garbage container icon for the rummaging days.
    save("bin", 64, 64, [
        (lambda x, y: rounded_box(x, y, 32, 38, 22, 20, 3), WHITE),
        (lambda x, y: rounded_box(x, y, 32, 14, 26, 4, 2), WHITE),
        (lambda x, y: rounded_box(x, y, 32, 8, 6, 3, 1), WHITE),
    ])
    # Button: a pill with a darker lower lip, so it reads as pressable.
    save("button", 192, 60, [
        (lambda x, y: rounded_box(x, y, 96, 31, 95, 28, 22), (170, 170, 170, 255)),
        (lambda x, y: rounded_box(x, y, 96, 28, 95, 26, 22), WHITE),
    ])
    # Round button (pause, objective).
    save("round_button", 96, 96, [
        (lambda x, y: circle(x, y, 48, 50, 46), (170, 170, 170, 255)),
        (lambda x, y: circle(x, y, 48, 47, 44), WHITE),
    ])
    # Bar background and fill: rounded ends.
    save("bar", 256, 40, [(lambda x, y: rounded_box(x, y, 128, 20, 127, 19, 19), WHITE)])
    # Coin: gold disc, darker rim, an embossed "$" made of strokes.
    gold, rim, mark = (247, 200, 60, 255), (196, 140, 24, 255), (200, 146, 30, 255)
    save("coin", 96, 96, [
        (lambda x, y: circle(x, y, 48, 48, 46), rim),
        (lambda x, y: circle(x, y, 48, 48, 38), gold),
        (lambda x, y: min(segment(x, y, 58, 34, 40, 34, 5), segment(x, y, 40, 34, 40, 47, 5),
                          segment(x, y, 40, 47, 56, 49, 5), segment(x, y, 56, 49, 56, 62, 5),
                          segment(x, y, 56, 62, 38, 62, 5), segment(x, y, 48, 26, 48, 70, 3.5)), mark),
    ])
    # Pause glyph: two bars.
    save("pause", 64, 64, [
        (lambda x, y: min(rounded_box(x, y, 22, 32, 7, 22, 3), rounded_box(x, y, 42, 32, 7, 22, 3)), WHITE),
    ])
    # Hunger: a bowl with steam.
    save("hunger", 64, 64, [
        (lambda x, y: max(circle(x, y, 32, 30, 24), 34 - y), WHITE),
        (lambda x, y: rounded_box(x, y, 32, 56, 12, 3, 2), WHITE),
        (lambda x, y: min(segment(x, y, 24, 8, 24, 26, 2.5), segment(x, y, 32, 4, 32, 26, 2.5),
                          segment(x, y, 40, 8, 40, 26, 2.5)), WHITE),
    ])
    # Thirst: a drop.
    save("thirst", 64, 64, [
        (lambda x, y: min(circle(x, y, 32, 40, 18), polygon(x, y, [(32, 4), (48, 34), (16, 34)])), WHITE),
    ])
    # Arrow pointing up (the pointer turns it towards the target).
    save("arrow", 96, 96, [
        (lambda x, y: polygon(x, y, [(48, 4), (90, 52), (62, 52), (62, 92), (34, 92), (34, 52), (6, 52)]), WHITE),
    ])
    # Marker: a map pin with a hole.
    save("marker", 80, 96, [
        (lambda x, y: max(min(circle(x, y, 40, 34, 30), polygon(x, y, [(14, 48), (66, 48), (40, 94)])),
                          -circle(x, y, 40, 34, 12)), WHITE),
    ])
    # Question mark for the objective button.
    save("question", 64, 64, [
        (lambda x, y: min(max(abs(circle(x, y, 32, 22, 13)) - 5, -(x - 32) if y > 24 else -1e9),
                          segment(x, y, 32, 34, 32, 42, 5), circle(x, y, 32, 54, 5.5)), WHITE),
    ])
    # Cardboard square seen from above: brown with fold lines.
    save("cardboard", 64, 64, [
        (lambda x, y: rounded_box(x, y, 32, 32, 30, 30, 3), (176, 132, 80, 255)),
        (lambda x, y: min(segment(x, y, 4, 32, 60, 32, 1.2), segment(x, y, 32, 4, 32, 60, 1.2)), (140, 100, 58, 255)),
    ])
    # Soft ring for free spots and the on-target marker glow.
    save("ring", 64, 64, [(lambda x, y: abs(circle(x, y, 32, 32, 26)) - 4, WHITE)])
    # Stick base and knob for the movement control.
    save("stick_base", 128, 128, [
        (lambda x, y: circle(x, y, 64, 64, 62), (255, 255, 255, 90)),
        (lambda x, y: abs(circle(x, y, 64, 64, 58)) - 3, (255, 255, 255, 200)),
    ])
    save("stick_knob", 64, 64, [(lambda x, y: circle(x, y, 32, 32, 30), WHITE)])
    # Star (police alert level).
    star = [(32 + (28 if i % 2 == 0 else 12) * math.sin(i * math.pi / 5),
             34 - (28 if i % 2 == 0 else 12) * math.cos(i * math.pi / 5)) for i in range(10)]
    save("star", 64, 64, [(lambda x, y: polygon(x, y, star), WHITE)])
    # A pointing hand for the tutorial: the index finger up, the fist below it, the thumb aside.
    save("hand", 96, 96, [
        (lambda x, y: min(rounded_box(x, y, 50, 66, 22, 20, 9), segment(x, y, 40, 14, 40, 52, 8),
                          segment(x, y, 28, 60, 20, 46, 7)), (255, 255, 255, 255)),
        (lambda x, y: min(segment(x, y, 52, 50, 52, 56, 1.2), segment(x, y, 62, 50, 62, 56, 1.2)), (190, 190, 190, 255)),
    ])
    # The action buttons' icons: an open hand with a coin above it (begging), and a container with
    # its lid thrown up and something coming out (rummaging). White, on the buttons' own colours.
    gold = (255, 213, 79, 255)
    save("beg", 96, 96, [
        (lambda x, y: min(max(circle(x, y, 48, 54, 30), 54 - y), segment(x, y, 20, 54, 76, 54, 5),
                          segment(x, y, 74, 56, 86, 44, 6)), WHITE),
        (lambda x, y: circle(x, y, 48, 28, 15), gold),
        (lambda x, y: circle(x, y, 48, 28, 9), (232, 176, 40, 255)),
    ])
    save("rummage", 96, 96, [
        (lambda x, y: rounded_box(x, y, 48, 66, 30, 22, 5), WHITE),
        (lambda x, y: segment(x, y, 14, 38, 64, 20, 5), WHITE),
        (lambda x, y: circle(x, y, 58, 36, 11), gold),
        (lambda x, y: min(segment(x, y, 34, 58, 34, 80, 2.5), segment(x, y, 48, 58, 48, 80, 2.5),
                          segment(x, y, 62, 58, 62, 80, 2.5)), (0, 0, 0, 90)),
    ])
    # Clock face.
    save("clock", 64, 64, [
        (lambda x, y: abs(circle(x, y, 32, 32, 26)) - 4, WHITE),
        (lambda x, y: min(segment(x, y, 32, 32, 32, 16, 3), segment(x, y, 32, 32, 43, 38, 3)), WHITE),
    ])
    # The timing game's zone marks: a tick on the zone to stop on, a cross on the others, so the
    # zones differ by shape as well as by colour.
    save("zone_tick", 64, 64, [(lambda x, y: min(segment(x, y, 12, 34, 26, 48, 5), segment(x, y, 26, 48, 52, 16, 5)),
                                WHITE)])
    save("zone_cross", 64, 64, [(lambda x, y: min(segment(x, y, 16, 16, 48, 48, 5), segment(x, y, 48, 16, 16, 48, 5)),
                                 WHITE)])
    # An eye, for the settings' colour-blind mode.
    lens = lambda x, y: max(circle(x, y, 32, 54, 36), circle(x, y, 32, 10, 36))
    save("eye", 64, 64, [(lambda x, y: abs(lens(x, y)) - 3, WHITE), (lambda x, y: circle(x, y, 32, 32, 8), WHITE)])
    # A globe, for the settings' language row.
    save("globe", 64, 64, [(lambda x, y: min(abs(circle(x, y, 32, 32, 26)) - 3,
                                             abs(max(circle(x, y, 20, 32, 22), circle(x, y, 44, 32, 22))) - 2.5,
                                             segment(x, y, 6, 32, 58, 32, 2.5), segment(x, y, 32, 6, 32, 58, 2.5)),
                            WHITE)])
    # A speech bubble with sound waves, for the sound cues: a caption stands in for a sound.
    save("caption", 64, 64, [
        (lambda x, y: min(abs(rounded_box(x, y, 32, 28, 26, 18, 8)) - 3, segment(x, y, 16, 44, 12, 56, 3)), WHITE),
        (lambda x, y: min(circle(x, y, 20, 28, 4), abs(circle(x, y, 20, 28, 11)) - 2.5 if x > 26 else 99,
                          abs(circle(x, y, 20, 28, 19)) - 2.5 if x > 33 else 99), WHITE)])
    # Loot from the garbage containers, in their own colours (the UI shows them untinted).
    items(save)
    # The splash, the menu and the day selection.
    import sprites_menu
    sprites_menu.draw(save, OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
