#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The import of the 1,000,000-entry index through the window (offscreen, importar-ventana):
# the whole command with the merge against vorna-cli import of the same document (target: at
# most 1.5x; best of three each), then how the window answered meanwhile (progress changes,
# longest pause of the interface thread) and how soon "&Cancelar" took effect halfway.
set -euo pipefail
dir=${1:-build/bench}
bin=$dir/bin
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"
requerir importar_ventana "$bin" generar-indice vorna-cli importar-ventana
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vorna_importar_ventana.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

"$bin/generar-indice" 1000000 "$tmp/i1m.rtf" >/dev/null

valor() { awk -v k="$1:" '$1 == k { print $2 }' "$2"; }

cli=$(mejor "$bin/vorna-cli" import "$tmp/i1m.rtf" -o "$tmp/i1m.etm" --special)
# Best of three of the window's own figure; the other figures come from that run.
ventana=""
for i in 1 2 3; do
    "$bin/importar-ventana" "$tmp/i1m.rtf" >"$tmp/v$i.txt"
    t=$(valor total_s "$tmp/v$i.txt" | awk '{ printf "%.0f", $1 * 1e9 }')
    if [ -z "$ventana" ] || [ "$t" -lt "$ventana" ]; then
        ventana=$t
        cp "$tmp/v$i.txt" "$tmp/mejor.txt"
    fi
done
"$bin/importar-ventana" "$tmp/i1m.rtf" --cancelar >"$tmp/cancelar.txt"

printf "%-48s %11s %11s %7s  %s\n" "medida" "tiempo" "piso" "razón" "objetivo"
awk -v t="$ventana" -v p="$cli" 'BEGIN {
    r = t / p
    printf "%-48s %9.3f s %9.3f s %7.2f  <= 1.5 %s\n", "importar en la ventana (1M) / vorna-cli import", t / 1e9, p / 1e9, r, (r <= 1.5 ? "cumple" : "NO CUMPLE")
}'
echo "entradas aceptadas: $(valor entradas "$tmp/mejor.txt"); la fusión: $(valor fusion_s "$tmp/mejor.txt") s"
echo "avances de la barra vistos: $(valor avances "$tmp/mejor.txt"), el mayor intervalo entre dos: $(valor avance_max_ms "$tmp/mejor.txt") ms"
echo "mayor pausa del hilo de la interfaz con el diálogo abierto: $(valor tic_max_ms "$tmp/mejor.txt") ms," \
    "terminada a los $(valor tic_max_fin_s "$tmp/mejor.txt") s (la corrida: $(awk -v t="$(valor total_s "$tmp/mejor.txt")" -v f="$(valor fusion_s "$tmp/mejor.txt")" 'BEGIN { printf "%.3f", t - f }') s)"
tras=$(valor lineas_tras_cancelar "$tmp/cancelar.txt")
echo "&Cancelar a mitad: el hilo para en $(valor parada_ms "$tmp/cancelar.txt") ms; la orden vuelve en $(valor cancelar_ms "$tmp/cancelar.txt") ms (registros escritos)," \
    "$tras líneas leídas tras pulsarlo (la línea en curso: $([ "$tras" -le 1 ] && echo cumple || echo 'NO CUMPLE'))"
