#!/usr/bin/env bash
# The installed game stands on its own: installed into a prefix, moved to another folder (so the
# checkout's pack baked into the build is out of its reach) and started with $QM_ASSETS pointing
# nowhere, the runner plays the title and the hub with every asset found. Then CPack's .deb holds
# the binaries, the pack, the menu entry and the icon.
#
# usage: install_test.sh BUILD_DIR SCRIPT
set -euo pipefail
build="$1"
script="$2"
for tool in cmake cpack dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "install test: $tool is missing" >&2; exit 1; }
done
work="$(mktemp -d /tmp/qm-install-test-XXXXXX)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
root="$work/moved"
for f in bin/quillmere bin/quillmere-run share/quillmere/manifest share/quillmere/fonts.map \
         share/applications/quillmere.desktop share/icons/hicolor/48x48/apps/quillmere.png \
         share/icons/hicolor/256x256/apps/quillmere.png share/doc/quillmere/LICENSE; do
    [ -e "$root/$f" ] || { echo "install test: $f was not installed" >&2; exit 1; }
done
grep -qx 'Categories=Game;KidsGame;' "$root/share/applications/quillmere.desktop" ||
    { echo "install test: the desktop entry is not in Game;KidsGame;" >&2; exit 1; }

trace="$work/trace.txt"
(cd "$work" && QM_ASSETS="$work/no-such-pack" "$root/bin/quillmere-run" --strict \
    --script "$script" --trace "$trace" --data-dir "$work/data") ||
    { echo "install test: the installed runner failed" >&2; cat "$trace" >&2; exit 1; }
for scene in MainScreen LevelScreen; do
    grep -q " scene $scene\$" "$trace" ||
        { echo "install test: the installed game never showed $scene" >&2; cat "$trace" >&2; exit 1; }
done
if grep -q " asset missing" "$trace"; then
    echo "install test: the installed game misses assets:" >&2
    grep " asset missing" "$trace" >&2
    exit 1
fi

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
listing="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/quillmere ./usr/bin/quillmere-run ./usr/share/quillmere/manifest \
         ./usr/share/quillmere/Main.json ./usr/share/applications/quillmere.desktop \
         ./usr/share/icons/hicolor/128x128/apps/quillmere.png; do
    grep -q " $f\$" <<<"$listing" || { echo "install test: $f is not in $deb" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2 ||
    { echo "install test: the package does not depend on SDL2" >&2; exit 1; }
echo "installed game and .deb: fine"
