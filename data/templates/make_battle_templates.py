#!/usr/bin/env python3
"""Writes the templates of the end of a level: the castle boss and his bombs
and fires, the guards, the king, the fireworks, the die effect, the road mark
and the coins of the victory chest, with their materials.

Built from the renderer's shapes and the figure model of make_templates.py.
Run from anywhere:
    python3 data/templates/make_battle_templates.py
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_templates as base  # noqa: E402

MATERIALS = {
    "BossRed": [0.72, 0.12, 0.16, 1], "BossBlack": [0.16, 0.15, 0.2, 1], "BossGreen": [0.22, 0.5, 0.25, 1],
    "GuardArmor": [0.42, 0.44, 0.52, 1], "GuardCloth": [0.55, 0.1, 0.14, 1],
    "KingRobe": [0.55, 0.18, 0.75, 1], "Bomb": [0.08, 0.08, 0.1, 1], "Fuse": [1.0, 0.6, 0.1, 1],
    "FireCore": [1.0, 0.45, 0.05, 1], "Circle": [1.0, 0.25, 0.05, 0.45], "Steel": [0.8, 0.82, 0.88, 1],
    "CastleStone": [0.8, 0.77, 0.72, 1], "CastleDark": [0.55, 0.52, 0.5, 1], "CastleRoof": [0.78, 0.2, 0.26, 1],
    "Doorway": [0.05, 0.04, 0.06, 1], "Plaza": [0.74, 0.66, 0.52, 1], "ChestWood": [0.6, 0.36, 0.16, 1],
}
UNLIT = {"FireCore", "Circle"}

BOSS_SKINS = ["BossRed", "BossBlack", "BossGreen"]
BOSS_SCALE = 2.5


def burst(count, colour, end_colour, speed, size, lifetime, gravity=0.0, angle=180, radius=0.3, duration=1.0):
    return {"ParticleSystem": {"playOnAwake": True, "loop": False, "duration": duration, "rateOverTime": 0,
                               "bursts": [{"time": 0, "count": count}], "startLifetime": lifetime,
                               "startSpeed": speed, "startSize": size, "gravityModifier": gravity,
                               "startColor": colour, "endColor": end_colour, "shapeAngle": angle,
                               "shapeRadius": radius, "simulationSpace": "World"}}


def effect(name, particles, replay=True):
    components = dict(particles)
    if replay:
        components["ReplayEffect"] = {}
    return {"name": name, "components": components}


def die_effect():
    """A pop where a figure falls: a bright burst of the crowd's white and blue,
    big enough to see in a crowd of hundreds, gone in half a second."""
    return effect("DieEffect", burst(34, [0.85, 0.95, 1.0, 1], [0.25, 0.5, 1.0, 0], 6.5, 0.7, 0.55, gravity=0.8,
                                     radius=0.4))


def guard_die_effect():
    return effect("GuardDieEffect", burst(22, [0.95, 0.3, 0.3, 1], [0.3, 0.3, 0.3, 0], 4.0, 0.5, 0.8, gravity=0.6))


def boss_die_effect():
    return effect("BossDieEffect", burst(80, [1.0, 0.8, 0.2, 1], [1, 0.2, 0.1, 0], 9.0, 0.9, 1.4, gravity=0.4))


def blast():
    return effect("BoomEffect", burst(40, [1.0, 0.6, 0.1, 1], [0.4, 0.4, 0.4, 0], 6.0, 0.6, 0.7))


def flash():
    return effect("LightEffect", burst(24, [1.0, 0.95, 0.6, 1], [1.0, 0.4, 0.1, 0], 5.0, 0.5, 0.5, angle=80))


def firework(index, colour):
    # Seen from the far end of the castle square: big sparks, a wide bloom.
    # Played by the fireworks once placed at their spot, not when made.
    sparks = burst(90, colour, [1, 1, 1, 0], 6.0, 0.9, 1.6, gravity=0.3, duration=1.5)
    sparks["ParticleSystem"]["playOnAwake"] = False
    return effect("Firework%d" % index, sparks, replay=False)


def road_mark():
    return {"name": "RoadMark", "components": {"SpriteRenderer": {}}}


def bomb(name):
    """A round bomb with a lit fuse; it blows up on the ground."""
    return {"name": name, "active": False, "scale": [0.3, 0.3, 0.3], "components": {
        "Boom": {"explosion": {"ref": name + "/Blast"}, "boom": {"ref": name + "/Body"}, "blast": "bomb"},
        "BoxCollider": {"size": [1, 1, 1]},
        "Rigidbody": {"isKinematic": True, "useGravity": False}},
        "children": [
            base.part("Body", "sphere", "Bomb", [0, 0, 0], [1, 1, 1], children=[
                base.part("Fuse", "cylinder", "Fuse", [0, 0.6, 0], [0.15, 0.2, 0.15])]),
            {"name": "Blast", "active": False,
             **{k: v for k, v in blast().items() if k != "name"}}]}


def fire():
    return {"name": "Fire", "components": {
        "ParticleSystem": {"rateOverTime": 40, "startLifetime": 0.35, "startSpeed": 1.2, "startSize": 0.45,
                           "startColor": [1, 0.55, 0.1, 1], "endColor": [1, 0.15, 0, 0], "shapeAngle": 20,
                           "simulationSpace": "World"}},
            "children": [base.part("Core", "sphere", "FireCore", [0, 0, 0], [0.5, 0.5, 0.5])]}


def circle():
    return {"name": "Circle", "children": [
        base.part("Ring", "cylinder", "Circle", [0, 0.05, -1.2], [2.4, 0.02, 2.4])]}


def king():
    """The castle's king, flung out of the gate when the castle falls."""
    model = base.model("King", "KingRobe", True)
    model["components"]["Animator"] = {"controller": "figure"}
    return {"name": "King", "components": {
        "BoxCollider": {"center": [0, 0.9, 0], "size": [0.7, 1.8, 0.7]},
        "Rigidbody": {"mass": 20}}, "children": [model]}


def guard():
    """A castle guard: a figure in armour, its feet on the castle square."""
    model = base.model("Guard", "GuardArmor", False)
    model["position"] = [0, -1.3, 0]
    model["children"].append(base.part("Helmet", "sphere", "Steel", [0, 1.72, 0], [0.5, 0.32, 0.5]))
    hand = model["children"][3]["children"][1]
    hand["children"] = [base.part("Spear", "cylinder", "Steel", [0, 0, 0.3], [0.06, 0.6, 0.06], [90, 0, 0])]
    return {"name": "Guard", "components": {
        "Enemy": {"playerDieEffect": {"template": "GuardDieEffect"}, "hit": "hit"}}, "children": [model]}


def boss_hats(path):
    hats = [
        base.part("HatCrown", "cone", "Crown", [0, 2.0, 0], [0.5, 0.4, 0.5]),
        base.part("HatHelmet", "sphere", "Steel", [0, 1.75, 0], [0.55, 0.38, 0.55]),
        base.part("HatHorns", "cube", "BossBlack", [0, 1.9, 0], [0.6, 0.12, 0.12], children=[
            base.part("HornL", "cone", "Steel", [-0.45, 1.5, 0], [0.35, 2.5, 1.0]),
            base.part("HornR", "cone", "Steel", [0.45, 1.5, 0], [0.35, 2.5, 1.0])]),
    ]
    for hat in hats:
        hat["active"] = False
    return hats


def health_bar():
    """The boss's health under the top bar, above the castle: a red bar that
    empties with every blow, "BOSS" at its left end and the remaining health
    in its middle, both outlined so they read on the red and on the sky."""
    rect = lambda pos, size, anchor=(0.5, 1), pivot=(0.5, 1): {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}
    outline = {"outlineColor": [0.05, 0.06, 0.12, 0.9], "outlineWidth": 5}
    fill = {"name": "Fill", "components": {
        "RectTransform": rect((0, -12), (736, 76)),
        "Image": {"color": [0.92, 0.2, 0.22, 1], "type": "Filled", "fillMethod": "Horizontal",
                  "fillAmount": 1.0, "raycastTarget": False}}}
    text = {"name": "txtHeal", "components": {
        "RectTransform": rect((0, -12), (736, 76)),
        "Text": {"text": "0", "fontSize": 56, "color": [1, 1, 1, 1], "bold": True, "alignment": "MiddleCenter",
                 **outline}}}
    caption = {"name": "Caption", "components": {
        "RectTransform": rect((30, -12), (200, 76), anchor=(0, 1), pivot=(0, 1)),
        "Text": {"text": "BOSS", "fontSize": 44, "color": [1, 0.85, 0.3, 1], "bold": True,
                 "alignment": "MiddleLeft", **outline}}}
    frame = {"name": "Frame", "components": {
        "RectTransform": rect((0, -330), (760, 100)),
        "Image": {"sprite": "RoundedRect", "type": "Sliced", "color": [0.05, 0.06, 0.12, 0.75],
                  "raycastTarget": False}}, "children": [fill, caption, text]}
    # Under the level's own canvas (order 0), so its victory and defeat panels cover the bar.
    return {"name": "HealthBar", "components": {
        "Canvas": {"sortingOrder": -1},
        "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}, "children": [frame]}


def defender():
    """The castle boss. Made at scale 1 and grown to 2.5 when he appears, so
    every local size here is a fifth and a half of what the fight sees."""
    root = "Defender"
    model = base.model(root, "BossRed", False)
    path = root + "/Model"
    model["components"]["Animator"] = {"controller": "defender"}
    model["components"]["AnimationEnent"] = {"def": {"ref": root, "component": "Defender"}}
    model["children"].extend(boss_hats(path))
    arm_r = model["children"][3]
    arm_l = model["children"][2]
    arm_r["children"][1]["children"] = [
        base.part("Axe", "cube", "Steel", [0, 0, 0.35], [0.08, 0.08, 0.7], children=[
            base.part("Blade", "cube", "Steel", [0, 0.6, 0.4], [1.0, 3.0, 0.4])])]
    skin = {"rightHand": {"ref": path + "/ArmR/HandR", "component": "Transform"},
            "leftHand": {"ref": path + "/ArmL/HandL", "component": "Transform"},
            "listHat": [{"ref": path + "/" + h["name"]} for h in boss_hats(path)],
            "listSkin": BOSS_SKINS,
            "skin": {"ref": path + "/Body", "component": "MeshRenderer"}}
    model["components"]["SkinBoss"] = skin
    assert arm_l["name"] == "ArmL" and arm_r["name"] == "ArmR"
    bar = "HealthBar/Frame/"
    return {"name": root, "scale": [0.4, 0.4, 0.4], "components": {
        "Defender": {
            "animator": {"ref": path, "component": "Animator"},
            "PlayerDieEffect": {"template": "BossDieEffect"},
            "EnemyDieEffect": {"template": "DieEffect"},
            "healFill": {"ref": root + "/" + bar + "Fill", "component": "Image"},
            "txtHeal": {"ref": root + "/" + bar + "txtHeal", "component": "Text"},
            "punch": "punch",
            "boomEffect": {"template": "BoomEffect"},
            "boomLeft": {"template": "BombLeft"},
            "boomRight": {"template": "BombRight"},
            "boomTargetLeft": {"ref": root + "/TargetLeft"},
            "boomTargetRight": {"ref": root + "/TargetRight"},
            "circleEffect": {"template": "Circle"},
            "fireEffect": {"template": "Fire"},
            "lightEffect": {"template": "LightEffect"},
            "posSpawnLight": {"ref": root + "/SpawnLight"}},
        # Reaches the front row of the crowd that storms him: world x +-3.5, z from 3 in front to 1 behind.
        "BoxCollider": {"isTrigger": True, "center": [0, 0.8, -0.6], "size": [2.8, 2.0, 1.6]}},
        "children": [model,
                     {"name": "TargetLeft", "position": [-0.7, 0.0, -1.2]},
                     {"name": "TargetRight", "position": [0.7, 0.0, -1.2]},
                     {"name": "SpawnLight", "position": [0.3, 0.0, -1.1]},
                     health_bar()]}


def chest_coin():
    """A coin of the chest's fountain: big enough to read from the far end of
    the square, heavy enough that the burst's push keeps it round the chest."""
    return {"name": "ChestCoin", "components": {"BoxCollider": {"size": [0.8, 0.1, 0.8]},
                                                "Rigidbody": {"useGravity": False, "mass": 2.5}},
            "children": [base.part("Face", "cylinder", "Gold", [0, 0, 0], [0.8, 0.06, 0.8])]}


def main():
    for name, colour in MATERIALS.items():
        base.write("materials", name, {"shader": "Unlit" if name in UNLIT else "Lit", "color": colour})
    for template in [die_effect(), guard_die_effect(), boss_die_effect(), blast(), flash(), road_mark(),
                     bomb("BombLeft"), bomb("BombRight"), fire(), circle(), king(), guard(), defender(),
                     chest_coin(),
                     firework(1, [1.0, 0.35, 0.4, 1]), firework(2, [0.4, 0.8, 1.0, 1]),
                     firework(3, [1.0, 0.9, 0.3, 1])]:
        base.write("templates", template["name"], template)


if __name__ == "__main__":
    main()
