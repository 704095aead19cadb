#!/usr/bin/env python3
"""Finds the dots of a picture in a browser's rendering of it.

Usage: find_dots.py PICTURE.svg RENDERING.png A,B [A,B ...]

Reads the plane's mapping from the picture's own attributes, maps each value
a+bi given to its pixel, and checks that the rendering holds exactly that
many blobs of the dots' colour, each centred on one of those pixels.  Uses
the standard library only: the PNG is inflated with zlib and unfiltered
here.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

DOT = (0xD6, 0x27, 0x28)  # #d62728, the colour of the dots and of nothing else
SVG = "{http://www.w3.org/2000/svg}"
PLANE = "{urn:x-zervalon:plane}"


def read_png(path):
    """Returns width, height and rows of (r, g, b) tuples."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"PNG depth {depth}, colour type {colour}, interlace {interlace}")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + nearest) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def mapping(svg_path):
    """Returns the function from a+bi to its pixel, from the picture itself."""
    root = ElementTree.parse(svg_path).getroot()
    values = next(g for g in root.iter(SVG + "g") if g.get("id") == "values")
    if values.get(PLANE + "radius") != "linear":
        raise ValueError("only the linear view is read here")
    x0, y0 = (float(v) for v in values.get(PLANE + "origin").split())
    reach = float(values.get(PLANE + "reach"))
    extent = float(values.get(PLANE + "extent"))
    return lambda a, b: (x0 + reach * a / extent, y0 - reach * b / extent)


def blobs(width, height, rows):
    """Centres and sizes of the connected areas of the dots' colour."""
    def is_dot(pixel):
        return all(abs(c - d) <= 24 for c, d in zip(pixel, DOT))
    seen, found = set(), []
    for y in range(height):
        for x in range(width):
            if (x, y) in seen or not is_dot(rows[y][x]):
                continue
            stack, area = [(x, y)], []
            seen.add((x, y))
            while stack:
                px, py = stack.pop()
                area.append((px, py))
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen \
                            and is_dot(rows[ny][nx]):
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            found.append((sum(p[0] for p in area) / len(area) + 0.5,
                          sum(p[1] for p in area) / len(area) + 0.5, len(area)))
    return found


def main():
    svg_path, png_path, *values = sys.argv[1:]
    place = mapping(svg_path)
    wanted = [place(*(float(v) for v in value.split(","))) for value in values]
    width, height, rows = read_png(png_path)
    found = [b for b in blobs(width, height, rows) if b[2] >= 20]
    failures = []
    if len(found) != len(wanted):
        failures.append(f"{len(found)} dots found, {len(wanted)} wanted: {found}")
    for (x, y), value in zip(wanted, values):
        near = [b for b in found if abs(b[0] - x) <= 1.5 and abs(b[1] - y) <= 1.5]
        if len(near) != 1:
            failures.append(f"no dot at ({x:.1f}, {y:.1f}) for {value}")
        else:
            print(f"ok   {value} at ({near[0][0]:.1f}, {near[0][1]:.1f}), "
                  f"wanted ({x:.1f}, {y:.1f}), {near[0][2]} pixels")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
