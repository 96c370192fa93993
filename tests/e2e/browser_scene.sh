#!/usr/bin/env bash
# The browser control on the real engine (WebKitGTK), hosted by a test dialog on a virtual screen
# (tarnwick-browser-scene; see its header for the scenes):
# - the page and its frame read window.external.xxyyzz as "Wibble" and log in through
#   window.external.AppLogin (and the names that match it), each login reaching the program's
#   handler with its text, calls without a text dropped, and the page's script waits while the
#   handler runs; NavigateComplete2 comes for the page and for the
#   frame with their URLs; a page larger than the control shows no scroll bars;
# - the page's links are walked (each address once), a subscribed link's click is delivered and
#   the click still navigates;
# - a cookie set by one run is there in the next;
# - typing into page fields, Tab, copy and paste, and Enter work;
# - a window of the dialog above the control shows over the page and takes the pointer there, and
#   a right-click on the page opens no menu;
# - under a strict content security policy the page, a frame of another origin and a partner
#   frame reaching the callback page all reach the program;
# - a frame that loads addresses of any kind and sends what a page can send starts nothing and
#   forges no navigation;
# - the web process killed, idle or while the page's call waits for the program: the page comes
#   back and logs in again.
set -euo pipefail
scene=$1
. "$(dirname "$0")/../../tools/virtual-screen.sh"
. "$(dirname "$0")/program.sh"
begin_test
# The engine keeps its data (cookies, storage) and cache in the test's own folders.
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

start_scene() { # NAME
    "$scene" "$1" >"$work/out" 2>"$work/err" &
    program=$!
    pids+=("$program")
}
output() { tr '\n' ';' <"$work/out"; }
# A failure also shows the end of what the scene and its engine said on standard error.
fail() {
    echo "FAILED: $*" >&2
    [ -s "$work/err" ] && { echo "--- the scene's standard error, last lines:" >&2; tail -n 40 "$work/err" >&2; }
    exit 1
}
has_line() { grep -qxE "$1" "$work/out"; }
expect_line() { has_line "$1" || fail "no line '$1' in: $(output)"; }
end_scene() { # WHAT
    wait_until 60 program_ended || fail "$1: the scene did not end ($(output))"
    expect_end 0 "$1 (output: $(output))"
}

# The control lies at 100,100 of 600 x 400 on the screen.
start_scene bridge
wait_until 60 has_line 'login waited:.*' || fail "bridge: the page did not finish ($(output))"
# The page (3000 pixels square, #204060) fills the control to its edges, and cannot scroll: no
# scroll bars (the engine's own are drawn only while the pointer is over them, so the page's
# style is what tells).
for point in "695 495" "695 300" "400 495"; do
    wait_until 10 is_colour $point 204060 || fail "bridge: at $point the screen is $(screen_colour $point), not the page"
done
xdotool windowclose "$(xdotool search --name '^Browser scene$' | head -n 1)"
end_scene bridge
expect_line 'login \{"from":"top","wibble":"Wibble"\}'
expect_line 'login \{"from":"frame"\}'
expect_line 'login slow'
expect_line 'login overflow:hidden'
# Names are matched on their first three characters, case and all; calls without a text are
# dropped: exactly these logins arrive.
expect_line 'login via Apple'
expect_line 'login via App'
expect_line 'login app:undefined'
[ "$(grep -c '^login ' "$work/out")" = 8 ] || fail "bridge: unexpected logins: $(output)"
expect_line 'login waited:yes'
expect_line 'event 252 top http://127\.0\.0\.1:[0-9]+/bridge'
expect_line 'event 252 frame http://127\.0\.0\.1:[0-9]+/frame'
expect_line 'event 250 frame http://127\.0\.0\.1:[0-9]+/frame'
expect_line 'event 250 top http://127\.0\.0\.1:[0-9]+/bridge'

start_scene links
wait_until 60 has_line walked || fail "links: the links were not walked ($(output))"
[ "$(grep -c '^link ' "$work/out")" = 2 ] || fail "links: expected 2 distinct links: $(output)"
expect_line 'link http://127\.0\.0\.1:[0-9]+/second'
expect_line 'link http://127\.0\.0\.1:[0-9]+/third'
xdotool mousemove 150 150 click 1
end_scene links
expect_line click
expect_line 'event 252 top http://127\.0\.0\.1:[0-9]+/second'

start_scene cookie-set
end_scene cookie-set
start_scene cookie-get
end_scene cookie-get
expect_line 'login cookie:remember=yes'

start_scene typing
wait_until 60 has_line 'event 259 top .*' || fail "typing: the page did not load ($(output))"
# The engine takes keys and the pointer's input in queues of their own: the keys wait until the
# page shows that the click put the focus into the first field.
xdotool mousemove 300 140 click 1
wait_until 10 is_colour 300 140 40A040 || fail "typing: the click did not focus the first field ($(screen_colour 300 140))"
xdotool type --delay 20 'abc'
xdotool key ctrl+a ctrl+c Tab ctrl+v Return
end_scene typing
expect_line 'login typed:abc\|abc'

# A window of the dialog above the control: drawn over the page, and the pointer's there.
start_scene above
wait_until 60 has_line 'event 259 top .*' || fail "above: the page did not load ($(output))"
wait_until 10 is_colour 500 400 204060 || fail "above: the page is not shown ($(screen_colour 500 400))"
wait_until 10 is_colour 200 180 FF0000 || fail "above: the window above the control is not shown over the page ($(screen_colour 200 180))"
xdotool mousemove 200 180 click 1
wait_until 10 has_line 'child click' || fail "above: the window above the control did not get the press ($(output))"
# A right-click opens no menu: the next click reaches the page (an open menu would take it).
xdotool mousemove 500 300 click 3
xdotool mousemove 500 400 click 1
end_scene above
expect_line 'login page click'
close_scene() { xdotool windowclose "$(xdotool search --name '^Browser scene$' | head -n 1)"; }

# A strict content security policy, on the page and on the frames of another origin.
start_scene csp
callback='http://127\.0\.0\.1:[0-9]+/plimo/codeCallback\.htm\?code=c0ffee'
wait_until 60 has_line "event 259 frame $callback" || fail "csp: the partner frame's callback page did not load ($(output))"
wait_until 10 has_line 'login cross:Wibble' || fail "csp: the frame of another origin did not log in ($(output))"
close_scene
end_scene csp
expect_line 'login csp:Wibble'
expect_line "event 252 frame $callback"
expect_line 'event 252 frame http://127\.0\.0\.1:[0-9]+/cross'

# Whatever a frame loads or sends: only its own two calls within bounds arrive, and no navigation
# is made up (its pushed callback address, its loads of the former scheme).
start_scene hostile
wait_until 60 has_line 'login done' || fail "hostile: the page did not finish ($(output))"
close_scene
end_scene hostile
expect_line 'login hostile:scheme=refused,handlers=undefined,launcher=undefined,longname=undefined,many=undefined,huge=undefined,unknown=undefined'
[ "$(grep -c '^login ' "$work/out")" = 2 ] || fail "hostile: unexpected logins: $(output)"
not has_line 'event 25[29] .*(codeCallback|evil|tarnwick-external).*' || fail "hostile: a made-up navigation arrived: $(output)"

# The web process killed: the page is loaded again, and logs in again.
start_scene killed
wait_until 60 has_line 'login alive' || fail "killed: the page did not log in ($(output))"
pkill -KILL -P "$program" -f WebKitWebProcess || fail "killed: no web process to kill"
two_alive() { [ "$(grep -c '^login alive$' "$work/out")" = 2 ]; }
wait_until 30 two_alive || fail "killed: the page did not come back ($(output))"
wait_until 10 is_colour 400 300 204060 || fail "killed: the page is not shown again ($(screen_colour 400 300))"
close_scene
end_scene killed
[ "$(grep -c '^event 252 top' "$work/out")" = 2 ] || fail "killed: expected two arrivals of the page: $(output)"
# The web process killed while the page's call waits for the program: the program answers into the
# void, the page comes back and calls again.
start_scene killed-in-call
two_killing() { [ "$(grep -c '^login killing$' "$work/out")" = 2 ]; }
wait_until 60 two_killing || fail "killed-in-call: the page did not come back ($(output))"
wait_until 10 is_colour 400 300 204060 || fail "killed-in-call: the page is not shown again ($(screen_colour 400 300))"
close_scene
end_scene killed-in-call
expect_line 'killed 1'
echo "9 passed, 0 failed"
