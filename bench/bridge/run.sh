#!/usr/bin/env bash
# window.external through the browser control on the real engine (1,000 property reads and
# 1,000 method calls, timed in the page) next to the channel's floor: a minimal WebKitGTK program
# whose page makes 1,000 synchronous requests to a bare custom URI scheme. Five runs of each,
# medians. Target: each within 1.3 x the floor.
set -euo pipefail
. "$(dirname "$0")/../screen-setup.sh"
start_virtual_screen
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

get() { sed -E "s/.*$1=([0-9.]+).*/\1/" <<<"$2"; }
gets=()
calls=()
floors=()
ratios=()
# Each run measures the program and the floor one right after the other; the ratio is taken per
# run, so that a slow moment of the machine weighs on both sides of it.
for run in 1 2 3 4 5; do
    out=$("$bin/tarnwick-bench-bridge")
    floor=$("$bin/tarnwick-bench-bridge-floor")
    gets+=("$(get get_us "$out")")
    calls+=("$(get call_us "$out")")
    floors+=("$(get floor_us "$floor")")
    ratios+=("$(echo "g = ${gets[-1]}; c = ${calls[-1]}; if (c > g) g = c; g / ${floors[-1]}" | bc -l)")
    echo "run $run: $out $floor"
done
median() { sort -g | sed -n 3p; }
get_us=$(printf '%s\n' "${gets[@]}" | median)
call_us=$(printf '%s\n' "${calls[@]}" | median)
floor_us=$(printf '%s\n' "${floors[@]}" | median)
ratio=$(printf '%s\n' "${ratios[@]}" | median)
echo "target: ratio <= 1.3 (per run, the slower of get and call against the floor; the median run)"
printf 'bench bridge: get_us=%s call_us=%s floor_us=%s ratio=%.3f\n' "$get_us" "$call_us" "$floor_us" "$ratio"
