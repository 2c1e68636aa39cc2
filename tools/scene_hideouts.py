# The house's hiding places: trigger volumes tagged "undercollider", each with the
# camera's viewpoint inside as its first child. They stand apart from the rooms'
# contents, which doors switch on and off, so a hiding place is there whenever the
# player reaches it; the furniture they belong to stays in the rooms. Every part of
# the house Vossa walks through has one within a short run.
from scene_parts import *  # noqa: F401,F403

BESIDE_BED = (3.2, 2, 4.2)  # under a 2 x 3 bed: the volume reaches the floor beside it

def hiding_place(name, pos, view, size=(2, 2, 2)):
    """A hiding volume at `pos`; `view` is the viewpoint inside (world position, yaw)."""
    local = [round(view[0][i] - pos[i], 3) for i in range(3)]
    return volume(name, pos, list(size), [], tag="undercollider",
                  children=[obj("View", pos=local, rot=[0, view[1], 0])])

def cupboard(name, pos, view, size, color=(0.42, 0.3, 0.2, 1)):
    """A tall cupboard to step into: its body is drawn, not solid."""
    h = hiding_place(name, pos, view, size)
    h["children"].append(obj("Body", [mesh("Box", list(color))], scale=[size[0] * 0.8, 2, size[2] * 0.8]))
    return h

hideouts = obj("Hideouts", children=[
    # Under the furniture of the rooms.
    hiding_place("UnderBed", [3, 0.6, 27], ([3, 0.3, 27], 180), BESIDE_BED),
    hiding_place("Wardrobe", [18, 1, 28.5], ([18, 1.2, 28.8], 180)),
    hiding_place("UnderVossasBed", [27, 0.6, 27], ([27, 0.3, 27], 180), BESIDE_BED),
    # The dining table is solid: the volume reaches a stride past its edges.
    hiding_place("UnderTable", [15, 0.5, 6], ([15, 0.3, 6], 90), (3.4, 1, 2.6)),
    hiding_place("StoreWardrobe", [38.5, 1, 3], ([38.8, 1.2, 3], 270)),
    # Where her rounds pass with nothing to hide under.
    cupboard("Larder", [1.1, 1, 10.7], ([1.1, 1.2, 11], 180), (1.8, 2, 1.8)),
    cupboard("ShowerCurtain", [38.7, 1, 28.7], ([38.9, 1.2, 28.9], 225), (1.8, 2, 1.8), (0.75, 0.85, 0.9, 1)),
    cupboard("LivingRoomCurtain", [21, 1, 0.9], ([20.8, 1.2, 0.7], 0), (1.6, 2, 1.4), (0.55, 0.2, 0.25, 1)),
    cupboard("CorridorCupboard", [20, 1, 19.1], ([20, 1.2, 19.4], 180), (1.6, 2, 1.4)),
    cupboard("CorridorCupboardEast", [30, 1, 12.9], ([30, 1.2, 12.6], 0), (1.6, 2, 1.4)),
])
