# Sourced by the benchmarks that run on a virtual screen, with the build folder as their first
# argument. Sets `build`, `root` (the source tree), `bin` (the benchmark's own programs, by the
# folder of the script that sourced this), `work` (a folder of the run's own) and `pids` (what the
# run started), loads the virtual screen's helpers, and at exit ends what was started and removes
# the folder.
build=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$build/bench/$(basename "$(dirname "${BASH_SOURCE[1]}")")
work=$(mktemp -d)
pids=()
cleanup() {
    stop_started
    rm -rf "$work"
}
. "$root/tools/virtual-screen.sh"
trap cleanup EXIT
