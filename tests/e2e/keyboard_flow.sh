#!/usr/bin/env bash
# The keyboard on the real program against the demo login site, whose page puts the caret in its
# account field: a player who only types (account, Tab, password, Enter) logs in, without clicking
# into the page first; so does one who first dragged the artwork; without a window manager and
# under one (openbox), where also after minimising and restoring the windows typing reaches the
# page. An input method composes in the page's fields: an account entered through GTK's own (its
# Unicode entry: Ctrl+Shift+U, the code, space) is the account typed directly, as the site's id for
# it in log.txt shows. The game launcher is already beside the program (a recording one), so each
# login ends the program with code 16 at once.
# Usage: keyboard_flow.sh LOGIN-PROGRAM DEMO-SITE RECORD-LAUNCHER
set -euo pipefail
program_file=$1
site=$2
record_launcher=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test

install_program "$program_file" "$record_launcher"
start_demo_site "$site" "$work/site"
minimise_button=(1485 333)

# Types a login as a player who does not touch the pointer, and expects the program to end with
# the site's answer: code 16.
type_login() {
    local before
    before=$(site_logins)
    xdotool type --delay 15 hero
    xdotool key Tab
    xdotool type --delay 15 tarnwick
    xdotool key Return
    wait_until 20 site_answered_login "$before" ||
        fail "typing did not reach the page ($1): the site answered $(tr '\n' ';' <"$work/site.log")"
    expect_end 16 "a login typed on the page ($1)"
}

# Whether the page's account field shows its focus ring: the page put the caret there and the
# engine counts the page as focused and active (it draws the ring only then), as a player sees it
# before typing.
account_field_focused() { is_colour 1200 441 E0B25C; }

# Starts the program with the pointer away from its windows, and waits for the page and its caret.
start_with_page() {
    xdotool mousemove 60 60
    start_program
    wait_until 20 login_page_shown || fail "the login page was not shown ($1)"
    wait_until 10 account_field_focused || fail "the page's account field has no focus ring ($1)"
}

for manager in none openbox; do
    [ "$manager" = none ] || start_window_manager
    start_with_page "$manager, at start"
    type_login "$manager, at start"

    start_with_page "$manager, after a drag"
    drag 593 540 40 20
    xdotool mousemove 60 60
    type_login "$manager, after a drag of the artwork"
done

# An input method: the account "玩家" composed through GTK's Unicode entry, then typed directly.
last_uid() { grep -o '"uid":"[0-9]*"' "$work/log.txt" | tail -n 1; }
GTK_IM_MODULE=gtk-im-context-simple start_with_page "input method"
for code in 73a9 5bb6; do
    xdotool key ctrl+shift+u
    xdotool type --delay 15 "$code"
    xdotool key space
done
type_password_and_log_in() {
    local before
    before=$(site_logins)
    xdotool key Tab
    xdotool type --delay 15 tarnwick
    xdotool key Return
    wait_until 20 site_answered_login "$before" || fail "the login was not sent ($1)"
    expect_end 16 "a login typed on the page ($1)"
}
type_password_and_log_in "an account composed by the input method"
composed=$(last_uid)
start_with_page "an account typed directly"
xdotool type --delay 15 玩家
type_password_and_log_in "an account typed directly"
[ -n "$composed" ] && [ "$(last_uid)" = "$composed" ] ||
    fail "the composed account is not the typed one: $composed, $(last_uid)"

# Under the window manager: minimised with the program's button, restored as from the taskbar.
start_with_page "minimise and restore"
xdotool mousemove "${minimise_button[@]}" click 1
wait_until 5 in_state Iconic || fail "the minimise button left the window '$(window_state)'"
xdotool windowactivate "$window"
wait_until 5 in_state Normal || fail "the window was not restored: '$(window_state)'"
wait_until 10 login_page_shown || fail "the page did not come back after the restore"
wait_until 10 account_field_focused || fail "the page's account field has no focus ring after the restore"
xdotool mousemove 60 60
type_login "openbox, after minimise and restore"
echo "6 passed, 0 failed"
