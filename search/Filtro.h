// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The filter bar's rule, shared by the main window and vorna-cli filtrar: which entries a text,
// the fields it is looked for in and a language let through. Both sides are folded as
// "Búsqueda inteligente" folds them, case ignored. A text without "*" or "?" passes a cell that
// holds it; with them it must match the whole cell, "*" standing for any run of bytes (also
// none) and "?" for exactly one.
#pragma once

#include "search/Coincidencia.h"
#include "store/EntradaEtym.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TFiltro {
public:
    // Lets every entry through.
    TFiltro();
    // `texto` in Windows-1252; `campos`: 0 word, 1 origin, 2 roots; `lengua`: a language label,
    // none for every language.
    TFiltro(std::string_view texto, const std::array<bool, 3>& campos,
            std::optional<std::string> lengua);

    // For a text holding a character outside Windows-1252, which no entry holds: converted, it
    // would read "?" and stand for any character. Lets no entry through.
    static TFiltro Ninguna();

    // A text or a language: an inactive filter lets every entry through.
    bool Activo() const { return ninguna_ || !patron_.empty() || lengua_.has_value(); }
    // The entry is of the language, when there is one, and one of its fields matches the text
    // (an empty text matches every entry).
    bool Coincide(const TEntrada& entrada) const;

private:
    bool CoincideCelda(std::string_view celda) const;

    // The text without wildcards, matched as the find dialog matches an occurrence.
    TCoincidencia contiene_;
    TablaBytes tabla_;
    // The text as transformed by tabla_.
    std::string patron_;
    bool comodines_ = false;
    bool ninguna_ = false;
    std::array<bool, 3> campos_;
    std::optional<std::string> lengua_;
};

// Whether the whole cell matches the pattern, each byte of the cell taken through `tabla` (the
// pattern is given transformed). Greedy, going back only to the last "*": at most
// patron.size() * celda.size() steps, whatever the pattern.
bool CoincideComodines(std::string_view patron, std::string_view celda, const TablaBytes& tabla);

// Whether one of the items of `origen`, cut at its commas and trimmed, is `etiqueta`, a-z and
// A-Z taken alike.
bool EsDeLengua(std::string_view origen, std::string_view etiqueta);

// A filter worked out over rows a slice at a time, so that a newer one can take its place between
// slices. The rows must not change until it is done; blank rows (null) never pass.
class TFiltrado {
public:
    TFiltrado(TFiltro filtro, std::span<TEntrada* const> filas);

    const TFiltro& Filtro() const { return filtro_; }
    // Looks at up to `cuantas` more rows; true once every row has been looked at.
    bool Avanzar(size_t cuantas);
    // The entries that passed, in the rows' order, holding no spare room; once done.
    std::vector<TEntrada*> Tomar();

private:
    TFiltro filtro_;
    std::span<TEntrada* const> filas_;
    size_t siguiente_ = 0;
    std::vector<TEntrada*> pasan_;
};
