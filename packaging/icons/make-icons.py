#!/usr/bin/env python3
"""Draws Paveno's icon: a declaration sheet with a green tick on a blue tile.

The one list of shapes below is written out as paveno.svg and rasterised into the PNG sizes
desktop environments look for (hicolor/NxN/apps/paveno.png), so the two never drift apart.
Run it after changing a shape; it needs nothing beyond Python's own library.
"""
import math
import pathlib
import struct
import zlib

VIEW = 256
SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4  # per pixel and axis: edges are smoothed over 16 sub-samples

# (kind, fill, geometry) on a 256 x 256 canvas, painted in order.
SHAPES = [
    ("rect", "#1d5fa7", (16, 16, 240, 240, 44)),
    ("rect", "#ffffff", (60, 34, 180, 214, 10)),
    ("rect", "#9fb6d0", (80, 66, 160, 80, 7)),
    ("rect", "#9fb6d0", (80, 96, 160, 110, 7)),
    ("rect", "#9fb6d0", (80, 126, 160, 140, 7)),
    ("rect", "#9fb6d0", (80, 156, 128, 170, 7)),
    ("circle", "#ffffff", (180, 182, 52)),
    ("circle", "#2e9d4f", (180, 182, 44)),
    ("line", "#ffffff", ((156, 182), (173, 199), (204, 164), 13)),
]


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for kind, fill, g in SHAPES:
        if kind == "rect":
            x0, y0, x1, y1, r = g
            out.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="{fill}"/>')
        elif kind == "circle":
            cx, cy, r = g
            out.append(f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>')
        else:
            *points, w = g
            pts = " ".join(f"{x},{y}" for x, y in points)
            out.append(f'  <polyline points="{pts}" fill="none" stroke="{fill}" stroke-width="{w}" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def inside(kind, g, x, y):
    if kind == "rect":
        x0, y0, x1, y1, r = g
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "circle":
        cx, cy, r = g
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    *points, w = g
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2:
            return True
    return False


def bounds(kind, g):
    if kind == "rect":
        return g[0], g[1], g[2], g[3]
    if kind == "circle":
        return g[0] - g[2], g[1] - g[2], g[0] + g[2], g[1] + g[2]
    *points, w = g
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs) - w, min(ys) - w, max(xs) + w, max(ys) + w


def raster(size):
    scale = VIEW / size
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for kind, fill, g in SHAPES:
        colour = tuple(int(fill[i:i + 2], 16) / 255 for i in (1, 3, 5))
        x0, y0, x1, y1 = bounds(kind, g)
        for py in range(max(0, int(y0 / scale) - 1), min(size, int(y1 / scale) + 2)):
            for px in range(max(0, int(x0 / scale) - 1), min(size, int(x1 / scale) + 2)):
                hits = sum(
                    inside(kind, g, (px + (i + 0.5) / SAMPLES) * scale, (py + (j + 0.5) / SAMPLES) * scale)
                    for i in range(SAMPLES) for j in range(SAMPLES))
                if not hits:
                    continue
                a = hits / SAMPLES ** 2
                r, gg, b, da = pixels[py][px]
                oa = a + da * (1 - a)
                mix = [(c * a + d * da * (1 - a)) / oa for c, d in zip(colour, (r, gg, b))]
                pixels[py][px] = (*mix, oa)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(
        b"\0" + bytes(v for p in row for v in (round(p[0] * 255), round(p[1] * 255), round(p[2] * 255),
                                              round(p[3] * 255)))
        for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = pathlib.Path(__file__).resolve().parent
    (here / "paveno.svg").write_text(svg())
    for size in SIZES:
        (here / f"paveno-{size}.png").write_bytes(png(raster(size)))


if __name__ == "__main__":
    main()
