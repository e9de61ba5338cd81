#!/usr/bin/env bash
# set-probe-device.sh SETTINGS_FILE DEVICE
# Stores DEVICE as the settings' "Probe"/"Device" (section and key match in any letter case),
# keeping every other line. Written to a temporary file and renamed over the old one.
set -euo pipefail
file=$1
device=$2
tmp="$file.tmp.$$"
touch "$file"
awk -v dev="$device" '
    BEGIN { IGNORECASE = 1; insec = 0; done = 0 }
    {
        line = $0; sub(/\r$/, "", line)
        if (line ~ /^[ \t]*\[.*\][ \t]*$/) {
            if (insec && !done) { printf "Device=%s\r\n", dev; done = 1 }
            name = line; gsub(/^[ \t]*\[[ \t]*|[ \t]*\][ \t]*$/, "", name)
            insec = (tolower(name) == "probe")
            printf "%s\r\n", line; next
        }
        if (insec && !done && tolower(line) ~ /^[ \t]*device[ \t]*=/) {
            printf "Device=%s\r\n", dev; done = 1; next
        }
        printf "%s\r\n", line
    }
    END {
        if (insec && !done) { printf "Device=%s\r\n", dev; done = 1 }
        if (!done) { printf "[Probe]\r\nDevice=%s\r\n", dev }
    }' "$file" > "$tmp"
mv "$tmp" "$file"
