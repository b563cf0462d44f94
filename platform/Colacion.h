// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Locale-aware comparison that ignores letter case (accents count), as Spanish readers
// expect: the one comparison used to sort the language list and the special-case lists and
// to match root words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

// <0, 0 or >0. Both texts are Windows-1252.
int CompararSinCaso(std::string_view a, std::string_view b);

// The text's collation key, into `destino` (a buffer the caller reuses): two texts compare
// equal under CompararSinCaso exactly when their keys are equal, so texts can be matched
// through a hash instead of compared one against another.
void ClaveColacion(std::string_view texto, std::string& destino);

// Sorts the lines with CompararSinCaso (stable, so equal lines keep their order).
void OrdenarSinCaso(std::vector<std::string>& lineas);

} // namespace plataforma
