#!/usr/bin/env python3
"""Writes the interface icons of the upgrades, and for every skin its body
texture and its shop icon, as PNG textures drawn from simple shapes with
supersampling. Each skin pairs a hue with a pattern and a body shape, so
skins are told apart without relying on colour. Run from anywhere:
    python3 data/textures/make_icons.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 128
SAMPLES = 4


def write_png(name, pixels, size=None):
    size = size or SIZE
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png)


def render(shade, size=SIZE, samples=SAMPLES):
    """shade(x, y) -> (r, g, b, a) or None at points of [-1, 1]^2, y up; averaged per pixel."""
    SIZE, SAMPLES = size, samples
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    c = shade(x, y)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if acc[3] > 0:
                row += [round(255 * acc[i] / acc[3]) for i in range(3)] + [round(255 * a)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def box(x, y, cx, cy, hw, hh, angle=0.0):
    c, s = math.cos(-angle), math.sin(-angle)
    dx, dy = x - cx, y - cy
    lx, ly = dx * c - dy * s, dx * s + dy * c
    return abs(lx) <= hw and abs(ly) <= hh


def rotate(x, y, angle):
    c, s = math.cos(angle), math.sin(angle)
    return x * c - y * s, x * s + y * c


OUTLINE = (0.12, 0.12, 0.2, 1)


def sword(x, y):
    # Drawn upright, then turned 45 degrees.
    u, v = rotate(x, y, -math.pi / 4)
    blade_w = 0.13 * (1 - max(0.0, v - 0.55) / 0.35)
    layers = [
        (abs(u) <= blade_w + 0.06 and -0.3 <= v <= 0.92, OUTLINE),
        (abs(u) <= blade_w and -0.25 <= v <= 0.88, (0.86, 0.9, 0.98, 1)),
        (abs(u) <= 0.03 and -0.2 <= v <= 0.7, (0.65, 0.7, 0.8, 1)),
        (abs(u) <= 0.46 and -0.42 <= v <= -0.22, OUTLINE),
        (abs(u) <= 0.41 and -0.38 <= v <= -0.26, (1.0, 0.78, 0.15, 1)),
        (abs(u) <= 0.12 and -0.85 <= v <= -0.38, OUTLINE),
        (abs(u) <= 0.07 and -0.8 <= v <= -0.4, (0.62, 0.4, 0.22, 1)),
        ((u * u + (v + 0.9) ** 2) <= 0.14 ** 2, (1.0, 0.78, 0.15, 1)),
    ]
    colour = None
    for inside, c in layers:
        if inside:
            colour = c
    return colour


def heart(x, y):
    def inside(x, y, r):
        # Two circles and a triangle below them.
        if (x + 0.38) ** 2 + (y - 0.25) ** 2 <= r * r or (x - 0.38) ** 2 + (y - 0.25) ** 2 <= r * r:
            return True
        return y <= 0.3 and y >= -0.85 + (0.85 - r + 0.45) * 0 and abs(x) <= (y + 0.85) * 0.72 * r / 0.42
    if inside(x, y, 0.44):
        if inside(x, y, 0.36) and y > -0.7:
            shine = (x + 0.35) ** 2 + (y - 0.38) ** 2 <= 0.1 ** 2
            return (1.0, 0.85, 0.88, 1) if shine else (0.93, 0.2, 0.3, 1)
        return OUTLINE
    return None


def shield(x, y):
    def inside(x, y, grow):
        top = 0.8 + grow
        if y > top:
            return False
        if y >= 0:
            return abs(x) <= 0.72 + grow
        # Narrows to a point at the bottom.
        return abs(x) <= (0.72 + grow) * math.sqrt(max(0.0, 1 - (y / (0.92 + grow)) ** 2))
    if not inside(x, y, 0.08):
        return None
    if not inside(x, y, 0.0):
        return OUTLINE
    if not inside(x, y, -0.12):
        return (1.0, 0.78, 0.15, 1)
    if abs(x) <= 0.08 or abs(y - 0.25) <= 0.08:
        return (1.0, 0.78, 0.15, 1)
    return (0.2, 0.5, 0.95, 1)


def video(x, y):
    """A screen with a play triangle: the rewarded-video marker."""
    if box(x, y, 0, 0, 0.92, 0.7):
        if box(x, y, 0, 0, 0.8, 0.58):
            # Play triangle pointing right.
            if -0.28 <= x <= 0.4 and abs(y) <= (0.4 - x) * 0.62:
                return (1, 1, 1, 1)
            return (0.58, 0.38, 0.9, 1)
        return (1, 1, 1, 1)
    return None


def figure(x, y):
    """A person, head over shoulders: the crowd counter's mark."""
    if x * x + (y - 0.5) ** 2 <= 0.3 ** 2:
        return (1, 1, 1, 1)
    # Shoulders and body: the top half of a rounded slab.
    if -0.9 <= y <= 0.12:
        dy = max(0.0, y + 0.9 - 0.55)
        if abs(x) <= 0.62 - dy * dy * 0.9:
            return (1, 1, 1, 1)
    return None


def level_grid(x, y):
    """Nine level tiles, the first five done: the level list, open to play."""
    for row in range(3):
        for col in range(3):
            cx, cy = -0.6 + col * 0.6, 0.6 - row * 0.6
            dx, dy = abs(x - cx), abs(y - cy)
            if max(dx, dy) <= 0.24 and (dx - 0.14) ** 2 * (dx > 0.14) + (dy - 0.14) ** 2 * (dy > 0.14) <= 0.1 ** 2:
                done = row * 3 + col < 5
                return (1, 1, 1, 1) if done else (1, 1, 1, 0.45)
    return None


WOOD = (0.62, 0.38, 0.18, 1)
WOOD_DARK = (0.45, 0.26, 0.12, 1)
GOLD = (1.0, 0.78, 0.15, 1)


def chest(open_lid):
    """A wooden chest with gold bands; open, its lid stands up over a heap of gold."""
    def shade(x, y):
        layers = []
        if open_lid:
            layers += [(box(x, y, 0, 0.42, 0.82, 0.3), OUTLINE), (box(x, y, 0, 0.42, 0.76, 0.25), WOOD_DARK),
                       (x * x / 0.55 + (y - 0.05) ** 2 / 0.08 <= 1, GOLD)]
        else:
            layers += [(box(x, y, 0, 0.18, 0.86, 0.28), OUTLINE), (box(x, y, 0, 0.18, 0.8, 0.23), WOOD)]
        layers += [(box(x, y, 0, -0.38, 0.86, 0.38), OUTLINE), (box(x, y, 0, -0.38, 0.8, 0.33), WOOD),
                   (box(x, y, -0.5, -0.38, 0.08, 0.33), GOLD), (box(x, y, 0.5, -0.38, 0.08, 0.33), GOLD)]
        if not open_lid:
            layers += [(box(x, y, -0.5, 0.18, 0.08, 0.23), GOLD), (box(x, y, 0.5, 0.18, 0.08, 0.23), GOLD),
                       (box(x, y, 0, -0.08, 0.14, 0.16), OUTLINE), (box(x, y, 0, -0.08, 0.1, 0.12), GOLD)]
        colour = None
        for inside, c in layers:
            if inside:
                colour = c
        return colour
    return shade


# Skins by id: name, body colour, pattern, body mesh. The templates' skin
# lists and the shop's icons follow this order.
SKINS = [
    ("Blue", (0.16, 0.52, 0.98), "plain", "capsule"),
    ("Red", (0.95, 0.26, 0.3), "stripes", "capsule"),
    ("Green", (0.2, 0.8, 0.38), "dots", "cube"),
    ("Yellow", (1.0, 0.82, 0.16), "checks", "cylinder"),
    ("Purple", (0.62, 0.34, 0.95), "zigzag", "capsule"),
    ("Orange", (1.0, 0.55, 0.15), "diamonds", "cube"),
    ("Teal", (0.1, 0.72, 0.7), "columns", "cylinder"),
    ("Pink", (1.0, 0.45, 0.7), "rings", "sphere"),
    ("Black", (0.18, 0.18, 0.22), "checks", "capsule"),
    ("Lime", (0.62, 0.9, 0.2), "grid", "cylinder"),
    ("Brown", (0.55, 0.36, 0.2), "dots", "sphere"),
    ("White", (0.92, 0.92, 0.95), "diagonal", "cube"),
]


def pattern(kind, u, v):
    """Whether the tile point (u, v) in [0, 1)^2 takes the accent colour."""
    if kind == "stripes":
        return int(v * 6) % 2 == 0
    if kind == "columns":
        return int(u * 6) % 2 == 0
    if kind == "dots":
        fu, fv = (u * 4) % 1 - 0.5, (v * 4) % 1 - 0.5
        return fu * fu + fv * fv < 0.09
    if kind == "checks":
        return (int(u * 4) + int(v * 4)) % 2 == 0
    if kind == "zigzag":
        return int(v * 6 + abs((u * 6) % 2 - 1) * 1.5) % 2 == 0
    if kind == "diamonds":
        fu, fv = (u * 4) % 1 - 0.5, (v * 4) % 1 - 0.5
        return abs(fu) + abs(fv) < 0.3
    if kind == "rings":
        fu, fv = (u * 3) % 1 - 0.5, (v * 3) % 1 - 0.5
        return 0.18 < math.sqrt(fu * fu + fv * fv) < 0.34
    if kind == "grid":
        return (u * 5) % 1 < 0.22 or (v * 5) % 1 < 0.22
    if kind == "diagonal":
        return int((u + v) * 5) % 2 == 0
    return False


def accent(colour):
    """A shade clearly lighter or darker than the body colour."""
    luminance = 0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]
    if luminance > 0.55:
        return tuple(c * 0.35 for c in colour)
    return tuple(c + (1 - c) * 0.75 for c in colour)


def body_texture(colour, kind):
    light = accent(colour)
    return lambda x, y: (*(light if pattern(kind, (x + 1) / 2, (y + 1) / 2) else colour), 1)


def skin_icon(colour, kind, mesh):
    """A figure in the skin: head on a body of the skin's shape, filled with its pattern."""
    light = accent(colour)

    def inside_body(x, y, grow):
        cy, hw, hh = -0.25, 0.5 + grow, 0.55 + grow
        if mesh == "cube":
            return abs(x) <= hw and abs(y - cy) <= hh
        if mesh == "cylinder":
            return abs(x) <= hw * 0.9 and abs(y - cy) <= hh
        if mesh == "sphere":
            return x * x + (y - cy) ** 2 <= (hh + 0.02) ** 2
        # Capsule: a box with round ends.
        r = hw
        dy = max(0.0, abs(y - cy) - (hh - r))
        return x * x + dy * dy <= r * r

    def shade(x, y):
        if x * x + (y - 0.62) ** 2 <= 0.3 ** 2:
            return (1.0, 0.8, 0.64, 1) if x * x + (y - 0.62) ** 2 <= 0.25 ** 2 else OUTLINE
        if inside_body(x, y, 0.0):
            return (*(light if pattern(kind, (x + 1) / 2 * 1.5 % 1, (y + 1) / 2 * 1.5 % 1) else colour), 1)
        if inside_body(x, y, 0.06):
            return OUTLINE
        return None
    return shade


def main():
    for name, shade in [("IconSword", sword), ("IconHeart", heart), ("IconShield", shield), ("IconVideo", video),
                        ("IconFigure", figure), ("IconLevels", level_grid),
                        ("IconChest", chest(False)), ("IconChestOpen", chest(True))]:
        write_png(name, render(shade))
    for name, colour, kind, mesh in SKINS:
        write_png("Skin" + name, render(body_texture(colour, kind), 64, 1), 64)
        write_png("IconSkin" + name, render(skin_icon(colour, kind, mesh), 128, 3), 128)


if __name__ == "__main__":
    main()
