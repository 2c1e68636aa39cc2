# The free mode's treehouse: an old tree at the lawn's west side with a house in
# its crown, and a rope ladder on its east side; climbing the ladder opens the
# treehouse scene (tools/gen_treehouse.py).
from scene_parts import *  # noqa: F401,F403

BARK = [0.35, 0.25, 0.15, 1]
LEAVES = [0.2, 0.42, 0.17, 1]
PLANK = [0.5, 0.34, 0.2, 1]
TREE = [2.5, 0, -12]


def tree():
    x, _, z = TREE
    return obj("Treehouse", children=[
        solid("Trunk", [x, 2, z], [0.8, 4, 0.8], BARK),
        obj("House", [mesh("Box", PLANK)], pos=[x, 4.6, z], scale=[2.6, 1.6, 2.6]),
        obj("Roof", [mesh("Box", [0.3, 0.2, 0.12, 1])], pos=[x, 5.5, z], scale=[3, 0.2, 3]),
        *[obj(f"Crown{i}", [mesh("Sphere", LEAVES)], pos=[x + dx, 6.2 + dy, z + dz], scale=[s, s * 0.8, s])
          for i, (dx, dy, dz, s) in enumerate([(0, 0.4, 0, 3.4), (-1.4, -0.3, 0.8, 2.2), (1.2, -0.2, -1.0, 2.4)])],
        # The rope ladder down to the lawn; stepping onto its foot climbs it.
        *[obj(f"Rung{i}", [mesh("Box", PLANK)], pos=[x + 0.55, 0.35 + 0.45 * i, z], scale=[0.05, 0.05, 0.6])
          for i in range(9)],
        volume("Ladder", [x + 0.9, 1, z], [0.6, 2, 1.2],
               [{"type": "TeleporterC", "teleportToMap": "Treehouse", "spawnPointName": "Hatch"}]),
    ])


def fit_free_mode(free_mode):
    free_mode["children"].append(tree())
