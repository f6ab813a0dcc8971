#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

Usage: check_layers.py ROOT

The layer order is the WORDGAME_LAYERS list of cmake/Layers.cmake. A file in
folder F may include "G/..." only when G is F or listed before F; engine/sdl
(the desktop front end) may be included only by engine/sdl and app. tests/,
bench/, tools/ and server/ may include everything.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layers(root):
    text = open(os.path.join(root, "cmake", "Layers.cmake"), encoding="utf-8").read()
    match = re.search(r"set\(WORDGAME_LAYERS([^)]*)\)", text)
    if not match:
        sys.exit("check_layers: no WORDGAME_LAYERS list in cmake/Layers.cmake")
    return match.group(1).split()


def folder(path):
    parts = path.split("/")
    if parts[:2] == ["engine", "sdl"]:
        return "engine/sdl"
    return parts[0]


def faults(root, order):
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for top in order:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                own = folder(rel)
                text = open(path, encoding="utf-8", errors="replace").read()
                for inc in INCLUDE.findall(text):
                    target = folder(inc)
                    if target == "engine/sdl":
                        if own not in ("engine/sdl", "app"):
                            found.append(f"{rel}: {inc}")
                    elif target in rank and rank[target] > rank[own.split("/")[0]]:
                        found.append(f"{rel}: {inc}")
    return sorted(set(found))


def main():
    found = faults(sys.argv[1], layers(sys.argv[1]))
    for line in found:
        print(f"upward include: {line}")
    print(f"check_layers: {len(found)} upward includes")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
