#!/bin/sh
# The bot breaks when the game breaks: in a copy of the content folder the
# fridge's pick-up of level 2 is moved into the kitchen's west wall. The career
# must end lost (exit 1), and the report must name level 2 and what stopped it.
# Usage: broken_level.sh VOSSA_HOUSE CONTENT_DIR
app=$1
content=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content" && mkdir "$work/data" || exit 1
python3 - "$work/content/scenes/MainScene.json" <<'PY' || exit 1
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
def child(node, name):
    return next(c for c in node.get("children", []) if c["name"] == name)
director = next(o for o in scene["objects"] if o["name"] == "LevelManager")
fridge = child(child(child(director, "Level2"), "Stage0"), "Fridge")
fridge["transform"]["position"] = [0, 1, 6]  # inside the west wall
json.dump(scene, open(path, "w"))
PY
"$app" --headless --autoplay --seed 1 --data-dir "$work/data" --content "$work/content" >"$work/out" 2>&1
r=$?
cat "$work/out"
[ $r -eq 1 ] || { echo "expected exit 1 (the career lost), got $r"; exit 1; }
grep -q "^level  2  lost" "$work/out" || { echo "no lost line for level 2"; exit 1; }
grep -q "autoplay: level 2 (food from the fridge) not won in 5 tries; the last: stuck: no way to LevelManager/Level2/Stage0/Fridge/Stand" "$work/out" ||
    { echo "the failure does not name level 2 and the fridge"; exit 1; }
