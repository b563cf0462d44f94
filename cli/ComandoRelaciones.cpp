// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// relaciones: the entries related to a word of a dictionary, in the roots order.
#include "cli/Comandos.h"
#include "cli/Textos.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"
#include "store/Raices.h"

int ComandoRelaciones(const Argumentos& args) {
    if (args.size() != 2 || args[0].empty() || args[0][0] == '-') return Uso();
    CargarDiccionario(args[0]);
    const std::string palabra = TextoDeArgumento(args[1]);
    for (const Grupo& g : IndiceLetras[0]) {
        for (const TEntrada* e : g) {
            if (e->Palabra != palabra) continue;
            Salida out(false);
            for (const TEntrada* relacionada : BuscarRelaciones(e->Raices))
                out.Entrada(*relacionada);
            out.Vaciar();
            return 0;
        }
    }
    return Fallo("La palabra no está en el diccionario.");
}
