#!/usr/bin/env python3
"""Draws the seven component palette bitmaps (24 x 24, 16 colours, 4 bits a pixel) and writes
them as BMP files: python3 palettegen.py OUTDIR. The pictures are drawn from fixed shapes and
pixel tables, so every run writes the same bytes. The bottom-left pixel is the background."""

import math
import struct
import sys

SIZE = 24

# The 16 colours of the classic palette, with the letters the pixel tables use.
PALETTE = [
    ("k", 0x000000), ("m", 0x800000), ("g", 0x008000), ("o", 0x808000),
    ("n", 0x000080), ("p", 0x800080), ("t", 0x008080), (".", 0xC0C0C0),
    ("d", 0x808080), ("r", 0xFF0000), ("l", 0x00FF00), ("y", 0xFFFF00),
    ("b", 0x0000FF), ("f", 0xFF00FF), ("c", 0x00FFFF), ("w", 0xFFFFFF),
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}


class Picture:
    def __init__(self):
        self.pixels = [["."] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            t = i / steps if steps else 0
            self.put(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), colour)

    def disc(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def table(self, x0, y0, rows):
        """Copies a pixel table; spaces leave what is below."""
        for dy, row in enumerate(rows):
            for dx, colour in enumerate(row):
                if colour != " ":
                    self.put(x0 + dx, y0 + dy, colour)


def cube(p, x, y):
    """A lit cube, 9 pixels across, with its top-left corner at (x, y)."""
    for i in range(3):
        p.line(x + 3 - i, y + i, x + 9 - i, y + i, "c")
    p.rect(x, y + 3, x + 6, y + 9, "t")
    for i in range(3):
        p.line(x + 7 + i, y + 3 - i, x + 7 + i, y + 9 - i, "n")


def view():
    """A small window showing a cube."""
    p = Picture()
    p.rect(1, 2, 22, 21, "d")
    p.rect(2, 3, 21, 5, "n")
    p.rect(18, 3, 20, 5, ".")
    p.rect(2, 6, 21, 20, "k")
    cube(p, 6, 9)
    return p


def world():
    """A globe: sea, two land masses, a meridian and the equator."""
    p = Picture()
    p.disc(11.5, 11.5, 10.5, "b")
    p.table(4, 4, ["  ggg     ",
                   " ggggg    ",
                   "gglggg    ",
                   " gggg     ",
                   "  gg      ",
                   "   gg     "])
    p.table(12, 10, ["  ggg  ",
                     " gglggg",
                     "gggggg ",
                     " gggg  ",
                     "  ggg  ",
                     "   g   "])
    for y in range(1, 23):
        if p.pixels[y][11] != ".":
            p.put(11, y, "c")
    for x in range(1, 23):
        if p.pixels[11][x] != ".":
            p.put(x, 11, "c")
    for y in range(SIZE):
        for x in range(SIZE):
            if p.pixels[y][x] != "." and (x - 11.5) ** 2 + (y - 11.5) ** 2 > 9.6 ** 2:
                p.put(x, y, "n")
    return p


def text():
    """The letters "3D", drawn twice: an olive body behind a yellow face."""
    letters = ["yyyyyy  yyyyyy ",
               "yyyyyyy yyyyyyy",
               "     yy yy   yy",
               "     yy yy   yy",
               "  yyyyy yy   yy",
               "  yyyyy yy   yy",
               "     yy yy   yy",
               "     yy yy   yy",
               "yyyyyyy yyyyyyy",
               "yyyyyy  yyyyyy "]
    p = Picture()
    for depth in (3, 2, 1):
        p.table(4 + depth, 6 + depth, [row.replace("y", "o") for row in letters])
    p.table(4, 6, letters)
    return p


def panel():
    """A panel with a caption bar and its button, casting a shadow."""
    p = Picture()
    p.rect(4, 5, 22, 21, "d")
    p.rect(1, 2, 19, 18, "w")
    p.frame(1, 2, 19, 18, "k")
    p.rect(2, 3, 18, 6, "n")
    p.line(4, 5, 10, 5, "w")
    p.rect(14, 3, 17, 6, ".")
    p.frame(14, 3, 17, 6, "k")
    p.line(15, 5, 16, 5, "k")
    p.line(4, 9, 15, 9, "d")
    p.line(4, 12, 13, 12, "d")
    p.line(4, 15, 15, 15, "d")
    return p


def wallpaper():
    """A wall of bricks in staggered courses."""
    p = Picture()
    p.rect(0, 0, 23, 23, "d")
    for course in range(6):
        y = course * 4
        shift = 0 if course % 2 == 0 else 4
        for start in range(-8, SIZE, 8):
            x = start + shift
            p.rect(x, y, x + 6, y + 2, "m")
            p.line(x, y, x + 5, y, "r")
    p.rect(0, 23, 0, 23, ".")
    return p


def figure(p):
    """A standing human figure in the middle of the picture."""
    p.table(9, 0, [" tttt ",
                   "tttttt",
                   "tttttt",
                   "tttttt",
                   " tttt "])
    p.rect(11, 5, 12, 6, "t")
    p.rect(9, 7, 14, 14, "t")
    for dx in (0, 1):
        p.line(8 - dx, 7, 5 - dx, 14, "t")
        p.line(15 + dx, 7, 18 + dx, 14, "t")
    p.rect(9, 15, 10, 22, "t")
    p.rect(13, 15, 14, 22, "t")
    p.line(11, 7, 11, 14, "c")


def man_view():
    """A figure."""
    p = Picture()
    figure(p)
    return p


def man_container():
    """A figure with markers placed on it."""
    p = Picture()
    figure(p)
    for x, y, colour in [(11, 2, "r"), (4, 13, "y"), (18, 13, "y"), (10, 10, "r"), (13, 19, "l")]:
        p.rect(x, y, x + 1, y + 1, colour)
    p.put(0, 23, ".")
    return p


PICTURES = {
    "tqv3dview": view,
    "tqv3dworld": world,
    "tqv3dtext": text,
    "tqvpanel": panel,
    "tqvwallpaper": wallpaper,
    "tqv3dmanview": man_view,
    "tqv3dmancontainer": man_container,
}


def bmp_bytes(picture):
    """A 4-bit BMP file: file header, info header, 16 palette entries, rows bottom-up."""
    row_bytes = (SIZE * 4 + 31) // 32 * 4
    image = bytearray()
    for y in reversed(range(SIZE)):
        row = picture.pixels[y]
        packed = bytes(INDEX[row[x]] << 4 | INDEX[row[x + 1]] for x in range(0, SIZE, 2))
        image += packed.ljust(row_bytes, b"\0")
    palette = b"".join(struct.pack("<BBBB", rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16, 0)
                       for _, rgb in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(image), 2835, 2835, 16, 16)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + palette + bytes(image)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: palettegen.py OUTDIR")
    for name, draw in PICTURES.items():
        with open(f"{sys.argv[1]}/{name}.bmp", "wb") as out:
            out.write(bmp_bytes(draw()))


if __name__ == "__main__":
    main()
