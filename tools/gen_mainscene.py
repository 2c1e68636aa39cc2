# Writes content/scenes/MainScene.json, the level scene laid out along the house plan.
# Edit the scene here and run: python3 tools/gen_mainscene.py
import json

def obj(name, comps=None, children=None, pos=None, rot=None, scale=None, tag=None, layer=None, active=True):
    o = {"name": name}
    if tag: o["tag"] = tag
    if layer is not None: o["layer"] = layer
    if not active: o["active"] = False
    t = {}
    if pos is not None: t["position"] = pos
    if rot is not None: t["rotation"] = {"euler": rot}
    if scale is not None: t["scale"] = scale
    if t: o["transform"] = t
    o["components"] = comps or []
    if children: o["children"] = children
    return o

def mesh(kind, color):
    return {"type": "MeshRenderer", "mesh": kind, "color": color}

def solid(name, pos, size, color, tag=None):
    return obj(name, [{"type": "BoxCollider"}, mesh("Box", color)], pos=pos, scale=size, tag=tag)

def volume(name, pos, size, comps, children=None, tag=None, active=True):
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": size}] + comps,
               children, pos=pos, tag=tag, active=active)

def call(target, method, args=None):
    b = {"target": target, "call": method}
    if args is not None: b["args"] = args
    return b

PLAYER = "Player"
GM = "GameManager"
LM = "LevelManager"
WALL_H = 3.0
WALL_T = 0.2
WALL = [0.82, 0.78, 0.7, 1]
FLOOR = [0.55, 0.45, 0.35, 1]

# ---- The house: floors and walls (static box colliders) --------------------------------
def wall_x(name, z, x0, x1, gaps=()):
    """A wall along x at z, from x0 to x1, with door gaps (centre, width)."""
    out, start = [], x0
    for centre, width in sorted(gaps) + [(x1 + 1, 0)]:
        end = min(centre - width / 2, x1)
        if end - start > 0.01:
            out.append(solid(f"{name}_{len(out)}", [(start + end) / 2, WALL_H / 2, z],
                             [end - start, WALL_H, WALL_T], WALL, tag="Wall"))
        start = centre + width / 2
    return out

def wall_z(name, x, z0, z1, gaps=()):
    out, start = [], z0
    for centre, width in sorted(gaps) + [(z1 + 1, 0)]:
        end = min(centre - width / 2, z1)
        if end - start > 0.01:
            out.append(solid(f"{name}_{len(out)}", [x, WALL_H / 2, (start + end) / 2],
                             [WALL_T, WALL_H, end - start], WALL, tag="Wall"))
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

def hiding_place(name, pos, view):
    """A hiding volume; its first child is the camera's viewpoint inside (world position, yaw)."""
    local = [round(view[0][i] - pos[i], 3) for i in range(3)]
    return volume(name, pos, [2, 2, 2], [], tag="undercollider",
                  children=[obj("View", pos=local, rot=view[1])])

def noisy(name, pos, size, color):
    return obj(name, [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2},
                      mesh("Cylinder", color)], pos=pos, scale=size, tag="soundcollider")

rooms = [
    obj("Bedroom", pos=[0, 0, 0], children=[
        hiding_place("UnderBed", [3, 0.6, 27], ([3, 0.3, 27], [0, 180, 0])),
        solid("Bed", [3, 0.25, 27.5], [2, 0.5, 3], [0.4, 0.3, 0.6, 1])]),
    obj("Study", children=[
        hiding_place("Wardrobe", [18, 1, 28.5], ([18, 1.2, 28.8], [0, 180, 0])),
        solid("Desk", [15, 0.4, 28.5], [2, 0.8, 1], [0.45, 0.3, 0.2, 1])]),
    obj("VossasBedroom", children=[
        hiding_place("UnderVossasBed", [27, 0.6, 27], ([27, 0.3, 27], [0, 180, 0])),
        solid("VossasBed", [27, 0.25, 27.5], [2, 0.5, 3], [0.5, 0.2, 0.2, 1])]),
    obj("Bathroom"),
    obj("Corridor", children=[
        noisy("CorridorVase1", [8, 0.4, 13], [0.4, 0.8, 0.4], [0.3, 0.5, 0.8, 1]),
        noisy("CorridorVase2", [32, 0.4, 19], [0.4, 0.8, 0.4], [0.3, 0.5, 0.8, 1]),
        solid("CorridorTable", [20, 0.4, 16], [1.5, 0.8, 0.8], [0.45, 0.3, 0.2, 1])]),
    obj("Kitchen", children=[
        solid("Fridge", [1, 1, 6], [1, 2, 1], [0.9, 0.9, 0.95, 1]),
        solid("Stove", [8, 0.45, 1], [1.2, 0.9, 0.8], [0.2, 0.2, 0.2, 1])]),
    obj("Dining", children=[
        hiding_place("UnderTable", [15, 0.5, 6], ([15, 0.3, 6], [0, 90, 0])),
        noisy("DiningChair", [13.5, 0.5, 6], [0.5, 1, 0.5], [0.5, 0.35, 0.2, 1])]),
    obj("LivingRoom", children=[
        noisy("LivingRoomVase", [28, 0.4, 2], [0.4, 0.8, 0.4], [0.3, 0.5, 0.8, 1])]),
    obj("StoreRoom", children=[
        hiding_place("StoreWardrobe", [38.5, 1, 3], ([38.8, 1.2, 3], [0, 270, 0])),
        noisy("Bucket", [36, 0.3, 9], [0.5, 0.6, 0.5], [0.6, 0.6, 0.6, 1])]),
]

house = obj("House", children=[
    solid("Floor", [20, -0.5, 15], [40, 1, 30], FLOOR),
    solid("Lawn", [20, -0.5, -10], [40, 1, 20], [0.3, 0.55, 0.25, 1], tag="Grass"),
    solid("Street", [50, -0.5, 15], [20, 1, 70], [0.3, 0.3, 0.32, 1]),
    obj("Walls", children=walls),
    obj("Rooms", children=rooms),
])

# ---- Start markers -------------------------------------------------------------------
Y = 1.05  # capsule centre over the floor
markers = {
    1: ([5, Y, 25], 180), 2: ([5, Y, 25], 180), 3: ([5, Y, 25], 180), 4: ([5, Y, 25], 180),
    5: ([15, Y, 9], 0), 6: ([25, Y, 8], 0), 7: ([5, Y, 25], 180), 8: ([5, Y, 25], 180),
    9: ([5, Y, 25], 180), 10: ([2, Y, 16], 90)}
start_markers = obj("StartMarkers", children=[
    obj(f"Level{n}Start", pos=p, rot=[0, yaw, 0]) for n, (p, yaw) in markers.items()])

# ---- Set-piece groups ----------------------------------------------------------------
def spin(name, pos):
    return obj(name, [mesh("Sphere", [1, 0.8, 0.1, 1])], pos=pos, scale=[0.3, 0.3, 0.3])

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

def laser(name, pos, size):
    return obj(name, [{"type": "BoxCollider"}, mesh("Box", [1, 0.1, 0.1, 0.7])], pos=pos, scale=size)

groups = []
# 1: push the wall button (stage 1), then the house map (stage 0) wins.
groups.append(obj("Level1", active=False, children=[
    obj("Stage0", active=False, children=[level_end("HouseMap", [20, 1, 16])]),
    obj("Stage1", children=[obj("WallButton", pos=[6.5, 1.2, 20.2]), spin("Marker", [6.5, 2, 20])]),
]))
# 2: food from the fridge; then the principal; food made at the stove wins.
groups.append(obj("Level2", active=False, children=[
    obj("Stage0", children=[reporting("Fridge", [1.8, 1, 6], ["DoorTriggered", "Triggered"]),
                             spin("Marker", [1.5, 2.5, 6])]),
    obj("Stage1", active=False, children=[obj("Principal", pos=[38, Y, 16]),
                                          level_end("Stove", [8, 1, 2])]),
]))
# 3 and 4: a reporting volume, friends set off, the item counts the objective.
groups.append(obj("Level3", active=False, children=[
    obj("Stage0", active=False, children=[
        obj("Friends", pos=[38, Y, 16]),
        level_end("Bag", [27, 1, 24], call_type="LEVEL_MANAGER", with_particles=False)]),
    obj("Stage1", children=[reporting("CorridorReport", [5, 1, 16], ["TriggeredTwo"]),
                             spin("Marker", [5, 2.5, 16])]),
    obj("FriendsCamera", [{"type": "Camera", "enabled": False}], pos=[34, 3, 16], rot=[15, 90, 0]),
]))
groups.append(obj("Level4", active=False, children=[
    obj("Stage0", active=False, children=[
        obj("Friends", pos=[38, Y, 16]),
        level_end("Laptop", [15, 1, 27.5], call_type="LEVEL_MANAGER", with_particles=False)]),
    obj("Stage1", children=[reporting("StudyDoorReport", [15, 1, 19], ["TriggeredTwo"]),
                             spin("Marker1", [15, 2.5, 19]), spin("Marker2", [25, 2.5, 13]),
                             spin("Marker3", [35, 2.5, 13])]),
]))
# 5: the kill gate opens the wall button; the torch; put it down at the main door.
groups.append(obj("Level5", active=False, children=[
    obj("Stage0", active=False, children=[reporting("WallButton", [33, 1, 13], ["TriggeredTwo"]),
                                          spin("Marker", [33, 2.5, 13])]),
    obj("Stage1", active=False, children=[spin("BowlMarker", [38, 1.2, 15]),
                                          level_end("PutDown", [38, 1, 16])]),
    reporting("Torch", [38, 1, 8], ["DoorTriggered", "Triggered"]),
    obj("Enemies", children=[obj("WeakEnemy1", pos=[24, Y, 6]), obj("WeakEnemy2", pos=[27, Y, 9])]),
]))
# 6: the bowl (laser off), the push at the car, the countdown, the exit at the gate.
groups.append(obj("Level6", active=False, children=[
    obj("Stage0", children=[reporting("CarPush", [48, 1, 25], ["Triggered"])]),
    obj("Stage1", children=[reporting("Bowl", [2, 1, 3], ["TriggeredTwo"]),
                             spin("Marker", [2, 2.5, 3])]),
    obj("CarFire", [mesh("Sphere", [1, 0.4, 0.05, 0.8])], pos=[50, 1, 25], active=False),
    obj("Explosion", active=False, children=[
        obj("Blast", [mesh("Sphere", [1, 0.6, 0.1, 0.7])], pos=[50, 1, 25], scale=[4, 4, 4], active=False),
        obj("Smoke", [mesh("Sphere", [0.2, 0.2, 0.2, 0.6])], pos=[50, 3, 25], scale=[5, 3, 5], active=False),
        level_end("StreetGate", [45, 1, 40], active=False)]),
    obj("CarCamera", [{"type": "Camera", "enabled": False}], pos=[44, 4, 20], rot=[20, 45, 0]),
    obj("Car", [{"type": "BoxCollider"}, mesh("Box", [0.6, 0.1, 0.1, 1])], pos=[50, 0.75, 25],
        scale=[2, 1.5, 4]),
    obj("Police1", pos=[47, Y, 22], tag="Enemy"),
    obj("Police2", pos=[53, Y, 22], tag="Enemy"),
]))
# 7: the books, back to the friend (laser off), food made at the stove.
groups.append(obj("Level7", active=False, children=[
    obj("Stage0", children=[reporting("Books", [15, 1, 27.5], ["DoorTriggered", "Triggered"]),
                             spin("Marker", [15, 2.5, 27.5])]),
    obj("Stage1", active=False, children=[reporting("FriendSpot", [4, 1, 9], ["TriggeredTwo"]),
                                          spin("Marker", [4, 2.5, 9])]),
    obj("Friend", pos=[4, Y, 10]),
    level_end("Stove", [8, 1, 2]),
]))
# 8: the necklace on Vossa's bed.
groups.append(obj("Level8", active=False, children=[
    obj("Stage0"), obj("Stage1"),
    level_end("Necklace", [27, 1, 26]),
]))
# 9: the key in the bathroom, then the main door.
groups.append(obj("Level9", active=False, children=[
    obj("Stage0"),
    obj("Stage1", children=[reporting("Key", [35, 1, 27], ["DoorTriggered", "Triggered"]),
                             spin("Marker", [35, 2.5, 27])]),
    level_end("MainDoor", [39, 1, 16]),
]))
# 10: the fire extinguisher, then the fire at the main door.
groups.append(obj("Level10", active=False, children=[
    obj("Stage0"),
    obj("Stage1", children=[reporting("FireExtinguisher", [38, 1, 6], ["DoorTriggered", "Triggered"]),
                             spin("Marker", [38, 2.5, 6])]),
    obj("DoorFire", [mesh("Sphere", [1, 0.4, 0.05, 0.8])], pos=[37, 1, 16]),
    level_end("PutOutFire", [37, 1, 16]),
]))

# Fill each level-end volume's particles with its own effect's path.
def fix_paths(node, path):
    full = path + "/" + node["name"] if path else node["name"]
    for c in node.get("components", []):
        if c.get("type") == "TriggerLevelEnd" and "particles" in c:
            c["particles"] = full + "/Particles"
    for ch in node.get("children", []):
        fix_paths(ch, full)

lasers = [laser("Laser5", [35, 1.5, 12], [2, 3, 0.1]), laser("Laser6", [36, 1.5, 16], [0.1, 3, 8]),
          laser("Laser7", [6, 1.5, 3.5], [0.1, 3, 3])]

director = obj(LM, [
    {"type": "AudioSource"},
    {"type": "LevelManager",
     "tutorialPanel": "Windows/TutorialPanel",
     **{f: f"StartMarkers/Level{n}Start" for n, f in enumerate(
         ["m_l1playerPosition", "m_l2PlayerPosition", "m_l3PlayerPosition", "m_l4PlayerPosition",
          "m_l5PlayerPosition", "m_l6PlayerPosition", "m_l7playerPosition", "m_l8playerPosition",
          "m_l9playerPosition", "m_l10playerPosition"], start=1)},
     **{f"m_l{n}Specifics": f"{LM}/Level{n}" for n in range(1, 11)},
     "m_l5Lazer": f"{LM}/Laser5", "m_l6Lazer": f"{LM}/Laser6", "m_l7Lazer": f"{LM}/Laser7",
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
], children=groups + lasers)
fix_paths(director, "")

# ---- The guardian and her routes -------------------------------------------------------
route_points = {
    1: [[25, 0.5, 6], [35, 0.5, 6], [35, 0.5, 16], [30, 0.5, 16]],
    2: [[25, 0.5, 6], [15, 0.5, 6], [15, 0.5, 16], [25, 0.5, 16]],
    3: [[25, 0.5, 6], [35, 0.5, 16], [27, 0.5, 16], [15, 0.5, 8]],
    4: [[25, 0.5, 8], [25, 0.5, 16], [35, 0.5, 16], [35, 0.5, 6]],
    5: [[25, 0.5, 26], [25, 0.5, 16], [35, 0.5, 16], [35, 0.5, 26]],
    6: [[5, 0.5, 6], [5, 0.5, 16], [15, 0.5, 16], [15, 0.5, 6]],
    7: [[25, 0.5, 26], [25, 0.5, 16], [15, 0.5, 16], [15, 0.5, 6]],
    8: [[25, 0.5, 27], [29, 0.5, 24], [25, 0.5, 16], [22, 0.5, 24]],
    9: [[15, 0.5, 16], [25, 0.5, 16], [35, 0.5, 16], [25, 0.5, 6]],
    10: [[25, 0.5, 6], [15, 0.5, 6], [15, 0.5, 16], [30, 0.5, 16]],
}
routes = obj("Routes", children=[
    obj(f"Route{n}", active=False, children=[
        volume(f"WayPoint{i}", p, [1, 1, 1], [], tag="WayPoint") for i, p in enumerate(pts)])
    for n, pts in route_points.items()])
vossa_starts = obj("VossaStarts", children=[obj("Level4Start", pos=[27, Y, 26]),
                                            obj("Level5Start", pos=[35, Y, 8])])

guardian = obj("Vossa", [
    {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.6, "height": 2},
    {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    {"type": "NavMeshAgent", "speed": 2.5, "stoppingDistance": 0.5},
    {"type": "chasing", "detectRange": 15, "destination_target": PLAYER, "mainmodal": "Vossa/Model",
     "modee": "waypoint", "script": "none", "use_mechanim": True},
], children=[obj("Model", [{"type": "Animator", "controller": "Guardian"},
                           mesh("Capsule", [0.35, 0.3, 0.4, 1])],
                 children=[obj("KillView", pos=[0, 0.6, 1.2], rot=[10, 180, 0])])],
    pos=[25, Y, 6], tag="Enemy2")

# ---- The player, cameras -----------------------------------------------------------------
player = obj(PLAYER, [
    {"type": "CharacterController", "radius": 0.4, "height": 1.8},
    {"type": "Animator", "controller": "Player"},
    {"type": "AudioSource", "clip": "hide_loop", "volume": 0.8},
    {"type": "hide", "hide_btn": "Controls/HideButton", "show_btn": "Controls/ShowButton",
     "maincam": "PlayerCamera", "secondcam": "DeathCamera", "modal_body": "Player/Body",
     "cameraController": "CameraRig", "b_visible": False},
    {"type": "ThirdPersonInputs"},
    {"type": "ThirdPersonController", "enabled": False, "mainCamera": "PlayerCamera"},
], children=[obj("Body", [mesh("Capsule", [0.2, 0.45, 0.7, 1])], scale=[0.8, 0.9, 0.8]),
             obj("Bag", [mesh("Box", [0.5, 0.3, 0.15, 1])], pos=[0, 0.3, -0.35], scale=[0.4, 0.5, 0.2])],
    pos=[5, Y, 25], tag="Player", layer=10)

cameras = [
    obj("PlayerCamera", [{"type": "Camera", "fieldOfView": 60},
                         {"type": "RotateAroundObject", "enabled": False, "axis": [0, 1, 0], "angle": 20}], pos=[5, 6, 17], rot=[35, 0, 0], tag="MainCamera"),
    obj("CameraRig"),
    obj("DeathCamera", [{"type": "Camera", "depth": 1}, {"type": "SphereCollider", "radius": 0.2},
                        {"type": "Rigidbody", "useGravity": False}], pos=[5, 2.5, 22], active=False),
]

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

# ---- User interface ------------------------------------------------------------------------
def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def ui(name, r, comps=None, children=None, active=True):
    return obj(name, [r] + (comps or []), children, layer=5, active=active)

def label(name, text, r, size=28, color=(1, 1, 1, 1)):
    return ui(name, r, [{"type": "Text", "text": text, "fontSize": size, "color": list(color),
                         "alignment": "MiddleCenter"}])

FULL = ((0, 0), (1, 1), (0, 0), (0, 0))
CENTRE = (0.5, 0.5)

def button(name, text, pos, handlers, size=(220, 70), anchor=CENTRE, active=True, sprite="button"):
    return ui(name, rect(anchor, anchor, pos, size),
              [{"type": "Image", "sprite": sprite},
               {"type": "Button", "interactable": True, "onClick": handlers}],
              [label("Label", text, rect((0, 0), (1, 1), (0, 0), (0, 0)), 26, (0.1, 0.1, 0.1, 1))],
              active=active)

def gm_button(name, text, pos, method, **kw):
    return button(name, text, pos, [call(GM, f"GameManagerMaster.{method}")], **kw)

def window(name, title, buttons, active=False, extra=None):
    return ui(name, rect((0, 0), (1, 1), (0, 0), (0, 0)),
              [{"type": "Image", "color": [0, 0, 0, 0.75]}],
              [label("Title", title, rect(CENTRE, CENTRE, (0, 150), (900, 90)), 48, (1, 0.85, 0.3, 1))]
              + (extra or []) + buttons, active=active)

controls = obj("Controls", [{"type": "Canvas", "sortOrder": 1}], layer=5, children=[
    ui("Joystick", rect((0, 0), (0, 0), (180, 180), (240, 240)),
       [{"type": "Image", "sprite": "joystick", "color": [1, 1, 1, 0.5]},
        {"type": "Joystick", "radius": 100}]),
    button("HideButton", "Hide", (-180, 180), [call(PLAYER, "hide.hideunder")], anchor=(1, 0), active=False),
    button("ShowButton", "Come out", (-180, 180), [call(PLAYER, "hide.hideunder")], anchor=(1, 0), active=False),
])

uicanvas = obj("Uicanvas", [{"type": "Canvas"}], layer=5, children=[
    gm_button("PauseButton", "II", (-60, -60), "pause_menu", size=(80, 80), anchor=(1, 1), active=False),
    gm_button("InfoButton", "i", (-160, -60), "InstructionsUp", size=(80, 80), anchor=(1, 1)),
    ui("HideCanvas", rect((0, 0), (1, 1), (0, 0), (0, 0))),
    ui("PlayerHud", rect((0, 0), (1, 1), (0, 0), (0, 0)), children=[
        ui("Minimap", rect((0, 1), (0, 1), (140, -140), (240, 240)), [{"type": "Image", "sprite": "minimap"}],
           [ui("MapInner", rect((0, 0), (1, 1), (0, 0), (-20, -20)), [{"type": "Image", "sprite": "map"}])]),
        ui("HealthBar", rect((0.5, 1), (0.5, 1), (0, -150), (400, 30)),
           [{"type": "Image", "type": "Image", "color": [0.8, 0.1, 0.1, 1]}], active=False),
    ] + [ui(f"Fight{i}", rect((1, 0), (1, 0), (-380, 180), (140, 140)),
            [{"type": "Image", "sprite": "fight"}, {"type": "Button", "interactable": True}], active=False)
         for i in range(4)]),
])
# The health bar's image needs only a colour; drop the duplicate key written above.
uicanvas["children"][3]["children"][1]["components"][1] = {"type": "Image", "color": [0.8, 0.1, 0.1, 1]}

secondary = obj("SecondaryHud", [{"type": "Canvas", "sortOrder": 2}], layer=5, children=[
    ui("Instr", rect((0.5, 1), (0.5, 1), (0, -80), (900, 140)), children=[
        ui("InsPanel", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "color": [0, 0, 0, 0.6]}], [
            label("Text", "", rect((0, 0), (1, 1), (0, 0), (-40, -20)), 26),
            gm_button("Close", "x", (-30, -30), "InstructionsDown", size=(50, 50), anchor=(1, 1)),
        ], active=False)]),
    gm_button("UpButton", "?", (0, -40), "InstructionsUp", size=(70, 60), anchor=(0.5, 1)),
    ui("TimerPanel", rect((1, 1), (1, 1), (-120, -180), (160, 90)), [{"type": "Image", "color": [0, 0, 0, 0.6]}],
       [label("Time", "5", rect((0, 0), (1, 1), (0, 0), (0, 0)), 56, (1, 0.3, 0.2, 1))], active=False),
])

windows = obj("Windows", [{"type": "Canvas", "sortOrder": 10}], layer=5, children=[
    ui("StartPanel", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "color": [0, 0, 0, 0.7]}], [
        label("Briefing", "", rect(CENTRE, CENTRE, (0, 60), (1000, 220)), 32),
        gm_button("OK", "OK", (0, -140), "startok"),
    ], active=False),
    ui("PlayerSuccess", rect(CENTRE, CENTRE, (0, 200), (700, 100)), [],
       [label("Banner", "Well done!", rect((0, 0), (1, 1), (0, 0), (0, 0)), 56, (0.3, 1, 0.3, 1))], active=False),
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
        gm_button("Yes", "Watch ad", (-260, -60), "SkipYesButton"),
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
    window("TutorialPanel", "HOW TO PLAY", [], extra=[
        label("Hint", "Move with the joystick, hide from Vossa under beds and in wardrobes.",
              rect(CENTRE, CENTRE, (0, 20), (1000, 120)), 30)]),
    ui("Blood", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "sprite": "blood",
                                                       "color": [0.6, 0, 0, 0.5], "raycastTarget": False}],
       active=False),
])

scene = {"objects": [
    obj("MainScene"),
    game_manager,
    house,
    start_markers,
    routes,
    vossa_starts,
    player,
    *cameras,
    guardian,
    director,
    controls,
    uicanvas,
    secondary,
    windows,
]}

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
import os
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "MainScene.json"), "w") as f:
    f.write(text)
