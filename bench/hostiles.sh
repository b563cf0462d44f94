#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Inputs built to make vorna-cli slow or large, each against a peer of the same size and an
# ordinary shape in the same run; times are elapsed, the best of three (one run for the first
# row, whose logs take 1.6 GB), memory is the peak resident set (/usr/bin/time).
#  1. import of an index whose one entry line is 40,000 ";" (40,000 errors, each logged with
#     the whole line) against an index of one entry: peak memory at most 2x.
#  2. import of one line of "(x)" x 200,000, 200,000 blanks and ";" against rtf2text of the
#     same document: at most 3x (linear in the line).
#  3. reindex of 200,000 entries stored in the order that defeats the sort's pivot, with
#     distinct words and with the highest ones equal in pairs, against the same entries
#     shuffled: at most 3x.
#  4. import of 80,000 entries that collide in an unkeyed hash against 80,000 random ones: at
#     most 3x.
set -euo pipefail
dir=${1:-build/bench}
bin=$dir/bin
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"
requerir hostiles "$bin" generar-hostiles vorna-cli
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_hostiles.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# medir N COMMAND...: sets ns and kb to the least elapsed nanoseconds and the largest peak
# resident set in kilobytes of N runs, and registro to the size of the last "errores.txt".
# The logs a run writes beside its document are removed after it.
medir() {
    local n=$1 t0 t k
    shift
    ns="" kb=0 registro=0
    for ((i = 0; i < n; i++)); do
        t0=$(date +%s%N)
        /usr/bin/time -f %M -o "$tmp/pico" "$@" >/dev/null
        t=$(($(date +%s%N) - t0))
        k=$(tail -n 1 "$tmp/pico")
        if [ -f "$tmp/errores.txt" ]; then registro=$(stat -c %s "$tmp/errores.txt"); fi
        rm -f "$tmp/errores.txt" "$tmp/dups.txt"
        if [ -z "$ns" ] || [ "$t" -lt "$ns" ]; then ns=$t; fi
        if [ "$k" -gt "$kb" ]; then kb=$k; fi
    done
}
fila() { # measure, unit (s or MB), value, peer value, target
    awk -v m="$1" -v u="$2" -v a="$3" -v b="$4" -v o="$5" 'BEGIN {
        r = a / b
        printf "%-52s %9.2f %s %9.2f %s %7.2f  <= %-3s %s\n", m, a, u, b, u, r, o, (r <= o ? "cumple" : "NO CUMPLE")
    }'
}
seg() { awk -v t="$1" 'BEGIN { printf "%.6f", t / 1e9 }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.3f", k / 1024 }'; }
importar=("$bin/vorna-cli" import -o "$tmp/salida.etm" --no-special)

printf -- '-A-\r\n' >"$tmp/puntoycoma.txt"
head -c 40000 /dev/zero | tr '\0' ';' >>"$tmp/puntoycoma.txt"
printf '\r\n' >>"$tmp/puntoycoma.txt"
printf -- '-A-\r\nkal (Q) KAL\r\n' >"$tmp/una.txt"

{
    printf -- '-A-\r\n'
    awk 'BEGIN { for (i = 0; i < 200000; i++) printf "(x)" }'
    head -c 200000 /dev/zero | tr '\0' ' '
    printf ';\r\n'
} >"$tmp/grupos.txt"

"$bin/generar-hostiles" orden 200000 "$tmp/hostil.etm" "$tmp/empates.etm" "$tmp/barajado.etm"
"$bin/generar-hostiles" colisiones 80000 "$tmp/colisiones.rtf" "$tmp/azar.rtf"

medir 1 "${importar[@]}" "$tmp/puntoycoma.txt"
k1=$kb r1=$registro
medir 1 "${importar[@]}" "$tmp/una.txt"
k1p=$kb
medir 3 "${importar[@]}" "$tmp/grupos.txt"
t2=$ns
medir 3 "$bin/vorna-cli" rtf2text "$tmp/grupos.txt"
t2p=$ns
medir 3 "$bin/vorna-cli" reindex "$tmp/hostil.etm" "$tmp/salida.etm"
t3=$ns
medir 3 "$bin/vorna-cli" reindex "$tmp/empates.etm" "$tmp/salida.etm"
t3e=$ns
medir 3 "$bin/vorna-cli" reindex "$tmp/barajado.etm" "$tmp/salida.etm"
t3p=$ns
medir 3 "${importar[@]}" "$tmp/colisiones.rtf"
t4=$ns
medir 3 "${importar[@]}" "$tmp/azar.rtf"
t4p=$ns

echo "40.000 ';': errores.txt de $(mb $((r1 / 1024))) MB"
printf "%-52s %12s %12s %7s  %s\n" "medida" "valor" "par" "razón" "objetivo"
fila "40.000 ';': pico de memoria / índice de una entrada" MB "$(mb "$k1")" "$(mb "$k1p")" 2
fila "(x) x 200.000 + blancos: import / rtf2text" s "$(seg "$t2")" "$(seg "$t2p")" 3
fila "reindex 200.000 en orden hostil / barajadas" s "$(seg "$t3")" "$(seg "$t3p")" 3
fila "reindex 200.000 hostil, con empates / barajadas" s "$(seg "$t3e")" "$(seg "$t3p")" 3
fila "import 80.000 colisiones / 80.000 al azar" s "$(seg "$t4")" "$(seg "$t4p")" 3
