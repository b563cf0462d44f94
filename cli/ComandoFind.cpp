// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// find: every entry of a dictionary whose row would match, as the grid sorted by word shows it.
#include "cli/Comandos.h"
#include "cli/Textos.h"
#include "search/Coincidencia.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A text argument may begin with a single "-" (as in "-ando"), so only arguments that begin with
// "--" are read as options.
int ComandoFind(const Argumentos& args) {
    std::vector<std::string> posicionales;
    OpcionesBusqueda opciones;
    std::optional<std::array<bool, 3>> campos;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--campos") {
            if (!TomarCampos(args, i, campos)) return Uso();
        } else if (a == "--mayusculas") {
            opciones.Mayusculas = true;
        } else if (a == "--exacta") {
            opciones.Exacta = true;
        } else if (a == "--sin-inteligente") {
            opciones.Inteligente = false;
        } else if (a.starts_with("--")) {
            return Uso();
        } else {
            // A text may start with a single "-" ("-ando").
            posicionales.push_back(a);
        }
    }
    if (posicionales.size() != 2) return Uso();
    // Without --campos, the fields that OpcionesBusqueda starts with are kept.
    opciones.Campos = campos.value_or(opciones.Campos);
    CargarDiccionario(posicionales[0]);

    // The rows are laid out in the order of IndiceLetras[0], which is the grid sorted by word, so
    // the output follows that order.
    std::vector<TEntrada*> filas;
    filas.reserve(Entradas.size());
    for (const Grupo& g : IndiceLetras[0])
        filas.insert(filas.end(), g.begin(), g.end());
    const TCoincidencia coincidencia(TextoDeArgumento(posicionales[1]), opciones);
    Salida out(false);
    bool alguna = false;
    // Buscar takes a 1-based row to start from and returns the 1-based row it finds, or nothing.
    // That is why the entry is filas[*fila - 1]. A match at row 3 makes the next search start at
    // row 4, so each row is printed at most once.
    for (auto fila = coincidencia.Buscar(filas, 1); fila;
         fila = coincidencia.Buscar(filas, *fila + 1)) {
        out.Entrada(*filas[*fila - 1]);
        alguna = true;
    }
    out.Vaciar();
    // The exit status is 1 only when no row matched.
    return alguna ? 0 : Fallo("Cadena no encontrada");
}
