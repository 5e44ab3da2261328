#!/usr/bin/env python3
# Writes the sample meshes of this folder as ASCII STL: straight prisms of a polygon given in
# one plane, extruded along the third axis. Run from anywhere; the files land beside this
# script. Lengths in millimetres; triangles face outward (counter-clockwise seen from outside).
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def prism(polygon, caps, plane, low, high):
    """polygon: counter-clockwise (a, b) corners; caps: triangles of corner indices,
    counter-clockwise; plane 'xy', 'xz' or 'yz' names the polygon's two axes, the prism runs
    from low to high along the third."""
    def point(a, b, c):
        return {'xy': (a, b, c), 'xz': (a, c, b), 'yz': (c, a, b)}[plane]

    # 'xz' is a left-handed pair (x, z, then y), so its orientation flips.
    flip = plane == 'xz'
    triangles = []

    def add(p, q, r):
        triangles.append((p, r, q) if flip else (p, q, r))

    for i, j, k in caps:
        add(point(*polygon[i], low), point(*polygon[k], low), point(*polygon[j], low))
        add(point(*polygon[i], high), point(*polygon[j], high), point(*polygon[k], high))
    n = len(polygon)
    for i in range(n):
        a, b = polygon[i], polygon[(i + 1) % n]
        add(point(*a, low), point(*b, low), point(*b, high))
        add(point(*a, low), point(*b, high), point(*a, high))
    return triangles


def write(name, triangles):
    def number(v):
        return ('%.6f' % v).rstrip('0').rstrip('.')

    with open(os.path.join(HERE, name), 'w', newline='\n') as out:
        solid = name.rsplit('.', 1)[0]
        out.write('solid %s\n' % solid)
        for triangle in triangles:
            out.write('  facet normal 0 0 0\n    outer loop\n')
            for p in triangle:
                out.write('      vertex %s\n' % ' '.join(number(v) for v in p))
            out.write('    endloop\n  endfacet\n')
        out.write('endsolid %s\n' % solid)


def box(x0, y0, z0, x1, y1, z1):
    return prism([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], [(0, 1, 2), (0, 2, 3)], 'xy', z0, z1)


# The finished part of the target sample: a block with a step, 80 x 50, 25 high, the step
# 15 high from x 50 to 80 (section in the xz plane, extruded along y).
step = [(0, 0), (80, 0), (80, 15), (50, 15), (50, 25), (0, 25)]
write('stepped-part.stl', prism(step, [(0, 1, 2), (0, 2, 3), (0, 3, 5), (3, 4, 5)], 'xz', 0, 50))
# A clamp jaw beside the stock of the target sample.
write('clamp.stl', box(-20, 10, 0, -5, 40, 35))
