#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings file read at start-up: vorna-cli import of a two-line document with a vorna.ini
# of 50,000,000 empty lines (CR LF, the program's three sections after them) beside the
# program. CPU time: against the same import without a settings file plus one read of the
# whole file into one buffer by dd, the least any reader that holds the file does (target: at
# most 2x). Memory: the peak beyond the import's own, against the file's size
# (target: at most 1.5x, one copy of the file). LINEAS changes the number of lines.
set -euo pipefail
dir=${1:-build/bench}
bin=$dir/bin
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"
requerir configuracion "$bin" vorna-cli
lineas=${LINEAS:-50000000}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_configuracion.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# The program reads vorna.ini beside its own file, so each setting gets a copy of it.
mkdir "$tmp/sin" "$tmp/con"
for d in sin con; do
    cp "$bin/vorna-cli" "$tmp/$d/"
    printf 'Q=Quenya\r\n' >"$tmp/$d/lang.txt"
done
{ yes $'\r' || true; } | head -n "$lineas" >"$tmp/con/vorna.ini"
printf '[casos_especiales]\r\ntratarlos=0\r\n[general]\r\ntiempo_hint=5\r\n[busquedas]\r\ncant_max=20\r\n' \
    >>"$tmp/con/vorna.ini"
printf -- '-A-\r\nkal (Q) KAL-\r\n' >"$tmp/doc.txt"
tamano=$(stat -c %s "$tmp/con/vorna.ini")
echo "vorna.ini: $lineas líneas vacías, $((tamano / 1000000)) MB"

# medir COMMAND...: the least CPU time (user + system, in seconds) of three runs, so that
# waits for the disk (the import syncs the file it saves) and other work do not count, and
# the largest peak memory (kB).
medir() {
    local t u m=0
    for _ in 1 2 3; do
        read -r u k < <(/usr/bin/time -f '%U %S %M' "$@" 2>&1 >/dev/null | tail -n 1 |
            awk '{ print $1 + $2, $3 }')
        if [ -z "${t:-}" ] || awk -v a="$u" -v b="$t" 'BEGIN { exit !(a < b) }'; then t=$u; fi
        if [ "$k" -gt "$m" ]; then m=$k; fi
    done
    echo "$t $m"
}

read -r con pico_con < <(medir "$tmp/con/vorna-cli" import "$tmp/doc.txt" -o "$tmp/con.etm")
read -r sin pico_sin < <(medir "$tmp/sin/vorna-cli" import "$tmp/doc.txt" -o "$tmp/sin.etm")
read -r leer _ < <(medir dd if="$tmp/con/vorna.ini" of=/dev/null bs="$tamano" count=1 iflag=fullblock)

awk -v con="$con" -v sn="$sin" -v leer="$leer" -v pc="$pico_con" -v ps="$pico_sin" -v t="$tamano" 'BEGIN {
    r = con / (sn + leer)
    printf "%-52s %9.3f s %9.3f s %7.2f  <= 2   %s\n", "arranque con vorna.ini / sin él + leerlo (dd)",
        con, sn + leer, r, (r <= 2 ? "cumple" : "NO CUMPLE")
    m = (pc - ps) * 1024 / t
    printf "%-52s %9.1f MB %8.1f MB %7.2f  <= 1.5 %s\n", "memoria de más con vorna.ini / su tamaño",
        (pc - ps) / 1024, t / 1048576, m, (m <= 1.5 ? "cumple" : "NO CUMPLE")
}'
