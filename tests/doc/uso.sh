# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The usage a program prints for --help, as the documentation's tests read it (sourced).
# leer_uso PROGRAM sets:
#   lineas    each usage line, its blanks collapsed to one space
#   comandos  the names in the lines' second place that are commands (vorna-cli's), in order
#   opciones  for each command, the options its line names, separated by spaces
leer_uso() {
    local linea palabra
    local -a palabras partes
    lineas=()
    comandos=()
    declare -gA opciones=()
    while IFS= read -r linea; do
        [[ $linea == '  '* ]] || continue
        read -ra palabras <<<"$linea"
        lineas+=("${palabras[*]}")
        [[ ${palabras[1]-} =~ ^[a-z][a-z0-9]*$ ]] || continue
        comandos+=("${palabras[1]}")
        opciones[${palabras[1]}]=
        IFS=' []|' read -ra partes <<<"${palabras[*]:2}"
        for palabra in "${partes[@]}"; do
            if [[ $palabra == -* ]]; then opciones[${palabras[1]}]+=" $palabra"; fi
        done
        opciones[${palabras[1]}]=${opciones[${palabras[1]}]# }
    done < <("$1" --help)
    [ ${#lineas[@]} -gt 0 ]
}
