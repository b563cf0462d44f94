// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool behind make install: registers the .etm type under an install prefix, for the
// installed program, as the program's own association does (document icon N_ETM01), without
// making it the default. Prints every file it holds, one per line, for the install's list;
// with --lista it only prints them, so that the install can first check what is already there.
//   vorna-escritorio [--lista] DATA_FOLDER PROGRAM
#include "platform/Errores.h"
#include "platform/Escritorio.h"
#include "settings/Asociacion.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const bool lista = argc == 4 && std::string_view(argv[1]) == "--lista";
    if (argc != 3 && !lista) {
        std::cerr << "uso: vorna-escritorio [--lista] CARPETA_DE_DATOS PROGRAMA\n";
        return 2;
    }
    const char* datos = argv[argc - 2];
    const auto tipo = TipoEtm(argv[argc - 1], 0);
    try {
        const auto archivos = lista ? plataforma::ArchivosDeTipo(tipo, datos)
                                    : plataforma::EscribirTipoDeArchivo(tipo, datos);
        for (const auto& a : archivos)
            std::cout << a.string() << '\n';
        std::cout.flush();
        if (!lista) plataforma::ActualizarBasesEscritorio(datos);
    } catch (const ErrorVorna& e) {
        std::cerr << "vorna-escritorio: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
