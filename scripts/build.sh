#!/usr/bin/env bash
# Configures and builds everything (Release with debug info) into ./build, or into the folder
# given with --dir; with --target NAME only that target and what it needs (./run.sh builds
# "runnable"). Any further arguments go to cmake (e.g. -DQUONSTREL_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
if [ "${1:-}" = "--dir" ]; then
    dir="$2"
    shift 2
fi
targets=()
if [ "${1:-}" = "--target" ]; then
    targets=(--target "$2")
    shift 2
fi
./scripts/deps.sh
# The build compiles through ccache by itself when it is installed (QUONSTREL_CCACHE).
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
