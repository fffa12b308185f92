#!/usr/bin/env python3
"""Plots the benchmark's start and end times against the pad count as a PNG.

    plot_results.py results.csv plot.png

Standard library only: the image is drawn into a pixel buffer with a small
built-in font and written with zlib, so the plot needs nothing installed.
"""
import csv
import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 760, 500
LEFT, RIGHT, TOP, BOTTOM = 90, 30, 50, 60
SCALE = 2  # font pixels per glyph pixel

# 3x5 glyphs, one string of five rows of three bits per character.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001001001001", "8": "111101111101111",
    "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111",
    "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101",
    "L": "100100100100111", "M": "101111111101101", "N": "110101101101101",
    "O": "010101101101010", "P": "110101110100100", "Q": "010101101110011",
    "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101",
    "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111",
    "-": "000000111000000", ".": "000000000000010", "/": "001001010100100",
    "(": "010100100100010", ")": "010001001001010", " ": "000000000000000",
    ",": "000000000010100", ":": "000010000010000", "=": "000111000111000",
}

SERIES = [  # (measure, side, colour, dashed, label)
    ("VQXBeginPlugin", "plugin", (31, 90, 200), False, "BEGIN, PLUG-IN"),
    ("VQXBeginPlugin", "baseline", (120, 170, 240), True, "BEGIN, SAME CALLS DIRECT"),
    ("VQXEndPlugin", "plugin", (200, 50, 30), False, "END, PLUG-IN"),
    ("VQXEndPlugin", "baseline", (245, 150, 60), True, "END, SAME CALLS DIRECT"),
]


def new_image():
    return [bytearray(b"\xff\xff\xff" * WIDTH) for _ in range(HEIGHT)]


def put(image, x, y, colour):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        image[y][3 * x:3 * x + 3] = bytes(colour)


def text(image, x, y, words, colour=(0, 0, 0)):
    for i, char in enumerate(words.upper()):
        bits = GLYPHS.get(char, GLYPHS[" "])
        for row in range(5):
            for column in range(3):
                if bits[row * 3 + column] == "1":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            put(image, x + i * 4 * SCALE + column * SCALE + dx,
                                y + row * SCALE + dy, colour)


def text_width(words):
    return len(words) * 4 * SCALE


def line(image, x0, y0, x1, y1, colour, dashed=False, thick=2):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for s in range(steps + 1):
        if dashed and (s // 6) % 2 == 1:
            continue
        x = round(x0 + (x1 - x0) * s / steps)
        y = round(y0 + (y1 - y0) * s / steps)
        for d in range(thick):
            put(image, x, y + d, colour)
            put(image, x + d, y, colour)


def write_png(image, path):
    raw = b"".join(b"\x00" + bytes(row) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_points(path):
    points = {}
    with open(path, newline="") as source:
        for row in csv.DictReader(source):
            pads = int(row["pads"])
            if pads <= 0:
                continue
            for side in ("plugin", "baseline"):
                ms = float(row[side + "_median_us"]) / 1000
                points.setdefault((row["measure"], side), []).append((pads, ms))
    return points


def decades(low, high):
    return range(math.floor(math.log10(low)), math.ceil(math.log10(high)) + 1)


def draw_axes(image, xs, ys):
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    x_lo, x_hi = xs[0], xs[-1] + 0.0001
    y_lo, y_hi = ys[0], ys[-1] + 0.0001

    def to_x(value):
        return LEFT + round((math.log10(value) - x_lo) / (x_hi - x_lo) * plot_w)

    def to_y(value):
        return TOP + plot_h - round((math.log10(value) - y_lo) / (y_hi - y_lo) * plot_h)

    for d in ys:
        y = to_y(10 ** d)
        line(image, LEFT, y, WIDTH - RIGHT, y, (225, 225, 225), thick=1)
        label = ("%g" % (10 ** d)) if d >= -3 else "1E%d" % d
        text(image, LEFT - 8 - text_width(label), y - 5, label)
    for d in xs:
        x = to_x(10 ** d)
        line(image, x, TOP, x, HEIGHT - BOTTOM, (225, 225, 225), thick=1)
        label = "%d" % (10 ** d)
        text(image, x - text_width(label) // 2, HEIGHT - BOTTOM + 10, label)
    line(image, LEFT, TOP, LEFT, HEIGHT - BOTTOM, (0, 0, 0))
    line(image, LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, (0, 0, 0))
    text(image, LEFT + plot_w // 2 - text_width("OPEN PADS") // 2, HEIGHT - 28, "OPEN PADS")
    text(image, 8, TOP - 20, "MS PER CALL (MEDIAN), LOG SCALE")
    return to_x, to_y


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot_results.py results.csv plot.png")
    points = read_points(sys.argv[1])
    every = [p for key in points for p in points[key]]
    if not every:
        sys.exit("no start or end rows in " + sys.argv[1])
    xs = list(decades(min(p[0] for p in every), max(p[0] for p in every)))
    ys = list(decades(min(p[1] for p in every), max(p[1] for p in every)))
    image = new_image()
    to_x, to_y = draw_axes(image, xs, ys)
    text(image, LEFT, 6, "FRAMEWRIGHT START AND END UNDER WINE")
    for i, (measure, side, colour, dashed, label) in enumerate(SERIES):
        series = sorted(points.get((measure, side), []))
        for (x0, y0), (x1, y1) in zip(series, series[1:]):
            line(image, to_x(x0), to_y(y0), to_x(x1), to_y(y1), colour, dashed)
        for x, y in series:
            for dy in range(-3, 4):
                for dx in range(-3, 4):
                    put(image, to_x(x) + dx, to_y(y) + dy, colour)
        legend_y = TOP + 10 + i * 18
        line(image, LEFT + 14, legend_y + 4, LEFT + 44, legend_y + 4, colour, dashed)
        text(image, LEFT + 52, legend_y, label)
    write_png(image, sys.argv[2])


if __name__ == "__main__":
    main()
