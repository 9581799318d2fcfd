#!/usr/bin/env python3
"""Writes the stand-in skin DLL's images (standard library only); the files are committed.

shadow25.png: a 25 x 25 soft frame, transparent in the middle (the dialog shadow).
frame21.png:  a 21 x 21 frame for the default shadow frame.
block.png:    a 4 x 4 solid block for a plain skin.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The PNG writer of the UI core test fixtures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "zywin", "core", "fixtures"))
from make_fixtures import png_rgba  # noqa: E402


def frame(size, depth):
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        alpha = 0 if edge >= depth else int(80 * (edge + 1) / depth)
        return (0, 0, 0, alpha)
    return pixel


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("shadow25.png", png_rgba(25, 25, frame(25, 12)))
write("frame21.png", png_rgba(21, 21, frame(21, 9)))
write("block.png", png_rgba(4, 4, lambda x, y: (0x20, 0x80, 0xC0, 255)))
