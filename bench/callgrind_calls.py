#!/usr/bin/env python3
"""Sums, from a callgrind output file, the calls into one function and their inclusive cost,
by caller: `callgrind_calls.py FILE FUNCTION` prints `caller calls instructions per-call`."""
import re
import sys

path, wanted = sys.argv[1], sys.argv[2]
names = {}
caller = None
target = None
rows = {}
pending = None
with open(path) as f:
    for line in f:
        line = line.rstrip("\n")
        m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
        if m:
            kind, ident, name = m.groups()
            if name:
                names[ident] = name
            if kind == "fn":
                caller = ident
            else:
                target = ident
            continue
        m = re.match(r"^calls=(\d+)", line)
        if m:
            pending = int(m.group(1))
            continue
        if pending is not None:
            parts = line.split()
            if names.get(target) == wanted and len(parts) >= 2:
                calls, cost = rows.get(caller, (0, 0))
                rows[caller] = (calls + pending, cost + int(parts[1]))
            pending = None
for ident, (calls, cost) in sorted(rows.items(), key=lambda r: -r[1][0]):
    print(f"{names.get(ident, ident)[:80]}\t{calls}\t{cost}\t{cost // max(calls, 1)}")
