#!/usr/bin/env python3
"""Makes the desktop icon of Patrol City with the sprite generator's shapes: a gold police star
in a white ring on the game's police-blue plate, under a red and blue light bar.

    packaging/make_icon.py [OUTPUT_PNG]      (default: packaging/com.patrolcity.game.png)

Python 3 and the standard library only; the same bytes every run. Run it after changing the
shape and commit the file.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "modelgen"))
import spritegen  # noqa: E402  (its shapes, renderer and PNG writer)

SIZE = 256
POLICE_BLUE = (30, 79, 160, 255)
NIGHT_BLUE = (20, 56, 118, 255)
LIGHT_BLUE = (72, 150, 255, 255)


def layers():
    star = [(0.5 + 0.25 * math.cos(math.radians(90 + k * 36)) * (1 if k % 2 == 0 else 0.45),
             0.46 + 0.25 * math.sin(math.radians(90 + k * 36)) * (1 if k % 2 == 0 else 0.45)) for k in range(10)]
    return [
        (spritegen.box(0.04, 0.04, 0.96, 0.96, 0.2), POLICE_BLUE),
        (spritegen.minus(spritegen.box(0.04, 0.04, 0.96, 0.96, 0.2), spritegen.box(0.0, 0.16, 1.0, 1.0)), NIGHT_BLUE),
        (spritegen.ring(0.5, 0.46, 0.3, 0.36), spritegen.WHITE),
        (spritegen.polygon(star), spritegen.GOLD),
        (spritegen.box(0.3, 0.84, 0.49, 0.91, 0.03), spritegen.RED),
        (spritegen.box(0.51, 0.84, 0.7, 0.91, 0.03), LIGHT_BLUE),
    ]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "com.patrolcity.game.png")
    spritegen.write_png(out, SIZE, spritegen.render(SIZE, layers()))
    print("wrote", out)


if __name__ == "__main__":
    main()
