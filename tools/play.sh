#!/usr/bin/env bash
# Starts the game from a build folder: in a window when there is a display, else the headless
# runner plays platform/headless/demo.script and leaves its screenshots in BUILD_DIR/play-shots.
# usage: tools/play.sh BUILD_DIR [options for the game]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?usage: tools/play.sh BUILD_DIR [options]}" && pwd)"
shift

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/platform/desktop/quillmere" "$@"
fi

script="$root/platform/headless/demo.script"
shots="$build/play-shots"
echo "play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window."
echo "play: the headless runner plays $script instead."
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/trace.txt "$shots"/scene.txt
cd "$shots"
"$build/platform/headless/quillmere-run" --script "$script" --trace "$shots/trace.txt" "$@"
echo "play: screenshots, trace and scene dump are in $shots:"
ls "$shots"
