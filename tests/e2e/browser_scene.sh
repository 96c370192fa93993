#!/usr/bin/env bash
# The browser control on the real engine (WebKitGTK), hosted by a test dialog on a virtual
# screen: the page and its frame read window.external.xxyyzz as "Wibble" and log in through
# window.external.AppLogin, each login reaching the program's handler with its text; the control
# reports NavigateComplete2 for the top page and for the frame with their URLs.
set -euo pipefail
scene=$1
. "$(dirname "$0")/../../tools/virtual-screen.sh"
. "$(dirname "$0")/program.sh"
begin_test
# The engine keeps its data (cookies, storage) and cache in the test's own folders.
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

"$scene" >"$work/out" 2>"$work/err" &
program=$!
pids+=("$program")
wait_until 60 program_ended || fail "the scene did not end ($(cat "$work/out"))"
expect_end 0 "the scene (output: $(tr '\n' ';' <"$work/out"))"

expect_line() {
    grep -qxE "$1" "$work/out" || fail "no line '$1' in: $(tr '\n' ';' <"$work/out")"
}
expect_line 'login \{"from":"top","wibble":"Wibble"\}'
expect_line 'login \{"from":"frame"\}'
expect_line 'event 252 top http://127\.0\.0\.1:[0-9]+/'
expect_line 'event 252 frame http://127\.0\.0\.1:[0-9]+/frame'
echo "1 passed, 0 failed"
