#!/bin/sh
# The autoplay bot's win rate per career level over many seeds (not a CI check):
# each seed plays the headless career from a fresh data folder; a level's rate is
# its won tries over all its tries. Usage: tools/bot-win-rate.sh [SEEDS] [JOBS]
# (SEEDS 20, JOBS 4). Builds nothing: it runs build/release/app/vossa-house
# (VH_APP overrides it) on the source tree's content (VH_CONTENT overrides it).
cd "$(dirname "$0")/.." || exit 1
app=${VH_APP:-build/release/app/vossa-house}
seeds=${1:-20}
jobs=${2:-4}
[ -x "$app" ] || { echo "no $app: build the release preset first"; exit 2; }
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
content=${VH_CONTENT:-content}
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c '
    d=$(mktemp -d); "$1" --headless --autoplay --seed {} --data-dir "$d" --content "$3" > "$2/{}.txt" 2>&1; rm -rf "$d"' \
    sh "$app" "$out" "$content"
cat "$out"/*.txt | awk -v seeds="$seeds" -v dir="$out" '
    /^level / { n = $2; won[n] += ($3 == "won"); tries[n] += ($3 == "won") + $13; secs[n] += $4; played[n]++ }
    /^career / { if ($2 == "won:") careers++; sub(/.*\(/, ""); sub(/ s wall\)/, ""); wall += $0 }
    END {
        printf "level  win rate      tries  seeds reached  mean s\n"
        for (n = 1; n <= 10; n++)
            if (played[n]) printf "%5d  %5.1f %%  %5d/%-5d  %6d  %10.1f\n", n, 100 * won[n] / tries[n], won[n], tries[n], played[n], secs[n] / played[n]
            else printf "%5d  not reached\n", n
        printf "careers won: %d of %d seeds; mean wall %.1f s a career\n", careers, seeds, wall / seeds
    }'
