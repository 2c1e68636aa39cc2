# The rooms dressed: skirting boards, door frames and leaves with handles, windows
# with the moonlit night outside, furniture as composed meshes over the plain boxes
# the levels collide with, and pick-ups shaped as what they are. Furniture that stands
# on the floor gets one plain solid box (its "Block") round what is drawn, so people walk
# round it and the navigation mesh leaves it out; the rest is drawn only.
import math

from scene_parts import *  # noqa: F401,F403

WOOD = [0.45, 0.3, 0.18, 1]
DARK_WOOD = [0.28, 0.18, 0.1, 1]
WHITE = [0.92, 0.92, 0.9, 1]
SKIRTING = [0.35, 0.25, 0.18, 1]
FRAME = [0.9, 0.88, 0.82, 1]
GLASS = [0.2, 0.27, 0.45, 1]
CURTAIN = [0.45, 0.12, 0.15, 1]

def piece(name, kind, pos, scale, color, emission=0.0, rot=None):
    r = mesh(kind, color)
    if emission: r["emission"] = emission
    return obj(name, [r], pos=[round(v, 3) for v in pos], scale=[round(v, 3) for v in scale], rot=rot)

def block(center, size, name="Block"):
    """The solid box a piece of furniture is walked round: no drawing of its own."""
    return obj(name, [{"type": "BoxCollider", "size": [round(v, 3) for v in size]}],
               pos=[round(v, 3) for v in center])

def _walls(objects):
    for o in objects:
        if o.get("tag") == "Wall": yield o
        yield from _walls(o.get("children", []))

def skirting(objects):
    """A board along both faces of every wall."""
    out = []
    for w in _walls(objects):
        (x, _, z), (sx, _, sz) = w["transform"]["position"], w["transform"]["scale"]
        along_x = sx > sz
        for side in (-1, 1):
            if along_x:
                out.append(piece(f"{w['name']}_{side}", "Box", [x, 0.06, z + side * (sz / 2 + 0.012)],
                                 [sx, 0.12, 0.024], SKIRTING))
            else:
                out.append(piece(f"{w['name']}_{side}", "Box", [x + side * (sx / 2 + 0.012), 0.06, z],
                                 [0.024, 0.12, sz], SKIRTING))
    return obj("Skirting", children=out)

def door_frame(name, x, z, along_x, width=2.0):
    """Posts and a lintel round a door gap (the gap open to the ceiling above the lintel is filled)."""
    parts = []
    for side in (-1, 1):
        px, pz = (x + side * (width / 2 - 0.05), z) if along_x else (x, z + side * (width / 2 - 0.05))
        parts.append(piece(f"Post{side}", "Box", [px, 1.1, pz], [0.1, 2.2, 0.28] if along_x else [0.28, 2.2, 0.1], FRAME))
    top = [width, 0.8, WALL_T] if along_x else [WALL_T, 0.8, width]
    parts.append(piece("Lintel", "Box", [x, 2.6, z], top, WALL))
    parts[-1]["components"][0]["material"] = "HouseWall"
    parts.append(piece("Head", "Box", [x, 2.25, z], [width, 0.1, 0.28] if along_x else [0.28, 0.1, width], FRAME))
    return obj(name, children=parts)

def window(name, x, z, along_x, inward):
    """A window on an outer wall: moonlit glass, a frame with a cross bar, curtains either side."""
    depth = WALL_T / 2 + 0.02
    if along_x:
        at = lambda dx, y, d=0.0: [x + dx, y, z + inward * (depth + d)]
        flat = lambda w, h, t: [w, h, t]
    else:
        at = lambda dx, y, d=0.0: [x + inward * (depth + d), y, z + dx]
        flat = lambda w, h, t: [t, h, w]
    parts = [piece("Glass", "Box", at(0, 1.6), flat(1.4, 1.1, 0.02), GLASS, emission=0.6),
             piece("Sill", "Box", at(0, 1.02, 0.05), flat(1.6, 0.06, 0.14), FRAME)]
    for dy in (-0.57, 0.57):
        parts.append(piece(f"Rail{dy}", "Box", at(0, 1.6 + dy, 0.01), flat(1.5, 0.07, 0.04), FRAME))
    for dx in (-0.72, 0, 0.72):
        parts.append(piece(f"Stile{dx}", "Box", at(dx, 1.6, 0.01), flat(0.07, 1.2, 0.04), FRAME))
    parts.append(piece("Bar", "Box", at(0, 1.6, 0.01), flat(1.4, 0.05, 0.04), FRAME))
    for dx in (-0.95, 0.95):
        parts.append(piece(f"Curtain{dx}", "Box", at(dx, 1.45, 0.06), flat(0.4, 1.9, 0.05), CURTAIN))
    parts.append(piece("Rod", "Box", at(0, 2.45, 0.08), flat(2.4, 0.03, 0.03), DARK_WOOD))
    return obj(name, children=parts)

def bed(name, x, z, cover, length=3.0, width=2.0):
    """A bed on legs with the gap under it where a child hides; head board to +z."""
    parts = []
    for dx in (-1, 1):
        for dz in (-1, 1):
            parts.append(piece(f"Leg{dx}{dz}", "Box", [x + dx * (width / 2 - 0.08), 0.15, z + dz * (length / 2 - 0.08)],
                               [0.1, 0.3, 0.1], DARK_WOOD))
    parts += [piece("Frame", "Box", [x, 0.33, z], [width, 0.08, length], WOOD),
              piece("Mattress", "Box", [x, 0.43, z], [width - 0.1, 0.14, length - 0.1], WHITE),
              piece("Blanket", "Box", [x, 0.5, z - 0.3], [width - 0.05, 0.05, length * 0.65], cover),
              piece("Pillow", "Capsule", [x, 0.56, z + length / 2 - 0.35], [0.14, 0.35, 0.4], WHITE, rot=[0, 0, 90]),
              piece("Headboard", "Box", [x, 0.6, z + length / 2 - 0.03], [width, 1.2, 0.06], WOOD)]
    return obj(name, children=parts)

def table(name, x, z, w, d, h=0.78, color=WOOD, solid=True):
    """A table on four legs; `solid` False where a plain box of the level's stands under it already."""
    parts = [piece("Top", "Box", [x, h - 0.03, z], [w, 0.06, d], color)]
    if solid: parts.append(block([x, h / 2, z], [w, h, d]))
    for dx in (-1, 1):
        for dz in (-1, 1):
            parts.append(piece(f"Leg{dx}{dz}", "Box", [x + dx * (w / 2 - 0.06), (h - 0.06) / 2, z + dz * (d / 2 - 0.06)],
                               [0.06, h - 0.06, 0.06], DARK_WOOD))
    return obj(name, children=parts)

def chair(name, x, z, facing):
    back = [x, 0.75, z - 0.22 * facing]
    return obj(name, children=[
        piece("Seat", "Box", [x, 0.45, z], [0.45, 0.05, 0.45], WOOD),
        piece("Back", "Box", back, [0.45, 0.55, 0.05], WOOD),
        block([x, 0.51, z - 0.01 * facing], [0.45, 1.02, 0.47]),
        *[piece(f"Leg{dx}{dz}", "Box", [x + dx * 0.19, 0.21, z + dz * 0.19], [0.04, 0.42, 0.04], DARK_WOOD)
          for dx in (-1, 1) for dz in (-1, 1)]])

def wardrobe(name, x, z, facing_x):
    """A tall wardrobe with two doors and knobs; its doors face the room (+/- x or z)."""
    w, d, h = 1.6, 0.6, 2.1
    size = [d, h, w] if facing_x else [w, h, d]
    front = (lambda off: [x + facing_x * (d / 2 + 0.01), 1.05, z + off]) if facing_x else \
            (lambda off: [x + off, 1.05, z - (d / 2 + 0.01)])
    parts = [piece("Body", "Box", [x, h / 2, z], size, DARK_WOOD), block([x, h / 2, z], size)]
    for side in (-1, 1):
        parts.append(piece(f"Door{side}", "Box", front(side * 0.4), [0.02, 1.9, 0.76] if facing_x else [0.76, 1.9, 0.02], WOOD))
        parts.append(piece(f"Knob{side}", "Sphere", front(side * 0.08), [0.06, 0.06, 0.06], [0.85, 0.75, 0.4, 1]))
    return obj(name, children=parts)

def shelves(name, x, z, colors, front=-1):
    """An open bookcase against a wall, its open side to `front` (-1: -z, 1: +z), three rows of books."""
    back = lambda dz: z - front * dz
    parts = [piece("Back", "Box", [x, 1.0, back(0.16)], [1.2, 2.0, 0.03], DARK_WOOD),
             piece("Top", "Box", [x, 1.99, z], [1.2, 0.03, 0.35], DARK_WOOD),
             *[piece(f"Side{side}", "Box", [x + side * 0.585, 1.0, z], [0.03, 2.0, 0.35], DARK_WOOD) for side in (-1, 1)],
             block([x, 1.0, z], [1.2, 2.0, 0.35])]
    for i, y in enumerate((0.3, 0.85, 1.4)):
        parts.append(piece(f"Shelf{i}", "Box", [x, y, z], [1.14, 0.03, 0.33], WOOD))
        for j in range(7):
            c = colors[(i * 7 + j) % len(colors)]
            tall = 0.22 + 0.04 * ((i + j) % 3)
            parts.append(piece(f"Book{i}{j}", "Box", [x - 0.45 + j * 0.14, y + 0.015 + tall / 2, back(-0.02)], [0.1, tall, 0.22], c))
    return obj(name, children=parts)

def sofa(name, x, z):
    red = [0.5, 0.2, 0.22, 1]
    return obj(name, children=[
        piece("Seat", "Box", [x, 0.3, z], [2.2, 0.4, 0.9], red),
        piece("Back", "Box", [x, 0.7, z + 0.35], [2.2, 0.6, 0.2], red),
        piece("ArmL", "Box", [x - 1.05, 0.5, z], [0.2, 0.5, 0.9], red),
        piece("ArmR", "Box", [x + 1.05, 0.5, z], [0.2, 0.5, 0.9], red),
        block([x, 0.5, z], [2.3, 1.0, 0.9]),
        piece("Cushion", "Capsule", [x - 0.5, 0.58, z + 0.15], [0.4, 0.15, 0.2], [0.9, 0.8, 0.5, 1], rot=[0, 0, 90])])

def bathroom():
    return obj("BathroomSet", children=[
        piece("Bath", "Box", [38.9, 0.3, 26.5], [1.6, 0.6, 2.4], WHITE),
        piece("BathWater", "Box", [38.9, 0.58, 26.5], [1.3, 0.02, 2.1], [0.5, 0.65, 0.8, 1]),
        piece("Toilet", "Cylinder", [31.0, 0.22, 29.4], [0.45, 0.22, 0.55], WHITE),
        piece("Cistern", "Box", [31.0, 0.7, 29.75], [0.5, 0.5, 0.2], WHITE),
        piece("Basin", "Frustum", [33.5, 0.88, 29.65], [0.55, 0.08, 0.4], WHITE, rot=[180, 0, 0]),
        piece("Pedestal", "Cylinder", [33.5, 0.42, 29.7], [0.14, 0.42, 0.14], WHITE),
        piece("Mirror", "Box", [33.5, 1.6, 29.88], [0.6, 0.7, 0.02], [0.6, 0.7, 0.8, 1], emission=0.25),
        block([38.9, 0.3, 26.5], [1.6, 0.6, 2.4], "BathBlock"),
        block([31.0, 0.475, 29.5], [0.5, 0.95, 0.75], "ToiletBlock"),
        block([33.5, 0.46, 29.6], [0.55, 0.92, 0.45], "BasinBlock")])

def kitchen():
    steel = [0.75, 0.77, 0.8, 1]
    return obj("KitchenSet", children=[
        # The fridge over its box: body, two doors, handles.
        piece("FridgeBody", "Box", [1.0, 1.0, 6.0], [0.95, 2.0, 0.95], [0.9, 0.92, 0.95, 1]),
        piece("FridgeSplit", "Box", [1.49, 1.3, 6.0], [0.02, 0.03, 0.9], [0.5, 0.5, 0.55, 1]),
        piece("FridgeHandleTop", "Box", [1.52, 1.65, 5.65], [0.04, 0.4, 0.04], steel),
        piece("FridgeHandleLow", "Box", [1.52, 0.95, 5.65], [0.04, 0.4, 0.04], steel),
        # The cooker: oven door, rings, knobs.
        piece("Cooker", "Box", [8.0, 0.45, 1.0], [1.2, 0.9, 0.8], [0.25, 0.25, 0.27, 1]),
        piece("OvenDoor", "Box", [8.0, 0.4, 1.41], [0.9, 0.5, 0.02], [0.1, 0.1, 0.12, 1], emission=0.05),
        *[piece(f"Ring{i}", "Cylinder", [7.7 + 0.6 * (i % 2), 0.91, 0.8 + 0.4 * (i // 2)], [0.28, 0.01, 0.28],
                [0.08, 0.08, 0.08, 1]) for i in range(4)],
        *[piece(f"Knob{i}", "Sphere", [7.6 + 0.27 * i, 0.78, 1.42], [0.06, 0.06, 0.06], steel) for i in range(4)],
        piece("Counter", "Box", [2.3, 0.45, 0.45], [2.4, 0.9, 0.7], [0.55, 0.5, 0.45, 1]),
        piece("CounterTop", "Box", [2.3, 0.92, 0.45], [2.45, 0.05, 0.75], [0.85, 0.83, 0.8, 1]),
        # Tiles behind the counter and cupboards on the wall above it.
        {**piece("Splashback", "Box", [2.3, 1.25, 0.115], [2.45, 0.6, 0.01], [0.85, 0.88, 0.9, 1]),
         "components": [dict(mesh("Box", [0.85, 0.88, 0.9, 1]), texture="tiles")]},
        piece("Cupboards", "Box", [2.3, 1.9, 0.28], [2.4, 0.7, 0.36], [0.6, 0.55, 0.45, 1]),
        *[piece(f"CupboardDoor{i}", "Box", [1.5 + 0.8 * i, 1.9, 0.465], [0.74, 0.64, 0.02], [0.7, 0.64, 0.52, 1])
          for i in range(3)],
        *[piece(f"CupboardKnob{i}", "Sphere", [1.8 + 0.8 * i, 1.7, 0.48], [0.05, 0.05, 0.05], steel) for i in range(3)],
        piece("Kettle", "Sphere", [1.6, 1.05, 0.45], [0.22, 0.2, 0.22], [0.8, 0.2, 0.15, 1]),
        piece("Breadboard", "Box", [2.9, 0.955, 0.45], [0.45, 0.02, 0.3], WOOD),
        # The fridge and the cooker are the level's own boxes; the counter is walked round.
        block([2.3, 0.475, 0.45], [2.45, 0.95, 0.75])])

def clock(x, z):
    return obj("CorridorClock", children=[
        piece("Case", "Box", [x, 1.0, z], [0.5, 2.0, 0.3], DARK_WOOD),
        piece("Face", "Cylinder", [x, 1.6, z - 0.16], [0.36, 0.01, 0.36], [0.95, 0.92, 0.8, 1], rot=[90, 0, 0]),
        piece("Pendulum", "Sphere", [x, 0.8, z - 0.16], [0.12, 0.12, 0.04], [0.85, 0.7, 0.3, 1]),
        block([x, 1.0, z], [0.5, 2.0, 0.3])])

def rug(name, x, z, w, d, color, border):
    """A flat rug: a border and its field, a hair above the floor (drawn only, walked over)."""
    return obj(name, children=[piece("Border", "Box", [x, 0.008, z], [w, 0.01, d], border),
                               piece("Field", "Box", [x, 0.012, z], [w - 0.2, 0.01, d - 0.2], color)])

def picture(name, x, z, facing, canvas, w=0.8, h=0.6, y=1.7):
    """A framed picture on a wall; `facing` is the wall face's normal (+/-x or +/-z) as (nx, nz)."""
    nx, nz = facing
    at = lambda u, v, out: [x + nx * out + (0 if nx else u), y + v, z + nz * out + (u if nx else 0)]
    flat = lambda a, b, t: [t, b, a] if nx else [a, b, t]
    parts = [piece("Frame", "Box", at(0, 0, 0.02), flat(w + 0.1, h + 0.1, 0.04), [0.35, 0.24, 0.1, 1])]
    for i, (u, v, pw, ph, color, glow) in enumerate(canvas(w, h)):
        parts.append(piece(f"Paint{i}", "Box", at(u, v, 0.045 + 0.002 * i), flat(pw, ph, 0.01), color, emission=glow))
    return obj(name, children=parts)

def landscape(w, h):
    """Night hills under a moon."""
    return [(0, h / 4, w, h / 2, [0.15, 0.2, 0.35, 1], 0.0), (0, -h / 4, w, h / 2, [0.15, 0.25, 0.15, 1], 0.0),
            (w / 4, h / 4, 0.1, 0.1, [0.95, 0.95, 0.8, 1], 0.6)]

def portrait(w, h):
    """The old woman herself: a pale long face, grey hair in a bun, a dark dress."""
    return [(0, 0, w, h, [0.2, 0.14, 0.12, 1], 0.0), (0, -h * 0.35, w * 0.7, h * 0.3, [0.12, 0.1, 0.12, 1], 0.0),
            (0, h * 0.02, w * 0.3, h * 0.42, [0.85, 0.8, 0.72, 1], 0.0), (0, h * 0.3, w * 0.4, h * 0.12, [0.6, 0.6, 0.62, 1], 0.0),
            (0, h * 0.4, w * 0.16, h * 0.1, [0.6, 0.6, 0.62, 1], 0.0),
            (-w * 0.06, h * 0.08, 0.03, 0.02, [1, 0.6, 0.1, 1], 1.5), (w * 0.06, h * 0.08, 0.03, 0.02, [1, 0.6, 0.1, 1], 1.5)]

def flowers(w, h):
    return [(0, 0, w, h, [0.5, 0.45, 0.3, 1], 0.0), (0, -h * 0.25, w * 0.2, h * 0.4, [0.3, 0.4, 0.6, 1], 0.0),
            (-w * 0.1, h * 0.12, w * 0.2, w * 0.2, [0.75, 0.2, 0.25, 1], 0.0),
            (w * 0.12, h * 0.18, w * 0.18, w * 0.18, [0.85, 0.7, 0.3, 1], 0.0)]

def fireplace(name, wx, wz, yaw):
    """A fireplace against a wall at (wx, wz), its front turned by `yaw` from +z: mantel, hearth, embers."""
    stone = [0.5, 0.47, 0.45, 1]
    x, z = 0, 0
    return obj(name, pos=[wx, 0, wz], rot=[0, yaw, 0], children=[
        piece("Surround", "Box", [x, 0.6, z + 0.15], [1.6, 1.2, 0.3], stone),
        piece("Mantel", "Box", [x, 1.24, z + 0.2], [1.8, 0.08, 0.4], DARK_WOOD),
        piece("Hearth", "Box", [x, 0.45, z + 0.31], [0.9, 0.7, 0.02], [0.05, 0.04, 0.04, 1]),
        piece("Embers", "Box", [x, 0.16, z + 0.32], [0.7, 0.1, 0.04], [1, 0.45, 0.1, 1], emission=2.5),
        piece("Log", "Cylinder", [x, 0.22, z + 0.33], [0.1, 0.3, 0.1], [0.3, 0.18, 0.1, 1], rot=[0, 0, 90]),
        piece("Candle", "Cylinder", [x - 0.6, 1.36, z + 0.2], [0.06, 0.08, 0.06], WHITE),
        piece("Flame", "Sphere", [x - 0.6, 1.48, z + 0.2], [0.04, 0.07, 0.04], [1, 0.8, 0.4, 1], emission=3.0),
        piece("Clock", "Box", [x + 0.5, 1.4, z + 0.2], [0.3, 0.25, 0.12], DARK_WOOD),
        piece("ClockFace", "Cylinder", [x + 0.5, 1.4, z + 0.265], [0.18, 0.01, 0.18], [0.95, 0.92, 0.8, 1], rot=[90, 0, 0]),
        block([x, 0.65, z + 0.2], [1.8, 1.3, 0.4])])

def furnishings(objects):
    doors = [door_frame(f"{r}Frame", x, z, True) for r, x, z in
             [("Bedroom", 5, 20), ("Study", 15, 20), ("VossasBedroom", 25, 20), ("Bathroom", 35, 20),
              ("Kitchen", 5, 12), ("Dining", 15, 12), ("LivingRoom", 25, 12), ("StoreRoom", 35, 12),
              ("Lawn", 5, 0)]]
    doors.append(door_frame("MainFrame", 40, 16, False))
    windows = [window(f"NorthWindow{x}", x, 30, True, -1) for x in (7, 14.5, 23, 37)]
    windows += [window(f"SouthWindow{x}", x, 0, True, 1) for x in (15, 25, 32)]
    windows += [window("WestWindowKitchen", 0, 9, False, 1), window("WestWindowBedroom", 0, 24, False, 1)]
    books = [[0.7, 0.2, 0.2, 1], [0.2, 0.35, 0.65, 1], [0.25, 0.5, 0.3, 1], [0.8, 0.7, 0.3, 1], [0.45, 0.3, 0.55, 1]]
    return obj("Furnishings", children=[
        skirting(objects),
        obj("DoorFrames", children=doors),
        obj("Windows", children=windows),
        bed("BedroomBed", 3, 27.5, [0.3, 0.45, 0.75, 1]),
        bed("VossasBedFurniture", 27, 27.5, [0.45, 0.12, 0.15, 1]),
        table("StudyDesk", 15, 28.5, 2.0, 1.0, solid=False),
        piece("DeskLamp", "Frustum", [15.7, 0.95, 28.7], [0.22, 0.08, 0.22], [1, 0.85, 0.6, 1], emission=1.2),
        shelves("StudyShelves", 11.5, 29.7, books),
        wardrobe("StudyWardrobe", 18, 29.2, 0),
        wardrobe("StoreWardrobe", 39.2, 3, -1),
        table("DiningTable", 15, 6, 2.2, 1.2),
        chair("DiningChairN", 15, 7.2, -1), chair("DiningChairS", 15.6, 4.8, 1),
        table("CorridorTableTop", 20, 16, 1.5, 0.8, solid=False),
        sofa("Sofa", 28.2, 10.9),
        bathroom(), kitchen(), clock(10.5, 19.75),
        fireplace("LivingFireplace", 29.9, 6, -90),
        shelves("LivingShelves", 29.2, 0.28, books, front=1),
        obj("Rugs", children=[
            rug("BedroomRug", 5.5, 25.5, 2.4, 1.6, [0.16, 0.2, 0.36, 1], [0.6, 0.55, 0.4, 1]),
            rug("VossasRug", 27, 24.3, 2.6, 1.4, [0.5, 0.15, 0.2, 1], [0.25, 0.1, 0.1, 1]),
            rug("LivingRug", 27.5, 8.5, 3.2, 2.2, [0.6, 0.25, 0.2, 1], [0.85, 0.7, 0.45, 1]),
            rug("CorridorRunner", 20, 16, 14, 1.2, [0.45, 0.15, 0.15, 1], [0.75, 0.6, 0.35, 1])]),
        obj("Pictures", children=[
            picture("BedroomPicture", 3, 29.9, (0, -1), landscape),
            picture("VossasPortrait", 27, 29.9, (0, -1), portrait, w=0.6, h=0.8, y=1.75),
            picture("SofaPicture", 28.2, 11.9, (0, -1), landscape, w=1.2, h=0.7),
            picture("DiningPicture", 10.1, 6, (1, 0), flowers, w=0.6, h=0.8),
            *[picture(f"CorridorPicture{x}", x, 12.1, (0, 1), portrait if x == 20 else flowers, w=0.6, h=0.8, y=1.6)
              for x in (10, 20, 32.5)],
            picture("CorridorPictureNorth", 30, 19.9, (0, -1), landscape, w=1.0, h=0.6)]),
    ])

# The plain boxes the composed furniture stands over: drawn no more, still collided with.
COVERED = ["Bed", "VossasBed", "Desk", "CorridorTable", "Fridge", "Stove"]

# Pick-ups by name: parts in the item's own unscaled frame (position, scale, mesh, colour, glow).
ITEMS = {
    "cheese": [("Box", [0, 0, 0], [0.3, 0.14, 0.22], [1, 0.82, 0.2, 1], 0.25),
               ("Sphere", [0.06, 0.07, 0.05], [0.05, 0.02, 0.05], [0.8, 0.6, 0.1, 1], 0.0)],
    "Torch": [("Cylinder", [0, 0, 0], [0.09, 0.16, 0.09], [0.2, 0.2, 0.22, 1], 0.0, [0, 0, 90]),
              ("Cylinder", [0.17, 0, 0], [0.12, 0.02, 0.12], [1, 0.95, 0.6, 1], 2.0, [0, 0, 90])],
    "Bowl": [("Frustum", [0, 0, 0], [0.32, 0.06, 0.32], [0.85, 0.88, 0.95, 1], 0.2, [180, 0, 0]),
             ("Sphere", [0, 0.05, 0], [0.22, 0.06, 0.22], [0.95, 0.8, 0.4, 1], 0.2)],
    "Book": [("Box", [0, 0, 0], [0.3, 0.06, 0.22], [0.7, 0.15, 0.15, 1], 0.2),
             ("Box", [0, 0.06, 0], [0.28, 0.06, 0.2], [0.2, 0.35, 0.7, 1], 0.2),
             ("Box", [0.015, 0.03, 0], [0.28, 0.1, 0.19], [0.95, 0.93, 0.85, 1], 0.0)],
    "Key": [("Cylinder", [-0.08, 0, 0], [0.1, 0.01, 0.1], [1, 0.8, 0.2, 1], 0.6),
            ("Box", [0.05, 0, 0], [0.18, 0.02, 0.03], [1, 0.8, 0.2, 1], 0.6),
            ("Box", [0.12, 0, 0.03], [0.03, 0.02, 0.05], [1, 0.8, 0.2, 1], 0.6)],
    "fireex": [("Cylinder", [0, 0, 0], [0.16, 0.22, 0.16], [0.85, 0.1, 0.08, 1], 0.2),
               ("Box", [0, 0.25, 0], [0.05, 0.08, 0.05], [0.1, 0.1, 0.1, 1], 0.0),
               ("Box", [0.06, 0.3, 0], [0.14, 0.02, 0.03], [0.1, 0.1, 0.1, 1], 0.0)],
    "Bag": [("Capsule", [0, 0.1, 0], [0.3, 0.18, 0.16], [0.55, 0.3, 0.12, 1], 0.2),
            ("Box", [0, 0.05, 0.09], [0.2, 0.14, 0.04], [0.45, 0.22, 0.1, 1], 0.0)],
    "Laptop": [("Box", [0, 0, 0], [0.42, 0.03, 0.3], [0.25, 0.25, 0.28, 1], 0.0),
               ("Box", [0, 0.14, -0.15], [0.42, 0.28, 0.02], [0.25, 0.25, 0.28, 1], 0.0),
               ("Box", [0, 0.14, -0.138], [0.38, 0.24, 0.005], [0.45, 0.7, 1, 1], 1.6)],
}

# Pick-ups that are bare volumes (level-end volumes): parts in the volume's frame, which is unscaled.
PLACED = {
    # The house map folded open on the corridor table (the table's top at y 0.78, the volume's centre at 1).
    "HouseMap": [("Box", [0, -0.21, 0], [0.6, 0.01, 0.42], [0.92, 0.86, 0.68, 1], 0.35),
                 ("Box", [-0.1, -0.203, 0.05], [0.22, 0.005, 0.14], [0.6, 0.45, 0.3, 1], 0.0),
                 ("Box", [0.15, -0.203, -0.08], [0.18, 0.005, 0.16], [0.6, 0.45, 0.3, 1], 0.0),
                 ("Box", [0.12, -0.201, 0.1], [0.05, 0.005, 0.05], [0.85, 0.15, 0.1, 1], 0.8)],
    # Mother's necklace on Vossa's blanket (its top at y 0.525): a ring of gold beads and a red stone.
    "Necklace": [("Sphere", [0.16 * math.cos(i * 0.5236), -0.465, 0.12 * math.sin(i * 0.5236)],
                  [0.045, 0.045, 0.045], [1, 0.82, 0.3, 1], 0.8) for i in range(12)]
                + [("Sphere", [0, -0.46, -0.17], [0.09, 0.06, 0.09], [0.9, 0.1, 0.2, 1], 1.5)],
}

# The noisy props (bodies that fall and clatter): parts in their unscaled frame, centred on the body.
def _vase(color):
    return [("Cylinder", [0, -0.37, 0], [0.22, 0.03, 0.22], color, 0.0),
            ("Sphere", [0, -0.12, 0], [0.4, 0.46, 0.4], color, 0.0),
            ("Cylinder", [0, -0.12, 0], [0.41, 0.03, 0.41], [0.92, 0.9, 0.85, 1], 0.0),
            ("Cylinder", [0, 0.22, 0], [0.12, 0.12, 0.12], color, 0.0),
            ("Frustum", [0, 0.37, 0], [0.22, 0.04, 0.22], color, 0.0, [180, 0, 0])]

NOISY = {
    "CorridorVase1": _vase([0.3, 0.5, 0.8, 1]),
    "CorridorVase2": _vase([0.7, 0.3, 0.25, 1]),
    "LivingRoomVase": _vase([0.3, 0.55, 0.45, 1]),
    # The dining chair stands against the west wall, its back to it.
    "DiningChair": [("Box", [0, -0.05, 0], [0.45, 0.05, 0.45], WOOD, 0.0),
                    ("Box", [-0.2, 0.25, 0], [0.05, 0.55, 0.45], WOOD, 0.0)]
                   + [("Box", [dx * 0.19, -0.29, dz * 0.19], [0.04, 0.42, 0.04], DARK_WOOD, 0.0)
                      for dx in (-1, 1) for dz in (-1, 1)],
    "Bucket": [("Frustum", [0, -0.03, 0], [0.45, 0.27, 0.45], [0.6, 0.62, 0.65, 1], 0.0, [180, 0, 0]),
               ("Cylinder", [0, 0.245, 0], [0.46, 0.015, 0.46], [0.45, 0.47, 0.5, 1], 0.0),
               ("Box", [0, 0.4, 0], [0.44, 0.02, 0.02], [0.3, 0.3, 0.32, 1], 0.0)],
}

def _shape(node, parts):
    """The item's parts as children of `node`, undoing its scale so they keep their sizes."""
    s = node.get("transform", {}).get("scale", [1, 1, 1])
    kids = []
    for i, p in enumerate(parts):
        kind, pos, size, color, glow = p[:5]
        rot = p[5] if len(p) > 5 else None
        # A quarter turn about z swaps x and y of the parent's scale.
        sx, sy, sz = (s[1], s[0], s[2]) if rot == [0, 0, 90] else s
        kids.append(piece(f"Shape{i}", kind, [pos[0] / s[0], pos[1] / s[1], pos[2] / s[2]],
                          [size[0] / sx, size[1] / sy, size[2] / sz], color, glow, rot))
    node.setdefault("children", []).extend(kids)
    for c in node["components"]:
        if c.get("type") == "MeshRenderer":
            c["color"] = list(c["color"][:3]) + [0]

def _all(nodes):
    for n in nodes:
        yield n
        yield from _all(n.get("children", []))

def _door_leaf(panel):
    """A door leaf the height of a door over the leaf's box, with a handle each side."""
    panel["children"] = panel.get("children", []) + [
        piece("Leaf", "Box", [0, -0.12, 0], [1.9, 2.15, 0.05], [0.5, 0.32, 0.18, 1]),
        piece("Inset", "Box", [0, 0.3, 0], [1.5, 0.8, 0.07], [0.44, 0.28, 0.16, 1]),
        piece("InsetLow", "Box", [0, -0.65, 0], [1.5, 0.8, 0.07], [0.44, 0.28, 0.16, 1]),
        *[piece(f"Handle{side}", "Sphere", [0.78, -0.2, side * 0.06], [0.08, 0.08, 0.06], [0.85, 0.72, 0.35, 1])
          for side in (-1, 1)]]
    for c in panel["components"]:
        if c.get("type") == "MeshRenderer":
            c["color"] = list(c["color"][:3]) + [0]

def dress_rooms(objects):
    """Hides the covered boxes' own drawing, dresses the door leaves and shapes the pick-ups."""
    for n in _all(objects):
        kids = {c["name"]: c for c in n.get("children", [])}
        if n["name"] == "Leaf" and "Panel" in kids and not kids["Panel"].get("children"):
            _door_leaf(kids["Panel"])
        if n["name"] in COVERED and any(c.get("type") == "BoxCollider" for c in n["components"]):
            for c in n["components"]:
                if c.get("type") == "MeshRenderer":
                    c["color"] = list(c["color"][:3]) + [0]
        if n["name"] in PLACED and not any(c.get("type") == "MeshRenderer" for c in n["components"]) \
                and not any(c["name"].startswith("Shape") for c in n.get("children", [])):
            _shape(n, PLACED[n["name"]])
        if n["name"] in NOISY and n.get("tag") == "soundcollider" \
                and not any(c["name"].startswith("Shape") for c in n.get("children", [])):
            _shape(n, NOISY[n["name"]])
        if n["name"] in ITEMS:
            kids = {c["name"]: c for c in n.get("children", [])}
            target = kids.get("Model", n)
            if any(c.get("type") == "MeshRenderer" for c in target["components"]):
                _shape(target, ITEMS[n["name"]])
