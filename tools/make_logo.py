#!/usr/bin/python3
"""Draws the program logo, an inkwell with a quill, into src/dialogs/resources/kalamarnik.png.

Plain Python (no imaging library): shapes are tested per sub-sample and blended, 4x4 samples per pixel.
Run: /usr/bin/python3 tools/make_logo.py
"""

import math
import pathlib
import struct
import zlib

SIZE = 148
OUT = pathlib.Path(__file__).resolve().parent.parent / "src/dialogs/resources/kalamarnik.png"


def rounded_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def quill(x, y):
    # A feather along a line from the nib (inside the bottle) up to the top right, widest in its upper part.
    ax, ay, bx, by = 78, 70, 132, 8
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    t = ((x - ax) * dx + (y - ay) * dy) / (length * length)
    if not 0 <= t <= 1:
        return None
    dist = abs((x - ax) * dy - (y - ay) * dx) / length
    width = 13 * math.sin(math.pi * min(1.0, max(0.0, (t - 0.15) / 0.85))) if t > 0.15 else 0
    if dist <= 1.6:
        return (60, 45, 30)  # the shaft
    if dist <= width:
        shade = 235 - int(40 * dist / max(width, 1))
        return (shade, shade, 250 - int(20 * t))
    return None


def colour(x, y):
    q = quill(x, y)
    # Bottle in front of the lower part of the quill.
    if rounded_rect(x, y, 54, 44, 94, 62, 4):
        return (40, 40, 48)  # cap / neck
    if ellipse(x, y, 74, 104, 54, 36):
        # Body with a lighter highlight on the left.
        if ellipse(x, y, 50, 92, 10, 14):
            return (120, 150, 230)
        if y > 104:
            return (25, 45, 120)
        return (35, 65, 165)
    if rounded_rect(x, y, 60, 58, 88, 76, 3):
        return (35, 65, 165)
    if q:
        return q
    return None


def main():
    rows = []
    n = 4
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    if c:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row += bytes([r // a, g // a, b // a, 255 * a // (n * n)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(png)


if __name__ == "__main__":
    main()
