# The level scene's fighting: the four playable characters as the player's body
# variants, their weapons and special attacks, the melee enemies, potions and
# hazards of the fight levels, and the bars that show the player's health.
import json
import os

from scene_parts import *  # noqa: F401,F403
from scene_looks import PLAYER_LOOKS

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates")

# ---- The playable characters ----------------------------------------------------------
# Index = the showroom's selection. Characters 0 and 3 share the first variant (the
# selection has only three variants): it holds both their figures and keeps the chosen
# one on, the way the death body does. Each figure is a look of scene_looks.py (the
# showroom's figures wear the same); the schoolbag on the player's back is painted in
# the chosen character's colour, whose materials are in content/materials.json.
CHARACTERS = [
    {"variant": "FirstChoice", "material": "Character0", "weapon": "Bat"},
    {"variant": "SecondChoice", "material": "Character1", "weapon": "Pipe"},
    {"variant": "ThirdChoice", "material": "Character2", "weapon": "Broom"},
    {"variant": "FirstChoice", "material": "Character3", "weapon": "Umbrella"},
]
BODY = f"{PLAYER}/Body"

def painter():
    return {"type": "InAppSinglePlayerController",
            "firstChoice": CHARACTERS[0]["material"], "SecondChoice": CHARACTERS[1]["material"],
            "ThirdChoice": CHARACTERS[2]["material"]}

def bag_paint():
    """The schoolbag's renderer and its painter (character 3 keeps the bag's own)."""
    return [{"type": "MeshRenderer", "mesh": "Capsule", "color": [1, 1, 1, 1],
             "material": CHARACTERS[3]["material"]}, painter()]

def figure(index):
    return obj(f"Look{index}", [dict(PLAYER_LOOKS[index])])

def player_variants():
    """The three variants under the player's body; the choice controller keeps one on."""
    first = f"{BODY}/FirstChoice"
    picks = [f"{first}/Look0", f"{first}/Look0", f"{first}/Look0", f"{first}/Look3"]
    return [obj("FirstChoice", [{"type": "PlayerDeathModel", "models": picks}],
                children=[figure(0), figure(3)]),
            obj("SecondChoice", children=[figure(1)]),
            obj("ThirdChoice", children=[figure(2)])]

# ---- Weapons: one set per character, drawn and put away with the weapon button -----------
# Clips of the body's clip player: (name, length in s). The unarmed set is the combo
# the attack component starts with.
UNARMED_CLIPS = ["Attack1", "Attack2", "Attack3"]
WEAPON_SETS = [
    [("BatSwing1", 0.55), ("BatSwing2", 0.6)],
    [("PipeSwing1", 0.5), ("PipeSwing2", 0.5), ("PipeSwing3", 0.8)],
    [("BroomSweep", 0.7)],
    [("UmbrellaPoke1", 0.4), ("UmbrellaPoke2", 0.45)],
]
WEAPON_CLIPS = [name for s in WEAPON_SETS for name, _ in s]
WEAPON_CLIP_LENGTHS = [length for s in WEAPON_SETS for _, length in s]
WEAPON_MODELS = [
    ("Bat", "Box", [0.4, 0.25, 0.1, 1], [0.12, 0.12, 1.0]),
    ("Pipe", "Cylinder", [0.6, 0.62, 0.66, 1], [0.1, 0.55, 0.1]),
    ("Broom", "Box", [0.8, 0.7, 0.3, 1], [0.08, 0.08, 1.4]),
    ("Umbrella", "Cylinder", [0.1, 0.1, 0.12, 1], [0.12, 0.6, 0.12]),
]

def weapon_models():
    """The weapons in the player's hand, off until drawn."""
    out = []
    for name, shape, color, size in WEAPON_MODELS:
        pitch = 60 if shape == "Box" else -30  # boxes lie along z, cylinders stand along y
        out.append(obj(name, [mesh(shape, color)], pos=[0, 0, 0.2], rot=[pitch, 0, 0], scale=size, active=False))
    return out

HAND = f"{BODY}/Hand"
WEAPONS = "Weapons"
SPECIALS = "Specials"
weapon_manager = obj(WEAPONS, [
    {"type": "InAppWeaponManager", "Player": PLAYER,
     "FCAnim": [n for n, _ in WEAPON_SETS[0]], "SCAnim": [n for n, _ in WEAPON_SETS[1]],
     "TCAnim": [n for n, _ in WEAPON_SETS[2]], "FRCAnim": [n for n, _ in WEAPON_SETS[3]],
     "UnArmedAnim": UNARMED_CLIPS,
     **{f: f"{HAND}/{m[0]}" for f, m in zip(["FCWeapon", "SCWeapon", "TCWeapon", "FRCWeapon"], WEAPON_MODELS)}}])

# Special attacks: a slam in front of the hand (type 0, its shockwave on the blast)
# or a spin around the player (type 1, the shockwave at the hand); the joystick is
# frozen for 3 s either way.
SPECIAL_TYPES = [0, 1, 1, 0]
special_attacks = obj(SPECIALS, [
    {"type": "SpecialAttackC", "attackTemplates": ["SpecialSlam", "SpecialSpin"],
     "animations": ["SpecialSlam", "SpecialSpin"], "anim": f"{BODY}:Animator",
     "joystick": "Controls/Joystick", "point": HAND, "effect": "SpecialShockwave"}])

# The choice controller: the variant of the chosen character, the chase camera and the
# joystick on it, and its fight kit (see fight_kit).
KITS = [f"Uicanvas/PlayerHud/Fight{i}/Kit" for i in range(3)]
character_choice = obj("CharacterChoice", [
    {"type": "inAppPurchaseController",
     "FirstChoice": f"{BODY}/FirstChoice", "SecondChoice": f"{BODY}/SecondChoice",
     "ThirdChoice": f"{BODY}/ThirdChoice", "PlayerCam": "CameraRig",
     "buttonsForFC": KITS[0], "buttonsForSC": KITS[1], "buttonsForTC": KITS[2],
     "m_Joystick": "Controls/Joystick:Joystick"}])

def fight_kit(index):
    """A character's control set, riding on its fight button (which the director shows
    in the fight levels): the weapon button and the special attack. The sets of
    characters 0-2 are switched on by the choice controller; character 3 has no
    variant of its own, so its set is always on (its fight button alone shows it)."""
    return ui("Kit", rect(CENTRE, CENTRE, (0, 0), (0, 0)), children=[
        button("Weapon", "Weapon", (-160, -30), [call(WEAPONS, "InAppWeaponManager.SwitchWeapon")],
               size=(130, 64)),
        button("Special", "Special", (-160, 50), [call(SPECIALS, "SpecialAttackC.Special",
                                                      [SPECIAL_TYPES[index]])], size=(130, 64))],
        active=index == 3)

# The struck enemy's name and health, shown for a moment after each of the player's hits
# (the player is the shooter of his swings), under the instructions panel, which may still
# be open in a fight.
ENEMY_HEALTH_DISPLAY = {"type": "ShowEnemyHealthC", "borderTexture": "#000000aa", "hpTexture": "red",
                        "position": [490, 297]}

fighting_objects = [character_choice, weapon_manager, special_attacks]

# ---- The fight levels' pieces ---------------------------------------------------------
def melee(name, pos, yaw, group_path):
    """A copy of the melee enemy template; its references to its own parts, written
    from the template's root, are rewritten from the scene's."""
    with open(os.path.join(TEMPLATES, "MeleeEnemy.json")) as f:
        o = json.load(f)
    path = f"{group_path}/{name}"
    for c in o["components"]:
        for k, v in c.items():
            if isinstance(v, str) and v.startswith(o["name"] + "/"):
                c[k] = path + v[len(o["name"]):]
    o["name"] = name
    o["transform"] = {"position": pos, "rotation": {"euler": [0, yaw, 0]}}
    return o

def melee_enemies(level, group_path):
    """The enemies who swing back: two in each fight level, among its weak enemies."""
    spots = {5: [("Thug1", [26, 0.05, 3], 0), ("Thug2", [22, 0.05, 9], 90)],
             10: [("Thug1", [23, 0.05, 8], 0), ("Thug2", [17, 0.05, 8], 0)]}[level]
    return [melee(name, pos, yaw, group_path) for name, pos, yaw in spots]

HUD_BARS = {"maxHpBar": "#141a2bcc", "hpBar": "red", "mpBar": "blue", "expBar": "yellow",
            "textStyle.fontSize": 30, "textStyle.textColor": [1, 0.85, 0.3, 1], "hpTextStyle.fontSize": 14,
            # Under the minimap and its bars, clear of the joystick.
            "maxHpBarPosition": [20, 285], "hpBarPosition": [152, 313], "mpBarPosition": [152, 336],
            "expBarPosition": [152, 359], "levelPosition": [24, 351]}

def fight_pieces(level):
    """What a fight level adds to its group: a potion, broken glass that cuts, and the
    status bars drawn while the level is on."""
    spots = {5: {"potion": [12, 0.5, 2], "glass": [27, 0.05, 7]},
             10: {"potion": [8, 0.5, 15], "glass": [17.6, 0.05, 6]}}[level]
    return [
        obj("PotionC", [mesh("Capsule", [0.85, 0.1, 0.2, 1]),
                        {"type": "SphereCollider", "radius": 1.5, "isTrigger": True}],
            pos=spots["potion"], scale=[0.3, 0.3, 0.3]),
        obj("BrokenGlass", [{"type": "BoxCollider", "isTrigger": True, "size": [1.4, 0.6, 1.4]},
                            {"type": "DamageAreaC", "damage": 15}],
            pos=spots["glass"], children=[
                obj(f"Shard{i}", [mesh("Box", [0.75, 0.9, 0.95, 0.7])], pos=p, rot=[0, 35 * i, 0],
                    scale=[0.3, 0.03, 0.15]) for i, p in enumerate([[-0.3, 0, 0.2], [0.25, 0, -0.1], [0, 0, 0.4]])]),
        obj("StatusBars", [{"type": "HealthBarC", **HUD_BARS}]),
    ]

# ---- Vossa's back: a solid part of her body, so the player can touch her there (her
# catch volume is a trigger); it reaches out past the catch volume behind her. Its own
# object keeps its overlaps away from her waypoint hook. "Behind" marks the spot.
VOSSA_BACK = obj("Back", [{"type": "BoxCollider", "size": [0.9, 1.6, 0.5]}], pos=[0, 0, -0.85])
VOSSA_BEHIND = obj("Behind", pos=[0, 0, -1.6])
