#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# vorna-cli filtrar on a dictionary of 1,000,000 entries (the store benchmark's generator)
# against vorna-cli dump of the same file, each writing to /dev/null, least CPU time of five in
# the same run (target: at most 1.2x): a plain text on the word, a text with "*" on the three fields, a
# language alone, and "*", which lets every entry through (as much output as dump).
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
dump=$(mejor_cpu "$bin/vorna-cli" dump "$tmp/d.etm")
echo "vorna-cli dump, $entradas entradas: $((dump / 1000000)) ms de CPU"

filtrar() {
    local nombre=$1 t
    shift
    t=$(mejor_cpu "$bin/vorna-cli" filtrar "$tmp/d.etm" "$@")
    awk -v n="$nombre" -v t="$t" -v d="$dump" 'BEGIN {
        r = t / d
        printf "%-44s %8.0f ms %8.0f ms %6.2f  <= 1.2 %s\n", "filtrar " n " / dump", t / 1e6,
            d / 1e6, r, (r <= 1.2 ? "cumple" : "NO CUMPLE")
    }'
}
filtrar "ka (palabra)" ka
filtrar "*a* (los tres campos)" '*a*' --campos palabra,lengua,raiz
filtrar "--lengua Q" '' --lengua Q
filtrar "* (todas)" '*'
