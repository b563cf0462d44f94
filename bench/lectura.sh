#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reading an index at the speed of memory, on a ~50 MB index written as LibreOffice writes it
# and on a ~50 MB one written as Word writes it (both from generar-indice):
#  1. vorna-cli rtf2text against wc -l of the same file: at most 4x.
#  2. a whole vorna-cli import against rtf2text: at most 2x.
#  3. the import's peak resident set against the document's size: at most 1.5x.
# And rtf2text against wc -l on a ~40 MB document of pictures (hexadecimal data in groups
# that give no text, as real documents hold them): at most 4x.
# Times are CPU time (user + system), the median of seven runs taken in turns, so the load
# of a shared machine falls on all three alike; memory is the largest of three runs. An
# optional second argument is another vorna-cli whose figures are printed beside these (a
# build to compare against).
set -euo pipefail
dir=${1:-build/bench}
bin=$dir/bin
otro=${2:-}
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"
requerir lectura "$bin" generar-indice vorna-cli
if [ ! -x /usr/bin/time ]; then
    echo "lectura: falta /usr/bin/time; se omite"
    exit 0
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_lectura.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# cpu COMMAND...: CPU seconds (user + system) of one run.
cpu() {
    local t
    t=$({ TIMEFORMAT='%3U %3S' && time "$@" >/dev/null 2>&1; } 2>&1)
    awk -v t="$t" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}
# pico COMMAND...: peak resident set of one run, in kB.
pico() {
    /usr/bin/time -f %M -o "$tmp/pico" "$@" >/dev/null 2>&1
    tail -n 1 "$tmp/pico"
}
mediana() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
fila() { # measure, value, peer value, target
    awk -v m="$1" -v a="$2" -v b="$3" -v o="$4" 'BEGIN {
        r = a / b
        printf "%-50s %9.3f %9.3f %7.2f  <= %-4s %s\n", m, a, b, r, o, (r <= o ? "cumple" : "NO CUMPLE")
    }'
}

# medir NAME DOC CLI: the three rows for one document and one vorna-cli.
medir() {
    local nombre=$1 doc=$2 cli=$3 wc="" rtf="" imp="" pico=0 k
    for _ in 1 2 3 4 5 6 7; do
        wc+=" $(cpu wc -l "$doc")"
        rtf+=" $(cpu "$cli" rtf2text "$doc")"
        imp+=" $(cpu "$cli" import "$doc" -o "$tmp/salida.etm" --special)"
        rm -f "$tmp"/*.txt
    done
    for _ in 1 2 3; do
        k=$(pico "$cli" import "$doc" -o "$tmp/salida.etm" --special)
        if [ "$k" -gt "$pico" ]; then pico=$k; fi
        rm -f "$tmp"/*.txt
    done
    local mwc mrtf mimp
    mwc=$(echo "$wc" | mediana)
    mrtf=$(echo "$rtf" | mediana)
    mimp=$(echo "$imp" | mediana)
    fila "$nombre: rtf2text / wc -l (s)" "$mrtf" "$mwc" 4
    fila "$nombre: import / rtf2text (s)" "$mimp" "$mrtf" 2
    fila "$nombre: pico del import / documento (MB)" "$(awk -v k="$pico" 'BEGIN { print k / 1e3 }')" \
        "$(awk -v b="$(stat -c %s "$doc")" 'BEGIN { print b / 1e6 }')" 1.5
}

# 2,000 pictures of 20,000 hexadecimal digits, from a fixed seed.
awk 'BEGIN {
    srand(1); for (i = 0; i < 20000; i++) h = h sprintf("%x", int(rand() * 16))
    printf "{\\rtf1\\ansi "
    for (i = 0; i < 2000; i++) printf "{\\pict\\pngblip %s}x\\par\n", h
    printf "}" }' >"$tmp/imagenes.rtf"
"$bin/generar-indice" --libreoffice 185000 "$tmp/libreoffice.rtf" >/dev/null
"$bin/generar-indice" 400000 "$tmp/word.rtf" >/dev/null
printf "%-50s %9s %9s %7s  %s\n" "medida" "valor" "par" "razón" "objetivo"
for doc in libreoffice word; do
    medir "$doc" "$tmp/$doc.rtf" "$bin/vorna-cli"
    if [ -n "$otro" ]; then medir "$doc (comparado)" "$tmp/$doc.rtf" "$otro"; fi
done
for cli in "$bin/vorna-cli" ${otro:+"$otro"}; do
    wc="" rtf=""
    for _ in 1 2 3 4 5 6 7; do
        wc+=" $(cpu wc -l "$tmp/imagenes.rtf")"
        rtf+=" $(cpu "$cli" rtf2text "$tmp/imagenes.rtf")"
    done
    nombre="imágenes"
    if [ "$cli" != "$bin/vorna-cli" ]; then nombre="imágenes (comparado)"; fi
    fila "$nombre: rtf2text / wc -l (s)" "$(echo "$rtf" | mediana)" "$(echo "$wc" | mediana)" 4
done
