# Out of the main door: the street and the garage, with what lives there in
# every level (the garage's button door, its camera and its contents, the
# roadside pick-up point), and the level-6 traffic: the burning car that comes
# after the player and the police cars patrolling the street.
from scene_parts import *  # noqa: F401,F403

OUT = "Outdoors"
GARAGE = f"{OUT}/Garage"
STREET = f"{OUT}/Street"
HUD = "WorldHud"
CATCH_FILL = "Uicanvas/PlayerHud/CatchBar/Fill:Image"
CATCH_BAR = "Uicanvas/PlayerHud/CatchBar"


def wall(name, pos, size):
    return solid(name, pos, size, WALL, tag="Wall", layer=8, material="HouseWall")


# ---- The garage: x 44..54, z 21..29; a wide opening to the west (towards the main
# door), a button door to the east (towards the street's far lane).
garage_walls = [
    wall("North", [49, WALL_H / 2, 29], [10, WALL_H, WALL_T]),
    wall("South", [49, WALL_H / 2, 21], [10, WALL_H, WALL_T]),
    wall("WestA", [44, WALL_H / 2, 22], [WALL_T, WALL_H, 2]),
    wall("WestB", [44, WALL_H / 2, 28], [WALL_T, WALL_H, 2]),
    wall("EastA", [54, WALL_H / 2, 22.4], [WALL_T, WALL_H, 2.8]),
    wall("EastB", [54, WALL_H / 2, 27.6], [WALL_T, WALL_H, 2.8]),
]

# The east door opens from a button that shows while the player stands at it;
# it stays open once opened. Its local x runs along the wall.
garage_door = obj("GarageDoor", [{"type": "Animator", "controller": "GarageDoor"},
                                 {"type": "AudioSource", "clip": "door", "volume": 0.8}], [
    obj("Leaf", [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}, {"type": "DoorLeaf"}],
        [obj("Panel", [{"type": "BoxCollider", "size": [2.4, 2.4, 0.1]},
                       mesh("Box", [0.55, 0.55, 0.6, 1])], pos=[1.2, 1.2, 0])], pos=[-1.2, 0, 0]),
    volume("Switch", [0, 1.2, 0], [2.4, 2.4, 3.2], [
        {"type": "DoorController", "OpenButton": f"{HUD}/OpenDoorButton", "Player": PLAYER,
         "particles": f"{GARAGE}/GarageDoor/Switch/Glow"}],
        [obj("Glow", [mesh("Sphere", [0.3, 1, 0.4, 0.8])], pos=[0, 1.5, 0], scale=[0.25, 0.25, 0.25])]),
], pos=[54, 0, 25], rot=[0, 90, 0])

# What the garage holds; switched off a while after the player leaves.
garage_items = obj("GarageItems", children=[
    # The swinging lamp: its arm reaches out from the hinge, so it hangs at the edge
    # of the limits that the swing widens and narrows.
    obj("LampHook", [mesh("Box", [0.2, 0.2, 0.2, 1])], pos=[49, 2.95, 25], scale=[0.2, 0.1, 0.2]),
    obj("Lamp", [{"type": "Rigidbody", "mass": 1, "angularDrag": 0.5},
                 {"type": "HingeJoint", "anchor": [0, 0.55, 0], "axis": [0, 0, 1], "useLimits": True},
                 {"type": "spingAround"}],
        [obj("Cord", [mesh("Cylinder", [0.1, 0.1, 0.1, 1])], pos=[0.15, 0.25, 0], scale=[0.03, 0.3, 0.03]),
         obj("Shade", [{"type": "BoxCollider", "size": [0.5, 0.2, 0.5]}, mesh("Cylinder", [0.9, 0.8, 0.3, 1])],
             pos=[0.3, -0.05, 0], scale=[0.5, 0.15, 0.5]),
         obj("Bulb", [{"type": "Light", "fields": {"type": "Point"}, "color": [1, 0.9, 0.6], "intensity": 1.2,
                      "range": 7}], pos=[0.3, -0.2, 0])],
        pos=[49, 2.4, 25]),
    # A security camera on the wall that keeps the player in view.
    obj("SecurityCamera", [{"type": "lookAt", "enemy": PLAYER}, mesh("Box", [0.15, 0.15, 0.15, 1])],
        [obj("Lens", [mesh("Cylinder", [0.1, 0.3, 0.5, 1])], pos=[0, 0, 0.3], rot=[90, 0, 0],
             scale=[0.12, 0.1, 0.12])], pos=[44.4, 2.6, 28.6], scale=[0.3, 0.25, 0.45]),
    # A weather vane on the garage roof, turning a little every frame.
    obj("Vane", [{"type": "RotateAroundSelf", "dir": [0, 1, 0], "speed": 0.6}],
        [obj("Arrow", [mesh("Box", [0.3, 0.3, 0.3, 1])], scale=[0.08, 0.08, 0.9])], pos=[49, 3.6, 21]),
])

garage = obj("Garage", children=[
    obj("Walls", children=garage_walls),
    garage_door,
    garage_items,
    volume("GarageCheck", [49, 1, 25], [9.6, 2, 7.6],
           [{"type": "OutterDoubleCheck", "RoomItems": f"{GARAGE}/GarageItems"}]),
    # The view comes at the opening; a step further in, the zone takes itself and
    # the view's zone away (taken at once, the opening's zone would never be met).
    volume("FirstVisit", [47, 1, 25], [1, 2, 7.6], [{"type": "CamSwitchPoint", "m_Tag": "Player"}],
           [volume("ViewIn", [-2, 0, 0], [1.2, 2, 3.6], [], tag="cameon")]),
    *[volume(name, pos, size, [{"type": "SceneEvents", "triggerTag": "Player",
                               "onTriggerEnter": [call(f"{GARAGE}/GarageCheck", "OutterDoubleCheck.SwitchOffRoom")]}],
             tag="cameoff")
      for name, pos, size in [("ViewOutWest", [42.8, 1, 25], [1.2, 2, 4]),
                              ("ViewOutEast", [55.4, 1, 25], [1.2, 2, 2.6])]],
])

# ---- The roadside pick-up point: a passenger waits for a car; on foot the
# player is told to come back with one.
pick_up = obj("PickUp", children=[
    volume("PickUpPoint", [42.5, 1, 3], [2, 2, 2], [
        {"type": "TakePassenger", "helpingMale": f"{STREET}/PickUp/Passenger",
         "particles": f"{STREET}/PickUp/PickUpPoint/Ring", "endPosition": f"{STREET}/PickUp/DropOff",
         "startCanvas": f"{HUD}/Message", "startText": f"{HUD}/Message/Text:Text",
         "BlackPanel": f"{HUD}/Black", "blackScreen": f"{HUD}/Black:Image"}],
        [obj("Ring", [mesh("Cylinder", [0.3, 0.8, 1, 0.6])], pos=[0, -0.95, 0], scale=[1.8, 0.04, 1.8])]),
    # The passenger keeps an eye on the player coming up the street.
    obj("Passenger", [mesh("Capsule", [0.7, 0.55, 0.3, 1]), {"type": "Target"}], pos=[41.2, 0.9, 3],
        scale=[0.7, 0.85, 0.7]),
    obj("DropOff", [mesh("Cylinder", [1, 0.8, 0.2, 0.6])], pos=[42.5, 0.05, -15], scale=[2, 0.05, 2],
        active=False),
])

street = obj("Street", children=[pick_up])

outdoors = obj(OUT, children=[garage, street])

world_hud = obj(HUD, [{"type": "Canvas", "sortOrder": 3}], layer=5, children=[
    button("OpenDoorButton", "Open", (-660, 300), [call(f"{GARAGE}/GarageDoor/Switch", "DoorController.OpenDoor"),
                                                   call(f"{GARAGE}/GarageDoor", "AudioSource.Play")],
           anchor=(1, 0), active=False),
    # Below the instructions panel, which may be open at the top.
    ui("Message", rect(CENTRE, CENTRE, (0, -20), (760, 170)), [{"type": "Image", "color": [0, 0, 0, 0.7]},
                                                              {"type": "PanelSwitch"}], [
        label("Text", "", rect((0, 0.35), (1, 1), (0, 0), (-30, -10)), 34),
        button("OK", "OK", (0, -45), [call(f"{HUD}/Message", "PanelSwitch.Hide")], size=(160, 56)),
    ], active=False),
    ui("Black", rect((0, 0), (1, 1), (0, 0), (0, 0)), [{"type": "Image", "color": [0, 0, 0, 1]}], active=False),
])


# ---- The garage's view: the first time in, the follow camera rises and looks
# down over the car. It rides on the follow camera, so the joystick keeps
# steering by the view on the screen; the plain view under it is put away
# meanwhile.
HIGH_VIEW = "CameraRig/HighView"


def fit_player(player):
    player["components"].append({"type": "camareonoff", "cam1": HIGH_VIEW, "cam2": "PlayerCamera"})


def fit_camera(rig):
    rig.setdefault("children", []).append(
        obj("HighView", [{"type": "Camera", "fieldOfView": 70, "depth": 0.6}], pos=[0, 2.6, -2.4], rot=[28, 0, 0],
            active=False))


# ---- Level 6: the car burns and comes after the player until it blows up; the
# police patrol the street with their lights going.
def catch_radius(radius):
    return obj("CatchRadius", [
        {"type": "SphereCollider", "isTrigger": True, "radius": radius},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CatchRadius", "radiusFill": CATCH_FILL, "CatchBar": CATCH_BAR, "MaxWait": 5},
        {"type": "PanelSwitch"}], active=False)


def follow(target):
    """Keeps an effect on a moving object: a glide that arrives in one frame."""
    return {"type": "CameraScript", "CamProperty": "Lerp", "Target": target, "Speed": 1000, "StopDistance": 0}


def police_car(group, name, pos, points):
    me = f"{group}/{name}"
    return obj(name, [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "speed": 5, "acceleration": 8, "angularSpeed": 180, "stoppingDistance": 0},
        {"type": "PatrolRoute", "patrolPoints": points},
        {"type": "VehicleAIMotor", "waypoint": True, "Radius": f"{me}/CatchRadius", "player": PLAYER},
        {"type": "PoliceLight", "red": f"{me}/Red", "blue": f"{me}/Blue"},
        {"type": "AudioSource", "clip": "siren_loop", "loop": True, "playOnAwake": True, "volume": 0.35},
        {"type": "SceneEvents", "onEnable": [call(me, "VehicleAIMotor.StartDelay")]},
    ], [
        obj("Body", [{"type": "BoxCollider"}, mesh("Box", [0.9, 0.9, 0.95, 1])], pos=[0, 0.75, 0], scale=[2, 1.5, 4]),
        obj("Stripe", [mesh("Box", [0.1, 0.15, 0.6, 1])], pos=[0, 0.8, 0], scale=[2.02, 0.3, 4.02]),
        obj("Red", [mesh("Sphere", [1, 0, 0, 1]), {"type": "Light", "fields": {"type": "Point"},
                                                     "color": [1, 0, 0], "intensity": 1.5, "range": 6}],
            pos=[-0.4, 1.7, 0], scale=[0.3, 0.2, 0.3], active=False),
        obj("Blue", [mesh("Sphere", [0, 0.2, 1, 1]), {"type": "Light", "fields": {"type": "Point"},
                                                        "color": [0, 0.3, 1], "intensity": 1.5, "range": 6}],
            pos=[0.4, 1.7, 0], scale=[0.3, 0.2, 0.3], active=False),
        catch_radius(2.5),
    ], pos=pos)


def fit_level6(group, path):
    """Turns the level-6 group's parked car and police car into traffic. `path` is
    the group's path in the scene."""
    kids = group["children"]
    at = {c["name"]: i for i, c in enumerate(kids)}
    car = f"{path}/Car"
    kids[at["Car"]] = obj("Car", [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        # Slower than the player, and never above the acceleration at which the
        # motor would speed it up once close.
        {"type": "NavMeshAgent", "speed": 2.6, "acceleration": 6, "angularSpeed": 90, "stoppingDistance": 1},
        {"type": "VehicleAIMotor", "Radius": f"{car}/CatchRadius", "player": PLAYER},
        {"type": "PanelSwitch"},
    ], [obj("Body", [{"type": "BoxCollider"}, mesh("Box", [0.6, 0.1, 0.1, 1])], pos=[0, 0.75, 0], scale=[2, 1.5, 4]),
        obj("Cabin", [mesh("Box", [0.3, 0.35, 0.4, 1])], pos=[0, 1.75, -0.3], scale=[1.8, 0.6, 2]),
        catch_radius(2.5)], pos=[50, 0, 25])
    # The fire catches as the countdown starts; 3 s later the car sets off.
    kids[at["CarFire"]] = obj("CarFire", [
        follow(car),
        {"type": "AudioSource", "clip": "fire_loop", "loop": True, "playOnAwake": True, "volume": 0.6},
        {"type": "SceneEvents", "onEnable": [call(car, "VehicleAIMotor.StartDelay")]}],
        [obj("Flames", [mesh("Sphere", [1, 0.4, 0.05, 0.8])], pos=[0, 1.9, 0.8], scale=[1.6, 1.2, 2])],
        pos=[50, 0, 25], active=False)
    explosion = kids[at["Explosion"]]
    gate = explosion["children"][-1]
    explosion["children"] = [
        # The car goes up where it has got to: the blast takes it away.
        obj("Blast", [follow(car), {"type": "SceneEvents", "onEnable": [call(car, "PanelSwitch.Hide"),
                                                                       call(f"{car}/CatchRadius", "PanelSwitch.Hide")]}],
            [obj("Fireball", [mesh("Sphere", [1, 0.6, 0.1, 0.7])], pos=[0, 1, 0], scale=[4, 4, 4])],
            pos=[50, 0, 25], active=False),
        # The smoke rises from what is left of the car.
        obj("Smoke", [follow(car)], [obj("Cloud", [mesh("Sphere", [0.2, 0.2, 0.2, 0.6])], pos=[0, 3, 0],
                                         scale=[5, 3, 5]),
                                     obj("Wreck", [mesh("Box", [0.12, 0.1, 0.1, 1])], pos=[0, 0.5, 0],
                                         scale=[2, 1, 4])], pos=[50, 0, 25], active=False),
        gate]
    # The two officers stand by the car, out of the way in from the garage's opening.
    kids[at["Police1"]]["transform"]["position"] = [51.6, 1.05, 28.2]
    kids[at["Police2"]]["transform"]["position"] = [52.6, 1.05, 22]
    kids[at["PoliceCar"]] = police_car(path, "PoliceCar", [57, 0, 30], [[57, 0, 45], [57, 0, -15]])
    kids.insert(at["PoliceCar"] + 1, police_car(path, "PoliceCar2", [51.5, 0, -8], [[51.5, 0, 17.5], [51.5, 0, -15]]))
