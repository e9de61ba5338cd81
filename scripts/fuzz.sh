#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in ./build-fuzz, under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (60 by default), starting from its seed
# corpus in fuzz/corpus. New inputs go to build-fuzz/corpus, never into the tree. A failing
# input is left as build-fuzz/crash-*: once mended, copy it into fuzz/crashes/<target>/ so the
# replay run by ./test.sh keeps it mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
    ;;
esac

./scripts/deps.sh clang libclang-rt-14-dev
sanitizers=-fsanitize=fuzzer-no-link,address,undefined
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DQUONSTREL_FUZZ=ON >/dev/null
targets=(reply_framer_fuzz value_table_fuzz config_reply_fuzz ini_file_fuzz capture_file_fuzz
    visible_text_fuzz)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
    echo "== $target, $seconds s"
    mkdir -p "build-fuzz/corpus/$target"
    (cd build-fuzz && "./fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        "corpus/$target" "../fuzz/corpus/$target")
done
echo "Every target ran $seconds s with every property holding."
