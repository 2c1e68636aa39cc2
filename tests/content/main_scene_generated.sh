#!/bin/sh
# Runs tools/gen_mainscene.py on a copy of tools/ and content/ and compares what
# it writes with content/scenes/MainScene.json, so a hand edit of the scene or a
# generator change without its scene fails here.
root=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/tools" "$root/content" "$tmp/" || exit 1
rm -f "$tmp/content/scenes/MainScene.json"
python3 "$tmp/tools/gen_mainscene.py" || { echo "gen_mainscene.py failed"; exit 1; }
if ! cmp -s "$tmp/content/scenes/MainScene.json" "$root/content/scenes/MainScene.json"; then
  echo "content/scenes/MainScene.json is not what tools/gen_mainscene.py writes:"
  diff "$root/content/scenes/MainScene.json" "$tmp/content/scenes/MainScene.json" | head -20
  echo "run: python3 tools/gen_mainscene.py"
  exit 1
fi
