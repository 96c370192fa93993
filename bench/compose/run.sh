#!/usr/bin/env bash
# The login window's layers moved together 1,000 times, the overlay's buttons changing their hover
# face 1,000 times, and the artwork decoded 100 times next to libpng's own decode. Targets: a move
# repaints nothing and costs under 0.5 ms; a hover change costs under 0.2 ms and repaints no more
# than the larger button's rectangle; the decode takes at most 1.2 times libpng's.
set -euo pipefail
build=$1
out=$("$build/bench/compose/tarnwick-bench-compose")
echo "$out"
get() { sed -E "s/.*$1=([0-9.]+).*/\1/" <<<"$out"; }
echo "targets: move_ms < 0.5 with repaints=0, decode_ratio <= 1.2, hover_ms < 0.2, hover_px <= $(get button_px)"
verdict=met
awk -v m="$(get move_ms)" -v r="$(get repaints)" -v d="$(get decode_ratio)" -v h="$(get hover_ms)" \
    -v p="$(get hover_px)" -v b="$(get button_px)" \
    'BEGIN { exit !(m < 0.5 && r == 0 && d <= 1.2 && h < 0.2 && p <= b) }' || verdict=missed
echo "targets $verdict"
echo "bench compose: move_ms=$(get move_ms) decode_ratio=$(get decode_ratio) hover_ms=$(get hover_ms) hover_px=$(get hover_px)"
