#!/bin/sh
# One frame's update on each screen, the native runner against the wasm runner under Node.
#
#   bench/web_update.sh [SECONDS]    (after tools/qm web-test)
#
# Each screen is reached as its scenario reaches it, then held for SECONDS of game time
# (default 6000) with --no-render. The wall time of the run without the hold is taken from the
# run with it, so process start, compiling the wasm and building the screens drop out; what
# stays is SECONDS * 60 frames of update and tree walk. Then the whole scenarios
# (tests/scenarios/*_full.script) as the scenario tests play them, wall time from start to
# exit. Three runs each, the fastest kept.
set -eu
hold=${1:-6000}
top=$(cd "$(dirname "$0")/.." && pwd)
native=$top/build/release/platform/headless/quillmere-run
wasm=$top/build/web/platform/headless/quillmere-run.js
for f in "$native" "$wasm"; do
    [ -e "$f" ] || { echo "web_update.sh: $f is missing (run tools/qm web-test)" >&2; exit 1; }
done
command -v node >/dev/null || { echo "web_update.sh: node is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hub='wait 3
tap 370.3 163.3
wait 4'
reach() {
    case $1 in
        title) echo 'wait 3' ;;
        hub) echo "$hub" ;;
        spa) printf '%s\ntap 392 495\nwait 4.5\n' "$hub" ;;
        makeover) printf '%s\ntap 656.8 494.7\nwait 5.5\n' "$hub" ;;
        hidden) printf '%s\ntap 393 249\nwait 9.8\n' "$hub" ;;
        tailoring) printf '%s\ntap 660 228\nwait 6.5\n' "$hub" ;;
    esac
}

# Fastest wall time of three runs, in seconds: run WHICH SCRIPT [OPTIONS...]. The runners run
# in the scratch folder, where the scenarios' dumps land.
run() {
    which=$1 script=$2
    shift 2
    best=
    for i in 1 2 3; do
        rm -rf "$work/data" && mkdir "$work/data"
        start=$(date +%s.%N)
        if [ "$which" = native ]; then
            (cd "$work" && "$native" --assets "$top/assets" --no-render --script "$script" \
                --trace /dev/null --data-dir "$work/data" "$@" >/dev/null)
        else
            (cd "$work" && node "$wasm" --assets "$top/assets" --no-render --script "$script" \
                --trace /dev/null --data-dir "$work/data" "$@" >/dev/null)
        fi
        t=$(echo "$(date +%s.%N) - $start" | bc)
        if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
    done
    echo "$best"
}

frames=$((hold * 60))
printf '%-10s %14s %14s %6s\n' screen native_us wasm_us ratio
for screen in title hub spa makeover hidden tailoring; do
    reach "$screen" >"$work/base.script"
    { reach "$screen"; echo "wait $hold"; } >"$work/hold.script"
    n=$(echo "($(run native "$work/hold.script") - $(run native "$work/base.script")) * 1000000 / $frames" | bc -l)
    w=$(echo "($(run wasm "$work/hold.script") - $(run wasm "$work/base.script")) * 1000000 / $frames" | bc -l)
    printf '%-10s %14.2f %14.2f %6.2f\n' "$screen" "$n" "$w" "$(echo "$w / $n" | bc -l)"
done

printf '\n%-20s %10s %10s %6s\n' scenario native_s wasm_s ratio
for script in "$top"/tests/scenarios/*_full.script; do
    n=$(run native "$script")
    w=$(run wasm "$script")
    printf '%-20s %10.2f %10.2f %6.2f\n' "$(basename "$script" .script)" "$n" "$w" \
        "$(echo "$w / $n" | bc -l)"
done
