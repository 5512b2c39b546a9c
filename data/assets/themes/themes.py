"""The four looks of the game, one every five levels: sky, fog, road, the
ground beside it, and the town whose castle closes the track. make_themes.py
writes the materials and the theme asset; the level scene generator builds
the towns from TOWNS.
"""

# name, sky zenith, sky horizon, fog colour, fog density, road, road stripe, ground
THEMES = [
    ("Meadow", [0.26, 0.55, 0.95, 1], [0.78, 0.9, 1.0, 1], [0.68, 0.82, 0.98, 1], 0.006,
     [0.55, 0.58, 0.66, 1], [0.45, 0.83, 0.36, 1]),
    ("Desert", [0.95, 0.6, 0.3, 1], [1.0, 0.9, 0.62, 1], [1.0, 0.86, 0.6, 1], 0.011,
     [0.6, 0.42, 0.28, 1], [0.97, 0.86, 0.58, 1]),
    ("Winter", [0.55, 0.75, 0.92, 1], [0.92, 0.97, 1.0, 1], [0.97, 0.98, 1.0, 1], 0.016,
     [0.36, 0.42, 0.55, 1], [0.95, 0.97, 1.0, 1]),
    ("Dusk", [0.12, 0.08, 0.3, 1], [0.85, 0.35, 0.55, 1], [0.45, 0.22, 0.45, 1], 0.012,
     [0.24, 0.22, 0.3, 1], [0.32, 0.2, 0.36, 1]),
]

# Per town: wall, dark, roof, house wall, house roof colours, and the roof shape.
TOWNS = [
    ("Meadow", [0.8, 0.77, 0.72, 1], [0.55, 0.52, 0.5, 1], [0.78, 0.2, 0.26, 1], [0.98, 0.93, 0.82, 1],
     [0.72, 0.3, 0.2, 1], "cone"),
    ("Desert", [0.92, 0.78, 0.52, 1], [0.76, 0.58, 0.36, 1], [0.25, 0.62, 0.72, 1], [0.96, 0.88, 0.7, 1],
     [0.85, 0.6, 0.35, 1], "sphere"),
    ("Winter", [0.86, 0.94, 1.0, 1], [0.62, 0.78, 0.92, 1], [0.3, 0.5, 0.85, 1], [0.75, 0.55, 0.4, 1],
     [0.96, 0.98, 1.0, 1], "cone"),
    ("Dusk", [0.3, 0.28, 0.36, 1], [0.18, 0.16, 0.22, 1], [0.55, 0.2, 0.75, 1], [0.42, 0.36, 0.48, 1],
     [0.2, 0.14, 0.26, 1], "cube"),
]


def materials():
    """Every material the themes use, by name."""
    out = {}
    for name, zenith, horizon, _fog, _density, road, ground in THEMES:
        out["Sky" + name] = {"shader": "Sky", "color": zenith, "horizonColor": horizon}
        out["Road" + name] = {"shader": "Lit", "color": road}
        out["Ground" + name] = {"shader": "Lit", "color": ground}
    for name, wall, dark, roof, house, house_roof, _shape in TOWNS:
        for part, colour in (("Wall", wall), ("Dark", dark), ("Roof", roof), ("House", house),
                             ("HouseRoof", house_roof)):
            out["Town%s%s" % (name, part)] = {"shader": "Lit", "color": colour}
    return out


def theme_asset():
    return {"type": "ThemeData", "fields": {"theme": [
        {"skyBox": "Sky" + name, "fogColor": fog, "fogDensyti": density, "matRoad": ["Road" + name],
         "matGround": ["Ground" + name]}
        for name, _zenith, _horizon, fog, density, _road, _ground in THEMES]}}


def _mesh(name, shape, material, position, scale, rotation=None):
    out = {"name": name, "position": position, "scale": scale,
           "components": {"MeshRenderer": {"mesh": shape, "materials": [material]}}}
    if rotation:
        out["rotation"] = rotation
    return out


def town(index, y, path):
    """Town `index` under `path` (its parent's scene path): a castle with its
    door and victory spot where the fight expects them, towers, and houses
    on either side of the square. Only the town of the current theme is shown."""
    name, _wall, _dark, _roof, _house, _house_roof, roof_shape = TOWNS[index]
    m = lambda part: "Town%s%s" % (name, part)  # noqa: E731
    me = "%s/Town%d" % (path, index)

    def roof_top(width, height):
        """How high the roof of a tower `height` tall and `width` wide reaches."""
        if roof_shape == "sphere":
            return height + width * 0.4
        if roof_shape == "cube":
            return height
        return height + 2.4

    def flag(index, x, z, width, height):
        """A pole standing on the roof's top and its banner."""
        top = roof_top(width, height)
        return [_mesh("Pole%d" % index, "cylinder", "Wood", [x, y + top + 0.6, z], [0.08, 0.7, 0.08]),
                _mesh("Flag%d" % index, "cube", "Banner", [x + 0.5, y + top + 1.0, z], [1.0, 0.6, 0.05])]

    def roof(part_name, x, z, width, height):
        if roof_shape == "sphere":
            return _mesh(part_name, "sphere", m("Roof"), [x, y + height, z], [width * 0.8, width * 0.8, width * 0.8])
        if roof_shape == "cube":
            return _mesh(part_name, "cube", m("Roof"), [x, y + height - 0.6, z], [width, 1.2, width])
        return _mesh(part_name, "cone", m("Roof"), [x, y + height + 0.9, z], [width, 3, width])

    parts = [
        _mesh("Wall", "cube", m("Wall"), [0, y + 3, 43], [16, 6, 6]),
        _mesh("Keep", "cube", m("Dark"), [0, y + 7, 44], [7, 4, 4]),
        roof("KeepRoof", 0, 44, 5.5, 9.6),
        _mesh("Gate", "cube", "Wood", [0, y + 1.9, 39.95], [3.2, 3.8, 0.1]),
        {"name": "door", "position": [0, y, 39.9], "scale": [1, 0.02, 1], "children": [
            _mesh("Doorway", "cube", "Doorway", [0, 1.9, 0], [3.0, 3.8, 0.1])]},
        {"name": "posWin", "position": [0, y, 37]},
    ]
    towers = [-8.5, 8.5] if index % 2 == 0 else [-8.5, -3.2, 3.2, 8.5]
    for i, x in enumerate(towers):
        outer = abs(x) > 5
        tall, z, width = (4.5, 42, 3.8) if outer else (6.0, 45, 2.6)
        parts.append(_mesh("Tower%d" % i, "cylinder", m("Wall"), [x, y + tall, z],
                           [3.0 if outer else 2.0, tall, 3.0 if outer else 2.0]))
        parts.append(roof("TowerRoof%d" % i, x, z, width, 2 * tall))
        parts.extend(flag(i, x, z, width, 2 * tall))
    for i in range(7):
        parts.append(_mesh("Merlon%d" % i, "cube", m("Dark"), [-6 + 2 * i, y + 6.5, 40.4], [1, 1, 0.8]))
    for side in (-1, 1):
        for j in range(3):
            x, z = side * (13 + 3.5 * (j % 2)), 18 + 8 * j
            parts.append(_mesh("House%d_%d" % (side + 1, j), "cube", m("House"), [x, y + 1.6, z], [4, 3.2, 4]))
            parts.append(_mesh("HouseRoof%d_%d" % (side + 1, j), "cone" if roof_shape != "cube" else "cube",
                               m("HouseRoof"), [x, y + 4.0, z],
                               [4.8, 1.8, 4.8] if roof_shape != "cube" else [4.4, 0.5, 4.4]))
    return {"name": "Town%d" % index, "active": False,
            "components": {"Castel": {"door": {"ref": me + "/door"}, "posWin": {"ref": me + "/posWin"}}},
            "children": parts}
