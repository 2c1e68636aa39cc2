# The lasers of levels 5, 6 and 7: fences of upright beams that the level's
# script switches off as a whole. Each emitter sits on the floor and fires up
# into the rail over it; the rail is tagged "Grass" so the beams spare it.
# A beam pointing up meets no trigger volume from the side (every volume of the
# house starts at the floor, so a beam begins inside it or misses it), and never
# the floor: what it meets is whoever walks through the fence.
from scene_parts import *  # noqa: F401,F403

BEAM = [1, 0.1, 0.1, 0.85]
PULSE = 0.15       # s between two pulses of one emitter: a crossing player is always met
SPACING = 0.4      # between emitters, less than the player's width
RAIL_Y = 2.7       # the rail the beams end on


def emitter(path, name, x, z):
    """One beam: a floor plate that fires straight up every PULSE seconds. `path`
    is the fence's path in the scene."""
    me = f"{path}/{name}"
    return obj(name, [
        {"type": "LineRenderer", "positions": [[x, 0.05, z], [x, RAIL_Y, z]], "useWorldSpace": True,
         "startWidth": 0.04, "endWidth": 0.04, "startColor": BEAM, "endColor": BEAM},
        {"type": "lasersystem", "line": f"{me}:LineRenderer", "startingpoint": me},
        # The pulses come from a looping clip's event, so the fence keeps firing
        # for as long as it is switched on.
        {"type": "Animation", "clip": "Pulse", "clips": ["Pulse"], "lengths": [PULSE], "loops": [True],
         "eventClips": ["Pulse"], "eventTimes": [0.5], "events": [call(me, "lasersystem.startlaser")]},
    ], [obj("Plate", [mesh("Cylinder", [0.25, 0.25, 0.28, 1])], pos=[0, 0.02, 0], scale=[0.12, 0.02, 0.12])],
        pos=[x, 0.05, z], rot=[-90, 0, 0])


def line_points(a, b):
    """Emitter places from a to b (x, z), SPACING apart, both ends included."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = (dx * dx + dz * dz) ** 0.5
    n = max(1, int(round(length / SPACING)))
    return [(round(a[0] + dx * i / n, 3), round(a[1] + dz * i / n, 3)) for i in range(n + 1)]


def laser_fence(group, name, *segments):
    """The level's laser, under the set-piece group at path `group`: one fence of
    upright beams along each (start, end) segment."""
    children, rails = [], []
    count = 0
    for k, (a, b) in enumerate(segments):
        for x, z in line_points(a, b):
            children.append(emitter(f"{group}/{name}", f"Beam{count}", x, z))
            count += 1
        cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 + 0.3
        size = [length, 0.12, 0.15] if abs(b[0] - a[0]) > abs(b[1] - a[1]) else [0.15, 0.12, length]
        rails.append(obj(f"Rail{k}", [{"type": "BoxCollider"}, mesh("Box", [0.2, 0.2, 0.22, 1])],
                         pos=[cx, RAIL_Y + 0.06, cz], scale=size, tag="Grass"))
    hum = {"type": "AudioSource", "clip": "laser_hum", "loop": True, "playOnAwake": True, "volume": 0.3}
    return obj(name, [hum], rails + children)


# Level 5: across the store room, a step inside its door: the torch lies beyond.
LASER5 = lambda group: laser_fence(group, "Laser5", ((30.3, 10.1), (39.7, 10.1)))
# Level 6: across the corridor's east end, on the way to the main door and the car.
LASER6 = lambda group: laser_fence(group, "Laser6", ((36.5, 12.3), (36.5, 19.7)))
# Level 7: round the stove corner of the kitchen.
LASER7 = lambda group: laser_fence(group, "Laser7", ((6.2, 0.3), (6.2, 4.9)), ((6.6, 4.9), (9.8, 4.9)))
