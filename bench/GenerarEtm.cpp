// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// generar-etm N SEMILLA OUT.etm: the store benchmark's synthetic dictionary of N entries, drawn
// from the seed and saved as the program saves it, for the bench scripts.
#include "bench/GenerarDiccionario.h"
#include "store/ArchivoEtm.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: generar-etm N SEMILLA OUT.etm\n");
        return 2;
    }
    GenerarDiccionario(std::strtoull(argv[1], nullptr, 10),
                       static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    GrabarDiccionario(argv[3]);
    return 0;
}
