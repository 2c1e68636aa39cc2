# The tutorial before the first career level: a canvas of pages over the level,
# each confirmed with its own button. The panel shows its first page as it comes
# on; the button of the last page stores the tutorial as done and starts the level.
from scene_parts import *  # noqa: F401,F403

TUTORIAL_PANEL = "Tutorial/TutorialPanel"

PAGES = [
    ("Moving", "Drag the joystick at the bottom left to walk (W A S D on a keyboard). "
               "The camera follows you."),
    ("Vossa", "Vossa walks her rounds through the house. If she sees you she hunts you, "
              "and if she reaches you the level is lost."),
    ("Hiding", "Walk under a bed or a table, or into a wardrobe, and press Hide. "
               "Once you are out of sight she loses you: press Come out when she has gone."),
    ("Noise", "Vases, chairs and buckets make noise when you bump into them. "
              "She hears it from far away, so step around them."),
    ("Goals", "The instructions at the top tell you what to do. Spinning markers show the "
              "places, and the buttons on the right appear when you can pick up or push."),
]

def page(index, heading, text):
    last = index + 1 == len(PAGES)
    ok = button("OK", "Play" if last else "Next", (0, -200),
                [call(GM, "GameManagerMaster.PlayClickSound"), call(TUTORIAL_PANEL, "Tutorials.tutorialOk")])
    return ui(f"Page{index + 1}", rect((0, 0), (1, 1), (0, 0), (0, 0)), children=[
        label("Title", "HOW TO PLAY", rect(CENTRE, CENTRE, (0, 200), (900, 90)), 48, (1, 0.85, 0.3, 1)),
        label("Heading", heading, rect(CENTRE, CENTRE, (0, 80), (900, 60)), 36, (0.9, 0.9, 0.9, 1)),
        label("Text", text, rect(CENTRE, CENTRE, (0, -30), (1000, 150)), 28),
        label("Count", f"{index + 1} / {len(PAGES)}", rect(CENTRE, CENTRE, (0, -120), (200, 40)), 22,
              (0.7, 0.7, 0.7, 1)),
        ok], active=False)

# The director shows the panel when a new player starts the first level; the
# panel's Tutorials shows page 1 as it comes on (its first confirmation), and
# every page's button confirms the next.
tutorial = obj("Tutorial", [{"type": "Canvas", "sortOrder": 11}], layer=5, children=[
    ui("TutorialPanel", rect((0, 0), (1, 1), (0, 0), (0, 0)),
       [{"type": "Image", "color": [0, 0, 0, 0.8]},
        {"type": "Tutorials", "tutorialPanel": TUTORIAL_PANEL, "levelManager": LM},
        {"type": "SceneEvents", "onEnable": [call(TUTORIAL_PANEL, "Tutorials.tutorialOk")]}],
       # Its children are the pages and nothing else: the pages are counted.
       [page(i, h, t) for i, (h, t) in enumerate(PAGES)], active=False),
])
