#!/usr/bin/env bash
# The login page, the hand-off and memory, on a virtual screen (Xvfb with xcompmgr) against the
# demo login site on 127.0.0.1:8047: ten runs of the program alternated with ten of a minimal
# WebKitGTK program showing the same page at the same place (one run of each first, not counted).
#   page: from process start until the page's login button shows its gold at (1100, 679) on the
#     screen, watched from outside. Target: the program's median within 1.3 x the floor's.
#   memory: once the page is shown and the memory of the process and all its descendants (the
#     web engine's processes) has held within 1 % for five samples: the distinct physical pages
#     they map, their Pss as if nothing else shared their pages. The sum of their smaps_rollup
#     Pss is printed too, but it drops by a third whenever another WebKitGTK program runs on the
#     machine (the libraries' pages are then shared), so it is no fair comparison on a shared
#     machine. Target: the program's median within 1.1 x the floor's.
#   hand-off: a login typed on the program's page, from the program receiving the page's
#     AppLogin call to the game launcher's start (a stand-in beside the program that reads the
#     clock first thing). The call is seen as the program's login log, log.txt in its working
#     folder, being created: the first thing the call does. Not in it: the call's way from the
#     page into the program (about 0.3 ms, see bench bridge) and the watcher's wake-up after the
#     log's creation (the watcher runs at real-time priority where it may, to keep that short).
#     Target: median under 10 ms. Printed beside it, as an upper bound of the whole way: from
#     the demo site having written its answer to the login request to the launcher's start; it
#     holds the page's own 50 ms pause, which lets its "logging in" message show before the call.
#     The program must end with code 16 after each login.
# Each run has a fresh working folder and a fresh XDG_DATA_HOME (no cookies or saved account
# carry over); XDG_CACHE_HOME is kept across the runs of each side, one per side: warm, as on a
# user's second start, and alike for both sides (the page itself is served with no-store).
# The program turns WebKitGTK's DMA-BUF renderer off for itself; the floor runs with it off too,
# so that both draw the page the same way (with it on, the floor is slower and larger here).
set -euo pipefail
. "$(dirname "$0")/../screen-setup.sh"

url=http://127.0.0.1:8047/client/
button=(1100 679)
button_colour=E2B257
account_ring=(1200 441)
account_field_focused() { [ "$(screen_colour "${account_ring[@]}")" = E0B25C ]; }

fail() {
    echo "bench login cannot run: $*" >&2
    exit 1
}

start_virtual_screen || fail "no virtual screen"
export WEBKIT_DISABLE_DMABUF_RENDERER=1
# The program alone in a folder, with the stand-in launcher beside it as the game launcher.
mkdir -p "$work/program" "$work/site" "$work/cache/program" "$work/cache/floor"
cp "$build/tarnwick-login" "$work/program/tarnwick-login"
cp "$bin/tarnwick-bench-launcher" "$work/program/orvane_quorn_launch.exe"
site_log=$work/site.log
: >"$site_log"
"$build/tools/demo-site/tarnwick-demo-site" --port 8047 --root "$work/site" --log "$site_log" >/dev/null &
pids+=($!)
site_up() { curl -fs -o /dev/null "$url"; }
wait_until 10 site_up || fail "the demo site did not start on 127.0.0.1:8047"
# The pointer off both windows: over the login button the page draws it brighter.
xdotool mousemove 5 5

# Samples the memory of PID and its descendants; true once five samples in a row were within 1 %
# of the first of them.
memory_settled() {
    local sample pss_field alone_field pids_field
    sample=$("$bin/tarnwick-bench-memory" "$1") || return 1
    read -r pss_field alone_field pids_field <<<"$sample"
    pss_now=${pss_field#pss_kib=}
    alone_now=${alone_field#alone_kib=}
    family_ids=${pids_field#pids=}
    family_ids=${family_ids//,/ }
    if ((100 * (alone_now > alone_base ? alone_now - alone_base : alone_base - alone_now) <= alone_base)); then
        steady=$((steady + 1))
    else
        alone_base=$alone_now
        steady=0
    fi
    ((steady >= 5))
}
# Sets `alone` and `pss` (KiB) once the memory of PID's family has settled, and `family_ids`
# (the processes that were measured).
measure_memory() {
    alone_base=0 steady=0 alone_now=0 pss_now=0
    wait_until 15 memory_settled "$1" || echo "note: the memory of $2 did not settle, taking its last sample" >&2
    alone=$alone_now pss=$pss_now
    ((alone > 0)) || fail "the memory of $2 cannot be read (pagemap's frames need root)"
}
all_gone() {
    local p
    for p in $family_ids; do kill -0 "$p" 2>/dev/null && return 1; done
    return 0
}
realtime=()
chrt -f 1 true 2>/dev/null && realtime=(chrt -f 1)
# Drops an ended process from `pids`, so that the cleanup never signals an id used again since.
forget() {
    local kept=() p
    for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
    pids=("${kept[@]}")
}
has_line() { grep -q "^$1" "$2" 2>/dev/null; }
value_of() { sed -n "s/^$1=\([^ ]*\).*/\1/p" "$2"; }

# Starts PROGRAM [ARG...] under the observer in the run's folder, and waits for its page; sets
# `shown_ms`, `program` (its id) and `observer`.
observe() {
    (cd "$run_dir" && exec "$bin/tarnwick-bench-page-observer" "${button[@]}" "$button_colour" 8 "$@" >"$run_dir/observed" 2>&1) &
    observer=$!
    pids+=("$observer")
    wait_until 30 has_line shown_ms= "$run_dir/observed" ||
        fail "the page did not show: $(cat "$run_dir/observed")"
    shown_ms=$(value_of shown_ms "$run_dir/observed")
    program=$(sed -n 's/.* pid=//p' "$run_dir/observed")
}
# Waits for the observed program to end and for its family to go; sets `exit_status`.
finish() {
    wait_until 30 has_line exit= "$run_dir/observed" || fail "the program did not end"
    exit_status=$(value_of exit "$run_dir/observed")
    wait "$observer" || fail "the observer failed: $(cat "$run_dir/observed")"
    forget "$observer"
    wait_until 10 all_gone || fail "the processes of $1 did not end"
}

run_program() {
    run_dir=$work/run-program-$1
    mkdir -p "$run_dir/data"
    XDG_DATA_HOME=$run_dir/data XDG_CACHE_HOME=$work/cache/program \
        TARNWICK_BENCH_LAUNCH_RECORD=$run_dir/launched observe "$work/program/tarnwick-login"
    measure_memory "$program" "the program"
    "${realtime[@]}" "$bin/tarnwick-bench-first-open" "$run_dir" log.txt 30 >"$run_dir/opened" &
    pids+=($!)
    local watcher=$! answered
    wait_until 5 has_line watching "$run_dir/opened" || fail "the log watcher did not start"
    answered=$(wc -l <"$site_log")
    # The page puts the caret in its account field (its focus ring shows it); from there on only
    # keys, which the engine takes in their order (a click may overtake keys typed before it).
    wait_until 10 account_field_focused || fail "the page's account field has no focus"
    xdotool type --delay 15 bench
    xdotool key Tab
    xdotool type --delay 15 tarnwick
    xdotool key Return mousemove 5 5
    finish "the program"
    [ "$exit_status" = 16 ] || fail "the program ended with '$exit_status' after a login, expected 16"
    wait "$watcher" || fail "the program's login log was not created"
    forget "$watcher"
    [ -s "$run_dir/launched" ] || fail "the launcher was not started"
    [[ "$(sed -n 2p "$run_dir/launched")" == ,id^* ]] || fail "the launcher got '$(sed -n 2p "$run_dir/launched")'"
    local called launched response
    called=$(value_of us "$run_dir/opened")
    launched=$(sed -n 1p "$run_dir/launched")
    response=$(tail -n +$((answered + 1)) "$site_log" | awk '$2 == "POST" && $3 == "/client/login" && $4 == 200 { t = $1 } END { print t }')
    [ -n "$response" ] || fail "the site logged no answered login"
    handoff_ms=$(echo "($launched - $called) * 1000" | bc -l)
    response_ms=$(echo "($launched - $response) * 1000" | bc -l)
}

run_floor() {
    run_dir=$work/run-floor-$1
    mkdir -p "$run_dir/data"
    XDG_DATA_HOME=$run_dir/data XDG_CACHE_HOME=$work/cache/floor observe "$bin/tarnwick-bench-page-floor" "$url"
    measure_memory "$program" "the floor"
    kill "$program"
    finish "the floor"
}

median() { sort -g | sed -n 5,6p | awk '{ s += $1 } END { printf "%.2f", s / NR }'; }
mib() { awk '{ printf "%.1f", $1 / 1024 }'; }
page=() page_floor=() alone_ours=() alone_floor=() pss_ours=() pss_floor=() handoffs=() responses=()
for run in $(seq 0 10); do
    run_program "$run"
    ours=("$shown_ms" "$alone" "$pss" "$handoff_ms" "$response_ms")
    run_floor "$run"
    label="run $run"
    ((run > 0)) || label="warm-up"
    printf '%s: program page %s ms, memory %d MiB (Pss %d), hand-off %.2f ms (%.1f from the answer);' \
        "$label" "${ours[0]}" $((ours[1] / 1024)) $((ours[2] / 1024)) "${ours[3]}" "${ours[4]}"
    printf ' floor page %s ms, memory %d MiB (Pss %d)\n' "$shown_ms" $((alone / 1024)) $((pss / 1024))
    ((run > 0)) || continue
    page+=("${ours[0]}") alone_ours+=("${ours[1]}") pss_ours+=("${ours[2]}")
    handoffs+=("${ours[3]}") responses+=("${ours[4]}")
    page_floor+=("$shown_ms") alone_floor+=("$alone") pss_floor+=("$pss")
done
page_ms=$(printf '%s\n' "${page[@]}" | median)
page_floor_ms=$(printf '%s\n' "${page_floor[@]}" | median)
alone_mib=$(printf '%s\n' "${alone_ours[@]}" | median | mib)
alone_floor_mib=$(printf '%s\n' "${alone_floor[@]}" | median | mib)
pss_mib=$(printf '%s\n' "${pss_ours[@]}" | median | mib)
pss_floor_mib=$(printf '%s\n' "${pss_floor[@]}" | median | mib)
handoff=$(printf '%s\n' "${handoffs[@]}" | median)
response=$(printf '%s\n' "${responses[@]}" | median)
page_ratio=$(echo "$page_ms / $page_floor_ms" | bc -l)
pss_ratio=$(echo "$alone_mib / $alone_floor_mib" | bc -l)
echo "medians: page $page_ms ms (floor $page_floor_ms ms)"
echo "medians: memory $alone_mib MiB (floor $alone_floor_mib MiB); Pss as the system counts it now $pss_mib MiB (floor $pss_floor_mib MiB)"
echo "medians: hand-off $handoff ms; from the site's answer $response ms (with the page's 50 ms pause)"
echo "goals: page_ratio <= 1.3, handoff_ms < 10, pss_ratio <= 1.1"
(($(echo "$page_ratio <= 1.3" | bc))) || printf 'goal missed: page_ratio %.3f > 1.3\n' "$page_ratio"
(($(echo "$handoff < 10" | bc))) || echo "goal missed: handoff_ms $handoff >= 10"
(($(echo "$pss_ratio <= 1.1" | bc))) || printf 'goal missed: pss_ratio %.3f > 1.1\n' "$pss_ratio"
printf 'bench login: page_ratio=%.3f handoff_ms=%s pss_ratio=%.3f\n' "$page_ratio" "$handoff" "$pss_ratio"
