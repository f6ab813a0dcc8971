#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

Usage: check_layers.py ROOT

The layer order is the WORDGAME_LAYERS list of cmake/Layers.cmake. A file in
folder F may include "G/..." only when G is F or listed before F; engine/sdl
(the desktop front end) may be included only by engine/sdl and app. tests/,
bench/, tools/ and server/ may include everything.

It also fails when engine/ names the game's art: a string literal in engine
code that is the name of a sprite or sound the game registers (the
identifier-like literals of art/).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Comments are matched too, so that their words are not taken for literals.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"', re.S)
NAME = re.compile(r"[A-Za-z][A-Za-z0-9_]*")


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


def sources(root, top):
    for dirpath, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(dirpath, name)
                text = open(path, encoding="utf-8", errors="replace").read()
                yield os.path.relpath(path, root), text


def faults(root, order):
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for top in order:
        for rel, text in sources(root, top):
            own = folder(rel)
            for inc in INCLUDE.findall(text):
                target = folder(inc)
                if target == "engine/sdl":
                    if own not in ("engine/sdl", "app"):
                        found.append(f"{rel}: {inc}")
                elif target in rank and rank[target] > rank[own.split("/")[0]]:
                    found.append(f"{rel}: {inc}")
    return sorted(set(found))


def literals(text):
    return [m.group(1) for m in TOKEN.finditer(text) if m.group(1) is not None]


def game_names_in_engine(root):
    names = set()
    for _, text in sources(root, "art"):
        names.update(s for s in literals(text) if NAME.fullmatch(s))
    return sorted(
        f'{rel}: "{s}"'
        for rel, text in sources(root, "engine")
        for s in set(literals(text))
        if s in names
    )


def main():
    found = faults(sys.argv[1], layers(sys.argv[1]))
    for line in found:
        print(f"upward include: {line}")
    print(f"check_layers: {len(found)} upward includes")
    named = game_names_in_engine(sys.argv[1])
    for line in named:
        print(f"game art named in the engine: {line}")
    return 1 if found or named else 0


if __name__ == "__main__":
    sys.exit(main())
