# Vossa brought down from behind: she shakes her head, falls (her controller's
# "Death_1") and stays where she fell; her voice, the breathing and steps that
# carried round her through the house, goes quiet.
from scene_parts import *  # noqa: F401,F403

VOICE = "Vossa/Voice"  # scene_audio's emitters on her


def fit_guardian(guardian):
    assert any(c["name"] == "Voice" for c in guardian["children"]), "Vossa has no voice"
    model = next(c for c in guardian["children"] if c["name"] == "Model")
    model["components"].append({"type": "EnemyCoveredArea", "bounds": VOICE})


def fit_controls(controls):
    kill = next(c for c in controls["children"] if c["name"] == "KillButton")
    handlers = next(c for c in kill["components"] if c["type"] == "Button")["onClick"]
    handlers.append(call("Vossa", "NavMeshAgent.Stop"))
