#!/usr/bin/env bash
# Sets up, builds and starts Quonstrel with the virtual probe standing in for the hardware.
# Pass --hardware to talk to the real probe (the settings' "Probe"/"Device", else /dev/ttyS0).
# QUONSTREL_CAPTURE picks what the virtual probe recorded: demo (the default), full (a full
# table, about 11 s on the wire) or a capture file.
set -euo pipefail
capture="${QUONSTREL_CAPTURE:-demo}"
case "$capture" in
    demo | full | /*) ;;
    *) capture="$PWD/$capture" ;; # a file named from where run.sh was started
esac
cd "$(dirname "$0")"
./scripts/build.sh

bin="$PWD/build/bin"
top="$PWD"
cd "$bin" # the program reads ./images and writes Quonstrel.trc here

sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

if [ "${1:-}" != "--hardware" ] && [ -x ./quonstrel-probe-sim ]; then
    link="$bin/quonstrel-probe"
    ./quonstrel-probe-sim --link "$link" --pace --capture "$capture" > "$bin/probe-sim.out" &
    sim_pid=$!
    for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
    "$top/scripts/set-probe-device.sh" "$bin/quonstcfg" "$link"
    echo "Virtual probe on $link with the $capture capture (press \"Conectar\" in the window)."
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    ./quonstrel
else
    echo "No display: running under xvfb-run (a virtual screen nobody sees)."
    echo "To see the window, run ./run.sh from a desktop session or with X forwarding (ssh -X)."
    xvfb-run -a -s "-screen 0 1280x900x24" ./quonstrel
fi
