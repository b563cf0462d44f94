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

// The same comparison on texts converted once with ParaColacion, for callers that compare
// the same texts many times (no conversion per comparison).
std::u16string ParaColacion(std::string_view texto);
// Appends the conversion to `destino` (a buffer the caller reuses).
void AgregarParaColacion(std::u16string& destino, std::string_view texto);
int CompararSinCaso(std::u16string_view a, std::u16string_view b);

// Sorts the lines with CompararSinCaso (stable, so equal lines keep their order).
void OrdenarSinCaso(std::vector<std::string>& lineas);

} // namespace plataforma
