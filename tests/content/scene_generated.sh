#!/bin/sh
# Runs a scene generator (tools/GENERATOR) on a copy of tools/ and content/ and
# compares what it writes with content/scenes/SCENE, so a hand edit of the scene
# or a generator change without its scene fails here.
#   scene_generated.sh ROOT GENERATOR SCENE
root=$1 generator=$2 scene=$3
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/tools" "$root/content" "$tmp/" || exit 1
rm -f "$tmp/content/scenes/$scene"
python3 "$tmp/tools/$generator" || { echo "$generator failed"; exit 1; }
if ! cmp -s "$tmp/content/scenes/$scene" "$root/content/scenes/$scene"; then
  echo "content/scenes/$scene is not what tools/$generator writes:"
  diff "$root/content/scenes/$scene" "$tmp/content/scenes/$scene" | head -20
  echo "run: python3 tools/$generator"
  exit 1
fi
