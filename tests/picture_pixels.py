#!/usr/bin/env python3
"""Counts the pixels of a PNG picture that differ from its corner's colour.

f3d draws a plain picture of its background for a file it cannot read, so
a picture of a model shows the model by these pixels. With --rows, also
the widths of the model's top and bottom rows: the mean of the first and
the last tenth of its rows, so that a dome standing on its base shows a
bottom far wider than its top. With --marks, instead the centres (x, y,
y down) of the pixels that are clearly red, green and blue, each on a line
of its own ("red X Y"), or "none" where there are none. Reads 8-bit RGB
and RGBA PNGs, not interlaced, with the standard library alone.
Usage: picture_pixels.py PICTURE.png [--rows | --marks]
"""
import struct
import sys
import zlib


def rows_of(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise SystemExit(f"{path}: not 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1) : (y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    return rows, width, channels


def marks(rows, width, channels):
    for name, k in (("red", 0), ("green", 1), ("blue", 2)):
        xs, ys = [], []
        for y, row in enumerate(rows):
            for x in range(width):
                pixel = row[x * channels : x * channels + 3]
                others = [pixel[j] for j in range(3) if j != k]
                if pixel[k] > 150 and max(others) < 110:
                    xs.append(x)
                    ys.append(y)
        if xs:
            print(f"{name} {sum(xs) / len(xs):.1f} {sum(ys) / len(ys):.1f}")
        else:
            print(f"{name} none")


def main():
    rows, width, channels = rows_of(sys.argv[1])
    if sys.argv[2:] == ["--marks"]:
        marks(rows, width, channels)
        return
    corner = rows[0][0:3]
    count = 0
    widths = []
    for row in rows:
        covered = 0
        for x in range(width):
            pixel = row[x * channels : x * channels + 3]
            if max(abs(pixel[k] - corner[k]) for k in range(3)) > 24:
                covered += 1
        count += covered
        if covered:
            widths.append(covered)
    if sys.argv[2:] == ["--rows"]:
        tenth = max(1, len(widths) // 10)
        top = sum(widths[:tenth]) / tenth if widths else 0
        bottom = sum(widths[-tenth:]) / tenth if widths else 0
        print(f"{count} {top:.0f} {bottom:.0f}")
        return
    print(count)


main()
