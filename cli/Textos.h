// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry texts at the command line: arguments in, entries out. Entry texts are Windows-1252.
#pragma once

#include "cli/Comandos.h"
#include "platform/cp1252.h"
#include "store/EntradaEtym.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// An argument as an entry text: UTF-8 converted; anything else taken as Windows-1252 bytes.
inline std::string TextoDeArgumento(std::string_view argumento) {
    return cp1252::EsUtf8Valido(argumento) ? cp1252::DesdeUtf8(argumento) : std::string(argumento);
}

// "palabra,lengua,raiz" (any of them, at least one) as the grid's three columns; none when a
// name is not one of them.
inline std::optional<std::array<bool, 3>> CamposDeArgumento(std::string_view lista) {
    static constexpr std::string_view kNombres[] = {"palabra", "lengua", "raiz"};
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

// "--campos LIST" at args[i]: the fields into `campos`, and i moved to the list. False when the
// fields were given already, the list is missing or it names something else.
inline bool TomarCampos(const Argumentos& args, size_t& i,
                        std::optional<std::array<bool, 3>>& campos) {
    if (campos || i + 1 >= args.size()) return false;
    campos = CamposDeArgumento(args[++i]);
    return campos.has_value();
}

// Standard output gathered into pieces of a megabyte: texts in UTF-8, or as their own bytes
// when `crudo`. Vaciar writes what is left (the owner calls it at the end); a write that fails
// throws.
class Salida {
public:
    explicit Salida(bool crudo) : crudo_(crudo) {}
    Salida(const Salida&) = delete;
    Salida& operator=(const Salida&) = delete;
    void Texto(const std::string& t1252) { buf_ += crudo_ ? t1252 : cp1252::AUtf8(t1252); }
    void Ascii(const std::string& t) {
        buf_ += t;
        if (buf_.size() > (1 << 20)) Vaciar();
    }
    // One line per entry: word, origin, roots and colour (decimal), separated by tabs.
    void Entrada(const TEntrada& e) {
        Texto(e.Palabra);
        Ascii("\t");
        Texto(e.Origen);
        Ascii("\t");
        Texto(e.Raices);
        Ascii("\t" + std::to_string(e.Color) + "\n");
    }
    void Vaciar() {
        EscribirSalida(buf_);
        buf_.clear();
    }

private:
    bool crudo_;
    std::string buf_;
};
