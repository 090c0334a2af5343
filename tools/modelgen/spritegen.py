#!/usr/bin/env python3
"""Makes the interface sprites of Patrol City: white icons on clear ground (the game tints them),
rounded plates for buttons and panels, and a few coloured badges.

    tools/modelgen/spritegen.py [OUTPUT_DIR]      (default: content/sprites)

Shapes are drawn as unions and differences of circles, rounded boxes, strokes and polygons,
4 x 4 samples a pixel, and written as PNG with nothing but the standard library. The plates'
nine-slice borders go to sprites.json beside them. Deterministic: the same bytes every run.
"""

import json
import math
import os
import struct
import sys
import zlib


# ---- shapes: each a function (x, y) -> inside, in a 0..1 square, y up ----------------------

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0=None, a1=None):
    def f(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r0 <= d <= r1):
            return False
        if a0 is None:
            return True
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a0 <= a <= a1) if a0 <= a1 else (a >= a0 or a <= a1)
    return f


def box(x0, y0, x1, y1, r=0.0):
    def f(x, y):
        if r <= 0:
            return x0 <= x <= x1 and y0 <= y <= y1
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return f


def stroke(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def f(x, y):
        t = 0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return f


def polygon(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return inside
    return f


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, *b):
    return lambda x, y: a(x, y) and not any(s(x, y) for s in b)


# ---- drawing ------------------------------------------------------------------------------

def render(size, layers):
    """layers: [(shape, (r, g, b, a))], painted in order."""
    px = bytearray(size * size * 4)
    n = 4
    for j in range(size):
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(n):
                for si in range(n):
                    x = (i + (si + 0.5) / n) / size
                    y = 1.0 - (j + (sj + 0.5) / n) / size
                    c = None
                    for shape, colour in layers:
                        if shape(x, y):
                            c = colour
                    if c is not None:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            k = (j * size + i) * 4
            if acc[3] > 0:
                px[k] = min(255, round(acc[0] / acc[3]))
                px[k + 1] = min(255, round(acc[1] / acc[3]))
                px[k + 2] = min(255, round(acc[2] / acc[3]))
            px[k + 3] = min(255, round(acc[3] / (n * n) * 255))
    return px


def write_png(path, size, px):
    raw = bytearray()
    for j in range(size):
        raw.append(0)
        raw.extend(px[j * size * 4:(j + 1) * size * 4])

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


WHITE = (255, 255, 255, 255)
GOLD = (242, 183, 5, 255)
GOLD_DARK = (201, 149, 5, 255)
RED = (224, 36, 58, 255)
BLUE = (42, 108, 240, 255)


def icons():
    yield "icon_pause", [(union(box(0.28, 0.2, 0.43, 0.8, 0.04), box(0.57, 0.2, 0.72, 0.8, 0.04)), WHITE)]
    yield "icon_play", [(polygon([(0.3, 0.18), (0.3, 0.82), (0.82, 0.5)]), WHITE)]
    yield "icon_fire", [(union(ring(0.5, 0.5, 0.26, 0.34), stroke(0.5, 0.06, 0.5, 0.3, 0.08),
                               stroke(0.5, 0.7, 0.5, 0.94, 0.08), stroke(0.06, 0.5, 0.3, 0.5, 0.08),
                               stroke(0.7, 0.5, 0.94, 0.5, 0.08), circle(0.5, 0.5, 0.07)), WHITE)]
    yield "icon_reload", [(union(ring(0.5, 0.5, 0.24, 0.34, 40, 320),
                                 polygon([(0.62, 0.56), (0.92, 0.62), (0.8, 0.86)])), WHITE)]
    yield "icon_retry", [(union(ring(0.5, 0.5, 0.24, 0.34, 40, 320),
                                polygon([(0.62, 0.56), (0.92, 0.62), (0.8, 0.86)])), WHITE)]
    yield "icon_grenade", [(union(circle(0.5, 0.42, 0.3), box(0.4, 0.68, 0.6, 0.82, 0.02),
                                  ring(0.68, 0.84, 0.06, 0.1)), WHITE),
                           (union(box(0.2, 0.4, 0.8, 0.45), box(0.47, 0.14, 0.53, 0.72)), (255, 255, 255, 0))]
    yield "icon_enter", [(union(minus(box(0.5, 0.12, 0.86, 0.88, 0.05), box(0.58, 0.2, 0.78, 0.8)),
                                stroke(0.1, 0.5, 0.46, 0.5, 0.1), polygon([(0.36, 0.3), (0.36, 0.7), (0.58, 0.5)])),
                          WHITE)]
    yield "icon_exit", [(union(minus(box(0.14, 0.12, 0.5, 0.88, 0.05), box(0.22, 0.2, 0.42, 0.8)),
                               stroke(0.36, 0.5, 0.72, 0.5, 0.1), polygon([(0.66, 0.3), (0.66, 0.7), (0.9, 0.5)])),
                         WHITE)]
    yield "icon_lights", [(box(0.2, 0.2, 0.8, 0.3, 0.03), WHITE),
                          (minus(circle(0.5, 0.34, 0.26), box(0, 0, 1, 0.34)), WHITE),
                          (union(stroke(0.5, 0.74, 0.5, 0.9, 0.07), stroke(0.18, 0.62, 0.08, 0.72, 0.07),
                                 stroke(0.82, 0.62, 0.92, 0.72, 0.07)), WHITE)]
    yield "icon_map", [(minus(polygon([(0.1, 0.2), (0.36, 0.1), (0.64, 0.2), (0.9, 0.1), (0.9, 0.8), (0.64, 0.9),
                                       (0.36, 0.8), (0.1, 0.9)]),
                              stroke(0.36, 0.14, 0.36, 0.82, 0.04), stroke(0.64, 0.18, 0.64, 0.86, 0.04)), WHITE)]
    teeth = [box(0.44, 0.06, 0.56, 0.94)]
    for a in (45, 90, 135):
        r = math.radians(a)
        teeth.append(stroke(0.5 - 0.42 * math.cos(r), 0.5 - 0.42 * math.sin(r),
                            0.5 + 0.42 * math.cos(r), 0.5 + 0.42 * math.sin(r), 0.13))
    yield "icon_settings", [(minus(union(circle(0.5, 0.5, 0.3), *teeth), circle(0.5, 0.5, 0.13)), WHITE)]
    yield "icon_heart", [(union(circle(0.33, 0.6, 0.2), circle(0.67, 0.6, 0.2),
                                polygon([(0.14, 0.54), (0.86, 0.54), (0.5, 0.12)])), WHITE)]
    yield "icon_clock", [(union(ring(0.5, 0.5, 0.32, 0.42), stroke(0.5, 0.5, 0.5, 0.76, 0.08),
                                stroke(0.5, 0.5, 0.68, 0.42, 0.08)), WHITE)]
    yield "icon_ammo", [(union(box(0.2, 0.12, 0.34, 0.62), polygon([(0.2, 0.62), (0.34, 0.62), (0.27, 0.82)]),
                               box(0.43, 0.12, 0.57, 0.62), polygon([(0.43, 0.62), (0.57, 0.62), (0.5, 0.82)]),
                               box(0.66, 0.12, 0.8, 0.62), polygon([(0.66, 0.62), (0.8, 0.62), (0.73, 0.82)])),
                         WHITE)]
    yield "icon_arrow", [(polygon([(0.5, 0.92), (0.82, 0.12), (0.5, 0.3), (0.18, 0.12)]), WHITE)]
    yield "icon_home", [(union(polygon([(0.1, 0.5), (0.5, 0.88), (0.9, 0.5)]),
                               minus(box(0.22, 0.12, 0.78, 0.54), box(0.42, 0.12, 0.58, 0.36))), WHITE)]
    yield "icon_next", [(union(polygon([(0.16, 0.2), (0.16, 0.8), (0.54, 0.5)]),
                               polygon([(0.5, 0.2), (0.5, 0.8), (0.88, 0.5)])), WHITE)]
    yield "icon_auto", [(union(ring(0.5, 0.5, 0.3, 0.38), circle(0.5, 0.5, 0.12)), WHITE)]
    yield "icon_vehicle", [(union(ring(0.24, 0.3, 0.1, 0.17), ring(0.76, 0.3, 0.1, 0.17),
                                  polygon([(0.3, 0.36), (0.45, 0.6), (0.62, 0.6), (0.72, 0.36)]),
                                  stroke(0.62, 0.6, 0.72, 0.76, 0.06)), WHITE)]
    yield "icon_bike", [(union(ring(0.24, 0.3, 0.1, 0.17), ring(0.76, 0.3, 0.1, 0.17),
                               polygon([(0.3, 0.36), (0.45, 0.6), (0.62, 0.6), (0.72, 0.36)])), WHITE)]
    yield "icon_boat", [(union(polygon([(0.08, 0.42), (0.92, 0.42), (0.76, 0.2), (0.2, 0.2)]),
                               box(0.36, 0.42, 0.62, 0.62, 0.03)), WHITE)]
    yield "icon_jeep", [(union(box(0.06, 0.26, 0.94, 0.52, 0.06), box(0.2, 0.5, 0.66, 0.74, 0.05)), WHITE),
                        (union(box(0.26, 0.54, 0.42, 0.68, 0.02), box(0.46, 0.54, 0.6, 0.68, 0.02)),
                         (255, 255, 255, 0)),
                        (union(circle(0.26, 0.24, 0.12), circle(0.74, 0.24, 0.12)), WHITE)]
    yield "icon_heli", [(union(circle(0.4, 0.46, 0.2), stroke(0.5, 0.5, 0.92, 0.56, 0.07),
                               stroke(0.88, 0.46, 0.9, 0.68, 0.05), stroke(0.06, 0.76, 0.74, 0.76, 0.05),
                               stroke(0.4, 0.66, 0.4, 0.76, 0.05), stroke(0.16, 0.18, 0.62, 0.18, 0.05),
                               stroke(0.28, 0.18, 0.32, 0.3, 0.05), stroke(0.5, 0.18, 0.46, 0.3, 0.05)), WHITE)]
    yield "icon_dog", [(union(box(0.2, 0.4, 0.7, 0.58, 0.06), box(0.22, 0.14, 0.3, 0.45), box(0.6, 0.14, 0.68, 0.45),
                              box(0.62, 0.5, 0.84, 0.7, 0.04), polygon([(0.64, 0.66), (0.7, 0.86), (0.76, 0.66)]),
                              stroke(0.2, 0.54, 0.1, 0.72, 0.06)), WHITE)]
    yield "icon_coin", [(circle(0.5, 0.5, 0.42), GOLD), (ring(0.5, 0.5, 0.3, 0.36), GOLD_DARK),
                        (box(0.44, 0.3, 0.56, 0.7, 0.03), GOLD_DARK)]
    # The on-foot buttons: a pistol (draw / put away), a baton (melee), two arrows (switch guns).
    yield "icon_gun", [(union(box(0.12, 0.5, 0.86, 0.7, 0.03), box(0.18, 0.2, 0.38, 0.56, 0.04),
                              minus(box(0.36, 0.36, 0.56, 0.52), box(0.4, 0.4, 0.52, 0.5))), WHITE)]
    yield "icon_melee", [(union(stroke(0.22, 0.2, 0.8, 0.82, 0.12), stroke(0.12, 0.3, 0.32, 0.1, 0.08),
                                stroke(0.48, 0.5, 0.66, 0.34, 0.07)), WHITE)]
    yield "icon_switch", [(union(stroke(0.16, 0.66, 0.7, 0.66, 0.09), polygon([(0.66, 0.5), (0.66, 0.82), (0.9, 0.66)]),
                                 stroke(0.3, 0.34, 0.84, 0.34, 0.09), polygon([(0.34, 0.18), (0.34, 0.5), (0.1, 0.34)])),
                           WHITE)]
    yield "ui_dot", [(circle(0.5, 0.5, 0.46), WHITE)]
    for name, colour in (("badge_gold", GOLD), ("badge_silver", (192, 198, 206, 255)), ("badge_bronze", (184, 115, 51, 255))):
        star = [(0.5 + 0.44 * math.cos(math.radians(90 + k * 36)) * (1 if k % 2 == 0 else 0.45),
                 0.5 + 0.44 * math.sin(math.radians(90 + k * 36)) * (1 if k % 2 == 0 else 0.45)) for k in range(10)]
        yield name, [(circle(0.5, 0.5, 0.48), (16, 24, 32, 220)), (polygon(star), colour)]


def plates():
    # Rounded plates to nine-slice: 64 px with a 24 px corner, drawn at half size on screen.
    yield "ui_button", [(box(0.0, 0.0, 1.0, 1.0, 0.375), WHITE)], 24
    yield "ui_panel", [(box(0.0, 0.0, 1.0, 1.0, 0.375), WHITE)], 24
    yield "ui_frame", [(minus(box(0.0, 0.0, 1.0, 1.0, 0.375), box(0.125, 0.125, 0.875, 0.875, 0.25)), WHITE)], 24
    yield "ui_police", [(box(0.0, 0.0, 1.0, 1.0, 0.375), (30, 79, 160, 255)),
                        (box(0.0, 0.0, 1.0, 0.12, 0.0), (20, 56, 118, 255))], 24


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "sprites")
    os.makedirs(out, exist_ok=True)
    manifest = {}
    for name, layers in icons():
        write_png(os.path.join(out, name + ".png"), 96, render(96, layers))
        print("wrote", name)
    for name, layers, border in plates():
        write_png(os.path.join(out, name + ".png"), 64, render(64, layers))
        manifest[name] = {"border": border, "scale": 0.5}
        print("wrote", name)
    with open(os.path.join(out, "sprites.json"), "w") as f:
        json.dump(manifest, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
