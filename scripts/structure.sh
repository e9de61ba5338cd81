#!/usr/bin/env bash
# The structure rules of CONTRIBUTING.md, checked: no tracked C++ file past 500 lines, and no
# function of the programs' own code (tests, benchmarks and fuzz targets apart) past 60 lines or a
# cyclomatic complexity of 20, as pmccabe counts them. The present exceptions are named in
# scripts/structure-exceptions, each with its reason; one that no longer applies is reported too,
# so the list stays true. Exits 1 when anything is reported.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly max_file_lines=500 max_function_lines=60 max_complexity=20
readonly exceptions=scripts/structure-exceptions

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
        -print | sed 's|^\./||' | sort)
fi
program_files=()
for file in "${files[@]}"; do
    case $file in
    tests/* | bench/* | fuzz/*) ;;
    *) program_files+=("$file") ;;
    esac
done

# What breaks a rule, one line each: the key an exception names ("FILE" for its size, "FILE:
# FUNCTION" for a function), a tab, and what is over.
over=$(
    for file in "${files[@]}"; do
        lines=$(wc -l <"$file")
        if ((lines > max_file_lines)); then
            printf '%s\t%d lines, more than %d\n' "$file" "$lines" "$max_file_lines"
        fi
    done
    pmccabe "${program_files[@]}" 2>/dev/null | awk -F'\t' -v lines="$max_function_lines" \
        -v complexity="$max_complexity" '
        $2 > complexity || $5 > lines {
            place = $6
            file = substr(place, 1, index(place, "(") - 1)
            name = substr(place, index(place, "): ") + 3)
            printf "%s: %s\t%d lines, complexity %d (at most %d and %d)\n",
                file, name, $5, $2, lines, complexity
        }'
)

# The exceptions' keys, each line "KEY | reason".
known=$(sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*$//' "$exceptions")

status=0
while IFS=$'\t' read -r key what; do
    [[ -z $key ]] && continue
    if ! grep -qxF -- "$key" <<<"$known"; then
        echo "structure: $key: $what" >&2
        status=1
    fi
done <<<"$over"
while IFS= read -r key; do
    [[ -z $key ]] && continue
    if ! cut -f1 <<<"$over" | grep -qxF -- "$key"; then
        echo "structure: $key is named in $exceptions but breaks no rule any more" >&2
        status=1
    fi
done <<<"$known"

if ((status == 0)); then
    echo "Structure: files within $max_file_lines lines, functions within $max_function_lines" \
        "lines and complexity $max_complexity, $(grep -c . <<<"$known") named exceptions."
fi
exit $status
