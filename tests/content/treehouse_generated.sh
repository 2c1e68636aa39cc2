#!/bin/sh
# Runs tools/gen_treehouse.py on a copy of tools/ and content/ and compares what it
# writes with content/scenes/Treehouse.json, so a hand edit of the scene or a
# generator change without its scene fails here.
root=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/tools" "$root/content" "$tmp/" || exit 1
rm -f "$tmp/content/scenes/Treehouse.json"
python3 "$tmp/tools/gen_treehouse.py" || { echo "gen_treehouse.py failed"; exit 1; }
if ! cmp -s "$tmp/content/scenes/Treehouse.json" "$root/content/scenes/Treehouse.json"; then
  echo "content/scenes/Treehouse.json is not what tools/gen_treehouse.py writes:"
  diff "$root/content/scenes/Treehouse.json" "$tmp/content/scenes/Treehouse.json" | head -20
  echo "run: python3 tools/gen_treehouse.py"
  exit 1
fi
