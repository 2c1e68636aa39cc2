# The house at night: a ceiling over every room (on a layer the minimap camera
# leaves out) and the lamps, one or two warm point lights a room with a shade that
# glows. The lamps hang under the lighting group's "Day" half, so the player's sleep
# (the "Night" half, the moon alone) puts them out.
from scene_parts import *  # noqa: F401,F403

CEILING_LAYER = 9
CEILING_Y = WALL_H
WARM = [1.0, 0.78, 0.55, 1]
COOL = [0.9, 0.88, 0.85, 1]

# (room, x0, z0, x1, z1, lamps as (x, z), colour)
ROOMS = [
    ("Bedroom", 0, 20, 10, 30, [(5, 25)], WARM),
    ("Study", 10, 20, 20, 30, [(15, 25)], WARM),
    ("VossasBedroom", 20, 20, 30, 30, [(25, 25)], [1.0, 0.66, 0.45, 1]),
    ("Bathroom", 30, 20, 40, 30, [(35, 25)], COOL),
    ("Corridor", 0, 12, 40, 20, [(7, 16), (20, 16), (33, 16)], WARM),
    ("Kitchen", 0, 0, 10, 12, [(5, 6)], COOL),
    ("Dining", 10, 0, 20, 12, [(15, 6)], WARM),
    ("LivingRoom", 20, 0, 30, 12, [(25, 4), (25, 9)], WARM),
    ("StoreRoom", 30, 0, 40, 12, [(35, 6)], [0.95, 0.8, 0.6, 1]),
]

def ceilings():
    return obj("Ceilings", children=[
        obj(f"{room}Ceiling", [mesh("Box", [0.72, 0.7, 0.68, 1])], pos=[(x0 + x1) / 2, CEILING_Y + 0.05, (z0 + z1) / 2],
            scale=[x1 - x0, 0.1, z1 - z0], layer=CEILING_LAYER)
        for room, x0, z0, x1, z1, _, _ in ROOMS])

def lamp(name, x, z, color, flicker=0.0):
    light = {"type": "Light", "fields": {"type": "Point"}, "color": color, "intensity": 1.25, "range": 7}
    if flicker: light["flicker"] = flicker
    return obj(name, [light], pos=[x, CEILING_Y - 0.2, z], children=[
        obj("Shade", [{**mesh("Frustum", [1.0, 0.85, 0.6, 1]), "emission": 1.4}], pos=[0, 0.05, 0],
            scale=[0.45, 0.1, 0.45], layer=CEILING_LAYER),
        obj("Cord", [mesh("Cylinder", [0.1, 0.1, 0.1, 1])], pos=[0, 0.15, 0], scale=[0.02, 0.06, 0.02],
            layer=CEILING_LAYER)])

def lamps():
    out = []
    for room, _, _, _, _, spots, color in ROOMS:
        for i, (x, z) in enumerate(spots):
            # The corridor's middle lamp flickers.
            out.append(lamp(f"{room}Lamp{i}", x, z, color, 0.7 if room == "Corridor" and i == 1 else 0.0))
    return obj("Lamps", children=out)
