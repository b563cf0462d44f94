#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The RTF reader's speed and memory, given the bench build folder (bench/run passes it):
#  1. vorna-cli rtf2text on a generated ~50 MB index written as LibreOffice writes it, and on
#     a generated 1,000,000-entry index written as Word writes it, against the floor: a
#     program that reads the same file into memory and counts its backslashes and braces in
#     one pass (../shared/tools/perf/floor_scan.c built with cc -O2 when it is there, else
#     piso-rtf, the same loop). Targets: at most 2x and 3x.
#  2. rtf2text on a ~1 MB slice of the Word index (whole paragraphs, valid RTF) against
#     unrtf --text; target: at least 100x faster.
#  3. Peak memory (maximum resident set) of rtf2text and of a whole vorna-cli import on a
#     100 MB document of 25,000,000 paragraph marks, and of rtf2text on a 100 MB document
#     whose text sits 50,000,000 groups deep; target: at most twice the document's size, and
#     the deep text read.
# Every time is CPU time (user + system) of the whole process, the best of a few runs, so
# other work on a shared machine does not count; outputs go to /dev/null. The slice's figure
# is also given without each program's start-up (its time on an empty document), which on
# some machines costs milliseconds of its own.
set -euo pipefail
dir=${1:-build/bench}
bin="$dir/bin"
raiz=$(cd "$(dirname "$0")/.." && pwd)
doc="$dir/indice-1000000.rtf"
libre="$dir/indice-libreoffice-185000.rtf"
trozo="$dir/indice-1mb.rtf"
vacio="$dir/vacio.rtf"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_rtf.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
printf '{\\rtf1}' >"$vacio"

if [ ! -f "$doc" ] || [ "$bin/generar-indice" -nt "$doc" ]; then
    "$bin/generar-indice" 1000000 "$doc"
fi
if [ ! -f "$libre" ] || [ "$bin/generar-indice" -nt "$libre" ]; then
    "$bin/generar-indice" --libreoffice 185000 "$libre"
fi
# The generator writes each paragraph, and each group of the header, on a line of its own:
# the first lines up to 1 MB, without the last (cut) one, and the closing brace are a document.
head -c 1000000 "$doc" | sed '$d' >"$trozo"
printf '}\r\n' >>"$trozo"

piso="$bin/piso-rtf"
nombrePiso="piso-rtf"
if [ -f "$raiz/../shared/tools/perf/floor_scan.c" ] && command -v cc >/dev/null &&
    cc -O2 -o "$tmp/floor_scan" "$raiz/../shared/tools/perf/floor_scan.c"; then
    piso="$tmp/floor_scan"
    nombrePiso="floor_scan"
fi

# mejor N COMMAND...: the least CPU time (user + system) of N runs, in seconds.
mejor() {
    local n=$1 best="" t
    shift
    for ((i = 0; i < n; i++)); do
        t=$({ TIMEFORMAT='%3U %3S' && time "$@" >/dev/null 2>&1; } 2>&1)
        best=$(awk -v t="$t" -v m="$best" \
            'BEGIN { split(t, p, " "); d = p[1] + p[2]; if (m == "" || d < m) m = d; printf "%.3f", m }')
    done
    echo "$best"
}
# cociente A B [DECIMALS]: A / B.
cociente() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { printf "%.*f", d, a / b }'; }
# veredicto VALUE OP LIMIT: "ok" when VALUE OP LIMIT holds, else "MISSED".
veredicto() {
    awk -v v="$1" -v l="$3" -v op="$2" \
        'BEGIN { ok = (op == "<=") ? v <= l : v >= l; print ok ? "ok" : "MISSED" }'
}
megas() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }

# velocidad NAME DOC TARGET: rtf2text against the floor, the best of five runs each, in turns.
velocidad() {
    local lineas cifra base
    lineas=$("$bin/vorna-cli" rtf2text "$2" | wc -l)
    base=$(mejor 5 "$piso" "$2")
    cifra=$(mejor 5 "$bin/vorna-cli" rtf2text "$2")
    local razon
    razon=$(cociente "$cifra" "$base")
    echo "rtf2text, $1 ($(megas "$2") MB, $lineas lines): $cifra s; floor ($nombrePiso):" \
        "$base s; ratio $razon; target <= $3: $(veredicto "$razon" "<=" "$3")"
}
velocidad "index as LibreOffice writes it" "$libre" 2
velocidad "1000000 entries as Word writes them" "$doc" 3

# Peak memory, in kB, of a command (GNU time's maximum resident set size).
pico() {
    /usr/bin/time -o "$tmp/pico" -f %M "$@" >/dev/null 2>&1
    cat "$tmp/pico"
}
memoria() { # measure, peak kB, document
    local mb razon
    mb=$(awk -v k="$2" 'BEGIN { printf "%.1f", k / 1e3 }')
    razon=$(awk -v k="$2" -v b="$(stat -c %s "$3")" 'BEGIN { printf "%.2f", k * 1e3 / b }')
    echo "$1 ($(megas "$3") MB): peak $mb MB; ratio to the document $razon; target <= 2:" \
        "$(veredicto "$razon" "<=" 2)"
}
if [ -x /usr/bin/time ]; then
    parrafos="$tmp/parrafos.rtf"
    awk 'BEGIN { printf "{\\rtf1\\ansi "; for (i = 0; i < 1000; i++) b = b "\\par"
        for (i = 0; i < 25000; i++) printf "%s", b; printf "}" }' >"$parrafos"
    memoria "rtf2text, 25000000 \\par" "$(pico "$bin/vorna-cli" rtf2text "$parrafos")" "$parrafos"
    memoria "vorna-cli import, 25000000 \\par" \
        "$(pico "$bin/vorna-cli" import "$parrafos" -o "$tmp/parrafos.etm")" "$parrafos"
    rm -f "$parrafos" "$tmp/errores.txt" "$tmp/dups.txt"
    hondo="$tmp/hondo.rtf"
    llaves() { head -c "$1" /dev/zero | tr '\0' "$2"; }
    { printf '{\\rtf1\\ansi '; llaves 50000000 '{'; printf 'kal (Q) KAL-'; llaves 50000000 '}'
        printf '\\par}'; } >"$hondo"
    leido=$("$bin/vorna-cli" rtf2text "$hondo")
    memoria "rtf2text, text 50000000 groups deep (read: $([ "$leido" = "kal (Q) KAL-" ] &&
        echo yes || echo NO))" "$(pico "$bin/vorna-cli" rtf2text "$hondo")" "$hondo"
else
    echo "peak memory: skipped, /usr/bin/time is not installed"
fi

if ! command -v unrtf >/dev/null; then
    echo "rtf2text vs unrtf: skipped, unrtf is not installed (scripts/bootstrap installs it)"
    exit 0
fi
kb=$(awk -v b="$(stat -c %s "$trozo")" 'BEGIN { printf "%.0f", b / 1e3 }')
rapido=$(mejor 7 "$bin/vorna-cli" rtf2text "$trozo")
lento=$(mejor 3 unrtf --text "$trozo")
veces=$(cociente "$lento" "$rapido" 0)
echo "rtf2text, $kb kB slice: $rapido s; unrtf --text: $lento s; ${veces}x faster;" \
    "target >= 100x: $(veredicto "$veces" ">=" 100)"
arranque=$(mejor 7 "$bin/vorna-cli" rtf2text "$vacio")
arranqueUnrtf=$(mejor 7 unrtf --text "$vacio")
neto=$(awk -v a="$rapido" -v b="$arranque" 'BEGIN { d = a - b; printf "%.3f", d < 0.001 ? 0.001 : d }')
netoUnrtf=$(awk -v a="$lento" -v b="$arranqueUnrtf" 'BEGIN { printf "%.3f", a - b }')
echo "  without start-up (empty document: $arranque s and $arranqueUnrtf s): $neto s against" \
    "$netoUnrtf s, $(cociente "$netoUnrtf" "$neto" 0)x faster"
