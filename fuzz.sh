#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a while:
#   ./fuzz.sh --list          the target names, one a line
#   ./fuzz.sh NAME SECONDS [OPTION...]
#                             fuzzes NAME for SECONDS, passing the libFuzzer options on
# The run starts from the seeds in fuzz/corpus/NAME, copied into build-fuzz/corpus/NAME (which
# keeps what the fuzzer adds between runs), and uses fuzz/NAME.dict when there is one. Crashing
# inputs go to build-fuzz/crashes/NAME/. Exits non-zero when the fuzzer found a crash; the last
# line is "fuzz NAME: runs=N cov=C ft=F corpus=U crashes=K". FUZZ_JOBS sets the build's
# parallelism (2 by default).
set -euo pipefail
cd "$(dirname "$0")"

targets() {
    local file
    for file in fuzz/*.cpp; do
        basename "$file" .cpp
    done
}

usage() {
    echo "usage: ./fuzz.sh --list | ./fuzz.sh NAME SECONDS [OPTION...], with NAME one of: $(targets | tr '\n' ' ')" >&2
    exit 2
}

if [ "${1:-}" = "--list" ]; then
    targets
    exit 0
fi
name=${1:-}
seconds=${2:-}
if [ -z "$name" ] || [ ! -f "fuzz/$name.cpp" ] || [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    usage
fi
shift 2

. tools/packages.sh
require_packages "${FUZZ_PACKAGES[@]}"

build="build-fuzz"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DTARNWICK_FUZZ=ON >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-2}" --target "$name"

corpus=$build/corpus/$name
crashes=$build/crashes/$name
log=$build/logs/$name.log
mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
cp -r fuzz/corpus/"$name"/. "$corpus"/
chmod -R u+w "$corpus"

options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$crashes/")
[ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
options+=("$@")

before=$(find "$crashes" -type f | sort)
# Each distinct allocation stack is kept for the whole run. Below the system's JSON and C++
# libraries, built without frame pointers, the quick unwinding reads garbage and nearly every
# allocation's stack is new: the memory grows by hundreds of megabytes a minute. Only the two
# innermost frames are recorded while fuzzing; running the target on a crash file alone gives the
# full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=2}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
status=0
"$build/fuzz/$name" "${options[@]}" "$corpus" 2>&1 | tee "$log" || status=$?

new=$(comm -13 <(echo "$before") <(find "$crashes" -type f | sort) | sed '/^$/d')
found=$(echo -n "$new" | grep -c '' || true)
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
if [ -z "$runs" ]; then
    # No final statistics after a crash: the last progress line tells how far it got.
    runs=$(grep -oE '^#[0-9]+' "$log" | tail -n1 | tr -d '#')
fi
cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n1 | cut -d' ' -f2)
ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -n1 | cut -d' ' -f2)
units=$(find "$corpus" -type f | wc -l)
if [ "$found" -gt 0 ]; then
    echo "Crashing inputs (reproduce, with full stacks, by $build/fuzz/$name FILE):"
    echo "$new" | sed 's/^/  /'
fi
echo "fuzz $name: runs=${runs:-0} cov=${cov:-0} ft=${ft:-0} corpus=$units crashes=$found"
if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
    exit 1
fi
