#!/usr/bin/env bash
# Sets up, builds and runs every test, with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh -DQUONSTREL_WERROR=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 --timeout 120
