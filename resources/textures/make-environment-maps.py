#!/usr/bin/env python3
# Writes the four environment pictures that the view reflects on the stock's surfaces, beside
# this script, as 24-bit Windows bitmaps (BITMAPINFOHEADER, rows bottom-up, blue-green-red,
# each row padded to 4 bytes):
#   environment143.bmp  64 x 64   soft studio: light above, grey floor below
#   environment144.bmp  256 x 256 open sky over a green-grey ground, bright horizon
#   environment145.bmp  256 x 256 warm workshop: lamp strips on a dark ceiling, wooden floor
#   environment142.bmp  256 x 256 cool laboratory: window panes in a pale wall
# The pictures are read as sphere-like maps (texture coordinates from reflection vectors):
# the centre faces the viewer, the top is up. Made from fixed formulas, so running the script
# again gives the same bytes. Run from anywhere.
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(path, size, pixel):
    stride = (size * 3 + 3) // 4 * 4
    rows = b''
    for y in range(size):  # bottom row first
        row = b''
        for x in range(size):
            r, g, b = (max(0, min(255, int(round(c)))) for c in pixel((x + 0.5) / size, (y + 0.5) / size))
            row += bytes((b, g, r))
        rows += row + b'\x00' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(header + info + rows)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def studio(u, v):
    # v from 0 (bottom) to 1 (top): grey floor, a bright soft light above.
    if v < 0.45:
        return mix((90, 92, 96), (150, 152, 156), v / 0.45)
    glow = math.exp(-((u - 0.5) ** 2 + (v - 0.85) ** 2) * 18)
    return mix(mix((170, 172, 176), (225, 226, 230), (v - 0.45) / 0.55), (255, 255, 252), glow)


def sky(u, v):
    if v < 0.48:
        # Ground: green-grey, darker further down, faint furrows.
        furrow = 0.06 * math.sin(u * 40 + v * 7)
        return mix((70, 82, 60), (118, 128, 100), v / 0.48 + furrow)
    horizon = math.exp(-(v - 0.48) * 9)
    return mix(mix((120, 165, 225), (200, 222, 245), horizon), (255, 250, 235),
               math.exp(-((u - 0.7) ** 2 + (v - 0.8) ** 2) * 60))


def workshop(u, v):
    if v < 0.4:
        plank = math.floor(u * 12)
        grain = 0.5 + 0.5 * math.sin(v * 90 + plank * 1.7)
        return mix((95, 62, 35), (150, 105, 62), 0.3 + 0.5 * grain)
    ceiling = mix((60, 55, 50), (40, 36, 34), (v - 0.4) / 0.6)
    strip = abs(((u * 5) % 1.0) - 0.5) < 0.06 and v > 0.6
    return (255, 235, 190) if strip else ceiling


def laboratory(u, v):
    wall = mix((196, 204, 210), (228, 232, 236), v)
    pane = 0.15 < u < 0.85 and 0.45 < v < 0.9 and ((u - 0.15) * 6) % 1.0 > 0.08 and ((v - 0.45) * 4) % 1.0 > 0.1
    if pane:
        return mix((170, 205, 235), (235, 245, 255), (v - 0.45) / 0.45)
    if v < 0.3:
        return mix((120, 126, 132), wall, v / 0.3)
    return wall


bmp(os.path.join(HERE, 'environment143.bmp'), 64, studio)
bmp(os.path.join(HERE, 'environment144.bmp'), 256, sky)
bmp(os.path.join(HERE, 'environment145.bmp'), 256, workshop)
bmp(os.path.join(HERE, 'environment142.bmp'), 256, laboratory)
