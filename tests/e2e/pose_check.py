#!/usr/bin/env python3
"""Reads the poses a script inspected from the game's log and checks how far each leans.

    pose_check.py LOG PATH_END POSE...

The inspect lines of the objects whose path ends in PATH_END are taken in order, one for each
POSE: "standing" leans under 15 degrees from upright, "falling" between 15 and 75, "lying" over
75 with its origin less than 0.4 m above where it stood.
"""
import json
import math
import sys


def tilt(rotation):
    # Euler angles in degrees, applied z, then x, then y: the up axis ends at cos(x) cos(z).
    x, _, z = (math.radians(a) for a in rotation)
    return math.degrees(math.acos(max(-1.0, min(1.0, math.cos(x) * math.cos(z)))))


def main():
    log, end, poses = sys.argv[1], sys.argv[2], sys.argv[3:]
    seen = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.startswith('{"inspect"'):
                continue
            d = json.loads(line)
            if d["inspect"].endswith(end):
                seen.append(d)
    if len(seen) != len(poses):
        print("pose_check: %d inspections of %s for %d poses" % (len(seen), end, len(poses)))
        return 1
    ground = seen[0]["position"][1]
    failed = False
    for pose, d in zip(poses, seen):
        t = tilt(d["rotation"])
        height = d["position"][1] - ground
        ok = {"standing": t < 15.0, "falling": 15.0 <= t <= 75.0, "lying": t > 75.0 and height < 0.4}[pose]
        print("pose_check: %s %s: leaning %.1f degrees, %.2f m up: %s" % (end, pose, t, height, "ok" if ok else "NO"))
        failed |= not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
