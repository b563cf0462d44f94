#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages: mandoc finds nothing to warn about, and each page follows its program's
# --help: every usage line in the synopsis, every command and option described, the examples
# made of them.
#   test_manuales.sh VORNA_CLI [VORNA]
set -uo pipefail
raiz=$(cd "$(dirname -- "$0")/../.." && pwd)
# shellcheck source=uso.sh
. "$raiz/tests/doc/uso.sh"
fallado=0
fallo() {
    echo "FALLO [$pagina]: $*" >&2
    fallado=1
}

pagina=lint
if ! command -v mandoc >/dev/null; then
    echo "Falta mandoc: hace falta scripts/bootstrap." >&2
    exit 1
fi
aviso=$(mandoc -T lint -W warning "$raiz"/doc/*.1 2>&1) || fallo "mandoc terminó con $?"
[ -z "$aviso" ] || fallo "$aviso"

# The page $2 of the program $1.
comprobar() {
    local programa=$1 linea cuerpo sinopsis comando opcion palabra
    local -a palabras
    pagina=$2
    leer_uso "$programa" || {
        fallo "$programa --help no da el uso"
        return
    }
    local texto
    texto=$(mandoc -T ascii "$raiz/doc/$pagina" | col -bx) || {
        fallo "mandoc no la muestra"
        return
    }
    # The synopsis as one line; the rest, the body.
    sinopsis=$(awk '/^[^ ]/ { en = $0 == "SINOPSIS"; next } en' <<<"$texto" | tr -s ' \n' '  ')
    cuerpo=$(awk '/^[^ ]/ { fuera = $0 == "SINOPSIS" || $0 == "EJEMPLOS"; next } !fuera' <<<"$texto")
    for linea in "${lineas[@]}"; do
        [[ " $sinopsis " == *" $linea "* ]] || fallo "la sinopsis no trae «$linea»"
    done
    for comando in "${comandos[@]}"; do
        grep -qE "^ +$comando " <<<"$cuerpo" || fallo "no describe la orden $comando"
        for opcion in ${opciones[$comando]}; do
            grep -qE -- "(^|[^a-z-])$opcion([^a-z-]|\$)" <<<"$cuerpo" ||
                fallo "no describe la opción $opcion de $comando"
        done
    done
    # Each example is a usage line's command with that line's options.
    while read -ra palabras; do
        [ "${palabras[0]}" = '$' ] || continue
        comando=${palabras[2]-}
        [ -n "${opciones[$comando]+x}" ] || {
            fallo "el ejemplo «${palabras[*]}» no usa una orden de --help"
            continue
        }
        for palabra in "${palabras[@]:3}"; do
            [[ $palabra == -* ]] || continue
            [[ " ${opciones[$comando]} " == *" $palabra "* ]] ||
                fallo "el ejemplo «${palabras[*]}» usa $palabra, que $comando no tiene"
        done
    done < <(awk '/^[^ ]/ { en = $0 == "EJEMPLOS"; next } en && $1 == "$" && $2 == "vorna-cli"' \
        <<<"$texto")
}

comprobar "$1" vorna-cli.1
if [ $# -gt 1 ]; then comprobar "$2" vorna.1; fi
[ "$fallado" -eq 0 ] && echo "Las páginas de manual siguen a --help."
exit "$fallado"
