# Dresses the story's shots in content/scenes/CutScene.json with composed meshes: the
# police car, the prison van, the cell, the broken wall, the lab, the city, the house.
# The shots' own boxes keep their names and places (the cameras and the movie maker
# point at them); where a composed mesh stands over a box, the box is drawn no more.
# Run again after editing: each shot's "Dressing" child is rebuilt.
#   python3 tools/dress_cutscene.py
import json
import math
import os

from scene_parts import obj
from scene_rooms import piece, bed, wardrobe, window, WOOD, DARK_WOOD, WHITE

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PATH = os.path.join(ROOT, "content", "scenes", "CutScene.json")

BLACK = [0.06, 0.06, 0.07, 1]
STEEL = [0.55, 0.57, 0.6, 1]
GLASS = [0.12, 0.16, 0.25, 1]
RED = [1, 0.12, 0.1, 1]
BLUE = [0.15, 0.35, 1, 1]

def textured(p, texture):
    p["components"][0]["texture"] = texture
    return p

def car(name, x, z, yaw, body, police=False):
    """A saloon, its length along local x, bonnet to +x; turned by `yaw` about its centre."""
    parts = [piece("Body", "Box", [0, 0.6, 0], [4.2, 0.6, 1.9], body),
             piece("Cabin", "Box", [-0.25, 1.17, 0], [2.2, 0.55, 1.7], body),
             piece("Windscreen", "Box", [0.87, 1.15, 0], [0.02, 0.45, 1.55], GLASS, emission=0.15),
             piece("RearScreen", "Box", [-1.37, 1.15, 0], [0.02, 0.45, 1.55], GLASS, emission=0.15),
             piece("Bumper", "Box", [2.12, 0.38, 0], [0.1, 0.16, 1.9], BLACK),
             piece("RearBumper", "Box", [-2.12, 0.38, 0], [0.1, 0.16, 1.9], BLACK)]
    for side in (-1, 1):
        parts += [piece(f"Windows{side}", "Box", [-0.25, 1.17, side * 0.855], [2.0, 0.42, 0.02], GLASS, emission=0.15),
                  piece(f"Headlight{side}", "Box", [2.11, 0.7, side * 0.65], [0.04, 0.14, 0.3], [1, 0.95, 0.75, 1], emission=2.0),
                  piece(f"Taillight{side}", "Box", [-2.11, 0.7, side * 0.7], [0.04, 0.12, 0.25], RED, emission=1.2)]
        for dx in (-1.35, 1.35):
            parts += [piece(f"Wheel{dx}{side}", "Cylinder", [dx, 0.35, side * 0.88], [0.7, 0.14, 0.7], BLACK, rot=[90, 0, 0]),
                      piece(f"Hub{dx}{side}", "Cylinder", [dx, 0.35, side * 0.96], [0.3, 0.02, 0.3], STEEL, rot=[90, 0, 0])]
        if police:
            parts += [piece(f"Stripe{side}", "Box", [0, 0.62, side * 0.955], [4.0, 0.18, 0.02], [0.1, 0.16, 0.45, 1]),
                      piece(f"Beacon{side}", "Box", [-0.25, 1.5, side * 0.3], [0.35, 0.12, 0.5], RED if side < 0 else BLUE,
                            emission=2.5)]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=parts)

def street_corner():
    """Where the hero was caught: a road behind the car, a kerb, street lamps, shops with lit windows."""
    parts = [piece("Road", "Box", [0, 0.01, 4.5], [30, 0.02, 5], [0.16, 0.16, 0.18, 1]),
             piece("Kerb", "Box", [0, 0.06, 1.95], [30, 0.12, 0.3], [0.5, 0.5, 0.52, 1]),
             piece("Pavement", "Box", [0, 0.04, -1], [30, 0.06, 5.6], [0.38, 0.38, 0.4, 1]),
             piece("Dashes", "Box", [0, 0.025, 5.6], [30, 0.01, 0.12], [0.9, 0.85, 0.4, 1])]
    for i, x in enumerate((-5.5, 5.5)):
        parts += [piece(f"Post{i}", "Cylinder", [x, 1.8, 1.6], [0.12, 1.8, 0.12], BLACK),
                  piece(f"Bulb{i}", "Sphere", [x, 3.65, 1.6], [0.35, 0.3, 0.35], [1, 0.85, 0.55, 1], emission=2.5)]
    for i, (x, w, h, color) in enumerate([(-8, 6, 5, [0.4, 0.3, 0.28, 1]), (-1.5, 6, 6.5, [0.35, 0.35, 0.4, 1]),
                                          (5, 6, 4.5, [0.45, 0.38, 0.3, 1])]):
        parts.append(piece(f"Shop{i}", "Box", [x, h / 2, 10], [w, h, 3], color))
        for r in range(int(h // 2)):
            for c in range(3):
                lit = (i + r + c) % 2 == 0
                parts.append(piece(f"ShopWindow{i}{r}{c}", "Box", [x - w / 3 + c * w / 3, 1.3 + r * 2, 8.49],
                                   [1.1, 1.0, 0.02], [1, 0.8, 0.45, 1] if lit else GLASS, emission=1.5 if lit else 0.2))
    return parts

def prison_van(x, z):
    """A tall van driving to +z: cab in front, a windowless box with barred rear windows."""
    grey = [0.25, 0.27, 0.32, 1]
    parts = [piece("Box", "Box", [0, 1.35, -0.5], [2.4, 2.2, 4.6], grey),
             piece("Cab", "Box", [0, 1.05, 2.3], [2.3, 1.6, 1.2], grey),
             piece("Windscreen", "Box", [0, 1.45, 2.91], [2.0, 0.6, 0.02], GLASS, emission=0.15),
             piece("Band", "Box", [0, 1.2, -0.5], [2.42, 0.25, 4.62], [0.9, 0.85, 0.2, 1]),
             piece("RearDoors", "Box", [0, 1.3, -2.81], [2.2, 1.9, 0.02], [0.2, 0.22, 0.26, 1]),
             piece("DoorSeam", "Box", [0, 1.3, -2.83], [0.03, 1.9, 0.02], BLACK)]
    for side in (-1, 1):
        parts += [piece(f"RearWindow{side}", "Box", [side * 0.55, 1.8, -2.83], [0.6, 0.4, 0.02], GLASS, emission=0.3),
                  piece(f"Taillight{side}", "Box", [side * 1.0, 0.6, -2.82], [0.2, 0.3, 0.04], RED, emission=1.5),
                  piece(f"Headlight{side}", "Box", [side * 0.8, 0.7, 2.91], [0.35, 0.15, 0.04], [1, 0.95, 0.75, 1], emission=2.0),
                  piece(f"Beacon{side}", "Box", [side * 0.4, 1.95, 2.3], [0.5, 0.12, 0.3], RED if side < 0 else BLUE, emission=2.5)]
        for i in range(3):
            parts.append(piece(f"Bar{side}{i}", "Box", [side * 0.55 + (i - 1) * 0.18, 1.8, -2.85], [0.03, 0.4, 0.02], STEEL))
        for dz in (-1.9, 1.9):
            parts.append(piece(f"Wheel{dz}{side}", "Cylinder", [side * 1.1, 0.42, dz], [0.84, 0.16, 0.84], BLACK, rot=[0, 0, 90]))
    return obj("VanDressing", pos=[x, 0, z], children=parts)

def cell():
    """An isolation cell: concrete walls, a barred front with its door, a bunk, a high window."""
    concrete = [0.55, 0.55, 0.56, 1]
    parts = [textured(piece("Floor", "Box", [0, 0.01, 0.3], [4.2, 0.02, 3.8], [0.45, 0.45, 0.47, 1]), "concrete"),
             textured(piece("BackWall", "Box", [0, 1.5, 2.2], [4.2, 3, 0.2], concrete), "concrete"),
             textured(piece("WallL", "Box", [-2.1, 1.5, 0.35], [0.2, 3, 3.9], concrete), "concrete"),
             textured(piece("WallR", "Box", [2.1, 1.5, 0.35], [0.2, 3, 3.9], concrete), "concrete"),
             piece("HighWindow", "Box", [-0.6, 2.3, 2.09], [0.8, 0.45, 0.02], [0.3, 0.4, 0.7, 1], emission=0.8),
             piece("RailTop", "Box", [0, 2.9, -1.5], [4.0, 0.1, 0.1], STEEL),
             piece("RailLow", "Box", [0, 0.05, -1.5], [4.0, 0.1, 0.1], STEEL),
             piece("RailMid", "Box", [0, 1.1, -1.5], [4.0, 0.05, 0.06], STEEL),
             piece("Lock", "Box", [0.55, 1.1, -1.55], [0.16, 0.22, 0.08], [0.3, 0.3, 0.32, 1]),
             # The bunk over its box: a steel frame on legs, a thin grey mattress, a blanket.
             piece("BunkFrame", "Box", [1.4, 0.45, 0.8], [1.0, 0.08, 2.2], STEEL),
             piece("BunkMattress", "Box", [1.4, 0.55, 0.8], [0.92, 0.12, 2.1], [0.6, 0.6, 0.58, 1]),
             piece("BunkBlanket", "Box", [1.4, 0.62, 0.5], [0.95, 0.04, 1.2], [0.3, 0.35, 0.3, 1]),
             piece("Bucket", "Cylinder", [-1.6, 0.2, 1.7], [0.35, 0.2, 0.35], STEEL)]
    for i in range(15):
        parts.append(piece(f"Bar{i}", "Cylinder", [-1.75 + i * 0.25, 1.5, -1.5], [0.04, 1.45, 0.04], STEEL))
    for i in range(2):
        parts.append(piece(f"WindowBar{i}", "Box", [-0.8 + i * 0.4, 2.3, 2.08], [0.03, 0.45, 0.02], STEEL))
    for dx in (-1, 1):
        for dz in (-1, 1):
            parts.append(piece(f"BunkLeg{dx}{dz}", "Box", [1.4 + dx * 0.45, 0.2, 0.8 + dz * 1.0], [0.05, 0.4, 0.05], STEEL))
    return obj("Dressing", children=parts)

def broken_wall():
    """The cell's back wall in blocks, a hole punched through behind the hero and rubble at his feet."""
    parts, rows, cols = [], 10, 8
    for r in range(rows):
        for c in range(cols):
            cx, cy = -1.75 + c * 0.5 + (0.25 if r % 2 else 0), 0.15 + r * 0.3
            if abs(cx) < 0.7 and 0.5 < cy < 2.2 and not (abs(cx) > 0.5 and (cy < 0.8 or cy > 1.9)):
                continue  # the hole
            if cx > 1.9: continue
            shade = 0.5 + 0.06 * ((r * 7 + c * 3) % 4)
            parts.append(piece(f"Block{r}{c}", "Box", [cx, cy, 1.5], [0.48, 0.28, 0.3], [shade, shade * 0.9, shade * 0.82, 1]))
    parts.append(piece("Beyond", "Box", [0, 1.35, 2.2], [1.6, 1.9, 0.02], [0.35, 0.45, 0.75, 1], emission=0.9))
    for i, (x, z, s, yaw) in enumerate([(0.6, 0.9, 0.3, 20), (-0.5, 0.7, 0.25, 50), (0.2, 0.5, 0.2, 75),
                                        (-0.9, 1.0, 0.35, 10), (1.0, 0.4, 0.2, 40), (-0.2, 1.1, 0.28, 65)]):
        parts.append(piece(f"Rubble{i}", "Box", [x, s / 3, z], [s, s * 0.6, s * 0.8], [0.5, 0.45, 0.4, 1], rot=[10, yaw, 15]))
    for side in (-1, 1):
        parts.append(textured(piece(f"Side{side}", "Box", [side * 2.1, 1.5, -0.5], [0.2, 3, 4], [0.55, 0.55, 0.56, 1]), "concrete"))
    return obj("Dressing", children=parts)

def lab():
    """A lab: a glowing pod behind SuperCop, benches with screens, a floor that shines."""
    parts = [piece("Floor", "Box", [0, 0.01, 2], [12, 0.02, 10], [0.7, 0.75, 0.8, 1]),
             piece("BackWall", "Box", [0, 2, 5], [12, 4, 0.2], [0.75, 0.8, 0.85, 1]),
             piece("PodBase", "Cylinder", [0, 0.1, 2.6], [1.6, 0.1, 1.6], STEEL),
             piece("PodGlass", "Cylinder", [0, 1.3, 2.6], [1.3, 1.1, 1.3], [0.4, 0.85, 1, 1], emission=1.2),
             piece("PodTop", "Cylinder", [0, 2.5, 2.6], [1.6, 0.1, 1.6], STEEL),
             piece("Banner", "Box", [0, 3.2, 4.88], [5, 0.6, 0.02], [0.1, 0.2, 0.55, 1], emission=0.6),
             piece("Star", "Sphere", [0, 3.2, 4.85], [0.4, 0.4, 0.02], [1, 0.85, 0.2, 1], emission=2.0)]
    for side in (-1, 1):
        parts += [piece(f"Bench{side}", "Box", [side * 3.6, 0.45, 2.5], [1.2, 0.9, 3], WHITE),
                  piece(f"Screen{side}", "Box", [side * 3.6, 1.25, 3.5], [0.9, 0.6, 0.05], [0.3, 0.9, 0.6, 1], emission=1.5),
                  piece(f"Flask{side}", "Frustum", [side * 3.5, 1.05, 2.0], [0.2, 0.15, 0.2], [0.9, 0.3, 0.8, 1], emission=1.0),
                  piece(f"Lamp{side}", "Box", [side * 2.5, 3.9, 2], [2, 0.05, 0.4], WHITE, emission=2.0)]
    return obj("Dressing", children=parts)

def city(towers):
    """Lit windows on the towers, a street and its lamps: a city at peace by night."""
    parts = [piece("Street", "Box", [0, 0.01, 3], [30, 0.02, 6], [0.18, 0.18, 0.2, 1])]
    for name, (tx, ty, tz), (sx, sy, sz) in towers:
        for r in range(int(sy / 1.5)):
            for c in range(3):
                lit = (r * 5 + c * 3 + int(tx)) % 3 != 0
                parts.append(piece(f"{name}Window{r}{c}", "Box", [tx - sx / 3 + c * sx / 3, 1 + r * 1.5, tz - sz / 2 - 0.01],
                                   [0.7, 0.8, 0.02], [1, 0.8, 0.45, 1] if lit else GLASS, emission=1.5 if lit else 0.0))
    for i, x in enumerate((-7, -2.5, 2.5, 7)):
        parts += [piece(f"Post{i}", "Cylinder", [x, 1.5, 1], [0.1, 1.5, 0.1], BLACK),
                  piece(f"Bulb{i}", "Sphere", [x, 3.05, 1], [0.3, 0.3, 0.3], [1, 0.85, 0.55, 1], emission=2.5)]
    parts.append(piece("Moon", "Sphere", [9, 14, 30], [3, 3, 3], [0.85, 0.9, 1, 1], emission=2.0))
    return obj("Dressing", children=parts)

def package():
    """The secret package opened: a brown box, its lid off, string, light from inside."""
    brown = [0.62, 0.45, 0.26, 1]
    return obj("Dressing", children=[
        piece("Box", "Box", [0, 0.22, 1.2], [0.55, 0.44, 0.55], brown),
        piece("Inside", "Box", [0, 0.43, 1.2], [0.48, 0.02, 0.48], [0.5, 0.9, 1, 1], emission=2.0),
        *[piece(f"Spark{i}", "Sphere", [0.25 * math.cos(i * 1.57), 0.6 + 0.1 * i, 1.2 + 0.25 * math.sin(i * 1.57)],
                [0.05, 0.05, 0.05], [0.7, 0.95, 1, 1], emission=3.0) for i in range(4)],
        piece("Lid", "Box", [-0.6, 0.05, 0.9], [0.6, 0.05, 0.6], brown, rot=[0, 25, 8]),
        piece("String", "Box", [0, 0.22, 0.92], [0.05, 0.44, 0.02], [0.85, 0.15, 0.15, 1]),
        piece("Label", "Box", [0.15, 0.3, 0.925], [0.16, 0.1, 0.01], [0.95, 0.93, 0.85, 1]),
        textured(piece("Floor", "Box", [0, 0.005, 1], [6, 0.01, 5], [0.6, 0.45, 0.3, 1]), "wood")])

def gadget():
    """The dream gadget floating before the boy (he faces the camera): a sleek device, glowing."""
    at = lambda dx, dy, dz: [0.15 + dx, 0.85 + dy, -0.35 + dz]
    return obj("Dressing", children=[
        piece("Body", "Box", at(0, 0, 0), [0.34, 0.1, 0.2], [0.15, 0.15, 0.2, 1], rot=[0, 23, 0]),
        piece("Panel", "Box", at(0, 0.055, 0), [0.28, 0.02, 0.15], [0.2, 1, 0.8, 1], emission=2.5, rot=[0, 23, 0]),
        piece("Lens", "Cylinder", at(0.04, 0, -0.1), [0.08, 0.02, 0.08], [1, 0.3, 0.2, 1], emission=2.0, rot=[90, 23, 0]),
        *[piece(f"Spark{i}", "Sphere", at(0.3 * math.cos(i * 1.26), 0.2 + 0.08 * (i % 2), 0.2 * math.sin(i * 1.26)),
                [0.05, 0.05, 0.05], [1, 0.95, 0.6, 1], emission=3.0) for i in range(5)],
        textured(piece("Floor", "Box", [0, 0.005, 1], [6, 0.01, 5], [0.6, 0.45, 0.3, 1]), "wood")])

def house_front():
    """The old house from the lawn: a pitched roof, a chimney, dark and lit windows, a porch."""
    wall = [0.55, 0.5, 0.48, 1]
    roof = [0.22, 0.16, 0.16, 1]
    parts = [textured(piece("Facade", "Box", [0, 2.5, 4.02], [14, 5, 0.04], wall), "bricks"),
             piece("RoofFront", "Box", [0, 6.0, 6.0], [15, 0.25, 5.2], roof, rot=[-35, 0, 0]),
             piece("RoofBack", "Box", [0, 6.0, 10.0], [15, 0.25, 5.2], roof, rot=[35, 0, 0]),
             piece("Chimney", "Box", [4.5, 7.2, 8], [0.8, 2.2, 0.8], [0.4, 0.25, 0.2, 1]),
             piece("Frame", "Box", [0, 1.3, 3.97], [1.7, 2.65, 0.04], [0.85, 0.82, 0.75, 1]),
             piece("Knocker", "Sphere", [0.45, 1.2, 3.88], [0.1, 0.1, 0.06], [0.85, 0.72, 0.35, 1]),
             piece("Step", "Box", [0, 0.1, 3.4], [2.4, 0.2, 1.0], [0.45, 0.45, 0.47, 1]),
             piece("PorchLamp", "Sphere", [1.2, 2.4, 3.9], [0.22, 0.3, 0.22], [1, 0.8, 0.5, 1], emission=2.5),
             piece("Path", "Box", [0, 0.01, -1], [1.6, 0.02, 8], [0.5, 0.48, 0.45, 1])]
    for i, (x, y, lit) in enumerate([(-4.5, 1.4, False), (4.5, 1.4, True), (-4.5, 3.7, True), (0, 3.7, False), (4.5, 3.7, False)]):
        parts += [piece(f"Window{i}", "Box", [x, y, 3.97], [1.4, 1.2, 0.02],
                        [1, 0.75, 0.4, 1] if lit else [0.2, 0.27, 0.45, 1], emission=1.6 if lit else 0.5),
                  piece(f"Sill{i}", "Box", [x, y - 0.65, 3.92], [1.6, 0.08, 0.14], [0.85, 0.82, 0.75, 1]),
                  piece(f"Cross{i}", "Box", [x, y, 3.95], [0.06, 1.2, 0.02], [0.2, 0.15, 0.12, 1]),
                  piece(f"Bar{i}", "Box", [x, y, 3.95], [1.4, 0.06, 0.02], [0.2, 0.15, 0.12, 1])]
    for i in range(13):
        x = -6 + i
        if abs(x) < 1: continue
        parts.append(piece(f"Picket{i}", "Box", [x, 0.45, 0.5], [0.12, 0.9, 0.05], [0.85, 0.85, 0.8, 1]))
    for side in (-1, 1):
        parts.append(piece(f"FenceRail{side}", "Box", [side * 3.6, 0.6, 0.5], [5.2, 0.08, 0.04], [0.85, 0.85, 0.8, 1]))
    parts.append(piece("Moon", "Sphere", [-8, 11, 30], [2.5, 2.5, 2.5], [0.85, 0.9, 1, 1], emission=2.0))
    return obj("Dressing", children=parts)

def vossa_room():
    """Her at the end of a dark hall: wallpapered walls, a lamp by her, a picture behind."""
    return obj("Dressing", children=[
        textured(piece("Floor", "Box", [0, 0.005, -1], [5, 0.01, 8], [0.55, 0.4, 0.28, 1]), "wood"),
        textured(piece("BackWall", "Box", [0, 1.5, -2.2], [5, 3, 0.2], [0.6, 0.5, 0.5, 1]), "wallpaper"),
        piece("Picture", "Box", [0.9, 1.8, -2.08], [0.7, 0.9, 0.03], [0.3, 0.2, 0.15, 1]),
        piece("Portrait", "Box", [0.9, 1.8, -2.06], [0.55, 0.75, 0.01], [0.45, 0.4, 0.35, 1], emission=0.1),
        piece("LampStand", "Cylinder", [-1.3, 0.7, -1.6], [0.06, 0.7, 0.06], DARK_WOOD),
        piece("LampShade", "Frustum", [-1.3, 1.5, -1.6], [0.45, 0.2, 0.45], [1, 0.78, 0.5, 1], emission=1.8)])

def corridor():
    """The house corridor: plank floor, wallpaper, doors along it, a hanging lamp."""
    parts = [textured(piece("Floor", "Box", [0, 0.005, 5], [4, 0.01, 14], [0.55, 0.4, 0.28, 1]), "wood")]
    for side in (-1, 1):
        parts.append(textured(piece(f"Paper{side}", "Box", [side * 1.89, 1.5, 5], [0.02, 3, 14], [0.7, 0.62, 0.55, 1]), "wallpaper"))
        parts.append(piece(f"Skirting{side}", "Box", [side * 1.88, 0.06, 5], [0.03, 0.12, 14], DARK_WOOD))
        for i, z in enumerate((3, 9)):
            dz = z + side
            parts += [piece(f"Door{side}{i}", "Box", [side * 1.87, 1.05, dz], [0.04, 2.1, 1.0], [0.5, 0.32, 0.18, 1]),
                      piece(f"Handle{side}{i}", "Sphere", [side * 1.84, 1.0, dz + 0.38], [0.07, 0.07, 0.07], [0.85, 0.72, 0.35, 1])]
    parts += [textured(piece("EndWall", "Box", [0, 1.5, 12.1], [4, 3, 0.2], [0.7, 0.62, 0.55, 1]), "wallpaper"),
              piece("EndWindow", "Box", [0, 1.6, 11.99], [1.2, 1.0, 0.02], [0.3, 0.4, 0.7, 1], emission=0.8),
              piece("EndWindowBar", "Box", [0, 1.6, 11.97], [0.05, 1.0, 0.02], [0.9, 0.88, 0.82, 1]),
              piece("EndWindowSill", "Box", [0, 1.08, 11.95], [1.4, 0.05, 0.12], [0.9, 0.88, 0.82, 1]),
              piece("Rug", "Box", [0, 0.015, 5], [1.4, 0.01, 9], [0.5, 0.15, 0.15, 1]),
              piece("Lamp", "Frustum", [0, 2.6, 6], [0.5, 0.2, 0.5], [1, 0.78, 0.5, 1], emission=1.8),
              piece("Cord", "Box", [0, 2.85, 6], [0.02, 0.3, 0.02], BLACK)]
    parts[-3]["components"][0]["texture"] = "carpet"
    return obj("Dressing", children=parts)

def bedroom():
    """The boy's room: a bed over the shot's box, a wardrobe, a moonlit window, a rug."""
    b = bed("Bed", 0, 1, [0.3, 0.45, 0.75, 1], length=2.2, width=1.6)
    return obj("Dressing", children=[
        b, wardrobe("Wardrobe", -2.3, 2.2, 0),
        window("Window", 1.8, 2.6, True, -1),
        textured(piece("Floor", "Box", [0, 0.005, 0.5], [7, 0.01, 6], [0.55, 0.4, 0.28, 1]), "wood"),
        textured(piece("Wall", "Box", [0, 1.5, 2.65], [7, 3, 0.1], [0.7, 0.65, 0.6, 1]), "wallpaper"),
        textured(piece("Rug", "Box", [1.2, 0.015, -0.4], [1.6, 0.01, 1.1], [0.6, 0.3, 0.3, 1]), "carpet")])

def main_door():
    """The main door in its wall: frame, panels, a brass handle, a lock, the hall floor."""
    wood = [0.42, 0.26, 0.14, 1]
    return obj("Dressing", children=[
        textured(piece("Wall", "Box", [0, 1.5, 3.15], [6, 3, 0.1], [0.7, 0.62, 0.55, 1]), "wallpaper"),
        piece("Frame", "Box", [0, 1.27, 3.05], [1.9, 2.55, 0.06], [0.85, 0.82, 0.75, 1]),
        piece("Leaf", "Box", [0, 1.2, 2.92], [1.6, 2.4, 0.04], wood),
        piece("PanelHigh", "Box", [0, 1.7, 2.89], [1.2, 0.9, 0.03], [0.36, 0.22, 0.12, 1]),
        piece("PanelLow", "Box", [0, 0.6, 2.89], [1.2, 0.8, 0.03], [0.36, 0.22, 0.12, 1]),
        piece("Handle", "Sphere", [0.62, 1.1, 2.86], [0.1, 0.1, 0.08], [0.85, 0.72, 0.35, 1]),
        piece("Lock", "Box", [0.62, 1.3, 2.88], [0.06, 0.12, 0.03], [0.85, 0.72, 0.35, 1]),
        piece("Chain", "Box", [0.3, 1.45, 2.88], [0.5, 0.02, 0.02], STEEL),
        textured(piece("Floor", "Box", [0, 0.005, 1], [6, 0.01, 5], [0.55, 0.4, 0.28, 1]), "wood"),
        textured(piece("Mat", "Box", [0, 0.015, 2.2], [1.4, 0.01, 0.8], [0.5, 0.2, 0.15, 1]), "carpet")])

def _child(node, name):
    return next((c for c in node.get("children", []) if c["name"] == name), None)

def _hide(node):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            c["color"] = list(c["color"][:3]) + [0]

def _towers(shot):
    out = []
    for name in ("TowerA", "TowerB"):
        t = _child(shot, name)
        if t: out.append((name, t["transform"]["position"], t["transform"]["scale"]))
    return out

# Where each shot's camera starts and the point it drifts to and stops on (shot-local):
# the drift ends on its look point, so the look point stands before the actors, never in them.
FRAMING = {
    0: ([0, 3.0, -14], [0, 2.0, -4.6]),
    1: ([7, 4, -25], [3.5, 3.2, -17]),
    3: ([-4, 1.8, -9], [-1.3, 1.5, -3.6]),
    4: ([0, 2.4, -14], [0, 1.8, -5.5]),
    5: ([0, 1.6, -16], [0, 1.8, -8]),
    7: ([2.3, 2.0, -5.5], [1.0, 1.45, -2.2]),
    8: ([0, 2.2, -16], [0, 2.0, -6]),
    9: ([0, 1.8, 9], [0, 1.5, 3.6]),
    10: ([0, 1.7, -3], [0, 1.55, 4.5]),
    11: ([5, 3.2, -6.5], [2.8, 2.2, -3.4]),
}

# Actors moved where their shot's camera finds them: the fly-in camera of the package shot
# heads for the package, so the boy stands at its side, bent over it, not in the camera's way.
PLACES = {"Shot6_Package": {"Boy": ([0.7, 1, 1.95], -150)}}

def frame_shots(scene):
    points = {c["name"]: c for c in next(o for o in scene["objects"] if o["name"] == "CameraPoints")["children"]}
    for shot, (cam, look) in FRAMING.items():
        base = shot * 100.0
        for name, p in ((f"Cam{shot}", cam), (f"Look{shot}", look)):
            if name in points:
                points[name]["transform"]["position"] = [round(base + p[0], 3), p[1], p[2]]

def dress(scene):
    shots = next(o for o in scene["objects"] if o["name"] == "Shots")
    dressing = {
        "Shot0_Arrest": (lambda s: obj("Dressing", children=[car("PoliceCarBody", 0, 4, 0, [0.95, 0.95, 0.95, 1], True),
                                                             *street_corner()]),
                         ["PoliceCar"]),
        "Shot1_Transfer": (lambda s: obj("Dressing", children=[
            prison_van(0, 0), car("EscortCarBody", 0, -8, -90, [0.95, 0.95, 0.95, 1], True),
            piece("LineMarks", "Box", [0, 0.025, 0], [0.15, 0.01, 40], [0.9, 0.85, 0.4, 1]),
            *[piece(f"Verge{side}", "Box", [side * 5, 0.005, 0], [4, 0.01, 40], [0.15, 0.25, 0.12, 1]) for side in (-1, 1)]]),
                           ["PrisonVan", "EscortCar"]),
        "Shot2_Cell": (lambda s: cell(), ["Bars", "Bunk"]),
        "Shot3_Breakout": (lambda s: broken_wall(), ["BrokenWall"]),
        "Shot4_Lab": (lambda s: lab(), []),
        "Shot5_Peace": (lambda s: city(_towers(s)), []),
        "Shot6_Package": (lambda s: package(), ["Package"]),
        "Shot7_Gadget": (lambda s: gadget(), ["Gadget"]),
        "Shot8_HouseFront": (lambda s: house_front(), []),
        "Shot9_Vossa": (lambda s: vossa_room(), []),
        "Shot10_Corridor": (lambda s: corridor(), []),
        "Shot11_Bedroom": (lambda s: bedroom(), ["Bed"]),
        "Shot12_MainDoor": (lambda s: main_door(), ["MainDoor"]),
    }
    for shot in shots.get("children", []):
        for name, (pos, yaw) in PLACES.get(shot["name"], {}).items():
            actor = _child(shot, name)
            if actor: actor["transform"].update(position=pos, rotation={"euler": [0, yaw, 0]})
        entry = dressing.get(shot["name"])
        if not entry: continue
        build, covered = entry
        shot["children"] = [c for c in shot.get("children", []) if c["name"] != "Dressing"] + [build(shot)]
        for name in covered:
            if _child(shot, name): _hide(_child(shot, name))
        # The figures draw their own heads: the old head spheres float over them.
        for actor in shot.get("children", []):
            if any(c.get("type") == "CharacterLook" for c in actor["components"]) and _child(actor, "Head"):
                _hide(_child(actor, "Head"))
    frame_shots(scene)

if __name__ == "__main__":
    with open(PATH) as f:
        scene = json.load(f)
    dress(scene)
    with open(PATH, "w") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
