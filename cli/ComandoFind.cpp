// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// find: every entry of a dictionary whose row would match, as the grid sorted by word shows it.
#include "cli/Comandos.h"
#include "cli/Textos.h"
#include "search/Coincidencia.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

// "palabra,lengua,raiz" (any of them, at least one) as the field boxes.
std::optional<std::array<bool, 3>> Campos(std::string_view lista) {
    static const std::string_view kNombres[] = {"palabra", "lengua", "raiz"};
    std::array<bool, 3> campos{};
    for (;;) {
        const size_t coma = lista.find(',');
        const std::string_view nombre = lista.substr(0, coma);
        bool conocido = false;
        for (size_t k = 0; k < 3; ++k) {
            if (nombre != kNombres[k]) continue;
            campos[k] = conocido = true;
        }
        if (!conocido) return std::nullopt;
        if (coma == std::string_view::npos) return campos;
        lista.remove_prefix(coma + 1);
    }
}

} // namespace

int ComandoFind(const Argumentos& args) {
    std::vector<std::string> posicionales;
    OpcionesBusqueda opciones;
    bool conCampos = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--campos") {
            if (conCampos || i + 1 >= args.size()) return Uso();
            const auto campos = Campos(args[++i]);
            if (!campos) return Uso();
            opciones.Campos = *campos;
            conCampos = true;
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
    CargarDiccionario(posicionales[0]);

    std::vector<TEntrada*> filas;
    filas.reserve(Entradas.size());
    for (const Grupo& g : IndiceLetras[0])
        filas.insert(filas.end(), g.begin(), g.end());
    const TCoincidencia coincidencia(TextoDeArgumento(posicionales[1]), opciones);
    Salida out(false);
    bool alguna = false;
    for (auto fila = coincidencia.Buscar(filas, 1); fila;
         fila = coincidencia.Buscar(filas, *fila + 1)) {
        out.Entrada(*filas[*fila - 1]);
        alguna = true;
    }
    out.Vaciar();
    return alguna ? 0 : Fallo("Cadena no encontrada");
}
