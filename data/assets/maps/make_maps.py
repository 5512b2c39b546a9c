#!/usr/bin/env python3
"""Writes the level maps: 12 normal maps of growing length and difficulty and
3 bonus maps. Template numbers follow the map loader's list (MapLoader
template); run data/templates/make_templates.py first if that list changes.

    python3 data/assets/maps/make_maps.py
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

PLACEABLE = (["Group%d" % n for n in range(2, 9)] +
             ["Coin", "Key", "Wall", "Pillar", "Spikes", "Block", "Barrel", "LowBar", "Road", "FinishLine"])
ID = {name: i + 1 for i, name in enumerate(PLACEABLE)}

ROAD_LENGTH = 20
LANES = [-2.4, 0.0, 2.4]


class Track:
    def __init__(self):
        self.objects = []

    def put(self, name, x, z, yaw=0):
        self.objects.append({"id": ID[name], "position": [round(x, 2), 0, round(z, 2)], "rotation": [0, yaw, 0]})

    def coins(self, x, z, count, step=2.0, drift=0.0):
        for i in range(count):
            self.put("Coin", x + drift * i, z + step * i)


def obstacle_row(track, rng, z, level):
    """One row of obstacles that always leaves a way through."""
    kind = rng.choice(["Wall", "Pillars", "Spikes", "Barrels", "Block", "LowBar"][: 3 + min(3, level // 2)])
    if kind == "Wall":
        side = rng.choice([-1, 1])
        track.put("Wall", side * 2.0, z)
        if level >= 6:
            track.put("Barrel", -side * 2.6, z + 5)
    elif kind == "Pillars":
        free = rng.randrange(3)
        for lane, x in enumerate(LANES):
            if lane != free:
                track.put("Pillar", x, z)
    elif kind == "Spikes":
        track.put("Spikes", rng.choice([-2.2, 2.2]), z)
        if level >= 4:
            track.put("Spikes", 0.0, z + 7)
    elif kind == "Barrels":
        for i in range(2 + level // 4):
            track.put("Barrel", rng.uniform(-3, 3), z + i * 2.5)
    elif kind == "Block":
        track.put("Block", rng.choice(LANES), z)
    else:
        track.put("LowBar", rng.choice([-1.4, 1.4]), z)


def normal_map(index):
    level = index + 1
    rng = random.Random(1000 + level)
    length = 110 + 25 * level
    track = Track()
    for z in range(-20, length + 60, ROAD_LENGTH):
        track.put("Road", 0, z)
    # The first group stands straight ahead and the first obstacle blocks the
    # middle, so every run starts with a crowd and a reason to steer.
    track.put("Group%d" % min(8, 4 + level // 3), 0, 12)
    track.coins(0, 20, 5)
    track.put("Wall", 0, 40)
    track.coins(-2.4, 37, 3)
    z = 52.0
    group_size = 4
    since_obstacle = 0
    while z < length - 15:
        roll = rng.random()
        obstacle_chance = min(0.65, 0.3 + 0.035 * level)
        if roll < obstacle_chance or since_obstacle >= 2:
            obstacle_row(track, rng, z, level)
            track.coins(rng.choice(LANES) * 0.5, z + 4, 3)
            z += 14 - min(5, level * 0.4)
            since_obstacle = 0
            continue
        since_obstacle += 1
        if roll < obstacle_chance + 0.3:
            group_size = min(8, max(2, group_size + rng.choice([-1, 1, 1])))
            track.put("Group%d" % group_size, rng.choice([-2.0, 0.0, 2.0]), z)
            z += 11
        else:
            lane = rng.choice(LANES)
            track.coins(lane, z, 6, drift=(-lane / 10.0))
            z += 13
    if level % 3 != 0:
        track.put("Key", rng.choice(LANES), length * 0.6)
    track.put("FinishLine", 0, length)
    return {"ID": level, "isBonusLevel": False, "healDef": 3 + 3 * level, "numEnemy": 2 + level // 2,
            "listObject": track.objects}


def bonus_map(index):
    rng = random.Random(5000 + index)
    length = 120 + 20 * index
    track = Track()
    for z in range(-20, length + 60, ROAD_LENGTH):
        track.put("Road", 0, z)
    track.put("Group5", 0, 12)
    z = 24.0
    while z < length - 10:
        if rng.random() < 0.35:
            track.put("Group%d" % rng.randrange(3, 9), rng.choice([-2.0, 0.0, 2.0]), z)
            z += 10
        else:
            lane = rng.choice(LANES)
            track.coins(lane, z, 8, step=1.5, drift=-lane / 12.0)
            z += 14
    track.put("Key", 0, length * 0.5)
    track.put("FinishLine", 0, length)
    return {"ID": 100 + index, "isBonusLevel": True, "healDef": 0, "numEnemy": 0, "listObject": track.objects}


def write(name, fields):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump({"type": "Map", "fields": fields}, f, indent=1)
        f.write("\n")


def main():
    for i in range(12):
        write("Map%02d" % (i + 1), normal_map(i))
    for i in range(3):
        write("Bonus%d" % (i + 1), bonus_map(i + 1))


if __name__ == "__main__":
    main()
