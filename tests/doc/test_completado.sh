#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of vorna-cli, loaded as bash-completion loads it: the commands and each
# command's options are those of vorna-cli --help, and file names are offered by what goes
# where.
#   test_completado.sh VORNA_CLI
set -uo pipefail
export LC_ALL=C
raiz=$(cd "$(dirname -- "$0")/../.." && pwd)
# shellcheck source=uso.sh
. "$raiz/tests/doc/uso.sh"
bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -f "$bash_completion" ]; then
    echo "Falta $bash_completion: hace falta scripts/bootstrap." >&2
    exit 1
fi
# shellcheck source=/dev/null
. "$bash_completion"
# shellcheck source=../../doc/completion/vorna-cli
. "$raiz/doc/completion/vorna-cli"
fallado=0

# What the completion offers for the line $1 (the cursor at its end), sorted, one line.
completar() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    if [[ $COMP_LINE == *' ' ]]; then COMP_WORDS+=(''); fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vorna_cli vorna-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    if [ ${#COMPREPLY[@]} -gt 0 ]; then printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '; fi
}
# The words $1 sorted, one line.
ordenadas() {
    if [ -n "$1" ]; then tr ' ' '\n' <<<"$1" | sort | paste -sd ' '; fi
}
espera() {
    local obtenido
    obtenido=$(completar "$1")
    [ "$obtenido" = "$2" ] || {
        echo "FALLO: «$1» completa «$obtenido» y no «$2»" >&2
        fallado=1
    }
}

leer_uso "$1" || {
    echo "FALLO: $1 --help no da el uso" >&2
    exit 1
}
espera "vorna-cli " "$(ordenadas "${comandos[*]} --help --version")"
for comando in "${comandos[@]}"; do
    espera "vorna-cli $comando -" "$(ordenadas "${opciones[$comando]}")"
done

carpeta=$(mktemp -d "${TMPDIR:-/tmp}/vorna_completado.XXXXXX")
trap 'rm -rf -- "$carpeta"' EXIT
cd "$carpeta" || exit 1
touch a.etm B.ETM c.rtf d.txt e.doc 'con espacio.etm'
mkdir sub
etm="B.ETM a.etm con espacio.etm sub"
documentos="c.rtf d.txt sub"
while IFS='|' read -r linea esperado; do
    espera "$linea" "$esperado"
done <<FIN
vorna-cli ex|export
vorna-cli r|reindex relaciones rtf2text
vorna-cli dump |$etm
vorna-cli dump --indexes |$etm
vorna-cli dump a.etm |
vorna-cli reindex a.etm |$etm
vorna-cli reindex a.etm b.etm |
vorna-cli export |$etm
vorna-cli export a.etm |$documentos
vorna-cli find |$etm
vorna-cli find a.etm |
vorna-cli find a.etm kal --campos |lengua palabra raiz
vorna-cli find a.etm kal --campos palabra,r|palabra,raiz
vorna-cli relaciones |$etm
vorna-cli rtf2text |$documentos
vorna-cli rtf2text --cp1252 |$documentos
vorna-cli import |$documentos
vorna-cli import c.rtf -o |$etm
vorna-cli import c.rtf -o x.etm --add-to |$etm
vorna-cli import c.rtf --lang |B.ETM a.etm c.rtf con espacio.etm d.txt e.doc sub
vorna-cli import c.rtf --lang d.txt -o x.etm |
vorna-cli nada |
FIN
[ "$fallado" -eq 0 ] && echo "La compleción de vorna-cli sigue a --help."
exit "$fallado"
