#!/usr/bin/env python3
"""Writes the theme asset (Themes.json) and the materials of the themes and
their towns. The towns themselves are built into the level scene by
data/scenes/make_level.py.

    python3 data/assets/themes/make_themes.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import themes  # noqa: E402

DATA = os.path.dirname(os.path.dirname(HERE))


def write(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    for name, material in themes.materials().items():
        write(os.path.join(DATA, "materials", name + ".json"), material)
    write(os.path.join(HERE, "Themes.json"), themes.theme_asset())


if __name__ == "__main__":
    main()
