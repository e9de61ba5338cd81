#!/usr/bin/env bash
# Sets up, builds and starts Quonstrel with the virtual probe standing in for the hardware.
#
# With a display it opens the window, already pointed at the virtual probe. Without one it
# runs the headless job: quonstrel-cli downloads from the virtual probe, prints the values
# report and writes it, the diagram (PNG), the VCD, the CSV and the capture file into a new
# folder whose path it prints, then ends.
#
# --hardware             talk to the real probe (the settings' "Probe"/"Device", else /dev/ttyS0)
# QUONSTREL_CAPTURE=...  what the virtual probe recorded: demo (the default), full (a full
#                        table, about 11 s on the wire) or a capture file
# QUONSTREL_OUT=DIR      the headless job's folder (default build/runs/<date>-<time>)
# QUONSTREL_BIN=DIR      use the programs already built in DIR instead of building
# QUONSTREL_PROBE_OPTIONS="..."
#                        more options of the virtual probe, such as "--jitter 2 --seed 7" or
#                        "--shift-edge 1:21:50" (tools/probe-sim/README.md)
# QUONSTREL_GOLDEN=FILE  the headless job also compares its capture with this capture file,
#                        within QUONSTREL_TOLERANCE_US microseconds (default 0), prints the
#                        comparison and writes it to comparison.txt
# QUONSTREL_DECODE="STACK..."
#                        the headless job also decodes the capture with these protocol decoder
#                        stacks, separated by blanks, as quonstrel-cli --decode takes them
#                        ("uart:baudrate=9600:rx=1"): a section of report.txt each, and
#                        decoded.csv; with a display, the window's "Decodificar"/"Pilas"
#                        setting. The virtual probe's captures for it are in
#                        tools/probe-sim/captures/
# QUONSTREL_RULES=FILE   the headless job also judges its capture against this timing rules
#                        file (docs/rules.md), prints the verdicts and writes them to
#                        rules.txt, and as JUnit XML to rules.xml
set -euo pipefail

# Names given from where run.sh was started.
from_here() {
    case "$1" in
        "" | /*) echo "$1" ;;
        *) echo "$PWD/$1" ;;
    esac
}
capture="${QUONSTREL_CAPTURE:-demo}"
case "$capture" in
    demo | full) ;;
    *) capture=$(from_here "$capture") ;;
esac
out=$(from_here "${QUONSTREL_OUT:-}")
bin=$(from_here "${QUONSTREL_BIN:-}")
golden=$(from_here "${QUONSTREL_GOLDEN:-}")
rules=$(from_here "${QUONSTREL_RULES:-}")
tolerance="${QUONSTREL_TOLERANCE_US:-0}"
read -ra probe_options <<<"${QUONSTREL_PROBE_OPTIONS:-}"
read -ra decode_stacks <<<"${QUONSTREL_DECODE:-}"
hardware=no
[ "${1:-}" = "--hardware" ] && hardware=yes

cd "$(dirname "$0")"
top="$PWD"
if [ -z "$bin" ]; then
    # Only the programs and what they read: ./test.sh builds the tests and benchmarks.
    ./scripts/build.sh --target runnable
    bin="$top/build/bin"
fi

# What runs in the background, stopped however run.sh ends (Ctrl+C included).
sim_pid=""
sim_out=""
child=""
images_link=""
cleanup() {
    for pid in $child $sim_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "$sim_out" ] || rm -f "$sim_out"
    [ -z "$images_link" ] || rm -f "$images_link"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a program and waits for it in a way a signal can interrupt; returns its status.
run() {
    local status=0
    "$@" &
    child=$!
    wait "$child" || status=$?
    child=""
    return "$status"
}

# A display the window can open on: an X server that answers, or a Wayland socket.
has_display() {
    if [ -n "${DISPLAY:-}" ]; then
        if ! command -v xdpyinfo >/dev/null || timeout 5 xdpyinfo >/dev/null 2>&1; then
            return 0
        fi
    fi
    local socket="${WAYLAND_DISPLAY:-}"
    case "$socket" in
        "" | /*) ;;
        *) socket="${XDG_RUNTIME_DIR:-/nonexistent}/$socket" ;;
    esac
    if [ -n "$socket" ] && [ -S "$socket" ]; then
        export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-wayland}"
        return 0
    fi
    return 1
}

# Starts the virtual probe with its arguments; its device is in $device once it answers.
device=""
start_virtual_probe() {
    sim_out=$(mktemp)
    "$bin/quonstrel-probe-sim" --capture "$capture" "${probe_options[@]}" "$@" >"$sim_out" &
    sim_pid=$!
    for _ in $(seq 100); do
        [ -s "$sim_out" ] || ! kill -0 "$sim_pid" 2>/dev/null && break
        sleep 0.1
    done
    device=$(head -n 1 "$sim_out")
    if [ -z "$device" ]; then
        echo "The virtual probe did not start (capture: $capture)." >&2
        exit 1
    fi
}

window() {
    cd "$bin" # the program reads ./images and writes Quonstrel.trc here
    if [ "$hardware" = no ]; then
        link="$bin/quonstrel-probe"
        start_virtual_probe --link "$link" --pace
        "$top/scripts/set-probe-device.sh" "$bin/quonstcfg" "$link"
        if [ ${#decode_stacks[@]} -gt 0 ]; then
            # The window decodes every capture with them, as "Decodificar…" would keep them.
            "$top/scripts/set-setting.sh" "$bin/quonstcfg" Decodificar Pilas "${decode_stacks[*]}"
        fi
        echo "Virtual probe on $link with the $capture capture (press \"Conectar\" in the window)."
    fi
    run ./quonstrel
}

headless() {
    port=()
    if [ "$hardware" = no ]; then
        start_virtual_probe
        port=(--port "$device")
        echo "No display: the headless job downloads from the virtual probe ($capture capture)."
    else
        echo "No display: the headless job downloads from the probe."
    fi
    out=${out:-$top/build/runs/$(date +%Y%m%d-%H%M%S)}
    mkdir -p "$out"
    cd "$out" # the trace of the exchange, Quonstrel.trc, is left here too
    if [ ! -e images ]; then
        ln -s "$bin/images" images # the diagram's backgrounds
        images_link="$out/images"
    fi
    decoding=()
    for stack in "${decode_stacks[@]}"; do
        decoding+=(--decode "$stack")
    done
    [ ${#decoding[@]} -eq 0 ] || decoding+=(--decoded-csv decoded.csv)
    run "$bin/quonstrel-cli" "${port[@]}" download --report report.txt --png diagram.png \
        --vcd capture.vcd --csv capture.csv --save capture.qcap "${decoding[@]}"
    cat report.txt
    echo
    if [ -n "$golden" ]; then
        # Status 1 is a difference: the comparison's answer, not a failure of the job.
        status=0
        run "$bin/quonstrel-cli" compare "$golden" capture.qcap --tolerance-us "$tolerance" \
            --report comparison.txt || status=$?
        [ "$status" -le 1 ] || exit "$status"
        echo
        echo "The comparison with $golden (within $tolerance µs) is in comparison.txt."
    fi
    [ ${#decoding[@]} -eq 0 ] || echo "The decoded annotations are also in decoded.csv."
    if [ -n "$rules" ]; then
        # Status 1 is a rule that fails: the verdict, not a failure of the job.
        status=0
        run "$bin/quonstrel-cli" check "$rules" capture.qcap --report rules.txt \
            --junit rules.xml || status=$?
        [ "$status" -le 1 ] || exit "$status"
        echo
        echo "The verdicts of $rules are in rules.txt, and as JUnit XML in rules.xml."
    fi
    echo "The values report, the diagram, the VCD, the CSV and the capture file are in:"
    echo "$out"
}

if has_display; then
    window
else
    headless
fi
