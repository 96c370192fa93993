#!/usr/bin/env bash
# The build's check of the operator's launcher address (cmake/Settings.cmake, run as a script
# with the settings given as at configure time): a launcher over plain http from another machine
# without a pinned SHA-256 is warned of; the demo site's default, an https address, a pinned http
# address and an address on this machine are not.
set -euo pipefail
settings=$(cd "$(dirname "$0")/../../cmake" && pwd)/Settings.cmake
pin=$(printf '0%.0s' {1..64})
failed=0
check() { # WARNS(yes|no) ARGUMENTS...
    local expected=$1 output warned=no
    shift
    output=$(cmake "$@" -P "$settings" 2>&1) || { echo "FAILED: the check refused $*: $output"; failed=1; return; }
    grep -q 'fetches the game launcher over plain http' <<<"$output" && warned=yes
    if [ "$warned" != "$expected" ]; then
        echo "FAILED: warned=$warned, expected $expected, for $*: $output"
        failed=1
    fi
}
check no
check yes -DTARNWICK_LAUNCHER_URL=http://cdn.example/vondoqiv/qiv_web/orvane_quorn_launch_1.exe
check yes -DTARNWICK_LAUNCHER_URL=http://10.0.0.5:8080/launcher.exe
check no -DTARNWICK_LAUNCHER_URL=https://cdn.example/vondoqiv/qiv_web/orvane_quorn_launch_1.exe
check no -DTARNWICK_LAUNCHER_URL=http://cdn.example/launcher.exe -DTARNWICK_LAUNCHER_SHA256=$pin
check no -DTARNWICK_LAUNCHER_URL=http://localhost:8047/launcher.exe
[ "$failed" = 0 ] || exit 1
echo "6 passed, 0 failed"
