# Builders shared by the level scene's parts: objects, colliders, volumes, bindings
# and canvas widgets, as the JSON the scene loader reads.

def obj(name, comps=None, children=None, pos=None, rot=None, scale=None, tag=None, layer=None, active=True):
    o = {"name": name}
    if tag: o["tag"] = tag
    if layer is not None: o["layer"] = layer
    if not active: o["active"] = False
    t = {}
    if pos is not None: t["position"] = pos
    if rot is not None: t["rotation"] = {"euler": rot}
    if scale is not None: t["scale"] = scale
    if t: o["transform"] = t
    o["components"] = comps or []
    if children: o["children"] = children
    return o

def mesh(kind, color):
    return {"type": "MeshRenderer", "mesh": kind, "color": color}

def solid(name, pos, size, color, tag=None, layer=None, material=None):
    renderer = mesh("Box", color)
    if material: renderer["material"] = material
    return obj(name, [{"type": "BoxCollider"}, renderer], pos=pos, scale=size, tag=tag, layer=layer)

def volume(name, pos, size, comps, children=None, tag=None, active=True):
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": size}] + comps,
               children, pos=pos, tag=tag, active=active)

def call(target, method, args=None):
    b = {"target": target, "call": method}
    if args is not None: b["args"] = args
    return b

PLAYER = "Player"
GM = "GameManager"
LM = "LevelManager"
WALL_H = 3.0
WALL_T = 0.2
WALL = [0.82, 0.78, 0.7, 1]
HOUSE_MATERIALS = ["HouseWall", "HouseFloor", "HouseStairs"]  # content/materials.json
FLOOR = [0.55, 0.45, 0.35, 1]

# ---- User interface ------------------------------------------------------------------------
def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def ui(name, r, comps=None, children=None, active=True):
    return obj(name, [r] + (comps or []), children, layer=5, active=active)

def label(name, text, r, size=28, color=(1, 1, 1, 1)):
    return ui(name, r, [{"type": "Text", "text": text, "fontSize": size, "color": list(color),
                         "alignment": "MiddleCenter"}])

FULL = ((0, 0), (1, 1), (0, 0), (0, 0))
CENTRE = (0.5, 0.5)

def button(name, text, pos, handlers, size=(220, 70), anchor=CENTRE, active=True, sprite="button"):
    return ui(name, rect(anchor, anchor, pos, size),
              [{"type": "Image", "sprite": sprite},
               {"type": "Button", "interactable": True, "onClick": handlers}],
              [label("Label", text, rect((0, 0), (1, 1), (0, 0), (0, 0)), 26, (0.1, 0.1, 0.1, 1))],
              active=active)

def gm_button(name, text, pos, method, **kw):
    return button(name, text, pos, [call(GM, f"GameManagerMaster.{method}")], **kw)

def window(name, title, buttons, active=False, extra=None):
    # Nearly opaque: an open window hides the HUD below it.
    return ui(name, rect((0, 0), (1, 1), (0, 0), (0, 0)),
              [{"type": "Image", "color": [0.02, 0.02, 0.05, 0.93]}],
              [label("Title", title, rect(CENTRE, CENTRE, (0, 150), (900, 90)), 48, (1, 0.85, 0.3, 1))]
              + (extra or []) + buttons, active=active)

def bar(name, pos, color, size=(400, 30), fill=1, active=True, anchor=(0.5, 1)):
    """A bar on the HUD: a dark frame and its fill image (child "Fill")."""
    return ui(name, rect(anchor, anchor, pos, size), [{"type": "Image", "color": [0, 0, 0, 0.5]}],
              [ui("Fill", rect((0, 0), (1, 1), (0, 0), (-4, -4)),
                  [{"type": "Image", "color": color,
                    "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": fill}}])], active=active)
