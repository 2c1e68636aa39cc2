# Writes content/scenes/MainScene.json, the level scene laid out along the house plan.
# Edit the scene here and run: python3 tools/gen_mainscene.py
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

from scene_parts import *  # noqa: F401,F403 (the builders the parts below use)
from scene_tutorial import tutorial, TUTORIAL_PANEL
from scene_hideouts import hideouts
from scene_audio import vossa_voice, audio_objects
from scene_fighting import *  # noqa: F401,F403
from scene_lasers import LASER5, LASER6, LASER7
import scene_free
import scene_props
import scene_street
import scene_skills
import scene_vossa_falls
import scene_treehouse
from scene_light import CEILING_LAYER, ceilings, lamps
from scene_rooms import dress_rooms, furnishings

# ---- The house: floors and walls (static box colliders) --------------------------------
def wall_x(name, z, x0, x1, gaps=()):
    """A wall along x at z, from x0 to x1, with door gaps (centre, width)."""
    out, start = [], x0
    for centre, width in sorted(gaps) + [(x1 + 1, 0)]:
        end = min(centre - width / 2, x1)
        if end - start > 0.01:
            out.append(solid(f"{name}_{len(out)}", [(start + end) / 2, WALL_H / 2, z],
                             [end - start, WALL_H, WALL_T], WALL, tag="Wall", layer=8,
                             material="HouseWall"))
        start = centre + width / 2
    return out

def wall_z(name, x, z0, z1, gaps=()):
    out, start = [], z0
    for centre, width in sorted(gaps) + [(z1 + 1, 0)]:
        end = min(centre - width / 2, z1)
        if end - start > 0.01:
            out.append(solid(f"{name}_{len(out)}", [x, WALL_H / 2, (start + end) / 2],
                             [WALL_T, WALL_H, end - start], WALL, tag="Wall", layer=8,
                             material="HouseWall"))
        start = centre + width / 2
    return out

room_doors = [(5, 2), (15, 2), (25, 2), (35, 2)]
walls = []
walls += wall_x("SouthWall", 0, 0, 40, [(5, 2)])            # E: the kitchen's lawn door
walls += wall_x("NorthWall", 30, 0, 40)
walls += wall_z("WestWall", 0, 0, 30)
walls += wall_z("EastWall", 40, 0, 30, [(16, 2)])           # the main door
walls += wall_x("CorridorSouth", 12, 0, 40, room_doors)
walls += wall_x("CorridorNorth", 20, 0, 40, room_doors)
for x in (10, 20, 30):
    walls += wall_z(f"NorthDivider{x}", x, 20, 30)
    walls += wall_z(f"SouthDivider{x}", x, 0, 12)

def noisy(name, pos, size, color):
    return obj(name, [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2},
                      mesh("Cylinder", color)], pos=pos, scale=size, tag="soundcollider")

def room_check(room, x0, z0, x1, z1):
    """The room's check: the player walking in keeps the room's contents on."""
    return volume("DoubleCheck", [(x0 + x1) / 2, 1, (z0 + z1) / 2], [x1 - x0, 2, z1 - z0],
                  [{"type": "DoubleCheck", "RoomItems": f"House/Rooms/{room}"}])

rooms = [
    obj("Bedroom", pos=[0, 0, 0], children=[
        solid("Bed", [3, 0.25, 27.5], [2, 0.5, 3], [0.4, 0.3, 0.6, 1])]),
    obj("Study", children=[
        solid("Desk", [15, 0.4, 28.5], [2, 0.8, 1], [0.45, 0.3, 0.2, 1])]),
    obj("VossasBedroom", children=[
        solid("VossasBed", [27, 0.25, 27.5], [2, 0.5, 3], [0.5, 0.2, 0.2, 1])]),
    obj("Bathroom"),
    obj("Corridor", children=[
        # In the corner by the kitchen door, off the way from it to the main door.
        noisy("CorridorVase1", [0.6, 0.4, 12.6], [0.4, 0.8, 0.4], [0.3, 0.5, 0.8, 1]),
        noisy("CorridorVase2", [39.4, 0.4, 19.4], [0.4, 0.8, 0.4], [0.3, 0.5, 0.8, 1]),
        solid("CorridorTable", [20, 0.4, 16], [1.5, 0.8, 0.8], [0.45, 0.3, 0.2, 1])]),
    obj("Kitchen", children=[
        solid("Fridge", [1, 1, 6], [1, 2, 1], [0.9, 0.9, 0.95, 1]),
        solid("Stove", [8, 0.45, 1], [1.2, 0.9, 0.8], [0.2, 0.2, 0.2, 1]),
        obj("Noodles", [mesh("Cylinder", [0.95, 0.8, 0.4, 1])], pos=[8, 1, 1], scale=[0.4, 0.15, 0.4],
            active=False)]),
    obj("Dining", children=[
        # Against the west wall, clear of the way round the table.
        noisy("DiningChair", [10.5, 0.5, 6], [0.5, 1, 0.5], [0.5, 0.35, 0.2, 1])]),
    obj("LivingRoom", children=[
        # In the nook between the sofa and the east wall, out of the way of the fights and
        # of the corner level 6 starts in.
        noisy("LivingRoomVase", [29.62, 0.4, 11.6], [0.4, 0.8, 0.4], [0.3, 0.5, 0.8, 1])]),
    obj("StoreRoom", children=[
        noisy("Bucket", [32, 0.3, 3], [0.5, 0.6, 0.5], [0.6, 0.6, 0.6, 1])]),
]


# ---- Doors ---------------------------------------------------------------------------------
def template(name):
    with open(os.path.join(ROOT, "content", "templates", name + ".json")) as f:
        return json.load(f)

def find(node, name):
    if node["name"] == name: return node
    for ch in node.get("children", []):
        hit = find(ch, name)
        if hit: return hit
    return None

def component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)

def door(kind, name, pos, yaw):
    """A copy of a door template. Its local +z points to the inside face's side."""
    d = template(kind)
    d["name"] = name
    d["transform"] = {"position": pos, "rotation": {"euler": [0, yaw, 0]}}
    return d

ROOMS = "House/Rooms"
CORRIDOR = f"{ROOMS}/Corridor"
def inner_door(room, x, z, yaw):
    """A room door on the corridor: the outside face is on the corridor side."""
    d = door("InnerDoor", f"{room}Door", [x, 0, z], yaw)
    room_path = f"{ROOMS}/{room}"
    wiring = {"dCheck": f"{room_path}/DoubleCheck", "innerDCheck": f"{CORRIDOR}/DoubleCheck"}
    component(find(d, "Outside"), "InnerDoorOpenOutside").update(
        previousRoomItems=CORRIDOR, nextRoomItems=room_path, **wiring)
    component(find(d, "Inside"), "InnerDoorOpenInside").update(
        previousRoomItems=room_path, nextRoomItems=CORRIDOR, **wiring)
    return d

def outer_door(name, pos, yaw, reports=False):
    d = door("OuterDoor", name, pos, yaw)
    if reports:
        # The level-2 warning: the director hears of this door through its volumes' parent.
        find(d, "Volumes")["name"] = "DoorP"
        component(find(d, "Outside"), "DoorOpenOutside")["DoorTrigger"] = True
        component(find(d, "Inside"), "DoorOpenInside")["DoorTrigger"] = True
    return d

doors = [inner_door(room, x, 20, 0) for room, x in
         [("Bedroom", 5), ("Study", 15), ("VossasBedroom", 25), ("Bathroom", 35)]]
doors += [inner_door(room, x, 12, 180) for room, x in
          [("Kitchen", 5), ("Dining", 15), ("LivingRoom", 25), ("StoreRoom", 35)]]
doors += [outer_door("MainDoor", [40, 0, 16], 270, reports=True),
          outer_door("LawnDoor", [5, 0, 0], 0)]

# The kitchen's way out to the lawn and back, behind the lawn door.
passages = obj("Passages", children=[
    volume("EnterLawn", [5, 1, -2.6], [1.6, 2, 0.8],
           [{"type": "EnterLawn", "blackScreen": "Windows/BlackScreen:Image",
             "kitchen": f"{ROOMS}/Kitchen", "lawn": "House/LawnArea"}],
           [obj("Arrival", pos=[0, 0.05, -3.4])]),
    volume("EnterHouse", [5, 1, -4.6], [1.6, 2, 0.8],
           [{"type": "EnterLawn", "blackScreen": "Windows/BlackScreen:Image",
             "kitchen": f"{ROOMS}/Kitchen", "lawn": "House/LawnArea"}],
           [obj("Arrival", pos=[0, 0.05, 7.1])]),
])
lawn_area = obj("LawnArea", active=False, children=[
    obj(f"Bush{i}", [mesh("Sphere", [0.2, 0.5, 0.2, 1])], pos=[x, 0.6, z], scale=[1.4, 1.2, 1.4], tag="Grass")
    for i, (x, z) in enumerate([(3, -8), (12, -12), (25, -6), (34, -14)])])

ROOM_AREAS = {"Bedroom": (0.5, 22, 9.5, 29.5), "Study": (10.5, 22, 19.5, 29.5),
              "VossasBedroom": (20.5, 22, 29.5, 29.5), "Bathroom": (30.5, 22, 39.5, 29.5),
              "Corridor": (0.5, 14, 39.5, 18), "Kitchen": (0.5, 0.5, 9.5, 10),
              "Dining": (10.5, 0.5, 19.5, 10), "LivingRoom": (20.5, 0.5, 29.5, 10),
              "StoreRoom": (30.5, 0.5, 39.5, 10)}
for r in rooms:
    r.setdefault("children", []).append(room_check(r["name"], *ROOM_AREAS[r["name"]]))

house = obj("House", children=[
    solid("Floor", [20, -0.5, 15], [40, 1, 30], FLOOR, material="HouseFloor"),
    solid("Lawn", [20, -0.5, -10], [40, 1, 20], [0.3, 0.55, 0.25, 1], tag="Grass"),
    solid("Street", [50, -0.5, 15], [20, 1, 70], [0.3, 0.3, 0.32, 1]),
    obj("Walls", children=walls),
    obj("Rooms", children=rooms),
    obj("Doors", children=doors),
    passages,
    lawn_area,
    # The main menu's alternate look retextures the house's shared materials.
    obj("Looks", [{"type": "texturechange", "material": HOUSE_MATERIALS,
                   "texture": ["bricks", "tiles"], "maintexture1": ["wallpaper", "wood"]}]),
])

# ---- Start markers -------------------------------------------------------------------
Y = 1.05  # capsule centre over the floor
# Level 6 starts in the living room corner, just out of reach of Vossa at her post.
markers = {
    1: ([5, Y, 25], 180), 2: ([5, Y, 25], 180), 3: ([5, Y, 25], 180), 4: ([5, Y, 25], 180),
    5: ([15, Y, 9], 0), 6: ([29, Y, 1], 0), 7: ([5, Y, 25], 180), 8: ([5, Y, 25], 180),
    9: ([5, Y, 25], 180), 10: ([2, Y, 16], 90)}
start_markers = obj("StartMarkers", children=[
    obj(f"Level{n}Start", pos=p, rot=[0, yaw, 0]) for n, (p, yaw) in markers.items()])

# ---- Set-piece groups ----------------------------------------------------------------
def spin(name, pos):
    """A spinning marker over a place of interest; the director switches these off."""
    return obj(name, [mesh("Sphere", [1, 0.8, 0.1, 1]), {"type": "RotatePivot", "right": True}],
               pos=pos, scale=[0.3, 0.3, 0.3])

PICKUP_BUTTON = "Controls/PickUpButton:Button"
PUSH_BUTTON = "Controls/PushButton:Button"

def interaction(name, pos, kind, stand=None, stand_yaw=0, item=None, animation=2, size=None,
                children=(), comps=(), active=True):
    """An interaction volume (pickItem). Its first child is the stand marker (world position
    `stand`, default the volume's own); `item` is the path of the object it offers."""
    stand = stand or pos
    local = [round(stand[i] - pos[i], 3) for i in range(3)]
    c = {"type": "pickItem", "pickup": [PICKUP_BUTTON], "push": [PUSH_BUTTON],
         "m_Animation": animation, kind: True}
    if item: c["item"] = item
    if kind == "pickupItem": c["requirePosition"] = True
    # Extra components go first: a report may switch the volume's stage off at once.
    return volume(name, pos, size or [2, 2, 2], list(comps) + [c],
                  [obj("Stand", pos=local, rot=[0, stand_yaw, 0])] + list(children), active=active)

def carried(name, color, local=(0, 0, 0)):
    """A scene item inside its volume (child 1, after the stand marker)."""
    return obj(name, [mesh("Box", color)], pos=list(local), scale=[0.4, 0.3, 0.4])

def model_item(name, color, local, scale=(0.4, 0.3, 0.2)):
    """An item that stays where it lies: picking it up hides its model (its first child)."""
    return obj(name, pos=list(local), children=[obj("Model", [mesh("Box", color)], scale=list(scale))])

def level_end(name, pos, call_type="LEVEL_SUCCESS", size=None, with_particles=True, active=True):
    comps = [{"type": "TriggerLevelEnd", "m_groundPlayer": PLAYER, "callType": call_type}]
    children = []
    if with_particles:
        children.append(obj("Particles", [mesh("Sphere", [0.4, 1, 0.4, 0.6])],
                            scale=[0.4, 0.4, 0.4]))
    v = volume(name, pos, size or [1.5, 2, 1.5], comps, children, active=active)
    if with_particles:
        v["components"][1]["particles"] = None  # filled below with the full path
    return v

def reporting(name, pos, calls, active=True, size=None):
    """A volume that reports the player's entry to the director (scene events)."""
    return volume(name, pos, size or [2, 2, 2],
                  [{"type": "SceneEvents", "triggerTag": "Player",
                    "onTriggerEnter": [call(LM, f"LevelManager.{c}") for c in calls]}],
                  active=active)

def item(name, pos, color):
    return obj(name, [mesh("Box", color)], pos=pos, scale=[0.4, 0.3, 0.4])

groups = []
G = lambda n: f"{LM}/Level{n}"

def from_template(template, name, pos, yaw=0, **overrides):
    """A copy of a content template placed in the scene (the loader has no template links)."""
    with open(os.path.join(ROOT, "content", "templates", template + ".json")) as f:
        o = json.load(f)
    o["name"] = name
    o.setdefault("transform", {})["position"] = pos
    if yaw: o["transform"]["rotation"] = {"euler": [0, yaw, 0]}
    for path, value in overrides.items():
        kind, field = path.split(".", 1)
        next(c for c in o["components"] if c["type"] == kind)[field] = value
    return o

def walker(name, pos, yaw, motor, color, active_motor=True, comps=(), children=()):
    """A character on a navigation agent, set off by its PrincipalMotor."""
    return obj(name, [
        {"type": "NavMeshAgent", "speed": 2.2, "stoppingDistance": 1, "enabled": active_motor},
        {"type": "Animator", "controller": "Principal"},
        {"type": "PrincipalMotor", "enabled": active_motor, "player": PLAYER, **motor}] + list(comps),
        [obj("Model", [mesh("Capsule", color)], scale=[0.8, 0.9, 0.8])] + list(children),
        pos=pos, rot=[0, yaw, 0])

def catch_radius(radius=2):
    return obj("CatchRadius", [
        {"type": "SphereCollider", "isTrigger": True, "radius": radius},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CatchRadius", "radiusFill": "Uicanvas/PlayerHud/CatchBar/Fill:Image",
         "CatchBar": "Uicanvas/PlayerHud/CatchBar", "MaxWait": 5}])

def friends(n):
    return obj("Friends", pos=[0, 0, 0], children=[
        walker(f"Friend{i}", [38, Y, 15 + 2 * i], 270, {}, [0.3, 0.6, 0.9, 1], active_motor=False)
        for i in range(2)])

# 1: push the wall button (stage 1), then the house map (stage 0) wins.
groups.append(obj("Level1", active=False, children=[
    obj("Stage0", active=False, children=[level_end("HouseMap", [20, 1, 16])]),
    obj("Stage1", children=[interaction("WallButton", [7.2, 1, 19.2], "PlayAnimation",
                                        stand=[7.2, Y, 19.2], stand_yaw=0),
                            spin("Marker", [7.2, 2.5, 19.8])]),
]))
# 2: food from the fridge; then the principal; food made at the stove wins.
groups.append(obj("Level2", active=False, children=[
    obj("Stage0", children=[interaction("Fridge", [1.8, 1, 6], "pickupItem", stand=[2.2, Y, 6],
                                        stand_yaw=270, item=f"{G(2)}/Stage0/Fridge/cheese",
                                        children=[carried("cheese", [1, 0.85, 0.2, 1], (-0.6, 0, 0))]),
                            spin("Marker", [1.5, 2.5, 6])]),
    obj("Stage1", active=False, children=[
        walker("Principal", [38, Y, 16], 270, {}, [0.2, 0.2, 0.25, 1],
               comps=[{"type": "SceneEvents", "onEnable": [call(f"{G(2)}/Stage1/Principal",
                                                                  "PrincipalMotor.StartDelay")]}],
               children=[catch_radius()]),
        # The make-food button comes 2 s after the food is in hand.
        obj("MakeFood", [{"type": "SceneEvents",
                          "onEnable": [call(PLAYER, "PlayerMovement.showMakeItemButton")]}]),
        spin("StoveMarker", [8, 2.5, 1])]),
]))
# 3 and 4: a reporting volume, friends set off, the item counts the objective.
groups.append(obj("Level3", active=False, children=[
    obj("Stage0", active=False, children=[
        friends(3),
        interaction("BagPlace", [27, 1, 24], "pickupItem", stand=[27, Y, 23.2],
                    item=f"{G(3)}/Stage0/BagPlace/Bag", children=[model_item("Bag", [0.5, 0.3, 0.15, 1], (0, -0.85, 0))])]),
    obj("Stage1", children=[interaction("CorridorReport", [5, 1, 16], "Trigger"),
                             spin("Marker", [5, 2.5, 16])]),
    obj("FriendsCamera", [{"type": "Camera", "enabled": False, "depth": 2}], pos=[34, 3, 16], rot=[15, 90, 0]),
]))
groups.append(obj("Level4", active=False, children=[
    obj("Stage0", active=False, children=[
        friends(4),
        interaction("LaptopPlace", [15, 1, 27.5], "pickupItem", stand=[15, Y, 26.8],
                    item=f"{G(4)}/Stage0/LaptopPlace/Laptop",
                    children=[model_item("Laptop", [0.2, 0.2, 0.25, 1], (0, -0.17, 0.8), scale=[0.5, 0.05, 0.35])])]),
    obj("Stage1", children=[interaction("StudyDoorReport", [15, 1, 17], "Trigger"),
                             spin("Marker1", [15, 2.5, 17]), spin("Marker2", [25, 2.5, 13]),
                             spin("Marker3", [35, 2.5, 13])]),
]))
# 5: the kill gate opens the wall button; the torch; put it down at the main door.
groups.append(obj("Level5", active=False, children=[
    obj("Stage0", active=False, children=[
        interaction("WallButton", [33, 1, 13], "PlayAnimation", stand=[33, Y, 13], stand_yaw=180),
        spin("Marker", [33, 2.5, 12.4])]),
    obj("Stage1", active=False, children=[
        spin("BowlMarker", [38, 1.2, 15]),
        interaction("PutDown", [38, 1, 16], "placeItem", stand=[38.5, 0.5, 16], stand_yaw=90)]),
    interaction("Torch", [38, 1, 8], "pickupItem", stand=[37.5, Y, 8], stand_yaw=90,
                item=f"{G(5)}/Torch/Torch", children=[carried("Torch", [0.9, 0.9, 0.3, 1], (0.5, 0, 0))]),
    obj("Enemies", children=[from_template("WeakEnemy", "WeakEnemy1", [24, 0.05, 6]),
                             from_template("WeakEnemy", "WeakEnemy2", [27, 0.05, 9])]
        + melee_enemies(5, f"{G(5)}/Enemies")),
    *fight_pieces(5),
    LASER5(G(5)),
]))
# 6: the bowl (laser off), the push at the car, the countdown, the exit at the gate.
police = lambda name, pos: obj(name, [
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
    {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    {"type": "StatusC", "characterName": "Police", "maxHealth": 100, "health": 100,
     "deathBody": "DeathBodyEnemy"},
    mesh("Capsule", [0.15, 0.2, 0.5, 1])], pos=pos, tag="Enemy")
groups.append(obj("Level6", active=False, children=[
    obj("Stage0", children=[interaction("CarPush", [48, 1, 25], "PlayAnimation", stand=[48.4, Y, 25],
                                        stand_yaw=90)]),
    obj("Stage1", children=[interaction("Bowl", [2, 1, 3], "pickupItem", stand=[2.5, Y, 3],
                                        stand_yaw=270, item=f"{G(6)}/Stage1/Bowl/Bowl",
                                        children=[carried("Bowl", [0.8, 0.8, 0.9, 1], (-0.5, 0, 0))]),
                             spin("Marker", [2, 2.5, 3])]),
    obj("CarFire", [mesh("Sphere", [1, 0.4, 0.05, 0.8])], pos=[50, 1, 25], active=False),
    obj("Explosion", active=False, children=[
        obj("Blast", [mesh("Sphere", [1, 0.6, 0.1, 0.7])], pos=[50, 1, 25], scale=[4, 4, 4], active=False),
        obj("Smoke", [mesh("Sphere", [0.2, 0.2, 0.2, 0.6])], pos=[50, 3, 25], scale=[5, 3, 5], active=False),
        level_end("StreetGate", [45, 1, 40], active=False)]),
    obj("CarCamera", [{"type": "Camera", "enabled": False, "depth": 2}], pos=[44, 4, 20], rot=[20, 45, 0]),
    obj("Car", [{"type": "BoxCollider"}, mesh("Box", [0.6, 0.1, 0.1, 1])], pos=[50, 0.75, 25],
        scale=[2, 1.5, 4]),
    police("Police1", [47, Y, 22]),
    police("Police2", [53, Y, 22]),
    obj("PoliceCar", [{"type": "PoliceLight", "red": f"{G(6)}/PoliceCar/Red",
                       "blue": f"{G(6)}/PoliceCar/Blue"}], pos=[55, 0, 30], children=[
        obj("Body", [{"type": "BoxCollider"}, mesh("Box", [0.9, 0.9, 0.95, 1])], pos=[0, 0.75, 0],
            scale=[2, 1.5, 4]),
        obj("Red", [mesh("Sphere", [1, 0, 0, 1])], pos=[-0.4, 1.7, 0], scale=[0.3, 0.2, 0.3], active=False),
        obj("Blue", [mesh("Sphere", [0, 0.2, 1, 1])], pos=[0.4, 1.7, 0], scale=[0.3, 0.2, 0.3], active=False)]),
    LASER6(G(6)),
]))
scene_street.fit_level6(groups[-1], G(6))
# 7: the books, back to the friend (laser off), food made at the stove.
groups.append(obj("Level7", active=False, children=[
    obj("Stage0", children=[interaction("Books", [15, 1, 27.5], "pickupItem", stand=[15, Y, 26.8],
                                        item=f"{G(7)}/Stage0/Books/Book",
                                        children=[carried("Book", [0.7, 0.2, 0.2, 1], (0, 0, 0.5))]),
                             spin("Marker", [15, 2.5, 27.5])]),
    obj("Stage1", active=False, children=[
        interaction("FriendSpot", [4, 1, 9], "Trigger",
                    comps=[{"type": "SceneEvents", "triggerTag": "Player",
                            "onTriggerEnter": [call(PLAYER, "PlayerMovement.showMakeItemButton")]}]),
        spin("Marker", [4, 2.5, 9])]),
    walker("Friend", [4, Y, 10], 180, {}, [0.3, 0.6, 0.9, 1], active_motor=False),
    LASER7(G(7)),
]))
# 8: the necklace on Vossa's bed.
groups.append(obj("Level8", active=False, children=[
    obj("Stage0"), obj("Stage1"),
    level_end("Necklace", [27, 1, 26]),
]))
# 9: the key in the bathroom, the bullies in the corridor, then the main door.
def bully(name, pos, yaw, comps=(), children=()):
    return obj(name, [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.6},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "speed": 3.5, "stoppingDistance": 0.5, "enabled": False},
        {"type": "Animator", "controller": "Bully"}] + list(comps),
        [obj("Model", [mesh("Capsule", [0.8, 0.5, 0.2, 1])], scale=[0.7, 0.8, 0.7])] + list(children),
        pos=pos, rot=[0, yaw, 0])
BULLIES = f"{G(9)}/Bullies"
groups.append(obj("Level9", active=False, children=[
    obj("Stage0"),
    obj("Stage1", children=[interaction("Key", [35, 1, 27], "pickupItem", stand=[35, Y, 26.3],
                                        item=f"{G(9)}/Stage1/Key/Key",
                                        children=[carried("Key", [1, 0.8, 0.1, 1], (0, 0, 0.5))]),
                             spin("Marker", [35, 2.5, 27])]),
    level_end("MainDoor", [39, 1, 16]),
    obj("Bullies", children=[
        obj("PushSpot", children=[
            interaction("PushBully", [22, 1, 16], "PlayAnimation", stand=[21, Y, 16], stand_yaw=90),
            bully("Bully3", [22.5, Y, 16], 270,
                  comps=[{"type": "bully2", "Target": f"{BULLIES}/Escape", "Push2": [f"Controls/PushButton"] * 4},
                         # He points at the player until pushed; his companion only glares.
                         {"type": "SceneEvents", "onStart": [
                             call(f"{BULLIES}/PushSpot/Bully3", "Animator.SetBool", ["point", True])]}])]),
        bully("Bully4", [30, Y, 16], 270,
              comps=[{"type": "bully2", "Target": f"{BULLIES}/Escape", "Push2": [f"Controls/PushButton"] * 4}],
              children=[volume("Catch", [0, 0, 0], [1.4, 2, 1.4], [
                  {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                  {"type": "SceneEvents", "triggerTag": "Player",
                   "onTriggerEnter": [call(f"{BULLIES}/Bully4", "bully2.gotCought")]}])]),
        obj("Escape", pos=[5, Y, 1.5])]),
]))
# 10: the fire extinguisher, then the fire at the main door.
groups.append(obj("Level10", active=False, children=[
    obj("Stage0"),
    obj("Stage1", children=[interaction("FireExtinguisher", [38, 1, 6], "pickupItem", stand=[37.4, Y, 6],
                                        stand_yaw=90, item=f"{G(10)}/Stage1/FireExtinguisher/fireex",
                                        children=[carried("fireex", [0.9, 0.1, 0.1, 1], (0.5, 0, 0))]),
                             spin("Marker", [38, 2.5, 6])]),
    interaction("DoorFire", [37, 1, 16], "throwParticles", stand=[37.5, 0.6, 16], animation=1,
                children=[obj("Flames", [mesh("Sphere", [1, 0.4, 0.05, 0.8])], scale=[1, 1.4, 1])]),
    obj("Enemies", children=[from_template("WeakEnemy", "WeakEnemy1", [26, 0.05, 5]),
                             from_template("WeakEnemy", "WeakEnemy2", [14, 0.05, 4])]
        + melee_enemies(10, f"{G(10)}/Enemies")),
    *fight_pieces(10),
]))

# Fill each level-end volume's particles with its own effect's path.
def fix_paths(node, path):
    full = path + "/" + node["name"] if path else node["name"]
    for c in node.get("components", []):
        if c.get("type") == "TriggerLevelEnd" and "particles" in c:
            c["particles"] = full + "/Particles"
    for ch in node.get("children", []):
        fix_paths(ch, full)


director = obj(LM, [
    {"type": "AudioSource"},
    {"type": "LevelManager",
     "tutorialPanel": TUTORIAL_PANEL,
     **{f: f"StartMarkers/Level{n}Start" for n, f in enumerate(
         ["m_l1playerPosition", "m_l2PlayerPosition", "m_l3PlayerPosition", "m_l4PlayerPosition",
          "m_l5PlayerPosition", "m_l6PlayerPosition", "m_l7playerPosition", "m_l8playerPosition",
          "m_l9playerPosition", "m_l10playerPosition"], start=1)},
     **{f"m_l{n}Specifics": f"{LM}/Level{n}" for n in range(1, 11)},
     "m_l5Lazer": f"{LM}/Level5/Laser5", "m_l6Lazer": f"{LM}/Level6/Laser6", "m_l7Lazer": f"{LM}/Level7/Laser7",
     "m_l6Fire": f"{LM}/Level6/CarFire", "m_l6Explosion": f"{LM}/Level6/Explosion",
     "m_l6Police": [f"{LM}/Level6/Police1", f"{LM}/Level6/Police2"],
     "m_groundPlayer": PLAYER, "m_PlayerCamera": "PlayerCamera", "m_Joystick": "Controls/Joystick",
     "playerInputs": PLAYER, "m_GameManager": GM, "m_SecondaryHud": "SecondaryHud",
     "ui_canvas": "Uicanvas/PlayerHud", "Instr": "SecondaryHud/Instr", "minimap": "Uicanvas/PlayerHud/Minimap",
     "m_TimerPanel": "SecondaryHud/TimerPanel", "m_TimeText": "SecondaryHud/TimerPanel/Time:Text",
     "m_StartText": "Windows/StartPanel/Briefing:Text", "m_InsText": "SecondaryHud/Instr/InsPanel/Text:Text",
     "m_HealthBar": "Uicanvas/PlayerHud/HealthBar",
     "m_FightBtn": [f"Uicanvas/PlayerHud/Fight{i}" for i in range(4)],
     "playersuccess": "Windows/PlayerSuccess", "rateus": "Windows/RateUs",
     "start": "Windows/StartPanel", "Uicanvas": "Uicanvas", "blood": "Windows/Blood:Image",
     "SuccessAudio": "success", "finaldestsound": "final_destination", "collisionsound": "danger",
     "bottlesound": "bottle", "woodsound": "collision", "hidesound": "heartbeat",
     "m_PickUpAudio": "pickup", "m_PushAudio": "push", "m_DoorOpen": "door"},
], children=groups)
fix_paths(director, "")

# ---- The guardian and her routes -------------------------------------------------------
# Her rounds keep clear of the level's own errands: she comes near them, and a
# careful player waits her out in the hiding places along the way.
# Each point once in a route: with one point twice (level 8 had it) she came to rest
# at it and stayed there.
route_points = {
    1: [[25, 0.5, 6], [35, 0.5, 6], [35, 0.5, 16], [30, 0.5, 16]],
    2: [[25, 0.5, 6], [16.9, 0.5, 6], [15, 0.5, 16], [25, 0.5, 16]],
    3: [[25, 0.5, 6], [35, 0.5, 16], [27, 0.5, 16], [15, 0.5, 8]],
    4: [[25, 0.5, 8], [25, 0.5, 16], [35, 0.5, 16], [35, 0.5, 6]],
    5: [[22, 0.5, 27], [22, 0.5, 23], [28, 0.5, 23], [28, 0.5, 27]],
    6: [[22, 0.5, 27], [22, 0.5, 23], [28, 0.5, 23], [28, 0.5, 27]],
    7: [[35, 0.5, 6], [35, 0.5, 16], [25, 0.5, 16], [25, 0.5, 6]],
    8: [[25, 0.5, 27], [29, 0.5, 24], [25, 0.5, 16], [35, 0.5, 16], [35, 0.5, 6]],
    9: [[5, 0.5, 16], [5, 0.5, 6], [15, 0.5, 6], [15, 0.5, 16]],
    10: [[22, 0.5, 27], [22, 0.5, 23], [28, 0.5, 23], [28, 0.5, 27]],
}
routes = obj("Routes", children=[
    obj(f"Route{n}", active=False, children=[
        volume(f"WayPoint{i}", p, [1, 1, 1], [], tag="WayPoint") for i, p in enumerate(pts)])
    for n, pts in route_points.items()])
# Off the furniture (the bed top is an island of its own on the navigation mesh) and
# outside the store room, whose laser would shut her in.
vossa_starts = obj("VossaStarts", children=[obj("Level4Start", pos=[24, Y, 24]),
                                            obj("Level5Start", pos=[33, Y, 24])])

guardian = obj("Vossa", [
    {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.6, "height": 2},
    {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    {"type": "NavMeshAgent", "speed": 2.5, "stoppingDistance": 0.5},
    {"type": "chasing", "detectRange": 6, "destination_target": PLAYER, "mainmodal": "Vossa/Model",
     "modee": "waypoint", "script": "none", "use_mechanim": True},
], children=[obj("Model", [{"type": "Animator", "controller": "Guardian"},
                           mesh("Capsule", [0.35, 0.3, 0.4, 1])],
                 children=[obj("KillView", pos=[0, 0.6, 1.2], rot=[10, 180, 0])]), vossa_voice, VOSSA_BACK,
              VOSSA_BEHIND],
    pos=[25, Y, 6], tag="Enemy2")

# ---- The player, cameras -----------------------------------------------------------------
HAND = f"{PLAYER}/Body/Hand"
def hand_copy(name, color, children=()):
    return obj(name, [mesh("Box", color)], scale=[0.3, 0.25, 0.3], active=False, children=list(children))

player = obj(PLAYER, [
    {"type": "CharacterController", "radius": 0.4, "height": 1.8},
    # The director and the level-end volumes drive the root's controller; the item
    # handler and the body animation the body's (a copy of the same controller).
    {"type": "Animator", "controller": "Player"},
    {"type": "AudioSource", "clip": "hide_loop", "volume": 0.8},
    {"type": "hide", "hide_btn": "Controls/HideButton", "show_btn": "Controls/ShowButton",
     "maincam": "PlayerCamera", "secondcam": "DeathCamera", "modal_body": "Player/Body",
     "cameraController": "CameraRig", "b_visible": True},
    {"type": "ThirdPersonInputs"},
    {"type": "ThirdPersonController", "enabled": False, "mainCamera": "CameraRig"},
    {"type": "CharacterMotorC", "maxSpeed": 3},
    {"type": "StatusC", "characterName": "Player", "level": 1, "atk": 10, "def": 5, "matk": 5, "mdef": 5,
     "maxExp": 250, "maxHealth": 200, "health": 200, "maxMana": 100, "mana": 100,
     "mainModel": "Player/Body", "deathBody": "DeathBodyPlayer", "levelManager": LM},
    {"type": "Manager", "gameManager": GM},
    {"type": "BodyAnimationC", "animator": "Player/Body:Animator"},
    {"type": "InventoryC"},
    {"type": "AttackTriggerC", "mainModel": "Player/Body", "attackTemplate": "PlayerSwing",
     "attackPointTemplate": "PlayerAttackPoint", "m_KillButton": "Controls/KillButton",
     "Maincam": "PlayerCamera", "useMecanim": False,
     "attackCombo": ["Attack1", "Attack2", "Attack3"]},
    {"type": "PlayerInputControllerC", "maxStamina": 100, "m_KillButton": "Controls/KillButton",
     "mainModel": "Player/Body", "EatingAnim": "Eat"},
    {"type": "PlayerMovement", "m_PickUpButton": "Controls/PickUpButton",
     "m_MakeItemButton": "Controls/MakeItemButton", "m_PushButton": "Controls/PushButton",
     **{f: f"{HAND}/{n}" for f, n in [("m_Book", "Book"), ("m_Pan", "Pan"), ("m_Bowl", "Bowl"),
                                       ("m_Knife", "Knife"), ("m_FireEx", "FireEx"),
                                       ("m_Cloth", "Cloth"), ("m_Cheese", "Cheese")]},
     "m_Bully3": f"{LM}/Level9/Bullies/PushSpot/Bully3", "m_Bully4": f"{LM}/Level9/Bullies/Bully4",
     "levelManager": LM, "m_Noddles": "House/Rooms/Kitchen/Noodles"},
    {"type": "MinimapOnOffC", "minimapCam": "MinimapCamera"},
    {"type": "NewHealthBarC", "health": "Uicanvas/PlayerHud/HealthBar/Fill:Image",
     "stamina": "Uicanvas/PlayerHud/StaminaBar/Fill:Image"},
    ENEMY_HEALTH_DISPLAY,
], children=[
    # The body model comes first: the item handler reads the controller of the first child.
    obj("Body", [{"type": "Animator", "controller": "Player"},
                 {"type": "Animation", "clips": ["Attack1", "Attack2", "Attack3", "Eat"] + WEAPON_CLIPS,
                  "lengths": [0.5, 0.5, 0.7, 1.5] + WEAPON_CLIP_LENGTHS,
                  "loops": [False] * (4 + len(WEAPON_CLIPS))}], scale=[0.8, 0.9, 0.8], children=[
        obj("Hand", pos=[0.45, 0.1, 0.35], children=[
            hand_copy("Book", [0.7, 0.2, 0.2, 1]), hand_copy("Pan", [0.3, 0.3, 0.3, 1]),
            hand_copy("Bowl", [0.8, 0.8, 0.9, 1]), hand_copy("Knife", [0.8, 0.8, 0.8, 1]),
            hand_copy("FireEx", [0.9, 0.1, 0.1, 1], children=[
                obj("Spray", [mesh("Cylinder", [0.95, 0.95, 1, 0.6])], pos=[0, 0, 1.5],
                    scale=[0.6, 1.5, 0.6], active=False)]),
            hand_copy("Cloth", [0.5, 0.45, 0.3, 1]), hand_copy("Cheese", [1, 0.85, 0.2, 1])]
            + weapon_models())] + player_variants()),
    # A small rounded backpack between the shoulders, so the chase camera still sees the child.
    obj("Bag", bag_paint(), pos=[0, 0.22, -0.2], scale=[0.26, 0.14, 0.12])],
    pos=[5, Y, 25], tag="Player", layer=10)

scene_street.fit_player(player)
scene_free.fit_player(player)
scene_skills.fit_player(player)

WALL_LAYER = 8  # the walls block the chase camera's view
NIGHT_SKY = [0.02, 0.03, 0.06, 1]
NIGHT_AMBIENT = [0.06, 0.07, 0.11, 1]
cameras = [
    # Where the hiding places put the view, and the orbit of a lost level.
    obj("PlayerCamera", [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "backgroundColor": NIGHT_SKY},
                         {"type": "RotateAroundObject", "enabled": False, "axis": [0, 1, 0], "angle": 20,
                          "blockMask": 1 << WALL_LAYER}],
        pos=[5, 6, 17], rot=[35, 0, 0], tag="MainCamera"),
    # The chase camera while the player is out in the open: it draws over the player
    # camera, and hiding switches it off so the view inside the hiding place shows.
    obj("CameraRig", [{"type": "Camera", "fieldOfView": 60, "depth": 0.5, "nearClipPlane": 0.1,
                       "backgroundColor": NIGHT_SKY},
                      {"type": "VehicleCamera", "target": PLAYER, "distance": 3.4, "height": 0.55,
                       "Angle": 15, "smooth": 0.3, "lineOfSightMask": 1 << WALL_LAYER}],
        pos=[5, 3, 29.5], rot=[20, 180, 0]),
    obj("DeathCamera", [{"type": "Camera", "depth": 1, "nearClipPlane": 0.1, "backgroundColor": NIGHT_SKY}, {"type": "SphereCollider", "radius": 0.2},
                        {"type": "Rigidbody", "useGravity": False}], pos=[5, 2.5, 22], active=False),
    # Sleeping swaps the chase camera for this view over the house until day returns.
    # It sees into the sleeping house: the ceilings are left out.
    obj("NightCamera", [{"type": "Camera", "fieldOfView": 60, "depth": 0.5, "backgroundColor": NIGHT_SKY,
                         "cullingMask": ~(1 << CEILING_LAYER)}],
        pos=[20, 16, -8], rot=[45, 0, 0], active=False),
    # The minimap: a top-down view in the screen's top-left corner, key M toggles it.
    obj("MinimapCamera", [{"type": "Camera", "depth": 3, "orthographic": True, "orthographicSize": 22,
                           "cullingMask": ~(1 << CEILING_LAYER), "screenFrame": "Uicanvas/PlayerHud/Minimap",
                           "rect": [0.01, 0.62, 0.22, 0.36]}],
        pos=[20, 40, 10], rot=[90, 0, 0]),
]

scene_street.fit_camera(cameras[1])
scene_vossa_falls.fit_guardian(guardian)

# The moon casts the shadows of walls, furniture and figures; the ceilings cast none, or
# the rooms would have no moonlight at all. It is bright enough that its shadows read
# beside the lamps' pools.
MOON_SHADOWS = {"shadows": True, "shadowMask": ~(1 << CEILING_LAYER)}

# The day camera is the last of Cams still on when the level starts: the chase camera.
lighting = obj("Lighting", [{"type": "DayNight", "Day": "Lighting/Day", "Night": "Lighting/Night",
                             "Cams": ["PlayerCamera", "CameraRig", "DeathCamera"],
                             "MainCam": "CameraRig", "NightCam": "NightCamera"}], children=[
    # The evening the levels play in: a low moon, the sky's blue-grey and the lamps.
    obj("Day", children=[
        obj("Moon", [{"type": "Light", "color": [0.55, 0.62, 0.8, 1], "intensity": 1.2,
                      "ambient": NIGHT_AMBIENT, "fogDensity": 0.035, **MOON_SHADOWS}], rot=[30, 30, 0]),
        lamps()]),
    # The player's sleep: the lamps out, the moon alone.
    obj("Night", [{"type": "Light", "color": [0.5, 0.58, 0.8, 1], "intensity": 0.8,
                   "ambient": [0.035, 0.04, 0.07, 1], "fogDensity": 0.045, **MOON_SHADOWS}], rot=[35, -30, 0],
        active=False),
])

# ---- The game manager ------------------------------------------------------------------
game_manager = obj(GM, [
    {"type": "AudioSource"},
    {"type": "CLProgress"},
    {"type": "GameManagerMaster",
     "rateuscanvas": "Windows/RateUsCanvas", "success": "Windows/Success", "failSkip": "Windows/FailSkip",
     "failed": "Windows/Failed", "pause": "Windows/Pause", "start": "Windows/StartPanel",
     "rateus": "Windows/RateUs", "ohno": "ohno", "Click": "click", "FailAudio": "fail",
     "LevelManager": LM, "m_InsPanel": "SecondaryHud/Instr/InsPanel", "m_UpButton": "SecondaryHud/UpButton",
     "infobtn": "Uicanvas/InfoButton", "pausebtn": "Uicanvas/PauseButton",
     "m_SecondaryHud": "SecondaryHud", "hidecanvas": "Uicanvas/HideCanvas", "Uicanvas": "Uicanvas",
     "mapinner": "Uicanvas/PlayerHud/Minimap/MapInner", "mapimg": "Uicanvas/PlayerHud/Minimap:Image",
     "CFPP": "Controls:Canvas"},
    {"type": "enemymanager", "player_bag": "Player/Bag", "enemy": "Vossa",
     "level_waypoints": [f"Routes/Route{n}" for n in range(1, 11)],
     "vossa_positions": ["VossaStarts/Level4Start", "VossaStarts/Level5Start"]},
    {"type": "SceneEvents", "onStart": [call(GM, "enemymanager.setvossapositions")]},
])

controls = obj("Controls", [{"type": "Canvas", "sortOrder": 1}], layer=5, children=[
    ui("Joystick", rect((0, 0), (0, 0), (180, 180), (240, 240)),
       [{"type": "Image", "sprite": "joystick", "color": [1, 1, 1, 0.5]},
        # It walks no one itself: the third-person controller reads its axes.
        {"type": "Joystick", "radius": 100, "xAction": "None", "yAction": "None"}]),
    button("HideButton", "Hide", (-180, 180), [call(PLAYER, "hide.hideunder")], anchor=(1, 0), active=False),
    button("ShowButton", "Come out", (-180, 180), [call(PLAYER, "hide.hideunder")], anchor=(1, 0), active=False),
    button("PickUpButton", "Pick up", (-180, 300), [call(PLAYER, "PlayerMovement.PickUpItem")],
           anchor=(1, 0), active=False),
    button("PushButton", "Push", (-180, 420), [call(PLAYER, "PlayerMovement.Push")], anchor=(1, 0),
           active=False),
    button("MakeItemButton", "Make", (-420, 300), [call(PLAYER, "PlayerMovement.MakeItem")],
           anchor=(1, 0), active=False),
    button("KillButton", "Kill", (-420, 420), [call(PLAYER, "AttackTriggerC.KillEnemyFromBehind")],
           anchor=(1, 0), active=False),
])

uicanvas = obj("Uicanvas", [{"type": "Canvas"}], layer=5, children=[
    gm_button("PauseButton", "II", (-64, -64), "pause_menu", size=(80, 80), anchor=(1, 1), active=False),
    gm_button("InfoButton", "i", (-164, -64), "InstructionsUp", size=(80, 80), anchor=(1, 1)),
    ui("HideCanvas", rect((0, 0), (1, 1), (0, 0), (0, 0))),
    ui("PlayerHud", rect((0, 0), (1, 1), (0, 0), (0, 0)), children=[
        ui("Minimap", rect((0, 1), (0, 1), (124, -124), (200, 200)), [{"type": "Image", "sprite": "minimap"}],
           # The map camera draws inside the frame; the inner image only marks the place.
           [ui("MapInner", rect((0, 0), (1, 1), (0, 0), (-12, -12)),
               [{"type": "Image", "sprite": "map", "color": [1, 1, 1, 0]}])]),
        # The bars under the minimap.
        bar("HealthBar", (124, -246), [0.8, 0.1, 0.1, 1], size=(200, 20), active=False, anchor=(0, 1)),
        bar("StaminaBar", (124, -270), [0.2, 0.7, 0.9, 1], size=(200, 14), anchor=(0, 1)),
        bar("CatchBar", (124, -292), [1, 0.6, 0.1, 1], size=(200, 20), fill=0, active=False, anchor=(0, 1)),
    ] + [ui(f"Fight{i}", rect((1, 0), (1, 0), (-380, 180), (140, 140)),
            [{"type": "Image", "sprite": "fight"},
             {"type": "Button", "interactable": True,
              "onClick": [call(PLAYER, "AttackTriggerC.StartHitting")]}], [fight_kit(i)], active=False)
         for i in range(4)]),
])

secondary = obj("SecondaryHud", [{"type": "Canvas", "sortOrder": 2}], layer=5, children=[
    ui("Instr", rect((0.5, 1), (0.5, 1), (0, -222), (640, 130)), children=[
        ui("InsPanel", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "color": [0, 0, 0, 0.6]}], [
            label("Text", "", rect((0, 0), (1, 1), (0, 0), (-130, -20)), 24),
            gm_button("Close", "x", (-30, -30), "InstructionsDown", size=(50, 50), anchor=(1, 1)),
        ], active=False)]),
    gm_button("UpButton", "?", (-64, -164), "InstructionsUp", size=(80, 80), anchor=(1, 1)),
    # The countdown under the instructions it goes with, clear of the action buttons.
    ui("TimerPanel", rect((0.5, 1), (0.5, 1), (0, -337), (140, 80)), [{"type": "Image", "color": [0, 0, 0, 0.6]}],
       [label("Time", "5", rect((0, 0), (1, 1), (0, 0), (0, 0)), 56, (1, 0.3, 0.2, 1))], active=False),
])

windows = obj("Windows", [{"type": "Canvas", "sortOrder": 10}], layer=5, children=[
    ui("StartPanel", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "color": [0.02, 0.02, 0.05, 0.93]}], [
        label("Briefing", "", rect(CENTRE, CENTRE, (0, 60), (1000, 220)), 32),
        gm_button("OK", "OK", (0, -140), "startok"),
    ], active=False),
    window("Success", "LEVEL COMPLETE", [
        # The window stops game time and the loading wait runs in game time: Next
        # starts it again on the way out.
        button("Next", "Next", (0, -20), [call(GM, "GameManagerMaster.nextLevel"),
                                          call(GM, "GameManagerMaster.cargame")]),
        gm_button("Restart", "Restart", (-260, -120), "RestartSuccess"),
        gm_button("Home", "Home", (260, -120), "Homesuccess")]),
    window("Failed", "YOU WERE CAUGHT", [
        gm_button("Restart", "Restart", (-260, -60), "FailedRestart"),
        gm_button("Home", "Home", (260, -60), "FailHome")]),
    window("FailSkip", "SKIP THIS LEVEL?", [
        # The advert carries no continuation: the skip is taken on the same press,
        # under the advert, so a watched advert always ends at the level select.
        button("Yes", "Watch ad", (-260, -60), [call(GM, f"GameManagerMaster.{m}") for m in
                                               ("SkipYesButton", "SkipLevel", "cargame")]),
        gm_button("No", "No", (260, -60), "SkipNoButton")]),
    window("Pause", "PAUSED", [
        gm_button("Resume", "Resume", (0, 20), "resume"),
        gm_button("Restart", "Restart", (-260, -100), "PauseRestart"),
        gm_button("Home", "Home", (260, -100), "PauseHome")]),
    window("RateUs", "ENJOYING THE GAME?", [
        gm_button("Rate", "Rate us", (-260, -60), "Rateus"),
        gm_button("Later", "Later", (260, -60), "cargame")]),
    window("RateUsCanvas", "RATE US", [
        gm_button("Rate", "Rate", (-260, -60), "Rateus2"),
        gm_button("Later", "Later", (260, -60), "later")]),
    # The banner stays up under the windows that follow a win (the rate-us prompt, then
    # the success window): it is drawn over them, between their titles and buttons.
    ui("PlayerSuccess", rect(CENTRE, CENTRE, (0, 60), (700, 80)), [],
       [label("Banner", "Well done!", rect((0, 0), (1, 1), (0, 0), (0, 0)), 56, (0.3, 1, 0.3, 1))], active=False),
    ui("BlackScreen", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "color": [0, 0, 0, 1]}],
       active=False),
    ui("Blood", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "sprite": "blood",
                                                       "color": [0.6, 0, 0, 0.5], "raycastTarget": False}],
       active=False),
])

scene = {"objects": [
    obj("MainScene"),
    game_manager,
    house,
    hideouts,
    ceilings(),
    furnishings(walls),
    start_markers,
    routes,
    vossa_starts,
    player,
    *cameras,
    lighting,
    guardian,
    director,
    controls,
    uicanvas,
    secondary,
    windows,
    *audio_objects,
    *fighting_objects,
    scene_street.outdoors,
    scene_street.world_hud,
    scene_props.props,
    scene_free.free_mode,
    scene_free.free_hud,
    scene_free.switch,
    tutorial,
    scene_skills.skill_window,
]}
scene_skills.fit_hud(uicanvas)
scene_vossa_falls.fit_controls(controls)
scene_treehouse.fit_free_mode(scene_free.free_mode)

from scene_looks import dress
dress(scene["objects"])
dress_rooms(scene["objects"])

def one(v):
    return json.dumps(v, separators=(", ", ": "))

def write_object(o, pad, out, last):
    head = {k: v for k, v in o.items() if k not in ("components", "children")}
    out.append(pad + "{" + one(head)[1:-1] + ",")
    comps = o.get("components", [])
    kids = o.get("children", [])
    if not comps:
        out.append(pad + ' "components": []' + ("," if kids else ""))
    else:
        out.append(pad + ' "components": [')
        for i, c in enumerate(comps):
            out.append(pad + "   " + one(c) + ("," if i + 1 < len(comps) else ""))
        out.append(pad + " ]" + ("," if kids else ""))
    if kids:
        out.append(pad + ' "children": [')
        for i, ch in enumerate(kids):
            write_object(ch, pad + "   ", out, i + 1 == len(kids))
        out.append(pad + " ]")
    out.append(pad + "}" + ("" if last else ","))

lines = ['{"objects": [']
for i, o in enumerate(scene["objects"]):
    write_object(o, "  ", lines, i + 1 == len(scene["objects"]))
lines.append("]}")
text = "\n".join(lines) + "\n"
assert json.loads(text) == scene
with open(os.path.join(ROOT, "content", "scenes", "MainScene.json"), "w") as f:
    f.write(text)
