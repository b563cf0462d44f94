// Build tool behind make install: registers the .etm type under an install prefix, for the
// installed program, as the program's own association does (document icon N_ETM01), without
// making it the default. Prints every file it holds, one per line, for the install's list.
//   vorna-escritorio DATA_FOLDER PROGRAM
#include "platform/Errores.h"
#include "platform/Escritorio.h"
#include "settings/Asociacion.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: vorna-escritorio CARPETA_DE_DATOS PROGRAMA\n";
        return 2;
    }
    try {
        for (const auto& a : plataforma::EscribirTipoDeArchivo(TipoEtm(argv[2], 0), argv[1]))
            std::cout << a.string() << '\n';
        std::cout.flush();
        plataforma::ActualizarBasesEscritorio(argv[1]);
    } catch (const ErrorVorna& e) {
        std::cerr << "vorna-escritorio: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
