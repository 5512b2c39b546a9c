"""The moving obstacles and traps of the tracks, one template per kind, built
from the renderer's built-in shapes. make_templates.py writes them; the map
generator reads NAMES (their order is their place in the map loader's list,
after the older templates) and FOOTPRINT (how much of the track each covers,
so coins and keys are never laid inside one).

Parts that kill carry their own box collider and the tag "Enemy" (the leader
drops what it carries) or "Enemy2"; a template's root carries `Obstacles` and,
for the fixed-timing traps, `TrapId`.
"""

import math

MATERIALS = {
    "TrapSteel": [0.62, 0.66, 0.74, 1], "TrapRed": [0.92, 0.2, 0.24, 1], "TrapYellow": [1.0, 0.78, 0.1, 1],
    "TrapPurple": [0.56, 0.3, 0.86, 1], "TrapTeal": [0.1, 0.72, 0.7, 1], "TrapBlack": [0.16, 0.16, 0.2, 1],
    "TrapButton": [0.2, 0.85, 0.35, 1], "TrapWood": [0.6, 0.4, 0.22, 1],
}


def shape(name, mesh, material, position, scale, rotation=None, children=None, components=None):
    entry = {"name": name, "position": position, "scale": scale,
             "components": {"MeshRenderer": {"mesh": mesh, "materials": [material]}, **(components or {})}}
    if rotation:
        entry["rotation"] = rotation
    if children:
        entry["children"] = children
    return entry


def killer(name, mesh, material, position, scale, rotation=None, tag="Enemy", children=None, components=None):
    """A part that kills what it touches: its collider is its own unit shape, scaled with it."""
    comps = {"BoxCollider": {"center": [0, 0, 0], "size": [1, 2 if mesh == "cylinder" else 1, 1]}, **(components or {})}
    entry = shape(name, mesh, material, position, scale, rotation, children, comps)
    entry["tag"] = tag
    return entry


def node(name, position=(0, 0, 0), children=None, components=None, rotation=None):
    entry = {"name": name, "position": list(position)}
    if rotation:
        entry["rotation"] = rotation
    if children:
        entry["children"] = children
    if components:
        entry["components"] = components
    return entry


def ref(*path, component=None):
    out = {"ref": "/".join(path)}
    if component:
        out["component"] = component
    return out


def root(name, object_id, children, components=None, trap_id=None):
    comps = {"ObjectID": {"ID": object_id}, "Obstacles": {}, **(components or {})}
    if trap_id is not None:
        comps["TrapId"] = {"id": trap_id}
    return {"name": name, "components": comps, "children": children}


def post(name, x, height=3.2, material="TrapBlack"):
    return shape(name, "cylinder", material, [x, height / 2, 0], [0.3, height / 2, 0.3])


# ---------------------------------------------------------------- movers

def slide_block(oid):
    """A block that slides across half the track and back."""
    return root("SlideBlock", oid, [], {
        "MeshRenderer": {"mesh": "cube", "materials": ["TrapRed"]},
        "BoxCollider": {"center": [0, 0.75, 0], "size": [2.0, 1.5, 1.2]},
        "MoveObject": {"distanceMove": [4.4, 0, 0], "speed": 1.3, "speedBack": 1.3, "timeDelay": 0.35,
                       "ease": "InOutSine", "isStart": True}}) | {"tag": "Enemy2"}


def piston(oid):
    """A ram that shoots out from the track's edge to a point and draws back."""
    return root("Piston", oid, [
        post("Housing", -3.9, 1.6),
        killer("Ram", "cube", "TrapSteel", [-3.2, 0.7, 0], [1.4, 1.2, 1.2], components={
            "MoveToPoint": {"pointTarget": ref("Piston", "RamEnd"), "speed": 0.45, "speedBack": 1.4,
                            "timeDelay": 0.6, "ease": "OutQuad", "isStart": True, "delayStart": 0.3}}),
        node("RamEnd", (0.2, 0.7, 0)),
    ])


def crusher(oid):
    """A weight that drops onto one lane, waits and hauls itself back up."""
    return root("Crusher", oid, [
        post("PostL", -1.3, 4.6), post("PostR", 1.3, 4.6),
        shape("Beam", "cube", "TrapBlack", [0, 4.6, 0], [2.9, 0.3, 0.4]),
        killer("Weight", "cube", "TrapSteel", [0, 3.4, 0], [2.0, 1.4, 1.6], tag="Enemy2", components={
            "MoveToPoint2": {"pointTarget": ref("Crusher", "Floor"), "speed": 0.35, "speedBack": 1.1,
                             "timeDelayBack": 0.5, "ease": "InQuad", "easeBack": "OutQuad", "isStart": True,
                             "delayLoop": 0.9}}),
        node("Floor", (0, 0.7, 0)),
    ])


def shake_gate(oid):
    """A gate that slides across, rattles at the far end and slides home."""
    return root("ShakeGate", oid, [
        killer("Gate", "cube", "TrapPurple", [-2.2, 0.9, 0], [3.2, 1.8, 0.5], components={
            "MoveShake": {"pointTarget": ref("ShakeGate", "GateEnd"), "speed": 1.0, "speedBack": 1.2,
                          "timeDelayBack": 0.2, "ease": "OutCubic", "easeBack": "InOutSine", "isStart": True,
                          "delayLoop": 0.5, "timeShake": 0.6, "strengShake": [0.3, 0.15, 0]}}),
        node("GateEnd", (2.2, 0.9, 0)),
    ])


def snake(oid):
    """A spiked log that twitches, then lunges across the track."""
    spikes = [shape("Spike%d" % i, "cone", "TrapSteel", [-1.2 + 0.6 * i, 0.55, 0], [0.3, 0.45, 0.3]) for i in range(5)]
    return root("Snake", oid, [
        killer("Log", "cylinder", "TrapWood", [-2.4, 0.45, 0], [0.8, 1.6, 0.8], [0, 0, 90], children=spikes,
               components={"SnakeMove": {"pointTarget": ref("Snake", "LogEnd"), "speed": 0.8, "speedBack": 1.6,
                                         "ease": "InOutQuad", "easeBack": "InOutQuad", "isStart": True,
                                         "timeShake": 0.7, "strengShake": [0.15, 0.2, 0.1]}}),
        node("LogEnd", (2.4, 0.45, 0)),
    ])


def pulse_ball(oid):
    """A spiked ball that swells across its lane and shrinks back."""
    spikes = [shape("Spike%d" % i, "cone", "TrapSteel", p, [0.25, 0.35, 0.25], r) for i, (p, r) in enumerate([
        ([0.55, 0, 0], [0, 0, -90]), ([-0.55, 0, 0], [0, 0, 90]), ([0, 0.55, 0], None), ([0, 0, 0.55], [90, 0, 0]),
        ([0, 0, -0.55], [-90, 0, 0])])]
    return root("PulseBall", oid, [
        killer("Ball", "sphere", "TrapRed", [0, 0.9, 0], [1.1, 1.1, 1.1], children=spikes, components={
            "ScaleObject": {"distanceScale": [1.1, 1.1, 1.1], "speed": 0.8, "speedBack": 0.8, "timeDelay": 0.4,
                            "ease": "InOutSine", "isStart": True}}),
    ])


def cannon_ball(oid=None):
    """What the cannon launches: a ball that rolls across the track along its path, once."""
    return {"name": "CannonBall", "children": [
        killer("Ball", "sphere", "TrapBlack", [0, 0.5, 0], [1.0, 1.0, 1.0], components={
            "BallMovePath": {"points": [ref("CannonBall", "P%d" % i) for i in range(3)], "timeMove": 1.6,
                             "easeMove": "Linear"}}),
        node("P0", (0, 0.5, 0)), node("P1", (4.0, 0.5, -0.6)), node("P2", (8.6, 0.5, 0)),
    ]}


def cannon(oid):
    """A cannon at the track's edge that puffs up and fires a rolling ball across."""
    return root("Cannon", oid, [
        shape("Base", "cube", "TrapBlack", [-4.6, 0.3, 0], [1.2, 0.6, 1.2]),
        shape("Barrel", "cylinder", "TrapSteel", [-4.3, 0.9, 0], [0.8, 0.6, 0.8], [0, 0, -90], components={
            "ScaleObject2": {"listScale": [[1.25, 0.8, 1.25], [0.8, 1.2, 0.8], [1, 1, 1]],
                             "listTimeDelay": [0.1, 0.1], "listTimeScale": [0.6, 0.15, 0.5],
                             "easeScale": ["OutQuad", "OutBack", "InOutSine"], "isLoop": True, "timeDelayLoop": 1.4,
                             "isStart": True, "ballParent": ref("Cannon", "Muzzle"), "objMove": {"template": "CannonBall"}}}),
        node("Muzzle", (-4.3, 0, 0)),
    ], {"Trap14": {"timeDelay": 1.4}})


def path_saw(oid):
    """A saw blade that runs a curve across the track, over and over."""
    return root("PathSaw", oid, [
        node("Saw", (-3.4, 0.7, 0), children=[
            killer("Blade", "cylinder", "TrapSteel", [0, 0, 0], [1.4, 0.06, 1.4], [90, 0, 0])], components={
            "MovePath": {"points": [ref("PathSaw", "P%d" % i) for i in range(4)], "timeMove": 2.4,
                         "easeMove": "InOutSine", "isStart": True, "timeDelayLoop": 0.6,
                         "isAnimationStept": True, "tranAnim": ref("PathSaw", "Saw"),
                         "pointAnim": [False, True, True, False], "timeAnim": 0.15, "strengAnim": [1.2, 1.2, 1.2]},
            "WheelRot": {"angle": 360}}),
        node("P0", (-3.4, 0.7, 0)), node("P1", (-1.2, 0.7, 1.4)), node("P2", (1.2, 0.7, -1.4)), node("P3", (3.4, 0.7, 0)),
    ])


def floor_button(oid):
    """A floor button: stepping on it closes a gate and slides a block in, a few metres on."""
    return root("FloorButton", oid, [
        shape("Plate", "cube", "TrapBlack", [0, 0.03, 0], [2.2, 0.06, 2.2]),
        shape("Button", "cube", "TrapButton", [0, 0.12, 0], [1.6, 0.2, 1.6], components={
            "BoxCollider": {"isTrigger": True, "center": [0, 2, 0], "size": [1.2, 4, 1.2]},
            "MoveFollowPoint": {"points": [ref("FloorButton", "Pressed")], "speed": 1.0, "loop": False,
                                "isStart": False},
            "ButtonActiveTrap": {"buttonMove": ref("FloorButton", "Button", component="MoveFollowPoint"),
                                 "objectRotation": [ref("FloorButton", "GatePivot", component="RotationMultiAngle")],
                                 "objectMove": [ref("FloorButton", "Block", component="MoveFollowPoint")]}}),
        node("Pressed", (0, 0.02, 0)),
        node("GatePivot", (3.9, 0, 9), rotation=[0, 90, 0], components={
            "RotationMultiAngle": {"angles": [ref("FloorButton", "GateShut"), ref("FloorButton", "GateOpen")],
                                   "eases": ["OutBack"], "durations": [0.6, 0.8], "timeDelay": [1.2, 0.8],
                                   "loop": True, "delayLoop": 0.4, "isStart": False}},
             children=[killer("Gate", "cube", "TrapYellow", [-1.6, 0.8, 0], [3.2, 1.6, 0.4])]),
        node("GateShut", (3.9, 0, 9)), node("GateOpen", (3.9, 0, 9), rotation=[0, 90, 0]),
        killer("Block", "cube", "TrapRed", [-5.2, 0.8, 14], [1.6, 1.6, 1.6], tag="Enemy2", components={
            "MoveFollowPoint": {"points": [ref("FloorButton", "B1"), ref("FloorButton", "B0")], "speed": 0.3,
                                "ease": "InOutSine", "isStart": False, "delayStart": 0.3}}),
        node("B0", (-5.2, 0.8, 14)), node("B1", (-1.4, 0.8, 14)),
    ])


# ---------------------------------------------------------------- rotators

def pendulum_arm(name, material, components, start_angle=-55):
    return node(name, (0, 4.4, 0), rotation=[0, 0, start_angle], components=components, children=[
        shape("Rod", "cube", "TrapBlack", [0, -1.7, 0], [0.15, 3.4, 0.15]),
        killer("Blade", "cube", material, [0, -3.6, 0], [1.6, 0.5, 0.35], tag="Enemy"),
    ])


def swing(oid):
    """A pendulum blade that swings from side to side over the track."""
    return root("Swing", oid, [
        post("PostL", -3.8, 4.6), post("PostR", 3.8, 4.6),
        shape("Beam", "cube", "TrapBlack", [0, 4.5, 0], [7.9, 0.25, 0.25]),
        pendulum_arm("Arm", "TrapSteel", {"RotationToAngle": {
            "targetRotation": ref("Swing", "ArmTarget"), "eas": "InOutSine", "speed": 1.2, "timeDelay": 0.05}}),
        node("ArmTarget", (0, 4.4, 0), rotation=[0, 0, 55]),
    ])


def rolling_wheel(oid=None):
    """What the wheel launcher sends: a spinning wheel that rolls down the track towards the runners, once."""
    return {"name": "RollingWheel", "children": [
        killer("Wheel", "cylinder", "TrapWood", [0, 0.8, 0], [1.6, 0.2, 1.6], [0, 0, 90], tag="Enemy2",
               components={"BallMovePath": {"points": [ref("RollingWheel", "P%d" % i) for i in range(3)],
                                            "timeMove": 2.2, "easeMove": "InQuad"}}),
        node("P0", (0, 0.8, 0)), node("P1", (0.6, 0.8, -8)), node("P2", (0, 0.8, -16)),
    ]}


def wheel_launcher(oid):
    """A lever that swings down and sends a wheel rolling down one lane."""
    return root("WheelLauncher", oid, [
        shape("Ramp", "cube", "TrapBlack", [0, 0.2, 0.8], [1.8, 0.4, 1.6]),
        node("Lever", (0, 0.4, 0.8), rotation=[-40, 0, 0], components={"Obstacle33": {
            "targetRotation": ref("WheelLauncher", "LeverDown"), "speed": 1.0, "timeDelay": 0.3,
            "wheel": {"template": "RollingWheel"}, "parentWheel": ref("WheelLauncher", "WheelSpot"),
            "isLoop": True, "delayLoop": 1.6}},
             children=[shape("Bar", "cube", "TrapYellow", [0, 0.8, 0], [0.25, 1.6, 0.25])]),
        node("LeverDown", (0, 0.4, 0.8), rotation=[40, 0, 0]),
        node("WheelSpot", (0, 0, -0.4)),
    ])


def turnstile(oid):
    """A bar that turns back and forth about its post, sweeping one side of the track."""
    return root("Turnstile", oid, [
        post("Post", 0, 1.4),
        node("Bar", (0, 0.8, 0), components={"RoationOnject": {"anglesRotation": [0, 150, 0], "eas": "InOutQuad",
                                                              "speed": 1.4, "timeDelay": 0.25}},
             children=[killer("Arm", "cube", "TrapRed", [1.6, 0, 0], [3.2, 0.4, 0.4])]),
    ])


def shake_arm(oid):
    """A boom that rattles on its hinge, then sweeps over the track and back."""
    return root("ShakeArm", oid, [
        post("Post", -3.9, 1.6),
        node("Hinge", (-3.9, 1.0, 0), components={"ShakeRotate": {
            "objectRotation": ref("ShakeArm", "Hinge", "Boom"), "anglesRotation": [0, -90, 0], "eas": "InOutSine",
            "timeRote": 1.0, "timeRoteBack": 1.2, "timeShake": 0.5, "strengtShake": [0, 8, 0]}},
             children=[node("Boom", rotation=[0, 90, 0], children=[
                 killer("Arm", "cube", "TrapPurple", [2.6, 0, 0], [5.2, 0.45, 0.45])])]),
    ])


def cross_turner(oid):
    """A cross that steps round a quarter turn at a time."""
    return root("CrossTurner", oid, [
        post("Post", 0, 1.2),
        node("Cross", (0, 0.7, 0), components={"RotateCircleY": {
            "angleY": [0, 45, 90], "timeRotates": [0, 0.5, 0.5], "timeDelays": [0, 0.15],
            "eases": ["Unset", "InBack", "OutBack"], "delayLoop": 0.5, "isStart": True}},
             children=[killer("ArmA", "cube", "TrapTeal", [0, 0, 0], [4.2, 0.35, 0.35]),
                       killer("ArmB", "cube", "TrapTeal", [0, 0, 0], [0.35, 0.35, 4.2])]),
    ])


def spinner(oid):
    """A long bar spinning about its post at knee height, now and then reversing."""
    return root("Spinner", oid, [
        post("Post", 0, 1.0),
        node("Bar", (0, 0.55, 0), components={"RotateObject": {"speed": 3.0, "dirRotation": [0, 1, 0],
                                                              "changeRotation": True, "timeChangeDir": 8}},
             children=[killer("Arm", "cube", "TrapRed", [0, 0, 0], [5.4, 0.3, 0.3])]),
    ])


def ferris(oid):
    """A wheel turning across the track whose cars stay upright as they sweep the road."""
    cars = []
    for i in range(4):
        angle = i * 90
        x, y = 2.6 * math.cos(math.radians(angle)), 2.6 * math.sin(math.radians(angle))
        cars.append(killer("Car%d" % i, "cube", "TrapYellow", [round(x, 3), round(y, 3), 0], [1.0, 1.0, 1.0],
                           tag="Enemy2"))
    return root("Ferris", oid, [
        post("PostL", -3.9, 6.2), post("PostR", 3.9, 6.2),
        shape("Crossbar", "cube", "TrapBlack", [0, 6.2, 0.4], [7.9, 0.25, 0.25]),
        shape("Hanger", "cube", "TrapBlack", [0, 4.7, 0.4], [0.2, 3.0, 0.2]),
        node("Hub", (0, 3.2, 0), components={"Obstacle5": {
            "speed": 1.6, "dirRotation": [0, 0, 1],
            "chilsRotate": [ref("Ferris", "Hub", "Car%d" % i) for i in range(4)]}},
             children=[shape("SpokeA", "cube", "TrapBlack", [0, 0, 0], [5.2, 0.15, 0.15]),
                       shape("SpokeB", "cube", "TrapBlack", [0, 0, 0], [0.15, 5.2, 0.15])] + cars),
    ])


def wheel_roll(oid):
    """A big wheel that rolls 20 units across the track and back, spinning as it goes."""
    return root("WheelRoll", oid, [
        node("Wheel", (-10, 1.1, 0), components={"WheelRot": {"isMove": True}}, children=[
            killer("Rim", "cylinder", "TrapWood", [0, 0, 0], [2.2, 0.25, 2.2], [90, 0, 0], tag="Enemy2"),
            shape("Spoke", "cube", "TrapBlack", [0, 0, -0.3], [2.0, 0.25, 0.1])]),
    ])


# ---------------------------------------------------------------- sequencers

def sink_row(oid):
    """Posts across the track that sink one after another and spring up together."""
    xs = [-2.4, 0.0, 2.4]
    return root("SinkRow", oid, [
        killer("Post%d" % i, "cylinder", "TrapSteel", [x, 1.0, 0], [1.2, 1.0, 1.2]) for i, x in enumerate(xs)
    ], {"Obstacle4": {"movesOb": [ref("SinkRow", "Post%d" % i) for i in range(3)], "yDistance": -2.3,
                      "timeMove": 0.32}})


def slide_row(oid):
    """Blocks that slide out from the left edge in turn and back."""
    return root("SlideRow", oid, [
        killer("Block%d" % i, "cube", "TrapPurple", [-4.8, 0.7, 1.8 * i], [1.6, 1.4, 1.2], tag="Enemy2")
        for i in range(3)
    ], {"ObstacleMoveChild": {"movesOb": [ref("SlideRow", "Block%d" % i) for i in range(3)],
                              "vtDistacne": [4.4, 0, 0], "timeMove": 0.5, "timeMoveBack": 0.8, "ease": "InOutSine"}})


def turn_row(oid):
    """Turning bars started one after another so they never turn in step."""
    bars = []
    for i, x in enumerate([-2.4, 0, 2.4]):
        bars.append(node("Bar%d" % i, (x, 0.8, 0), components={"RoationOnject": {
            "anglesRotation": [0, 90, 0], "speed": 0.9, "timeDelay": 0.3, "eas": "InOutSine", "isPlayStart": False}},
            children=[killer("Arm", "cube", "TrapTeal", [0, 0, 0], [1.3, 0.35, 0.35])]))
    return root("TurnRow", oid, bars, {"Obstacle7": {
        "rotations": [ref("TurnRow", "Bar%d" % i, component="RoationOnject") for i in range(3)], "timeDelay": 0.45}})


def mover_row(oid):
    """Blocks that shuttle sideways one after another, like a wave crossing the track."""
    blocks = [killer("Block%d" % i, "cube", "TrapRed", [-2.6, 0.6, 2.2 * i], [1.4, 1.2, 1.0], tag="Enemy2", components={
        "MoveObject": {"distanceMove": [5.2, 0, 0], "speed": 1.1, "speedBack": 1.1, "timeDelay": 0.2,
                       "ease": "InOutSine"}}) for i in range(3)]
    return root("MoverRow", oid, blocks, {"Obstacle12": {
        "moveObjs": [ref("MoverRow", "Block%d" % i, component="MoveObject") for i in range(3)], "timeDelay": 0.5}})


def piston_row(oid):
    """Rams along the right edge that shoot out in turn."""
    children = []
    for i in range(3):
        children.append(post("Housing%d" % i, 3.9, 1.4))
        children[-1]["position"][2] = 2.0 * i
        children.append(killer("Ram%d" % i, "cube", "TrapSteel", [3.2, 0.7, 2.0 * i], [1.4, 1.1, 1.1], components={
            "MoveToPoint": {"pointTarget": ref("PistonRow", "End%d" % i), "speed": 0.4, "speedBack": 1.2,
                            "timeDelay": 0.5, "ease": "OutQuad"}}))
        children.append(node("End%d" % i, (0.0, 0.7, 2.0 * i)))
    return root("PistonRow", oid, children, {"ObstacleMoveChild2": {
        "objMove": [ref("PistonRow", "Ram%d" % i, component="MoveToPoint") for i in range(3)], "timeDelay": 0.55}})


def swing_row(oid):
    """Pendulums started half a second apart, the last one a wheel launcher."""
    children = [post("PostL", -3.8, 4.6), post("PostR", 3.8, 4.6),
                shape("Beam", "cube", "TrapBlack", [0, 4.5, 0], [7.9, 0.25, 0.25])]
    pieces = []
    for i, x in enumerate([-2.0, 2.0]):
        arm = pendulum_arm("Arm%d" % i, "TrapSteel", {"RotationToAngle": {
            "targetRotation": ref("SwingRow", "Target%d" % i), "eas": "InOutSine", "speed": 1.1,
            "isPlayStart": False}})
        arm["position"][0] = x
        children.append(arm)
        children.append(node("Target%d" % i, (x, 4.4, 0), rotation=[0, 0, 55]))
        pieces.append(ref("SwingRow", "Arm%d" % i, component="RotationToAngle"))
    children.append(node("Lever", (0, 0.4, 2.5), rotation=[-40, 0, 0], components={"Obstacle33": {
        "targetRotation": ref("SwingRow", "LeverDown"), "speed": 1.0, "isPlayStart": False,
        "wheel": {"template": "RollingWheel"}, "parentWheel": ref("SwingRow", "WheelSpot"), "isLoop": True,
        "delayLoop": 2.0}}, children=[shape("Bar", "cube", "TrapYellow", [0, 0.8, 0], [0.25, 1.6, 0.25])]))
    children.append(node("LeverDown", (0, 0.4, 2.5), rotation=[40, 0, 0]))
    children.append(node("WheelSpot", (0, 0, 2.0)))
    pieces.append(ref("SwingRow", "Lever", component="Obstacle33"))
    return root("SwingRow", oid, children, {"RotationChild": {"objRotate": pieces, "timeDelay": 0.5}})


def shaker_field(oid):
    """Spiked posts of which a random few rattle every two seconds."""
    shakers = []
    spots = [(-2.4, 0), (0, 0), (2.4, 0)]
    for i, (x, z) in enumerate(spots):
        shakers.append(node("Shaker%d" % i, (x, 0.0, z), components={"ShakeRotate": {
            "strengtShake": [0, 40, 0], "timeShake": 0.6, "isPlayStart": False}}, children=[
            killer("Post", "cylinder", "TrapSteel", [0, 0.8, 0], [0.7, 0.8, 0.7]),
            killer("Blade", "cube", "TrapRed", [0, 0.9, 0], [1.4, 0.2, 0.2])]))
    return root("ShakerField", oid, shakers, {"Obstacle16": {
        "shakerotations": [ref("ShakerField", "Shaker%d" % i, component="ShakeRotate") for i in range(len(spots))],
        "maxObj": 4, "timeDelay": 2.0}})


# ---------------------------------------------------------------- traps

def hammers(oid):
    """Two hammers that strike down over the track together and rise slowly."""
    def hammer(name, x):
        return node(name, (x, 0.5, 0), children=[
            shape("Handle", "cube", "TrapWood", [0, 1.5, 0], [0.2, 3.0, 0.2]),
            killer("Head", "cube", "TrapSteel", [0, 3.0, 0], [1.0, 1.0, 1.4])])
    return root("Hammers", oid, [post("PostL", -3.9, 0.6), post("PostR", 3.9, 0.6),
                                 hammer("HammerL", -3.9), hammer("HammerR", 3.9)],
                {"TrapHammer": {"hammerLeft": ref("Hammers", "HammerL"), "hammerRight": ref("Hammers", "HammerR")}},
                trap_id=1)


def slider(oid):
    """A wall that slides from one edge of the track to the other."""
    wall = root("Slider", oid, [], {
        "MeshRenderer": {"mesh": "cube", "materials": ["TrapYellow"]},
        "BoxCollider": {"center": [0, 0.8, 0], "size": [2.4, 1.6, 0.8]},
        "TrapMove": {"isMove": True, "leftToRight": True, "maxPos": 2.6}}, trap_id=2)
    wall["tag"] = "Enemy2"
    return wall


def pushers(oid):
    """Pushers on both edges that shove into the track together."""
    children = []
    for side, x in (("L", -4.2), ("R", 4.2)):
        for i in range(2):
            children.append(killer("Push%s%d" % (side, i), "cube", "TrapTeal", [x, 0.7, 2.4 * i], [1.4, 1.2, 1.2],
                                   tag="Enemy2"))
    # The left list shoves towards -X, so it stands on the right edge, and the other way round.
    return root("Pushers", oid, children, {"TrapPush": {
        "listPushLeft": [ref("Pushers", "PushR%d" % i) for i in range(2)],
        "listPushRight": [ref("Pushers", "PushL%d" % i) for i in range(2)]}}, trap_id=3)


def flipper(oid):
    """A plank on a hinge that winds up and flips right over, then over again."""
    return root("Flipper", oid, [
        post("Post", 0, 0.9),
        node("Plank", (0, 0.9, 0), components={}, children=[
            killer("Board", "cube", "TrapPurple", [0, 0, 0], [2.8, 0.3, 0.8])]),
    ], {"TrapRotation": {"objRotate": ref("Flipper", "Plank"), "angleRotate": 180, "angleRotateAfter": 360}},
        trap_id=4)


def squeeze(oid):
    """Two walls from the edges that widen and narrow in turn."""
    return root("Squeeze", oid, [
        node("Left", (-4.0, 0, 0), children=[killer("Wall", "cube", "TrapRed", [0.5, 0.8, 0], [1.0, 1.6, 1.0])]),
        node("Right", (4.0, 0, 0), rotation=[0, 180, 0],
             children=[killer("Wall", "cube", "TrapRed", [0.5, 0.8, 0], [1.0, 1.6, 1.0])]),
    ], {"TrapScale": {"maxScale": 3.6, "minScale": 1.0, "leftFirt": True, "left": ref("Squeeze", "Left"),
                      "right": ref("Squeeze", "Right")}}, trap_id=5)


def spin_top(oid):
    """A bar that spins about its post without end."""
    return root("SpinTop", oid, [
        post("Post", 0, 1.1),
        node("Top", (0, 0.6, 0), children=[killer("Bar", "cube", "TrapYellow", [0, 0, 0], [4.6, 0.3, 0.3])]),
    ], {"TrapSpin": {"objSpin": ref("SpinTop", "Top")}}, trap_id=6)


BUILDERS = {
    "SlideBlock": slide_block, "Piston": piston, "Crusher": crusher, "ShakeGate": shake_gate, "Snake": snake,
    "PulseBall": pulse_ball, "Cannon": cannon, "PathSaw": path_saw, "FloorButton": floor_button,
    "Swing": swing, "WheelLauncher": wheel_launcher, "Turnstile": turnstile, "ShakeArm": shake_arm,
    "CrossTurner": cross_turner, "Spinner": spinner, "Ferris": ferris, "WheelRoll": wheel_roll,
    "SinkRow": sink_row, "SlideRow": slide_row, "TurnRow": turn_row, "MoverRow": mover_row,
    "PistonRow": piston_row, "SwingRow": swing_row, "ShakerField": shaker_field,
    "Hammers": hammers, "Slider": slider, "Pushers": pushers, "Flipper": flipper, "Squeeze": squeeze,
    "SpinTop": spin_top,
}
NAMES = list(BUILDERS)
# Launched assemblies: templates of their own, not placed by maps.
LAUNCHED = {"CannonBall": cannon_ball, "RollingWheel": rolling_wheel}

# The stretch of track (half-width in x, from z0 to z1 relative to the placed
# position) that each obstacle may sweep; pickups stay clear of it.
FOOTPRINT = {
    "SlideBlock": (3.4, -1.2, 1.2), "Piston": (4.2, -1.0, 1.0), "Crusher": (1.6, -1.2, 1.2),
    "ShakeGate": (4.2, -0.8, 0.8), "Snake": (4.2, -0.8, 0.8), "PulseBall": (1.6, -1.6, 1.6),
    "Cannon": (5.0, -1.6, 1.6), "PathSaw": (4.2, -2.2, 2.2), "FloorButton": (4.2, -1.5, 15.5),
    "Swing": (4.2, -1.0, 1.0), "WheelLauncher": (1.8, -17.0, 2.0), "Turnstile": (3.4, -3.4, 3.4),
    "ShakeArm": (4.2, -5.4, 5.4), "CrossTurner": (2.4, -2.4, 2.4), "Spinner": (2.9, -2.9, 2.9),
    "Ferris": (3.4, -1.0, 1.0), "WheelRoll": (4.2, -1.4, 1.4), "SinkRow": (4.2, -0.8, 0.8),
    "SlideRow": (4.2, -0.9, 4.5), "TurnRow": (4.2, -1.4, 1.4), "MoverRow": (4.2, -0.8, 5.2),
    "PistonRow": (4.2, -0.8, 4.8), "SwingRow": (4.2, -1.0, 3.5), "ShakerField": (4.2, -1.2, 3.8),
    "Hammers": (4.2, -1.0, 1.0), "Slider": (4.0, -0.6, 0.6), "Pushers": (4.2, -0.8, 3.2),
    "Flipper": (2.8, -0.6, 0.6), "Squeeze": (4.2, -0.8, 0.8), "SpinTop": (2.6, -2.6, 2.6),
}
