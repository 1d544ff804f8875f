#!/usr/bin/env python3
"""Draws the program's pictures and writes them as 16-colour files.

Bitmaps become uncompressed 4-bit BMP files named by resource number (bitmap_109.bmp), each also
drawn at twice the size for screens of two device pixels per pixel (bitmap_109@2x.bmp): circles
and letters there get the finer edges of the larger grid, not doubled pixels. The pictures with
dark ink on the window's background have a form for dark colour schemes too (bitmap_109-dark.bmp).
The two icons become ICO files holding a 32x32, a 16x16 and a 64x64 image each. Every background
is painted in the exact key colour its window draws it with, so the transparent drawing leaves
those pixels out. The program icon is also written for the desktop's icon theme (icons/desktop/):
PNG files of 16, 32, 48, 64 and 128 pixels, each drawn at its size, and an SVG of the drawing's
shapes.

Run it from anywhere: python3 make_pictures.py [output folder of the bitmaps] [of the icons].
"""

import math
import os
import struct
import sys
import zlib

# The standard 16-colour palette, in the window system's order, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)

# Key colours of the paint rules: the About picture's teal, everyone else's light grey.
ABOUT_KEY = TEAL
GREY_KEY = SILVER

# A 5x7 capital font, enough for the texts drawn here.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    " ": ["00000"] * 7,
}


def smoothed(bits):
    """A glyph at twice its size, the inner corners of its diagonal steps filled by half a
    cell (the EPX rule applied to the background only, so that square corners stay square), as
    rows of True and False."""
    height, width = len(bits), len(bits[0])

    def at(x, y):
        return 0 <= x < width and 0 <= y < height and bits[y][x] == "1"
    rows = [[False] * (2 * width) for _ in range(2 * height)]
    for y in range(height):
        for x in range(width):
            up, right, left, down = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            inked = at(x, y)
            rows[2 * y][2 * x] = inked or (up and left and not right and not down)
            rows[2 * y][2 * x + 1] = inked or (up and right and not left and not down)
            rows[2 * y + 1][2 * x] = inked or (down and left and not right and not up)
            rows[2 * y + 1][2 * x + 1] = inked or (down and right and not left and not up)
    return rows


class Canvas:
    """Pixels of a drawing whose coordinates are given on its one-pixel grid; `scale` device
    pixels stand for one of them. Rectangles cover their whole cells, circles are tested at each
    device pixel's centre, and letters at two or more device pixels a cell have their diagonal steps smoothed."""

    def __init__(self, width, height, background, scale=1):
        self.scale = scale
        self.width = round(width * scale)
        self.height = round(height * scale)
        self.pixels = [[background] * self.width for _ in range(self.height)]

    def get(self, x, y):
        return self.pixels[y][x]

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the device pixels from (x0, y0) up to, not including, (x1, y1)."""
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.pixels[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = colour

    def cells(self, left, top, right, bottom, colour):
        """Fills the grid cells from (left, top) to (right, bottom), edges included; they may
        be fractions of a cell."""
        s = self.scale
        self.fill(round(left * s), round(top * s), round((right + 1) * s),
                  round((bottom + 1) * s), colour)

    def put(self, x, y, colour):
        self.cells(x, y, x, y, colour)

    def rect(self, left, top, right, bottom, colour):
        """Fills the rectangle with both corners included."""
        self.cells(min(left, right), min(top, bottom), max(left, right), max(top, bottom), colour)

    def frame(self, left, top, right, bottom, colour):
        self.hline(left, right, top, colour)
        self.hline(left, right, bottom, colour)
        self.vline(left, top, bottom, colour)
        self.vline(right, top, bottom, colour)

    def hline(self, x0, x1, y, colour):
        self.rect(x0, y, x1, y, colour)

    def vline(self, x, y0, y1, colour):
        self.rect(x, y0, x, y1, colour)

    def polyline(self, points, colour):
        """Joins the points by lines across or down the grid, one cell wide."""
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.rect(x0, y0, x1, y1, colour)

    def _round_area(self, cx, cy, radius, inside, colour):
        s = self.scale
        for y in range(math.floor((cy - radius) * s), math.ceil((cy + radius + 1) * s)):
            for x in range(math.floor((cx - radius) * s), math.ceil((cx + radius + 1) * s)):
                dx, dy = (x + 0.5) / s - (cx + 0.5), (y + 0.5) / s - (cy + 0.5)
                if inside(dx * dx + dy * dy) and 0 <= x < self.width and 0 <= y < self.height:
                    self.pixels[y][x] = colour

    def disc(self, cx, cy, radius, colour):
        self._round_area(cx, cy, radius, lambda d: d <= radius * radius + radius // 2, colour)

    def ring(self, cx, cy, radius, thickness, colour):
        inner = radius - thickness
        self._round_area(cx, cy, radius, lambda d: inner * inner + inner // 2 < d <=
                         radius * radius + radius // 2, colour)

    def wedge(self, tip, y, head, pointing_left, colour):
        """An arrow's head: `head` cells long from the tip's cell, one cell wider each way per
        cell back from it; a true triangle where device pixels are finer than cells."""
        back = 1 if pointing_left else -1
        if self.scale == 1:
            for step in range(head):
                self.vline(tip + back * step, y - step, y + step, colour)
            return
        s = self.scale
        edge = tip if pointing_left else tip + 1  # the outer edge of the tip's cell
        for row in range(round((y - head) * s), round((y + head + 1) * s)):
            for column in range(round((tip - head) * s), round((tip + head + 1) * s)):
                along = ((column + 0.5) / s - edge) * back
                across = abs((row + 0.5) / s - (y + 0.5))
                if 0 <= along < head and across <= along + 0.5:
                    self.fill(column, row, column + 1, row + 1, colour)

    def text(self, x, y, text, colour, scale=1, bold=False):
        """Draws capitals in the 5x7 font; returns the x after the last letter."""
        smooth = self.scale >= 2
        for letter in text:
            rows = smoothed(GLYPHS[letter]) if smooth else GLYPHS[letter]
            cell = scale / 2 if smooth else scale
            widen = 1 if bold else 0
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit is True or bit == "1":
                        self.cells(x + column * cell, y + row * cell,
                                   x + column * cell + cell - 1 + widen, y + row * cell + cell - 1,
                                   colour)
            x += 6 * scale + (1 if bold else 0)
        return x

    @staticmethod
    def text_width(text, scale=1, bold=False):
        return len(text) * (6 * scale + (1 if bold else 0)) - scale


def text_with_shadow(canvas, x, y, text, colour, shadow, scale, bold=False, offset=1):
    canvas.text(x + offset, y + offset, text, shadow, scale, bold)
    canvas.text(x, y, text, colour, scale, bold)


def square_wave(canvas, left, right, base, high, period, colour):
    """A row of digital pulses: the picture of an ISDN bit stream."""
    points = [(left, base)]
    level = base
    for x in range(left + period, right + 1, period):
        level_after = high if level == base else base
        points += [(x, level), (x, level_after)]
        level = level_after
    points.append((right, level))
    canvas.polyline(points, colour)


def computer(canvas, left, top, screen):
    """A small desktop computer, 18 pixels wide and 17 high."""
    canvas.rect(left, top, left + 17, top + 12, SILVER)
    canvas.frame(left, top, left + 17, top + 12, BLACK)
    canvas.rect(left + 2, top + 2, left + 15, top + 10, screen)
    canvas.frame(left + 2, top + 2, left + 15, top + 10, GREY)
    canvas.hline(left + 4, left + 9, top + 4, WHITE)
    canvas.hline(left + 4, left + 12, top + 6, WHITE)
    canvas.rect(left + 6, top + 13, left + 11, top + 14, GREY)
    canvas.rect(left + 2, top + 15, left + 15, top + 16, SILVER)
    canvas.frame(left + 2, top + 15, left + 15, top + 16, BLACK)


def draw_about(scale=1):
    """Bitmap 1: two computers joined over the ISDN line, under a teal key background."""
    c = Canvas(100, 100, ABOUT_KEY, scale)
    # A round plate carrying the scene.
    c.disc(50, 50, 46, NAVY)
    c.disc(50, 50, 43, BLUE)
    c.ring(50, 50, 46, 2, BLACK)
    # The line between the two ends: a pulse train with the two B channels above and below.
    square_wave(c, 24, 76, 56, 50, 4, YELLOW)
    c.hline(24, 76, 44, CYAN)
    c.hline(24, 76, 62, CYAN)
    computer(c, 8, 42, NAVY)
    computer(c, 74, 42, NAVY)
    # A network socket at the top and the driver's name at the bottom.
    c.rect(40, 14, 59, 29, WHITE)
    c.frame(40, 14, 59, 29, BLACK)
    c.rect(45, 19, 54, 25, BLACK)
    c.rect(47, 17, 52, 18, BLACK)
    for x in (46, 48, 51, 53):
        c.put(x, 20, YELLOW)
    width = Canvas.text_width("NDIS", 2)
    text_with_shadow(c, 50 - width // 2, 70, "NDIS", WHITE, NAVY, 2)
    return c


# The ink of the pictures drawn straight on the window's background, on a light one and on a
# dark one: (wordmark, its shadow, line, small print, its shadow).
LIGHT_INK = (NAVY, GREY, MAROON, BLACK, WHITE)
DARK_INK = (CYAN, BLACK, RED, WHITE, BLACK)


def draw_logo(scale=1, dark=False):
    """Bitmap 109: the wordmark over an ISDN line linking four stations."""
    wordmark, shadow, line, small_print, small_shadow = DARK_INK if dark else LIGHT_INK
    c = Canvas(220, 80, GREY_KEY, scale)
    width = Canvas.text_width("ZELMAR/NDIS", 3, bold=True)
    left = (220 - width) // 2
    text_with_shadow(c, left, 6, "ZELMAR/NDIS", wordmark, shadow, 3, bold=True, offset=2)
    c.rect(left, 31, left + width, 32, RED)
    # The line: a pulse train between stations.
    stations = [16, 80, 140, 204]
    square_wave(c, stations[0], stations[-1], 55, 49, 6, line)
    for x in stations:
        c.disc(x, 52, 6, NAVY)
        c.disc(x, 52, 4, CYAN)
        c.disc(x, 52, 1, WHITE)
    label = "ISDN NETWORK DRIVER"
    text_with_shadow(c, (220 - Canvas.text_width(label)) // 2, 66, label, small_print,
                     small_shadow, 1)
    return c


def draw_header(scale=1, dark=False):
    """Bitmap 120: a small form of the logo for the top right of the dialogs."""
    wordmark, shadow, line, _, _ = DARK_INK if dark else LIGHT_INK
    c = Canvas(99, 28, GREY_KEY, scale)
    c.disc(12, 13, 11, NAVY)
    c.disc(12, 13, 9, BLUE)
    square_wave(c, 4, 20, 16, 10, 4, YELLOW)
    text_with_shadow(c, 28, 3, "ZELMAR", wordmark, shadow, 2)
    square_wave(c, 28, 96, 24, 20, 5, line)
    return c


def arrow(canvas, left, right, y, pointing_left, head, colour):
    canvas.rect(left, y - 1, right, y + 1, colour)
    canvas.wedge(left if pointing_left else right, y, head, pointing_left, colour)


def draw_direction(incoming, outgoing, scale=1, dark=False):
    """Bitmaps 121 to 123: the direction of a phone number, on the list's white."""
    label_ink = SILVER if dark else BLACK  # white is the key colour here
    c = Canvas(40, 16, WHITE, scale)
    rows = []
    if incoming:
        rows.append(("IN", True, GREEN))
    if outgoing:
        rows.append(("OUT", False, RED))
    # One row sits in the middle with a larger head; two rows share the height.
    tops, head = ([4], 6) if len(rows) == 1 else ([0, 9], 4)
    for (label, pointing_left, colour), top in zip(rows, tops):
        arrow(c, 1, 17, top + 3, pointing_left, head, colour)
        c.text(21, top, label, label_ink)
    return c


def draw_program_icon(size, scale=1, canvas=Canvas):
    """Icon NDISICON: the program's own, a computer on the ISDN pulse."""
    c = canvas(size, size, None, scale)
    if size == 32:
        c.rect(1, 2, 30, 22, SILVER)
        c.frame(1, 2, 30, 22, BLACK)
        c.rect(4, 5, 27, 19, NAVY)
        c.text(6, 7, "N", WHITE, 1, bold=True)
        square_wave(c, 13, 26, 15, 9, 3, YELLOW)
        c.rect(12, 23, 19, 25, GREY)
        c.rect(5, 26, 26, 29, SILVER)
        c.frame(5, 26, 26, 29, BLACK)
        c.hline(20, 24, 28, GREEN)
    else:
        c.rect(0, 1, 15, 11, SILVER)
        c.frame(0, 1, 15, 11, BLACK)
        c.rect(2, 3, 13, 9, NAVY)
        square_wave(c, 3, 12, 7, 4, 2, YELLOW)
        c.rect(6, 12, 9, 12, GREY)
        c.rect(2, 13, 13, 14, SILVER)
        c.frame(2, 13, 13, 14, BLACK)
    return c


def draw_dialog_icon(size, scale=1):
    """Icon 2: the ISDN socket with its cable, shown at the top left of the dialogs."""
    c = Canvas(size, size, None, scale)
    if size == 32:
        c.rect(3, 3, 28, 24, WHITE)
        c.frame(3, 3, 28, 24, BLACK)
        c.rect(4, 23, 28, 24, GREY)
        c.rect(27, 4, 28, 24, GREY)
        c.rect(9, 9, 22, 18, BLACK)
        c.rect(12, 7, 19, 8, BLACK)
        for x in (11, 13, 15, 17, 19):
            c.vline(x, 10, 11, YELLOW)
        c.rect(14, 25, 17, 31, BLACK)
        c.vline(15, 26, 31, GREY)
    else:
        c.rect(1, 1, 14, 11, WHITE)
        c.frame(1, 1, 14, 11, BLACK)
        c.rect(4, 4, 11, 8, BLACK)
        c.rect(6, 3, 9, 3, BLACK)
        for x in (5, 7, 8, 10):
            c.put(x, 5, YELLOW)
        c.rect(7, 12, 8, 15, BLACK)
    return c


def bmp_rows(canvas):
    """The 4-bit pixel rows, bottom up, two pixels a byte, each row padded to 4 bytes."""
    stride = ((canvas.width + 1) // 2 + 3) // 4 * 4
    data = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            index = canvas.get(x, y) or 0
            row[x // 2] |= index << (0 if x % 2 else 4)
        data += row
    return bytes(data), stride


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 2835, 2835, 16, 16)


def bmp_bytes(canvas):
    pixels, _ = bmp_rows(canvas)
    offset = 14 + 40 + 16 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info_header(canvas.width, canvas.height, len(pixels)) + palette_bytes() + pixels


def ico_image(canvas):
    """One icon image: the colour bitmap and the mask that marks unpainted pixels transparent."""
    colours, _ = bmp_rows(canvas)
    mask_stride = (canvas.width + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(mask_stride)
        for x in range(canvas.width):
            if canvas.get(x, y) is None:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    size = len(colours) + len(mask)
    return info_header(canvas.width, canvas.height * 2, size) + palette_bytes() + colours + bytes(mask)


def ico_bytes(canvases):
    images = [ico_image(c) for c in canvases]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for canvas, image in zip(canvases, images):
        data += struct.pack("<BBBBHHII", canvas.width, canvas.height, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return data + b"".join(images)


# Desktop icon sizes and the drawing (by its own size) and scale each is drawn in.
DESKTOP_ICONS = {16: (16, 1), 32: (32, 1), 48: (32, 1.5), 64: (32, 2), 128: (32, 4)}


def png_bytes(canvas):
    """An RGBA PNG of the canvas; unpainted is transparent."""
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)
        for x in range(canvas.width):
            index = canvas.get(x, y)
            rows += bytes(PALETTE[index]) + b"\xff" if index is not None else bytes(4)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    size = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", size) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# Letters as strokes through the centres of their cells in the 5x7 font, for vector drawings.
STROKES = {"N": [[(0, 6), (0, 0), (4, 4)], [(4, 0), (4, 6)]]}


class VectorCanvas:
    """The drawing as SVG shapes on its grid: filled and outlined rectangles, lines through the
    middle of their cells, letters as strokes. It scales to any size without steps."""

    def __init__(self, width, height, background=None, scale=1):
        self.width = width
        self.height = height
        self.shapes = []

    @staticmethod
    def _colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    def rect(self, left, top, right, bottom, colour):
        self.shapes.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (
            min(left, right), min(top, bottom), abs(right - left) + 1, abs(bottom - top) + 1,
            self._colour(colour)))

    def hline(self, x0, x1, y, colour):
        self.rect(x0, y, x1, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.shapes.append('<rect x="%g" y="%g" width="%g" height="%g" fill="none" stroke="%s"/>'
                           % (left + 0.5, top + 0.5, right - left, bottom - top,
                              self._colour(colour)))

    def _stroke(self, points, colour, width=1, shift=0.0):
        path = " ".join("%g,%g" % (x + 0.5 + shift, y + 0.5) for x, y in points)
        self.shapes.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" '
                           'stroke-linecap="square"/>' % (path, self._colour(colour), width))

    def polyline(self, points, colour):
        self._stroke(points, colour)

    def text(self, x, y, text, colour, scale=1, bold=False):
        for letter in text:
            for stroke in STROKES[letter]:
                # Bold letters are one cell wider to the right, as in the pixel font.
                self._stroke([(x + cx * scale, y + cy * scale) for cx, cy in stroke], colour,
                             scale + (1 if bold else 0), 0.5 if bold else 0.0)
            x += 6 * scale + (1 if bold else 0)
        return x

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">' % ((self.width, self.height) * 2))
        return "\n".join([head, *self.shapes, "</svg>", ""])


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bitmap_dir = sys.argv[1] if len(sys.argv) > 1 else here
    icon_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "icons")
    # Resource number, its drawing, and whether it has a form for dark colour schemes.
    bitmaps = {
        1: (draw_about, False),
        109: (draw_logo, True),
        120: (draw_header, True),
        121: (lambda **form: draw_direction(True, False, **form), True),
        122: (lambda **form: draw_direction(False, True, **form), True),
        123: (lambda **form: draw_direction(True, True, **form), True),
    }
    for number, (draw, has_dark_form) in bitmaps.items():
        for scale, size_suffix in ((1, ""), (2, "@2x")):
            write(os.path.join(bitmap_dir, "bitmap_%d%s.bmp" % (number, size_suffix)),
                  bmp_bytes(draw(scale=scale)))
            if has_dark_form:
                write(os.path.join(bitmap_dir, "bitmap_%d-dark%s.bmp" % (number, size_suffix)),
                      bmp_bytes(draw(scale=scale, dark=True)))
    icons = {"2": draw_dialog_icon, "NDISICON": draw_program_icon}
    for name, draw in icons.items():
        write(os.path.join(icon_dir, "icon_%s.ico" % name),
              ico_bytes([draw(32), draw(16), draw(32, scale=2)]))
    desktop_dir = os.path.join(icon_dir, "desktop")
    os.makedirs(desktop_dir, exist_ok=True)
    for size, (drawn, scale) in DESKTOP_ICONS.items():
        write(os.path.join(desktop_dir, "ndiscfg_%d.png" % size),
              png_bytes(draw_program_icon(drawn, scale)))
    vector = draw_program_icon(32, canvas=VectorCanvas)
    write(os.path.join(desktop_dir, "ndiscfg.svg"), vector.svg().encode())


if __name__ == "__main__":
    main()
