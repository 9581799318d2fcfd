#!/usr/bin/env python3
"""Writes the stand-in skin DLL's images (standard library only) into the folder given
as the first argument; the build runs it, nothing is committed.

shadow25.png:  a 25 x 25 soft frame, transparent in the middle (the dialog shadow).
frame21.png:   a 21 x 21 frame for the default shadow frame.
block.png:     a 4 x 4 solid block for a plain skin.
xv_logo.png:   the 16 x 16 product logo of small title bars.
xv_close.png:  a close cross in four 20 x 20 states (normal, hover, pushed, disabled).
xv_guide_*.png: 48 x 48 pictures of the quit guide's offers, one per page the offers name.

Shapes are sampled 4 x 4 times per pixel, so their edges are smooth.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The PNG writer of the UI core test fixtures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "zywin", "core", "fixtures"))
from make_fixtures import png_rgba  # noqa: E402

GREEN = (0x24, 0xCB, 0x99)
WHITE = (0xFF, 0xFF, 0xFF)
SAMPLES = 4


def frame(size, depth):
    """A shadow frame: darkest at the window's edge, fading out with the square of the
    distance, round about the corners; transparent under the window."""
    inner = size - 1 - depth

    def pixel(x, y):
        dx = max(depth - x, 0, x - inner)
        dy = max(depth - y, 0, y - inner)
        if dx == 0 and dy == 0:
            return (0, 0, 0, 0)
        fade = max(0.0, 1 - math.hypot(dx, dy) / (depth + 1))
        return (0, 0, 0, int(round(80 * fade * fade)))
    return pixel


# Shapes: functions (x, y) -> bool over continuous coordinates.
def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return left <= x <= right and top <= y <= bottom and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def segment(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def polygon(points):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def coverage(shape, x, y):
    hits = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            if shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def draw(width, height, layers):
    """layers: (shape, (r, g, b)) painted in order over a transparent canvas."""
    def pixel(x, y):
        r = g = b = a = 0.0
        for shape, colour in layers:
            c = coverage(shape, x, y)
            if c == 0:
                continue
            # Source over, straight alpha.
            out_a = c + a * (1 - c)
            r = (colour[0] * c + r * a * (1 - c)) / out_a
            g = (colour[1] * c + g * a * (1 - c)) / out_a
            b = (colour[2] * c + b * a * (1 - c)) / out_a
            a = out_a
        return (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))
    return pixel


def strip(cell, pixel_of_state):
    return lambda x, y: pixel_of_state(x // cell)(x % cell, y)


def logo():
    return draw(16, 16, [(rounded_rect(0, 0, 16, 16, 4), GREEN), (ring(8, 8, 5, 2.6), WHITE)])


def close_cross():
    cross = union(segment(5, 5, 15, 15, 1.6), segment(15, 5, 5, 15, 1.6))
    colours = [(0x99, 0x99, 0x99), (0x55, 0x55, 0x55), (0x33, 0x33, 0x33), (0xCC, 0xCC, 0xCC)]
    states = [draw(20, 20, [(cross, c)]) for c in colours]
    return strip(20, lambda state: states[state])


def guide(symbol):
    """A green disc with a white symbol."""
    return draw(48, 48, [(disc(24, 24, 23), GREEN), (symbol, WHITE)])


def check_mark():
    return union(segment(14, 25, 21, 32, 4), segment(21, 32, 34, 17, 4))


def trash_can():
    body = minus(polygon([(15, 18), (33, 18), (31, 36), (17, 36)]), polygon([(18, 21), (30, 21), (28.5, 33), (19.5, 33)]))
    lid = union(rounded_rect(12, 14, 36, 17, 1), rounded_rect(20, 11, 28, 14.5, 1))
    return union(body, lid, segment(22, 23, 22, 31, 1.6), segment(26, 23, 26, 31, 1.6))


def shield():
    outline = polygon([(24, 11), (35, 15), (34, 26), (24, 37), (14, 26), (13, 15)])
    inner = polygon([(24, 14.5), (32, 17.5), (31, 25), (24, 33), (17, 25), (16, 17.5)])
    return union(minus(outline, inner), check_mark_small())


def check_mark_small():
    return union(segment(19.5, 23.5, 23, 27, 2.4), segment(23, 27, 28.5, 20.5, 2.4))


def disk():
    case = minus(rounded_rect(13, 15, 35, 33, 3), rounded_rect(16, 18, 32, 30, 1.5))
    return union(case, disc(28, 26, 1.8), segment(18, 22, 26, 22, 2))


def write(folder, name, width, height, pixel):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(png_rgba(width, height, pixel))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(folder, exist_ok=True)
    write(folder, "shadow25.png", 25, 25, frame(25, 12))
    write(folder, "frame21.png", 21, 21, frame(21, 9))
    write(folder, "block.png", 4, 4, lambda x, y: (0x20, 0x80, 0xC0, 255))
    write(folder, "xv_logo.png", 16, 16, logo())
    write(folder, "xv_close.png", 80, 20, close_cross())
    for name, symbol in (("healthcheck", check_mark()), ("trashclean", trash_can()),
                         ("privacyclean", shield()), ("sysslim", disk())):
        write(folder, "xv_guide_%s.png" % name, 48, 48, guide(symbol))


if __name__ == "__main__":
    main()
