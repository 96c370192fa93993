#!/usr/bin/env bash
# A 256 MiB launcher served from 127.0.0.1, fetched by the hand-off's download (which makes the
# file durable on the disk before it moves it into place), by curl -o, and by curl -o followed by
# a sync of the file it wrote: one of each first, not counted, then runs of each taking
# turns (nine of each). Compares the median times and reports the download's peak memory growth,
# the HTTP library already open (the program opens it at its first transfer; what opening it took
# is reported apart, library_mib). Targets: ratio (curl -o / download) >= 0.9, ratio_durable
# (curl -o and sync / download) >= 1.0, growth < 8 MiB.
set -euo pipefail
build=$1
bin=$build/bench/download
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

size_mib=256
head -c $((size_mib * 1024 * 1024)) /dev/urandom > "$work/launcher.bin"
"$bin/tarnwick-bench-file-server" "$work/launcher.bin" "$work/port" &
server_pid=$!
for _ in $(seq 1 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")
url="http://127.0.0.1:$port/vondoqiv/qiv_web/orvane_quorn_launch_1.exe"

median() { sort -g | sed -n 5p; }

# The served file is in the page cache after the first transfer; the clients then take turns, so
# that neither profits from the other's leftovers.
ours=()
growth=()
library=()
theirs=()
durable=()
timed() {
    local start end
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
curl_sync() { curl -s -o "$work/curl.bin" "$url" && sync "$work/curl.bin"; }
for run in $(seq 0 9); do
    label="run $run"
    ((run > 0)) || label="warm-up"
    dir="$work/ours$run"
    mkdir "$dir"
    cp "$bin/tarnwick-bench-download" "$dir/login"
    out=$(cd "$dir" && ./login "$url")
    cmp -s "$work/launcher.bin" "$dir/orvane_quorn_launch.exe" || { echo "download $run differs from the served file" >&2; exit 1; }
    rm -rf "$dir"
    t_curl=$(timed curl -s -o "$work/curl.bin" "$url")
    rm -f "$work/curl.bin"
    t_durable=$(timed curl_sync)
    rm -f "$work/curl.bin"
    echo "$label: this code $out; curl -o seconds=$t_curl; curl -o and sync seconds=$t_durable"
    ((run > 0)) || continue
    ours+=("$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$out")")
    growth+=("$(sed -E 's/.*rss_growth_kib=(-?[0-9]+).*/\1/' <<<"$out")")
    library+=("$(sed -E 's/.*library_kib=(-?[0-9]+).*/\1/' <<<"$out")")
    theirs+=("$t_curl")
    durable+=("$t_durable")
done

ours_median=$(printf '%s\n' "${ours[@]}" | median)
theirs_median=$(printf '%s\n' "${theirs[@]}" | median)
durable_median=$(printf '%s\n' "${durable[@]}" | median)
peak_kib=$(printf '%s\n' "${growth[@]}" | sort -g | tail -n 1)
ratio=$(echo "$theirs_median / $ours_median" | bc -l)
ratio_durable=$(echo "$durable_median / $ours_median" | bc -l)
growth_mib=$(echo "$peak_kib / 1024" | bc -l)
library_mib=$(echo "$(printf '%s\n' "${library[@]}" | median) / 1024" | bc -l)
printf 'throughput: this code %.0f MiB/s, curl -o %.0f MiB/s, curl -o and sync %.0f MiB/s\n' \
    "$(echo "$size_mib / $ours_median" | bc -l)" "$(echo "$size_mib / $theirs_median" | bc -l)" \
    "$(echo "$size_mib / $durable_median" | bc -l)"
echo "goals: ratio >= 0.9, ratio_durable >= 1.0, rss_growth_mib < 8"
(($(echo "$ratio >= 0.9" | bc))) || printf 'goal missed: ratio %.3f < 0.9\n' "$ratio"
(($(echo "$ratio_durable >= 1.0" | bc))) || printf 'goal missed: ratio_durable %.3f < 1.0\n' "$ratio_durable"
(($(echo "$growth_mib < 8" | bc))) || printf 'goal missed: rss_growth_mib %.2f >= 8\n' "$growth_mib"
printf 'bench download: ratio=%.3f ratio_durable=%.3f rss_growth_mib=%.2f library_mib=%.2f\n' \
    "$ratio" "$ratio_durable" "$growth_mib" "$library_mib"
