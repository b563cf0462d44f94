#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# make install and make uninstall on prefixes of this test's own: stand-ins for the built
# programs, the real desktop registration tool (the first argument) and the desktop's real
# database tools. Each case gets a fresh prefix; the last line counts them.
#   test_instalar.sh VORNA_ESCRITORIO
set -uo pipefail
raiz=$(cd "$(dirname -- "$0")/../.." && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/vorna_instalar.XXXXXX")
trap 'rm -rf -- "$T"' EXIT
export HOME=$T/casa XDG_DATA_HOME=$T/casa/datos XDG_CONFIG_HOME=$T/casa/config
mkdir -p "$HOME"
unset MAKEFLAGS MFLAGS MAKELEVEL PREFIX

export VORNA_CONSTRUCCION=$T/construccion
mkdir -p "$VORNA_CONSTRUCCION/bin" "$VORNA_CONSTRUCCION/resources"
printf '#!/bin/sh\necho vorna\n' >"$VORNA_CONSTRUCCION/bin/vorna"
printf '#!/bin/sh\necho vorna-cli\n' >"$VORNA_CONSTRUCCION/bin/vorna-cli"
chmod +x "$VORNA_CONSTRUCCION/bin/vorna" "$VORNA_CONSTRUCCION/bin/vorna-cli"
printf 'Q=quenya\n' >"$VORNA_CONSTRUCCION/bin/lang.txt"
printf 'palabra=E\n' >"$VORNA_CONSTRUCCION/bin/especial1.txt"
ln -s "$(realpath -- "$1")" "$VORNA_CONSTRUCCION/resources/vorna-escritorio"
# What the build lays out for the desktop: drawings at two sizes, and the metadata.
for t in scalable/MAINICON.svg scalable/N_ETM01.svg scalable/N_ETM02.svg 16x16/MAINICON.png \
    16x16/N_ETM01.png 16x16/N_ETM02.png; do
    mkdir -p "$VORNA_CONSTRUCCION/resources/escritorio/iconos/${t%/*}"
    printf '%s\n' "$t" >"$VORNA_CONSTRUCCION/resources/escritorio/iconos/$t"
done
printf '<component/>\n' >"$VORNA_CONSTRUCCION/resources/escritorio/metainfo.xml"
entrada=share/applications/org.example.Vorna.desktop

fallo() {
    echo "  FALLO [$caso]: $*" >&2
    fallado=1
}
existe() { [ -e "$1" ] || [ -L "$1" ] || fallo "falta $1"; }
no_existe() { if [ -e "$1" ] || [ -L "$1" ]; then fallo "sigue ahí $1"; fi; }
contiene() { [ "$(cat -- "$1" 2>/dev/null)" = "$2" ] || fallo "$1 no guarda «$2»"; }
vacia() {
    local dentro
    dentro=$(find "$1" -mindepth 1 -maxdepth 1 -printf '%f ')
    [ -z "$dentro" ] || fallo "quedó en $1: $dentro"
}
nombra() { grep -qF -- "$1" "$T/errores" || fallo "los errores no nombran $1"; }
estado() { [ "$1" = "$2" ] || fallo "terminó con $1 y no con $2: $(cat "$T/errores")"; }
instalar() {
    "$raiz/scripts/instalar" "$1" >"$T/salida" 2>"$T/errores"
    echo $?
}
desinstalar() {
    "$raiz/scripts/desinstalar" "$1" >"$T/salida" 2>"$T/errores"
    echo $?
}
# shellcheck disable=SC2059 # the callers give the format
lista() { printf "$@" >>"$P/lib/vorna/instalados.txt"; }
suma() { sha256sum <"$1" | cut -d' ' -f1; }
# True when the install's list has a line for the path $1.
listado() { awk -F'\t' -v r="$1" '$NF == r { v = 1 } END { exit !v }' "$P/lib/vorna/instalados.txt"; }

# Install, install again over it, uninstall: nothing is left, not even the prefix.
caso_limpio() {
    estado "$(instalar "$P")" 0
    contiene "$P/bin/vorna" "$(cat "$VORNA_CONSTRUCCION/bin/vorna")"
    contiene "$P/lib/vorna/especial1.txt" "palabra=E"
    grep -qxF "Exec=$P/lib/vorna/vorna %f" "$P/$entrada" || fallo "Exec de la entrada"
    contiene "$P/share/icons/hicolor/scalable/apps/org.example.Vorna.svg" scalable/MAINICON.svg
    contiene "$P/share/icons/hicolor/16x16/mimetypes/org.example.Vorna-documento-2.png" \
        16x16/N_ETM02.png
    contiene "$P/share/metainfo/org.example.Vorna.metainfo.xml" "<component/>"
    for f in vorna.1 vorna-cli.1; do
        contiene "$P/share/man/man1/$f" "$(cat -- "$raiz/doc/$f")"
    done
    contiene "$P/share/bash-completion/completions/vorna-cli" \
        "$(cat -- "$raiz/doc/completion/vorna-cli")"
    existe "$P/share/mime/mime.cache"
    existe "$P/share/mime/application/x-vorna-etm.xml"
    existe "$P/share/applications/mimeinfo.cache"
    estado "$(instalar "$P")" 0
    estado "$(desinstalar "$P")" 0
    no_existe "$P"
    vacia "$(dirname -- "$P")"
}

# Lines added to the list that lead out of the prefix, and a listed file turned into a link
# to someone else's file with the same bytes: nothing out there is touched, each is named.
caso_lineas_hostiles() {
    estado "$(instalar "$P")" 0
    local fuera=$T/fuera
    mkdir -p "$fuera/vacia"
    printf 'ajeno\n' >"$fuera/archivo"
    printf 'ajeno 2\n' >"$fuera/otro"
    printf 'ajeno 3\n' >"$CASO/x"
    cp -- "$VORNA_CONSTRUCCION/bin/vorna-cli" "$fuera/cli"
    ln -s ../lib/vorna/vorna "$fuera/enlace"
    ln -s "$fuera" "$P/lib/vorna/salida"
    ln -sfn "$fuera/cli" "$P/lib/vorna/vorna-cli"
    lista 'archivo\t%s\t%s\n' "$(suma "$fuera/archivo")" "$fuera/archivo"
    lista 'archivo\t%s\t%s\n' "$(suma "$CASO/x")" "$P/lib/vorna/../../../x"
    lista 'archivo\t%s\t%s\n' "$(suma "$fuera/otro")" "$P/lib/vorna/salida/otro"
    lista 'carpeta\t%s\n' "$fuera/vacia" "$P/lib/vorna/salida" "$P/.."
    lista 'enlace\t../lib/vorna/vorna\t%s\n' "$fuera/enlace"
    lista '%s\n' "$P/share/" "$fuera/archivo"
    estado "$(desinstalar "$P")" 1
    contiene "$fuera/archivo" "ajeno"
    contiene "$fuera/otro" "ajeno 2"
    contiene "$CASO/x" "ajeno 3"
    contiene "$fuera/cli" "$(cat "$VORNA_CONSTRUCCION/bin/vorna-cli")"
    existe "$fuera/vacia"
    existe "$fuera/enlace"
    existe "$P/lib/vorna/salida"
    for r in "$fuera/archivo" "$P/lib/vorna/../../../x" "$P/lib/vorna/salida/otro" \
        "$fuera/vacia" "$P/.." "$fuera/enlace" "$P/lib/vorna/vorna-cli" "$P/share/"; do
        nombra "$r"
    done
    no_existe "$P/bin"
    no_existe "$P/$entrada"
    no_existe "$P/lib/vorna/vorna"
    rm -rf -- "$fuera"
}

# A file of the user's in a folder the install made: the file and the folder stay; our package
# and what the MIME tool generated from it go.
caso_archivo_del_usuario() {
    estado "$(instalar "$P")" 0
    printf 'mis notas\n' >"$P/share/mime/mis-notas.txt"
    estado "$(desinstalar "$P")" 0
    contiene "$P/share/mime/mis-notas.txt" "mis notas"
    no_existe "$P/share/mime/packages"
    no_existe "$P/share/mime/mime.cache"
    no_existe "$P/share/mime/application"
    no_existe "$P/share/applications"
    no_existe "$P/bin"
    no_existe "$P/lib"
}

# Desktop folders the user had, with a type and an entry of theirs: everything of theirs stays,
# and the databases are built again without ours.
caso_escritorio_del_usuario() {
    mkdir -p "$P/share/mime/packages" "$P/share/applications"
    cat >"$P/share/mime/packages/mio.xml" <<'FIN'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-mio"><comment>Mío</comment><glob pattern="*.mio"/></mime-type>
</mime-info>
FIN
    printf '[Desktop Entry]\nType=Application\nName=Mío\nExec=mio %%f\nMimeType=text/x-mio;\n' \
        >"$P/share/applications/mio.desktop"
    estado "$(instalar "$P")" 0
    grep -q 'x-vorna-etm' "$P/share/mime/globs2" || fallo "globs2 sin nuestro tipo"
    estado "$(desinstalar "$P")" 0
    existe "$P/share/mime/packages/mio.xml"
    existe "$P/share/mime/text/x-mio.xml"
    no_existe "$P/share/mime/application/x-vorna-etm.xml"
    grep -q 'x-mio' "$P/share/mime/globs2" || fallo "globs2 sin el tipo del usuario"
    ! grep -q 'vorna' "$P/share/mime/globs2" "$P/share/applications/mimeinfo.cache" ||
        fallo "las bases aún nombran el nuestro"
    grep -q 'text/x-mio=mio.desktop' "$P/share/applications/mimeinfo.cache" ||
        fallo "mimeinfo.cache sin la entrada del usuario"
    no_existe "$P/bin"
    no_existe "$P/lib"
}

# Installed files changed since: kept and named; the rest goes.
caso_archivo_cambiado() {
    estado "$(instalar "$P")" 0
    printf 'S=sindarin\n' >>"$P/lib/vorna/lang.txt"
    printf 'X-Mio=1\n' >>"$P/$entrada"
    printf '.\\" mía\n' >>"$P/share/man/man1/vorna.1"
    estado "$(desinstalar "$P")" 1
    contiene "$P/lib/vorna/lang.txt" "$(printf 'Q=quenya\nS=sindarin')"
    grep -qxF 'X-Mio=1' "$P/$entrada" || fallo "la entrada cambiada"
    nombra "$P/lib/vorna/lang.txt"
    nombra "$P/$entrada"
    nombra "$P/share/man/man1/vorna.1"
    no_existe "$P/share/man/man1/vorna-cli.1"
    no_existe "$P/share/bash-completion"
    no_existe "$P/lib/vorna/vorna"
    no_existe "$P/bin"
}

# An earlier install's entry, vorna.desktop before the entry took the application's ID: an
# install over it removes it while it is as listed, and keeps it, still listed, once changed.
caso_entrada_renombrada() {
    estado "$(instalar "$P")" 0
    local vieja=$P/share/applications/vorna.desktop vieja_mime=$P/share/mime/packages/vorna.xml
    printf '[Desktop Entry]\nName=Vornë\n' >"$vieja"
    cp -- "$P/share/mime/packages/org.example.Vorna.xml" "$vieja_mime"
    lista 'archivo\t%s\t%s\n' "$(suma "$vieja")" "$vieja" "$(suma "$vieja_mime")" "$vieja_mime"
    printf '<!-- mío -->\n' >>"$vieja_mime"
    estado "$(instalar "$P")" 0
    no_existe "$vieja"
    existe "$P/$entrada"
    grep -qxF '<!-- mío -->' "$vieja_mime" || fallo "$vieja_mime cambiado"
    if listado "$vieja"; then fallo "$vieja sigue en la lista"; fi
    listado "$vieja_mime" || fallo "$vieja_mime ya no está en la lista"
    estado "$(desinstalar "$P")" 1
    nombra "$vieja_mime"
    existe "$vieja_mime"
    no_existe "$P/lib"
    no_existe "$P/$entrada"
}

# Something of the user's where the install would write: it stops before writing anything.
caso_ya_existe() {
    local r
    for r in bin/vorna lib/vorna/lang.txt "$entrada" share/metainfo/org.example.Vorna.metainfo.xml \
        share/man/man1/vorna-cli.1 share/bash-completion/completions/vorna-cli bin/vorna-cli; do
        rm -rf -- "$P"
        mkdir -p "$(dirname -- "$P/$r")"
        if [ "$r" = bin/vorna-cli ]; then
            ln -s /bin/true "$P/$r"
        else
            printf 'mío\n' >"$P/$r"
        fi
        estado "$(instalar "$P")" 1
        nombra "$P/$r"
        if [ "$r" = bin/vorna-cli ]; then
            [ "$(readlink -- "$P/$r")" = /bin/true ] || fallo "$r cambiado"
        else
            contiene "$P/$r" "mío"
        fi
        no_existe "$P/lib/vorna/vorna"
        no_existe "$P/lib/vorna/instalados.txt"
        no_existe "$P/share/mime"
    done
}

# A folder of the prefix that is a link out of it: the install stops before writing anything.
caso_enlace_fuera() {
    mkdir -p "$P" "$CASO/otra"
    ln -s "$CASO/otra" "$P/share"
    estado "$(instalar "$P")" 1
    nombra "$P/$entrada"
    vacia "$CASO/otra"
    no_existe "$P/lib"
    no_existe "$P/bin"
}

# Quotes, $, backquotes, spaces and make's own syntax in the prefix, typed to make or taken
# from HOME: nothing runs, the files are at the literal path, uninstall finds them there.
caso_prefijo_por_make() {
    export MARCA=$CASO/ejecutado
    # ${MARCA} names the same file whether make or a shell expands it.
    local raro="pre fijo 'c' \"d\" \$HOME \`touch \${MARCA}\` \$(touch \${MARCA})"
    raro+=" \$(shell touch \${MARCA}) \$\$x \\ fin'"
    local casa="$CASO/ca'sa \$(shell touch \${MARCA}) \`touch \${MARCA}\`"
    mkdir -p "$casa"
    make -s -C "$raiz" -o build install PREFIX="$CASO/$raro" >"$T/salida" 2>"$T/errores"
    estado $? 0
    contiene "$CASO/$raro/bin/vorna" "$(cat "$VORNA_CONSTRUCCION/bin/vorna")"
    HOME=$casa make -s -C "$raiz" -o build install >"$T/salida" 2>"$T/errores"
    estado $? 0
    contiene "$casa/.local/lib/vorna/lang.txt" "Q=quenya"
    no_existe "$CASO/ejecutado"
    make -s -C "$raiz" uninstall PREFIX="$CASO/$raro" >"$T/salida" 2>"$T/errores"
    estado $? 0
    HOME=$casa make -s -C "$raiz" uninstall >"$T/salida" 2>"$T/errores"
    estado $? 0
    no_existe "$CASO/ejecutado"
    no_existe "$CASO/$raro"
    no_existe "$casa/.local"
    rmdir -- "$casa"
    vacia "$CASO"
}

pasados=0
fallados=0
for caso in caso_limpio caso_lineas_hostiles caso_archivo_del_usuario caso_escritorio_del_usuario \
    caso_archivo_cambiado caso_entrada_renombrada caso_ya_existe caso_enlace_fuera \
    caso_prefijo_por_make; do
    CASO=$T/$caso
    P=$CASO/prefijo
    mkdir -p "$CASO"
    fallado=0
    "$caso"
    if [ "$fallado" -eq 0 ]; then
        echo "ok $caso"
        pasados=$((pasados + 1))
    else
        echo "FALLA $caso"
        fallados=$((fallados + 1))
    fi
done
echo "$pasados passed, $fallados failed"
[ "$fallados" -eq 0 ]
