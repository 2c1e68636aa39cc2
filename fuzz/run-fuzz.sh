#!/usr/bin/env bash
# Builds the fuzz project (its build folder is kept, so only changed sources are
# rebuilt) and runs one target over its seed corpus for a bounded time.
#   run-fuzz.sh <clang++> <build folder> <target> [runs] [seconds]
# runs -1: no bound but the time. Extra libFuzzer flags of a target, such as
# -max_len, are the lines of fuzz/<target>.options.
# Exits 77 (ctest's skip code) when there is no clang++.
# Parallel compiles of the build: VH_FUZZ_JOBS or CMAKE_BUILD_PARALLEL_LEVEL.
set -euo pipefail
cxx=$1 build=$2 target=$3 runs=${4:-3000} seconds=${5:-60}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z $cxx ]] || ! command -v "$cxx" >/dev/null 2>&1; then
    echo "no clang++ found: fuzz target $target skipped"
    exit 77
fi
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx"
fi
# CMAKE_BUILD_PARALLEL_LEVEL is what cmake --build itself honours; 4 suits a shared machine.
jobs=${VH_FUZZ_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-4}}
cmake --build "$build" --target "$target" -j "$jobs"

# New inputs go to the first folder, so the seed corpus in the source tree stays as committed.
work=$build/corpus-work/$target
artifacts=$build/artifacts/$target/
mkdir -p "$work" "$artifacts"
# libFuzzer's own failure status is 77, which ctest would take for a skip.
args=(-runs="$runs" -max_total_time="$seconds" -artifact_prefix="$artifacts" -print_final_stats=1
      -error_exitcode=1 -timeout_exitcode=1)
if [[ -f $here/$target.dict ]]; then args+=(-dict="$here/$target.dict"); fi
if [[ -f $here/$target.options ]]; then
    while read -r flag; do [[ -n $flag && $flag != \#* ]] && args+=("$flag"); done <"$here/$target.options"
fi
exec "$build/$target" "${args[@]}" "$work" "$here/corpus/$target"
