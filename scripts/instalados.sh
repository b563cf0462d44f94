# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The list of what make install made, PREFIX/lib/vorna/instalados.txt, read by scripts/instalar
# and scripts/desinstalar (sourced, with $prefijo set to the prefix, links resolved). One line
# per thing, fields separated by a tab, the path last:
#   carpeta PATH           a folder the install made
#   archivo SHA256 PATH    a file, with the checksum of what was written
#   enlace TARGET PATH     a symbolic link, with its target
# Anyone may have edited the list: a line is believed only after its path is found under the
# prefix and the thing there is found still as the install left it.

# True when $1, an absolute path without links, is the prefix or lies under it.
# shellcheck disable=SC2154 # $prefijo comes from the script that sources this file
dentro() {
    [ "$prefijo" = / ] && return 0
    case $1 in
    "$prefijo" | "$prefijo"/*) return 0 ;;
    esac
    return 1
}

# Sets $real to the absolute path $1 with `..` and the links of its folders resolved (the last
# name is kept as it is: it may be a link the install made); fails when that leaves the prefix.
resolver() {
    local nombre=${1##*/} padre=${1%/*}
    case $1 in /*) ;; *) return 1 ;; esac
    case $nombre in "" | . | ..) return 1 ;; esac
    padre=$(realpath -m -- "${padre:-/}") || return 1
    real=${padre%/}/$nombre
    dentro "$real"
}

# Splits the list's line $1 into $tipo, $dato and $ruta; fails on a line of no known form.
partir() {
    local resto=$1
    tipo=${resto%%$'\t'*}
    [ "$tipo" != "$resto" ] || return 1
    resto=${resto#*$'\t'}
    dato=
    case $tipo in
    carpeta) ;;
    archivo | enlace)
        dato=${resto%%$'\t'*}
        [ "$dato" != "$resto" ] && [ -n "$dato" ] || return 1
        resto=${resto#*$'\t'}
        ;;
    *) return 1 ;;
    esac
    ruta=$resto
    [ -n "$ruta" ]
}

# Sets $suma to the checksum of the file $1.
sumar() {
    suma=$(sha256sum <"$1") || return 1
    suma=${suma%% *}
}

# True when the thing of kind $1 at $3 (resolved) is still what the install made: the file
# with checksum $2, the link to $2, a folder.
intacto() {
    case $1 in
    archivo) [ -f "$3" ] && [ ! -L "$3" ] && sumar "$3" && [ "$suma" = "$2" ] ;;
    enlace) [ -L "$3" ] && [ "$(readlink -- "$3")" = "$2" ] ;;
    carpeta) [ -d "$3" ] && [ ! -L "$3" ] ;;
    *) return 1 ;;
    esac
}
