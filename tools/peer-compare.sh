#!/usr/bin/env bash
# Our rebuild of the peer engine's physics and navigation workloads side by side
# with the peer's own run: ROUNDS alternating runs of each (the machine is shared
# and noisy, so only figures of one session compare), then the median of every
# figure and the ratio peer/ours.
#   tools/peer-compare.sh [ROUNDS]        default 3
# Needs the release peer bench (cmake --preset release && cmake --build --preset
# release --target peer_bench); PEER_DIR names the peer's workloads (default
# ../shared/peer-godot beside the checkout). Prefix taskset to pin both to cores.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
bench=build/release/bench/peer_bench
peer=${PEER_DIR:-../shared/peer-godot}
[[ -x $bench ]] || { echo "peer-compare: no $bench (build the release peer_bench)" >&2; exit 2; }
[[ -x $peer/run.sh ]] || { echo "peer-compare: no $peer/run.sh (set PEER_DIR)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((r = 1; r <= rounds; r++)); do
    echo "round $r of $rounds" >&2
    "$peer/run.sh" 2>/dev/null | grep '^RESULT' >"$work/peer$r.txt" || true
    "$bench" --benchmark_format=json >"$work/ours$r.json" 2>/dev/null
done

python3 - "$work" "$rounds" <<'PY'
import json, re, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
# our benchmark -> (the peer's RESULT name, our figure's unit as the peer reports it)
pairs = [("BM_PeerPhysicsFrame", "physics_frame_bullet", "us", "physics frame"),
         ("BM_PeerRay", "raycast_bullet", "us", "ray cast"),
         ("BM_PeerOverlap", "overlap_sphere15_bullet", "us", "sphere overlap"),
         ("BM_PeerBake", "navmesh_bake", "ms", "navmesh bake"),
         ("BM_PeerPath", "nav_path", "us", "path query")]
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds
ours, peer, counters = {}, {}, {}
for r in range(1, rounds + 1):
    for b in json.load(open(f"{work}/ours{r}.json"))["benchmarks"]:
        name = b["run_name"].split("/real_time")[0]
        ours.setdefault(name, []).append(b["real_time"] * scale[b["time_unit"]])
        for k in ("us_per_capsule", "hits", "hit_rate", "polygons", "points", "trigger_entries"):
            if k in b:
                counters.setdefault((name, k), []).append(b[k])
    for line in open(f"{work}/peer{r}.txt"):
        m = re.search(r"name=(\S+) value=(\S+)", line)
        if m:
            peer.setdefault(m.group(1), []).append(float(m.group(2)))
med = statistics.median
print(f"{'workload':16} {'ours':>12} {'peer':>12} {'peer/ours':>10}")
for mine, theirs, unit, label in pairs:
    if mine not in ours or theirs not in peer:
        print(f"{label:16} {'missing':>12}")
        continue
    o = med(ours[mine]) / scale[unit]
    p = med(peer[theirs])
    print(f"{label:16} {o:10.3f}{unit} {p:10.3f}{unit} {p / o:9.1f}x")
growth = {n: med(v) for (name, k), v in counters.items() if k == "us_per_capsule"
          for n in [name.split("/")[1]]}
if growth:
    print("growth, us per capsule: " + ", ".join(f"{n}: {growth[n]:.2f}" for n in sorted(growth, key=int)))
    if "100" in growth and "1000" in growth:
        print(f"growth 1000 vs 100: {growth['1000'] / growth['100']:.2f}x")
for (name, k), v in sorted(counters.items()):
    if k != "us_per_capsule":
        print(f"{name} {k}: {med(v):g}")
PY
