# The free mode's content: what the level scene switches on when the player came
# through the free mode (FreeModeContent reads "FreeMode"). The side note sends
# the player to bed; the home pop-up by the bed puts the player to sleep and
# calls or sends away the companions; sleeping brings the baby wolf, and with
# it a chain of meat pieces on the lawn. Out on the lawn: the dog on its
# running track, leaving prints in the snow, the demon in its pen, wandering
# hens, route markers to the dog park, and the garden gate home.
from scene_parts import *  # noqa: F401,F403

FREE = "FreeMode"
HUD = "FreeModeHud"
QUESTS = f"{FREE}/Quests"
PALS = f"{FREE}/Companions"
ANIMALS = f"{FREE}/Animals"
ROUTE = f"{FREE}/Route"
PLAYERS = [PLAYER, PLAYER, PLAYER]
PUP_SKILL = 2  # the player's third skill calls a wolf pup  # one player object serves every selectable model


def bob(name, color, shape="Sphere", scale=(0.3, 0.3, 0.3), y=0.6):
    """A pick-up's model that spins and bobs over its place."""
    return obj(name, [mesh(shape, color), {"type": "Rotate"},
                      {"type": "UpDownObjectC", "moveY": 0.25, "duration": 1}],
               pos=[0, y, 0], scale=list(scale))


# ---- Quests: the side note, the chain of meat pieces ------------------------------
meat_places = [(8, -6), (16, -10), (24, -15), (26, -7)]
quests = obj("Quests", [
    {"type": "FreeQuests", "sideNotifier": f"{HUD}/SideNote"},
    {"type": "CollectionQuest", "Meat": f"{QUESTS}/Meat",
     "positions": [f"{QUESTS}/MeatPlaces/Place{i}" for i in range(len(meat_places))]},
    {"type": "SceneEvents", "onStart": [call(QUESTS, "FreeQuests.StartFreeQuest", [4])]},
    {"type": "AudioSource", "clip": "pickup", "volume": 0.8},
], [
    # The piece every copy is made from, kept out of reach below the lawn. A copy
    # reports itself when the player walks into it.
    volume("Meat", [0, -40, 0], [1.2, 2, 1.2], [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SceneEvents", "triggerTag": "Player",
         "onTriggerEnter": [call(QUESTS, "AudioSource.Play"),
                            call(QUESTS, "CollectionQuest.gotOne", [f"{QUESTS}/Meat"])]}],
        [bob("Piece", [0.75, 0.2, 0.2, 1], "Box", (0.35, 0.2, 0.25))], tag="Food"),
    obj("MeatPlaces", children=[obj(f"Place{i}", pos=[x, 1, z]) for i, (x, z) in enumerate(meat_places)]),
])

# ---- Home: the bed's pop-up ----------------------------------------------------------
home = volume("HomeSpot", [6.5, 1, 27.5], [2.4, 2, 2.4], [
    {"type": "SceneEvents", "triggerTag": "Player",
     "onTriggerEnter": [call(f"{HUD}/HomePopUp", "PanelSwitch.Show")],
     "onTriggerExit": [call(f"{HUD}/HomePopUp", "PanelSwitch.Hide")]}],
    [obj("Ring", [mesh("Cylinder", [0.5, 0.7, 1, 0.5])], pos=[0, -0.95, 0], scale=[1.6, 0.03, 1.6])])


def companion(name, pos, yaw, color, comps=(), children=(), active=True, tag="Ally", controller="Companion",
              root_motion=False):
    return obj(name, [
        # A trigger: a companion at the player's heels never stands in his way.
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.35, "height": 1.2},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "speed": 3.2, "stoppingDistance": 1.5},
        {"type": "CompanionAIC", "master": PLAYER, "allowFollowing": False, "followDistance": 2, "speed": 3},
        {"type": "Animator", "controller": controller, "applyRootMotion": root_motion}] + list(comps),
        [obj("Model", [mesh("Capsule", color)], scale=[0.6, 0.6, 0.6])] + list(children),
        pos=pos, rot=[0, yaw, 0], tag=tag, active=active)


companions = obj("Companions", children=[
    # The mate walks in from the lawn's far side up to the garden table, and
    # waits there to be called.
    companion("Mate", [20, 0.9, -16], 0, [0.3, 0.7, 0.4, 1], root_motion=True,
              comps=[{"type": "FriendController", "m_StoppingPoint": f"{PALS}/MateStop"}]),
    obj("MateStop", pos=[20, 0.9, -9]),
    # Sleeping brings the baby wolf; it eats at its bowl in the kitchen.
    companion("BabyWolf", [7, 0.5, 25.5], 270, [0.6, 0.6, 0.65, 1],
              comps=[{"type": "PetController"}, {"type": "PanelSwitch"},
                     {"type": "SceneEvents", "onEnable": [call(QUESTS, "CollectionQuest.StartQuest")]}],
              children=[obj("Heart", [mesh("Sphere", [1, 0.3, 0.5, 1]), {"type": "FreezeRotation"}],
                            pos=[0, 0.9, 0], scale=[0.15, 0.15, 0.15])], active=False),
    volume("WolfBowl", [5, 0.5, 10.4], [1.6, 1, 1.2], [
        {"type": "AudioSource", "clip": "eat", "volume": 0.8},
        {"type": "SceneEvents", "triggerTag": "Ally", "onTriggerEnter": [call(f"{PALS}/BabyWolf", "PetController.Eating"),
                                                                         call(f"{PALS}/WolfBowl", "AudioSource.Play")]}],
        [obj("Bowl", [mesh("Cylinder", [0.8, 0.3, 0.2, 1])], pos=[0, -0.4, 0], scale=[0.5, 0.1, 0.5])], tag="Food"),
])

# ---- Route markers from the lawn door to the dog park: each touched marker goes
# and shows the next; the checkpoints report to the route controller. -------------
route_points = [(6, -11.5), (12, -15), (19, -18)]


def route_point(i, x, z, last):
    nxt = f"{ROUTE}/Destination" if last else f"{ROUTE}/Point{i + 1}"
    return volume(f"Point{i}", [x, 1, z], [1.4, 2, 1.4], [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "destorypartice", "Next": nxt}],
        [volume("Checkpoint", [0, 0, 0], [1.2, 2, 1.2], [], tag="Trigger"),
         bob("Beacon", [1, 0.85, 0.2, 0.9], "Cylinder", (0.3, 0.5, 0.3), y=0.3)], active=i == 0)


route = obj("Route", children=[route_point(i, x, z, i == len(route_points) - 1)
                               for i, (x, z) in enumerate(route_points)] + [
    volume("Destination", [27, 1, -17], [2, 2, 2], [],
           [obj("Flag", [mesh("Box", [0.2, 0.8, 0.3, 1]), {"type": "RotateObjectC", "rotateY": 90}],
                pos=[0, 0.5, 0], scale=[0.6, 0.4, 0.05])], active=False),
    # Stepping on the lawn for the first time: the welcome ring goes.
    volume("Welcome", [5, 1, -6.5], [1.6, 2, 1.6], [{"type": "SelfDeactived"}],
           [obj("Ring", [mesh("Cylinder", [0.4, 1, 0.5, 0.5])], pos=[0, -0.95, 0], scale=[1.4, 0.03, 1.4])]),
])

# ---- The animals ---------------------------------------------------------------------
dog_track = [(30, -4), (37, -4), (37, -17), (30, -17)]
coats = [[0.45, 0.3, 0.15, 1], [0.15, 0.12, 0.1, 1], [0.8, 0.75, 0.65, 1], [0.55, 0.45, 0.35, 1]]
signs = [[0.9, 0.2, 0.2, 1], [0.2, 0.5, 0.9, 1], [0.2, 0.8, 0.3, 1], [0.9, 0.8, 0.2, 1]]
DOG = f"{ANIMALS}/Dog"
dog = obj("Dog", [
    {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.8, 1]},
    {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    {"type": "MyWayPointManager", "waypoint": f"{ANIMALS}/DogTrack", "speed": 4, "followOnStart": True,
     "walkLoop": True},
    {"type": "AudioSource", "clip": "dog_bark", "volume": 0.7},
    {"type": "MovementSound", "footSound": "footstep"},
    # Its running clip marks each stride: a print in the snow and a step heard.
    {"type": "Animation", "clip": "Run", "clips": ["Run"], "lengths": [0.7], "loops": [True],
     "eventClips": ["Run"] * 4, "eventTimes": [0.25, 0.75, 0.25, 0.75],
     "events": [call(ANIMALS, "FootprintSystem.drawFootprint", ["Running"])] * 2
               + [call(DOG, "MovementSound.PlayMoveSound")] * 2},
], [obj(f"Coat{i}", [mesh("Box", c)], pos=[0, 0.45, 0], scale=[0.4, 0.45, 0.9]) for i, c in enumerate(coats)]
   + [obj("Head", [mesh("Sphere", [0.3, 0.2, 0.1, 1])], pos=[0, 0.75, 0.5], scale=[0.3, 0.3, 0.35])],
    pos=list((dog_track[0][0], 0, dog_track[0][1])), tag="Ally")

pen = [((23.5, -3.0), (7, 0.1)), ((23.5, -1.0), (7, 0.1)), ((20, -2), (0.1, 2)), ((27, -2), (0.1, 2))]
animals = obj("Animals", [
    {"type": "dogsactive", "models": [f"{ANIMALS}/Kennel/Sign{i}" for i in range(4)],
     "animalModels": [f"{DOG}/Coat{i}" for i in range(4)], "germanshepherds": DOG,
     "spider": f"{ANIMALS}/Spider", "joysticks": f"{HUD}/DogControls", "spider_joystick": f"{HUD}/SpiderControls",
     "cams": "CameraRig"},
    {"type": "WeatherSystem", "snow": f"{ANIMALS}/Snow", "delay": 20},
    {"type": "FootprintSystem", "footprint": "Footprint", "players": [DOG] * 4},
    {"type": "DemonController"},
], [
    dog,
    obj("DogTrack", [{"type": "DrawingWaypoint", "disableMeshOnRunTime": True}], [
        volume(f"WayPoint{i}", [x, 0.5, z], [0.8, 1, 0.8], [], tag="WayPoint") for i, (x, z) in enumerate(dog_track)]),
    obj("Kennel", [{"type": "BoxCollider"}, mesh("Box", [0.5, 0.35, 0.2, 1])], [
        obj(f"Sign{i}", [mesh("Box", c)], pos=[0, 0.6, 0.51], scale=[0.5, 0.15, 0.05]) for i, c in enumerate(signs)],
        pos=[38.5, 0.5, -2], scale=[1.2, 1, 1.2]),
    # Near the kennel the dog's controls show: sit, or off round the track.
    volume("DogPark", [36, 1, -3], [5, 2, 3], [
        {"type": "SceneEvents", "triggerTag": "Player",
         "onTriggerEnter": [call(ANIMALS, "dogsactive.enableComponents"), call(DOG, "AudioSource.Play")],
         "onTriggerExit": [call(ANIMALS, "dogsactive.disableComponents")]}]),
    # The spider lives under the garden bench; it never leaves its corner.
    obj("Spider", [{"type": "NavMeshAgent", "speed": 1.5, "stoppingDistance": 0.2},
                   {"type": "MoveRandom", "moveRange": 2, "updateDelay": 2}],
        [obj("Body", [mesh("Sphere", [0.1, 0.1, 0.1, 1]), {"type": "Animator", "controller": "Companion"}],
             pos=[0, 0.15, 0], scale=[0.35, 0.2, 0.35])], pos=[12, 0, -3]),
    # Snow that falls where the dog is when it starts.
    obj("Snow", children=[
        obj(f"Flake{i}", [mesh("Sphere", [1, 1, 1, 0.9]),
                          {"type": "UpDownObjectC", "moveX": 0.2 * ((i % 3) - 1), "moveY": -0.8, "duration": 3}],
            pos=[(i * 37 % 9) - 4, 3.5 + (i % 4) * 0.3, (i * 53 % 9) - 4], scale=[0.08, 0.08, 0.08])
        for i in range(24)], active=False),
    # The demon's pen: it walks left and right and jumps, steered by the pen's buttons.
    obj("DemonPen", children=[solid(f"Bar{i}", [x, 0.6, z], [sx, 1.2, sz], [0.3, 0.3, 0.3, 1])
                              for i, ((x, z), (sx, sz)) in enumerate(pen)]),
    obj("demon", [
        {"type": "CharacterController", "radius": 0.35, "height": 1.3},
        {"type": "Animation", "clip": "idle", "clips": ["idle", "walk", "jump"], "lengths": [2, 0.8, 0.8],
         "loops": [True, True, False]},
        {"type": "StatusC", "characterName": "Demon", "maxHealth": 5000, "health": 5000, "def": 50},
        mesh("Capsule", [0.5, 0.05, 0.1, 1])], pos=[23.5, 0.8, -2], scale=[0.8, 0.8, 0.8], tag="Enemy"),
    # A bell at the pen's right end rings when the demon walks into it.
    volume("Bell", [26.3, 0.8, -2], [0.6, 1.6, 1.6], [
        {"type": "AudioSource", "clip": "coins", "volume": 0.8},
        {"type": "SceneEvents", "triggerTag": "Enemy", "onTriggerEnter": [call(f"{ANIMALS}/Bell", "AudioSource.Play")]}],
        [obj("Dome", [mesh("Sphere", [0.9, 0.75, 0.2, 1])], pos=[0.2, 0.9, 0], scale=[0.3, 0.3, 0.3])]),
    volume("DemonWatch", [23.5, 1, -4.4], [7, 2, 2.4], [
        {"type": "SceneEvents", "triggerTag": "Player",
         "onTriggerEnter": [call(f"{HUD}/DemonButtons", "PanelSwitch.Show")],
         "onTriggerExit": [call(f"{HUD}/DemonButtons", "PanelSwitch.Hide")]}]),
    # Hens wandering about the lawn.
    *[obj(f"Hen{i}", [{"type": "NavMeshAgent", "speed": 1.2, "stoppingDistance": 0.3},
                      {"type": "MoveRandom", "moveRange": 4, "updateDelay": 3}],
          [obj("Body", [mesh("Sphere", [0.95, 0.9, 0.8, 1]), {"type": "Animator", "controller": "Companion"}],
               pos=[0, 0.25, 0], scale=[0.35, 0.35, 0.45])], pos=[x, 0, z])
      for i, (x, z) in enumerate([(14, -5), (15, -13)])],
])

# A neighbour jogging up and down the street.
jogger = obj("Jogger", [{"type": "NavMeshAgent", "speed": 2.4, "stoppingDistance": 0},
                        {"type": "PatrolRoute", "patrolPoints": [[47, 0, -12], [47, 0, 12]]}],
             [obj("Model", [mesh("Capsule", [0.9, 0.4, 0.6, 1])], pos=[0, 0.9, 0], scale=[0.7, 0.85, 0.7])],
             pos=[47, 0, -5])

# The garden gate takes the player home to the main menu.
gate = volume("GardenGate", [2, 1, -19], [2.4, 2, 1.2], [{"type": "TeleporterC", "teleportToMap": "MainMenu",
                                                           "spawnPointName": "PlayerSpawn1"}],
              [obj("Arch", [mesh("Box", [0.4, 0.8, 1, 0.7])], pos=[0, 0.9, 0], scale=[2.4, 0.2, 0.2])])

free_mode = obj(FREE, active=False, children=[quests, home, companions, route, animals, jogger, gate])

# ---- The free mode's heads-up display ----------------------------------------------
def small_button(name, text, pos, handlers, anchor=(1, 0.5)):
    return button(name, text, pos, handlers, size=(150, 64), anchor=anchor)


free_hud = obj(HUD, [{"type": "Canvas", "sortOrder": 4}], layer=5, active=False, children=[
    # Between the bars under the minimap and the joystick.
    ui("SideNote", rect((0, 0.5), (0, 0.5), (182, 0), (300, 90)), [{"type": "Image", "color": [0, 0, 0, 0.55]}],
       [label("Text", "", rect((0, 0), (1, 1), (0, 0), (-20, -10)), 22)]),
    # Below the instructions panel, which stays open at the top.
    ui("HomePopUp", rect(CENTRE, CENTRE, (0, -85), (560, 300)), [
        {"type": "Image", "color": [0.1, 0.1, 0.2, 0.85]}, {"type": "PanelSwitch"},
        {"type": "HomePopUp", "playerList": PLAYERS, "Mate": f"{PALS}/Mate", "Child": f"{PALS}/BabyWolf",
         "leaveCallButton": f"{HUD}/HomePopUp/CallButton"},
        {"type": "QuestProgress", "playerList": PLAYERS}], [
        label("Title", "Home", rect((0, 1), (1, 1), (0, -30), (0, 50)), 30),
        button("PupButton", "Pup", (0, -100), [call(PLAYER, "AttackTriggerC.MagicSkill", [PUP_SKILL])],
               size=(160, 56)),
        button("SleepButton", "Sleep", (-130, -30), [call(f"{HUD}/HomePopUp", "HomePopUp.SleepWakeUp"),
                                                    call(f"{PALS}/BabyWolf", "PanelSwitch.Show")]),
        button("CallButton", "Call", (130, -30), [call(f"{HUD}/HomePopUp", "HomePopUp.LeaveCallMate")]),
    ], active=False),
    ui("DogControls", rect((0.5, 0), (0.5, 0), (0, 250), (340, 90)), [{"type": "Image", "color": [0, 0, 0, 0.4]}], [
        small_button("Sit", "Sit", (-85, 0), [call(DOG, "MyWayPointManager.stopMoving")], anchor=CENTRE),
        small_button("Run", "Run", (85, 0), [call(DOG, "MyWayPointManager.startMovingOnWayPoint")], anchor=CENTRE),
    ], active=False),
    ui("SpiderControls", rect((0.5, 0), (0.5, 0), (0, 250), (340, 90)), active=False),
    # The demon's buttons: touched and held, not clicked.
    ui("DemonButtons", rect((0.5, 0), (0.5, 0), (0, 120), (520, 120)), [{"type": "PanelSwitch"}], children=[
        ui(n, rect(CENTRE, CENTRE, (x, 0), (140, 100)), [{"type": "Image", "sprite": "button"}],
           [label("Label", t, rect((0, 0), (1, 1), (0, 0), (0, 0)), 30, (0.1, 0.1, 0.1, 1))])
        for n, t, x in [("Left", "<", -170), ("Up", "^", 0), ("Right", ">", 170)]], active=False),
])

switch = obj("FreeModeSwitch", [
    {"type": "FreeModeContent", "items": [FREE, HUD, f"{PLAYER}/Pointer"]},
    # The player's "Trigger" checkpoints report here; it lives in every mode, so the
    # player finds it when the level starts.
    {"type": "PointsAndDestinations"},
])


def fit_player(player):
    """The pointer that shows the nearest enemy, the spare camera the quest
    progress keeps off, and the skill that calls a wolf pup (a later call sends
    the earlier pup away)."""
    attack = next(c for c in player["components"] if c["type"] == "AttackTriggerC")
    for field, value in [("skillTemplates", "PetSummon"), ("skillAnimation", "Attack1")]:
        entries = attack.setdefault(field, ["", "", ""])
        assert not entries[PUP_SKILL], f"the player's skill {PUP_SKILL} is taken"
        entries[PUP_SKILL] = value
    player.setdefault("children", []).extend([
        obj("Pointer", [{"type": "Pemrik.lookAt", "arrow": f"{PLAYER}/Pointer/Arrow"}],
            [obj("Arrow", [mesh("Box", [1, 0.3, 0.1, 0.9])], pos=[0, 0, 0.6], scale=[0.12, 0.05, 0.5])],
            pos=[0, 1.3, 0], active=False),
        obj("RotCam", [{"type": "Camera", "depth": 0.7}], pos=[0, 2, -3], active=False),
    ])
