#!/usr/bin/env bash
# set-setting.sh SETTINGS_FILE SECTION KEY VALUE
# Stores VALUE as the settings' SECTION/KEY (section and key match in any letter case), keeping
# every other line. Written to a temporary file and renamed over the old one.
set -euo pipefail
file=$1
section=$2
key=$3
value=$4
tmp="$file.tmp.$$"
touch "$file"
awk -v sec="$section" -v key="$key" -v val="$value" '
    BEGIN { insec = 0; done = 0 }
    {
        line = $0; sub(/\r$/, "", line)
        if (line ~ /^[ \t]*\[.*\][ \t]*$/) {
            if (insec && !done) { printf "%s=%s\r\n", key, val; done = 1 }
            name = line; gsub(/^[ \t]*\[[ \t]*|[ \t]*\][ \t]*$/, "", name)
            insec = (tolower(name) == tolower(sec))
            printf "%s\r\n", line; next
        }
        if (insec && !done && tolower(line) ~ ("^[ \t]*" tolower(key) "[ \t]*=")) {
            printf "%s=%s\r\n", key, val; done = 1; next
        }
        printf "%s\r\n", line
    }
    END {
        if (insec && !done) { printf "%s=%s\r\n", key, val; done = 1 }
        if (!done) { printf "[%s]\r\n%s=%s\r\n", sec, key, val }
    }' "$file" > "$tmp"
mv "$tmp" "$file"
