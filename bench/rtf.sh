#!/usr/bin/env bash
# The RTF reader's speed, given the bench build folder (bench/run passes it):
#  1. vorna-cli rtf2text on a generated 1,000,000-entry index against the floor, piso-rtf,
#     which reads the same file and counts its backslashes and braces; target: at most 3x.
#  2. rtf2text on a ~1 MB slice of that index (whole paragraphs, valid RTF) against
#     unrtf --text; target: at least 100x faster.
# Every time is CPU time (user + system) of the whole process, the best of a few runs, so
# other work on a shared machine does not count; outputs go to /dev/null. The slice's figure
# is also given without each program's start-up (its time on an empty document), which on
# some machines costs milliseconds of its own.
set -euo pipefail
dir=${1:-build/bench}
bin="$dir/bin"
doc="$dir/indice-1000000.rtf"
trozo="$dir/indice-1mb.rtf"
vacio="$dir/vacio.rtf"
printf '{\\rtf1}' >"$vacio"

if [ ! -f "$doc" ] || [ "$bin/generar-indice" -nt "$doc" ]; then
    "$bin/generar-indice" 1000000 "$doc"
fi
# The generator writes each paragraph, and each group of the header, on a line of its own:
# the first lines up to 1 MB, without the last (cut) one, and the closing brace are a document.
head -c 1000000 "$doc" | sed '$d' >"$trozo"
printf '}\r\n' >>"$trozo"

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

mb=$(awk -v b="$(stat -c %s "$doc")" 'BEGIN { printf "%.1f", b / 1e6 }')
lineas=$("$bin/vorna-cli" rtf2text "$doc" | wc -l)
piso=$(mejor 3 "$bin/piso-rtf" "$doc")
cifra=$(mejor 3 "$bin/vorna-cli" rtf2text "$doc")
razon=$(cociente "$cifra" "$piso")
echo "rtf2text, 1000000 entries ($mb MB, $lineas lines): $cifra s; floor (read and count):" \
    "$piso s; ratio $razon; target <= 3: $(veredicto "$razon" "<=" 3)"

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
