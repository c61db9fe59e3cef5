#!/usr/bin/env bash
# Builds one libFuzzer target with clang (the main build may use gcc) and runs it briefly.
# usage: run.sh plist|settings|skeleton BUILD_DIR SOURCE_DIR
# A missing clang or fuzzer runtime fails the test: tools/qm installs both.
set -euo pipefail
target="$1" out="$2" src="$3"
cxx="${QM_FUZZ_CXX:-$(command -v clang++ || true)}"
[ -n "$cxx" ] || { echo "clang++ not found: cannot build the fuzz target $target" >&2; exit 1; }

common=(engine/base/Files.cpp engine/base/Log.cpp engine/base/Trace.cpp)
case "$target" in
    plist) sources=(tests/fuzz/fuzz_plist.cpp engine/services/Plist.cpp "${common[@]}") ;;
    settings) sources=(tests/fuzz/fuzz_settings.cpp engine/services/Settings.cpp "${common[@]}") ;;
    skeleton) sources=(tests/fuzz/fuzz_skeleton.cpp engine/media/Skeleton.cpp "${common[@]}") ;;
    *) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac

mkdir -p "$out"
bin="$out/fuzz_$target"
stale=0
[ -x "$bin" ] || stale=1
for s in "${sources[@]}" engine/services/*.h engine/media/*.h engine/base/*.h; do
    [ "$src/$s" -nt "$bin" ] && stale=1
done
if [ "$stale" = 1 ]; then
    # shellcheck disable=SC2046
    if ! "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$src" -DQM_SOURCE_ASSET_DIR="\"$src/assets\"" -DQM_BUILD_ROOT="\"$out\"" \
        "${sources[@]/#/$src/}" $(pkg-config --cflags --libs pugixml) -o "$bin.new"; then
        echo "cannot build the fuzz target with $cxx" >&2
        exit 1
    fi
    mv "$bin.new" "$bin"
fi

corpus="$out/corpus_$target"
mkdir -p "$corpus"
dict=()
[ -f "$src/tests/fuzz/$target.dict" ] && dict=(-dict="$src/tests/fuzz/$target.dict")
exec "$bin" -runs="${QM_FUZZ_RUNS:-20000}" -max_total_time=20 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 "${dict[@]}" "$corpus" "$src/tests/fuzz/seeds/$target"
