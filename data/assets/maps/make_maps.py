#!/usr/bin/env python3
"""Writes the level maps (30 normal, 6 bonus) and Curve.json, the curve they
are checked against. Template numbers follow the map loader's list, which
data/templates/placeable.py holds for both generators.

The track: tracks grow longer, obstacles come closer together and in pairs,
and the moving obstacles are brought in two or three a level, each shown in
the level that brings it in, until every kind has appeared by level 13. No two
levels in a row open with the same obstacle.

The crowd: the groups of a level hold enough figures for a good player to
bring `crowd_band`'s middle to the castle once the obstacles have taken
their share: about 10 on level 1, 40 to 80 by level 10, 100 to 200 by level
30. Groups grow along the track. A bonus level is a feast of big groups.

The castle: guards and boss health are sized on the crowd the groups let a
good player bring (`castle`): one guard for every ten figures, and a boss
who leaves a share of that crowd standing when he falls, the share rising and
falling from level to level. The boss's health also holds the blow of the
damage upgrade a player has earned by then (`earned_damage`); Curve.json
carries that level for each map, so the level checker fights at the same one.
Coins and keys are laid only on stretches of track that no obstacle reaches.

    python3 data/assets/maps/make_maps.py
"""
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "templates"))
import obstacles  # noqa: E402
from placeable import ID  # noqa: E402  (shared with make_templates.py)

NORMAL_MAPS = 30
BONUS_MAPS = 6

ROAD_LENGTH = 20
LANES = [-2.4, 0.0, 2.4]

# The still obstacles of the first levels: their own z reach, and how to lay them.
STILL = ["Wall", "Pillars", "Spikes", "Barrels", "Block", "LowBar"]
STILL_UNLOCK = {"Wall": 1, "Pillars": 1, "Spikes": 1, "Barrels": 2, "Block": 2, "LowBar": 3}

# The moving kinds in the order levels bring them in, easy to hard.
MOVING = ["Swing", "PulseBall", "SlideBlock", "Slider", "Turnstile", "Piston", "Hammers", "CrossTurner",
          "Spinner", "Crusher", "SinkRow", "ShakeGate", "Snake", "Flipper", "Squeeze", "SpinTop", "Pushers",
          "WheelRoll", "PathSaw", "Cannon", "TurnRow", "SlideRow", "PistonRow", "MoverRow", "ShakerField",
          "ShakeArm", "Ferris", "WheelLauncher", "SwingRow", "FloorButton"]
assert sorted(MOVING) == sorted(obstacles.NAMES), "every obstacle template has its place in the curve"

# Where each moving kind may stand: (x, yaw) choices. A yaw of 180 mirrors
# the kinds that come in from one edge.
PLACES = {
    "SlideBlock": [(-2.2, 0)], "Swing": [(0, 0)], "Slider": [(0, 0)], "PulseBall": [(-2.2, 0), (0, 0), (2.2, 0)],
    "Turnstile": [(-3.2, 0), (3.2, 180)], "Piston": [(0, 0), (0, 180)], "Hammers": [(0, 0)],
    "CrossTurner": [(-1.8, 0), (1.8, 0)], "Spinner": [(-1.6, 0), (1.6, 0)], "Crusher": [(-2.2, 0), (0, 0), (2.2, 0)],
    "SinkRow": [(0, 0)], "ShakeGate": [(0, 0), (0, 180)], "Snake": [(0, 0), (0, 180)], "Flipper": [(0, 0)],
    "Squeeze": [(0, 0)], "SpinTop": [(-1.7, 0), (1.7, 0)], "Pushers": [(0, 0)], "WheelRoll": [(0, 0)],
    "PathSaw": [(0, 0), (0, 180)], "Cannon": [(0, 0), (0, 180)], "TurnRow": [(0, 0)], "SlideRow": [(0, 0), (0, 180)],
    "PistonRow": [(0, 0), (0, 180)], "MoverRow": [(0, 0)], "ShakerField": [(0, 0)], "ShakeArm": [(0, 0), (0, 180)],
    "Ferris": [(0, 0)], "WheelLauncher": [(-2.4, 0), (0, 0), (2.4, 0)], "SwingRow": [(0, 0)],
    "FloorButton": [(0, 0)],
}
# z reach of the still kinds, as (before, after) the row's z.
STILL_REACH = {"Wall": (-0.6, 5.6), "Pillars": (-0.8, 0.8), "Spikes": (-0.6, 7.6), "Barrels": (-0.7, 5.7),
               "Block": (-1.2, 1.2), "LowBar": (-0.4, 0.4)}


TIGHT = {"TurnRow", "MoverRow", "SinkRow", "Pushers", "PathSaw", "ShakerField", "Squeeze"}


def earned_damage(level):
    """The damage upgrade level a player has bought by the start of `level`,
    counted low: each earlier level won once at 330 coins, all of it spent on
    damage. Damage level d costs 100 (d - 1)^2 coins in all."""
    coins = 330 * (level - 1)
    damage = 1
    while 100 * damage * damage <= coins:
        damage += 1
    return damage


def moving_unlocked(level):
    """How many moving kinds the level may use: two more a level, three from level 10."""
    return min(len(MOVING), 2 * level + max(0, level - 9))


# The crowd a good player brings to the castle: (level, fewest, most), and
# straight lines between them. A map whose checked crowd leaves the band is
# out of the curve.
CROWD_ANCHORS = [(1, 6, 16), (10, 40, 80), (30, 100, 200)]
# The share of the crowd left standing when the boss falls, at the earned damage.
LEFT_BAND = (0.10, 0.60)
BONUS_CROWD = (40, 400)
# Runs the level checker's autopilot may need before it reaches the finish.
MAX_TRIES = 10
# The share of the figures on the track that a good player's crowd keeps to
# the castle: the obstacles take the rest.
KEPT = 0.45
# Track before the finish line that no obstacle reaches.
RUN_IN = 30
GROUP_SIZES = [2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 20, 25, 30]
GUARDS_PER_FIGURE = 0.1
MAX_GUARDS = 20


def crowd_band(level):
    for (l0, lo0, hi0), (l1, lo1, hi1) in zip(CROWD_ANCHORS, CROWD_ANCHORS[1:]):
        if level <= l1:
            f = (level - l0) / (l1 - l0)
            return round(lo0 + f * (lo1 - lo0)), round(hi0 + f * (hi1 - hi0))
    return CROWD_ANCHORS[-1][1], CROWD_ANCHORS[-1][2]


def left_share(level):
    """The share of the crowd the boss of `level` leaves standing: between a
    quarter and a half, lower on every fourth level and just before a bonus."""
    share = 0.42 + 0.08 * ((level * 7) % 5 - 2) / 2
    if level % 4 == 0 or level % 5 == 0:
        share -= 0.08
    return share


def group_sizes(slots, figures):
    """Sizes for `slots` groups holding about `figures` in all, growing along the track."""
    weights = [1.0 + 8.0 * (i / max(1, slots - 1)) ** 2 for i in range(slots)]
    total = sum(weights)
    return [min(GROUP_SIZES, key=lambda n: abs(n - figures * w / total)) for w in weights]


def castle(level, figures):
    """Guards and boss health for a crowd of `figures` figures, leader included."""
    guards = max(1, min(MAX_GUARDS, round(figures * GUARDS_PER_FIGURE)))
    fighting = figures - guards
    heal = max(earned_damage(level), round((fighting - 1) * (1 - left_share(level))) + earned_damage(level))
    return heal, guards


class Track:
    def __init__(self):
        self.objects = []
        self.blocked = []  # z intervals that obstacles reach
        self.pickups = []
        self.groups = []  # the group entries of `objects`, in track order

    def put(self, name, x, z, yaw=0):
        self.objects.append({"id": ID[name], "position": [round(x, 2), 0, round(z, 2)], "rotation": [0, yaw, 0]})

    def group(self, x, z):
        """A group whose size `size_groups` sets once the track is laid."""
        self.put("Group2", x, z)
        self.groups.append(self.objects[-1])

    def size_groups(self, figures):
        """Shares about `figures` among the groups; returns how many they hold."""
        sizes = group_sizes(len(self.groups), figures)
        for entry, size in zip(self.groups, sizes):
            entry["id"] = ID["Group%d" % size]
        return sum(sizes)

    def block(self, z0, z1):
        self.blocked.append((z0 - 1.0, z1 + 1.0))

    def clear(self, z0, z1):
        return all(z1 < a or z0 > b for a, b in self.blocked)

    def pickup(self, name, x, z):
        self.pickups.append(z)
        self.put(name, x, z)

    def check_pickups(self):
        for z in self.pickups:
            assert self.clear(z - 0.6, z + 0.6), "a pickup at z %.1f would lie inside an obstacle" % z

    def coins(self, x, z, count, step=2.0, drift=0.0):
        for i in range(count):
            self.pickup("Coin", x + drift * i, z + step * i)


def still_row(track, rng, kind, z, level):
    """One row of still obstacles that always leaves a way through; returns its z reach."""
    if kind == "Wall":
        track.put("Wall", rng.choice([-1, 1]) * 2.0, z)
    elif kind == "Pillars":
        free = rng.randrange(3)
        for lane, x in enumerate(LANES):
            if lane != free:
                track.put("Pillar", x, z)
    elif kind == "Spikes":
        track.put("Spikes", rng.choice([-2.2, 2.2]), z)
        track.put("Spikes", 0.0, z + 7)
    elif kind == "Barrels":
        count = 3 + min(3, level // 6)
        for i in range(count):
            track.put("Barrel", rng.uniform(-3, 3), z + i * 2.5)
        return z - 0.7, z + 2.5 * (count - 1) + 0.7
    elif kind == "Block":
        track.put("Block", rng.choice(LANES), z)
    else:
        track.put("LowBar", rng.choice([-1.4, 1.4]), z)
    before, after = STILL_REACH[kind]
    return z + before, z + after


def obstacle(track, rng, kind, z, level):
    """Places one obstacle of `kind` so that its reach begins at z, marks that
    reach, and returns the z where it ends."""
    if kind in STILL:
        before = STILL_REACH[kind][0]
        z0, z1 = still_row(track, rng, kind, z - before, level)
    else:
        x, yaw = rng.choice(PLACES[kind])
        _, a, b = obstacles.FOOTPRINT[kind]
        reach = (-b, -a) if yaw == 180 else (a, b)
        track.put(kind, x, z - reach[0], yaw)
        z0, z1 = z, z - reach[0] + reach[1]
    track.block(z0, z1)
    return z1


def first_map(crowd=None):
    """Level 1, laid by hand: a group straight ahead, a wall across the middle
    to steer round, a group on each side, and the first two movers where a
    runner keeping to an edge meets none of them."""
    track = Track()
    length = 158
    for z in range(-20, length + 60, ROAD_LENGTH):
        track.put("Road", 0, z)
    track.put("Group5", 0, 10)
    track.coins(0, 16, 4)
    track.put("Wall", 0, 40)
    track.block(39.4, 40.6)
    track.coins(-3.0, 46, 5)
    track.put("Group4", -2.4, 60)
    track.put("Spikes", 2.2, 70)
    track.block(69.4, 70.6)
    track.put("Group4", 2.4, 95)
    track.put("Swing", 0, 110)
    track.block(109.0, 111.0)
    track.pickup("Key", 3.0, 120)
    track.put("PulseBall", -2.2, 130)
    track.block(128.4, 131.6)
    track.coins(3.0, 140, 5)
    track.put("FinishLine", 0, length)
    track.check_pickups()
    heal, guards = castle(1, crowd or 1 + round(0.75 * 13))
    return {"ID": 1, "isBonusLevel": False, "healDef": heal, "numEnemy": guards, "listObject": track.objects}, "Wall"


def normal_map(level, previous_opening, variant=0, measured_crowd=None):
    measured_crowd = measured_crowd or {}
    if level == 1:
        return first_map(measured_crowd.get(1))
    rng = random.Random(1000 + level + 1000 * variant)
    length = 140 + 18 * level
    moving = MOVING[:moving_unlocked(level)]
    still = [k for k in STILL if STILL_UNLOCK[k] <= level]
    # The kinds this level brings in come first, so each is met where it is new.
    fresh = [k for k in moving if k not in MOVING[:moving_unlocked(level - 1)]]
    # The kinds that leave the narrowest ways through are met where they are
    # new and then only now and then.
    pool = still + [k for k in moving if k not in TIGHT] + [k for k in moving if k in TIGHT][:1]
    # The opening is drawn apart from the layout, so that every layout of a
    # level opens as the level before it does not.
    pick = random.Random(7000 + level)
    opening = fresh[0] if fresh else pick.choice([k for k in pool if k != previous_opening])
    if opening == previous_opening:
        opening = pick.choice([k for k in pool if k != previous_opening])
    queue = [opening] + [k for k in fresh if k != opening]

    track = Track()
    for z in range(-20, length + 60, ROAD_LENGTH):
        track.put("Road", 0, z)
    # Every run starts the same way: a group and a line of coins straight ahead.
    track.group(0.0, 10)
    track.coins(0.0, 16, 4)
    gap = max(12.0, 20.0 - 0.3 * level)  # track between one obstacle and the next
    pair_chance = min(0.3, 0.015 * level)
    z = 30.0
    key_z = length * 0.55 if level % 3 != 0 else None
    while z < length - 18:
        if key_z is not None and z >= key_z and track.clear(z, z + 2):
            track.pickup("Key", rng.choice(LANES), z + 1)
            key_z = None
            z += 6
            continue
        kind = queue.pop(0) if queue else rng.choice(pool)
        placed = (len(track.objects), len(track.blocked))
        end = obstacle(track, rng, kind, z, level)
        if not queue and rng.random() < pair_chance:
            end = obstacle(track, rng, rng.choice(pool), end + 8.0, level)
        if end > length - RUN_IN:
            # The last stretch stays clear: once the crowd's front crosses the
            # finish line the castle fight has begun and nobody steers any more,
            # while the leader may still be a crowd's length behind.
            del track.objects[placed[0]:]
            del track.blocked[placed[1]:]
            break
        z = end + 3.0
        # Between obstacles: a group to recruit (none that would stand on the
        # finish line), and now and then a line of coins after it.
        if z + 8 < length - 8:
            track.group(rng.choice([-2.0, 0.0, 2.0]), z + 1)
        z += gap * 0.5
        if rng.random() < 0.5:
            lane = rng.choice(LANES)
            count = 4 + rng.randrange(3)
            track.coins(lane, z + 1, count, step=1.6, drift=-lane / 12.0)
            z += 1.6 * count + 1
        z += gap * 0.5
    track.put("FinishLine", 0, length)
    track.check_pickups()
    low, high = crowd_band(level)
    figures = track.size_groups((low + high) / 2 / KEPT)
    heal, guards = castle(level, measured_crowd.get(level, 1 + round(KEPT * figures)))
    return {"ID": level, "isBonusLevel": False, "healDef": heal, "numEnemy": guards,
            "listObject": track.objects}, opening


def bonus_map(index):
    """A bonus run, a feast: a long stretch of coins and big groups, with a few gentle movers to steer round."""
    rng = random.Random(5000 + index)
    length = 130 + 15 * index
    track = Track()
    for z in range(-20, length + 60, ROAD_LENGTH):
        track.put("Road", 0, z)
    track.group(0, 10)
    gentle = ["PulseBall", "SlideBlock", "CrossTurner", "Swing", "Spinner", "Slider"]
    z = 22.0
    section = 0
    while z < length - 12:
        if section % 3 == 2:
            z = obstacle(track, rng, gentle[(index + section) % len(gentle)], z, 1) + 3.0
        elif rng.random() < 0.5:
            track.group(rng.choice([-2.0, 0.0, 2.0]), z)
            z += 10
        else:
            lane = rng.choice(LANES)
            track.coins(lane, z, 8, step=1.5, drift=-lane / 12.0)
            z += 14
        section += 1
    track.pickup("Key", 0, length - 8)
    track.put("FinishLine", 0, length)
    track.check_pickups()
    track.size_groups(220 + 30 * index)
    return {"ID": 100 + index, "isBonusLevel": True, "healDef": 0, "numEnemy": 0, "listObject": track.objects}


def read_layouts():
    """Layouts.json: for each normal map, the layout picked (`variant`) and
    the crowd the level checker's autopilot brought to its castle (`crowd`)."""
    path = os.path.join(HERE, "Layouts.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def write(name, document, folder=HERE):
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def curve():
    """What the level checker holds each map to: the crowd at the finish, the
    share of it left when the boss falls, the damage level to fight at, the
    most runs the autopilot may need."""
    maps = {}
    for level in range(1, NORMAL_MAPS + 1):
        maps["Map%02d" % level] = {"earnedDamage": earned_damage(level), "crowd": list(crowd_band(level)),
                                   "left": list(LEFT_BAND)}
    for i in range(1, BONUS_MAPS + 1):
        maps["Bonus%d" % i] = {"crowd": list(BONUS_CROWD)}
    return {"maxTries": MAX_TRIES, "maps": maps}


def main():
    """With --variant N --out DIR, writes layout N of every normal map into
    DIR, to be played by `level_tool check --data` and picked in Layouts.json."""
    args = sys.argv[1:]
    trial = int(args[args.index("--variant") + 1]) if "--variant" in args else None
    out = args[args.index("--out") + 1] if "--out" in args else HERE
    layouts = {} if trial is not None else read_layouts()
    opening = None
    for level in range(1, NORMAL_MAPS + 1):
        name = "Map%02d" % level
        chosen = layouts.get(name, {})
        variant = trial if trial is not None else chosen.get("variant", 0)
        measured = {level: chosen["crowd"]} if "crowd" in chosen else {}
        fields, opening = normal_map(level, opening, variant, measured)
        write(name, {"type": "Map", "fields": fields}, out)
    if trial is not None:
        return
    for i in range(1, BONUS_MAPS + 1):
        write("Bonus%d" % i, {"type": "Map", "fields": bonus_map(i)})
    write("Curve", curve())


if __name__ == "__main__":
    main()
