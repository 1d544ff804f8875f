#!/usr/bin/env python3
"""Draws the program's pictures and writes them as 16-colour files.

Bitmaps become uncompressed 4-bit BMP files named by resource number (bitmap_109.bmp); the two
icons become ICO files holding a 32x32 and a 16x16 image each. Every background is painted in the
exact key colour its window draws it with, so the transparent drawing leaves those pixels out.
The program icon is also written for the desktop's icon theme (icons/desktop/): PNG files of
16, 32, 48, 64 and 128 pixels, its pixels enlarged whole, and an SVG of the 32-pixel drawing.

Run it from anywhere: python3 make_pictures.py [output folder of the bitmaps] [of the icons].
"""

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


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, left, top, right, bottom, colour):
        """Fills the rectangle with both corners included."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.hline(left, right, top, colour)
        self.hline(left, right, bottom, colour)
        self.vline(left, top, bottom, colour)
        self.vline(right, top, bottom, colour)

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.put(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            doubled = 2 * error
            if doubled >= dy:
                error += dy
                x0 += sx
            if doubled <= dx:
                error += dx
                y0 += sy

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius // 2:
                    self.put(x, y, colour)

    def ring(self, cx, cy, radius, thickness, colour):
        inner = radius - thickness
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if inner * inner + inner // 2 < d <= radius * radius + radius // 2:
                    self.put(x, y, colour)

    def text(self, x, y, text, colour, scale=1, bold=False):
        """Draws capitals in the 5x7 font; returns the x after the last letter."""
        for letter in text:
            rows = GLYPHS[letter]
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        widen = 1 if bold else 0
                        self.rect(x + column * scale, y + row * scale,
                                  x + column * scale + scale - 1 + widen,
                                  y + row * scale + scale - 1, colour)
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
    level = base
    for x in range(left, right + 1):
        if (x - left) % period == 0 and x != left:
            next_level = high if level == base else base
            canvas.vline(x, level, next_level, colour)
            level = next_level
        canvas.put(x, level, colour)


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


def draw_about():
    """Bitmap 1: two computers joined over the ISDN line, under a teal key background."""
    c = Canvas(100, 100, ABOUT_KEY)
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


def draw_logo():
    """Bitmap 109: the wordmark over an ISDN line linking four stations."""
    c = Canvas(220, 80, GREY_KEY)
    width = Canvas.text_width("ZELMAR/NDIS", 3, bold=True)
    left = (220 - width) // 2
    text_with_shadow(c, left, 6, "ZELMAR/NDIS", NAVY, GREY, 3, bold=True, offset=2)
    c.rect(left, 31, left + width, 32, RED)
    # The line: a pulse train between stations.
    stations = [16, 80, 140, 204]
    square_wave(c, stations[0], stations[-1], 55, 49, 6, MAROON)
    for x in stations:
        c.disc(x, 52, 6, NAVY)
        c.disc(x, 52, 4, CYAN)
        c.disc(x, 52, 1, WHITE)
    label = "ISDN NETWORK DRIVER"
    text_with_shadow(c, (220 - Canvas.text_width(label)) // 2, 66, label, BLACK, WHITE, 1)
    return c


def draw_header():
    """Bitmap 120: a small form of the logo for the top right of the dialogs."""
    c = Canvas(99, 28, GREY_KEY)
    c.disc(12, 13, 11, NAVY)
    c.disc(12, 13, 9, BLUE)
    square_wave(c, 4, 20, 16, 10, 4, YELLOW)
    text_with_shadow(c, 28, 3, "ZELMAR", NAVY, GREY, 2)
    square_wave(c, 28, 96, 24, 20, 5, MAROON)
    return c


def arrow(canvas, left, right, y, pointing_left, head, colour):
    canvas.rect(left, y - 1, right, y + 1, colour)
    tip, back = (left, 1) if pointing_left else (right, -1)
    for step in range(head):
        canvas.vline(tip + back * step, y - step, y + step, colour)


def draw_direction(incoming, outgoing):
    """Bitmaps 121 to 123: the direction of a phone number, on the list's white."""
    c = Canvas(40, 16, WHITE)
    rows = []
    if incoming:
        rows.append(("IN", True, GREEN))
    if outgoing:
        rows.append(("OUT", False, RED))
    # One row sits in the middle with a larger head; two rows share the height.
    tops, head = ([4], 6) if len(rows) == 1 else ([0, 9], 4)
    for (label, pointing_left, colour), top in zip(rows, tops):
        arrow(c, 1, 17, top + 3, pointing_left, head, colour)
        c.text(21, top, label, BLACK)
    return c


def draw_program_icon(size):
    """Icon NDISICON: the program's own, a computer on the ISDN pulse."""
    c = Canvas(size, size, None)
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


def draw_dialog_icon(size):
    """Icon 2: the ISDN socket with its cable, shown at the top left of the dialogs."""
    c = Canvas(size, size, None)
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


# Desktop icon sizes and the drawing each is enlarged from, by a whole factor.
DESKTOP_ICONS = {16: (16, 1), 32: (32, 1), 48: (16, 3), 64: (32, 2), 128: (32, 4)}


def png_bytes(canvas, scale):
    """An RGBA PNG of the canvas, each pixel a scale x scale square; unpainted is transparent."""
    rows = bytearray()
    for y in range(canvas.height * scale):
        rows.append(0)
        for x in range(canvas.width * scale):
            index = canvas.get(x // scale, y // scale)
            rows += bytes(PALETTE[index]) + b"\xff" if index is not None else bytes(4)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    size = struct.pack(">IIBBBBB", canvas.width * scale, canvas.height * scale, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", size) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def svg_text(canvas):
    """The canvas as an SVG of square pixels, one rectangle per run of a colour in a row."""
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
             'shape-rendering="crispEdges">' % ((canvas.width, canvas.height) * 2)]
    for y in range(canvas.height):
        x = 0
        while x < canvas.width:
            index = canvas.get(x, y)
            end = x
            while end < canvas.width and canvas.get(end, y) == index:
                end += 1
            if index is not None:
                lines.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % ((x, y, end - x) + PALETTE[index]))
            x = end
    return "\n".join(lines + ["</svg>", ""])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bitmap_dir = sys.argv[1] if len(sys.argv) > 1 else here
    icon_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "icons")
    bitmaps = {
        1: draw_about(),
        109: draw_logo(),
        120: draw_header(),
        121: draw_direction(True, False),
        122: draw_direction(False, True),
        123: draw_direction(True, True),
    }
    for number, canvas in bitmaps.items():
        with open(os.path.join(bitmap_dir, "bitmap_%d.bmp" % number), "wb") as out:
            out.write(bmp_bytes(canvas))
    icons = {"2": draw_dialog_icon, "NDISICON": draw_program_icon}
    for name, draw in icons.items():
        with open(os.path.join(icon_dir, "icon_%s.ico" % name), "wb") as out:
            out.write(ico_bytes([draw(32), draw(16)]))
    desktop_dir = os.path.join(icon_dir, "desktop")
    os.makedirs(desktop_dir, exist_ok=True)
    for size, (drawn, scale) in DESKTOP_ICONS.items():
        with open(os.path.join(desktop_dir, "ndiscfg_%d.png" % size), "wb") as out:
            out.write(png_bytes(draw_program_icon(drawn), scale))
    with open(os.path.join(desktop_dir, "ndiscfg.svg"), "w") as out:
        out.write(svg_text(draw_program_icon(32)))


if __name__ == "__main__":
    main()
