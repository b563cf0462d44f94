# The list of what make install made, PREFIX/lib/vorna/instalados.txt, read by scripts/instalar
# and scripts/desinstalar (sourced, with $prefijo set to the prefix, links resolved). One line
# per thing, fields separated by a tab, the path last:
#   carpeta PATH           a folder the install made
#   archivo SHA256 PATH    a file, with the checksum of what was written
#   enlace TARGET PATH     a symbolic link, with its target
# Anyone may have edited the list: a line is believed only after its path is found under the
# prefix and the thing there is found still as the install left it.

# True when $1, an absolute path without links, is the prefix or lies under it.
dentro() {
    [ "$prefijo" = / ] && return 0
    case $1 in
    "$prefijo" | "$prefijo"/*) return 0 ;;
    esac
    return 1
}

# Prints the absolute path $1 with `..` and the links of its folders resolved (the last name
# is kept as it is: it may be a link the install made); fails when that leaves the prefix.
resolver() {
    local nombre=${1##*/} padre=${1%/*}
    case $1 in /*) ;; *) return 1 ;; esac
    case $nombre in "" | . | ..) return 1 ;; esac
    padre=$(realpath -m -- "${padre:-/}") || return 1
    padre=${padre%/}/$nombre
    dentro "$padre" || return 1
    printf '%s\n' "$padre"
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

suma() {
    local s
    s=$(sha256sum <"$1") || return 1
    printf '%s\n' "${s%% *}"
}

# True when the thing of kind $1 at $3 (resolved) is still what the install made: the file
# with checksum $2, the link to $2, a folder.
intacto() {
    case $1 in
    archivo) [ -f "$3" ] && [ ! -L "$3" ] && [ "$(suma "$3")" = "$2" ] ;;
    enlace) [ -L "$3" ] && [ "$(readlink -- "$3")" = "$2" ] ;;
    carpeta) [ -d "$3" ] && [ ! -L "$3" ] ;;
    *) return 1 ;;
    esac
}

# The list's line for the kind $1 with $2 at $3.
linea() {
    if [ "$1" = carpeta ]; then
        printf 'carpeta\t%s\n' "$3"
    else
        printf '%s\t%s\t%s\n' "$1" "$2" "$3"
    fi
}
