#!/usr/bin/env bash
# Configures and builds everything (Release with debug info) into ./build, or into the folder
# given with --dir. Any further arguments go to cmake (e.g. -DQUONSTREL_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
if [ "${1:-}" = "--dir" ]; then
    dir="$2"
    shift 2
fi
./scripts/deps.sh
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
