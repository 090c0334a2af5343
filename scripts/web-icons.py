#!/usr/bin/env python3
"""Makes the web app's icons with the interface's sprite generator: the police bike of the
mode list, white on the police plate's blue, under a red and blue light bar.

    scripts/web-icons.py OUTPUT_DIR

Writes icon-192.png, icon-512.png (rounded plate) and icon-maskable-512.png (full bleed, the
picture inside the middle 80 %, as launchers crop it).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools", "modelgen"))
import spritegen  # noqa: E402

BLUE = (30, 79, 160, 255)
BLUE_DARK = (20, 56, 118, 255)
LIGHT_RED = (224, 36, 58, 255)
LIGHT_BLUE = (42, 108, 240, 255)


def scaled(shape, scale):
    """The shape shrunk about the square's centre."""
    return lambda x, y: shape(0.5 + (x - 0.5) / scale, 0.5 + (y - 0.5) / scale)


def clipped(plate, shape):
    return lambda x, y: plate(x, y) and shape(x, y)


def layers(full_bleed):
    glyphs = dict(spritegen.icons())
    bike = glyphs["icon_bike"][0][0]
    inner = 0.8 if full_bleed else 1.0
    plate = spritegen.box(0.0, 0.0, 1.0, 1.0, 0.0 if full_bleed else 0.2)
    picture = [
        (spritegen.box(0.0, 0.0, 1.0, 0.14, 0.0), BLUE_DARK),
        (spritegen.box(0.24, 0.7, 0.49, 0.8, 0.04), LIGHT_RED),
        (spritegen.box(0.51, 0.7, 0.76, 0.8, 0.04), LIGHT_BLUE),
        (scaled(bike, 0.86), spritegen.WHITE),
    ]
    out = [(plate, BLUE)]
    for shape, colour in picture:
        out.append((clipped(plate, scaled(shape, inner)), colour))
    return out


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, full in (("icon-192", 192, False), ("icon-512", 512, False), ("icon-maskable-512", 512, True)):
        spritegen.write_png(os.path.join(out, name + ".png"), size, spritegen.render(size, layers(full)))


if __name__ == "__main__":
    main()
