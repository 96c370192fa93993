#!/usr/bin/env bash
# The whole program on a virtual screen (Xvfb with xcompmgr) against the demo login site, with the
# demo game replaced by a launcher that records how it was started:
#   0. until the page arrives, the panel shows the artwork;
#   1. a login typed and clicked on the page, while the site has no launcher to give, changes
#      nothing but the log; once it has one, the next login downloads it beside the program,
#      starts it with that login's arguments, logs both lines in the working folder and ends with
#      code 16;
#   2. the partner's callback page starts the launcher with the callback address as its argument;
#   3. a right-click on the page opens no menu: the next click reaches the page;
#   4. close, then cancel, leaves the program running; close, then confirm, ends it with code 16;
#   5. a drag on the artwork beside the panel moves the login window and the page with it;
#   6. under a window manager, minimising and restoring brings both windows back in place.
# Usage: login_flow.sh LOGIN-PROGRAM DEMO-SITE RECORD-LAUNCHER
set -euo pipefail
program_file=$1
site=$2
record_launcher=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test

# The program in a folder of its own, where the launcher is downloaded; its web data in the test's
# folder. The demo site serves the recording launcher as the game launcher's download, once it is
# put in the site's folder (until then the download is answered 404).
install_program "$program_file"
start_demo_site "$site" "$work/site"

# Places on the screen: the login window is centred at (293, 177); its panel shows the page at
# (853, 354) to (1483, 799). Page points are where the demo page lays out its controls there.
submit=(1200 679)
remember=(1026 604)
partner=(1168 778)
close_button=(1528 319)
minimise_button=(1485 333)
# The confirmation dialog, 256 x 110, centred: its confirm and cancel images.
confirm=(902 570)
cancel=(1002 570)
dialog_picture=$(artwork_colour confirm_177.bmp 5 5)

page_shown() { login_page_shown; }
dialog_shown() { is_colour 837 490 "$dialog_picture"; }
launches() { find "$work/bin" -maxdepth 1 -name 'launched.*' ! -name '*.tmp' | sort; }
launched() { [ -n "$(launches)" ]; }
click_at() { xdotool mousemove "$1" "$2" click 1; }

start_with_page() {
    xdotool mousemove 100 100
    start_program
    wait_until 20 page_shown || fail "the login page was not shown ($1)"
}

# 0. Until the page arrives, the panel shows the artwork: the site is held still while the
# program starts, and the engine is up (its web process runs) with the page on its way.
kill -STOP "$site_pid"
trap 'kill -CONT "$site_pid" 2>/dev/null; stop_started; rm -rf "$work"' EXIT
xdotool mousemove 100 100
start_program
engine_up() { pgrep -P "$program" -f WebKitWebProcess >/dev/null; }
wait_until 10 engine_up || { kill -CONT "$site_pid"; fail "the web engine did not start"; }
panel=$(artwork_colour login_155.png 875 400)
panel_shows_artwork=$(is_colour 1168 577 "$panel" && echo yes || echo no)
kill -CONT "$site_pid"
[ "$panel_shows_artwork" = yes ] || fail "the panel does not show the artwork before the page arrives"
wait_until 20 page_shown || fail "the login page was not shown once the site answered"

# 1. A login on the page (in the program already running).
[ ! -e "$work/bin/orvane_quorn_launch.exe" ] || fail "a launcher is there before the first login"
# The minimise button's rectangle reaches over the page below its face; there the page shows, not
# the artwork beneath the overlay.
artwork_there=$(artwork_colour login_155.png 1182 203)
not is_colour 1475 380 "$artwork_there" || fail "the artwork shows through the page under the minimise button"
# 3. A right-click on the page opens no menu: the click after it ticks the page's check box.
xdotool mousemove 1300 560 click 3
click_at "${remember[@]}"
remember_ticked() { not is_colour "${remember[0]}" "${remember[1]}" FFFFFF; }
wait_until 5 remember_ticked || fail "the click after a right-click did not reach the page"
log_in_on_page
# The site answers the download 404: the login is logged, nothing else happens.
two_log_lines() { [ -f "$work/log.txt" ] && [ "$(wc -l <"$work/log.txt")" -eq 2 ]; }
wait_until 10 two_log_lines || fail "the first login was not logged"
xdotool mousemove 100 100 # off the login button, which brightens under the pointer
page_ready() { page_shown && not program_ended; }
wait_until 5 page_ready || fail "the program did not carry on after a download answered 404"
[ ! -e "$work/bin/orvane_quorn_launch.exe" ] || fail "a download answered 404 left a launcher"
[ -z "$(launches)" ] || fail "a download answered 404 started something"
cp "$record_launcher" "$work/site/tarnwick-demo-game"
click_at "${submit[@]}"
expect_end 16 "a login on the page"
cmp -s "$work/bin/orvane_quorn_launch.exe" "$record_launcher" || fail "the launcher was not downloaded whole"
[ -x "$work/bin/orvane_quorn_launch.exe" ] || fail "the downloaded launcher is not executable"
wait_until 5 launched || fail "the launcher was not started"
[ "$(launches | wc -l)" -eq 1 ] || fail "the launcher was started $(launches | wc -l) times"
record=$(launches)
[ "$(head -n 1 "$record")" = "$work/bin/orvane_quorn_launch.exe" ] || fail "the launcher started as '$(head -n 1 "$record")'"
# The arguments after the quoted path: " ,id^UID,auth_key^TOKEN&3&pc&SIGN,pid^orvane" (server 3
# is the page's default), split at blanks; the auth key is the log's second line.
arguments=$(tail -n +2 "$record" | paste -sd ' ')
[[ "$arguments" =~ ^,id\^[0-9]+,auth_key\^([0-9a-f]+\&3\&pc\&[0-9a-f]+),pid\^orvane$ ]] ||
    fail "the launcher's arguments are '$arguments'"
auth_key=${BASH_REMATCH[1]}
[ -f "$work/log.txt" ] || fail "no log.txt in the working folder"
[ "$(wc -l <"$work/log.txt")" -eq 4 ] || fail "log.txt has $(wc -l <"$work/log.txt") lines, expected 4"
for line in 1 3; do
    [[ "$(sed -n ${line}p "$work/log.txt")" == '{'*'"uid"'*'"sign"'*$'}\r' ]] || fail "log line $line is not a login's payload"
done
[ "$(sed -n 4p "$work/log.txt")" = "$auth_key"$'\r' ] || fail "log line 4 is not the auth key $auth_key"
rm -f "$record"

# 2. The partner's callback page.
start_with_page "partner login"
click_at "${partner[@]}"
authorize=(1168 602)
authorize_shown() { is_colour 1028 602 E2B257; }
wait_until 10 authorize_shown || fail "the partner's page did not show"
click_at "${authorize[@]}"
expect_end 16 "the partner's callback page"
wait_until 5 launched || fail "the launcher was not started on the callback page"
record=$(launches)
[ "$(wc -l <"$record")" -eq 2 ] || fail "the callback start has $(($(wc -l <"$record") - 1)) arguments, expected 1"
[[ "$(sed -n 2p "$record")" =~ ^http://127\.0\.0\.1:8047/plimo/codeCallback\.htm\?code=[0-9a-f]+$ ]] ||
    fail "the launcher's argument is '$(sed -n 2p "$record")', expected the callback address"
rm -f "$record"

# 4. Close asks first.
start_with_page "close"
click_at "${close_button[@]}"
wait_until 5 dialog_shown || fail "the close button did not ask"
click_at "${cancel[@]}"
wait_until 5 not dialog_shown || fail "the confirmation did not go on cancel"
kill -0 "$program" || fail "the program ended on cancel"
page_shown || fail "the page is not shown after cancel"
click_at "${close_button[@]}"
wait_until 5 dialog_shown || fail "the close button did not ask the second time"
click_at "${confirm[@]}"
expect_end 16 "a confirmed close"
[ -z "$(launches)" ] || fail "a close started the launcher"

# 5. Dragging the artwork beside the panel moves both windows.
start_with_page "drag"
expect_place "293 177" "at start"
drag 593 540 100 40
expect_place "393 217" "after a drag on the artwork"
moved_page_shown() { is_colour 1200 $((submit[1] + 40)) E2B257; }
wait_until 5 moved_page_shown || fail "the page did not move with the artwork"
xdotool windowclose "$window"
expect_clean_end "a close request after the drag"

# 6. Minimise and restore through a window manager.
start_window_manager
start_with_page "under a window manager"
expect_place "293 177" "under a window manager"
button_gone() { not is_colour "${close_button[0]}" "${close_button[1]}" FFF5DC; }
click_at "${minimise_button[@]}"
wait_until 5 in_state Iconic || fail "the minimise button left the window '$(window_state)'"
wait_until 5 button_gone || fail "the overlay is still shown while minimised"
wait_until 5 not page_shown || fail "the page is still shown while minimised"
xdotool windowactivate "$window"
wait_until 5 in_state Normal || fail "after restoring the window is '$(window_state)'"
expect_place "293 177" "after restoring"
wait_until 5 page_shown || fail "the page is not back in place after restoring"
wait_until 5 is_colour "${close_button[0]}" "${close_button[1]}" FFF5DC || fail "the close button is not back in place"
xdotool windowclose "$window"
expect_clean_end "a close request under a window manager"
echo "1 passed, 0 failed"
