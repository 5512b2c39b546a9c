#!/usr/bin/env python3
"""Writes the crowd, track and gear templates and their materials.

Everything is built from the renderer's built-in shapes. Run from anywhere:
    python3 data/templates/make_templates.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import obstacles  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)

MATERIALS = {
    "FigureIdle": [0.78, 0.8, 0.84, 1], "SkinTone": [1.0, 0.8, 0.64, 1], "Pants": [0.2, 0.24, 0.36, 1],
    "Crown": [1.0, 0.8, 0.1, 1], "Gold": [1.0, 0.78, 0.12, 1], "KeyGold": [1.0, 0.9, 0.35, 1],
    "Road": [0.55, 0.58, 0.66, 1], "RoadStripe": [1.0, 1.0, 1.0, 1], "Grass": [0.45, 0.83, 0.36, 1],
    "Curb": [0.96, 0.36, 0.36, 1], "CurbWhite": [0.98, 0.98, 0.98, 1],
    "ObstacleRed": [0.93, 0.22, 0.22, 1], "ObstacleDark": [0.3, 0.3, 0.38, 1], "ObstacleOrange": [1.0, 0.5, 0.1, 1],
    "Spike": [0.85, 0.87, 0.92, 1], "Wood": [0.66, 0.44, 0.24, 1],
    "FinishWhite": [1, 1, 1, 1], "FinishBlack": [0.1, 0.1, 0.12, 1], "Banner": [0.98, 0.3, 0.55, 1],
    "Marker": [1.0, 1.0, 1.0, 0.5],
}
# Gear tiers, weakest first: iron, steel, gold, ice, amethyst, emerald, ruby,
# sapphire, sunfire, obsidian, and one past the last tier the upgrades reach.
GEAR_TIERS = 11
BLADE_COLOURS = [[0.62, 0.64, 0.7, 1], [0.85, 0.88, 0.95, 1], [1.0, 0.8, 0.2, 1], [0.3, 0.95, 1.0, 1],
                 [0.85, 0.35, 1.0, 1], [0.2, 0.9, 0.45, 1], [1.0, 0.2, 0.3, 1], [0.2, 0.4, 1.0, 1],
                 [1.0, 0.5, 0.1, 1], [0.16, 0.12, 0.2, 1], [1.0, 1.0, 1.0, 1]]
SHIELD_COLOURS = [[0.6, 0.42, 0.25, 1], [0.7, 0.72, 0.8, 1], [1.0, 0.75, 0.15, 1], [0.2, 0.75, 0.95, 1],
                  [0.75, 0.3, 0.95, 1], [0.15, 0.7, 0.35, 1], [0.85, 0.15, 0.2, 1], [0.15, 0.3, 0.85, 1],
                  [1.0, 0.45, 0.05, 1], [0.14, 0.1, 0.18, 1], [1.0, 1.0, 1.0, 1]]
for _tier in range(1, GEAR_TIERS + 1):
    MATERIALS["Blade%d" % _tier] = BLADE_COLOURS[_tier - 1]
    MATERIALS["Shield%d" % _tier] = SHIELD_COLOURS[_tier - 1]
MATERIALS["Gem"] = [0.95, 0.2, 0.6, 1]
UNLIT = {"Marker"}

# Skins, by skin index: the body of every crowd figure, a patterned texture
# (data/textures/make_icons.py draws it) on a mesh of the skin's own shape.
sys.path.insert(0, os.path.join(DATA, "textures"))
from make_icons import SKINS as SKIN_LOOKS  # noqa: E402
from placeable import PLACEABLE  # noqa: E402  (shared with make_maps.py)
SKINS = ["Skin" + name for name, _, _, _ in SKIN_LOOKS]
SKIN_MESHES = [mesh for _, _, _, mesh in SKIN_LOOKS]


def write(folder, name, value):
    path = os.path.join(DATA, folder, name + ".json")
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def part(name, mesh, material, position, scale, rotation=None, children=None):
    entry = {"name": name, "position": position, "scale": scale,
             "components": {"MeshRenderer": {"mesh": mesh, "materials": [material]}}}
    if rotation:
        entry["rotation"] = rotation
    if children:
        entry["children"] = children
    return entry


def limb(name, material, joint, length, width, extra=None):
    children = [part("Mesh", "cube", material, [0, -length / 2, 0], [width, length, width])]
    if extra:
        children.append(extra)
    return {"name": name, "position": joint, "children": children}


def model(root, body_material, leader):
    """The figure's model: first child of the figure, posed by its animator."""
    path = root + "/Model"
    hand_r = {"name": "HandR", "position": [0, -0.55, 0.05]}
    hand_l = {"name": "HandL", "position": [0, -0.55, 0.05]}
    children = [
        part("Body", "capsule", body_material, [0, 0.95, 0], [0.52, 0.44, 0.42]),
        part("Head", "sphere", "SkinTone", [0, 1.6, 0], [0.44, 0.44, 0.44]),
        limb("ArmL", "SkinTone", [-0.34, 1.26, 0], 0.55, 0.15, hand_l),
        limb("ArmR", "SkinTone", [0.34, 1.26, 0], 0.55, 0.15, hand_r),
        limb("LegL", "Pants", [-0.13, 0.62, 0], 0.62, 0.2),
        limb("LegR", "Pants", [0.13, 0.62, 0], 0.62, 0.2),
    ]
    if leader:
        children.append(part("Crown", "cone", "Crown", [0, 1.95, 0], [0.36, 0.3, 0.36]))
    return {
        "name": "Model",
        "components": {
            "Animator": {"controller": "figure"},
            "ProceduralPose": {"leftArm": {"ref": path + "/ArmL"}, "rightArm": {"ref": path + "/ArmR"},
                               "leftLeg": {"ref": path + "/LegL"}, "rightLeg": {"ref": path + "/LegR"}},
            "AnimatorPose": {},
            "Model": {"head": {"ref": path + "/Head"}, "left": {"ref": path + "/ArmL/HandL"},
                      "right": {"ref": path + "/ArmR/HandR"}},
        },
        "children": children,
    }


# The crowd figure drawn with less detail far from the game's camera: round
# meshes one step coarser from the first distance on, two steps from the
# second, and no arms from the third (under a pixel wide there; nearer, a
# dense crowd visibly loses their colour). Distances are world units from the
# camera to the figure's middle; the game's camera sits about 13 units behind
# and above the leader, so its crowd keeps full detail.
DETAIL_DISTANCES = [25, 50, 150]


def detail_levels(root):
    def renderer(part_path):
        return {"ref": root + "/Model/" + part_path, "component": "MeshRenderer"}
    whole = [renderer(p) for p in ["Body", "Head", "ArmL/Mesh", "ArmR/Mesh", "LegL/Mesh", "LegR/Mesh"]]
    armless = [renderer(p) for p in ["Body", "Head", "LegL/Mesh", "LegR/Mesh"]]
    coarser, coarsest, armless_from = DETAIL_DISTANCES
    return {"levels": [{"distance": 0, "renderers": whole},
                       {"distance": coarser, "simplify": 1, "renderers": whole},
                       {"distance": coarsest, "simplify": 2, "renderers": whole},
                       {"distance": armless_from, "simplify": 2, "renderers": armless}],
            "hysteresis": 0.1, "center": [0, 0.9, 0], "boundsRadius": 1.2}


def skin(root, leader):
    return {"mainPlayer": leader, "skin": {"ref": root + "/Model/Body", "component": "MeshRenderer"},
            "meshesSkin": SKIN_MESHES, "listSkin": SKINS}


def figure():
    result = {
        "name": "Figure",
        "components": {
            "Skin": skin("Figure", False),
            "TeamAnimation": {},
            "Die": {"playerDieEffect": {"template": "DieEffect"}},
            "BoxCollider": {"center": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]},
        },
        "children": [model("Figure", "FigureIdle", False)],
    }
    result["children"][0]["components"]["LodGroup"] = detail_levels("Figure")
    return result


def leader():
    return {
        "name": "Player", "tag": "MainPlayer", "layer": 8,
        "components": {
            "Movement": {"animator": {"ref": "Player/Model", "component": "Animator"},
                         "parCoin": {"template": "CoinEffect"},
                         "parUpShield": {"ref": "Player/UpShield", "component": "ParticleSystem"},
                         "parUpSword": {"ref": "Player/UpSword", "component": "ParticleSystem"}},
            "Skin": skin("Player", True),
            "Weapons": {"listWeapon": [{"template": "Blade%d" % t} for t in range(1, GEAR_TIERS + 1)],
                        "listShield": [{"template": "Shield%d" % t} for t in range(1, GEAR_TIERS + 1)]},
            "TeamAnimation": {},
            "Die": {"isMainPlayer": True, "playerDieEffect": {"template": "DieEffect"}},
            "BoxCollider": {"center": [0, 0.9, 0], "size": [0.7, 1.8, 0.7]},
            "Rigidbody": {"isKinematic": True, "useGravity": False},
        },
        "children": [model("Player", SKINS[0], True), upgrade_burst("UpShield", [0.3, 0.8, 1.0, 1]),
                     upgrade_burst("UpSword", [1.0, 0.6, 0.15, 1])],
    }


def upgrade_burst(name, colour):
    """A ring of sparks round the leader, played when an upgrade is bought."""
    return {"name": name, "position": [0, 0.2, 0], "components": {
        "ParticleSystem": {"playOnAwake": False, "loop": False, "duration": 0.6, "rateOverTime": 0,
                           "bursts": [{"time": 0, "count": 30}], "startLifetime": 0.8, "startSpeed": 3.5,
                           "startSize": 0.3, "gravityModifier": -0.3, "startColor": colour,
                           "endColor": [1, 1, 1, 0], "shapeAngle": 80, "shapeRadius": 0.5}}}


def group_layout(n):
    """Figures of a group in a loose cluster of rows: two or three abreast,
    five in the big groups, so that they stand as wide as a lane and a half."""
    spots = []
    per_row = 2 if n <= 4 else 3 if n <= 9 else 5
    for i in range(n):
        row, col = divmod(i, per_row)
        in_row = min(per_row, n - row * per_row)
        x = (col - (in_row - 1) / 2) * 0.75
        spots.append([round(x, 3), 0, round(row * 0.75, 3)])
    return spots


def group(n, object_id):
    name = "Group%d" % n
    spots = group_layout(n)
    rows = max(s[2] for s in spots)
    width = max(abs(s[0]) for s in spots) * 2
    children = [{"template": "Figure", "name": "Figure%d" % (i + 1), "position": p} for i, p in enumerate(spots)]
    return {
        "name": name, "tag": "Player",
        "components": {
            "AttachedBody": {
                "underMePPl": [{"ref": "%s/Figure%d" % (name, i + 1)} for i in range(n)],
                "animator": [{"ref": "%s/Figure%d/Model" % (name, i + 1), "component": "Animator"} for i in range(n)],
            },
            "BoxCollider": {"isTrigger": True, "center": [0, 0.9, rows / 2], "size": [width + 1.0, 1.8, rows + 1.0]},
            "ObjectID": {"ID": object_id},
        },
        "children": children,
    }


def coin(object_id):
    return {
        "name": "Coin", "tag": "Coin",
        "components": {"BoxCollider": {"isTrigger": True, "center": [0, 0.7, 0], "size": [0.9, 1.2, 0.9]},
                       "ObjectID": {"ID": object_id}},
        "children": [part("Face", "cylinder", "Gold", [0, 0.7, 0], [0.6, 0.08, 0.6], [90, 0, 0])],
    }


def key(object_id):
    return {
        "name": "Key", "tag": "Key",
        "components": {"BoxCollider": {"isTrigger": True, "center": [0, 0.9, 0], "size": [1.0, 1.6, 1.0]},
                       "ObjectID": {"ID": object_id}},
        "children": [
            part("Bow", "cylinder", "KeyGold", [0, 1.25, 0], [0.45, 0.1, 0.45], [90, 0, 0]),
            part("Shaft", "cube", "KeyGold", [0, 0.8, 0], [0.12, 0.7, 0.12]),
            part("Bit", "cube", "KeyGold", [0.12, 0.55, 0], [0.2, 0.1, 0.1]),
        ],
    }


def obstacle(name, tag, object_id, box, parts):
    return {"name": name, "tag": tag,
            "components": {"BoxCollider": {"center": box[0], "size": box[1]}, "ObjectID": {"ID": object_id}},
            "children": parts}


def spikes(object_id):
    parts = [part("Base", "cube", "ObstacleDark", [0, 0.1, 0], [3.0, 0.2, 0.8])]
    for i in range(5):
        parts.append(part("Spike%d" % i, "cone", "Spike", [-1.2 + 0.6 * i, 0.55, 0], [0.45, 0.7, 0.45]))
    return obstacle("Spikes", "Enemy", object_id, ([0, 0.5, 0], [3.0, 1.0, 0.8]), parts)


def road(object_id):
    parts = [
        part("Asphalt", "cube", "Road", [0, -0.25, 10], [8, 0.5, 20]),
        part("GrassL", "cube", "Grass", [-29, -0.35, 10], [50, 0.5, 20]),
        part("GrassR", "cube", "Grass", [29, -0.35, 10], [50, 0.5, 20]),
    ]
    for i in range(4):
        parts.append(part("Stripe%d" % i, "cube", "RoadStripe", [0, 0.01, 2.5 + 5 * i], [0.22, 0.02, 2.4]))
        curb = "Curb" if i % 2 == 0 else "CurbWhite"
        parts.append(part("CurbL%d" % i, "cube", curb, [-4.15, 0.05, 2.5 + 5 * i], [0.3, 0.2, 5]))
        parts.append(part("CurbR%d" % i, "cube", curb, [4.15, 0.05, 2.5 + 5 * i], [0.3, 0.2, 5]))
    themed = {"road": [{"ref": "Road/Asphalt", "component": "MeshRenderer"}],
              "ground": [{"ref": "Road/Grass" + side, "component": "MeshRenderer"} for side in "LR"]}
    return {"name": "Road", "components": {"ObjectID": {"ID": object_id}, "ThemedRoad": themed}, "children": parts}


def finish_line(object_id):
    parts = [part("PostL", "cylinder", "FinishWhite", [-4.3, 2, 0], [0.3, 2, 0.3]),
             part("PostR", "cylinder", "FinishWhite", [4.3, 2, 0], [0.3, 2, 0.3]),
             part("Banner", "cube", "Banner", [0, 3.9, 0], [9, 0.8, 0.2])]
    for i in range(16):
        for row in range(2):
            colour = "FinishWhite" if (i + row) % 2 == 0 else "FinishBlack"
            parts.append(part("Check%d_%d" % (i, row), "cube", colour,
                              [-3.75 + 0.5 * i, 0.01, -0.25 + 0.5 * row], [0.5, 0.02, 0.5]))
    return {"name": "FinishLine", "tag": "FinishLine",
            "components": {"BoxCollider": {"isTrigger": True, "center": [0, 1, 0], "size": [8, 2, 0.5]},
                           "ObjectID": {"ID": object_id}},
            "children": parts}


def blade(tier):
    """Longer and wider with each tier; from tier 6 a gem on the guard, from tier 9 a second, crossing guard."""
    length = 0.6 + 0.08 * tier
    parts = [
        part("Grip", "cylinder", "Wood", [0, 0, 0], [0.08, 0.12, 0.08]),
        part("Guard", "cube", "Gold", [0, 0.13, 0], [0.3 + 0.02 * tier, 0.05, 0.08]),
        part("Edge", "cube", "Blade%d" % tier, [0, 0.15 + length / 2, 0], [0.1 + 0.015 * tier, length, 0.04]),
        part("Tip", "cone", "Blade%d" % tier, [0, 0.15 + length + 0.06, 0], [0.1 + 0.015 * tier, 0.14, 0.04]),
    ]
    if tier >= 6:
        parts.append(part("Gem", "sphere", "Gem", [0, 0.13, 0.05], [0.09, 0.09, 0.09]))
    if tier >= 9:
        parts.append(part("Guard2", "cube", "Gold", [0, 0.13, 0], [0.08, 0.05, 0.3 + 0.02 * tier]))
    return {"name": "Blade%d" % tier, "rotation": [90, 0, 0], "children": parts}


def shield(tier):
    """Larger with each tier; from tier 6 a gold rim, from tier 9 a spike on the boss."""
    size = 0.5 + 0.04 * tier
    parts = [
        part("Face", "cylinder", "Shield%d" % tier, [0, 0, 0], [size, 0.05, size], [0, 0, 90]),
        part("Boss", "sphere", "Gold", [-0.06, 0, 0], [0.14, 0.14, 0.14]),
    ]
    if tier >= 6:
        parts.insert(0, part("Rim", "cylinder", "Gold", [0.01, 0, 0], [size + 0.08, 0.04, size + 0.08], [0, 0, 90]))
    if tier >= 9:
        parts.append(part("Spike", "cone", "Spike", [-0.16, 0, 0], [0.1, 0.16, 0.1], [0, 0, 90]))
    return {"name": "Shield%d" % tier, "position": [-0.12, 0, 0], "children": parts}


def coin_effect():
    return {"name": "CoinEffect", "components": {
        "ParticleSystem": {"duration": 0.5, "loop": False, "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}],
                           "startLifetime": 0.6, "startSpeed": 4.5, "startSize": 0.28, "gravityModifier": 1.2,
                           "startColor": [1, 0.85, 0.2, 1], "endColor": [1, 1, 0.6, 0], "shapeAngle": 60,
                           "simulationSpace": "World"},
        "ReplayEffect": {}}}


def track_limit(side):
    return {"name": "Limit" + side, "children": [
        part("Post", "cube", "Marker", [0, 0.5, 0], [0.1, 1, 0.1])]}




def placeable(name, object_id):
    if name.startswith("Group"):
        return group(int(name[5:]), object_id)
    if name == "Coin":
        return coin(object_id)
    if name == "Key":
        return key(object_id)
    if name == "Wall":
        return obstacle("Wall", "Enemy", object_id, ([0, 0.9, 0], [3.0, 1.8, 0.6]),
                        [part("Body", "cube", "ObstacleRed", [0, 0.9, 0], [3.0, 1.8, 0.6]),
                         part("Top", "cube", "ObstacleDark", [0, 1.85, 0], [3.1, 0.12, 0.7])])
    if name == "Pillar":
        return obstacle("Pillar", "Enemy", object_id, ([0, 1.25, 0], [1.2, 2.5, 1.2]),
                        [part("Body", "cylinder", "ObstacleRed", [0, 1.25, 0], [1.2, 1.25, 1.2]),
                         part("Cap", "sphere", "ObstacleDark", [0, 2.55, 0], [0.9, 0.5, 0.9])])
    if name == "Spikes":
        return spikes(object_id)
    if name == "Block":
        return obstacle("Block", "Enemy2", object_id, ([0, 1.0, 0], [2.0, 2.0, 2.0]),
                        [part("Body", "cube", "ObstacleOrange", [0, 1.0, 0], [2.0, 2.0, 2.0]),
                         part("Stripe", "cube", "ObstacleDark", [0, 1.0, 0], [2.05, 0.3, 2.05])])
    if name == "Barrel":
        return obstacle("Barrel", "Enemy2", object_id, ([0, 0.7, 0], [1.0, 1.4, 1.0]),
                        [part("Body", "cylinder", "ObstacleOrange", [0, 0.7, 0], [1.0, 0.7, 1.0]),
                         part("Band", "cylinder", "ObstacleDark", [0, 0.95, 0], [1.05, 0.06, 1.05])])
    if name == "LowBar":
        return obstacle("LowBar", "Enemy", object_id, ([0, 0.45, 0], [5.0, 0.5, 0.4]),
                        [part("Bar", "cube", "ObstacleRed", [0, 0.45, 0], [5.0, 0.3, 0.3]),
                         part("LegL", "cube", "ObstacleDark", [-2.4, 0.25, 0], [0.2, 0.5, 0.3]),
                         part("LegR", "cube", "ObstacleDark", [2.4, 0.25, 0], [0.2, 0.5, 0.3])])
    if name == "Road":
        return road(object_id)
    if name == "FinishLine":
        return finish_line(object_id)
    if name in obstacles.BUILDERS:
        return obstacles.BUILDERS[name](object_id)
    raise ValueError(name)


def main():
    for name, colour in {**MATERIALS, **obstacles.MATERIALS}.items():
        write("materials", name, {"shader": "Unlit" if name in UNLIT else "Lit", "color": colour})
    for name in SKINS:
        write("materials", name, {"shader": "Lit", "color": [1, 1, 1, 1], "texture": name})
    write("templates", "Figure", figure())
    write("templates", "Player", leader())
    for tier in range(1, GEAR_TIERS + 1):
        write("templates", "Blade%d" % tier, blade(tier))
        write("templates", "Shield%d" % tier, shield(tier))
    write("templates", "CoinEffect", coin_effect())
    write("templates", "LimitL", track_limit("L"))
    write("templates", "LimitR", track_limit("R"))
    for index, name in enumerate(PLACEABLE):
        write("templates", name, placeable(name, index + 1))
    for name, build in obstacles.LAUNCHED.items():
        write("templates", name, build())
    write("templates", "MapLoader", map_loader())


NORMAL_MAPS = 30
BONUS_MAPS = 6


def map_loader():
    return {"name": "MapLoader", "components": {"LoadMap": {
        "listObjectTmp": [{"template": name, "component": "ObjectID"} for name in PLACEABLE],
        "ObjectMap": {"ref": "MapLoader/ObjectMap"},
        "listDataMap": [{"asset": "maps/Map%02d" % i} for i in range(1, NORMAL_MAPS + 1)],
        "listDataMapBonus": [{"asset": "maps/Bonus%d" % i} for i in range(1, BONUS_MAPS + 1)],
    }}, "children": [{"name": "ObjectMap"}]}


if __name__ == "__main__":
    main()
