#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# vorna-cli filtrar on a dictionary of 1,000,000 entries (the store benchmark's generator)
# against vorna-cli dump of the same file, each writing to /dev/null, the least CPU time of 25
# runs taken in turns (target: at most 1.2x): a plain text on the word, a text with "*" on the
# three fields, a language alone, and "*", which lets every entry through (as much output as
# dump).
# ENTRADAS changes the number of entries.
set -euo pipefail
dir=${1:-build/bench}
bin=$dir/bin
. "$(dirname "$0")/comun.sh"
requerir filtrar "$bin" vorna-cli generar-etm
entradas=${ENTRADAS:-1000000}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_filtrar.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

"$bin/generar-etm" "$entradas" 20261216 "$tmp/d.etm"
# Each filter is timed in turns with dump, each the least of its turns, so that other work on
# a shared machine weighs on both alike.
filtrar() {
    local nombre=$1 d="" t="" x
    shift
    for _ in 1 2 3 4 5; do
        x=$(mejor_cpu "$bin/vorna-cli" dump "$tmp/d.etm")
        if [ -z "$d" ] || [ "$x" -lt "$d" ]; then d=$x; fi
        x=$(mejor_cpu "$bin/vorna-cli" filtrar "$tmp/d.etm" "$@")
        if [ -z "$t" ] || [ "$x" -lt "$t" ]; then t=$x; fi
    done
    awk -v n="$nombre" -v t="$t" -v d="$d" 'BEGIN {
        r = t / d
        printf "%-44s %8.0f ms %8.0f ms %6.2f  <= 1.2 %s\n", "filtrar " n " / dump", t / 1e6,
            d / 1e6, r, (r <= 1.2 ? "cumple" : "NO CUMPLE")
    }'
}
echo "vorna-cli filtrar / vorna-cli dump, $entradas entradas (CPU, lo menor de 25 vueltas alternadas):"
filtrar "ka (palabra)" ka
filtrar "*a* (los tres campos)" '*a*' --campos palabra,lengua,raiz
filtrar "--lengua Q" '' --lengua Q
filtrar "* (todas)" '*'
