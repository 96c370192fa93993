#!/usr/bin/env bash
# The whole program against the demo login site through a forwarding proxy (started here, on
# 127.0.0.1), configured the two ways a desktop has: the login page (loaded by the web engine) and
# the launcher's download (by the hand-off) both go through it, whether the desktop's settings
# name it (GNOME's, kept by the keyfile settings backend) or the http_proxy variable does; with
# no_proxy naming the host, both go direct.
# Usage: proxy_flow.sh LOGIN-PROGRAM DEMO-SITE RECORD-LAUNCHER FORWARDING-PROXY
set -euo pipefail
program_file=$1
site=$2
record_launcher=$3
proxy_program=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/virtual-screen.sh"
. "$root/tests/e2e/program.sh"
begin_test

mkdir -p "$work/site"
cp "$record_launcher" "$work/site/tarnwick-demo-game"
start_demo_site "$site" "$work/site"
"$proxy_program" >"$work/proxy.out" &
pids+=($!)
proxy_up() { grep -q '^port ' "$work/proxy.out"; }
wait_until 10 proxy_up || fail "the proxy did not start"
proxy_port=$(sed -n 's/^port //p' "$work/proxy.out")
page_url=http://127.0.0.1:8047/client/
launcher_url=http://127.0.0.1:8047/vondoqiv/qiv_web/orvane_quorn_launch_1.exe

# GNOME's proxy settings, for every host (the loopback addresses included).
mkdir -p "$work/config/glib-2.0/settings"
printf "[system/proxy]\nmode='manual'\nignore-hosts=@as []\n\n[system/proxy/http]\nhost='127.0.0.1'\nport=%s\n" \
    "$proxy_port" >"$work/config/glib-2.0/settings/keyfile"

carried() { grep -qxF "carried $1" "$work/proxy.out"; }
# Logs in on the page of a fresh program (in a folder of its own, without the launcher) started
# with the environment given, and waits for its end with code 16.
log_in_with() {
    local run=$work/run-$1
    shift
    mkdir -p "$run/bin" "$run/data"
    cp "$program_file" "$run/bin/tarnwick-login"
    login=$run/bin/tarnwick-login
    xdotool mousemove 100 100
    env -u http_proxy -u no_proxy -u XDG_CURRENT_DESKTOP XDG_DATA_HOME="$run/data" \
        XDG_CACHE_HOME="$run/data" "$@" bash -c 'cd "$0" && exec "$1"' "$work" "$login" &
    program=$!
    pids+=("$program")
    wait_until 10 find_login_window || fail "the login window did not appear ($run)"
    wait_until 20 login_page_shown || fail "the login page was not shown ($run)"
    log_in_on_page
    expect_end 16 "a login ($run)"
    cmp -s "$run/bin/orvane_quorn_launch.exe" "$record_launcher" || fail "the launcher was not downloaded whole ($run)"
}

log_in_with desktop GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/config" XDG_CURRENT_DESKTOP=GNOME
carried "$page_url" || fail "the page did not go through the proxy named by the desktop's settings"
carried "$launcher_url" || fail "the download did not go through the proxy named by the desktop's settings"

cp "$work/proxy.out" "$work/proxy.out.before"
log_in_with variables http_proxy="http://127.0.0.1:$proxy_port" no_proxy=
[ "$(grep -cxF "carried $page_url" "$work/proxy.out")" -gt "$(grep -cxF "carried $page_url" "$work/proxy.out.before")" ] ||
    fail "the page did not go through the proxy named by http_proxy"
[ "$(grep -cxF "carried $launcher_url" "$work/proxy.out")" -gt "$(grep -cxF "carried $launcher_url" "$work/proxy.out.before")" ] ||
    fail "the download did not go through the proxy named by http_proxy"

cp "$work/proxy.out" "$work/proxy.out.before"
log_in_with direct http_proxy="http://127.0.0.1:$proxy_port" no_proxy=127.0.0.1
cmp -s "$work/proxy.out" "$work/proxy.out.before" || fail "with no_proxy naming the host the proxy carried: $(diff "$work/proxy.out.before" "$work/proxy.out" | tail -n +2)"
echo "1 passed, 0 failed"
