// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// filtrar: every entry of a dictionary whose row the filter bar would show, in word order.
#include "cli/Comandos.h"
#include "cli/Textos.h"
#include "platform/cp1252.h"
#include "search/Filtro.h"
#include "store/ArchivoEtm.h"
#include "store/EntradaEtym.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

int ComandoFiltrar(const Argumentos& args) {
    std::vector<std::string> posicionales;
    std::optional<std::array<bool, 3>> campos;
    std::optional<std::string> lengua;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--campos") {
            if (!TomarCampos(args, i, campos)) return Uso();
        } else if (a == "--lengua") {
            if (lengua || i + 1 >= args.size()) return Uso();
            lengua = TextoDeArgumento(args[++i]);
        } else if (a.starts_with("--")) {
            return Uso();
        } else {
            // A text may start with a single "-" ("-ando").
            posicionales.push_back(a);
        }
    }
    if (posicionales.size() != 2) return Uso();
    CargarDiccionario(posicionales[0]);

    const std::string texto = TextoDeArgumento(posicionales[1]);
    // A character outside Windows-1252 came back changed: no entry holds it.
    const bool representable =
        !cp1252::EsUtf8Valido(posicionales[1]) || cp1252::AUtf8(texto) == posicionales[1];
    const TFiltro filtro =
        representable
            ? TFiltro(texto, campos.value_or(std::array{true, false, false}), std::move(lengua))
            : TFiltro::Ninguna();
    Salida out(false);
    bool alguna = false;
    for (const Grupo& g : IndiceLetras[0])
        for (const TEntrada* e : g)
            if (filtro.Coincide(*e)) {
                out.Entrada(*e);
                alguna = true;
            }
    out.Vaciar();
    return alguna ? 0 : Fallo("Ninguna entrada coincide.");
}
