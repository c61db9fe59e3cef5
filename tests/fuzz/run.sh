#!/usr/bin/env bash
# Builds one libFuzzer target with clang (the main build may use gcc) and runs it briefly.
# usage: run.sh TARGET BUILD_DIR SOURCE_DIR [FUZZER OPTIONS...]
# TARGET: plist, settings, skeleton (with the atlas), particles, png, label, script, atlas_index.
# The engine is compiled once into an archive all targets share, under a lock, since CTest runs
# the targets in parallel. A missing clang or fuzzer runtime fails the test: tools/qm installs both.
# QM_FUZZ_RUNS (default 20000) and QM_FUZZ_SECONDS (default 20) bound a run; QM_FUZZ_CXX picks
# the compiler. Further arguments go to the fuzzer (e.g. -jobs=4 -workers=4 for the long runs).
set -euo pipefail
target="$1" out="$2" src="$3"
shift 3
cxx="${QM_FUZZ_CXX:-$(command -v clang++ || true)}"
[ -n "$cxx" ] || { echo "clang++ not found: cannot build the fuzz target $target" >&2; exit 1; }

case "$target" in
    plist|settings|skeleton|particles|png|label|atlas_index) extra=() ;;
    script) extra=(platform/headless/Script.cpp) ;;
    *) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac

mkdir -p "$out/engine-objects"
out="$(cd "$out" && pwd)"
# shellcheck disable=SC2207
packages=($(pkg-config --cflags pugixml libpng freetype2 harfbuzz fribidi))
# shellcheck disable=SC2207
libs=($(pkg-config --libs pugixml libpng freetype2 harfbuzz fribidi))
flags=(-std=c++20 -g -O1 -fsanitize=address,undefined,float-cast-overflow
       -fno-sanitize-recover=undefined,float-cast-overflow -I"$src"
       -DQM_SOURCE_ASSET_DIR="\"$src/assets\"" -DQM_BUILD_ROOT="\"$out\"" "${packages[@]}")

archive="$out/libqm_fuzz_engine.a"
(
    flock 9
    cd "$src"
    mapfile -t engine < <(find engine -name '*.cpp' ! -path 'engine/render/gl/*' \
                              ! -name 'SdlAudio.cpp' | sort)
    stale=0
    [ -f "$archive" ] || stale=1
    for s in "${engine[@]}" $(find engine -name '*.h'); do
        [ "$s" -nt "$archive" ] && stale=1
    done
    if [ "$stale" = 1 ]; then
        rm -f "$out"/engine-objects/*.o
        printf '%s\n' "${engine[@]}" | xargs -P 4 -I{} sh -c \
            'f="$1"; o="$0/engine-objects/$(echo "$f" | tr / _).o"; shift; exec "$@" -fsanitize=fuzzer-no-link -c "$f" -o "$o"' \
            "$out" {} "$cxx" "${flags[@]}" ||
            { echo "cannot build the engine for fuzzing with $cxx" >&2; exit 1; }
        rm -f "$archive.new"
        ar rcs "$archive.new" "$out"/engine-objects/*.o
        mv "$archive.new" "$archive"
    fi
) 9>"$out/engine.lock"

bin="$out/fuzz_$target"
stale=0
[ -x "$bin" ] || stale=1
[ "$archive" -nt "$bin" ] && stale=1
for s in "tests/fuzz/fuzz_$target.cpp" "${extra[@]}" platform/headless/*.h; do
    [ "$src/$s" -nt "$bin" ] && stale=1
done
if [ "$stale" = 1 ]; then
    sources=("tests/fuzz/fuzz_$target.cpp" "${extra[@]}")
    if ! "$cxx" "${flags[@]}" -fsanitize=fuzzer "${sources[@]/#/$src/}" "$archive" \
        "${libs[@]}" -o "$bin.new"; then
        echo "cannot build the fuzz target with $cxx" >&2
        exit 1
    fi
    mv "$bin.new" "$bin"
fi

# No loader may take more than 64 MB for one input; a PNG may be as large as the biggest picture
# the renderer takes (8192 x 8192 RGBA, decoded and premultiplied).
malloc_mb=64
[ "$target" = png ] && malloc_mb=600

corpus="$out/corpus_$target"
mkdir -p "$corpus"
dict=()
[ -f "$src/tests/fuzz/$target.dict" ] && dict=(-dict="$src/tests/fuzz/$target.dict")
exec "$bin" -runs="${QM_FUZZ_RUNS:-20000}" -max_total_time="${QM_FUZZ_SECONDS:-20}" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb="$malloc_mb" -print_final_stats=1 "${dict[@]}" "$@" "$corpus" "$src/tests/fuzz/seeds/$target"
