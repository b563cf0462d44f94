#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The import engine on generated indexes: its parse of the lines of 1,000,000 entry texts
# against vorna-cli rtf2text of the same document (target: at most 2x), and the growth of a
# whole vorna-cli import from 100,000 to 1,000,000 entry texts (target: at most 12x). Each
# time is the best of three runs.
set -euo pipefail
dir=${1:-build/bench}
bin=$dir/bin
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"
requerir importar "$bin" generar-indice vorna-cli importar-lineas
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_importar.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Best of three of the parse time importar-lineas reports, in nanoseconds.
mejor_analisis() {
    local m="" t
    for _ in 1 2 3; do
        t=$("$bin/importar-lineas" "$1" | awk '/^analisis_s:/ { printf "%.0f", $2 * 1e9 }')
        if [ -z "$m" ] || [ "$t" -lt "$m" ]; then m=$t; fi
    done
    echo "$m"
}
fila() { # measure, time ns, floor ns, target
    awk -v m="$1" -v t="$2" -v p="$3" -v o="$4" 'BEGIN {
        r = t / p
        printf "%-48s %9.3f s %9.3f s %7.2f  <= %-3s %s\n", m, t / 1e9, p / 1e9, r, o, (r <= o ? "cumple" : "NO CUMPLE")
    }'
}

"$bin/generar-indice" 100000 "$tmp/i100k.rtf" >/dev/null
"$bin/generar-indice" 1000000 "$tmp/i1m.rtf" >/dev/null
echo "documentos: $(du -m "$tmp/i100k.rtf" | cut -f1) MB y $(du -m "$tmp/i1m.rtf" | cut -f1) MB"
"$bin/importar-lineas" "$tmp/i1m.rtf" | grep -v '^analisis_s' | tr '\n' ' '
echo

rtf=$(mejor "$bin/vorna-cli" rtf2text "$tmp/i1m.rtf" --cp1252)
analisis=$(mejor_analisis "$tmp/i1m.rtf")
chico=$(mejor "$bin/vorna-cli" import "$tmp/i100k.rtf" -o "$tmp/i100k.etm" --special)
grande=$(mejor "$bin/vorna-cli" import "$tmp/i1m.rtf" -o "$tmp/i1m.etm" --special)

printf "%-48s %11s %11s %7s  %s\n" "medida" "tiempo" "piso" "razón" "objetivo"
fila "análisis de las líneas (1M) / rtf2text (1M)" "$analisis" "$rtf" 2
fila "vorna-cli import 1M / vorna-cli import 100k" "$grande" "$chico" 12
