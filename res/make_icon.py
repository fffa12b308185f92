#!/usr/bin/python3
"""Draws the Framewright icon and writes it as a one-image .ico file.

The picture: a pad window with a raised sizing frame in front of a second
pad drawn with a thin line frame, the two frames the plug-in switches
between. 32x32 pixels, 16 colours, standard library only.
Usage: make_icon.py [OUTPUT]   (default: framewright.ico next to this script)
"""

import os
import struct
import sys

SIZE = 32
CLEAR = None  # a pixel the AND mask makes transparent

# The standard 16-colour VGA palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, TEAL, SILVER, GREY, BLUE, CYAN, WHITE = 0, 4, 6, 7, 8, 12, 14, 15


def fill(img, left, top, right, bottom, colour):
    """Fills the inclusive rectangle."""
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            img[y][x] = colour


def edge(img, left, top, right, bottom, light, dark):
    """A one-pixel ring: light on the top and left, dark on the bottom and right."""
    fill(img, left, top, right, top, light)
    fill(img, left, top, left, bottom, light)
    fill(img, left, bottom, right, bottom, dark)
    fill(img, right, top, right, bottom, dark)


def text_lines(img, left, top, right, bottom, colour, step):
    """Short rows of 'text' in a client area, so it reads as a pad."""
    widths = [1.0, 0.7, 0.85, 0.5, 0.9, 0.6]
    for n, y in enumerate(range(top, bottom + 1, step)):
        end = left + int((right - left) * widths[n % len(widths)])
        fill(img, left, y, end, y, colour)


def thin_pad(img):
    """The back pad: a one-pixel line frame around a teal client area."""
    left, top, right, bottom = 12, 1, 30, 17
    fill(img, left, top, right, bottom, BLACK)
    fill(img, left + 1, top + 1, right - 1, bottom - 1, TEAL)
    text_lines(img, left + 10, top + 3, right - 3, bottom - 2, CYAN, 3)


def sizing_pad(img):
    """The front pad: a raised three-pixel sizing frame and no title bar."""
    left, top, right, bottom = 1, 9, 23, 30
    edge(img, left, top, right, bottom, SILVER, BLACK)
    edge(img, left + 1, top + 1, right - 1, bottom - 1, WHITE, GREY)
    fill(img, left + 2, top + 2, right - 2, bottom - 2, SILVER)
    edge(img, left + 3, top + 3, right - 3, bottom - 3, GREY, WHITE)
    fill(img, left + 4, top + 4, right - 4, bottom - 4, WHITE)
    text_lines(img, left + 6, top + 6, right - 6, bottom - 6, NAVY, 3)
    # A size grip in the client's bottom right corner: this frame sizes.
    client_right, client_bottom = right - 4, bottom - 4
    for reach in (1, 3):
        for i in range(reach + 1):
            img[client_bottom - i][client_right - reach + i] = GREY


def draw():
    img = [[CLEAR] * SIZE for _ in range(SIZE)]
    thin_pad(img)
    sizing_pad(img)
    return img


def encode(img):
    """The .ico bytes: ICONDIR, one entry, then the DIB (header, palette,
    4-bit colour rows and the 1-bit AND mask, both bottom-up)."""
    xor_rows, and_rows = [], []
    for row in reversed(img):
        nibbles = [BLACK if p is CLEAR else p for p in row]
        xor_rows.append(bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, SIZE, 2)))
        bits = 0
        for p in row:
            bits = bits << 1 | (p is CLEAR)
        and_rows.append(bits.to_bytes(SIZE // 8, "big"))  # 4 bytes: already DWORD-aligned
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # Height 2*SIZE: the colour image and the mask stacked, as icons store it.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(pixels), 0, 0, 0, 0)
    image = header + palette + pixels
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return icondir + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "framewright.ico")
    with open(out, "wb") as f:
        f.write(encode(draw()))


if __name__ == "__main__":
    main()
