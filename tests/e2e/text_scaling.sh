#!/usr/bin/env bash
# The real program against the demo login site on a desktop whose text scaling is 1.25, 1.5 and 2
# (XSETTINGS Xft/DPI served by xsettingsd, as GNOME's "Large Text" or a laptop's setup sets it):
# the page in the 631 x 446 panel is laid out as at 96 dpi, its login button where that layout
# puts it, and a login typed and clicked there logs in (the program ends with code 16, the game
# launcher already beside it).
# Usage: text_scaling.sh LOGIN-PROGRAM DEMO-SITE RECORD-LAUNCHER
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

passed=0
for scaling in 1.25 1.5 2; do
    # The desktop's settings, served before the program starts (Xft/DPI is in 1/1024 dpi).
    dpi=$(awk -v s="$scaling" 'BEGIN { printf "%d", 96 * 1024 * s }')
    printf 'Xft/DPI %s\n' "$dpi" >"$work/xsettings.conf"
    xsettingsd -c "$work/xsettings.conf" >"$work/xsettings.out" 2>&1 &
    settings_pid=$!
    pids+=("$settings_pid")
    wait_until 5 grep -q 'Took ownership of selection _XSETTINGS_S0' "$work/xsettings.out" ||
        fail "xsettingsd did not serve the settings: $(cat "$work/xsettings.out")"

    xdotool mousemove 60 60
    start_program
    wait_until 20 login_page_shown ||
        fail "the login button is not where a 96 dpi layout puts it at text scaling $scaling (the page shows $(screen_colour 1100 679) there)"
    log_in_on_page
    expect_end 16 "a login at text scaling $scaling"
    kill "$settings_pid"
    wait "$settings_pid" 2>/dev/null || true
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
