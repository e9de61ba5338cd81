#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every C++ file of ours that the build
# compiles, from the build's compile_commands.json (configure the build first, for instance with
# ./scripts/build.sh). Exits non-zero on any finding. It parses each file with Qt's headers, so
# a whole run takes a quarter of an hour on two busy cores; name files to check only those:
#   scripts/tidy.sh [BUILD_DIR] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [ $# -gt 0 ] && [ -d "$1" ]; then
    build=$1
    shift
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy.sh: no $build/compile_commands.json; configure the build first" >&2
    exit 2
fi

# The build's GCC-only options (-Wno-restrict) are unknown to clang: not a finding.
extra=-Wno-unknown-warning-option

if [ $# -gt 0 ]; then
    clang-tidy -p "$build" --quiet --extra-arg="$extra" "$@"
    exit
fi

# Our sources only: not the moc files the build writes. clang 14 cannot compile the virtual
# probe's option parser (a lambda that captures a structured binding, which C++20 allows and
# GCC builds), so that one file is left out.
files="^$PWD/(?!tools/probe-sim/sim_options\\.cpp\$)"
files+="(app|bench|capture|cli|compare|display|files|navigation|places|probe|reports|settings|tests|text|tools|ui|vcd)/.*\\.cpp\$"
run-clang-tidy -p "$build" -quiet -extra-arg="$extra" -j "$(nproc)" "$files"
