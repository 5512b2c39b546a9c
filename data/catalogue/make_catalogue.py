#!/usr/bin/env python3
"""Writes the demo catalogue that scripts/catalogue-demo.sh serves: a
catalogue.json of the studio's games with their logos (200 x 200) and covers
(320 x 156), and the five card backgrounds of the catalogue list
(../textures/card_bg_N.png). Run it after changing the games:
    python3 data/catalogue/make_catalogue.py
The JSON holds the placeholder address PORT, which the demo script replaces."""

import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# name, description, colour, second colour, shape
GAMES = [
    ("Varnok", "Gather a crowd and storm the castle.", (70, 140, 240), (255, 205, 50), "crown"),
    ("Pebble Dash", "Skip stones across a thousand lakes.", (40, 170, 160), (230, 245, 250), "rings"),
    ("Lantern Bay", "Guide the night boats home.", (240, 140, 40), (60, 40, 110), "sun"),
    ("Moss & Mortar", "Build a cosy town, brick by brick.", (90, 170, 70), (245, 230, 200), "bricks"),
    ("Glider Kids", "Ride the warm wind over the hills.", (200, 80, 160), (250, 240, 120), "stripes"),
]
STARS = [4.8, "4.5", 4.2, "4.7", 4.4]
CARD_BACKGROUNDS = [(255, 250, 240), (236, 246, 255), (240, 255, 240), (255, 240, 246), (248, 244, 255)]


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def motif(shape, u, v):
    """Whether the point (u, v) in [0, 1]^2 lies on the game's motif."""
    cx, cy = u - 0.5, v - 0.5
    r = math.hypot(cx, cy)
    if shape == "crown":
        spikes = 0.18 + 0.1 * abs(math.sin(u * math.pi * 3))
        return 0.25 < u < 0.75 and 0.62 - spikes < v < 0.7
    if shape == "rings":
        return int(r * 14) % 3 == 0 and r < 0.4
    if shape == "sun":
        return r < 0.2 or (r < 0.36 and int((math.atan2(cy, cx) + math.pi) / (math.pi / 6)) % 2 == 0 and r > 0.26)
    if shape == "bricks":
        row = int(v * 8)
        return 0.2 < v < 0.8 and 0.15 < u < 0.85 and (u * 6 + (row % 2) * 0.5) % 1 > 0.1 and (v * 8) % 1 > 0.15
    return 0.2 < v < 0.8 and int((u + v) * 8) % 2 == 0


def picture(width, height, game, rounded):
    _, _, colour, accent, shape = game

    def pixel(x, y):
        u, v = x / (width - 1), y / (height - 1)
        if rounded:
            corner = 0.16 * min(width, height)
            dx = max(corner - x, 0, x - (width - 1 - corner))
            dy = max(corner - y, 0, y - (height - 1 - corner))
            if math.hypot(dx, dy) > corner:
                return (0, 0, 0, 0)
        base = mix(colour, mix(colour, (20, 20, 40), 0.45), v)
        fill = accent if motif(shape, u if rounded else (u - 0.5) * height / width * 1.6 + 0.5, v) else base
        return (*fill, 255)

    return png(width, height, pixel)


def main():
    os.makedirs(os.path.join(HERE, "images"), exist_ok=True)
    entries = []
    for index, game in enumerate(GAMES):
        slug = game[0].lower().replace(" & ", "-").replace(" ", "-")
        with open(os.path.join(HERE, "images", slug + "-logo.png"), "wb") as out:
            out.write(picture(200, 200, game, rounded=True))
        with open(os.path.join(HERE, "images", slug + "-cover.png"), "wb") as out:
            out.write(picture(320, 156, game, rounded=False))
        entries.append({"name": game[0], "description": game[1], "star": STARS[index],
                        "link_download": "https://example.com/games/" + slug,
                        "image": "http://127.0.0.1:PORT/images/%s-logo.png" % slug,
                        "image_cover": "http://127.0.0.1:PORT/images/%s-cover.png" % slug})
    with open(os.path.join(HERE, "catalogue.json"), "w") as out:
        json.dump({"data": entries}, out, indent=1)
        out.write("\n")
    for index, colour in enumerate(CARD_BACKGROUNDS):
        with open(os.path.join(HERE, "..", "textures", "card_bg_%d.png" % index), "wb") as out:
            out.write(png(8, 8, lambda x, y, c=colour: (*c, 255)))


if __name__ == "__main__":
    main()
