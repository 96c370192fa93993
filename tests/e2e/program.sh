# Helpers for the end-to-end tests of the real program and its windows. Sourced after
# tools/virtual-screen.sh, with `login` naming the program (for the helpers of the login window).
#   fail MESSAGE: ends the test as failed.
#   not COMMAND...: succeeds when COMMAND fails (for wait_until).
#   begin_test [--no-compositor]: makes the working folder `work`, starts the virtual screen
#     (composited unless told otherwise), and ends what was started (the ids in `pids`) and
#     removes the folder when the test ends.
#   start_program: starts the program and waits until its login window is visible and its first
#     frame on the screen; sets `program` (its process id) and `window` (the login window's X id).
#   geometry: "left top WIDTHxHEIGHT" of the login window.
#   depth: the login window's colour depth (32 on the RGBA visual).
#   expect_place "LEFT TOP" WHAT: waits until the login window is there at 1334 x 725 on two reads
#     in a row, and fails if it does not come to rest there in time. That nothing moved the window
#     is seen on the first two reads: the steps after such a check, which move the window through
#     the program, would show a late move.
#   drag X Y DX DY: presses the left button at (X, Y), moves by (DX, DY) in two steps, releases.
#   screen_pixel X Y: the colour of a pixel of the last screenshot (take_screenshot).
#   is_colour X Y RRGGBB: whether the screen shows that colour there now.
#   expect_end CODE WHAT: waits for the process `program` to end and fails unless its exit code
#     is CODE.
#   expect_clean_end WHAT: the same with exit code 0.
#   artwork_colour FILE X Y: a pixel of an artwork file under res/artwork, as RRGGBB.
#   start_window_manager: starts openbox (with a configuration folder of the test's own) and
#     waits until it runs.
#   in_state STATE: whether the login window's WM_STATE is STATE (Normal, Iconic).
#   install_program PROGRAM-FILE [LAUNCHER]: the program in a folder of its own (see below).

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

not() { ! "$@"; }

begin_test() {
    work=$(mktemp -d)
    pids=()
    trap 'stop_started; rm -rf "$work"' EXIT
    start_virtual_screen "$@" || fail "the virtual screen did not start"
}

start_program() {
    # A window of the program's last run may still be on the screen until the compositor repaints.
    wait_until 5 not login_window_drawn || fail "the screen still shows a login window before the start"
    (cd "$work" && exec "$login") &
    program=$!
    pids+=("$program")
    window=
    wait_until 10 find_login_window || fail "the login window did not appear"
    wait_until 10 login_window_drawn || fail "the login window's first frame did not reach the screen"
}

find_login_window() {
    window=$(xdotool search --onlyvisible --name "Tarnwick0.1" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ]
}

geometry() {
    # xwininfo gives the place on the screen even when a window manager put the window in a frame.
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w "x" h }'
}

depth() { xwininfo -id "$window" | awk '/Depth:/ { print $NF }'; }

# Whether the login window is at "LEFT TOP" on this read and was on the one before
# (`last_geometry`, which the caller empties first).
rests_at() {
    local now before=$last_geometry
    now=$(geometry)
    last_geometry=$now
    [ "$now" = "$1 1334x725" ] && [ "$before" = "$now" ]
}

expect_place() {
    last_geometry=
    wait_until 5 rests_at "$1" || fail "$2: the window is at '$(geometry)', expected $1"
}

drag() {
    xdotool mousemove "$1" "$2" mousedown 1 mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) \
        mousemove $(($1 + $3)) $(($2 + $4)) mouseup 1
}

program_ended() { ! kill -0 "$program" 2>/dev/null; }

take_screenshot() { import -window root "$work/screen.png"; }
screen_pixel() { convert "$work/screen.png" -format "%[pixel:p{$1,$2}]" info:; }

is_colour() { [ "$(screen_colour "$1" "$2")" = "$3" ]; }

expect_end() {
    wait_until 10 program_ended || fail "the program did not end ($2)"
    set +e
    wait "$program"
    local code=$?
    set -e
    [ "$code" -eq "$1" ] || fail "exit code $code after $2, expected $1"
}

expect_clean_end() { expect_end 0 "$1"; }

# Puts PROGRAM-FILE in a folder of its own, `$work/bin` (with LAUNCHER beside it as the game
# launcher, when given), sets `login` to it and gives its web data folders in the test's folder.
install_program() {
    mkdir -p "$work/bin" "$work/site" "$work/data" "$work/cache"
    cp "$1" "$work/bin/tarnwick-login"
    [ -z "${2:-}" ] || cp "$2" "$work/bin/orvane_quorn_launch.exe"
    login=$work/bin/tarnwick-login
    export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
}

# Starts the demo login site (PROGRAM) on 127.0.0.1:8047, its downloads taken from ROOT, with the
# further options given; sets `site_pid`. The site logs its answers to `$work/site.log`.
start_demo_site() {
    local site=$1 root=$2
    shift 2
    "$site" --port 8047 --root "$root" --log "$work/site.log" "$@" >"$work/site.out" &
    site_pid=$!
    pids+=("$site_pid")
    wait_until 10 grep -q 'listening on' "$work/site.out" || fail "the demo site did not start on 127.0.0.1:8047"
}

# Logs in on the demo login page where the program shows it, as a quick player would: a click into
# the account field, the account (any), Tab, the password, Tab, a click on the login button; then
# waits for the site's answer (in `$work/site.log`). The web engine takes keys and the pointer's
# input in two queues of their own, each waiting for the page to take the one before: on a busy
# machine a click sent after keys can reach the page before them (a password cut short). So each
# step waits until the page shows that the one before it was taken: the pointer brought back onto
# the login button lights it once the click into the field before it was taken, and the server
# list's focus ring (after Tab) shows that the password's keys were. A login the site refused is
# tried again, at most three times (a page that starts late may take the focus to its own field
# meanwhile). Tab selects a field's text, so a try replaces what the one before typed. Fails unless
# the site took a login.
log_in_on_page() {
    local attempt before
    for attempt in 1 2 3; do
        before=$(site_logins)
        xdotool mousemove 1200 459 click 1
        wait_until 10 is_colour 1100 679 E2B257 ||
            fail "the login button is not where a 96 dpi layout puts it (the page shows $(screen_colour 1100 679) there)"
        xdotool mousemove 1100 679
        wait_until 10 is_colour 1100 679 F4C05D || fail "the pointer on the login button does not light it"
        xdotool key ctrl+a
        xdotool type --delay 15 "${1:-hero}"
        xdotool key Tab ctrl+a
        xdotool type --delay 15 tarnwick
        xdotool key Tab
        wait_until 10 is_colour 1200 543 E0B25C ||
            fail "the keys typed did not reach the page (the server list below the password has no focus ring)"
        xdotool mousemove 1200 679 click 1
        wait_until 30 site_answered_login "$before" ||
            fail "the site was not asked to log in: $(tr '\n' ';' <"$work/site.log")"
        [[ "$(grep 'POST /client/login ' "$work/site.log" | tail -n 1)" == *' 200' ]] && return 0
    done
    fail "the site refused every login: $(tr '\n' ';' <"$work/site.log")"
}
site_logins() {
    [ -f "$work/site.log" ] || { echo 0; return; }
    grep -c 'POST /client/login ' "$work/site.log" || true
}
site_answered_login() { [ "$(site_logins)" -gt "$1" ]; }

artwork_colour() {
    convert "$_virtual_screen_root/res/artwork/$1" -crop "1x1+$2+$3" -alpha off -depth 8 -format '%[hex:p{0,0}]' info:
}

start_window_manager() {
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    wait_until 5 wm_running || fail "openbox did not start"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

window_state() { xprop -id "$window" WM_STATE | sed -n 's/.*window state: //p'; }
in_state() { [ "$(window_state)" = "$1" ]; }
