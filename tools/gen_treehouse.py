# Writes content/scenes/Treehouse.json: the treehouse in the garden, climbed to from
# the free mode's lawn (scene_treehouse.py puts the tree and its ladder there). Up
# here the child sees through his own eyes: the spawner makes him at the hatch, the
# stick walks him by his steps (forward and back) and turns him; the wind-up
# drummer on the floor can be wound down; the hatch takes him back to the house.
#   python3 tools/gen_treehouse.py
import json
import os

from scene_parts import *  # noqa: F401,F403

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WOOD = [0.5, 0.34, 0.2, 1]
DARK_WOOD = [0.33, 0.22, 0.13, 1]
LEAVES = [0.2, 0.45, 0.18, 1]
H = 2.4  # wall height
HUD = "TreehouseHud"
TOY = "Toy/Drummer"


def wall(name, pos, size):
    return solid(name, pos, size, WOOD)


room = obj("Room", children=[
    solid("Floor", [0, -0.25, 0], [5, 0.5, 5], DARK_WOOD, tag="Grass"),
    wall("WestWall", [-2.5, H / 2, 0], [0.15, H, 5]),
    wall("EastWall", [2.5, H / 2, 0], [0.15, H, 5]),
    wall("SouthWall", [0, H / 2, -2.5], [5, H, 0.15]),
    # The north wall has the window, looking out into the branches.
    wall("NorthWallLow", [0, 0.45, 2.5], [5, 0.9, 0.15]),
    wall("NorthWallHigh", [0, 2.15, 2.5], [5, 0.5, 0.15]),
    wall("NorthWallLeft", [-1.85, 1.4, 2.5], [1.3, 1.0, 0.15]),
    wall("NorthWallRight", [1.85, 1.4, 2.5], [1.3, 1.0, 0.15]),
    solid("Roof", [0, H + 0.1, 0], [5.4, 0.2, 5.4], DARK_WOOD),
    # The hatch in the floor, and the rope of the ladder below it.
    obj("HatchFrame", [mesh("Box", [0.08, 0.06, 0.05, 1])], pos=[0, 0.01, -2.0], scale=[1.0, 0.02, 0.7]),
    obj("Rope", [mesh("Cylinder", [0.75, 0.65, 0.45, 1])], pos=[0.3, 0.2, -2.0], scale=[0.05, 0.4, 0.05]),
])

outside = obj("Branches", children=[
    obj(f"Leaves{i}", [mesh("Sphere", LEAVES)], pos=p, scale=[s, s * 0.8, s])
    for i, (p, s) in enumerate([([-1.5, 1.6, 4.5], 2.4), ([1.8, 2.2, 5.2], 2.8), ([0, 3.4, 4.0], 2.0),
                                ([3.5, 0.8, 4.2], 1.8)])
] + [obj("Trunk", [mesh("Cylinder", [0.35, 0.25, 0.15, 1])], pos=[0.4, -2, 4.6], scale=[0.7, 4, 0.7])])

# The same evening as the house below: the moon through the window and the lantern.
lights = obj("Lights", children=[
    obj("Moon", [{"type": "Light", "color": [0.55, 0.62, 0.8, 1], "intensity": 0.45,
                  "ambient": [0.07, 0.08, 0.12, 1], "fogDensity": 0.03}], rot=[30, 200, 0]),
    obj("Lantern", [{"type": "Light", "fields": {"type": "Point"}, "color": [1.0, 0.75, 0.45, 1],
                     "intensity": 1.1, "range": 5.5, "flicker": 0.2}], pos=[0, 2.1, 0],
        children=[obj("Glass", [{**mesh("Sphere", [1, 0.85, 0.55, 1]), "emission": 1.4}], scale=[0.2, 0.25, 0.2])]),
])

# The wind-up drummer beats its drum until it is wound down; it keeps the pose it
# stopped in. (A figure stands one unit below its object, on the capsule's foot.)
toy = obj("Toy", children=[
    obj("Drummer", [{"type": "Animator", "controller": "ToyDrummer"}, {"type": "animationspeed"},
                    {"type": "CharacterLook", "figure": "Child", "height": 0.55, "skin": [0.9, 0.75, 0.6, 1],
                     "hair": [0.1, 0.1, 0.1, 1], "hairStyle": "Short", "outfit": "Plain",
                     "top": [0.8, 0.1, 0.12, 1], "bottom": [0.1, 0.12, 0.4, 1], "shoes": [0.05, 0.05, 0.05, 1]}],
        pos=[1.2, 1, 1.75], rot=[0, 200, 0]),
    obj("Drum", [mesh("Cylinder", [0.95, 0.9, 0.8, 1])], pos=[1.15, 0.12, 1.45], scale=[0.16, 0.06, 0.16]),
    volume("ToyWatch", [0.6, 0.7, 1.0], [2.4, 1.4, 1.2], [
        {"type": "SceneEvents", "triggerTag": "Player",
         "onTriggerEnter": [call(f"{HUD}/WindDown", "PanelSwitch.Show")],
         "onTriggerExit": [call(f"{HUD}/WindDown", "PanelSwitch.Hide")]}]),
])

# The spawner stands on the ladder's top rung, facing into the room.
spawner = obj("Spawner", [{"type": "SpawnPlayerC", "player": "TreehouseVisitor"}], pos=[0, 0.05, -1.0])
hatch = volume("Hatch", [0, 0.7, -2.0], [1.0, 1.4, 0.6],
               [{"type": "TeleporterC", "teleportToMap": "Loading", "spawnPointName": "TreeFoot"}])

hud = obj(HUD, [{"type": "Canvas"}], layer=5, children=[
    ui("Joystick", rect((0, 0), (0, 0), (180, 180), (240, 240)),
       [{"type": "Image", "sprite": "joystick", "color": [1, 1, 1, 0.5]},
        # Up walks, down steps back, sideways turns.
        {"type": "Joystick", "radius": 100, "xAction": "None", "yAction": "None",
         "horizontalAxis": "Horizontal", "verticalAxis": "Vertical"}]),
    label("Hint", "The hatch behind you goes back down", rect((0.5, 1), (0.5, 1), (0, -50), (700, 50)), 24),
    ui("WindDown", rect((1, 0), (1, 0), (-180, 180), (220, 70)),
       [{"type": "Image", "sprite": "button"}, {"type": "PanelSwitch"},
        {"type": "Button", "interactable": True,
         "onClick": [call(TOY, "animationspeed.onspeed"), call(f"{HUD}/WindDown", "PanelSwitch.Hide")]}],
       [label("Label", "Wind down", rect((0, 0), (1, 1), (0, 0), (0, 0)), 26, (0.1, 0.1, 0.1, 1))], active=False),
])

scene = {"objects": [obj("Treehouse"), lights, room, outside, toy, spawner, hatch, hud]}

if __name__ == "__main__":
    with open(os.path.join(ROOT, "content", "scenes", "Treehouse.json"), "w") as f:
        f.write(json.dumps(scene, indent=1) + "\n")
