#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and any named as
# arguments (.ci/run names its checkers, ./test.sh what only tests use: the package test's
# checkers, the Spanish locale's sources and the C library's messages, the headless Wayland
# compositor). Does nothing when they are all there already.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config file ccache
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6serialport6
    libgl-dev libxkbcommon-dev
    qt6-qpa-plugins qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2
    xvfb xauth openbox xdotool x11-utils imagemagick qt6-wayland
    sigrok-cli
    # protocol decoding: the library to build quonstrel-decode, its decoders to run it
    libsigrokdecode-dev libsigrokdecode4
    libtomlplusplus-dev # the timing rules file is TOML
    python3 # a test reads quonstrel-cli --json back with python3 -m json.tool
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
