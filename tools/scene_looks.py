# How the level scene's characters look: a CharacterLook on each figure's model,
# the renderer draws it in place of the model's capsule. The four player looks are
# the showroom's too (content/scenes/InAppPurchase.json).

def look(**fields):
    return {"type": "CharacterLook", **fields}

SKIN = [[0.96, 0.8, 0.66, 1], [0.78, 0.56, 0.4, 1], [0.55, 0.37, 0.25, 1], [0.9, 0.72, 0.58, 1]]

PLAYER_LOOKS = [
    # Short hair, a yellow hoodie and blue jeans.
    look(figure="Child", height=1.4, skin=SKIN[0], hair=[0.35, 0.2, 0.1, 1], hairStyle="Short",
         outfit="Hoodie", top=[0.98, 0.75, 0.12, 1], bottom=[0.2, 0.32, 0.62, 1], shoes=[0.9, 0.9, 0.92, 1]),
    # A ponytail and red dungarees over a white shirt.
    look(figure="Child", height=1.45, build=0.9, skin=SKIN[3], hair=[0.75, 0.45, 0.15, 1], hairStyle="Ponytail",
         outfit="Dungarees", top=[0.95, 0.95, 0.92, 1], bottom=[0.85, 0.15, 0.2, 1], accent=[0.95, 0.95, 0.92, 1],
         shoes=[0.2, 0.2, 0.25, 1]),
    # Curly hair, a striped green jumper.
    look(figure="Child", height=1.35, build=1.1, skin=SKIN[2], hair=[0.08, 0.06, 0.05, 1], hairStyle="Curly",
         outfit="Striped", top=[0.2, 0.7, 0.35, 1], accent=[0.95, 0.95, 0.85, 1], bottom=[0.3, 0.25, 0.2, 1],
         shoes=[0.85, 0.3, 0.1, 1]),
    # A cap and a bright blue raincoat.
    look(figure="Child", height=1.5, build=0.95, skin=SKIN[1], hair=[0.2, 0.12, 0.08, 1], hairStyle="Cap",
         outfit="Raincoat", top=[0.1, 0.6, 0.95, 1], accent=[0.95, 0.3, 0.6, 1], bottom=[0.15, 0.15, 0.2, 1],
         shoes=[0.95, 0.85, 0.1, 1]),
]

VOSSA = look(figure="Vossa", height=1.95, build=0.95, skin=[0.86, 0.86, 0.8, 1], hair=[0.62, 0.62, 0.62, 1],
             hairStyle="Bun", outfit="Dress", top=[0.13, 0.09, 0.14, 1], accent=[0.3, 0.22, 0.3, 1],
             bottom=[0.1, 0.08, 0.1, 1], shoes=[0.08, 0.07, 0.07, 1], hunch=25, glowingEyes=True, lantern=True)
PRINCIPAL = look(figure="Adult", height=1.85, skin=SKIN[0], hair=[0.3, 0.3, 0.32, 1], hairStyle="Short",
                 outfit="Suit", top=[0.2, 0.22, 0.3, 1], accent=[0.95, 0.95, 0.95, 1], bottom=[0.2, 0.22, 0.3, 1],
                 shoes=[0.08, 0.06, 0.05, 1], glasses=True)
FRIENDS = [
    look(figure="Child", height=1.38, skin=SKIN[1], hair=[0.1, 0.07, 0.05, 1], hairStyle="Short", outfit="Plain",
         top=[0.55, 0.35, 0.8, 1], bottom=[0.25, 0.25, 0.3, 1], shoes=[0.9, 0.9, 0.9, 1]),
    look(figure="Child", height=1.42, build=0.9, skin=SKIN[0], hair=[0.9, 0.75, 0.35, 1], hairStyle="Ponytail",
         outfit="Hoodie", top=[0.3, 0.8, 0.75, 1], bottom=[0.35, 0.3, 0.45, 1], shoes=[0.3, 0.3, 0.35, 1]),
]
BULLY = look(figure="Child", height=1.55, build=1.3, skin=SKIN[3], hair=[0.15, 0.1, 0.06, 1], hairStyle="Cap",
             outfit="Hoodie", top=[0.8, 0.1, 0.1, 1], accent=[0.15, 0.15, 0.15, 1], bottom=[0.2, 0.2, 0.22, 1],
             shoes=[0.1, 0.1, 0.1, 1])
POLICE = look(figure="Adult", height=1.82, build=1.1, skin=SKIN[1], hair=[0.1, 0.08, 0.06, 1], hairStyle="Cap",
              outfit="Uniform", top=[0.1, 0.14, 0.35, 1], accent=[0.05, 0.06, 0.12, 1], bottom=[0.08, 0.1, 0.25, 1],
              shoes=[0.05, 0.05, 0.05, 1])

def _find(node, path):
    head, _, rest = path.partition("/")
    for ch in node.get("children", []):
        if ch["name"] == head:
            return _find(ch, rest) if rest else ch
    return None

def _all(nodes):
    for n in nodes:
        yield n
        yield from _all(n.get("children", []))

def dress(objects):
    """Puts the looks on the characters of the level scene (a list of root objects)."""
    root = {"children": objects}
    def wear(path, l):
        node = _find(root, path)
        assert node is not None, path
        node["components"].append(dict(l))
    # The player's looks are on his body's variants, one per showroom character (scene_fighting).
    wear("Vossa/Model", VOSSA)
    friend = 0
    for n in _all(objects):
        kids = {c["name"]: c for c in n.get("children", [])}
        model = kids.get("Model")
        if n["name"] == "Principal" and model: model["components"].append(dict(PRINCIPAL))
        elif n["name"].startswith("Friend") and model:
            model["components"].append(dict(FRIENDS[friend % 2]))
            friend += 1
        elif n["name"].startswith("Bully") and model: model["components"].append(dict(BULLY))
        elif n["name"].startswith("Police") and any(c.get("type") == "StatusC" for c in n["components"]):
            n["components"].append(dict(POLICE))
