# The player's skills in the fight levels: the skill window that the fight kit's
# Skills button opens (the window shows the skills the player's level has taught),
# the fire bolt that sets a thug alight and the blade fan whose two side blades
# strike with the fan's own damage; the aim mode (the kit's Aim button or P) that
# drops the chase camera behind the shoulder to line the shots up; and the mouse
# held in the window while a level plays.
from scene_parts import *  # noqa: F401,F403

SKILL_WINDOW = "SkillWindow"
PANEL = f"{SKILL_WINDOW}/Panel"
# (attack slot, template, name on the window, clip of the body's clip player, mana)
SKILLS = [(0, "FireBolt", "Fire bolt", "Attack3", 10),
          (1, "BladeFan", "Blade fan", "Attack2", 20)]
SKILL_LEVEL = 1  # both are the player's from the start


def fit_player(player):
    """The two skills in the attack component's free slots, their window, the aim
    mode on the chase camera and the mouse hold."""
    attack = next(c for c in player["components"] if c["type"] == "AttackTriggerC")
    costs = attack.setdefault("manaCost", [0, 0, 0])
    for slot, template, _, clip, mana in SKILLS:
        for field, value in [("skillTemplates", template), ("skillAnimation", clip)]:
            entries = attack.setdefault(field, ["", "", ""])
            assert not entries[slot], f"the player's skill {slot} is taken"
            entries[slot] = value
        costs[slot] = mana
    player["components"] += [
        {"type": "SkillWindowC", "skillNames": [t for _, t, _, _, _ in SKILLS],
         "skillLevels": [SKILL_LEVEL] * len(SKILLS),
         "skillButtons": [f"{PANEL}/{t}" for _, t, _, _, _ in SKILLS]},
        # The walking view is the chase camera's own (gen_mainscene's CameraRig).
        {"type": "SwitchAimModeC", "chaseCamera": "CameraRig:VehicleCamera",
         "targetHeightNormal": 0.55, "angleNormal": 15, "distanceNormal": 3.4,
         "targetHeightRayCast": 1.0, "angleRayCast": 6, "distanceRayCast": 1.9},
        {"type": "LockMouseC"},
    ]


def skill_button(slot, template, text, x):
    return button(template, text, (x, -10), [call(PLAYER, "AttackTriggerC.MagicSkill", [slot]),
                                             call(PANEL, "PanelSwitch.Hide")], size=(220, 80))


# Over the HUD, under the level's windows (their canvas draws last).
skill_window = obj(SKILL_WINDOW, [{"type": "Canvas", "sortOrder": 3}], layer=5, children=[
    ui("Panel", rect(CENTRE, CENTRE, (0, 50), (620, 280)),
       [{"type": "Image", "color": [0.08, 0.06, 0.14, 0.95]}, {"type": "PanelSwitch"}], [
        label("Title", "Skills", rect((0, 1), (1, 1), (0, -36), (0, 60)), 34, (1, 0.85, 0.3, 1)),
        *[skill_button(slot, template, text, x)
          for (slot, template, text, _, _), x in zip(SKILLS, (-145, 145))],
        label("Hint", "A skill is cast where you face", rect((0, 0), (1, 0), (0, 40), (0, 40)), 22,
              (0.8, 0.8, 0.9, 1)),
        button("Close", "x", (-34, -34), [call(PANEL, "PanelSwitch.Hide")], size=(54, 54), anchor=(1, 1)),
    ], active=False),
])


def fit_hud(uicanvas):
    """The Skills and Aim buttons in a row under each character's fight button, clear of
    the child in the middle of the view."""
    hud = next(c for c in uicanvas["children"] if c["name"] == "PlayerHud")
    for fight in hud["children"]:
        if not fight["name"].startswith("Fight"):
            continue
        kit = next(c for c in fight["children"] if c["name"] == "Kit")
        kit.setdefault("children", []).extend([
            # One panel at a time: the window puts the instructions away (their ? brings them back).
            button("Skills", "Skills", (0, -110), [call(GM, "GameManagerMaster.InstructionsDown"),
                                                    call(PANEL, "PanelSwitch.Show")], size=(130, 64)),
            button("Aim", "Aim", (145, -110), [call(PLAYER, "SwitchAimModeC.SwitchMode")], size=(130, 64)),
        ])
