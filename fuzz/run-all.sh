#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), one after another, and
# sums up: a target that finds a crash or a hang leaves its input under
# <build>/artifacts/<target>/ and makes this script fail.
#   fuzz/run-all.sh [-j N] [SECONDS] [build folder, default build/fuzz]
# -j N: parallel compiles of the build (else VH_FUZZ_JOBS, CMAKE_BUILD_PARALLEL_LEVEL, 4)
set -uo pipefail
if [[ ${1:-} == -j ]]; then export VH_FUZZ_JOBS=$2; shift 2
elif [[ ${1:-} == -j* ]]; then export VH_FUZZ_JOBS=${1#-j}; shift; fi
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-$here/../build/fuzz}
cxx=$(command -v clang++-14 || command -v clang++ || true)
failed=()
mkdir -p "$build/logs"
for src in "$here"/*_fuzz.cpp; do
    target=$(basename "$src" .cpp)
    echo "== $target: $seconds s"
    bash "$here/run-fuzz.sh" "$cxx" "$build" "$target" -1 "$seconds" >"$build/logs/$target.log" 2>&1
    rc=$?
    if ((rc != 0)); then
        if ((rc == 77)); then echo "no clang++: skipped"; exit 77; fi
        failed+=("$target")
        tail -n 30 "$build/logs/$target.log"
    fi
    grep -E "^(#[0-9]+\s+DONE|stat::number_of_executed_units|stat::peak_rss_mb)|cov: " "$build/logs/$target.log" | tail -n 3
done
if ((${#failed[@]})); then
    echo "failed: ${failed[*]} (logs: $build/logs/<target>.log)"
    exit 1
fi
echo "every target ran $seconds s without a finding"
