#!/usr/bin/env bash
# Kills a saving game N times at random moments (SIGKILL: no clean-up of any
# kind) and reloads its saves after each kill: they must load cleanly, never
# hold less than the game had reported saved, and leave no temporary file.
#   tests/tools/kill-test.sh N [prefs_writer]
set -uo pipefail
n=${1:?usage: kill-test.sh N [prefs_writer]}
here=$(cd "$(dirname "$0")" && pwd)
writer=${2:-$here/../../build/debug/tests/tools/prefs_writer}
[[ -x $writer ]] || { echo "no prefs_writer at $writer (build the prefs_writer target)"; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vh-kill-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
floor=0         # the least the saves may hold: what the game reported saved
mid_save=0      # kills that left a temporary file behind (a save cut short)
for ((i = 1; i <= n; i++)); do
    : >"$work/saved"
    "$writer" "$data" >"$work/saved" 2>"$work/writer.err" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 400)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    if ((status != 137)); then
        echo "kill $i: the writer ended by itself (status $status): $(cat "$work/writer.err")"
        exit 1
    fi
    reported=$(tail -n 1 "$work/saved")
    [[ $reported =~ ^[0-9]+$ ]] && ((reported > floor)) && floor=$reported
    compgen -G "$data/prefs.json.tmp*" >/dev/null && ((mid_save++))
    if ! counter=$("$writer" --check "$data" "$floor" 2>"$work/check.err"); then
        echo "kill $i: the reload failed:"
        cat "$work/check.err"
        exit 1
    fi
    floor=$counter
done
echo "$n kills: every reload loaded cleanly and never went backwards (counter $floor;" \
     "$mid_save kills landed inside a save)"
