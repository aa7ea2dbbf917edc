#!/usr/bin/env python3
"""Writes simple placeholder models (.glb) and textures (.png) of our own.

Usage: tools/gen_placeholder_assets.py [content_dir]   (default: content/ beside tools/)

Everything is generated from code here: plain shapes and flat colours, so the
renderer, the model importer and the tests have something to draw before the
real art exists. Output goes under <content>/resources/Placeholder/.
"""
import json
import os
import struct
import sys
import zlib


def png_bytes(width, height, pixel):
    """A RGBA PNG; pixel(x, y) gives (r, g, b, a) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def checker(x, y, size=4):
    return (230, 40, 40, 255) if ((x // size) + (y // size)) % 2 == 0 else (245, 245, 245, 255)


class GlbBuilder:
    """Collects buffer views and accessors for one binary glTF file."""

    def __init__(self):
        self.bin = bytearray()
        self.views = []
        self.accessors = []

    def _align(self):
        while len(self.bin) % 4:
            self.bin.append(0)

    def add(self, fmt, values, count, accessor_type, component_type, target=None, minmax=None):
        self._align()
        offset = len(self.bin)
        self.bin.extend(struct.pack("<" + fmt * len(values), *values))
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.bin) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component_type, "count": count,
               "type": accessor_type}
        if minmax:
            acc["min"], acc["max"] = minmax
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def add_bytes(self, data):
        self._align()
        offset = len(self.bin)
        self.bin.extend(data)
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(data)})
        return len(self.views) - 1

    def mesh_primitive(self, positions, normals, uvs, indices, material):
        flat = [c for p in positions for c in p]
        mins = [min(p[i] for p in positions) for i in range(3)]
        maxs = [max(p[i] for p in positions) for i in range(3)]
        attributes = {
            "POSITION": self.add("f", flat, len(positions), "VEC3", 5126, 34962, (mins, maxs)),
            "NORMAL": self.add("f", [c for n in normals for c in n], len(normals), "VEC3", 5126, 34962),
            "TEXCOORD_0": self.add("f", [c for t in uvs for c in t], len(uvs), "VEC2", 5126, 34962),
        }
        index = self.add("H", indices, len(indices), "SCALAR", 5123, 34963)
        return {"attributes": attributes, "indices": index, "material": material}

    def write(self, path, doc):
        self._align()
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        doc["bufferViews"] = self.views
        doc["accessors"] = self.accessors
        text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
        while len(text) % 4:
            text += b" "
        body = (struct.pack("<II", len(text), 0x4E4F534A) + text
                + struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin))
        with open(path, "wb") as f:
            f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def box(half):
    """Positions, normals, uvs and counter-clockwise (glTF front) indices of a box."""
    faces = [((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
             ((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1))]
    pos, nrm, uv, idx = [], [], [], []
    for n, r, u in faces:
        base = len(pos)
        for sr, su in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            pos.append(tuple(half * (n[i] + sr * r[i] + su * u[i]) for i in range(3)))
            nrm.append(n)
            uv.append(((sr + 1) / 2, (1 - su) / 2))
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nrm, uv, idx


def quad(half):
    """A square in the xy plane facing +z, counter-clockwise seen from +z."""
    pos = [(-half, -half, 0), (half, -half, 0), (half, half, 0), (-half, half, 0)]
    return pos, [(0, 0, 1)] * 4, [(0, 1), (1, 1), (1, 0), (0, 0)], [0, 1, 2, 0, 2, 3]


def write_crate(path, texture_png):
    g = GlbBuilder()
    image_view = g.add_bytes(texture_png)
    crate = g.mesh_primitive(*box(0.5), material=0)
    panel = g.mesh_primitive(*quad(0.25), material=1)
    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Crate", "mesh": 0, "children": [1, 2]},
            # Faces the viewer at glTF +z, so it sits in front of the crate.
            {"name": "Panel", "mesh": 1, "translation": [0, 0, 0.55]},
            {"name": "Marker", "translation": [0, 0, 1]},
        ],
        "meshes": [{"name": "CrateMesh", "primitives": [crate]}, {"name": "PanelMesh", "primitives": [panel]}],
        "materials": [
            {"name": "CrateWood", "pbrMetallicRoughness": {"baseColorFactor": [1.0, 0.5, 0.0, 1.0]}},
            {"name": "PanelChecker", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
        ],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728, "minFilter": 9728}],
        "images": [{"name": "checker", "bufferView": image_view, "mimeType": "image/png"}],
    }
    g.write(path, doc)


def write_door(path):
    """A door on a hinge with two clips: "open" swings it (linear rotation) and
    "bob" moves a flag (step translation). The sidecar adds an Animation."""
    g = GlbBuilder()
    leaf = g.mesh_primitive(*box(0.5), material=0)
    half = 0.7071067811865476
    times_open = g.add("f", [0.0, 1.0], 2, "SCALAR", 5126, minmax=([0.0], [1.0]))
    rotations = g.add("f", [0, 0, 0, 1, 0, half, 0, half], 2, "VEC4", 5126)
    times_bob = g.add("f", [0.0, 0.5, 1.0], 3, "SCALAR", 5126, minmax=([0.0], [1.0]))
    offsets = g.add("f", [0, 0, 0, 0, 0, 1, 0, 0, 0], 3, "VEC3", 5126)
    doc = {
        "asset": {"version": "2.0", "generator": "hexmarch gen_placeholder_assets"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Frame", "children": [1, 3]},
            {"name": "Hinge", "translation": [-0.5, 0, 0], "children": [2]},
            {"name": "Leaf", "mesh": 0, "translation": [0.5, 0, 0], "scale": [1, 2, 0.1]},
            {"name": "Flag", "translation": [0, 1.5, 0]},
        ],
        "meshes": [{"name": "LeafMesh", "primitives": [leaf]}],
        "materials": [{"name": "DoorWood", "pbrMetallicRoughness": {"baseColorFactor": [0.6, 0.4, 0.2, 1.0]}}],
        "animations": [
            {"name": "open", "samplers": [{"input": times_open, "output": rotations, "interpolation": "LINEAR"}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]},
            {"name": "bob", "samplers": [{"input": times_bob, "output": offsets, "interpolation": "STEP"}],
             "channels": [{"sampler": 0, "target": {"node": 3, "path": "translation"}}]},
        ],
    }
    g.write(path, doc)
    with open(path[:-len(".glb")] + ".model.json", "w") as f:
        f.write('{ "format": "engine.model/1", "animation": { "add": true, "wrap": "loop" } }\n')


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "content")
    out = os.path.join(content, "resources", "Placeholder")
    os.makedirs(out, exist_ok=True)
    texture = png_bytes(16, 16, checker)
    with open(os.path.join(out, "Checker.png"), "wb") as f:
        f.write(texture)
    with open(os.path.join(out, "Checker.tex.json"), "w") as f:
        f.write('{ "format": "engine.texture/1", "mipmap": false, "filter": "point", "wrap": "repeat" }\n')
    write_crate(os.path.join(out, "Crate.glb"), texture)
    write_door(os.path.join(out, "Door.glb"))
    print("placeholder assets written to", os.path.normpath(out))


if __name__ == "__main__":
    main()
