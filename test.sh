#!/usr/bin/env bash
# Sets up, builds and runs every test, with warnings as errors. With --sanitize, the same in
# ./build-sanitize under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included;
# scripts/lsan.supp names the system libraries whose own leaks are let pass).
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
"")
    ./scripts/build.sh -DQUONSTREL_WERROR=ON
    cd build
    ;;
--sanitize)
    # Set for the build too: it runs the bitmap generator.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    ./scripts/build.sh --dir build-sanitize -DQUONSTREL_WERROR=ON -DQUONSTREL_SANITIZE=ON
    cd build-sanitize
    ;;
*)
    echo "usage: ./test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
# What the package test checks the Debian package and the installation with: lintian,
# appstreamcli and bash-completion's loader; what the language test builds a Spanish locale
# from (locales, libc-l10n); the compositor the Wayland test runs the window on (weston); the
# JUnit reader the rules' reports are read back with (python3-junitparser); the tracer that
# delays a commit between its renames (strace); simulators whose dumps the comparison is tested
# against (iverilog, ghdl); GTKWave's converters, which read our VCD with its marks (gtkwave);
# the typesetter the written manual page is rendered with, every warning on (groff-base).
# Without them those checks skip, saying why.
../scripts/deps.sh lintian appstream bash-completion locales libc-l10n weston python3-junitparser \
    strace iverilog ghdl gtkwave groff-base
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 --timeout 120
