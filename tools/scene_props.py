# The house's moving props: ceiling fans, a globe on the study desk and a lamp
# swinging over the corridor table.
from scene_parts import *  # noqa: F401,F403


def fan(name, x, z, rpm=40):
    blades = [obj(f"Blade{i}", [mesh("Box", [0.45, 0.35, 0.25, 1])], rot=[0, 90 * i, 0], scale=[1.4, 0.03, 0.18])
              for i in range(2)]
    return obj(name, children=[
        obj("Rod", [mesh("Cylinder", [0.3, 0.3, 0.3, 1])], pos=[x, 2.9, z], scale=[0.04, 0.1, 0.04]),
        obj("Rotor", [{"type": "RotateObjectC", "rotateY": rpm * 6}],
            [obj("Hub", [mesh("Cylinder", [0.3, 0.3, 0.3, 1])], scale=[0.2, 0.06, 0.2])] + blades,
            pos=[x, 2.78, z])])


def swinging_lamp(name, x, z):
    """A hanging lamp: its arm reaches out from the hinge, so it rests at the edge of
    the limits that the swing widens and narrows, once a second."""
    return obj(name, children=[
        obj("Hook", [mesh("Box", [0.2, 0.2, 0.2, 1])], pos=[x, 2.95, z], scale=[0.2, 0.1, 0.2]),
        obj("Lamp", [{"type": "Rigidbody", "mass": 1, "angularDrag": 0.5},
                     {"type": "HingeJoint", "anchor": [0, 0.5, 0], "axis": [0, 0, 1], "useLimits": True},
                     {"type": "spingAround"}],
            [obj("Cord", [mesh("Cylinder", [0.1, 0.1, 0.1, 1])], pos=[0.12, 0.25, 0], scale=[0.03, 0.25, 0.03]),
             obj("Shade", [{"type": "BoxCollider", "size": [0.45, 0.18, 0.45]}, mesh("Cylinder", [0.9, 0.8, 0.3, 1])],
                 pos=[0.25, 0, 0], scale=[0.45, 0.15, 0.45]),
             obj("Bulb", [{"type": "Light", "fields": {"type": "Point"}, "color": [1, 0.9, 0.6], "intensity": 0.8,
                          "range": 5}], pos=[0.25, -0.15, 0])],
            pos=[x, 2.45, z])])


props = obj("Props", children=[
    fan("BedroomFan", 5, 25),
    fan("KitchenFan", 4, 6),
    fan("DiningFan", 15, 8),
    fan("LivingRoomFan", 25, 6, rpm=55),
    obj("Globe", [mesh("Sphere", [0.2, 0.45, 0.8, 1]), {"type": "Rotate"}], pos=[15.7, 1.0, 28.7],
        scale=[0.3, 0.3, 0.3]),
    swinging_lamp("CorridorLamp", 20, 16),
])
