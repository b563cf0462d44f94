// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding entries by a text: the matching of a cell, the walk down the grid's rows that the
// find dialog and "Buscar siguiente" start, and the completion of the search box from the
// history.
#pragma once

#include "store/EntradaEtym.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the find dialog holds besides the text.
struct OpcionesBusqueda {
    // The grid columns searched: 0 "Palabra", 1 "Lengua" (the origin), 2 "Raíz".
    std::array<bool, 3> Campos{true, false, false};
    bool DesdeElPrincipio = true;
    // "Mayúsculas y minúsculas": letter case counts; otherwise a-z and A-Z are the same.
    bool Mayusculas = false;
    // "Búsqueda exacta": the whole cell equals the text; otherwise the text occurs in it.
    bool Exacta = false;
    // "Búsqueda inteligente": both sides folded with NormalizarTexto before comparing.
    bool Inteligente = true;
};

// Each byte as a search transforms it: folded with NormalizarTexto when `inteligente`, then
// a-z to A-Z unless `mayusculas`. Both keep the length, so a text is transformed byte by byte.
using TablaBytes = std::array<unsigned char, 256>;
TablaBytes TablaBusqueda(bool inteligente, bool mayusculas);

// The rows are the grid's data rows: filas[0] is grid row 1; a blank row is null. Rows are
// given and answered as grid row numbers.

// A search text and its options, prepared once for many cells.
class TCoincidencia {
public:
    TCoincidencia(std::string_view texto, const OpcionesBusqueda& opciones);
    // Whether the cell matches; an empty cell or an empty text never does.
    bool Coincide(std::string_view celda) const;
    // Whether one of the entry's checked fields matches.
    bool Coincide(const TEntrada& entrada) const;
    // The first row from `primera` down whose entry matches; none when no row down to the
    // last does.
    std::optional<size_t> Buscar(std::span<TEntrada* const> filas, size_t primera) const;

private:
    // Each byte as both sides are transformed, as the options say.
    TablaBytes tabla_;
    bool identidad_ = true;
    std::string texto_;
    std::array<bool, 3> campos_;
    bool exacta_;
};

// The first row from `desde` down (from row 1 with DesdeElPrincipio) that has a checked field
// matching the text; none when no row down to the last does. There is no wrap-around.
std::optional<size_t> BuscarDesde(std::span<TEntrada* const> filas, size_t desde,
                                  std::string_view texto, const OpcionesBusqueda& opciones);

// "Buscar siguiente": the same search from the row below the current one, whatever
// DesdeElPrincipio says (the dialog keeps its box as the user left it).
std::optional<size_t> BuscarSiguiente(std::span<TEntrada* const> filas, size_t actual,
                                      std::string_view texto, OpcionesBusqueda opciones);

// The field boxes after a click on box `pulsada` (0, 1 or 2): when none is left checked, the
// clicked one is checked again, so some field is always searched.
void AsegurarCampo(std::array<bool, 3>& campos, size_t pulsada);

// The search box completed from the history after the user changed its text to `texto`.
struct Completado {
    // The dialog's TextoPrevio from now on.
    std::string TextoPrevio;
    // When the box is completed: the history item it shows, with the caret after the typed
    // text and the rest of the item, from Seleccion to its end, selected. None: the box keeps
    // the text as typed.
    std::optional<std::string> Texto;
    size_t Seleccion = 0;
};
// For changes the user makes, not for the completion's own rewrite of the box. The first
// (oldest) history item that begins with the text, case counting, completes it; a text equal
// to the previous one changes nothing, and a shorter one is not completed but becomes the
// previous one.
Completado CompletarBusqueda(std::span<const std::string> historia, std::string_view previo,
                             std::string_view texto);
