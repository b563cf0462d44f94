// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/AyudaVersion.h"

#include "info/VersionInfo.h"
#include "platform/Errores.h"

#include <cerrno>
#include <cstdio>
#include <string>

std::string TextoLicencia() {
    return "Licencia: GPL-3.0-or-later";
}

std::string TextoVersion(std::string_view programa) {
    // The version comes from a fresh TVersionInfo, which reads the executable's version data when
    // built, so "vorna" with file version "1.2" gives "vorna 1.2", then the licence line.
    return std::string(programa) + " " + TVersionInfo().GetFileVersion() + "\n" + TextoLicencia() +
           "\n";
}

std::string FalloDeSalida(int err) {
    return "No se puede escribir la salida: " + plataforma::RazonSistema(err) + ".";
}

std::optional<int> OpcionInformativa(int argc, char** argv, std::string_view programa,
                                     std::string_view uso) {
    if (argc < 2) return std::nullopt;
    // Only the first argument is looked at: "--help x" still prints the usage, while "x --help"
    // returns nothing and the program starts normally.
    const std::string_view opcion = argv[1];
    std::string texto;
    if (opcion == "--help")
        texto = uso;
    else if (opcion == "--version")
        texto = TextoVersion(programa);
    else
        return std::nullopt;
    // A full disk or a closed pipe is a failure like any other.
    if (std::fwrite(texto.data(), 1, texto.size(), stdout) != texto.size() ||
        std::fflush(stdout) != 0) {
        // errno is read as the argument before FalloDeSalida or fprintf runs, so their own calls
        // cannot change the reason shown.
        std::fprintf(stderr, "%s\n", FalloDeSalida(errno).c_str());
        return 1;
    }
    return 0;
}
