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
for src in "$here"/*_fuzz.cpp; do
    target=$(basename "$src" .cpp)
    echo "== $target: $seconds s"
    if ! bash "$here/run-fuzz.sh" "$cxx" "$build" "$target" -1 "$seconds" >"$build-$target.log" 2>&1; then
        rc=$?
        if [[ $rc == 77 ]]; then echo "no clang++: skipped"; exit 77; fi
        failed+=("$target")
        tail -n 30 "$build-$target.log"
    fi
    grep -E "^(#[0-9]+\s+DONE|stat::number_of_executed_units|stat::peak_rss_mb)|cov: " "$build-$target.log" | tail -n 3
done
if ((${#failed[@]})); then
    echo "failed: ${failed[*]} (logs: $build-<target>.log)"
    exit 1
fi
echo "every target ran $seconds s without a finding"
