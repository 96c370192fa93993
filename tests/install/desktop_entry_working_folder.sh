#!/usr/bin/env bash
# The desktop entry started as the desktop's menu starts it (GLib's launcher, `gio launch`, which
# reads Exec by the desktop entry rules): the program's working folder, where its log.txt goes, is
# a folder of its own under the user's state folder, made private when missing, not the home
# folder; with XDG_STATE_HOME unset, ~/.local/state/tarnwick. The entry stays valid. A stand-in
# program of the entry's name notes where it was started.
set -euo pipefail
entry=$(cd "$(dirname "$0")/../../res/desktop" && pwd)/org.tarnwick.Login.desktop
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home"
printf '#!/bin/sh\npwd >"%s/started-in.tmp" && mv "%s/started-in.tmp" "%s/started-in"\n' \
    "$work" "$work" "$work" >"$work/bin/tarnwick-login"
chmod +x "$work/bin/tarnwick-login"

desktop-file-validate "$entry" || { echo "FAILED: the desktop entry is not valid"; exit 1; }

failed=0
started_from_menu() { # EXPECTED-FOLDER ENVIRONMENT...
    local expected=$1 tries
    shift
    rm -f "$work/started-in"
    (cd "$work/home" && env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" "$@" \
        gio launch "$entry")
    for tries in $(seq 50); do
        [ -f "$work/started-in" ] && break
        sleep 0.1
    done
    if [ ! -f "$work/started-in" ]; then
        echo "FAILED: the program was not started ($*)"
        failed=1
    elif [ "$(cat "$work/started-in")" != "$expected" ]; then
        echo "FAILED: started in $(cat "$work/started-in"), expected $expected ($*)"
        failed=1
    elif [ "$(stat -c %a "$expected")" != 700 ]; then
        echo "FAILED: $expected is not private to the user: $(stat -c %a "$expected")"
        failed=1
    fi
}
started_from_menu "$work/state dir/tarnwick" XDG_STATE_HOME="$work/state dir"
started_from_menu "$work/home/.local/state/tarnwick"
# A second start finds the folder there.
started_from_menu "$work/home/.local/state/tarnwick"
[ "$failed" = 0 ] || exit 1
echo "4 passed, 0 failed"
