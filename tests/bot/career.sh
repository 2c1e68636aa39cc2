#!/bin/sh
# The headless career from a first launch on each seed given: every level's line,
# and the run must end won (exit 0). Usage: career.sh VOSSA_HOUSE SEED...
app=$1
shift
for seed in "$@"; do
    d=$(mktemp -d) || exit 1
    "$app" --headless --autoplay --seed "$seed" --data-dir "$d"
    r=$?
    rm -rf "$d"
    if [ $r -ne 0 ]; then
        echo "seed $seed: the career was not won (exit $r)"
        exit 1
    fi
done
