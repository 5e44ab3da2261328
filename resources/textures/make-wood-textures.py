#!/usr/bin/env python3
# Writes the two wood images of the texture draw modes beside this script: wood_uncut.png
# (untouched stock, darker with growth rings seen from the side) and wood_cut.png (machined
# faces, lighter end grain). 64 x 64 pixels, 8-bit RGB, made from a fixed formula so that
# running the script again gives the same bytes. Run from anywhere.
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 64


def png(path, pixel):
    rows = b''
    for y in range(SIZE):
        rows += b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) +
                chunk(b'IEND', b''))


def wood(base, dark, rings):
    def pixel(x, y):
        # Rings bent by a slow wave, so the grain does not look ruled.
        t = rings(x, y)
        grain = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        grain = grain ** 3
        return tuple(int(round(b + (d - b) * grain)) for b, d in zip(base, dark))
    return pixel


# Side grain: rings along y, wavy across.
png(os.path.join(HERE, 'wood_uncut.png'),
    wood((176, 124, 74), (112, 70, 38), lambda x, y: y / 8.0 + 0.6 * math.sin(2 * math.pi * x / SIZE)))
# End grain: concentric rings about a centre outside the image.
png(os.path.join(HERE, 'wood_cut.png'),
    wood((236, 204, 158), (196, 150, 100), lambda x, y: math.hypot(x + 40, y + 24) / 6.0))
