# Vossa's lantern: a warm pool of light that goes round the house with her, so a
# player sees her coming around a corner before she is in view. Killed from behind
# she shakes her head, falls (her controller's "Death_1"), and the lantern goes out.
from scene_parts import *  # noqa: F401,F403

LANTERN = "Vossa/Lantern"


def fit_guardian(guardian):
    model = next(c for c in guardian["children"] if c["name"] == "Model")
    model["components"].append({"type": "EnemyCoveredArea", "bounds": LANTERN})
    # Low in her right hand, as her figure carries it.
    guardian["children"].append(
        obj("Lantern", [{"type": "Light", "fields": {"type": "Point"}, "color": [1.0, 0.62, 0.3, 1],
                         "intensity": 0.9, "range": 4.5, "flicker": 0.25}], pos=[0.35, 0.1, 0.25]))


def fit_controls(controls):
    """Brought down from behind, she stays where she fell."""
    kill = next(c for c in controls["children"] if c["name"] == "KillButton")
    handlers = next(c for c in kill["components"] if c["type"] == "Button")["onClick"]
    handlers.append(call("Vossa", "NavMeshAgent.Stop"))
