#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# make deb's package, built from this build folder's programs into a folder of the test's own:
# its name, its control fields and dependencies, where each file lands, and that it carries no
# maintainer scripts.
#   test_paquete.sh CONSTRUCCION
set -uo pipefail
raiz=$(cd "$(dirname -- "$0")/../.." && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/vorna_paquete.XXXXXX")
trap 'rm -rf -- "$T"' EXIT
fallados=0
fallo() {
    echo "  FALLO: $*" >&2
    fallados=$((fallados + 1))
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
paquete=$T/vorna_${version}_$(dpkg --print-architecture).deb
salida=$("$raiz/packaging/construir-deb" "$1" "$T" 2>"$T/errores") || {
    cat "$T/errores" >&2
    fallo "construir-deb terminó con error"
    exit 1
}
[ "$salida" = "$paquete" ] || fallo "el paquete es «$salida» y no $paquete"

campo() { dpkg-deb -f "$paquete" "$1"; }
[ "$(campo Package)" = vorna ] || fallo "Package: $(campo Package)"
[ "$(campo Version)" = "$version" ] || fallo "Version: $(campo Version)"
# Worked out from the programs, plus what they load by name.
dependencias=$(campo Depends)
for d in libc6 libqt6widgets6 libqt6svg6 libicu72 libfluidsynth3 fonts-blankenburg \
    fonts-dejavu-core timgm6mb-soundfont qt6-translations-l10n; do
    grep -qE "(^|, )$d( |,|$)" <<<"$dependencias" || fallo "Depends no tiene $d: $dependencias"
done

dpkg-deb --ctrl-tarfile "$paquete" | tar -t | sed 's|^\./||' | grep -v '^$' | sort >"$T/control"
[ "$(cat "$T/control")" = "$(printf 'control\nmd5sums')" ] ||
    fallo "archivos de control: $(tr '\n' ' ' <"$T/control")"

# Every entry: owner, type and path; links with their target.
dpkg-deb -c "$paquete" | awk '{
    sub(/^\./, "", $6)
    l = $2 " " substr($1, 1, 1) " " $6
    print ($8 == "" ? l : l " " $8)
}' >"$T/contenido"
while read -r duenos _ ruta _; do
    [ "$duenos" = root/root ] || fallo "$ruta es de $duenos"
    case $ruta in /usr/*) ;; *) [ "$ruta" = / ] || fallo "fuera de /usr: $ruta" ;; esac
done <"$T/contenido"
tiene() { grep -qxF -- "$1" "$T/contenido" || fallo "falta «$1»"; }
tiene "root/root l /usr/bin/vorna ../lib/vorna/vorna"
tiene "root/root l /usr/bin/vorna-cli ../lib/vorna/vorna-cli"
for f in /usr/lib/vorna/vorna /usr/lib/vorna/vorna-cli /usr/lib/vorna/lang.txt \
    /usr/lib/vorna/especial1.txt /usr/share/applications/org.example.Vorna.desktop \
    /usr/share/metainfo/org.example.Vorna.metainfo.xml /usr/share/mime/packages/org.example.Vorna.xml \
    /usr/share/icons/hicolor/scalable/apps/org.example.Vorna.svg \
    /usr/share/icons/hicolor/scalable/mimetypes/org.example.Vorna-documento-2.svg \
    /usr/share/icons/hicolor/16x16/apps/org.example.Vorna.png \
    /usr/share/icons/hicolor/256x256/mimetypes/org.example.Vorna-documento-1.png \
    /usr/share/vorna/ventana-principal.png /usr/share/man/man1/vorna.1.gz \
    /usr/share/man/man1/vorna-cli.1.gz /usr/share/bash-completion/completions/vorna-cli \
    /usr/share/doc/vorna/copyright /usr/share/doc/vorna/changelog.Debian.gz; do
    tiene "root/root - $f"
done

mkdir -p "$T/raiz"
dpkg-deb -x "$paquete" "$T/raiz"
# The installed entry starts the installed program, not the build folder's.
grep -qxF 'Exec=/usr/bin/vorna %f' "$T/raiz/usr/share/applications/org.example.Vorna.desktop" ||
    fallo "Exec de la entrada: $(grep '^Exec=' "$T/raiz/usr/share/applications/"*.desktop)"
(cd "$T/raiz" && dpkg-deb --ctrl-tarfile "$paquete" | tar -xO ./md5sums | md5sum --quiet -c) ||
    fallo "md5sums no coincide con los archivos"
# What desktops and software centres read, as their own validators read it.
desktop-file-validate "$T/raiz/usr/share/applications/org.example.Vorna.desktop" >&2 ||
    fallo "desktop-file-validate rechaza la entrada"
appstreamcli validate --no-net "$T/raiz/usr/share/metainfo/org.example.Vorna.metainfo.xml" >&2 ||
    fallo "appstreamcli rechaza los metadatos"
cmp -s "$T/raiz/usr/share/doc/vorna/copyright" "$raiz/packaging/copyright" ||
    fallo "copyright no es packaging/copyright"
[ "$(zcat "$T/raiz/usr/share/doc/vorna/changelog.Debian.gz" | head -1)" = \
    "vorna ($version) unstable; urgency=medium" ] || fallo "changelog.Debian.gz no es de $version"
cmp -s <(zcat "$T/raiz/usr/share/man/man1/vorna.1.gz") "$raiz/doc/vorna.1" ||
    fallo "vorna.1.gz no es doc/vorna.1"

echo "$fallados fallos"
[ "$fallados" -eq 0 ]
