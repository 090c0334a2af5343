"""Writes low-poly, flat-shaded models as binary glTF 2.0 (.glb).

A model is a tree of nodes; a node may carry mesh parts, each part one material (a name, a base
colour and an optional glow). Every triangle gets its own three vertices and its face normal, so
the faces read as flat facets in any viewer, Blender included. Models sit on the ground at y = 0
and face +Z. Shapes are built in the game's frame (+X to the model's right); glTF puts +X on the
model's left, so the writer mirrors X on the way out (and the game's loader mirrors it back).
"""

import json
import math
import struct


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (0.0, 1.0, 0.0) if n < 1e-9 else (v[0] / n, v[1] / n, v[2] / n)


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def _linear(c):
    # glTF base colours are linear; our palette is sRGB.
    return c if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


class Material:
    def __init__(self, name, colour, glow=0.0, alpha=1.0):
        self.name = name
        self.colour = hex_colour(colour, alpha) if isinstance(colour, str) else colour
        self.glow = glow


class Node:
    def __init__(self, name, translation=(0.0, 0.0, 0.0), rotation=None):
        self.name = name
        self.translation = translation
        self.rotation = rotation  # quaternion x, y, z, w
        self.children = []
        self.triangles = {}  # material -> [(a, b, c)]

    def child(self, name, translation=(0.0, 0.0, 0.0), rotation=None):
        n = Node(name, translation, rotation)
        self.children.append(n)
        return n

    def tri(self, material, a, b, c, centre=None):
        if centre is not None:
            n = _cross(_sub(b, a), _sub(c, a))
            mid = ((a[0] + b[0] + c[0]) / 3 - centre[0], (a[1] + b[1] + c[1]) / 3 - centre[1],
                   (a[2] + b[2] + c[2]) / 3 - centre[2])
            if n[0] * mid[0] + n[1] * mid[1] + n[2] * mid[2] < 0:
                b, c = c, b
        self.triangles.setdefault(material, []).append((a, b, c))

    def quad(self, material, a, b, c, d, centre=None):
        self.tri(material, a, b, c, centre)
        self.tri(material, a, c, d, centre)

    # Shapes. Faces wind counter-clockwise seen from outside.
    def hexahedron(self, material, corners):
        """Eight corners: bottom (-x-z, +x-z, +x+z, -x+z) then top in the same order."""
        b0, b1, b2, b3, t0, t1, t2, t3 = corners
        c = tuple(sum(p[k] for p in corners) / 8 for k in range(3))
        self.quad(material, b0, b1, b2, b3, c)  # bottom
        self.quad(material, t0, t3, t2, t1, c)  # top
        self.quad(material, b0, t0, t1, b1, c)  # -z
        self.quad(material, b2, t2, t3, b3, c)  # +z
        self.quad(material, b1, t1, t2, b2, c)  # +x
        self.quad(material, b3, t3, t0, b0, c)  # -x

    def box(self, material, centre, size):
        x, y, z = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        self.hexahedron(material, [
            (x - hx, y - hy, z - hz), (x + hx, y - hy, z - hz), (x + hx, y - hy, z + hz), (x - hx, y - hy, z + hz),
            (x - hx, y + hy, z - hz), (x + hx, y + hy, z - hz), (x + hx, y + hy, z + hz), (x - hx, y + hy, z + hz)])

    def tapered(self, material, y0, y1, bottom, top):
        """A box from y0 to y1 whose bottom spans bottom=(x0, x1, z0, z1) and top likewise."""
        bx0, bx1, bz0, bz1 = bottom
        tx0, tx1, tz0, tz1 = top
        self.hexahedron(material, [
            (bx0, y0, bz0), (bx1, y0, bz0), (bx1, y0, bz1), (bx0, y0, bz1),
            (tx0, y1, tz0), (tx1, y1, tz0), (tx1, y1, tz1), (tx0, y1, tz1)])

    def cylinder(self, material, centre, radius, length, axis="x", segments=10, cap=None):
        """A prism of `segments` sides along an axis; caps may take another material."""
        cap = cap or material
        cx, cy, cz = centre

        def point(angle, along):
            u, v = radius * math.cos(angle), radius * math.sin(angle)
            if axis == "x":
                return (cx + along, cy + u, cz + v)
            if axis == "y":
                return (cx + u, cy + along, cz + v)
            return (cx + u, cy + v, cz + along)

        h = length / 2
        for i in range(segments):
            a0 = 2 * math.pi * i / segments
            a1 = 2 * math.pi * (i + 1) / segments
            p0, p1, q0, q1 = point(a0, -h), point(a1, -h), point(a0, h), point(a1, h)
            self.quad(material, p0, p1, q1, q0, centre)
            self.tri(cap, _axis_point(centre, axis, h), q0, q1, centre)
            self.tri(cap, _axis_point(centre, axis, -h), p1, p0, centre)

    def cone(self, material, base_centre, radius, height, segments=8):
        cx, cy, cz = base_centre
        apex = (cx, cy + height, cz)
        for i in range(segments):
            a0 = 2 * math.pi * i / segments
            a1 = 2 * math.pi * (i + 1) / segments
            p0 = (cx + radius * math.cos(a0), cy, cz + radius * math.sin(a0))
            p1 = (cx + radius * math.cos(a1), cy, cz + radius * math.sin(a1))
            inside = (cx, cy + height / 3, cz)
            self.tri(material, p0, apex, p1, inside)
            self.tri(material, base_centre, p0, p1, inside)

    def ball(self, material, centre, radius, rings=4, segments=8, squash=(1.0, 1.0, 1.0)):
        """A low-poly sphere (latitude rings), optionally squashed per axis."""
        def point(lat, lon):
            return (centre[0] + radius * squash[0] * math.cos(lat) * math.sin(lon),
                    centre[1] + radius * squash[1] * math.sin(lat),
                    centre[2] + radius * squash[2] * math.cos(lat) * math.cos(lon))

        for r in range(rings):
            lat0 = -math.pi / 2 + math.pi * r / rings
            lat1 = -math.pi / 2 + math.pi * (r + 1) / rings
            for s in range(segments):
                lon0 = 2 * math.pi * s / segments
                lon1 = 2 * math.pi * (s + 1) / segments
                a, b, c, d = point(lat0, lon0), point(lat0, lon1), point(lat1, lon1), point(lat1, lon0)
                if r > 0:
                    self.tri(material, a, b, c, centre)
                if r < rings - 1:
                    self.tri(material, a, c, d, centre)


def _axis_point(centre, axis, along):
    x, y, z = centre
    if axis == "x":
        return (x + along, y, z)
    if axis == "y":
        return (x, y + along, z)
    return (x, y, z + along)


def write_glb(path, root_nodes, generator="Patrol City modelgen"):
    materials = []
    nodes_json = []
    meshes_json = []
    accessors = []
    views = []
    blob = bytearray()

    def material_index(m):
        for i, known in enumerate(materials):
            if known is m:
                return i
        materials.append(m)
        return len(materials) - 1

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    def add_node(node):
        index = len(nodes_json)
        entry = {"name": node.name}
        nodes_json.append(entry)
        if any(abs(v) > 1e-9 for v in node.translation):
            t = node.translation
            entry["translation"] = [round(-t[0], 5), round(t[1], 5), round(t[2], 5)]
        if node.rotation is not None:
            q = node.rotation
            entry["rotation"] = [round(q[0], 6), round(-q[1], 6), round(-q[2], 6), round(q[3], 6)]
        if node.triangles:
            prims = []
            for m, tris in node.triangles.items():
                pos = bytearray()
                nor = bytearray()
                lo = [1e9] * 3
                hi = [-1e9] * 3
                for a, b, c in tris:
                    n = _normalise(_cross(_sub(b, a), _sub(c, a)))
                    n = (-n[0], n[1], n[2])
                    for q in (a, c, b):  # mirrored, so the corners go the other way round
                        p = (-q[0], q[1], q[2])
                        pos += struct.pack("<3f", *p)
                        nor += struct.pack("<3f", *n)
                        for k in range(3):
                            lo[k] = min(lo[k], p[k])
                            hi[k] = max(hi[k], p[k])
                count = len(tris) * 3
                pv = add_view(bytes(pos), 34962)
                nv = add_view(bytes(nor), 34962)
                accessors.append({"bufferView": pv, "componentType": 5126, "count": count, "type": "VEC3",
                                  "min": lo, "max": hi})
                pa = len(accessors) - 1
                accessors.append({"bufferView": nv, "componentType": 5126, "count": count, "type": "VEC3"})
                na = len(accessors) - 1
                prims.append({"attributes": {"POSITION": pa, "NORMAL": na}, "material": material_index(m)})
            meshes_json.append({"name": node.name, "primitives": prims})
            entry["mesh"] = len(meshes_json) - 1
        children = [add_node(c) for c in node.children]
        if children:
            entry["children"] = children
        return index

    roots = [add_node(n) for n in root_nodes]
    mats_json = []
    for m in materials:
        r, g, b, a = m.colour
        entry = {"name": m.name,
                 "pbrMetallicRoughness": {"baseColorFactor": [round(_linear(r), 5), round(_linear(g), 5),
                                                              round(_linear(b), 5), a],
                                          "metallicFactor": 0.0, "roughnessFactor": 0.8}}
        if m.glow > 0:
            entry["emissiveFactor"] = [round(_linear(r) * m.glow, 5), round(_linear(g) * m.glow, 5),
                                       round(_linear(b) * m.glow, 5)]
        if a < 1.0:
            entry["alphaMode"] = "BLEND"
        mats_json.append(entry)
    doc = {"asset": {"version": "2.0", "generator": generator},
           "scene": 0, "scenes": [{"nodes": roots}], "nodes": nodes_json, "meshes": meshes_json,
           "materials": mats_json, "accessors": accessors, "bufferViews": views,
           "buffers": [{"byteLength": len(blob)}]}
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    while len(blob) % 4:
        blob.append(0)
    total = 12 + 8 + len(text) + 8 + len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON"))
        f.write(text)
        f.write(struct.pack("<I4s", len(blob), b"BIN\0"))
        f.write(bytes(blob))
